/*
 * Checks the BurstRays, HaloRing, RotatedEllipseRings and RandomThinRings light generators.
 * Colours are passed as HueCode values and decoded with DecodeColourSpec when a test needs exact
 * channel bytes. IsGrey tests for equal channels, which tells pure lightness apart from added hue.
 * Most runs fix the seed with SeededRun so that pictures can be compared with SameBlock, and alpha
 * runs check the transparent background on degenerate arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class LightRingTest : public StageTest {};

bool IsGrey(const DibPixel& p) { return p.blue == p.green && p.green == p.red; }

}  // namespace

// Radius 50 percent of the half width 20 gives 10, so every pixel 10 or more from (20, 20) must be
// black. Requiring more than 100 painted pixels inside rules out an empty picture.
TEST_F(LightRingTest, BurstRaysWithoutMixAreTheBaseColourInLightnessOnly) {
    DibPtr image = MakeStageImage(41, 41);
    // Base hue -1 is grey 128; mix 0 keeps every ray at the base colour.
    DibPtr result = RunStage(image.get(), "BurstRays", {50, 12, -1, 0, 60}, SeededRun(113 * 3));
    ASSERT_NE(result, nullptr);
    int32_t painted = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            ASSERT_TRUE(IsGrey(p)) << x << "," << y;
            const double r = std::hypot(x - 20.0, y - 20.0);
            if (r >= 10.0) {
                EXPECT_EQ(p.red, 0) << x << "," << y;  // background outside the radius
            }
            painted += p.red != 0;
        }
    }
    EXPECT_GT(painted, 100);
    // Variation 0: every ray is exactly 128, so the falloff alone sets the level.
    result = RunStage(image.get(), "BurstRays", {50, 12, -1, 0, 0}, SeededRun(5));
    // At (25, 20), 5 of 10 pixels out, o = (1 - 0.5) * 8 / 7 = 0.5714 and o^4 = 0.1066, so red
    // must be int(128 * 0.1066) = 13.
    const double o = (1.0 - 5.0 / 10.0) * 8.0 / 7.0;
    EXPECT_EQ(PixelAt(result.get(), 25, 20).red, static_cast<int32_t>(128 * (o * o) * (o * o)));
    EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 255);  // the white core
}

// Radius 0 must leave the middle pixel transparent black in the alpha run.
TEST_F(LightRingTest, BurstRaysDegenerateArgumentsPaintBackground) {
    DibPtr image = MakeStageImage(15, 9, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "BurstRays", {0, 8, 40, 50, 10}, alpha);
    ASSERT_NE(result, nullptr);
    const DibPixel p = PixelAt(result.get(), 7, 4);
    EXPECT_EQ(p.alpha, 0);
    EXPECT_EQ(p.red | p.green | p.blue, 0);
    // Fewer than one ray counts as one ray.
    DibPtr none = RunStage(image.get(), "BurstRays", {100, 0, 40, 50, 10}, SeededRun(9));
    DibPtr one = RunStage(image.get(), "BurstRays", {100, 1, 40, 50, 10}, SeededRun(9));
    EXPECT_TRUE(SameBlock(none.get(), one.get()));
}

// Ring 0 leaves only the white core. The centre (15, 15) is white, and four points between 12 and
// about 21 pixels away must be all-zero.
TEST_F(LightRingTest, HaloRingWithoutRingIsAWhiteCoreOnBlack) {
    DibPtr image = MakeStageImage(31, 31);
    DibPtr result = RunStage(image.get(), "HaloRing", {10, 0, 100, 100, HueCode(0, 100, 50)}, SeededRun(7));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 15, 15), DibPixel{255, 255, 255, 0, 0, 0}));
    for (const auto& [x, y] : {std::pair{0, 0}, {30, 15}, {15, 3}, {25, 25}}) {
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), DibPixel{})) << x << "," << y;
    }
    // With a ring the spokes add colour somewhere outside the core.
    result = RunStage(image.get(), "HaloRing", {10, 80, 100, 100, HueCode(0, 100, 50)}, SeededRun(7));
    int32_t coloured = 0;
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 31; ++x) coloured += !IsGrey(PixelAt(result.get(), x, y));
    }
    EXPECT_GT(coloured, 0);
}

TEST_F(LightRingTest, OneEllipseRingUsesDivisorOneAndHalfTheSpread) {
    DibPtr image = MakeStageImage(41, 41);
    // Spread 180 with one ring: offset -90, so the hue turns by 180 to cyan.
    DibPtr result = RunStage(image.get(), "RotatedEllipseRings", {90, 100, 0, 180, 1, HueCode(0, 100, 50), 0});
    ASSERT_NE(result, nullptr);
    int32_t lit = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            // The hue turned to cyan leaves red at 0 and green equal to blue on every pixel.
            ASSERT_EQ(p.red, 0) << x << "," << y;
            ASSERT_EQ(p.green, p.blue) << x << "," << y;
            lit += p.green != 0;
        }
    }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(PixelAt(result.get(), 20, 20).green, 0);  // inside the band's hole
    // 16 pixels out on the round ring of radius 18: the band's weight there.
    const double w = 1.0 - std::fabs(((16.0 / 18.0 - 0.75) * 4.0 - 0.5) * 2.0);
    const uint32_t cyan = DecodeColourSpec(HueCode(180, 100, 50));
    EXPECT_EQ(PixelAt(result.get(), 20 + 16, 20).green, static_cast<int32_t>(w * (((cyan >> 8) & 0xFF) / 255.0) * 255.0));
}

TEST_F(LightRingTest, ZeroRadiusOrAspectGivesNoRings) {
    DibPtr image = MakeStageImage(21, 21, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    // Radius 0, or aspect 0, with four rings must leave the centre transparent and (3, 10) without
    // green.
    for (const auto& [r, q] : {std::pair{0, 100}, {80, 0}}) {
        DibPtr result = RunStage(image.get(), "RotatedEllipseRings", {r, q, 0, 30, 4, HueCode(0, 100, 50), 0}, alpha);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(PixelAt(result.get(), 10, 10).alpha, 0);
        EXPECT_EQ(PixelAt(result.get(), 3, 10).green, 0);
    }
}

// Radius 0 must draw what radius 1 draws under seed 11. With radius 90, at least one of the 101 x
// 101 sampled pixels must be lit, while a central disc of radius 0.1 * 0.9 * 150 * 0.95 * 0.9,
// about 11.5 pixels, stays without red.
TEST_F(LightRingTest, ThinRingRadiusBelowOneCountsAsOne) {
    DibPtr image = MakeStageImage(301, 301);
    DibPtr zero = RunStage(image.get(), "RandomThinRings", {6, 0, 50, 0}, SeededRun(11));
    DibPtr one = RunStage(image.get(), "RandomThinRings", {6, 1, 50, 0}, SeededRun(11));
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(SameBlock(zero.get(), one.get()));
    DibPtr wide = RunStage(image.get(), "RandomThinRings", {6, 90, 50, 0}, SeededRun(11));
    int32_t lit = 0;
    for (int32_t y = 0; y < 301; y += 3) {
        for (int32_t x = 0; x < 301; x += 3) {
            const DibPixel p = PixelAt(wide.get(), x, y);
            lit += (p.red | p.green | p.blue) != 0;
            if (std::hypot(x - 150.0, y - 150.0) < 0.1 * 0.9 * 150 * 0.95 * 0.9) {
                ASSERT_EQ(p.red, 0);
            }
        }
    }
    EXPECT_GT(lit, 0);
}
