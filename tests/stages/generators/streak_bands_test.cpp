#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class StreakBandTest : public StageTest {};

}  // namespace

TEST_F(StreakBandTest, ChromaBandsWithoutAmplitudeKeepTheInput) {
    DibPtr image = MakeStageImage(19, 23);
    for (const int32_t length : {0, 6, -2}) {
        DibPtr result = RunStage(image.get(), "ChromaShiftBands", {length, 0}, SeededRun(31));
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 23; ++y) {
            for (int32_t x = 0; x < 19; ++x) {
                ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 2))
                    << length << " at " << x << "," << y;
            }
        }
    }
    // With an amplitude the colours shift.
    DibPtr shifted = RunStage(image.get(), "ChromaShiftBands", {6, 60}, SeededRun(31));
    EXPECT_FALSE(NearColour(PixelAt(shifted.get(), 9, 11), PixelAt(image.get(), 9, 11), 2));
}

TEST_F(StreakBandTest, SpeedLinesFollowTheAngleOrTheClickedPoint) {
    DibPtr image = MakeStageImage(31, 31);
    const int32_t white = HueCode(0, 0, 100);
    // The colour shows toward one side; the length 0 counts as 1.
    DibPtr zero = RunStage(image.get(), "SpeedLines", {0, 0, 0, white});
    DibPtr one = RunStage(image.get(), "SpeedLines", {1, 0, 0, white});
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(SameBlock(zero.get(), one.get()));
    // Without randomness angle 0 runs down the picture: o = (dy + H - 1) /
    // half diagonal * 255, so the colour shows most at the top.
    const double hd = std::sqrt(2.0 * 15.0 * 15.0);
    const int32_t o = static_cast<int32_t>(15.0 / hd * 255.0);
    const DibPixel in = PixelAt(image.get(), 15, 0);
    EXPECT_EQ(PixelAt(zero.get(), 15, 0).red, (o * in.red + 255 * (255 - o)) / 255);
    EXPECT_TRUE(SameColour(PixelAt(zero.get(), 15, 30), PixelAt(image.get(), 15, 30)));
    // Angle 180 turns it over; a clicked point straight below the middle gives
    // that direction whatever the angle argument.
    DibPtr turned = RunStage(image.get(), "SpeedLines", {100, 0, 180, white});
    EXPECT_TRUE(SameColour(PixelAt(turned.get(), 15, 0), PixelAt(image.get(), 15, 0)));
    const DibPixel bottom = PixelAt(image.get(), 15, 30);
    EXPECT_EQ(PixelAt(turned.get(), 15, 30).red, (o * bottom.red + 255 * (255 - o)) / 255);
    DibPtr clicked = RunStage(image.get(), "SpeedLines", {100, 0, 77, white}, ClickedRun(5000, 9000));
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            ASSERT_TRUE(NearColour(PixelAt(clicked.get(), x, y), PixelAt(turned.get(), x, y), 1)) << x << "," << y;
        }
    }
}

TEST_F(StreakBandTest, KeyColourDiscsStampOneDiscPerTile) {
    DibPtr image = MakeImageFrom(24, 24, 24, [](int32_t, int32_t) { return DibPixel{255, 0, 0, 255, 0, 1}; });
    // Radius 4: tiles of (3 * 4 + 1) >> 1 = 6, so 16 tiles each with one grey disc.
    DibPtr result = RunStage(image.get(), "KeyColourDiscStamp", {4, 0, 100}, SeededRun(3));
    ASSERT_NE(result, nullptr);
    int32_t grey = 0;
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (p.blue == p.green && p.green == p.red) ++grey;
        }
    }
    EXPECT_GT(grey, 49);  // at least one whole disc of 49 points
    // With a clicked point only pixels of the key colour near the centre take
    // a disc: one colour everywhere matches, a picture without it takes none.
    DibPtr keyed = RunStage(image.get(), "KeyColourDiscStamp", {4, 0, 100}, ClickedRun(5000, 5000));
    EXPECT_FALSE(SameBlock(keyed.get(), image.get()));
    DibPtr pattern = MakeStageImage(24, 24);
    DibPtr none = RunStage(pattern.get(), "KeyColourDiscStamp", {4, 0, 1}, ClickedRun(5000, 5000));
    int32_t changed = 0;
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 24; ++x) changed += !SameColour(PixelAt(none.get(), x, y), PixelAt(pattern.get(), x, y));
    }
    EXPECT_LT(changed, 2 * 49);  // size 1: the ellipse holds little beyond the centre's tile
}
