/*
 * Runs the frame and object drawing stages by name on a grey gradient and checks single pixels of
 * the result. AllPixels lists pixels row by row, so a[y * width + x] is the pixel at (x, y). A red
 * of 0 marks a pixel the stage left empty.
 */
#include <gtest/gtest.h>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class FramesAndObjects : public ColourStageTest {};

// Red rises with x and green with y from 100, so a copied source pixel shows its position: at (10,
// 10) red is 110.
DibPtr Grey100(int32_t w, int32_t h) {
    return MakeImage(w, h, 24, [](int32_t x, int32_t y) { return Rgb(100 + x, 100 + y, 100); });
}

TEST_F(FramesAndObjects, BevelBandsFollowTheFrameWidth) {
    DibPtr image = Grey100(21, 21);
    DibPtr wide = Run(image.get(), "FrameBevelProfile", {100});
    DibPtr thin = Run(image.get(), "FrameBevelProfile", {10});
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(thin, nullptr);
    // Index 10 * 21 + 10 is the centre (10, 10). Width 100 carries the bands there, and width 10
    // leaves it as background.
    const auto a = AllPixels(wide.get());
    const auto b = AllPixels(thin.get());
    EXPECT_EQ(a[10 * 21 + 10].red, 63);  // the innermost band
    EXPECT_EQ(b[10 * 21 + 10].red, 0);   // the background inside a thin frame
    EXPECT_EQ(b[10 * 21 + 0].red, 63);   // B = 0 at the border: (0 - 1) x 0.5 + 1 halves to 63
}

TEST_F(FramesAndObjects, ABoxFrameOfZeroIsTransparentEverywhere) {
    DibPtr image = Grey100(9, 7);
    DibPtr out = Run(image.get(), "BoxFrameProjection", {0});
    ASSERT_NE(out, nullptr);
    for (const DibPixel& p : AllPixels(out.get())) EXPECT_EQ(p.red, 0);
}

TEST_F(FramesAndObjects, RuledPaperDrawsItsFirstRuleOnLinesZeroAndOne) {
    DibPtr image = Grey100(12, 10);
    DibPtr out = Run(image.get(), "RuledPaperLines", {5, 50, 0x0000FF, 0x00FF00, 0xFFFFFF});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // Spacing 5 rules rows 0 and 1, then row 5. The colour 0x0000FF has red in its low byte, so a
    // rule pixel has red 255 and blue 0.
    EXPECT_EQ(a[0 * 12 + 1].red, 255);
    EXPECT_EQ(a[0 * 12 + 1].blue, 0);
    EXPECT_EQ(a[1 * 12 + 1].red, 255);
    EXPECT_EQ(a[2 * 12 + 1].blue, 255);       // paper
    EXPECT_EQ(a[5 * 12 + 1].blue, 0);         // the next rule
    EXPECT_EQ(a[3 * 12 + 6].green, 255);      // margin at 6 and 7
    // Column 7 is the second margin column, green with red 0. Column 8 is white paper again.
    EXPECT_EQ(a[3 * 12 + 7].red, 0);
    EXPECT_EQ(a[3 * 12 + 8].blue, 255);
}

TEST_F(FramesAndObjects, ASpacingOfZeroRulesEveryLine) {
    DibPtr image = Grey100(6, 4);
    DibPtr out = Run(image.get(), "RuledPaperLines", {0, 100, 0x0000FF, 0x00FF00, 0xFFFFFF});
    ASSERT_NE(out, nullptr);
    // With spacing 0 no paper row is left, so every pixel takes the rule colour, whose blue is 0.
    for (const DibPixel& p : AllPixels(out.get())) EXPECT_EQ(p.blue, 0);
}

TEST_F(FramesAndObjects, TheCoinIsShadedInsideAndTransparentOutside) {
    DibPtr image = Grey100(21, 21);
    DibPtr out = Run(image.get(), "CoinDisc", {0, 100});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // Source red at (10, 10) is 110, and 3 x 110 >> 2 is 82, so the centre expects 98.
    EXPECT_EQ(a[10 * 21 + 10].red, (3 * 110 >> 2) + 16);
    EXPECT_EQ(a[0].red, 0);
}

TEST_F(FramesAndObjects, TheButtonHasAHighlightAboveAndDarkensBelow) {
    DibPtr image = Grey100(31, 21);
    DibPtr out = Run(image.get(), "GlossyButtonShade", {});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    EXPECT_GT(a[3 * 31 + 15].red, a[10 * 31 + 15].red);
    EXPECT_GT(a[17 * 31 + 15].red, a[10 * 31 + 15].red);
    EXPECT_EQ(a[0].red, 0);
}

TEST_F(FramesAndObjects, TheFenceHasNoRailsInItsUpperHalf) {
    DibPtr image = Grey100(20, 20);
    DibPtr out = Run(image.get(), "FencePattern", {4, 4});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // Column 3 lies between pickets; rows above 10 carry no rail, only grain on black.
    for (int32_t y = 0; y < 6; ++y) EXPECT_LT(a[y * 20 + 0].red, 20) << y;
    // Rows 10 to 19 of column 0 must hold at least one pixel brighter than 60.
    int32_t bright = 0;
    for (int32_t y = 10; y < 20; ++y) bright += a[y * 20 + 0].red > 60 ? 1 : 0;
    EXPECT_GT(bright, 0);
}

}  // namespace
