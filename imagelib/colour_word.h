#pragma once
// The colour specification word: one 32-bit value in which filters, the
// engine and the brush window pass a colour, either as plain RGB or as hue,
// saturation and lightness.
//
// Layout: -1 is black. A word whose high 16 bits, read as a signed number,
// are at most 0x00FF is a plain colour 0x00BBGGRR (red in the low byte), as
// are all other negative words. Any other word is encoded: bits 16..31 hold
// the hue in degrees plus 360 (256..359: no hue, a neutral grey), bits 8..15
// the saturation 0..100 (more counts as 100), bits 0..7 the lightness (50
// neutral, 0 black, 100 and more white).

#include <cstdint>

constexpr int32_t kColourSpecBlack = -1;
constexpr int32_t kColourSpecPlainLimit = 0x00FF;  // highest high half of a plain word
constexpr int32_t kColourSpecHueBase = 360;        // encoded hue = degrees + 360
constexpr int32_t kColourSpecMaxSaturation = 100;
constexpr int32_t kColourSpecNeutralLightness = 50;

// Returns the colour of a word as 0x00BBGGRR.
uint32_t DecodeColourSpec(int32_t word);
