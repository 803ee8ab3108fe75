#include <gtest/gtest.h>

#include <cstdint>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class StrokeStageTest : public StageTest {};

DibPtr Uniform(int32_t width, int32_t height, int32_t depth, uint8_t grey, uint8_t alpha) {
    return MakeImageFrom(width, height, depth,
                         [=](int32_t, int32_t) { return DibPixel{grey, grey, grey, alpha, 0, 1}; });
}

}  // namespace

TEST_F(StrokeStageTest, FurOfLengthZeroDarkensEveryFourthPixelOfEveryFourthLine) {
    DibPtr image = Uniform(9, 9, 24, 100, 255);
    DibPtr result = RunStage(image.get(), "FurStrokeStage", {0, 30}, SeededRun(113));
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            const bool planted = y % 4 == 0 && (y / 4 + x) % 4 == 0;
            EXPECT_EQ(PixelAt(result.get(), x, y).red, planted ? 68 : 100) << x << "," << y;
        }
}

TEST_F(StrokeStageTest, TransparentPixelsPlantNoFur) {
    DibPtr image = Uniform(11, 10, 32, 100, 0);
    StageRunSettings settings = SeededRun(226);
    settings.alphaWanted = true;
    ExpectImageNear(image.get(), RunStage(image.get(), "FurStrokeStage", {6, 0}, settings).get(), 0, "clear");
}

TEST_F(StrokeStageTest, LongFurStrokesRunFromDarkToBright) {
    DibPtr image = Uniform(31, 31, 24, 100, 255);
    DibPtr result = RunStage(image.get(), "FurStrokeStage", {10, 0}, SeededRun(339));
    ASSERT_NE(result, nullptr);
    int32_t darker = 0;
    int32_t brighter = 0;
    for (int32_t y = 0; y < 31; ++y)
        for (int32_t x = 0; x < 31; ++x) {
            const int32_t red = PixelAt(result.get(), x, y).red;
            EXPECT_GE(red, 68);
            EXPECT_LT(red, 132);
            darker += red < 100;
            brighter += red > 100;
        }
    EXPECT_GT(darker, 0);
    EXPECT_GT(brighter, 0);
}

TEST_F(StrokeStageTest, RadialExtrudeAtZeroCopiesThePicture) {
    DibPtr image = MakeStageImage(13, 10);
    ExpectImageNear(image.get(), RunStage(image.get(), "RadialExtrudeStage", {0}).get(), 0, "source");
    ExpectImageNear(image.get(), RunStage(image.get(), "RadialExtrudeStage", {0}, AuxRun()).get(), 0, "aux");
}

TEST_F(StrokeStageTest, RadialExtrudeStretchesWhiteToTwiceItsDistanceAndNeverBlack) {
    DibPtr image = MakeImageFrom(21, 21, 24, [](int32_t x, int32_t y) {
        const uint8_t v = (x == 15 && y == 10) ? 255 : 0;
        return DibPixel{v, v, v, 255, 0, 1};
    });
    DibPtr result = RunStage(image.get(), "RadialExtrudeStage", {100});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x)
            EXPECT_EQ(PixelAt(result.get(), x, y).red, (y == 10 && x >= 15) ? 255 : 0) << x << "," << y;
}
