/*
 * Checks BuildEqualiseMap on hand-built histograms, then the equalising, stretching and threshold
 * stages on small images. BuildEqualiseMap fills a 256-entry level map from a histogram, a pixel
 * total, an amount and a clamp flag. The expectations here fit a blend (w x equalised + (256 - w)
 * x level) >> 8 with w = amount x 256 / 100, limited to 0..255 only when the flag is set. The
 * stage tests compare each output pixel with its input, looking for identity at amount 0, grey
 * kept grey, one shift across all channels and per-channel changes.
 */
#include <numeric>

#include "stages/colour/equalise_map.h"
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class EqualiseTest : public ColourStageTest {};

DibPtr Tinted(int32_t width, int32_t height) {
    // A greyish ramp with a warm cast, plus a few strongly coloured pixels.
    return MakeImage(width, height, 32, [](int32_t x, int32_t y) {
        // Pixels on every seventh diagonal are a strong green. The rest carry red +20 and blue -15
        // around v, the cast the white-balance tests work on.
        if ((x + y) % 7 == 0) return Rgb(20, 200, 90);
        const int32_t v = 30 + 10 * x + 3 * y;
        return Rgb(v + 20, v, v - 15);
    });
}

}  // namespace

TEST(EqualiseMap, AmountZeroIsIdentityAndHundredThePureEqualisation) {
    uint32_t histogram[256] = {};
    histogram[0] = 50;   // never counted
    histogram[10] = 10;
    histogram[20] = 30;
    int32_t map[256];
    BuildEqualiseMap(histogram, 90, 0, false, map);
    for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(map[i], i);
    BuildEqualiseMap(histogram, 90, 100, false, map);
    // Bin 0 is left out of the sums, so 40 pixels fall in bins 10 and 20. Bin 10's cumulative 10
    // maps to 255 x 10 / 40 = 63, and the bins below 10 map to 0.
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[9], 0);
    EXPECT_EQ(map[10], 255 * 10 / 40);
    EXPECT_EQ(map[20], 255);
    EXPECT_EQ(map[255], 255);
    BuildEqualiseMap(histogram, 90, 50, false, map);
    // Amount 50 weighs the equalised 63 and the level 10 by 128 each: (8064 + 1280) >> 8 = 36.
    EXPECT_EQ(map[10], (128 * 63 + 128 * 10) >> 8);
}

TEST(EqualiseMap, EverythingInBinZeroMapsTo255AndOnlyTheClampedMapStaysInRange) {
    uint32_t histogram[256] = {};
    histogram[0] = 12;
    int32_t map[256];
    // With every pixel in the uncounted bin 0, amount 100 sends every level to 255.
    BuildEqualiseMap(histogram, 12, 100, false, map);
    for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(map[i], 255);
    BuildEqualiseMap(histogram, 12, 200, false, map);
    EXPECT_EQ(map[0], (512 * 255) >> 8);   // 510: beyond a byte
    // Amount 200 weighs 512 against -256 and overshoots a byte, so the clamp flag caps it at 255.
    // At amount -100 (-256 on 255) the clamp floors it at 0.
    BuildEqualiseMap(histogram, 12, 200, true, map);
    EXPECT_EQ(map[0], 255);
    BuildEqualiseMap(histogram, 12, -100, true, map);
    EXPECT_EQ(map[0], 0);   // -255 before the clamp
}

TEST_F(EqualiseTest, GreyImageStaysGreyThroughSaturationEqualisation) {
    // A grey ramp (20x + y in all channels) has no saturation, so the stage may only round each
    // channel by one.
    DibPtr image = MakeImage(9, 7, 24, [](int32_t x, int32_t y) { return Rgb(20 * x + y, 20 * x + y, 20 * x + y); });
    DibPtr result = Run(image.get(), "SaturationEqualize", {100});
    ASSERT_NE(result, nullptr);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(result.get());
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(out[i].red, out[i].green) << i;
        ASSERT_EQ(out[i].green, out[i].blue) << i;
        ASSERT_LE(std::abs(out[i].red - in[i].red), 1) << i;
    }
}

TEST_F(EqualiseTest, AmountZeroLeavesTheChromaAndValue) {
    DibPtr image = Tinted(11, 5);
    const auto in = AllPixels(image.get());
    for (const char* stage : {"ContrastEqualize", "ValueEqualize"}) {
        const auto out = AllPixels(Run(image.get(), stage, {0}).get());
        for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], out[i])) << stage << " " << i;
    }
}

TEST_F(EqualiseTest, ValueEqualisationSpreadsTheLargestChannel) {
    // Values 100..104 in five columns: equalised to 51, 102, 153, 204, 255.
    DibPtr image = MakeImage(5, 4, 24, [](int32_t x, int32_t) { return Rgb(100 + x, 40, 10); });
    const auto out = AllPixels(Run(image.get(), "ValueEqualize", {100}).get());
    for (int32_t x = 0; x < 5; ++x) {
        // Each column holds 4 of the 20 pixels, so column x maps to 4(x + 1)/20 of 255: 51 for x =
        // 0.
        const int32_t mapped = 255 * 4 * (x + 1) / 20;
        EXPECT_EQ(out[static_cast<size_t>(x)].red, mapped) << x;
        // Green moves by the same amount as red, the largest channel. At x = 0 it is 40 + 51 -
        // 100, clamped to 0, and at x = 4 it is 191.
        EXPECT_EQ(out[static_cast<size_t>(x)].green, std::clamp(40 + mapped - (100 + x), 0, 255)) << x;
    }
}

TEST_F(EqualiseTest, ContrastEqualisationMovesLuminanceByOneShift) {
    DibPtr image = MakeImage(4, 4, 24, [](int32_t x, int32_t y) { return Rgb(60 + 20 * x + y, 50 + 20 * x, 40 + 20 * x); });
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(Run(image.get(), "ContrastEqualize", {100}).get());
    int32_t moved = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        // The shift read from a channel that did not clamp.
        const int32_t shift = out[i].red > 0 && out[i].red < 255 ? out[i].red - in[i].red
                              : out[i].green > 0 && out[i].green < 255 ? out[i].green - in[i].green
                                                                      : out[i].blue - in[i].blue;
        // All three channels take that one shift, each clamped to 0..255 on its own.
        ASSERT_EQ(out[i].green, std::clamp(in[i].green + shift, 0, 255)) << i;
        ASSERT_EQ(out[i].red, std::clamp(in[i].red + shift, 0, 255)) << i;
        ASSERT_EQ(out[i].blue, std::clamp(in[i].blue + shift, 0, 255)) << i;
        moved += shift != 0;
    }
    // At least one pixel must actually move, so an identity result fails.
    EXPECT_GT(moved, 0);
}

TEST_F(EqualiseTest, WhiteBalanceWithNoBucketsChangesNothing) {
    DibPtr image = Tinted(13, 9);
    const auto in = AllPixels(image.get());
    // With zero buckets and amount 400, colour and alpha both come back unchanged.
    const auto out = AllPixels(Run(image.get(), "WhiteBalance", {0, 400}).get());
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_TRUE(SameColour(in[i], out[i])) << i;
        ASSERT_EQ(in[i].alpha, out[i].alpha) << i;
    }
}

TEST_F(EqualiseTest, WhiteBalanceNeutralisesTheCastAndKeepsLuminance) {
    DibPtr image = Tinted(13, 9);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(Run(image.get(), "WhiteBalance", {60, 100}).get());
    // The cast is +20 red, -15 blue around v (chroma 35): offsets -18, 2, 17
    // bring a cast pixel to about grey at its own luminance.
    const size_t probe = 1;   // (1, 0)
    // Probe (1, 0) is not on a green diagonal: v = 40 gives input (60, 40, 25). Red and blue must
    // end within 3 of each other and luminance within 1.
    EXPECT_LE(std::abs(out[probe].red - out[probe].blue), 3);
    EXPECT_LE(std::abs(Luminance(out[probe].red, out[probe].green, out[probe].blue) -
                       Luminance(in[probe].red, in[probe].green, in[probe].blue)),
              1);
}

TEST_F(EqualiseTest, WhiteBalanceCountsOnlyPixelsWithAlpha) {
    // Transparent pixels carry a strong cast that must not count.
    DibPtr image = MakeImage(6, 2, 32, [](int32_t x, int32_t y) {
        DibPixel p = y == 0 ? Rgb(100, 100, 100) : Rgb(250, 100, 100);
        p.alpha = y == 0 ? 255 : 0;
        (void)x;
        return p;
    });
    const auto out = AllPixels(Run(image.get(), "WhiteBalance", {255, 100}).get());
    // The opaque row alone has no cast, so (0, 0) stays (100, 100, 100). A counted red row would
    // have shifted it.
    EXPECT_TRUE(SameColour(out[0], Rgb(100, 100, 100)));
}

namespace {

// Levels 60..80 in red, a fixed green and blue: a narrow range to stretch.
DibPtr NarrowRamp() {
    // Red 60 + 3x + y covers 60..80, and blue 30 + x gives three pixels per level, one column
    // each.
    return MakeImage(7, 3, 32, [](int32_t x, int32_t y) { return Rgb(60 + 3 * x + y, 90, 30 + x); });
}

}  // namespace

TEST_F(EqualiseTest, HistogramEqualisationAmountZeroIsIdentityAndHundredSpreadsTheLevels) {
    DibPtr image = NarrowRamp();
    const auto in = AllPixels(image.get());
    const auto same = AllPixels(Run(image.get(), "HistogramEqualize", {0, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], same[i])) << i;
    // Red alone: the brightest red maps to 255, green and blue stay.
    const auto out = AllPixels(Run(image.get(), "HistogramEqualize", {1, 100}).get());
    int32_t brightest = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(out[i].green, in[i].green) << i;
        ASSERT_EQ(out[i].blue, in[i].blue) << i;
        brightest = std::max<int32_t>(brightest, out[i].red);
    }
    // Only red is equalised, so the top red level must reach 255.
    EXPECT_EQ(brightest, 255);
    // Amount 150 clamps to 100.
    const auto clamped = AllPixels(Run(image.get(), "HistogramEqualize", {1, 150}).get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(out[i], clamped[i])) << i;
}

TEST_F(EqualiseTest, HistogramEqualisationOnTheLuminanceShiftKeepsChannelDifferences) {
    DibPtr image = NarrowRamp();
    const auto in = AllPixels(image.get());
    // With 4 as the first parameter the shift is checked as in the contrast test: one value per
    // pixel across all channels.
    const auto out = AllPixels(Run(image.get(), "HistogramEqualize", {4, 100}).get());
    int32_t moved = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        // One shift for all three channels, read from one that did not clamp.
        const int32_t shift = out[i].red > 0 && out[i].red < 255 ? out[i].red - in[i].red
                              : out[i].green > 0 && out[i].green < 255 ? out[i].green - in[i].green
                                                                      : out[i].blue - in[i].blue;
        ASSERT_EQ(out[i].red, std::clamp(in[i].red + shift, 0, 255)) << i;
        ASSERT_EQ(out[i].green, std::clamp(in[i].green + shift, 0, 255)) << i;
        ASSERT_EQ(out[i].blue, std::clamp(in[i].blue + shift, 0, 255)) << i;
        moved += shift != 0;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(EqualiseTest, HistogramStretchWithNoShareRunsFromDarkestToBrightest) {
    DibPtr image = NarrowRamp();
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(Run(image.get(), "HistogramStretch", {1, 0, 0}).get());
    // Red spans 60..80: (r - 60) x 255 / 20.
    for (size_t i = 0; i < in.size(); ++i) {
        // r = 70 maps to 10 x 255 / 20 = 127. Green is not selected and stays at 90.
        ASSERT_EQ(out[i].red, (in[i].red - 60) * 255 / 20) << i;
        ASSERT_EQ(out[i].green, in[i].green) << i;
    }
    // A share beyond the whole image finds no bound: the identity.
    const auto same = AllPixels(Run(image.get(), "HistogramStretch", {1, 20000, 20000}).get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], same[i])) << i;
}

TEST_F(EqualiseTest, PercentileThresholdSplitsEachChannelOnItsOwn) {
    DibPtr image = NarrowRamp();
    const auto in = AllPixels(image.get());
    // pR = 0 gives threshold 0: every red above 0 becomes 255. Green is one
    // level, reached at once: 90 > 90 fails, so 0. Blue 30..36 at half.
    const auto out = AllPixels(Run(image.get(), "ChannelPercentileThreshold", {0, 50, 50}).get());
    for (size_t i = 0; i < in.size(); ++i) {
        // Red is 60 or more everywhere, so every pixel lies above threshold 0.
        ASSERT_EQ(out[i].red, 255) << i;
        ASSERT_EQ(out[i].green, 0) << i;
        // 21 pixels, 3 per blue level: half (10) is reached at level 33.
        ASSERT_EQ(out[i].blue, in[i].blue > 33 ? 255 : 0) << i;
    }
}
