/*
 * Runs each grey radial mask stage on a fixture picture through RunStage and reads the result back
 * with PixelAt. Runs given AlphaRun expect transparent black wherever a mask draws nothing, so
 * counting IsBackground pixels is how empty output is detected. Runs given SeededRun fix the
 * random state, so two runs with the same seed can be compared block for block with SameBlock.
 * CountWhere tallies the pixels that pass a predicate over the whole picture, and tests compare
 * that tally with the pixel count or with a share of another run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "tests/stages/generators/generator_test_support.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

// Adds nothing to StageTest; it only gives these tests their own suite name.
class GreyMaskTest : public StageTest {};


// Visits every pixel of a w by h region row by row and counts those for which test returns true.
// Callers pass the picture's own size. It takes a plain function pointer, so only functions such
// as IsBackground or lambdas without captures fit.
int32_t CountWhere(PackedDib* image, int32_t w, int32_t h, bool (*test)(const DibPixel&)) {
    int32_t n = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) n += test(PixelAt(image, x, y)) ? 1 : 0;
    }
    return n;
}

}  // namespace

// Each case puts a zero in one of the stage's size arguments. With alpha kept, all 21 x 17 = 357
// pixels must come out transparent black.
TEST_F(GreyMaskTest, ZeroSizesPaintBackground) {
    DibPtr image = MakeStageImage(21, 17, 32);
    const struct {
        const char* name;
        std::initializer_list<int32_t> args;
    } cases[] = {
        {"FlameShapeMask", {0, 8, 100, 100, 0}},   {"FlameShapeMask", {100, 8, 100, 0, 0}},
        {"ConcentricRings", {0, 100, 3, 100, 0}},  {"ConcentricRings", {100, 100, 3, 0, 0}},
        {"CrescentMask", {0, 0}},                  {"SteppedShapeBands", {0, 0, 4}},
        {"StackedRingArcs", {0, 100, 0, 4, 1, 1}}, {"StackedRingArcs", {50, 0, 0, 4, 1, 0}},
        {"SpikedRing", {0, 8, 100, 50, -1}},       {"OrbitDiscs", {0, 50, 100, 0, 4, 0}},
    };
    for (const auto& c : cases) {
        // The same source picture is reused for all ten cases, and each run returns its own
        // result.
        DibPtr result = RunStage(image.get(), c.name, c.args, AlphaRun());
        ASSERT_NE(result, nullptr);
        // The message names the stage and its first argument so that failing cases can be told
        // apart.
        EXPECT_EQ(CountWhere(result.get(), 21, 17, IsBackground), 21 * 17) << c.name << " " << *c.args.begin();
    }
}

// With one sector the flame is round. At radii 3, 7 and 11 the four axis neighbours of the centre
// (20, 20) must agree within one grey level. Sector counts of 1000 and 360 under seed 7 must then
// draw the same picture.
TEST_F(GreyMaskTest, FlameWithOneSectorIsAnEllipseAndSectorsStopAt360) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr one = RunStage(image.get(), "FlameShapeMask", {300, 1, 1000, 100, 0}, SeededRun(7));
    ASSERT_NE(one, nullptr);
    // Round aspect: equal distances give equal grey, falling outward.
    for (const int32_t r : {3, 7, 11}) {
        const int32_t g = PixelAt(one.get(), 20 + r, 20).green;
        EXPECT_NEAR(PixelAt(one.get(), 20 - r, 20).green, g, 1) << r;
        EXPECT_NEAR(PixelAt(one.get(), 20, 20 + r).green, g, 1) << r;
        EXPECT_NEAR(PixelAt(one.get(), 20, 20 - r).green, g, 1) << r;
        // Falloff check: the pixel at distance r must be darker than the one at r - 2 on the same
        // ray, for example column 23 against column 21 when r = 3.
        EXPECT_LT(g, PixelAt(one.get(), 20 + r - 2, 20).green);
    }
    DibPtr many = RunStage(image.get(), "FlameShapeMask", {300, 1000, 1000, 100, 0}, SeededRun(7));
    DibPtr most = RunStage(image.get(), "FlameShapeMask", {300, 360, 1000, 100, 0}, SeededRun(7));
    EXPECT_TRUE(SameBlock(many.get(), most.get()));
}

// A radius of 50 percent of the half width 20 gives a 10-pixel ring. With exponent 100 red rises
// linearly as floor(r / 10 * 255), so r = 4 expects 102 and r = 8 expects 204, each within one.
TEST_F(GreyMaskTest, OneRingWithExponent100IsALinearRampCutAtTheEdge) {
    DibPtr image = MakeStageImage(41, 41, 32);
    DibPtr result = RunStage(image.get(), "ConcentricRings", {50, 100, 1, 100, 0}, AlphaRun());
    ASSERT_NE(result, nullptr);
    // Radius 50 % of 20 pixels: A = r / 10.
    for (int32_t r = 0; r < 9; ++r) {
        EXPECT_NEAR(PixelAt(result.get(), 20 + r, 20).red, std::floor(r / 10.0 * 255.0), 1) << r;
    }
    // Column 31 is 11 pixels from the centre, just past the 10-pixel edge, and the corner is
    // farther still. Both must stay transparent black.
    EXPECT_TRUE(IsBackground(PixelAt(result.get(), 31, 20)));
    EXPECT_TRUE(IsBackground(PixelAt(result.get(), 0, 0)));
}

// Pixels that the shifted disc covers read red 0, and disc pixels it misses read 128. For side 0
// the centre and the left point (2, 20) are covered while (38, 20) and (20, 38) are not; side 1
// swaps the horizontal pair.
TEST_F(GreyMaskTest, CrescentIsGreyOnlyWhereTheShiftedDiscMisses) {
    DibPtr image = MakeStageImage(41, 41, 32);
    DibPtr left = RunStage(image.get(), "CrescentMask", {100, 0}, AlphaRun());
    DibPtr right = RunStage(image.get(), "CrescentMask", {100, 1}, AlphaRun());
    // The shifted disc sits up and to the left (side 0) or right.
    EXPECT_EQ(PixelAt(left.get(), 20, 20).red, 0);
    EXPECT_EQ(PixelAt(left.get(), 38, 20).red, 128);
    EXPECT_EQ(PixelAt(left.get(), 2, 20).red, 0);
    EXPECT_EQ(PixelAt(left.get(), 20, 38).red, 128);
    EXPECT_EQ(PixelAt(right.get(), 2, 20).red, 128);
    EXPECT_EQ(PixelAt(right.get(), 38, 20).red, 0);
    // Outside the disc: black, not transparent.
    const DibPixel corner = PixelAt(left.get(), 0, 0);
    EXPECT_EQ(corner.red, 0);
    EXPECT_NE(corner.alpha, 0);
}

// A second argument of -5 falls below radius one and must leave the whole 31 x 23 picture as
// background.
TEST_F(GreyMaskTest, SteppedBandsBelowRadiusOneAndUnknownShapes) {
    DibPtr image = MakeStageImage(31, 23, 32);
    DibPtr none = RunStage(image.get(), "SteppedShapeBands", {2, -5, 4}, AlphaRun());
    EXPECT_EQ(CountWhere(none.get(), 31, 23, IsBackground), 31 * 23);
    // A shape outside 0..3 measures like the circle.
    DibPtr circle = RunStage(image.get(), "SteppedShapeBands", {0, 90, 4}, AlphaRun());
    DibPtr unknown = RunStage(image.get(), "SteppedShapeBands", {17, 90, 4}, AlphaRun());
    EXPECT_TRUE(SameBlock(circle.get(), unknown.get()));
    // The innermost band rises from 60.
    EXPECT_EQ(PixelAt(circle.get(), 15, 11).red, 60);
}

// Without the grow flag, every row must mirror about column 20: column x against column 40 - x for
// x in 0..19. Requiring more than 20 lit pixels in the left half stops a blank picture from
// passing the symmetry check.
TEST_F(GreyMaskTest, StackedRingsWithoutGrowStayOnTheAxis) {
    DibPtr image = MakeStageImage(41, 41);
    // Funnel, no grow: every ring centred on the middle column, upright.
    DibPtr straight = RunStage(image.get(), "StackedRingArcs", {40, 150, 0, 5, 1, 0}, SeededRun(11));
    int32_t lit = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            EXPECT_EQ(PixelAt(straight.get(), x, y).red, PixelAt(straight.get(), 40 - x, y).red) << x << "," << y;
            lit += PixelAt(straight.get(), x, y).red > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20);
    // The grow flag walks the rings sideways.
    DibPtr grown = RunStage(image.get(), "StackedRingArcs", {40, 150, 0, 5, 1, 1}, SeededRun(11));
    bool symmetric = true;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            symmetric = symmetric && PixelAt(grown.get(), x, y).red == PixelAt(grown.get(), 40 - x, y).red;
        }
    }
    // One mismatched pair anywhere in the picture is enough; the flag folds all pairs into a
    // single check.
    EXPECT_FALSE(symmetric);
}

// The three runs share seed 3 and differ only in the spike argument. With -100, more than 10000 of
// the 25921 pixels are lit, and with 0 none are. With -30 the lit count must be 30 percent of the
// -100 count, within 4 points; for example 3000 of 10000 passes and 2500 does not.
TEST_F(GreyMaskTest, NegativeSpikesSpeckleTheirShareOfTheRing) {
    DibPtr image = MakeStageImage(161, 161);
    // Has no captures, so it converts to the function pointer that CountWhere takes.
    auto lit = [](const DibPixel& p) { return p.red > 0; };
    DibPtr all = RunStage(image.get(), "SpikedRing", {100, -100, 0, 50, -1}, SeededRun(3));
    DibPtr some = RunStage(image.get(), "SpikedRing", {100, -30, 0, 50, -1}, SeededRun(3));
    DibPtr none = RunStage(image.get(), "SpikedRing", {100, 0, 0, 50, -1}, SeededRun(3));
    const int32_t full = CountWhere(all.get(), 161, 161, lit);
    const int32_t part = CountWhere(some.get(), 161, 161, lit);
    EXPECT_EQ(CountWhere(none.get(), 161, 161, lit), 0);
    EXPECT_GT(full, 10000);
    EXPECT_NEAR(static_cast<double>(part) / full, 0.30, 0.04);
}

// One disc of size 20 on orbit 0 sits at the centre, so (20, 20) is white and (20, 0), 20 pixels
// away, is black. Two discs of size 1 on orbit 80 leave the centre black unless the last argument
// links them; then the link passes through (20, 20) in white.
TEST_F(GreyMaskTest, OrbitDiscsDrawIntoTheWorkingImageWithLinks) {
    DibPtr image = MakeStageImage(41, 41);
    // One disc at the centre: full white there, fading out.
    DibPtr one = RunStage(image.get(), "OrbitDiscs", {20, 0, 100, 0, 1, 0});
    EXPECT_EQ(PixelAt(one.get(), 20, 20).red, 255);
    EXPECT_EQ(PixelAt(one.get(), 20, 0).red, 0);
    // Two tiny discs above and below the centre, linked on the last line.
    DibPtr apart = RunStage(image.get(), "OrbitDiscs", {1, 80, 100, 0, 2, 0});
    DibPtr linked = RunStage(image.get(), "OrbitDiscs", {1, 80, 100, 0, 2, 1});
    EXPECT_EQ(PixelAt(apart.get(), 20, 20).red, 0);
    const DibPixel middle = PixelAt(linked.get(), 20, 20);
    EXPECT_EQ(middle.red, 255);
    EXPECT_EQ(middle.green, 255);
}
