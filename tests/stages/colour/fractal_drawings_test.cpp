#include <set>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class FractalDrawingTest : public StageTest {};

DibPtr BlackImage(int32_t width, int32_t height) {
    return MakeImageFrom(width, height, 24, [](int32_t, int32_t) { return DibPixel{0, 0, 0, 255, 0, 1}; });
}

// The distinct colours of an image as 0xRRGGBB.
std::set<int32_t> ColoursOf(PackedDib* image, int32_t width, int32_t height) {
    std::set<int32_t> colours;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = PixelAt(image, x, y);
            colours.insert(p.red << 16 | p.green << 8 | p.blue);
        }
    }
    return colours;
}

}  // namespace

TEST_F(FractalDrawingTest, GasketLevelsShadeFromBlackToTheColourAndDepthZeroCountsAsOne) {
    DibPtr image = BlackImage(61, 47);
    DibPtr one = RunStage(image.get(), "RecursiveCircleGasket", {40, 1, 6, 50, 0x0000FF});
    DibPtr zero = RunStage(image.get(), "RecursiveCircleGasket", {40, 0, 6, 50, 0x0000FF});
    ASSERT_NE(one, nullptr);
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(SameColours(one.get(), zero.get(), 61, 47));
    // Level 0 is black and vanishes under screen; the children are pure red.
    EXPECT_EQ(ColoursOf(one.get(), 61, 47), (std::set<int32_t>{0, 0xFF0000}));
    // Two levels: the middle level at half the colour.
    DibPtr two = RunStage(image.get(), "RecursiveCircleGasket", {40, 2, 6, 50, 0x0000FF});
    ASSERT_NE(two, nullptr);
    const std::set<int32_t> colours = ColoursOf(two.get(), 61, 47);
    EXPECT_TRUE(colours.count(0x7F0000));
    EXPECT_TRUE(colours.count(0xFF0000));
    // An absurd children count is bounded and finishes.
    DibPtr many = RunStage(image.get(), "RecursiveCircleGasket", {40, 1, 2000000000, 50, 0x0000FF});
    EXPECT_NE(many, nullptr);
}

TEST_F(FractalDrawingTest, ChaosGamesPlotOnlyTheirColourAndRepeatForOneSeed) {
    DibPtr image = BlackImage(41, 41);
    DibPtr fern = RunStage(image.get(), "BarnsleyFernIfs", {90, 0, 0x00FF00}, SeededRun(5));
    DibPtr again = RunStage(image.get(), "BarnsleyFernIfs", {90, 360, 0x00FF00}, SeededRun(5));
    DibPtr tree = RunStage(image.get(), "FractalTreeIfs", {90, 0, 0x00FF00}, SeededRun(5));
    ASSERT_NE(fern, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(SameColours(fern.get(), again.get(), 41, 41));
    EXPECT_FALSE(SameColours(fern.get(), tree.get(), 41, 41));
    EXPECT_EQ(ColoursOf(fern.get(), 41, 41), (std::set<int32_t>{0, 0x00FF00}));
    EXPECT_EQ(ColoursOf(tree.get(), 41, 41), (std::set<int32_t>{0, 0x00FF00}));
}

TEST_F(FractalDrawingTest, MandelbrotInteriorIsTransparentAndTheOutsideDarkensWithEscapeTime) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr out = RunStage(image.get(), "MandelbrotTexture", {100, 0, 0, 0, 100, 100, 0});
    ASSERT_NE(out, nullptr);
    // c = 0 at the centre never escapes: the background pixel stays.
    const DibPixel background = engine->backgroundPixel;
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 20, 20), background));
    // The corner c = (-2, -2) escapes at once: hue 0, full colour.
    const DibPixel corner = PixelAt(out.get(), 0, 0);
    EXPECT_FALSE(SameColour(corner, background));
    EXPECT_GT(corner.red, corner.blue);
    // The texture samples the source inside the set's outside only.
    DibPtr texture = RunStage(image.get(), "MandelbrotTexture", {100, 0, 0, 0, 100, 100, 1});
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(texture.get(), 20, 20), background));
}
