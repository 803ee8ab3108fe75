#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "stages/neighbourhood/rank_window_lines.h"
#include "stages/neighbourhood/window_kernels.h"
#include "stages/neighbourhood/window_row_ring.h"

namespace {

constexpr int32_t kModeBuckets = 128;  // two luminance levels each
// The largest count a mode bucket can reach, the pixels of the largest
// square, fits the 16-bit counts.
static_assert((2 * kWindowRadiusMax + 1) * (2 * kWindowRadiusMax + 1) <= INT16_MAX);

// The largest of the mode bucket counts.
int32_t LargestModeCount(const int16_t* counts) {
#if defined(__SSE2__)
    __m128i most = _mm_load_si128(reinterpret_cast<const __m128i*>(counts));
    for (int32_t b = 8; b < kModeBuckets; b += 8)
        most = _mm_max_epi16(most, _mm_load_si128(reinterpret_cast<const __m128i*>(counts + b)));
    most = _mm_max_epi16(most, _mm_srli_si128(most, 8));
    most = _mm_max_epi16(most, _mm_srli_si128(most, 4));
    most = _mm_max_epi16(most, _mm_srli_si128(most, 2));
    return static_cast<int16_t>(_mm_cvtsi128_si32(most));
#else
    return *std::max_element(counts, counts + kModeBuckets);
#endif
}

// The lowest mode bucket whose count is value; value must be one of the
// counts.
int32_t FirstModeBucketHolding(const int16_t* counts, int32_t value) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<int16_t>(value));
    for (int32_t b = 0;; b += 8) {
        const __m128i equal = _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(counts + b)), wanted);
        const uint32_t hits = static_cast<uint32_t>(_mm_movemask_epi8(equal));
        if (hits != 0) return b + std::countr_zero(hits) / 2;
    }
#else
    return static_cast<int32_t>(std::find(counts, counts + kModeBuckets, value) - counts);
#endif
}

constexpr int32_t kModeRowsMax = 2 * kWindowRadiusMax + 1;

int32_t ModeBucket(const DibPixel& q) { return Luminance(q.red, q.green, q.blue) / 2; }

// floor(2^32 / c) + 1 for the counts c of a square: a sum below 2^16 times
// it, shifted down 32 bits, is the sum divided by c (the error stays below
// 2^-16, less than the 1/c a quotient's fraction keeps from the next one).
constexpr auto kModeReciprocals = [] {
    std::array<uint64_t, ClippedSquarePixels(kWindowRadiusMax) + 1> table{};
    for (size_t c = 1; c < table.size(); ++c) table[c] = (uint64_t{1} << 32) / c + 1;
    return table;
}();

int32_t DivideByCount(uint32_t sum, int32_t count) {
    return static_cast<int32_t>((uint64_t{sum} * kModeReciprocals[static_cast<size_t>(count)]) >> 32);
}

// ---- Squares of radius 1 to kPairRadiusMax: sixteen pixels at a time ----
//
// Each pixel of the square counts the pixels of the square in its bucket
// (a compare and a subtraction a pair); the largest of these counts is the
// mode's, and the lowest bucket reaching it is found alongside. Pixels that
// do not count carry key 255, which no bucket has: they add to no bucket's
// count, and their own count is masked to nothing. Past radius 3 the pairs
// cost more than sliding a histogram.
constexpr int32_t kPairRadiusMax = 3;
constexpr uint8_t kPairUncounted = 255;
static_assert(kModeBuckets <= kPairUncounted);
// Counts compare as signed bytes.
static_assert(ClippedSquarePixels(kPairRadiusMax) < 128);

#if defined(__SSE2__)
// Byte planes a slot: the key, 255 where the pixel counts, blue, green,
// red and the bucket (of every pixel, counted or not), from position -r.
// The stride is no multiple of the cache's 4 KiB way.
constexpr int32_t kPairPlaneSpan = kDibMaxSide + 2 * kWindowRadiusMax + 320;
static_assert(kPairPlaneSpan % 16 == 0);
constexpr int32_t kPairKey = 0;
constexpr int32_t kPairInside = 1;
constexpr int32_t kPairBlue = 2;
constexpr int32_t kPairBucket = 5;
constexpr int32_t kPairPlanes = 6;
constexpr int32_t kPairSlotBytes = kPairPlanes * kPairPlaneSpan;

struct PairScratch {
    WindowRowRing ring;
    alignas(16) uint8_t slots[2 * (2 * kPairRadiusMax + 1)][kPairPlanes][kPairPlaneSpan];
};

// Spreads the line into both slots of the ring.
void SpreadPairSlot(const DibPixel* line, int32_t n, int32_t r, uint8_t (*planes)[kPairPlaneSpan],
                    uint8_t (*twin)[kPairPlaneSpan]) {
    line -= r;
    const int32_t filled = n + 2 * r;
    // Whole blocks of 16 past the line's end, so that every lane reads bytes
    // that were written.
    const int32_t span = std::min(kPairPlaneSpan, ((n + 15) & ~15) + 2 * r + 16);
    for (int32_t x = 0; x < filled; ++x) {
        const DibPixel& q = line[x];
        const uint8_t bucket = static_cast<uint8_t>(ModeBucket(q));
        planes[kPairBucket][x] = bucket;
        planes[kPairKey][x] = q.inside ? bucket : kPairUncounted;
        planes[kPairInside][x] = q.inside ? 255 : 0;
        planes[kPairBlue][x] = q.blue;
        planes[kPairBlue + 1][x] = q.green;
        planes[kPairBlue + 2][x] = q.red;
    }
    for (int32_t p = 0; p < kPairPlanes; ++p) {
        std::memset(planes[p] + filled, 0, static_cast<size_t>(span - filled));
        std::memcpy(twin[p], planes[p], static_cast<size_t>(span));
    }
}

template <int32_t R>
struct PairSlots {
    static constexpr int32_t kCount = ClippedSquarePixels(R);
    // Where each pixel of the square lies from position m - R of the top
    // row's slot.
    static constexpr std::array<int32_t, kCount> kOffsets =
        ClippedSquareOffsets<R>([](int32_t row) { return row * kPairSlotBytes; });
    static constexpr int32_t kCentre = R * kPairSlotBytes + R;
};

inline __m128i LoadPairLanes(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

template <int32_t R, size_t... S>
void ModeLineByPairs(const uint8_t* top, DibPixel* out, int32_t n, const DibPixel& background,
                     std::index_sequence<S...>) {
    using Slots = PairSlots<R>;
    constexpr int32_t kCount = Slots::kCount;
    const __m128i zero = _mm_setzero_si128();
    alignas(16) uint8_t modes[16];
    alignas(16) uint16_t sums[3][16];
    for (int32_t m0 = 0; m0 < n; m0 += 16) {
        const uint8_t* keys = top + kPairKey * kPairPlaneSpan + m0;
        // The largest count and the lowest bucket holding it.
        __m128i most = zero;
        __m128i lowest = _mm_set1_epi8(static_cast<char>(255));
        for (int32_t j = 0; j < kCount; ++j) {
            const __m128i key = LoadPairLanes(keys + Slots::kOffsets[static_cast<size_t>(j)]);
            __m128i count = zero;
            ((count = _mm_sub_epi8(count, _mm_cmpeq_epi8(LoadPairLanes(keys + Slots::kOffsets[S]), key))), ...);
            count = _mm_and_si128(count, LoadPairLanes(keys + (kPairInside - kPairKey) * kPairPlaneSpan +
                                                       Slots::kOffsets[static_cast<size_t>(j)]));
            const __m128i above = _mm_cmpgt_epi8(count, most);
            const __m128i level = _mm_cmpeq_epi8(count, most);
            const __m128i lower = _mm_min_epu8(lowest, key);
            lowest = _mm_or_si128(_mm_and_si128(above, key),
                                  _mm_andnot_si128(above, _mm_or_si128(_mm_and_si128(level, lower),
                                                                       _mm_andnot_si128(level, lowest))));
            most = _mm_max_epu8(most, count);
        }
        // The pixel's own bucket (counted or not) wins a tie.
        const __m128i own = LoadPairLanes(top + kPairBucket * kPairPlaneSpan + m0 + Slots::kCentre);
        __m128i ownCount = zero;
        ((ownCount = _mm_sub_epi8(ownCount, _mm_cmpeq_epi8(LoadPairLanes(keys + Slots::kOffsets[S]), own))), ...);
        const __m128i ownWins = _mm_cmpeq_epi8(ownCount, most);
        const __m128i winner = _mm_or_si128(_mm_and_si128(ownWins, own), _mm_andnot_si128(ownWins, lowest));
        // The colour sums of the winner's pixels.
        __m128i low[3] = {zero, zero, zero};
        __m128i high[3] = {zero, zero, zero};
        auto add = [&](int32_t offset) {
            const __m128i in = _mm_cmpeq_epi8(LoadPairLanes(keys + offset), winner);
            for (int32_t c = 0; c < 3; ++c) {
                const __m128i v = _mm_and_si128(LoadPairLanes(keys + (kPairBlue + c - kPairKey) * kPairPlaneSpan + offset), in);
                low[c] = _mm_add_epi16(low[c], _mm_unpacklo_epi8(v, zero));
                high[c] = _mm_add_epi16(high[c], _mm_unpackhi_epi8(v, zero));
            }
        };
        (add(Slots::kOffsets[S]), ...);
        _mm_store_si128(reinterpret_cast<__m128i*>(modes), most);
        for (int32_t c = 0; c < 3; ++c) {
            _mm_store_si128(reinterpret_cast<__m128i*>(sums[c]), low[c]);
            _mm_store_si128(reinterpret_cast<__m128i*>(sums[c] + 8), high[c]);
        }
        const int32_t lanes = std::min(16, n - m0);
        for (int32_t lane = 0; lane < lanes; ++lane) {
            DibPixel& o = out[m0 + lane];
            const int32_t c = modes[lane];
            if (c < 1) {
                o = background;
            } else {
                SetColour(o, DivideByCount(sums[0][lane], c), DivideByCount(sums[1][lane], c),
                          DivideByCount(sums[2][lane], c));
            }
        }
    }
}

template <int32_t R>
void ModeLineByPairsAt(const uint8_t* top, DibPixel* out, int32_t n, const DibPixel& background) {
    ModeLineByPairs<R>(top, out, n, background, std::make_index_sequence<PairSlots<R>::kCount>{});
}

void ModeLineByPairs(DibPixel* const* window, DibPixel* out, int32_t n, int32_t r, bool firstLine,
                     const DibPixel& background, PairScratch& s) {
    const int32_t count = 2 * r + 1;
    const int32_t first = s.ring.Update(window, n, r, firstLine, [&](const DibPixel* line, int32_t slot) {
        SpreadPairSlot(line, n, r, s.slots[slot], s.slots[slot + count]);
    });
    using Line = void (*)(const uint8_t*, DibPixel*, int32_t, const DibPixel&);
    static constexpr Line kByRadius[] = {ModeLineByPairsAt<1>, ModeLineByPairsAt<2>, ModeLineByPairsAt<3>};
    static_assert(std::size(kByRadius) == kPairRadiusMax);
    kByRadius[r - 1](&s.slots[first][0][0], out, n, background);
}
#endif

// ---- Larger squares: one histogram sliding along the line ----
//
// Per pixel of a window line: its bucket, and a word adding one to a
// bucket's count and its colour to the bucket's sums (zero for a pixel that
// does not count). The sums of the largest square (and the pixels one step
// adds before it drops others) stay below 2^16, so count, red, green and
// blue share one word.
constexpr int32_t kModePlaneSpan = kDibMaxSide + 2 * kWindowRadiusMax;
constexpr uint64_t kModeField = 0xFFFF;
static_assert((ClippedSquarePixels(kWindowRadiusMax) + 2 * kWindowRadiusMax + 1) * 255 <= kModeField);

struct SlideScratch {
    WindowRowRing ring;
    uint64_t adds[2 * kModeRowsMax][kModePlaneSpan];   // from position -r
    uint8_t buckets[2 * kModeRowsMax][kModePlaneSpan];  // from position -r
};

void SpreadSlideRow(const DibPixel* line, int32_t n, int32_t r, uint64_t* adds, uint8_t* buckets) {
    line -= r;
    for (int32_t x = 0; x < n + 2 * r; ++x) {
        const DibPixel& q = line[x];
        buckets[x] = static_cast<uint8_t>(ModeBucket(q));
        const uint64_t add = 1 | uint64_t{q.red} << 16 | uint64_t{q.green} << 32 | uint64_t{q.blue} << 48;
        adds[x] = q.inside ? add : 0;
    }
}

// The mode along the line, the square sliding as in the plain loop; a
// pixel that does not count adds nothing.
void ModeLineBySliding(DibPixel* const* window, DibPixel* out, int32_t n, int32_t r, bool firstLine,
                       const DibPixel& background, SlideScratch& s) {
    const int32_t count = 2 * r + 1;
    const int32_t first = s.ring.Update(window, n, r, firstLine, [&](const DibPixel* line, int32_t slot) {
        SpreadSlideRow(line, n, r, s.adds[slot], s.buckets[slot]);
        const size_t filled = static_cast<size_t>(n + 2 * r);
        std::memcpy(s.adds[slot + count], s.adds[slot], filled * sizeof(uint64_t));
        std::memcpy(s.buckets[slot + count], s.buckets[slot], filled);
    });
    const uint64_t* adds[kModeRowsMax];
    const uint8_t* buckets[kModeRowsMax];
    int32_t halfWidth[kModeRowsMax];
    for (int32_t i = 0; i < count; ++i) {
        adds[i] = s.adds[first + i] + r;
        buckets[i] = s.buckets[first + i] + r;
        halfWidth[i] = ClippedSquareHalfWidth(r, i - r);
    }
    alignas(16) int16_t counts[kModeBuckets] = {};
    uint64_t sums[kModeBuckets] = {};
    int32_t most = 0;
    bool mostMayFall = false;
    auto slide = [&](int32_t row, int32_t x, int32_t sign) {
        const int32_t b = buckets[row][x];
        const uint64_t add = adds[row][x];
        const int32_t before = counts[b];
        if (sign > 0) {
            const int32_t after = before + static_cast<int32_t>(add & kModeField);
            counts[b] = static_cast<int16_t>(after);
            sums[b] += add;
            most = std::max(most, after);
        } else {
            counts[b] = static_cast<int16_t>(before - static_cast<int32_t>(add & kModeField));
            sums[b] -= add;
            mostMayFall |= before == most;
        }
    };
    for (int32_t m = 0; m < n; ++m) {
        for (int32_t row = 0; row < count; ++row) {
            const int32_t w = halfWidth[row];
            if (m == 0) {
                for (int32_t dx = -w; dx <= w; ++dx) slide(row, dx, 1);
            } else {
                slide(row, m + w, 1);
                slide(row, m - w - 1, -1);
            }
        }
        if (mostMayFall) {
            most = LargestModeCount(counts);
            mostMayFall = false;
        }
        // The pixel's own bucket wins ties; after it the lowest bucket that
        // holds the most does.
        int32_t winner = buckets[r][m];
        if (counts[winner] != most) winner = FirstModeBucketHolding(counts, most);
        const int32_t c = counts[winner];
        if (c < 1) {
            out[m] = background;
            continue;
        }
        const uint64_t sum = sums[winner];
        auto mean = [&](int32_t shift) { return DivideByCount(static_cast<uint32_t>(sum >> shift & kModeField), c); };
        SetColour(out[m], mean(48), mean(32), mean(16));
    }
}

union ModeScratch {
#if defined(__SSE2__)
    PairScratch pairs;
#endif
    SlideScratch slide;
};
static_assert(sizeof(ModeScratch) <= kStageTableBytes);

}  // namespace

void CFilterEngine::ModeFilter(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::ModeFilter, 1, 1, 1, std::clamp(radius, 0, kWindowRadiusMax));
        // Line-local: reads its window alone; a band spreads its window
        // lines afresh on its first line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = CopyInputLine(*this);
    const int32_t r = std::clamp(radius, 0, kWindowRadiusMax);
    if (n == 0 || r == 0) return;
    // Each pixel's own bucket is read from the window's centre line.
    if (inputLine != window[kWindowCentre]) {
        rank_window::ModeLinePlain(window, inputLine, outputLine, n, r, backgroundPixel);
        return;
    }
    ModeScratch& s = *reinterpret_cast<ModeScratch*>(stageScratch);
#if defined(__SSE2__)
    if (r <= kPairRadiusMax) {
        ModeLineByPairs(window, outputLine, n, r, firstLine != 0, backgroundPixel, s.pairs);
        return;
    }
#endif
    ModeLineBySliding(window, outputLine, n, r, firstLine != 0, backgroundPixel, s.slide);
}

namespace rank_window {

void ModeLinePlain(DibPixel* const* window, const DibPixel* in, DibPixel* out, int32_t n, int32_t r,
                   const DibPixel& background) {
    // Per bucket: the count and the red, green and blue sums. The largest
    // count follows each gain; a loss from a bucket that held it may lower
    // it, and only then are all the counts searched again.
    alignas(16) int16_t counts[kModeBuckets] = {};
    int32_t sums[kModeBuckets][3] = {};
    int32_t most = 0;
    bool mostMayFall = false;
    auto bucketOf = [](const DibPixel& q) { return Luminance(q.red, q.green, q.blue) / 2; };
    auto gain = [&](const DibPixel& q) {
        const int32_t b = bucketOf(q);
        const int32_t after = counts[b] + 1;
        counts[b] = static_cast<int16_t>(after);
        sums[b][0] += q.red;
        sums[b][1] += q.green;
        sums[b][2] += q.blue;
        most = std::max(most, after);
    };
    auto lose = [&](const DibPixel& q) {
        const int32_t b = bucketOf(q);
        const int32_t before = counts[b];
        counts[b] = static_cast<int16_t>(before - 1);
        sums[b][0] -= q.red;
        sums[b][1] -= q.green;
        sums[b][2] -= q.blue;
        mostMayFall |= before == most;
    };
    for (int32_t m = 0; m < n; ++m) {
        SlideClippedSquare(window, r, m, m == 0, [&](const DibPixel& q, int32_t sign) {
            if (sign > 0) {
                gain(q);
            } else {
                lose(q);
            }
        });
        if (mostMayFall) {
            most = LargestModeCount(counts);
            mostMayFall = false;
        }
        // The pixel's own bucket wins ties; after it the lowest bucket that
        // holds the most does.
        int32_t winner = bucketOf(in[m]);
        if (counts[winner] != most) winner = FirstModeBucketHolding(counts, most);
        const int32_t c = counts[winner];
        if (c < 1) {
            out[m] = background;
            continue;
        }
        SetColour(out[m], sums[winner][2] / c, sums[winner][1] / c, sums[winner][0] / c);
    }
}

}  // namespace rank_window
