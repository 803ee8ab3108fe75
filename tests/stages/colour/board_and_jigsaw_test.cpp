/*
 * Tests the GoBoardStones and JigsawOutlines stages and the GoBoardDateValue helper on small
 * synthetic pictures, using exact pixel probes. The fixture replaces the engine's wall clock with
 * FixedClock, so the day the go stage reads is the same on every run. Board builds a 100 x 100
 * uniform grey picture and runs the go stage with fixed stone codes and board colour; only the
 * grey level, randomness, seed and adjacency vary. Board probes use the geometry of kGrid and
 * kCell: intersections at 5 + 5 k for k from 0 to 18. The jigsaw tests look for pure black cut
 * pixels on a white picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "stages/colour/board_and_jigsaw.h"
#include "tests/support/stage_fixture.h"

namespace {

// 2026-12-15 10:00 UTC.
constexpr std::time_t kFixedNow = 1797328800;
// Counts calls of FixedClock across the whole test process; the board test only checks that it is
// above zero.
int32_t clockReads = 0;
std::time_t FixedClock() {
    ++clockReads;
    return kFixedNow;
}

// Packs hue + 360 into bits 16 and up, saturation into bits 8..15 and lightness into bits 0..7.
// The 360 offset keeps hues from -360 upward non-negative before the unsigned shift. Saturation
// and lightness must fit in 8 bits or they spill into the next field. StoneCode(0, 0, 10) is 360
// << 16 | 10 = 0x168000A.
constexpr int32_t StoneCode(int32_t hue, int32_t saturation, int32_t lightness) {
    return static_cast<int32_t>((static_cast<uint32_t>(360 + hue) << 16) | (saturation << 8) | lightness);
}
// Both stones have no saturation and differ only in lightness (10 against 95), so black and white
// stones differ in brightness alone.
constexpr int32_t kBlackStone = StoneCode(0, 0, 10);
constexpr int32_t kWhiteStone = StoneCode(0, 0, 95);
constexpr int32_t kBoardColour = 0x3080C0;  // red 0xC0, green 0x80, blue 0x30

// A 100 x 100 board: cell 5, edge 1, the board fills the image, the grid
// starts at 5 and the intersections are 5, 10, ..., 95.
constexpr int32_t kSide = 100;
constexpr int32_t kGrid = 5;
constexpr int32_t kCell = 5;

class GoBoardAndJigsaw : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Installed after the base SetUp and before any stage runs, so every board in a test sees
        // the same time.
        engine->wallClock = FixedClock;
    }
    // Runs GoBoardStones on a uniform grey picture with alpha requested. Grey 128 with random 0
    // gives an empty board, 0 and 255 fill the board, and random 1 plays a seeded game. Adjacency
    // is passed through as the fifth argument.
    DibPtr Board(uint8_t grey, int32_t random, int32_t seed = 0, int32_t adjacency = 5) {
        DibPtr image = UniformGreyImage(kSide, kSide, grey);
        StageRunSettings settings = SeededRun(seed);
        settings.alphaWanted = true;
        return RunStage(image.get(), "GoBoardStones", {kBlackStone, kWhiteStone, kBoardColour, random, adjacency},
                        settings);
    }
};

TEST_F(GoBoardAndJigsaw, DateValueCountsTheMonthFromZeroInUtc) {
    // GoBoardDateValue is expected to give year * 10000 + month * 100 + day, with the month
    // counted from 0. So time 0 gives a month part of 0 and a day of 1.
    EXPECT_EQ(GoBoardDateValue(kFixedNow), 2026 * 10000 + 11 * 100 + 15);
    EXPECT_EQ(GoBoardDateValue(0), 1970 * 10000 + 0 + 1);
}

TEST_F(GoBoardAndJigsaw, MidGreyPictureGivesAnEmptyBoardWithGridAndStarPoints) {
    DibPtr board = Board(128, 0);
    ASSERT_NE(board, nullptr);
    // Grid lines black; star point dots 3 x 3 around (20, 20), (50, 80), ...
    EXPECT_TRUE(SameColour(PixelAt(board.get(), kGrid, 12), DibPixel{}));
    EXPECT_TRUE(SameColour(PixelAt(board.get(), 12, 95), DibPixel{}));
    // (20, 20), (50, 80) and (80, 50) are intersections 3/3, 9/15 and 15/9 of the 19 x 19 grid.
    // Their diagonal neighbours at ±1 lie off every grid line, so they are black only if the dot
    // is 3 x 3.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{50, 80}, std::pair{80, 50}}) {
        for (int32_t d : {-1, 1}) {
            EXPECT_TRUE(SameColour(PixelAt(board.get(), x + d, y + d), DibPixel{})) << x << "," << y;
        }
    }
    EXPECT_FALSE(SameColour(PixelAt(board.get(), 26, 26), DibPixel{}));  // not a star point
    // Wood inside a cell: the board colour scaled by a grain of 240..256.
    for (const auto& [x, y] : {std::pair{7, 8}, std::pair{63, 42}, std::pair{92, 13}}) {
        const DibPixel p = PixelAt(board.get(), x, y);
        // 0xC0 * 240 >> 8 is 180 and 0x30 * 240 >> 8 is 45, the result of the lowest grain. The
        // highest grain, 256, leaves the channel as given.
        EXPECT_GE(p.red, 0xC0 * 240 >> 8);
        EXPECT_LE(p.red, 0xC0);
        EXPECT_GE(p.blue, 0x30 * 240 >> 8);
        EXPECT_LE(p.blue, 0x30);
        EXPECT_EQ(p.alpha, 255);
    }
    // The bevel lightens the left edge by 48 and darkens the bottom by 32.
    const DibPixel left = PixelAt(board.get(), 0, 50);
    // The lowest grained blue, 45, lifted by 48 gives at least 93 on the left edge. The bottom
    // row's blue may be at most 0x30 - 32 = 16.
    EXPECT_GE(left.blue, (0x30 * 240 >> 8) + 48);
    const DibPixel bottom = PixelAt(board.get(), 50, 99);
    EXPECT_LE(bottom.blue, 0x30 - 32);
    // Shows that building the board read the engine's wall clock.
    EXPECT_GT(clockReads, 0);
}

TEST_F(GoBoardAndJigsaw, DarkAndBrightPicturesFillEveryPointWithTheirStones) {
    DibPtr empty = Board(128, 0);
    DibPtr blacks = Board(0, 0);
    DibPtr whites = Board(255, 0);
    // Probes all 361 intersections at x + 1. That pixel lies on the black horizontal line of the
    // empty board but off the vertical one, so any stone covering it changes its colour.
    for (int32_t n = 0; n < 19; ++n) {
        for (int32_t p = 0; p < 19; ++p) {
            const int32_t x = kGrid + p * kCell;
            const int32_t y = kGrid + n * kCell;
            const DibPixel b = PixelAt(blacks.get(), x + 1, y);
            const DibPixel w = PixelAt(whites.get(), x + 1, y);
            EXPECT_FALSE(SameColour(b, PixelAt(empty.get(), x + 1, y))) << p << "," << n;
            // A white stone must be more than 60 levels redder than a black one at the same spot.
            EXPECT_GT(w.red, b.red + 60) << p << "," << n;
        }
    }
}

TEST_F(GoBoardAndJigsaw, RandomGameLeavesTheCornersEmptyAndRepeats) {
    DibPtr empty = Board(128, 0);
    for (int32_t seed : {113, 226, 5000}) {
        DibPtr game = Board(128, 1, seed);
        // The same seed run twice must give identical pixels, checked over the whole image below.
        DibPtr again = Board(128, 1, seed);
        int32_t stones = 0;
        for (int32_t n = 0; n < 19; ++n) {
            for (int32_t p = 0; p < 19; ++p) {
                const int32_t x = kGrid + p * kCell;
                const int32_t y = kGrid + n * kCell;
                // Counts intersections whose probe pixel differs from the empty board, that is,
                // those holding a stone.
                stones += SameColour(PixelAt(game.get(), x + 1, y), PixelAt(empty.get(), x + 1, y)) ? 0 : 1;
            }
        }
        EXPECT_GT(stones, 40) << seed;
        // These are the four corner intersections (0, 0), (18, 0), (0, 18) and (18, 18), which the
        // random game must leave empty.
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{95, 5}, std::pair{5, 95}, std::pair{95, 95}}) {
            EXPECT_TRUE(SameColour(PixelAt(game.get(), x, y), PixelAt(empty.get(), x, y))) << x << "," << y;
        }
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                ASSERT_TRUE(SameColour(PixelAt(game.get(), x, y), PixelAt(again.get(), x, y)));
            }
        }
    }
}

TEST_F(GoBoardAndJigsaw, TinySelectionsKeepTheBoardInside) {
    DibPtr image = MakeStageImage(30, 30);
    // The selection is 6 x 3, with its right and bottom edges exclusive, as the check below treats
    // them. Every pixel outside it must keep the colour the stage pattern drew.
    const int32_t rect[4] = {10, 12, 16, 15};
    Reset(SeededRun(3));
    Queue("GoBoardStones", {kBlackStone, kWhiteStone, kBoardColour, 1, 10});
    DibPtr result = Run(image.get(), rect);
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            if (x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3]) continue;
            ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), StagePatternPixel(x, y))) << x << "," << y;
        }
    }
}

// Treats a pure black pixel as a cut line; on the white test picture nothing else is black.
bool IsCut(PackedDib* image, int32_t x, int32_t y) {
    const DibPixel p = PixelAt(image, x, y);
    return p.red == 0 && p.green == 0 && p.blue == 0;
}

TEST_F(GoBoardAndJigsaw, JigsawCutsStartOnThePieceBoundaries) {
    DibPtr image = UniformGreyImage(40, 40, 255);
    // Argument 2 on a 40 x 40 picture splits each side in two, so cuts run along x = 20 and y =
    // 20.
    DibPtr two = RunStage(image.get(), "JigsawOutlines", {2}, SeededRun(4));
    ASSERT_NE(two, nullptr);
    // Two rows and two columns: cuts from (20, 0) down and from (0, 20) across.
    EXPECT_TRUE(IsCut(two.get(), 20, 0));
    EXPECT_TRUE(IsCut(two.get(), 0, 20));
    // (2, 2) lies inside the top-left piece, away from any cut.
    EXPECT_FALSE(IsCut(two.get(), 2, 2));
    // Every row and every column meets a cut.
    for (int32_t k = 0; k < 40; ++k) {
        bool row = false;
        bool column = false;
        for (int32_t j = 0; j < 40; ++j) {
            row = row || IsCut(two.get(), j, k);
            column = column || IsCut(two.get(), k, j);
        }
        EXPECT_TRUE(row) << k;
        EXPECT_TRUE(column) << k;
    }
    // One piece on the shorter side: one row, two columns, one cut.
    DibPtr one = RunStage(image.get(), "JigsawOutlines", {1}, SeededRun(4));
    EXPECT_TRUE(IsCut(one.get(), 20, 0));
    EXPECT_FALSE(IsCut(one.get(), 0, 20));
    // No pieces works as one.
    DibPtr none = RunStage(image.get(), "JigsawOutlines", {0}, SeededRun(4));
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(IsCut(none.get(), x, y), IsCut(one.get(), x, y));
    }
}

}  // namespace
