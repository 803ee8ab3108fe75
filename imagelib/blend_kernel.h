#pragma once
// The blend kernel: the one implementation of the 33 blend modes.

#include <cstdint>

#include "imagelib/blend_modes.h"
#include "imagelib/packed_dib.h"

// Blends count records of top onto base in the mode's low byte (1..33; any
// other value blends no colour) and writes blue, green and red into out.
// kBlendAlphaPass in mode adds an alpha-compositing pass that also writes
// out's alpha. opacity is a percentage (0 and up; values above 100
// extrapolate). out may be the same run as base or top. Key and inside
// bytes of out are never written.
void BlendRow(uint32_t mode, DibPixel* out, const DibPixel* base, const DibPixel* top, int32_t count,
              int32_t opacity);
