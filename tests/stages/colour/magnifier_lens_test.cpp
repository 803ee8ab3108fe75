#include <cstdlib>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class MagnifierLensTest : public StageTest {};

bool Near(const DibPixel& p, const DibPixel& q) {
    return std::abs(p.red - q.red) <= 1 && std::abs(p.green - q.green) <= 1 && std::abs(p.blue - q.blue) <= 1;
}

}  // namespace

TEST_F(MagnifierLensTest, MagnificationOneHundredShowsTheImageUnchangedInsideTheGlass) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr out = RunStage(image.get(), "MagnifierLens", {80, 20, 40, 45, 100, 0x2040C0, 1});
    ASSERT_NE(out, nullptr);
    // Glass: within 0.9 of R = 16 pixels of the centre.
    for (int32_t y = 8; y <= 32; ++y) {
        for (int32_t x = 8; x <= 32; ++x) {
            if ((x - 20) * (x - 20) + (y - 20) * (y - 20) > 13 * 13) continue;
            ASSERT_TRUE(Near(PixelAt(out.get(), x, y), PixelAt(image.get(), x, y))) << x << "," << y;
        }
    }
    // Twice as large: the pixel 4 right of the centre shows the one 2 right.
    DibPtr twice = RunStage(image.get(), "MagnifierLens", {80, 20, 40, 45, 200, 0x2040C0, 0});
    ASSERT_NE(twice, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(twice.get(), 24, 20), PixelAt(image.get(), 22, 20)));
    // Outside lens and handle: the background.
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 40, 40), engine->backgroundPixel));
}

TEST_F(MagnifierLensTest, NoHandleLengthDrawsOnlyTheLensAndZeroArgumentsAreSafe) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr out = RunStage(image.get(), "MagnifierLens", {50, 20, 0, 0, 100, 0x2040C0, 1});
    ASSERT_NE(out, nullptr);
    // The handle would point up from the lens (angle 0): nothing there now.
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 20, 4), engine->backgroundPixel));
    DibPtr withHandle = RunStage(image.get(), "MagnifierLens", {50, 20, 40, 0, 100, 0x2040C0, 1});
    ASSERT_NE(withHandle, nullptr);
    EXPECT_FALSE(SameColour(PixelAt(withHandle.get(), 20, 4), engine->backgroundPixel));
    EXPECT_NE(RunStage(image.get(), "MagnifierLens", {50, 0, 40, 0, 0, 0x2040C0, 0}), nullptr);
}
