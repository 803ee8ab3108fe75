#pragma once
// Rainbow colours for the streak, light and flare stages.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Fills blue, green and red of count records with colours spaced evenly
// round the hue circle from startHue (degrees), at saturation 0..100 and
// lightness 0..100; a channel that would be 0 is written as 1, and a
// negative start hue gives white. Alpha, key and inside bytes stay.
void HueRampLine(DibPixel* pixels, int32_t count, int32_t startHue, int32_t saturation, int32_t lightness);

// Fills blue, green and red of count records with the hue circle at the
// saturation and lightness of colourCode, each ring colour mixed with the
// code's own colour at weight percent.
void HueRampBlend(DibPixel* pixels, int32_t count, int32_t colourCode, int32_t weight);
