/*
 * Tests BuildBrushTip through a fixture that keeps one engine, grid and tip for the whole test, so
 * each Build call overwrites the same tip and returns a reference to it. A test that compares two
 * tips copies the first into a local BrushTip before building the second. The cases cover the size
 * clamp, the rotation period of 16, the anchor rule, how transparency maps to coverage, guide
 * points, walk order and the generator's consumption. A final sweep builds every shape from 1 to
 * 133 and checks that each result stays inside the grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "engine/filter_engine.h"
#include "stages/generators/brush_tip.h"

namespace {

class BrushTipTest : public ::testing::Test {
protected:
    // Builds one tip; flags carry the shape in the low byte.
    const BrushTip& Build(uint32_t flags, int32_t size, int32_t rotation, int32_t transparency = 0, int32_t seed = 77,
                          int32_t grade = 0) {
        // BuildBrushTip takes transparency before rotation, the reverse of Build's own parameter
        // order, so keep the two in step when editing either.
        BuildBrushTip(*engine, *grid, *tip, flags, size, transparency, rotation, seed, grade);
        // The reference points at the fixture's single tip, so the next Build changes what an
        // earlier caller holds.
        return *tip;
    }
    // Only positions are kept, in a set, so order and cell values are ignored and repeated
    // positions collapse to one entry.
    std::set<std::pair<int32_t, int32_t>> Cells(const BrushTip& t) {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int32_t i = 0; i < t.count; ++i) cells.insert({t.positions[i].x, t.positions[i].y});
        return cells;
    }
    // Entries past count are not compared, but both guide arrays are compared in full.
    static bool SameTip(const BrushTip& a, const BrushTip& b) {
        if (a.count != b.count || a.anchorX != b.anchorX || a.anchorY != b.anchorY || a.usesTables != b.usesTables) {
            return false;
        }
        const size_t n = static_cast<size_t>(a.count);
        return std::memcmp(a.values, b.values, n * sizeof(BrushTipCell)) == 0 &&
               std::memcmp(a.positions, b.positions, n * sizeof(BrushTipPoint)) == 0 &&
               std::memcmp(a.guides, b.guides, sizeof(a.guides)) == 0 &&
               std::memcmp(a.shortGuides, b.shortGuides, sizeof(a.shortGuides)) == 0;
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    std::unique_ptr<BrushTipGrid> grid = std::make_unique<BrushTipGrid>();
    std::unique_ptr<BrushTip> tip = std::make_unique<BrushTip>();
};

}  // namespace

// The full-square shape 125 at rotation 0 lists side by side cells, so the count shows the clamp:
// 100 gives 64 * 64 = 4096, and 0, 1 and -5 give 2 * 2 = 4. The last cell sits in the last column.
TEST_F(BrushTipTest, SizeIsClampedToTwoToSixtyFour) {
    const struct {
        int32_t size;
        int32_t side;
    } cases[] = {{0, 2}, {1, 2}, {-5, 2}, {2, 2}, {17, 17}, {64, 64}, {100, 64}};
    for (const auto& c : cases) {
        const BrushTip& t = Build(125, c.size, 0);
        EXPECT_EQ(t.count, c.side * c.side) << c.size;
        EXPECT_EQ(t.positions[t.count - 1].x, c.side - 1) << c.size;
    }
}

TEST_F(BrushTipTest, FullSquareShapesListEveryCellOpaque) {
    // Each of these shape codes gives the whole square. On a 9-grid the anchor is the centre index
    // (9 - 1) / 2 = 4.
    for (const uint32_t shape : {0u, 125u, 134u, 200u, 255u}) {
        const BrushTip& t = Build(shape, 9, 5);
        ASSERT_EQ(t.count, 81) << shape;
        for (int32_t i = 0; i < t.count; ++i) {
            EXPECT_EQ(t.values[i].coverage, 128);
            EXPECT_EQ(t.values[i].table, 0);
        }
        EXPECT_EQ(t.usesTables, 0);
        EXPECT_EQ(t.anchorX, 4);
        EXPECT_EQ(t.anchorY, 4);
    }
}

TEST_F(BrushTipTest, RotationSixteenIsRotationZero) {
    for (const uint32_t shape : {1u, 19u, 26u, 82u, 105u}) {
        // A copy, because the Build calls in the checks below overwrite the fixture's tip.
        BrushTip first = Build(shape, 17, 0);
        EXPECT_TRUE(SameTip(first, Build(shape, 17, 16))) << shape;
        EXPECT_TRUE(SameTip(first, Build(shape, 17, 32))) << shape;
    }
}

TEST_F(BrushTipTest, EmptyShapeKeepsTheAnchorAtTheCentre) {
    // A diagonal hairline on a 2 by 2 grid misses every cell centre.
    const BrushTip& t = Build(10, 2, 0);
    EXPECT_EQ(t.count, 0);
    // On a 2-grid the centre index is (2 - 1) / 2 = 0, so an empty tip reports anchor (0, 0).
    EXPECT_EQ(t.anchorX, 0);
    EXPECT_EQ(t.anchorY, 0);
}

TEST_F(BrushTipTest, FullTransparencyLeavesCoverageOne) {
    for (const uint32_t shape : {131u, 35u, 40u}) {
        // Transparency 100 does not reach zero coverage; every listed cell keeps the minimum of 1.
        const BrushTip& t = Build(shape, 12, 3, 100);
        ASSERT_GT(t.count, 0);
        for (int32_t i = 0; i < t.count; ++i) EXPECT_EQ(t.values[i].coverage, 1) << shape;
    }
    const BrushTip& half = Build(125, 4, 0, 50);
    // Coverage scales as 128 * (100 - 50) / 100 = 64.
    EXPECT_EQ(half.values[0].coverage, 64);
}

TEST_F(BrushTipTest, GuidePointsFollowTheStrokeDirection) {
    // Rotation 0: along the anchor's column, (7 - 2k) * 8 / 7 cells up.
    const BrushTip& up = Build(131, 17, 0);
    // Values of (7 - 2k) * 8 / 7 in integer division, which truncates toward zero: k = 1 gives 40
    // / 7 = 5 and k = 4 gives -8 / 7 = -1.
    const int32_t reach[8] = {8, 5, 3, 1, -1, -3, -5, -8};
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(up.guides[k].x, up.anchorX);
        EXPECT_EQ(up.guides[k].y, up.anchorY - reach[k]);
        EXPECT_EQ(up.shortGuides[k].x, up.anchorX);
        // The arithmetic shift floors rather than truncating, so reach 1 gives (-1) >> 2 = -1, not
        // 0, and reach 8 gives -2.
        EXPECT_EQ(up.shortGuides[k].y, up.anchorY + ((-reach[k]) >> 2));
    }
    // Rotation 8: along the anchor's row.
    const BrushTip& across = Build(131, 17, 8);
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(across.guides[k].y, across.anchorY);
        EXPECT_EQ(across.guides[k].x, across.anchorX + reach[k]);
        // Here the shift applies to reach itself: reach -1 gives -1 and reach 5 gives 1.
        EXPECT_EQ(across.shortGuides[k].x, across.anchorX + (reach[k] >> 2));
    }
}

TEST_F(BrushTipTest, CollectionOrderFollowsTheRotation) {
    // Rotation 3 walks row by row, so the second cell is (1, 0).
    const BrushTip& rows = Build(125, 3, 3);
    EXPECT_EQ(rows.positions[1].x, 1);
    EXPECT_EQ(rows.positions[1].y, 0);
    // Rotation 4 switches to column by column, so the second cell is (0, 1).
    const BrushTip& columns = Build(125, 3, 4);
    EXPECT_EQ(columns.positions[1].x, 0);
    EXPECT_EQ(columns.positions[1].y, 1);
    // Rotation 13 returns to row-first order, so the second cell again has x = 1.
    const BrushTip& back = Build(125, 3, 13);
    EXPECT_EQ(back.positions[1].x, 1);
}

TEST_F(BrushTipTest, AnchorIsTheCoveredCellNearestTheCentreFirstInWalkOrder) {
    // Even size: four cells at equal distance from (ci, ci) = (1, 1) on a
    // 4-grid are not all there; (1, 1) itself is covered by the full square.
    const BrushTip& square = Build(125, 4, 0);
    EXPECT_EQ(square.anchorX, 1);
    EXPECT_EQ(square.anchorY, 1);
    // The crescent leaves the centre open: the nearest covered cell wins,
    // the first in row order on ties.
    const BrushTip& crescent = Build(7, 16, 0);
    ASSERT_GT(crescent.count, 0);
    // A brute-force search for the expected anchor. The strict < keeps the earliest listed cell on
    // ties, and 7 is the centre index (16 - 1) / 2.
    int32_t best = 1 << 30;
    int32_t bx = -1;
    int32_t by = -1;
    for (int32_t i = 0; i < crescent.count; ++i) {
        const int32_t dx = crescent.positions[i].x - 7;
        const int32_t dy = crescent.positions[i].y - 7;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            bx = crescent.positions[i].x;
            by = crescent.positions[i].y;
        }
    }
    EXPECT_EQ(crescent.anchorX, bx);
    EXPECT_EQ(crescent.anchorY, by);
}

TEST_F(BrushTipTest, EachCellStepsTheEngineGeneratorOnce) {
    // Shape 5 inside w < 0.8 is coverage 1 exactly where q < 9000, q from the
    // cell's own step of randomState.
    const int32_t size = 24;
    const int32_t seed = 4242;
    const BrushTip& t = Build(5, size, 0, 0, seed);
    std::set<std::pair<int32_t, int32_t>> covered = Cells(t);
    const double c = (size - 1) * 0.5;
    CFilterEngine reference;
    // Seeded like the tip's engine, so the reference's steps replay the ones the builder made.
    reference.randomState = seed;
    int32_t checked = 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // The reference steps once for every cell of the grid in row order, including cells
            // outside the band, to stay in line with the builder.
            const int32_t r = reference.StepRandomSeed() % 123456789;
            const double w = (2 * std::fabs(x - c) + y * c / size) / c;
            // Cells with w between 0.79 and 0.8 are skipped, so only cells clearly inside the band
            // are compared.
            if (w >= 0.79) continue;
            EXPECT_EQ(covered.count({x, y}) == 1, r % 10000 < 9000) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    // Equal final states show that the builder stepped exactly size * size times, once per cell.
    EXPECT_EQ(reference.randomState, engine->randomState);
}

TEST_F(BrushTipTest, EveryCentreShapeListsTheAnchorCell) {
    // On a 17-grid the centre is (8, 8), and each of these shapes is expected to include it with
    // or without the detail bit.
    const uint32_t centreShapes[] = {20, 21, 22, 25, 26, 27, 32, 50, 51, 52, 53, 54,
                                     55, 60, 62, 63, 64, 70, 77, 82, 87, 93, 94, 123};
    for (const uint32_t shape : centreShapes) {
        for (const uint32_t detail : {0u, kBrushDetailBit}) {
            for (const int32_t rotation : {0, 3, 9}) {
                const BrushTip& t = Build(shape | detail, 17, rotation);
                EXPECT_TRUE(Cells(t).count({8, 8}) == 1) << shape << " " << detail << " " << rotation;
                EXPECT_EQ(t.anchorX, 8);
                EXPECT_EQ(t.anchorY, 8);
            }
        }
    }
}

TEST_F(BrushTipTest, GatesOnQDifferPerRotationWhileEachTipReseeds) {
    // The spray of shape 19 measures a disc the same at every rotation, so
    // only its q gate makes the speckles of rotations 0 and 1 differ; the hard
    // disc of shape 131 is one set of cells at both.
    EXPECT_NE(Cells(Build(19, 32, 0)), Cells(Build(19, 32, 1)));
    EXPECT_EQ(Cells(Build(131, 32, 0)), Cells(Build(131, 32, 1)));
    // Both generators restart at every tip: a tip built after others is the
    // same as when built first (r gates and jitters repeat in a set).
    for (const uint32_t shape : {15u, 25u, 26u, 64u, 82u, 89u}) {
        // A copy, taken before two different builds disturb the engine state.
        BrushTip first = Build(shape, 20, 6);
        Build(shape, 20, 2);
        Build(shape, 31, 11);
        EXPECT_TRUE(SameTip(first, Build(shape, 20, 6))) << shape;
    }
}

// Shape 102 at grade 0 stays at full coverage at every rotation; turned squares lose the cells
// that fall outside the grid.
TEST_F(BrushTipTest, MosaicShapeIsFullSquareExceptItsPartGrades) {
    // A turning set: grade 0 everywhere, so every tip is its whole (turned)
    // square at full coverage, none of the part-squares' faint cells.
    EXPECT_EQ(Build(102, 10, 0).count, 100);
    for (const int32_t rotation : {3, 8, 13}) {
        const BrushTip& t = Build(102, 10, rotation);
        EXPECT_GT(t.count, 50) << rotation;
        for (int32_t i = 0; i < t.count; ++i) EXPECT_EQ(t.values[i].coverage, 128);
    }
    // Grades 0, 1, 2 and 15 keep all 100 cells, whereas grade 7 below mixes full and faint cells.
    for (const int32_t grade : {0, 1, 2, 15}) EXPECT_EQ(Build(102, 10, 0, 0, 77, grade).count, 100);
    const BrushTip& part = Build(102, 10, 0, 0, 77, 7);
    int32_t full = 0;
    for (int32_t i = 0; i < part.count; ++i) full += part.values[i].coverage == 128 ? 1 : 0;
    EXPECT_GT(full, 0);
    EXPECT_LT(full, part.count);
}

TEST_F(BrushTipTest, OutlineShapesAddAShadowDownAndRight) {
    const BrushTip& plain = Build(119, 20, 0);
    bool shadow = false;
    for (int32_t i = 0; i < plain.count; ++i) {
        const BrushTipCell& cell = plain.values[i];
        // A shadow cell is one read from table 2 at shade 128 with no more than half coverage.
        if (cell.table == 2 && cell.shade == 128 && cell.coverage <= 64) shadow = true;
    }
    EXPECT_TRUE(shadow);
    EXPECT_EQ(plain.usesTables, 1);
}

// An exhaustive bounds sweep. ASSERT stops at the first bad cell, and grade 7 is passed only with
// the graded bit.
TEST_F(BrushTipTest, EveryShapeBuildsWithinTheGrid) {
    for (uint32_t shape = 1; shape <= 133; ++shape) {
        for (const int32_t size : {2, 3, 17, 64}) {
            for (const int32_t rotation : {0, 5, 8, 15}) {
                for (const uint32_t variant : {0u, kBrushDetailBit, kBrushGradedBit}) {
                    const int32_t grade = variant == kBrushGradedBit ? 7 : 0;
                    const BrushTip& t = Build(shape | variant, size, rotation, 0, 99, grade);
                    ASSERT_GE(t.count, 0);
                    ASSERT_LE(t.count, size * size) << shape;
                    for (int32_t i = 0; i < t.count; ++i) {
                        ASSERT_TRUE(t.positions[i].x >= 0 && t.positions[i].x < size);
                        ASSERT_TRUE(t.positions[i].y >= 0 && t.positions[i].y < size);
                        ASSERT_TRUE(t.values[i].coverage >= 1 && t.values[i].coverage <= 128) << shape;
                        ASSERT_LE(t.values[i].shade, 128) << shape;
                        ASSERT_LT(t.values[i].table, 8) << shape;
                    }
                    ASSERT_TRUE(t.anchorX >= 0 && t.anchorX < size && t.anchorY >= 0 && t.anchorY < size);
                }
            }
        }
    }
}
