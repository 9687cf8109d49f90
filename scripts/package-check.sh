#!/usr/bin/env bash
# Makes the Debian package, installs it as a user would (apt-get, as root), tries the installed
# programs from their installed paths only, and removes the package again:
#   korvat4w-cli --version, a play session on a copy of the installed demo railway (its output
#   compared with tests/package/demo-session.out), and the desktop program on the offscreen
#   platform, which must show its main window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

deb=$("$root/scripts/package.sh")
if dpkg-query -W -f='${Status}' korvat4w 2>/dev/null | grep -q "install ok installed"; then
    echo "korvat4w ist schon installiert; die Prüfung braucht ein System ohne das Paket." >&2
    exit 1
fi

work=$(mktemp -d)
remove() {
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq korvat4w >/dev/null
}
trap 'remove; rm -rf "$work"' EXIT

cp "$deb" "$work/"
cd "$work"
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "./$(basename "$deb")" \
    >/dev/null

# Nothing from the build tree or the test set-up may help the installed programs.
unset KORVAT4W_DATA_DIR KORVAT4W_USER_DIR
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
PATH=/usr/bin:/bin

fail() { echo "Paketprüfung: $*" >&2; exit 1; }

version=$(/usr/bin/korvat4w-cli --version)
[ "$version" = "korvat4w-cli $(dpkg-query -W -f='${Version}' korvat4w)" ] ||
    fail "korvat4w-cli --version meldet \"$version\""

for file in /usr/share/applications/korvat4w.desktop /usr/share/icons/hicolor/scalable/apps/korvat4w.svg \
            /usr/share/icons/hicolor/48x48/apps/korvat4w.png /usr/share/man/de/man1/korvat4w.1.gz \
            /usr/share/man/man1/korvat4w-cli.1.gz /usr/share/korvat4w/neu.MDB \
            /usr/share/korvat4w/beispiel/bilder/br24.png; do
    [ -s "$file" ] || fail "$file fehlt"
done

cp /usr/share/korvat4w/beispiel/Beispielanlage.MDB demo.MDB
/usr/bin/korvat4w-cli play --device sim --fake-clock demo.MDB \
    "$root/tests/package/demo-session.play" >session.out 2>&1 ||
    { cat session.out; fail "play auf der Beispielanlage schlug fehl"; }
diff -u "$root/tests/package/demo-session.out" session.out ||
    fail "play auf der Beispielanlage gab anderes aus"

timeout 60 /usr/bin/korvat4w --screenshot main.png || fail "korvat4w startete nicht"
[ -s main.png ] || fail "korvat4w zeigte kein Hauptfenster"

# The package must leave what it installed as it was.
dpkg --verify korvat4w || fail "installierte Dateien wurden verändert"
echo "Paketprüfung bestanden: $(basename "$deb")"
