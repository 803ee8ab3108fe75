// The image through parallel pipes, broken into shifted shards, waving like
// a flag, and moved by whole pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_constants.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Values worked out on a pass's first line and read on every later line: the rotation into the
// pipe frame and back, the phase offset, the pipes per column, the pipe width in pixels, and the
// share of a pipe that is not gap.
struct PipeSetup {
    double sine;
    double cosine;
    double backSine;
    double backCosine;
    double phase;
    double frequency;
    double period;
    double inside;
};

// Scales the channel by k/256 from black (flip 0), or from white (flip 255) by inverting before
// and after, then looks the result up in curve. For example, channel 200 with k 128 reads
// curve[100] unflipped, or curve[228] flipped.
uint8_t PipeShade(const uint8_t* curve, uint8_t channel, int32_t k, int32_t flip) {
    return curve[((((channel ^ flip) * k) >> 8) ^ flip) & 255];
}

}  // namespace

void CFilterEngine::PipeLensStage(int32_t pipes, int32_t gap, int32_t angle, int32_t phase) {
    if (!running) {
        AddStage4(&CFilterEngine::PipeLensStage, 1, 1, 1, pipes, gap, angle, phase);
        // Line-local: samples the source image; its set-up depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The scratch is filled only on the first line, so later lines rely on it keeping these values
    // for the whole pass.
    PipeSetup* setup = StageScratchAs<PipeSetup>(*this);
    static_assert(FitsStageScratch<PipeSetup>(1));
    if (firstLine) {
        // At least one pipe.
        const int32_t n = std::max(pipes, 1);
        // The large constant keeps theta positive so TruncFraction yields a turn share in [0, 1).
        // For example, angle 30 gives g ≈ 0.9167, so the forward turn is 330 degrees and the back
        // turn is 30 degrees; a set centre's angle is used instead.
        const double theta = centreSet != 0 ? centreAngle : 3600000.0 - angle;
        const double g = TruncFraction(theta / 360.0);
        const double forward = 360.0 * g * kGeometryDegreesToRadians;
        const double back = 360.0 * TruncFraction(1.0 - g) * kGeometryDegreesToRadians;
        setup->sine = std::sin(forward);
        setup->cosine = std::cos(forward);
        setup->backSine = std::sin(back);
        setup->backCosine = std::cos(back);
        // The phase shifts the pipes by hundredths of a pipe. The 10000 keeps the sum positive for
        // TruncFraction.
        setup->phase = 10000.0 - phase * 0.01;
        setup->frequency = n * selection.invLastColumn;
        setup->period = selection.lastColumn / n;
        // gap 20 leaves 0.8 of each pipe visible; gap 100 or more leaves only background.
        setup->inside = (100 - gap) * 0.01;
    }
    const PipeSetup s = *setup;
    const uint8_t* curve = curveTable[kCurveInverseS];
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dx = x - hx;
        const double dy = y - hy;
        // Rotates the pixel about the selection middle into the frame where pipes run along the
        // rotated y axis.
        const double xr = hx + dx * s.cosine - dy * s.sine;
        const double yr = hy + dy * s.cosine + dx * s.sine;
        // v is the position across the pipe, from -1 at one edge through 0 in the middle.
        const double v = 2.0 * (TruncFraction(xr * s.frequency + s.phase) - 0.5);
        // Pipes of no width leave only the gap.
        if (s.inside <= 0 || std::fabs(v) > s.inside) {
            out = backgroundPixel;
            continue;
        }
        const double w = v / s.inside;
        const double d = w * w;
        // Across the pipe the sample shifts by w·|w| pipe widths. Along it, the offset from the
        // middle is scaled by d, so a pipe's centre line samples the rotated middle row; the
        // position is then rotated back.
        const double xs = xr + w * std::fabs(w) * s.period - hx;
        const double ys = d * (yr - hy);
        const double sx = hx + xs * s.backCosine - ys * s.backSine;
        const double sy = hy + xs * s.backSine + ys * s.backCosine;
        SampleSelection(*this, sourceImage, FoldX(selection, sx), FoldY(selection, sy), &out);
        // u runs from 0 at the visible edge to 512 in the middle. Up to 256 the channel darkens by
        // u/256; beyond that it lightens toward white, with k falling from 256 to 32. For example,
        // d 0.75 halves each channel, and d 0 moves it seven-eighths toward white.
        const int32_t u = TruncToInt32((1.0 - d) * 512.0);
        const int32_t k = u <= 256 ? u : ((512 - u) * 224 >> 8) + 32;
        const int32_t flip = u <= 256 ? 0 : 255;
        out.blue = static_cast<uint8_t>(std::min(PipeShade(curve, out.blue, k, flip) + 16, 255));
        out.green = PipeShade(curve, out.green, k, flip);
        out.red = PipeShade(curve, out.red, k, flip);
        // With a gap, alpha drops sharply only close to the visible edge, reaching 0 where d is 1.
        out.alpha = gap >= 1 ? static_cast<uint8_t>(255 - TruncToInt32(std::pow(d, 32) * 255.0)) : 255;
    }
}

namespace {

// One sector entry per whole degree of angle.
constexpr int32_t kShatterDegrees = 360;

// A shard's whole-pixel shift, plus its hole radius (0.25..0.75) and its crack centre (1.0..1.5)
// with half-width (0.025..0.05), all in radii.
struct Shard {
    int32_t dx;
    int32_t dy;
    double hole;
    double crack;
    double crackHalf;
};

// The shard table, the degree table and the n + 1 borders, one block.
struct ShatterLayout {
    Shard* shards;
    int32_t* sectors;
    int32_t* borders;
};

// The shard and degree tables always take 360 entries each; only the borders grow with the shard
// count.
constexpr size_t kShatterFixedBytes = sizeof(Shard) * kShatterDegrees + sizeof(int32_t) * kShatterDegrees;
// The block of a shatter into `shards` shards (at least one).
size_t ShatterTableBytes(int32_t shards) {
    // n shards need n + 1 borders, counting fewer than one shard as one.
    return kShatterFixedBytes + sizeof(int32_t) * (static_cast<size_t>(std::max(shards, 1)) + 1);
}

int32_t ShatterDegree(double dx, double dy) {
    // The turn share plus an eighth of a turn is wrapped by TruncFraction, turned into whole
    // degrees, and clamped so it can always index the 360-entry table.
    return std::clamp(TruncToInt32(TruncFraction(PolarTurns(dx, dy) + 0.125) * 360.0), 0, kShatterDegrees - 1);
}

}  // namespace

void CFilterEngine::ShatterStage(int32_t shards, int32_t distance) {
    if (!running) {
        AddStage2(&CFilterEngine::ShatterStage, 1, 0, 1, shards, distance);
        // Line-local: samples the source image, which no pass writes, by
        // shards drawn as on the pass's first line. A table too large for
        // the stage scratch would sit in the run block the bands share.
        if (FitsStageScratch<uint8_t>(ShatterTableBytes(shards))) MarkSamplesImage(0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // At least one shard.
    const int32_t n = std::max(shards, 1);
    uint8_t* block = StageTable<uint8_t>(*this, ShatterTableBytes(shards));
    // Without a table, the line is left unwritten.
    if (block == nullptr) return;
    ShatterLayout t{reinterpret_cast<Shard*>(block),
                    reinterpret_cast<int32_t*>(block + sizeof(Shard) * kShatterDegrees),
                    reinterpret_cast<int32_t*>(block + kShatterFixedBytes)};
    // All random draws happen here in a fixed order, so the layout depends on the seed sequence.
    if (firstLine) SetUpAsOnFirstLine([&] {
        const double sector = 360.0 / n;
        t.borders[0] = 0;
        t.borders[n] = 360;
        for (int32_t i = 1; i < n; ++i)
            t.borders[i] = TruncToInt32(sector * (StepRandomSeed() % 6001 - 3000) * 0.0001 + i * sector);
        // The degree table reaches at most one shard per degree.
        const int32_t used = std::min(n, kShatterDegrees);
        const int32_t side = std::min(selection.width, selection.height);
        for (int32_t j = 0; j < used; ++j) {
            const int32_t length = StepRandomSeed() % 10001;
            // The shift is distance percent of a random share of the shorter side. For example,
            // side 400, length 5000 and distance 10 give 20 pixels.
            const int32_t shift = distance * (side * length / 10000) / 100;
            const double mid = (t.borders[j] + t.borders[j + 1]) / 2.0 * kGeometryDegreesToRadians;
            Shard& shard = t.shards[j];
            shard.dx = TruncToInt32(std::sin(mid) * shift);
            shard.dy = TruncToInt32(std::cos(mid) * shift);
            shard.hole = (StepRandomSeed() % 5001 + 2500) * 0.0001;
            shard.crack = (StepRandomSeed() % 5001 + 10000) * 0.0001;
            shard.crackHalf = (StepRandomSeed() % 251 + 250) * 0.0001;
        }
        int32_t current = 0;
        for (int32_t degree = 0; degree < kShatterDegrees; ++degree) {
            // current advances at most one shard per degree and stops at the last drawn shard, so
            // trailing degrees map to it.
            if (current < used - 1 && degree >= t.borders[current + 1]) ++current;
            t.sectors[degree] = current;
        }
    });
    const double k = selection.invRadius;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        // Pixels rejected below stay background.
        out = backgroundPixel;
        const double ddx = x - centreX;
        const double ddy = y - centreY;
        const int32_t j = t.sectors[ShatterDegree(ddx, ddy)];
        const Shard& shard = t.shards[j];
        // Averages the diamond distance and the round distance; for example, offset (3, 4) gives
        // (3 + 4 + 5) / 2 = 6 before scaling by the inverse radius.
        const double u = (std::fabs(ddx) + std::fabs(ddy) + std::sqrt(ddx * ddx + ddy * ddy)) / 2.0 * k;
        // The hole near the centre and the band around the crack stay background; the negated form
        // also rejects NaN.
        if (!(u >= shard.hole) || !(u < shard.crack - shard.crackHalf || u > shard.crack + shard.crackHalf)) continue;
        // The shifted position must fall in the same shard's sector, so no shard draws pixels from
        // across its border.
        if (t.sectors[ShatterDegree(ddx + shard.dx, ddy + shard.dy)] != j) continue;
        KeepPixel(*this, sourceImage, x + shard.dx, y + shard.dy, &out);
    }
}

void CFilterEngine::PixelShiftStage(int32_t shiftX, int32_t shiftY) {
    if (!running) {
        AddStage2(&CFilterEngine::PixelShiftStage, 1, 0, 1, shiftX, shiftY);
        // Line-local: reads its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    int32_t sx = shiftX;
    int32_t sy = shiftY;
    // A set centre replaces the arguments with the centre's offset from the selection middle. For
    // example, a centre 10 right of the middle moves the content 10 pixels right.
    if (centreSet != 0) {
        sx = TruncToInt32(centreX - selection.halfWidth);
        sy = TruncToInt32(centreY - selection.halfHeight);
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        // Reads one pixel per output position, using image coordinates rather than selection
        // coordinates.
        DibReadPixels(&sourceImage, lineImageX + i * stepX - sx, lineImageY + i * stepY - sy, DibRunWord(1, 1),
                      kRunRect, &outputLine[i]);
    }
}

namespace {

constexpr int32_t kFlagShades = 256;

// Kept in the table block after the shade and shift tables so later lines reuse it.
struct FlagSetup {
    double windX;
    double windY;
    double ripple;
};

// v + 0.5 away from 0 (0 stays 0), at most 1.
double AwayFromZero(double v) {
    const double moved = v > 0 ? v + 0.5 : v < 0 ? v - 0.5 : 0.0;
    return std::min(moved, 1.0);
}

// A coordinate's closeness to the selection edge: 0.25 on it, rising inward.
double EdgeRamp(double t) {
    // The ramp peaks at 1 in the middle. For example, t 0.1 gives 0.4, and t outside 0..1 gives
    // 0.25.
    const double a = (t < 0 || t > 1) ? 0.0 : std::min(t, 1.0 - t);
    return 1.5 * a + 0.25;
}

}  // namespace

void CFilterEngine::FlagWaveStage(int32_t waves, int32_t amplitude, int32_t depth, int32_t ripples, int32_t wind,
                                  int32_t brightness) {
    if (!running) {
        AddStage6(&CFilterEngine::FlagWaveStage, 1, 0, 1, waves, amplitude, depth, ripples, wind, brightness);
        // Line-local: samples the source image; its tables depend on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    // One block holds 256 shades, one shift per column, one shift per row, then the FlagSetup
    // measured in doubles.
    const size_t tableCount = kFlagShades + static_cast<size_t>(width) + static_cast<size_t>(height);
    double* tables = StageTable<double>(*this, tableCount + sizeof(FlagSetup) / sizeof(double));
    if (tables == nullptr) return;
    double* shades = tables;
    double* columnShift = shades + kFlagShades;
    double* rowShift = columnShift + width;
    FlagSetup* setup = reinterpret_cast<FlagSetup*>(tables + tableCount);
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    if (firstLine) {
        // Adding 360000 keeps the modulo non-negative for a negative wind.
        const double degrees = centreSet != 0 ? 360.0 - centreAngle : (wind + 360000) % 360;
        const double v = degrees * kGeometryDegreesToRadians;
        const double r = std::sqrt(hx * hx + hy * hy);
        // The wind point starts 10 diagonal half-lengths out and is pulled in to 1.5 half-extents
        // on its dominant axis. For example, 90 degrees on a 200×200 selection gives px 150.
        double px = std::sin(v) * 10.0 * r;
        double py = -std::cos(v) * 10.0 * r;
        const double g = std::max(std::fabs(px) * selection.invHalfWidth, std::fabs(py) * selection.invHalfHeight);
        if (g > 1.5) {
            px *= 1.5 / g;
            py *= 1.5 / g;
        }
        // k and l are the wind's horizontal and vertical shares, pushed half a step away from
        // zero. They weight the row and column shifts, so an axis with no wind component gets no
        // shift.
        const double k = AwayFromZero(px * selection.invHalfWidth);
        const double l = AwayFromZero(py * selection.invHalfHeight);
        setup->windX = px + hx;
        setup->windY = py + hy;
        // A selection of one pixel has no ripples.
        setup->ripple = r > 0 ? ripples * 0.1 / (2.0 * r) : 0.0;
        // Amplitude is a percentage of the shorter side.
        const int32_t a = amplitude * std::min(width, height) / 100;
        for (int32_t i = 0; i < width; ++i) {
            // The +1 keeps the phase positive, and the centre's column offsets the wave.
            const double u = TruncFraction(i * waves * selection.invLastColumn + 1.0 - centreX * selection.invLastColumn);
            columnShift[i] = (0.5 - SmoothWave(u) / 2.0) * a * l * 0.125;
        }
        for (int32_t j = 0; j < height; ++j) {
            const double u = TruncFraction(j * waves * selection.invLastRow + 1.0 - centreY * selection.invLastRow);
            rowShift[j] = (0.5 - SmoothWave(u) / 2.0) * a * k * 0.125;
        }
        for (int32_t s = 0; s < kFlagShades; ++s) {
            double shade;
            // The last quarter of the table falls as 1 - t². The rest adds a rising power to a
            // fading wave of three cycles.
            if (s > 191) {
                const double t = (s - 192) / 64.0;
                shade = 1.0 - t * t;
            } else {
                const double u = s / 192.0;
                shade = std::pow(u, 5) + (1.0 - u) * SmoothWave(TruncFraction(3.0 * u)) / 2.0;
            }
            // Depth 100 with shade 1 gives 0, the strongest shading.
            shades[s] = 256 - TruncToInt32(depth * shade * 2.56);
        }
    }
    const FlagSetup s = *setup;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        // Rows shift horizontally and columns shift vertically; x and y index the tables directly,
        // so they must lie within the selection.
        const double xs = x + rowShift[y];
        const double ys = y + columnShift[x];
        const double m = std::min(EdgeRamp(xs * selection.invLastColumn), EdgeRamp(ys * selection.invLastRow));
        const double dist = std::hypot(xs - s.windX, ys - s.windY);
        // The shade repeats every 1/ripple pixels of distance from the wind point. For example,
        // radius 100 with ripples 10 gives a period of 200.
        const int32_t index = std::clamp(TruncToInt32(TruncFraction(dist * s.ripple) * 256.0), 0, kFlagShades - 1);
        // The light stays within what a channel can move.
        const int32_t h = std::clamp(brightness - TruncToInt32((256 - shades[index]) * m), -256, 256);
        SampleSelection(*this, sourceImage, xs, ys, &out);
        auto light = [h](uint8_t c) {
            // A positive h blends toward white by h/256; a negative h scales the channel down by
            // (256 + h)/256.
            return static_cast<uint8_t>(h > 0 ? (c * (256 - h) + 255 * h) >> 8 : (c * (256 + h)) >> 8);
        };
        out.blue = light(out.blue);
        out.green = light(out.green);
        out.red = light(out.red);
    }
}
