/*
 * Two generator stages paint rings of colour, one output line per call. While the engine is not
 * running, each stage registers itself with its arguments. It also marks itself line-local when
 * its ring table fits the stage scratch, and for the ellipse rings only when random turns are off.
 * While running, on the pass's first line each stage fills a table of RingRecord entries
 * (rotation, colour and, for thin rings, axis factors); every later line reads that table back
 * without rebuilding it. Each pixel of the line is then tested against every ring in the table:
 * the ellipse rings keep the brightest weighted colour per channel, and the thin rings are
 * screen-blended one after another.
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

namespace {

// One ring: its rotation, its colour and (thin rings) its axis factors.
struct RingRecord {
    // Sine of the ring's turn; with cosine it rotates a pixel's offset from the centre into the
    // ring's own axes.
    double sine;
    double cosine;
    // Inverse axis lengths of a thin ring in pixels; only RandomThinRings sets fx and fy.
    double fx;
    double fy;
    double colour[3];  // blue, green, red; 0..1 for the ellipse rings, 0..255 for the thin rings
};

}  // namespace

// Concentric ellipse rings whose turns and hues fan out evenly over spread. With 3 rings and
// spread 20, ring offsets m are -10, 0 and 10: each ring is turned by m degrees, unless random is
// set, and its hue moves by -2m. Each ring covers 0.75 to 1.0 of its scaled radius with a
// triangular brightness profile.
void CFilterEngine::RotatedEllipseRings(int32_t radius, int32_t aspect, int32_t angle, int32_t spread, int32_t rings,
                                        int32_t colour, int32_t random) {
    if (!running) {
        AddStage7(&CFilterEngine::RotatedEllipseRings, 1, 1, 1, radius, aspect, angle, spread, rings, colour, random);
        // Line-local without random turns, while its ring table fits the stage scratch: paints its line from its
        // position.
        if (random == 0 && FitsStageScratch<RingRecord>(static_cast<size_t>(std::max(rings, 1)))) MarkLineLocal(1);
        // Registration ends here; everything below runs only while the engine is running.
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // A negative ring count acts as zero, which paints every reachable pixel black.
    const int32_t n = std::max(rings, 0);
    // At least one record is requested, so a zero count still gets a table; the loops below run to
    // n and read none of it.
    RingRecord* table = StageTable<RingRecord>(*this, static_cast<size_t>(std::max(n, 1)));
    if (table == nullptr) return;
    if (firstLine) {
        // The divisor is never below 1, so one ring does not divide by zero: n = 1 gives m = -0.5
        // * spread, and n = 5 gives i / 4 running 0, 0.25 and so on up to 1.
        const double divisor = std::max(n, 2) - 1;
        for (int32_t i = 0; i < n; ++i) {
            // m runs from -spread/2 for the first ring to +spread/2 for the last.
            const double m = (i / divisor - 0.5) * spread;
            // The hue is the high word of colour, less twice m truncated, plus angle, plus 36000.
            // For example m = -10 subtracts -20, raising the hue by 20.
            const int32_t hue = PositiveHue((colour >> 16) - TruncToInt32(-2.0 * m) + angle + 36000);
            const ColourChannels k = DecodedChannels(HueWithLowWord(hue, colour));
            RingRecord& r = table[i];
            // Colours are stored as 0..1 fractions so that the band weight w can scale them
            // directly.
            for (int32_t c = 0; c < 3; ++c) r.colour[c] = k.c[c] / 255.0;
            // A random turn is a seed draw modulo 3600000 scaled to 0..359.9999 degrees; each ring
            // advances the seed once.
            const double turn = random != 0 ? (StepRandomSeed() % 3600000) * 0.0001 : m;
            // For example angle 90 and turn -10 give 35900, and fmod brings that to 260 degrees;
            // the next line lifts any negative remainder into 0..360.
            double degrees = std::fmod(static_cast<double>(36000 - angle) + turn, 360.0);
            if (degrees < 0.0) degrees += 360.0;
            r.sine = std::sin(degrees * kGeometryDegreesToRadians);
            r.cosine = std::cos(degrees * kGeometryDegreesToRadians);
        }
    }
    // A zero radius or aspect, or a one-pixel side, has no rings: background.
    const double e = aspect > 0 ? 100.0 / aspect : 0.0;
    // k turns pixel offsets into units of the ring radius, which is radius percent of
    // selection.radius.
    const double k = InverseOrZero(radius * selection.radius * 0.01);
    // Every ring lies within this distance of the centre.
    const double reach = radius * selection.radius * 0.01 * std::max(1.0, aspect / 100.0);
    // The squared reach is widened by a relative 1e-7 and an absolute 1e-9, so a pixel lying
    // exactly at the reach is not dropped by rounding.
    const double reach2 = reach * reach * 1.0000001 + 1e-9;
    int32_t x = lineX;
    int32_t y = lineY;
    // The line starts at (lineX, lineY) and moves by (stepX, stepY) per pixel, so it need not be
    // horizontal.
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel* out = &outputLine[i];
        if (e == 0.0 || k == 0.0) {
            WriteBackground(*this, out);
            continue;
        }
        const double dx = x - centreX;
        const double dy = y - centreY;
        double best[3] = {0.0, 0.0, 0.0};
        // Pixels beyond the reach skip the ring loop and come out black, because best stays zero.
        if (dx * dx + dy * dy <= reach2) {
            for (int32_t j = 0; j < n; ++j) {
                const RingRecord& r = table[j];
                // p and q are the pixel's offset rotated by the ring's turn and scaled by k, with
                // p also scaled by e; o is their squared length.
                const double p = (r.cosine * dy + r.sine * dx) * e * k;
                const double q = (r.cosine * dx - r.sine * dy) * k;
                const double o = p * p + q * q;
                // 0.5625 is 0.75 squared, so only the band from 0.75 to 1.0 of the radius counts.
                if (o < 0.5625 || o > 1.0) continue;
                // The weight is a triangle over the band: sqrt(o) = 0.875 gives w = 1, while 0.75
                // and 1.0 both give w = 0.
                const double w = 1.0 - std::fabs(((std::sqrt(o) - 0.75) * 4.0 - 0.5) * 2.0);
                // Where rings overlap, each channel keeps the largest weighted value rather than a
                // sum.
                for (int32_t c = 0; c < 3; ++c) best[c] = std::max(best[c], w * r.colour[c]);
            }
        }
        // Only the first three bytes of the pixel are written, in the order of the ring colour
        // (blue, green, red).
        uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
        for (int32_t c = 0; c < 3; ++c) bytes[c] = static_cast<uint8_t>(TruncToInt32(best[c] * 255.0));
    }
}

void CFilterEngine::RandomThinRings(int32_t rings, int32_t radius, int32_t aspect, int32_t angle) {
    if (!running) {
        AddStage4(&CFilterEngine::RandomThinRings, 1, 1, 1, rings, radius, aspect, angle);
        // Line-local: paints its line from its position, with the rings
        // drawn as on the pass's first line. A table too large for the stage
        // scratch would sit in the run block the bands share.
        if (FitsStageScratch<RingRecord>(static_cast<size_t>(std::max(rings, 1)))) MarkLineLocal(1);
        return;
    }
    // With no output line or an empty line there is nothing to paint.
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t n = std::max(rings, 0);
    // Radii below 1 count as 1.
    const double size = std::max(radius, 1) * 0.01 * selection.radius;
    RingRecord* table = StageTable<RingRecord>(*this, static_cast<size_t>(std::max(n, 1)));
    if (table == nullptr) return;
    if (firstLine) SetUpAsOnFirstLine([&] {
        for (int32_t i = 0; i < n; ++i) {
            RingRecord& r = table[i];
            // Each ring takes six seed draws in a fixed order (turn, fx, fy, red, green, blue), so
            // reordering them changes every ring for the same seed. A draw of 5000 maps to 180
            // degrees, less angle.
            const int32_t degrees = PositiveHue((StepRandomSeed() % 10000) * 360 / 10000 - angle + 36000);
            const Rotation rotation = RotationOf(degrees);
            r.sine = rotation.sine;
            r.cosine = rotation.cosine;
            // h is the inverse of ring i's radius: for n = 3 the radii are 0.4, 0.7 and 1.0 times
            // size. n is at least 1 inside the loop, so the division is defined.
            const double h = InverseOrZero((static_cast<double>(i + 1) / n * 0.9 + 0.1) * size);
            // fx and fy are h times independent factors from 1.0 to 1.4999, so each axis shrinks
            // by up to about a third.
            r.fx = (StepRandomSeed() % 5000 + 10000) * 0.0001 * h;
            r.fy = (StepRandomSeed() % 5000 + 10000) * 0.0001 * h;
            // draw * 256 / 10000 gives 0..255 in integers; the two truncated 0.0256 products below
            // give the same range.
            r.colour[2] = (StepRandomSeed() % 10000) * 256 / 10000;
            r.colour[1] = TruncToInt32((StepRandomSeed() % 10000) * 0.0256);
            r.colour[0] = TruncToInt32((StepRandomSeed() % 10000) * 0.0256);
        }
    });
    // aspect 50 leaves both factors at 1; aspect 100 gives mx 2 and my 0.5; aspect 0 gives mx 0.5
    // and my 2.
    const double mx = aspect > 50 ? 1.0 + (aspect - 50) * 0.02 : 1.0 - (50 - aspect) * 0.01;
    const double my = aspect > 50 ? 1.0 - (aspect - 50) * 0.01 : 1.0 + (50 - aspect) * 0.02;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel* out = &outputLine[i];
        // radius is clamped to at least 1, so size can only be zero or less through
        // selection.radius.
        if (size <= 0.0) {
            WriteBackground(*this, out);
            continue;
        }
        const double t = mx * (x - centreX);
        const double u = my * (y - centreY);
        int32_t sum[3] = {0, 0, 0};
        for (int32_t j = 0; j < n; ++j) {
            const RingRecord& r = table[j];
            // w and z are the stretched offset rotated and scaled per axis, and a is their squared
            // length; 0.9025 is 0.95 squared.
            const double w = r.fy * (r.sine * t + r.cosine * u);
            const double z = r.fx * (r.cosine * t - r.sine * u);
            const double a = w * w + z * z;
            if (a < 0.9025 || a > 1.0) continue;
            // b runs from -1 at the inner edge through 0 at 0.975 to 1 at the outer edge, so d is
            // 256 mid-band and 0 at both edges.
            const double b = (std::sqrt(a) - 0.975) * 40.0;
            const int32_t d = TruncToInt32((1.0 - (b * b) * (b * b)) * 256.0);
            for (int32_t c = 0; c < 3; ++c) {
                // Each ring's colour, scaled by d/256, is screen-blended into the running sum in
                // table order.
                sum[c] = ScreenBlend(sum[c], (d * static_cast<int32_t>(r.colour[c])) >> 8);
            }
        }
        uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
        for (int32_t c = 0; c < 3; ++c) bytes[c] = static_cast<uint8_t>(sum[c]);
    }
}
