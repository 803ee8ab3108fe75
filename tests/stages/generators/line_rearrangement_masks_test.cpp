#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

// A picture in which every pixel differs from every other.
DibPtr Distinct(int32_t w, int32_t h, int32_t depth = 24) {
    return MakeImageFrom(w, h, depth, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x * 7 + y * 3), 255, 0, 1};
    });
}

class LineMaskTest : public StageTest {
protected:
    // Masks the image, then unmasks the result with the second arguments
    // and settings; both runs use one seed base.
    void ExpectRestores(PackedDib* image, const char* name, std::initializer_list<int32_t> mask,
                        std::initializer_list<int32_t> unmask, StageRunSettings maskRun = {},
                        StageRunSettings unmaskRun = {}) {
        maskRun.seedBase = unmaskRun.seedBase = 113 * 4;
        DibPtr once = RunStage(image, name, mask, maskRun);
        ASSERT_NE(once, nullptr);
        EXPECT_FALSE(SameBlock(once.get(), image)) << name << " changed nothing";
        DibPtr back = RunStage(once.get(), name, unmask, unmaskRun);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(SameBlock(back.get(), image)) << name << " did not restore the image";
    }

    // The row y of a result as a list of blue bytes (the test picture's x).
    std::vector<int32_t> RowOf(PackedDib* image, int32_t y, int32_t w) {
        std::vector<int32_t> row;
        for (int32_t x = 0; x < w; ++x) row.push_back(PixelAt(image, x, y).blue);
        return row;
    }
};

StageRunSettings ColumnsFirst() {
    StageRunSettings settings;
    settings.columnsFirst = true;
    return settings;
}

}  // namespace

TEST_F(LineMaskTest, EveryMaskUndoesItself) {
    for (const int32_t depth : {24, 32}) {
        DibPtr image = Distinct(37, 29, depth);
        for (const int32_t s : {5, -12, 40}) ExpectRestores(image.get(), "RandomShiftLines", {s}, {-s});
        for (const int32_t k : {1, 2, -3}) ExpectRestores(image.get(), "ShiftWithinCells", {k}, {-k});
        ExpectRestores(image.get(), "ShuffleSixteenGroups", {0}, {0});
        ExpectRestores(image.get(), "ShuffleSixteenGroups", {1}, {1});
        for (const int32_t n : {1, 4, 7}) ExpectRestores(image.get(), "ReverseAlternateBands", {n}, {n});
        // Row and column passes commute for the de-interleave, so either
        // order of the inverse restores.
        ExpectRestores(image.get(), "DeinterleaveLine", {4, 4, 0}, {4, 4, 1});
        ExpectRestores(image.get(), "DeinterleaveLine", {-5, 3, 0}, {-5, 3, 1}, {}, ColumnsFirst());
        ExpectRestores(image.get(), "DeinterleaveLine", {3, 7, 0}, {3, 7, 1}, ColumnsFirst());
        // The wave shift's passes do not commute: the inverse starts with columns.
        ExpectRestores(image.get(), "WaveShiftLines", {3, 40, -25}, {3, -40, 25}, {}, ColumnsFirst());
        ExpectRestores(image.get(), "WaveShiftLines", {8, -70, 90}, {8, 70, -90}, {}, ColumnsFirst());
        ExpectRestores(image.get(), "WaveShiftLines", {-2, 40, 25}, {-2, -40, -25}, {}, ColumnsFirst());
    }
}

TEST_F(LineMaskTest, DeinterleaveGathersEveryKthPixel) {
    DibPtr image = Distinct(6, 1);
    DibPtr two = RunStage(image.get(), "DeinterleaveLine", {2, 1, 0});
    EXPECT_EQ(RowOf(two.get(), 0, 6), (std::vector<int32_t>{0, 2, 4, 1, 3, 5}));
    DibPtr back = RunStage(two.get(), "DeinterleaveLine", {2, 1, 1});
    EXPECT_EQ(RowOf(back.get(), 0, 6), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Seven pixels in three groups: runs of three visited 0,3,6 then 1,4 then 2,5.
    DibPtr odd = Distinct(7, 1);
    DibPtr three = RunStage(odd.get(), "DeinterleaveLine", {3, 1, 0});
    EXPECT_EQ(RowOf(three.get(), 0, 7), (std::vector<int32_t>{0, 3, 5, 1, 4, 6, 2}));
    // A negative count is a group size: 6 / 3 = 2 groups.
    DibPtr sized = RunStage(image.get(), "DeinterleaveLine", {-3, 1, 0});
    EXPECT_EQ(RowOf(sized.get(), 0, 6), (std::vector<int32_t>{0, 2, 4, 1, 3, 5}));
}

TEST_F(LineMaskTest, DegenerateArgumentsCopy) {
    DibPtr image = Distinct(19, 13);
    const struct {
        const char* name;
        std::initializer_list<int32_t> args;
    } copies[] = {
        {"DeinterleaveLine", {0, 0, 0}},   {"DeinterleaveLine", {1, 1, 1}},  {"DeinterleaveLine", {20, 40, 0}},
        {"DeinterleaveLine", {-40, -40, 0}}, {"WaveShiftLines", {4, 0, 0}}, {"RandomShiftLines", {0}},
        {"ShiftWithinCells", {0}},         {"ShiftWithinCells", {100}},      {"ReverseAlternateBands", {100}},
    };
    for (const auto& c : copies) {
        DibPtr result = RunStage(image.get(), c.name, c.args);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameBlock(result.get(), image.get())) << c.name << " " << *c.args.begin();
    }
    // Lines shorter than sixteen are copied, inverted or not.
    DibPtr narrow = Distinct(15, 15);
    DibPtr shuffled = RunStage(narrow.get(), "ShuffleSixteenGroups", {1});
    EXPECT_TRUE(SameBlock(shuffled.get(), narrow.get()));
}

TEST_F(LineMaskTest, WaveShiftLeavesTheFirstLineOfEachPass) {
    DibPtr image = Distinct(20, 16);
    DibPtr rows = RunStage(image.get(), "WaveShiftLines", {3, 45, 0});
    EXPECT_EQ(RowOf(rows.get(), 0, 20), RowOf(image.get(), 0, 20));
    EXPECT_NE(RowOf(rows.get(), 1, 20), RowOf(image.get(), 1, 20));
    // Phase 0 of the column pass: column 0 keeps the row pass's result.
    DibPtr both = RunStage(image.get(), "WaveShiftLines", {3, 45, 60});
    for (int32_t y = 0; y < 16; ++y) EXPECT_TRUE(SameColour(PixelAt(both.get(), 0, y), PixelAt(rows.get(), 0, y)));
    // Row 1 of 16 with 3 periods: phase 3072 / 15 = 204, wave ((256 - 204)^2 >> 8) - 256 = -246,
    // amplitude 20 * 45 / 100 = 9, shift 9 * -246 / 256 = -8 (toward zero) + 20 * 9 = 172.
    const std::vector<int32_t> row1 = RowOf(rows.get(), 1, 20);
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(row1[static_cast<size_t>(i)], (i + 12) % 20) << i;
}

TEST_F(LineMaskTest, ShuffleExchangesFixedPairsAndInverts) {
    DibPtr image = Distinct(35, 2);
    DibPtr plain = RunStage(image.get(), "ShuffleSixteenGroups", {0});
    const int32_t table[16] = {11, 6, 13, 8, 15, 10, 1, 12, 3, 14, 5, 0, 7, 2, 9, 4};
    for (int32_t j = 0; j < 16; ++j) {
        EXPECT_EQ(PixelAt(plain.get(), j, 0).blue, table[j]);
        EXPECT_EQ(PixelAt(plain.get(), 16 + j, 1).blue, 16 + table[j]);
        EXPECT_NE(table[j], j);
        EXPECT_EQ(table[table[j]], j);
    }
    DibPtr inverted = RunStage(image.get(), "ShuffleSixteenGroups", {1});
    EXPECT_EQ(PixelAt(inverted.get(), 0, 0).blue, 255 - 11);
    EXPECT_EQ(PixelAt(inverted.get(), 0, 0).green, 255);
    // The three pixels after the last whole group keep their place and colour.
    for (int32_t x = 32; x < 35; ++x) EXPECT_TRUE(SameColour(PixelAt(inverted.get(), x, 1), PixelAt(image.get(), x, 1)));
}

TEST_F(LineMaskTest, ShiftWithinCellsMovesByCellsAtTheSameOffset) {
    DibPtr image = Distinct(6, 1);
    DibPtr shifted = RunStage(image.get(), "ShiftWithinCells", {1});
    EXPECT_EQ(RowOf(shifted.get(), 0, 6), (std::vector<int32_t>{3, 1, 5, 0, 4, 2}));
}

TEST_F(LineMaskTest, BandWidthZeroActsAsOne) {
    DibPtr image = Distinct(5, 4);
    DibPtr result = RunStage(image.get(), "ReverseAlternateBands", {0});
    EXPECT_EQ(RowOf(result.get(), 0, 5), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(RowOf(result.get(), 1, 5), (std::vector<int32_t>{4, 3, 2, 1, 0}));
    EXPECT_EQ(RowOf(result.get(), 3, 5), (std::vector<int32_t>{4, 3, 2, 1, 0}));
}
