/*
 * Tests the light stages LightSourceGlow, RadialBeams, LightLeakRainbow and AuroraCurtains on the
 * stage pattern image. Each stage is run through RunStage and its output is compared with the
 * engine's background pixel, with itself under the same seed, or with fixed grey levels. The
 * background is read from the engine only after a run.
 */
#include <cstdlib>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class LightSourceTest : public StageTest {};

// True when all three colour channels are equal; alpha and the other fields are ignored.
bool IsGrey(const DibPixel& p) { return p.red == p.green && p.green == p.blue; }

}  // namespace

TEST_F(LightSourceTest, PlainLightIsGreyAtTheOffsetPlusTheGainHalved) {
    DibPtr image = MakeStageImage(31, 31);
    // Point light, exponent 1: at the centre L = P[0] = 0, so the level is
    // (O + G) / 2 = (0 + 256) / 2, clamped to the byte.
    DibPtr out = RunStage(image.get(), "LightSourceGlow", {1, 100, 50, 100, 0, 0, -1, 100, 0});
    ASSERT_NE(out, nullptr);
    const DibPixel centre = PixelAt(out.get(), 15, 15);
    EXPECT_EQ(centre.red, 128);
    // Every pixel of the plain light is grey, not only the centre.
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 31; ++x) ASSERT_TRUE(IsGrey(PixelAt(out.get(), x, y)));
    }
    // Outside the light L = P[1000] = 1 - (2 - 2) ... = 1: only the offset is left.
    DibPtr lifted = RunStage(image.get(), "LightSourceGlow", {1, 10, 50, 100, 0, 0, -1, 100, 100});
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(PixelAt(lifted.get(), 0, 0).red, 128);
    // Ray lights draw the same rays for one seed.
    DibPtr rays = RunStage(image.get(), "LightSourceGlow", {2, 100, 0x80032, 100, 0, 50, -1, 100, 0}, SeededRun(3));
    DibPtr again = RunStage(image.get(), "LightSourceGlow", {2, 100, 0x80032, 100, 0, 50, -1, 100, 0}, SeededRun(3));
    ASSERT_NE(rays, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SameColours(rays.get(), again.get(), 31, 31));
}

TEST_F(LightSourceTest, OneBeamIsWhiteAndNoBeamsLeaveTheBackground) {
    DibPtr image = MakeStageImage(31, 31);
    // The first argument is the beam count; a count of 0 must leave every pixel at the background.
    DibPtr one = RunStage(image.get(), "RadialBeams", {1, 50, 100, 0, -1});
    DibPtr none = RunStage(image.get(), "RadialBeams", {0, 50, 100, 0, -1});
    DibPtr zeroMode = RunStage(image.get(), "RadialBeams", {1, 50, 100, 0, 0});
    ASSERT_NE(one, nullptr);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(zeroMode, nullptr);
    const DibPixel background = engine->backgroundPixel;
    bool lit = false;
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            ASSERT_TRUE(SameColour(PixelAt(none.get(), x, y), background));
            const DibPixel p = PixelAt(one.get(), x, y);
            if (!SameColour(p, background)) {
                lit = true;
            }
        }
    }
    EXPECT_TRUE(lit);
    // With one beam the centre pixel is white.
    EXPECT_EQ(PixelAt(one.get(), 15, 15).red, 255);
    EXPECT_TRUE(IsGrey(PixelAt(one.get(), 15, 15)));
    // Mode 0 fades nothing, like mode -1.
    EXPECT_TRUE(SameColours(one.get(), zeroMode.get(), 31, 31));
}

TEST_F(LightSourceTest, LightLeakPaintsItsRingOverTheBackground) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr out = RunStage(image.get(), "LightLeakRainbow", {50, 30, 0, 100, 100, (360 << 16) | (100 << 8) | 50, 0});
    ASSERT_NE(out, nullptr);
    const DibPixel background = engine->backgroundPixel;
    int32_t painted = 0;
    for (int32_t y = 0; y < 41; ++y) {
        // The bool from the comparison adds 1 for each painted pixel.
        for (int32_t x = 0; x < 41; ++x) painted += !SameColour(PixelAt(out.get(), x, y), background);
    }
    EXPECT_GT(painted, 0);
}

TEST_F(LightSourceTest, AuroraLeavesTheBackgroundOutsideTheCurtain) {
    DibPtr image = MakeStageImage(41, 41);
    // With seed 2 the corner stays background while the centre is inside the curtain.
    DibPtr out = RunStage(image.get(), "AuroraCurtains", {50, 50, 0, 0, 0, 30, 120, 100}, SeededRun(2));
    ASSERT_NE(out, nullptr);
    const DibPixel background = engine->backgroundPixel;
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 0, 0), background));
    EXPECT_FALSE(SameColour(PixelAt(out.get(), 20, 20), background));
}
