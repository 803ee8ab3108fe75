#include <algorithm>
#include <cstring>
#include <climits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "engine/random_seed.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"

// Contrast-limited local equalisation of the luminance: every pixel is
// equalised against the clipped histogram of its (2a + 1) square window,
// its colour moved to the new luminance by a mix of scaling and shifting,
// and an optional grain laid over the line.

namespace {

// Only 256 luminance values reach the histogram, so more levels only space
// them further apart; the bound keeps the running histogram and, beside the
// 6 MiB of column histograms, everything else inside the stage scratch.
constexpr int32_t kMaxLevels = 65535;
constexpr int32_t kGrainOffset = 25600000;
constexpr int32_t kGrainModulus = 123456789;

// Room for one histogram per column of the line; wider lines with more
// levels walk the window's columns in the plane instead.
constexpr int64_t kColumnHistogramBytes = 6 << 20;

// Histogram counts are 16 bits while no window holds more pixels than
// that counts and every bin index fits a 16-bit lane, so that SSE2 works
// eight bins a step; 32 bits otherwise. Histograms are padded with empty
// bins to whole steps.
constexpr int64_t kNarrowCountMax = 32767;
constexpr int32_t kNarrowBinsMax = 32760;
constexpr int32_t kBinStep = 8;

// How a remainder r of the excess spreads when the counts are 16 bits:
// over every step-th bin from half = step / 2, step = b / r, steppedAll of
// them up to bin b; reciprocal divides a bin's distance from half by step.
// No remainder (r = 0) has half beyond bin b and steps none.
struct RemainderSpread {
    int32_t half;
    int32_t steppedAll;
    uint32_t reciprocal;
};

// Division by a constant d as a multiplication: floor(n x ceil(2^31 / d) /
// 2^31) is n / d for 0 <= n and n x d < 2^31, which holds for the 16-bit
// counts' bins and sums (both below 2^15).
constexpr int32_t kReciprocalShift = 31;
uint32_t ReciprocalOf(int32_t d) {
    return static_cast<uint32_t>(((uint64_t{1} << kReciprocalShift) + static_cast<uint64_t>(d) - 1) / static_cast<uint64_t>(d));
}
int32_t DivideBy(int32_t n, uint32_t reciprocal) {
    return static_cast<int32_t>((static_cast<uint64_t>(n) * reciprocal) >> kReciprocalShift);
}

// Where each pixel of a line falls in its window's clipped histogram
// (LevelShare), made along the line before any pixel moves.
struct LineShares {
    float* from;
    float* span;
};

// Stage scratch: the line the column histograms hold, the level table,
// the running histogram, the grain row, the line's shares, the spreads of
// remainders 1..b (at their index) and the column histograms.
struct EqualiseScratch {
    int32_t* columnsLine;
    int32_t* wideColumns;   // the kept column histograms count in 32 bits
    int32_t* level;
    void* histogram;
    int32_t* grain;
    LineShares shares;
    RemainderSpread* spreads;
    void* columns;
};

EqualiseScratch Carve(uint8_t* scratch, int32_t levels) {
    EqualiseScratch s;
    int32_t* words = reinterpret_cast<int32_t*>(scratch);
    s.columnsLine = words;
    s.wideColumns = words + 1;
    s.level = words + 2;
    int32_t* histogram = s.level + 256;
    s.histogram = histogram;
    s.grain = histogram + levels + 1 + kBinStep;
    s.shares.from = reinterpret_cast<float*>(s.grain + kDibMaxSide);
    s.shares.span = s.shares.from + kDibMaxSide;
    s.spreads = reinterpret_cast<RemainderSpread*>(s.shares.span + kDibMaxSide);
    s.columns = s.spreads + levels + 1;
    return s;
}
static_assert(sizeof(int32_t) * (2 + 256 + kMaxLevels + 1 + kBinStep + kDibMaxSide) + 2 * sizeof(float) * kDibMaxSide +
                      sizeof(RemainderSpread) * (kMaxLevels + 1) + kColumnHistogramBytes +
                      sizeof(int32_t) * kDibMaxSide * (kBinStep - 1) <=
                  kStageTableBytes);

int32_t Fold(int32_t value) { return (value & 256) != 0 ? 255 - (value & 255) : value & 255; }

// Hard-light and overlay of two levels; both pick their branch by one operand.
int32_t MixLight(int32_t base, int32_t top, int32_t chooser) {
    return chooser <= 127 ? 2 * base * top / 255 : 255 - 2 * (255 - base) * (255 - top) / 255;
}
int32_t HardLight(int32_t base, int32_t top) { return MixLight(base, top, top); }
int32_t Overlay(int32_t base, int32_t top) { return MixLight(base, top, base); }

uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The dithered luminance of the selection into the mask plane, from the
// source image when nothing ran before this stage: one draw per pixel, row
// after row. The rows run in bands side by side, each from the random state
// the rows before it leave, which the generator's jump gives without drawing
// them.
void DitherLuminance(CFilterEngine& e) {
    if (e.maskPlane == nullptr) return;
    const DibArea area = e.selection;
    const DibInfo* from = e.stageIndex == 0 ? &e.sourceImage : &e.workingImage;
    const size_t planeWidth = static_cast<size_t>(e.sourceImage.width);
    const int64_t rowDraws = std::max(area.width, 0);
    const RandomSeedJump jump(e.randomState);
    const int64_t bytes = rowDraws * std::max(area.height, 0) * static_cast<int64_t>(sizeof(DibPixel));
    RunRowBands(e.SetUpBands(bytes), area.height, [&](int32_t, int32_t first, int32_t end) {
        std::vector<DibPixel> row(static_cast<size_t>(std::max<int64_t>(rowDraws, 1)));
        int32_t state = jump.StateAfter(rowDraws * first);
        for (int32_t y = first; y < end; ++y) {
            DibReadPixels(from, area.left, area.top + y, DibRunWord(area.width, 1), kRunRect, row.data());
            uint8_t* out = e.maskPlane + static_cast<size_t>(area.top + y) * planeWidth + area.left;
            for (int32_t x = 0; x < area.width; ++x) {
                const DibPixel& p = row[static_cast<size_t>(x)];
                state = NextRandomSeed(state);
                const int32_t dither = (state % 10000) / 2000 - 2;
                out[x] = ToByte(Luminance(p.red, p.green, p.blue) + dither);
            }
        }
    });
    e.randomState = jump.StateAfter(rowDraws * std::max(area.height, 0));
}

// One line's step of the grain walk, drawn from the line's random state:
// each entry moves halfway towards the entry before it plus a draw, the walk
// running forward or backward by the parity of the line.
void StepGrainWalk(CFilterEngine& e, int32_t* g, int32_t n, int32_t line) {
    const bool forward = (line & 1) == 0;
    int32_t previous = g[forward ? 0 : n - 1];
    for (int32_t k = 0; k < n; ++k) {
        const int32_t j = forward ? k : n - 1 - k;
        g[j] = (g[j] + previous + (e.StepRandomSeed() % 10000) * 501 / 10000 - 250) >> 1;
        previous = g[j];
    }
}

// The grain walk as the pass's first line starts it, from the random state
// the luminance's draws left there. Every line's step reads the walk the
// line before left, so a band's first line replays the steps of all lines
// before it, each from that line's own random state, and then goes on from
// its own.
void StartGrainWalk(CFilterEngine& e, int32_t* g, int32_t n) {
    const int32_t own = e.randomState;
    e.randomState = e.passSetUpRandom;
    int32_t walk = (e.StepRandomSeed() % 10000) * 256 / 10000;
    for (int32_t j = 0; j < n; ++j) {
        walk += (e.StepRandomSeed() % 10000) * 501 / 10000 - 250;
        g[j] = walk;
    }
    if (e.lineIndex == 0) return;
    for (int32_t line = 0; line < e.lineIndex; ++line) {
        if (line > 0) e.randomState = e.LineSeed(line);
        StepGrainWalk(e, g, n, line);
    }
    e.randomState = own;
}

// Where a pixel falls in its window's clipped histogram: the clipped count
// from the lowest filled level to the pixel's own, and to the top, both
// past the lowest level's own count. The pixel's new level is their ratio
// of 255; with no span the histogram holds a single level and the pixel
// stays as it is.
struct LevelShare {
    float from;
    float span;
};

// Sums of the window's bins clipped to the limit: of the bins up to the
// pixel's level and of all of them.
template <typename Wide>
struct ClippedSums {
    Wide below;
    Wide all;
};

// Moves the window's histogram by the column histogram entering it and
// the one leaving it (either may be absent) and sums its clipped bins.
template <typename Count>
ClippedSums<int64_t> MoveAndClip(Count* h, const Count* enter, const Count* leave, int32_t bins, int32_t limit,
                                 int32_t level) {
    if (enter != nullptr) {
        for (int32_t i = 0; i < bins; ++i) h[i] = static_cast<Count>(h[i] + enter[i]);
    }
    if (leave != nullptr) {
        for (int32_t i = 0; i < bins; ++i) h[i] = static_cast<Count>(h[i] - leave[i]);
    }
    int64_t below = 0;
    for (int32_t i = 0; i <= level; ++i) below += std::min<int32_t>(h[i], limit);
    int64_t all = below;
    for (int32_t i = level + 1; i < bins; ++i) all += std::min<int32_t>(h[i], limit);
    return {below, all};
}

#if defined(__SSE2__)
// MoveAndClipNarrow's steps for a window that takes in a column, lets one
// go, or both, each its own loop; kSteps, when not 0, is the number of
// steps, known here so that the loop unrolls whole.
template <bool kEnters, bool kLeaves, int32_t kSteps>
ClippedSums<int32_t> MoveAndClipSteps(int16_t* h, const int16_t* enter, const int16_t* leave, int32_t paddedBins,
                                      __m128i cap, int32_t level) {
    const int32_t steps = kSteps != 0 ? kSteps : paddedBins / kBinStep;
    const __m128i top = _mm_set1_epi16(static_cast<int16_t>(level));
    const __m128i step = _mm_set1_epi16(kBinStep);
    __m128i index = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    __m128i all = _mm_setzero_si128();
    __m128i above = _mm_setzero_si128();
    for (int32_t k = 0; k < steps; ++k) {
        const int32_t i = k * kBinStep;
        __m128i* at = reinterpret_cast<__m128i*>(h + i);
        __m128i counts = _mm_loadu_si128(at);
        if constexpr (kEnters) counts = _mm_add_epi16(counts, _mm_loadu_si128(reinterpret_cast<const __m128i*>(enter + i)));
        if constexpr (kLeaves) counts = _mm_sub_epi16(counts, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leave + i)));
        _mm_storeu_si128(at, counts);
        const __m128i clipped = _mm_min_epi16(counts, cap);
        all = _mm_add_epi16(all, clipped);
        above = _mm_add_epi16(above, _mm_and_si128(_mm_cmpgt_epi16(index, top), clipped));
        index = _mm_add_epi16(index, step);
    }
    // Both sums at once: pairs of lanes, then halves, then neighbours.
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i allPairs = _mm_madd_epi16(all, ones);
    const __m128i abovePairs = _mm_madd_epi16(above, ones);
    const __m128i halves = _mm_add_epi32(_mm_unpacklo_epi64(allPairs, abovePairs), _mm_unpackhi_epi64(allPairs, abovePairs));
    const __m128i sums = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
    const int32_t sumAll = _mm_cvtsi128_si32(sums);
    const int32_t sumAbove = _mm_cvtsi128_si32(_mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 2, 2, 2)));
    return {sumAll - sumAbove, sumAll};
}

// The steps of a window that takes in a column and lets one go, unrolled
// for the levels the catalogue uses (64, 85 and 128 make 9, 11 and 17).
ClippedSums<int32_t> MoveAndClipBoth(int16_t* h, const int16_t* enter, const int16_t* leave, int32_t paddedBins,
                                     __m128i cap, int32_t level) {
    switch (paddedBins / kBinStep) {
        case 9:
            return MoveAndClipSteps<true, true, 9>(h, enter, leave, paddedBins, cap, level);
        case 11:
            return MoveAndClipSteps<true, true, 11>(h, enter, leave, paddedBins, cap, level);
        case 17:
            return MoveAndClipSteps<true, true, 17>(h, enter, leave, paddedBins, cap, level);
        default:
            return MoveAndClipSteps<true, true, 0>(h, enter, leave, paddedBins, cap, level);
    }
}
#endif

// The same for 16-bit counts and a limit of 0 or more, whose sums fit 16
// bits. With SSE2 eight bins a step over the padded bins (empty, so they
// add nothing). No count is below 0 and all of them sum to the window's
// pixels, which fit 16 bits, so each lane's running sum of clipped bins
// (of all, and of those above the level) fits 16 bits too.
ClippedSums<int32_t> MoveAndClipNarrow(int16_t* h, const int16_t* enter, const int16_t* leave, int32_t bins,
                                       int32_t paddedBins, int32_t limit, int32_t level) {
#if defined(__SSE2__)
    // Counts stay within 16 bits, so a larger limit clips nothing either.
    const __m128i cap = _mm_set1_epi16(static_cast<int16_t>(std::min<int64_t>(limit, kNarrowCountMax)));
    if (enter != nullptr && leave != nullptr) return MoveAndClipBoth(h, enter, leave, paddedBins, cap, level);
    if (enter != nullptr) return MoveAndClipSteps<true, false, 0>(h, enter, leave, paddedBins, cap, level);
    if (leave != nullptr) return MoveAndClipSteps<false, true, 0>(h, enter, leave, paddedBins, cap, level);
    return MoveAndClipSteps<false, false, 0>(h, enter, leave, paddedBins, cap, level);
#else
    const ClippedSums<int64_t> sums = MoveAndClip(h, enter, leave, bins, limit, level);
    return {static_cast<int32_t>(sums.below), static_cast<int32_t>(sums.all)};
#endif
}

// The first of bins 0 .. end - 1 holding a count, else end, for 16-bit
// counts padded with empty bins to whole steps (end no more than the
// levels).
int32_t FirstFilledBin(const int16_t* h, int32_t end) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int32_t i = 0; i < end; i += kBinStep) {
        const __m128i counts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const uint32_t empty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(counts, zero)));
        if (empty != 0xFFFF) return std::min(i + __builtin_ctz(~empty) / 2, end);
    }
    return end;
#else
    int32_t first = 0;
    while (first < end && h[first] == 0) ++first;
    return first;
#endif
}

// Where a pixel at `level` falls, from the window's clipped sums:
// the excess over the limit spreads evenly over all bins and its remainder
// over every step-th bin from step / 2. The clipped histogram is never
// stored: its prefix sums follow from the sums of the clipped bins and the
// count of stepped bins.
template <typename Count>
LevelShare EqualisedShare(const Count* h, int32_t b, int32_t limit, int64_t area, ClippedSums<int64_t> sums,
                          int32_t level) {
    using Wide = int64_t;
    const Wide excess = area - sums.all;
    const Wide share = excess / (b + 1);
    const Wide remainder = excess % (b + 1);
    const Wide step = remainder > 0 ? b / remainder : 0;
    const auto steppedUpTo = [&](Wide i) -> Wide { return step > 0 && i >= step / 2 ? (i - step / 2) / step + 1 : 0; };
    const auto clippedAt = [&](int32_t i) -> Wide {
        const bool stepped = step > 0 && i >= step / 2 && (i - step / 2) % step == 0;
        return std::min<int32_t>(h[i], limit) + share + (stepped ? 1 : 0);
    };
    // Bins before the first non-empty one are 0, so sums from bin 0 are
    // the sums from it.
    int32_t first = 0;
    while (first < b && clippedAt(first) == 0) ++first;
    const Wide below = sums.below + share * (level + 1) + steppedUpTo(level);
    const Wide total = sums.all + share * (b + 1) + steppedUpTo(b);
    const Wide lowest = clippedAt(first);
    return {static_cast<float>(below - lowest), static_cast<float>(total - lowest)};
}

// EqualisedShare for 16-bit counts and a limit of 0 or more: every sum
// fits 16 bits, the excess is 0 or more, the divisions go through
// reciprocals and the spreads of the remainders, and the first non-empty
// clipped bin is bin 0 when the share is 1 or more, else no later than
// the first stepped bin.
LevelShare NarrowEqualisedShare(const int16_t* h, const RemainderSpread* spreads, int32_t b, uint32_t perBin,
                                int32_t limit, int32_t area, ClippedSums<int32_t> sums, int32_t level) {
    const int32_t excess = area - sums.all;
    const int32_t share = DivideBy(excess, perBin);
    const int32_t remainder = excess - share * (b + 1);
    // No remainder steps nothing: its spread starts beyond the last bin.
    const RemainderSpread& spread = spreads[remainder];
    const int32_t half = spread.half;
    // Counted and masked rather than branched on, as the level varies from
    // pixel to pixel.
    const int32_t past = level - half;
    const int32_t steppedBelow = (DivideBy(std::max(past, 0), spread.reciprocal) + 1) & -static_cast<int32_t>(past >= 0);
    const int32_t unstepped = std::min(half, b);
    int32_t first = 0;
    if (share == 0) first = limit == 0 ? unstepped : FirstFilledBin(h, unstepped);
    const int32_t lowest = std::min<int32_t>(h[first], limit) + share + (first == half ? 1 : 0);
    const int32_t below = sums.below + share * (level + 1) + steppedBelow;
    const int32_t total = sums.all + share * (b + 1) + spread.steppedAll;
    return {static_cast<float>(below - lowest), static_cast<float>(total - lowest)};
}

// What one line's equalisation needs of the engine besides its pixels.
struct EqualiseLine {
    const EqualiseScratch& s;
    int32_t width;       // along the line
    int32_t height;      // across the lines
    int32_t y;           // the line
    int32_t a;           // window radius
    int32_t b;           // levels
    int32_t clip;
    int32_t mixWeight;   // of the scaled colour against the shifted one, in 256ths
    int32_t grain;
    const uint8_t* plane;
    int32_t alongStride;
    int32_t acrossStride;
    const uint8_t* lift;  // the lifting curve of positive grain
    const DibPixel* input;
    DibPixel* output;

    int32_t RowFirst() const { return std::max(y - a, 0); }
    int32_t RowLast() const { return std::min(y + a, height - 1); }
    int32_t PaddedBins() const { return (b + 1 + kBinStep - 1) / kBinStep * kBinStep; }
    int32_t LumaAt(int32_t x) const {
        return plane[static_cast<size_t>(x) * alongStride + static_cast<size_t>(y) * acrossStride];
    }
    int32_t LevelAt(int32_t column, int32_t row) const {
        return s.level[plane[static_cast<size_t>(column) * alongStride + static_cast<size_t>(row) * acrossStride]];
    }
    template <typename Count>
    Count* Column(int32_t c) const {
        return static_cast<Count*>(s.columns) + static_cast<size_t>(c) * PaddedBins();
    }
};

// A pixel's channels (blue, green, red) as they move: with positive grain
// brightened first, the largest channel through the lifting curve.
void ChannelsToMove(const EqualiseLine& l, const DibPixel& in, int32_t* channels) {
    channels[0] = in.blue;
    channels[1] = in.green;
    channels[2] = in.red;
    if (l.grain < 1) return;
    const int32_t top = std::max({in.blue, in.green, in.red});
    const int32_t lifted = l.lift[top];
    for (int32_t c = 0; c < 3; ++c) channels[c] = top == 0 ? lifted : (channels[c] * (lifted * 256 / top)) >> 8;
}

// Moves a pixel's colour to its equalised level o from its luminance v,
// into out (which may be the input pixel): scaled (from white when
// darkening) and shifted, mixed by the mix weight. The channels are written
// one by one where they go: a pixel handed back whole would be put together
// in memory byte by byte and read back at once as a word, which stalls.
void MoveToLevel(const EqualiseLine& l, const DibPixel& in, int32_t o, int32_t v, DibPixel* out) {
    int32_t channels[3];
    ChannelsToMove(l, in, channels);
    const float q = o < v ? static_cast<float>(255 - o) / std::max(static_cast<float>(255 - v), 0.5f)
                          : static_cast<float>(o) / std::max(static_cast<float>(v), 0.5f);
    const int32_t w = l.mixWeight;
    const auto move = [&](int32_t c) {
        const float toward = o < v ? 255.0f - static_cast<float>(255 - c) * q : static_cast<float>(c) * q;
        const int32_t scaled = std::clamp(TruncToInt32(toward + 0.5f), 0, 255);
        const int32_t shifted = std::clamp(c + (o - v), 0, 255);
        return ToByte((w * scaled + (256 - w) * shifted) >> 8);
    };
    const uint8_t blue = move(channels[0]);
    const uint8_t green = move(channels[1]);
    const uint8_t red = move(channels[2]);
    if (out != &in) *out = in;
    out->blue = blue;
    out->green = green;
    out->red = red;
}

int32_t LevelOf(float from, float span) { return TruncToInt32(from / span * 255.0f + 0.5f); }

// Moves pixels first .. end - 1 of the line to their levels one by one.
void MovePixelsToLevels(const EqualiseLine& l, int32_t first, int32_t end) {
    const LineShares& shares = l.s.shares;
    for (int32_t x = first; x < end; ++x) {
        if (shares.span[x] == 0.0f) {
            l.output[x] = l.input[x];
        } else {
            MoveToLevel(l, l.input[x], LevelOf(shares.from[x], shares.span[x]), l.LumaAt(x), &l.output[x]);
        }
    }
}

#if defined(__SSE2__)
__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// 32-bit lanes clamped to 0 .. 255, in the low four 16-bit lanes.
__m128i ClampToByteWords(__m128i lanes) {
    const __m128i words = _mm_packs_epi32(lanes, lanes);
    return _mm_min_epi16(_mm_max_epi16(words, _mm_setzero_si128()), _mm_set1_epi16(255));
}

// MovePixelsToLevels for the four pixels from x, as the same operations on
// lanes: a float conversion truncates to the lowest int32 out of range as
// TruncToInt32 does; darkening flips the scaled channel by sign (negation
// is exact, and 255 + -m is 255 - m); the mix weights (w and 256 - w, both
// 16 bits) multiply the scaled and shifted channels in pairs.
void MoveFourToLevels(const EqualiseLine& l, int32_t x, __m128i weights) {
    const LineShares& shares = l.s.shares;
    const __m128 span = _mm_loadu_ps(shares.span + x);
    const __m128 ratio = _mm_div_ps(_mm_loadu_ps(shares.from + x), span);
    const __m128i o = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(ratio, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    alignas(16) int32_t lumas[4];
    alignas(16) int32_t channels[3][4];
    for (int32_t k = 0; k < 4; ++k) {
        const DibPixel& in = l.input[x + k];
        if (l.grain >= 1) {
            int32_t pixel[3];
            ChannelsToMove(l, in, pixel);
            for (int32_t c = 0; c < 3; ++c) channels[c][k] = pixel[c];
        } else {
            channels[0][k] = in.blue;
            channels[1][k] = in.green;
            channels[2][k] = in.red;
        }
        lumas[k] = l.LumaAt(x + k);
    }
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(lumas));
    const __m128i white = _mm_set1_epi32(255);
    const __m128i darken = _mm_cmplt_epi32(o, v);
    const __m128 darkenFloat = _mm_castsi128_ps(darken);
    const __m128 numerator = _mm_cvtepi32_ps(Select(darken, _mm_sub_epi32(white, o), o));
    const __m128 denominator = _mm_cvtepi32_ps(Select(darken, _mm_sub_epi32(white, v), v));
    const __m128 q = _mm_div_ps(numerator, _mm_max_ps(denominator, _mm_set1_ps(0.5f)));
    const __m128 sign = _mm_or_ps(_mm_and_ps(darkenFloat, _mm_set1_ps(-1.0f)), _mm_andnot_ps(darkenFloat, _mm_set1_ps(1.0f)));
    const __m128 offset = _mm_and_ps(darkenFloat, _mm_set1_ps(255.0f));
    const __m128i shift = _mm_sub_epi32(o, v);
    alignas(16) int16_t moved[3][8];
    for (int32_t c = 0; c < 3; ++c) {
        const __m128i channel = _mm_load_si128(reinterpret_cast<const __m128i*>(channels[c]));
        const __m128 base = _mm_cvtepi32_ps(Select(darken, _mm_sub_epi32(white, channel), channel));
        const __m128 toward = _mm_add_ps(offset, _mm_mul_ps(sign, _mm_mul_ps(base, q)));
        const __m128i scaled = ClampToByteWords(_mm_cvttps_epi32(_mm_add_ps(toward, _mm_set1_ps(0.5f))));
        const __m128i shifted = ClampToByteWords(_mm_add_epi32(channel, shift));
        const __m128i mixed = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(scaled, shifted), weights), 8);
        _mm_store_si128(reinterpret_cast<__m128i*>(moved[c]), ClampToByteWords(mixed));
    }
    for (int32_t k = 0; k < 4; ++k) {
        const DibPixel& in = l.input[x + k];
        DibPixel& out = l.output[x + k];
        if (&out != &in) out = in;
        if (shares.span[x + k] == 0.0f) continue;
        out.blue = static_cast<uint8_t>(moved[0][k]);
        out.green = static_cast<uint8_t>(moved[1][k]);
        out.red = static_cast<uint8_t>(moved[2][k]);
    }
}
#endif

// Moves the line's pixels to the levels their shares give, four at a time
// while the mix weights fit 16 bits.
void MoveLineToLevels(const EqualiseLine& l) {
    int32_t x = 0;
#if defined(__SSE2__)
    const int32_t w = l.mixWeight;
    if (w >= INT16_MIN && w <= INT16_MAX && 256 - w >= INT16_MIN && 256 - w <= INT16_MAX) {
        const __m128i weights = _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(256 - w) << 16) | (static_cast<uint32_t>(w) & 0xFFFF)));
        for (; x + 4 <= l.width; x += 4) MoveFourToLevels(l, x, weights);
    }
#endif
    MovePixelsToLevels(l, x, l.width);
}

// Starts every column's histogram afresh over the line's rows.
template <typename Count>
void StartColumns(const EqualiseLine& l) {
    std::memset(l.s.columns, 0, static_cast<size_t>(l.width) * l.PaddedBins() * sizeof(Count));
    for (int32_t c = 0; c < l.width; ++c) {
        Count* counts = l.Column<Count>(c);
        for (int32_t row = l.RowFirst(); row <= l.RowLast(); ++row) counts[l.LevelAt(c, row)] += 1;
    }
}

// Moves every column's histogram on by one line: the row leaving the window
// out, the row entering it in. A step of the pass that writes the plane
// between lines makes the leaving row read otherwise than it was counted,
// so a bin can go below 0; the answer says whether one did.
template <typename Count>
bool MoveColumns(const EqualiseLine& l) {
    const int32_t leaving = l.y - l.a - 1;
    const int32_t entering = l.y + l.a;
    const size_t along = static_cast<size_t>(l.alongStride);
    const uint8_t* leavingRow = leaving >= 0 ? l.plane + static_cast<size_t>(leaving) * l.acrossStride : nullptr;
    const uint8_t* enteringRow = entering <= l.height - 1 ? l.plane + static_cast<size_t>(entering) * l.acrossStride : nullptr;
    const int32_t* level = l.s.level;
    const size_t paddedBins = static_cast<size_t>(l.PaddedBins());
    Count* counts = l.Column<Count>(0);
    bool negative = false;
    for (int32_t c = 0; c < l.width; ++c, counts += paddedBins) {
        if (leavingRow != nullptr) {
            Count& count = counts[level[leavingRow[c * along]]];
            count = static_cast<Count>(count - 1);
            negative |= count < 0;
        }
        if (enteringRow != nullptr) counts[level[enteringRow[c * along]]] += 1;
    }
    return negative;
}

// Turns the 16-bit column histograms into 32-bit ones in place, from the
// last count back so that none is overwritten before it is read.
void WidenColumns(const EqualiseLine& l) {
    const int16_t* narrow = static_cast<const int16_t*>(l.s.columns);
    int32_t* wide = static_cast<int32_t*>(l.s.columns);
    for (size_t i = static_cast<size_t>(l.width) * l.PaddedBins(); i-- > 0;) wide[i] = narrow[i];
}

// Equalises one line's pixels against windows of counts of type Count,
// from the kept column histograms or, without them, from the plane.
template <typename Count>
void EqualisePixels(const EqualiseLine& l, bool keepColumns) {
    const EqualiseScratch& s = l.s;
    const int32_t width = l.width;
    const int32_t a = l.a;
    const int32_t b = l.b;
    const int32_t rowFirst = l.RowFirst();
    const int32_t rowLast = l.RowLast();
    const int32_t rows = rowLast - rowFirst + 1;
    const int32_t bins = b + 1;
    const int32_t paddedBins = l.PaddedBins();
    Count* h = static_cast<Count*>(s.histogram);
    // Walks a column's rows in the plane when its histogram is not kept.
    const auto walkColumn = [&](int32_t c, int32_t delta) {
        for (int32_t row = rowFirst; row <= rowLast; ++row) {
            Count& count = h[l.LevelAt(c, row)];
            count = static_cast<Count>(count + delta);
        }
    };
    std::memset(h, 0, static_cast<size_t>(paddedBins) * sizeof(Count));
    for (int32_t c = 0; c <= std::min(a - 1, width - 1); ++c) {
        if (keepColumns) {
            const Count* counts = l.Column<Count>(c);
            for (int32_t i = 0; i < bins; ++i) h[i] = static_cast<Count>(h[i] + counts[i]);
        } else {
            walkColumn(c, 1);
        }
    }

    const uint32_t perBin = ReciprocalOf(bins);
    int32_t limitColumns = -1;
    int32_t limit = 0;
    const uint8_t* lineLuma = l.plane + static_cast<size_t>(l.y) * l.acrossStride;
    for (int32_t x = 0; x < width; ++x) {
        const int32_t leaving = x - a > 0 ? x - a - 1 : -1;
        const int32_t entering = x + a <= width - 1 ? x + a : -1;
        const Count* enter = nullptr;
        const Count* leave = nullptr;
        if (keepColumns) {
            if (entering >= 0) enter = l.Column<Count>(entering);
            if (leaving >= 0) leave = l.Column<Count>(leaving);
        } else {
            if (leaving >= 0) walkColumn(leaving, -1);
            if (entering >= 0) walkColumn(entering, 1);
        }
        const int32_t columns = std::min(x + a, width - 1) - std::max(x - a, 0) + 1;
        if (columns != limitColumns) {
            limitColumns = columns;
            limit = TruncToInt32((1 + l.clip / 100.0) * (static_cast<double>(columns) * rows) / b + 0.5);
        }
        const int32_t level = s.level[lineLuma[static_cast<size_t>(x) * l.alongStride]];
        LevelShare share;
        if constexpr (sizeof(Count) == sizeof(int16_t)) {
            if (limit >= 0) {
                const ClippedSums<int32_t> sums = MoveAndClipNarrow(h, enter, leave, bins, paddedBins, limit, level);
                share = NarrowEqualisedShare(h, s.spreads, b, perBin, limit, columns * rows, sums, level);
                s.shares.from[x] = share.from;
                s.shares.span[x] = share.span;
                continue;
            }
        }
        const ClippedSums<int64_t> sums = MoveAndClip(h, enter, leave, bins, limit, level);
        share = EqualisedShare(h, b, limit, int64_t{columns} * rows, sums, level);
        s.shares.from[x] = share.from;
        s.shares.span[x] = share.span;
    }
    MoveLineToLevels(l);
}

// Equalises one line. The window moves along the line by whole columns of
// its rows. With room for them, each column's histogram over those rows is
// kept from line to line and the window adds and subtracts whole
// histograms. Counts are 16 bits while every window fits them and none
// has gone below 0, and 32 bits from then on.
void EqualiseLineOf(const EqualiseLine& l, bool restart) {
    const EqualiseScratch& s = l.s;
    const int64_t largestWindow = int64_t{std::min(2 * l.a + 1, l.width)} * std::min(2 * l.a + 1, l.height);
    const bool narrowFits = largestWindow <= kNarrowCountMax && l.b + 1 <= kNarrowBinsMax;
    // Room for 32-bit counts of every bin, into which 16-bit ones can widen
    // (the padding bins lie beyond that room).
    const bool keepColumns = int64_t{l.width} * (l.b + 1) * static_cast<int64_t>(sizeof(int32_t)) <= kColumnHistogramBytes;
    bool narrow = narrowFits;
    if (keepColumns) {
        if (restart || *s.columnsLine != l.y - 1) {
            *s.wideColumns = narrowFits ? 0 : 1;
            if (narrowFits) {
                StartColumns<int16_t>(l);
            } else {
                StartColumns<int32_t>(l);
            }
        } else if (*s.wideColumns != 0) {
            MoveColumns<int32_t>(l);
        } else if (MoveColumns<int16_t>(l)) {
            WidenColumns(l);
            *s.wideColumns = 1;
        }
        *s.columnsLine = l.y;
        narrow = *s.wideColumns == 0;
    }
    if (narrow) {
        EqualisePixels<int16_t>(l, keepColumns);
    } else {
        EqualisePixels<int32_t>(l, keepColumns);
    }
}

}  // namespace

void CFilterEngine::LocalEqualize(int32_t radius, int32_t levels, int32_t clip, int32_t mix, int32_t grain) {
    if (!running) {
        AddStage5(&CFilterEngine::LocalEqualize, 1, 1, 1, radius, levels, clip, mix, grain);
        // Line-local once the dithered luminance is made before the bands:
        // a line reads the luminance within its radius (in the mask plane,
        // which nothing else of the pass may then write) and its own input
        // line, restarts its column histograms on a band's first line, and
        // replays there the grain walk every earlier line stepped.
        MarkSetUpBeforeBands(&DitherLuminance);
        MarkReadsMaskAcross();
        return;
    }
    const int32_t width = lineLength;    // along the line
    const int32_t height = lineCount;    // across the lines
    if (width <= 0 || height <= 0 || maskPlane == nullptr) return;
    // No levels would divide by zero in the clip limit; a negative radius is
    // a window of the pixel alone.
    const int32_t b = std::clamp(levels, 1, kMaxLevels);
    const int32_t a = std::clamp(radius, 0, largerSide);
    const EqualiseScratch s = Carve(stageScratch, b);
    const int32_t planeWidth = sourceImage.width;
    uint8_t* plane = maskPlane + static_cast<size_t>(selection.top) * planeWidth + selection.left;

    if (firstLine) {
        SetUpOnFirstLine(&DitherLuminance);
        for (int32_t v = 0; v < 256; ++v) s.level[v] = TruncToInt32(v / 255.0 * b + 0.5);
        for (int32_t r = 1; r <= b; ++r) {
            const int32_t step = b / r;
            s.spreads[r] = {step / 2, (b - step / 2) / step + 1, ReciprocalOf(step)};
        }
        s.spreads[0] = {b + 1, 0, ReciprocalOf(1)};
    }

    const EqualiseLine line{s,
                            width,
                            height,
                            lineIndex,
                            a,
                            b,
                            clip,
                            mix * 256 / 100,
                            grain,
                            plane,
                            alongRows ? 1 : planeWidth,
                            alongRows ? planeWidth : 1,
                            curveTable[kCurveInverseSquare],
                            inputLine,
                            outputLine};
    EqualiseLineOf(line, firstLine != 0);

    if (grain == 0) return;
    int32_t* g = s.grain;
    const int32_t n = width;
    if (firstLine) StartGrainWalk(*this, g, n);
    StepGrainWalk(*this, g, n, lineIndex);
    const int32_t strength = grain < 0 ? -grain : grain;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t i = j / 4;
        const double t = j / 4.0 - i;
        int32_t ahead = TruncToInt32((1 - t) * g[i] + t * g[std::min(i + 1, n - 1)]);
        int32_t behind = TruncToInt32((1 - t) * g[n - 1 - i] + t * g[std::max(n - 2 - i, 0)]);
        ahead = Fold(ahead + (StepRandomSeed() % kGrainModulus) % 256 + kGrainOffset);
        behind = Fold(behind + (StepRandomSeed() % kGrainModulus) % 256 + kGrainOffset);
        DibPixel& out = outputLine[j];
        for (uint8_t* channel : {&out.blue, &out.green, &out.red}) {
            const int32_t c = *channel;
            int32_t value;
            if (grain < 0) {
                value = (c * (100 - strength) + strength * HardLight(HardLight(c, ahead), behind)) / 100;
            } else {
                const int32_t toned = (9 * c + 128) / 10;
                value = (strength * Overlay(Overlay(toned, ahead * 160 / 255), behind * 160 / 255) + c * (100 - strength)) / 100;
            }
            *channel = ToByte(value);
        }
    }
}
