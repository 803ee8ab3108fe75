/*
 * Checks the shared helpers that generator stages build on: the three forms of angle argument, hue
 * colour codes, channel blends and small geometry functions. Most tests call them as pure
 * functions. The S-curve test uses the StageTest fixture only to get an engine's curve tables.
 */
#include <gtest/gtest.h>

#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"
#include "tests/support/stage_fixture.h"

TEST(GeneratorConventions, TheThreeAngleFormsAgreeOnWholeTurns) {
    // Each form maps any whole turn, negative or beyond 360, to exactly 0.
    for (const int32_t a : {-360, 0, 360, 720}) {
        EXPECT_EQ(AngleFrom36000Minus(a), 0) << a;
        EXPECT_EQ(AngleFrom360000Minus(a), 0) << a;
        EXPECT_EQ(AngleFromPlus36000(a), 0) << a;
    }
    // The two minus forms take a and the plus form takes -a, and all three must give the same sine
    // and cosine, so the plus form turns the opposite way.
    for (const int32_t a : {-36000, -725, -90, 45, 300, 1000}) {
        const Rotation minus = RotationOf(AngleFrom36000Minus(a));
        const Rotation minusWide = RotationOf(AngleFrom360000Minus(a));
        const Rotation plus = RotationOf(AngleFromPlus36000(-a));
        EXPECT_NEAR(minus.sine, minusWide.sine, 1e-12) << a;
        EXPECT_NEAR(minus.cosine, plus.cosine, 1e-12) << a;
        EXPECT_NEAR(minus.sine, plus.sine, 1e-12) << a;
    }
}

TEST(GeneratorConventions, HueCodes) {
    EXPECT_EQ(DecodeColourSpec(HueCode(-1, 100, kNeutralLightness)), 0x00808080u);  // grey 128, not red
    EXPECT_EQ(DecodeColourSpec(HueCode(0, 100, kNeutralLightness)), 0x000000FFu);
    EXPECT_EQ(DecodeColourSpec(HueCode(120, 100, kNeutralLightness)), 0x0000FF00u);
    // Lightness 0 gives black whatever the hue.
    EXPECT_EQ(DecodeColourSpec(HueCode(0, 100, 0)), 0u);
}

TEST(GeneratorConventions, BlendsDirectionsAndSectors) {
    // The expected values are worked by hand. Screen of 128 and 128 is 255 - 16129 / 255 = 192,
    // and overlay with a top of 200 is 255 - 17050 / 255 = 189.
    struct Case { const char* what; int32_t got, expected; } const cases[] = {
        {"screen", ScreenBlend(128, 128), 255 - 127 * 127 / 255},
        {"screen black", ScreenBlend(0, 77), 77},
        {"overlay dark top", OverlayBlend(100, 200), 2 * 100 * 200 / 255},
        {"overlay light top", OverlayBlend(200, 100), 255 - 2 * 155 * 55 / 255},
        {"mix percent", MixPercent(0, 200, 25), 50},
        {"mix 256", Mix256(0, 255, 128), 127},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // Angle 0 points up, with y = -1, and a quarter turn points right, with x = 1.
    const Direction up = DirectionAt(0);
    const Direction right = DirectionAt(90 * kGeometryDegreesToRadians);
    EXPECT_NEAR(up.x, 0, 1e-12);
    EXPECT_NEAR(up.y, -1, 1e-12);
    EXPECT_NEAR(right.x, 1, 1e-12);
    EXPECT_NEAR(right.y, 0, 1e-12);

    // 0.99 * 4 = 3.96 puts the position in sector 3, whose next sector wraps to 0, with fraction
    // 0.96.
    const SectorPosition last = SectorOf(0.99, 4);
    EXPECT_EQ(last.first, 3);
    EXPECT_EQ(last.second, 0);
    EXPECT_NEAR(last.fraction, 0.96, 1e-12);
    // Zero sectors yields sector 0 rather than a division by zero.
    const SectorPosition none = SectorOf(0.5, 0);
    EXPECT_EQ(none.first, 0);

    const ShapeOffsets turned = RotateOffsets(RotationOf(90), 2, 5);  // s = 1, c = 0
    EXPECT_NEAR(turned.u, 2, 1e-9);
    EXPECT_NEAR(turned.v, -5, 1e-9);
    // InverseOrZero returns 0 for an input of 0 instead of dividing.
    EXPECT_EQ(InverseOrZero(0), 0);
    EXPECT_EQ(InverseOrZero(4), 0.25);
}

class GeneratorCurveTest : public StageTest {};

TEST_F(GeneratorCurveTest, DoubleSCurveUsesTheEnginesTable) {
    for (const int32_t v : {0, 60, 127, 128, 200, 255}) {
        // Looking up the S table twice by hand gives the reference value for each sample.
        const int32_t once = engine->curveTable[kCurveS][v];
        EXPECT_EQ(DoubleSCurve(*engine, v), engine->curveTable[kCurveS][once]) << v;
    }
    // 127 maps to itself under the doubled curve.
    EXPECT_EQ(DoubleSCurve(*engine, 127), 127);
}
