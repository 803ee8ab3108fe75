/*
 * Exercises ScatterPixels (radius, amount, spread, limit) and DirectionalRelief on small images.
 * At radius 0 the scatter tests cover the copy, the 3 x 3 soften and the limited sharpen; with a
 * radius they check that pixels come from within reach. ReliefSampleOffsets is checked directly
 * for its four corner taps and two fractions. The relief tests cover flat areas, which side of
 * middle grey each emboss type keeps to, and whether slope shading follows the light angle.
 */
#include <cmath>

#include "stages/colour/relief_taps.h"
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class ScatterReliefTest : public ColourStageTest {};

// Keys (as a pre-transform leaves them) and 16-bit heights from one plane.
DibPtr HeightImage(int32_t width, int32_t height, int32_t (*heightAt)(int32_t, int32_t)) {
    return MakeImage(width, height, 24, [heightAt](int32_t x, int32_t y) {
        const int32_t h = heightAt(x, y);
        return Rgb(0, h, h);   // blue = green = h: 16-bit height 257 h
    });
}

}  // namespace

TEST_F(ScatterReliefTest, RadiusZeroAmountZeroCopiesTheImage) {
    DibPtr image = MakeNoiseImage(9, 8, 24, 3);
    const auto in = AllPixels(image.get());
    // Radius 0 draws nothing and amount 0 skips the mean, so the output must equal the input.
    const auto out = AllPixels(Run(image.get(), "ScatterPixels", {0, 0, 0, 64}).get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], out[i])) << i;
}

TEST_F(ScatterReliefTest, RadiusZeroSoftenIsTheThreeByThreeMeanWithEdgesRepeated) {
    const int32_t w = 7, h = 6;
    DibPtr image = MakeNoiseImage(w, h, 24, 8);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(Run(image.get(), "ScatterPixels", {0, -100, 0, 64}).get());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t sum = 0;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    sum += in[static_cast<size_t>(std::clamp(y + dy, 0, h - 1) * w + std::clamp(x + dx, 0, w - 1))].red;
            EXPECT_EQ(out[static_cast<size_t>(y * w + x)].red, sum / 9) << x << "," << y;
        }
    }
}

TEST_F(ScatterReliefTest, SharpenNeverMovesAChannelBeyondTheLimit) {
    DibPtr image = MakeNoiseImage(12, 10, 24, 5);
    const auto in = AllPixels(image.get());
    // Amount 400 sharpens hard, yet no channel may move more than the limit of 20, and at least
    // one red value must still change.
    const auto out = AllPixels(Run(image.get(), "ScatterPixels", {0, 400, 0, 20}).get());
    int32_t moved = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_LE(std::abs(out[i].red - in[i].red), 20) << i;
        ASSERT_LE(std::abs(out[i].blue - in[i].blue), 20) << i;
        moved += out[i].red != in[i].red;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(ScatterReliefTest, ScatterTakesPixelsFromWithinTheRadius) {
    // Every pixel is unique by position: red x * 10, green y * 10.
    DibPtr image = MakeImage(20, 20, 24, [](int32_t x, int32_t y) { return Rgb(10 * x, 10 * y, 0); });
    // Radius 2 with no mean and no spread: red / 10 recovers the source column and green / 10 the
    // source row.
    const auto out = AllPixels(Run(image.get(), "ScatterPixels", {2, 0, 0, 0}, nullptr, 99).get());
    int32_t moved = 0;
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            const DibPixel& p = out[static_cast<size_t>(y * 20 + x)];
            EXPECT_LE(std::abs(p.red / 10 - x), 2) << x << "," << y;
            EXPECT_LE(std::abs(p.green / 10 - y), 3) << x << "," << y;   // the next row is drawn a line early
            moved += p.red / 10 != x || p.green / 10 != y;
        }
    }
    // More than 100 of the 400 pixels must have come from elsewhere.
    EXPECT_GT(moved, 100);
    // Spread from the middle: the centre pixel stays where it is.
    const auto spread = AllPixels(Run(image.get(), "ScatterPixels", {6, 0, 1, 0}, nullptr, 99).get());
    EXPECT_EQ(spread[static_cast<size_t>(9 * 20 + 9)].red / 10, 9);
}

TEST(ReliefSampleOffsets, CornersAndFractionsOfTheTapPoint) {
    // The ten words hold four corner points (x, y) around the tap point, followed by its x and y
    // fractions in 256ths.
    int32_t set[kReliefTapSetWords];
    ReliefSampleOffsets(set, 4, 0);   // straight up: x 8, y 4
    const int32_t up[kReliefTapSetWords] = {8, 4, 9, 4, 8, 5, 9, 5, 0, 0};
    for (int32_t i = 0; i < kReliefTapSetWords; ++i) EXPECT_EQ(set[i], up[i]) << i;
    // 30 degrees: x just below 9 (the degree factor is a little short), y 6.27.
    ReliefSampleOffsets(set, 2, -3600000 + 30);
    EXPECT_EQ(set[0], 8);
    EXPECT_EQ(set[1], 6);
    EXPECT_EQ(set[8], 255);
    EXPECT_EQ(set[9], static_cast<int32_t>((8 - 2 * std::cos(30 * 0.01745329251994) - 6) * 256));
}

TEST_F(ScatterReliefTest, FlatAreasGiveMiddleGreyOrTheLevel) {
    DibPtr image = HeightImage(12, 12, [](int32_t, int32_t) { return 90; });
    // A flat plane has no slope, so emboss types 2, 3 and 4 give middle grey 128 everywhere.
    for (int32_t type : {2, 3, 4}) {
        const auto out = AllPixels(Run(image.get(), "DirectionalRelief", {type, 2, 150, 45, 1275}).get());
        for (const DibPixel& p : out) ASSERT_EQ(p.red, 128) << type;
    }
    // On a flat plane, type 0 puts the height level itself, 90, into red, although red was 0 in
    // the input.
    const auto slope = AllPixels(Run(image.get(), "DirectionalRelief", {0, 2, 100, 45, 900}).get());
    for (const DibPixel& p : slope) {
        ASSERT_EQ(p.red, 90);
    }
}

TEST_F(ScatterReliefTest, EmbossedHalvesStayOnTheirSideOfMiddleGrey) {
    // The key bytes come from the window pre-transform's luminance key.
    DibPtr image = MakeNoiseImage(16, 14, 24, 21);
    for (int32_t type : {2, 3, 4}) {
        engine->ResetEngine();
        engine->pendingWindowTransform[0] = 1;   // read from the source
        engine->pendingWindowTransform[3] = 6;   // luminance into the key byte
        engine->AttachWindowTransform();
        engine->DirectionalRelief(type, 3, 200, -70, 1275);
        DibPtr result(engine->RunStages(image.get(), nullptr));
        ASSERT_NE(result, nullptr);
        int32_t above = 0, below = 0;
        for (const DibPixel& p : AllPixels(result.get())) {
            // Type 3 must keep every pixel at or below 128 and type 4 at or above it, while type 2
            // must reach both sides.
            if (type == 3) {
                ASSERT_LE(p.red, 128);
            }
            if (type == 4) {
                ASSERT_GE(p.red, 128);
            }
            above += p.red > 128;
            below += p.red < 128;
        }
        if (type == 2) {
            EXPECT_GT(above, 0);
            EXPECT_GT(below, 0);
        }
    }
}

TEST_F(ScatterReliefTest, SlopeShadingLightsOneSideOfARidge) {
    // Height rises to the right: the slope faces left; light from the left
    // (angle 270) is brighter than light from the right (90).
    DibPtr image = HeightImage(16, 8, [](int32_t x, int32_t) { return 12 * x; });
    const auto left = AllPixels(Run(image.get(), "DirectionalRelief", {0, 1, 200, 270, 1275}).get());
    const auto right = AllPixels(Run(image.get(), "DirectionalRelief", {0, 1, 200, 90, 1275}).get());
    // At (8, 4), in the middle of the ramp, opposite light angles must shade differently.
    EXPECT_NE(left[4 * 16 + 8].red, right[4 * 16 + 8].red);
}
