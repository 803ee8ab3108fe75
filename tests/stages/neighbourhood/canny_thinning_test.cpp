/*
 * Tests edge detection and thinning stages on small drawings. Results are turned back into rows of
 * '#' and '.' so whole rows can be compared as strings. A pixel reads as black only when its green
 * channel is 0, so any other value reads as white. The last test also checks how the thinning
 * count is clamped when queued, and that the stage still returns the source picture when the
 * engine's failRunBlocks is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/stage_fixture.h"

namespace {

class CannyThinning : public StageTest {};

DibPixel Grey(uint8_t g) { return DibPixel{g, g, g, 255, 0, 1}; }

// The image as rows of '#' (black) and '.' (white).
DibPtr Drawing(const std::vector<std::string>& rows) {
    return MakeImageFrom(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 24,
                         [&](int32_t x, int32_t y) { return Grey(rows[y][x] == '#' ? 0 : 255); });
}
// Reads only the green channel, so a result that is not grey is still classified.
std::vector<std::string> Picture(PackedDib* image, int32_t width, int32_t height) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < height; ++y) {
        std::string row;
        for (int32_t x = 0; x < width; ++x) row += PixelAt(image, x, y).green == 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(CannyThinning, CannyFlatIsWhiteAndAStepGivesOneThinLine) {
    DibPtr flat = MakeImageFrom(9, 7, 24, [](int32_t, int32_t) { return Grey(90); });
    DibPtr out = RunStage(flat.get(), "CannyEdges", {20, 60});
    for (const std::string& row : Picture(out.get(), 9, 7)) {
        EXPECT_EQ(row, ".........");
    }

    // Columns 0 to 3 are 20, column 4 is 60 and the rest 200, so the change spreads over two
    // columns. Each row must still mark exactly one pixel.
    DibPtr step = MakeImageFrom(10, 6, 24, [](int32_t x, int32_t) { return Grey(x < 4 ? 20 : x == 4 ? 60 : 200); });
    // ToneDither with the same arguments is held to the same one-pixel-per-row result.
    for (const char* name : {"CannyEdges", "ToneDither"}) {
        DibPtr edges = RunStage(step.get(), name, {40, 40});
        ASSERT_NE(edges, nullptr) << name;
        for (const std::string& row : Picture(edges.get(), 10, 6)) {
            EXPECT_EQ(std::count(row.begin(), row.end(), '#'), 1) << name << " " << row;
        }
    }
    // A flat image is white; a step whose two sides have equal magnitudes
    // has no strict maximum. A high threshold above every magnitude leaves nothing.
    DibPtr none = RunStage(step.get(), "CannyEdges", {300, 300});
    for (const std::string& row : Picture(none.get(), 10, 6)) {
        EXPECT_EQ(row, "..........");
    }
}

TEST_F(CannyThinning, ThinningKeepsIsolatedPixelsAndThinsAThickLineUnbroken) {
    DibPtr image = Drawing({
        "..............",
        ".#............",
        "..............",
        "...#########..",
        "...#########..",
        "..............",
    });
    // Eight sweeps are run on the drawing: a lone pixel at (1,1) and a two-row bar from x=3 to
    // x=11.
    DibPtr out = RunStage(image.get(), "ThinningFilter", {8, 0});
    ASSERT_NE(out, nullptr);
    const std::vector<std::string> result = Picture(out.get(), 14, 6);
    EXPECT_EQ(result[1], ".#............");
    // The two-pixel line becomes one pixel thick and stays connected.
    for (int32_t x = 3; x <= 11; ++x) {
        // Counts black pixels in rows 3 and 4 of each column. The end columns 3 and 11 may vanish,
        // but columns 4 to 10 must keep exactly one.
        const int32_t column = (result[3][x] == '#') + (result[4][x] == '#');
        EXPECT_LE(column, 1) << x;
        if (x >= 4 && x <= 10) {
            EXPECT_EQ(column, 1) << x;
        }
    }
    // Further sweeps change nothing.
    DibPtr more = RunStage(image.get(), "ThinningFilter", {20, 0});
    EXPECT_EQ(Picture(more.get(), 14, 6), result);
}

TEST_F(CannyThinning, ThinningCountIsClampedAndAFailedPlanePassesLinesThrough) {
    Reset();
    // A count of 5000 is expected to queue at most 256 stages.
    Queue("ThinningFilter", {5000, 0});
    EXPECT_EQ(engine->stageCount, 256);
    DibPtr image = MakeStageImage(7, 5);
    Reset();
    // With failRunBlocks set, two sweeps must still return a picture equal to the source pattern.
    engine->failRunBlocks = true;
    Queue("ThinningFilter", {2, 0});
    DibPtr out = Run(image.get());
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            EXPECT_TRUE(SameColour(PixelAt(out.get(), x, y), StagePatternPixel(x, y)));
        }
    }
}

}  // namespace
