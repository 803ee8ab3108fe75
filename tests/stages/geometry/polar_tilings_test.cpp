/*
 * Tests the polar tiling stages. Neutral arguments must keep a smooth image within one level, with
 * and without a clicked centre. Out-of-range arguments must give exactly the result of the nearest
 * allowed value. A concentric fold with no bands must fill the image with the centre pixel. Every
 * run goes through RunArgs, which resets the fixture so that each run starts from an empty queue
 * and the given seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class PolarTilingTest : public StageTest {
protected:
    // Resets, queues a single stage with the given arguments and runs it. The default seed 113
    // keeps random stages repeatable across the compared runs.
    DibPtr RunArgs(PackedDib* image, const char* stage, const std::vector<int32_t>& args,
                   const StageRunSettings& settings = SeededRun(113)) {
        Reset(settings);
        Queue(stage, std::span<const int32_t>(args.data(), args.size()));
        return Run(image);
    }
};

}  // namespace

TEST_F(PolarTilingTest, NeutralArgumentsLeaveThePicture) {
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
    } const cases[] = {
        {"RandomPolarScaleStage", {12, 0, 0}}, {"RandomPolarScaleStage", {20, 0, 1}},
        {"IteratedZoomStage", {100, 100, 0, 0}}, {"IteratedZoomStage", {100, 100, 1, 0}},
        {"IteratedZoomStage", {100, 100, 7, 1}}, {"AngularScaleStage", {6, 0, 1}},
        {"PetalScaleStage", {5, 100, 0}},      {"AngleMultiplyStage", {-1, 0}},
    };
    DibPtr image = SmoothImage(27, 21);
    for (const Case& c : cases) {
        // The label adds the first argument, which tells apart cases of the same stage.
        ExpectImageNear(image.get(), RunArgs(image.get(), c.stage, c.args).get(), 1,
                        c.stage + std::to_string(c.args[0]));
        ExpectImageNear(image.get(), RunArgs(image.get(), c.stage, c.args, ClickedRun(3000, 6000)).get(), 1,
                        c.stage + std::string(" clicked"));
    }
}

TEST_F(PolarTilingTest, OutOfRangeArgumentsActAsTheNearestAllowed) {
    struct Case {
        const char* stage;
        std::vector<int32_t> given;
        std::vector<int32_t> meant;
    } const cases[] = {
        {"PolarTileStage", {2, -50, -1}, {2, 0, 0}},
        {"PolarTileStage", {3, 250, 101}, {3, 100, 100}},
        {"RandomPolarScaleStage", {-5, 60, 0}, {0, 60, 0}},
        {"RandomPolarScaleStage", {99, -60, 0}, {20, -60, 0}},
        {"AngularScaleStage", {0, 50, 1}, {1, 50, 1}},
    };
    DibPtr image = MakeStageImage(23, 19);
    for (const Case& c : cases)
        ExpectImageNear(RunArgs(image.get(), c.stage, c.meant).get(), RunArgs(image.get(), c.stage, c.given).get(), 0,
                        c.stage);
}

TEST_F(PolarTilingTest, ConcentricFoldWithoutBandsSamplesTheCentre) {
    DibPtr image = MakeStageImage(21, 21);
    for (int32_t shape = 0; shape < 4; ++shape) {
        // The first argument 0 means no bands, and all four shapes must give the same result.
        DibPtr result = RunArgs(image.get(), "ConcentricFoldStage", {0, 6, shape});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 21; ++y)
            for (int32_t x = 0; x < 21; ++x)
                ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), 10, 10))) << shape;
    }
}
