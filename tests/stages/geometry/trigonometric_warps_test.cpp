/*
 * Checks the trigonometric warp stages against simple expected results. The cases cover arguments
 * that should leave a picture unchanged, the sin/cos warp with zero frequency, the elliptical grid
 * map's corner clearing and its round trip, and the axis remap's repeat and stretch. Each test
 * builds a picture with the fixture's image helpers, queues a stage by name with integer
 * arguments, runs it and compares pixels. A colour tolerance of 1 or more is used wherever
 * resampling may round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

// Adds nothing to StageTest; the tests use its Reset, Queue, Run and RunStage helpers and read its
// engine directly.
class TrigWarpTest : public StageTest {
protected:
    // Every pixel of result within tolerance of the picture's.
};

}  // namespace

// Each case pairs a stage with arguments expected to act as the identity. The 1x9 and 9x1 sizes
// exercise a picture that is a single column or a single row.
TEST_F(TrigWarpTest, NeutralArgumentsLeaveThePicture) {
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
        int32_t width;
        int32_t height;
    } const cases[] = {
        {"CrossWaveStage", {6, 30, 0}, 31, 23},   {"CrossWaveStage", {6, 400, 0}, 20, 31},
        {"CrossWaveStage", {6, 30, 80}, 1, 9},    {"CrossWaveStage", {6, 30, 80}, 9, 1},
        {"ShearWaveStage", {3, 0, 0}, 31, 23},    {"ShearWaveStage", {3, 0, 1}, 31, 23},
        {"AxisRemap", {100, 100, 0}, 31, 23},     {"AxisRemap", {100, 100, 1}, 17, 40},
        {"EllipticalGridMap", {0, 1}, 31, 23},
    };
    for (const Case& c : cases) {
        DibPtr image = MakeStageImage(c.width, c.height);
        // Reset clears the stage queued by the previous case before Queue adds this case's stage.
        Reset();
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        DibPtr result = Run(image.get());
        // The label joins stage name and width so a failing case among the nine can be told apart.
        ExpectImageNear(image.get(), result.get(), 1, std::string(c.stage) + " " + std::to_string(c.width));
    }
}

TEST_F(TrigWarpTest, SinCosWithoutFrequencyRepeatsTheCentreColumn) {
    DibPtr image = MakeStageImage(31, 17);
    for (int32_t pattern = 0; pattern <= 7; ++pattern) {
        for (const bool clicked : {false, true}) {
            // With frequency 0, each of the eight patterns, with and without a click position, is
            // expected to copy the source's centre column across every output column.
            DibPtr result = RunStage(image.get(), "SinCosWarpStage", {pattern, 0},
                                     clicked ? ClickedRun(3000, 6000) : StageRunSettings{});
            ASSERT_NE(result, nullptr);
            // The column comes from the engine after each run rather than being fixed at 15.
            const int32_t column = static_cast<int32_t>(engine->centreX);
            for (int32_t y = 0; y < 17; ++y)
                for (int32_t x = 0; x < 31; ++x)
                    ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), column, y), 1))
                        << pattern << " at " << x << "," << y;
        }
    }
    // A nonzero second argument must move pixels, so (5,5) no longer matches source column 15, the
    // centre of a 31-wide picture.
    DibPtr moved = RunStage(image.get(), "SinCosWarpStage", {3, 2});
    EXPECT_FALSE(SameColour(PixelAt(moved.get(), 5, 5), PixelAt(image.get(), 15, 5)));
}

TEST_F(TrigWarpTest, EllipticalGridMapWithoutStrengthClearsOnlyTheCorners) {
    // A 32-bit picture with alphaWanted lets the cleared corners be checked for the background's
    // alpha as well as its colour.
    DibPtr image = MakeStageImage(31, 21, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "EllipticalGridMap", {0, 0}, alpha);
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            // u and v divide the offset from the centre (15,10) by the half-widths, so the
            // inscribed ellipse is u²+v²=1. For example, corner (0,0) gives 1+1=2, which is
            // outside.
            const double u = (x - 15) / 15.0;
            const double v = (y - 10) / 10.0;
            const DibPixel p = PixelAt(result.get(), x, y);
            if (std::fabs(u * u + v * v - 1.0) < 1e-9) continue;  // on the ellipse, either way
            if (u * u + v * v > 1.0) {
                ASSERT_TRUE(SameColour(p, engine->backgroundPixel) && p.alpha == engine->backgroundPixel.alpha)
                    << x << "," << y;
            } else {
                ASSERT_TRUE(SameColour(p, PixelAt(image.get(), x, y))) << x << "," << y;
            }
        }
    }
}

TEST_F(TrigWarpTest, DiscToSquareAndBackRestoresTheMiddle) {
    DibPtr image = SmoothImage(41, 41);
    // Strength 100 in mode 0 and then mode 1 is expected to bring the middle block back. Only x
    // and y from 8 to 32 are compared, with tolerance 6 for two resamplings.
    DibPtr square = RunStage(image.get(), "EllipticalGridMap", {100, 0});
    ASSERT_NE(square, nullptr);
    DibPtr back = RunStage(square.get(), "EllipticalGridMap", {100, 1});
    ASSERT_NE(back, nullptr);
    for (int32_t y = 8; y <= 32; ++y)
        for (int32_t x = 8; x <= 32; ++x)
            ASSERT_TRUE(NearColour(PixelAt(back.get(), x, y), PixelAt(image.get(), x, y), 6)) << x << "," << y;
}

TEST_F(TrigWarpTest, AxisRemapRepeatsAndStretches) {
    DibPtr image = MakeStageImage(20, 12);
    // A first argument of 0 is expected to repeat column 0 across the row. A first argument of 200
    // shows column 2x mod 20; for example, x=13 shows column 6.
    DibPtr none = RunStage(image.get(), "AxisRemap", {0, 100, 0});
    DibPtr twice = RunStage(image.get(), "AxisRemap", {200, 100, 0});
    ASSERT_NE(none, nullptr);
    ASSERT_NE(twice, nullptr);
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            ASSERT_TRUE(SameColour(PixelAt(none.get(), x, y), PixelAt(image.get(), 0, y))) << x << "," << y;
            // Column x shows column 2x, and from the middle on column 2x - 20 again.
            const int32_t column = (2 * x) % 20;
            ASSERT_TRUE(NearColour(PixelAt(twice.get(), x, y), PixelAt(image.get(), column, y), 1)) << x << "," << y;
        }
    }
}
