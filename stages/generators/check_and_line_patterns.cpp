/*
 * Paints generator lines from pixel position alone: a three-tone check, a stripe mask that keeps
 * or clears the input, coloured grid lines and a grey fold-crease pattern. Each stage method,
 * called while not running, queues itself with its arguments and marks itself line-local. When
 * running, it walks its output line from (lineX, lineY) in steps of (stepX, stepY). Per-run
 * values, the check tones in stage scratch and the grid colour in the average fields, are set on
 * the first line and read on every later one. StripeKeeps is the position test behind the stripe
 * mask.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/line_patterns.h"

namespace {

// Kept in stage scratch between lines; the index is the count of odd cell coordinates, so 0, 1 or
// 2.
struct CheckTones {
    DibPixel tone[3];  // even cells, single-odd cells, double-odd cells
};
static_assert(FitsStageScratch<CheckTones>(1));

// The colour word with its low byte, the lightness of an encoded colour,
// replaced.
int32_t WithLightness(int32_t colour, int32_t lightness) {
    // Example: colour 0x00123480 with lightness 200 gives 0x001234C8; only the low byte of
    // lightness is used.
    return static_cast<int32_t>((static_cast<uint32_t>(colour) & ~0xFFu) | (static_cast<uint32_t>(lightness) & 0xFFu));
}

// The fraction of a double (negative for negative values).
double Fraction(double t) { return t - std::trunc(t); }

// v mod p in 32-bit arithmetic, for the diagonal stripes' biased sums.
int32_t Wrapped(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

bool StripeKeeps(int32_t type, int32_t width, int32_t period, int32_t x, int32_t y) {
    // bias is a multiple of period while 65536 * period fits in 32 bits, so it leaves the residue
    // alone but keeps x - y from going negative, where a negative remainder would always pass the
    // < width test; e.g. period 10, x 3, y 7: 655360 + 3 - 7 = 655356, % 10 = 6.
    const int32_t bias = Wrapped(int64_t{65536} * period);
    const bool rows = y % period < width;
    const bool columns = x % period < width;
    const bool rising = Wrapped(int64_t{bias} + x + y) % period < width;
    const bool falling = Wrapped(int64_t{bias} + x - y) % period < width;
    switch (type) {
        case kStripeRows:
            return rows;
        case kStripeColumns:
            return columns;
        case kStripeRising:
            return rising;
        case kStripeFalling:
            return falling;
        case kStripeCross:
            return rows || columns;
        case kStripeDiagonalCross:
            return falling || rising;
        // Any other type keeps every pixel.
        default:
            return true;
    }
}

void CFilterEngine::ThreeToneCheck(int32_t size, int32_t colour) {
    if (!running) {
        AddStage2(&CFilterEngine::ThreeToneCheck, 1, 1, 1, size, colour);
        // Line-local: paints its line from its position; the tones depend on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    CheckTones* tones = StageScratchAs<CheckTones>(*this);
    if (firstLine) {
        const int32_t lightness = colour & 0xFF;
        tones->tone[0] = DibPixel{};
        tones->tone[1] = DibPixel{};
        tones->tone[2] = DibPixel{};
        ColourCodeToPixel(&tones->tone[0], colour);
        // Tone 1 takes the lightness (40 L + 6000) / 100 and tone 2 takes (10 L + 9000) / 100; for
        // L = 50 these are 80 and 95.
        ColourCodeToPixel(&tones->tone[1], WithLightness(colour, (40 * lightness + 6000) / 100));
        ColourCodeToPixel(&tones->tone[2], WithLightness(colour, (10 * lightness + 9000) / 100));
    }
    // Cells are at least one pixel.
    const int32_t cell = std::max(size, 1);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Example: x / cell odd and y / cell even picks tone 1; both odd picks tone 2.
        const DibPixel& tone = tones->tone[(y / cell) % 2 + (x / cell) % 2];
        WriteColour(&outputLine[i], tone);
        outputLine[i].alpha = tone.alpha;
    }
}

void CFilterEngine::StripeAlphaMask(int32_t type, int32_t width, int32_t gap) {
    if (!running) {
        AddStage3(&CFilterEngine::StripeAlphaMask, 1, 1, 1, type, width, gap);
        // Line-local: keeps or clears its own input line by position.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int32_t period = width + gap;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // A period of 0 has no stripes to test: the input stays.
        const bool keep = period == 0 || StripeKeeps(type, width, period, x, y);
        outputLine[i] = keep ? inputLine[i] : backgroundPixel;
    }
}

void CFilterEngine::ColourGridLines(int32_t period, int32_t width, int32_t colour, int32_t vertical,
                                    int32_t horizontal) {
    if (!running) {
        AddStage5(&CFilterEngine::ColourGridLines, 1, 1, 1, period, width, colour, vertical, horizontal);
        // Line-local: paints its line from its position; the line colour depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    if (firstLine) {
        DibPixel line{};
        ColourCodeToPixel(&line, colour);
        averageBlue = line.blue;
        averageGreen = line.green;
        averageRed = line.red;
    }
    // width is read as a percentage of a cell when period < 0, and -period is then the number of
    // cells across the selection.
    const double cellShare = width / 100.0;
    const int32_t cells = period < 0 ? -period : 0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        bool onLine = false;
        if (period > 0) {
            // With a positive period, a pixel is on a line when its column or row lies in the
            // first width pixels of a period.
            onLine = (vertical != 0 && x % period < width) || (horizontal != 0 && y % period < width);
        } else if (period < 0) {
            // Example: 4 cells over a width of 400 and x 150 give 1.5, fraction 0.5, on a line
            // only if width exceeds 50.
            const double fx = Fraction(static_cast<double>(cells) * x / selection.width);
            const double fy = Fraction(static_cast<double>(cells) * y / selection.height);
            onLine = (vertical != 0 && fx < cellShare) || (horizontal != 0 && fy < cellShare);
        }
        // A period of 0 draws no line.
        if (onLine) {
            outputLine[i].blue = averageBlue;
            outputLine[i].green = averageGreen;
            outputLine[i].red = averageRed;
            outputLine[i].alpha = 255;
        } else {
            outputLine[i] = backgroundPixel;
        }
    }
}

void CFilterEngine::PaperFoldCreases(int32_t foldsAcross, int32_t foldsDown) {
    if (!running) {
        AddStage2(&CFilterEngine::PaperFoldCreases, 1, 1, 1, foldsAcross, foldsDown);
        // Line-local: paints its line from its position.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // fx and fy are 1 on a crease and 0 midway between creases; the 16th power keeps high near
        // 0 except right beside a crease.
        const double fx = std::fabs(2.0 * Fraction(static_cast<double>(foldsAcross) * x / selection.width) - 1.0);
        const double fy = std::fabs(2.0 * Fraction(static_cast<double>(foldsDown) * y / selection.height) - 1.0);
        const double high = std::pow(std::max(fx, fy), 16.0);
        const double low = std::pow(1.0 - std::min(fx, fy), 16.0);
        // Traced: mid-panel (fx = fy = 0) gives 96 + 32 + 32 = 160; on one crease away from the
        // other (fx 1, fy 0) gives 128; where two creases cross (both 1) gives 96.
        WriteGrey(&outputLine[i], 96 + TruncToInt32(32.0 * (1.0 - high)) + TruncToInt32(32.0 * low));
    }
}
