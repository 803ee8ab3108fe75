/*
 * Checks DibColourStatistics, which scans an image or one rectangle of it into a ColourStatistics
 * record of pixel and distinct-colour counts, per-channel histograms, sums, means and summed
 * deviations, and OptimiseColourCount, which rebuilds an image with an exact sorted palette when
 * its colours fit. The record comes back by pointer and the tests never free it. After a scan, the
 * distinct colours sit in the work buffer's palette scratch area, four bytes each, in the order
 * first met.
 */
#include "imagelib/colour_statistics.h"

#include <cstring>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class ColourStatisticsTest : public WholeImageTest {};

TEST_F(ColourStatisticsTest, CountsHistogramsMeansAndDistinctColours) {
    DibPtr image = MakeImageOf(2, 2, 24, {{255, 0, 0}, {255, 0, 0}, {0, 0, 255}, {10, 20, 30}});
    const ColourStatistics* s = DibColourStatistics(image.get(), nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelCount, 4);
    EXPECT_EQ(s->distinctColours, 3);
    EXPECT_EQ(s->colourCapacity, 1 << 24);
    EXPECT_EQ(s->redHistogram[255], 2);
    EXPECT_EQ(s->redHistogram[0], 1);
    // Red sums to 255 + 255 + 0 + 10 = 520, mean 520 / 4 = 130; the deviation adds distances from
    // the mean: 125 + 125 + 130 + 120.
    EXPECT_EQ(s->sumRed, 520);
    EXPECT_EQ(s->meanRed, 130);
    EXPECT_EQ(s->deviationRed, 125 * 2 + 130 + 120);
    EXPECT_EQ(s->luminanceHistogram[76], 2);  // (299 x 255) / 1000
    // Green sums to 20 and blue to 255 + 30 = 285.
    EXPECT_EQ(s->sumRgb, 520 + 20 + 285);
    // The colours found, in order of discovery.
    const uint8_t* found = WorkBufferPaletteScratch();
    // Four bytes per colour, red first, with a fourth byte of 0.
    const uint8_t expected[12] = {255, 0, 0, 0, 0, 0, 255, 0, 10, 20, 30, 0};
    EXPECT_EQ(std::memcmp(found, expected, sizeof(expected)), 0);
}

TEST_F(ColourStatisticsTest, RectangleLimitsTheCount) {
    DibPtr image = MakeImage(4, 4, 24);
    FillPositions(image.get());
    // Left, top, right, bottom with right and bottom exclusive: columns 1 and 2 of row 1, so two
    // pixels.
    const int32_t rect[4] = {1, 1, 3, 2};
    const ColourStatistics* s = DibColourStatistics(image.get(), rect);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelCount, 2);
    EXPECT_EQ(s->distinctColours, 2);
}

TEST_F(ColourStatisticsTest, CapacityFollowsTheDepth) {
    struct Case {
        int32_t depth;
        int32_t capacity;
    };
    // Paletted depths report 2 to the power of the depth, 15-bit reports 65536, and 24- and 32-bit
    // both report 2^24.
    for (const Case c : {Case{1, 2}, Case{4, 16}, Case{8, 256}, Case{15, 65536}, Case{24, 1 << 24}, Case{32, 1 << 24}}) {
        DibPtr image = MakeImage(2, 2, c.depth);
        const ColourStatistics* s = DibColourStatistics(image.get(), nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->colourCapacity, c.capacity) << c.depth;
    }
}

TEST_F(ColourStatisticsTest, LargeBrightImageSumsDoNotWrap) {
    // 2048 x 1536 white pixels: the red + green + blue sum exceeds 2^31.
    DibPtr image(DibCreate(2048, 1536, 24, kDibCreateFillWhite));
    ASSERT_TRUE(image);
    const ColourStatistics* s = DibColourStatistics(image.get(), nullptr);
    ASSERT_NE(s, nullptr);
    const int64_t pixels = 2048 * 1536;
    // 2048 x 1536 x 765 is about 2.4 billion; the expected value is computed in 64 bits so that it
    // cannot wrap.
    EXPECT_EQ(s->sumRgb, pixels * 255 * 3);
    EXPECT_EQ(s->sumLuminance, pixels * 255);
    EXPECT_EQ(s->meanRed, 255);
    EXPECT_EQ(s->meanLuminance, 255);
    EXPECT_EQ(s->deviationBlue, 0);
    EXPECT_EQ(s->distinctColours, 1);
}

TEST_F(ColourStatisticsTest, OptimiseColourCountMakesExactPalette) {
    // 256 distinct colours: red and green vary, so luminance orders most of them.
    // Column 16 repeats column 0.
    DibPtr image = MakeImage(17, 16, 24);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 17; ++x) SetColour(image.get(), x, y, Rgba{(x % 16) * 17, y * 17, 100});
    }
    DibPtr exact(OptimiseColourCount(image.get()));
    ASSERT_TRUE(exact);
    const DibInfo info = InfoOf(exact.get());
    EXPECT_EQ(info.bitCount, 8);
    EXPECT_EQ(info.paletteEntries, 256);
    uint8_t table[256 * 4];
    DibGetPalette(exact.get(), 0, 256, table);
    for (int32_t i = 1; i < 256; ++i) {
        const uint8_t* a = table + 4 * (i - 1);
        const uint8_t* b = table + 4 * i;
        // The key puts luminance highest, then blue, red and green; strict increase means the
        // palette is sorted with no duplicates.
        const int64_t keyA = (int64_t{(299 * a[0] + 587 * a[1] + 114 * a[2]) / 1000} << 24) + (a[2] << 16) + (a[0] << 8) + a[1];
        const int64_t keyB = (int64_t{(299 * b[0] + 587 * b[1] + 114 * b[2]) / 1000} << 24) + (b[2] << 16) + (b[0] << 8) + b[1];
        EXPECT_LT(keyA, keyB) << i;
    }
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 17; ++x) EXPECT_EQ(ColourAt(exact.get(), x, y), (Rgba{(x % 16) * 17, y * 17, 100}));
    }

    SetColour(image.get(), 16, 0, Rgba{1, 2, 3});  // a 257th colour
    DibPtr copy(OptimiseColourCount(image.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(InfoOf(copy.get()).bitCount, 24);
    // With 257 colours the result is a 24-bit, byte-for-byte copy of the source's whole block.
    EXPECT_EQ(std::memcmp(copy.get(), image.get(), InfoOf(image.get()).blockSize), 0);
}

TEST_F(ColourStatisticsTest, OptimiseColourCountPicksSmallestDepth) {
    DibPtr image = MakeImageOf(3, 1, 32, {{200, 200, 200}, {0, 0, 0}, {200, 200, 200}});
    DibPtr exact(OptimiseColourCount(image.get()));
    ASSERT_TRUE(exact);
    EXPECT_EQ(InfoOf(exact.get()).bitCount, 1);
    // Black has the lower luminance, so it takes index 0 and the grey pixel at (0, 0) reads 1.
    EXPECT_EQ(ReadPixel(exact.get(), 0, 0).key, 1);  // black sorts first
    EXPECT_EQ(ReadPixel(exact.get(), 1, 0).key, 0);
    EXPECT_EQ(ColourAt(exact.get(), 2, 0), (Rgba{200, 200, 200}));
}

}  // namespace
