/*
 * Tests the rectangle tracker's hit codes and drag arithmetic, and the overlay drawing onto an RGB
 * canvas of three bytes per pixel in rows from the top. TrackerDrag is driven in order: Begin or
 * BeginRubberBand, then Move, then End, which reports whether the drag produced a changed
 * rectangle. InversionMarks collects lines and changes the canvas only on Apply.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/overlay_drawing.h"
#include "app/rect_tracker.h"

namespace {

TEST(RectTracker, HitCodesOfHandlesInsideAndOutside) {
    const ImageRect r{20, 20, 60, 50};
    struct Case {
        ViewPoint p;
        int32_t hit;
    };
    // Codes 0 to 3 are the corners clockwise from top-left, and 4 to 7 are the edge midpoints top,
    // right, bottom and left. An empty rectangle hits nothing.
    const Case cases[] = {
        {{20, 20}, 0}, {{60, 20}, 1}, {{60, 50}, 2}, {{20, 50}, 3}, {{40, 20}, 4},
        {{60, 35}, 5}, {{40, 50}, 6}, {{20, 35}, 7}, {{30, 30}, kTrackerInside},
        {{5, 5}, kTrackerOutside}, {{62, 52}, 2},  // handles reach a little outside
    };
    for (const Case& c : cases) EXPECT_EQ(TrackerHitTest(r, c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(TrackerHitTest({}, {0, 0}), kTrackerOutside);
}

TEST(RectTracker, DragsNormaliseAndAClickChangesNothing) {
    TrackerDrag drag;
    ImageRect result;
    drag.BeginRubberBand({30, 30});
    EXPECT_FALSE(drag.End(&result));  // a click without dragging

    drag.BeginRubberBand({30, 30});
    drag.Move({10, 5});  // up and left
    ASSERT_TRUE(drag.End(&result));
    EXPECT_EQ(result, (ImageRect{10, 5, 30, 30}));

    drag.Begin({10, 10, 20, 20}, kTrackerInside, {15, 15});
    // Moving from (15, 15) to (25, 14) shifts the whole rectangle by (+10, -1).
    drag.Move({25, 14});
    ASSERT_TRUE(drag.End(&result));
    EXPECT_EQ(result, (ImageRect{20, 9, 30, 19}));

    drag.Begin({10, 10, 20, 20}, 5, {20, 15});  // right edge
    // Code 5 moves only the right edge, and the pointer's y is ignored. Taking it to x 4 carries
    // it past the left edge at 10, so the result is swapped to {4, 10, 10, 20}.
    drag.Move({4, 40});
    ASSERT_TRUE(drag.End(&result));
    EXPECT_EQ(result, (ImageRect{4, 10, 10, 20}));

    drag.Begin({10, 10, 20, 20}, 0, {10, 10});
    drag.Move({10, 10});
    EXPECT_FALSE(drag.End(&result));
}

TEST(OverlayDrawing, InversionsApplyOnceAndSeedSquaresClip) {
    std::vector<uint8_t> pixels(10 * 8 * 3, 100);
    RgbCanvas canvas{pixels.data(), 10, 8};
    InversionMarks marks(10, 8);
    marks.Line({0, 0}, {9, 0});
    marks.Line({5, 0}, {5, 7});  // crosses the first line at (5, 0)
    marks.Apply(canvas);
    // At the crossing (5, 0), 100 becomes 255 - 100 = 155 and not back to 100, so a pixel marked
    // twice is still inverted once.
    EXPECT_EQ(pixels[5 * 3], 155);
    EXPECT_EQ(pixels[(7 * 10 + 5) * 3], 155);
    EXPECT_EQ(pixels[(3 * 10 + 3) * 3], 100);

    // The fill is clipped to the canvas, so only columns and rows 0 to 2 turn green: (2, 2) does
    // and (3, 3) stays 100.
    FillCanvasRect(canvas, {-3, -3, 3, 3}, 0, 255, 0);
    EXPECT_EQ(pixels[(2 * 10 + 2) * 3 + 1], 255);
    EXPECT_EQ(pixels[(3 * 10 + 3) * 3 + 1], 100);

    std::vector<uint8_t> frame(20 * 20 * 3, 200);
    RgbCanvas big{frame.data(), 20, 20};
    DrawTracker(big, {5, 5, 15, 15});
    EXPECT_EQ(frame[(5 * 20 + 5) * 3], 0);     // a corner handle
    EXPECT_EQ(frame[(10 * 20 + 10) * 3], 200);  // inside untouched
}

}  // namespace
