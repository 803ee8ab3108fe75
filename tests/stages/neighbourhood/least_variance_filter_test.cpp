#include <gtest/gtest.h>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using LeastVarianceTest = SmootherTest;

}  // namespace

TEST_F(LeastVarianceTest, FlatAreaIsUnchangedForEveryVariant) {
    const Picture picture = MakePicture(9, 7, [](int32_t, int32_t) { return Rgb(30, 140, 220); });
    for (int32_t variant = 0; variant <= 3; ++variant)
        EXPECT_TRUE(SameColours(Run(picture, [&](CFilterEngine& e) { e.LeastVarianceBlockFilter(variant); }), picture));
}

TEST_F(LeastVarianceTest, StepStaysWithVariantOneAndMovesOnePixelWithTwoAndThree) {
    const Picture picture = MakePicture(12, 9, [](int32_t x, int32_t) { return Grey(x < 6 ? 20 : 200); });
    for (int32_t variant = 1; variant <= 3; ++variant) {
        const Picture out = Run(picture, [&](CFilterEngine& e) { e.LeastVarianceBlockFilter(variant); });
        const int32_t firstBright = variant == 1 ? 6 : 7;
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 12; ++x)
                ASSERT_EQ(out.at(x, y).red, x < firstBright ? 20 : 200) << variant << " " << x << "," << y;
    }
}

TEST_F(LeastVarianceTest, WinnerIsTheCalmestBlockMean) {
    // Pixel (4, 4) sits on the corner of a noisy area; variant 3 must find
    // the flat block centred two positions up and to the left.
    Picture picture = NoisePicture(9, 9, 5);
    for (int32_t y = 0; y <= 3; ++y)
        for (int32_t x = 0; x <= 3; ++x) picture.at(x, y) = Rgb(90, 91, 92);
    const Picture out = Run(picture, [](CFilterEngine& e) { e.LeastVarianceBlockFilter(3); });
    EXPECT_EQ(out.at(3, 3).red, 90);
    EXPECT_EQ(out.at(3, 3).green, 91);
    EXPECT_EQ(out.at(3, 3).blue, 92);
}

TEST_F(LeastVarianceTest, RandomVariantFollowsTheSeedBase) {
    const Picture picture = NoisePicture(20, 20, 9);
    auto run = [&](int32_t seed) { return Run(picture, [](CFilterEngine& e) { e.LeastVarianceBlockFilter(0); }, nullptr, seed); };
    EXPECT_TRUE(SameColours(run(7), run(7)));
    EXPECT_FALSE(SameColours(run(7), run(12345)));
}
