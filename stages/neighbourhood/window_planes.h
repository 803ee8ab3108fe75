#pragma once
// Window lines spread into planes for the smoothers that work a chunk of
// the line at a time: one array a channel (blue, green, red), so that a
// loop over positions reads every channel as consecutive lanes.

#include <cstdint>

#include "engine/filter_engine.h"

// |a - b| of two plane bytes, in a form the compiler takes many lanes at
// a time.
inline uint8_t AbsoluteDifference(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a > b ? a - b : b - a); }

// plane[c][x] = channel c of window line dy at position from - reach + x,
// for x < length + 2 reach.
template <typename Lane, int32_t Span>
void SpreadWindowLine(DibPixel* const* window, int32_t dy, int32_t from, int32_t length, int32_t reach,
                      Lane (&plane)[3][Span]) {
    const DibPixel* line = window[kWindowCentre + dy] + from - reach;
    for (int32_t x = 0; x < length + 2 * reach; ++x) {
        plane[0][x] = line[x].blue;
        plane[1][x] = line[x].green;
        plane[2][x] = line[x].red;
    }
}

// planes[dy + reach] as above, for |dy| <= reach.
template <typename Lane, int32_t Span>
void SpreadWindowLines(DibPixel* const* window, int32_t from, int32_t length, int32_t reach,
                       Lane (*planes)[3][Span]) {
    for (int32_t dy = -reach; dy <= reach; ++dy) SpreadWindowLine(window, dy, from, length, reach, planes[dy + reach]);
}
