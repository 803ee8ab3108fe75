#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/builtin_palettes.h"
#include "engine/compose_call.h"
#include "engine/filter_engine.h"

// The palette reduction step: every pixel of the output line goes to the
// nearest colour of a built-in palette, after optional colour noise, with
// shares of the palette colour's luminance and chroma and an overall amount.

namespace {

constexpr int32_t kNoiseRange = 10000;
// Within this noise every channel difference of the search fits 16 bits.
constexpr int32_t kPairedSearchNoise = 1000;

// Index of the first entry with the smallest squared distance to (r, g, b),
// taking only distances below the search start; entry 0 when none is.
int32_t NearestEntry(const ColourChainState& chain, int32_t count, int32_t r, int32_t g, int32_t b) {
    int32_t best = kPaletteSearchStart;
    int32_t chosen = 0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t db = b - chain.paletteBlue[k];
        const int32_t dg = g - chain.paletteGreen[k];
        const int32_t dr = r - chain.paletteRed[k];
        const int32_t distance = db * db + dg * dg + dr * dr;
        if (distance < best) {
            best = distance;
            chosen = k;
        }
    }
    return chosen;
}

#if defined(__SSE2__)
// The same search four entries at a time, for channels whose differences
// from every entry fit 16 bits. Lane j sees entries j, j + 4, ... in order
// and keeps its first smallest; the lanes then give the smallest distance
// at the smallest index, which is the entry the plain search finds.
int32_t NearestEntryPaired(const ColourChainState& chain, int32_t count, int32_t r, int32_t g, int32_t b) {
    const __m128i blueGreen = _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(g) << 16) |
                                                                  (static_cast<uint32_t>(b) & 0xFFFFu)));
    const __m128i redZero = _mm_set1_epi32(r & 0xFFFF);
    __m128i best = _mm_set1_epi32(kPaletteSearchStart);
    __m128i chosen = _mm_setzero_si128();
    __m128i index = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    for (int32_t k = 0; k < count; k += 4) {
        const __m128i d1 =
            _mm_sub_epi16(blueGreen, _mm_load_si128(reinterpret_cast<const __m128i*>(chain.paletteBlueGreen + 2 * k)));
        const __m128i d2 =
            _mm_sub_epi16(redZero, _mm_load_si128(reinterpret_cast<const __m128i*>(chain.paletteRedZero + 2 * k)));
        __m128i distance = _mm_add_epi32(_mm_madd_epi16(d1, d1), _mm_madd_epi16(d2, d2));
        distance = _mm_or_si128(distance, _mm_load_si128(reinterpret_cast<const __m128i*>(chain.paletteUnused + k)));
        const __m128i smaller = _mm_cmplt_epi32(distance, best);
        best = _mm_or_si128(_mm_and_si128(smaller, distance), _mm_andnot_si128(smaller, best));
        chosen = _mm_or_si128(_mm_and_si128(smaller, index), _mm_andnot_si128(smaller, chosen));
        index = _mm_add_epi32(index, four);
    }
    alignas(16) int32_t lanesBest[4];
    alignas(16) int32_t lanesChosen[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanesBest), best);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanesChosen), chosen);
    int32_t result = lanesChosen[0];
    int32_t resultBest = lanesBest[0];
    for (int32_t j = 1; j < 4; ++j) {
        if (lanesBest[j] < resultBest || (lanesBest[j] == resultBest && lanesChosen[j] < result)) {
            resultBest = lanesBest[j];
            result = lanesChosen[j];
        }
    }
    return result;
}
#endif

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
                if (count == kBuiltinPaletteMaxEntries) break;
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
            for (int32_t k = 0; k < kBuiltinPaletteMaxEntries; ++k) {
                const bool used = k < count;
                chain.paletteBlueGreen[2 * k] = static_cast<int16_t>(used ? chain.paletteBlue[k] : 0);
                chain.paletteBlueGreen[2 * k + 1] = static_cast<int16_t>(used ? chain.paletteGreen[k] : 0);
                chain.paletteRedZero[2 * k] = static_cast<int16_t>(used ? chain.paletteRed[k] : 0);
                chain.paletteRedZero[2 * k + 1] = 0;
                chain.paletteUnused[k] = used ? 0 : 0x7FFFFFFF;
            }
        }
    }
    const int32_t count = chain.paletteCount;
    if (count == 0) return;

    const int32_t mix = amount * 256 / 100;
    const int32_t* red = chain.paletteRed;
    const int32_t* green = chain.paletteGreen;
    const int32_t* blue = chain.paletteBlue;
    const bool paired = noise >= -kPairedSearchNoise && noise <= kPairedSearchNoise;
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

#if defined(__SSE2__)
        const int32_t chosen =
            paired ? NearestEntryPaired(chain, count, rn, gn, bn) : NearestEntry(chain, count, rn, gn, bn);
#else
        const int32_t chosen = NearestEntry(chain, count, rn, gn, bn);
#endif

        const int32_t le = chain.paletteLuma[chosen];
        const int32_t base = (lp * (100 - lumaShare) + le * lumaShare) / 100;
        auto reduced = [&](int32_t entry, int32_t own) {
            return ComposeClamp(base + (chromaShare * (entry - le) + (100 - chromaShare) * (own - lp)) / 100);
        };
        p.red = static_cast<uint8_t>((reduced(red[chosen], r) * mix + r * (256 - mix)) >> 8);
        p.green = static_cast<uint8_t>((reduced(green[chosen], g) * mix + g * (256 - mix)) >> 8);
        p.blue = static_cast<uint8_t>((reduced(blue[chosen], b) * mix + b * (256 - mix)) >> 8);
    }
}
