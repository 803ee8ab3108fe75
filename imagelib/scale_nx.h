#pragma once
// Scale2x and Scale3x: pixel-art enlargement by edge-directed copying of
// neighbour pixels, with no new colours.

#include <cstdint>

#include "imagelib/packed_dib.h"

// image enlarged factor (2 or 3) times. Paletted images stay paletted with
// their colour table, 16-bit images become 24-bit, 24 and 32 keep their
// depth. Pixels count as equal when blue, green and red are; copied pixels
// bring their alpha and index along, and the border repeats the edge pixels
// whole. Honours the progress tick's cancel request. Returns a new block
// (caller frees), or nullptr for another factor, an image that does not
// parse, a side above kDibMaxSide, or a cancel.
PackedDib* ScaleNx(PackedDib* image, int32_t factor);
