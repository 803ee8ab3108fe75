/*
 * Drives LinearRankFilter and LumaBucketSmooth on one window line and compares the output line
 * with values worked out by hand or by sorting. The rank tests rebuild the stage's rule: the
 * percentile is scaled to 256ths, multiplied by the run length and shifted down to a 1-based rank,
 * with rank 1 whenever the product is under 256. The queue test checks how many stages each call
 * adds and how its arguments are clamped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

class LineRankFilterTest : public window_test::WindowStageTest {};

// Equal blue, green and red, so any channel shows the filtered value.
DibPixel Grey(int32_t v) {
    return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255, 0, 1};
}

}  // namespace

TEST_F(LineRankFilterTest, MedianOfThreeTakesTheSmallestByTheRankRule) {
    const int32_t values[] = {10, 20, 30};
    SetWindow(3, [&](int32_t, int32_t x) { return Grey(values[std::clamp(x, 0, 2)]); });
    engine->LinearRankFilter(1, 50, 0);
    // Percentile 50 gives p = 128; three pixels make d = 384 and rank 384 >> 8 = 1, the smallest.
    EXPECT_EQ(output[1].blue, 10);
}

TEST_F(LineRankFilterTest, PercentilesFollowTheRunAlongTheLine) {
    std::vector<int32_t> values(40);
    CrtRandom random(3);
    for (int32_t& v : values) v = random.Next() & 0xFF;
    const int32_t n = static_cast<int32_t>(values.size());
    for (int32_t radius : {1, 4, 255}) {
        for (int32_t percentile : {0, 30, 50, 100}) {
            // Margins hold other values: only pixels of the line count.
            SetWindow(n, [&](int32_t, int32_t x) { return Grey(x < 0 || x >= n ? 255 - (x & 1) * 255 : values[x]); });
            engine->LinearRankFilter(radius, percentile, 0);
            const int32_t p = percentile * 256 / 100;
            for (int32_t m = 0; m < n; ++m) {
                // The run is clipped to the line, so it is shorter near the ends.
                std::vector<int32_t> run(values.begin() + std::max(0, m - radius),
                                         values.begin() + std::min(n, m + radius + 1));
                std::sort(run.begin(), run.end());
                const int32_t d = static_cast<int32_t>(run.size()) * p;
                // For example, radius 4 and percentile 30 in the middle of the line give p = 76, d
                // = 9 x 76 = 684 and rank 2. Percentile 100 gives p = 256 and the largest value.
                const int32_t k = d > 255 ? d >> 8 : 1;
                ASSERT_EQ(output[static_cast<size_t>(m)].green, run[static_cast<size_t>(k - 1)])
                    << "radius " << radius << " percentile " << percentile << " at " << m;
            }
        }
    }
}

TEST_F(LineRankFilterTest, QueueModeClampsAndChoosesThePasses) {
    engine->ResetEngine();
    engine->LinearRankFilter(300, -5, 0);
    engine->LinearRankFilter(4, 50, 1);
    engine->LumaBucketSmooth(3, 8, 0);
    engine->LumaBucketSmooth(3, 8, static_cast<int32_t>(0x80000000u));
    // Six stages: the first and third calls each queue two, the second and fourth one each.
    ASSERT_EQ(engine->stageCount, 2 + 1 + 2 + 1);
    // Radius 300 is stored as 255 and percentile -5 as 0.
    EXPECT_EQ(engine->stages[0].args[0], 255);
    EXPECT_EQ(engine->stages[0].args[1], 0);
    // This is the second stage of the first call.
    EXPECT_EQ(engine->stages[1].passIndex, 1);
    EXPECT_EQ(engine->stages[2].args[0], 4);
}

TEST_F(LineRankFilterTest, BucketSmoothingMixesOnlyNeighbouringBuckets) {
    // Four buckets of 64 levels: 63 (bucket 0) meets 127 (bucket 1) but not
    // 200 (bucket 3); 200 never meets 100 (bucket 1).
    const int32_t values[] = {63, 127, 200, 100, 200};
    SetWindow(5, [&](int32_t, int32_t x) { return Grey(values[std::clamp(x, 0, 4)]); });
    engine->LumaBucketSmooth(4, 4, 0);
    // 63: 2 x 63 + 127 + 100 over weights 2 + 1 + 1; 127 (bucket 1):
    // 63 + 2 x (127 + 100) over 5; 200: the two 200s alone.
    EXPECT_EQ(output[0].red, (2 * 63 + 127 + 100) / 4);
    EXPECT_EQ(output[1].red, (63 + 2 * (127 + 100)) / 5);
    EXPECT_EQ(output[2].red, 200);
    EXPECT_EQ(output[3].red, (63 + 2 * (127 + 100)) / 5);
    // The input line's key bytes now hold the brightness.
    for (int32_t m = 0; m < 5; ++m) EXPECT_EQ(engine->inputLine[m].key, values[m]);
}

TEST_F(LineRankFilterTest, BucketSmoothingOptions) {
    // Five-wide weights 1, 2, 3, 2, 1 and the plain mean of the channels.
    const DibPixel line[] = {{30, 60, 90, 255, 0, 1}, {0, 0, 10, 255, 0, 1}, {250, 250, 250, 255, 0, 1}};
    SetWindow(3, [&](int32_t, int32_t x) { return line[std::clamp(x, 0, 2)]; });
    engine->LumaBucketSmooth(1, 4, 0x60000000);
    // Brightness 60, 3, 250: buckets 0, 0, 3. Pixel 0 sees itself and pixel 1 at weight 3.
    EXPECT_EQ(engine->inputLine[0].key, 60);
    EXPECT_EQ(output[0].blue, (3 * 30 + 3 * 0) / 6);
    EXPECT_EQ(output[0].red, (3 * 90 + 3 * 10) / 6);
    // Pixel 2 is alone in bucket 3, so it keeps its colour.
    EXPECT_EQ(output[2].green, 250);

    // Radius 0 leaves the colours as they are.
    SetWindow(3, [&](int32_t, int32_t x) { return line[std::clamp(x, 0, 2)]; });
    engine->LumaBucketSmooth(0, 16, 0);
    for (int32_t m = 0; m < 3; ++m) {
        EXPECT_EQ(output[static_cast<size_t>(m)].blue, line[m].blue);
        EXPECT_EQ(output[static_cast<size_t>(m)].red, line[m].red);
    }
}
