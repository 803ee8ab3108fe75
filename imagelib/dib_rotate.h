#pragma once
// Rotating a whole image, by quarter turns or by any angle. Positive angles
// turn clockwise on screen. Each function returns a new block, or nullptr on
// failure; the caller owns it and frees it with free(). Sources are never
// changed.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Degrees to radians, as every rotation of the system converts them.
constexpr double kDegreeToRadian = 0.01745329251994;

// Rotation by 0, 90, 180 or 270 degrees (nullptr for any other angle).
// Paletted images stay paletted with their colour table; 16-bit images give
// 24 bits.
PackedDib* DibRotate90(PackedDib* image, int32_t angle);

// Rotation by any angle in degrees, sampled bilinearly; always 32 bits, with
// the uncovered corners transparent black. With enlarge set the canvas grows
// to hold the whole turned image, otherwise it keeps the source size.
PackedDib* DibRotateAny(PackedDib* image, double angle, int32_t enlarge);

// With enlarge set, angles that are whole quarter turns go to DibRotate90 and
// the rest to DibRotateAny; with it clear every angle goes to DibRotateAny on
// the source-sized canvas.
PackedDib* DibRotate(PackedDib* image, double angle, int32_t enlarge);
