/*
 * Tests GridCellWarp. GridCellLayout and CellPullCode are checked against pinned tables. The stage
 * itself runs on a ramp picture whose blue and green grow with x and y, so each output colour
 * shows where that pixel sampled. The power-lens and corner-pull mappings are compared with
 * formulas computed inside the tests. Other tests check that zero amount leaves the picture and
 * that seeds make runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stages/geometry/grid_cell_warp.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class GridCellWarpTest : public StageTest {};

// Blue grows with x and green with y in equal steps, so a bilinear sample
// tells where it was taken.
DibPtr MakeRampImage(int32_t width, int32_t height) {
    return MakeImageFrom(width, height, 24, [](int32_t x, int32_t y) {
        // Blue is 6 * x and green 6 * y. The largest value, 39 * 6 = 234, still fits a byte for
        // the 40-pixel images.
        return DibPixel{static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6), 0, 255, 0, 1};
    });
}

}  // namespace

TEST(GridCellLayout, CellsAreNearSquareWithTheCountAlongTheShorterSide) {
    // The count sets the number of cells along the shorter side. For 100 x 300 with count 4 that
    // is 4 columns and 12 rows. A count of zero or below acts as 1, giving 1 by 3.
    struct Case { int32_t width, height, count, columns, rows; } const cases[] = {
        {100, 300, 4, 4, 12}, {300, 100, 4, 12, 4}, {100, 100, 4, 4, 4}, {7, 9, 4, 4, 4},
        {100, 300, 0, 1, 3},  {100, 300, -3, 1, 3}, {1, 1, 4, 2, 4},     {1, 50, 4, 4, 25},
    };
    for (const Case& c : cases) {
        const CellGrid grid = GridCellLayout(c.width, c.height, c.count);
        EXPECT_EQ(grid.columns, c.columns) << c.width << "x" << c.height << " count " << c.count;
        EXPECT_EQ(grid.rows, c.rows) << c.width << "x" << c.height << " count " << c.count;
    }
}

TEST(GridCellPullCode, WrapsIn32BitsAndCanBeNegative) {
    // Pinned codes for seed base 0, 113 and -9. Several are negative, so callers must handle a
    // negative remainder.
    struct Case { int32_t column, row, seedBase, code; } const cases[] = {
        {0, 0, 0, -71}, {1, 0, 0, -57}, {0, 1, 0, 52}, {3, 2, 113, 59}, {5, 7, -9, 151}, {0, 2, 0, -220}};
    for (const Case& c : cases) {
        EXPECT_EQ(CellPullCode(c.column, c.row, c.seedBase), c.code) << c.column << "," << c.row << "," << c.seedBase;
    }
}

TEST_F(GridCellWarpTest, CornerPullOfANegativeCodePullsAlongRows) {
    // Seed base 0: cell (0, 0) has code -71 (remainder -3), which pulls the
    // row fraction toward the cell's bottom, 1 - (1 - fy)^4, and keeps x.
    DibPtr image = MakeRampImage(40, 40);
    DibPtr result = RunStage(image.get(), "GridCellWarp", {kCellRandomPull, 0, 2, 100, 0});
    // The cell size comes from the layout. If the layout gives 2 x 2 cells of 20 pixels, pixel (5,
    // 6) has fx = 0.25 and fy = 0.3, so p = -0.4, q = -0.5 and d = 0.25. The pull is 1 - 0.7^4 =
    // 0.7599, cellY = 0.25 * 0.3 + 0.75 * 0.7599 = 0.645, and green is about 77.4.
    const CellGrid grid = GridCellLayout(40, 40, 2);
    const double cellWidth = 40.0 / grid.columns;
    const double cellHeight = 40.0 / grid.rows;
    const int32_t x = 5, y = 6;  // inside cell (0, 0)
    const double fx = x / cellWidth, fy = y / cellHeight;
    const double p = (fy - 0.5) * 2, q = (fx - 0.5) * 2;
    const double d = std::max(p * p, q * q);
    const double pulled = 1 - std::pow(1 - fy, 4);
    const double cellY = d * fy + (1 - d) * pulled;
    const DibPixel got = PixelAt(result.get(), x, y);
    // The factor 0.99999999 keeps the sample just inside the cell, matching the stage. A tolerance
    // of 1.5 absorbs bilinear rounding.
    EXPECT_NEAR(got.green, cellHeight * cellY * 0.99999999 * 6, 1.5);
    EXPECT_NEAR(got.blue, cellWidth * fx * 0.99999999 * 6, 1.5);
}

TEST_F(GridCellWarpTest, PowerLensSamplesAtTheCubeOfTheDistance) {
    DibPtr image = MakeRampImage(40, 40);
    DibPtr result = RunStage(image.get(), "GridCellWarp", {kCellPower, 0, 2, 100, 0});
    ASSERT_NE(result, nullptr);
    const CellGrid grid = GridCellLayout(40, 40, 2);
    const double cell = 40.0 / grid.columns;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            // The integer part is the cell index and the fraction the position inside the cell. q
            // and p then run from -1 to 1 across it.
            const double fx = grid.columns * x / 40.0;
            const double fy = grid.rows * y / 40.0;
            const double q = (fx - std::trunc(fx) - 0.5) * 2;
            const double p = (fy - std::trunc(fy) - 0.5) * 2;
            const double r = std::hypot(q, p);
            const DibPixel got = PixelAt(result.get(), x, y);
            // Pixels outside the cell's unit circle, near the corners, must be untouched.
            if (r >= 1.0) {
                ASSERT_TRUE(SameColour(got, PixelAt(image.get(), x, y))) << x << "," << y;
                continue;
            }
            const double k = r * r;  // the offset q becomes k q: distance r cubed
            // For example, with 20-pixel cells, pixel (15, 10) has q = 0.5 and p = 0. That gives k
            // = 0.25 and an offset of 0.125, so it samples x = 20 * 1.125 / 2 = 11.25 (blue about
            // 67.5) instead of 15.
            const double sx = cell * (std::trunc(fx) + (k * q + 1) / 2 * 0.99999999);
            const double sy = cell * (std::trunc(fy) + (k * p + 1) / 2 * 0.99999999);
            ASSERT_NEAR(got.blue, sx * 6, 1.5) << x << "," << y;
            ASSERT_NEAR(got.green, sy * 6, 1.5) << x << "," << y;
        }
    }
}

TEST_F(GridCellWarpTest, NoAmountLeavesThePictureInEveryMapping) {
    DibPtr image = MakeStageImage(37, 23);
    // Every mapping with every shape 0..3 at amount 0 must stay within 1 of the source.
    for (const int32_t mapping : {kCellPower, kCellSwirl, kCellInverseRadius, kCellRandomPull}) {
        for (const int32_t shape : {0, 1, 2, 3}) {
            DibPtr result = RunStage(image.get(), "GridCellWarp", {mapping, shape, 4, 0, 0});
            ASSERT_NE(result, nullptr);
            for (int32_t y = 0; y < 23; ++y)
                for (int32_t x = 0; x < 37; ++x)
                    ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 1))
                        << mapping << "/" << shape << " at " << x << "," << y;
        }
    }
}

TEST_F(GridCellWarpTest, SeededAmountsAndCornerPullsAreReproducible) {
    DibPtr image = MakeStageImage(40, 30);
    StageRunSettings a;
    a.seedBase = 113;
    StageRunSettings b;
    b.seedBase = 226;
    // A seed fixes the cells' amounts whatever the seed base.
    DibPtr seededA = RunStage(image.get(), "GridCellWarp", {kCellSwirl, 0, 4, 80, 777}, a);
    DibPtr seededB = RunStage(image.get(), "GridCellWarp", {kCellSwirl, 0, 4, 80, 777}, b);
    EXPECT_TRUE(SameBlock(seededA.get(), seededB.get()));
    // Without a seed the corner pulls follow the seed base.
    DibPtr pullA = RunStage(image.get(), "GridCellWarp", {kCellRandomPull, 1, 4, 100, 0}, a);
    DibPtr pullA2 = RunStage(image.get(), "GridCellWarp", {kCellRandomPull, 1, 4, 100, 0}, a);
    DibPtr pullB = RunStage(image.get(), "GridCellWarp", {kCellRandomPull, 1, 4, 100, 0}, b);
    // With seed 0 the corner pulls depend on the seed base: the same base repeats exactly and a
    // different base differs.
    EXPECT_TRUE(SameBlock(pullA.get(), pullA2.get()));
    EXPECT_FALSE(SameBlock(pullA.get(), pullB.get()));
}
