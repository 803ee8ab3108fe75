/*
 * Each of the three stages only registers its arguments when not running. On the pass's first line
 * it builds a table set in the stage scratch, and every line call then reads those tables per
 * pixel from the pixel's offset to centreX and centreY, taken as a turn of the circle and a
 * distance. BacklightFlare also chooses, per line, the ghosts whose discs cross that line, and its
 * registration can set firstOrientation from the ghost direction. SpiralStreaks builds its tables
 * inside SetUpAsOnFirstLine. The tables persist across line calls, so every later line depends on
 * the first line's build.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_constants.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"
#include "imagelib/work_buffer.h"
#include "stages/colour/hue_ramps.h"
#include "stages/colour/light_terms.h"

// Bright flares round the run's centre painted into the output line: a lens
// flare with its glow, rays and a row of ghosts; a starburst of jittered
// coloured spikes; and radial streaks twisted into a spiral. Each writes
// blue, green and red only.

namespace {

// The ray and glow profiles hold kRaySteps + 1 entries, so an index of exactly kRaySteps, at the
// end of a span or at full glow radius, is valid.
constexpr int32_t kRaySteps = 1024;
// A ghost's shape value times 256 indexes its profile; values of 1 or more fall outside and give
// nothing.
constexpr int32_t kGhostSteps = 256;
constexpr int32_t kFlareElements = 12;   // the flare itself and eleven ghosts
// Rays, spikes and streaks: at most this many (the dialogs ask for a few
// hundred at most).
constexpr int32_t kMaxSectors = 1 << 16;

// Degrees of an angle argument in 0..359.
int32_t DegreesOf(int32_t angle) { return ((angle + 3600000) % 360 + 360) % 360; }

// u taken round the circle into 0..1 (a negative turn counts from the top
// the other way).
double WrapTurn(double u) { return u - std::floor(u); }

// Wraps any index, negatives included, to 0..359; for example, -10 gives 350.
int32_t Hue360(int32_t index) { return (index % 360 + 360) % 360; }

uint8_t ByteOf(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

struct FlareRay {
    int32_t start;      // a, in 1/10000 of the ray's sector
    int32_t length;     // b - a
    int32_t strength;   // s
};

struct FlareElement {
    double x;
    double y;
    double radius;
    double inverse;     // 1 / radius, 0 for a radius of 0
};

// rays holds kMaxSectors entries, so rayCount is clamped to that size.
struct FlareTables {
    int32_t ring[360][3];                 // blue, green, red
    DibPixel ghostHues[360];
    int32_t rayProfile[kRaySteps + 1];    // T
    int32_t glow[kRaySteps + 1];
    int32_t ghostProfile[kGhostSteps];    // G
    FlareElement elements[kFlareElements];
    int32_t rayCount;
    double kd;
    double kg;
    double turn;                          // the rays' angle offset, in turns
    FlareRay rays[kMaxSectors];
};
static_assert(FitsStageScratch<FlareTables>(1));

// The arguments BuildFlare needs. shape and ghostHue are read by the line loop directly.
struct FlareArgs {
    int32_t glowSize;
    int32_t rayCount;
    int32_t rayTurn;
    int32_t colourMix;
    int32_t flareHue;
    int32_t flareLightness;
    int32_t rayStrength;
    int32_t ghostSizes;
    int32_t ghostRadius;
    int32_t ghostDistance;
    int32_t direction;
    int32_t ghostLightness;
    int32_t ghostStrength;
};

void BuildFlare(CFilterEngine& e, FlareTables& t, const FlareArgs& a) {
    const double half = HalfDiagonal(e);
    // kd is 2 over the half diagonal. It scales the distance that sets the ghosts' rainbow hue
    // and, through kg, the glow radius.
    t.kd = half != 0 ? 2 / half : 0.0;
    // A lightness argument of 0..100 becomes 100..50 for HueWord.
    const int32_t flareLightness = 100 - a.flareLightness / 2;
    const int32_t ghostLightness = 100 - a.ghostLightness / 2;
    for (int32_t k = 0; k < 360; ++k) e.ColourCodeToPixel(&t.ghostHues[k], HueWord(k, 100, ghostLightness));
    for (int32_t i = 0; i <= kRaySteps; ++i) {
        const double x = static_cast<double>(i) / kRaySteps;
        // A triangle rising to its peak mid-span: at x = 0.5 it is rayStrength × 81.92, which is
        // 8192 for a strength of 100. Divided by a ray strength of 256..512, that gives 32..16 at
        // the ray's centre.
        t.rayProfile[i] = TruncToInt32(2 * std::min(x, 1 - x) * a.rayStrength * 81.92);
    }
    for (int32_t i = 0; i < kGhostSteps; ++i) {
        // Scaled so a ghostStrength of 100 gives 128 where the PowerOf term is 0. The line loop's
        // >> 8 then takes half the ghost colour.
        t.ghostProfile[i] = TruncToInt32((1 - PowerOf(i / 256.0, 16)) * a.ghostStrength * 1.28);
    }
    // Without a seed base every ray spans its whole sector at strength 256.
    t.rayCount = std::clamp(a.rayCount, 0, kMaxSectors);
    for (int32_t j = 0; j < t.rayCount; ++j) {
        int32_t r1 = 0;
        int32_t r2 = 5000;
        int32_t r3 = 0;
        if (e.seedBase != 0) {
            r1 = e.StepRandomSeed() % 123456789;
            r2 = e.StepRandomSeed() % 123456789;
            r3 = e.StepRandomSeed() % 123456789;
        }
        // Each ray starts in the first half of its sector, in 1/10000 units, and ends at or before
        // 10000. Every span is therefore at least 5000 wide, and the line loop never divides by
        // zero. Strength comes from 256..512.
        const int32_t start = r1 % 5001;
        const int32_t end = start + 5000 + r2 % (5001 - start);
        t.rays[j] = FlareRay{start, end - start, r3 % 257 + 256};
    }
    DibPixel flare{255, 255, 255, 255, 0, 1};
    int32_t weightBase = 256;
    // A flare hue tints the flare and halves the weight base, so the rainbow ring makes up at most
    // half of each ring colour.
    if (a.flareHue >= 0) {
        e.ColourCodeToPixel(&flare, HueWord(a.flareHue, 100, flareLightness));
        weightBase = 128;
    }
    // For example, a white flare with a colourMix of 50 gives w = 128: each ring colour is half
    // its rainbow hue and half white.
    const int32_t w = weightBase * a.colourMix / 100;
    for (int32_t k = 0; k < 360; ++k) {
        DibPixel c{};
        e.ColourCodeToPixel(&c, HueWord(k, 100, flareLightness));
        t.ring[k][0] = (c.blue * w + flare.blue * (256 - w)) >> 8;
        t.ring[k][1] = (c.green * w + flare.green * (256 - w)) >> 8;
        t.ring[k][2] = (c.red * w + flare.red * (256 - w)) >> 8;
    }
    // A flare colour of luminance 0 counts as luminance 1.
    const int32_t luma = std::max(Luminance(flare.red, flare.green, flare.blue), 1);
    const double k = 255.0 / luma * 32;
    // Where p is positive, the glow is 256 × (p / k)^3, so the centre, with p = k, gets 256.
    // Further out, p itself is stored, falling to -256 at the last step. The glow therefore lifts
    // the level near the flare and pulls it down beyond.
    for (int32_t i = 0; i <= kRaySteps; ++i) {
        const double p = PowerOf(1 - static_cast<double>(i) / kRaySteps, 8) * (k + 256) - 256;
        t.glow[i] = p > 0 ? TruncToInt32(256 * PowerOf(p / k, 3)) : TruncToInt32(p);
    }
    // rayTurn is in degrees and is turned into turns. When seeded, a random 0..0.9999 turn is
    // added to rotate the rays.
    t.turn = a.rayTurn / 360.0 + (e.seedBase != 0 ? e.randomState % 10000 * 0.0001 : 0.0);
    // kg is 25 / (half × glowSize), so r × kg reaches 1, the end of the glow table, at r = half ×
    // glowSize / 25. A glowSize of 25 reaches the half diagonal.
    t.kg = t.kd * 12.5 / std::max<double>(a.glowSize, 0.0001);
    const double theta = DegreesOf(a.direction) * kDegreesToRadians;
    const double distance = a.ghostDistance * half * 0.02;
    // Direction 0 steps the ghosts upward (negative y), and 90 steps them toward positive x.
    const double stepX = distance * std::sin(theta);
    const double stepY = -distance * std::cos(theta);
    for (int32_t i = 0; i < kFlareElements; ++i) {
        FlareElement& element = t.elements[i];
        // Element 0 has full size. Ghost i gets ((i × ghostSizes / 100) mod 12 + 1) / 48, from
        // 1/48 to 0.25, and lies further along the axis the larger it is and the higher its index;
        // ghost 1 sits at the centre. For example, a ghostSizes of 100 and i = 3 give z = 4 / 48 ≈
        // 0.083 and an along of 0.333 × 2 / 11 × 1.25 ≈ 0.076.
        const double z = i == 0 ? 1.0 : ((i * a.ghostSizes / 100) % 12 + 1) * 0.25 / 12;
        const double along = i == 0 ? 0.0 : (z / 0.25) * ((i - 1) / 11.0) * 1.25;
        element.x = e.centreX + stepX * along;
        element.y = e.centreY + stepY * along;
        const double size = i == 0 ? a.glowSize / 4.0 : a.ghostRadius;
        // The 0.0001 floor keeps the radius, and so the inverse, finite for a size of 0 or below.
        element.radius = std::max(size, 0.0001) * half * 0.01 * z;
        element.inverse = element.radius != 0 ? 1 / element.radius : 0.0;
    }
}

// The shape value of a ghost at offset (dx, dy) from its centre, k its
// inverse radius; false where the shape gives nothing (the cross outside
// its arms' square).
bool GhostShapeValue(int32_t shape, double dx, double dy, double k, double* value) {
    // Each shape value reaches 1 at its rim, the point past which the ghost profile gives nothing.
    // For the circle the value is (distance / radius)^2; shape 2 is a diamond; shape 1 counts |dy|
    // only beyond half the radius, doubled.
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    switch (shape) {
    case 1:
        *value = ax * k + 2 * std::max(ay * k - 0.5, 0.0);
        return true;
    case 2:
        *value = (ax + ay) * k;
        return true;
    case 3:
        if (ax * k > 1 || ay * k > 1) return false;
        *value = ax * ay * k * k;
        return true;
    default:   // a circle, and any other shape number
        *value = (dx * dx + dy * dy) * k * k;
        return true;
    }
}

}  // namespace

void CFilterEngine::BacklightFlare(int32_t shape, int32_t glowSize, int32_t rayCount, int32_t rayTurn,
                                   int32_t colourMix, int32_t flareHue, int32_t flareLightness, int32_t rayStrength,
                                   int32_t ghostSizes, int32_t ghostRadius, int32_t ghostDistance, int32_t direction,
                                   int32_t ghostHue, int32_t ghostLightness, int32_t ghostStrength) {
    if (!running) {
        // Ghosts running up or down the picture are listed per column.
        int32_t folded = DegreesOf(direction);
        if (folded > 180) folded = 360 - folded;
        if (folded > 45 && folded < 135) firstOrientation = 1;
        AddStage15(&CFilterEngine::BacklightFlare, 1, 1, 1, shape, glowSize, rayCount, rayTurn, colourMix, flareHue,
                   flareLightness, rayStrength, ghostSizes, ghostRadius, ghostDistance, direction, ghostHue,
                   ghostLightness, ghostStrength);
        return;
    }
    FlareTables& t = *StageScratchAs<FlareTables>(*this);
    if (firstLine) {
        BuildFlare(*this, t,
                   FlareArgs{glowSize, rayCount, rayTurn, colourMix, flareHue, flareLightness, rayStrength, ghostSizes,
                             ghostRadius, ghostDistance, direction, ghostLightness, ghostStrength});
    }
    // The ghosts whose discs reach this line.
    int32_t listed[kFlareElements];
    int32_t listedCount = 0;
    for (int32_t i = 1; i < kFlareElements; ++i) {
        const FlareElement& g = t.elements[i];
        // The distance across the line to each ghost's centre: by y when the line runs along a
        // row, by x otherwise. Only ghosts whose disc crosses the line are tested per pixel;
        // element 0, the flare itself, shows through the glow instead.
        const double across = alongRows ? lineY - g.y : lineX - g.x;
        if (g.radius != 0 && across * across <= g.radius * g.radius) listed[listedCount++] = i;
    }
    const int32_t fixedGhostHue = ghostHue >= 0 ? ghostHue % 360 : -1;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double turn = WrapTurn(PolarTurnsOf(dx, dy) + t.turn);
        int32_t ray = 0;
        if (t.rayCount > 0) {
            // For example, 8 rays and a turn of 0.30 give sector 2.4. The fraction 4000 is clamped
            // into ray 2's span and scaled to 0..kRaySteps. Beyond the span, the clamp lands on an
            // end of the triangle, where the profile is 0.
            const double sector = turn * t.rayCount;
            const FlareRay& span = t.rays[std::clamp(TruncToInt32(sector), 0, t.rayCount - 1)];
            const int32_t f = std::clamp(TruncToInt32(FractionOf(sector) * 10000), span.start, span.start + span.length);
            ray = t.rayProfile[(f - span.start) * kRaySteps / span.length] / span.strength;
        }
        const int32_t glow = t.glow[std::clamp(TruncToInt32(kRaySteps * std::min(r * t.kg, 1.0)), 0, kRaySteps)];
        const int32_t level = std::clamp(ray + glow, -255, 255);
        // turn × 720 takes the ring's hues round twice per turn.
        const int32_t* ring = t.ring[TruncToInt32(turn * 720) % 360];
        int32_t a[3];
        // Each channel is kept inverted, as 255 minus the lit level. Each ghost then multiplies it
        // by 1 minus its colour × strength / 256, and the output inverts back. For example, an
        // inverted 200 under a white ghost of strength 128 becomes 200 × 128 / 255 = 100, so the
        // channel rises from 55 to 155.
        for (int32_t c = 0; c < 3; ++c) a[c] = 255 - std::clamp(ring[c] + level, 0, 255);
        for (int32_t n = 0; n < listedCount; ++n) {
            const FlareElement& g = t.elements[listed[n]];
            double value;
            if (!GhostShapeValue(shape, x - g.x, y - g.y, g.inverse, &value)) continue;
            const int32_t step = TruncToInt32(value * kGhostSteps);
            // Pixels of the ghost's bounding line outside its shape are skipped here.
            if (step < 0 || step >= kGhostSteps) continue;
            const int32_t strength = t.ghostProfile[step];
            // Without a ghost hue the ghosts take rainbow rings by their
            // distance from the flare.
            const int32_t hue = fixedGhostHue >= 0 ? fixedGhostHue
                                                   : std::clamp(TruncToInt32(FractionOf(r * t.kd) * 360), 0, 359);
            const DibPixel& colour = t.ghostHues[hue];
            a[0] = (255 - ((colour.blue * strength) >> 8)) * a[0] / 255;
            a[1] = (255 - ((colour.green * strength) >> 8)) * a[1] / 255;
            a[2] = (255 - ((colour.red * strength) >> 8)) * a[2] / 255;
        }
        DibPixel& out = outputLine[j];
        out.blue = ByteOf(255 - a[0]);
        out.green = ByteOf(255 - a[1]);
        out.red = ByteOf(255 - a[2]);
    }
}

namespace {

struct StarburstTables {
    DibPixel mix[360];
    DibPixel rainbow[360];
    int32_t spikeOf[360];               // spike index of each whole degree
    int32_t count;
    double coreScale;                   // kc
    double spikeScale;                  // ks
    double strength;                    // S
    double k;
    int32_t angles[kMaxSectors];        // each spike's end, whole degrees
    double lengths[kMaxSectors];        // length factors
};
static_assert(FitsStageScratch<StarburstTables>(1));

void BuildStarburst(CFilterEngine& e, StarburstTables& t, int32_t coreSize, int32_t spikeCount, int32_t spikeLength,
                    int32_t spikeStrength, int32_t colour) {
    const int32_t n = std::clamp(spikeCount, 0, kMaxSectors);
    t.count = n;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = e.StepRandomSeed() % 123456789;
        // The random term, from 500..10000, adds about 18/n to 360/n degrees. Each spike's end
        // therefore lies 5% to 100% of a sector past i × 360 / n.
        t.angles[i] = TruncToInt32(i * 360.0 / n + (r % 9501 + 500) * 0.036000000000000004 / n);
        // Length factors run from 0.25 to 1.0.
        t.lengths[i] = r % 7501 * 0.0001 + 0.25;
    }
    // Spike i covers the degrees from the end of spike i - 1 up to its own
    // end; the degrees past the last end belong to spike 0 again. The ends
    // never decrease.
    int32_t spike = 0;
    for (int32_t m = 0; m < 360; ++m) {
        while (spike < n && m >= t.angles[spike]) ++spike;
        t.spikeOf[m] = spike < n ? spike : 0;
    }
    DibPixel base{};
    e.ColourCodeToPixel(&base, colour);
    // The colour word's bits 8..15 and 0..7 are passed as the saturation and lightness of the hue
    // ring. mix is then three quarters the base colour and one quarter that hue.
    const int32_t saturation = (colour >> 8) & 0xFF;
    const int32_t lightness = colour & 0xFF;
    for (int32_t k = 0; k < 360; ++k) {
        DibPixel hue{};
        e.ColourCodeToPixel(&hue, HueWord(k, saturation, lightness));
        t.mix[k].blue = static_cast<uint8_t>((base.blue * 192 + hue.blue * 64) >> 8);
        t.mix[k].green = static_cast<uint8_t>((base.green * 192 + hue.green * 64) >> 8);
        t.mix[k].red = static_cast<uint8_t>((base.red * 192 + hue.red * 64) >> 8);
        e.ColourCodeToPixel(&t.rainbow[k], HueWord(k, 100, 50));
    }
    // e × coreScale reaches 1 at e = coreSize / 200. The 0.5 floor keeps the scale finite for
    // sizes of 0 or below.
    t.coreScale = 200 / std::max<double>(coreSize, 0.5);
    t.spikeScale = 100 / std::max<double>(spikeLength, 0.5);
    t.strength = spikeStrength * 0.01;
    const double w = e.selection.width;
    const double h = e.selection.height;
    // k is 1 over the selection's diagonal, so e, the scaled distance, is about 0.5 at a corner
    // for a centred run.
    t.k = 1 / std::sqrt(w * w + h * h);
}

// Where degree m lies within spike i's angles, 0..1.
double SpikePosition(const StarburstTables& t, int32_t i, double m) {
    const int32_t n = t.count;
    const int32_t upper = t.angles[i];
    // Spike 0's lower end is the last spike's end moved down a full turn, and degrees past the
    // last end are moved down likewise, so spike 0 spans the wrap through 0.
    const int32_t lower = i == 0 ? t.angles[n - 1] - 360 : t.angles[i - 1];
    if (i == 0 && m >= upper) m -= 360;
    if (upper <= lower) return 0.0;
    return std::clamp((m - lower) / (upper - lower), 0.0, 1.0);
}

}  // namespace

void CFilterEngine::StarburstFlash(int32_t coreSize, int32_t spikeCount, int32_t spikeLength, int32_t spikeStrength,
                                   int32_t colour, int32_t unused) {
    if (!running) {
        AddStage6(&CFilterEngine::StarburstFlash, 1, 1, 1, coreSize, spikeCount, spikeLength, spikeStrength, colour,
                  unused);
        return;
    }
    StarburstTables& t = *StageScratchAs<StarburstTables>(*this);
    if (firstLine) BuildStarburst(*this, t, coreSize, spikeCount, spikeLength, spikeStrength, colour);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        const double u = (x - centreX) * t.k;
        const double v = (y - centreY) * t.k;
        const double e = std::sqrt(u * u + v * v);
        const double turn = PolarTurnsOf(u, v);
        double spike = 0;
        if (t.count > 0) {
            // 359.9999 keeps m below 360.
            const double m = turn * 359.9999;
            const int32_t i = t.spikeOf[std::clamp(TruncToInt32(m), 0, 359)];
            const double p = SpikePosition(t, i, m);
            // q is 1 at the spike's middle and 0.5 within its outer quarters, so the profile runs
            // from 0 at q = 0.5 up to 1 at the middle.
            const double q = std::max(2 * (p > 0.5 ? 1 - p : p), 0.5);
            const double profile = 1 - PowerOf(1 - (q - 0.5) * 2, 4);
            double fade = e * t.spikeScale;
            // A spikeLength of 0, or any distance beyond the spike's reach, makes fade 1 and the
            // spike 0.
            if (spikeLength == 0 || fade > 1) fade = 1;
            spike = (1 - fade) * t.lengths[i] * t.strength * profile;
        }
        double core = e * t.coreScale;
        if (coreSize == 0 || core > 1) core = 1;
        // The spike value, at most the strength, shifts the rainbow's hue index by that many
        // degrees.
        const DibPixel& rainbow = t.rainbow[Hue360(TruncToInt32(FractionOf(e) * 720 + spike))];
        const DibPixel& mix = t.mix[TruncToInt32(turn * 720) % 360];
        const auto channel = [&](int32_t a, int32_t b) {
            const int32_t colourLevel = (a + 2 * b) / 3;
            // Inside the core, where core is below 1, the output is pulled toward white. For
            // example, core 0.5, a colourLevel of 200 and a spike of 0.5 give 50 + 127.5, stored
            // as 177.
            return ByteOf(TruncToInt32(core * colourLevel * spike + (1 - core) * 255));
        };
        DibPixel& out = outputLine[j];
        out.blue = channel(rainbow.blue, mix.blue);
        out.green = channel(rainbow.green, mix.green);
        out.red = channel(rainbow.red, mix.red);
    }
}

namespace {

struct SpiralTables {
    DibPixel rainbow[360];
    DibPixel inner;
    DibPixel streak;
    uint8_t tone[256];
    int32_t count;
    int32_t rainbowMix;        // D
    double ringScale;          // kd, for a negative size
    double ki;
    double twist;              // tau
    double kr;
    // One entry more than there are streaks, so interpolating past the last streak reads the copy
    // of streak 0.
    int32_t brightness[kMaxSectors + 1];
    double wobbleX[kWorkLineRecords];
    double wobbleY[kWorkLineRecords];
};
static_assert(FitsStageScratch<SpiralTables>(1));

struct SpiralArgs {
    int32_t count;
    int32_t size;
    int32_t twist;
    int32_t wobble;
    int32_t rainbowMix;
    int32_t innerColour;
    int32_t streakColour;
    int32_t pattern;
};

// One streak's brightness 0..255 from the run's random state.
int32_t StreakBrightness(CFilterEngine& e, int32_t j, int32_t pattern) {
    // With a pattern, the low 16 bits give a level percent and the bits above give a mix percent.
    // The mix is between an alternating level, where odd streaks get 61..100 and even ones 0..39,
    // and a random 0..99. For example, a pattern of 100 with no mix and an even draw of 20 gives
    // 100 × 20 / 100 / 100 × 255 / 100 = 51.
    if (pattern == 0) return std::clamp(e.StepRandomSeed() % 25600 / 100, 0, 255);
    const int32_t r = e.StepRandomSeed();
    const int32_t r2 = e.StepRandomSeed();
    const int32_t low = pattern & 0xFFFF;
    const int32_t mix = pattern >> 16;
    const int32_t alternating = (j & 1) != 0 ? 100 - r % 40 : r % 40;
    const int32_t level = low * (((100 - mix) * alternating + mix * (r2 % 100)) / 100) / 100 * 255 / 100;
    return std::clamp(level, 0, 255);
}

// The wobble of one axis of n pixels: amplitude am, starting a third (or
// two thirds, by start) into the wave's period.
void FillWobble(double* table, int32_t n, double start, double am) {
    const int32_t shown = std::min(n, kWorkLineRecords);
    // Three periods of SmoothWave across n pixels, starting start × n pixels in. Only the first
    // kWorkLineRecords entries are stored.
    const double k = n > 0 ? 3.0 / n : 0.0;
    const int32_t offset = TruncToInt32(n * start);
    for (int32_t j = 0; j < shown; ++j) table[j] = (SmoothWave(FractionOf(k * (offset + j))) * 0.5 - 0.5) * am;
}

void BuildSpiral(CFilterEngine& e, SpiralTables& t, const SpiralArgs& a) {
    const double s = std::min(e.selection.halfWidth, e.selection.halfHeight);
    // Only for a negative size: distance × ringScale reaches 255 at |size| / 100 of the smaller
    // half side. For example, a size of -50 with s = 200 reaches it at a distance of 100.
    t.ringScale = a.size < 0 && s != 0 ? 100.0 / -static_cast<double>(a.size) * (1 / s) * 255 : 0.0;
    const double half = HalfDiagonal(e);
    t.ki = half != 0 ? 1 / half : 0.0;
    t.twist = a.twist * 0.01;
    // With a = distance over the half diagonal, reach - 0.5 runs from 0 at a = 0.5 / kr to 1 at a
    // = 1.5 / kr. For example, a size of 50 leaves the streaks dark within 0.25 of the half
    // diagonal and full from 0.75 on.
    t.kr = 100 / std::max<double>(a.size, 0.5);
    t.count = std::clamp(a.count, 0, kMaxSectors);
    for (int32_t j = 0; j < t.count; ++j) t.brightness[j] = StreakBrightness(e, j, a.pattern);
    t.brightness[t.count] = t.brightness[0];
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    // The amplitude is (w + h) / 32 scaled by wobble / 50.
    const double am = (static_cast<double>(w) + h) * 0.03125 * a.wobble * 0.02;
    FillWobble(t.wobbleX, w, 0.3333, am);
    FillWobble(t.wobbleY, h, 0.6666, am);
    e.ColourCodeToPixel(&t.inner, a.innerColour);
    e.ColourCodeToPixel(&t.streak, a.streakColour);
    HueRampLine(t.rainbow, 360, 0, 100, 50);
    for (int32_t i = 0; i < 256; ++i) t.tone[i] = ByteOf(a.pattern != 0 ? ToneCurveS(i, 800) : i);
    // A percent is mapped to 0..128 of 256, so the rainbow is at most half of the tint.
    t.rainbowMix = a.rainbowMix * 128 / 100;
}

}  // namespace

void CFilterEngine::SpiralStreaks(int32_t count, int32_t size, int32_t twist, int32_t wobble, int32_t rainbowMix,
                                  int32_t innerColour, int32_t streakColour, int32_t pattern) {
    if (!running) {
        AddStage8(&CFilterEngine::SpiralStreaks, 1, 1, 1, count, size, twist, wobble, rainbowMix, innerColour,
                  streakColour, pattern);
        // Line-local: reads its input line and the pixel position, with the
        // streak brightnesses drawn as on the pass's first line.
        MarkLineLocal(1);
        return;
    }
    SpiralTables& t = *StageScratchAs<SpiralTables>(*this);
    if (firstLine) {
        SetUpAsOnFirstLine([&] {
            BuildSpiral(*this, t,
                        SpiralArgs{count, size, twist, wobble, rainbowMix, innerColour, streakColour, pattern});
        });
    }
    const int32_t d = t.rainbowMix;
    const uint8_t* ring = curveTable[kCurveInverseSquare];
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        // The wobble tables are indexed by the pixel's coordinate clamped to their length, so
        // coordinates past the end reuse the last entry.
        const double m = y - centreY + t.wobbleY[std::clamp(y, 0, kWorkLineRecords - 1)];
        const double o = x - centreX + t.wobbleX[std::clamp(x, 0, kWorkLineRecords - 1)];
        const double distance = std::sqrt(m * m + o * o);
        const double a = distance * t.ki;
        // The twist adds a × twist turns, so a twist of 100 turns a streak a full turn by the half
        // diagonal.
        const double turn = WrapTurn(PolarTurnsOf(o, m) + a * t.twist);
        int32_t value = 0;
        if (t.count > 0) {
            const double p = turn * t.count;
            const int32_t i = std::clamp(TruncToInt32(p), 0, t.count - 1);
            // f blends this streak's brightness with the next one's, so streaks shade into each
            // other.
            const double f = p - i;
            const double reach = std::clamp(a * t.kr, 0.5, 1.5);
            value = std::clamp(TruncToInt32(((1 - f) * t.brightness[i] + f * t.brightness[i + 1]) * (reach - 0.5)),
                               0, 255);
        }
        value = t.tone[value];
        const DibPixel& rainbow = t.rainbow[TruncToInt32(turn * 720) % 360];
        // A streak colour of -1 takes each input pixel as the streak colour.
        const DibPixel& streak = streakColour == -1 ? inputLine[j] : t.streak;
        int32_t ringLevel = 255;
        if (size < 0) {
            // Indices outside 0..255 read entry 0, and the fold makes the profile symmetric: k =
            // 200 reads as 55. ring is read at even entries 0..254.
            int32_t k = TruncToInt32(distance * t.ringScale);
            if (k > 255 || k < 0) k = 0;
            if (k > 127) k = 255 - k;
            ringLevel = ring[2 * k];
        }
        const auto channel = [&](int32_t rainbowLevel, int32_t innerLevel, int32_t streakLevel) {
            const int32_t tint = (d * rainbowLevel + innerLevel * (256 - d)) >> 8;
            // value 255 gives the full tint and 0 gives the full streak colour.
            int32_t level = (value * tint + streakLevel * (255 - value)) / 255;
            if (size < 0) level = level * ringLevel / 255;
            return ByteOf(level);
        };
        DibPixel& out = outputLine[j];
        out.blue = channel(rainbow.blue, t.inner.blue, streak.blue);
        out.green = channel(rainbow.green, t.inner.green, streak.green);
        out.red = channel(rainbow.red, t.inner.red, streak.red);
    }
}
