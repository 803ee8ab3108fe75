/*
 * Runs the FdogFilter stage on small pictures. A flat picture must give black with full alpha. A
 * bright disc must give grey output stretched to the full 0..255 range inside the selection, with
 * the pixels outside left as they were. A run whose blocks fail must return the source pattern
 * unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/stage_fixture.h"

namespace {

class FlowFieldSmoothing : public StageTest {};

DibPixel Grey(int32_t v) {
    const auto g = static_cast<uint8_t>(v);
    return DibPixel{g, g, g, 255, 0, 1};
}

TEST_F(FlowFieldSmoothing, FlatPictureGivesBlackEverywhere) {
    // The source alpha is 17, while the output must carry alpha 255.
    DibPtr image = MakeImageFrom(9, 7, 32, [](int32_t, int32_t) { return DibPixel{90, 120, 60, 17, 0, 1}; });
    StageRunSettings settings;
    settings.alphaWanted = true;
    DibPtr out = RunStage(image.get(), "FdogFilter", {3, 5}, settings);
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            const DibPixel p = PixelAt(out.get(), x, y);
            EXPECT_TRUE(SameColour(p, Grey(0))) << x << "," << y;
            EXPECT_EQ(p.alpha, 255);
        }
    }
}

TEST_F(FlowFieldSmoothing, OutputIsStretchedAndGreyAndStaysInTheSelection) {
    // A bright disc on a dark ground: strokes follow the edge.
    auto disc = [](int32_t x, int32_t y) {
        const int32_t dx = x - 10;
        const int32_t dy = y - 8;
        return dx * dx + dy * dy < 30 ? DibPixel{220, 200, 180, 255, 0, 1} : DibPixel{20, 40, 30, 255, 0, 1};
    };
    DibPtr image = MakeImageFrom(21, 17, 24, disc);
    const int32_t rect[4] = {2, 1, 19, 16};
    // The selection starts at (2, 1) and ends at (19, 16), so three columns of each side and one
    // row at top and bottom stay outside.
    Reset();
    Queue("FdogFilter", {2, 4});
    DibPtr out = Run(image.get(), rect);
    ASSERT_NE(out, nullptr);
    int32_t lowest = 255;
    int32_t highest = 0;
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            const DibPixel p = PixelAt(out.get(), x, y);
            const bool inside = x >= 2 && x < 19 && y >= 1 && y < 16;
            if (!inside) {
                EXPECT_TRUE(SameColour(p, disc(x, y))) << x << "," << y;
                continue;
            }
            EXPECT_EQ(p.blue, p.green);
            EXPECT_EQ(p.green, p.red);
            lowest = std::min<int32_t>(lowest, p.red);
            highest = std::max<int32_t>(highest, p.red);
        }
    }
    // Both ends of the range must be reached inside the selection.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 255);
}

TEST_F(FlowFieldSmoothing, FailedFieldLeavesThePictureUnchanged) {
    DibPtr image = MakeStageImage(11, 9);
    Reset();
    // Makes the engine's block runs fail, so the field cannot be computed.
    engine->failRunBlocks = true;
    Queue("FdogFilter", {3, 10});
    DibPtr out = Run(image.get());
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 11; ++x) EXPECT_TRUE(SameColour(PixelAt(out.get(), x, y), StagePatternPixel(x, y)));
    }
}

}  // namespace
