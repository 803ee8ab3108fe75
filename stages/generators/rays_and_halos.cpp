/*
 * Paints two radial generators: a disc of coloured rays with a white centre and a dark rim, and a
 * halo of random spokes in a ring around a white core. Each registers as a stage when the engine
 * is not running. When running, it fills a stage table on the pass's first line and colours each
 * pixel from its distance and polar angle to the centre.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "stages/generators/colour_channels.h"
#include "stages/generators/generator_conventions.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr int32_t kRayLightness = 192;   // every ray hue is brought to this luminance
constexpr int32_t kHaloHues = 360;

using Channels = ColourChannels;

// Channel 2 is weighted as red and channel 0 as blue.
int32_t Luminance(const Channels& k) { return (299 * k.c[2] + 587 * k.c[1] + 114 * k.c[0]) / 1000; }

double Fraction(double t) { return t - std::trunc(t); }

}  // namespace

void CFilterEngine::BurstRays(int32_t radius, int32_t rays, int32_t baseHue, int32_t mix, int32_t variation) {
    // Fewer than one ray counts as one; a negative variation as none.
    const int32_t n = std::max(rays, 1);
    if (!running) {
        AddStage5(&CFilterEngine::BurstRays, 1, 1, 1, radius, rays, baseHue, mix, variation);
        // Line-local: paints its line from its position, with the ray
        // colours drawn as on the pass's first line. A table too large for
        // the stage scratch would sit in the run block the bands share.
        if (FitsStageScratch<Channels>(static_cast<size_t>(n))) MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t spread = std::max(variation, 0);
    Channels* table = StageTable<Channels>(*this, static_cast<size_t>(n));
    if (table == nullptr) return;
    if (firstLine) SetUpAsOnFirstLine([&] {
        const Channels base = DecodedChannels(HueCode(baseHue, 100, kNeutralLightness));
        for (int32_t i = 0; i < n; ++i) {
            Channels hue = DecodedChannels(HueCode(StepRandomSeed() % 360, 100, kNeutralLightness));
            // The lift adds one offset to all three channels to bring the hue to luminance 192;
            // clamping can leave it off that value.
            const int32_t lift = kRayLightness - Luminance(hue);
            Channels& ray = table[i];
            for (int32_t c = 0; c < 3; ++c) {
                hue.c[c] = std::clamp(hue.c[c] + lift, 0, 255);
                ray.c[c] = MixPercent(base.c[c], hue.c[c], mix);
            }
            const int32_t s1 = StepRandomSeed();
            const int32_t s2 = StepRandomSeed();
            const int32_t amount = s1 % (spread + 1) - spread + 100;
            const bool lighter = s2 % 10000 > 4999;
            for (int32_t c = 0; c < 3; ++c) {
                // Lighter rays move toward 255 and darker ones toward 0 by amount percent: channel
                // 155 at amount 80 becomes 175 or 124.
                ray.c[c] = lighter ? ((ray.c[c] - 255) * amount + 25500) / 100 : ray.c[c] * amount / 100;
            }
        }
    });
    const double k = InverseOrZero(radius * selection.radius * 0.01);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel* out = &outputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double q = (dx * k) * (dx * k) + (dy * k) * (dy * k);
        if (k == 0.0 || q >= 1.0) {
            WriteBackground(*this, out);
            continue;
        }
        const double r = std::sqrt(q);
        // The angle is turned by an eighth of a turn; the colours of sector.first and
        // sector.second are blended by sector.fraction.
        const SectorPosition sector = SectorOf(Fraction(PolarTurns(dx, dy) + 0.125), n);
        const double o = (1.0 - r) * 8.0;
        uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
        for (int32_t c = 0; c < 3; ++c) {
            const double colour = table[sector.first].c[c] * (1.0 - sector.fraction) +
                                  table[sector.second].c[c] * sector.fraction;
            // Inside an eighth of the radius (o ≥ 7) the colour blends toward white, reaching full
            // white within 0.025 of the radius.
            if (o >= 7.0) {
                const double w = std::min(1.0, (o - 7.0) * 1.25);
                bytes[c] = static_cast<uint8_t>(TruncToInt32(255.0 * w + colour * (1.0 - w)));
            } else {
                // Outside that, the colour fades by (o / 7)^4 to black at the rim.
                const double f = o / 7.0;
                bytes[c] = static_cast<uint8_t>(TruncToInt32(colour * (f * f) * (f * f)));
            }
        }
    }
}

void CFilterEngine::HaloRing(int32_t core, int32_t ring, int32_t density, int32_t intensity, int32_t colour) {
    if (!running) {
        AddStage5(&CFilterEngine::HaloRing, 1, 1, 1, core, ring, density, intensity, colour);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int64_t spokes = std::max<int64_t>(1, int64_t{ring} * density / 100);
    // The hue table (blue, green, red per hue), then start and inverse width per spoke.
    double* table = StageTable<double>(*this, static_cast<size_t>(3 * kHaloHues + 2 * spokes));
    if (table == nullptr) return;
    double* hues = table;
    double* spoke = table + 3 * kHaloHues;
    if (firstLine) {
        for (int64_t i = 0; i < spokes; ++i) {
            // Each spoke covers 2a of its sector, with a between 0.25 and 0.5, centred on the
            // sector's middle.
            const double a = (StepRandomSeed() % 2501 + 2500) * 0.0001;
            spoke[2 * i] = 0.5 - a;
            spoke[2 * i + 1] = 1.0 / (2.0 * a);
        }
        const int32_t first = (colour >> 16) - 360;
        for (int32_t h = 0; h < kHaloHues; ++h) {
            const Channels k = DecodedChannels(HueWithLowWord(PositiveHue(first + h), colour));
            for (int32_t c = 0; c < 3; ++c) hues[3 * h + c] = k.c[c];
        }
    }
    // rb is 200 / ring, so the halo's outer edge lies at rho = ring / 200; a ring or core below
    // 0.5 counts as 0.5.
    const double rb = 200.0 / std::max(static_cast<double>(ring), 0.5);
    const double ca = 25.0 / std::max(static_cast<double>(core), 0.5);
    const double d = intensity / 100.0;
    // Distances are fractions of the diagonal, so a corner lies at rho 0.5.
    const double invDiagonal =
        1.0 / std::sqrt(static_cast<double>(selection.width) * selection.width +
                        static_cast<double>(selection.height) * selection.height);
    const double n = static_cast<double>(spokes);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double v = (x - selection.halfWidth) * invDiagonal;
        const double w = (y - selection.halfHeight) * invDiagonal;
        const double rho = std::sqrt(v * v + w * w);
        double ringWeight = 0.0;
        if (ring != 0) {
            const double f = 1.0 - std::min(1.0, rho * rb);
            // The ring weight rises from 0 at f = 0 to 1 at f = 0.3, then falls back to 0 at f =
            // 0.6 and stays 0 inside that.
            ringWeight = f > 0.6 ? 0.0 : f >= 0.3 ? (0.6 - f) * 10.0 / 3.0 : f * 10.0 / 3.0;
        }
        double weight = 0.0;
        if (ringWeight != 0.0) {
            const double t = n * PolarTurns(v, w);
            // k is clamped for t at a whole turn; h is the pixel's place across spoke k, from 0 to
            // 1 inside it.
            const int64_t k = std::min(static_cast<int64_t>(t), spokes - 1);
            const double h = (t - static_cast<double>(k) - spoke[2 * k]) * spoke[2 * k + 1];
            if (h >= 0.0 && h <= 1.0) {
                const double z = std::min(h, 1.0 - h);
                const double e = 1.0 - 2.0 * z;
                // Weight is 1 at the spoke's middle and 0 at its sides, scaled by intensity
                // percent and the ring weight.
                weight = (1.0 - (e * e) * (e * e)) * d * ringWeight;
            }
        }
        const int32_t index = (3600000 - TruncToInt32(Fraction(rho) * rb * 390.0)) % kHaloHues;
        // kc reaches 1 at rho = core × ring / 5000; with core 0 it is 1 everywhere, so there is no
        // core.
        const double kc = core != 0 ? std::min(1.0, ca * rb * rho) : 1.0;
        const double g = 1.0 - kc;
        const double l = 1.0 - (g * g) * (g * g);
        // base is 255 at the centre and falls as (1 - kc)^4 to 0; l scales the ring colour down
        // inside the core.
        const double base = (1.0 - l) * 255.0;
        uint8_t* bytes = reinterpret_cast<uint8_t*>(&outputLine[i]);
        for (int32_t c = 0; c < 3; ++c) {
            bytes[c] = static_cast<uint8_t>(TruncToInt32(hues[3 * index + c] * l * weight + base));
        }
    }
}
