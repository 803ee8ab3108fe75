/*
 * Converts a colour specification word to 0x00BBGGRR. Plain words pass through unchanged. Encoded
 * words take a colour from the hue ramp, which is pulled toward its luminance by the saturation
 * and then toward black or white by the lightness.
 */
#include "imagelib/colour_word.h"

#include <algorithm>
#include <cstdlib>

namespace {

// All three channels take this value for encoded hues below kColourSpecHueBase; a grey is its own
// luminance, so saturation leaves it unchanged.
constexpr int32_t kNoHueGrey = 128;
constexpr int32_t kHueSector = 60;  // degrees per sector of the hue ramp

// 1 when channel n of hue sector q is on its high plateau, else 0.
constexpr int32_t SectorHigh(int32_t q, int32_t n) { return ((q + n) % 6) / 3; }

}  // namespace

uint32_t DecodeColourSpec(int32_t word) {
    if (word == kColourSpecBlack) {
        return 0;
    }
    // Arithmetic shift: negative words have a negative high half and stay plain.
    const int32_t hue = word >> 16;
    if (hue <= kColourSpecPlainLimit) {
        return static_cast<uint32_t>(word);
    }
    const int32_t saturation = std::min((word >> 8) & 0xFF, kColourSpecMaxSaturation);
    const int32_t lightness = word & 0xFF;

    int32_t red = kNoHueGrey;
    int32_t green = kNoHueGrey;
    int32_t blue = kNoHueGrey;
    if (hue >= kColourSpecHueBase) {
        // Only q modulo 6 matters in SectorHigh, and r is the position within the sector. Example:
        // hue 420 (60 degrees) gives q 7, r 0, and so red 255, green 255, blue 0.
        const int32_t q = hue / kHueSector;
        const int32_t r = hue % kHueSector;
        const int32_t rest = kHueSector - r;
        red = (SectorHigh(q, 4) * rest + SectorHigh(q, 5) * r) * 255 / kHueSector;
        green = (SectorHigh(q, 2) * rest + SectorHigh(q, 3) * r) * 255 / kHueSector;
        blue = (SectorHigh(q, 1) * r + SectorHigh(q, 0) * rest) * 255 / kHueSector;
    }

    const int32_t luminance = (299 * red + 587 * green + 114 * blue) / 1000;
    // Example: red 255, green 0, blue 0 has luminance 76; saturation 50 gives red 165, green and
    // blue 38.
    red = luminance + (red - luminance) * saturation / 100;
    green = luminance + (green - luminance) * saturation / 100;
    blue = luminance + (blue - luminance) * saturation / 100;

    // k is the distance from neutral lightness, capped at 50, and the channels move k/50 of the
    // way to white above neutral or to black below it; lightness 75 turns 0 into 127.
    const int32_t k = std::min(std::abs(lightness - kColourSpecNeutralLightness), kColourSpecNeutralLightness);
    const int32_t white = lightness >= kColourSpecNeutralLightness ? 255 * k : 0;
    red = (red * (kColourSpecNeutralLightness - k) + white) / kColourSpecNeutralLightness;
    green = (green * (kColourSpecNeutralLightness - k) + white) / kColourSpecNeutralLightness;
    blue = (blue * (kColourSpecNeutralLightness - k) + white) / kColourSpecNeutralLightness;

    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}
