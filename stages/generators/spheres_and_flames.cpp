// Round objects shaded round the effect centre: a soap bubble refracting
// the image, a textured globe with its atmosphere, a grey sphere seen
// through a lens, a candle flame with its glow, and scattered or radial
// streak shapes.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_constants.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/colour/hue_ramps.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/hue_ramp_tables.h"

namespace {

// One table entry per degree of hue.
constexpr int32_t kBubbleHues = 360;

// Built on the first line: the rainbow colours and their luminances, which each pixel reads.
struct BubbleTable {
    DibPixel colour[kBubbleHues];
    int32_t luma[kBubbleHues];
};
static_assert(FitsStageScratch<BubbleTable>(1));

int32_t LumaOf(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }

// The V-shaped tone curve of the bubble: 191 at 0 and 255, 128 in the middle.
constexpr int32_t BubbleTone(int32_t k) { return 64 + ((k <= 127 ? 32640 - 128 * k : 128 * k) >> 8); }

// Values are only cast to bytes, so callers clamp them first.
void PutColourAndAlpha(DibPixel* out, int32_t blue, int32_t green, int32_t red, int32_t alpha) {
    out->blue = static_cast<uint8_t>(blue);
    out->green = static_cast<uint8_t>(green);
    out->red = static_cast<uint8_t>(red);
    out->alpha = static_cast<uint8_t>(alpha);
}

// Streak shapes.
constexpr uint32_t kStreakHueColouring = 0x08000000u;
// Flag bits above the low byte, which selects the streak shape: the tenth flags shrink random
// offsets along one axis, and fan or circle place streaks radially.
constexpr uint32_t kStreakVerticalTenth = 0x10000000u;
constexpr uint32_t kStreakHorizontalTenth = 0x20000000u;
constexpr uint32_t kStreakFan = 0x40000000u;
constexpr uint32_t kStreakCircle = 0x80000000u;

// A streak's centre offset in radius units, its direction as sine and cosine, and its starting hue
// in degrees.
struct StreakRecord {
    double xo;
    double yo;
    double sine;
    double cosine;
    int32_t hue;
};

// Distance measure e and weight A of an offset (along m, across o) in a
// streak of the given shape; codes above 4 are the teardrop.
void StreakShape(int32_t shape, double m, double o, double el, double* e, double* a) {
    // e is a squared distance, so only e < 1 lights a pixel. Shapes 1 to 3 stretch the rear (m <
    // 0) by el, and shape 4 stretches the whole length; the default is round in front, and behind
    // it depends only on the across offset while its weight falls as 1 + m * el, so with el = 1
    // the weight is 0.5 at m = -0.5.
    switch (shape) {
        case 1: {
            const double mm = m < 0.0 ? m * el : m;
            const double s = std::fabs(o) + std::fabs(mm);
            *e = s * s;
            *a = 0.8;
            return;
        }
        case 2: {
            const double mm = std::fabs(m * el);
            const double ao = std::fabs(o);
            const double s = (std::max(ao, mm) + mm + ao) / 2.0;
            *e = s * s;
            *a = 0.8;
            return;
        }
        case 3: {
            double mm = m;
            if (m < 0.0) mm = SquaredTimes(m * el, 4);
            const double s = std::fabs(o) + std::fabs(mm);
            *e = s * s;
            *a = 0.8;
            return;
        }
        case 4: {
            const double mm = m * el;
            *e = mm * mm + 4.0 * o * o;
            *a = 1.0;
            return;
        }
        default:
            if (m >= 0.0) {
                *e = m * m + o * o;
                *a = 1.0;
            } else {
                *e = o * o;
                *a = 1.0 + m * el;
            }
            return;
    }
}

}  // namespace

// Draws a bubble of the given radius that refracts the source image, shades it by mix, and
// recolours it with a rainbow that keeps each pixel's luminance.
void CFilterEngine::SoapBubble(int32_t radius, int32_t mix, int32_t hue) {
    if (!running) {
        AddStage3(&CFilterEngine::SoapBubble, 1, 1, 1, radius, mix, hue);
        // Line-local: samples the source image, which no pass writes; its table depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    BubbleTable* table = StageScratchAs<BubbleTable>(*this);
    if (firstLine) {
        DibPixel tint{};
        ColourCodeToPixel(&tint, HueCode(hue, 100, 90));
        // Each hue at saturation 100 and lightness 90, averaged with the tint unless hue is
        // negative.
        for (int32_t k = 0; k < kBubbleHues; ++k) {
            DibPixel& c = table->colour[k];
            c = DibPixel{};
            ColourCodeToPixel(&c, HueCode(k, 100, 90));
            if (hue >= 0) {
                c.blue = static_cast<uint8_t>((c.blue + tint.blue) >> 1);
                c.green = static_cast<uint8_t>((c.green + tint.green) >> 1);
                c.red = static_cast<uint8_t>((c.red + tint.red) >> 1);
            }
            table->luma[k] = LumaOf(c);
        }
    }
    // The radius is a percentage of the selection radius, never below 0.5%.
    const double rp = std::max(static_cast<double>(radius), 0.5) * selection.radius * 0.01;
    const double inverse = InverseOrZero(rp);
    // |mix| percent becomes a weight out of 256; a positive mix pulls tones toward white, and zero
    // or a negative mix toward black.
    const int32_t w = (mix < 0 ? -mix : mix) * 256 / 100;
    const int32_t target = (mix >= 1 ? 255 : 0) * w;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double nx = dx * inverse;
        const double ny = dy * inverse;
        const double q = nx * nx + ny * ny;
        if (inverse == 0.0 || q > 1.0) {
            WriteBackground(*this, &out);
            continue;
        }
        const double t = std::sqrt(q);
        // Toward the centre k grows without bound and the fold tiles the image.
        const double k = t > 0.0 ? (1.0 - t) / t : 0.0;
        DibPixel sample;
        SampleSelection(*this, sourceImage, FoldX(selection, centreX + k * dx), FoldY(selection, centreY + k * dy),
                        &sample);
        // The sampled tone is folded by BubbleTone and then mixed with the target.
        int32_t blue = (target + (256 - w) * BubbleTone(sample.blue)) >> 8;
        int32_t green = (target + (256 - w) * BubbleTone(sample.green)) >> 8;
        int32_t red = (target + (256 - w) * BubbleTone(sample.red)) >> 8;
        // Alpha is the smaller of two curves: t cubed, which rises from 0 at the centre, and a
        // curve that falls toward the rim.
        int32_t alpha = std::min(TruncToInt32(t * t * t * 255.0), TruncToInt32((1.0 - SquaredTimes(t, 5)) * 255.0));
        // The highlight is a disc of radius 0.5 centred at (-0.4, -0.4) in unit coordinates;
        // toward its middle wt falls and colour and alpha move toward 255.
        const double u = (nx + 0.4) * 2.0;
        const double v = (ny + 0.4) * 2.0;
        const double qq = u * u + v * v;
        if (qq <= 1.0) {
            const int32_t wt = 255 - TruncToInt32((1.0 - qq) * 255.0);
            blue = 255 - (255 - blue) * wt / 255;
            green = 255 - (255 - green) * wt / 255;
            red = 255 - (255 - red) * wt / 255;
            alpha = 255 - (255 - alpha) * wt / 255;
        }
        // Two rainbow cycles round the rim, keeping the pixel's luminance.
        const int32_t entry = TruncToInt32(TruncFraction(PolarTurns(nx, ny)) * 720.0) % kBubbleHues;
        const DibPixel& c = table->colour[entry];
        // Adding this shift to every channel gives the table hue at the shaded pixel's luminance,
        // before clamping.
        const int32_t shift = Luminance(red, green, blue) - table->luma[entry];
        PutColourAndAlpha(&out, ClampByte(c.blue + shift), ClampByte(c.green + shift), ClampByte(c.red + shift),
                          alpha);
    }
}

// Draws a globe mapped with the surface image and lit from the upper left, or a white core whose
// atmosphere glows over the input when atmosphere is non-zero.
void CFilterEngine::TexturedGlobe(int32_t radius, int32_t light, int32_t colour, int32_t atmosphere,
                                  int32_t amount) {
    if (!running) {
        AddStage5(&CFilterEngine::TexturedGlobe, 1, 1, 1, radius, light, colour, atmosphere, amount);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& surface = ReadableImage(*this, auxImage1);
    const double m = selection.radius;
    const double rg = std::max(static_cast<double>(radius), 0.5) * m * 0.01;
    const double ra = std::max(static_cast<double>(atmosphere), 0.5) * m * 0.01;
    // Both radii are percentages of the selection radius, never below 0.5%.
    const double inverse = InverseOrZero(rg);
    const double inverseAtmosphere = InverseOrZero(ra);
    const bool glowing = atmosphere != 0;
    DibPixel tint{255, 255, 255, 255, 0, 0};
    if (colour != -1) ColourCodeToPixel(&tint, colour);
    const int32_t tints[3] = {tint.blue, tint.green, tint.red};
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        // A radius unit of 0 (a one-pixel selection) paints background.
        if (inverse == 0.0) {
            WriteBackground(*this, &out);
            continue;
        }
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double nx = dx * inverse;
        const double ny = dy * inverse;
        const double t = std::sqrt(nx * nx + ny * ny);
        int32_t ch[3] = {0, 0, 0};
        int32_t alpha = 0;
        if (t <= 1.0) {
            if (glowing) {
                ch[0] = ch[1] = ch[2] = 255;
            } else {
                // pow(t, 0.25) pushes samples toward the surface's edge, which bulges the middle
                // of the map like a sphere.
                const double lens = std::pow(t, 0.25) * m;
                DibPixel sample;
                SampleSelection(*this, surface, selection.halfWidth + nx * lens, selection.halfHeight + ny * lens,
                                &sample);
                ch[0] = sample.blue;
                ch[1] = sample.green;
                ch[2] = sample.red;
                if (t >= 0.9) {
                    // Over the outer tenth the surface fades to grey 128: b runs from 0 at t = 0.9
                    // to 256 at t = 1.
                    const int32_t b = TruncToInt32((t - 0.9) * 2560.0);
                    for (int32_t& c : ch) c = (c * (256 - b) + 128 * b) >> 8;
                }
            }
            alpha = TruncToInt32((1.0 - SquaredTimes(t, glowing ? 3 : 7)) * 255.0);
            // Light comes from (-0.25, -0.25): kk = 2h³ falls from 2 at that point to 0 at a
            // squared distance of 2, and beyond it the globe is black; light is the percentage of
            // the lit value.
            const double q = (nx + 0.25) * (nx + 0.25) + (ny + 0.25) * (ny + 0.25);
            if (q > 2.0) {
                ch[0] = ch[1] = ch[2] = 0;
            } else {
                const double h = (2.0 - q) / 2.0;
                const double kk = h * h * h * 2.0;
                for (int32_t& c : ch) {
                    const int32_t d = std::clamp(TruncToInt32(kk * c), 0, 255);
                    c = (light * d + (100 - light) * c) / 100;
                }
            }
        }
        if (glowing) {
            const double distance = std::sqrt(dx * dx + dy * dy);
            // cf falls linearly from 1 at the centre to 0 at the atmosphere radius.
            const double cf = std::clamp(1.0 - distance * inverseAtmosphere, 0.0, 1.0);
            const DibPixel& in = inputLine != nullptr ? inputLine[i] : backgroundPixel;
            const int32_t source[3] = {in.blue, in.green, in.red};
            const double n = distance * inverse / 3.0;
            for (int32_t c = 0; c < 3; ++c) {
                // The input, scaled by amount percent, shows where alpha is low, the globe where
                // it is high; the result is then tinted.
                int32_t v = TruncToInt32(cf * ((amount * source[c] / 100 * (255 - alpha) + ch[c] * alpha) / 255));
                v = tints[c] * v / 255;
                // Within three globe radii (n < 1), a halo that grows toward the centre is added.
                if (n < 1.0) v = std::clamp(v + TruncToInt32((1.0 - n) * (1.0 - n) * 255.0), 0, 255);
                ch[c] = v;
            }
        }
        if (t > 1.0) {
            // Outside the globe only the atmosphere paints, over the background.
            WriteBackground(*this, &out);
            if (!glowing) continue;
        }
        PutColourAndAlpha(&out, ClampByte(ch[0]), ClampByte(ch[1]), ClampByte(ch[2]), alpha);
    }
}

// Shades a grey sphere whose luminance is taken from the surface through a lens, with an optional
// bright ring and the sample's alpha kept.
void CFilterEngine::LensSphereShade(int32_t radius, int32_t ring) {
    if (!running) {
        AddStage2(&CFilterEngine::LensSphereShade, 1, 1, 1, radius, ring);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& surface = ReadableImage(*this, auxImage1);
    const double m = selection.radius;
    // A radius of 0, or a one-pixel selection, paints background.
    const double inverse = InverseOrZero(radius * m * 0.01);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double nx = (x - centreX) * inverse;
        const double ny = (y - centreY) * inverse;
        const double t = std::sqrt(nx * nx + ny * ny);
        if (inverse == 0.0 || t > 1.0) {
            WriteBackground(*this, &out);
            continue;
        }
        const double lens = m * std::pow(t, 0.25);
        DibPixel sample;
        SampleSelection(*this, surface, selection.halfWidth + nx * lens, selection.halfHeight + ny * lens, &sample);
        // The base shade falls from 0.5 at the centre toward the rim.
        double v = (1.0 - SquaredTimes(t, 3)) / 2.0;
        // Between t = 0.8 and 0.9 the ring lifts the shade toward 1, reaching 1 at t = 0.85, where
        // f = 0.5.
        if (ring != 0 && t >= 0.8 && t <= 0.9) {
            const double z = (t - 0.8) * 10.0;
            const double f = std::min(z, 1.0 - z);
            v = 1.0 - (1.0 - v) * (1.0 - 2.0 * f);
        }
        const int32_t wv = TruncToInt32(v * 255.0);
        const int32_t a = LumaOf(sample);
        // The shade is overlaid with the sample's luminance twice, the second time on the first
        // result.
        WriteGrey(&out, OverlayBlend(OverlayBlend(wv, a), a));
        out.alpha = sample.alpha;
    }
}

// Paints a flame of the given colour over the background, a white-hot core and a surrounding glow,
// centred on the effect centre.
void CFilterEngine::CandleFlame(int32_t size, int32_t width, int32_t flame, int32_t glow) {
    if (!running) {
        AddStage4(&CFilterEngine::CandleFlame, 1, 1, 1, size, width, flame, glow);
        // Line-local: paints its line from its position; its set-up depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The flame and glow colours are kept in the scratch from the first line for the rest of the
    // pass.
    DibPixel* colours = StageScratchAs<DibPixel>(*this);
    static_assert(FitsStageScratch<DibPixel>(2));
    if (firstLine) {
        colours[0] = DibPixel{};
        colours[1] = DibPixel{};
        ColourCodeToPixel(&colours[0], flame);
        ColourCodeToPixel(&colours[1], glow);
    }
    const DibPixel f = colours[0];
    const DibPixel g = colours[1];
    // A width or size of 0, or a one-pixel selection, paints background.
    const double inverseSize = InverseOrZero(size * selection.radius * 0.01);
    // width is a percentage of the flame's height: 50 makes the horizontal scale twice the
    // vertical, a flame half as wide.
    const double across = width > 0 ? inverseSize * 100.0 / width : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        WriteBackground(*this, &out);
        if (inverseSize == 0.0 || across == 0.0) continue;
        const double fy = (y - centreY) * inverseSize;
        const double h = (x - centreX) * across;
        double f0 = fy;
        double l = 1.0;
        // Below the centre the profile stays that of the centre row (f0 = 0) for a quarter unit,
        // while alpha falls linearly to 0.
        if (fy > 0.0) {
            // A short rounded base below the centre.
            if (fy >= 0.25) continue;
            f0 = 0.0;
            l = 1.0 - 4.0 * fy;
        }
        const double u = std::sqrt(f0 * f0 + h * h);
        // The distance blends Euclidean and city-block 3 to 1, which sharpens the round outline
        // toward a point.
        const double w = 0.75 * u + 0.25 * (std::fabs(f0) + std::fabs(h));
        double ch[3] = {0.0, 0.0, 0.0};
        if (w <= 1.0) {
            const double w8 = SquaredTimes(w, 3);
            const double a16 = w8 * w8;
            const double d = 1.0 - w8;
            // At the centre d = 1, so the core is white (with blue 224); outward it turns to the
            // flame colour, and 1 - a16 fades it out at the edge.
            const int32_t red = TruncToInt32((255.0 * d + (1.0 - d) * f.red) * (1.0 - a16));
            const int32_t green = TruncToInt32((255.0 * d + (1.0 - d) * f.green) * (1.0 - a16));
            const int32_t blue = TruncToInt32((1.0 - a16) * ((1.0 - d) * f.blue + 224.0 * d));
            ch[0] = blue;
            ch[1] = green;
            ch[2] = red;
            out.alpha = static_cast<uint8_t>(TruncToInt32(l * (1.0 - a16) * 255.0));
        }
        // The glow's outline is squeezed 8 times vertically, a low wide halo.
        const double hh = std::max(std::fabs(8.0 * f0), std::fabs(h));
        const double t = 0.75 * std::sqrt(64.0 * f0 * f0 + h * h) + 0.25 * hh;
        if (t <= 1.0) {
            const double t2 = t * t;
            // ff stays between 0.5 and 0.75, so inside the glow its colour makes up 25 to 50% of
            // the pixel; outside the flame it mixes with black.
            const double ff = 0.25 * std::min(1.0, t2 * t2) + 0.5;
            ch[0] = TruncToInt32(g.blue * (1.0 - ff) + ch[0] * ff);
            ch[1] = TruncToInt32(g.green * (1.0 - ff) + ch[1] * ff);
            ch[2] = TruncToInt32(g.red * (1.0 - ff) + ch[2] * ff);
        }
        out.blue = ClampByte(static_cast<int32_t>(ch[0]));
        out.green = ClampByte(static_cast<int32_t>(ch[1]));
        out.red = ClampByte(static_cast<int32_t>(ch[2]));
    }
}

// Draws streaks of a chosen shape, scattered or placed radially round the centre, in grey or along
// a hue ramp.
void CFilterEngine::StreakShapes(int32_t size, int32_t length, int32_t angle, int32_t jitter, int32_t streaks,
                                 int32_t spread, int32_t flags) {
    if (!running) {
        AddStage7(&CFilterEngine::StreakShapes, 1, 1, 1, size, length, angle, jitter, streaks, spread, flags);
        // Line-local: paints its line from its position, with the streaks
        // drawn as on the pass's first line. A table too large for the
        // stage scratch would sit in the run block the bands share.
        if (RampTableFitsScratch<StreakRecord>(static_cast<size_t>(std::max(streaks, 0)))) MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t n = std::max(streaks, 0);
    const RampWithRecords<StreakRecord> table = RampTable<StreakRecord>(*this, static_cast<size_t>(n));
    if (table.ramp == nullptr) return;
    const uint32_t bits = static_cast<uint32_t>(flags);
    // The draws run in a fixed order per record, so streak i always gets the same values for the
    // same seed, count and flags.
    if (firstLine) SetUpAsOnFirstLine([&] {
        const bool radial = (bits & (kStreakFan | kStreakCircle)) != 0;
        const double fx = (bits & kStreakHorizontalTenth) != 0 ? 0.1 : 1.0;
        const double fy = (bits & kStreakVerticalTenth) != 0 ? 0.1 : 1.0;
        const double near = (100 - spread) * 0.01;
        for (int32_t i = 0; i < n; ++i) {
            StreakRecord& s = table.records[i];
            double direction = 0.0;
            if (!radial) {
                s.xo = 0.0;
                s.yo = 0.0;
                // Streak 0 sits at the centre with direction 0; the others get offsets within ±10
                // units (the x offset scaled by near) and a direction within ±jitter / 2 degrees.
                if (i > 0) {
                    s.xo = near * ((StepRandomSeed() % 20001) - 10000) * fx * 0.001;
                    s.yo = ((StepRandomSeed() % 20001) - 10000) * fy * 0.001;
                    direction = std::fmod(jitter * ((StepRandomSeed() % 10001) - 5000) * 0.0001 + 360000.0, 360.0);
                }
            } else {
                const int32_t d0 = StepRandomSeed();
                // Fan streaks spread over 160° across the top, and circle streaks over the full
                // 360°; distances alternate between 12.5 and 20 units plus up to 2.5, scaled by
                // near.
                const double phi = (bits & kStreakFan) != 0 ? i * 160.0 / n - 80.0 + 360.0 : i * 360.0 / n;
                const double rho = near * (((i & 1) != 0 ? 12500 : 20000) + d0 % 2501) * 0.001;
                const double rad = phi * kGeometryDegreesToRadians;
                s.xo = rho * std::sin(rad);
                s.yo = -rho * std::cos(rad);
                const int32_t d1 = StepRandomSeed();
                // The direction follows the streak's polar angle turned by 180°, plus jitter; the
                // large constant keeps fmod's argument positive.
                direction = std::fmod(TruncFraction(PolarTurns(s.xo, s.yo)) * 360.0 +
                                          jitter * ((d1 % 10001) - 5000) * 0.0001 + 360180.0,
                                      360.0);
            }
            const double rad = direction * kGeometryDegreesToRadians;
            s.sine = std::sin(rad);
            s.cosine = std::cos(rad);
            s.hue = TruncToInt32((StepRandomSeed() % 10000) * 0.036);
        }
        HueRampLine(table.ramp, kHueRampEntries, 0, 100, kNeutralLightness);
    });
    const Rotation r = RotationOf(AngleFrom360000Minus(angle));
    // A size of 0, or a one-pixel selection, paints background.
    const double k = InverseOrZero(size * selection.radius * 0.01);
    const double el = 100.0 / length;
    const int32_t shape = flags & 0xFF;
    const bool hues = (bits & kStreakHueColouring) != 0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        if (k == 0.0) {
            WriteBackground(*this, &out);
            continue;
        }
        const double px = (x - centreX) * k;
        const double py = (y - centreY) * k;
        // The pixel's offset is rotated by the stage angle before it is compared with each streak.
        const double yr = px * r.cosine - r.sine * py;
        const double zr = px * r.sine + r.cosine * py;
        double grey = 0.0;
        int32_t maxima[3] = {0, 0, 0};
        int32_t maxWeight = 0;
        for (int32_t j = 0; j < n; ++j) {
            const StreakRecord& s = table.records[j];
            const double p = zr - s.yo;
            const double q = yr - s.xo;
            const double across = s.cosine * q - p * s.sine;
            // Every shape's measure is at least across squared.
            if (!(std::fabs(across) < 1.0)) continue;
            const double along = p * s.cosine + q * s.sine;
            double e = 0.0;
            double a = 0.0;
            StreakShape(shape, along, across, el, &e, &a);
            if (!(e < 1.0)) continue;
            if (!hues) {
                // Overlapping streaks take the brightest value, not a sum.
                grey = std::max(grey, (1.0 - e) * std::clamp(a, 0.0, 1.0));
                continue;
            }
            // The hue moves by 180 entries per unit along the streak, starting from the streak's
            // own hue; the added constant and the second modulo keep the index non-negative.
            const int32_t index = (s.hue - TruncToInt32((along + 1.0) * -180.0) + 3600000) % kHueRampEntries;
            const DibPixel& c = table.ramp[(index + kHueRampEntries) % kHueRampEntries];
            const int32_t sw = TruncToInt32((1.0 - e) * 256.0);
            maxima[0] = std::max(maxima[0], (sw * c.blue) >> 8);
            maxima[1] = std::max(maxima[1], (sw * c.green) >> 8);
            maxima[2] = std::max(maxima[2], (sw * c.red) >> 8);
            maxWeight = std::max(maxWeight, sw);
        }
        if (!hues) {
            WriteGrey(&out, TruncToInt32(grey * 255.0));
            continue;
        }
        // hi is the strongest weight cubed out of 256: a full weight of 256 gives 256 (white), and
        // 128 gives 32, so only streak centres turn white.
        const int32_t hi = maxWeight * maxWeight * maxWeight >> 16;
        out.blue = static_cast<uint8_t>((hi * 255 + (256 - hi) * maxima[0]) >> 8);
        out.green = static_cast<uint8_t>((hi * 255 + (256 - hi) * maxima[1]) >> 8);
        out.red = static_cast<uint8_t>((hi * 255 + (256 - hi) * maxima[2]) >> 8);
    }
}
