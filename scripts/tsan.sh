#!/usr/bin/env bash
# Builds the command-station and driving tests once more with ThreadSanitizer in build-tsan/ and
# runs them: the ports work on a thread of their own, and a data race there fails the run. Only
# these tests, so that the second build stays short.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
        -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log"; exit 1; }
fi
tests=()
for source in "$root"/tests/station/test_*.cpp "$root"/tests/driving/test_*.cpp; do
    tests+=("$(basename "$source" .cpp)")
done
jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
# The libraries first, then each test alone ("/fast"): these tests do not run the programs, so
# the windows' binaries stay unbuilt.
fast=()
for test in "${tests[@]}"; do fast+=("$test/fast"); done
if ! { cmake --build "$build" -j "$jobs" --target korvat_testsupport &&
       make -C "$build" -j "$jobs" "${fast[@]}"; } >"$log" 2>&1; then
    grep -E "error|Error" -A3 "$log" | head -80
    rm -f "$log"
    exit 1
fi
rm -f "$log"
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
cd "$build"
TSAN_OPTIONS="halt_on_error=1 exitcode=66" \
    QT_QPA_PLATFORM=offscreen ctest -R "$pattern" --output-on-failure -j "$jobs" "$@"
