#pragma once
// Character art: the glyph table of the character set, rendered once per
// point size and pitch by the engine's glyph rasteriser.

#include <cstdint>
#include <string_view>

#include "engine/glyph_rasteriser.h"

// The character set in table order, the full-width space first.
constexpr std::string_view kAsciiArtCharacters =
    "\u3000;:|!%&'()-=^~@`+*,./?_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int32_t kAsciiArtCharacterCount = 85;

// Clears the table, records the point size and pitch, then renders every
// character of the set. Without a rasteriser, or when it has no face, the
// table stays cleared with no glyph.
void BuildAsciiGlyphTable(AsciiGlyphTable& table, GlyphRasteriser* rasteriser, int32_t pointSize,
                          int32_t fixedPitch);
