// ShapedExtremumFilter: each pixel moves toward the pixel of smallest key
// inside a brush-shaped neighbourhood.
#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/neighbourhood/shaped_extremum_codes.h"

namespace {

using namespace shaped_extremum;

// A key line holds, for each position of the line and kBrushReach repeated
// positions at each end, the key and the colour it stands for, packed as
// red | green << 8 | blue << 16. Keys and colours lie in separate arrays so
// that the comparisons run over whole lines.
struct ConstKeyLine {
    const int32_t* key;  // at position 0
    const uint32_t* colour;
};

struct KeyLine {
    int32_t* key;
    uint32_t* colour;
    operator ConstKeyLine() const { return {key, colour}; }
};

constexpr uint32_t PackColour(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

// The columns' bests and the brush are worked out a stretch of the line at a
// time, so that the stretch's bests stay in the nearest cache.
constexpr int32_t kStretch = 512;
constexpr int32_t kStretchReach = kStretch + 2 * kBrushReach;
constexpr int32_t kLongestKeyLine = kWorkLineRecords + 2 * kBrushReach;

// Scratch layout, in 32-bit words: the 15 key lines, the best of each column
// of a stretch and the reach round it at every half-height 1..7, the block
// sums of one line, a stretch's chosen colours, then the radius of every
// position.
constexpr size_t kKeyRingWords = static_cast<size_t>(2) * kBrushColumns * kLongestKeyLine;
constexpr size_t kColumnBestWords = static_cast<size_t>(2) * kBrushReach * kStretchReach;
constexpr size_t kBlockSumWords = static_cast<size_t>(4) * (kWorkLineRecords + 2);
static_assert((kKeyRingWords + kColumnBestWords + kBlockSumWords + kStretch + kWorkLineRecords) * 4 <=
              static_cast<size_t>(kWindowRingOffset - kStageScratchOffset));

// Keys of a line whose key depends on the pixel alone.
template <typename KeyOf>
void FillPixelKeys(const DibPixel* line, int32_t n, KeyLine out, KeyOf keyOf) {
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = line[i].red, g = line[i].green, b = line[i].blue;
        out.key[i] = keyOf(r, g, b, 299 * r + 587 * g + 114 * b);
        out.colour[i] = PackColour(r, g, b);
    }
}

// Keys of the 3 x 3 blocks round each position of line dy: the block's
// dispersion (calm) or its negation (busy), with the block's mean colour.
// Sums of each column's three pixels come first, so that a block adds three
// column sums.
void FillBlockKeys(DibPixel* const* window, int32_t dy, int32_t n, bool calm, KeyLine out, int32_t* sums) {
    const DibPixel* above = window[kWindowCentre + dy - 1];
    const DibPixel* middle = window[kWindowCentre + dy];
    const DibPixel* below = window[kWindowCentre + dy + 1];
    // Column sums of positions -1 .. n, stored from index 0.
    const int32_t span = n + 2;
    int32_t* sumRed = sums;
    int32_t* sumGreen = sums + span;
    int32_t* sumBlue = sums + 2 * static_cast<size_t>(span);
    int32_t* sumSquares = sums + 3 * static_cast<size_t>(span);
    for (int32_t j = -1; j <= n; ++j) {
        const DibPixel& a = above[j];
        const DibPixel& m = middle[j];
        const DibPixel& b = below[j];
        sumRed[j + 1] = a.red + m.red + b.red;
        sumGreen[j + 1] = a.green + m.green + b.green;
        sumBlue[j + 1] = a.blue + m.blue + b.blue;
        sumSquares[j + 1] = a.red * a.red + a.green * a.green + a.blue * a.blue + m.red * m.red +
                            m.green * m.green + m.blue * m.blue + b.red * b.red + b.green * b.green +
                            b.blue * b.blue;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t sr = sumRed[i] + sumRed[i + 1] + sumRed[i + 2];
        const int32_t sg = sumGreen[i] + sumGreen[i + 1] + sumGreen[i + 2];
        const int32_t sb = sumBlue[i] + sumBlue[i + 1] + sumBlue[i + 2];
        const int32_t q = sumSquares[i] + sumSquares[i + 1] + sumSquares[i + 2];
        const int32_t dispersion = 9 * q - sr * sr - sg * sg - sb * sb;
        out.key[i] = calm ? dispersion : -dispersion;
        out.colour[i] = PackColour(sr / 9, sg / 9, sb / 9);
    }
}

// Key line of window line dy, with kBrushReach repeated positions at each end.
void BuildKeyLine(DibPixel* const* window, int32_t dy, int32_t n, uint32_t kind, KeyLine out, int32_t* sums) {
    const DibPixel* line = window[kWindowCentre + dy];
    switch (kind) {
        case kKindCalmBlock:
        case kKindBusyBlock: FillBlockKeys(window, dy, n, kind == kKindCalmBlock, out, sums); break;
        case kKindDark: FillPixelKeys(line, n, out, [](int32_t, int32_t, int32_t, int32_t w) { return w; }); break;
        case kKindBright: FillPixelKeys(line, n, out, [](int32_t, int32_t, int32_t, int32_t w) { return -w; }); break;
        case kKindNearGrey:
            FillPixelKeys(line, n, out, [](int32_t, int32_t, int32_t, int32_t w) { return std::abs(w - kMidGreyLuma); });
            break;
        case kKindFarGrey:
            FillPixelKeys(line, n, out, [](int32_t, int32_t, int32_t, int32_t w) { return -std::abs(w - kMidGreyLuma); });
            break;
        case kKindGreyish:
        case kKindColourful: {
            const int32_t sign = kind == kKindGreyish ? 1 : -1;
            FillPixelKeys(line, n, out, [sign](int32_t r, int32_t g, int32_t b, int32_t) {
                return sign * std::max({(r - g) * (r - g), (g - b) * (g - b), (b - r) * (b - r)});
            });
            break;
        }
        default:
            FillPixelKeys(line, n, out, [](int32_t r, int32_t g, int32_t b, int32_t w) {
                const int32_t m = (r + g + b) / 3;
                const int32_t colour = std::max({3 * std::abs(r - m), 2 * std::abs(g - m), std::abs(b - m)});
                return w / 1000 - colour - 255;
            });
            break;
    }
    for (int32_t k = 1; k <= kBrushReach; ++k) {
        out.key[-k] = out.key[0];
        out.colour[-k] = out.colour[0];
        out.key[n - 1 + k] = out.key[n - 1];
        out.colour[n - 1 + k] = out.colour[n - 1];
    }
}

// A candidate replaces the best only with a strictly smaller key, so that
// the earlier of equal keys stays.
inline void TakeSmaller(int32_t key, uint32_t colour, int32_t& bestKey, uint32_t& bestColour) {
    if (key < bestKey) {
        bestKey = key;
        bestColour = colour;
    }
}

#if defined(__SSE2__)
inline __m128i LoadLanes(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
inline void StoreLanes(void* to, __m128i lanes) { _mm_storeu_si128(static_cast<__m128i*>(to), lanes); }

// TakeSmaller at four positions at once.
inline void TakeSmallerLanes(__m128i key, __m128i colour, __m128i& bestKey, __m128i& bestColour) {
    const __m128i smaller = _mm_cmplt_epi32(key, bestKey);
    bestKey = _mm_or_si128(_mm_and_si128(smaller, key), _mm_andnot_si128(smaller, bestKey));
    bestColour = _mm_or_si128(_mm_and_si128(smaller, colour), _mm_andnot_si128(smaller, bestColour));
}
#endif

// A column's best one line further each way, at positions from .. to - 1:
// the best so far, then the upper line, then the lower one.
void WidenColumnBest(ConstKeyLine inner, ConstKeyLine upper, ConstKeyLine lower, KeyLine out, int32_t from, int32_t to) {
    int32_t p = from;
#if defined(__SSE2__)
    for (; p + 4 <= to; p += 4) {
        __m128i key = LoadLanes(inner.key + p);
        __m128i colour = LoadLanes(inner.colour + p);
        TakeSmallerLanes(LoadLanes(upper.key + p), LoadLanes(upper.colour + p), key, colour);
        TakeSmallerLanes(LoadLanes(lower.key + p), LoadLanes(lower.colour + p), key, colour);
        StoreLanes(out.key + p, key);
        StoreLanes(out.colour + p, colour);
    }
#endif
    for (; p < to; ++p) {
        int32_t key = inner.key[p];
        uint32_t colour = inner.colour[p];
        TakeSmaller(upper.key[p], upper.colour[p], key, colour);
        TakeSmaller(lower.key[p], lower.colour[p], key, colour);
        out.key[p] = key;
        out.colour[p] = colour;
    }
}

// The colour of the best key over a brush's columns, compared in order, at
// positions 0 .. count - 1; each column's line is already moved by its
// offset. Only positions whose radius is the brush's own take it.
void BrushBest(const ConstKeyLine* columns, int32_t columnCount, int32_t count, const int32_t* radius, int32_t own,
               uint32_t* out) {
    int32_t p = 0;
#if defined(__SSE2__)
    const __m128i ownLanes = _mm_set1_epi32(own);
    for (; p + 4 <= count; p += 4) {
        __m128i key = LoadLanes(columns[0].key + p);
        __m128i colour = LoadLanes(columns[0].colour + p);
        for (int32_t b = 1; b < columnCount; ++b)
            TakeSmallerLanes(LoadLanes(columns[b].key + p), LoadLanes(columns[b].colour + p), key, colour);
        const __m128i mine = _mm_cmpeq_epi32(LoadLanes(radius + p), ownLanes);
        StoreLanes(out + p, _mm_or_si128(_mm_and_si128(mine, colour), _mm_andnot_si128(mine, LoadLanes(out + p))));
    }
#endif
    for (; p < count; ++p) {
        int32_t key = columns[0].key[p];
        uint32_t colour = columns[0].colour[p];
        for (int32_t b = 1; b < columnCount; ++b) TakeSmaller(columns[b].key[p], columns[b].colour[p], key, colour);
        if (radius[p] == own) out[p] = colour;
    }
}

// One column of the brush at a radius: its offset along the line and the
// half-height of the lines it covers.
struct BrushColumn {
    int32_t offset;
    int32_t height;
};

// The brush's columns at radius r in the order they are compared: the
// centre, then outward, the earlier side first. A column that an earlier one
// at the same offset covers is left out: its best key can never be strictly
// smaller than the best found by then. Returns the count.
int32_t ListBrushColumns(int32_t shape, int32_t r, BrushColumn* out) {
    int32_t count = 0;
    auto add = [&](int32_t j) {
        const int32_t h = kShapes[shape][j];
        if (h > kNotInBrush) return;
        const BrushColumn column = {(j - kBrushReach) * r / 8, h * r / 8};
        for (int32_t i = 0; i < count; ++i)
            if (out[i].offset == column.offset && out[i].height >= column.height) return;
        out[count++] = column;
    };
    add(kBrushReach);
    for (int32_t step = 1; step <= kBrushReach; ++step) {
        add(kBrushReach - step);
        add(kBrushReach + step);
    }
    return count;
}

}  // namespace

void CFilterEngine::ShapedExtremumFilter(int32_t flags, int32_t radii, int32_t amount) {
    if (!running) {
        AddStage3(&CFilterEngine::ShapedExtremumFilter, 1, 1, 1, flags, radii, amount);
        // Line-local: its ring of key lines comes from the window and is rebuilt on a band's first line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    const uint32_t bits = static_cast<uint32_t>(flags);
    const ShapedExtremumArguments args = DecodeShapedExtremum(flags, radii, amount, HasCentrePoint());
    const int32_t shape = args.shape;
    const uint32_t kind = args.kind;
    const int32_t a = args.amountFactor;
    const int32_t smallest = args.smallest;
    const int32_t largest = args.largest;
    const bool positional = args.positional;

    const int32_t keyLength = n + 2 * kBrushReach;
    int32_t* words = reinterpret_cast<int32_t*>(stageScratch);
    int32_t* ringWords = words;
    int32_t* columnWords = ringWords + kKeyRingWords;
    int32_t* blockSums = columnWords + kColumnBestWords;
    uint32_t* chosenColour = reinterpret_cast<uint32_t*>(blockSums + kBlockSumWords);
    int32_t* radius = reinterpret_cast<int32_t*>(chosenColour + kStretch);

    auto keyLine = [&](int32_t line) {
        const int32_t slot = ((line % kBrushColumns) + kBrushColumns) % kBrushColumns;
        int32_t* key = ringWords + static_cast<size_t>(2 * slot) * keyLength + kBrushReach;
        return KeyLine{key, reinterpret_cast<uint32_t*>(key + keyLength)};
    };
    const int32_t li = lineIndex;
    if (firstLine) {
        for (int32_t dy = -kBrushReach; dy <= kBrushReach; ++dy) BuildKeyLine(window, dy, n, kind, keyLine(li + dy), blockSums);
    } else {
        BuildKeyLine(window, kBrushReach, n, kind, keyLine(li + kBrushReach), blockSums);
    }

    // Radius of every pixel, drawn in the line's order.
    if (positional || (bits & kRandomRadius)) {
        const double halfWidth = selection.halfWidth > 0 ? selection.halfWidth : 1.0;
        const double halfHeight = selection.halfHeight > 0 ? selection.halfHeight : 1.0;
        for (int32_t c = 0; c < n; ++c) {
            const int32_t s = StepRandomSeed();
            int32_t r;
            if (positional) {
                const double u = (lineX + c * stepX - centreX) / halfWidth;
                const double v = (lineY + c * stepY - centreY) / halfHeight;
                const double reach = smallest + (u * u + v * v) * (largest - smallest);
                const int32_t whole = TruncToInt32(reach);
                r = whole + ((s % 100) <= TruncToInt32((reach - whole) * 100) ? 1 : 0);
                r = std::clamp(r, smallest, largest);
                if (bits & kReverseRadius) r = largest - r + smallest;
            } else {
                r = std::clamp(smallest + ((largest - smallest + 2) * (s % 10000)) / 10000, smallest, largest);
            }
            radius[c] = r;
        }
    } else {
        std::fill(radius, radius + n, largest);
    }

    // The brush's columns at each radius the line can use.
    BrushColumn brushes[kRadiusMax + 1][kBrushColumns];
    int32_t brushSize[kRadiusMax + 1] = {};
    int32_t tallest = 0;
    for (int32_t r = smallest; r <= largest; ++r) {
        brushSize[r] = ListBrushColumns(shape, r, brushes[r]);
        for (int32_t i = 0; i < brushSize[r]; ++i) tallest = std::max(tallest, brushes[r][i].height);
    }

    KeyLine lines[2 * kBrushReach + 1];
    for (int32_t dy = -kBrushReach; dy <= kBrushReach; ++dy) lines[dy + kBrushReach] = keyLine(li + dy);
    // Line dy of the window from position from on.
    auto line = [&](int32_t dy, int32_t from) -> ConstKeyLine {
        const KeyLine& own = lines[dy + kBrushReach];
        return {own.key + from, own.colour + from};
    };
    for (int32_t from = 0; from < n; from += kStretch) {
        const int32_t count = std::min(kStretch, n - from);
        // Best of each column at each half-height k, at the stretch's
        // positions and the brush's reach round it: the smallest key among
        // lines -k .. k, from the centre line outward, the upper line first on
        // a tie. Half-height 0 is the centre line itself. Indices count from
        // the stretch's first position.
        ConstKeyLine columnBest[kBrushReach + 1];
        columnBest[0] = line(0, from);
        for (int32_t k = 1; k <= tallest; ++k) {
            int32_t* key = columnWords + static_cast<size_t>(2 * (k - 1)) * kStretchReach + kBrushReach;
            const KeyLine widened = {key, reinterpret_cast<uint32_t*>(key + kStretchReach)};
            WidenColumnBest(columnBest[k - 1], line(-k, from), line(k, from), widened, -kBrushReach, count + kBrushReach);
            columnBest[k] = widened;
        }

        // The brush: its columns' bests compared in order, the earlier one
        // kept on a tie, for each radius the stretch uses.
        uint32_t used = 0;
        for (int32_t i = 0; i < count; ++i) used |= 1u << radius[from + i];
        for (int32_t r = smallest; r <= largest; ++r) {
            if ((used & (1u << r)) == 0) continue;
            ConstKeyLine columns[kBrushColumns];
            for (int32_t b = 0; b < brushSize[r]; ++b) {
                const ConstKeyLine best = columnBest[brushes[r][b].height];
                const int32_t offset = brushes[r][b].offset;
                columns[b] = {best.key + offset, best.colour + offset};
            }
            BrushBest(columns, brushSize[r], count, radius + from, r, chosenColour);
        }
        // The whole amount takes the best colour as it is.
        if (a == 256) {
            for (int32_t i = 0; i < count; ++i) {
                const uint32_t best = chosenColour[i];
                DibPixel out = inputLine[from + i];
                out.blue = static_cast<uint8_t>(best >> 16);
                out.green = static_cast<uint8_t>(best >> 8);
                out.red = static_cast<uint8_t>(best);
                outputLine[from + i] = out;
            }
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t best = chosenColour[i];
            DibPixel out = inputLine[from + i];
            out.blue = static_cast<uint8_t>(
                std::clamp((out.blue * (256 - a) + static_cast<int32_t>(best >> 16 & 0xFFu) * a) >> 8, 0, 255));
            out.green = static_cast<uint8_t>(
                std::clamp((out.green * (256 - a) + static_cast<int32_t>(best >> 8 & 0xFFu) * a) >> 8, 0, 255));
            out.red = static_cast<uint8_t>(
                std::clamp((out.red * (256 - a) + static_cast<int32_t>(best & 0xFFu) * a) >> 8, 0, 255));
            outputLine[from + i] = out;
        }
    }
}
