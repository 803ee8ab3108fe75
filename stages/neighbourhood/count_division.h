#pragma once
// Division of a sum of byte values by a pixel count, as a multiplication:
// for counts 1..kCountDivisorMax and sums up to 255 x count,
// (sum x ceil(2^32 / count)) >> 32 is the truncated quotient exactly,
// since count x ceil(2^32 / count) - 2^32 < count <= 2^9 and the sums stay
// below 2^23.

#include <array>
#include <cstdint>

constexpr int32_t kCountDivisorMax = 511;

inline constexpr std::array<uint64_t, kCountDivisorMax + 1> kCountReciprocals = [] {
    std::array<uint64_t, kCountDivisorMax + 1> table{};
    for (int32_t d = 1; d <= kCountDivisorMax; ++d) {
        table[static_cast<size_t>(d)] = ((uint64_t{1} << 32) + static_cast<uint64_t>(d) - 1) / static_cast<uint64_t>(d);
    }
    return table;
}();

// sum / count for 0 <= sum <= 255 x count and 1 <= count <= kCountDivisorMax.
constexpr int32_t DivideByCount(int32_t sum, int32_t count) {
    return static_cast<int32_t>((static_cast<uint64_t>(sum) * kCountReciprocals[static_cast<size_t>(count)]) >> 32);
}
