#pragma once
// Outline drawing with one DibPixel record. Every point goes through
// DibWritePixels, so it is clipped to the DibInfo's clip rectangle and subject
// to its write options (screen combine, keep alpha, mark map). The functions
// work on a private copy of the DibInfo: the caller's record step and skip
// count are left as they were.

#include <cstdint>

#include "imagelib/packed_dib.h"

// DrawShape types (the low byte of the type argument). The box of a shape is
// (cx - r, cy - r) to (cx + r, cy + r).
constexpr int32_t kShapeCircle = 0;
constexpr int32_t kShapeSquare = 1;        // DrawFrame of the box
constexpr int32_t kShapeDiamond = 2;       // DrawDiamond of the box
constexpr int32_t kShapeCross = 3;         // DrawCross of the box
constexpr int32_t kShapeHorizontal = 4;    // (cx - r, cy) to (cx + r, cy)
constexpr int32_t kShapeVertical = 5;      // (cx, cy - r) to (cx, cy + r)
constexpr int32_t kShapeDiagonals = 6;     // both diagonals of the box
constexpr int32_t kShapeDiagonalDown = 7;  // top left to bottom right
constexpr int32_t kShapeDiagonalUp = 8;    // top right to bottom left

// Circle outline about (cx, cy) by the midpoint method; nothing for r < 0.
void DrawCircle(const DibInfo* info, int32_t cx, int32_t cy, int32_t r, const DibPixel* record);

// Straight line including both end points (the line addressing of the run
// functions, whose end point is held in 16 signed bits).
void DrawLine(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record);

// A plus sign through the box: the middle row from x0 to x1 and the middle
// column from y0 to y1.
void DrawCross(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record);

// Closed outline through the midpoints of the box's four sides.
void DrawDiamond(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record);

// Closed outline of the box (x0, y0)-(x1, y1), every corner drawn once.
void DrawFrame(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* record);

// Fills the rectangle between the two corners, excluding the larger row and
// column, with fill; then, when frame is given, draws its outline (the last
// filled row and column included) with frame.
void FillRectFrame(const DibInfo* info, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* fill,
                   const DibPixel* frame);

// One of the kShape* outlines about (cx, cy) with radius r; r = 0 draws nothing.
void DrawShape(const DibInfo* info, int32_t type, int32_t cx, int32_t cy, int32_t r, const DibPixel* record);

// Lines from each of count (x, y) pairs to the next, each without its end
// point, so the last point of the list is not drawn.
void DrawPolyline(const DibInfo* info, const int32_t* points, int32_t count, const DibPixel* record);

// Cubic Bezier segments through count (x, y) pairs: points 0..3, 3..6, ...,
// missing control points repeating the last one; each segment is drawn as
// 20 lines between 21 samples, each line without its end point.
void DrawBezier(const DibInfo* info, const int32_t* points, int32_t count, const DibPixel* record);
