#pragma once
// The parts of the head-up display widgets, drawn with one pixel record
// into an image. A box is given by two corners in any order. The seeded
// parts step their own copy of the engine's generator.

#include <cstdint>

#include "imagelib/packed_dib.h"

// The 2d + 1 circles of radii c - d .. c + d about (x, y); nothing when d < 0.
void HudThickRing(const DibInfo* image, int32_t x, int32_t y, int32_t c, int32_t d, const DibPixel* pixel);
// Random bars across the long side of the box, beside a square part that
// the frame flag outlines.
void HudRandomBars(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool frame,
                   const DibPixel* pixel, int32_t seed);
// Random ticks every second column through the middle row, and the baseline.
void HudWaveform(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool frame,
                 const DibPixel* pixel, int32_t seed);
// A stack of bars every fourth row, of a random height.
void HudBarStack(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool frame,
                 const DibPixel* pixel, int32_t seed);
