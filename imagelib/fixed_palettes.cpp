/*
 * Builds the Web, Mac and Windows palettes as compile-time constants from level tables and a
 * colour grid, and hands out pointers to them by choice number. The Mac palette reuses the Web
 * entries. The Windows palette fills its middle by walking a grid, skipping colours already among
 * its static ones.
 */
#include "imagelib/fixed_palettes.h"

#include <initializer_list>

namespace {

constexpr int32_t kWebEntries = 216;
constexpr int32_t kWebStep = 51;

// Entry i reads as three base-6 digits, the first channel slowest; each digit n gives level 255 -
// 51n, so entry 0 is white and entry 215 is black. Example: i = 43 = 1*36 + 1*6 + 1 gives 204 in
// all three channels.
constexpr PaletteEntry WebEntry(int32_t i) {
    return PaletteEntry{static_cast<uint8_t>(255 - kWebStep * (i / 36)),
                        static_cast<uint8_t>(255 - kWebStep * ((i / 6) % 6)),
                        static_cast<uint8_t>(255 - kWebStep * (i % 6)), 0};
}

constexpr LogicalPalette MakeWebPalette() {
    LogicalPalette palette;
    palette.count = kWebEntries;
    for (int32_t i = 0; i < kWebEntries; ++i) palette.entries[i] = WebEntry(i);
    return palette;
}

// Mac: Web entries 0..214, then ramps of red, green, blue and grey over these
// levels, and black last.
constexpr uint8_t kMacRampLevels[10] = {238, 221, 187, 170, 136, 119, 85, 68, 34, 17};
// Web entry 215 is black, left out here because entry 255 holds black; the four ramps of ten then
// fill entries 215..254.
constexpr int32_t kMacWebEntries = 215;

constexpr LogicalPalette MakeMacPalette() {
    LogicalPalette palette;
    palette.count = kPaletteMaxEntries;
    for (int32_t i = 0; i < kMacWebEntries; ++i) palette.entries[i] = WebEntry(i);
    for (int32_t i = 0; i < 10; ++i) {
        const uint8_t v = kMacRampLevels[i];
        palette.entries[kMacWebEntries + i] = PaletteEntry{v, 0, 0, 0};
        palette.entries[kMacWebEntries + 10 + i] = PaletteEntry{0, v, 0, 0};
        palette.entries[kMacWebEntries + 20 + i] = PaletteEntry{0, 0, v, 0};
        palette.entries[kMacWebEntries + 30 + i] = PaletteEntry{v, v, v, 0};
    }
    palette.entries[255] = PaletteEntry{0, 0, 0, 0};
    return palette;
}

// Windows: the twenty static colours of the system palette, ten at each end.
constexpr PaletteEntry kWindowsStaticLow[10] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {128, 128, 128, 0}, {192, 220, 192, 0}, {166, 202, 240, 0}};
constexpr PaletteEntry kWindowsStaticHigh[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0}, {255, 255, 255, 0}};
// Six pale colours that sit amid the grid colours, at entries 212..217.
constexpr int32_t kWindowsPaleFirst = 212;
constexpr PaletteEntry kWindowsPale[6] = {{204, 204, 255, 0}, {255, 204, 255, 0}, {51, 255, 255, 0},
                                          {102, 255, 255, 0}, {153, 255, 255, 0}, {204, 255, 255, 0}};
// The grid: red slowest, blue fastest. The middle entries walk it from
// (42, 63, 170) on, wrapping round to its start, and leave out the grid
// colours that are static colours already.
constexpr uint8_t kWindowsRedLevels[7] = {0, 42, 85, 127, 170, 212, 255};
constexpr uint8_t kWindowsGreenLevels[9] = {0, 31, 63, 95, 127, 159, 191, 223, 255};
constexpr uint8_t kWindowsBlueLevels[4] = {0, 85, 170, 255};
constexpr int32_t kWindowsGridSize = 7 * 9 * 4;
// A grid index is red*36 + green*4 + blue over the level tables, so 46 picks red 42, green 63 and
// blue 170 out of 252 grid colours.
constexpr int32_t kWindowsGridStart = 1 * 36 + 2 * 4 + 2;  // (42, 63, 170)

// Only the three colour channels are compared; the fourth byte plays no part.
constexpr bool IsWindowsStatic(const PaletteEntry& e) {
    for (int32_t i = 0; i < 10; ++i) {
        for (const PaletteEntry& s : {kWindowsStaticLow[i], kWindowsStaticHigh[i]}) {
            if (s.red == e.red && s.green == e.green && s.blue == e.blue) return true;
        }
    }
    return false;
}

constexpr LogicalPalette MakeWindowsPalette() {
    LogicalPalette palette;
    palette.count = kPaletteMaxEntries;
    for (int32_t i = 0; i < 10; ++i) {
        palette.entries[i] = kWindowsStaticLow[i];
        palette.entries[246 + i] = kWindowsStaticHigh[i];
    }
    for (int32_t i = 0; i < 6; ++i) palette.entries[kWindowsPaleFirst + i] = kWindowsPale[i];
    int32_t grid = kWindowsGridStart;
    // Slots 10..245 lie between the static ends, and at 212 the loop jumps to 218 past the pale
    // entries, so 230 slots take grid colours. The do loop always ends, since the grid holds
    // colours that are not static, such as (0, 0, 85).
    for (int32_t slot = 10; slot < 246; ++slot) {
        if (slot == kWindowsPaleFirst) slot += 6;
        PaletteEntry e{};
        do {
            e = PaletteEntry{kWindowsRedLevels[grid / 36], kWindowsGreenLevels[(grid / 4) % 9],
                             kWindowsBlueLevels[grid % 4], 0};
            // The walk wraps from index 251 back to 0, so colours before the start are used once
            // the end is passed.
            grid = (grid + 1) % kWindowsGridSize;
        } while (IsWindowsStatic(e));
        palette.entries[slot] = e;
    }
    return palette;
}

// Evaluated at compile time, so the pointers FixedPalette returns refer to static storage that
// lasts the whole program.
constexpr LogicalPalette kWebPalette = MakeWebPalette();
constexpr LogicalPalette kMacPalette = MakeMacPalette();
constexpr LogicalPalette kWindowsPalette = MakeWindowsPalette();

}  // namespace

const LogicalPalette* FixedPalette(int32_t choice) {
    switch (choice) {
    case kPaletteWeb: return &kWebPalette;
    case kPaletteWindows: return &kWindowsPalette;
    case kPaletteMac: return &kMacPalette;
    // kPaletteOptimised and any other value have no fixed palette.
    default: return nullptr;
    }
}
