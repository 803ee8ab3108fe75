#pragma once
// The lens blur's line writer: writes one finished row of the selection,
// mixed with the source by the depth codes of the mask plane when a centre
// point is set.

#include <cstdint>

#include "imagelib/packed_dib.h"

class CFilterEngine;

// x, y: image position of the row's first pixel; line: selection-width
// records (colour bytes used, the rest taken from the source row).
void LensBlurWriteLine(CFilterEngine& engine, int32_t x, int32_t y, DibPixel* line);
