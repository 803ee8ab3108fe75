/*
 * Checks the engine's weighted-window smoothers on small noise and flat pictures through the
 * shared smoother fixture: the Gaussian against hand-built truncated weights, squint blur's
 * radius-one mean, the bilateral filter on flat areas, on a step and with space sigma 0, and the
 * absolute-average filter's scaling. Run executes a queueing lambda over the picture; CallOnRow
 * gives one output row, here row 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using WeightedBlurTest = SmootherTest;

}  // namespace

TEST_F(WeightedBlurTest, GaussianUsesTruncatedTwoDimensionalWeights) {
    const Picture picture = NoisePicture(21, 21, 8);
    // An argument of 49 must leave the colours unchanged.
    EXPECT_TRUE(SameColours(Run(picture, [](CFilterEngine& e) { e.GaussianBlur(49); }), picture));
    const Picture out = Run(picture, [](CFilterEngine& e) { e.GaussianBlur(150); });
    // Sigma 1.5: radius 2 (1.5 rounds away from zero).
    const double s = 1.5;
    double g[5][5], sum = 0;
    for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) {
            // Continuous Gaussian density; its constant factor cancels once each weight is divided
            // by sum.
            g[dy + 2][dx + 2] = std::exp(-(dx * dx + dy * dy) / (2 * s * s)) / (6.28318530718 * s * s);
            sum += g[dy + 2][dx + 2];
        }
    int64_t total = 0, value = 0;
    for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) {
            // Each normalised weight is scaled by 10000 and truncated, and the sum divides by the
            // truncated total, so the expectation is the integer weighted mean of the 5 x 5 window
            // around (10, 10).
            const int32_t w = static_cast<int32_t>(g[dy + 2][dx + 2] / sum * 10000);
            total += w;
            value += w * picture.at(10 + dx, 10 + dy).green;
        }
    EXPECT_EQ(out.at(10, 10).green, value / total);
}

TEST_F(WeightedBlurTest, SquintRadiusOneAveragesTheFourNeighbours) {
    const Picture picture = NoisePicture(9, 9, 10);
    const Picture out = Run(picture, [](CFilterEngine& e) { e.SquintBlur(1); });
    // Only the four neighbours at distance 1 count; the centre itself is left out.
    const int32_t sum = picture.at(4, 3).blue + picture.at(4, 5).blue + picture.at(3, 4).blue + picture.at(5, 4).blue;
    EXPECT_EQ(out.at(4, 4).blue, sum / 4);
}

TEST_F(WeightedBlurTest, BilateralKeepsFlatAreasAndTakesSpaceSigmaZeroAsOne) {
    const Picture flat = MakePicture(9, 7, [](int32_t, int32_t) { return Rgb(40, 80, 160); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.BilateralFilter(4, 30, 30); }), flat));
    const Picture noise = NoisePicture(12, 12, 11);
    const Picture zero = Run(noise, [](CFilterEngine& e) { e.BilateralFilter(3, 30, 0); });
    // Space sigma 0 must give exactly the output of space sigma 1.
    EXPECT_TRUE(SameColours(zero, Run(noise, [](CFilterEngine& e) { e.BilateralFilter(3, 30, 1); })));
    // A step wider than the colour sigma is kept.
    const Picture step = MakePicture(12, 6, [](int32_t x, int32_t) { return Grey(x < 6 ? 20 : 220); });
    // Colour sigma 10 against a step of 200: both sides must keep their values exactly.
    EXPECT_TRUE(SameColours(Run(step, [](CFilterEngine& e) { e.BilateralFilter(4, 10, 30); }), step));
}

TEST_F(WeightedBlurTest, AbsoluteAverageIsFourTimesAmountOfTheMeanDifference) {
    const Picture flat = MakePicture(5, 5, [](int32_t, int32_t) { return Grey(200); });
    // A flat picture has zero difference everywhere, so the output is 0.
    const Picture black = Run(flat, [](CFilterEngine& e) { e.AbsoluteAverageFilter(2, 100); });
    EXPECT_EQ(black.at(2, 2).red, 0);
    Picture picture = MakePicture(3, 3, [](int32_t, int32_t) { return Grey(100); });
    picture.at(0, 0) = Grey(109);
    const auto out = CallOnRow(picture, 1, [](CFilterEngine& e) { e.AbsoluteAverageFilter(1, 100); });
    // Only (0, 0) differs from the centre (1, 1), by 9; with amount 100 the expected red is 400 *
    // 9 / (100 * 9) = 4.
    EXPECT_EQ(out[1].red, 400 * 9 / (100 * 9));
}
