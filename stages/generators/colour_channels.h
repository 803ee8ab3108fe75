#pragma once
// Colour words split into channels, and hues kept on the circle, for the
// generators that build colour tables from colour specification words.

#include <cstdint>

#include "imagelib/colour_word.h"

// Blue, green and red of a decoded colour 0x00BBGGRR.
struct ColourChannels {
    int32_t c[3];
};
inline ColourChannels ChannelsOf(uint32_t colour) {
    return {{static_cast<int32_t>((colour >> 16) & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
             static_cast<int32_t>(colour & 0xFF)}};
}
inline ColourChannels DecodedChannels(int32_t word) { return ChannelsOf(DecodeColourSpec(word)); }

// v on the hue circle 0..359.
constexpr int32_t PositiveHue(int32_t v) { return ((v % 360) + 360) % 360; }

// The colour word of hue with the saturation and lightness of the low word
// of another word.
constexpr int32_t HueWithLowWord(int32_t hue, int32_t word) {
    return static_cast<int32_t>((static_cast<uint32_t>(360 + hue) << 16) | (static_cast<uint32_t>(word) & 0xFFFFu));
}
