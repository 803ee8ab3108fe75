#pragma once
// Adding offsets to the channels of a pixel or a line, clamped to 0..255.

#include <algorithm>
#include <cstdint>

#include "imagelib/packed_dib.h"

// Writes blue, green and red of out; its other bytes stay.
inline void OffsetPixel(const DibPixel& in, DibPixel& out, int32_t red, int32_t green, int32_t blue) {
    out.red = static_cast<uint8_t>(std::clamp(in.red + red, 0, 255));
    out.green = static_cast<uint8_t>(std::clamp(in.green + green, 0, 255));
    out.blue = static_cast<uint8_t>(std::clamp(in.blue + blue, 0, 255));
}

inline void OffsetLine(const DibPixel* in, DibPixel* out, int32_t count, int32_t red, int32_t green, int32_t blue) {
    for (int32_t j = 0; j < count; ++j) OffsetPixel(in[j], out[j], red, green, blue);
}
