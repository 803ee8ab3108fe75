#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/alpha_stage_fixture.h"

namespace {

class SphereLensTest : public AlphaStageTest {};

}  // namespace

TEST_F(SphereLensTest, StrengthZeroMakesTheWholeBallTransparentOrBlack) {
    DibPtr withAlpha = RunWithAlpha(21, 21, "SphereLensStage", {100, 0, 0});
    ASSERT_NE(withAlpha, nullptr);
    // Inside the ball every sample keeps its colour (A = 1: the image
    // unrefracted) at alpha 0; outside it the background.
    EXPECT_TRUE(SameColour(PixelAt(withAlpha.get(), 10, 10), StagePatternPixel(10, 10)));
    EXPECT_TRUE(SameColour(PixelAt(withAlpha.get(), 14, 7), StagePatternPixel(14, 7)));
    EXPECT_EQ(PixelAt(withAlpha.get(), 14, 7).alpha, 0);
    EXPECT_TRUE(IsBackground(PixelAt(withAlpha.get(), 0, 0)));

    // Below 32 bits the colours are multiplied by the alpha: black.
    DibPtr without = RunWithAlpha(21, 21, "SphereLensStage", {100, 0, 0}, {}, 24);
    ASSERT_NE(without, nullptr);
    for (const auto& [x, y] : {std::pair{10, 10}, {14, 7}, {3, 10}}) {
        const DibPixel p = PixelAt(without.get(), x, y);
        EXPECT_EQ(p.red + p.green + p.blue, 0) << x << "," << y;
    }
}

TEST_F(SphereLensTest, FullStrengthShowsTheMiddleAtTheCentreAndCutsTheRim) {
    for (const int32_t depth : {24, 32}) {
        SCOPED_TRACE(depth);
        DibPtr result = RunWithAlpha(21, 21, "SphereLensStage", {100, 100, 0}, {}, depth);
        ASSERT_NE(result, nullptr);
        // The exact centre takes the limit of tan(t pi/2)/t: a finite lens.
        const DibPixel centre = PixelAt(result.get(), 10, 10);
        EXPECT_TRUE(SameColour(centre, StagePatternPixel(10, 10)));
        if (depth == 32) {
            EXPECT_EQ(centre.alpha, 255);
        }
        // Near the rim tan(t pi/2)/t passes tan 85 degrees: cut away.
        const DibPixel black{0, 0, 0, 0, 0, 0};
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 20, 10), black));
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 10, 0), black));
        EXPECT_FALSE(SameColour(PixelAt(result.get(), 19, 10), black));
    }
    // Size 0 counts as 0.5: a ball of a twentieth of a pixel keeps the centre only.
    DibPtr tiny = RunWithAlpha(21, 21, "SphereLensStage", {0, 50, 0});
    EXPECT_TRUE(SameColour(PixelAt(tiny.get(), 10, 10), StagePatternPixel(10, 10)));
    EXPECT_TRUE(IsBackground(PixelAt(tiny.get(), 11, 10)));
}

TEST_F(SphereLensTest, HighlightAndRimDarkeningChangeOnlyTheirOwnParts) {
    DibPtr plain = RunWithAlpha(21, 21, "SphereLensStage", {100, 60, 0});
    DibPtr lit = RunWithAlpha(21, 21, "SphereLensStage", {100, 60, 0x20000000});
    DibPtr dark = RunWithAlpha(21, 21, "SphereLensStage", {100, 60, 0x40000000});
    const DibPixel p = PixelAt(plain.get(), 6, 6);
    const DibPixel l = PixelAt(lit.get(), 6, 6);
    const DibPixel d = PixelAt(dark.get(), 6, 6);
    EXPECT_GE(l.red, p.red);
    EXPECT_GT(l.red + l.green + l.blue, p.red + p.green + p.blue);
    EXPECT_LT(d.red + d.green + d.blue, p.red + p.green + p.blue);
    EXPECT_EQ(l.alpha, p.alpha);
    EXPECT_EQ(d.alpha, p.alpha);
    // Bit 28: half alpha at the centre.
    DibPtr half = RunWithAlpha(21, 21, "SphereLensStage", {100, 100, 0x10000000});
    EXPECT_EQ(PixelAt(half.get(), 10, 10).alpha, 127);
}

TEST_F(SphereLensTest, ShadeWithFullFadeKeepsColoursAndSetsTheEdgeAlpha) {
    for (const int32_t options : {0, 0x20000000}) {
        const int32_t fade = options == 0 ? 100 : 0;
        DibPtr result = RunWithAlpha(21, 21, "SphereShadeStage", {options, 0, fade});
        ASSERT_NE(result, nullptr);
        for (const auto& [x, y] : {std::pair{10, 10}, {0, 0}, {20, 5}, {4, 12}}) {
            EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), StagePatternPixel(x, y))) << x << "," << y;
        }
        EXPECT_EQ(PixelAt(result.get(), 10, 10).alpha, 255);
        EXPECT_EQ(PixelAt(result.get(), 0, 0).alpha, 0);
        EXPECT_GT(PixelAt(result.get(), 14, 10).alpha, 200);
    }
    // Fade 0 with a hard edge: black outside the ellipse, the colour inside.
    DibPtr hard = RunWithAlpha(21, 21, "SphereShadeStage", {0x10000000, 0, 0});
    EXPECT_EQ(PixelAt(hard.get(), 0, 0).red, 0);
    EXPECT_TRUE(SameColour(PixelAt(hard.get(), 9, 10), StagePatternPixel(9, 10)));
    // Brightness lights the centre.
    DibPtr bright = RunWithAlpha(21, 21, "SphereShadeStage", {0, 50, 100});
    EXPECT_GT(PixelAt(bright.get(), 10, 10).green, StagePatternPixel(10, 10).green);
}

TEST_F(SphereLensTest, CrystalBallShowsTheCentreAtItsCentreAndOnItsRim) {
    DibPtr result = RunWithAlpha(21, 21, "CrystalBallStage", {100, 0, 0});
    ASSERT_NE(result, nullptr);
    const DibPixel middle = StagePatternPixel(10, 10);
    const DibPixel centre = PixelAt(result.get(), 10, 10);
    EXPECT_TRUE(SameColour(centre, middle));
    EXPECT_EQ(centre.alpha, 255);
    for (const auto& [x, y] : {std::pair{20, 10}, {0, 10}, {10, 0}, {10, 20}}) {
        const DibPixel rim = PixelAt(result.get(), x, y);
        EXPECT_TRUE(SameColour(rim, middle)) << x << "," << y;
        EXPECT_EQ(rim.alpha, 0);
    }
    EXPECT_TRUE(IsBackground(PixelAt(result.get(), 1, 1)));
    // A point at distance r shows the point at d - r: (15, 10) shows (15, 10).
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 15, 10), StagePatternPixel(15, 10)));
    // Size 0 behaves as size 0.5.
    DibPtr zero = RunWithAlpha(21, 21, "CrystalBallStage", {0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(zero.get(), 10, 10), middle));
    EXPECT_TRUE(IsBackground(PixelAt(zero.get(), 11, 10)));
}

TEST_F(SphereLensTest, CrystalBallFinishes) {
    // Finish 3: dark core; finish 1: transparent middle; finish 2: the
    // middle shows the unfiltered input at the rim's alpha.
    DibPtr core = RunWithAlpha(21, 21, "CrystalBallStage", {100, 3, 0});
    EXPECT_EQ(PixelAt(core.get(), 10, 10).red, 0);
    EXPECT_EQ(PixelAt(core.get(), 10, 10).alpha, 255);
    DibPtr clear = RunWithAlpha(21, 21, "CrystalBallStage", {100, 1, 0});
    EXPECT_EQ(PixelAt(clear.get(), 10, 10).alpha, 0);
    DibPtr input = RunWithAlpha(21, 21, "CrystalBallStage", {100, 2, 0});
    EXPECT_TRUE(SameColour(PixelAt(input.get(), 10, 10), StagePatternPixel(10, 10)));
    EXPECT_EQ(PixelAt(input.get(), 10, 10).alpha, 255);
    DibPtr square = RunWithAlpha(21, 21, "CrystalBallStage", {100, 4, 0});
    EXPECT_TRUE(SameColour(PixelAt(square.get(), 10, 10), StagePatternPixel(10, 10)));
}

TEST_F(SphereLensTest, OnePixelSelectionDrawsNoBall) {
    image = MakeStageImage(1, 1, 32);
    StageRunSettings settings;
    settings.alphaWanted = true;
    for (const char* stage : {"SphereLensStage", "CrystalBallStage"}) {
        DibPtr result = RunStage(image.get(), stage, {100, 0, 0}, settings);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(IsBackground(PixelAt(result.get(), 0, 0))) << stage;
    }
}
