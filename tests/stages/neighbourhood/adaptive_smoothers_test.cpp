/*
 * Tests the engine's adaptive smoothing calls: range smoothing, difference-weighted smoothing,
 * anti-aliasing and anisotropic diffusion. They run through SmootherTest, which runs a call either
 * over a whole picture or for one row. Expected values are worked out by hand from small pictures
 * or by a direct loop over the source pixels. The last test also inspects the queued stages to
 * check how repeat counts are clamped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using AdaptiveSmootherTest = SmootherTest;

}  // namespace

// A reach of 0 or a threshold of 0 is each expected to return every pixel unchanged.
TEST_F(AdaptiveSmootherTest, RangeSmoothWithoutReachOrThresholdKeepsEveryPixel) {
    const Picture picture = NoisePicture(12, 10, 1);
    EXPECT_TRUE(SameColours(Run(picture, [](CFilterEngine& e) { e.AdaptiveRangeSmooth(0, 800, 0); }), picture));
    EXPECT_TRUE(SameColours(Run(picture, [](CFilterEngine& e) { e.AdaptiveRangeSmooth(8, 0, 0); }), picture));
}

TEST_F(AdaptiveSmootherTest, RayStopsAtTheFirstDissimilarPixel) {
    // Row 8 holds 100, 110, 250, 100 from x = 5 on; everything else is 0.
    Picture picture = MakePicture(20, 17, [](int32_t, int32_t) { return Grey(0); });
    // The fifth value lies beyond the 250, so a ray stopped there never reaches it.
    const int32_t values[] = {100, 110, 250, 100, 100};
    for (int32_t k = 0; k < 5; ++k) picture.at(5 + k, 8) = Grey(values[k]);
    const auto out = CallOnRow(picture, 8, [](CFilterEngine& e) { e.AdaptiveRangeSmooth(8, 45, 0); });
    // From (5,8) the rightward ray takes 110 and stops at 250. Every other ray meets a 0 at its
    // first step, which differs by 100, more than 45. So only 100 and 110 are averaged, giving
    // 105.
    EXPECT_EQ(out[5].red, (100 + 110) / 2);
    // Without limits every ray reaches 8 steps: a star of 65 pixels.
    const Picture noise = NoisePicture(21, 17, 6);
    // A threshold of 766, one above 3 x 255, stops no ray, so every ray runs its full 8 steps.
    const auto star = CallOnRow(noise, 8, [](CFilterEngine& e) { e.AdaptiveRangeSmooth(8, 766, 0); });
    int32_t sum = noise.at(10, 8).green;
    for (int32_t k = 1; k <= 8; ++k)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) sum += noise.at(std::clamp(10 + k * dx, 0, 20), std::clamp(8 + k * dy, 0, 16)).green;
    EXPECT_EQ(star[10].green, sum / 65);
}

TEST_F(AdaptiveSmootherTest, DifferenceWeightsLeaveOutTheCentre) {
    Picture picture = MakePicture(3, 3, [](int32_t, int32_t) { return Grey(100); });
    picture.at(0, 0) = Grey(0);
    const auto out = CallOnRow(picture, 1, [](CFilterEngine& e) { e.DifferenceWeightedSmooth(); });
    // The centre and seven neighbours are 100 and one neighbour is 0. The expected weights are 101
    // for an equal neighbour and 1 for the 0 neighbour, with nothing for the centre: (70700 + 0) /
    // 708 = 99.
    EXPECT_EQ(out[1].blue, (7 * 101 * 100 + 1 * 0) / (7 * 101 + 1));
    const Picture flat = MakePicture(5, 4, [](int32_t, int32_t) { return Rgb(1, 2, 3); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.DifferenceWeightedSmooth(); }), flat));
}

TEST_F(AdaptiveSmootherTest, AntiAliasAveragesOnlyWhereAnEdgeIs) {
    const Picture picture = NoisePicture(9, 9, 2);
    // A threshold of 256 is never reached, so nothing changes. A threshold of 0 treats every pixel
    // as an edge, so (4,4) becomes its plain 3x3 mean.
    EXPECT_TRUE(SameColours(Run(picture, [](CFilterEngine& e) { e.AntiAliasFilter(256); }), picture));
    const Picture all = Run(picture, [](CFilterEngine& e) { e.AntiAliasFilter(0); });
    int32_t sum = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) sum += picture.at(4 + dx, 4 + dy).red;
    EXPECT_EQ(all.at(4, 4).red, sum / 9);
}

TEST_F(AdaptiveSmootherTest, DiffusionMovesByTheWeightedDifferencesAndClampsItsInputs) {
    Picture picture = MakePicture(3, 3, [](int32_t, int32_t) { return Grey(100); });
    picture.at(1, 0) = Grey(110);
    const auto out = CallOnRow(picture, 1, [](CFilterEngine& e) { e.AnisotropicDiffusion(1, 16); });
    // The centre is 100 with one neighbour at 110. The step is 0.25 x 10 x exp(-10²/(2·16²)) =
    // 0.25 x 10 x exp(-100/512) ≈ 2.06, which truncates to 102.
    EXPECT_EQ(out[1].red, static_cast<int32_t>(100 + 0.25 * 10 * std::exp(-100.0 / 512)));
    // K = 0 counts as 1 instead of dividing by zero.
    const Picture noise = NoisePicture(8, 8, 3);
    EXPECT_TRUE(SameColours(Run(noise, [](CFilterEngine& e) { e.AnisotropicDiffusion(2, 0); }),
                            Run(noise, [](CFilterEngine& e) { e.AnisotropicDiffusion(2, 1); })));
    const Picture flat = MakePicture(6, 5, [](int32_t, int32_t) { return Rgb(9, 99, 199); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.AnisotropicDiffusion(4, 16); }), flat));
    // Counts stay repeat counts, never tile words.
    engine->ResetEngine();
    // A count of 70000 is expected to queue at most 256 stages, and the first stage's tileWidth
    // stays 0.
    engine->AnisotropicDiffusion(70000, 16);
    EXPECT_EQ(engine->stageCount, 256);
    EXPECT_EQ(engine->stages[0].tileWidth, 0);
    engine->ResetEngine();
    // A negative count still queues one stage.
    engine->AnisotropicDiffusion(-3, 16);
    EXPECT_EQ(engine->stageCount, 1);
}
