/*
 * Tests the flat and 3D geometry stages: rotate, skew, perspective and Rotate3D. Neutral arguments
 * must give the picture back, and opposite rotations must undo each other near the middle. Places
 * that no source pixel covers must take the engine's background pixel, alpha included when the run
 * asks for alpha. Perspective shading and tiled 3D rotation are checked at single pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/same_block.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

// Turns on alphaWanted so that uncovered places carry the background alpha that IsBackground also
// compares.
StageRunSettings WithAlpha(StageRunSettings settings = {}) {
    settings.alphaWanted = true;
    return settings;
}

class FlatTransformTest : public StageTest {
protected:
    // Compares both colour and alpha with the engine's background, so a picture pixel of the same
    // colour but different alpha does not count.
    bool IsBackground(PackedDib* result, int32_t x, int32_t y) {
        const DibPixel p = PixelAt(result, x, y);
        return SameColour(p, engine->backgroundPixel) && p.alpha == engine->backgroundPixel.alpha;
    }
};

}  // namespace

TEST_F(FlatTransformTest, NeutralArgumentsLeaveThePicture) {
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
        int32_t tolerance;
    } const cases[] = {
        {"RotateStage", {0, 0}, 0},
        {"RotateStage", {0, 1}, 1},
        {"RotateStage", {36000, 0}, 0},
        {"SkewStage", {0, 0, 0}, 0},
        {"SkewStage", {0, 0, 1}, 1},
        {"PerspectiveStage", {100, 100, 100, 100, 0, 0, 0, 0, 0}, 1},
        {"PerspectiveStage", {100, 100, 100, 100, 0, 0, 0, 0, 1}, 1},
        {"Rotate3DStage", {0, 0, 0, 100, 0, 1, 0, 0, 0}, 1},
        {"Rotate3DStage", {0, 0, 0, 100, 0, 1, 1, 0, 0}, 1},
    };
    DibPtr image = MakeStageImage(33, 25);
    for (const Case& c : cases) {
        Reset();
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        // The label joins the stage name and the first argument, so cases sharing both report
        // under the same label.
        ExpectImageNear(image.get(), Run(image.get()).get(), c.tolerance, c.stage + std::to_string(c.args[0]));
    }
}

TEST_F(FlatTransformTest, RotatingThereAndBackRestoresTheMiddle) {
    DibPtr image = SmoothImage(41, 41);
    for (const int32_t angle : {3000, -4500, 12000}) {
        DibPtr turned = RunStage(image.get(), "RotateStage", {angle, 0});
        ASSERT_NE(turned, nullptr);
        DibPtr back = RunStage(turned.get(), "RotateStage", {-angle, 0});
        ASSERT_NE(back, nullptr);
        for (int32_t y = 0; y < 41; ++y) {
            for (int32_t x = 0; x < 41; ++x) {
                // Corners turn out of the picture and come back as background, so only pixels
                // within 17 of the centre (20, 20) are compared, each channel within 8.
                if (std::hypot(x - 20.0, y - 20.0) >= 17.0) continue;
                ASSERT_TRUE(NearColour(PixelAt(back.get(), x, y), PixelAt(image.get(), x, y), 8))
                    << angle << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(FlatTransformTest, UncoveredPlacesBecomeBackground) {
    DibPtr image = MakeStageImage(41, 21, 32);
    // A quarter turn of a wide selection leaves its corners uncovered.
    DibPtr quarter = RunStage(image.get(), "RotateStage", {9000, 0}, WithAlpha());
    ASSERT_NE(quarter, nullptr);
    // On a 41 by 21 selection a quarter turn shows a 21 by 41 picture, so the corners stay
    // uncovered while the centre keeps picture.
    EXPECT_TRUE(IsBackground(quarter.get(), 0, 0));
    EXPECT_TRUE(IsBackground(quarter.get(), 40, 20));
    EXPECT_FALSE(IsBackground(quarter.get(), 20, 10));
    // Tilted past a right angle, part of the picture lies behind the viewer.
    DibPtr tilted = RunStage(image.get(), "Rotate3DStage", {120, 0, 0, 100, 0, 1, 0, 0, 0}, WithAlpha());
    ASSERT_NE(tilted, nullptr);
    int32_t background = 0;
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 41; ++x) background += IsBackground(tilted.get(), x, y);
    // More than three rows' worth of the 861 places must be uncovered.
    EXPECT_GT(background, 41 * 3);
    // Edges scaled to nothing at both ends leave nothing to sample.
    DibPtr flat = RunStage(image.get(), "PerspectiveStage", {100, 0, 100, 0, 0, 0, 0, 0, 0}, WithAlpha());
    ASSERT_NE(flat, nullptr);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 41; ++x) ASSERT_TRUE(IsBackground(flat.get(), x, y)) << x << "," << y;
}

TEST_F(FlatTransformTest, PerspectiveShadesByDepth) {
    DibPtr image = MakeImageFrom(31, 21, 24, [](int32_t, int32_t) { return DibPixel{100, 100, 100, 255, 0, 1}; });
    DibPtr result = RunStage(image.get(), "PerspectiveStage", {100, 60, 100, 140, 0, 0, -50, 50, 0});
    ASSERT_NE(result, nullptr);
    // The far (top) edge at half, the near (bottom) edge at (50 + 20 * 150) * 256 / 2100 / 256.
    EXPECT_EQ(PixelAt(result.get(), 15, 0).red, 50);
    EXPECT_EQ(PixelAt(result.get(), 15, 20).red, 100 * ((50 + 20 * 150) * 256 / 2100) >> 8);
}

TEST_F(FlatTransformTest, TiledRotationRepeatsThePicture) {
    DibPtr image = MakeStageImage(21, 21);
    DibPtr tiled = RunStage(image.get(), "Rotate3DStage", {0, 0, 0, 300, 0, 0, 0, 0, 0});
    // Setting the fifth argument to 1 switches to mirrored tiles, which must change the picture.
    DibPtr mirrored = RunStage(image.get(), "Rotate3DStage", {0, 0, 0, 300, 1, 0, 0, 0, 0});
    ASSERT_NE(tiled, nullptr);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_FALSE(SameBlock(tiled.get(), mirrored.get()));
    // At three times the zoom the middle shows the picture's middle.
    EXPECT_TRUE(NearColour(PixelAt(tiled.get(), 10, 10), PixelAt(image.get(), 10, 10), 1));
}
