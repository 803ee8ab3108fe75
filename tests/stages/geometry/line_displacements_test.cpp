/*
 * Tests stages that move pixels along each line of the image: sway, wind smear, tear apart, fluted
 * glass and luma extrude. Most tests run a stage on ColumnImage, whose colours record each pixel's
 * column, so the source column of a result pixel can be read back from its blue channel. Each run
 * goes through the StageTest fixture. It is either Reset, Queue and Run in turn, or a single
 * RunStage call. A seed is given where the outcome is random, and WithAlpha is added where
 * transparency must be kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class LineDisplacementTest : public StageTest {};

// Opaque, with a colour that tells the column.
DibPtr ColumnImage(int32_t width, int32_t height, int32_t depth = 24) {
    // Blue holds the column and green the row, each cast to a byte, so the exact column can only
    // be read back on images narrower than 256. Red is 3x + 1, so a pixel whose red still fits its
    // blue was copied from one source pixel rather than blended.
    return MakeImageFrom(width, height, depth, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x * 3 + 1), 200, 0, 1};
    });
}

// Takes the settings by value and returns the changed copy, so it can wrap a call such as
// SeededRun(113) directly.
StageRunSettings WithAlpha(StageRunSettings settings) {
    settings.alphaWanted = true;
    return settings;
}

}  // namespace

// Every case must give back the input exactly (tolerance 0), including a sway over a line only one
// pixel wide.
TEST_F(LineDisplacementTest, NeutralArgumentsCopyTheLine) {
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
        int32_t width;
    } const cases[] = {
        {"LineSwayStage", {4, 0}, 23},   {"LineSwayStage", {4, 100}, 1}, {"WindSmearStage", {0}, 23},
        {"TearApartStage", {0}, 23},
    };
    // Reset before each case empties the queue and restores seed 113, so no case sees the stage
    // queued by the one before.
    for (const Case& c : cases) {
        DibPtr image = ColumnImage(c.width, 13, 32);
        Reset(WithAlpha(SeededRun(113)));
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        // The label adds the width to the stage name, which tells apart the two LineSwayStage
        // cases.
        ExpectImageNear(image.get(), Run(image.get()).get(), 0, c.stage + std::to_string(c.width));
    }
}

// For width 41 an eighth is 41 / 8 = 5 by integer division, so the middle column may show any
// source column from 15 to 25.
TEST_F(LineDisplacementTest, SwayKeepsTheLineEndsAndMovesTheMiddleAtMostAnEighth) {
    DibPtr image = ColumnImage(41, 9);
    DibPtr result = RunStage(image.get(), "LineSwayStage", {3, 100}, SeededRun(226));
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, y), PixelAt(image.get(), 0, y)));
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 40, y), PixelAt(image.get(), 40, y)));
        EXPECT_LE(std::abs(PixelAt(result.get(), 20, y).blue - 20), 5) << y;
    }
}

// With argument -100 the single white pixel at x = 290 leaves a trail toward x = 0 that fades one
// level per pixel.
TEST_F(LineDisplacementTest, WindSmearsAWhitePixel255PixelsTowardTheStart) {
    DibPtr image = MakeImageFrom(300, 1, 24, [](int32_t x, int32_t) {
        return x == 290 ? DibPixel{255, 255, 255, 255, 0, 1} : DibPixel{0, 0, 0, 255, 0, 1};
    });
    DibPtr result = RunStage(image.get(), "WindSmearStage", {-100});
    ASSERT_NE(result, nullptr);
    for (int32_t x = 0; x < 300; ++x) {
        // Worked ends: x = 290 gives 255 and x = 36 gives 255 - 254 = 1. Below 36 and right of 290
        // the line stays black, so the trail covers 255 pixels.
        const int32_t expected = x > 290 || x < 36 ? 0 : 255 - (290 - x);
        ASSERT_EQ(PixelAt(result.get(), x, 0).red, expected) << x;
    }
}

TEST_F(LineDisplacementTest, TearLeavesAGapOfTheGapWidthBetweenThePushedHalves) {
    DibPtr image = ColumnImage(41, 7, 32);
    DibPtr result = RunStage(image.get(), "TearApartStage", {40}, WithAlpha(SeededRun(339)));
    ASSERT_NE(result, nullptr);
    // The push v is gap * width / 200 in integer maths, here 40 * 41 / 200 = 1640 / 200 = 8. The
    // two halves therefore leave 2 * v = 16 transparent pixels.
    const int32_t v = 40 * 41 / 200;
    for (int32_t y = 0; y < 7; ++y) {
        int32_t start = -1;
        int32_t gap = 0;
        for (int32_t x = 0; x < 41; ++x)
            if (PixelAt(result.get(), x, y).alpha == 0) {
                if (start < 0) start = x;
                ++gap;
            }
        // Transparent pixels are counted wherever they fall. With start taken as the first of
        // them, the checks below also prove the gap is one contiguous run.
        ASSERT_EQ(gap, 2 * v) << y;
        // Left of the gap each pixel came from v columns to its right, and right of the gap from v
        // columns to its left.
        for (int32_t x = 0; x < start; ++x) EXPECT_EQ(PixelAt(result.get(), x, y).blue, x + v);
        for (int32_t x = start + gap; x < 41; ++x) EXPECT_EQ(PixelAt(result.get(), x, y).blue, x - v);
    }
    // A gap of the whole line leaves nothing.
    DibPtr cleared = RunStage(image.get(), "TearApartStage", {200}, WithAlpha(SeededRun(339)));
    // A gap of 200 gives v = 200 * 41 / 200 = 41, a push as wide as the line, so every pixel must
    // be transparent.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 41; ++x) ASSERT_EQ(PixelAt(cleared.get(), x, y).alpha, 0);
}

// Row 1 is checked for each rib count. Blue below 37 means a real column was read, and red = 3 *
// blue + 1 means the pixel is an unblended copy.
TEST_F(LineDisplacementTest, FlutedGlassReadsOnlyTheLineAndTakesAtLeastTwoRibs) {
    DibPtr image = ColumnImage(37, 3);
    for (int32_t ribs : {2, 5, 16, 40}) {
        DibPtr result = RunStage(image.get(), "FlutedGlassStage", {ribs});
        ASSERT_NE(result, nullptr);
        for (int32_t x = 0; x < 37; ++x) {
            const DibPixel p = PixelAt(result.get(), x, 1);
            ASSERT_LT(p.blue, 37) << ribs;
            ASSERT_EQ(p.red, p.blue * 3 + 1) << ribs;
        }
    }
    // Rib counts of 1, 0 and -4 must each match the 2-rib result exactly, which shows that counts
    // below two are raised to two.
    DibPtr two = RunStage(image.get(), "FlutedGlassStage", {2});
    for (int32_t ribs : {1, 0, -4})
        ExpectImageNear(two.get(), RunStage(image.get(), "FlutedGlassStage", {ribs}).get(), 0, "ribs");
}

// Both 0 and a negative height must behave alike. Each of the first 11 columns shows the pixel one
// to its right, and the last column becomes opaque black.
TEST_F(LineDisplacementTest, LumaExtrudeAtHeightZeroMovesARunOnePixelAndBlackensItsEnd) {
    DibPtr image = ColumnImage(12, 2);
    for (int32_t k : {0, -5}) {
        DibPtr result = RunStage(image.get(), "LumaExtrudeStage", {k});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 11; ++x)
                EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x + 1, y))) << x;
            EXPECT_TRUE(SameColour(PixelAt(result.get(), 11, y), DibPixel{0, 0, 0, 255, 0, 1}));
        }
    }
}
