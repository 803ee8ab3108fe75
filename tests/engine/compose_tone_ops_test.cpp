/*
 * Checks the per-pixel tone, level, saturation and colour-space operations of ComposeLine on
 * one-pixel lines. Each case goes through Apply, and RunPointCases compares the colour and also
 * requires the alpha of A to come out unchanged. One test sets the alpha-pass bit by hand to see
 * how the levels ops feed it, and another round-trips YCbCr over a coarse grid of colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "compose_line_harness.h"

namespace {

// b is {} in most cases, so the input pixel is all-zero.
struct PointCase {
    const char* name;
    int32_t op, value, arg;
    DibPixel a;
    DibPixel b;
    int32_t red, green, blue;
};

// Beyond the colour, it requires the result's alpha to equal A's, which CheckComposeCases does not
// check.
void RunPointCases(ComposeHarness& h, DibPixel (ComposeHarness::*apply)(int32_t, int32_t, int32_t, DibPixel, DibPixel),
                   std::initializer_list<PointCase> cases) {
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DibPixel d = (h.*apply)(c.op, c.value, c.arg, c.a, c.b);
        EXPECT_RGB(d, c.red, c.green, c.blue);
        EXPECT_EQ(d.alpha, c.a.alpha) << "alpha is left as it was";
    }
}

class ComposeToneOps : public ComposeHarness {
protected:
    // Apply is inherited from ComposeHarness, so its member pointer has the type RunPointCases
    // takes.
    void Check(std::initializer_list<PointCase> cases) { RunPointCases(*this, &ComposeToneOps::Apply, cases); }
};

}  // namespace

TEST_F(ComposeToneOps, ToneTablesAtZeroAmountsAreIdentities) {
    // Alpha 77 rather than 255 lets the alpha check catch an op that writes opaque alpha; the
    // channels cover the bottom, middle and top of the range.
    const DibPixel a = Rgb(10, 128, 255, 77);
    Check({
        {"power curve 0", kComposePowerCurve, 0, 0, a, {}, 10, 128, 255},
        {"power curve 0 on luminance", kComposePowerCurve, 0, 1, a, {}, 10, 128, 255},
        {"S-curve 0", kComposeSCurve, 0, 0, a, {}, 10, 128, 255},
        {"power and S-curve 0", kComposePowerSCurve, 0, 0, a, {}, 10, 128, 255},
        {"brightness and contrast 0", kComposeBrightContrast, 0, 0, a, {}, 10, 128, 255},
        {"shadows and highlights 0", kComposeShadowsHighlights, 0, 0, a, {}, 10, 128, 255},
        {"largest channel 0", kComposeMaxChannelCurve, 0, 0, a, {}, 10, 128, 255},
        {"fold 1 is the rising half", kComposeFoldCurve, 1, 0, a, {}, 10, 128, 255},
        {"split contrast 100 100", kComposeSplitContrast, 100, 100, a, {}, 10, 128, 255},
        {"channel equalising 0 rounds", kComposeEqualiseChannels, 0, 0, a, {}, 10, 128, 255},
        {"green-blue mix 0", kComposeGreenBlueMix, 0, 0, a, {}, 10, 128, 255},
        {"max saturation 0", kComposeMaxSaturation, 0, 0, a, {}, 10, 128, 255},
        {"saturation limit 0", kComposeSaturationLimit, 0, 0, a, {}, 10, 128, 255},
        {"nothing", kComposeNothing, 50, 50, a, {}, 10, 128, 255},
    });
}

TEST_F(ComposeToneOps, GammaAndYiqCurveEnds) {
    const DibPixel a = Rgb(10, 128, 255);
    Check({
        {"gamma 100 is the identity", kComposeGamma, 100, 0, a, {}, 10, 128, 255},
        {"gamma 0 is black", kComposeGamma, 0, 0, a, {}, 0, 0, 0},
        {"gamma below 0 is black", kComposeGamma, -20, 0, a, {}, 0, 0, 0},
        {"YIQ curve of strength 0 at full amount is black", kComposeYiqLumaCurve, 100, 0, a, {}, 0, 0, 0},
    });
}

TEST_F(ComposeToneOps, LevelsClipSqueezeAndStretch) {
    const DibPixel a = Rgb(10, 20, 30);  // luminance 18
    // Value and arg keep no fixed order: the channel squeeze and the clips pass the upper bound as
    // value, while the luminance squeeze and the stretches give the lower one first. Clipping
    // luminance 18 to 50 adds 32 to each channel, and stretching it to 128 adds 110.
    Check({
        {"squeeze 0..255 keeps the luminance", kComposeSqueezeLuma, 0, 255, a, {}, 10, 20, 30},
        {"squeeze 0..255 keeps the channels", kComposeSqueezeChannels, 255, 0, a, {}, 10, 20, 30},
        {"stretch with lo = hi moves the luminance to 128", kComposeStretchLuma, 50, 50, a, {}, 120, 130, 140},
        {"stretch channels with lo = hi gives 128", kComposeStretchChannels, 50, 50, a, {}, 128, 128, 128},
        {"stretch 0..255 keeps the channels", kComposeStretchChannels, 0, 255, a, {}, 10, 20, 30},
        {"clip luminance to 50..100", kComposeClipLuma, 100, 50, a, {}, 42, 52, 62},
        {"clip channels to 15..25", kComposeClipChannels, 25, 15, a, {}, 15, 20, 25},
    });
}

TEST_F(ComposeToneOps, LevelsHandTheirUpperBoundToTheAlphaPass) {
    // With arg 0 the alpha pass would only scale alpha; the upper bound 200
    // (from value) makes it the compositing form, which keeps B's opaque alpha.
    input[0] = Rgb(0, 0, 0, 255);
    // A is transparent and B opaque, so an alpha of 255 afterwards can only come from B.
    output[0] = Rgb(10, 20, 30, 0);
    // The alpha-pass bit is ORed onto the channel clip, and value 200 serves as the clip's upper
    // bound.
    engine->ComposeLine(static_cast<int32_t>(kComposeAlphaPass) | kComposeClipChannels, 200, 0);
    EXPECT_EQ(output[0].alpha, 255);
}

TEST_F(ComposeToneOps, PointOperations) {
    // A negative scale divides: 51 / 2 = 25, while scale 2 gives 51 x 2 = 102 and clamps 200 to
    // 255. Two posterise levels split 127 to 0 and 128 to 255, and fold maps 200 to 2 x (255 -
    // 200) = 110 and 100 to 200.
    Check({
        {"invert", kComposeInvert, 0, 0, Rgb(10, 20, 30), {}, 245, 235, 225},
        {"add clamps", kComposeAdd, 20, 0, Rgb(250, 10, 0), {}, 255, 30, 20},
        {"negative scale divides", kComposeScale, -2, 0, Rgb(200, 100, 51), {}, 100, 50, 25},
        {"scale 0 is black", kComposeScale, 0, 0, Rgb(200, 100, 51), {}, 0, 0, 0},
        {"scale 2 clamps", kComposeScale, 2, 0, Rgb(200, 100, 51), {}, 255, 200, 102},
        {"threshold above", kComposeThreshold, 128, 0, Rgb(200, 200, 200), {}, 255, 255, 255},
        {"threshold below", kComposeThreshold, 128, 0, Rgb(10, 20, 30), {}, 0, 0, 0},
        {"posterise 2 levels", kComposePosterise, 2, 0, Rgb(100, 127, 128), {}, 0, 0, 255},
        {"posterise 1 level is black", kComposePosterise, 1, 0, Rgb(200, 100, 50), {}, 0, 0, 0},
        {"fold each channel", kComposeFold, 0, 0, Rgb(200, 100, 0), {}, 110, 200, 0},
        {"four colours on black", kComposeFourColours, 0, 0, Rgb(0, 0, 0), {}, 0, 128, 0},
        {"four colours on white", kComposeFourColours, 0, 0, Rgb(255, 255, 255), {}, 192, 192, 128},
        {"ink curve on black", kComposeInkCurve, 0, 0, Rgb(1, 2, 3), Rgb(0, 0, 0), 32, 32, 32},
        {"ink curve on white", kComposeInkCurve, 0, 0, Rgb(1, 2, 3), Rgb(255, 255, 255), 255, 255, 255},
        {"ink curve dips at 112", kComposeInkCurve, 0, 0, Rgb(1, 2, 3), Rgb(112, 112, 112), 191, 191, 191},
    });
}

TEST_F(ComposeToneOps, TriplePosteriseTreatsCountsBelowTwoAsOpDoes) {
    // In the last case green 100 at four levels lands on 85, one step of 255 / 3.
    Check({
        // q1 = 2, q2 = 1, q3 = 0: the counts below 2 posterise to 0.
        {"two levels and two guarded", kComposeTriplePosterise, 0x000102, 0, Rgb(200, 100, 128), {}, 255, 0, 255},
        {"all counts 0", kComposeTriplePosterise, 0, 0, Rgb(200, 100, 128), {}, 0, 0, 0},
        {"2, 4 and 0 levels", kComposeTriplePosterise, 0x000402, 0, Rgb(200, 100, 0), {}, 0, 85, 0},
    });
}

TEST_F(ComposeToneOps, ColourSpaceConversions) {
    // Luminance of pure red is 0.299 x 255, about 76; the way back gives 254, inside the three
    // steps the round-trip test allows.
    Check({
        {"pure red to YCbCr", kComposeToYCbCr, 0, 0, Rgb(255, 0, 0), {}, 76, 84, 255},
        {"and back", kComposeFromYCbCr, 0, 0, Rgb(76, 84, 255), {}, 254, 0, 0},
        {"pure green to hue, chroma, value", kComposeToHueChroma, 0, 0, Rgb(0, 255, 0), {}, 85, 255, 255},
        {"and back through sector 1", kComposeFromHueChroma, 0, 0, Rgb(85, 255, 255), {}, 5, 255, 0},
        {"grey has hue 0 and chroma 0", kComposeToHueChroma, 0, 0, Rgb(100, 100, 100), {}, 0, 0, 100},
    });
}

TEST_F(ComposeToneOps, YCbCrRoundTripStaysWithinThree) {
    // Steps of 51 give six values per channel, 0 to 255, so 216 colours are tried, each with
    // Apply's default all-zero B.
    for (int32_t r = 0; r < 256; r += 51) {
        for (int32_t g = 0; g < 256; g += 51) {
            for (int32_t b = 0; b < 256; b += 51) {
                const DibPixel there = Apply(kComposeToYCbCr, 0, 0, Rgb(r, g, b));
                // The second Apply overwrites output[0], but there is a copy taken before it.
                const DibPixel back = Apply(kComposeFromYCbCr, 0, 0, there);
                EXPECT_LE(std::abs(back.red - r), 3) << r << "," << g << "," << b;
                EXPECT_LE(std::abs(back.green - g), 3) << r << "," << g << "," << b;
                EXPECT_LE(std::abs(back.blue - b), 3) << r << "," << g << "," << b;
            }
        }
    }
}

TEST_F(ComposeToneOps, SaturationOperations) {
    // Full saturation spreads 10, 20, 30 to 0, 127, 255; max saturation below 1 gives their mean,
    // 20.
    const DibPixel a = Rgb(10, 20, 30);  // luminance 18
    Check({
        {"saturation -100 gives the luminance grey", kComposeSaturation, -100, 0, a, {}, 18, 18, 18},
        {"saturation -100 with arg gives the largest channel", kComposeSaturation, -100, 1, a, {}, 30, 30, 30},
        {"full saturation", kComposeFullSaturation, 100, 0, a, {}, 0, 127, 255},
        {"keep the largest channel", kComposeDropChannels, 100, 0, a, {}, 0, 0, 30},
        {"keep the smallest channel", kComposeDropChannels, 100, 1, a, {}, 10, 0, 0},
        {"limit 100 leaves grey", kComposeSaturationLimit, 100, 0, a, {}, 18, 18, 18},
        {"max saturation below 1 mixes to the mean", kComposeMaxSaturation, -100, 0, a, {}, 20, 20, 20},
    });
}
