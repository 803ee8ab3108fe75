#pragma once
// Weights of the tent blur and the exact division of its weighted sums.

#include <algorithm>
#include <bit>
#include <cstdint>

// Sum of the weights r + 1 - |k - m| over the positions k of a line of n
// pixels that the tent around m covers.
inline int32_t TentWeight(int32_t m, int32_t n, int32_t r) {
    const int32_t before = std::min(r, m);
    const int32_t after = std::min(r, n - 1 - m);
    return (r + 1) * (1 + before + after) - before * (before + 1) / 2 - after * (after + 1) / 2;
}

// Division of a weighted sum of 8-bit levels by its weight w as a multiply
// and a shift, with a multiplier below 2^32 for a 32 x 32 -> 64-bit
// multiply. A sum x of levels is at most 255 w, and w is at most 2^16, so
// x < 2^24. With m = ceil(2^s / w) = (2^s + e) / w, 0 <= e < w,
// x m / 2^s = x / w + x e / (w 2^s): while x e < 2^s the excess stays below
// 1 / w and cannot carry the quotient past the next multiple of w, so the
// truncated quotients are equal.
// - Above 256, s = 40: x e < 255 w^2 <= 255 * 2^32 < 2^40, and
//   m < 2^40 / 256 = 2^32.
// - Up to 256, s = 24 + l with l = ceil(log2 w): x e < 2^24 2^l = 2^s, and as
//   w > 2^(l - 1), m <= 2^25.
struct TentDivisor {
    uint32_t multiplier;
    uint32_t shift;
};

constexpr uint32_t kTentWideShift = 40;  // the shift of every weight above 256

inline TentDivisor TentDivisorOf(int32_t weight) {
    const uint64_t w = static_cast<uint64_t>(weight);
    const uint32_t shift = w > 256 ? kTentWideShift : 24 + static_cast<uint32_t>(std::bit_width(w - 1));
    return {static_cast<uint32_t>(((uint64_t{1} << shift) + w - 1) / w), shift};
}

// sum / weight, truncated, for 0 <= sum <= 255 * weight and weight <= 65536.
inline int32_t TentDivide(int32_t sum, TentDivisor divisor) {
    return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(sum)) * divisor.multiplier) >>
                                divisor.shift);
}
