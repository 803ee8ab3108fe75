#!/usr/bin/env bash
# How the slowest filters of a sweep table grow with the picture: each runs
# as Apply runs it on the synthetic photograph at 4000 x 3000 and at
# 8000 x 6000, four times the pixels, so a filter whose cost grows with its
# pixels shows a ratio near 4. Each size runs twice in one process and the
# faster run counts: the second reuses the first one's image blocks, so the
# page faults of a fresh process do not count. The transparency filters
# (category 4) run on the 32-bit photograph, as in the sweep.
#
#   bench/filter_growth.sh [--threads N] [--count K] [path/to/filter_bench] [table]
#
# The table is one bench/filter_sweep.sh wrote (category, index, name, ms in
# its first four columns); the K slowest rows of it (10 unless --count) are
# timed again by the wall clock, with the engine on N threads (8 unless
# --threads). Measure on a quiet spell: the load is printed to say how quiet.
# filter_bench and the photographs are found as bench/filter_sweep.sh finds
# them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

threads=8
count=10
positional=()
while [ $# -gt 0 ]; do
    case $1 in
        --threads | --count)
            [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "$1 needs a positive number" >&2; exit 2; }
            if [ "$1" = --threads ]; then threads=$2; else count=$2; fi
            shift 2
            ;;
        --*)
            echo "unknown option $1" >&2
            exit 2
            ;;
        *)
            positional+=("$1")
            shift
            ;;
    esac
done
bench=${positional[0]:-$here/../build/release/bench/filter_bench}
table=${positional[1]:-$here/results/filters_eight_threads.txt}
work=${YEM_SWEEP_FOLDER:-${TMPDIR:-/tmp}/yemkaro_sweep}
date=2011-7-15
small=4000x3000
large=8000x6000

if [ ! -x "$bench" ]; then
    echo "no filter_bench at $bench" >&2
    exit 1
fi
if [ ! -s "$table" ]; then
    echo "no table at $table" >&2
    exit 1
fi
mkdir -p "$work"
for size in $small $large; do
    [ -s "$work/photo24_$size.bmp" ] || "$bench" photo "$work/photo24_$size.bmp" --size $size
    [ -s "$work/photo32_$size.bmp" ] || "$bench" photo "$work/photo32_$size.bmp" --size $size --ellipse
done

# The faster of two runs of filter (category, index) on the photograph of
# the given size, in ms.
best_ms() {
    local category=$1 index=$2 size=$3 depth=24 out
    [ "$category" = 4 ] && depth=32
    out=$(mktemp --suffix=.bmp)
    YEMKARO_THREADS=$threads "$bench" run "$category" "$index" "$work/photo${depth}_$size.bmp" "$out" \
        --date $date --time --repeat 2 |
        awk '$1 == "run" { ms = $3 * 1000; if (best == "" || ms < best) best = ms } END { printf "%.0f", best }'
    rm -f "$out"
}

echo "# $small against $large, wall clock, $threads thread$([ "$threads" = 1 ] || echo s), best of two runs in one process"
echo "# load average (1, 5, 15 min) $(cut -d' ' -f1-3 /proc/loadavg) before"
printf 'category\tindex\tname\tms %s\tms %s\tratio\n' $small $large
# The table lists its slowest rows twice (the summary at its head and the
# full list), so each filter is kept once.
grep -v '^#' "$table" | awk -F'\t' 'NF >= 8 && $1 ~ /^[0-9]+$/ && !seen[$1 FS $2]++' |
    sort -t$'\t' -k4,4gr | head -n "$count" |
    while IFS=$'\t' read -r category index name _; do
        a=$(best_ms "$category" "$index" $small)
        b=$(best_ms "$category" "$index" $large)
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$category" "$index" "$name" "$a" "$b" \
            "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')"
    done
echo "# load average (1, 5, 15 min) $(cut -d' ' -f1-3 /proc/loadavg) after"
