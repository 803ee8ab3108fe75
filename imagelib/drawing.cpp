/*
 * Draws outlines and filled rectangles with one DibPixel record by handing run descriptors to
 * DibWritePixels. Straight segments use line runs, fills use a rectangle run and circle points use
 * an offset list. Each entry point first copies the caller's DibInfo with a record step of zero,
 * so the single record serves every point. Frames, diamonds and Bezier curves are chains of lines
 * whose copy has skip count 1. Single lines and circles keep the caller's skip count.
 */
#include "imagelib/drawing.h"

#include <algorithm>

#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

// One point per octant: each step of the circle walk is reflected into all eight.
constexpr int32_t kCirclePoints = 8;
// Twenty steps of t per segment give 21 samples from 0 to 1.
constexpr double kBezierStep = 0.05;
// Slightly above 1 so that the accumulated steps still reach t = 1.
constexpr double kBezierEnd = 1.001;

// A private copy of the caller's descriptor that writes one record everywhere.
DibInfo SingleRecordInfo(const DibInfo* info, int32_t skipCount) {
    DibInfo local = *info;
    // Record step 0 keeps DibWritePixels on the same record for every point instead of stepping
    // through an array.
    local.recordStep = 0;
    local.skipCount = skipCount;
    return local;
}

void WriteLine(const DibInfo* local, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record) {
    // In line mode the run word carries the end point (x1, y1) rather than a size.
    DibWritePixels(local, x0, y0, DibRunWord(x1, y1), kRunLine, record);
}

int32_t BezierValue(double p0, double p1, double p2, double p3, double t) {
    const double u = 1.0 - t;
    // Cubic Bernstein form in one coordinate: t = 0 gives p0, t = 1 gives p3, and p1 and p2 only
    // pull the curve toward themselves.
    return TruncToInt32(p0 * u * u * u + 3.0 * p1 * t * u * u + 3.0 * p2 * t * t * u + p3 * t * t * t);
}

}  // namespace

void DrawCircle(const DibInfo* info, int32_t cx, int32_t cy, int32_t r, const DibPixel* record) {
    if (info == nullptr || record == nullptr || r < 0) {
        return;
    }
    const DibInfo local = SingleRecordInfo(info, info->skipCount);
    int32_t x = r;
    int32_t y = 0;
    // Midpoint decision value. For r = 2, d starts at -1 and the first step writes (±2, 0) and (0,
    // ±2), then d becomes 5. The second step writes (±2, ±1) and (±1, ±2), x drops to 1 and y
    // reaches 2, ending the loop with 12 distinct points.
    int32_t d = 3 - 2 * r;
    while (y <= x) {
        // Points on the axes and diagonals are written twice, which
        // screen-combined strokes show.
        const int32_t offsets[2 * kCirclePoints] = {x, y, -x, y, x, -y, -x, -y, y, x, -y, x, y, -x, -y, -x};
        DibWritePixels(&local, cx, cy, kCirclePoints, DibOffsets(offsets), record);
        // A negative d keeps x; otherwise the walk also steps one column inward.
        if (d < 0) {
            d += 4 * y + 6;
        } else {
            d += 4 * (y - x) + 10;
            --x;
        }
        ++y;
    }
}

void DrawLine(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record) {
    if (info == nullptr || record == nullptr) {
        return;
    }
    const DibInfo local = SingleRecordInfo(info, info->skipCount);
    WriteLine(&local, x0, y0, x1, y1, record);
}

void DrawCross(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record) {
    // The box (10, 0)-(20, 8) gives middle row y = 4 and middle column x = 15.
    const int32_t mx = (x0 + x1) >> 1;
    const int32_t my = (y0 + y1) >> 1;
    DrawLine(info, x0, my, x1, my, record);
    DrawLine(info, mx, y0, mx, y1, record);
}

void DrawDiamond(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record) {
    const int32_t mx = (x0 + x1) >> 1;
    const int32_t my = (y0 + y1) >> 1;
    // Top, right, bottom and left midpoints, then the top again, so the closed path returns to its
    // first point.
    const int32_t points[] = {mx, y0, x1, my, mx, y1, x0, my, mx, y0};
    DrawPolyline(info, points, 5, record);
}

void DrawFrame(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record) {
    const int32_t points[] = {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
    DrawPolyline(info, points, 5, record);
}

void FillRectFrame(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* fill,
                   const DibPixel* frame) {
    if (info == nullptr) {
        return;
    }
    // The corners may come in any order; sorting them lets the fill treat the box as half-open on
    // the right and bottom.
    const int32_t left = std::min(x0, x1);
    const int32_t right = std::max(x0, x1);
    const int32_t top = std::min(y0, y1);
    const int32_t bottom = std::max(y0, y1);
    if (fill != nullptr) {
        // Clipped first: the run word holds the size in 16 signed bits, and
        // points outside the clip rectangle would be skipped anyway.
        const int32_t fillLeft = std::max(left, info->clipLeft);
        const int32_t fillTop = std::max(top, info->clipTop);
        const int32_t fillRight = std::min(right, info->clipRight);
        const int32_t fillBottom = std::min(bottom, info->clipBottom);
        // An empty or fully clipped rectangle writes nothing.
        if (fillLeft < fillRight && fillTop < fillBottom) {
            const DibInfo local = SingleRecordInfo(info, info->skipCount);
            DibWritePixels(&local, fillLeft, fillTop, DibRunWord(fillRight - fillLeft, fillBottom - fillTop), kRunRect,
                           fill);
        }
    }
    if (frame != nullptr) {
        // right - 1 and bottom - 1 put the frame on the last filled column and row. Corners (0, 0)
        // and (4, 3) fill columns 0..3 and rows 0..2, and the frame runs (0, 0)-(3, 2).
        DrawFrame(info, left, top, right - 1, bottom - 1, frame);
    }
}

void DrawShape(const DibInfo* info, int32_t type, int32_t cx, int32_t cy, int32_t r, const DibPixel* record) {
    if (r == 0) {
        return;
    }
    const int32_t x0 = cx - r;
    const int32_t y0 = cy - r;
    const int32_t x1 = cx + r;
    const int32_t y1 = cy + r;
    // Only the low byte selects the shape; higher bits are ignored and unknown values draw
    // nothing.
    switch (type & 0xFF) {
    case kShapeCircle:
        DrawCircle(info, cx, cy, r, record);
        break;
    case kShapeSquare:
        DrawFrame(info, x0, y0, x1, y1, record);
        break;
    case kShapeDiamond:
        DrawDiamond(info, x0, y0, x1, y1, record);
        break;
    case kShapeCross:
        DrawCross(info, x0, y0, x1, y1, record);
        break;
    case kShapeHorizontal:
        DrawLine(info, x0, cy, x1, cy, record);
        break;
    case kShapeVertical:
        DrawLine(info, cx, y0, cx, y1, record);
        break;
    case kShapeDiagonals:
        DrawLine(info, x0, y0, x1, y1, record);
        DrawLine(info, x1, y0, x0, y1, record);
        break;
    case kShapeDiagonalDown:
        DrawLine(info, x0, y0, x1, y1, record);
        break;
    case kShapeDiagonalUp:
        DrawLine(info, x1, y0, x0, y1, record);
        break;
    default:
        break;
    }
}

void DrawPolyline(const DibInfo* info, const int32_t* points, int32_t count, const DibPixel* record) {
    if (info == nullptr || points == nullptr || record == nullptr) {
        return;
    }
    // Each segment leaves its end point to the next, so closed outlines draw
    // every corner once.
    const DibInfo local = SingleRecordInfo(info, 1);
    // count is in pairs, so there are count - 1 segments and fewer than two points draw nothing.
    for (int32_t i = 0; i + 1 < count; ++i) {
        WriteLine(&local, points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3], record);
    }
}

void DrawBezier(const DibInfo* info, const int32_t* points, int32_t count, const DibPixel* record) {
    if (info == nullptr || points == nullptr || record == nullptr || count < 1) {
        return;
    }
    const DibInfo local = SingleRecordInfo(info, 1);
    // Segment starts step by 3, so each segment begins at the previous one's last point. With
    // count = 5, i = 0 uses points 0..3 and i = 3 uses points 3, 4, 4, 4 after clamping.
    for (int32_t i = 0; i <= count - 1; i += 3) {
        double px[4];
        double py[4];
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t index = std::min(i + j, count - 1);
            px[j] = points[2 * index];
            py[j] = points[2 * index + 1];
        }
        // The first sample only sets the starting point; each later sample draws a line from the
        // one before.
        bool first = true;
        int32_t lastX = 0;
        int32_t lastY = 0;
        // t is accumulated, not multiplied, so the samples fall where the
        // system's own curves fall.
        for (double t = 0.0; t <= kBezierEnd; t += kBezierStep) {
            const int32_t x = BezierValue(px[0], px[1], px[2], px[3], t);
            const int32_t y = BezierValue(py[0], py[1], py[2], py[3], t);
            if (!first) {
                WriteLine(&local, lastX, lastY, x, y, record);
            }
            first = false;
            lastX = x;
            lastY = y;
        }
    }
}
