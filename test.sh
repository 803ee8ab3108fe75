#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test with CTest; each case of the windowed tests starts an
# Xvfb display of its own (tests/support/own_display.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh

build=build/test
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # The test executables compile with a precompiled GoogleTest header.
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
# -g1 keeps the line tables the sanitizers' reports need and builds about a
# quarter faster than full debug information.
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DYEM_SANITIZE=ON -DYEM_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"

if [ -x fuzz/build_and_replay.sh ]; then
    fuzz/build_and_replay.sh
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
