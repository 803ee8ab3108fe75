#pragma once
// The built-in palettes of the palette reduction step.

#include <cstdint>
#include <span>

#include "engine/colour_chain_state.h"

// Palette n (1..30) is entry n - 1. A word below kPlainPaletteLimit is a
// plain colour 0x00BBGGRR; any other is a colour specification word.
constexpr uint32_t kPlainPaletteLimit = 0x1000000u;
extern const std::span<const uint32_t> kBuiltinPalettes[kBuiltinPaletteCount];
