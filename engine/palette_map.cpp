#include <algorithm>
#include <cstdint>

#include "engine/builtin_palettes.h"
#include "engine/filter_engine.h"

// The palette reduction step: every pixel of the output line goes to the
// nearest colour of a built-in palette, after optional colour noise, with
// shares of the palette colour's luminance and chroma and an overall amount.

namespace {

constexpr int32_t kNoiseRange = 10000;

int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }

}  // namespace

void CFilterEngine::PaletteMapStage(int32_t palette, int32_t amount, int32_t noise, int32_t lumaShare,
                                    int32_t chromaShare) {
    ColourChainState& chain = colourChain;
    if (firstLine) {
        chain.paletteCount = 0;
        const int32_t number = palette & 255;
        if (number >= 1 && number <= kBuiltinPaletteCount) {
            int32_t count = 0;
            for (const uint32_t word : kBuiltinPalettes[number - 1]) {
                if (count == kPaletteMaxEntries) break;
                DibPixel colour{};
                if (word < kPlainPaletteLimit) {
                    colour.red = static_cast<uint8_t>(word);
                    colour.green = static_cast<uint8_t>(word >> 8);
                    colour.blue = static_cast<uint8_t>(word >> 16);
                } else {
                    ColourCodeToPixel(&colour, static_cast<int32_t>(word));
                }
                chain.paletteRed[count] = colour.red;
                chain.paletteGreen[count] = colour.green;
                chain.paletteBlue[count] = colour.blue;
                chain.paletteLuma[count] = Luminance(colour.red, colour.green, colour.blue);
                ++count;
            }
            chain.paletteCount = count;
        }
    }
    const int32_t count = chain.paletteCount;
    if (count == 0) return;

    const int32_t mix = amount * 256 / 100;
    const int32_t* red = chain.paletteRed;
    const int32_t* green = chain.paletteGreen;
    const int32_t* blue = chain.paletteBlue;
    int32_t distance[kPaletteMaxEntries];
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const int32_t r = p.red, g = p.green, b = p.blue;
        const int32_t lp = Luminance(r, g, b);

        // Three random steps for every pixel, also at noise 0.
        auto noisy = [&](int32_t channel) {
            const int32_t n = (StepRandomSeed() % kNoiseRange) * 256 / kNoiseRange;
            return (channel * (100 - noise) + n * noise) / 100;
        };
        int32_t rn = noisy(r);
        int32_t gn = noisy(g);
        int32_t bn = noisy(b);
        // Moved to the pixel's own luminance, not clamped.
        const int32_t shift = lp - Luminance(rn, gn, bn);
        rn += shift;
        gn += shift;
        bn += shift;

        for (int32_t k = 0; k < count; ++k) {
            const int32_t db = bn - blue[k];
            const int32_t dg = gn - green[k];
            const int32_t dr = rn - red[k];
            distance[k] = db * db + dg * dg + dr * dr;
        }
        // Only a strictly smaller distance wins, so a tie keeps the earlier entry.
        int32_t best = kPaletteSearchStart;
        int32_t chosen = 0;
        for (int32_t k = 0; k < count; ++k) {
            if (distance[k] < best) {
                best = distance[k];
                chosen = k;
            }
        }

        const int32_t le = chain.paletteLuma[chosen];
        const int32_t base = (lp * (100 - lumaShare) + le * lumaShare) / 100;
        auto reduced = [&](int32_t entry, int32_t own) {
            return Clamp255(base + (chromaShare * (entry - le) + (100 - chromaShare) * (own - lp)) / 100);
        };
        p.red = static_cast<uint8_t>((reduced(red[chosen], r) * mix + r * (256 - mix)) >> 8);
        p.green = static_cast<uint8_t>((reduced(green[chosen], g) * mix + g * (256 - mix)) >> 8);
        p.blue = static_cast<uint8_t>((reduced(blue[chosen], b) * mix + b * (256 - mix)) >> 8);
    }
}
