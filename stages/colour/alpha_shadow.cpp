/*
 * Composites a line of the operand image over colours worked out from the input line. With a
 * negative angle the colours come from a per-level table; otherwise each pixel is shaded toward
 * white or black by how the direction of its alpha gradient sits against the light angle. A
 * 256-entry ramp turns alpha, or inverted alpha inside the shape, into a weight that can repeat in
 * bands. The tables live in stage scratch; they are built on the first line and read by every
 * later line.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/numeric.h"

// Shadows, glows and bevels painted from a blurred alpha line under or
// inside an operand image.

namespace {

constexpr double kDegreesToTurns = 0.002777777777777778;  // 1 / 360

struct AlphaShadowTables {
    DibPixel colours[256];
    double lightPhase;
    int32_t ramp[256];
};
static_assert(FitsStageScratch<AlphaShadowTables>(1));

// Level v pushed toward white (u > 0) or black (u < 0) by |u| / 255.
int32_t ShadeLevel(int32_t v, int32_t u) {
    // Example: v = 100 gives 255 for u = 255, 100 for u = 0 and 0 for u = -255.
    return u >= 0 ? (255 * u + (255 - u) * v) / 255 : ((255 + u) * v) / 255;
}

}  // namespace

void CFilterEngine::AlphaShadowGlow(int32_t strength, int32_t bands, int32_t angle, int32_t colour, int32_t inside,
                                    int32_t operand) {
    if (!running) {
        AddStage6(&CFilterEngine::AlphaShadowGlow, 1, 1, 1, strength, bands, angle, colour, inside, operand);
        // Line-local: reads its window and its own line of an image no pass writes.
        MarkLineLocal(1);
        return;
    }
    AlphaShadowTables& t = *StageScratchAs<AlphaShadowTables>(*this);
    if (firstLine) {
        t.lightPhase = angle * kDegreesToTurns;
        if (colour < 0) {
            // A negative colour selects a grey curve whose exponent is the low 16 bits over 100,
            // plus 1; exponent 1 is the identity, and larger exponents lift the darker levels.
            const double exponent = (colour & 0xFFFF) * 0.01 + 1;
            for (int32_t i = 0; i < 256; ++i) {
                const int32_t g = TruncToInt32((1 - std::pow(1 - i / 255.0, exponent)) * 255);
                t.colours[i].blue = t.colours[i].green = t.colours[i].red = static_cast<uint8_t>(g);
            }
        } else {
            DibPixel pixel{};
            ColourCodeToPixel(&pixel, colour);
            std::fill(t.colours, t.colours + 256, pixel);
        }
        // k steps by 2 * bands + 1 around 0..509 and folds to a triangle 0..255..0. With bands 0,
        // strength 100 and a negative angle, ramp[i] is i; a non-negative angle multiplies by 32,
        // so the ramp saturates from i = 8.
        const int32_t steep = angle >= 0 ? 32 : 1;
        int32_t k = 0;
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t triangle = 255 - std::abs(255 - k);
            t.ramp[i] = std::clamp(triangle * strength * steep / 100, 0, 255);
            k = (k + 2 * bands + 1) % 510;
        }
    }
    const DibInfo* from = operand == 0 ? &sourceImage : operand == 2 ? &auxImage2 : &auxImage1;
    DibPixel* o = scratchLine;
    ReadLineFrom(from, o);
    const DibPixel* q = inputLine;
    const DibPixel* above = window[kWindowCentre - 1];
    const DibPixel* below = window[kWindowCentre + 1];
    for (int32_t j = 0; j < lineLength; ++j) {
        int32_t c[3];
        if (angle < 0) {
            c[0] = t.colours[q[j].blue].blue;
            c[1] = t.colours[q[j].green].green;
            c[2] = t.colours[q[j].red].red;
        } else {
            const int32_t y = above[j].alpha - below[j].alpha;
            const int32_t x = q[j - 1].alpha - q[j + 1].alpha;
            const double phi = FractionOf(t.lightPhase + PolarTurnsUnwrapped(x, y));
            // phi lies in [0, 1); folding 510 * phi at 255 makes u run from -255 at phi 0 up to
            // 255 at phi 0.5 and back down.
            int32_t s = TruncToInt32(510 * phi);
            if (s > 255) s = 510 - s;
            const int32_t u = 2 * s - 255;
            c[0] = ShadeLevel(q[j].blue, u);
            c[1] = ShadeLevel(q[j].green, u);
            c[2] = ShadeLevel(q[j].red, u);
        }
        const DibPixel& op = o[j];
        const int32_t channels[3] = {op.blue, op.green, op.red};
        int32_t out[3];
        int32_t alpha;
        if (inside == 0) {
            // Outside, the operand covers c by its own alpha, and the ramp can only raise the
            // pixel's alpha where the operand is clear.
            const int32_t w = t.ramp[q[j].alpha];
            alpha = std::max<int32_t>(op.alpha, w);
            for (int32_t n = 0; n < 3; ++n) out[n] = (c[n] * (255 - op.alpha) + op.alpha * channels[n]) / 255;
        } else {
            // Inside, alphas below 128 count as 128, so the ramp index runs from 255 at a = 128 to
            // 0 at a = 255; the operand's alpha is kept.
            const int32_t a = std::max<int32_t>(q[j].alpha, 128);
            const int32_t w = t.ramp[(255 * (255 - a)) / 127];
            alpha = op.alpha;
            for (int32_t n = 0; n < 3; ++n) out[n] = (c[n] * w + (255 - w) * channels[n]) / 255;
        }
        outputLine[j].blue = static_cast<uint8_t>(out[0]);
        outputLine[j].green = static_cast<uint8_t>(out[1]);
        outputLine[j].red = static_cast<uint8_t>(out[2]);
        outputLine[j].alpha = static_cast<uint8_t>(alpha);
    }
}
