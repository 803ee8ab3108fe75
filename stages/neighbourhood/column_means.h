#pragma once
// Box means from column sums, for the box stages: per position along the
// line a column of four 32-bit words (blue, green, red, pixels counted)
// sums the lines of the window across it; a running sum of 2r + 1 columns
// along the line divided by its count gives the mean.
//
// The division is done in single precision, four lanes at once where the
// processor has SSE2. It truncates to the same quotient as the integer
// division whenever the count is below 2^16 and the sum lies in
// 0 .. 255 x count: both are then exact floats, the rounded quotient lies
// within q x 2^-24 < 2^-16 of the true one, and a quotient that is not a
// whole number lies at least 1 / count > 2^-16 away from the next one.
// Column sums of byte values are always in that range.

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imagelib/packed_dib.h"

// Counts below this divide exactly in single precision.
constexpr int32_t kColumnMeanCountLimit = 1 << 16;

using ColumnSums = int32_t[4];

namespace column_means_portable {

// Adds blue, green, red and 1 of every pixel of a line to the columns, or
// takes them out (sign -1); with insideOnly, only pixels read from inside
// the clip rectangle.
inline void CountLine(ColumnSums* columns, const DibPixel* line, int32_t n, int32_t sign, bool insideOnly) {
    for (int32_t j = 0; j < n; ++j) {
        const DibPixel& p = line[j];
        if (insideOnly && !p.inside) continue;
        int32_t* c = columns[j];
        c[0] += sign * p.blue;
        c[1] += sign * p.green;
        c[2] += sign * p.red;
        c[3] += sign;
    }
}

// Adds line `enter` and takes out line `leave` in one sweep (without
// insideOnly the counts stay as they are).
inline void SlideLine(ColumnSums* columns, const DibPixel* enter, const DibPixel* leave, int32_t n, bool insideOnly) {
    for (int32_t j = 0; j < n; ++j) {
        int32_t* c = columns[j];
        if (!insideOnly) {
            c[0] += enter[j].blue - leave[j].blue;
            c[1] += enter[j].green - leave[j].green;
            c[2] += enter[j].red - leave[j].red;
            continue;
        }
        if (enter[j].inside) {
            c[0] += enter[j].blue;
            c[1] += enter[j].green;
            c[2] += enter[j].red;
            c[3] += 1;
        }
        if (leave[j].inside) {
            c[0] -= leave[j].blue;
            c[1] -= leave[j].green;
            c[2] -= leave[j].red;
            c[3] -= 1;
        }
    }
}

// Running sums along the line over positions m - r .. m + r inside 0..n-1;
// emit(m, blue, green, red) takes the truncated means at every position
// whose count is at least 1.
template <typename Emit>
void SlideColumnMeans(const ColumnSums* columns, int32_t n, int32_t r, Emit emit) {
    int32_t sum[4] = {};
    auto add = [&](int32_t j, int32_t sign) {
        for (int32_t c = 0; c < 4; ++c) sum[c] += sign * columns[j][c];
    };
    for (int32_t j = 0; j < r && j < n; ++j) add(j, 1);
    for (int32_t m = 0; m < n; ++m) {
        if (m + r < n) add(m + r, 1);
        if (m - r - 1 >= 0) add(m - r - 1, -1);
        if (sum[3] >= 1) emit(m, sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]);
    }
}

// The line `in` pulled toward its box means by g / 256 into `out`: colour
// bytes (x (256 - g) + mean g) >> 8 (the low byte of it when g is outside
// 0..256), the other bytes as in `in`; positions without counted pixels
// keep their pixel.
inline void SoftenLine(const ColumnSums* columns, int32_t n, int32_t r, const DibPixel* in, DibPixel* out,
                       int32_t g) {
    if (n > 0) std::memcpy(out, in, static_cast<size_t>(n) * sizeof(DibPixel));
    const int32_t keep = 256 - g;
    SlideColumnMeans(columns, n, r, [&](int32_t m, int32_t meanB, int32_t meanG, int32_t meanR) {
        const DibPixel& x = in[m];
        out[m].blue = static_cast<uint8_t>((keep * x.blue + g * meanB) >> 8);
        out[m].green = static_cast<uint8_t>((keep * x.green + g * meanG) >> 8);
        out[m].red = static_cast<uint8_t>((keep * x.red + g * meanR) >> 8);
    });
}

// The line `in` pushed away from its box means by g / 256 into `out`:
// colour bytes x + ((x - mean) g >> 8) clamped to 0..255, the rest as in
// SoftenLine.
inline void SharpenLine(const ColumnSums* columns, int32_t n, int32_t r, const DibPixel* in, DibPixel* out,
                        int32_t g) {
    if (n > 0) std::memcpy(out, in, static_cast<size_t>(n) * sizeof(DibPixel));
    auto channel = [g](int32_t x, int32_t mean) {
        return static_cast<uint8_t>(std::clamp(x + (((x - mean) * g) >> 8), 0, 255));
    };
    SlideColumnMeans(columns, n, r, [&](int32_t m, int32_t meanB, int32_t meanG, int32_t meanR) {
        const DibPixel& x = in[m];
        out[m].blue = channel(x.blue, meanB);
        out[m].green = channel(x.green, meanG);
        out[m].red = channel(x.red, meanR);
    });
}

}  // namespace column_means_portable

#if defined(__SSE2__)
namespace column_means_sse2 {

inline __m128i LoadColumn(const ColumnSums& column) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(column));
}

inline void StoreColumn(ColumnSums& column, __m128i lanes) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(column), lanes);
}

// Blue, green, red and alpha of a pixel as 32-bit lanes.
inline __m128i PixelLanes(const DibPixel& p) {
    uint32_t word;
    std::memcpy(&word, &p, sizeof word);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(word)), zero), zero);
}

// Blue, green, red and 1 of a pixel, or nothing for a pixel from outside
// the clip rectangle when only those inside count.
inline __m128i CountedLanes(const DibPixel& p, bool insideOnly) {
    const __m128i colour = _mm_setr_epi32(-1, -1, -1, 0);
    const __m128i one = _mm_setr_epi32(0, 0, 0, 1);
    const __m128i lanes = _mm_or_si128(_mm_and_si128(PixelLanes(p), colour), one);
    return insideOnly ? _mm_and_si128(lanes, _mm_set1_epi32(p.inside != 0 ? -1 : 0)) : lanes;
}

inline void CountLine(ColumnSums* columns, const DibPixel* line, int32_t n, int32_t sign, bool insideOnly) {
    for (int32_t j = 0; j < n; ++j) {
        const __m128i lanes = CountedLanes(line[j], insideOnly);
        const __m128i c = LoadColumn(columns[j]);
        StoreColumn(columns[j], sign > 0 ? _mm_add_epi32(c, lanes) : _mm_sub_epi32(c, lanes));
    }
}

inline void SlideLine(ColumnSums* columns, const DibPixel* enter, const DibPixel* leave, int32_t n, bool insideOnly) {
    const __m128i colour = _mm_setr_epi32(-1, -1, -1, 0);
    for (int32_t j = 0; j < n; ++j) {
        const __m128i change =
            insideOnly ? _mm_sub_epi32(CountedLanes(enter[j], true), CountedLanes(leave[j], true))
                       : _mm_and_si128(_mm_sub_epi32(PixelLanes(enter[j]), PixelLanes(leave[j])), colour);
        StoreColumn(columns[j], _mm_add_epi32(LoadColumn(columns[j]), change));
    }
}

// The means at every position whose count is at least 1, as lanes blue,
// green, red and 1: emit(m, lanes).
template <typename Emit>
void SlideMeanLanes(const ColumnSums* columns, int32_t n, int32_t r, Emit emit) {
    __m128i sum = _mm_setzero_si128();
    for (int32_t j = 0; j < r && j < n; ++j) sum = _mm_add_epi32(sum, LoadColumn(columns[j]));
    const __m128 one = _mm_set1_ps(1.0f);
    for (int32_t m = 0; m < n; ++m) {
        if (m + r < n) sum = _mm_add_epi32(sum, LoadColumn(columns[m + r]));
        if (m - r - 1 >= 0) sum = _mm_sub_epi32(sum, LoadColumn(columns[m - r - 1]));
        if (_mm_cvtsi128_si32(_mm_shuffle_epi32(sum, _MM_SHUFFLE(3, 3, 3, 3))) < 1) continue;
        const __m128 sums = _mm_cvtepi32_ps(sum);
        const __m128 count = _mm_max_ps(_mm_shuffle_ps(sums, sums, _MM_SHUFFLE(3, 3, 3, 3)), one);
        emit(m, _mm_cvttps_epi32(_mm_div_ps(sums, count)));
    }
}

// Lanes of values 0..255 as the bytes of a word, lane 0 lowest.
inline uint32_t LaneBytes(__m128i lanes) {
    const __m128i words = _mm_packs_epi32(lanes, lanes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

template <typename Emit>
void SlideColumnMeans(const ColumnSums* columns, int32_t n, int32_t r, Emit emit) {
    SlideMeanLanes(columns, n, r, [&](int32_t m, __m128i means) {
        const uint32_t bytes = LaneBytes(means);
        emit(m, static_cast<int32_t>(bytes & 0xFF), static_cast<int32_t>((bytes >> 8) & 0xFF),
             static_cast<int32_t>((bytes >> 16) & 0xFF));
    });
}

// For 0 <= g <= 256 each lane's x (256 - g) + mean g is one multiply-add
// of 16-bit pairs (x, mean) by (256 - g, g), below 2^16, so that its top
// byte is the colour byte.
inline void SoftenLine(const ColumnSums* columns, int32_t n, int32_t r, const DibPixel* in, DibPixel* out,
                       int32_t g) {
    if (g < 0 || g > 256) {
        column_means_portable::SoftenLine(columns, n, r, in, out, g);
        return;
    }
    if (n > 0) std::memcpy(out, in, static_cast<size_t>(n) * sizeof(DibPixel));
    const __m128i weights = _mm_set1_epi32((256 - g) | (g << 16));
    SlideMeanLanes(columns, n, r, [&](int32_t m, __m128i means) {
        uint32_t word;
        std::memcpy(&word, &in[m], sizeof word);
        const __m128i pairs = _mm_or_si128(PixelLanes(in[m]), _mm_slli_epi32(means, 16));
        const uint32_t colour = LaneBytes(_mm_srli_epi32(_mm_madd_epi16(pairs, weights), 8));
        word = (word & 0xFF000000u) | (colour & 0x00FFFFFFu);
        std::memcpy(&out[m], &word, sizeof word);
    });
}

// For 0 <= g < 2^15, (x - mean) g is one multiply-add of 16-bit pairs
// (x, mean) by (g, -g); the saturating packs clamp the sums to 0..255.
inline void SharpenLine(const ColumnSums* columns, int32_t n, int32_t r, const DibPixel* in, DibPixel* out,
                        int32_t g) {
    if (g < 0 || g >= (1 << 15)) {
        column_means_portable::SharpenLine(columns, n, r, in, out, g);
        return;
    }
    if (n > 0) std::memcpy(out, in, static_cast<size_t>(n) * sizeof(DibPixel));
    const __m128i weights = _mm_set1_epi32(g | static_cast<int32_t>(static_cast<uint32_t>(-g) << 16));
    SlideMeanLanes(columns, n, r, [&](int32_t m, __m128i means) {
        uint32_t word;
        std::memcpy(&word, &in[m], sizeof word);
        const __m128i x = PixelLanes(in[m]);
        const __m128i pairs = _mm_or_si128(x, _mm_slli_epi32(means, 16));
        const __m128i sums = _mm_add_epi32(x, _mm_srai_epi32(_mm_madd_epi16(pairs, weights), 8));
        const uint32_t colour = LaneBytes(sums);
        word = (word & 0xFF000000u) | (colour & 0x00FFFFFFu);
        std::memcpy(&out[m], &word, sizeof word);
    });
}

}  // namespace column_means_sse2
namespace column_means = column_means_sse2;
#else
namespace column_means = column_means_portable;
#endif

// The columns follow the window down a line: line `enter` comes in and
// line `leave` goes out, either of them null when there is none.
inline void FollowLines(ColumnSums* columns, const DibPixel* enter, const DibPixel* leave, int32_t n,
                        bool insideOnly) {
    if (enter != nullptr && leave != nullptr) {
        column_means::SlideLine(columns, enter, leave, n, insideOnly);
    } else if (enter != nullptr || leave != nullptr) {
        column_means::CountLine(columns, enter != nullptr ? enter : leave, n, enter != nullptr ? 1 : -1, insideOnly);
    }
}
