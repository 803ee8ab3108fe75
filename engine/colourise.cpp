/*
 * Recolours each output line through a 256-entry blue, green, red table that ColouriseStage builds
 * into colourChain.tintTable on the first line and reuses for every later line. The low byte of
 * mode picks both the table (11 to 17 a gradient, otherwise a tint of colours[0]) and the look-up
 * (1 to 10 an index derived from the channels, otherwise luminance mixed back by keep). A negative
 * keep then adds the engine's edge vectors.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"

// The colourise step: a 256-entry colour table, either a gradient through
// two to eight colours or one tint spread from black to white, and a
// look-up of every pixel by a value derived from it.

namespace {

constexpr int32_t kModeByteMask = 0xFF;
constexpr int32_t kGradientFirst = 11;
constexpr int32_t kGradientLast = 17;
constexpr uint32_t kGradientEnds = 0x80000000u;
constexpr int32_t kColourCount = 8;
constexpr uint32_t kWhite = 0xFFFFFFu;

uint8_t Channel(uint32_t word, int32_t shift) { return static_cast<uint8_t>((word >> shift) & 0xFF); }

void BuildGradient(ColourTable table, const int32_t* colours, int32_t mode) {
    // n = kind - 9, so kinds 11 to 17 give two to eight colours.
    const int32_t n = (mode & kModeByteMask) - 9;
    // With mode's top bit set, e = 1: stops[0] stays black from the zero initialiser and white
    // follows the n colours, so last = n + 1.
    const int32_t e = (static_cast<uint32_t>(mode) & kGradientEnds) != 0 ? 1 : 0;
    uint32_t stops[kColourCount + 2] = {};
    for (int32_t k = 0; k < kColourCount; ++k) stops[e + k] = DecodeColourSpec(colours[k]);
    stops[e + n] = kWhite;
    const int32_t last = n - 1 + 2 * e;
    for (int32_t i = 0; i < 256; ++i) {
        // Example: n = 3, e = 0, last = 2: i = 100 gives k = 0, x0 = 0, x1 = 127, t = 201, about
        // 79 percent stops[1] and 21 percent stops[0].
        const int32_t k = i * last / 255;
        const uint32_t lo = stops[k];
        const uint32_t hi = stops[std::min(k + 1, last)];
        const int32_t x0 = k * 255 / last;
        const int32_t x1 = (k + 1) * 255 / last;
        const int32_t t = ((i - x0) * 256) / (x1 - x0);
        for (int32_t c = 0; c < 3; ++c) {
            // Entry bytes are blue, green, red as in a pixel.
            const int32_t shift = 16 - 8 * c;
            table[i][c] = static_cast<uint8_t>((Channel(hi, shift) * t + Channel(lo, shift) * (256 - t)) >> 8);
        }
    }
}

void BuildTint(const CFilterEngine& engine, ColourTable table, int32_t colour) {
    const int32_t lightness = colour & 0xFF;
    const uint32_t tint = DecodeColourSpec((colour & ~0xFF) | kColourSpecNeutralLightness);
    const int32_t own[3] = {Channel(tint, 16), Channel(tint, 8), Channel(tint, 0)};
    const int32_t m = Luminance(own[2], own[1], own[0]);
    // Lightness 50 gives s = 0 and o = i; 0 or 100 give s = 256 and o is the curve applied twice;
    // 75 gives s = 128, an even mix of the two.
    const int32_t s = std::abs(lightness - 50) * 256 / 50;
    const uint8_t* curve = engine.curveTable[lightness < 50 ? kCurveSquare : kCurveInverseSquare];
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t v = curve[curve[i]];
        const int32_t o = (i * (256 - s) + v * s) >> 8;
        for (int32_t c = 0; c < 3; ++c) {
            int32_t value;
            // m is the tint's luminance: a level equal to m gives the tint itself, lower levels
            // scale it to black at 0, higher ones blend it toward white at 255.
            if (o == m) {
                value = own[c];
            } else if (o < m) {
                value = own[c] * o / m;
            } else {
                // Lightness beyond 100 bends past white; a white tint stays white.
                value = m == 255 ? 255 : ((255 - o) * own[c] + (o - m) * 255) / (255 - m);
            }
            table[i][c] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
}

// Indices stay 0 to 255 for modes 1 to 10, the only ones ColouriseLine passes; other modes give
// -1.
int32_t LookupIndex(int32_t mode, const DibPixel& p) {
    const int32_t r = p.red;
    const int32_t g = p.green;
    const int32_t b = p.blue;
    switch (mode) {
        case 1: return r;
        case 2: return g;
        case 3: return b;
        case 4: return std::min({r, g, b});
        case 5: return (std::max({r, g, b}) + std::min({r, g, b})) >> 1;
        case 6: return std::max({r, g, b});
        case 7: return (r + g + b) / 3;
        case 8: return std::max({r, g, b}) - std::min({r, g, b});
        case 9: return std::clamp(TruncToInt32(0.0001 * (5000 * b - 3316 * g - 1684 * r) + 127.5), 0, 255);
        case 10: return std::clamp(TruncToInt32(0.0001 * (5000 * r - 4187 * g - 813 * b) + 127.5), 0, 255);
        default: return -1;
    }
}

}  // namespace

void CFilterEngine::BuildColouriseTable(ColourTable table, const int32_t* colours, int32_t mode) {
    const int32_t kind = mode & kModeByteMask;
    if (kind >= kGradientFirst && kind <= kGradientLast) {
        BuildGradient(table, colours, mode);
    } else {
        // Any mode outside 11 to 17 gets a tint built from colours[0] alone.
        BuildTint(*this, table, colours[0]);
    }
}

void CFilterEngine::ColouriseLine(const ColourTable table, int32_t mode, int32_t keep) {
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t kind = mode & kModeByteMask;
    if (kind >= 1 && kind <= 10) {
        for (int32_t i = 0; i < lineLength; ++i) {
            DibPixel& p = outputLine[i];
            const uint8_t* entry = table[LookupIndex(kind, p)];
            p.blue = entry[0];
            p.green = entry[1];
            p.red = entry[2];
        }
    } else {
        // Example: keep 0 gives w = 0 (entry alone), 50 gives 128, 100 gives 256 (pixel
        // unchanged).
        const int32_t w = std::clamp(keep, 0, 100) * 256 / 100;
        for (int32_t i = 0; i < lineLength; ++i) {
            DibPixel& p = outputLine[i];
            const uint8_t* entry = table[Luminance(p.red, p.green, p.blue)];
            p.blue = static_cast<uint8_t>((entry[0] * (256 - w) + p.blue * w) >> 8);
            p.green = static_cast<uint8_t>((entry[1] * (256 - w) + p.green * w) >> 8);
            p.red = static_cast<uint8_t>((entry[2] * (256 - w) + p.red * w) >> 8);
        }
    }
    // Only a negative keep (which the luminance branch mixes as 0) adds the combined edge value to
    // each channel, clamped.
    if (keep >= 0 || edgeVectors == nullptr) return;
    const EdgeVector* vectors = reinterpret_cast<const EdgeVector*>(edgeVectors);
    for (int32_t i = 0; i < lineLength; ++i) {
        const int32_t e = vectors[i].combined;
        DibPixel& p = outputLine[i];
        p.blue = static_cast<uint8_t>(std::clamp(p.blue + e, 0, 255));
        p.green = static_cast<uint8_t>(std::clamp(p.green + e, 0, 255));
        p.red = static_cast<uint8_t>(std::clamp(p.red + e, 0, 255));
    }
}

void CFilterEngine::ColouriseStage(const int32_t* colours, int32_t mode, int32_t keep) {
    if (!running) return;
    if (firstLine) BuildColouriseTable(colourChain.tintTable, colours, mode);
    ColouriseLine(colourChain.tintTable, mode, keep);
}
