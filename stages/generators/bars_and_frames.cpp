/*
 * Paints three line-local patterns: colour bars in three rows, a coloured border frame around the
 * input with a half-strength band, and stripes coloured from a table of hues. Each entry point
 * registers its stage when the engine is not running and, once running, handles one line per call,
 * stepping x and y by stepX and stepY. Set-up that outlives a line, such as the frame colours or
 * the stripe table, is built on the first line and read on the rest.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/generators/colour_channels.h"
#include "stages/generators/generator_conventions.h"

namespace {

struct Bar {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
constexpr Bar kUpperBars[7] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                               {255, 0, 255},   {255, 0, 0},   {0, 0, 255}};
constexpr Bar kMiddleBars[7] = {{0, 0, 255}, {0, 0, 0}, {255, 0, 255}, {0, 0, 0},
                                {0, 255, 255}, {0, 0, 0}, {255, 255, 255}};
constexpr Bar kLowerBars[6] = {{64, 96, 160}, {255, 255, 255}, {96, 64, 192}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

struct FrameColours {
    DibPixel full;
    DibPixel half;
};
static_assert(FitsStageScratch<FrameColours>(1));

}  // namespace

void CFilterEngine::ColourBars() {
    if (!running) {
        AddStage0(&CFilterEngine::ColourBars, 1, 1, 1);
        // Line-local: paints its line from its position.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Rows split at 70 and 80 percent of the height. With h = 100, y below 70 uses the upper
        // bars, 70..79 the middle ones and the rest the lower six; x * count / w then picks the
        // column.
        const Bar* bars = y < h * 7 / 10 ? kUpperBars : y < h * 8 / 10 ? kMiddleBars : kLowerBars;
        const int32_t count = bars == kLowerBars ? 6 : 7;
        const Bar& bar = bars[x * count / w];
        DibPixel* out = &outputLine[i];
        out->blue = bar.blue;
        out->green = bar.green;
        out->red = bar.red;
        out->alpha = 255;
    }
}

void CFilterEngine::SimpleBorderFrame(int32_t width, int32_t bevel, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::SimpleBorderFrame, 1, 1, 1, width, bevel, colour);
        // Line-local: frames its own input line by position.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    FrameColours* colours = StageScratchAs<FrameColours>(*this);
    if (firstLine) {
        colours->full = DibPixel{};
        ColourCodeToPixel(&colours->full, colour);
        colours->half = colours->full;
        colours->half.blue = static_cast<uint8_t>(colours->full.blue / 2);
        colours->half.green = static_cast<uint8_t>(colours->full.green / 2);
        colours->half.red = static_cast<uint8_t>(colours->full.red / 2);
        colours->half.alpha = 255;
    }
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    // a is width percent of the shorter side and b is bevel percent of a. A 200 x 100 selection
    // with width 10 and bevel 50 gives a = 10, b = 5.
    const int32_t a = width * std::min(w, h) / 100;
    const int32_t b = bevel * a / 100;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        if (x >= a && x < w - a && y >= a && y < h - a) {
            outputLine[i] = inputLine[i];
        } else if (x < a + b || y < a + b || x >= w - a + b || y >= h - a + b) {
            outputLine[i] = colours->full;
        } else {
            outputLine[i] = colours->half;
        }
    }
}

void CFilterEngine::ColourStripes(int32_t period, int32_t hue, int32_t colour, int32_t measure) {
    if (!running) {
        AddStage4(&CFilterEngine::ColourStripes, 1, 1, 1, period, hue, colour, measure);
        // Line-local with a fixed hue (random hues are drawn on the first line): paints its line from its position.
        if ((hue >> 16) >= 360) MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t entries = selection.width + selection.height;
    DibPixel* table = StageTable<DibPixel>(*this, static_cast<size_t>(entries) + 1);
    if (table == nullptr) return;
    if (firstLine) {
        table[0] = DibPixel{};
        ColourCodeToPixel(&table[0], colour);
        const bool fixed = (hue >> 16) >= 360;
        for (int32_t j = 1; j <= entries; ++j) {
            // A random hue is drawn as 0..9999 scaled by 0.036 and truncated, giving 0..359. A
            // fixed hue keeps its hue plus 360 in the high word.
            const int32_t h = fixed ? (hue >> 16) - 360 : TruncToInt32((StepRandomSeed() % 10000) * 0.036);
            table[j] = DibPixel{};
            ColourCodeToPixel(&table[j], HueWithLowWord(h, hue));
        }
    }
    // A period below 1 counts as 1.
    const double p = std::max(period, 1);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        double f = x;
        // Measure 0, or any unknown value, stripes by x. Measure 3 stripes by distance from the
        // centre, 4 by the larger axis distance and 5 by their sum.
        switch (measure) {
            case 1: f = y; break;
            case 2: f = x + y; break;
            case 3: f = std::sqrt(dx * dx + dy * dy); break;
            case 4: f = std::max(std::fabs(dx), std::fabs(dy)); break;
            case 5: f = std::fabs(dx) + std::fabs(dy); break;
            default: break;
        }
        const int32_t k = TruncToInt32(f / p);
        // Even bands take the plain colour; odd band k takes hue entry 1 + k % entries.
        outputLine[i] = (k & 1) == 0 ? table[0] : table[1 + k % entries];
    }
}
