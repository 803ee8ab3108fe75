/*
 * Checks the pure mappings between client and image coordinates, selection snapping and clamping,
 * and the auto-resize menu's table from item to size.
 */
#include <gtest/gtest.h>

#include "app/auto_resize_menu.h"
#include "app/view_mapping.h"

namespace {

// The scroll is added in client pixels before scaling by 100/zoom. For example, (10+100)*100/50 =
// 220, and at zoom 150, 7*100/150 = 4.67 truncates to 4.
TEST(ViewMapping, ClientPointsMapThroughScrollAndZoom) {
    struct Case { ViewPoint client, scroll; int32_t zoom; ViewPoint image; };
    const Case cases[] = {
        {{10, 10}, {100, 0}, 50, {220, 20}},
        {{10, 10}, {0, 0}, 100, {10, 10}},
        {{3, 5}, {0, 0}, 200, {1, 2}},   // truncating division
        {{7, 7}, {0, 0}, 150, {4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientToImagePoint(c.client, c.scroll, c.zoom), c.image) << c.zoom;
    }
    EXPECT_EQ(ImageToClientPoint({220, 20}, {100, 0}, 50), (ViewPoint{10, 10}));
}

TEST(ViewMapping, SnapRoundsEdgesDownToTheGrid) {
    // Rects are left, top, right, bottom. With grid 16, the third case's left 5 and right 12 both
    // fall to 0.
    EXPECT_EQ(SnapSelectionRect({5, 7, 40, 40}, 16), (ImageRect{0, 0, 32, 32}));
    EXPECT_EQ(SnapSelectionRect({5, 7, 40, 40}, 1), (ImageRect{5, 7, 40, 40}));
    EXPECT_EQ(SnapSelectionRect({5, 7, 12, 40}, 16), (ImageRect{}))
        << "a rectangle that snaps to no width clears";
}

TEST(ViewMapping, ClampKeepsSelectionsWithin8192) {
    struct Case { ImageRect in, out; };
    // Edges go to ±8192 first, so the second case is then 16384 wide and keeps its left edge.
    // Rects with zero width or with bottom above top come back empty.
    const Case cases[] = {
        {{0, 0, 9000, 10}, {0, 0, 8192, 10}},
        {{-9000, 0, 9000, 10}, {-8192, 0, 0, 10}},  // clamped, then cut to 8192 wide
        {{10, 10, 10, 20}, {}},
        {{10, 20, 30, 5}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampSelectionRect(c.in), c.out);
}

TEST(ViewMapping, TrackerAndSelectionConvertBothWays) {
    const ImageRect tracker{10, 10, 60, 30};
    const ImageRect selection = TrackerToSelection(tracker, {100, 0}, 50);
    EXPECT_EQ(selection, (ImageRect{220, 20, 320, 60}));
    EXPECT_EQ(SelectionToTracker(selection, {100, 0}, 50), tracker);
    EXPECT_EQ(NormalizeRect({60, 30, 10, 10}), tracker);
    EXPECT_TRUE(RectsOverlap({0, 0, 10, 10}, {9, 9, 20, 20}));
    // Rects that touch only at an edge do not overlap, so the right and bottom edges are
    // exclusive.
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {10, 0, 20, 10}));
}

TEST(AutoResizeMenu, ItemIdsGiveTheirSizes) {
    EXPECT_EQ(AutoResizeSizeForItem(0), 0);
    EXPECT_EQ(AutoResizeSizeForItem(3), 640);
    EXPECT_EQ(AutoResizeSizeForItem(9), 2000) << "\"2000→960\" stores 2000";
    EXPECT_EQ(AutoResizeSizeForItem(10), -1);
    EXPECT_EQ(AutoResizeSizeForItem(-1), -1);
}

}  // namespace
