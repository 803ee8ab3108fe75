#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each
# target once over its seed corpus (-runs=0), failing on any crash and on
# a replay that covers fewer edges than its list's min-edges. The seeds of
# <name>_fuzzer are listed in <name>_fuzzer.seeds (see seed_list.sh).
set -euo pipefail
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$fuzz_dir")
build=${YEM_FUZZ_BUILD_DIR:-$root/build/fuzz}
testdata=${YEM_TESTDATA_DIR:-$root/../shared/testdata}

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$fuzz_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" >/dev/null
build_log=$(mktemp)
if ! cmake --build "$build" -j"$(nproc)" >"$build_log" 2>&1; then
    cat "$build_log" >&2
    rm -f "$build_log"
    exit 1
fi
rm -f "$build_log"

. "$fuzz_dir/seed_list.sh"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for seeds in "$fuzz_dir"/*_fuzzer.seeds; do
    [ -e "$seeds" ] || continue
    name=$(basename "$seeds" .seeds)
    target=$build/$name
    if [ ! -x "$target" ]; then
        echo "fuzz: $name has seeds but no target" >&2
        status=1
        continue
    fi
    folders=()
    while IFS= read -r folder; do
        if [ -d "$folder" ]; then folders+=("$folder"); else echo "fuzz: $name: no seed folder $folder" >&2; status=1; fi
    done < <(seed_folders "$seeds")
    [ ${#folders[@]} -gt 0 ] || continue
    # The first corpus folder is where libFuzzer would store new inputs:
    # a scratch folder, so the seed folders are only read.
    scratch=$(mktemp -d)
    if "$target" -runs=0 -rss_limit_mb=2048 "$scratch" "${folders[@]}" >"$scratch.log" 2>&1; then
        inited=$(grep -o 'INITED.*' "$scratch.log" | head -1 || true)
        echo "fuzz: $name replayed $inited"
        covered=$(echo "$inited" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
        least=$(seed_min_edges "$seeds")
        if [ "${covered:-0}" -lt "$least" ]; then
            echo "fuzz: $name covered ${covered:-no} edges, fewer than the $least its seeds must reach" \
                "(min-edges in $(basename "$seeds")): the seeds no longer reach the code under test" >&2
            status=1
        fi
    else
        echo "fuzz: $name crashed on a seed:" >&2
        tail -40 "$scratch.log" >&2
        status=1
    fi
    rm -rf "$scratch" "$scratch.log"
done
exit $status
