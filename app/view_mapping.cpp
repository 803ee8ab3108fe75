/*
 * Converts points and rectangles between client pixels and image pixels, as (client + scroll) x
 * 100 / zoom and back. It keeps selection rectangles within the 8192 bounds by clamping and grid
 * snapping.
 */
#include "app/view_mapping.h"

#include <algorithm>
#include <utility>

ViewPoint ClientToImagePoint(ViewPoint client, ViewPoint scroll, int32_t zoom) {
    // Integer division truncates toward zero: client 15, scroll 10 and zoom 200 give 25 x 100 /
    // 200 = 12.
    return {(client.x + scroll.x) * 100 / zoom, (client.y + scroll.y) * 100 / zoom};
}

ViewPoint ImageToClientPoint(ViewPoint image, ViewPoint scroll, int32_t zoom) {
    return {image.x * zoom / 100 - scroll.x, image.y * zoom / 100 - scroll.y};
}

ImageRect ClampSelectionRect(ImageRect rect) {
    auto clamp = [](int32_t v) { return std::clamp(v, -kSelectionLimit, kSelectionLimit); };
    rect = {clamp(rect.left), clamp(rect.top), clamp(rect.right), clamp(rect.bottom)};
    if (rect.Width() <= 0 || rect.Height() <= 0) return {};
    // Example: left -9000 and right 9000 clamp to -8192 and 8192, a width of 16384, so right
    // becomes 0.
    if (rect.Width() > kSelectionLimit) rect.right = rect.left + kSelectionLimit;
    if (rect.Height() > kSelectionLimit) rect.bottom = rect.top + kSelectionLimit;
    return rect;
}

ImageRect SnapSelectionRect(ImageRect rect, int32_t gridStep) {
    // Clearing the low bits rounds down in two's complement, negatives included: with step 8, 13
    // becomes 8 and -3 becomes -8.
    const int32_t mask = ~(gridStep - 1);
    rect = {rect.left & mask, rect.top & mask, rect.right & mask, rect.bottom & mask};
    return ClampSelectionRect(rect);
}

ImageRect NormalizeRect(ImageRect rect) {
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    return rect;
}

ImageRect TrackerToSelection(ImageRect tracker, ViewPoint scroll, int32_t zoom) {
    return {(tracker.left + scroll.x) * 100 / zoom, (tracker.top + scroll.y) * 100 / zoom,
            (tracker.right + scroll.x) * 100 / zoom, (tracker.bottom + scroll.y) * 100 / zoom};
}

ImageRect SelectionToTracker(ImageRect selection, ViewPoint scroll, int32_t zoom) {
    return {selection.left * zoom / 100 - scroll.x, selection.top * zoom / 100 - scroll.y,
            selection.right * zoom / 100 - scroll.x, selection.bottom * zoom / 100 - scroll.y};
}

bool RectsOverlap(const ImageRect& a, const ImageRect& b) {
    // The edges compare strictly, so rectangles that only touch, with a.right equal to b.left, do
    // not overlap.
    return !a.IsEmpty() && !b.IsEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}
