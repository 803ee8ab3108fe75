#include <algorithm>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/filter_engine.h"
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

// Stage scratch: one selection row for reading the image when the
// luminance is made, the line the column histograms hold, the level table,
// the running histogram, the grain row, the spreads of remainders 1..b
// (at their index) and the column histograms.
struct EqualiseScratch {
    DibPixel* row;
    int32_t* columnsLine;
    int32_t* wideColumns;   // the kept column histograms count in 32 bits
    int32_t* level;
    void* histogram;
    int32_t* grain;
    RemainderSpread* spreads;
    void* columns;
};

EqualiseScratch Carve(uint8_t* scratch, int32_t levels) {
    EqualiseScratch s;
    s.row = reinterpret_cast<DibPixel*>(scratch);
    int32_t* words = reinterpret_cast<int32_t*>(s.row + kDibMaxSide);
    s.columnsLine = words;
    s.wideColumns = words + 1;
    s.level = words + 2;
    int32_t* histogram = s.level + 256;
    s.histogram = histogram;
    s.grain = histogram + levels + 1 + kBinStep;
    s.spreads = reinterpret_cast<RemainderSpread*>(s.grain + kDibMaxSide);
    s.columns = s.spreads + levels + 1;
    return s;
}
static_assert(kDibMaxSide * sizeof(DibPixel) + sizeof(int32_t) * (2 + 256 + kMaxLevels + 1 + kBinStep + kDibMaxSide) +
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
// after row.
void DitherLuminance(CFilterEngine& e) {
    if (e.maskPlane == nullptr) return;
    const DibArea& area = e.selection;
    const DibInfo* from = e.stageIndex == 0 ? &e.sourceImage : &e.workingImage;
    DibPixel* row = Carve(e.stageScratch, 0).row;
    const size_t planeWidth = static_cast<size_t>(e.sourceImage.width);
    for (int32_t y = 0; y < area.height; ++y) {
        DibReadPixels(from, area.left, area.top + y, DibRunWord(area.width, 1), kRunRect, row);
        uint8_t* out = e.maskPlane + static_cast<size_t>(area.top + y) * planeWidth + area.left;
        for (int32_t x = 0; x < area.width; ++x) {
            const DibPixel& p = row[x];
            const int32_t dither = (e.StepRandomSeed() % 10000) / 2000 - 2;
            out[x] = ToByte(Luminance(p.red, p.green, p.blue) + dither);
        }
    }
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

// The same for 16-bit counts and a limit of 0 or more, whose sums fit 16
// bits. With SSE2 eight bins a step over the padded bins (empty, so they
// add nothing): the clipped bins sum in pairs into 32-bit lanes, those
// above the level once more apart.
ClippedSums<int32_t> MoveAndClipNarrow(int16_t* h, const int16_t* enter, const int16_t* leave, int32_t bins,
                                       int32_t paddedBins, int32_t limit, int32_t level) {
#if defined(__SSE2__)
    const __m128i ones = _mm_set1_epi16(1);
    // Counts stay within 16 bits, so a larger limit clips nothing either.
    const __m128i cap = _mm_set1_epi16(static_cast<int16_t>(std::min<int64_t>(limit, kNarrowCountMax)));
    const __m128i top = _mm_set1_epi16(static_cast<int16_t>(level));
    const __m128i step = _mm_set1_epi16(kBinStep);
    __m128i index = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    __m128i all = _mm_setzero_si128();
    __m128i above = _mm_setzero_si128();
    for (int32_t i = 0; i < paddedBins; i += kBinStep) {
        __m128i* at = reinterpret_cast<__m128i*>(h + i);
        __m128i counts = _mm_loadu_si128(at);
        if (enter != nullptr) counts = _mm_add_epi16(counts, _mm_loadu_si128(reinterpret_cast<const __m128i*>(enter + i)));
        if (leave != nullptr) counts = _mm_sub_epi16(counts, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leave + i)));
        _mm_storeu_si128(at, counts);
        const __m128i clipped = _mm_min_epi16(counts, cap);
        all = _mm_add_epi32(all, _mm_madd_epi16(clipped, ones));
        above = _mm_add_epi32(above, _mm_madd_epi16(_mm_and_si128(_mm_cmpgt_epi16(index, top), clipped), ones));
        index = _mm_add_epi16(index, step);
    }
    int32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), all);
    const int32_t sumAll = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), above);
    const int32_t sumAbove = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    return {sumAll - sumAbove, sumAll};
#else
    const ClippedSums<int64_t> sums = MoveAndClip(h, enter, leave, bins, limit, level);
    return {static_cast<int32_t>(sums.below), static_cast<int32_t>(sums.all)};
#endif
}

// The equalised level of a pixel at `level` from the window's clipped sums:
// the excess over the limit spreads evenly over all bins and its remainder
// over every step-th bin from step / 2. The clipped histogram is never
// stored: its prefix sums follow from the sums of the clipped bins and the
// count of stepped bins. Nothing when the clipped histogram holds a single
// level.
template <typename Count>
std::optional<int32_t> EqualisedLevel(const Count* h, int32_t b, int32_t limit, int64_t area,
                                      ClippedSums<int64_t> sums, int32_t level) {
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
    if (total == lowest) return std::nullopt;
    return TruncToInt32(static_cast<float>(below - lowest) / static_cast<float>(total - lowest) * 255.0f + 0.5f);
}

// EqualisedLevel for 16-bit counts and a limit of 0 or more: every sum
// fits 16 bits, the excess is 0 or more, the divisions go through
// reciprocals and the spreads of the remainders, and the first non-empty
// clipped bin is bin 0 when the share is 1 or more, else no later than
// the first stepped bin.
std::optional<int32_t> NarrowEqualisedLevel(const int16_t* h, const RemainderSpread* spreads, int32_t b,
                                            uint32_t perBin, int32_t limit, int32_t area, ClippedSums<int32_t> sums,
                                            int32_t level) {
    const int32_t excess = area - sums.all;
    const int32_t share = DivideBy(excess, perBin);
    const int32_t remainder = excess - share * (b + 1);
    int32_t half = b;
    int32_t steppedBelow = 0;
    int32_t steppedAll = 0;
    if (remainder > 0) {
        const RemainderSpread& spread = spreads[remainder];
        half = spread.half;
        steppedAll = spread.steppedAll;
        if (level >= half) steppedBelow = DivideBy(level - half, spread.reciprocal) + 1;
    }
    int32_t first = 0;
    if (share == 0) {
        while (first < half && (limit == 0 || h[first] == 0)) ++first;
    }
    const bool steppedFirst = remainder > 0 && first == half;
    const int32_t lowest = std::min<int32_t>(h[first], limit) + share + (steppedFirst ? 1 : 0);
    const int32_t below = sums.below + share * (level + 1) + steppedBelow;
    const int32_t total = sums.all + share * (b + 1) + steppedAll;
    if (total == lowest) return std::nullopt;
    return TruncToInt32(static_cast<float>(below - lowest) / static_cast<float>(total - lowest) * 255.0f + 0.5f);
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
    int32_t mix;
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
    int32_t LevelAt(int32_t column, int32_t row) const {
        return s.level[plane[static_cast<size_t>(column) * alongStride + static_cast<size_t>(row) * acrossStride]];
    }
    template <typename Count>
    Count* Column(int32_t c) const {
        return static_cast<Count*>(s.columns) + static_cast<size_t>(c) * PaddedBins();
    }
};

// Moves a pixel's colour to its equalised level o from its luminance v.
DibPixel MoveToLevel(const EqualiseLine& l, const DibPixel& in, int32_t o, int32_t v) {
    const int32_t w = l.mix * 256 / 100;
    int32_t channels[3] = {in.blue, in.green, in.red};
    if (l.grain >= 1) {
        // Brighten first: the largest channel through the lifting curve.
        const int32_t top = std::max({in.blue, in.green, in.red});
        const int32_t lifted = l.lift[top];
        for (int32_t& c : channels) c = top == 0 ? lifted : (c * (lifted * 256 / top)) >> 8;
    }
    const float q = o < v ? static_cast<float>(255 - o) / std::max(static_cast<float>(255 - v), 0.5f)
                          : static_cast<float>(o) / std::max(static_cast<float>(v), 0.5f);
    DibPixel out = in;
    uint8_t* targets[3] = {&out.blue, &out.green, &out.red};
    for (int32_t c = 0; c < 3; ++c) {
        const float moved = o < v ? 255.0f - static_cast<float>(255 - channels[c]) * q : static_cast<float>(channels[c]) * q;
        const int32_t scaled = std::clamp(TruncToInt32(moved + 0.5f), 0, 255);
        const int32_t shifted = std::clamp(channels[c] + (o - v), 0, 255);
        *targets[c] = ToByte((w * scaled + (256 - w) * shifted) >> 8);
    }
    return out;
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
    bool negative = false;
    for (int32_t c = 0; c < l.width; ++c) {
        Count* counts = l.Column<Count>(c);
        if (leaving >= 0) {
            Count& count = counts[l.LevelAt(c, leaving)];
            count = static_cast<Count>(count - 1);
            negative |= count < 0;
        }
        if (entering <= l.height - 1) counts[l.LevelAt(c, entering)] += 1;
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
        const int32_t v = lineLuma[static_cast<size_t>(x) * l.alongStride];
        const int32_t level = s.level[v];
        std::optional<int32_t> o;
        if constexpr (sizeof(Count) == sizeof(int16_t)) {
            if (limit >= 0) {
                const ClippedSums<int32_t> sums = MoveAndClipNarrow(h, enter, leave, bins, paddedBins, limit, level);
                o = NarrowEqualisedLevel(h, s.spreads, b, perBin, limit, columns * rows, sums, level);
                l.output[x] = o ? MoveToLevel(l, l.input[x], *o, v) : l.input[x];
                continue;
            }
        }
        const ClippedSums<int64_t> sums = MoveAndClip(h, enter, leave, bins, limit, level);
        o = EqualisedLevel(h, b, limit, int64_t{columns} * rows, sums, level);
        l.output[x] = o ? MoveToLevel(l, l.input[x], *o, v) : l.input[x];
    }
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
    }

    const EqualiseLine line{s,
                            width,
                            height,
                            lineIndex,
                            a,
                            b,
                            clip,
                            mix,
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
