#!/usr/bin/env bash
# Times every built filter of the first catalogue on the 4000 x 3000
# synthetic photograph, as Apply runs it (whole image), on one core with a
# fixed date: categories 1 to 3 on the 24-bit photograph, category 4 on a
# 32-bit copy whose alpha is a soft ellipse. A run under two seconds is the
# best of three, a longer one is timed once; times are the processor time of
# the run, so that other programs on a shared machine do not count. Writes
# one table (category, index, name, ms, MP/s, queue records, most compose
# steps on one stage, result depth) and prints the total, the median and the
# 20 slowest filters.
#
#   bench/filter_sweep.sh [path/to/filter_bench] [table] [categories...]
#
# filter_bench defaults to build/release/bench/filter_bench (a Release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DYEM_BUILD_BENCH=ON &&
#   cmake --build build/release --target filter_bench).
# The table defaults to filter_sweep_table.txt in the current folder, the
# categories to 1 2 3 4. The photographs are kept in $YEM_SWEEP_FOLDER
# (default ${TMPDIR:-/tmp}/yemkaro_sweep) for the next run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build/release/bench/filter_bench}
table=${2:-filter_sweep_table.txt}
shift $(($# < 2 ? $# : 2))
[ $# -gt 0 ] && categories=("$@") || categories=(1 2 3 4)
work=${YEM_SWEEP_FOLDER:-${TMPDIR:-/tmp}/yemkaro_sweep}
date=2011-7-15

if [ ! -x "$bench" ]; then
    echo "no filter_bench at $bench" >&2
    exit 1
fi
pin=()
command -v taskset >/dev/null 2>&1 && pin=(taskset -c 0)

mkdir -p "$work"
[ -s "$work/photo24.bmp" ] || "$bench" photo "$work/photo24.bmp"
[ -s "$work/photo32.bmp" ] || "$bench" photo "$work/photo32.bmp" --ellipse

: >"$table"
header=yes
for category in "${categories[@]}"; do
    photo=$work/photo24.bmp
    [ "$category" = 4 ] && photo=$work/photo32.bmp
    part=$(mktemp)
    status=0
    "${pin[@]}" "$bench" sweep "$photo" "$work" --category "$category" --time --best-of 3 --table --processor-time \
        --date "$date" >"$part" || status=$?
    if [ $header = yes ]; then
        grep -v '^#' "$part" | head -n 1 >>"$table"
        header=no
    fi
    grep -v '^#' "$part" | tail -n +2 >>"$table"
    grep '^#' "$part" | grep -v 'x.* bits$' >&2 || true
    rm -f "$part"
    [ $status -eq 0 ] || echo "category $category: some filters failed (see the table)" >&2
done

# Total, median and the 20 slowest.
awk -F'\t' 'NR > 1 { total += $4; n++ } END { printf "# %d filters, %.1f s in all\n", n, total / 1000 }' "$table"
tail -n +2 "$table" | cut -f4 | sort -g | awk '{ v[NR] = $1 } END {
    if (NR) printf "# median %.1f ms\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
echo "# the 20 slowest"
tail -n +2 "$table" | sort -t$'\t' -k4,4gr | head -n 20
