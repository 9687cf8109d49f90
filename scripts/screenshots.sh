#!/bin/sh
# Makes the pictures of the user guide (docs/bilder/*.png) from the demo railway, under Xvfb:
# every scripts/screenshots/*.shots runs on a fresh copy of the demo in the real main window.
# Rerunnable; needs a build with korvat4w and the demo (cmake --build build).
#   scripts/screenshots.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/bilder
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/home"
for script in "$root"/scripts/screenshots/*.shots; do
    rm -rf "$work/demo"
    cp -r "$build/share/korvat4w/beispiel" "$work/demo"
    echo "== $(basename "$script")"
    # A home of its own: nothing of the run reaches the user's settings or layouts.
    (cd "$work/demo" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" KORVAT4W_USER_DIR="$work/home/korvat" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/korvat4w" \
        --screenshot-script "$script" --screenshot-dir "$out")
done
# Smaller files where the tool is installed; the pictures stay the same.
if command -v optipng > /dev/null; then
    optipng -quiet -o2 "$out"/*.png
fi
ls -l "$out"
