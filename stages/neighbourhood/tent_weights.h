#pragma once
// Weights of the tent blur and the exact division of its weighted sums.

#include <algorithm>
#include <cstdint>

// Sum of the weights r + 1 - |k - m| over the positions k of a line of n
// pixels that the tent around m covers.
inline int32_t TentWeight(int32_t m, int32_t n, int32_t r) {
    const int32_t before = std::min(r, m);
    const int32_t after = std::min(r, n - 1 - m);
    return (r + 1) * (1 + before + after) - before * (before + 1) / 2 - after * (after + 1) / 2;
}

// Division of a weighted sum of 8-bit levels by its weight as a multiply and
// a shift. With m = ceil(2^40 / w) = (2^40 + e) / w, 0 <= e < w, the product
// s * m / 2^40 exceeds s / w by s * e / (w * 2^40), which stays below 1 / w
// while s * e < 2^40; a sum of levels is at most 255 w, and w is at most
// 256^2, so s * e < 2^24 * 2^16 and the truncated quotient is exact.
constexpr int32_t kTentReciprocalShift = 40;

inline uint64_t TentReciprocal(int32_t weight) {
    const uint64_t w = static_cast<uint64_t>(weight);
    return ((uint64_t{1} << kTentReciprocalShift) + w - 1) / w;
}

// sum / weight, truncated, for 0 <= sum <= 255 * weight and weight <= 65536.
inline int32_t TentDivide(int32_t sum, uint64_t reciprocal) {
    return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(sum)) * reciprocal) >>
                                kTentReciprocalShift);
}
