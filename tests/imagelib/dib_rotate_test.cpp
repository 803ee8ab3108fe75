/*
 * Tests quarter-turn and any-angle rotation of packed images by checking each result's size, depth
 * and where pixels land. Turned maps a source coordinate to its clockwise destination and is the
 * reference for the quarter-turn test. DibRotate90 in turn is the reference for DibRotate on whole
 * turns. Any-angle results are checked through canvas size, transparent corners and sampled
 * colours.
 */
#include "imagelib/dib_rotate.h"

#include <cmath>
#include <cstring>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

// Adds nothing to the shared fixture; it only names the suite.
class DibRotateTest : public WholeImageTest {};

// Where source pixel (x, y) of a w x h image lands after a clockwise turn.
void Turned(int32_t angle, int32_t w, int32_t h, int32_t x, int32_t y, int32_t* tx, int32_t* ty) {
    // For 90 on a 4 x 3 image, source (0, 0) lands at (2, 0): the top-left pixel becomes the top
    // right of the 3-wide result.
    switch (angle) {
    // At 90 the source's bottom row (y = h - 1) becomes the left column (tx = 0).
    case 90: *tx = h - 1 - y; *ty = x; break;
    case 180: *tx = w - 1 - x; *ty = h - 1 - y; break;
    case 270: *tx = y; *ty = w - 1 - x; break;
    // Any other angle, 0 included, leaves the coordinate as it is, so the 0 pass of the test
    // checks an unchanged copy.
    default: *tx = x; *ty = y; break;
    }
}

TEST_F(DibRotateTest, QuarterTurnsMoveEveryPixelClockwise) {
    DibPtr image = MakeImage(4, 3, 24);
    FillPositions(image.get());
    for (const int32_t angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(angle);
        DibPtr turned(DibRotate90(image.get(), angle));
        ASSERT_TRUE(turned);
        const DibInfo info = InfoOf(turned.get());
        // angle % 180 is nonzero only for 90 and 270, where the 4 x 3 source becomes 3 x 4.
        EXPECT_EQ(info.width, angle % 180 ? 3 : 4);
        EXPECT_EQ(info.height, angle % 180 ? 4 : 3);
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                int32_t tx, ty;
                Turned(angle, 4, 3, x, y, &tx, &ty);
                // FillPositions gives each pixel a colour taken from its position, so a match
                // shows that this very pixel moved to (tx, ty).
                EXPECT_EQ(ColourAt(turned.get(), tx, ty), PositionColour(x, y));
            }
        }
    }
}

TEST_F(DibRotateTest, QuarterTurnRejectsOtherAngles) {
    DibPtr image = MakeImage(2, 2, 24);
    // Only 0, 90, 180 and 270 are accepted; -90 is rejected even though it is the same turn as
    // 270.
    EXPECT_EQ(DibRotate90(image.get(), 45), nullptr);
    EXPECT_EQ(DibRotate90(image.get(), -90), nullptr);
}

TEST_F(DibRotateTest, QuarterTurnKeepsPaletteAndWidensSixteenBits) {
    // 248 and 8 are multiples of 8, so the colour fits 5 bits per channel and survives the 15-bit
    // source exactly.
    DibPtr sixteen = MakeImage(2, 3, 15);
    SetColour(sixteen.get(), 0, 0, Rgba{248, 0, 8});
    DibPtr turned(DibRotate90(sixteen.get(), 90));
    ASSERT_TRUE(turned);
    EXPECT_EQ(InfoOf(turned.get()).bitCount, 24);
    // Pixel (0, 0) of the 2 x 3 image at 90 goes to (h - 1 - y, x) = (2, 0), and the result is
    // widened to 24 bits.
    EXPECT_EQ(ColourAt(turned.get(), 2, 0), (Rgba{248, 0, 8}));

    DibPtr paletted = MakeImage(3, 2, 2, kDibCreateColourCount);
    const uint8_t rgba[8] = {0, 0, 0, 0, 255, 128, 0, 0};
    DibSetPalette(paletted.get(), 0, 2, rgba);
    // Index 1 at (2, 1) of the 3 x 2 image; at 270 it lands at (y, w - 1 - x) = (1, 0).
    SetColour(paletted.get(), 2, 1, Rgba{}, 1);
    DibPtr turnedPaletted(DibRotate90(paletted.get(), 270));
    ASSERT_TRUE(turnedPaletted);
    // A paletted image keeps its bit depth and its palette, so both the key and the colour it maps
    // to can be checked.
    EXPECT_EQ(InfoOf(turnedPaletted.get()).bitCount, 1);
    EXPECT_EQ(ReadPixel(turnedPaletted.get(), 1, 0).key, 1);
    EXPECT_EQ(ColourAt(turnedPaletted.get(), 1, 0), (Rgba{255, 128, 0}));
}

TEST_F(DibRotateTest, WholeTurnsWithEnlargeGoThroughQuarterTurns) {
    DibPtr image = MakeImage(5, 2, 24);
    FillPositions(image.get());
    struct Case {
        double angle;
        int32_t quarter;
    };
    // 450 and 540 reduce to 90 and 180, and -90 to 270; with enlarge set, these must match
    // DibRotate90 pixel for pixel and stay 24-bit.
    for (const Case c : {Case{450, 90}, Case{-90, 270}, Case{0, 0}, Case{540, 180}}) {
        SCOPED_TRACE(c.angle);
        DibPtr viaRotate(DibRotate(image.get(), c.angle, 1));
        DibPtr direct(DibRotate90(image.get(), c.quarter));
        ASSERT_TRUE(viaRotate);
        EXPECT_EQ(InfoOf(viaRotate.get()).bitCount, 24);
        ExpectSamePixels(viaRotate.get(), direct.get());
    }
}

TEST_F(DibRotateTest, AnyAngleEnlargesCanvasWithTransparentCorners) {
    DibPtr image = MakeImage(20, 10, 24);
    Fill(image.get(), Rgba{200, 50, 25});
    DibPtr turned(DibRotate(image.get(), 45, 1));
    ASSERT_TRUE(turned);
    const DibInfo info = InfoOf(turned.get());
    // The any-angle result is 32-bit so the area outside the turned image can be transparent.
    EXPECT_EQ(info.bitCount, 32);
    // Corners (+-9.5, +-4.5) turned by 45 degrees reach +-9.9 in both
    // directions: ceil(9.9) - floor(-9.9) = 20, about (20 + 10) / sqrt(2).
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(info.height, 20);
    EXPECT_NEAR(info.width, (20 + 10) / std::sqrt(2.0), 1.5);
    // (0, 0) and (19, 19) lie outside the turned 20 x 10 rectangle and read as clear black; the
    // centre (10, 10) keeps the fill at full alpha.
    EXPECT_EQ(ColourAt(turned.get(), 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ColourAt(turned.get(), 19, 19), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ColourAt(turned.get(), 10, 10), (Rgba{200, 50, 25, 255}));
}

TEST_F(DibRotateTest, WithoutEnlargeCanvasKeepsSourceSize) {
    DibPtr image = MakeImage(6, 4, 8);
    // Unlike the enlarged whole turns, this result keeps the 6 x 4 source size though a 90-degree
    // turn would swap the sides, and it is 32-bit even from an 8-bit source.
    DibPtr turned(DibRotate(image.get(), 90, 0));
    ASSERT_TRUE(turned);
    const DibInfo info = InfoOf(turned.get());
    EXPECT_EQ(info.width, 6);
    EXPECT_EQ(info.height, 4);
    EXPECT_EQ(info.bitCount, 32);
}

TEST_F(DibRotateTest, AnyAngleTurnsClockwise) {
    // A 3 x 3 image with one red pixel right of the centre: a 90-degree turn
    // through the bilinear path puts it below the centre.
    DibPtr image = MakeImage(3, 3, 24);
    Fill(image.get(), Rgba{0, 0, 255});
    // Red at (2, 1) turned by 90 about the centre should land at (3 - 1 - 1, 2) = (1, 2).
    SetColour(image.get(), 2, 1, Rgba{255, 0, 0});
    DibPtr turned(DibRotateAny(image.get(), 90, 0));
    ASSERT_TRUE(turned);
    // The degree factor is not exactly pi / 180, so samples land a hair off
    // the pixel centres.
    const Rgba below = ColourAt(turned.get(), 1, 2);
    // The 250 and 5 bounds allow for the slight bleed from sampling off the pixel centres.
    EXPECT_GE(below.red, 250);
    EXPECT_LE(below.blue, 5);
    // The old position right of the centre must now read mostly blue.
    const Rgba right = ColourAt(turned.get(), 2, 1);
    EXPECT_LE(right.red, 5);
    EXPECT_GE(right.blue, 250);
}

}  // namespace
