/*
 * Renders small images through four texture stages and compares them pixel by pixel. Random-walk
 * noise must depend only on its own seed base and keep each channel inside its level range. Warped
 * bands and metaballs must honour their count clamps and their seed argument, and scan-line bands
 * must shade lines in a repeating pattern. Each test checks RunStage's result for null before
 * reading it, and the last test pins the metaball field to recorded checksums.
 */
#include <algorithm>
#include <cstdint>

#include "imagelib/numeric.h"
#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class NoiseTextureTest : public StageTest {};

}  // namespace

TEST_F(NoiseTextureTest, RandomWalkSeedsItsOwnGeneratorAndKeepsToTheLevels) {
    DibPtr image = MakeStageImage(33, 21);
    DibPtr first = RunStage(image.get(), "RandomWalkNoise", {80, 100, 150}, SeededRun(7));
    // Reseeding and stepping the C runtime generator between two runs with seed base 7 must not
    // change the output, which shows the stage draws only from its own generator.
    CrtSrand(4242);
    CrtRand();
    DibPtr second = RunStage(image.get(), "RandomWalkNoise", {80, 100, 150}, SeededRun(7));
    DibPtr other = RunStage(image.get(), "RandomWalkNoise", {80, 100, 150}, SeededRun(8));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(SameColours(first.get(), second.get(), 33, 21));
    EXPECT_FALSE(SameColours(first.get(), other.get(), 33, 21));
    // With levels {80, 100, 150}, every channel of every pixel must lie between 100 and 150
    // inclusive.
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 33; ++x) {
            const DibPixel p = PixelAt(first.get(), x, y);
            for (const int32_t c : {p.blue, p.green, p.red}) {
                ASSERT_GE(c, 100);
                ASSERT_LE(c, 150);
            }
        }
    }
    // Steps beyond one fold and below zero stay in range.
    // The fold of -INT_MIN, which is INT_MIN again in 32 bits, ends too.
    for (const int32_t step : {1000, -50, 0, -2147483647, INT32_MIN, INT32_MAX}) {
        // Only survival is checked here: each step must still yield an image.
        DibPtr out = RunStage(image.get(), "RandomWalkNoise", {step, 0, 0}, SeededRun(7));
        ASSERT_NE(out, nullptr) << step;
    }
}

TEST_F(NoiseTextureTest, WarpedBandsKeepZeroIsBlackAndBandCountsAreClamped) {
    DibPtr image = MakeStageImage(29, 17);
    // A fourth argument of 0 must leave every pixel black.
    DibPtr black = RunStage(image.get(), "DomainWarpBands", {12, 50, 50, 0, 0, 0, 0, 31});
    ASSERT_NE(black, nullptr);
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 29; ++x) ASSERT_TRUE(SameColour(PixelAt(black.get(), x, y), DibPixel{}));
    }
    // Counts 0 and 1 must give the same picture, as must 5000 and 256, so the band count is held
    // between 1 and 256.
    DibPtr none = RunStage(image.get(), "DomainWarpBands", {0, 50, 50, 100, 0, 0, 1, 31});
    DibPtr one = RunStage(image.get(), "DomainWarpBands", {1, 50, 50, 100, 0, 0, 1, 31});
    DibPtr many = RunStage(image.get(), "DomainWarpBands", {5000, 50, 50, 100, 0, 0, 1, 31});
    DibPtr most = RunStage(image.get(), "DomainWarpBands", {256, 50, 50, 100, 0, 0, 1, 31});
    ASSERT_NE(none, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    ASSERT_NE(most, nullptr);
    EXPECT_TRUE(SameColours(none.get(), one.get(), 29, 17));
    EXPECT_TRUE(SameColours(many.get(), most.get(), 29, 17));
    // A seed fixes the texture whatever the run's seed base.
    DibPtr a = RunStage(image.get(), "DomainWarpBands", {8, 70, 50, 100, 10, 0, 0, 5}, SeededRun(1));
    DibPtr b = RunStage(image.get(), "DomainWarpBands", {8, 70, 50, 100, 10, 0, 0, 5}, SeededRun(2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(SameColours(a.get(), b.get(), 29, 17));
    // These arguments give a grey texture: at (3, 4) all three channels are equal.
    const DibPixel p = PixelAt(a.get(), 3, 4);
    EXPECT_TRUE(p.blue == p.green && p.green == p.red);
}

TEST_F(NoiseTextureTest, OneMetaballIsACentredGradientOverBackground) {
    DibPtr image = MakeStageImage(41, 41, 32);
    StageRunSettings settings;
    settings.alphaWanted = true;
    // Size 50 of a half side of 20: radius 10, exponent 100: linear falloff.
    DibPtr out = RunStage(image.get(), "MetaballField", {50, 100, 100, 0, 1, 0, 1}, settings);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 20, 20), DibPixel{255, 255, 255, 0, 0, 0}));
    // Five pixels right of centre, with radius 10 and linear falloff: 255 x (1 - 5 / 10) = 127.5,
    // truncated to 127.
    EXPECT_EQ(PixelAt(out.get(), 25, 20).red, 127);
    // The corner lies about 28 pixels from the centre, outside the radius, so it keeps the
    // engine's background pixel.
    const DibPixel corner = PixelAt(out.get(), 0, 0);
    EXPECT_TRUE(SameColour(corner, engine->backgroundPixel));
}

TEST_F(NoiseTextureTest, ManyMetaballsFollowTheSeedAndTheCountIsClamped) {
    DibPtr image = MakeStageImage(31, 23);
    // The last argument seeds the balls. With 9, different seed bases and counts of 64 and 500
    // agree, so both counts clamp alike. With 0, the seed base decides and the outputs differ.
    DibPtr a = RunStage(image.get(), "MetaballField", {60, 100, 100, 30, 64, 1, 9}, SeededRun(1));
    DibPtr b = RunStage(image.get(), "MetaballField", {60, 100, 100, 30, 500, 1, 9}, SeededRun(2));
    DibPtr c = RunStage(image.get(), "MetaballField", {60, 100, 100, 30, 64, 1, 0}, SeededRun(1));
    DibPtr d = RunStage(image.get(), "MetaballField", {60, 100, 100, 30, 64, 1, 0}, SeededRun(2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(SameColours(a.get(), b.get(), 31, 23));
    EXPECT_FALSE(SameColours(c.get(), d.get(), 31, 23));
}

TEST_F(NoiseTextureTest, ScanLineBandsAlternateAndAPeriodBelowOneIsOne) {
    DibPtr image = MakeImageFrom(5, 7, 24, [](int32_t, int32_t) { return DibPixel{100, 10, 250, 255, 0, 1}; });
    DibPtr out = RunStage(image.get(), "ScanLineBands", {2, 1, 100});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        const DibPixel p = PixelAt(out.get(), 2, y);
        // Lines with y % 3 == 0 drop 64 per channel, clamped at 0, so 100, 10, 250 become 36, 0,
        // 186. The other lines rise 64, clamped at 255, giving 164, 74, 255.
        if (y % 3 < 1) {
            EXPECT_TRUE(SameColour(p, DibPixel{36, 0, 186, 0, 0, 0})) << y;
        } else {
            EXPECT_TRUE(SameColour(p, DibPixel{164, 74, 255, 0, 0, 0})) << y;
        }
    }
    // Here every line takes one shade, a rise of 32: 100 + 32 = 132, 10 + 32 = 42, and 250 + 32
    // clamps to 255.
    DibPtr flat = RunStage(image.get(), "ScanLineBands", {0, 0, 50});
    DibPtr huge = RunStage(image.get(), "ScanLineBands", {-3, 1, 5000});
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(huge, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        EXPECT_TRUE(SameColour(PixelAt(flat.get(), 1, y), DibPixel{132, 42, 255, 0, 0, 0})) << y;
        EXPECT_TRUE(SameColour(PixelAt(huge.get(), 1, y), DibPixel{})) << y;   // every line inside the gap
    }
}

// Many balls at several sizes, angles and aspects on odd sizes: each line
// leaves out the balls that cannot reach it, and the pixels stay those of
// the full ball loop (checksums of its results).
TEST_F(NoiseTextureTest, ManyMetaballsKeepTheirPixelsOnOddSizes) {
    struct Case {
        int32_t width, height;
        int32_t args[7];
        uint32_t checksum;
    } const cases[] = {
        {37, 23, {60, 100, 100, 30, 64, 1, 9}, 3294701664u},
        {23, 37, {28, 100, 100, 0, 25, 1, 1118700}, 700290377u},
        {37, 23, {15, 150, 60, -370, 40, 0, 5}, 856414312u},
        {41, 19, {90, 80, 170, 90, 64, 1, 77}, 3794090497u},
        {19, 41, {5, 100, 100, 45, 64, 0, 3}, 1194555725u},
    };
    for (const Case& c : cases) {
        DibPtr image = MakeStageImage(c.width, c.height);
        DibPtr out = RunStage(image.get(), "MetaballField",
                              {c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.args[5], c.args[6]},
                              SeededRun(1));
        ASSERT_NE(out, nullptr);
        // Each channel byte is xored in and then multiplied, over blue, green and red in row
        // order, so both the values and their order shape the checksum.
        uint32_t hash = 2166136261u;
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                const DibPixel p = PixelAt(out.get(), x, y);
                for (const uint8_t v : {p.blue, p.green, p.red}) hash = (hash ^ v) * 16777619u;
            }
        }
        EXPECT_EQ(hash, c.checksum) << c.width << "x" << c.height << " size " << c.args[0];
    }
}
