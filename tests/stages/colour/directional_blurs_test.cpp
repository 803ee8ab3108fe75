/*
 * Checks the zoom, directional and rotational blurs on small images. It covers exact sample
 * columns for zoom, cases that must copy the input, the rotation centre, negative amounts, a cap
 * on the sample count, uniform images and how alpha weights the samples. Each test runs one stage
 * through RunStage and compares colours with SameColour or SameColours.
 */
#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class StreakBlurTest : public StageTest {};

// A grey pixel with equal red, green and blue, opaque unless an alpha is given.
DibPixel Grey(int32_t v, int32_t alpha = 255) {
    return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                    static_cast<uint8_t>(alpha), 0, 1};
}

}  // namespace

TEST_F(StreakBlurTest, ZoomShiftsRoundTowardMinusInfinity) {
    // A ramp of 0, 20, ..., 160 across nine columns.
    DibPtr image = MakeImageFrom(9, 1, 24, [](int32_t x, int32_t) { return Grey(20 * x); });
    // Amount 100 toward the selection centre (doubled: 9, 1).
    DibPtr out = RunStage(image.get(), "ZoomBlur", {100, -1, 0, 1});
    ASSERT_NE(out, nullptr);
    // Pixel 0 samples columns 0 0 1 1 2 2 3 3 4; pixel 8 samples 8 7 7 6 6 5 5 4 4.
    EXPECT_EQ(PixelAt(out.get(), 0, 0).red, 320 / 9);
    // These columns sum to 52; times 20 that is 1040, giving 115. Half steps round down, so 8 -
    // 0.5 lands on 7.
    EXPECT_EQ(PixelAt(out.get(), 8, 0).red, 1040 / 9);
}

TEST_F(StreakBlurTest, IdentityCasesCopyTheImage) {
    DibPtr image = MakeStageImage(11, 7);
    struct Case {
        const char* stage;
        std::initializer_list<int32_t> args;
    };
    const Case cases[] = {
        {"ZoomBlur", {0, -1, 0, 0}},
        {"ZoomBlur", {0, 0, 0, 0}},
        {"DirectionalBlur", {1, 0, 100, 30, -1, 0, 0}},
        {"DirectionalBlur", {5, 0, 100, 30, 0, 0, 1}},
    };
    // Every case must reproduce the input colours exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        DibPtr out = RunStage(image.get(), c.stage, c.args);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(SameColours(out.get(), image.get(), 11, 7));
    }
}

TEST_F(StreakBlurTest, RotationAtTheCentreReadsThePixelItself) {
    DibPtr image = MakeStageImage(11, 7);
    DibPtr out = RunStage(image.get(), "RotationalBlur", {100, 0, 0});
    ASSERT_NE(out, nullptr);
    // (5, 3) is the centre of the 11 x 7 image, so its radius is zero.
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 5, 3), PixelAt(image.get(), 5, 3)));
    EXPECT_FALSE(SameColour(PixelAt(out.get(), 9, 1), PixelAt(image.get(), 9, 1)));
}

TEST_F(StreakBlurTest, NegativeAmountActsLikePositiveAndLargeCountsStopAtNine) {
    DibPtr image = MakeStageImage(13, 9);
    DibPtr a = RunStage(image.get(), "ZoomBlur", {20, -1, 0, 0});
    DibPtr b = RunStage(image.get(), "ZoomBlur", {-20, -1, 0, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Amounts 20 and -20 give the same output, and that output differs from the input.
    EXPECT_TRUE(SameColours(a.get(), b.get(), 13, 9));
    EXPECT_FALSE(SameColours(a.get(), image.get(), 13, 9));
    DibPtr nine = RunStage(image.get(), "DirectionalBlur", {9, 30, 100, 45, 0, 0, 0});
    DibPtr many = RunStage(image.get(), "DirectionalBlur", {40, 30, 100, 45, 0, 0, 0});
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(many, nullptr);
    // Counts 9 and 40 agree, so any count above nine acts as nine.
    EXPECT_TRUE(SameColours(nine.get(), many.get(), 13, 9));
}

TEST_F(StreakBlurTest, UniformImagesStayUniformWithOrWithoutHues) {
    DibPtr image = MakeImageFrom(9, 9, 24, [](int32_t, int32_t) { return DibPixel{30, 140, 220, 255, 0, 1}; });
    // Phases -1, 0 and 77 must each leave a flat colour unchanged.
    for (const int32_t phase : {-1, 0, 77}) {
        DibPtr r = RunStage(image.get(), "RotationalBlur", {30, phase, 0});
        DibPtr d = RunStage(image.get(), "DirectionalBlur", {1, 10, 100, 0, phase, 0, 1});
        ASSERT_NE(r, nullptr);
        ASSERT_NE(d, nullptr);
        // SameColour ignores alpha, so the zero alpha in the expected pixel does not matter.
        EXPECT_TRUE(SameColour(PixelAt(r.get(), 2, 3), DibPixel{30, 140, 220, 0, 0, 0})) << phase;
        EXPECT_TRUE(SameColour(PixelAt(d.get(), 4, 4), DibPixel{30, 140, 220, 0, 0, 0})) << phase;
    }
}

TEST_F(StreakBlurTest, TransparentSamplesGiveBlackWithAlphaZero) {
    // Only column 6 is opaque; every other pixel is grey 200 with alpha 0.
    DibPtr image = MakeImageFrom(7, 5, 32, [](int32_t x, int32_t) { return Grey(200, x == 6 ? 255 : 0); });
    StageRunSettings settings;
    settings.alphaWanted = true;
    // alphaWanted is set so that the output alpha can be checked.
    DibPtr out = RunStage(image.get(), "ZoomBlur", {10, -1, 0, 0}, settings);
    ASSERT_NE(out, nullptr);
    const DibPixel p = PixelAt(out.get(), 1, 2);
    // At (1, 2) every sample in this run is transparent, so the pixel ends black with alpha 0.
    EXPECT_EQ(p.alpha, 0);
    EXPECT_TRUE(SameColour(p, Grey(0)));
    // The opaque column keeps its colour; alpha is the largest sample alpha.
    EXPECT_EQ(PixelAt(out.get(), 6, 2).alpha, 255);
    EXPECT_EQ(PixelAt(out.get(), 6, 2).red, 200);
}

TEST_F(StreakBlurTest, FadeThinsAStreakTowardItsEnd) {
    // One opaque pixel; sample k of the streak has factor alpha (9 - k) / 9.
    DibPtr image = MakeImageFrom(21, 1, 32, [](int32_t x, int32_t) { return Grey(250, x == 10 ? 255 : 0); });
    StageRunSettings settings;
    settings.alphaWanted = true;
    // Angle 90: offsets run along x from -L to +L in nine steps.
    DibPtr out = RunStage(image.get(), "DirectionalBlur", {1, 100, 100, 90, -1, 0, 1}, settings);
    ASSERT_NE(out, nullptr);
    int32_t opaque = 0;
    int32_t thinner = 0;
    for (int32_t x = 0; x < 21; ++x) {
        const int32_t a = PixelAt(out.get(), x, 0).alpha;
        if (a == 255) ++opaque;
        if (a > 0 && a < 255) ++thinner;
    }
    // Only the source pixel stays fully opaque, and more than three pixels get partial alpha from
    // the fade.
    EXPECT_EQ(opaque, 1);
    EXPECT_GT(thinner, 3);
}
