#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/support/stage_fixture.h"

namespace {

constexpr int32_t kAlongX = 3;
constexpr int32_t kImageColour = 0x40000000;
constexpr int32_t kClearFirst = 0x20000000;
constexpr int32_t kTileCentre = 0x10000000;
constexpr int32_t kWavy = 0x08000000;

bool IsBlack(const DibPixel& p) { return p.blue == 0 && p.green == 0 && p.red == 0; }

int32_t CountNonBlack(PackedDib* image, int32_t width, int32_t height) {
    int32_t count = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) count += IsBlack(PixelAt(image, x, y)) ? 0 : 1;
    }
    return count;
}

class LineStrokes : public StageTest {};

TEST_F(LineStrokes, NoStrokeWhereTheLevelWeightsRefuseEveryCell) {
    // The mask plane is all zeros; level 200 gives level 0 no weight.
    DibPtr image = UniformGreyImage(30, 30, 0);
    DibPtr result = RunStage(image.get(), "LineStrokeStage", {0, 50, 50, 10, 200, 0, 0});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(CountNonBlack(result.get(), 30, 30), 0);
    // Level 0 accepts level 0: every tile gets a stroke.
    result = RunStage(image.get(), "LineStrokeStage", {0, 50, 50, 10, 0, 0, 0});
    EXPECT_GT(CountNonBlack(result.get(), 30, 30), 9);
}

TEST_F(LineStrokes, CentredFullLengthStrokeAlongX) {
    // One tile of 21: the stroke runs trunc(0.2 x 21) = 4 pixels either side
    // of the centre (10, 10), the far end not drawn.
    DibPtr image = UniformGreyImage(21, 21, 0);
    DibPtr result = RunStage(image.get(), "LineStrokeStage", {kTileCentre | kAlongX, 20, 100, 21, 200, 0, 0});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            const bool drawn = y == 10 && x >= 6 && x <= 13;
            const DibPixel p = PixelAt(result.get(), x, y);
            EXPECT_EQ(!IsBlack(p), drawn) << x << "," << y;
            if (drawn) {
                // A light grey from the inverse-square curve.
                EXPECT_EQ(p.blue, p.green);
                EXPECT_EQ(p.green, p.red);
            }
        }
    }
}

TEST_F(LineStrokes, OneStrokeThroughEveryTileCentreOutsideTheClearance) {
    DibPtr image = UniformGreyImage(40, 40, 0);
    DibPtr all = RunStage(image.get(), "LineStrokeStage", {kTileCentre | kAlongX, 10, 100, 10, 200, 0, 0});
    ASSERT_NE(all, nullptr);
    for (int32_t cy : {5, 15, 25, 35}) {
        for (int32_t cx : {5, 15, 25, 35}) EXPECT_FALSE(IsBlack(PixelAt(all.get(), cx, cy))) << cx << "," << cy;
        EXPECT_TRUE(IsBlack(PixelAt(all.get(), 0, cy - 1)));
    }
    // Every centre lies within twice the radius of the middle.
    DibPtr none = RunStage(image.get(), "LineStrokeStage", {kTileCentre | kAlongX, 10, 100, 10, 200, 200, 0});
    EXPECT_EQ(CountNonBlack(none.get(), 40, 40), 0);
    // A clearance of 80 percent of the radius 19.5 keeps only the corner tiles.
    DibPtr corners = RunStage(image.get(), "LineStrokeStage", {kTileCentre | kAlongX, 10, 100, 10, 200, 80, 0});
    EXPECT_FALSE(IsBlack(PixelAt(corners.get(), 5, 5)));
    EXPECT_FALSE(IsBlack(PixelAt(corners.get(), 35, 35)));
    EXPECT_TRUE(IsBlack(PixelAt(corners.get(), 15, 15)));
    EXPECT_TRUE(IsBlack(PixelAt(corners.get(), 15, 5)));
}

TEST_F(LineStrokes, JitterOneMovesAWhitePenByAtMostOne) {
    DibPtr image = UniformGreyImage(40, 40, 255);
    // Clear to the background first, then draw in the image's white.
    DibPtr result =
        RunStage(image.get(), "LineStrokeStage", {kClearFirst | kImageColour | kTileCentre, 30, 100, 5, 200, 0, 1});
    ASSERT_NE(result, nullptr);
    int32_t below = 0;
    int32_t drawn = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (IsBlack(p)) continue;
            ++drawn;
            for (uint8_t c : {p.blue, p.green, p.red}) {
                EXPECT_GE(c, 254);
                below += c == 254 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(drawn, 64);
    EXPECT_GT(below, 0);
}

TEST_F(LineStrokes, SteadinessZeroShortensSomeStrokes) {
    DibPtr image = UniformGreyImage(60, 60, 0);
    DibPtr steady = RunStage(image.get(), "LineStrokeStage", {kTileCentre | kAlongX, 40, 100, 20, 200, 0, 0}, SeededRun(3));
    DibPtr shaky = RunStage(image.get(), "LineStrokeStage", {kTileCentre | kAlongX, 40, 0, 20, 200, 0, 0}, SeededRun(3));
    // Full strokes: 2 x trunc(0.4 x 20) = 16 pixels per tile.
    EXPECT_EQ(CountNonBlack(steady.get(), 60, 60), 9 * 16);
    EXPECT_LT(CountNonBlack(shaky.get(), 60, 60), 9 * 16);
}

TEST_F(LineStrokes, WavyStrokesDrawAndRepeatWithTheSeed) {
    DibPtr image = UniformGreyImage(50, 50, 0);
    DibPtr first = RunStage(image.get(), "LineStrokeStage", {kWavy, 80, 50, 25, 0, 0, 0}, SeededRun(9));
    DibPtr second = RunStage(image.get(), "LineStrokeStage", {kWavy, 80, 50, 25, 0, 0, 0}, SeededRun(9));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(CountNonBlack(first.get(), 50, 50), 8);
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 50; ++x) ASSERT_TRUE(SameColour(PixelAt(first.get(), x, y), PixelAt(second.get(), x, y)));
    }
}

TEST_F(LineStrokes, ATileSideBelowOneQueuesTilesOfOne) {
    for (int32_t side : {0, -5}) {
        Reset();
        Queue("LineStrokeStage", {0, 50, 50, side, 0, 0, 0});
        ASSERT_EQ(engine->stageCount, 1);
        EXPECT_EQ(engine->stages[0].tileWidth, 1);
        EXPECT_EQ(engine->stages[0].tileHeight, 1);
    }
}

// The runner cuts the selection into nearly equal tiles: a stroke is scaled
// by its own tile's width (x) and height (y), not by the tile argument.
TEST_F(LineStrokes, StrokesScaleWithTheirTilesOwnWidthAndHeight) {
    const struct {
        int32_t width;
        int32_t height;
        int32_t tile;
        int32_t mode;
    } cases[] = {
        {100, 40, 30, kAlongX},  // tiles 25 wide: 2 x trunc(0.2 x 25) = 10, not 12
        {50, 50, 40, 4},         // tiles 25 high: 10, not 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " tile " << c.tile);
        DibPtr image = UniformGreyImage(c.width, c.height, 0);
        DibPtr result = RunStage(image.get(), "LineStrokeStage", {kTileCentre | c.mode, 20, 100, c.tile, 200, 0, 0});
        ASSERT_NE(result, nullptr);
        // The first tile's stroke: the longest run of drawn pixels in its
        // rows (along x) or columns (along y).
        int32_t longest = 0;
        for (int32_t across = 0; across < 25; ++across) {
            int32_t run = 0;
            for (int32_t along = 0; along < 25; ++along) {
                const DibPixel p = c.mode == kAlongX ? PixelAt(result.get(), along, across)
                                                     : PixelAt(result.get(), across, along);
                run = IsBlack(p) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        EXPECT_EQ(longest, 10);
    }
}

}  // namespace
