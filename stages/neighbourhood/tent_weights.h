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
// and a shift, with a multiplier small enough for a 32 x 32 -> 64-bit
// multiply. A sum of levels is at most 255 w, and w is at most 256^2, so
// every sum x is below 2^24. Let l = ceil(log2 w), s = 24 + l and
// m = ceil(2^s / w) = (2^s + e) / w with 0 <= e < w <= 2^l. Then
// x m / 2^s = x / w + x e / (w 2^s), and x e < 2^24 2^l = 2^s, so the excess
// stays below 1 / w and cannot carry the quotient past the next multiple of
// w: the truncated quotients are equal. As w > 2^(l - 1), m <= 2^25, and
// x m < 2^49.
struct TentDivisor {
    uint32_t multiplier;
    uint32_t shift;
};

inline TentDivisor TentDivisorOf(int32_t weight) {
    const uint64_t w = static_cast<uint64_t>(weight);
    const uint32_t shift = 24 + static_cast<uint32_t>(std::bit_width(w - 1));  // 24 + ceil(log2 w)
    return {static_cast<uint32_t>(((uint64_t{1} << shift) + w - 1) / w), shift};
}

// sum / weight, truncated, for 0 <= sum <= 255 * weight and weight <= 65536.
inline int32_t TentDivide(int32_t sum, TentDivisor divisor) {
    return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(sum)) * divisor.multiplier) >>
                                divisor.shift);
}
