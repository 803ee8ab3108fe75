/*
 * Checks the LensBlur stage through the stage fixture. A flat picture must survive every shape and
 * amount within one level, and a small white spot on dark grey must spread further at a stronger
 * highlight setting and clip at 100. A run given a clicked point must keep that point close to the
 * source.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/stage_fixture.h"

namespace {

class LensBlurStage : public StageTest {};

DibPixel Flat(int32_t, int32_t) { return DibPixel{40, 120, 200, 255, 0, 1}; }

TEST_F(LensBlurStage, FlatPictureStaysFlatForEveryShapeAndAmount) {
    DibPtr image = MakeImageFrom(13, 11, 24, Flat);
    for (int32_t shape = 0; shape <= 3; ++shape) {
        for (int32_t amount : {0, 50, 100}) {
            // The first argument is the shape and the fourth the amount; the other values stay
            // fixed.
            DibPtr out = RunStage(image.get(), "LensBlur", {shape, 5, 50, amount, 0, 0});
            ASSERT_NE(out, nullptr);
            for (int32_t y = 0; y < 11; ++y) {
                for (int32_t x = 0; x < 13; ++x) {
                    // A tolerance of one level allows for rounding in the blur.
                    EXPECT_TRUE(NearColour(PixelAt(out.get(), x, y), Flat(x, y), 1))
                        << shape << " " << amount << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(LensBlurStage, HighlightBloomsIntoADisc) {
    auto spot = [](int32_t x, int32_t y) {
        // A 2 x 2 white spot at 14..15 on a background of 10.
        return x >= 14 && x <= 15 && y >= 14 && y <= 15 ? DibPixel{255, 255, 255, 255, 0, 1}
                                                        : DibPixel{10, 10, 10, 255, 0, 1};
    };
    DibPtr image = MakeImageFrom(30, 30, 24, spot);
    DibPtr gentle = RunStage(image.get(), "LensBlur", {0, 4, 0, 100, 0, 0});
    DibPtr strong = RunStage(image.get(), "LensBlur", {0, 4, 100, 100, 0, 0});
    // A highlight above 100 is the same as 100.
    DibPtr clamped = RunStage(image.get(), "LensBlur", {0, 4, 50000, 100, 0, 0});
    ASSERT_NE(gentle, nullptr);
    ASSERT_NE(strong, nullptr);
    ASSERT_NE(clamped, nullptr);
    // Spread over the aperture: a pixel six pixels away is lit, twenty away is not.
    EXPECT_GT(PixelAt(strong.get(), 20, 14).red, 10);
    // The far corner stays at the background level within one.
    EXPECT_NEAR(PixelAt(strong.get(), 2, 2).red, 10, 1);
    EXPECT_GT(PixelAt(strong.get(), 20, 14).red, PixelAt(gentle.get(), 20, 14).red);
    for (int32_t y = 0; y < 30; ++y) {
        // Byte-for-byte equality shows the highlight argument is limited before use.
        for (int32_t x = 0; x < 30; ++x) EXPECT_TRUE(SameColour(PixelAt(strong.get(), x, y), PixelAt(clamped.get(), x, y)));
    }
}

TEST_F(LensBlurStage, CentrePointKeepsTheFocusRingSharp) {
    DibPtr image = MakeStageImage(24, 20);
    // The same arguments run with and without ClickedRun; only the clicked run must keep pixel
    // (11, 10) near the source pattern, within 12 levels.
    DibPtr out = RunStage(image.get(), "LensBlur", {0, 8, 50, 100, 0, 30}, ClickedRun(5000, 5000));
    DibPtr blurred = RunStage(image.get(), "LensBlur", {0, 8, 50, 100, 0, 30});
    ASSERT_NE(out, nullptr);
    // The pixel at the centre is in focus: mostly the source, unlike the plain blur.
    const DibPixel centre = PixelAt(out.get(), 11, 10);
    const DibPixel source = StagePatternPixel(11, 10);
    EXPECT_TRUE(NearColour(centre, source, 12));
    EXPECT_FALSE(SameColour(PixelAt(blurred.get(), 11, 10), centre));
}

}  // namespace
