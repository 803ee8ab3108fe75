#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "imagelib/numeric.h"
#include "stages/geometry/image_displacements.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class DisplacementTest : public StageTest {};

}  // namespace

TEST_F(DisplacementTest, WaterWithoutWavesMirrorsBelowTheHorizon) {
    DibPtr image = MakeStageImage(20, 31);
    DibPtr result = RunStage(image.get(), "WaterReflectionStage", {0, 0}, AuxRun());
    ASSERT_NE(result, nullptr);
    // Horizon trunc(3 * 31 / 5) = 18, hn = 18 / 30 = 0.6: mirrored at the horizon without compression.
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            const DibPixel got = PixelAt(result.get(), x, y);
            if (y < 18) {
                ASSERT_TRUE(SameColour(got, PixelAt(image.get(), x, y))) << x << "," << y;
                continue;
            }
            const double s = 1.0 - (y - 18) / 30.0 / 0.4;
            const int32_t light = TruncToInt32(-0.5 * (1.0 - std::pow(s, 16.0)) * 200.0);
            DibPixel expected = PixelAt(image.get(), x, 36 - y);
            for (uint8_t* c : {&expected.blue, &expected.green, &expected.red}) *c = static_cast<uint8_t>(std::clamp(*c + light, 0, 255));
            ASSERT_TRUE(NearColour(got, expected, 1)) << x << "," << y;
        }
    }
    // Without the auxiliary image the source is read in its place.
    DibPtr withoutAux = RunStage(image.get(), "WaterReflectionStage", {0, 0});
    EXPECT_TRUE(SameBlock(result.get(), withoutAux.get()));
}

TEST_F(DisplacementTest, WaterHorizonOnOrBelowTheLastRowKeepsThePicture) {
    DibPtr image = MakeStageImage(20, 31);
    for (const int32_t py : {10000, 9999}) {  // centre row H, and H - 1
        DibPtr result = RunStage(image.get(), "WaterReflectionStage", {80, 0}, ClickedRun(5000, py));
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 31; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 1)) << py << " " << x << "," << y;
    }
}

TEST_F(DisplacementTest, WaterFlipMirrorsTheWholeEffect) {
    DibPtr image = MakeStageImage(16, 21);
    DibPtr result = RunStage(image.get(), "WaterReflectionStage", {0, 1});
    ASSERT_NE(result, nullptr);
    // The top rows become the water: row 0 mirrors the source's horizon row from below.
    const int32_t horizon = 3 * 21 / 5;  // 12
    for (int32_t x = 0; x < 16; ++x) {
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 20), PixelAt(image.get(), x, 20)));
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 20 - (horizon - 1)), PixelAt(image.get(), x, 20 - (horizon - 1))));
    }
}

TEST_F(DisplacementTest, GradientDisplaceWithoutStrengthCopiesTheImage) {
    DibPtr image = MakeStageImage(25, 19);
    for (const int32_t options : {0, 1, static_cast<int32_t>(kDisplaceKeys)}) {
        DibPtr result = RunStage(image.get(), "GradientDisplaceStage", {0, options});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 19; ++y)
            for (int32_t x = 0; x < 25; ++x)
                ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 1))
                    << options << " at " << x << "," << y;
    }
    // Environment mode samples the middle everywhere.
    DibPtr result = RunStage(image.get(), "GradientDisplaceStage", {0, static_cast<int32_t>(kDisplaceEnvironment)});
    for (int32_t y = 0; y < 19; y += 3)
        for (int32_t x = 0; x < 25; x += 4) ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), 12, 9), 1));
}

TEST_F(DisplacementTest, GradientDisplaceMovesAlongTheContour) {
    // Brightness grows to the right only: the gradient points along x and
    // the sample moves along y, the same way along rows and along columns.
    DibPtr image = MakeImageFrom(21, 21, 24, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(x * 10), static_cast<uint8_t>(x * 10 + y), 255,
                        0, 1};
    });
    StageRunSettings rows;
    StageRunSettings columns;
    columns.columnsFirst = true;
    DibPtr a = RunStage(image.get(), "GradientDisplaceStage", {5, 0}, rows);
    DibPtr b = RunStage(image.get(), "GradientDisplaceStage", {5, 0}, columns);
    EXPECT_TRUE(SameBlock(a.get(), b.get()));
    // gx = -40 * luma step (about 10): dy = gx * 0.05 = -2 rows; red tells the row.
    const DibPixel moved = PixelAt(a.get(), 10, 10);
    EXPECT_NEAR(moved.blue, 100, 1);
    EXPECT_NEAR(moved.red - 100, 8, 1);
}
