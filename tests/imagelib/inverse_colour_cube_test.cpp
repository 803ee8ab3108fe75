#include "imagelib/inverse_colour_cube.h"

#include <vector>

#include "imagelib/cell_queue.h"
#include "tests/imagelib/whole_image_fixtures.h"

namespace {

WorkingPalette PaletteOf(std::initializer_list<YccEntry> entries) {
    WorkingPalette palette;
    for (const YccEntry& e : entries) palette.entries[palette.count++] = e;
    return palette;
}

TEST(InverseColourCube, EveryCellIsSetAndSeedsKeepTheirCells) {
    std::vector<CubeCell> cube(kCubeCells);
    const WorkingPalette palette = PaletteOf({{0, 128, 128, 0}, {255, 128, 128, 0}, {128, 0, 255, 0}, {60, 200, 40, 0}});
    ASSERT_TRUE(DiffusionSetup(cube.data(), palette));
    for (int32_t i = 0; i < kCubeCells; ++i) ASSERT_EQ(cube[i].set, 1) << i;
    for (int32_t i = 0; i < palette.count; ++i) {
        const YccEntry& e = palette.entries[i];
        EXPECT_EQ(cube[CubeCellOf(e.y, e.cb, e.cr)].index, i);
    }
    EXPECT_EQ(cube[CubeCellOf(20, 128, 128)].index, 0);
    EXPECT_EQ(cube[CubeCellOf(240, 128, 128)].index, 1);
}

TEST(InverseColourCube, EqualDistanceStaysWithTheFirstArrival) {
    // Entries at Y 2 (cell 0) and Y 18 (cell 4) are both 256 from the centre
    // of cell 2 (Y 10), which the flood of the earlier-queued entry reaches
    // first; the later one is not strictly nearer and cannot take it over.
    std::vector<CubeCell> cube(kCubeCells);
    const YccEntry low{2, 128, 128, 0};
    const YccEntry high{18, 128, 128, 0};
    ASSERT_TRUE(DiffusionSetup(cube.data(), PaletteOf({low, high})));
    EXPECT_EQ(cube[CubeCellOf(8, 128, 128)].index, 0);
    ASSERT_TRUE(DiffusionSetup(cube.data(), PaletteOf({high, low})));
    EXPECT_EQ(cube[CubeCellOf(8, 128, 128)].index, 0);
    // One cell nearer to either side goes to the nearer entry whatever the order.
    EXPECT_EQ(cube[CubeCellOf(4, 128, 128)].index, 1);
    EXPECT_EQ(cube[CubeCellOf(12, 128, 128)].index, 0);
}

TEST(InverseColourCube, LaterEntryInSameCellOwnsIt) {
    std::vector<CubeCell> cube(kCubeCells);
    ASSERT_TRUE(DiffusionSetup(cube.data(), PaletteOf({{100, 100, 100, 0}, {101, 101, 101, 0}})));
    EXPECT_EQ(cube[CubeCellOf(100, 100, 100)].index, 1);
    EXPECT_EQ(cube[0].index, 1);
}

TEST(InverseColourCube, RejectsEmptyPalette) {
    std::vector<CubeCell> cube(kCubeCells);
    EXPECT_FALSE(DiffusionSetup(cube.data(), WorkingPalette{}));
}

TEST(CellQueue, GrowsWithoutLosingUnreadEntries) {
    CellQueue queue;
    ASSERT_TRUE(queue.Init(4));
    // Wrap the ring first so the growth has to unroll it.
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(queue.Push(i));
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Pop(), 1);
    for (int32_t i = 3; i < 300000; ++i) ASSERT_TRUE(queue.Push(i));
    EXPECT_EQ(queue.Size(), 300000 - 2);
    EXPECT_GE(queue.Capacity(), queue.Size());
    for (int32_t i = 2; i < 300000; ++i) ASSERT_EQ(queue.Pop(), i);
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
