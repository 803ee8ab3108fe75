/*
 * Tests for stages that move pixels around without changing their colours. Each test builds a
 * picture whose pixels can be told apart, runs a stage, and checks one of two things: that a
 * second run restores the input, or that the output uses every input pixel exactly once. RunTwice
 * feeds the first result into a second run with the same seed, so that run makes the same random
 * choices. Because Distinct stores a pixel's own coordinates in its colour, a test can read back
 * where each output pixel came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class SwapMaskTest : public StageTest {
protected:
    // Runs the stage on image, then the second arguments on its result.
    DibPtr RunTwice(PackedDib* image, const char* name, std::initializer_list<int32_t> first,
                    std::initializer_list<int32_t> second, int32_t seed) {
        // The second run gets the same seed as the first, so it picks the same blocks or patches.
        // A failed first run returns null, and the callers assert on that null.
        DibPtr once = RunStage(image, name, first, SeededRun(seed));
        if (once == nullptr) return nullptr;
        return RunStage(once.get(), name, second, SeededRun(seed));
    }
};

// A picture in which every pixel differs from every other.
DibPtr Distinct(int32_t w, int32_t h, int32_t depth = 24) {
    return MakeImageFrom(w, h, depth, [](int32_t x, int32_t y) {
        // Blue holds x and green holds y, so the pair names the source position while both sides
        // stay below 256. Red mixes the two, truncated to eight bits.
        return DibPixel{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x * 7 + y * 3), 255, 0, 1};
    });
}

}  // namespace

TEST_F(SwapMaskTest, GridBlockFlipUndoesItselfInEveryMode) {
    DibPtr image = Distinct(37, 29);
    // 8 divides neither 37 nor 29, and 5 does not divide 37, so every combination leaves partial
    // blocks at the right or bottom edge.
    for (int32_t mode = 0; mode <= 5; ++mode) {
        for (const int32_t invert : {0, 1}) {
            for (const int32_t size : {8, 5}) {
                for (const int32_t random : {0, 40}) {
                    DibPtr once = RunStage(image.get(), "GridBlockFlip", {mode, size, random, invert}, SeededRun(113));
                    ASSERT_NE(once, nullptr);
                    // Each single run must change the picture, so a stage that does nothing cannot
                    // pass the round trip below.
                    EXPECT_FALSE(SameBlock(once.get(), image.get())) << mode;
                    DibPtr twice = RunTwice(image.get(), "GridBlockFlip", {mode, size, random, invert},
                                            {mode, size, random, invert}, 113);
                    ASSERT_NE(twice, nullptr);
                    EXPECT_TRUE(SameBlock(twice.get(), image.get()))
                        << "mode " << mode << " invert " << invert << " size " << size << " random " << random;
                }
            }
        }
    }
}

TEST_F(SwapMaskTest, GridBlockFlipModes) {
    DibPtr image = Distinct(8, 8);
    // A half turn of the one block; a partial block at the edge stays.
    DibPtr turned = RunStage(image.get(), "GridBlockFlip", {0, 8, 0, 0});
    // Mode 0 turns the one 8 x 8 block half way round, taking (x, y) from (7 - x, 7 - y): (2, 5)
    // comes from (5, 2).
    EXPECT_TRUE(SameColour(PixelAt(turned.get(), 0, 0), PixelAt(image.get(), 7, 7)));
    EXPECT_TRUE(SameColour(PixelAt(turned.get(), 2, 5), PixelAt(image.get(), 5, 2)));
    // Mode 1 mirrors left to right: (1, 3) comes from (7 - 1, 3) = (6, 3).
    DibPtr across = RunStage(image.get(), "GridBlockFlip", {1, 8, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(across.get(), 1, 3), PixelAt(image.get(), 6, 3)));
    // Mode 2 mirrors top to bottom: (1, 3) comes from (1, 7 - 3) = (1, 4).
    DibPtr down = RunStage(image.get(), "GridBlockFlip", {2, 8, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(down.get(), 1, 3), PixelAt(image.get(), 1, 4)));
    // The spiral: the top-left corner takes the spiral's last place (4 x 4 block's centre ring end).
    DibPtr small = Distinct(4, 4);
    DibPtr spiral = RunStage(small.get(), "GridBlockFlip", {4, 4, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(spiral.get(), 0, 0), PixelAt(small.get(), 1, 2)));
    EXPECT_TRUE(SameColour(PixelAt(spiral.get(), 1, 2), PixelAt(small.get(), 0, 0)));
    // Blocks larger than 64 count as 64: nothing fits an 8-pixel image.
    DibPtr huge = RunStage(image.get(), "GridBlockFlip", {0, 1000, 0, 0});
    EXPECT_TRUE(SameBlock(huge.get(), image.get()));
}

TEST_F(SwapMaskTest, RingsAndPatchesUndoWithTheOppositeStep) {
    DibPtr image = Distinct(23, 18);
    // Turning the rings by k and then by -k must return every pixel to its place, for both signs
    // and for steps larger than 1.
    for (const int32_t k : {1, 3, -5}) {
        DibPtr once = RunStage(image.get(), "RotateBorderRings", {k});
        EXPECT_FALSE(SameBlock(once.get(), image.get()));
        DibPtr back = RunTwice(image.get(), "RotateBorderRings", {k}, {-k}, 0);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(SameBlock(back.get(), image.get())) << k;
    }
    DibPtr still = RunStage(image.get(), "RotateBorderRings", {0});
    EXPECT_TRUE(SameBlock(still.get(), image.get()));
    for (int32_t shape = 0; shape <= 3; ++shape) {
        for (const int32_t d : {8, 5, 1}) {
            // The patch positions depend only on the seed 226. This is why the run with -d turns
            // the same patches back.
            DibPtr once = RunStage(image.get(), "RotateRandomPatches", {d, shape}, SeededRun(226));
            // Diameters below 2 count as 2, where only the square has points.
            if (d > 1 || shape == 1) {
                EXPECT_FALSE(SameBlock(once.get(), image.get())) << d << " shape " << shape;
            }
            DibPtr back = RunTwice(image.get(), "RotateRandomPatches", {d, shape}, {-d, shape}, 226);
            ASSERT_NE(back, nullptr);
            EXPECT_TRUE(SameBlock(back.get(), image.get())) << d << " shape " << shape;
        }
    }
    // A 30-pixel diameter is wider than the 23 x 18 picture, so no patch fits and the picture
    // stays unchanged.
    DibPtr big = RunStage(image.get(), "RotateRandomPatches", {30, 0}, SeededRun(226));
    EXPECT_TRUE(SameBlock(big.get(), image.get()));
}

TEST_F(SwapMaskTest, SwapsMoveEachPixelAtMostOnce) {
    DibPtr image = Distinct(25, 21);
    // An amount of 0 swaps nothing.
    DibPtr still = RunStage(image.get(), "SwapWithRandomNeighbour", {0}, SeededRun(5));
    EXPECT_TRUE(SameBlock(still.get(), image.get()));
    // A swap exchanges two pixels and never takes one back: every pixel is a
    // source pixel, each used once.
    for (const auto& [name, arg] : {std::pair{"SwapWithRandomNeighbour", 3}, {"SwapTowardMiddle", 70},
                                    {"MirrorDiagonalRuns", 6}}) {
        DibPtr result = RunStage(image.get(), name, {arg, 1}, SeededRun(5));
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(SameBlock(result.get(), image.get())) << name;
        std::vector<int32_t> used(25 * 21, 0);
        for (int32_t y = 0; y < 21; ++y) {
            for (int32_t x = 0; x < 25; ++x) {
                const DibPixel p = PixelAt(result.get(), x, y);
                // These bounds prove that every output pixel is one of the source pixels. The
                // count then checks that each of the 525 sources appears exactly once, so the
                // output is a permutation.
                ASSERT_LT(p.blue, 25);
                ASSERT_LT(p.green, 21);
                // Index y * 25 + x, taken from the green (y) and blue (x) that the pixel carried
                // from its source.
                ++used[p.green * 25 + p.blue];
            }
        }
        for (const int32_t count : used) ASSERT_EQ(count, 1) << name;
    }
}

TEST_F(SwapMaskTest, MirrorRunsAreReversedDiagonals) {
    DibPtr image = Distinct(40, 40);
    DibPtr result = RunStage(image.get(), "MirrorDiagonalRuns", {4, 0}, SeededRun(9));
    ASSERT_NE(result, nullptr);
    // Every moved pixel comes from the same down-left diagonal (x + y kept).
    int32_t moved = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            // Blue + green is the source's x + y, so a pixel may move only along its own
            // anti-diagonal. Moved counts the pixels whose source column differs, which shows that
            // at least one run was reversed.
            ASSERT_EQ(p.blue + p.green, x + y) << x << "," << y;
            moved += p.blue != x;
        }
    }
    EXPECT_GT(moved, 0);
}
