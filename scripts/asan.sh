#!/usr/bin/env bash
# Builds the whole suite once more as Debug with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs it. The Release tree never runs the Q_ASSERTs, and a use after free or an
# overflow that happens to work in Release shows up here as a failed test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
mkdir -p "$build"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >"$build/configure.log" 2>&1 ||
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
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=66"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@"
