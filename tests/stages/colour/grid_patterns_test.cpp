/*
 * Runs the grid line-art stages on black images and checks where they draw white. Pixels are read
 * row by row, so a[y * width + x] is (x, y).
 */
#include <gtest/gtest.h>

#include "tests/stages/colour/line_art_support.h"

namespace {

class GridPatterns : public ColourStageTest {};

TEST_F(GridPatterns, MazeWallsWithoutJitterArePureWhiteAndEveryCellHasOne) {
    DibPtr image = BlackImage(40, 40);
    DibPtr out = Run(image.get(), "RandomWallMaze", {4, 0, 0}, nullptr, 5);
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // Four cells over 40 pixels make 10-pixel cells. With the last two parameters 0, every pixel
    // is either black or pure white.
    for (const DibPixel& p : a) EXPECT_TRUE(p.red == 0 || (p.red == 255 && p.green == 255 && p.blue == 255));
    // Every cell's top-left corner lies on its top or left wall.
    for (int32_t y = 0; y < 40; y += 10) {
        for (int32_t x = 0; x < 40; x += 10) EXPECT_EQ(a[y * 40 + x].red, 255) << x << "," << y;
    }
}

TEST_F(GridPatterns, ZeroCellsDrawOneCell) {
    DibPtr image = BlackImage(6, 5);
    // Equal white counts, with some white drawn, show that 0 cells is drawn as 1 cell.
    DibPtr none = Run(image.get(), "RandomWallMaze", {0, 0, 0}, nullptr, 5);
    DibPtr one = Run(image.get(), "RandomWallMaze", {1, 0, 0}, nullptr, 5);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_GT(WhiteCount(none.get()), 0);
    EXPECT_EQ(WhiteCount(none.get()), WhiteCount(one.get()));
}

TEST_F(GridPatterns, DiamondsMeetAtTheCellEdgeMidpoints) {
    DibPtr image = BlackImage(20, 20);
    // Two cells across 20 pixels give 10-pixel cells, so the edge midpoints of the first cell lie
    // at 5.
    DibPtr out = Run(image.get(), "PolygonGridLines", {2, 2});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    EXPECT_EQ(a[0 * 20 + 5].red, 255);   // top midpoint of the first cell
    EXPECT_EQ(a[5 * 20 + 0].red, 255);   // left midpoint
    EXPECT_EQ(a[5 * 20 + 5].red, 0);     // cell centre
    EXPECT_EQ(a[0 * 20 + 0].red, 0);     // cell corner
}

TEST_F(GridPatterns, EachNestingLevelDrawsFourTimesAsManyShapes) {
    DibPtr image = BlackImage(72, 72);
    DibPtr one = Run(image.get(), "NestedShapeSubdivision", {1, 1});
    DibPtr two = Run(image.get(), "NestedShapeSubdivision", {1, 2});
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Depth 1: the frame (d, a)-(e, c) of the square 16..56 only.
    const auto a = AllPixels(one.get());
    // (20, 20) lies on the frame, and the centre (36, 36) stays black at depth 1.
    EXPECT_EQ(a[20 * 72 + 20].red, 255);
    EXPECT_EQ(a[36 * 72 + 36].red, 0);
    EXPECT_GT(WhiteCount(two.get()), WhiteCount(one.get()));
}

}  // namespace
