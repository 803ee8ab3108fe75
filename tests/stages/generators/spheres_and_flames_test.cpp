#include <gtest/gtest.h>

#include <cstdint>

#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/alpha_stage_fixture.h"

namespace {

class SpheresAndFlamesTest : public AlphaStageTest {};

int32_t Luma(const DibPixel& p) { return (299 * p.red + 587 * p.green + 114 * p.blue) / 1000; }

}  // namespace

TEST_F(SpheresAndFlamesTest, SoapBubbleIsClearAtItsCentreAndKeepsTheToneCurvesLuminance) {
    DibPtr result = RunWithAlpha(41, 41, "SoapBubble", {100, 0, -1});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PixelAt(result.get(), 20, 20).alpha, 0);
    EXPECT_TRUE(IsBackground(PixelAt(result.get(), 0, 0)));
    // Mix 0: every channel through the V-curve (128..191); the rainbow
    // keeps that luminance (within the rounding of the shift and clamping
    // near white). The lower right is far from the highlight.
    for (const auto& [x, y] : {std::pair{30, 30}, {35, 22}, {22, 36}, {28, 25}}) {
        const DibPixel p = PixelAt(result.get(), x, y);
        EXPECT_GE(Luma(p), 126) << x << "," << y;
        EXPECT_LE(Luma(p), 193) << x << "," << y;
        EXPECT_GT(p.alpha, 0);
    }
    // Full mix toward white: white before the rainbow, so bright everywhere.
    DibPtr white = RunWithAlpha(41, 41, "SoapBubble", {100, 100, 200});
    EXPECT_GE(Luma(PixelAt(white.get(), 30, 30)), 240);
}

TEST_F(SpheresAndFlamesTest, TexturedGlobeAtmosphereGlowsOutsideWithAlphaZero) {
    DibPtr result = RunWithAlpha(41, 41, "TexturedGlobe", {40, 50, -1, 100, 50}, AuxRun());
    ASSERT_NE(result, nullptr);
    const DibPixel outside = PixelAt(result.get(), 20, 35);  // 15 pixels off, the globe's radius is 8
    EXPECT_EQ(outside.alpha, 0);
    EXPECT_GT(outside.red, 0);
    EXPECT_GT(PixelAt(result.get(), 20, 20).alpha, 200);
    // Without an atmosphere the outside is the background.
    DibPtr plain = RunWithAlpha(41, 41, "TexturedGlobe", {40, 50, -1, 0, 50}, AuxRun());
    EXPECT_TRUE(IsBackground(PixelAt(plain.get(), 20, 35)));
    // Without auxiliary image 1 the surface comes from the source image.
    DibPtr noAux = RunWithAlpha(41, 41, "TexturedGlobe", {40, 50, -1, 0, 50});
    EXPECT_TRUE(SameBlock(plain.get(), noAux.get()));
}

TEST_F(SpheresAndFlamesTest, LensSphereShadeIsGreyInsideAndReadsTheSourceWithoutAux) {
    DibPtr withAux = RunWithAlpha(31, 31, "LensSphereShade", {80, 1}, AuxRun());
    DibPtr withoutAux = RunWithAlpha(31, 31, "LensSphereShade", {80, 1});
    ASSERT_NE(withAux, nullptr);
    ASSERT_NE(withoutAux, nullptr);
    EXPECT_TRUE(SameBlock(withAux.get(), withoutAux.get()));
    const DibPixel p = PixelAt(withAux.get(), 17, 12);
    EXPECT_EQ(p.red, p.green);
    EXPECT_EQ(p.red, p.blue);
    EXPECT_TRUE(IsBackground(PixelAt(withAux.get(), 0, 0)));
    DibPtr none = RunWithAlpha(31, 31, "LensSphereShade", {0, 1});
    EXPECT_TRUE(IsBackground(PixelAt(none.get(), 15, 15)));
}

TEST_F(SpheresAndFlamesTest, CandleFlameIsWhiteHotAtItsCentreAndClearBelowItsBase) {
    // Glow colour black: the centre is the flame core halved by the glow.
    DibPtr result = RunWithAlpha(41, 41, "CandleFlame", {50, 40, HueCode(40, 100, 50), -1});
    ASSERT_NE(result, nullptr);
    const DibPixel centre = PixelAt(result.get(), 20, 20);
    EXPECT_EQ(centre.red, 127);
    EXPECT_EQ(centre.green, 127);
    EXPECT_EQ(centre.blue, 112);
    EXPECT_EQ(centre.alpha, 255);
    // The flame's size is 10 pixels: from 3 pixels below the centre all is
    // clear, glow included; just below the centre the base fades.
    for (int32_t y = 23; y < 41; ++y) EXPECT_TRUE(IsBackground(PixelAt(result.get(), 20, y))) << y;
    EXPECT_GT(PixelAt(result.get(), 20, 21).alpha, 0);
    EXPECT_LT(PixelAt(result.get(), 20, 21).alpha, 255);
    // Above the centre the flame reaches up.
    EXPECT_GT(PixelAt(result.get(), 20, 14).alpha, 0);
    for (const auto& args : {std::initializer_list<int32_t>{0, 40, 0, 0}, {50, 0, 0, 0}}) {
        DibPtr none = RunWithAlpha(41, 41, "CandleFlame", args);
        EXPECT_TRUE(IsBackground(PixelAt(none.get(), 20, 20)));
    }
}

TEST_F(SpheresAndFlamesTest, ScatteredStreaksKeepOneAtTheCentreInTheBaseDirection) {
    for (int32_t seed = 1; seed < 5; ++seed) {
        DibPtr result = RunWithAlpha(41, 41, "StreakShapes", {20, 50, 0, 30, 12, 0, 0}, SeededRun(113 * seed));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 255);
    }
    // One streak: a teardrop pointing down (base direction, angle 0) with a
    // tail fading upward; nothing beside it.
    DibPtr one = RunWithAlpha(41, 41, "StreakShapes", {20, 50, 0, 0, 1, 0, 0});
    EXPECT_GT(PixelAt(one.get(), 20, 22).red, 0);
    EXPECT_EQ(PixelAt(one.get(), 20, 25).red, 0);
    EXPECT_GT(PixelAt(one.get(), 20, 19).red, 0);
    EXPECT_EQ(PixelAt(one.get(), 20, 17).red, 0);
    EXPECT_EQ(PixelAt(one.get(), 26, 20).red, 0);
    // The streak writes grey only: the alpha is what the line held.
    DibPtr turned = RunWithAlpha(41, 41, "StreakShapes", {20, 50, 90, 0, 1, 0, 0});
    EXPECT_EQ(PixelAt(turned.get(), 20, 22).red, PixelAt(one.get(), 22, 20).red);
}

TEST_F(SpheresAndFlamesTest, StreakShapeCodesAboveFourAreTheTeardrop) {
    DibPtr teardrop = RunWithAlpha(31, 31, "StreakShapes", {30, 40, 10, 20, 6, 30, 0}, SeededRun(5));
    DibPtr unknown = RunWithAlpha(31, 31, "StreakShapes", {30, 40, 10, 20, 6, 30, 9}, SeededRun(5));
    DibPtr other = RunWithAlpha(31, 31, "StreakShapes", {30, 40, 10, 20, 6, 30, 4}, SeededRun(5));
    EXPECT_TRUE(SameBlock(teardrop.get(), unknown.get()));
    EXPECT_FALSE(SameBlock(teardrop.get(), other.get()));
    // Hue colouring: white cores, black where no streak lies.
    DibPtr hues = RunWithAlpha(31, 31, "StreakShapes", {30, 40, 10, 20, 6, 30, 0x08000000 | 4}, SeededRun(5));
    const DibPixel core = PixelAt(hues.get(), 15, 15);
    EXPECT_EQ(core.red, 255);
    EXPECT_EQ(core.green, 255);
    EXPECT_EQ(core.blue, 255);
}
