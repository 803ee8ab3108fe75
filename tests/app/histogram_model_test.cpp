/*
 * These tests pin the histogram panel's number rules: the scale from a percentage, the largest
 * bar, bar heights, which level a column shows, how many colours a depth allows, and the texts
 * built from ColourStatistics.
 */
#include <gtest/gtest.h>

#include "app/histogram_model.h"

namespace {

TEST(HistogramModel, ScaleBarsLevelsAndUsableColours) {
    EXPECT_DOUBLE_EQ(HistogramScale(100), 1.0);
    EXPECT_DOUBLE_EQ(HistogramScale(50), 0.015625);
    EXPECT_DOUBLE_EQ(HistogramScale(0), 0.0);
    // A zero scale still yields a largest count of 1. 6400 × 0.015625 gives 100.
    EXPECT_EQ(HistogramLargest(1000, 0.0), 1);
    EXPECT_EQ(HistogramLargest(6400, 0.015625), 100);

    struct Bar {
        int32_t count, largest, height, bar;
    };
    // A nonzero count always shows at least 1 pixel: 1 of 1000 at height 50 would otherwise round
    // to 0. Half the largest gives half the height, and counts above the largest are capped at the
    // height.
    const Bar bars[] = {{0, 100, 50, 0}, {1, 1000, 50, 1}, {50, 100, 50, 25}, {500, 100, 50, 50}, {7, 1, 50, 50}};
    for (const Bar& b : bars) EXPECT_EQ(HistogramBarHeight(b.count, b.largest, b.height), b.bar) << b.count;

    EXPECT_EQ(HistogramLevelAt(0, 256), 0);
    EXPECT_EQ(HistogramLevelAt(255, 256), 255);
    // The cases fit column × 255 / (columns − 1), truncated: 100 × 255 / 200 = 127.5 gives 127. A
    // single column gives 0.
    EXPECT_EQ(HistogramLevelAt(199, 200), 255);
    EXPECT_EQ(HistogramLevelAt(100, 201), 127);
    EXPECT_EQ(HistogramLevelAt(3, 1), 0);

    EXPECT_EQ(UsableColours(1), 2u);
    EXPECT_EQ(UsableColours(8), 256u);
    EXPECT_EQ(UsableColours(24), 16777216u);
    // Depths above 24 bits still count 2^24 colours.
    EXPECT_EQ(UsableColours(32), 16777216u);
}

TEST(HistogramModel, ReadOutTextsAndTheWrappingChecksum) {
    ColourStatistics stats{};
    stats.pixelCount = 4;
    stats.distinctColours = 9;
    // The sums are placed so the checksum must wrap at 32 bits: 0xFFFFFFFF + 2 + 0x100000000
    // leaves 1 in the low 32 bits.
    stats.sumRed = 0xFFFFFFFFll;
    stats.sumGreen = 2;
    stats.sumBlue = 0x100000000ll;
    stats.sumLuminance = 10;
    stats.deviationLuminance = 3;
    stats.redHistogram[7] = 5;
    const HistogramTexts texts = ChannelTexts(stats, 0);
    // Channel 0 reads luminance: 10 / 4 pixels gives 2.50 and 3 / 4 gives 0.75. Each text ends
    // with a space.
    EXPECT_EQ(texts.mean, "2.50 ");
    EXPECT_EQ(texts.deviation, "0.75 ");
    EXPECT_EQ(texts.checksum, "00000001 ");
    EXPECT_EQ(HistogramCounts(stats, 1)[7], 5);
    const HistogramTotals totals = TotalTexts(stats, 1);
    EXPECT_EQ(totals.pixels, "4 ");
    // Channel 1 reads the red histogram and a 1-bit depth. Nine distinct colours against 2 usable
    // still show 100.00.
    EXPECT_EQ(totals.colourShare, "100.00 ");
    EXPECT_EQ(totals.usable, "2 ");
}

}  // namespace
