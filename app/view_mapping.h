#pragma once
// Mapping between the view's client pixels and image pixels at a zoom in
// percent, and the rules that keep a selection rectangle in bounds. The
// view draws with the same mapping it reads the mouse with, so a painted
// pixel and the pixel under the pointer always agree.

#include <cstdint>

#include "app/image_rect.h"

struct ViewPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ViewPoint&) const = default;
};

// Selection rectangles stay within this many pixels either side of the
// origin and at most this wide and high.
constexpr int32_t kSelectionLimit = 8192;

// (client + scroll) * 100 / zoom, truncating.
ViewPoint ClientToImagePoint(ViewPoint client, ViewPoint scroll, int32_t zoom);
// image * zoom / 100 - scroll.
ViewPoint ImageToClientPoint(ViewPoint image, ViewPoint scroll, int32_t zoom);

// Clamps each edge to -8192..8192; a rectangle without area becomes all
// zero; a side longer than 8192 is cut to 8192 from its left or top.
ImageRect ClampSelectionRect(ImageRect rect);

// Rounds each edge down to a multiple of gridStep (a power of two: 1, 8,
// 16 or 32) and clamps the result.
ImageRect SnapSelectionRect(ImageRect rect, int32_t gridStep);

// Left/top and right/bottom swapped where needed.
ImageRect NormalizeRect(ImageRect rect);

// A tracker rectangle in client pixels as a selection in image pixels.
ImageRect TrackerToSelection(ImageRect tracker, ViewPoint scroll, int32_t zoom);
// A selection in image pixels as a tracker rectangle in client pixels.
ImageRect SelectionToTracker(ImageRect selection, ViewPoint scroll, int32_t zoom);

// True when the two rectangles share at least one pixel.
bool RectsOverlap(const ImageRect& a, const ImageRect& b);
