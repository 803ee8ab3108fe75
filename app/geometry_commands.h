#pragma once
// The one-step geometry and colour-depth commands: flips, quarter turns,
// depth conversions, fixed-palette reductions, colour-count optimisation and
// the pixel-art scalers, each one operation of the image library.

#include <cstdint>
#include <span>

#include "imagelib/packed_dib.h"

class CYemDoc;

// The command ids RunGeometryCommand serves.
std::span<const int32_t> GeometryCommandIds();

// The result of command id over image (rect: the selection, left, top,
// right, bottom; empty for the whole image), a new block the caller owns;
// nullptr when the operation gives no image or id is not one of them.
PackedDib* MakeGeometryResult(int32_t id, PackedDib* image, const int32_t* rect);

// Runs id on the document's current image and commits the result;
// std::bad_alloc, nothing changed, when the result finds no memory.
void RunGeometryCommand(CYemDoc& doc, int32_t id);
