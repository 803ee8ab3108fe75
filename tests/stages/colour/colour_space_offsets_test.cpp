/*
 * Checks the colour-space stages against hand-computed values: the channel mixer's weighted,
 * truncated and clamped sums, the XYZ, YIQ and CMYK offset stages at zero and at single-axis
 * offsets, and the two-strip screen mix. Each test builds a small image, runs one stage through
 * the harness's Run and compares the pixels that AllPixels reads back.
 */
#include <cstdlib>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class ColourSpaceTest : public ColourStageTest {
protected:
    // A 16 x 16 image of pseudo-random colours with black and white corners.
    DibPtr Palette() {
        // Each channel is masked with & 255, so every value wraps into 0..255; at (1, 0) red is
        // 37, green 5 and blue 97.
        return MakeImage(16, 16, 24, [](int32_t x, int32_t y) {
            if (x == 0 && y == 0) return Rgb(0, 0, 0);
            if (x == 15 && y == 15) return Rgb(255, 255, 255);
            return Rgb((x * 37 + y * 11) & 255, (x * 5 + y * 61) & 255, (x * 97 + y * 23) & 255);
        });
    }
};

}  // namespace

TEST_F(ColourSpaceTest, IdentityMixerIsExact) {
    DibPtr image = Palette();
    // Nine weights in percent, three per output channel in red, green, blue order; 100 on the
    // diagonal copies each channel.
    DibPtr result = Run(image.get(), "ChannelMixer", {100, 0, 0, 0, 100, 0, 0, 0, 100});
    ASSERT_NE(result, nullptr);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(result.get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], out[i])) << i;
}

TEST_F(ColourSpaceTest, MixerWeighsAndTruncates) {
    DibPtr image = MakeImage(2, 1, 24, [](int32_t x, int32_t) { return x == 0 ? Rgb(100, 50, 30) : Rgb(7, 3, 1); });
    // The autumn weights: red 80 R + 200 G - 150 B.
    DibPtr result = Run(image.get(), "ChannelMixer", {80, 200, -150, 0, 100, 0, 0, 0, 100});
    ASSERT_NE(result, nullptr);
    const auto out = AllPixels(result.get());
    // First pixel: (8000 + 10000 - 4500) / 100 = 135, already inside 0..255.
    EXPECT_EQ(out[0].red, std::clamp((80 * 100 + 200 * 50 - 150 * 30) / 100, 0, 255));
    // Integer division truncates, so 10.1 becomes 10.
    EXPECT_EQ(out[1].red, (80 * 7 + 200 * 3 - 150) / 100);   // 1010 / 100
    EXPECT_EQ(out[0].green, 50);
    // A weight that makes a small negative sum gives 0, a large one 255.
    DibPtr clamped = Run(image.get(), "ChannelMixer", {-1, 0, 0, 0, 0, 0, 0, 0, 900});
    const auto c = AllPixels(clamped.get());
    EXPECT_EQ(c[0].red, 0);
    EXPECT_EQ(c[0].blue, 255);
}

TEST_F(ColourSpaceTest, ZeroOffsetsGiveTheInputBackWithinTruncation) {
    DibPtr image = Palette();
    const auto in = AllPixels(image.get());
    struct Case { const char* stage; std::vector<int32_t> args; } const cases[] = {
        {"XyzOffsetAdjust", {0, 0, 0}}, {"YiqOffsetAdjust", {0, 0, 0}}, {"CmykOffsetAdjust", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // The palette's black and white corners exercise both ends of the range.
        DibPtr result = Run(image.get(), c.stage, c.args);
        ASSERT_NE(result, nullptr);
        const auto out = AllPixels(result.get());
        for (size_t i = 0; i < in.size(); ++i) {
            // One level either way is allowed for the round trip through each colour space.
            ASSERT_LE(std::abs(in[i].red - out[i].red), 1) << c.stage << " " << i;
            ASSERT_LE(std::abs(in[i].green - out[i].green), 1) << c.stage << " " << i;
            ASSERT_LE(std::abs(in[i].blue - out[i].blue), 1) << c.stage << " " << i;
        }
        // Unlike the other pixels, the first one must come back exactly black.
        EXPECT_TRUE(SameColour(out[0], Rgb(0, 0, 0))) << c.stage;
    }
}

TEST_F(ColourSpaceTest, OffsetsMoveTheirOwnAxis) {
    DibPtr image = MakeImage(1, 1, 24, [](int32_t, int32_t) { return Rgb(100, 100, 100); });
    // Y of YIQ lifts all three channels alike; K of CMYK darkens.
    const auto yiq = AllPixels(Run(image.get(), "YiqOffsetAdjust", {30, 0, 0}).get());
    EXPECT_NEAR(yiq[0].red, 130, 1);
    EXPECT_NEAR(yiq[0].green, 130, 1);
    EXPECT_NEAR(yiq[0].blue, 130, 1);
    // A full K offset drives grey 100 to black.
    const auto cmyk = AllPixels(Run(image.get(), "CmykOffsetAdjust", {0, 0, 0, 255}).get());
    EXPECT_TRUE(SameColour(cmyk[0], Rgb(0, 0, 0)));
    // A full cyan offset removes red only; green stays near 100.
    const auto cyan = AllPixels(Run(image.get(), "CmykOffsetAdjust", {255, 0, 0, 0}).get());
    EXPECT_EQ(cyan[0].red, 0);
    EXPECT_NEAR(cyan[0].green, 100, 1);
    // Black stays black: the divisor stops at half a level.
    DibPtr black = MakeImage(1, 1, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    const auto round = AllPixels(Run(black.get(), "CmykOffsetAdjust", {0, 0, 0, 0}).get());
    EXPECT_TRUE(SameColour(round[0], Rgb(0, 0, 0)));
    // A K offset of -255 lifts even black to white.
    const auto lifted = AllPixels(Run(black.get(), "CmykOffsetAdjust", {0, 0, 0, -255}).get());
    EXPECT_TRUE(SameColour(lifted[0], Rgb(255, 255, 255)));
}

TEST_F(ColourSpaceTest, TwoStripMixNeverReadsBlue) {
    DibPtr image = MakeImage(2, 1, 24, [](int32_t x, int32_t) { return Rgb(200, 60, x == 0 ? 0 : 255); });
    // Colour words hold red in the low byte: 0x0000FF sends the red input to red, and 0xFFFF00
    // sends green to green and blue.
    DibPtr result = Run(image.get(), "TwoStripScreenMix", {0x0000FF, 0xFFFF00});
    ASSERT_NE(result, nullptr);
    const auto out = AllPixels(result.get());
    // The two pixels differ only in blue, so equal outputs show that blue is not read.
    EXPECT_TRUE(SameColour(out[0], out[1]));
    EXPECT_TRUE(SameColour(out[0], Rgb(200, 60, 60)));   // red from red, green and blue from green
    // Both inputs screened into one channel.
    const auto both = AllPixels(Run(image.get(), "TwoStripScreenMix", {0x0000FF, 0x0000FF}).get());
    // Screening 200 with 60: 255 - 55 * 195 / 255 = 255 - 42 = 213.
    EXPECT_EQ(both[0].red, 255 - (255 - 200) * (255 - 60) / 255);
}
