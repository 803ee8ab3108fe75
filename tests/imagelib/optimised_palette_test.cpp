/*
 * Tests the palette builder. BuildColourHistogram tallies an image's pixels into YCbCr cells
 * holding counts, sums and squared sums. BuildPalette then splits that histogram into at most the
 * requested number of entries, with optional per-channel weights. Tests either fill the histogram
 * from an image or write cells directly with AddColour, and compare the result as (Y, Cb, Cr)
 * tuples in palette order.
 */
#include "imagelib/optimised_palette.h"

#include <set>
#include <tuple>
#include <vector>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class OptimisedPaletteTest : public WholeImageTest {};

// Adds count pixels of one colour to the cell that holds it. Repeated calls on one cell
// accumulate, which is how a cell comes to hold several colours. The sums of squares let the
// builder measure a cell's spread, not just its mean.
void AddColour(std::vector<ColourCell>& histogram, int32_t y, int32_t cb, int32_t cr, uint32_t count) {
    ColourCell& cell = histogram[HistogramCellOf(y, cb, cr)];
    const int32_t v[3] = {y, cb, cr};
    for (int32_t c = 0; c < 3; ++c) {
        // Widening count to 64 bits first keeps count * v * v from overflowing; with v up to 255
        // and a large count the square alone passes 32 bits.
        cell.sums[c] += uint64_t{count} * v[c];
        cell.sumSquares[c] += uint64_t{count} * v[c] * v[c];
    }
    cell.count += count;
}

// Keeps the entries' order, so a comparison checks the sorting as well as the colours.
std::vector<std::tuple<int, int, int>> Entries(const WorkingPalette& palette) {
    std::vector<std::tuple<int, int, int>> entries;
    for (int32_t i = 0; i < palette.count; ++i) {
        entries.emplace_back(palette.entries[i].y, palette.entries[i].cb, palette.entries[i].cr);
    }
    return entries;
}

TEST_F(OptimisedPaletteTest, TwoFarColoursGiveExactlyThoseTwo) {
    DibPtr image = MakeImage(5, 3, 24);
    Fill(image.get(), Rgba{250, 240, 30});
    SetColour(image.get(), 2, 1, Rgba{10, 20, 90});
    std::vector<ColourCell> histogram(kHistogramCells);
    ASSERT_TRUE(BuildColourHistogram(histogram.data(), image.get()));
    // Y, Cb, Cr of (10, 20, 90): 24, (450000 - 66320 - 16840) / 10000 + 128 = 164,
    // (50000 - 83740 - 73170) / 10000 + 128 = 118; of (250, 240, 30): 219,
    // -106 + 128 = 22, 22 + 128 = 150.
    EXPECT_EQ(histogram[HistogramCellOf(24, 164, 118)].count, 1u);
    // 5 x 3 = 15 pixels, less the one recoloured.
    EXPECT_EQ(histogram[HistogramCellOf(219, 22, 150)].count, 14u);
    WorkingPalette palette;
    // Asking for 256 with only two occupied cells gives exactly two entries, listed with the lower
    // Y first.
    ASSERT_TRUE(BuildPalette(&palette, histogram.data(), 256, nullptr));
    using E = std::tuple<int, int, int>;
    EXPECT_EQ(Entries(palette), (std::vector<E>{E{24, 164, 118}, E{219, 22, 150}}));
}

TEST_F(OptimisedPaletteTest, CountOfOneGivesTheMeanColour) {
    std::vector<ColourCell> histogram(kHistogramCells);
    AddColour(histogram, 10, 100, 200, 1);
    AddColour(histogram, 21, 131, 150, 2);
    WorkingPalette palette;
    // Three pixels in all: one of the first colour and two of the second.
    ASSERT_TRUE(BuildPalette(&palette, histogram.data(), 1, nullptr));
    using E = std::tuple<int, int, int>;
    // (10 + 42) / 3 = 17, (100 + 262) / 3 = 120, (200 + 300) / 3 = 166, truncated.
    EXPECT_EQ(Entries(palette), (std::vector<E>{E{17, 120, 166}}));
}

TEST_F(OptimisedPaletteTest, SplitFollowsWeightsAndTiesGoToLuminance) {
    // Four colours at the corners of a square in the Y-Cb plane: cutting
    // along Y or along Cb leaves the same error under equal weights.
    std::vector<ColourCell> histogram(kHistogramCells);
    // Four colours, ten pixels each, at Y 40 or 80 and Cb 120 or 160, all with Cr 128.
    for (const int32_t y : {40, 80}) {
        for (const int32_t cb : {120, 160}) AddColour(histogram, y, cb, 128, 10);
    }
    using E = std::tuple<int, int, int>;
    struct Case {
        uint8_t weights[3];  // Cr, Cb, Y
        std::vector<E> expected;
    };
    const Case cases[] = {
        {{5, 5, 5}, {E{40, 140, 128}, E{80, 140, 128}}},   // tie: the Y axis is tried first
        {{5, 5, 10}, {E{40, 140, 128}, E{80, 140, 128}}},  // Y matters more: cut along Y
        {{5, 10, 5}, {E{60, 120, 128}, E{60, 160, 128}}},  // Cb matters more: cut along Cb
    };
    for (const Case& c : cases) {
        WorkingPalette palette;
        // The histogram is built once and reused, so only the weights differ between cases.
        ASSERT_TRUE(BuildPalette(&palette, histogram.data(), 2, c.weights));
        EXPECT_EQ(Entries(palette), c.expected);
    }
}

TEST_F(OptimisedPaletteTest, PaletteIsSortedAndStopsAtOccupiedCells) {
    // Red steps by 16 across and green steps by 16 down, giving 256 distinct colours. Nearby
    // colours may share a histogram cell, so there can be fewer occupied cells.
    DibPtr image = MakeImage(16, 16, 24);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) SetColour(image.get(), x, y, Rgba{x * 16, y * 16, 128});
    }
    std::vector<ColourCell> histogram(kHistogramCells);
    ASSERT_TRUE(BuildColourHistogram(histogram.data(), image.get()));
    int32_t occupied = 0;
    for (const ColourCell& cell : histogram) occupied += cell.count ? 1 : 0;
    WorkingPalette palette;
    ASSERT_TRUE(BuildPalette(&palette, histogram.data(), 16, nullptr));
    EXPECT_EQ(palette.count, 16);
    for (int32_t i = 1; i < palette.count; ++i) {
        const YccEntry& a = palette.entries[i - 1];
        const YccEntry& b = palette.entries[i];
        // The key orders by Y, then Cr, then Cb. Strict ordering also means no two entries are
        // equal.
        EXPECT_LT((a.y << 16) | (a.cr << 8) | a.cb, (b.y << 16) | (b.cr << 8) | b.cb);
    }
    ASSERT_TRUE(BuildPalette(&palette, histogram.data(), 256, nullptr));
    // With room for 256, the palette stops once every occupied cell has its own entry.
    EXPECT_EQ(palette.count, std::min(occupied, 256));
}

TEST_F(OptimisedPaletteTest, RejectsCountsOutsideRange) {
    std::vector<ColourCell> histogram(kHistogramCells);
    AddColour(histogram, 10, 10, 10, 1);
    WorkingPalette palette;
    // Counts run from 1 to 256; 0 and 257 are refused, as is a null image for the histogram.
    EXPECT_FALSE(BuildPalette(&palette, histogram.data(), 0, nullptr));
    EXPECT_FALSE(BuildPalette(&palette, histogram.data(), 257, nullptr));
    EXPECT_FALSE(BuildColourHistogram(histogram.data(), nullptr));
}

}  // namespace
