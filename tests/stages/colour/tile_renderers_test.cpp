/*
 * Tests three tile renderers, "PinArtTiles", "RandomTileRotation" and "RingMosaicTiles", through
 * ColourStageTest's Run. Results are read with AllPixels as row-major vectors indexed y * width +
 * x. The tests check exact pin shading values, angle-zero tiles, one-pixel-high images, that rings
 * never darken, and tile sides below one.
 */
#include <gtest/gtest.h>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class TileRenderers : public ColourStageTest {};

// An integer luma with weights summing to 1000, so white scores 255000. Comparing these sums
// avoids rounding from a division.
int32_t Weighted(const DibPixel& p) { return 299 * p.red + 587 * p.green + 114 * p.blue; }

TEST_F(TileRenderers, ABlackTileStillGetsAOnePixelShaftAndAFullHead) {
    DibPtr image = MakeImage(16, 16, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    DibPtr out = Run(image.get(), "PinArtTiles", {16, 100});
    ASSERT_NE(out, nullptr);
    const auto pixels = AllPixels(out.get());
    // Head centre near column 7, row 16 + 3 - 4 - 1: ((1 - r) 191 + 64) 0.75 with r = 0.2287.
    const DibPixel& head = pixels[14 * 16 + 7];
    // Red and green are checked at the same value because the black input gives the head no colour
    // bias.
    EXPECT_EQ(head.red, 158);
    EXPECT_EQ(head.green, 158);
    // Away from pin and head the black stays.
    EXPECT_EQ(pixels[0].red, 0);
}

TEST_F(TileRenderers, BrightTilesGetLongShadedShafts) {
    DibPtr image = MakeImage(16, 16, 24, [](int32_t, int32_t) { return Rgb(255, 255, 255); });
    DibPtr out = Run(image.get(), "PinArtTiles", {16, 100});
    ASSERT_NE(out, nullptr);
    const auto pixels = AllPixels(out.get());
    // n = 16; row 10 is k = 6: 255 + trunc((30 + 224 (6/16)^4 - 255) 0.75).
    EXPECT_EQ(pixels[10 * 16 + 11].red, 90);
    // Column 2 lies outside the shaft, so the white input stays at 255 there.
    EXPECT_EQ(pixels[10 * 16 + 2].red, 255);  // left of the shaft
}

TEST_F(TileRenderers, AnglesOfZeroDrawUprightTilesWithAFadingWhiteEdge) {
    DibPtr image = MakeNoiseImage(9, 9, 32, 5);
    DibPtr out = Run(image.get(), "RandomTileRotation", {9, 0});
    ASSERT_NE(out, nullptr);
    const auto pixels = AllPixels(out.get());
    const auto source = AllPixels(image.get());
    // At angle 0 the middle of the single 9 by 9 tile is copied unchanged, while column 0 and
    // pixel (0, 0) are forced to 255 by the edge.
    EXPECT_TRUE(SameColour(pixels[4 * 9 + 4], source[4 * 9 + 4]));
    EXPECT_EQ(pixels[4 * 9 + 0].red, 255);
    EXPECT_EQ(pixels[0].blue, 255);
}

TEST_F(TileRenderers, OnePixelHighTilesTakeNoOffsetAcross) {
    DibPtr image = MakeNoiseImage(9, 1, 32, 8);
    DibPtr out = Run(image.get(), "RandomTileRotation", {9, 0});
    ASSERT_NE(out, nullptr);
    const auto pixels = AllPixels(out.get());
    const auto source = AllPixels(image.get());
    // A 9 by 1 image must still copy its middle pixel unchanged.
    EXPECT_TRUE(SameColour(pixels[4], source[4]));
}

TEST_F(TileRenderers, RingsNeverDarkenAndShowTheBrightenedAverage) {
    DibPtr image = MakeImage(24, 24, 24, [](int32_t x, int32_t y) { return Rgb(x * 4, 40, y * 3); });
    DibPtr out = Run(image.get(), "RingMosaicTiles", {8, 0});
    ASSERT_NE(out, nullptr);
    const auto pixels = AllPixels(out.get());
    const auto source = AllPixels(image.get());
    int32_t changed = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Every pixel is compared, so a single darker pixel anywhere fails the test.
        EXPECT_GE(Weighted(pixels[i]), Weighted(source[i]));
        changed += SameColour(pixels[i], source[i]) ? 0 : 1;
    }
    // This guards against a pass where the stage returns the image untouched.
    EXPECT_GT(changed, 0);
}

TEST_F(TileRenderers, TileSidesBelowOneStillDrawTiles) {
    DibPtr image = MakeImage(5, 5, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    // A tile side of 0 must still draw instead of failing.
    DibPtr out = Run(image.get(), "RingMosaicTiles", {0, 0});
    ASSERT_NE(out, nullptr);
    const auto pixels = AllPixels(out.get());
    // One-pixel tiles of black brighten to 32; each ring is its own pixel at most.
    for (const DibPixel& p : pixels) EXPECT_LE(p.red, 32);
}

}  // namespace
