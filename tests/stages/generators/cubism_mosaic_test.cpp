/*
 * Tests the cubism mosaic at two levels. The piece helpers are called directly: RasteriseQuad
 * turns four corners into row spans, and DrawPieceEdge draws edges into a DIB. The CubismMosaic
 * stage is then run through StageTest's RunStage. The span tests fix which rows and columns a
 * piece owns, and the stage tests rely on those rules, for example that an untouched bottom row
 * keeps the source pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagelib/pixel_runs.h"
#include "stages/generators/cubism_pieces.h"
#include "tests/stages/generators/generator_test_support.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class CubismTest : public StageTest {};

// The limit order is min x, min y, max x, max y, as the clipped test below shows. This one is wide
// enough never to cut.
constexpr int32_t kNoLimit[4] = {-1000, -1000, 1000, 1000};
// High flag bits that are OR-ed with the low shape number in the stage's first parameter.
constexpr int32_t kZigzag = static_cast<int32_t>(0x80000000u);
constexpr int32_t kEdges = 0x40000000;

std::vector<PieceSpan> Spans(QuadCorner tl, QuadCorner tr, QuadCorner bl, QuadCorner br,
                             const int32_t* limit = kNoLimit) {
    // Room for 64 spans, matching the capacity passed in; the result is then cut to the count
    // returned.
    std::vector<PieceSpan> spans(64);
    const int32_t n = RasteriseQuad(tl, tr, bl, br, limit, spans.data(), 64);
    spans.resize(static_cast<size_t>(n));
    return spans;
}

// Needed because the tests compare spans with EXPECT_TRUE and ==.
bool operator==(const PieceSpan& a, const PieceSpan& b) { return a.y == b.y && a.left == b.left && a.right == b.right; }

}  // namespace

// Rows 0 to 9 each span columns 0 to 10, but row 10 gets no span.
TEST(CubismPieces, SquarePieceOwnsItsTopRowButNotItsBottomRow) {
    const std::vector<PieceSpan> spans = Spans({0, 0}, {10, 0}, {0, 10}, {10, 10});
    ASSERT_EQ(spans.size(), 10u);
    for (int32_t y = 0; y < 10; ++y) EXPECT_TRUE(spans[static_cast<size_t>(y)] == (PieceSpan{y, 0, 10})) << y;
}

TEST(CubismPieces, TiltedPieceFollowsBothBoundaries) {
    const std::vector<PieceSpan> spans = Spans({0, 2}, {8, 0}, {1, 9}, {9, 8});
    const std::vector<PieceSpan> expected = {{0, 8, 8}, {1, 4, 8}, {2, 0, 8}, {3, 0, 8}, {4, 0, 8},
                                             {5, 0, 8}, {6, 0, 8}, {7, 0, 8}, {8, 0, 9}, {9, 1, 1}};
    ASSERT_EQ(spans.size(), expected.size());
    for (size_t k = 0; k < spans.size(); ++k) EXPECT_TRUE(spans[k] == expected[k]) << k;
    // The limit cuts rows and columns without moving the boundaries.
    const int32_t limit[4] = {2, 1, 5, 8};
    // Limit {2, 1, 5, 8} keeps rows 1 to 8 and clamps columns to 2..5: row 1's span {4, 8} becomes
    // {4, 5} and row 8's {0, 9} becomes {2, 5}.
    const std::vector<PieceSpan> limited = Spans({0, 2}, {8, 0}, {1, 9}, {9, 8}, limit);
    ASSERT_EQ(limited.size(), 8u);
    EXPECT_TRUE(limited[0] == (PieceSpan{1, 4, 5}));
    EXPECT_TRUE(limited[7] == (PieceSpan{8, 2, 5}));
}

TEST(CubismPieces, CollapsedPieceKeepsItsOnePixelSpans) {
    // A zero-width piece lists all 11 rows, 0 to 10 inclusive, unlike the square, which drops its
    // bottom row.
    const std::vector<PieceSpan> spans = Spans({5, 0}, {5, 0}, {5, 10}, {5, 10});
    ASSERT_EQ(spans.size(), 11u);
    for (int32_t y = 0; y <= 10; ++y) EXPECT_TRUE(spans[static_cast<size_t>(y)] == (PieceSpan{y, 5, 5})) << y;
}

TEST_F(CubismTest, EdgeRunsAreThreeBlackPixelsBetweenScaledEnds) {
    DibPtr image = UniformGreyImage(12, 12, 255);
    DibInfo info;
    ASSERT_NE(DibGetInfo(image.get(), &info), 0);
    // Equal ends: the single run across at (5, 3..7).
    DrawPieceEdge(&info, {5, 5}, {5, 5});
    // Rows 3 to 6 turn black while row 7 and the next column stay white.
    for (int32_t y = 3; y <= 6; ++y) EXPECT_TRUE(SameColour(PixelAt(image.get(), 5, y), Grey(0))) << y;
    EXPECT_TRUE(SameColour(PixelAt(image.get(), 5, 7), Grey(255)));
    EXPECT_TRUE(SameColour(PixelAt(image.get(), 6, 5), Grey(255)));
    // Half-way rows: at x = 1 the line sits at 0.5, so its far end keeps half.
    DrawPieceEdge(&info, {4, 2}, {0, 0});
    EXPECT_TRUE(SameColour(PixelAt(image.get(), 1, 1), Grey(0)));
    EXPECT_TRUE(SameColour(PixelAt(image.get(), 1, 2), Grey(127)));
    EXPECT_TRUE(SameColour(PixelAt(image.get(), 1, 3), Grey(255)));
}

TEST_F(CubismTest, FlatPieceTakesTheAverageOfItsRows) {
    // One cell over 8 x 8: the piece covers rows 0..6 and columns 0..7.
    DibPtr image = MakeImageFrom(8, 8, 24, [](int32_t x, int32_t) { return Grey(x < 4 ? 0 : 200); });
    DibPtr result = RunStage(image.get(), "CubismMosaic", {0, 8, 0, 0});
    ASSERT_NE(result, nullptr);
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 7; ++y) EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), Grey(100))) << x << "," << y;
        // Row 7 is the piece's bottom row, which it does not own, so it keeps the source pixels.
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 7), PixelAt(image.get(), x, 7))) << x;
    }
}

TEST_F(CubismTest, CellSizesResolveAsCountsAndAtLeastOne) {
    DibPtr image = Busy(40, 20);
    // A count of 4 across 40 pixels gives cells of 10, the same as the size 10 below.
    DibPtr counted = RunStage(image.get(), "CubismMosaic", {kZigzag | 3, -4, 0, 0});
    DibPtr sized = RunStage(image.get(), "CubismMosaic", {kZigzag | 3, 10, 0, 0});
    EXPECT_TRUE(SameBlock(counted.get(), sized.get()));
    DibPtr zero = RunStage(image.get(), "CubismMosaic", {1, 0, 0, 0});
    DibPtr one = RunStage(image.get(), "CubismMosaic", {1, 1, 0, 0});
    EXPECT_TRUE(SameBlock(zero.get(), one.get()));
    // A count of 1000 across 40 pixels would make cells under one pixel, so the result matches
    // cell size 1.
    DibPtr many = RunStage(image.get(), "CubismMosaic", {1, -1000, 0, 0});
    EXPECT_TRUE(SameBlock(many.get(), one.get()));
    // Below 3 the corners stay on their pixels: a cell of 2 still paints.
    DibPtr two = RunStage(image.get(), "CubismMosaic", {0, 2, 0, 0});
    EXPECT_FALSE(SameBlock(two.get(), image.get()));
}

TEST_F(CubismTest, ZigzagEdgesAreTheSameForEveryImageOfOneSize) {
    // Two flat images of one size, so any difference in black pixels could only come from content.
    DibPtr light = UniformGreyImage(37, 29, 200);
    DibPtr dark = UniformGreyImage(37, 29, 90);
    DibPtr a = RunStage(light.get(), "CubismMosaic", {kZigzag | kEdges, 12, 0, 0});
    DibPtr b = RunStage(dark.get(), "CubismMosaic", {kZigzag | kEdges, 12, 0, 0});
    int32_t black = 0;
    for (int32_t y = 0; y < 29; ++y) {
        for (int32_t x = 0; x < 37; ++x) {
            const bool blackA = SameColour(PixelAt(a.get(), x, y), Grey(0));
            EXPECT_EQ(blackA, SameColour(PixelAt(b.get(), x, y), Grey(0))) << x << "," << y;
            black += blackA ? 1 : 0;
        }
    }
    EXPECT_GT(black, 37 * 3);
    // The borders are drawn at the selection's last pixel.
    EXPECT_TRUE(SameColour(PixelAt(a.get(), 36, 15), Grey(0)));
    EXPECT_TRUE(SameColour(PixelAt(a.get(), 20, 28), Grey(0)));
}

TEST_F(CubismTest, StainedGlassDarkensAwayFromTheCentre) {
    DibPtr image = UniformGreyImage(64, 64, 160);
    // On a uniform grey image the difference between centre and corner can only come from the
    // shape's darkening.
    DibPtr result = RunStage(image.get(), "CubismMosaic", {2, 8, 0, 0});
    ASSERT_NE(result, nullptr);
    const DibPixel middle = PixelAt(result.get(), 35, 35);
    const DibPixel corner = PixelAt(result.get(), 3, 3);
    EXPECT_GT(middle.green, corner.green + 40);
}

TEST_F(CubismTest, PaintsIntoTheChosenAuxiliaryImageOnly) {
    DibPtr image = Busy(24, 16);
    // With the 0x20000000 flag and AuxRun, the returned image matches the input exactly.
    DibPtr result = RunStage(image.get(), "CubismMosaic", {0x20000000, 6, 0, 0}, AuxRun());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameBlock(result.get(), image.get()));
}
