#pragma once
// Colour transfer: giving an image the colour character of a reference
// image by matching each channel's mean and standard deviation in the
// decorrelated, logarithmic l-alpha-beta space, then mixing the result with
// the untreated image by a luminance strength and a colour strength.

#include <cstdint>

#include "imagelib/packed_dib.h"

// RGB to LMS, applied to channel values mapped to v x 254/255 + 1 so that no
// value is 0 (the mapping is not undone on the way back).
constexpr double kTransferScale = 0.996078431372549;
constexpr double kTransferLift = 1.0;
constexpr double kRgbToLms[3][3] = {
    {0.3811, 0.5783, 0.0402}, {0.1967, 0.7244, 0.0782}, {0.0241, 0.1288, 0.8444}};
constexpr double kLmsToRgb[3][3] = {
    {4.4679, -3.5873, 0.1193}, {-1.2186, 2.3809, -0.1624}, {0.0497, -0.2439, 1.2045}};

// A copy of target (same format; paletted targets become 24-bit so the new
// colours can land) recoloured after reference; both strengths are 0..100.
// The alpha of 32-bit targets is kept. A target channel without variation
// takes the reference's mean. When reference does not parse the plain copy
// is returned. Returns a new block (caller frees), or nullptr when target
// does not parse or the working arrays cannot be allocated.
PackedDib* ColourTransfer(PackedDib* target, PackedDib* reference, int32_t luminanceStrength,
                          int32_t colourStrength);

// Mixes result in place with untreated: luminance by luminanceStrength,
// colour offsets from the luminance by colourStrength (percent of the
// result's). Does nothing unless both images have the same size.
void ColourTransferMix(PackedDib* untreated, PackedDib* result, int32_t luminanceStrength,
                       int32_t colourStrength);
