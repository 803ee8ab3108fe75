/*
 * Checks three tile-based generator stages: ExtrudeTiles, ZigzagPeaks and PackFreeSquares.
 * Queue-only tests read the fields a stage records in engine->stages after queuing. RunStage tests
 * recompute the expected pixels in integer arithmetic and compare them exactly. For
 * PackFreeSquares the low bits carry state: the parity of blue, or of the mask plane, tells
 * whether a point is taken or free. Painted points come out with odd red and green and even blue,
 * and most of its checks look for that pattern.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stages/generators/generator_stages.h"
#include "tests/support/stage_fixture.h"

namespace {

class ExtrudedTiles : public StageTest {};

TEST_F(ExtrudedTiles, QueuesSizeBySizeTiles) {
    Queue("ExtrudeTiles", {8, 50, 10, 0});
    // Tiles are square: the single size argument 8 sets both tileWidth and tileHeight, and
    // staggered stays 0.
    EXPECT_EQ(engine->stages[0].tileWidth, 8);
    EXPECT_EQ(engine->stages[0].tileHeight, 8);
    EXPECT_EQ(engine->stages[0].staggered, 0);
    // Reset empties the queue, so the next stage lands in stages[0] again.
    Reset();
    Queue("ZigzagPeaks", {6, 50});
    EXPECT_EQ(engine->stages[0].tileWidth, 6);
    EXPECT_EQ(engine->stages[0].tileHeight, 6);
}

TEST_F(ExtrudedTiles, HeightZeroOnlyMixesEachTileTowardItsMean) {
    constexpr int32_t kW = 20;
    constexpr int32_t kH = 12;
    DibPtr image = MakeStageImage(kW, kH);
    for (const int32_t mix : {50, 100}) {
        DibPtr result = RunStage(image.get(), "ExtrudeTiles", {5, mix, 0, 0});
        ASSERT_NE(result, nullptr);
        // m scales the percentage to 256ths: 50 gives 128 and 100 gives 256, at which each pixel
        // becomes exactly its tile mean.
        const int32_t m = mix * 256 / 100;
        // 4 x 3 tiles of 5 x 4 pixels.
        for (int32_t ty = 0; ty < 3; ++ty) {
            for (int32_t tx = 0; tx < 4; ++tx) {
                int32_t sum[3] = {0, 0, 0};
                for (int32_t y = ty * 4; y < ty * 4 + 4; ++y) {
                    for (int32_t x = tx * 5; x < tx * 5 + 5; ++x) {
                        const DibPixel p = PixelAt(image.get(), x, y);
                        sum[0] += p.blue;
                        sum[1] += p.green;
                        sum[2] += p.red;
                    }
                }
                for (int32_t y = ty * 4; y < ty * 4 + 4; ++y) {
                    for (int32_t x = tx * 5; x < tx * 5 + 5; ++x) {
                        const DibPixel p = PixelAt(image.get(), x, y);
                        const DibPixel q = PixelAt(result.get(), x, y);
                        // The mean sum / 20 is truncated before it is weighted, to match the
                        // stage's integer result. For example, mix 50 with p = 10 and a mean of 30
                        // gives (10 * 128 + 30 * 128) / 256 = 20.
                        EXPECT_EQ(q.blue, (p.blue * (256 - m) + sum[0] / 20 * m) / 256) << x << "," << y;
                        EXPECT_EQ(q.green, (p.green * (256 - m) + sum[1] / 20 * m) / 256) << x << "," << y;
                        EXPECT_EQ(q.red, (p.red * (256 - m) + sum[2] / 20 * m) / 256) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(ExtrudedTiles, ASingleTileAcrossNeverMoves) {
    DibPtr image = UniformGreyImage(9, 7, 255);
    for (const int32_t random : {0, 1}) {
        // Tile size 50 exceeds the 9 x 7 image, so one tile covers it. With full mix and lift 255,
        // the white image must stay white whether the fourth argument is 0 or 1.
        DibPtr result = RunStage(image.get(), "ExtrudeTiles", {50, 100, 255, random});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 9; ++x) EXPECT_EQ(PixelAt(result.get(), x, y).red, 255) << x << "," << y;
    }
}

// On white (luminance 255) the shift is the height itself; the side faces
// run from the tile's inner edge to the moved one, darker by 2 per pixel.
TEST_F(ExtrudedTiles, OuterTilesMoveOutWithSideFaces) {
    // One extrusion case: the image size, the lift passed as the third argument, whether samples
    // run down column 4 rather than along row 4, and the expected red values.
    struct Case {
        int32_t width;
        int32_t height;
        int32_t lift;
        bool vertical;
        std::vector<std::pair<int32_t, int32_t>> expected;  // position along the axis, red
    };
    // In the first case the left face spans x = 3 to 9, rising from 179 by 2 per pixel to 191. The
    // right tile mirrors it from 20 to 26, and the middle tile, x = 10 to 19, stays white.
    const Case cases[] = {
        // Three across: the outer ones move by 6, faces scaled by 192/256.
        {30, 10, 6, false, {{0, 255}, {2, 255}, {3, 179}, {5, 183}, {9, 191}, {10, 255}, {19, 255}, {20, 191},
                            {23, 185}, {26, 179}, {27, 255}, {29, 255}}},
        // Two across: the left one moves, the right one stays.
        {20, 10, 4, false, {{4, 255}, {5, 183}, {9, 191}, {10, 255}}},
        // Three down: faces in the full mean colour.
        {10, 30, 6, true, {{2, 255}, {3, 243}, {6, 249}, {9, 255}, {10, 255}, {20, 255}, {23, 249}, {26, 243}, {27, 255}}},
    };
    for (const Case& c : cases) {
        DibPtr image = UniformGreyImage(c.width, c.height, 255);
        // Each case runs tiles of 10 with mix 0 on a white image, so only the extrusion changes
        // pixels.
        DibPtr result = RunStage(image.get(), "ExtrudeTiles", {10, 0, c.lift, 0});
        ASSERT_NE(result, nullptr);
        for (const auto& [at, red] : c.expected) {
            // Horizontal cases sample row 4 and vertical ones sample column 4.
            const int32_t x = c.vertical ? 4 : at;
            const int32_t y = c.vertical ? at : 4;
            EXPECT_EQ(PixelAt(result.get(), x, y).red, red) << c.width << "x" << c.height << " at " << at;
        }
    }
}

class FreeSquares : public StageTest {
protected:
    // Compares pixels with SameColour. A fatal assertion returns only from this helper at the
    // first mismatch, and the calling test carries on after it.
    void ExpectSameImage(PackedDib* a, PackedDib* b, int32_t width, int32_t height) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                ASSERT_TRUE(SameColour(PixelAt(a, x, y), PixelAt(b, x, y))) << x << "," << y;
    }
};

TEST_F(FreeSquares, SizesAreClampedBeforeQueueing) {
    Queue("PackFreeSquares", {0, 1, 200, 100, 0, 0});
    // Sizes are clamped while queuing: the minimum 1 is raised to 4 and the maximum 200 is cut to
    // 64, and the stored args hold the clamped values.
    EXPECT_EQ(engine->stages[0].args[1], 4);
    EXPECT_EQ(engine->stages[0].args[2], 64);
}

TEST_F(FreeSquares, PreparationOnAnEmptyMaskPaintsNothing) {
    DibPtr image = MakeStageImage(23, 19);
    DibPtr result = RunStage(image.get(), "PackFreeSquares", {0, 4, 16, 100, 0, 0x102030});
    ASSERT_NE(result, nullptr);
    // These are the preparation word's three bytes in the painted-mark pattern: 0x20 becomes 0x21,
    // 0x30 becomes 0x31, and 0x10 stays even.
    const DibPixel prepared{0x10, 0x21, 0x31, 0, 0, 0};
    for (int32_t y = 0; y < 19; ++y)
        for (int32_t x = 0; x < 23; ++x) ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), prepared)) << x << "," << y;
}

TEST_F(FreeSquares, OtherNegativePreparationsKeepTheMarksAsTheyAre) {
    // Even blue everywhere: nothing is free and nothing changes.
    DibPtr taken = UniformGreyImage(23, 19, 100);
    // Preparation -1 leaves the input's marks in place, so a uniform even blue leaves no free
    // point and the image must come back unchanged.
    DibPtr result = RunStage(taken.get(), "PackFreeSquares", {5, 4, 16, 100, 0, -1});
    ASSERT_NE(result, nullptr);
    ExpectSameImage(result.get(), taken.get(), 23, 19);
    // Odd blue everywhere: squares are painted.
    DibPtr free = UniformGreyImage(23, 19, 101);
    DibPtr painted = RunStage(free.get(), "PackFreeSquares", {5, 4, 16, 100, 0, -1});
    // The centre pixel (11, 9) ends with even blue, the mark of a painted point.
    EXPECT_EQ(PixelAt(painted.get(), 11, 9).blue & 1, 0);
}

TEST_F(FreeSquares, PreparationMinusTwoFreesPixelsWithAnEvenMaskByte) {
    DibPtr image = UniformGreyImage(31, 23, 100);
    for (const int32_t type : {0, 3, 5, 7}) {
        // At amount 0 painting only moves the marks: painted points get odd
        // red and green and even blue, free points keep odd blue.
        DibPtr result = RunStage(image.get(), "PackFreeSquares", {type, 4, 8, 0, 0, -2}, SeededRun(17));
        ASSERT_NE(result, nullptr);
        int32_t painted = 0;
        for (int32_t y = 0; y < 23; ++y) {
            for (int32_t x = 0; x < 31; ++x) {
                const DibPixel p = PixelAt(result.get(), x, y);
                // Grey 100 has every channel even. Painting makes green and red odd and freeing
                // makes blue odd, so each pixel must match one of these two colours.
                const bool isPainted = SameColour(p, DibPixel{100, 101, 101, 0, 0, 0});
                const bool isFree = SameColour(p, DibPixel{101, 100, 100, 0, 0, 0});
                ASSERT_TRUE(isPainted || isFree) << type << " at " << x << "," << y;
                painted += isPainted ? 1 : 0;
            }
        }
        // More than half of the 713 pixels must be painted, for every shape type.
        EXPECT_GT(painted, 31 * 23 / 2) << type;
    }
}

TEST_F(FreeSquares, PreparationMinusTwoLeavesPixelsWithAnOddMaskByteTaken) {
    // Even blue everywhere; the mask plane takes the luminance, odd (101)
    // on the left half and even (100) on the right.
    DibPtr image = MakeImageFrom(30, 20, 24, [](int32_t x, int32_t) {
        return x < 15 ? DibPixel{102, 101, 101, 255, 0, 1} : DibPixel{100, 100, 100, 255, 0, 1};
    });
    // Reset starts an empty queue. LoadLine and ComposeLine are then queued ahead of
    // PackFreeSquares, so the stage sees the mask plane they build.
    Reset();
    Queue("LoadLine", {});
    engine->ComposeLine(179, 0, 0);
    Queue("PackFreeSquares", {5, 4, 8, 100, 0, -2});
    DibPtr result = Run(image.get());
    ASSERT_NE(result, nullptr);
    int32_t painted = 0;
    for (int32_t y = 0; y < 20; ++y) {
        // A shape's block reaches two pixels beyond its free square.
        for (int32_t x = 0; x < 12; ++x) {
            ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y))) << x << "," << y;
        }
        // On the right half the input red is 100, so an odd red marks a painted point.
        for (int32_t x = 15; x < 30; ++x) painted += (PixelAt(result.get(), x, y).red & 1) != 0 ? 1 : 0;
    }
    // More than 150 of the 300 right-half pixels must be painted.
    EXPECT_GT(painted, 15 * 20 / 2);
}

TEST_F(FreeSquares, ShapeCentresTakeTheMeanOfTheirColourSum) {
    // Grey 100: the centre of every shape (X = Y = 0) is the mean colour
    // pushed by its shade value, at full amount.
    struct Case {
        int32_t type;
        int32_t red;   // odd
        int32_t blue;  // even
    };
    // Expected centre colours for four shape types on grey 100. Type 0 gives 101 and 100, the
    // unshaded mean with the painted marks, while the other types shift it by their shade.
    const Case cases[] = {{0, 101, 100}, {1, 177, 176}, {4, 115, 114}, {7, 75, 74}};
    DibPtr image = UniformGreyImage(31, 23, 100);
    for (const Case& c : cases) {
        DibPtr result = RunStage(image.get(), "PackFreeSquares", {c.type, 4, 6, 100, 0, -2});
        ASSERT_NE(result, nullptr);
        int32_t found = 0;
        for (int32_t y = 0; y < 23; ++y) {
            for (int32_t x = 0; x < 31; ++x) {
                const DibPixel p = PixelAt(result.get(), x, y);
                // A pixel counts when red and green both equal the odd value and blue equals the
                // even one; finding one such pixel is enough.
                found += p.red == c.red && p.green == c.red && p.blue == c.blue ? 1 : 0;
            }
        }
        EXPECT_GT(found, 0) << c.type;
    }
}

class Peaks : public StageTest {};

TEST_F(Peaks, HeightZeroDrawsEveryColumnOneTileHigh) {
    StageRunSettings alpha;
    // With alphaWanted set, the input's fourth field of 40 must come back as alpha 255 everywhere.
    alpha.alphaWanted = true;
    DibPtr result = RunStage(MakeImageFrom(10, 10, 32, [](int32_t, int32_t) {
                                 return DibPixel{200, 200, 200, 40, 0, 1};
                             }).get(),
                             "ZigzagPeaks", {5, 0}, alpha);
    ASSERT_NE(result, nullptr);
    // Tiles of 5: the lower row's peaks (k = 5 at row 4) cover the upper
    // row's base.
    const auto shaded = [](int32_t k) { return 200 * (128 + 128 * k / 5) / 256; };
    for (int32_t x = 0; x < 10; ++x) {
        for (int32_t y = 0; y < 10; ++y) {
            // Row 4 is a peak at full shade; rows 0 to 3 count down from 4 to 1, and rows 5 to 9
            // count down from 4 to 0.
            const int32_t k = y == 4 ? 5 : (y < 4 ? 4 - y : 9 - y);
            const DibPixel p = PixelAt(result.get(), x, y);
            EXPECT_EQ(p.red, shaded(k)) << x << "," << y;
            EXPECT_EQ(p.alpha, 255) << x << "," << y;
        }
    }
}

TEST_F(Peaks, BrightEdgesRaiseTheMiddleColumn) {
    DibPtr image = UniformGreyImage(9, 27, 255);
    // Tile 9 on a 9 x 27 white image, with second argument 50.
    DibPtr result = RunStage(image.get(), "ZigzagPeaks", {9, 50});
    ASSERT_NE(result, nullptr);
    // P = 255 / 63.75 * 0.5 / 2 = 1: the middle column is 18 high, the
    // edge columns 9.
    EXPECT_EQ(PixelAt(result.get(), 4, 8).red, 255);
    // With height 18, (4, 7) gives k = 10: 128 * 10 / 18 = 71, so 255 * 199 / 256 = 198, while (4,
    // 8) one row lower is full white.
    EXPECT_EQ(PixelAt(result.get(), 4, 7).red, 255 * (128 + 128 * 10 / 18) / 256);
    EXPECT_EQ(PixelAt(result.get(), 0, 17).red, 255);
    // The edge column is 9 high: (0, 16) gives k = 1, 128 / 9 = 14, so 255 * 142 / 256 = 141.
    EXPECT_EQ(PixelAt(result.get(), 0, 16).red, 255 * (128 + 128 * 1 / 9) / 256);
}

}  // namespace
