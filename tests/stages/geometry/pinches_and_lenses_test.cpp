/*
 * Tests radial warp stages: pinch, concentric ripple, nested zoom, stacked pinch, cell pinch,
 * radial collapse and ring lens. Neutral arguments must keep the picture, and degenerate counts
 * must match their nearest valid count. Other tests check exact warps on PositionImage, whose red
 * and green record each pixel's x and y scaled by kPositionRamp. ExpectSampledAt reads that record
 * back to find where the stage sampled. One clicked run moves the centre to a chosen point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

// Adds one helper to StageTest that checks which source position a warped pixel came from.
class PinchTest : public StageTest {
protected:
    // The sampled position of pixel (x, y) of a result of PositionImage.
    static void ExpectSampledAt(PackedDib* result, int32_t x, int32_t y, double sx, double sy) {
        // Red is checked against x and green against y, each within 1.5 levels of the ramped
        // value, so the sampled position may be a fraction of a pixel.
        const DibPixel p = PixelAt(result, x, y);
        EXPECT_NEAR(p.red, sx * kPositionRamp, 1.5) << x << "," << y;
        EXPECT_NEAR(p.green, sy * kPositionRamp, 1.5) << x << "," << y;
    }
};

}  // namespace

TEST_F(PinchTest, NeutralArgumentsLeaveThePicture) {
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
        bool clicked;
    } const cases[] = {
        {"PinchStage", {100, 50, 0, 4, 0, 0, 0}, false},      {"PinchStage", {80, 30, 0, 6, 3, 0, 1}, true},
        {"PinchStage", {100, 70, 0, 4, 1, 0, 0}, true},       {"ConcentricRippleStage", {100, 50, 0, 5, 4, 0, 0}, false},
        {"ConcentricRippleStage", {80, 40, 0, 5, 4, 1, 3}, true},
        {"ConcentricRippleStage", {80, 40, 0, 0, 4, 2, 2}, false},
        {"NestedZoomStage", {1}, false},                      {"NestedZoomStage", {1}, true},
        {"StackedPinchStage", {0, 0}, false},                 {"StackedPinchStage", {0, 0}, true},
        {"CellPinchStage", {3, 2, 0}, false},                 {"RingLensStage", {80, 30, 0, 50, 0, 0}, false},
    };
    DibPtr image = MakeStageImage(33, 25);
    for (const Case& c : cases) {
        // Clicked cases place the centre with ClickedRun(3000, 6500). The others use default
        // settings, so one argument list is tested both with and without a chosen centre.
        Reset(c.clicked ? ClickedRun(3000, 6500) : StageRunSettings{});
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        ExpectImageNear(image.get(), Run(image.get()).get(), 1, c.stage);
    }
}

TEST_F(PinchTest, PinchPowersSquareTheDistanceOrReachTheEdge) {
    DibPtr image = PositionImage(33, 33);
    DibPtr squared = RunStage(image.get(), "PinchStage", {100, 50, 100, 4, 0, 0, 0});
    DibPtr edge = RunStage(image.get(), "PinchStage", {100, 50, -100, 4, 0, 0, 0});
    ASSERT_NE(squared, nullptr);
    ASSERT_NE(edge, nullptr);
    for (const auto& [x, y] : {std::pair{24, 16}, std::pair{16, 6}, std::pair{21, 20}, std::pair{10, 27}}) {
        const double dx = x - 16.0;
        const double dy = y - 16.0;
        const double r = std::hypot(dx, dy) / 16.0;
        ExpectSampledAt(squared.get(), x, y, 16.0 + dx * r, 16.0 + dy * r);
        ExpectSampledAt(edge.get(), x, y, 16.0 + dx / r, 16.0 + dy / r);
    }
    // The centre samples itself at a negative power.
    ExpectSampledAt(edge.get(), 16, 16, 16.0, 16.0);
    // Outside the shape: the pixel, or the background with the flag.
    DibPtr flagged = RunStage(image.get(), "PinchStage", {50, 50, 100, 4, 0, 1, 0});
    // With the sixth argument set to 1 and a first argument of 50, the corner falls outside the
    // shape and takes engine->backgroundPixel. Without the flag, the corner of the squared run
    // keeps its own pixel.
    EXPECT_TRUE(SameColour(PixelAt(flagged.get(), 0, 0), engine->backgroundPixel));
    EXPECT_TRUE(SameColour(PixelAt(squared.get(), 0, 0), PixelAt(image.get(), 0, 0)));
}

// At amount 100 each sampled point lies on the image border along the pixel's direction from the
// centre. For example, (20, 16) reads (32, 16), (16, 10) reads (16, 0) and the diagonal (13, 13)
// reads the corner (0, 0).
TEST_F(PinchTest, CollapseAtFullAmountShowsTheBorder) {
    DibPtr image = PositionImage(33, 33);
    DibPtr result = RunStage(image.get(), "RadialCollapseStage", {100});
    ASSERT_NE(result, nullptr);
    ExpectSampledAt(result.get(), 20, 16, 32.0, 16.0);
    ExpectSampledAt(result.get(), 16, 10, 16.0, 0.0);
    ExpectSampledAt(result.get(), 13, 13, 0.0, 0.0);
    DibPtr none = RunStage(image.get(), "RadialCollapseStage", {0});
    ExpectImageNear(image.get(), none.get(), 1, "collapse 0");
}

// Zero rings or zero cells must give exactly the run with one, tolerance 0.
TEST_F(PinchTest, DegenerateCountsAndFlatHalvesKeepThePicture) {
    DibPtr image = MakeStageImage(33, 25);
    // No rings or cells count as one; both runs must match the run with one.
    DibPtr noRings = RunStage(image.get(), "ConcentricRippleStage", {100, 50, 60, 0, 4, 0, 0});
    DibPtr oneRing = RunStage(image.get(), "ConcentricRippleStage", {100, 50, 60, 1, 4, 0, 0});
    ExpectImageNear(oneRing.get(), noRings.get(), 0, "rings 0");
    DibPtr noCells = RunStage(image.get(), "CellPinchStage", {0, 0, 80});
    DibPtr oneCell = RunStage(image.get(), "CellPinchStage", {1, 1, 80});
    ExpectImageNear(oneCell.get(), noCells.get(), 0, "cells 0");
    // A centre on the top row leaves the upper half without height.
    DibPtr top = RunStage(image.get(), "StackedPinchStage", {150, 0}, ClickedRun(5000, 0));
    ASSERT_NE(top, nullptr);
    for (int32_t x = 0; x < 33; ++x) EXPECT_TRUE(SameColour(PixelAt(top.get(), x, 0), PixelAt(image.get(), x, 0))) << x;
}

TEST_F(PinchTest, RingLensBrightensItsRim) {
    DibPtr image = MakeImageFrom(41, 41, 24, [](int32_t, int32_t) { return DibPixel{40, 40, 40, 255, 0, 1}; });
    DibPtr result = RunStage(image.get(), "RingLensStage", {100, 20, 100, 50, 100, 0});
    ASSERT_NE(result, nullptr);
    // S = 0.95 lies 19 pixels from the centre: V = trunc(254.99..) = 254 there.
    EXPECT_EQ(PixelAt(result.get(), 39, 20).red, (40 + 254 * 254) / 255);
    // The centre and the pixel 17 to its right keep the flat grey of 40 unchanged.
    EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 40);
    EXPECT_EQ(PixelAt(result.get(), 20 + 17, 20).red, 40);
}
