#include <algorithm>
#include <array>
#include <iterator>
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
constexpr int32_t RankPlaneOffset(int32_t row, int32_t plane) { return (row * 4 + plane) * kRankPlaneSpan; }

// The planes of the square's rows, kept from line to line in a ring of
// twice its rows.
struct RankScratch {
    WindowRowRing ring;
    alignas(16) uint8_t planes[static_cast<size_t>(kRankPlaneSpan) * 4 * 2 * (2 * kWindowRadiusMax + 1)];
};
static_assert(sizeof(RankScratch) <= kStageTableBytes);

// Spreads a window line into the planes of a slot and its twin.
void SpreadRankRow(const DibPixel* line, int32_t n, int32_t r, uint8_t* planes, uint8_t* twin) {
    line -= r;
    const int32_t filled = n + 2 * r;
    // Whole blocks of 16, within the plane stride.
    const int32_t span = ((((n + 15) & ~15) + 2 * r) + 15) & ~15;
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    uint8_t* blue = planes + RankPlaneOffset(0, 0);
    uint8_t* green = planes + RankPlaneOffset(0, 1);
    uint8_t* red = planes + RankPlaneOffset(0, 2);
    uint8_t* inside = planes + RankPlaneOffset(0, 3);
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
    for (int32_t plane = 0; plane < 4; ++plane) {
        std::memcpy(twin + RankPlaneOffset(0, plane), planes + RankPlaneOffset(0, plane), static_cast<size_t>(span));
    }
}

// The pixels of the clipped square of radius R: where each one lies in
// the planes from position m - R of the top line, the block's first byte.
template <int32_t R>
struct SquareSlots {
    static constexpr int32_t kCount = ClippedSquarePixels(R);
    static constexpr std::array<int32_t, kCount> kOffsets =
        ClippedSquareOffsets<R>([](int32_t row) { return RankPlaneOffset(row, 0); });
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
void RankLineByBits(const uint8_t* planes, DibPixel* out, int32_t n, int32_t p, const DibPixel& background,
                    std::index_sequence<S...>) {
    using Slots = SquareSlots<R>;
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
void RankLineByBitsAt(const uint8_t* planes, DibPixel* out, int32_t n, int32_t p, const DibPixel& background) {
    RankLineByBits<R>(planes, out, n, p, background, std::make_index_sequence<SquareSlots<R>::kCount>{});
}

// Radius r from 2 to the largest.
void RankLineByBits(DibPixel* const* window, DibPixel* out, int32_t n, int32_t r, int32_t p, bool firstLine,
                    const DibPixel& background, RankScratch& s) {
    const int32_t count = 2 * r + 1;
    const int32_t first = s.ring.Update(window, n, r, firstLine, [&](const DibPixel* line, int32_t slot) {
        SpreadRankRow(line, n, r, s.planes + RankPlaneOffset(slot, 0), s.planes + RankPlaneOffset(slot + count, 0));
    });
    using Line = void (*)(const uint8_t*, DibPixel*, int32_t, int32_t, const DibPixel&);
    static constexpr Line kByRadius[] = {RankLineByBitsAt<2>, RankLineByBitsAt<3>, RankLineByBitsAt<4>,
                                         RankLineByBitsAt<5>, RankLineByBitsAt<6>, RankLineByBitsAt<7>,
                                         RankLineByBitsAt<8>};
    static_assert(std::size(kByRadius) == kWindowRadiusMax - 1);
    kByRadius[r - 2](s.planes + RankPlaneOffset(first, 0), out, n, p, background);
}
#endif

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

}  // namespace rank_window

void CFilterEngine::RankFilter(int32_t radius, int32_t percentile) {
    if (!running) {
        AddStage2(&CFilterEngine::RankFilter, 1, 1, 1, std::clamp(radius, 0, kWindowRadiusMax),
                  std::clamp(percentile, 0, kPercentMax));
        // Line-local: reads its window alone; a band spreads its window lines
        // afresh on its first line.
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
            rank_window::SlideClippedSquare(window, 1, m, true, count);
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
    RankLineByBits(window, out, n, r, p, firstLine != 0, backgroundPixel, *reinterpret_cast<RankScratch*>(stageScratch));
#else
    rank_window::RankLinePlain(window, out, n, r, p, backgroundPixel, stageScratch);
#endif
}
