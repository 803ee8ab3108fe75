#include <gtest/gtest.h>

#include <cstdint>

#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/alpha_stage_fixture.h"

namespace {

constexpr int32_t kWhite = 0x00FFFFFF;

class ClothTest : public AlphaStageTest {};


}  // namespace

TEST_F(ClothTest, ClosedCurtainLeavesOnlyTheCentreColumnOpen) {
    DibPtr result = RunWithAlpha(41, 9, "CurtainDrape", {4, 0, 0, 0, HueCode(0, 80, 50), 0});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        EXPECT_TRUE(IsBackground(PixelAt(result.get(), 20, y))) << y;
        for (const int32_t x : {0, 5, 19, 21, 40}) ASSERT_EQ(PixelAt(result.get(), x, y).alpha, 255) << x << "," << y;
    }
    // Without jitter the folds lie every 40 / 4 = 10 pixels: darkest there,
    // lightest half way between.
    for (const int32_t fold : {10, 30}) {
        EXPECT_LT(PixelAt(result.get(), fold, 4).red, PixelAt(result.get(), fold - 1, 4).red) << fold;
        EXPECT_LT(PixelAt(result.get(), fold, 4).red, PixelAt(result.get(), fold + 1, 4).red) << fold;
    }
    EXPECT_GT(PixelAt(result.get(), 5, 4).red, PixelAt(result.get(), 9, 4).red);
    // Lighter at the top than at the bottom.
    EXPECT_GT(PixelAt(result.get(), 5, 0).red, PixelAt(result.get(), 5, 8).red);
    // An opening of 50 opens ten columns either side.
    DibPtr open = RunWithAlpha(41, 9, "CurtainDrape", {4, 50, 0, 0, HueCode(0, 80, 50), 0});
    EXPECT_TRUE(IsBackground(PixelAt(open.get(), 10, 4)));
    EXPECT_TRUE(IsBackground(PixelAt(open.get(), 30, 4)));
    EXPECT_EQ(PixelAt(open.get(), 9, 4).alpha, 255);
    EXPECT_EQ(PixelAt(open.get(), 31, 4).alpha, 255);
    // Zero pleats count as one; a one-pixel line reads table entry 0.
    EXPECT_NE(RunWithAlpha(41, 9, "CurtainDrape", {0, 0, 0, 0, kWhite, 1}), nullptr);
    EXPECT_NE(RunWithAlpha(1, 9, "CurtainDrape", {3, 0, 0, 0, kWhite, 1}), nullptr);
}

TEST_F(ClothTest, WeaveBandsAndCrossingsAreExact) {
    // One period 0: plain bands across x only, 64 at the edges and 128
    // inside: white darkened by 128 or not at all; gaps are background.
    DibPtr plain = RunWithAlpha(20, 5, "WeavePattern", {10, 0, 0, 0, 4, kWhite});
    ASSERT_NE(plain, nullptr);
    for (int32_t y = 0; y < 5; ++y) {
        EXPECT_EQ(PixelAt(plain.get(), 0, y).red, 127);
        EXPECT_EQ(PixelAt(plain.get(), 1, y).red, 255);
        EXPECT_EQ(PixelAt(plain.get(), 2, y).red, 255);
        EXPECT_EQ(PixelAt(plain.get(), 3, y).red, 127);
        EXPECT_EQ(PixelAt(plain.get(), 13, y).alpha, 255);
        EXPECT_TRUE(IsBackground(PixelAt(plain.get(), 5, y)));
    }
    // Both periods: at (1, 6) the vertical band passes under the
    // horizontal one: t = 63 - (2 * 64 / 6) = 42, (256 - 42*42/63) * 128 / 256.
    DibPtr cloth = RunWithAlpha(20, 20, "WeavePattern", {10, 10, 0, 0, 4, kWhite});
    const int32_t v = (256 - 42 * 42 / 63) * 128 / 256;
    EXPECT_EQ(PixelAt(cloth.get(), 1, 6).red, 255 + 2 * v - 256);
    EXPECT_TRUE(IsBackground(PixelAt(cloth.get(), 6, 6)));
    EXPECT_EQ(PixelAt(cloth.get(), 1, 1).red, 255);
}

TEST_F(ClothTest, BlindsOpeningHundredLeavesNoGapAndZeroAboutAFullSlat) {
    DibPtr open = RunWithAlpha(9, 40, "BlindSlats", {4, 100, 50, 0, kWhite});
    ASSERT_NE(open, nullptr);
    for (int32_t y = 0; y < 40; ++y) ASSERT_EQ(PixelAt(open.get(), 4, y).alpha, 255) << y;
    // Opening 0: within each slat period of 10 lines only the last line is a slat.
    DibPtr closed = RunWithAlpha(9, 40, "BlindSlats", {4, 0, 50, 0, kWhite});
    ASSERT_NE(closed, nullptr);
    int32_t slatLines = 0;
    for (int32_t y = 0; y < 40; ++y) slatLines += PixelAt(closed.get(), 4, y).alpha == 255 ? 1 : 0;
    EXPECT_EQ(slatLines, 4);
    EXPECT_EQ(PixelAt(closed.get(), 4, 9).alpha, 255);
    // Zero slats count as one; a one-line period does not divide by zero.
    EXPECT_NE(RunWithAlpha(9, 40, "BlindSlats", {0, 30, 50, 0, kWhite}), nullptr);
    EXPECT_NE(RunWithAlpha(9, 4, "BlindSlats", {8, 30, 50, 0, kWhite}), nullptr);
}

TEST_F(ClothTest, TapeAtAngleZeroLiesHorizontallyThroughTheCentre) {
    image = MakeStageImage(41, 31, 32);
    StageRunSettings settings = SeededRun(113 * 3);
    settings.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "TapeStrip", {60, 10, 0, HueCode(60, 50, 70), 50}, settings);
    ASSERT_NE(result, nullptr);
    // Half diagonal 25: half width 2.5, half length 15 give or take the torn ends.
    for (int32_t x = 16; x <= 24; ++x) EXPECT_GT(PixelAt(result.get(), x, 15).alpha, 0) << x;
    for (const int32_t y : {11, 19, 0, 30}) EXPECT_TRUE(IsBackground(PixelAt(result.get(), 20, y))) << y;
    // Width 0: no tape at all.
    DibPtr none = RunWithAlpha(41, 31, "TapeStrip", {30, 0, 0, kWhite, 50});
    for (int32_t x = 0; x < 41; ++x) ASSERT_TRUE(IsBackground(PixelAt(none.get(), x, 15))) << x;
}

TEST_F(ClothTest, FilmStripKeepsThePictureBetweenItsBands) {
    // 100 lines, size 20: bands of 10 lines, margins of 2.
    DibPtr result = RunWithAlpha(30, 100, "FilmStripBorder", {20});
    ASSERT_NE(result, nullptr);
    for (int32_t x = 2; x < 28; ++x) {
        const DibPixel p = PixelAt(result.get(), x, 50);
        ASSERT_TRUE(SameColour(p, StagePatternPixel(x, 50)) && p.alpha == StagePatternPixel(x, 50).alpha) << x;
    }
    for (const int32_t x : {0, 1, 28, 29}) EXPECT_TRUE(IsBackground(PixelAt(result.get(), x, 50))) << x;
    // Outer margin: transparent black.
    for (int32_t x = 0; x < 30; ++x) EXPECT_TRUE(IsBackground(PixelAt(result.get(), x, 0))) << x;
    // Hole row: two holes per line; pixels 10..24 are opaque white.
    for (int32_t x = 0; x < 30; ++x) {
        const DibPixel p = PixelAt(result.get(), x, 5);
        const bool hole = x >= 10 && x <= 24;
        EXPECT_EQ(p.red, hole ? 255 : 0) << x;
        EXPECT_EQ(p.alpha, hole ? 255 : 0) << x;
    }
}
