/*
 * Draws the editing view's overlays directly into an RGB byte buffer. InversionMarks is a mask
 * with one byte per pixel: its shape methods only set marks, and Apply then inverts each marked
 * pixel, so all shapes must be marked before Apply runs. FillCanvasRect is the clipped primitive
 * that the frame and tracker drawing build on; the tracker takes its eight handle squares from
 * TrackerHandleRect.
 */
#include "app/overlay_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/rect_tracker.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kHatchWidth = 3;

}  // namespace

// Negative sizes become 0, which gives an empty mask on which every Point is dropped. The size is
// multiplied in size_t so that a large view cannot overflow int32.
InversionMarks::InversionMarks(int32_t width, int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      marks_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void InversionMarks::Point(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    marks_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = 1;
}

void InversionMarks::Line(SelectionPoint a, SelectionPoint b) {
    // Bresenham, both ends included.
    int32_t x = a.x, y = a.y;
    // dx is kept positive and dy negative, so error = dx + dy tracks the offset from the ideal
    // line for steps along both axes.
    const int32_t dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int32_t dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int32_t error = dx + dy;
    // Lines far outside the picture are clipped by the point test; their
    // length is bounded by the outline's coordinates.
    for (int64_t guard = 0; guard < 1 << 20; ++guard) {
        Point(x, y);
        if (x == b.x && y == b.y) break;
        const int32_t e2 = 2 * error;
        // Both tests use the same e2, so one pass can step diagonally. For (0,0) to (2,1): dx 2,
        // dy -1, error 1. The first pass moves both x and y (e2 = 2), the second moves only x (e2
        // = 4), and the marks are (0,0), (1,1), (2,1).
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void InversionMarks::Polyline(const std::vector<SelectionPoint>& points, bool closed) {
    // Adjacent segments mark their shared end twice; a mark is a flag, so that pixel is still
    // inverted once.
    for (size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1]);
    // Only three or more points are closed, because a closing line on two points would retrace the
    // single segment.
    if (closed && points.size() > 2) Line(points.back(), points.front());
    // A single point has no segment, so it is marked directly; an empty list marks nothing.
    if (points.size() == 1) Point(points[0].x, points[0].y);
}

void InversionMarks::Arc(double cx, double cy, double rx, double ry, double from, double to) {
    // The number of segments follows the arc's rough length (sum of radii times the angle),
    // clamped to 8..4096. For example, radii 10 and 10 over a full circle give 20 * 6.28, which
    // truncates to 125 steps.
    const int32_t steps = std::clamp(static_cast<int32_t>((rx + ry) * (to - from)), 8, 4096);
    SelectionPoint last{static_cast<int32_t>(std::lround(cx + rx * std::cos(from))),
                        static_cast<int32_t>(std::lround(cy + ry * std::sin(from)))};
    for (int32_t i = 1; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        const SelectionPoint next{static_cast<int32_t>(std::lround(cx + rx * std::cos(a))),
                                  static_cast<int32_t>(std::lround(cy + ry * std::sin(a)))};
        Line(last, next);
        last = next;
    }
}

void InversionMarks::Ellipse(const ImageRect& box) {
    const ImageRect b = box;
    // The radius spans from the first to the last pixel. A box 0..10 wide gives rx 4.5 and centre
    // 4.5, so the ellipse touches columns 0 and 9.
    const double rx = (b.right - b.left - 1) / 2.0;
    const double ry = (b.bottom - b.top - 1) / 2.0;
    // A zero-width box gives -0.5 and is skipped; a one-pixel box gives radius 0 and marks a
    // single point.
    if (rx < 0 || ry < 0) return;
    Arc(b.left + rx, b.top + ry, rx, ry, 0, 2 * kPi);
}

void InversionMarks::RoundRect(const ImageRect& box, int32_t cornerWidth, int32_t cornerHeight) {
    // The corner ellipse is capped at the box size, so each radius is at most half the box.
    const double rx = std::min(cornerWidth, box.right - box.left) / 2.0;
    const double ry = std::min(cornerHeight, box.bottom - box.top) / 2.0;
    const int32_t l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
    // The straight edges end at the truncated radius, while the arcs use the exact one.
    const int32_t ix = static_cast<int32_t>(rx), iy = static_cast<int32_t>(ry);
    Line({l + ix, t}, {r - ix, t});
    Line({l + ix, b}, {r - ix, b});
    Line({l, t + iy}, {l, b - iy});
    Line({r, t + iy}, {r, b - iy});
    // y grows downward, so π..1.5π is the top-left corner; the calls then go clockwise through
    // top-right, bottom-right and bottom-left.
    Arc(l + rx, t + ry, rx, ry, kPi, 1.5 * kPi);
    Arc(r - rx, t + ry, rx, ry, 1.5 * kPi, 2 * kPi);
    Arc(r - rx, b - ry, rx, ry, 0, 0.5 * kPi);
    Arc(l + rx, b - ry, rx, ry, 0.5 * kPi, kPi);
}

void InversionMarks::Frame(const ImageRect& rect) {
    const ImageRect r = rect;
    if (r.IsEmpty()) return;
    // The corners use right - 1 and bottom - 1, so the frame lies on the rect's own outer pixels.
    Polyline({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}}, true);
}

void InversionMarks::Apply(RgbCanvas& canvas) const {
    // Only the overlap of the mask and the canvas is touched, while each mask row is still strided
    // by width_, so a canvas of another size is handled.
    const int32_t w = std::min(width_, canvas.width);
    const int32_t h = std::min(height_, canvas.height);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* mark = &marks_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
        // The offset is computed in int64_t so that a large canvas cannot overflow int32.
        uint8_t* p = canvas.rgb + static_cast<int64_t>(y) * canvas.width * 3;
        for (int32_t x = 0; x < w; ++x) {
            if (mark[x] == 0) continue;
            // 255 - v maps 0 to 255 and 200 to 55, and applying it twice restores the pixel.
            p[x * 3] = static_cast<uint8_t>(255 - p[x * 3]);
            p[x * 3 + 1] = static_cast<uint8_t>(255 - p[x * 3 + 1]);
            p[x * 3 + 2] = static_cast<uint8_t>(255 - p[x * 3 + 2]);
        }
    }
}

void FillCanvasRect(RgbCanvas& canvas, const ImageRect& rect, uint8_t red, uint8_t green, uint8_t blue) {
    // The rect is clipped first; a rect wholly outside the canvas leaves x0 >= x1 or y0 >= y1, and
    // nothing is written.
    const int32_t x0 = std::max(rect.left, 0), x1 = std::min(rect.right, canvas.width);
    const int32_t y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, canvas.height);
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* p = canvas.rgb + (static_cast<int64_t>(y) * canvas.width + x0) * 3;
        for (int32_t x = x0; x < x1; ++x) {
            *p++ = red;
            *p++ = green;
            *p++ = blue;
        }
    }
}

void FrameCanvasRect(RgbCanvas& canvas, const ImageRect& rect, uint8_t red, uint8_t green, uint8_t blue) {
    if (rect.IsEmpty()) return;
    // Four strips one pixel thick; each corner pixel is covered by two of them.
    FillCanvasRect(canvas, {rect.left, rect.top, rect.right, rect.top + 1}, red, green, blue);
    FillCanvasRect(canvas, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, red, green, blue);
    FillCanvasRect(canvas, {rect.left, rect.top, rect.left + 1, rect.bottom}, red, green, blue);
    FillCanvasRect(canvas, {rect.right - 1, rect.top, rect.right, rect.bottom}, red, green, blue);
}

void DrawTracker(RgbCanvas& canvas, const ImageRect& rect) {
    const ImageRect r = rect;
    if (r.IsEmpty()) return;
    // Hatching: black on every fourth diagonal of a band just outside rect.
    const ImageRect outer{r.left - kHatchWidth, r.top - kHatchWidth, r.right + kHatchWidth, r.bottom + kHatchWidth};
    const int32_t y0 = std::max(outer.top, 0), y1 = std::min(outer.bottom, canvas.height);
    const int32_t x0 = std::max(outer.left, 0), x1 = std::min(outer.right, canvas.width);
    for (int32_t y = y0; y < y1; ++y) {
        // Rows above or below rect are hatched across their whole width; the other rows only at
        // their left and right ends.
        const bool bandRow = y < r.top || y >= r.bottom;
        for (int32_t x = x0; x < x1; ++x) {
            // Inside rect the loop jumps to r.right - 1, so the ++x lands on r.right and the
            // interior is never hatched.
            if (!bandRow && x >= r.left && x < r.right) {
                x = r.right - 1;
                continue;
            }
            // Pixels with (x + y) & 3 == 0 lie on every fourth anti-diagonal, e.g. (0,0), (1,3),
            // (4,0). Absolute coordinates keep the stripes continuous around the corners.
            if (((x + y) & 3) != 0) continue;
            uint8_t* p = canvas.rgb + (static_cast<int64_t>(y) * canvas.width + x) * 3;
            p[0] = p[1] = p[2] = 0;
        }
    }
    // The handles are filled after the hatching, so they cover it.
    for (int32_t handle = 0; handle < 8; ++handle) FillCanvasRect(canvas, TrackerHandleRect(r, handle), 0, 0, 0);
}
