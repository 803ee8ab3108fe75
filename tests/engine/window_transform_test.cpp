/*
 * Checks the engine's per-line window transform by giving it a settings array with one word set
 * and comparing the resulting pixel channel by channel. It then checks the temperature bend
 * against the engine's own curve tables and the sparkle noise against the engine's random state.
 * Last, it checks how an attached transform behaves across the stages and passes of a full run.
 * Every test works on the `engine` of the EngineTest fixture.
 */
#include <gtest/gtest.h>

#include "engine_test_images.h"
#include "engine/window_transform_settings.h"
#include "imagelib/progress.h"

namespace {

// Applies one setting to a single pixel. The pixel is taken by value, so the caller's copy stays
// as it was and the transformed copy is returned.
DibPixel Transformed(CFilterEngine& engine, int32_t index, int32_t value, DibPixel pixel) {
    // Zeroing every word first leaves only the chosen setting active; a stray nonzero word would
    // mix a second transform into the case.
    int32_t settings[kWindowTransformWords] = {};
    settings[index] = value;
    engine.TransformWindowLine(settings, 1, &pixel);
    return pixel;
}

}  // namespace

// Each case sets one word and checks one pixel. Invert maps 10, 20, 30 to 245, 235, 225 and keeps
// alpha 40, while alpha to grey turns alpha 40 into 255 − 40 = 215 on each colour channel and
// raises alpha to 255. Levels 2 splits at the middle: 127 falls to 0 and 128 rises to 255.
TEST_F(EngineTest, WindowTransformPointSettings) {
    struct Case {
        const char* name;
        int32_t index, value;
        DibPixel in, out;
    } const cases[] = {
        {"grey of red", kWindowChannelOutput, kChannelGrey, {0, 0, 255, 255, 0, 1}, {76, 76, 76, 255, 0, 1}},
        {"luma in key", kWindowChannelOutput, kChannelLumaKey, {0, 0, 255, 255, 0, 1}, {0, 0, 255, 255, 76, 1}},
        {"keep green", kWindowChannelOutput, kChannelKeepGreen, {10, 20, 30, 255, 0, 1}, {0, 20, 0, 255, 0, 1}},
        {"luma 16", kWindowChannelOutput, kChannelLuma16, {0, 0, 255, 255, 0, 1}, {0x3E, 0x4C, 255, 255, 0, 1}},
        {"invert", kWindowInvert, 1, {10, 20, 30, 40, 0, 1}, {245, 235, 225, 40, 0, 1}},
        {"alpha to grey", kWindowAlphaToGrey, 1, {10, 20, 30, 40, 0, 1}, {215, 215, 215, 255, 0, 1}},
        {"levels 2 low", kWindowLevels, 2, {0, 127, 127, 9, 0, 1}, {0, 0, 0, 9, 0, 1}},
        {"levels 2 high", kWindowLevels, 2, {128, 200, 255, 9, 0, 1}, {255, 255, 255, 9, 0, 1}},
        {"levels 1 is off", kWindowLevels, 1, {10, 200, 255, 9, 0, 1}, {10, 200, 255, 9, 0, 1}},
        {"desaturate", kWindowSaturation, -100, {100, 100, 200, 255, 0, 1}, {129, 129, 129, 255, 0, 1}},
        {"saturate", kWindowSaturation, 100, {100, 100, 200, 255, 0, 1}, {0, 0, 255, 255, 0, 1}},
    };
    // Only blue, green, red, alpha and key are compared; the pixel's sixth field is left
    // unchecked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DibPixel p = Transformed(*engine, c.index, c.value, c.in);
        EXPECT_EQ(p.blue, c.out.blue);
        EXPECT_EQ(p.green, c.out.green);
        EXPECT_EQ(p.red, c.out.red);
        EXPECT_EQ(p.alpha, c.out.alpha);
        EXPECT_EQ(p.key, c.out.key);
    }
}

// Each channel is a mix weighted out of 256. Red is all inverse-square curve. Green is half that
// curve and half the input (128 + 128). Blue is three quarters square curve and one quarter input
// (192 + 64).
TEST_F(EngineTest, WarmTemperatureBendsEachChannelByItsOwnShare) {
    const auto& c0 = engine->curveTable[kCurveSquare];
    const auto& c1 = engine->curveTable[kCurveInverseSquare];
    for (int32_t v : {0, 40, 128, 200, 255}) {
        const uint8_t value = static_cast<uint8_t>(v);
        const DibPixel p = Transformed(*engine, kWindowTemperature, 100, DibPixel{value, value, value, 255, 0, 1});
        EXPECT_EQ(p.red, c1[v]) << v;
        EXPECT_EQ(p.green, (c1[v] * 128 + v * 128) >> 8) << v;
        EXPECT_EQ(p.blue, (c0[v] * 192 + v * 64) >> 8) << v;
    }
}

// Full chance and strength on a flat grey line must push red and blue to an extreme in every
// pixel. Seeding randomState and seeing it move shows the line drew on the engine's generator.
TEST_F(EngineTest, SparkleUsesTheEngineGenerator) {
    int32_t settings[kWindowTransformWords] = {};
    settings[kWindowSparkleChance] = 100;
    settings[kWindowSparkleStrength] = 100;
    DibPixel line[64];
    for (DibPixel& p : line) p = DibPixel{77, 77, 77, 255, 0, 1};
    engine->randomState = 123;
    engine->TransformWindowLine(settings, 64, line);
    for (const DibPixel& p : line) {
        EXPECT_TRUE(p.red == 0 || p.red == 255);
        EXPECT_TRUE(p.blue == 0 || p.blue == 255);
    }
    EXPECT_NE(engine->randomState, 123);
}

TEST_F(EngineTest, WindowSeesInvertedLinesOnlyInTheFirstPass) {
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    DibPtr image = MakeGradientImage(6, 6);
    engine->fixedOrientation = 1;
    engine->pendingWindowTransform[kWindowInvert] = 1;
    engine->AttachWindowTransform();
    engine->AddStage0(&CFilterEngine::LoadLine, 1, 1, 0);  // no write-back
    // The setting is given again before the second attach so that stage 2 also carries the invert,
    // as the asserts confirm before the run.
    engine->pendingWindowTransform[kWindowInvert] = 1;
    engine->AttachWindowTransform();
    engine->AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);  // passes 0 and 1
    ASSERT_EQ(engine->stages[2].passIndex, 1);
    ASSERT_EQ(engine->stages[2].windowTransform[kWindowInvert], 1);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    // Stage 0 changed nothing; stage 1 wrote inverted lines; stage 2 (pass 1)
    // copied them unchanged.
    const DibPixel p = PixelAt(result.get(), 4, 1);
    // Two inversions would give back the source values, so 255 − 4 and 255 − 1 show the lines were
    // inverted exactly once.
    EXPECT_EQ(p.blue, 255 - 4);
    EXPECT_EQ(p.green, 255 - 1);
}
