/*
 * Paints rainbow-coloured shapes line by line: a rotated elliptical double ring, randomly placed
 * arcs, and a radial tint of the input. Called while the engine is not running, each method
 * registers itself as a stage and returns. When running, it takes its ramp table and fills the
 * ramp and any records on the pass's first line. It then walks the line from lineX, lineY by
 * stepX, stepY, deriving each pixel from its position.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/colour/hue_ramps.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/hue_ramp_tables.h"

namespace {

// The ramp of a colour word: hue from its high word, saturation and
// lightness from its low bytes.
void RampOfCode(DibPixel* ramp, int32_t code) {
    // The hue is the high word less 360, so a high word of 480 starts the ramp at hue 120; the
    // next byte is the saturation and the low byte the lightness.
    HueRampLine(ramp, kHueRampEntries, (code >> 16) - 360, (code >> 8) & 0xFF, code & 0xFF);
}

double Fraction(double t) { return t - std::trunc(t); }

// One rainbow arc: its rotation, its offset and its inverse size.
struct ArcRecord {
    double sine;
    double cosine;
    double xo;
    double yo;
    double inverseSize;  // 0: an arc of no size, which paints nothing
};

constexpr int32_t kVignetteLargestSteps = 1000 + 20 * 100;

}  // namespace

// Screens two concentric elliptical bands of the ramp onto the background; radius is a percentage
// of the selection radius and aspect a percentage that stretches the v axis.
void CFilterEngine::RainbowRingGlint(int32_t radius, int32_t aspect, int32_t angle, int32_t colour) {
    if (!running) {
        AddStage4(&CFilterEngine::RainbowRingGlint, 1, 1, 1, radius, aspect, angle, colour);
        // Line-local: paints its line from its position; the ramp depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const RampWithRecords<int32_t> table = RampTable<int32_t>(*this, 0);
    if (table.ramp == nullptr) return;
    if (firstLine) RampOfCode(table.ramp, colour);
    const Rotation r = RotationOf(AngleFrom36000Minus(angle));
    // Radii below 1 count as 1; a zero aspect or a one-pixel side paints background.
    const double k = InverseOrZero(std::max(radius, 1) * 0.01 * selection.radius);
    const double across = aspect > 0 ? k * 100.0 / aspect : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel* out = &outputLine[i];
        WriteBackground(*this, out);
        if (across == 0.0) continue;
        const ShapeOffsets o = RotateOffsets(r, x - centreX, y - centreY);
        const double a = k * o.u;
        const double t = across * o.v;
        const double b = std::sqrt(a * a + t * t);
        if (b > 1.0) continue;
        // Only the outer half of each half-radius paints: f is at least 0.5 for b in [0.25, 0.5)
        // and in [0.75, 1), giving two bands.
        const double f = Fraction(2.0 * b);
        if (f < 0.5) continue;
        const DibPixel& hue = table.ramp[TruncToInt32(f * kHueRampEntries) % kHueRampEntries];
        // The fade falls linearly with |a| across the outer band, and in a sawtooth of period 0.5
        // in |a| across the inner one.
        const double fade = TruncToInt32(2.0 * b) != 0 ? 1.0 - std::fabs(a) : 1.0 - Fraction(2.0 * std::fabs(a));
        double g = (f - 0.5) * 2.0;
        if (g >= 0.5) g = 1.0 - g;
        // g peaks at 0.5 mid-band and is 0 at the band edges, so with fade 1 the middle gives h =
        // 1 and the edges give h = 0.
        const double s = 1.0 - fade * fade * 2.0 * g;
        const double h = 1.0 - s * s;
        out->blue = static_cast<uint8_t>(ScreenBlend(out->blue, TruncToInt32(h * hue.blue)));
        out->green = static_cast<uint8_t>(ScreenBlend(out->green, TruncToInt32(h * hue.green)));
        out->red = static_cast<uint8_t>(ScreenBlend(out->red, TruncToInt32(h * hue.red)));
    }
}

void CFilterEngine::RainbowArcs(int32_t size, int32_t smallest, int32_t arcs, int32_t opacity) {
    if (!running) {
        AddStage4(&CFilterEngine::RainbowArcs, 1, 1, 1, size, smallest, arcs, opacity);
        // Line-local: paints its line from its position, with the arcs drawn
        // as on the pass's first line. A table too large for the stage
        // scratch would sit in the run block the bands share.
        if (RampTableFitsScratch<ArcRecord>(static_cast<size_t>(std::max(arcs, 0)))) MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t n = std::max(arcs, 0);
    const RampWithRecords<ArcRecord> table = RampTable<ArcRecord>(*this, static_cast<size_t>(n));
    if (table.ramp == nullptr) return;
    if (firstLine) SetUpAsOnFirstLine([&] {
        const double g = size / 100.0;
        // Arc sizes run from smallest percent of size up to size, as fractions of the longer half
        // side, floored at 0.005; size 50 and smallest 20 give 0.1 to 0.5.
        const double l = std::max(g * smallest / 100.0, 0.005);
        for (int32_t i = 0; i < n; ++i) {
            ArcRecord& arc = table.records[i];
            const Rotation r = RotationOf(StepRandomSeed() % 360);
            arc.sine = r.sine;
            arc.cosine = r.cosine;
            arc.xo = (StepRandomSeed() % 201 - 100) * 0.01;
            arc.yo = (StepRandomSeed() % 201 - 100) * 0.01;
            arc.inverseSize = InverseOrZero(l + (StepRandomSeed() % 101) * (g - l) * 0.01);
        }
        HueRampLine(table.ramp, kHueRampEntries, 0, 100, kNeutralLightness);
    });
    const int32_t w8 = opacity * 256 / 100;
    // The longer half side; a single pixel has none and paints background.
    const double inverseSide = InverseOrZero(std::max(selection.halfWidth, selection.halfHeight));
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel* out = &outputLine[i];
        if (inverseSide == 0.0) {
            WriteBackground(*this, out);
            continue;
        }
        const double o = (x - centreX) * inverseSide;
        const double t = (y - centreY) * inverseSide;
        int32_t sum[3] = {0, 0, 0};
        for (int32_t j = 0; j < n; ++j) {
            const ArcRecord& arc = table.records[j];
            if (arc.inverseSize == 0.0) continue;
            const double ax = arc.inverseSize * (arc.xo + o);
            const double ay = arc.inverseSize * (arc.yo + t);
            // e runs along the arc's rotated axis, and the perpendicular offset is widened by (e +
            // 3) × 2.5: five times at e = -1 and ten times at e = 1, so the shape narrows toward
            // positive e.
            const double e = arc.cosine * ay + arc.sine * ax;
            const double across = (arc.cosine * ax - arc.sine * ay) * (e + 3.0) * 2.5;
            const double a = across * across + e * e;
            if (a >= 1.0) continue;
            const DibPixel& hue = table.ramp[(360000 - TruncToInt32(-360.0 * e)) % kHueRampEntries];
            const int32_t gw = 256 - TruncToInt32(256.0 * a);
            const int32_t channel[3] = {hue.blue, hue.green, hue.red};
            for (int32_t c = 0; c < 3; ++c) {
                // Each arc screens its weighted colour onto the running sum, and the result is
                // mixed with the old sum by w8, so later arcs lie over earlier ones and opacity 0
                // leaves the sum unchanged.
                sum[c] = (ScreenBlend(sum[c], (gw * channel[c]) >> 8) * w8 + sum[c] * (256 - w8)) >> 8;
            }
        }
        out->blue = static_cast<uint8_t>(sum[0]);
        out->green = static_cast<uint8_t>(sum[1]);
        out->red = static_cast<uint8_t>(sum[2]);
    }
}

void CFilterEngine::RainbowVignette(int32_t amount, int32_t colour) {
    if (!running) {
        AddStage2(&CFilterEngine::RainbowVignette, 1, 1, 1, amount, colour);
        // Line-local: tints its own input line by position; the ramp depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int32_t steps = 1000 + 20 * std::clamp(amount, 0, 100);
    const RampWithRecords<int32_t> table = RampTable<int32_t>(*this, kVignetteLargestSteps + 1);
    if (table.ramp == nullptr) return;
    int32_t* q = table.records;
    if (firstLine) {
        for (int32_t i = 0; i <= steps; ++i) {
            // A square-root curve from 0 to 1440: with 1000 steps, index 250 gives 720.
            q[i] = TruncToInt32(std::sqrt(static_cast<double>(i) / steps) * 1440.0);
        }
        RampOfCode(table.ramp, colour);
    }
    const int32_t lastColumn = std::max(selection.width - 1, 1);
    const int32_t lastRow = std::max(selection.height - 1, 1);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const int32_t e = x * 512 / lastColumn - 256;
        const int32_t f = y * 512 / lastRow - 256;
        // The squared distance in 256ths reaches 512 at a corner, below the smallest steps, so a
        // larger amount lowers d there: 1030 at amount 0, 594 at amount 100.
        const int32_t d = q[std::min(steps, (e * e + f * f) >> 8)];
        const DibPixel& hue = table.ramp[d % kHueRampEntries];
        const DibPixel& in = inputLine[i];
        const int32_t u = Luminance(in.red, in.green, in.blue);
        const int32_t v = Luminance(hue.red, hue.green, hue.blue);
        const auto tint = [&](int32_t input, int32_t ramp) {
            // Keeps the input's luminance u and moves the input's offset from grey toward the
            // ramp's offset from its own luminance v by d / 1440; at the centre d is 0 and the
            // input passes unchanged.
            return static_cast<uint8_t>(std::clamp(u + ((input - u) * (1440 - d) + d * (ramp - v)) / 1440, 0, 255));
        };
        DibPixel& out = outputLine[i];
        out.blue = tint(in.blue, hue.blue);
        out.green = tint(in.green, hue.green);
        out.red = tint(in.red, hue.red);
    }
}
