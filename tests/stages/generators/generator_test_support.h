#pragma once
// Small pictures and checks shared by the generator tests: opaque greys,
// a picture in which no two neighbours agree, and runs that keep alpha so
// that the background pixel (transparent black) shows.

#include <cstdint>

#include "tests/support/stage_fixture.h"

inline DibPixel Grey(uint8_t g) { return DibPixel{g, g, g, 255, 0, 1}; }

inline DibPtr Busy(int32_t w, int32_t h) {
    return MakeImageFrom(w, h, 24, [](int32_t x, int32_t y) {
        const uint32_t v = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) >> 7;
        return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), 255, 0, 1};
    });
}

inline StageRunSettings AlphaRun() {
    StageRunSettings settings;
    settings.alphaWanted = true;
    return settings;
}

inline bool IsBackground(const DibPixel& p) { return p.blue == 0 && p.green == 0 && p.red == 0 && p.alpha == 0; }
