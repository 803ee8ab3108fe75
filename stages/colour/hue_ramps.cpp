/*
 * Builds rows of hue-circle colours by packing each hue with a saturation and lightness part into
 * a colour word and decoding it with DecodeColourSpec. HueRampLine takes saturation and lightness
 * from its arguments; HueRampBlend takes them from a colour code and mixes each ring colour with
 * that code's own decoded colour.
 */
#include "stages/colour/hue_ramps.h"

#include "imagelib/colour_word.h"

namespace {

// The colour word of hue degrees over lowBits, the saturation (bits 8..15)
// and lightness (bits 0..7) part.
int32_t HueWord(int32_t hue, uint32_t lowBits) {
    return static_cast<int32_t>((static_cast<uint32_t>(hue + kColourSpecHueBase) << 16) + lowBits);
}

uint8_t NonZero(uint32_t channel) { return channel == 0 ? 1 : static_cast<uint8_t>(channel); }

}  // namespace

void HueRampLine(DibPixel* pixels, int32_t count, int32_t startHue, int32_t saturation, int32_t lightness) {
    if (pixels == nullptr) return;
    for (int32_t k = 0; k < count; ++k) {
        DibPixel& p = pixels[k];
        if (startHue < 0) {
            p.blue = p.green = p.red = 255;
            continue;
        }
        // Hues step by 360 / count degrees: with count 4 and startHue 30, record 1 gets (90 + 30 +
        // 360000) % 360 = 120. A count of 0 runs no step, so nothing is divided by it.
        const int32_t hue = (360 * k / count + startHue + 360000) % 360;
        const uint32_t low = static_cast<uint32_t>(lightness) + ((static_cast<uint32_t>(saturation) & 0xFFFFFFu) << 8);
        const uint32_t rgb = DecodeColourSpec(HueWord(hue, low));
        p.red = NonZero(rgb & 0xFF);
        p.green = NonZero((rgb >> 8) & 0xFF);
        p.blue = NonZero((rgb >> 16) & 0xFF);
    }
}

void HueRampBlend(DibPixel* pixels, int32_t count, int32_t colourCode, int32_t weight) {
    if (pixels == nullptr) return;
    // Weight is the ring colour's share in 1/256 steps: weight 50 gives r = 128, an even mix, and
    // weight 100 gives 256, the ring colour alone.
    const int32_t r = weight * 256 / 100;
    const uint32_t given = DecodeColourSpec(colourCode);
    const uint32_t low = static_cast<uint32_t>(colourCode) & 0xFFFFu;
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t ring = DecodeColourSpec(HueWord(360 * k / count, low));
        const auto mix = [&](int32_t shift) {
            const int32_t a = static_cast<int32_t>((ring >> shift) & 0xFF);
            const int32_t b = static_cast<int32_t>((given >> shift) & 0xFF);
            return static_cast<uint8_t>((r * a + (256 - r) * b) >> 8);
        };
        pixels[k].red = mix(0);
        pixels[k].green = mix(8);
        pixels[k].blue = mix(16);
    }
}
