#pragma once
// The recursive step of the nested-shape subdivision.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Draws the shapes of the box (x0, y0)-(x1, y1) in image coordinates: its four
// children first, then its own shape (0 circle, 1 frame, 2 diamond), down to
// the maximum depth.
void NestedShapeRecurse(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type,
                        const DibPixel* pixel, int32_t depth, int32_t maximum);
