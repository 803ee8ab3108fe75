/*
 * Checks the Voronoi flood helpers directly, then the BuildVoronoiMap and PaintVoronoiCells stages
 * through the stage fixture. The first group builds a seed table and wraps a plain vector of
 * 16-bit owners in a VoronoiMap. It floods seeds one after another, so ownership, ties and metrics
 * can be read back cell by cell. The second group queues the builder, the painter or both on a run
 * and compares pixels, reading a cell number from the blue and green bytes the builder writes.
 * Wherever no usable map comes straight before it, the painter is expected to copy its input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "stages/generators/generator_stages.h"
#include "stages/generators/voronoi_cells.h"
#include "tests/support/stage_fixture.h"

namespace {

// Packs 4 into both 16-bit halves of the grid seed word (4 * 65537 = 0x00040004), which gives a 4
// by 4 grid of 16 cells.
constexpr int32_t kGrid4 = 4 * 65537;

// Reads the cell number the map stage stores in a pixel, low byte in blue and high byte in green;
// cell 4095 reads back as blue 255, green 15.
int32_t CellAt(PackedDib* image, int32_t x, int32_t y) {
    const DibPixel p = PixelAt(image, x, y);
    return p.blue | (p.green << 8);
}

// A map of width x height with the given seeds, every pixel first owned by
// seed 0 and the others flooded in order.
struct FloodedMap {
    FloodedMap(int32_t width, int32_t height, int32_t metric, std::initializer_list<std::pair<int32_t, int32_t>> at,
               bool flood = true)
        : cells(static_cast<size_t>(width * height), 0), table(std::make_unique<VoronoiSeedTable>()) {
        table->count = 0;
        // Capacity equals the number of listed seeds, so each of them fits in the table.
        table->capacity = static_cast<int32_t>(at.size());
        for (const auto& [x, y] : at) AddVoronoiSeed(*table, x, y);
        // The map points into cells and at the table's seeds, so both are kept as members that
        // live exactly as long as the map.
        map = VoronoiMap{cells.data(), width, height, metric, table->seeds};
        // Seeds flood in order from 1. Seed 0 needs no flood because the zeroed cells already name
        // it everywhere. With flood false, every cell stays with seed 0 for tests that drive a
        // single row by hand.
        for (int32_t s = 1; flood && s < table->count; ++s) VoronoiFloodFrom(map, s);
    }
    // Row-major lookup of the seed index that owns a pixel.
    int32_t Owner(int32_t x, int32_t y) const { return cells[static_cast<size_t>(y * map.width + x)]; }

    std::vector<uint16_t> cells;
    std::unique_ptr<VoronoiSeedTable> table;
    VoronoiMap map{};
};

TEST(VoronoiFlood, SeedTableReportsFullAndTakesNoMore) {
    auto table = std::make_unique<VoronoiSeedTable>();
    table->count = 0;
    table->capacity = 2;
    // The result tells whether the table is full after the call: false with one of two slots used,
    // true once both are used.
    EXPECT_FALSE(AddVoronoiSeed(*table, 3, 4));
    EXPECT_TRUE(AddVoronoiSeed(*table, 5, 6));
    // A third add on a full table stores nothing: count stays 2 and slot 1 still holds (5, 6).
    EXPECT_TRUE(AddVoronoiSeed(*table, 7, 8));
    EXPECT_EQ(table->count, 2);
    const VoronoiSeed& s = table->seeds[1];
    EXPECT_EQ(s.order, 1);
    EXPECT_EQ(s.x, 5);
    EXPECT_EQ(s.y, 6);
}

// Seeds at columns 2 and 6 leave column 4 two away from both by every metric. Swapping their order
// shows the tie goes to index 0 wherever it stands, while columns 5 and 3 go to the seed one
// column away.
TEST(VoronoiFlood, PixelsAtEqualDistanceBelongToTheEarlierSeed) {
    for (const int32_t metric : {kVoronoiEuclidean, kVoronoiChebyshev, kVoronoiManhattan}) {
        const FloodedMap leftFirst(9, 3, metric, {{2, 1}, {6, 1}});
        const FloodedMap rightFirst(9, 3, metric, {{6, 1}, {2, 1}});
        for (int32_t y = 0; y < 3; ++y) {
            EXPECT_EQ(leftFirst.Owner(4, y), 0) << metric;
            EXPECT_EQ(rightFirst.Owner(4, y), 0) << metric;
            EXPECT_EQ(leftFirst.Owner(5, y), 1) << metric;
            EXPECT_EQ(rightFirst.Owner(3, y), 1) << metric;
        }
    }
}

// Seeds 2 and 3 both sit at (10, 7), so every pixel is at equal distance from both and the earlier
// seed keeps it; seed 3 must end up owning no pixel at all.
TEST(VoronoiFlood, EachSeedOwnsItsPixelAndASecondSeedAtOnePlaceClaimsNothing) {
    const FloodedMap flooded(20, 15, kVoronoiEuclidean, {{0, 0}, {19, 14}, {10, 7}, {10, 7}, {3, 12}, {17, 2}});
    EXPECT_EQ(flooded.Owner(19, 14), 1);
    EXPECT_EQ(flooded.Owner(10, 7), 2);
    EXPECT_EQ(flooded.Owner(3, 12), 4);
    EXPECT_EQ(flooded.Owner(17, 2), 5);
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 20; ++x) EXPECT_NE(flooded.Owner(x, y), 3) << x << "," << y;
}

TEST(VoronoiFlood, MetricsShapeTheCells) {
    // Seeds at (0, 0) and (6, 3): pixel (4, 0) is 4 from the first by every
    // metric, and from the second sqrt(13), 3 or 5.
    const FloodedMap euclid(8, 4, kVoronoiEuclidean, {{0, 0}, {6, 3}});
    const FloodedMap chebyshev(8, 4, kVoronoiChebyshev, {{0, 0}, {6, 3}});
    const FloodedMap manhattan(8, 4, kVoronoiManhattan, {{0, 0}, {6, 3}});
    // Euclidean 3.6 and Chebyshev 3 are under 4, so the second seed wins; Manhattan 5 is over 4,
    // so the first seed keeps the pixel.
    EXPECT_EQ(euclid.Owner(4, 0), 1);
    EXPECT_EQ(chebyshev.Owner(4, 0), 1);
    EXPECT_EQ(manhattan.Owner(4, 0), 0);
}

TEST(VoronoiFlood, ClaimRowGivesUpWhereTheCellEnds) {
    // Flooding is off, so every cell starts with seed 0 and only the calls below change ownership.
    FloodedMap flooded(9, 3, kVoronoiEuclidean, {{0, 1}, {8, 1}}, false);
    // Seed 1 at the right is nearer on columns 5..8 of row 0 (column 4 is a
    // tie the first seed keeps); from a run of 0..1 it walks right past
    // column 2 and gives up.
    int32_t left = 0;
    int32_t right = 1;
    // Columns 0 and 1 are nearer seed 0, so the call claims nothing and returns 0, leaving the run
    // as given.
    EXPECT_EQ(VoronoiClaimRow(flooded.map, left, right, 0, 1), 0);
    left = 6;
    right = 7;
    // Started inside the cell, the call returns 1 and widens left and right in place to the
    // claimed span 5..8.
    EXPECT_EQ(VoronoiClaimRow(flooded.map, left, right, 0, 1), 1);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 8);
    EXPECT_EQ(flooded.Owner(5, 0), 1);
    EXPECT_EQ(flooded.Owner(4, 0), 0);
    // Only the given row is touched: row 1 below keeps seed 0 even where seed 1 would be nearer.
    EXPECT_EQ(flooded.Owner(5, 1), 0);
}

// Fixture helpers for runs that queue the builder and the painter as a pair, and for
// pixel-by-pixel comparison of their results.
class VoronoiCells : public StageTest {
protected:
    DibPtr RunPair(PackedDib* image, std::initializer_list<int32_t> build, std::initializer_list<int32_t> paint,
                   const StageRunSettings& settings = {}) {
        // Reset takes the given settings before the two stages are queued, so each call makes its
        // own run.
        Reset(settings);
        Queue("BuildVoronoiMap", build);
        Queue("PaintVoronoiCells", paint);
        return Run(image);
    }
    // Uses ASSERT rather than EXPECT, so the first differing pixel ends the comparison and reports
    // its coordinates.
    static void ExpectSameColours(PackedDib* a, PackedDib* b, int32_t width, int32_t height) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                ASSERT_TRUE(SameColour(PixelAt(a, x, y), PixelAt(b, x, y))) << x << "," << y;
    }
};

TEST_F(VoronoiCells, GridOfFourPutsTheCornerSeedsOnTheCorners) {
    DibPtr image = MakeStageImage(400, 300);
    // With seed 5 the 4 by 4 grid numbers its cells row-major from the top left, so the four
    // corners fall in cells 0, 3, 12 and 15.
    DibPtr map = RunStage(image.get(), "BuildVoronoiMap", {0, kGrid4}, SeededRun(5));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(CellAt(map.get(), 0, 0), 0);
    EXPECT_EQ(CellAt(map.get(), 399, 0), 3);
    EXPECT_EQ(CellAt(map.get(), 0, 299), 12);
    EXPECT_EQ(CellAt(map.get(), 399, 299), 15);
    // Sampling every seventh pixel is fine enough to meet all 16 cells, and no cell number may
    // exceed 15.
    std::set<int32_t> seen;
    for (int32_t y = 0; y < 300; y += 7)
        for (int32_t x = 0; x < 400; x += 7) seen.insert(CellAt(map.get(), x, y));
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(*seen.rbegin(), 15);
    // Only blue and green are written: red keeps what the output line held.
    for (const int32_t x : {0, 57, 399}) {
        EXPECT_EQ(PixelAt(map.get(), x, 0).red, OutputLinePattern(x).red);
        EXPECT_EQ(PixelAt(map.get(), x, 211).red, OutputLinePattern(x).red);
    }
}

TEST_F(VoronoiCells, GridSeedWordTakesTheLargerHalfClampedToFourAndSixtyFour) {
    DibPtr image = MakeStageImage(40, 30);
    // 0x00010002 has halves 1 and 2; the larger, 2, is raised to 4, so this map must match the
    // kGrid4 map pixel for pixel.
    DibPtr small = RunStage(image.get(), "BuildVoronoiMap", {0, 0x00010002});
    DibPtr four = RunStage(image.get(), "BuildVoronoiMap", {0, kGrid4});
    ASSERT_NE(small, nullptr);
    ExpectSameColours(small.get(), four.get(), 40, 30);
    // 0x00C80001 has 200 as its larger half, cut to 64, so the last pixel lies in cell 64 * 64 - 1
    // = 4095.
    DibPtr huge = RunStage(image.get(), "BuildVoronoiMap", {0, 0x00C80001});
    EXPECT_EQ(CellAt(huge.get(), 39, 29), 64 * 64 - 1);
}

TEST_F(VoronoiCells, RandomPlacementFollowsTheMaskPlane) {
    DibPtr image = UniformGreyImage(30, 20, 200);
    // An all-zero mask plane takes no seed: both stages pass the picture.
    DibPtr none = RunPair(image.get(), {0, 40}, {1, 1, 0, 0});
    ASSERT_NE(none, nullptr);
    ExpectSameColours(none.get(), image.get(), 30, 20);
    // A mask plane of the image's luminance takes seeds everywhere.
    Reset();
    Queue("LoadLine", {});
    engine->ComposeLine(179, 0, 0);
    Queue("BuildVoronoiMap", {0, 40});
    DibPtr map = Run(image.get());
    ASSERT_NE(map, nullptr);
    std::set<int32_t> seen;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x) seen.insert(CellAt(map.get(), x, y));
    // More than five distinct cells must show on the 30 by 20 image, and every cell number stays
    // below the 40 given to the builder.
    EXPECT_GT(seen.size(), 5u);
    EXPECT_LT(*seen.rbegin(), 40);
}

TEST_F(VoronoiCells, BorderOffsetZeroDrawsNoBorderAndLargeOffsetsStopAtEight) {
    DibPtr image = UniformGreyImage(50, 40, 90);
    // A border offset of 0 must leave the uniform grey 90 untouched.
    DibPtr plain = RunPair(image.get(), {0, kGrid4}, {0, 0, 0, 0});
    ASSERT_NE(plain, nullptr);
    ExpectSameColours(plain.get(), image.get(), 50, 40);
    // With offset 2 each pixel's red is either the grey 90 or 0, and at least one is 0, so a black
    // border is drawn over otherwise unchanged cells.
    DibPtr bordered = RunPair(image.get(), {0, kGrid4}, {0, 2, 0, 0});
    int32_t black = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 50; ++x) {
            const DibPixel p = PixelAt(bordered.get(), x, y);
            EXPECT_TRUE(p.red == 0 || p.red == 90) << x << "," << y;
            black += p.red == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 0);
    DibPtr eight = RunPair(image.get(), {0, kGrid4}, {0, 8, 0, 0});
    // Offset 300 must give the same picture as 8, so offsets above 8 act as 8.
    DibPtr beyond = RunPair(image.get(), {0, kGrid4}, {0, 300, 0, 0});
    ExpectSameColours(eight.get(), beyond.get(), 50, 40);
}

TEST_F(VoronoiCells, ModesShadeTowardTheBaseColour) {
    DibPtr image = UniformGreyImage(61, 61, 100);
    // Mode 4: the box's upper left is three quarters base (black), its
    // lower right the pure cell colour.
    DibPtr diagonal = RunPair(image.get(), {0, kGrid4}, {4, 0, 0, 0});
    ASSERT_NE(diagonal, nullptr);
    // 25 is 100 * (1 - 3/4): three quarters of the black base mixed into grey 100.
    EXPECT_EQ(PixelAt(diagonal.get(), 0, 0).red, 25);
    EXPECT_EQ(PixelAt(diagonal.get(), 60, 60).red, 100);
    // Bit 31 paints every cell in the inverted border colour (white here).
    DibPtr inverted = RunPair(image.get(), {0, kGrid4}, {static_cast<int32_t>(0x80000000u), 0, 0, 0});
    for (int32_t y = 0; y < 61; y += 5)
        for (int32_t x = 0; x < 61; x += 5) EXPECT_EQ(PixelAt(inverted.get(), x, y).green, 255) << x << "," << y;
    // Bit 30: half the distance toward the inverted base; at the corner of
    // mode 2 (distance 0.5) w = 0.75 of the cell and 0.25 of white.
    DibPtr half = RunPair(image.get(), {0, kGrid4}, {0x40000002, 0, 0, 0});
    // 0.75 * 100 + 0.25 * 255 = 138.75, which reads back as 138.
    EXPECT_EQ(PixelAt(half.get(), 0, 0).red, 138);
}

TEST_F(VoronoiCells, PainterCopiesItsInputWithoutAMapRightBeforeIt) {
    DibPtr image = MakeStageImage(23, 17);
    // Run alone, the painter has no map before it and must copy its input unchanged.
    DibPtr alone = RunStage(image.get(), "PaintVoronoiCells", {1, 1, 0, 20});
    ASSERT_NE(alone, nullptr);
    ExpectSameColours(alone.get(), image.get(), 23, 17);
    // A map built earlier in the run, but not right before, leaves a
    // table the painter must not use.
    Reset();
    Queue("BuildVoronoiMap", {0, kGrid4});
    Queue("LoadLine", {});
    Queue("PaintVoronoiCells", {1, 1, 0, 20});
    DibPtr apart = Run(image.get());
    Reset();
    Queue("BuildVoronoiMap", {0, kGrid4});
    DibPtr map = Run(image.get());
    ASSERT_NE(apart, nullptr);
    // The run with LoadLine between builder and painter must equal the builder run alone, so the
    // painter there copies what reaches it.
    ExpectSameColours(apart.get(), map.get(), 23, 17);
}

TEST_F(VoronoiCells, CellNumbersBeyondTheSeedsAreCopied) {
    DibPtr image = MakeStageImage(23, 17);
    // Inverting the map's colours turns every cell number into 0xFFxx.
    Reset();
    Queue("BuildVoronoiMap", {0, kGrid4});
    engine->ComposeLine(156, 0, 0);
    DibPtr inverted = Run(image.get());
    Reset();
    Queue("BuildVoronoiMap", {0, kGrid4});
    engine->ComposeLine(156, 0, 0);
    // The inverted map is the reference: the painter now reads cell numbers far past the 16 seeds
    // and must copy every pixel as it is.
    Queue("PaintVoronoiCells", {1, 1, 0, 20});
    DibPtr painted = Run(image.get());
    ASSERT_NE(painted, nullptr);
    ExpectSameColours(painted.get(), inverted.get(), 23, 17);
}

TEST_F(VoronoiCells, WithoutAMapBothStagesPassThePicture) {
    DibPtr image = MakeStageImage(23, 17);
    // The flag is set only for this one run. Neither stage then gets a map, and the result must
    // equal the input.
    engine->failRunBlocks = true;
    DibPtr result = RunPair(image.get(), {0, kGrid4}, {1, 1, 0, 20});
    engine->failRunBlocks = false;
    ASSERT_NE(result, nullptr);
    ExpectSameColours(result.get(), image.get(), 23, 17);
}

TEST_F(VoronoiCells, ColumnsFirstGivesTheSamePicture) {
    DibPtr image = MakeStageImage(37, 29);
    StageRunSettings columns = SeededRun(3);
    columns.columnsFirst = true;
    // Both runs use seed 3 and the same arguments; only columnsFirst differs, so any pixel
    // difference would come from the visiting order.
    DibPtr byRows = RunPair(image.get(), {2, kGrid4}, {1, 1, 0x00FFFFFF, 10}, SeededRun(3));
    DibPtr byColumns = RunPair(image.get(), {2, kGrid4}, {1, 1, 0x00FFFFFF, 10}, columns);
    ASSERT_NE(byRows, nullptr);
    ExpectSameColours(byRows.get(), byColumns.get(), 37, 29);
}

}  // namespace
