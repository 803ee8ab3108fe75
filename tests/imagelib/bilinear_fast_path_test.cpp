/*
 * Checks that the bilinear sampler's fast path gives exactly what the general run-based reader
 * gives, across 24- and 32-bit images, bottom-up and top-down layouts, clip rectangles and
 * positions on, between and outside pixels. MakeBlock writes a distinct colour into every pixel
 * through the run writer, so reading a wrong neighbour or a wrong row shows up as a different
 * byte. A further test traces one interior sample by hand, and the last checks that sampling a
 * list of points in one call puts each result where its target index says.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "imagelib/bilinear_sample.h"
#include "imagelib/pixel_runs.h"

namespace {

DibPtr MakeBlock(int32_t width, int32_t height, int32_t depth, uint32_t flags) {
    DibPtr block(DibCreate(width, height, depth, flags));
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Channel values wrap through the uint8_t cast: blue at (7, 5) is 7 * 41 + 5 = 292,
            // stored as 36; key 0 and inside 1 mark a pixel within the image.
            const DibPixel p{static_cast<uint8_t>(x * 41 + y), static_cast<uint8_t>(y * 23 + 7),
                             static_cast<uint8_t>(x * y + 90), static_cast<uint8_t>(x * 17 + y * 5), 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    return block;
}

// Compares the whole record byte for byte, key and inside included, not only the colour.
bool SameRecord(const DibPixel& a, const DibPixel& b) { return std::memcmp(&a, &b, sizeof(DibPixel)) == 0; }

}  // namespace

TEST(BilinearFastPath, GivesTheRunReadersResultEverywhere) {
    // Positions cover exact pixels, points one 1/256 short of a pixel or of the edge, the last
    // column at 7 and past it, and negative values down to one step left of zero, so inside, edge
    // and outside branches are all reached.
    const double positions[] = {0.0, 255.0 / 256, 1.0, 1.5, 3.25, 6.0, 6.5, 7.0, 7.0 + 255.0 / 256,
                                8.0, -0.25, -1.0, -1.0 / 256, 9.75};
    // The first clip is the whole 8 x 6 image, the second an inner window, the third reaches well
    // past every side.
    struct Clip { int32_t left, top, right, bottom; } const clips[] = {{0, 0, 8, 6}, {2, 1, 6, 5}, {-5, -5, 50, 50}};
    for (const int32_t depth : {24, 32}) {
        for (const uint32_t flags : {0u, kDibCreateTopDown}) {
            DibPtr block = MakeBlock(8, 6, depth, flags);
            for (const Clip& clip : clips) {
                DibInfo info;
                ASSERT_TRUE(DibGetInfo(block.get(), &info));
                info.clipLeft = clip.left;
                info.clipTop = clip.top;
                info.clipRight = clip.right;
                info.clipBottom = clip.bottom;
                for (const double x : positions) {
                    for (const double y : positions) {
                        // Both records start with the same filler, so a field that neither path
                        // writes compares equal while a field only one path writes is caught.
                        DibPixel fast{9, 9, 9, 9, 9, 9};
                        DibPixel general{9, 9, 9, 9, 9, 9};
                        SampleBilinear(&info, x, y, &fast);
                        SampleBilinearThroughRuns(&info, x, y, &general);
                        ASSERT_TRUE(SameRecord(fast, general))
                            << depth << " bits, clip " << clip.left << " at " << x << "," << y;
                    }
                }
                // The loop walks two pixels past every side, so ReadPixelAt must match the
                // one-pixel run read outside the clip and the image as well.
                for (int32_t y = -2; y < 8; ++y) {
                    for (int32_t x = -2; x < 10; ++x) {
                        DibPixel direct{9, 9, 9, 9, 9, 9};
                        DibPixel run{9, 9, 9, 9, 9, 9};
                        ReadPixelAt(&info, x, y, &direct);
                        DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &run);
                        ASSERT_TRUE(SameRecord(direct, run)) << depth << " bits at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(BilinearFastPath, InteriorSampleMixesTheFourNeighbours) {
    DibPtr block = MakeBlock(8, 6, 32, 0);
    DibInfo info;
    DibGetInfo(block.get(), &info);
    DibPixel out{};
    SampleBilinear(&info, 2.5, 3.25, &out);
    // Weights 128/128 across and 192/64 down.
    const int32_t b00 = 2 * 41 + 3, b10 = 3 * 41 + 3, b01 = 2 * 41 + 4, b11 = 3 * 41 + 4;
    // With b00 = 85, b10 = 126, b01 = 86 and b11 = 127 this is (27008 * 192 + 27264 * 64) >> 16 =
    // 6930432 >> 16 = 105, the fraction .75 dropped.
    EXPECT_EQ(out.blue, ((128 * b10 + 128 * b00) * 192 + (128 * b11 + 128 * b01) * 64) >> 16);
    EXPECT_EQ(out.inside, 1);
    EXPECT_EQ(out.key, 0);
}

TEST(BilinearFastPath, RunOfSamplesMatchesOneByOne) {
    for (const int32_t depth : {8, 24, 32}) {
        // The 8-bit image is included here, unlike the first test, so the batched path is checked
        // against single samples at that depth too.
        DibPtr block(DibCreate(40, 30, depth, 0));
        DibInfo info;
        ASSERT_TRUE(DibGetInfo(block.get(), &info));
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const DibPixel p{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 9), static_cast<uint8_t>(x ^ y),
                                 static_cast<uint8_t>(x + y), 0, 1};
                DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
            }
        // Only left and right are clipped, so columns 0 to 2 and 35 to 39 lie outside the clip
        // while still inside the image.
        info.clipLeft = 3;
        info.clipRight = 35;
        std::vector<SamplePoint> points;
        // x runs from -5 to 44.9 and y from -3 to about 33.3, both past the 40 x 30 image on each
        // side.
        for (int32_t k = 0; k < 300; ++k) points.push_back({(k * 37 % 500) / 10.0 - 5.0, (k * 53 % 400) / 11.0 - 3.0});
        std::vector<int32_t> targets(points.size());
        // Targets are reversed, so point k must land in run[299 - k]; a run that wrote results in
        // input order would put them in the wrong slots.
        for (size_t k = 0; k < targets.size(); ++k) targets[k] = static_cast<int32_t>(targets.size() - 1 - k);
        std::vector<DibPixel> run(points.size(), DibPixel{9, 9, 9, 9, 9, 9});
        SampleBilinearRun(&info, points.data(), targets.data(), static_cast<int32_t>(points.size()), run.data());
        for (size_t k = 0; k < points.size(); ++k) {
            DibPixel one{9, 9, 9, 9, 9, 9};
            SampleBilinear(&info, points[k].x, points[k].y, &one);
            ASSERT_TRUE(SameRecord(run[static_cast<size_t>(targets[k])], one)) << depth << " bits, point " << k;
        }
    }
}
