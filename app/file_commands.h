#pragma once
// Images the file commands make.

#include <cstdint>

#include "imagelib/packed_dib.h"

// A new image of width x height: 32 bits and all zero (transparent black)
// when transparent is set, else 24 bits filled with colour (0x00BBGGRR).
// Returns a new block (caller frees) or nullptr.
PackedDib* MakeNewImage(int32_t width, int32_t height, int32_t transparent, uint32_t colour);

// The copy PngSave needs: 24 bits for a 16-bit image, a plain 40-byte
// header for any other header; nullptr when image can be written as it is
// or does not parse. The caller frees the copy.
PackedDib* PngCompatibleCopy(PackedDib* image);
