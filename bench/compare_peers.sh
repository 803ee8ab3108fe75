#!/usr/bin/env bash
# Times image_op against command-line peers on the same 4000 x 3000
# picture, whole process each (read, one operation, write), and prints the
# median of the paired ratios ours / peer per operation. Each round runs
# ours and every form of the peer, in an order that turns each round, so
# that the load of a shared machine falls on all alike; only the ratios
# mean anything.
#
#   bench/compare_peers.sh [--threads N] [path/to/image_op] [rounds]
#
# YEM_PEER_ROWS, a bash pattern, keeps only the operations whose names match
# it (for example YEM_PEER_ROWS='box|unsharp').
#
# --threads N (default 1) gives every side N threads: libvips through
# VIPS_CONCURRENCY, ImageMagick and GraphicsMagick through -limit and their
# thread variables, ours through YEMKARO_THREADS (and image_op's own
# --threads, when its usage names one).
#
# libvips runs in two forms, reading and writing PPM and its own .v format;
# the two can be far apart (a quarter turn of a .v file reads it across its
# rows), and the ratio given is the one to the faster form.
#
# image_op defaults to build/release/bench/image_op (a Release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DYEM_BUILD_BENCH=ON &&
#   cmake --build build/release --target image_op).
# The peers (Debian's libjpeg-turbo-progs, libvips-tools, imagemagick,
# graphicsmagick) are tools of this benchmark only; they are installed here
# when missing and the script runs as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
threads=1
if [ "${1:-}" = "--threads" ]; then
    threads=${2:?--threads needs a count}
    shift 2
fi
case $threads in
    '' | *[!0-9]* | 0) echo "--threads takes a count of 1 or more" >&2; exit 2 ;;
esac
ours=${1:-$here/../build/release/bench/image_op}
rounds=${2:-5}
work=${YEM_PEER_FOLDER:-${TMPDIR:-/tmp}/yemkaro_peers}
rows=${YEM_PEER_ROWS:-}  # a pattern: only the operations whose names match it
export VIPS_CONCURRENCY=$threads MAGICK_THREAD_LIMIT=$threads OMP_NUM_THREADS=$threads YEMKARO_THREADS=$threads

if [ ! -x "$ours" ]; then
    echo "no image_op at $ours" >&2
    exit 1
fi
ours=$(cd "$(dirname "$ours")" && pwd)/$(basename "$ours")  # the runs go on in $work
oursThreads=()
if "$ours" --help 2>&1 | grep -q -- '--threads'; then
    oursThreads=(--threads "$threads")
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
magick="$(command -v convert-im6.q16) -limit thread $threads"
gm="gm convert -limit threads $threads"

mkdir -p "$work"
cd "$work"
if [ ! -s photo.bmp ]; then
    "$ours" --photo photo.bmp
    rm -f photo.jpg photo.v photo.ppm
fi
[ -s photo.jpg ] || cjpeg -quality 90 -outfile photo.jpg photo.bmp
[ -s photo.v ] || vips copy photo.bmp photo.v
[ -s photo.ppm ] || vips copy photo.bmp photo.ppm
# The emboss mask of libvips: the lower-right neighbour less the upper-left,
# about mid grey.
printf '3 3 1 128\n-1 0 0\n0 0 0\n0 0 1\n' >emboss.mat
# The 19 x 19 box mean as libvips' separable convolution: one row of 19
# ones, divided by 19, run along rows and then columns.
{ printf '19 1 19 0\n'; for _ in $(seq 19); do printf '1 '; done; echo; } >box19.mat

# name | our arguments | peer name | peer command
# In a libvips command, FORM stands for ppm and v in turn (two forms).
pairs=(
    "JPEG to BMP|photo.jpg none ours.bmp|djpeg -bmp|djpeg -bmp -outfile peer.bmp photo.jpg"
    "read + write|photo.bmp none ours.bmp|vips copy|vips copy photo.FORM peer.FORM"
    "resize 50 %|photo.bmp resize50 ours.bmp|vips shrink 2 2|vips shrink photo.FORM peer.FORM 2 2"
    "rotate 90|photo.bmp rotate90 ours.bmp|vips rot d90|vips rot photo.FORM peer.FORM d90"
    "flip|photo.bmp flip ours.bmp|vips flip horizontal|vips flip photo.FORM peer.FORM horizontal"
    "tent blur 9|photo.bmp tent 9 ours.bmp|vips gaussblur 4|vips gaussblur photo.FORM peer.FORM 4"
    "Gaussian s 8|photo.bmp stage GaussianBlur 800 ours.bmp|vips gaussblur 8|vips gaussblur photo.FORM peer.FORM 8"
    "emboss|photo.bmp stage EdgeOperator 0 1 100 ours.bmp|vips conv emboss|vips conv photo.FORM peer.FORM emboss.mat"
    "Sobel|photo.bmp stage EdgeOperator 5 1 100 ours.bmp|vips sobel|vips sobel photo.FORM peer.FORM"
    "equalise|photo.bmp stage HistogramEqualize 0 100 ours.bmp|vips hist_equal|vips hist_equal photo.FORM peer.FORM"
    "median 3 x 3|photo.bmp stage RankFilter 1 50 ours.bmp|vips rank 3 3 4|vips rank photo.FORM peer.FORM 3 3 4"
    "median 7 x 7|photo.bmp stage RankFilter 3 50 ours.bmp|vips rank 7 7 24|vips rank photo.FORM peer.FORM 7 7 24"
    "box blur 19 x 19|photo.bmp stage WideBoxFilter 9 -100 0 0 0 ours.bmp|vips convsep box 19|vips convsep photo.FORM peer.FORM box19.mat"
    "unsharp mask|photo.bmp filter 2 0 ours.bmp|vips sharpen|vips sharpen photo.FORM peer.FORM"
    "rotate 90 (IM)|photo.bmp rotate90 ours.bmp|convert -rotate 90|$magick photo.bmp -rotate 90 BMP3:peer.bmp"
    "flip (IM)|photo.bmp flip ours.bmp|convert -flop|$magick photo.bmp -flop BMP3:peer.bmp"
    "median 3 x 3 (IM)|photo.bmp stage RankFilter 1 50 ours.bmp|convert -statistic Median 3x3|$magick photo.bmp -statistic Median 3x3 BMP3:peer.bmp"
    "box blur 19 x 19 (IM)|photo.bmp stage WideBoxFilter 9 -100 0 0 0 ours.bmp|convert -morphology Convolve Square:9|$magick photo.bmp -define convolve:scale=! -morphology Convolve Square:9 BMP3:peer.bmp"
    "unsharp mask (IM)|photo.bmp filter 2 0 ours.bmp|convert -unsharp 0x1|$magick photo.bmp -unsharp 0x1 BMP3:peer.bmp"
    "pixelate 20 (IM)|photo.bmp filter 7 65 ours.bmp|convert -scale 5% -scale 2000%|$magick photo.bmp -scale 5% -scale 2000% BMP3:peer.bmp"
    "Gaussian s 8 (IM)|photo.bmp stage GaussianBlur 800 ours.bmp|convert -gaussian-blur 0x8|$magick photo.bmp -gaussian-blur 0x8 BMP3:peer.bmp"
    "rotate 90 (gm)|photo.bmp rotate90 ours.bmp|gm -rotate 90|$gm photo.bmp -rotate 90 peer.bmp"
    "flip (gm)|photo.bmp flip ours.bmp|gm -flop|$gm photo.bmp -flop peer.bmp"
    "levels 256|photo.bmp reduce256 ours.bmp|convert -colors 256|$magick photo.bmp -colors 256 BMP3:peer.bmp"
    "optimised 256|photo.bmp optimised256 ours.bmp|convert -colors 256|$magick photo.bmp -colors 256 BMP3:peer.bmp"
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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

echo "threads: $threads (ours: YEMKARO_THREADS=$threads${oursThreads:+ ${oursThreads[*]}}), rounds: $rounds"
printf '%-20s %-30s %9s %9s %9s %8s\n' operation peer "ours ms" "peer ms" "form" ratio
for pair in "${pairs[@]}"; do
    IFS='|' read -r name args peer command <<<"$pair"
    [[ -n $rows && ! $name =~ $rows ]] && continue
    forms=(-)  # one form
    [[ $command == *FORM* ]] && forms=(ppm v)
    declare -A times=() ratios=()
    oursTimes=()
    for ((round = 0; round < rounds; round++)); do
        # The sides of this round, turned by the round number: ours, then
        # each form.
        sides=(ours "${forms[@]/#/peer:}")
        count=${#sides[@]}
        declare -A got=()
        for ((k = 0; k < count; k++)); do
            side=${sides[$(((k + round) % count))]}
            if [ "$side" = ours ]; then
                # shellcheck disable=SC2086  # the argument lists split on purpose
                got[ours]=$(run_ms "$ours" "${oursThreads[@]}" $args)
            else
                form=${side#peer:}
                # shellcheck disable=SC2086
                got[$side]=$(run_ms ${command//FORM/$form})
            fi
        done
        oursTimes+=("${got[ours]}")
        for form in "${forms[@]}"; do
            times[$form]+="${got[peer:$form]} "
            ratios[$form]+="$(ratio "${got[ours]}" "${got[peer:$form]}") "
        done
        unset got
    done
    oursMedian=$(printf '%s\n' "${oursTimes[@]}" | median)
    # Ratio to the faster form: the larger of the median ratios.
    best="" bestForm="" bestTime="" formLines=()
    for form in "${forms[@]}"; do
        r=$(printf '%s\n' ${ratios[$form]} | median)
        t=$(printf '%s\n' ${times[$form]} | median)
        formLines+=("$(printf '%-20s %-30s %9s %9s %9s %8s' "" "" "" "$t" "$form" "$r")")
        if [ -z "$best" ] || awk -v a="$r" -v b="$best" 'BEGIN { exit !(a > b) }'; then
            best=$r bestForm=$form bestTime=$t
        fi
    done
    printf '%-20s %-30s %9s %9s %9s %8s\n' "$name" "$peer" "$oursMedian" "$bestTime" "$bestForm" "$best"
    [ ${#forms[@]} -gt 1 ] && printf '%s\n' "${formLines[@]}"
    unset times ratios
done

# Peak memory of JPEG to BMP against the size of the decoded image.
peak=$(/usr/bin/time -f %M "$ours" photo.jpg none ours.bmp 2>&1 >/dev/null | tail -n 1)
awk -v kb="$peak" 'BEGIN { printf "peak memory of JPEG to BMP: %.0f MB, %.2f x the decoded image (36 MB)\n", kb / 1024, kb * 1024 / 36000000 }'
rm -f ours.bmp peer.bmp peer.v peer.ppm
