#include <gtest/gtest.h>

#include "stages/neighbourhood/count_division.h"
#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using PositionalBlurTest = SmootherTest;

// Box mean of half-width g along rows (or columns), clipped to the picture.
Picture BoxPass(const Picture& p, int32_t g, bool rows) {
    Picture out = p;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            int32_t sum = 0, count = 0;
            for (int32_t k = -g; k <= g; ++k) {
                const int32_t px = rows ? x + k : x, py = rows ? y : y + k;
                if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                sum += p.at(px, py).red;
                ++count;
            }
            out.at(x, y).red = static_cast<uint8_t>(sum / count);
        }
    return out;
}

}  // namespace

TEST_F(PositionalBlurTest, ExponentZeroGivesTheFullRadiusEverywhere) {
    const Picture picture = NoisePicture(16, 16, 16);
    // R = 400 * 16 / 800 = 8: half-widths 4, 4, then (8 + 1) >> 1 = 4, 4.
    const Picture out = Run(picture, [](CFilterEngine& e) { e.PositionalBlur(400, 0, 50, 0, 0); });
    const Picture expected = BoxPass(BoxPass(BoxPass(BoxPass(picture, 4, true), 4, false), 4, true), 4, false);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(out.at(x, y).red, expected.at(x, y).red) << x << "," << y;
    // A negative exponent is held to the same full radius instead of overflowing.
    EXPECT_TRUE(SameColours(Run(picture, [](CFilterEngine& e) { e.PositionalBlur(400, -100, 50, 0, 0); }), out));
}

TEST_F(PositionalBlurTest, DirectionTypeKeepsTheNearSideSharp) {
    const Picture picture = NoisePicture(15, 15, 17);
    const Picture out = Run(picture, [](CFilterEngine& e) { e.PositionalBlur(400, 100, 50, 0, 1); });
    for (int32_t y = 7; y < 15; ++y)
        for (int32_t x = 0; x < 15; ++x) ASSERT_EQ(out.at(x, y).red, picture.at(x, y).red) << x << "," << y;
    EXPECT_FALSE(SameColours(out, picture));
}

// The multiplication stands in for the division of every sum a box of byte
// values can have, at every count up to the largest.
TEST(CountDivision, EqualsTheTruncatedQuotientForEverySumOfBytes) {
    for (int32_t count = 1; count <= kCountDivisorMax; ++count) {
        for (int32_t sum = 0; sum <= 255 * count; ++sum) {
            if (DivideByCount(sum, count) != sum / count) {
                FAIL() << sum << " / " << count;
            }
        }
    }
}
