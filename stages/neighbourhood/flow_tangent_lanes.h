#pragma once
// The disc sums of the flow field's tangent smoothing for four neighbouring
// pixels at once, in SSE2 lanes (where the processor has it; elsewhere the
// smoothing stays one pixel at a time). They hold exactly the 32-bit sums
// of the one-pixel loop when
//  - every tangent component lies within -256..256 (16 bits), so the
//    alignment (qx cx + qy cy) >> 8 lies within -512..512,
//  - every weight (q - c + 256) >> 1 fits 16 bits and the alignment times
//    it, shifted down 8, does too: strengths within 32000 of one another,
// since 16-bit multiplies then give the 32-bit products whole.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace flow_tangent_lanes {

// Pixels cx .. cx + 3 of row cy, whose disc rows y0 .. y1 (reach as for the
// one-pixel loop) stay within the row's ends: tangents holds x, y pairs of
// 16 bits, values the 32-bit strengths, of a field `width` wide. sums gets
// sumX, sumY of each pixel in turn.
inline void SumFourDiscs(const int16_t* tangents, const int32_t* values, int32_t width, int32_t cx, int32_t cy,
                         int32_t y0, int32_t y1, const int32_t* reach, int32_t sums[8]) {
    const int64_t at = int64_t{cy} * width + cx;
    const __m128i centre = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tangents + 2 * at));
    const __m128i centreValue = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + at));
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    const __m128i bias = _mm_set1_epi32(256);
    __m128i sums01 = _mm_setzero_si128();   // sumX, sumY of pixels 0 and 1
    __m128i sums23 = _mm_setzero_si128();
    for (int32_t ny = y0; ny <= y1; ++ny) {
        const int32_t oy = ny - cy;
        const int32_t e = reach[oy < 0 ? -oy : oy];
        if (e < 0) continue;
        const int64_t row = int64_t{ny} * width + cx;
        for (int32_t ox = -e; ox <= e; ++ox) {
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tangents + 2 * (row + ox)));
            const __m128i qValue = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + row + ox));
            // qx cx + qy cy in each pixel's 32 bits.
            const __m128i d = _mm_srai_epi32(_mm_madd_epi16(q, centre), 8);
            const __m128i w = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(qValue, centreValue), bias), 1);
            // d w: d's low half against w's, its high half cleared.
            const __m128i k = _mm_srai_epi32(_mm_madd_epi16(_mm_and_si128(d, low16), w), 8);
            // k beside both components, then their products whole.
            const __m128i kk = _mm_or_si128(_mm_and_si128(k, low16), _mm_slli_epi32(k, 16));
            const __m128i low = _mm_mullo_epi16(q, kk);
            const __m128i high = _mm_mulhi_epi16(q, kk);
            sums01 = _mm_add_epi32(sums01, _mm_srai_epi32(_mm_unpacklo_epi16(low, high), 8));
            sums23 = _mm_add_epi32(sums23, _mm_srai_epi32(_mm_unpackhi_epi16(low, high), 8));
        }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), sums01);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4), sums23);
}

}  // namespace flow_tangent_lanes

#endif
