#pragma once
// One interpolated pixel from the five taps of a Lagrange window, shared by
// the run interpolation and the row-wise vertical pass of DibResize.

#include <cstdint>

#include "imagelib/dib_resize.h"
#include "imagelib/resize_constants.h"

inline uint8_t ResizeClampChannel(int32_t value) {
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// taps as stored in ResizeWeight (taps 1 and 3 with the opposite sign);
// alphaTable may be nullptr.
inline void ResizeLagrangePixel(const int32_t* taps, const DibPixel* const* p, const uint8_t* alphaTable,
                                DibPixel* out) {
    auto mix = [&](uint8_t DibPixel::*channel) {
        const int32_t sum = taps[0] * (p[0]->*channel) - taps[1] * (p[1]->*channel) +
                            taps[2] * (p[2]->*channel) - taps[3] * (p[3]->*channel) +
                            taps[4] * (p[4]->*channel);
        return ResizeClampChannel(sum >> kResizeWeightShift);
    };
    out->blue = mix(&DibPixel::blue);
    out->green = mix(&DibPixel::green);
    out->red = mix(&DibPixel::red);
    const uint8_t alpha = mix(&DibPixel::alpha);
    out->alpha = alphaTable != nullptr ? alphaTable[alpha] : alpha;
    out->key = 0;
    out->inside = 1;
}
