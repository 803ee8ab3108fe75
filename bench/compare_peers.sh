#!/usr/bin/env bash
# Times image_op against single-thread command-line peers on the same
# 4000 x 3000 picture, whole process each (read, one operation, write), and
# prints the median of the paired ratios ours / peer per operation. Each pair
# runs alternately, first one then the other first, so that the load of a
# shared machine falls on both sides alike; only the ratios mean anything.
#
#   bench/compare_peers.sh [path/to/image_op] [rounds]
#
# image_op defaults to build/release/bench/image_op (a Release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release --target image_op).
# The peers (Debian's libjpeg-turbo-progs, libvips-tools, imagemagick,
# graphicsmagick) are tools of this benchmark only; they are installed here
# when missing and the script runs as root. libvips reads and writes its own
# format (.v), so it pays no codec of another library.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ours=${1:-$here/../build/release/bench/image_op}
rounds=${2:-5}
work=${YEM_PEER_FOLDER:-${TMPDIR:-/tmp}/yemkaro_peers}
export VIPS_CONCURRENCY=1 MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1

if [ ! -x "$ours" ]; then
    echo "no image_op at $ours" >&2
    exit 1
fi

missing=()
command -v djpeg >/dev/null 2>&1 || missing+=(libjpeg-turbo-progs)
command -v vips >/dev/null 2>&1 || missing+=(libvips-tools)
command -v convert-im6.q16 >/dev/null 2>&1 || missing+=(imagemagick)
command -v gm >/dev/null 2>&1 || missing+=(graphicsmagick)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
            { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
    else
        echo "missing peers (install them): ${missing[*]}" >&2
        exit 1
    fi
fi
# ImageMagick 6 by its own name: another 'convert' may come first on PATH.
magick=$(command -v convert-im6.q16)

mkdir -p "$work"
cd "$work"
if [ ! -s photo.bmp ]; then
    "$ours" --photo photo.bmp
    rm -f photo.jpg photo.v
fi
[ -s photo.jpg ] || cjpeg -quality 90 -outfile photo.jpg photo.bmp
[ -s photo.v ] || vips copy photo.bmp photo.v

# name | our arguments | peer name | peer command
pairs=(
    "JPEG to BMP|photo.jpg none ours.bmp|djpeg -bmp|djpeg -bmp -outfile peer.bmp photo.jpg"
    "BMP read + write|photo.bmp none ours.bmp|vips copy|vips copy photo.v peer.v"
    "resize 50 %|photo.bmp resize50 ours.bmp|vips shrink 2 2|vips shrink photo.v peer.v 2 2"
    "rotate 90|photo.bmp rotate90 ours.bmp|vips rot d90|vips rot photo.v peer.v d90"
    "flip|photo.bmp flip ours.bmp|vips flip horizontal|vips flip photo.v peer.v horizontal"
    "tent blur 9|photo.bmp tent 9 ours.bmp|vips gaussblur 4|vips gaussblur photo.v peer.v 4"
    "rotate 90 (gm)|photo.bmp rotate90 ours.bmp|gm -rotate 90|gm convert photo.bmp -rotate 90 peer.bmp"
    "flip (gm)|photo.bmp flip ours.bmp|gm -flop|gm convert photo.bmp -flop peer.bmp"
    "levels 256|photo.bmp reduce256 ours.bmp|convert -colors 256|$magick photo.bmp -colors 256 peer.bmp"
    "optimised 256|photo.bmp optimised256 ours.bmp|convert -colors 256|$magick photo.bmp -colors 256 peer.bmp"
)

# Milliseconds of one run of the command in $@. Whatever the last run left
# unwritten goes to the disk first, outside the time: our saves wait for
# their own data (fsync), the peers leave theirs to the kernel, and the next
# run, whichever side, should not pay for it.
run_ms() {
    local start end
    sync
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-18s %-22s %10s %10s %8s\n' operation peer "ours ms" "peer ms" ratio
for pair in "${pairs[@]}"; do
    IFS='|' read -r name args peer command <<<"$pair"
    ratios=() oursTimes=() peerTimes=()
    for ((round = 0; round < rounds; round++)); do
        # shellcheck disable=SC2086  # the argument lists split on purpose
        if ((round % 2 == 0)); then
            a=$(run_ms "$ours" $args)
            b=$(run_ms $command)
        else
            b=$(run_ms $command)
            a=$(run_ms "$ours" $args)
        fi
        oursTimes+=("$a")
        peerTimes+=("$b")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')")
    done
    printf '%-18s %-22s %10s %10s %8s\n' "$name" "$peer" \
        "$(printf '%s\n' "${oursTimes[@]}" | median)" "$(printf '%s\n' "${peerTimes[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)"
done

# Peak memory of JPEG to BMP against the size of the decoded image.
peak=$(/usr/bin/time -f %M "$ours" photo.jpg none ours.bmp 2>&1 >/dev/null | tail -n 1)
awk -v kb="$peak" 'BEGIN { printf "peak memory of JPEG to BMP: %.0f MB, %.2f x the decoded image (36 MB)\n", kb / 1024, kb * 1024 / 36000000 }'
rm -f ours.bmp peer.bmp peer.v
