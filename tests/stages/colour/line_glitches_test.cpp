/*
 * Tests the line glitch stages DisplaceRandomBlocks, GlitchLineShift, GhostEchoBlend,
 * ColourRunSegments and RunningAverageStretch through the ColourStageTest harness. A shared helper
 * runs a stage on a seeded noise image and demands a pixel-for-pixel copy, which the test of
 * neutral arguments relies on; the other tests feed short one-row ramps or steps and check a few
 * red values.
 */
#include <gtest/gtest.h>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class LineGlitches : public ColourStageTest {
protected:
    // Runs with seed 11 on a 24 x 17 noise image; ASSERT stops at the first differing pixel.
    void ExpectUnchanged(const char* stage, std::vector<int32_t> args) {
        SCOPED_TRACE(stage);
        DibPtr image = MakeNoiseImage(24, 17, 24, 3);
        DibPtr out = Run(image.get(), stage, args, nullptr, 11);
        ASSERT_NE(out, nullptr);
        const auto a = AllPixels(out.get());
        const auto b = AllPixels(image.get());
        for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(SameColour(a[i], b[i])) << i;
    }
};

TEST_F(LineGlitches, NeutralArgumentsChangeNothing) {
    ExpectUnchanged("DisplaceRandomBlocks", {0});
    ExpectUnchanged("GlitchLineShift", {5, 0, 100, 100, 3});
    ExpectUnchanged("GlitchLineShift", {0, 100, 100, 100, 3});
    ExpectUnchanged("GhostEchoBlend", {0, 100});
    ExpectUnchanged("ColourRunSegments", {10, 0, 0});
}

TEST_F(LineGlitches, BlockNoiseMovesBlocks) {
    DibPtr image = MakeNoiseImage(64, 20, 24, 4);
    // At strength 100 with seed 9 at least one pixel must move.
    DibPtr out = Run(image.get(), "DisplaceRandomBlocks", {100}, nullptr, 9);
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    const auto b = AllPixels(image.get());
    int32_t changed = 0;
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const bool same = SameColour(a[y * 64 + x], b[y * 64 + x]);
            changed += same ? 0 : 1;
        }
    }
    EXPECT_GT(changed, 0);
}

TEST_F(LineGlitches, TheRunningMeanSmearsFromTheStart) {
    DibPtr image = MakeImage(4, 1, 24, [](int32_t x, int32_t) { return Rgb(x * 40, 0, 0); });
    DibPtr forward = Run(image.get(), "RunningAverageStretch", {0});
    DibPtr backward = Run(image.get(), "RunningAverageStretch", {1});
    const auto a = AllPixels(forward.get());
    const auto b = AllPixels(backward.get());
    // Forward, each pixel is the mean of the reds up to it: (0 + 40 + 80) / 3 = 40.
    const int expectA[] = {0, 20, 40, 60};
    // Backward, the mean runs from the end: (120 + 80) / 2 = 100 lands at x = 2.
    const int expectB[] = {60, 80, 100, 120};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i].red, expectA[i]);
        EXPECT_EQ(b[i].red, expectB[i]);
    }
}

TEST_F(LineGlitches, RunsTakeTheirMeanColour) {
    DibPtr image = MakeImage(6, 1, 24, [](int32_t x, int32_t) { return Rgb(x < 3 ? 10 + x : 200, 50, 50); });
    DibPtr out = Run(image.get(), "ColourRunSegments", {100, 10, 0});
    const auto a = AllPixels(out.get());
    // The first run of 10, 11 and 12 takes its mean 11; the 200s form a second run and keep their
    // value.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i].red, 11);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(a[i].red, 200);
}

TEST_F(LineGlitches, TheEchoRisesAlongTheLine) {
    DibPtr image = MakeImage(20, 1, 24, [](int32_t x, int32_t) { return Rgb(x < 5 ? 200 : 0, 0, 0); });
    DibPtr out = Run(image.get(), "GhostEchoBlend", {25, 100});
    const auto a = AllPixels(out.get());
    EXPECT_EQ(a[5].red, 0);    // w = 0 at the echo's start
    EXPECT_GT(a[9].red, 0);    // echo of pixel 4
    EXPECT_EQ(a[10].red, 0);   // echo of a black pixel
}

}  // namespace
