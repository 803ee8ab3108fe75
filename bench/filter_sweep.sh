#!/usr/bin/env bash
# Times every built filter on the synthetic photograph (4000 x 3000 unless
# --size), as Apply runs it (whole image), with a fixed date: the transparency
# filters (category 4) on a 32-bit copy whose alpha is a soft ellipse, every
# other category on the 24-bit photograph. Writes one table (category,
# index, name, ms, MP/s, queue records, most compose steps on one stage,
# result depth) and prints the total, how many filters take over 1 s and
# over 5 s, the median of all and of each category, the 30 slowest filters
# and the machine's load before and after.
#
#   bench/filter_sweep.sh [--threads N] [--size WxH] [path/to/filter_bench] [table] [categories...]
#
# Without --threads, on one core (taskset -c 0) and by the processor time of
# each run, so that other programs on a shared machine do not count; a run
# under two seconds is the best of three, a longer one is timed once.
# With --threads N, by the wall clock of each run, once, with the engine on N
# threads (YEMKARO_THREADS=N) and no core chosen: what a user waits for on
# Apply. Measure on a quiet spell; the load is printed to say how quiet.
#
# filter_bench defaults to build/release/bench/filter_bench (a Release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DYEM_BUILD_BENCH=ON &&
#   cmake --build build/release --target filter_bench).
# The table defaults to filter_sweep_table.txt in the current folder, the
# categories to 1 to 8. The photographs are kept in $YEM_SWEEP_FOLDER
# (default ${TMPDIR:-/tmp}/yemkaro_sweep) for the next run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

threads=
size=4000x3000
positional=()
while [ $# -gt 0 ]; do
    case $1 in
        --threads)
            [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "--threads needs a positive number" >&2; exit 2; }
            threads=$2
            shift 2
            ;;
        --size)
            [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "--size needs WxH" >&2; exit 2; }
            size=$2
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
table=${positional[1]:-filter_sweep_table.txt}
categories=("${positional[@]:2}")
[ ${#categories[@]} -gt 0 ] || categories=(1 2 3 4 5 6 7 8)
work=${YEM_SWEEP_FOLDER:-${TMPDIR:-/tmp}/yemkaro_sweep}
date=2011-7-15

if [ ! -x "$bench" ]; then
    echo "no filter_bench at $bench" >&2
    exit 1
fi
run=()
timing=()
if [ -n "$threads" ]; then
    run=(env YEMKARO_THREADS="$threads")
    mode="wall clock, $threads thread$([ "$threads" = 1 ] || echo s)"
else
    command -v taskset >/dev/null 2>&1 && run=(taskset -c 0)
    timing=(--best-of 3 --processor-time)
    mode="processor time, one core"
fi

mkdir -p "$work"
photo24=$work/photo24_$size.bmp
photo32=$work/photo32_$size.bmp
[ -s "$photo24" ] || "$bench" photo "$photo24" --size "$size"
[ -s "$photo32" ] || "$bench" photo "$photo32" --size "$size" --ellipse

loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$table"
header=yes
for category in "${categories[@]}"; do
    photo=$photo24
    [ "$category" = 4 ] && photo=$photo32
    part=$(mktemp)
    status=0
    "${run[@]}" "$bench" sweep "$photo" "$work" --category "$category" --time --table "${timing[@]}" \
        --date "$date" >"$part" || status=$?
    if [ $header = yes ]; then
        awk '!/^#/ { print; exit }' "$part" >>"$table"
        header=no
    fi
    grep -v '^#' "$part" | tail -n +2 >>"$table"
    grep '^#' "$part" | grep -v 'x.* bits$' >&2 || true
    rm -f "$part"
    [ $status -eq 0 ] || echo "category $category: some filters failed (see the table)" >&2
done
loadAfter=$(cut -d' ' -f1-3 /proc/loadavg)

# The summary: column 1 is the category, column 4 the time in ms.
rows=$(mktemp)
tail -n +2 "$table" | awk -F'\t' 'NF >= 8' >"$rows"
# The median of the times on standard input, one a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR) printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "# $size, $mode; load average (1, 5, 15 min) $loadBefore before, $loadAfter after"
awk -F'\t' '{ total += $4; n++; over1 += ($4 > 1000); over5 += ($4 > 5000) } END {
    if (n) printf "# %d filters, %.1f s in all; over 1 s: %d (%.1f %%), over 5 s: %d\n",
        n, total / 1000, over1, 100 * over1 / n, over5 }' "$rows"
echo "# median $(cut -f4 "$rows" | median) ms"
for category in $(cut -f1 "$rows" | sort -un); do
    awk -F'\t' -v c="$category" '$1 == c { print $4 }' "$rows" >"$rows.times"
    echo "# category $category: $(wc -l <"$rows.times") filters, median $(median <"$rows.times") ms"
done
echo "# the 30 slowest"
sort -t$'\t' -k4,4gr "$rows" | awk 'NR <= 30'
rm -f "$rows" "$rows.times"
