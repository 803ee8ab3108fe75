/*
 * Generates line patterns from random tables that are filled only on the pass's first line. One
 * pattern is a ramp whose length along each line follows a random walk; the other is sparse streak
 * lines whose level wanders. Both methods register as stages when not running, and each line reads
 * the tables by its index lineX + lineY.
 */
#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/colour/hue_ramps.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/hue_ramp_tables.h"

namespace {

constexpr int32_t kRaggedSteps = 1024;  // the random walk has one value more
constexpr int32_t kStreakSlots = 100;

}  // namespace

void CFilterEngine::RaggedColumnRamp(int32_t length, int32_t colour, int32_t weight) {
    if (!running) {
        AddStage3(&CFilterEngine::RaggedColumnRamp, 1, 1, 1, length, colour, weight);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0 || lineCount <= 0) return;
    const RampWithRecords<double> table = RampTable<double>(*this, kRaggedSteps + 1);
    if (table.ramp == nullptr) return;
    double* q = table.records;
    const int32_t n = lineLength;
    if (firstLine) {
        HueRampBlend(table.ramp, kHueRampEntries, colour, weight);
        const double toEnd = alongRows != 0 ? (selection.width - 1) - centreX : (selection.height - 1) - centreY;
        // The walk starts at the centre-to-far-edge distance per pixel of line and takes 1024
        // random steps scaled by 0.0001.
        q[0] = toEnd / n;
        for (int32_t i = 0; i < kRaggedSteps; ++i) q[i + 1] = q[i] + (StepRandomSeed() % 2001 - 1000) * 0.0001;
    }
    const int32_t d = lineX + lineY;
    const double e = static_cast<double>(d) / lineCount * kRaggedSteps;
    const int32_t k = std::clamp(TruncToInt32(e), 0, kRaggedSteps - 1);
    const double f = e - k;
    const DibPixel& hue = table.ramp[(d * 720 / lineCount) % kHueRampEntries];
    // Ramp length in pixels: walk value × line length × length percent.
    const int32_t ramp = TruncToInt32(((1.0 - f) * q[k] + f * q[k + 1]) * n * length * 0.01);
    for (int32_t i = 0; i < n; ++i) {
        DibPixel* out = &outputLine[i];
        if (ramp < 1) {
            WriteBackground(*this, out);
            continue;
        }
        // o climbs to 255 at the line's last pixel; with ramp 100, the pixel 50 from the end gets
        // 128.
        const int32_t o = std::max(0, 255 - (n - 1 - i) * 255 / ramp);
        out->blue = static_cast<uint8_t>(DoubleSCurve(*this, OverlayBlend(o, hue.blue)));
        out->green = static_cast<uint8_t>(DoubleSCurve(*this, OverlayBlend(o, hue.green)));
        out->red = static_cast<uint8_t>(DoubleSCurve(*this, OverlayBlend(o, hue.red)));
    }
}

void CFilterEngine::FlickerStreakLines(int32_t lines, int32_t colour, int32_t weight) {
    if (!running) {
        AddStage3(&CFilterEngine::FlickerStreakLines, 1, 1, 1, lines, colour, weight);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0 || lineCount <= 0) return;
    const RampWithRecords<int32_t> table = RampTable<int32_t>(*this, static_cast<size_t>(lineCount));
    if (table.ramp == nullptr) return;
    int32_t* level = table.records;
    if (firstLine) {
        HueRampBlend(table.ramp, kHueRampEntries, colour, weight);
        int32_t slots[kStreakSlots];
        RandomPermutation(slots, kStreakSlots);
        std::fill(level, level + lineCount, 0);
        // There are a hundred slots: more streak lines than that count as 100.
        const int32_t n = std::clamp(lines, 0, kStreakSlots);
        for (int32_t i = 0; i < n; ++i) {
            // Slot s falls on line s × lineCount / 100, so with fewer than 100 lines two slots can
            // share one; draws 0 to 9999 give levels 1 to 127.
            level[slots[i] * lineCount / kStreakSlots] = TruncToInt32((StepRandomSeed() % 10000) * 0.0127) + 1;
        }
    }
    const int32_t index = lineX + lineY;
    int32_t v = index < lineCount ? level[index] : 0;
    int32_t h = TruncToInt32((StepRandomSeed() % 10000) * 0.036);
    for (int32_t i = 0; i < lineLength; ++i, ++h) {
        DibPixel* out = &outputLine[i];
        if (v == 0) {
            WriteBackground(*this, out);
            continue;
        }
        // For draws 0 to 20000 the level moves by -10 to 10 per pixel; once it reaches 0, the rest
        // of the line is background.
        v += (StepRandomSeed() % 20001 - 10000) / 1000;
        const int32_t folded = FoldIntoByte(v);
        const DibPixel& hue = table.ramp[h % kHueRampEntries];
        out->blue = static_cast<uint8_t>(hue.blue * folded / 255);
        out->green = static_cast<uint8_t>(hue.green * folded / 255);
        out->red = static_cast<uint8_t>(hue.red * folded / 255);
    }
}
