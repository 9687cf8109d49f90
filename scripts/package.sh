#!/usr/bin/env bash
# Builds the Release tree and makes the Debian package build/korvat4w_VERSION_ARCH.deb from it.
# Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "$build"
rm -f korvat4w_*.deb
log=$(mktemp)
if ! cpack -G DEB >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    exit 1
fi
rm -f "$log"
ls "$build"/korvat4w_*.deb
