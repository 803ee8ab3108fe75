/*
 * Checks the tiling and slicing stages (band slide, pie slice shift, tile scatter, mirror tile,
 * seamless tile and kaleidoscope). Neutral arguments must copy the picture exactly, and degenerate
 * counts must act as a count of one. Explicit pixel maps trace where each output pixel reads from.
 * Cases that share a table go through Reset, Queue and Run with a fixed seed, so random stages
 * repeat. ExpectSame is the exact, zero-tolerance comparison used throughout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class TileSliceTest : public StageTest {
protected:
    void ExpectSame(PackedDib* expected, PackedDib* result, const std::string& what) {
        ExpectImageNear(expected, result, 0, what);
    }
};

}  // namespace

TEST_F(TileSliceTest, NeutralArgumentsCopyThePicture) {
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
    } const cases[] = {
        {"BandSlideStage", {5, 0, 0}},   {"BandSlideStage", {5, 0, 1}},    {"PieSliceShiftStage", {6, 0}},
        {"PieSliceShiftStage", {0, 0}},  {"TileScatterStage", {8, 0}},     {"TileScatterStage", {1, 0}},
        {"TileScatterStage", {0, 50}},   {"MirrorTileStage", {0, 0}},
    };
    // A 32-bit image is used, so the copy must keep alpha as well.
    DibPtr image = MakeStageImage(23, 17, 32);
    for (const Case& c : cases) {
        // Every case runs with seed 339, so the random stages also have to copy exactly.
        Reset(SeededRun(339));
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        ExpectSame(image.get(), Run(image.get()).get(), c.stage + std::to_string(c.args[0]));
    }
}

TEST_F(TileSliceTest, SeamlessTileShowsTheHalfLineAtBothEnds) {
    DibPtr image = MakeStageImage(8, 3);
    // On an 8-wide image, result column 0 must show source column 4, and column 7 must show column
    // 3.
    DibPtr result = RunStage(image.get(), "SeamlessTileStage", {2, 1});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, y), PixelAt(image.get(), 4, y)));
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 7, y), PixelAt(image.get(), 3, y)));
    }
    // Lines of one pixel are their own partners, along rows and columns.
    DibPtr column = MakeStageImage(1, 9);
    // A single-pixel line must come back unchanged, whether the stage works along rows (1) or
    // columns (2).
    ExpectSame(column.get(), RunStage(column.get(), "SeamlessTileStage", {5, 1}).get(), "rows of one pixel");
    DibPtr row = MakeStageImage(9, 1);
    ExpectSame(row.get(), RunStage(row.get(), "SeamlessTileStage", {5, 2}).get(), "columns of one pixel");
}

TEST_F(TileSliceTest, MirrorTileWithMoreSlicesThanPixelsRepeatsTheCentre) {
    DibPtr image = MakeStageImage(9, 5);
    // With 100 slices on a 9x5 image, mode 1 must repeat centre column 4 in every column. Mode 0
    // must fill the whole image with the centre pixel (4, 2).
    DibPtr rows = RunStage(image.get(), "MirrorTileStage", {100, 1});
    DibPtr both = RunStage(image.get(), "MirrorTileStage", {100, 0});
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(both, nullptr);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            EXPECT_TRUE(SameColour(PixelAt(rows.get(), x, y), PixelAt(image.get(), 4, y))) << x << "," << y;
            EXPECT_TRUE(SameColour(PixelAt(both.get(), x, y), PixelAt(image.get(), 4, 2))) << x << "," << y;
        }
}

TEST_F(TileSliceTest, MirrorTileWithTheCentreOnTheLeftEdgeReadsTheLineStart) {
    DibPtr image = MakeStageImage(9, 4);
    // A click at (0, 5000) puts the centre on the left edge, and three slices are used.
    DibPtr result = RunStage(image.get(), "MirrorTileStage", {3, 1}, ClickedRun(0, 5000));
    ASSERT_NE(result, nullptr);
    // This gives the source column each result column reads. With three slices the 0, 1, 0 pattern
    // repeats every 3 columns.
    const int32_t from[9] = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 9; ++x)
            EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), from[x], y))) << x << "," << y;
}

TEST_F(TileSliceTest, DegenerateCountsActAsOne) {
    // Each case pairs a degenerate argument list with the same list using a count of one.
    struct Case {
        const char* stage;
        std::vector<int32_t> zero;
        std::vector<int32_t> one;
    } const cases[] = {
        {"KaleidoscopeStage", {1, 0, 0, 20, 1}, {1, 1, 1, 20, 1}},
        {"BandSlideStage", {0, 80, 1}, {1, 80, 1}},
        {"BandSlideStage", {-3, 80, 0}, {1, 80, 0}},
        {"PieSliceShiftStage", {0, 60}, {1, 60}},
    };
    DibPtr image = MakeStageImage(19, 14);
    for (const Case& c : cases) {
        Reset(SeededRun(113));
        Queue(c.stage, std::span<const int32_t>(c.zero.data(), c.zero.size()));
        DibPtr degenerate = Run(image.get());
        // The same seed is used for both runs, so only the count differs between them.
        Reset(SeededRun(113));
        Queue(c.stage, std::span<const int32_t>(c.one.data(), c.one.size()));
        ExpectSame(Run(image.get()).get(), degenerate.get(), c.stage);
    }
}

TEST_F(TileSliceTest, OneBandSlidesEveryLineByOneOffset) {
    DibPtr image = MakeStageImage(17, 6);
    DibPtr result = RunStage(image.get(), "BandSlideStage", {1, 100, 1}, SeededRun(226));
    ASSERT_NE(result, nullptr);
    int32_t offset = -1;
    // The offset is the first source column in row 0 whose colour matches result pixel (0, 0).
    for (int32_t o = 0; o < 17 && offset < 0; ++o)
        if (SameColour(PixelAt(result.get(), 0, 0), PixelAt(image.get(), o, 0))) offset = o;
    ASSERT_GE(offset, 0);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 17; ++x)
            EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), (x + offset) % 17, y)));
    // Without wrapping the slid-in part is the background.
    DibPtr open = RunStage(image.get(), "BandSlideStage", {1, 100, 0}, SeededRun(226));
    ASSERT_NE(open, nullptr);
    for (int32_t x = 0; x < 17; ++x) {
        // Only columns whose shifted source stays inside the row are checked. The slid-in part is
        // not compared.
        const bool inside = x + offset < 17;
        if (inside) {
            EXPECT_TRUE(SameColour(PixelAt(open.get(), x, 2), PixelAt(image.get(), x + offset, 2)));
        }
    }
}

TEST_F(TileSliceTest, KaleidoscopeIsTheSameForEverySeedAndMirrorsItsSectors) {
    DibPtr image = SmoothImage(21, 21);
    DibPtr a = RunStage(image.get(), "KaleidoscopeStage", {1, 4, 1, 0, 1});
    // Default settings and seed 999 must give identical results.
    DibPtr b = RunStage(image.get(), "KaleidoscopeStage", {1, 4, 1, 0, 1}, SeededRun(999));
    ExpectSame(a.get(), b.get(), "seed");
    // Eight mirrored sectors about the middle: the picture is symmetric
    // about the vertical through the middle.
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_TRUE(NearColour(PixelAt(a.get(), x, y), PixelAt(a.get(), 20 - x, y), 2)) << x << "," << y;
}
