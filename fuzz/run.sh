#!/usr/bin/env bash
# Runs one fuzz target for a while: fuzz/run.sh <name> <seconds>, e.g.
# fuzz/run.sh bmp 600. New inputs and crash artifacts go to
# fuzz/corpus-work/<name>/ (not kept in git); the seed folders of
# <name>_fuzzer.seeds are read as a starting corpus.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 <name> <seconds>" >&2
    exit 2
fi
name=$1
seconds=$2
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$fuzz_dir")
build=${YEM_FUZZ_BUILD_DIR:-$root/build/fuzz}
testdata=${YEM_TESTDATA_DIR:-$root/../shared/testdata}
target=$build/${name}_fuzzer
seeds=$fuzz_dir/${name}_fuzzer.seeds

CC=clang CXX=clang++ cmake -S "$fuzz_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target "${name}_fuzzer"

work=$fuzz_dir/corpus-work/$name
mkdir -p "$work/corpus" "$work/artifacts"
. "$fuzz_dir/seed_list.sh"
folders=()
if [ -f "$seeds" ]; then
    while IFS= read -r folder; do folders+=("$folder"); done < <(seed_folders "$seeds")
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
exec "$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "${folders[@]}"
