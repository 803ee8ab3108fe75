/*
 * Paints one or two crossed light bars round the selection centre, coloured from a hue ramp and
 * lit by an optional tinted glow. Not running, the call only queues itself as a line-local stage;
 * running, each call fills the current output line. The ramp and the tint share one table that the
 * first line fills and later lines only read.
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

// Inverse line widths by width index 1..5.
constexpr double kLineWidths[] = {64.0, 48.0, 32.0, 16.0, 8.0};

struct LineColour {
    double c[3];  // blue, green, red
};

}  // namespace

void CFilterEngine::CrossLightLines(int32_t mode, int32_t size, int32_t width, int32_t angle, int32_t rampHue,
                                    int32_t colourHue, int32_t glow) {
    if (!running) {
        AddStage7(&CFilterEngine::CrossLightLines, 1, 1, 1, mode, size, width, angle, rampHue, colourHue, glow);
        // Line-local: paints its line from its position; the ramp depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The line colour sits after the ramp: blue, green, red.
    const RampWithRecords<int32_t> table = RampTable<int32_t>(*this, 3);
    if (table.ramp == nullptr) return;
    int32_t* colour = table.records;
    if (firstLine) {
        HueRampLine(table.ramp, kHueRampEntries, rampHue, 100, kNeutralLightness);
        // A negative hue is white.
        DibPixel tint{};
        ColourCodeToPixel(&tint, colourHue < 0 ? HueCode(0, 100, 100) : HueCode(colourHue, 100, kNeutralLightness));
        colour[0] = tint.blue;
        colour[1] = tint.green;
        colour[2] = tint.red;
        // With a real hue each ramp entry moves halfway to the tint: ramp blue 200 and tint blue
        // 100 give 150.
        if (colourHue >= 0) {
            for (int32_t i = 0; i < kHueRampEntries; ++i) {
                DibPixel& p = table.ramp[i];
                p.blue = static_cast<uint8_t>((p.blue + tint.blue) >> 1);
                p.green = static_cast<uint8_t>((p.green + tint.green) >> 1);
                p.red = static_cast<uint8_t>((p.red + tint.red) >> 1);
            }
        }
    }
    // A zero size or a one-pixel side paints background.
    const double k = InverseOrZero(size * 0.01 * selection.radius);
    const Rotation directions[2] = {RotationOf(AngleFrom36000Minus(angle)), RotationOf(AngleFrom36000Minus(angle - 45))};
    // Width 1 picks factor 64, the thinnest bar, and width 5 picks 8; other widths clamp to these
    // ends.
    const double w = kLineWidths[std::clamp(width - 1, 0, 4)];
    // Glow 50 gives a factor of 2, so the glow ends half a scaled unit from the centre.
    const double glowFactor = 100.0 / std::max(glow, 1);
    const int32_t shown = mode >= 2 ? 2 : 1;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel* out = &outputLine[i];
        if (k == 0.0) {
            WriteBackground(*this, out);
            continue;
        }
        const double dx = x - centreX;
        const double dy = y - centreY;
        double glowRadius = 0.0;
        LineColour lines[2] = {};
        for (int32_t d = 0; d < shown; ++d) {
            const Rotation& r = directions[d];
            const double u = (r.cosine * dx - r.sine * dy) * k;
            const double v = (r.cosine * dy + r.sine * dx) * k;
            // Each bar is an ellipse w times thinner across than along, ending where the scaled
            // length reaches 1; p2 is the perpendicular bar, absent in mode 0.
            const double p1 = std::max(0.0, 1.0 - std::sqrt(u * u + (w * v) * (w * v)));
            const double p2 = mode == 0 ? 0.0 : std::max(0.0, 1.0 - std::sqrt((w * u) * (w * u) + v * v));
            const double dark = (1.0 - p1) * (1.0 - p2);
            // p1 of 0.5 alone gives dark 0.5 and l = 1 - 0.0625 = 0.9375, so the light stays high
            // well into a bar's edge.
            const double l = 1.0 - (dark * dark) * (dark * dark);
            if (d == 0) glowRadius = std::sqrt(u * u + (mode == 0 ? 4.0 * v * v : v * v));
            // The ramp index wraps every scaled unit of this square distance, while p clamped to 1
            // fades from white at the centre to the ramp colour.
            double p = std::max(std::fabs(u), std::fabs(v));
            const DibPixel& hue = table.ramp[TruncToInt32(std::fmod(p * kHueRampEntries, kHueRampEntries))];
            p = std::min(p, 1.0);
            const int32_t ramp[3] = {hue.blue, hue.green, hue.red};
            for (int32_t c = 0; c < 3; ++c) lines[d].c[c] = TruncToInt32((ramp[c] * p + 255.0 * (1.0 - p)) * l);
        }
        int32_t result[3];
        // With one direction lines[1] stays zero, so only lines[0] shows.
        for (int32_t c = 0; c < 3; ++c) result[c] = static_cast<int32_t>(std::max(lines[0].c[c], lines[1].c[c]));
        const double g = glowRadius * glowFactor;
        if (glow != 0 && g <= 1.0) {
            for (int32_t c = 0; c < 3; ++c) result[c] = std::max(result[c], TruncToInt32(colour[c] * (1.0 - g)));
        }
        out->blue = static_cast<uint8_t>(result[0]);
        out->green = static_cast<uint8_t>(result[1]);
        out->red = static_cast<uint8_t>(result[2]);
    }
}
