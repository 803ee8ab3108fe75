#pragma once
// Pressing a brush tip once into an image, optionally mirrored into a 24-bit
// preview over a checkerboard.

#include <cstdint>

#include "imagelib/packed_dib.h"

// One dab of a brush tip, as the brush window builds the list: its colour,
// its strength (alpha 1..255; a record with strength 0 ends the list) and
// its offset from the tip's centre. 12 bytes.
struct BrushPoint {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t strength;
    int32_t dx;
    int32_t dy;
};
static_assert(sizeof(BrushPoint) == 12);

// Blend modes of BrushStamp on 32-bit targets (any other value paints).
constexpr int32_t kBrushPaint = 0;
constexpr int32_t kBrushErase = 1;   // alpha toward transparent, colour kept
constexpr int32_t kBrushOpaque = 2;  // alpha toward opaque, colour kept

// Full dab weight: strength 255 x opacity factor 256.
constexpr int32_t kBrushFullWeight = 65280;
// Checker greys and cell size of the preview.
constexpr int32_t kBrushCheckerDark = 96;
constexpr int32_t kBrushCheckerLight = 160;
constexpr int32_t kBrushCheckerShift = 4;  // 16 x 16 cells

// Stamps the list at (x, y) minus offset (int32_t[2], or nullptr for 0, 0)
// into target, a 24- or 32-bit image (nothing happens for other depths or a
// missing list or target). opacity is 0..100 (clamped). With random set the
// dab offsets are turned by one of four orientations drawn from the
// stamper's own generator. When previewPixels (24-bit, bottom-up rows) is
// given, each changed pixel is also drawn there at (x + dx, y + dy) over a
// checkerboard; previewInfo gives the preview's width and height (the
// target's when nullptr). Dabs outside either image are skipped.
void BrushStamp(const DibInfo* target, const DibInfo* previewInfo, uint8_t* previewPixels, int32_t x, int32_t y,
                const int32_t* offset, int32_t mode, int32_t opacity, int32_t random, const BrushPoint* list);

// The stamper's generator state: 0 at program start, stepped once per
// random stamp as s = (s AND 0x3FFFFFFF) + ((s AND 0x7FFE) OR 1)^2.
uint32_t BrushStampRandomState();
void BrushStampSetRandomState(uint32_t state);
