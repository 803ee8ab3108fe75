#pragma once
// Window lines spread into planes, kept from one call of a stage to the
// next: the window moves down one line per call, so a call spreads only the
// line that enters it. Each line is spread into two slots, s and
// s + 2r + 1, so that the rows of the square of radius r always lie in
// consecutive slots first .. first + 2r, whatever line the ring has reached.

#include <cstdint>

#include "engine/filter_engine.h"

struct WindowRowRing {
    const DibPixel* from[2 * kWindowRadiusMax + 1];  // the window lines of the rows
    int32_t first;
    int32_t length;
    int32_t radius;

    // Calls spread(line, slot) for each line to spread (into slot and
    // slot + 2r + 1): every line of the square on a band's first line, or
    // when the window did not move down one line since the last call (the
    // same line buffers one place on); else the one entering. Returns the
    // slot of the square's top row.
    template <typename Spread>
    int32_t Update(DibPixel* const* window, int32_t n, int32_t r, bool firstLine, Spread spread) {
        const int32_t count = 2 * r + 1;
        bool moved = !firstLine && length == n && radius == r;
        for (int32_t i = 0; moved && i + 1 < count; ++i) moved = from[i + 1] == window[kWindowCentre - r + i];
        if (moved) {
            for (int32_t i = 0; i + 1 < count; ++i) from[i] = from[i + 1];
            from[count - 1] = window[kWindowCentre + r];
            // The top row leaves; its slots take the entering line.
            spread(from[count - 1], first);
            first = (first + 1) % count;
            return first;
        }
        length = n;
        radius = r;
        first = 0;
        for (int32_t i = 0; i < count; ++i) {
            from[i] = window[kWindowCentre - r + i];
            spread(from[i], i);
        }
        return first;
    }
};
