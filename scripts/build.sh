#!/usr/bin/env bash
# Configures (once) and builds the Release tree in build/; quiet unless something fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log"; exit 1; }
fi
jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
if ! cmake --build "$build" -j "$jobs" >"$log" 2>&1; then
    grep -E "error|Error" -A3 "$log" | head -80
    rm -f "$log"
    exit 1
fi
rm -f "$log"
