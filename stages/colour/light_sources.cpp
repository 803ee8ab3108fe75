/*
 * Paints four light effects straight into the output line, each pixel's value computed from its
 * position relative to a centre, turned by an angle and scaled to the selection. Each stage
 * registers itself when the engine is not running; when it runs, it builds its tables in stage
 * scratch on the first line and reads them on every later line. LightSourceGlow picks a spot,
 * point or ray shape by type over LightTables, RadialBeams uses BeamTables, and LightLeakRainbow
 * and AuroraCurtains share PaletteTables, which PaletteAt interpolates. Random values are drawn
 * during the first-line setup.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/numeric.h"
#include "stages/colour/hue_ramps.h"
#include "stages/colour/light_terms.h"

// Light painted into the output line by a closed formula of each pixel's
// position: spot, point and ray lights with a rainbow tint, beams spreading
// from the centre, a rainbow light leak and aurora curtains.

namespace {

constexpr int32_t kProfileSteps = 1000;
constexpr int32_t kMaxRays = 100;
constexpr int32_t kMaxBeams = 4096;

// rainbow holds 360 hue tints plus an untinted entry 360; profile is the falloff curve over
// kProfileSteps + 1 steps; rays holds rayCount random levels with the first repeated at the end.
struct LightTables {
    DibPixel rainbow[361];
    double profile[kProfileSteps + 1];
    double rays[kMaxRays + 1];
    int32_t rayCount;
    int32_t strength;     // B
    int32_t gain;         // G
    int32_t offset;       // O
    int32_t weights[3];   // blue, green, red
    int32_t hueShift;
    double centreX;
    double centreY;
    double sine;
    double cosine;
    double kx;
    double ky;
    double widening;
};
// Compilation fails if the table outgrows the stage scratch area.
static_assert(FitsStageScratch<LightTables>(1));

struct Beam {
    double sine;
    double cosine;
    double inverseWidth;
    int32_t colour[3];   // blue, green, red
};

struct BeamTables {
    Beam beams[kMaxBeams];
    int32_t count;
    double length;
};
static_assert(FitsStageScratch<BeamTables>(1));

void BuildLight(CFilterEngine& e, LightTables& t, int32_t type, int32_t size, int32_t spread, int32_t exponent,
                int32_t angle, int32_t rainbow, int32_t hue, int32_t gain, int32_t offset) {
    HueRampLine(t.rainbow, 360, 0, 100, 50);
    // Entry 360 is black, so a pixel that picks it gets its hue weights and no tint.
    t.rainbow[360] = DibPixel{0, 0, 0, 255, 0, 1};
    // Rainbow 100 gives strength 128, which the pixel loop applies to the tint in 1/256 steps.
    t.strength = rainbow * 128 / 100;
    // The high 16 bits of spread count the rays, kept within 2..kMaxRays: 0x50000 gives 5 rays.
    // The low 16 bits, q below, shape the light.
    t.rayCount = spread <= 0x1FFFF ? 2 : spread >= 0x650000 ? kMaxRays : spread >> 16;
    for (int32_t i = 0; i <= kProfileSteps; ++i) {
        const double c = 0.002 * i;
        // An S curve from 0 to 1 over c in 0..2, its halves meeting at 0.5 when c is 1: with
        // exponent 2, step 250 (c = 0.5) holds 0.125 and step 750 holds 0.875.
        t.profile[i] = c <= 1 ? 0.5 * std::pow(c, exponent) : 0.5 * (2 - std::pow(2 - c, exponent));
    }
    const double hx = e.selection.halfWidth;
    const double hy = e.selection.halfHeight;
    const double s = std::min(hx, hy);
    // The angle is negated into 0..359: angle 90 gives 270.
    double theta = ((360000 - angle) % 360 + 360) % 360;
    if (type == 1) {
        t.centreX = e.centreX;
        t.centreY = e.centreY;
    } else {
        t.centreX = hx;
        t.centreY = hy;
        // For the other types the light sits at the half sizes, and a centreSet of -1 takes the
        // engine's centreAngle in place of the argument angle.
        if (e.centreSet == -1) theta = e.centreAngle;
    }
    t.sine = std::sin(theta * kDegreesToRadians);
    t.cosine = std::cos(theta * kDegreesToRadians);
    // Size percent of the smaller half side maps to a distance of 1: with s = 200 and size 50,
    // scale is 10000 and k is 0.01, so 100 pixels maps to 1. A size below 0.5 counts as 0.5, and
    // an empty selection leaves k at 0.
    const double scale = s * std::max<double>(size, 0.5);
    const double k = scale != 0 ? 100 / scale : 0.0;
    const int32_t q = spread & 0xFFFF;
    t.kx = t.ky = k;
    t.widening = 0;
    if (type == 0) {
        t.widening = q * 0.005;
    } else if (type == 1) {
        // Type 1 stretches the light one way and squeezes it the other about q = 50: q = 60 gives
        // kx = 1.2 k and ky = 0.9 k.
        if (q > 50) {
            t.kx = (1 + (q - 50) * 0.02) * k;
            t.ky = (1 - (q - 50) * 0.01) * k;
        } else {
            t.kx = (1 - (50 - q) * 0.01) * k;
            t.ky = ((50 - q) * 0.02 + 1) * k;
        }
    } else if (type == 2) {
        t.widening = q * 0.01;
        // One draw is thrown away before the ray levels, each 0..1 in steps of 0.0001.
        e.StepRandomSeed();
        for (int32_t j = 0; j < t.rayCount; ++j) t.rays[j] = e.StepRandomSeed() % 10001 * 0.0001;
        // The copy of the first level lets the last ray blend back into the first as u wraps
        // round.
        t.rays[t.rayCount] = t.rays[0];
    }
    // Gain and offset are percentages turned into 1/256 steps, 100 becoming 256.
    t.gain = gain * 256 / 100;
    t.offset = offset * 256 / 100;
    if (hue < 0) {
        t.weights[0] = t.weights[1] = t.weights[2] = 256;
    } else {
        DibPixel c{};
        // A hue gives per-channel weights from its colour at saturation 100 and lightness 50, a
        // channel of 255 becoming 256; a negative hue leaves all three at 256, white light.
        e.ColourCodeToPixel(&c, ((hue % 360 + 360) << 16) | (100 << 8) | 50);
        t.weights[0] = c.blue * 256 / 255;
        t.weights[1] = c.green * 256 / 255;
        t.weights[2] = c.red * 256 / 255;
    }
    // The 360000 keeps the later sum with the ray hue non-negative even when randomState % 360 is
    // negative.
    t.hueShift = e.randomState % 360 + 360000;
}

// Maps 0..1 to a profile step, clamping input outside that range to the ends.
int32_t ProfileIndex(double i) { return std::clamp(TruncToInt32(i * kProfileSteps), 0, kProfileSteps); }

// Any index outside 0..359 takes the untinted entry 360.
int32_t RainbowIndex(int32_t index) { return index >= 0 && index < 360 ? index : 360; }

constexpr int32_t kPaletteEntries = 364;

struct PaletteTables {
    DibPixel palette[kPaletteEntries];
    uint8_t tone[256];
    double sine;
    double cosine;
    double k;
    double sideGain;
    double band;
    double inner;
    double kx;
    double ky;
    double amplitude;
    double tapers[4];
    int32_t columns;
};
static_assert(FitsStageScratch<PaletteTables>(1));

// The palette between two entries at position p (0..360), in 1/256 steps.
DibPixel PaletteAt(const DibPixel* palette, double p) {
    // i is clamped so that i + 1 stays inside the palette, and f is p's fraction in 1/256 steps.
    const int32_t i = std::clamp(TruncToInt32(p), 0, kPaletteEntries - 2);
    const int32_t f = std::clamp(TruncToInt32((p - i) * 256), 0, 256);
    const DibPixel& a = palette[i];
    const DibPixel& b = palette[i + 1];
    return DibPixel{static_cast<uint8_t>((b.blue * f + a.blue * (256 - f)) >> 8),
                    static_cast<uint8_t>((b.green * f + a.green * (256 - f)) >> 8),
                    static_cast<uint8_t>((b.red * f + a.red * (256 - f)) >> 8), 255, 0, 1};
}

}  // namespace

void CFilterEngine::LightSourceGlow(int32_t type, int32_t size, int32_t spread, int32_t exponent, int32_t angle,
                                    int32_t rainbow, int32_t hue, int32_t gain, int32_t offset) {
    if (!running) {
        AddStage9(&CFilterEngine::LightSourceGlow, 1, 1, 1, type, size, spread, exponent, angle, rainbow, hue, gain,
                  offset);
        // Line-local: paints its line from its position, with the light's
        // rays drawn as on the pass's first line.
        MarkLineLocal(1);
        return;
    }
    LightTables& t = *StageScratchAs<LightTables>(*this);
    if (firstLine) {
        SetUpAsOnFirstLine([&] { BuildLight(*this, t, type, size, spread, exponent, angle, rainbow, hue, gain, offset); });
    }
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        const double dx = x - t.centreX;
        const double dy = y - t.centreY;
        // a and b are the pixel's scaled distances along and across the turned axis; each type
        // makes from them a level, 0 for full light and 1 for dark, and a rainbow entry.
        const double a = (dx * t.sine + dy * t.cosine) * t.ky;
        const double b = (dx * t.cosine - dy * t.sine) * t.kx;
        double level;
        int32_t entry = 360;
        int32_t strength = t.strength;
        if (type == 0) {
            const double along = std::clamp(a, -1.0, 0.5);
            const double i = std::clamp(std::abs(b) - (a - 1) * t.widening, 0.0, 1.0);
            // near runs from 0 at a = -1 to 1 at a = 0.5, so the light dims along the axis and is
            // dark past a = 0.5, while i, widened as a falls, sets the falloff across it.
            const double near = (along + 1) * 0.6666666666666666;
            level = near + (1 - near) * t.profile[ProfileIndex(i)];
            // The tint goes once round the hue circle for each unit of distance from the point a =
            // -1, b = 0.
            if (rainbow != 0) entry = TruncToInt32(FractionOf(std::sqrt(b * b + (a + 1) * (a + 1))) * 360);
        } else if (type == 1) {
            const double i = std::clamp(std::sqrt(a * a + b * b), 0.0, 1.0);
            const int32_t o = ProfileIndex(i);
            level = t.profile[o];
            if (rainbow != 0) {
                // The hue goes twice round per turn about the centre, and the tint strength falls
                // to 0 at the centre with the profile step o.
                entry = TruncToInt32(FractionOf(2 * PolarTurnsOf(dx, dy)) * 360);
                strength = strength * o / 1000;
            }
        } else {
            const double m = std::clamp(a, -1.0, 2.0);
            const double a2 = std::clamp(a, -2.0, 2.0);
            const double g = t.widening;
            // a2 + 3 lies in 1..5, so the divisor is never 0; with widening g, b's multiplier
            // falls from 1 at a = -2 to 1 - 0.8 g at a = 2, so the rays widen along a. u is the
            // pixel's place round the fan, 0..1.
            const double u = FractionOf(b * ((1 / (a2 + 3)) * g + (1 - g)) * 0.5 + 10000);
            const double v = u * t.rayCount;
            const int32_t ray = std::clamp(TruncToInt32(v), 0, t.rayCount - 1);
            const double near = (m + 1) * 0.3333333333333333;
            const double p = t.profile[ProfileIndex(FractionOf(v))];
            // Between two neighbouring rays the level blends their random values through the
            // profile curve, and near dims it along a.
            level = near + ((1 - p) * t.rays[ray] + p * t.rays[ray + 1]) * (1 - near);
            // The hue goes four times round the circle across the fan, offset by hueShift.
            entry = (t.hueShift + TruncToInt32(u * 1440)) % 360;
        }
        const DibPixel& tint = t.rainbow[RainbowIndex(entry)];
        // Worked case: level 0, gain 100 (256), weights 256, no tint and offset 0 give value 256,
        // written as 128, since the 0..511 clamp is halved into a byte.
        const int32_t e = TruncToInt32((1 - level) * t.gain);
        const int32_t tints[3] = {tint.blue, tint.green, tint.red};
        uint8_t* channels[3] = {&outputLine[j].blue, &outputLine[j].green, &outputLine[j].red};
        for (int32_t c = 0; c < 3; ++c) {
            const int64_t value = t.offset + ((int64_t{e} * (t.weights[c] + ((strength * tints[c]) >> 8))) >> 8);
            *channels[c] = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 511) >> 1);
        }
    }
}

void CFilterEngine::RadialBeams(int32_t count, int32_t width, int32_t length, int32_t angle, int32_t mode) {
    if (!running) {
        AddStage5(&CFilterEngine::RadialBeams, 1, 1, 1, count, width, length, angle, mode);
        // Line-local: paints its line from its position, with the beams'
        // widths and colours drawn as on the pass's first line.
        MarkLineLocal(1);
        return;
    }
    BeamTables& t = *StageScratchAs<BeamTables>(*this);
    if (firstLine) SetUpAsOnFirstLine([&] {
        t.count = std::clamp(count, 0, kMaxBeams);
        t.length = std::max<double>(length, 0.5) * 0.01;
        for (int32_t k = 0; k < t.count; ++k) {
            Beam& beam = t.beams[k];
            // Beams are spaced 360 / count degrees apart and turned by -angle: count 4 and angle 0
            // give 0, 270, 180 and 90 degrees.
            const int32_t degrees = (((360000 - k * 360 / t.count) - angle) % 360 + 360) % 360;
            beam.sine = std::sin(degrees * kDegreesToRadians);
            beam.cosine = std::cos(degrees * kDegreesToRadians);
            // Each beam's width takes a random factor unless it is the lone beam; the draws run
            // width, then red, green and blue, so one seed always gives the same beams.
            const double f = t.count == 1 ? 1.0 : (StepRandomSeed() % 5000 + 5000) * 0.0001;
            beam.inverseWidth = 25 / (f * std::max<double>(width, 0.5));
            if (t.count == 1) {
                beam.colour[0] = beam.colour[1] = beam.colour[2] = 255;
            } else {
                // Each channel is a random draw taken mod 10000 and scaled into 0..255.
                beam.colour[2] = StepRandomSeed() % 10000 * 256 / 10000;
                beam.colour[1] = StepRandomSeed() % 10000 * 256 / 10000;
                beam.colour[0] = StepRandomSeed() % 10000 * 256 / 10000;
            }
        }
    });
    const double s = std::min(selection.halfWidth, selection.halfHeight);
    // An empty selection gives invS 0, placing every pixel at the centre.
    const double invS = s > 0 ? 1 / s : 0.0;
    const double l = t.length;
    // Mode 0 would fade over a length of 0: it leaves the beams unfaded.
    const int32_t fadeMode = mode == 0 ? -1 : mode;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        const double dx = x - centreX;
        const double dy = y - centreY;
        for (int32_t k = 0; k < t.count; ++k) {
            const Beam& beam = t.beams[k];
            const double u = (dx * beam.cosine - dy * beam.sine) * invS;
            const double v = (dy * beam.cosine + dx * beam.sine) * invS;
            int32_t value = 0;
            if (v <= 0) {
                // Along the beam (v <= 0) its half-width grows from l at the centre by a quarter
                // of (1 - l) per unit of -v, scaled by inverseWidth; w is the distance across as a
                // share of it, so the value falls from 255 on the axis to 0 at the edge.
                const double w = std::abs(u / ((1 - l) * v * -0.25 + l)) * beam.inverseWidth;
                value = w <= 1 ? TruncToInt32((1 - w) * 255) : 0;
                if (fadeMode <= -2) {
                    // Modes of -2 or less stripe the beam: fraction is a triangle wave along v
                    // with period 1 / |mode|, and the value swings between 96/256 of itself and
                    // all of it.
                    const double z = 2 * fadeMode * v;
                    const int32_t whole = TruncToInt32(z);
                    const double fraction = (whole & 1) != 0 ? z - whole : 1 - (z - whole);
                    const int32_t g = TruncToInt32(fraction * -255);
                    value = (value * 96 - (g * value / 255) * 160) >> 8;
                } else if (fadeMode >= 0) {
                    // Positive modes fade linearly to 0 at -v = mode / 100: with mode 50, a pixel
                    // at -v = 0.25 keeps 128/255 of its value.
                    value = value * std::clamp(255 - TruncToInt32(-v / (fadeMode * 0.01) * 255), 0, 255) / 255;
                }
            } else {
                // Behind the centre (v > 0) a round cap of radius l / inverseWidth fades from 255
                // at the centre to 0 at its rim.
                const double a = u * beam.inverseWidth / l;
                const double b = v * beam.inverseWidth / l;
                const double d2 = a * a + b * b;
                if (d2 <= 1) value = TruncToInt32((1 - std::sqrt(d2)) * 255);
            }
            value = std::clamp(value, 0, 255);
            uint8_t* channels[3] = {&out.blue, &out.green, &out.red};
            for (int32_t c = 0; c < 3; ++c) {
                *channels[c] = static_cast<uint8_t>(ScreenLevels(*channels[c], beam.colour[c] * value / 255));
            }
        }
    }
}

void CFilterEngine::LightLeakRainbow(int32_t spread, int32_t band, int32_t angle, int32_t exponent, int32_t scale,
                                     int32_t colour, int32_t arc) {
    if (!running) {
        AddStage7(&CFilterEngine::LightLeakRainbow, 1, 1, 1, spread, band, angle, exponent, scale, colour, arc);
        // Line-local: reads its input line; the first-line table depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    PaletteTables& t = *StageScratchAs<PaletteTables>(*this);
    if (firstLine) {
        const int32_t hue = (colour >> 16) - 360;
        for (int32_t i = 0; i < kPaletteEntries; ++i) {
            // With arc set the palette spans 91 hues, -45..45 about the base hue, each held for
            // four entries; otherwise it runs 364 degrees up from the base.
            const int32_t j = arc != 0 ? i / 4 - 45 : i;
            ColourCodeToPixel(&t.palette[i], HueWord(hue + j, (colour >> 8) & 0xFF, colour & 0xFF));
        }
        const double e = scale < 1 ? 400 : 200 - scale;
        const double p = PowerOf(e / 100, 4);
        // The ring's radius is p half diagonals, so dividing band by p below makes the band band
        // percent of the half diagonal whatever the scale.
        const double diagonal = p * HalfDiagonal(*this);
        t.k = diagonal != 0 ? 1 / diagonal : 0.0;
        t.sideGain = 100 / std::max<double>(spread, 0.5) * p;
        t.band = p != 0 ? band / p * 0.01 : 0.0;
        t.inner = 1 - t.band;
        const double theta = 360 - ((arc != 0 ? 90 : 0) + 36000 + angle) % 360;
        t.sine = std::sin(theta * kDegreesToRadians);
        t.cosine = std::cos(theta * kDegreesToRadians);
        // tone[i] is 1 - (1 - i / 255) raised to exponent / 100, in bytes; exponent 100 gives
        // about i.
        for (int32_t i = 0; i < 256; ++i) {
            t.tone[i] = static_cast<uint8_t>(
                std::clamp(TruncToInt32((1 - std::pow(1 - i / 255.0, exponent * 0.01)) * 255), 0, 255));
        }
    }
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        // A band of 0 draws nothing and avoids dividing by it below.
        if (t.band == 0) continue;
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double u = (dx * t.cosine - dy * t.sine) * t.k;
        // The shift places the engine's centre on the middle of the band, at radius 1 - band / 2.
        const double v = (dy * t.cosine + dx * t.sine) * t.k - (1 - t.band / 2);
        const double rho = std::sqrt(u * u + v * v);
        if (!(rho >= t.inner && rho <= 1)) continue;
        const double turn = PolarTurnsOf(u, v);
        // Turns between a quarter and three quarters are skipped, leaving the half of the ring
        // about turn 0.
        if (turn < 0.75 && turn > 0.25) continue;
        // across is 1 at the inner edge and -1 at the outer edge, picking palette positions 360
        // down to 0.
        const double across = 1 - (rho - t.inner) * 2 / t.band;
        const DibPixel c = PaletteAt(t.palette, (across + 1) * 180);
        const double side = std::min(1.0, 4 * (turn <= 0.5 ? turn : 1 - turn) * t.sideGain);
        // m is the larger of the falloff toward the quarter turns and toward the band's edges, so
        // the light peaks mid-band at turn 0 before tone shapes it.
        const double m = std::max(side, across * across);
        const int32_t tone = t.tone[std::clamp(TruncToInt32((1 - m) * 255), 0, 255)];
        out.blue = static_cast<uint8_t>(c.blue * tone / 255);
        out.green = static_cast<uint8_t>(c.green * tone / 255);
        out.red = static_cast<uint8_t>(c.red * tone / 255);
    }
}

namespace {

// Column brightnesses of the aurora: at most this many columns.
constexpr int32_t kMaxAuroraColumns = 1 << 19;

// A negative taper narrows the low end to 100 + c percent and a positive one the high end to 100 -
// c percent: taper -30 gives 70 and 100, taper 30 gives 100 and 70.
int32_t TaperLow(int32_t c) { return std::max(100 + std::min(c, 0), 0); }
int32_t TaperHigh(int32_t c) { return std::max(100 - std::max(c, 0), 0); }

}  // namespace

void CFilterEngine::AuroraCurtains(int32_t width, int32_t height, int32_t taperX, int32_t taperY, int32_t angle,
                                   int32_t wave, int32_t hue, int32_t hueStep) {
    if (!running) {
        AddStage8(&CFilterEngine::AuroraCurtains, 1, 1, 1, width, height, taperX, taperY, angle, wave, hue, hueStep);
        return;
    }
    PaletteTables& t = *StageScratchAs<PaletteTables>(*this);
    // Width percent of a quarter of the selection width, rounded up: a 1000-wide selection at
    // width 100 gives 250 columns.
    const int64_t wanted = (int64_t{selection.width} * width + 399) / 400;
    const int32_t columns = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, kMaxAuroraColumns));
    double* brightness = StageScratchAs<double>(*this, sizeof(PaletteTables));
    static_assert(FitsStageScratch<double>(kMaxAuroraColumns + 2, sizeof(PaletteTables)));
    if (firstLine) {
        for (int32_t i = 0; i < kPaletteEntries; ++i) {
            // Entry i's hue steps by hueStep / 100 degrees from hue; HueWord takes the sum round
            // the circle at saturation 100 and lightness 50.
            ColourCodeToPixel(&t.palette[i], HueWord(i * hueStep / 100 + 360300 + hue, 100, 50));
        }
        t.columns = columns;
        // columns + 2 values, so brightness[column + 1] stays inside when position clamps to
        // columns.
        for (int32_t j = 0; j < columns + 2; ++j) brightness[j] = (StepRandomSeed() % 501 + 9500) * 0.0001;
        const double diagonal = HalfDiagonal(*this);
        const double inverse = diagonal != 0 ? 1 / diagonal : 0.0;
        // Width and height are percentages of the half diagonal: at width 50, u reaches 1 at a
        // quarter of the diagonal.
        t.kx = 100 / std::max<double>(width, 0.5) * inverse;
        t.ky = 100 / std::max<double>(height, 0.5) * inverse;
        t.amplitude = wave * 0.01;
        t.tapers[0] = TaperLow(taperX);
        t.tapers[1] = TaperHigh(taperX);
        t.tapers[2] = TaperLow(taperY);
        t.tapers[3] = TaperHigh(taperY);
        const double theta = 360 - (angle % 360 + 36000) % 360;
        t.sine = std::sin(theta * kDegreesToRadians);
        t.cosine = std::cos(theta * kDegreesToRadians);
    }
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double u = (dx * t.cosine - dy * t.sine) * t.kx;
        const double v = (dx * t.sine + dy * t.cosine) * t.ky;
        const double su = (u + 1) / 2;
        const double sv = (v + 1) / 2;
        // Each axis is divided by its taper percent, blended across the other axis, so where the
        // taper is 70 the curtain is 70 percent as wide.
        const double u1 = u * 100 / ((1 - sv) * t.tapers[0] + sv * t.tapers[1]);
        const double v1 = v * 100 / ((1 - su) * t.tapers[2] + su * t.tapers[3]);
        if (!(u1 >= -1 && u1 <= 1)) continue;
        const double q = (u1 + 1) / 2;
        const double position = q * t.columns;
        const int32_t column = std::clamp(TruncToInt32(position), 0, t.columns);
        const double f = position - column;
        const double c = brightness[column] * (1 - f) + brightness[column + 1] * f;
        // Four SmoothWave periods across the curtain shift it by amplitude, wave / 100, and shade
        // it through b.
        const double wy = SmoothWave(FractionOf(4 * q)) * 0.5 - 0.5;
        const double v2 = v1 + wy * t.amplitude;
        if (!(v2 >= -1 && v2 <= 1)) continue;
        const DibPixel colour = PaletteAt(t.palette, (v2 + 1) * 180);
        const double b = wy * 0.25 + 0.875;
        // e fades the light to 0 toward every edge of the curtain.
        const double e = std::min(1 - u1 * u1, 1 - v2 * v2);
        const int32_t level = TruncToInt32(e * b * c * 255);
        out.blue = static_cast<uint8_t>(std::clamp(colour.blue * level / 255, 0, 255));
        out.green = static_cast<uint8_t>(std::clamp(colour.green * level / 255, 0, 255));
        out.red = static_cast<uint8_t>(std::clamp(colour.red * level / 255, 0, 255));
    }
}
