#pragma once
// The one interpolating reader of the system, used by every inverse-mapped
// geometric stage.

#include "imagelib/packed_dib.h"

// Samples the image at the fractional pixel position (x, y) from its 2 x 2
// neighbourhood and writes one record to out. Neighbours outside the clip
// rectangle add transparency but no colour; inside is 1 when any neighbour
// lies inside, and the key byte is 0. The caller's record step is ignored.
void SampleBilinear(const DibInfo* info, double x, double y, DibPixel* out);
