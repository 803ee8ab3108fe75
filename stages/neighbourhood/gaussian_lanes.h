#pragma once
// Lanes of the Gaussian blur. The blur's weights depend only on |dx| and
// |dy|, and are the same for (dx, dy) and (dy, dx), so the window first
// folds onto planes of 16-bit sums, plane a holding row +a plus row -a
// lane by lane, and each weight then multiplies the sum of the two or four
// plane lanes of its class (one to eight pixels) once. The planes hold
// blue, green and red, three lanes a pixel; a lane is worked on whatever
// channel it holds, so a class's terms are offsets in lanes. SSE2 where
// the processor has it, plain integers elsewhere; both give the same sums.
//
// Bounds: a class holds at most eight pixels, so its sum is at most 2040
// and fits a signed 16-bit lane; a weight is at most 10000. The weighted
// sum of a byte is at most 255 times the weights' total, which fits 32
// bits, and every term is non-negative, so the order of the additions does
// not change it.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The weight of a class and its terms, offsets[first .. first + count),
// each an offset in 16-bit lanes from the byte being summed into the planes.
struct GaussianClass {
    int32_t weight;
    int32_t first;
    int32_t count;
};

namespace gaussian_lanes_portable {

// out[j] = a[j] + b[j], or a[j] when b is nullptr, for j < count.
inline void FoldRows(const uint8_t* a, const uint8_t* b, uint16_t* out, int32_t count) {
    for (int32_t j = 0; j < count; ++j) out[j] = static_cast<uint16_t>(a[j] + (b != nullptr ? b[j] : 0));
}

// sums[j] = the sum over classes of weight times the sum of its terms'
// lanes, for j < count.
inline void WeighClasses(const uint16_t* planes, const GaussianClass* classes, int32_t classCount,
                         const int32_t* offsets, uint32_t* sums, int32_t count) {
    for (int32_t j = 0; j < count; ++j) {
        uint32_t sum = 0;
        for (int32_t c = 0; c < classCount; ++c) {
            uint32_t pixels = 0;
            const int32_t* term = offsets + classes[c].first;
            for (int32_t t = 0; t < classes[c].count; ++t) pixels += planes[j + term[t]];
            sum += static_cast<uint32_t>(classes[c].weight) * pixels;
        }
        sums[j] = sum;
    }
}

}  // namespace gaussian_lanes_portable

#if defined(__SSE2__)
namespace gaussian_lanes_sse2 {

inline void FoldRows(const uint8_t* a, const uint8_t* b, uint16_t* out, int32_t count) {
    const __m128i zero = _mm_setzero_si128();
    int32_t j = 0;
    for (; j + 16 <= count; j += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + j));
        __m128i low = _mm_unpacklo_epi8(x, zero);
        __m128i high = _mm_unpackhi_epi8(x, zero);
        if (b != nullptr) {
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(y, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(y, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j + 8), high);
    }
    gaussian_lanes_portable::FoldRows(a + j, b != nullptr ? b + j : nullptr, out + j, count - j);
}

// Sixteen lanes a step; classes go two at a time through one
// multiply-add of 16-bit pairs into 32-bit sums.
inline void WeighClasses(const uint16_t* planes, const GaussianClass* classes, int32_t classCount,
                         const int32_t* offsets, uint32_t* sums, int32_t count) {
    auto classSums = [&](const GaussianClass& c, const uint16_t* at, __m128i& low, __m128i& high) {
        const int32_t* term = offsets + c.first;
        low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + term[0]));
        high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + term[0] + 8));
        auto add = [&](int32_t t) {
            low = _mm_add_epi16(low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + term[t])));
            high = _mm_add_epi16(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + term[t] + 8)));
        };
        if (c.count == 4) {  // most classes: eight pixels
            add(1);
            add(2);
            add(3);
            return;
        }
        for (int32_t t = 1; t < c.count; ++t) add(t);
    };
    int32_t j = 0;
    for (; j + 16 <= count; j += 16) {
        const uint16_t* at = planes + j;
        __m128i acc0 = _mm_setzero_si128(), acc1 = acc0, acc2 = acc0, acc3 = acc0;
        int32_t c = 0;
        for (; c + 1 < classCount; c += 2) {
            __m128i a0, a1, b0, b1;
            classSums(classes[c], at, a0, a1);
            classSums(classes[c + 1], at, b0, b1);
            const __m128i weights = _mm_set1_epi32(static_cast<int32_t>(
                (static_cast<uint32_t>(classes[c + 1].weight) << 16) | static_cast<uint32_t>(classes[c].weight)));
            acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_unpacklo_epi16(a0, b0), weights));
            acc1 = _mm_add_epi32(acc1, _mm_madd_epi16(_mm_unpackhi_epi16(a0, b0), weights));
            acc2 = _mm_add_epi32(acc2, _mm_madd_epi16(_mm_unpacklo_epi16(a1, b1), weights));
            acc3 = _mm_add_epi32(acc3, _mm_madd_epi16(_mm_unpackhi_epi16(a1, b1), weights));
        }
        if (c < classCount) {
            __m128i a0, a1;
            classSums(classes[c], at, a0, a1);
            const __m128i zero = _mm_setzero_si128();
            const __m128i weights = _mm_set1_epi32(classes[c].weight);
            acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_unpacklo_epi16(a0, zero), weights));
            acc1 = _mm_add_epi32(acc1, _mm_madd_epi16(_mm_unpackhi_epi16(a0, zero), weights));
            acc2 = _mm_add_epi32(acc2, _mm_madd_epi16(_mm_unpacklo_epi16(a1, zero), weights));
            acc3 = _mm_add_epi32(acc3, _mm_madd_epi16(_mm_unpackhi_epi16(a1, zero), weights));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j), acc0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j + 4), acc1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j + 8), acc2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j + 12), acc3);
    }
    gaussian_lanes_portable::WeighClasses(planes + j, classes, classCount, offsets, sums + j, count - j);
}

}  // namespace gaussian_lanes_sse2
namespace gaussian_lanes = gaussian_lanes_sse2;
#else
namespace gaussian_lanes = gaussian_lanes_portable;
#endif
