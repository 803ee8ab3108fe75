#pragma once
// The fixed palettes of the colour-reduction commands: Web (216 colours),
// Windows (256, the system's twenty static colours around a colour grid) and
// Mac (256).

#include <cstdint>

#include "imagelib/logical_palette.h"

// Palette choices of ReduceToPalette.
constexpr int32_t kPaletteOptimised = 0;
constexpr int32_t kPaletteWeb = 1;
constexpr int32_t kPaletteWindows = 2;
constexpr int32_t kPaletteMac = 3;

// The fixed palette of a choice (kPaletteWeb..kPaletteMac), or nullptr.
const LogicalPalette* FixedPalette(int32_t choice);
