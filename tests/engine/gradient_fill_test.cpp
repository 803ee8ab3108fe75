/*
 * Runs the gradient step of the colour chain over small MakeGradientImage blocks and checks the
 * pixels it leaves. Most tests go through RunBlock, whose lambda fills the adjust words after
 * Linear has set a red-to-blue base with shape 0 and ramp power 50. The alpha test builds the
 * chain by hand with ResetEngine, LoadLine, ApplyColourAdjust and RunStages. The cases cover the
 * ramp ends and middle, angle 0, fade kind 0, a threefold repeat, an alpha ramp, the work buffer
 * and a hue circle.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "colour_chain_harness.h"

using namespace AdjustWord;

namespace {

constexpr int32_t kPlainRed = 0x0000FF;
constexpr int32_t kPlainBlue = 0xFF0000;

// A linear gradient from red at the top to blue at the bottom.
void Linear(int32_t* w, int32_t kind, int32_t angle, int32_t repeat) {
    // Shape 0 is the base every test starts from; the scratch and hue tests overwrite
    // GradientShape after this call.
    w[GradientShape] = 0;
    w[GradientRampKind] = kind;
    w[GradientColour1] = kPlainRed;
    w[GradientColour2] = kPlainBlue;
    w[GradientRampPower] = 50;
    w[GradientAngle] = angle;
    w[GradientRepeat] = repeat;
}

}  // namespace

TEST_F(ColourChainRunTest, LinearGradientRunsFromColourOneAtTheTop) {
    DibPtr image = MakeGradientImage(5, 9);
    DibPtr result = RunBlock(image.get(), [](int32_t* w) { Linear(w, 1, 360, 1); });
    ASSERT_NE(result, nullptr);
    for (int32_t x = 0; x < 5; ++x) {
        EXPECT_RGB(PixelAt(result.get(), x, 0), 255, 0, 0);
        EXPECT_RGB(PixelAt(result.get(), x, 8), 0, 0, 255);
        // Row 4 lies half way down rows 0 to 8, so red and blue each come out at 127, half of 255
        // rounded down.
        EXPECT_RGB(PixelAt(result.get(), x, 4), 127, 0, 127);
    }
    // Angle 0 switches the step off.
    result = RunBlock(image.get(), [](int32_t* w) { Linear(w, 1, 0, 1); });
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColours(AllPixels(result.get()), AllPixels(image.get())));
}

TEST_F(ColourChainRunTest, FadeRunsFromTheStageOutputAtTheTopToTheInputAtTheBottom) {
    DibPtr image = MakeGradientImage(5, 9);
    DibPtr result = RunBlock(image.get(), [](int32_t* w) {
        w[fillColour] = static_cast<int32_t>(0x80FFFFFFu);
        Linear(w, 0, 360, 1);
    });
    ASSERT_NE(result, nullptr);
    // 180 degrees in doubles leave the top row a hair below the output.
    for (int32_t x = 0; x < 5; ++x) {
        EXPECT_GE(PixelAt(result.get(), x, 0).red, 254);
        EXPECT_GE(PixelAt(result.get(), x, 0).blue, 254);
        const DibPixel source = PixelAt(image.get(), x, 8);
        // At the bottom the fade leaves the input pixel exactly as it was.
        EXPECT_RGB(PixelAt(result.get(), x, 8), source.red, source.green, source.blue);
    }
}

TEST_F(ColourChainRunTest, RepeatThreeMirrorsTheMiddleRamp) {
    DibPtr image = MakeGradientImage(3, 31);
    DibPtr result = RunBlock(image.get(), [](int32_t* w) { Linear(w, 1, 360, 3); });
    ASSERT_NE(result, nullptr);
    // Red falls from colour 1 to colour 2 in the first and last ramps and rises in the middle one.
    auto red = [&](int32_t y) { return PixelAt(result.get(), 1, y).red; };
    // 31 rows make three ramps of about ten rows each; rows 5, 15 and 25 sit at the same place in
    // each ramp, so their reds match although the middle ramp runs the other way.
    EXPECT_EQ(red(0), 255);
    EXPECT_GT(red(2), red(7));
    EXPECT_LT(red(12), red(18));
    EXPECT_GT(red(22), red(28));
    EXPECT_EQ(red(5), red(15));
    EXPECT_EQ(red(15), red(25));
}

TEST_F(ColourChainRunTest, AlphaRampClearsWhereTheCurveIsZero) {
    DibPtr image = MakeGradientImage(4, 9, 32);
    engine->ResetEngine();
    // With KeepAlpha set, the 32-bit result carries the alpha the ramp writes, so the test can
    // read it back.
    KeepAlpha(*engine) = 1;
    engine->LoadLine();
    Linear(engine->pendingAdjust, 6, 360, 1);
    engine->ApplyColourAdjust(0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PixelAt(result.get(), 1, 0).alpha, 0);
    EXPECT_EQ(PixelAt(result.get(), 1, 8).alpha, 255);
    // Only alpha changes: pixel (1, 0) keeps the red 1, green 0, blue 1 that MakeGradientImage
    // gave it.
    EXPECT_RGB(PixelAt(result.get(), 1, 0), 1, 0, 1);
}

TEST_F(ColourChainRunTest, GradientLeavesTheStageScratchAlone) {
    DibPtr image = MakeGradientImage(16, 12);
    uint8_t* scratch = WorkBuffer();
    std::vector<uint8_t> pattern(65536);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7 + 3);
    // 64 KiB of the work buffer hold a known pattern; after each shape the bytes must still match,
    // so the gradient may not write into that part of the work buffer.
    std::memcpy(scratch, pattern.data(), pattern.size());
    for (const int32_t shape : {0, 4, 8, 11}) {
        SCOPED_TRACE(shape);
        DibPtr result = RunBlock(image.get(), [shape](int32_t* w) {
            Linear(w, 4, 360, 2);
            w[GradientShape] = shape;
            w[GradientShapeValue] = 3;
        });
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(std::memcmp(scratch, pattern.data(), pattern.size()), 0);
    }
}

TEST_F(ColourChainRunTest, HueCircleAroundTheCentre) {
    DibPtr image = MakeGradientImage(21, 21);
    DibPtr result = RunBlock(image.get(), [](int32_t* w) {
        Linear(w, 4, 360, 1);
        w[GradientShape] = 8;
        w[GradientColour1] = 0x1686432;   // hue 0
    });
    ASSERT_NE(result, nullptr);
    // Four hue steps: the four sides around the centre differ.
    const DibPixel top = PixelAt(result.get(), 10, 0);
    const DibPixel left = PixelAt(result.get(), 0, 10);
    const DibPixel bottom = PixelAt(result.get(), 10, 20);
    const DibPixel right = PixelAt(result.get(), 20, 10);
    // On a 21 by 21 block the centre is (10, 10); the midpoints of opposite edges must differ in
    // colour.
    EXPECT_FALSE(top.red == bottom.red && top.green == bottom.green && top.blue == bottom.blue);
    EXPECT_FALSE(left.red == right.red && left.green == right.green && left.blue == right.blue);
}
