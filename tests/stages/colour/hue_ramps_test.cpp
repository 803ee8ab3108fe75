/*
 * Tests the shared level helpers, the hue ramp line and blend functions, and the AlphaShadowGlow
 * stage. The helpers and ramp functions are called directly on values or pixel arrays, while the
 * stage is run through StageTest's RunStage with settings that ask for an alpha channel. The stage
 * cases build 32-bit images whose alpha varies along the row, so each column checks one alpha
 * level against the expected arithmetic.
 */
#include <algorithm>

#include "engine/wave_shapes.h"
#include "stages/colour/hue_ramps.h"
#include "tests/support/stage_fixture.h"

namespace {

class AlphaShadowGlowTest : public StageTest {};

// Settings for runs that must keep and return alpha; without alphaWanted the alpha checks below
// would have nothing to compare.
StageRunSettings WithAlpha() {
    StageRunSettings settings;
    settings.alphaWanted = true;
    return settings;
}

}  // namespace

// The expected pairs show FoldChannel mirrors values back into 0..255 about the ends (-1 to 0, -2
// to 1, 256 to 255, 257 to 254) rather than clamping them.
TEST(SharedLevels, FoldScreenAndPowers) {
    const int32_t folds[][2] = {{-1, 0}, {-2, 1}, {0, 0}, {255, 255}, {256, 255}, {257, 254}, {100, 100}};
    for (const auto& f : folds) EXPECT_EQ(FoldChannel(f[0]), f[1]) << f[0];
    EXPECT_EQ(ScreenLevels(0, 77), 77);
    EXPECT_EQ(ScreenLevels(255, 3), 255);
    // Screen works on the inverted levels: 255 - 127 * 127 / 255 = 255 - 63 = 192 with integer
    // division.
    EXPECT_EQ(ScreenLevels(128, 128), 255 - 127 * 127 / 255);
    EXPECT_DOUBLE_EQ(PowerOf(0.5, 4), 0.0625);
    EXPECT_DOUBLE_EQ(PowerOf(0.9, 6), 0.9 * 0.9 * 0.9 * 0.9 * 0.9 * 0.9);
    EXPECT_NEAR(PowerOf(0.99, 64), 0.5255964, 1e-6);
    EXPECT_DOUBLE_EQ(PowerOf(3.0, 0), 1.0);
    EXPECT_DOUBLE_EQ(PolarTurnsOf(0, -1), 0.0);
    EXPECT_DOUBLE_EQ(PolarTurnsOf(-1, 0), 0.25);
    // MirrorFoldUnit reflects into 0..1, so 1.25 folds back to 0.75 and -0.25 to 0.25.
    EXPECT_DOUBLE_EQ(MirrorFoldUnit(0.25), 0.25);
    EXPECT_NEAR(MirrorFoldUnit(1.25), 0.75, 1e-9);
    EXPECT_NEAR(MirrorFoldUnit(-0.25), 0.25, 1e-9);
}

TEST(HueRamp, SixHuesRoundTheCircleWithoutZeroChannels) {
    DibPixel pixels[6];
    // The pixels start with marked alpha, key and inside values so the test can tell that the ramp
    // writes only the colour channels.
    for (DibPixel& p : pixels) p = DibPixel{9, 9, 9, 42, 7, 3};
    HueRampLine(pixels, 6, 0, 100, 50);
    // Six pixels take hue steps of 60 degrees; at saturation 100 and lightness 50 the off channels
    // come out as 1, never 0.
    const int32_t expected[6][3] = {{255, 1, 1}, {255, 255, 1}, {1, 255, 1}, {1, 255, 255}, {1, 1, 255}, {255, 1, 255}};
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(pixels[k].red, expected[k][0]) << k;
        EXPECT_EQ(pixels[k].green, expected[k][1]) << k;
        EXPECT_EQ(pixels[k].blue, expected[k][2]) << k;
        EXPECT_EQ(pixels[k].alpha, 42);
        EXPECT_EQ(pixels[k].key, 7);
        EXPECT_EQ(pixels[k].inside, 3);
    }
    // The start hue turns the ring; steps truncate (360 / 7 = 51 degrees).
    HueRampLine(pixels, 2, 120, 100, 50);
    // A start hue of 120 puts pure green on the first of two pixels.
    EXPECT_EQ(pixels[0].green, 255);
    EXPECT_EQ(pixels[0].red, 1);
    // A negative start hue gives white instead of a ring.
    HueRampLine(pixels, 3, -1, 100, 50);
    for (int32_t k = 0; k < 3; ++k) EXPECT_TRUE(SameColour(pixels[k], DibPixel{255, 255, 255, 0, 0, 0}));
}

TEST(HueRamp, BlendMixesTheRingWithTheGivenColour) {
    DibPixel pixels[3]{};
    // The colour word is packed from three fields by shifts of 16 and 8.
    const int32_t blue = ((240 + 360) << 16) | (100 << 8) | 50;
    HueRampBlend(pixels, 3, blue, 0);   // weight 0: the given colour alone
    for (const DibPixel& p : pixels) EXPECT_TRUE(SameColour(p, DibPixel{255, 0, 0, 0, 0, 0}));
    // At full weight the three ring pixels run blue, green, red.
    HueRampBlend(pixels, 3, blue, 100);  // full weight: the ring (red, green, blue)
    EXPECT_TRUE(SameColour(pixels[0], DibPixel{0, 0, 255, 0, 0, 0}));
    EXPECT_TRUE(SameColour(pixels[1], DibPixel{0, 255, 0, 0, 0, 0}));
    EXPECT_TRUE(SameColour(pixels[2], DibPixel{255, 0, 0, 0, 0, 0}));
}

TEST_F(AlphaShadowGlowTest, UnderModeRampAndOpaqueOperand) {
    // Alpha grows along the row; the operand is the source itself.
    DibPtr image = MakeImageFrom(16, 3, 32, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(10 * x), 50, static_cast<uint8_t>(200 - y), static_cast<uint8_t>(x * 17), 0,
                        1};
    });
    // Strength 100 leaves alpha at the source value; 250 scales it up, for example alpha 170
    // becomes 425 and is capped at 255.
    for (const int32_t strength : {100, 250}) {
        DibPtr out = RunStage(image.get(), "AlphaShadowGlow", {strength, 0, -1, 0x0000FF, 0, 0}, WithAlpha());
        ASSERT_NE(out, nullptr);
        for (int32_t x = 0; x < 16; ++x) {
            const DibPixel s = PixelAt(image.get(), x, 1);
            const DibPixel r = PixelAt(out.get(), x, 1);
            EXPECT_EQ(r.alpha, std::max<int32_t>(s.alpha, std::min(255, s.alpha * strength / 100))) << x;
            // Red colour word under the operand, weighted by its alpha.
            EXPECT_EQ(r.red, (255 * (255 - s.alpha) + s.alpha * s.red) / 255) << x;
            EXPECT_EQ(r.green, (s.alpha * s.green) / 255) << x;
        }
        // Alpha 255 at x = 15: the operand's colour stands.
        EXPECT_TRUE(SameColour(PixelAt(out.get(), 15, 1), PixelAt(image.get(), 15, 1)));
    }
}

// Mode argument 1 selects inside mode; pixels at alpha 0, 127 and 128 all reach a weight of 255
// and take the full white colour.
TEST_F(AlphaShadowGlowTest, InsideModeCountsLowAlphaAsHalf) {
    DibPtr image = MakeImageFrom(4, 1, 32, [](int32_t x, int32_t) {
        return DibPixel{100, 100, 100, static_cast<uint8_t>(x == 0 ? 0 : x == 1 ? 127 : x == 2 ? 128 : 255), 0, 1};
    });
    // Strength 100, bands 0: ramp[i] = i; index = 255 * (255 - a) / 127.
    DibPtr out = RunStage(image.get(), "AlphaShadowGlow", {100, 0, -1, 0xFFFFFF, 1, 0}, WithAlpha());
    ASSERT_NE(out, nullptr);
    const int32_t w128 = 255 * 127 / 127;
    for (int32_t x = 0; x < 3; ++x) {
        const DibPixel r = PixelAt(out.get(), x, 0);
        EXPECT_EQ(r.red, (255 * w128 + (255 - w128) * 100) / 255) << x;
    }
    // The fully opaque pixel keeps its own red of 100.
    EXPECT_EQ(PixelAt(out.get(), 3, 0).red, 100);
    EXPECT_EQ(PixelAt(out.get(), 1, 0).alpha, 127);
}

TEST_F(AlphaShadowGlowTest, BandsFoldTheRampAndAnAngleSteepensIt) {
    DibPtr image = MakeImageFrom(9, 1, 32, [](int32_t x, int32_t) {
        return DibPixel{0, 0, 0, static_cast<uint8_t>(x * 30), 0, 1};
    });
    // Operand auxiliary image 1 is absent: background, alpha from the ramp.
    DibPtr banded = RunStage(image.get(), "AlphaShadowGlow", {100, 1, -1, 0, 0, 0}, WithAlpha());
    DibPtr steep = RunStage(image.get(), "AlphaShadowGlow", {1, 0, 90, 0, 0, 0}, WithAlpha());
    ASSERT_NE(banded, nullptr);
    ASSERT_NE(steep, nullptr);
    for (int32_t x = 0; x < 9; ++x) {
        const int32_t a = x * 30;
        // Bands 1 triples the alpha and folds it into a triangle: x = 3 gives a = 90, k = 270 and
        // ramp = 240.
        const int32_t k = (3 * a) % 510;
        const int32_t ramp = 255 - std::abs(255 - k);
        EXPECT_EQ(PixelAt(banded.get(), x, 0).alpha, std::max(a, ramp)) << x;
        // Strength 1 with angle 90 gives a factor of 32 / 100, so a = 240 yields 76 and the source
        // alpha stands.
        EXPECT_EQ(PixelAt(steep.get(), x, 0).alpha, std::max(a, std::min(255, a * 32 / 100))) << x;
    }
}
