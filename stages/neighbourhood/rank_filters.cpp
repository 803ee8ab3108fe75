#include <algorithm>
#include <array>
#include <iterator>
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

// A 25-exchange sorting network for nine values.
constexpr int8_t kSortNine[25][2] = {{0, 3}, {1, 7}, {2, 5}, {4, 8}, {0, 7}, {2, 4}, {3, 8}, {5, 6}, {0, 2},
                                     {1, 3}, {4, 5}, {7, 8}, {1, 4}, {3, 6}, {5, 7}, {0, 1}, {2, 4}, {3, 5},
                                     {6, 8}, {2, 3}, {4, 5}, {6, 7}, {1, 2}, {3, 4}, {5, 6}};

template <size_t A, size_t B>
[[gnu::always_inline]] inline void Exchange(uint8_t (&v)[9]) {
    const uint8_t low = std::min(v[A], v[B]);
    const uint8_t high = std::max(v[A], v[B]);
    v[A] = low;
    v[B] = high;
}

template <size_t... E>
[[gnu::always_inline]] inline void SortNine(uint8_t (&v)[9], std::index_sequence<E...>) {
    (Exchange<kSortNine[E][0], kSortNine[E][1]>(v), ...);
}

// The index-th smallest of each 3 x 3 block of one channel, over planes of
// the previous, current and next line that are valid at -1 .. n. The
// fixed index lets the compiler keep the nine values in registers and
// run the line in vector steps.
template <int32_t Index>
void SelectOfNine(const uint8_t* up, const uint8_t* mid, const uint8_t* down, uint8_t* out, int32_t n) {
    for (int32_t m = 0; m < n; ++m) {
        uint8_t v[9] = {up[m - 1],  up[m],       up[m + 1],   mid[m - 1], mid[m],
                        mid[m + 1], down[m - 1], down[m], down[m + 1]};
        SortNine(v, std::make_index_sequence<25>{});
        out[m] = v[Index];
    }
}

template <int32_t... I>
void SelectOfNineAt(int32_t index, const uint8_t* up, const uint8_t* mid, const uint8_t* down, uint8_t* out,
                    int32_t n, std::integer_sequence<int32_t, I...>) {
    ((index == I ? SelectOfNine<I>(up, mid, down, out, n) : void()), ...);
}

// Visits the pixels that enter (sign 1) and leave (sign -1) the clipped
// square when it moves to position m; at m = 0 it visits the whole square.
// Only pixels with the inside flag count.
template <typename Visit>
void SlideClippedSquare(DibPixel* const* rows, int32_t r, int32_t m, bool whole, Visit visit) {
    for (int32_t dy = -r; dy <= r; ++dy) {
        const DibPixel* line = rows[kWindowCentre + dy];
        const int32_t w = ClippedSquareHalfWidth(r, dy);
        if (whole) {
            for (int32_t dx = -w; dx <= w; ++dx) {
                if (line[m + dx].inside) visit(line[m + dx], 1);
            }
        } else {
            if (line[m + w].inside) visit(line[m + w], 1);
            if (line[m - w - 1].inside) visit(line[m - w - 1], -1);
        }
    }
}

// Per channel counts of the values in a moving square, with where the last
// selection ended (the pivot) and how many values lie below it: the square
// moves by one pixel at a time, its ranks by little, so each selection walks
// from the last one.
struct SlidingRanks {
    int32_t fine[3][256];
    int32_t pivot[3];
    int32_t below[3];
    int32_t count;

    void Clear() { std::memset(this, 0, sizeof(*this)); }
    // The smallest value of channel c whose cumulative count reaches rank
    // (rank >= 1); 255 when the counts never reach it.
    int32_t Select(int32_t c, int32_t rank) {
        const int32_t* counts = fine[c];
        int32_t value = pivot[c];
        int32_t under = below[c];
        while (under >= rank) under -= counts[--value];
        while (value < 255 && under + counts[value] < rank) under += counts[value++];
        pivot[c] = value;
        below[c] = under;
        return value;
    }
};

// The rank (1 .. count) that percentile p (in 256ths) selects among count
// values.
int32_t RankAt(int32_t count, int32_t p) { return std::max(1, (count * p) >> 8); }

// Writes the value of rank p of count values, select(c, k) giving channel
// c's k-th smallest; no values count: the background.
template <typename Select>
void WriteRank(int32_t count, int32_t p, const DibPixel& background, DibPixel& o, Select select) {
    if (count < 1) {
        o = background;
        return;
    }
    const int32_t k = RankAt(count, p);
    SetColour(o, select(0, k), select(1, k), select(2, k));
}

// Pixels in the clipped square of radius r.
constexpr int32_t ClippedSquarePixels(int32_t r) {
    int32_t count = 0;
    for (int32_t dy = -r; dy <= r; ++dy) count += 2 * ClippedSquareHalfWidth(r, dy) + 1;
    return count;
}

#if defined(__SSE2__)
// Byte planes of the window lines for the selection by bits: per line
// within the radius, blue, green and red with the top bit flipped (so that
// signed byte compares order them as unsigned) and the inside flag, at a
// fixed stride so that every pixel of the square lies a constant distance
// from the block's first plane byte. Pixels that do not count hold 255
// (flipped): no threshold lies above it, so they always count among the
// values at or above one, never among those below. Positions -r ..
// n16 + r - 1, where n16 rounds n up to whole blocks of 16; those past the
// window's line do not count.
// The stride is not a multiple of the cache's 4 KiB way: the 68 planes read
// side by side would otherwise crowd the same few sets.
constexpr int32_t kRankPlaneSpan = kDibMaxSide + 2 * kWindowRadiusMax + 320;
static_assert(kDibMaxSide % 16 == 0);
constexpr size_t kRankPlaneBytes = static_cast<size_t>(kRankPlaneSpan) * 4 * (2 * kWindowRadiusMax + 1);
static_assert(kRankPlaneBytes <= kStageTableBytes);

constexpr int32_t RankPlaneOffset(int32_t row, int32_t plane) { return (row * 4 + plane) * kRankPlaneSpan; }

void SpreadRankPlanes(DibPixel* const* window, int32_t n, int32_t r, uint8_t* planes) {
    const int32_t filled = n + 2 * r;
    // Whole blocks of 16, within the plane stride.
    const int32_t span = ((((n + 15) & ~15) + 2 * r) + 15) & ~15;
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    for (int32_t row = 0; row <= 2 * r; ++row) {
        const DibPixel* line = window[kWindowCentre - r + row] - r;
        uint8_t* blue = planes + RankPlaneOffset(row, 0);
        uint8_t* green = planes + RankPlaneOffset(row, 1);
        uint8_t* red = planes + RankPlaneOffset(row, 2);
        uint8_t* inside = planes + RankPlaneOffset(row, 3);
        for (int32_t x = 0; x < filled; ++x) {
            blue[x] = line[x].blue;
            green[x] = line[x].green;
            red[x] = line[x].red;
            inside[x] = line[x].inside;
        }
        for (int32_t x = filled; x < span; ++x) inside[x] = 0;
        static_assert(kRankPlaneSpan % 16 == 0);
        for (int32_t x = 0; x < span; x += 16) {
            auto at = [x](uint8_t* plane) { return reinterpret_cast<__m128i*>(plane + x); };
            const __m128i none = _mm_cmpeq_epi8(_mm_loadu_si128(at(inside)), zero);
            _mm_storeu_si128(at(inside), _mm_andnot_si128(none, one));
            for (uint8_t* plane : {blue, green, red}) {
                _mm_storeu_si128(at(plane), _mm_xor_si128(_mm_or_si128(_mm_loadu_si128(at(plane)), none), flip));
            }
        }
    }
}

// The pixels of the clipped square of radius R: where each one lies in
// the planes from position m - R of the top line, the block's first byte.
template <int32_t R>
struct SquareSlots {
    static constexpr int32_t kCount = ClippedSquarePixels(R);
    static constexpr std::array<int32_t, kCount> kOffsets = [] {
        std::array<int32_t, kCount> offsets{};
        size_t k = 0;
        for (int32_t dy = -R; dy <= R; ++dy) {
            const int32_t w = ClippedSquareHalfWidth(R, dy);
            for (int32_t dx = -w; dx <= w; ++dx) offsets[k++] = RankPlaneOffset(dy + R, 0) + R + dx;
        }
        return offsets;
    }();
};
// A count never exceeds the pixels of the largest square, so it fits a byte.
static_assert(SquareSlots<kWindowRadiusMax>::kCount <= 255);

inline __m128i LoadLanes(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The rank of every pixel of the line, sixteen at a time: per channel the
// value of rank k is the largest t with fewer than k counted values below
// t, found bit by bit from the top. The values below a threshold t are the
// square's pixels less those at or above t (a compare and an addition
// each); the pixels that do not count are always among the latter.
template <int32_t R, size_t... S>
void RankLineByBits(DibPixel* const* window, DibPixel* out, int32_t n, int32_t p, const DibPixel& background,
                    uint8_t* planes, std::index_sequence<S...>) {
    using Slots = SquareSlots<R>;
    SpreadRankPlanes(window, n, R, planes);
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i slots = _mm_set1_epi8(static_cast<char>(Slots::kCount));
    const __m128i scale = _mm_set1_epi16(static_cast<int16_t>(p));
    alignas(16) uint8_t counted[16];
    alignas(16) uint8_t chosen[3][16];
    for (int32_t m0 = 0; m0 < n; m0 += 16) {
        const uint8_t* at = planes + m0;
        __m128i count = zero;
        ((count = _mm_add_epi8(count, LoadLanes(at + RankPlaneOffset(0, 3) + Slots::kOffsets[S]))), ...);
        // k = max(1, count x p / 256) in 16-bit lanes.
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(count, zero), scale), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(count, zero), scale), 8);
        const __m128i k = _mm_max_epu8(_mm_packus_epi16(low, high), one);
        __m128i value[3] = {zero, zero, zero};
        for (int32_t bit = 128; bit >= 1; bit >>= 1) {
            const __m128i step = _mm_set1_epi8(static_cast<char>(bit));
            // Thresholds t - 1, flipped: v > t - 1 is v >= t.
            const __m128i blueEdge = _mm_xor_si128(_mm_or_si128(value[0], _mm_set1_epi8(static_cast<char>(bit - 1))), flip);
            const __m128i greenEdge = _mm_xor_si128(_mm_or_si128(value[1], _mm_set1_epi8(static_cast<char>(bit - 1))), flip);
            const __m128i redEdge = _mm_xor_si128(_mm_or_si128(value[2], _mm_set1_epi8(static_cast<char>(bit - 1))), flip);
            __m128i blue = slots;
            __m128i green = slots;
            __m128i red = slots;
            ((blue = _mm_add_epi8(blue, _mm_cmpgt_epi8(LoadLanes(at + RankPlaneOffset(0, 0) + Slots::kOffsets[S]), blueEdge)),
              green = _mm_add_epi8(green, _mm_cmpgt_epi8(LoadLanes(at + RankPlaneOffset(0, 1) + Slots::kOffsets[S]), greenEdge)),
              red = _mm_add_epi8(red, _mm_cmpgt_epi8(LoadLanes(at + RankPlaneOffset(0, 2) + Slots::kOffsets[S]), redEdge))),
             ...);
            const __m128i below[3] = {blue, green, red};
            for (int32_t c = 0; c < 3; ++c) {
                const __m128i reached = _mm_cmpeq_epi8(_mm_max_epu8(below[c], k), below[c]);
                value[c] = _mm_or_si128(value[c], _mm_andnot_si128(reached, step));
            }
        }
        _mm_store_si128(reinterpret_cast<__m128i*>(counted), count);
        for (int32_t c = 0; c < 3; ++c) _mm_store_si128(reinterpret_cast<__m128i*>(chosen[c]), value[c]);
        const int32_t lanes = std::min(16, n - m0);
        for (int32_t lane = 0; lane < lanes; ++lane) {
            DibPixel& o = out[m0 + lane];
            if (counted[lane] == 0) {
                o = background;
            } else {
                SetColour(o, chosen[0][lane], chosen[1][lane], chosen[2][lane]);
            }
        }
    }
}

template <int32_t R>
void RankLineByBitsAt(DibPixel* const* window, DibPixel* out, int32_t n, int32_t p, const DibPixel& background,
                      uint8_t* planes) {
    RankLineByBits<R>(window, out, n, p, background, planes, std::make_index_sequence<SquareSlots<R>::kCount>{});
}

// Radius r from 2 to the largest.
void RankLineByBits(DibPixel* const* window, DibPixel* out, int32_t n, int32_t r, int32_t p,
                    const DibPixel& background, uint8_t* planes) {
    using Line = void (*)(DibPixel* const*, DibPixel*, int32_t, int32_t, const DibPixel&, uint8_t*);
    static constexpr Line kByRadius[] = {RankLineByBitsAt<2>, RankLineByBitsAt<3>, RankLineByBitsAt<4>,
                                         RankLineByBitsAt<5>, RankLineByBitsAt<6>, RankLineByBitsAt<7>,
                                         RankLineByBitsAt<8>};
    static_assert(std::size(kByRadius) == kWindowRadiusMax - 1);
    kByRadius[r - 2](window, out, n, p, background, planes);
}
#endif

// The mode filter's window lines spread once per line: per pixel its bucket
// and a word adding one to a bucket's count and its colour to the bucket's
// sums, zero for a pixel that does not count. The sums of the largest
// square (and the pixels one step adds before it drops others) stay below
// 2^16, so count, red, green and blue share one word.
constexpr int32_t kModePlaneSpan = kDibMaxSide + 2 * kWindowRadiusMax;
constexpr uint64_t kModeField = 0xFFFF;
static_assert((ClippedSquarePixels(kWindowRadiusMax) + 2 * kWindowRadiusMax + 1) * 255 <= kModeField);
static_assert(static_cast<size_t>(kModePlaneSpan) * (2 * kWindowRadiusMax + 1) * (sizeof(uint64_t) + 1) <=
              kStageTableBytes);

// floor(2^32 / c) + 1 for the counts c of a square: a sum below 2^16 times
// it, shifted down 32 bits, is the sum divided by c (the error stays below
// 2^-16, less than the 1/c a quotient's fraction keeps from the next one).
constexpr auto kModeReciprocals = [] {
    std::array<uint64_t, ClippedSquarePixels(kWindowRadiusMax) + 1> table{};
    for (size_t c = 1; c < table.size(); ++c) table[c] = (uint64_t{1} << 32) / c + 1;
    return table;
}();

struct ModePlanes {
    uint64_t* adds;    // rows of kModePlaneSpan words from position -r
    uint8_t* buckets;  // rows of kModePlaneSpan bytes from position -r
};

ModePlanes SpreadModePlanes(DibPixel* const* window, int32_t n, int32_t r, uint8_t* scratch) {
    ModePlanes planes{reinterpret_cast<uint64_t*>(scratch),
                      scratch + static_cast<size_t>(kModePlaneSpan) * (2 * kWindowRadiusMax + 1) * sizeof(uint64_t)};
    for (int32_t row = 0; row <= 2 * r; ++row) {
        const DibPixel* line = window[kWindowCentre - r + row] - r;
        uint64_t* adds = planes.adds + static_cast<size_t>(row) * kModePlaneSpan;
        uint8_t* buckets = planes.buckets + static_cast<size_t>(row) * kModePlaneSpan;
        for (int32_t x = 0; x < n + 2 * r; ++x) {
            const DibPixel& q = line[x];
            buckets[x] = static_cast<uint8_t>(Luminance(q.red, q.green, q.blue) / 2);
            const uint64_t add = 1 | uint64_t{q.red} << 16 | uint64_t{q.green} << 32 | uint64_t{q.blue} << 48;
            adds[x] = q.inside ? add : 0;
        }
    }
    return planes;
}

// The mode along the line from the spread planes, the square sliding as in
// the plain loop; a pixel that does not count adds nothing.
void ModeLineFromPlanes(DibPixel* const* window, const DibPixel* in, DibPixel* out, int32_t n, int32_t r,
                        const DibPixel& background, uint8_t* scratch) {
    const ModePlanes planes = SpreadModePlanes(window, n, r, scratch);
    alignas(16) int16_t counts[kModeBuckets] = {};
    uint64_t sums[kModeBuckets] = {};
    int32_t most = 0;
    bool mostMayFall = false;
    auto slide = [&](int32_t row, int32_t x, int32_t sign) {
        const size_t at = static_cast<size_t>(row) * kModePlaneSpan + static_cast<size_t>(x + r);
        const int32_t b = planes.buckets[at];
        const uint64_t add = planes.adds[at];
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
        for (int32_t row = 0; row <= 2 * r; ++row) {
            const int32_t w = ClippedSquareHalfWidth(r, row - r);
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
        int32_t winner = Luminance(in[m].red, in[m].green, in[m].blue) / 2;
        if (counts[winner] != most) winner = FirstModeBucketHolding(counts, most);
        const int32_t c = counts[winner];
        if (c < 1) {
            out[m] = background;
            continue;
        }
        const uint64_t sum = sums[winner];
        const uint64_t reciprocal = kModeReciprocals[c];
        auto mean = [&](int32_t shift) { return static_cast<int32_t>(((sum >> shift & kModeField) * reciprocal) >> 32); };
        SetColour(out[m], mean(48), mean(32), mean(16));
    }
}

}  // namespace

namespace rank_window {

void RankLinePlain(DibPixel* const* window, DibPixel* out, int32_t n, int32_t r, int32_t p,
                   const DibPixel& background, uint8_t* scratch) {
    static_assert(sizeof(SlidingRanks) <= kPlainScratchBytes);
    SlidingRanks& ranks = *reinterpret_cast<SlidingRanks*>(scratch);
    ranks.Clear();
    for (int32_t m = 0; m < n; ++m) {
        // The running totals stay in locals while the square moves: kept in
        // the scratch, every pixel counted would wait on the last one's store.
        int32_t counted = ranks.count;
        int32_t below[3] = {ranks.below[0], ranks.below[1], ranks.below[2]};
        const int32_t pivot[3] = {ranks.pivot[0], ranks.pivot[1], ranks.pivot[2]};
        SlideClippedSquare(window, r, m, m == 0, [&](const DibPixel& q, int32_t sign) {
            counted += sign;
            const int32_t values[3] = {q.blue, q.green, q.red};
            for (int32_t c = 0; c < 3; ++c) {
                ranks.fine[c][values[c]] += sign;
                below[c] += values[c] < pivot[c] ? sign : 0;
            }
        });
        ranks.count = counted;
        for (int32_t c = 0; c < 3; ++c) ranks.below[c] = below[c];
        WriteRank(counted, p, background, out[m],
                  [&ranks](int32_t c, int32_t k) { return ranks.Select(c, k); });
    }
}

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

void CFilterEngine::RankFilter(int32_t radius, int32_t percentile) {
    if (!running) {
        AddStage2(&CFilterEngine::RankFilter, 1, 1, 1, std::clamp(radius, 0, kWindowRadiusMax),
                  std::clamp(percentile, 0, kPercentMax));
        // Line-local: reads its window alone; the histogram is rebuilt on every line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = CopyInputLine(*this);
    const int32_t r = std::clamp(radius, 0, kWindowRadiusMax);
    if (n == 0 || r == 0) return;
    DibPixel* out = outputLine;
    const int32_t p = percentile * 256 / 100;
    if (r == 1) {
        ColourHistogram& h = *reinterpret_cast<ColourHistogram*>(stageScratch);
        auto count = [&h](const DibPixel& q, int32_t sign) { h.Count(q, sign); };
        // Where all nine pixels count the rank is fixed and is selected
        // directly, one channel plane at a time; the histogram serves only
        // the pixels at the borders. Planes hold positions -1 .. n.
        const int32_t index = RankAt(9, p) - 1;
        const size_t stride = static_cast<size_t>(n) + 2;
        uint8_t* planes = stageScratch + sizeof(ColourHistogram);
        auto plane = [&](int32_t row, int32_t channel) { return planes + (static_cast<size_t>(row) * 4 + channel) * stride + 1; };
        for (int32_t row = 0; row < 3; ++row) {
            const DibPixel* line = window[kWindowCentre - 1 + row];
            uint8_t* blue = plane(row, 0);
            uint8_t* green = plane(row, 1);
            uint8_t* red = plane(row, 2);
            uint8_t* inside = plane(row, 3);
            for (int32_t j = -1; j <= n; ++j) {
                blue[j] = line[j].blue;
                green[j] = line[j].green;
                red[j] = line[j].red;
                inside[j] = line[j].inside;
            }
        }
        uint8_t* result = planes + 12 * stride;
        for (int32_t channel = 0; channel < 3; ++channel) {
            SelectOfNineAt(index, plane(0, channel), plane(1, channel), plane(2, channel), result, n,
                           std::make_integer_sequence<int32_t, 9>{});
            for (int32_t m = 0; m < n; ++m) reinterpret_cast<uint8_t*>(&out[m])[channel] = result[m];
        }
        const uint8_t* up = plane(0, 3);
        const uint8_t* mid = plane(1, 3);
        const uint8_t* down = plane(2, 3);
        for (int32_t m = 0; m < n; ++m) {
            const bool whole = up[m - 1] && up[m] && up[m + 1] && mid[m - 1] && mid[m] && mid[m + 1] &&
                               down[m - 1] && down[m] && down[m + 1];
            if (whole) continue;
            h.Clear();
            SlideClippedSquare(window, 1, m, true, count);
            WriteRank(h.count, p, backgroundPixel, out[m],
                      [&h](int32_t c, int32_t k) { return h.channel[c].Select(k); });
        }
        return;
    }

    if (p < 0 || p > 256) {
        rank_window::RankLinePlain(window, out, n, r, p, backgroundPixel, stageScratch);
        return;
    }
#if defined(__SSE2__)
    RankLineByBits(window, out, n, r, p, backgroundPixel, stageScratch);
#else
    rank_window::RankLinePlain(window, out, n, r, p, backgroundPixel, stageScratch);
#endif
}

void CFilterEngine::ModeFilter(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::ModeFilter, 1, 1, 1, std::clamp(radius, 0, kWindowRadiusMax));
        // Line-local: reads its window alone; the buckets are cleared on every line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = CopyInputLine(*this);
    const int32_t r = std::clamp(radius, 0, kWindowRadiusMax);
    if (n == 0 || r == 0) return;
    ModeLineFromPlanes(window, inputLine, outputLine, n, r, backgroundPixel, stageScratch);
}
