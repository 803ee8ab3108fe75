#pragma once
// Palettes of the colour reduction: the logical palette (the Windows
// LOGPALETTE layout: version, entry count, entries of red, green, blue and a
// flag byte) and its working copy, which holds each entry as luminance Y and
// the chromas Cb and Cr of colour_coefficients.h instead.

#include <cstdint>

#include "imagelib/colour_coefficients.h"

constexpr uint16_t kLogicalPaletteVersion = 0x300;
constexpr int32_t kPaletteMaxEntries = 256;

struct PaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};

struct LogicalPalette {
    uint16_t version = kLogicalPaletteVersion;
    uint16_t count = 0;
    PaletteEntry entries[kPaletteMaxEntries] = {};
};

struct YccEntry {
    uint8_t y;
    uint8_t cb;
    uint8_t cr;
    uint8_t unused;
};

struct WorkingPalette {
    int32_t count = 0;
    YccEntry entries[kPaletteMaxEntries] = {};
};

// The working copy of a logical palette (entries beyond 256 are ignored).
inline WorkingPalette ToWorkingPalette(const LogicalPalette& palette) {
    WorkingPalette working;
    working.count = palette.count > kPaletteMaxEntries ? kPaletteMaxEntries : palette.count;
    for (int32_t i = 0; i < working.count; ++i) {
        const PaletteEntry& e = palette.entries[i];
        working.entries[i] = YccEntry{static_cast<uint8_t>(LuminanceOf(e.red, e.green, e.blue)),
                                      static_cast<uint8_t>(ChromaBlueOf(e.red, e.green, e.blue)),
                                      static_cast<uint8_t>(ChromaRedOf(e.red, e.green, e.blue)), 0};
    }
    return working;
}
