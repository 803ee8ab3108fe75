#pragma once
// The editing view's overlays drawn in software into its client-sized
// picture (RGB bytes, top row first): inverted lines and outlines, the
// tracker's hatched frame and handles, and filled squares. Inversions are
// collected first and applied once, so a pixel two lines cross is inverted
// once, as an inverting pen leaves a single line.

#include <cstdint>
#include <vector>

#include "app/selection_mask.h"
#include "imagelib/image_rect.h"

struct RgbCanvas {
    uint8_t* rgb = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

class InversionMarks {
public:
    InversionMarks(int32_t width, int32_t height);
    void Point(int32_t x, int32_t y);
    void Line(SelectionPoint a, SelectionPoint b);
    // Closed or open chain of lines through points.
    void Polyline(const std::vector<SelectionPoint>& points, bool closed);
    // The ellipse inscribed in box (right and bottom exclusive).
    void Ellipse(const ImageRect& box);
    // A rectangle with corners rounded by an ellipse of cornerWidth x cornerHeight.
    void RoundRect(const ImageRect& box, int32_t cornerWidth, int32_t cornerHeight);
    // The one-pixel frame of rect.
    void Frame(const ImageRect& rect);
    // Inverts every marked pixel of canvas once.
    void Apply(RgbCanvas& canvas) const;

private:
    void Arc(double cx, double cy, double rx, double ry, double from, double to);
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> marks_;
};

// Fills rect with (red, green, blue), clipped.
void FillCanvasRect(RgbCanvas& canvas, const ImageRect& rect, uint8_t red, uint8_t green, uint8_t blue);
// A one-pixel frame of rect in (red, green, blue), clipped.
void FrameCanvasRect(RgbCanvas& canvas, const ImageRect& rect, uint8_t red, uint8_t green, uint8_t blue);
// The tracker: a frame of diagonal hatching three pixels wide around rect
// and its eight handles in black.
void DrawTracker(RgbCanvas& canvas, const ImageRect& rect);
