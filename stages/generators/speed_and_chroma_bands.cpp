/*
 * Two line stages whose set-up lives in the stage scratch. SpeedLines draws a table of random
 * streak strengths on the first line and then, for each pixel, blends the input toward a tint by a
 * ramp along an angle, the ramp scaled by the strength interpolated across it. ChromaShiftBands
 * keeps a band counter that every line counts down; whenever a band runs out, a new band of random
 * length starts and the chroma shift swaps sides. The shift of each line therefore depends on how
 * many lines came before it, so lines must run in pass order from a first line.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Strengths repeat every 1000 units of the across coordinate.
constexpr int32_t kStreakStrengths = 1000;

struct SpeedLineTable {
    DibPixel colour;
    double strength[kStreakStrengths];
};
static_assert(FitsStageScratch<SpeedLineTable>(1));

struct BandState {
    int32_t counter;
    int32_t toggle;
    int32_t length;
};
static_assert(FitsStageScratch<BandState>(1));

uint8_t ClampByte(double v) { return static_cast<uint8_t>(std::clamp(TruncToInt32(v), 0, 255)); }

}  // namespace

void CFilterEngine::SpeedLines(int32_t length, int32_t randomness, int32_t angle, int32_t colour) {
    if (!running) {
        AddStage4(&CFilterEngine::SpeedLines, 1, 1, 1, length, randomness, angle, colour);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    SpeedLineTable* table = StageScratchAs<SpeedLineTable>(*this);
    if (firstLine) {
        table->colour = DibPixel{};
        ColourCodeToPixel(&table->colour, colour);
        for (int32_t i = 0; i < kStreakStrengths; ++i) {
            // Each strength lies between 1 - randomness% and 1: randomness 50 gives values from
            // 0.5 up to 1.
            table->strength[i] = 1.0 - (StepRandomSeed() % 10000) * (randomness * 0.01) * 0.0001;
        }
    }
    // A centre set on the engine overrides the angle argument.
    const double degrees = centreSet != 0 ? centreAngle : AngleFrom360000Minus(angle);
    const double theta = degrees * kGeometryDegreesToRadians;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    const double invDiagonal = InverseOrZero(std::sqrt(hx * hx + hy * hy));
    // A length of 0 counts as 1.
    const double kl = 100.0 / (length == 0 ? 1 : length);
    const double reach = selection.height - 1;
    const DibPixel& tint = table->colour;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double px = x - hx;
        const double py = y - hy;
        // The 100000 offset keeps the across coordinate positive for ordinary positions, so
        // truncation works as a floor.
        const double across = (px * c - py * s) * kl + 100000.0;
        const int32_t k = TruncToInt32(across);
        const double f = across - k;
        const int32_t first = ((k % kStreakStrengths) + kStreakStrengths) % kStreakStrengths;
        // Linear interpolation between neighbouring strengths: across 100003.25 gives k = 100003,
        // first = 3 and f = 0.25, so strengths 3 and 4 are mixed 3 to 1.
        const double strength = (1.0 - f) * table->strength[first] + f * table->strength[(first + 1) % kStreakStrengths];
        const double along = c * py + s * px;
        // o is the input's share: 255 keeps the input and 0 gives the tint; it grows along the
        // angle over the half-diagonal and is scaled down by a weaker streak.
        const int32_t o = std::clamp(TruncToInt32((along + reach) * invDiagonal * strength * 255.0), 0, 255);
        const DibPixel& in = inputLine[i];
        DibPixel& out = outputLine[i];
        out.blue = static_cast<uint8_t>((o * in.blue + tint.blue * (255 - o)) / 255);
        out.green = static_cast<uint8_t>((o * in.green + tint.green * (255 - o)) / 255);
        out.red = static_cast<uint8_t>((o * in.red + tint.red * (255 - o)) / 255);
    }
}

void CFilterEngine::ChromaShiftBands(int32_t bandLength, int32_t amplitude) {
    if (!running) {
        AddStage2(&CFilterEngine::ChromaShiftBands, 1, 1, 1, bandLength, amplitude);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    BandState* state = StageScratchAs<BandState>(*this);
    // The counter starts at 0, so the first line opens a band at once.
    if (firstLine) *state = BandState{0, 0, 1};
    // Negative lengths count as 0.
    const int32_t half = std::max(bandLength, 0) / 2 + 1;
    // The counter goes down on every line; once its previous value is below 2, the side flips and
    // a new length between half and 2 * half - 1 is drawn, so a bandLength of 10 gives 6 to 11
    // lines.
    const int32_t old = state->counter--;
    if (old < 2) {
        state->toggle ^= 1;
        state->length = half + StepRandomSeed() % half;
        state->counter = state->length;
    }
    // The seed is stepped on every line, whether or not a band started.
    StepRandomSeed();
    // h runs from 1 toward 0 over a band, and l is its distance to the nearer end (at most 0.5),
    // so mw is 0 at band ends and 1 mid-band; h = 0.25 gives l = 0.25 and mw = 0.75.
    const double h = static_cast<double>(state->counter) / state->length;
    const double l = std::min(h, 1.0 - h);
    const double mw = 1.0 - (1.0 - 2.0 * l) * (1.0 - 2.0 * l);
    const double b = amplitude;
    const double q = b / 4.0;
    // The toggle swaps which of the two offsets follows mw and which follows 1 - mw, each shifted
    // by a quarter of the amplitude.
    const double offCr = state->toggle != 0 ? (1.0 - mw) * b - q : mw * b - q;
    const double offCb = state->toggle != 0 ? q - mw * b : q - (1.0 - mw) * b;
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& in = inputLine[i];
        // Luma and the two chroma differences in fixed-point coefficients out of 10000, converted
        // back to RGB after the offsets are added.
        const double y = (2990 * in.red + 5870 * in.green + 1140 * in.blue) * 0.0001;
        const double cr = (5000 * in.red - 4187 * in.green - 813 * in.blue) * 0.0001 + offCr;
        const double cb = (5000 * in.blue - 3316 * in.green - 1684 * in.red) * 0.0001 + offCb;
        DibPixel& out = outputLine[i];
        out.red = ClampByte(y + 1.402 * cr);
        out.blue = ClampByte(y + 1.7718 * cb - 0.0012 * cr);
        out.green = ClampByte(y - 0.3441 * cb - 0.7139 * cr);
    }
}
