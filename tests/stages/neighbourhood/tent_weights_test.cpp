#include "stages/neighbourhood/tent_weights.h"

#include <gtest/gtest.h>

#include "stages/neighbourhood/tent_blur_modes.h"

namespace {

constexpr int32_t kLargestWeight = (kTentMaxRadius + 1) * (kTentMaxRadius + 1);

// Every weight a line can give lies in 1..(r + 1)^2: the tent covers r
// pixels at most on each side of its centre.
TEST(TentWeights, EveryWeightOfEveryLineIsAtMostTheInnerWeight) {
    for (int32_t r = 0; r <= kTentMaxRadius; ++r) {
        for (int32_t before = 0; before <= r; ++before) {
            for (int32_t after = 0; after <= r; ++after) {
                // A line of before + after + 1 pixels, centre at before.
                const int32_t weight = TentWeight(before, before + after + 1, r);
                ASSERT_GE(weight, 1);
                ASSERT_LE(weight, (r + 1) * (r + 1)) << r << " " << before << " " << after;
            }
        }
    }
}

// The multiply-and-shift quotient is a non-decreasing function of the sum,
// and the truncating quotient is a staircase with steps at multiples of the
// weight; so agreeing at both ends of every step, for every weight up to the
// largest and sums 0..255 x weight, proves them equal over the whole range.
TEST(TentWeights, ReciprocalDivisionEqualsTruncatingDivisionForEverySum) {
    for (int32_t weight = 1; weight <= kLargestWeight; ++weight) {
        const TentDivisor divisor = TentDivisorOf(weight);
        // The blur divides every weight above 256 on this one shift.
        if (weight > 256) {
            ASSERT_EQ(divisor.shift, kTentWideShift) << weight;
        }
        const int32_t largest = 255 * weight;
        for (int32_t q = 0; q <= 255; ++q) {
            const int32_t first = q * weight;
            const int32_t last = std::min(first + weight - 1, largest);
            ASSERT_EQ(TentDivide(first, divisor), q) << weight << " " << first;
            ASSERT_EQ(TentDivide(last, divisor), q) << weight << " " << last;
        }
    }
}

// And sum by sum where that is cheap: the first weights whole, and the edges
// of the largest.
TEST(TentWeights, ReciprocalDivisionSumBySum) {
    auto check = [](int32_t weight) {
        const TentDivisor divisor = TentDivisorOf(weight);
        for (int32_t sum = 0; sum <= 255 * weight; ++sum) {
            ASSERT_EQ(TentDivide(sum, divisor), sum / weight) << weight << " " << sum;
        }
    };
    for (int32_t weight = 1; weight <= 300; ++weight) check(weight);
    check(kLargestWeight - 1);
    check(kLargestWeight);
}

}  // namespace
