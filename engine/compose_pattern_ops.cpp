/*
 * Each op reads line A (some also read B) and writes line D, taking pixel positions in the
 * selection from a ComposePosition built from the engine. The random ops draw from
 * engine.StepRandomSeed a fixed number of times per pixel, or a number that depends only on the
 * pixels, so the sequence of draws, and with it every later line, depends on the order of those
 * calls. The ops that cache work keep it in call.state and refill it only when call.rebuild is
 * set. Wave, Fraction, SetGrey and SteppedRemainder are the shared helpers.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/compose_position.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// Compose operations that depend on where a pixel lies in the selection or
// on the engine's random numbers: cut-outs, vignettes, frames, hatching,
// grids, stripes and random dots. Positions advance by the line's step, so
// the position-only ops give the same picture along rows and along columns.

namespace {

// Turns the percent values that the ops take in value or arg into fractions.
constexpr double kPercent = 0.01;

// The smooth periodic wave of the wavy frame, for f in 0..1.
double Wave(double f) {
    // Four parabolic pieces that meet at f 0.25, 0.5 and 0.75 with values 1, 2 and 1, so the wave
    // rises from 0 at f 0 to 2 at f 0.5 and back to 0 at f 1 with no jumps.
    if (f < 0.25) return (4.0 * f) * (4.0 * f);
    if (f < 0.5) return 2.0 - (2.0 - 4.0 * f) * (2.0 - 4.0 * f);
    if (f < 0.75) return 2.0 - (4.0 * f - 2.0) * (4.0 * f - 2.0);
    return (4.0 - 4.0 * f) * (4.0 - 4.0 * f);
}

// The fractional part of a value that is never negative here.
double Fraction(double v) { return v - TruncToInt32(v); }

void SetGrey(DibPixel& d, int32_t g) { ComposeSetColour(d, g, g, g); }

// Remainder of a position modulo a period, stepped along the line.
struct SteppedRemainder {
    // Kept in 0..period-1 once Next has run; a single add or subtract is enough only while the
    // step's size does not exceed the period. Example: period 8, r 6, step 3 gives 9, then 1; step
    // -1 from 0 gives -1, then 7.
    int32_t r;
    int32_t step;
    int32_t period;
    SteppedRemainder(int32_t start, int32_t stepAlong, int32_t p) : r(start % p), step(stepAlong), period(p) {}
    void Next() {
        r += step;
        if (r >= period) r -= period;
        if (r < 0) r += period;
    }
};

}  // namespace

// Op 89: A with its alpha cleared outside an ellipse around the selection
// centre.
void ComposeEllipseCut(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    // The floor of 0.5 keeps the radius above zero for a value of 0 or less. With arg 0 the cut is
    // a circle of that fraction of the smaller half side, otherwise an ellipse over the half width
    // and half height.
    const double r = std::max<double>(call.value, 0.5) * kPercent;
    const double kx = call.arg == 0 ? ComposeReciprocal(r * pos.HalfMin()) : ComposeReciprocal(r * pos.hw);
    const double ky = call.arg == 0 ? kx : ComposeReciprocal(r * pos.hh);
    for (int32_t i = 0; i < call.length; ++i) {
        DibPixel& d = call.d[i];
        d = call.a[i];
        // hw and hh serve both as the ellipse's centre and as its radii; the colour of A is copied
        // for every pixel and only alpha changes outside.
        const double sx = ComposeScaled(pos.X(i) - pos.hw, kx);
        const double sy = ComposeScaled(pos.Y(i) - pos.hh, ky);
        if (std::sqrt(sx * sx + sy * sy) > 1.0) d.alpha = 0;
    }
}

// Op 132: A fading to black toward the rim of a disc around the run's
// centre; background outside it.
void ComposeDisc(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    // The disc's radius is value percent of the smaller half side, at least 1 percent.
    const double k = ComposeReciprocal(std::max(call.value, 1) * kPercent * pos.HalfMin());
    const DibPixel background = call.engine.backgroundPixel;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const double sx = ComposeScaled(pos.X(i) - pos.cx, k);
        const double sy = ComposeScaled(pos.Y(i) - pos.cy, k);
        const double q = sx * sx + sy * sy;
        if (q >= 1.0) {
            call.d[i] = background;
            continue;
        }
        // Brightness falls linearly with the distance from the centre: 1 at the centre, 0 at the
        // rim.
        const double f = 1.0 - std::sqrt(q);
        ComposeSetColour(call.d[i], ComposeTruncLimited(a.red * f, 0, 255), ComposeTruncLimited(a.green * f, 0, 255),
                         ComposeTruncLimited(a.blue * f, 0, 255));
    }
}

// Op 122: a dark disc with a bright rim around the run's centre.
void ComposeRimDisc(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    // The disc's radius is value percent of the smaller half side, with the same 0.5 floor as the
    // ellipse cut.
    const double k = ComposeReciprocal(std::max<double>(call.value, 0.5) * kPercent * pos.HalfMin());
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel& d = call.d[i];
        d = a;
        const double sx = ComposeScaled(pos.X(i) - pos.cx, k);
        const double sy = ComposeScaled(pos.Y(i) - pos.cy, k);
        const double r = std::sqrt(sx * sx + sy * sy);
        // Pixels outside the disc keep A; the negated test also leaves A in place when r is not a
        // number.
        if (!(r <= 1.0)) continue;
        // t is 0 out to 0.8 of the radius and then climbs to 2 at the rim, so the inside is black,
        // at r 0.9 (t 1) a channel is doubled and capped at 255, and at the rim it returns to A's
        // value.
        const double t = (std::max(r, 0.8) - 0.8) * 10.0;
        auto channel = [t](int32_t c) {
            const int32_t c2 = std::min(2 * c, 255);
            return t <= 1.0 ? ComposeTruncLimited(c2 * t, 0, 255)
                            : ComposeTruncLimited(c2 * (2.0 - t) + c * (t - 1.0), 0, 255);
        };
        ComposeSetColour(d, channel(a.red), channel(a.green), channel(a.blue));
    }
}

// Op 128: a grey elliptical gradient, background outside it.
void ComposeEllipseGradient(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    // The top three bits of value are switches: 0x80000000 centres the ellipse on the selection
    // instead of the run, 0x40000000 uses separate half width and half height instead of the
    // smaller half side, and 0x20000000 squeezes the part below the centre; the low 16 bits are
    // the size percent.
    const uint32_t bits = static_cast<uint32_t>(call.value);
    const int32_t p = ComposeLow16(call.value);
    const double s = std::max(p, 1) * kPercent;
    double kx = (bits & 0x40000000u) ? ComposeReciprocal(s * pos.hw) : ComposeReciprocal(s * pos.HalfMin());
    double ky = (bits & 0x40000000u) ? ComposeReciprocal(s * pos.hh) : kx;
    // arg 50 leaves the shape as is. Below it the ellipse widens and flattens, above it narrows
    // and grows taller: arg 30 gives kx times 0.8 and ky times 1.4, arg 70 gives kx times 1.4 and
    // ky times 0.8.
    if (call.arg < 51) {
        kx *= 1.0 - (50 - call.arg) * kPercent;
        ky *= 1.0 + (50 - call.arg) * 0.02;
    } else {
        kx *= 1.0 + (call.arg - 50) * 0.02;
        ky *= 1.0 - (call.arg - 50) * kPercent;
    }
    const bool selectionCentre = (bits & 0x80000000u) != 0;
    const double cx = selectionCentre ? pos.hw : pos.cx;
    const double cy = selectionCentre ? pos.hh : pos.cy;
    const bool squeezeBelow = (bits & 0x20000000u) != 0;
    const DibPixel background = call.engine.backgroundPixel;
    for (int32_t i = 0; i < call.length; ++i) {
        const double sx = ComposeScaled(pos.X(i) - cx, kx);
        double sy = ComposeScaled(pos.Y(i) - cy, ky);
        // Multiplying sy by 4 below the centre makes the lower half a quarter as tall.
        if (squeezeBelow && sy > 0.0) sy *= 4.0;
        const double q = sx * sx + sy * sy;
        // A size of 0 gives background everywhere; the negated test also sends a q that is not a
        // number to the background.
        if (p == 0 || !(q < 1.0)) {
            call.d[i] = background;
        } else {
            SetGrey(call.d[i], ComposeTruncLimited((1.0 - std::sqrt(q)) * 255.0, 0, 255));
        }
    }
}

// Op 127: a grey ramp from the selection centre, through a square-root
// table built on the stage's first line.
void ComposeRadialRamp(ComposeCall& call) {
    // g is 0..1000, so the table is filled for indices 0..g. With g 0 only table[0] is written, as
    // 255, and every pixel is white.
    const int32_t g = std::clamp(call.value, 0, 100) * 10;
    uint8_t* table = call.state.ramp;
    // The table depends only on value, so it is refilled only on a rebuild, which ComposeLine
    // requests on the first line or when the stage or op differs from the one that last built this
    // slot.
    if (call.rebuild) {
        for (int32_t j = 0; j <= g; ++j) {
            table[j] =
                g < 1 ? 255 : ComposeByte(ComposeTruncLimited(255.0 * std::sqrt(static_cast<double>(j) / g), 0, 255));
        }
    }
    const ComposePosition pos(call.engine);
    const int32_t w1 = std::max(pos.width - 1, 1);
    const int32_t h1 = std::max(pos.height - 1, 1);
    for (int32_t i = 0; i < call.length; ++i) {
        // dx and dy run from -256 at one edge to 256 at the other, so the index (dx squared plus
        // dy squared) over 256 is 0 at the centre, 256 at the middle of an edge and 512 at a
        // corner before the cap at g. Example: value 50 gives g 500, black at the centre, 182 at
        // an edge's middle and 255 at the corners.
        const int32_t dx = (pos.X(i) * 512) / w1 - 256;
        const int32_t dy = (pos.Y(i) * 512) / h1 - 256;
        SetGrey(call.d[i], table[std::min((dx * dx + dy * dy) >> 8, g)]);
    }
}

// Op 130: a vertical band through the centre point.
void ComposeCentreBand(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    // Without a centre point the op copies A unchanged.
    if (engine.centreSet == 0) {
        for (int32_t i = 0; i < call.length; ++i) call.d[i] = call.a[i];
        return;
    }
    const uint8_t* c2 = engine.curveTable[kCurveS];
    const ComposePosition pos(engine);
    const double k = ComposeReciprocal(std::max(call.value, 1) * kPercent * pos.hw);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        int32_t w = 0;
        // A value below 1 leaves w at 0, so the whole line turns black; otherwise p is the
        // horizontal distance from the centre point in units of value percent of the half width,
        // and the curve table shapes the falloff from 255 in the middle to 0 at that distance.
        if (call.value >= 1) {
            const double p = std::abs(ComposeScaled(pos.X(i) - pos.cx, k));
            w = c2[ComposeTruncLimited((1.0 - std::min(p, 1.0)) * 255.0, 0, 255)];
        }
        ComposeSetColour(call.d[i], (a.red * w) / 255, (a.green * w) / 255, (a.blue * w) / 255);
    }
}

// Op 129: a vertical fade toward black (arg 0, downward) or white (arg
// nonzero, upward).
void ComposeVerticalFade(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    const int32_t fill = call.arg != 0 ? 255 : 0;
    const int32_t height = std::max(pos.height, 1);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        // t runs from 0 at the top of the selection to just under 256 at the bottom; with arg 0 it
        // is flipped so that the top keeps A.
        int32_t t = (pos.Y(i) * 256) / height;
        if (call.arg == 0) t = 256 - t;
        // amount and inverse come from the value percent (amount is value times 256 over 100,
        // inverse is 256 minus amount), so value 100 gives w equal to t, value 0 gives w 256 and
        // leaves A, and value 50 never fades past halfway.
        const int32_t w = (t * call.amount + call.inverse * 256) >> 8;
        ComposeSetColour(call.d[i], (a.red * w + (256 - w) * fill) >> 8, (a.green * w + (256 - w) * fill) >> 8,
                         (a.blue * w + (256 - w) * fill) >> 8);
    }
}

// Op 139: a transparent border of value percent of the smaller side; only
// alpha is written.
void ComposeClearBorder(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    // Border width in pixels: for a 200 by 100 selection and value 10 it is 10.
    const int32_t b = (std::min(pos.width, pos.height) * call.value) / 100;
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t x = pos.X(i);
        const int32_t y = pos.Y(i);
        const bool border = x < b || y < b || x >= pos.width - b || y >= pos.height - b;
        // Inside the border alpha is set to 255 with arg 0 or taken from B otherwise; the colour
        // channels of D are not touched.
        call.d[i].alpha = border ? 0 : (call.arg == 0 ? 255 : call.b[i].alpha);
    }
}

// Op 140: stripes of arg lines, darkened and lightened in turn.
void ComposeStripes(ComposeCall& call) {
    // An arg of 0 or less returns without writing D.
    if (call.arg <= 0) return;
    const CFilterEngine& engine = call.engine;
    const int32_t k = (((engine.lineX + engine.lineY) / call.arg) & 1) * 255 * call.amount;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        ComposeSetColour(call.d[i], (a.red * call.inverse + k) >> 8, (a.green * call.inverse + k) >> 8,
                         (a.blue * call.inverse + k) >> 8);
    }
}

// Ops 160 and 161: A fading to white in a wavy band along the selection's
// border; op 160 keeps the colour-key tag bits inside the frame.
void ComposeWavyFrame(ComposeCall& call) {
    // With arg 0 the op copies A unchanged.
    if (call.arg == 0) {
        for (int32_t i = 0; i < call.length; ++i) call.d[i] = call.a[i];
        return;
    }
    const CFilterEngine& engine = call.engine;
    const int32_t value = call.op == kComposeWavyFrame ? call.value >> 1 : call.value;
    const ComposePosition pos(engine);
    // side is 96/1024 of the smaller side; value percent of it is the band width, capped at 192.
    // Example: an 800 pixel smaller side gives side 75, and value 100 a band of 75 pixels.
    const int32_t side = (std::min(pos.width, pos.height) * 96) >> 10;
    double band = value * kPercent * side;
    double inv;
    if (band > 192.0) {
        band = 192.0;
        inv = 1.0 / 192.0;
    } else if (band <= 0.0) {
        inv = 0.0;
    } else {
        inv = 1.0 / band;
    }
    // invLastColumn and invLastRow scale the position to 0..1 across the selection, so the factor
    // 6 puts six wave periods along each side.
    const double nx = engine.selection.invLastColumn;
    const double ny = engine.selection.invLastRow;
    const double depth = 0.5 * band * 0.125;
    const bool tagged = call.op == kComposeWavyFrameTagged;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t x = pos.X(i);
        const int32_t y = pos.Y(i);
        const double fx = Fraction(x * nx * 6.0 + 0.5);
        const double fy = Fraction(y * ny * 6.0 + 0.5);
        // ex is the distance to the nearer left or right edge, pulled in by the wave of the y
        // position up to twice depth, which is band over 16; ey does the same for the top and
        // bottom edges.
        const double ex = (pos.hw - std::abs(x - pos.hw)) - Wave(fy) * depth;
        const double ey = (pos.hh - std::abs(y - pos.hh)) - Wave(fx) * depth;
        const double tx = band <= ex ? 0.0 : 1.0 - inv * ex;
        const double ty = band <= ey ? 0.0 : 1.0 - inv * ey;
        // k is 0 inside the band and reaches 256 at the selection's edge, where the pixel is pure
        // white; tx and ty add as squares, so corners fill first.
        const int32_t k = ComposeTruncLimited(256.0 * std::clamp(tx * tx + ty * ty, 0.0, 1.0), 0, 256);
        auto channel = [k](int32_t c) { return (c * (256 - k) + k * 255) >> 8; };
        int32_t r = channel(a.red);
        int32_t g = channel(a.green);
        int32_t b = channel(a.blue);
        // Tagged mode copies A's lowest bit into red and green, and into blue too unless the pixel
        // went fully white, where blue's lowest bit is cleared.
        if (tagged) {
            r = (r & ~1) | (a.red & 1);
            g = (g & ~1) | (a.green & 1);
            b = k < 256 ? (b & ~1) | (a.blue & 1) : b & ~1;
        }
        ComposeSetColour(call.d[i], r, g, b);
    }
}

// Op 100: three-tone hatching by A's luminance.
void ComposeHatching(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    for (int32_t i = 0; i < call.length; ++i) {
        // A nonzero arg halves x, so the diagonal stripes lean at a flatter angle.
        const int32_t x = call.arg != 0 ? pos.X(i) >> 1 : pos.X(i);
        const int32_t y = pos.Y(i);
        // p is a diagonal stripe pattern of period 4, two positions white and two black.
        const int32_t p = ((x + y) & 3) > 1 ? 255 : 0;
        const int32_t l = ComposeLuma(call.a[i]);
        int32_t g;
        // Below luma 64 the pixel is black with arg 0, otherwise white only where the two diagonal
        // patterns are both white. From 64 to 127 it is the pattern. Above 127 it is white with
        // arg 0, otherwise the pattern blends to white as luma goes from 128 to 160.
        if (l < 64) {
            g = call.arg == 0 ? 0 : std::min(p, ((x - y) & 3) > 1 ? 255 : 0);
        } else if (l <= 127) {
            g = p;
        } else {
            const int32_t over = std::min(l, 160) - 128;
            g = call.arg == 0 ? 255 : ((32 - over) * p + over * 255) / 32;
        }
        // Value 100 writes g as it is; lower values mix it toward white.
        SetGrey(call.d[i], (g * call.amount + call.inverse * 255) >> 8);
    }
}

// Op 124: cross-hatching with more line families on darker levels. A
// period of 0 draws nothing.
void ComposeCrossHatching(ComposeCall& call) {
    // arg holds the period in its high 16 bits and the line width in its low 16; a remainder below
    // the width lies on a line of that family, and a pixel is white only where its level's
    // families all have no line.
    const int32_t period = ComposeHigh16(call.arg);
    if (period == 0) return;
    const int32_t h = ComposeLow16(call.arg);
    const ComposePosition pos(call.engine);
    SteppedRemainder d1(pos.x0 + pos.y0, pos.stepX + pos.stepY, period);
    // d1 follows the x plus y diagonal, d2 the other diagonal (offset by 65536 to keep its start
    // from going below zero for ordinary positions), d3 columns and d4 rows.
    SteppedRemainder d2(pos.y0 - pos.x0 + 65536, pos.stepY - pos.stepX, period);
    SteppedRemainder d3(pos.x0, pos.stepX, period);
    SteppedRemainder d4(pos.y0, pos.stepY, period);
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t l = ComposeLuma(call.a[i]);
        const bool p1 = d1.r >= h;
        const bool p2 = d2.r >= h;
        const bool p3 = d3.r >= h;
        const bool p4 = d4.r >= h;
        bool on;
        // Luma 0..255 maps to levels 0..5 (luma 0..42 is 0, 43..85 is 1, and so on); level 0 is
        // all black, level 1 uses all four line families, level 4 only the first, level 5 is all
        // white.
        switch ((l * 6) >> 8) {
            case 0: on = false; break;
            case 1: on = p1 && p2 && p3 && p4; break;
            case 2: on = p1 && p2 && p3; break;
            case 3: on = p1 && p2; break;
            case 4: on = p1; break;
            default: on = true; break;
        }
        // At value 100 the output is the pure on or off pattern; lower values keep some of A's
        // luma.
        SetGrey(call.d[i], (l * call.inverse + (on ? 255 : 0) * call.amount) >> 8);
        // The remainders advance by the same steps as the pixel positions, so they stay equal to
        // each position modulo the period without a division per pixel.
        d1.Next();
        d2.Next();
        d3.Next();
        d4.Next();
    }
}

// Op 103: grid lines of arg cells along the line and arg bands across,
// lightening B where A is dark. The band of the previous line is kept
// from line to line. An arg below 1 draws nothing.
void ComposeGridLines(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // Clearing the kept band on a rebuild makes the first line of a stage count as a new band, so
    // it is drawn as a grid line.
    if (call.rebuild) call.state.previousBand = -1;
    if (call.arg < 1) return;
    const uint8_t* c0 = engine.curveTable[kCurveSquare];
    const int32_t n = std::max(call.length - 1, 1);
    // step is the number of columns, so a column, and a lit pixel at its start, comes about every
    // arg pixels. Example: length 101 and arg 4 give n 100 and step 26, with lit pixels at i 0, 4,
    // 8, 12 and so on.
    const int32_t step = n / call.arg + 1;
    const int32_t k = (call.value * 255) / 100;
    const int32_t m = std::max(engine.lineCount - 1, 1);
    // band is found the same way across lines, so a whole line is lit each time roughly arg lines
    // have passed.
    const int32_t band = ((engine.lineX + engine.lineY) * (m / call.arg + 1)) / m;
    const bool newBand = band != call.state.previousBand;
    call.state.previousBand = band;
    // col = (i x step) / n, stepped along the line.
    const int32_t whole = step / n;
    const int32_t part = step % n;
    int32_t column = 0;
    int32_t remainder = 0;
    int32_t previousColumn = -1;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // w is the strength k at a column's first pixel or across a line that starts a band, and 0
        // everywhere else, where D is B unchanged.
        const int32_t w = column != previousColumn || newBand ? k : 0;
        previousColumn = column;
        column += whole;
        remainder += part;
        if (remainder >= n) {
            remainder -= n;
            ++column;
        }
        // The curve table applied four times to A's inverted luma makes only dark parts of A
        // count; the darker A and the larger w, the smaller t and the closer D is pushed to white.
        const int32_t t = 255 - (c0[c0[c0[c0[255 - ComposeLuma(a)]]]] * w) / 255;
        ComposeSetColour(call.d[i], 255 - ((255 - b.red) * t) / 255, 255 - ((255 - b.green) * t) / 255,
                         255 - ((255 - b.blue) * t) / 255);
    }
}

// Op 91: random dashes of background and white; every line starts afresh.
void ComposeRandomDashes(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    const DibPixel background = engine.backgroundPixel;
    const DibPixel white = engine.whitePixel;
    bool active = false;
    bool dark = false;
    int32_t remaining = 0;
    for (int32_t i = 0; i < call.length; ++i) {
        if (!active) {
            // Each dash draws twice: one draw for its colour, about even odds, and one for its
            // length of a quarter to all of value plus 1. Example: value 39 gives 10 to 39.
            dark = engine.StepRandomSeed() % 10000 > 4999;
            remaining = (((engine.StepRandomSeed() % 7500) + 2500) * (call.value + 1)) / 10000;
            active = true;
        } else if (--remaining < 1) {
            active = false;
        }
        call.d[i] = dark ? background : white;
    }
}

// Op 92: a light streak from the line's start (arg 0), or salt on black.
void ComposeStreakOrSalt(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    if (call.arg == 0) {
        int32_t n = 0;
        // The streak appears with a chance of value percent and is up to twice the line length;
        // grey is white at the line's start and falls to black at pixel n. Example: n 200 on a 100
        // pixel line ends at grey 129. With no streak the line is black.
        if ((engine.StepRandomSeed() % 10000) / 100 < call.value) {
            n = ((engine.StepRandomSeed() % 20000) * call.length) / 10000;
        }
        for (int32_t i = 0; i < call.length; ++i)
            SetGrey(call.d[i], 255 - (n < 1 ? 255 : std::min((i * 255) / n, 255)));
        return;
    }
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel& d = call.d[i];
        d = a;
        // The draw is taken only for pixels whose luma is 0, because of the short-circuit, so A's
        // content decides how many draws the line uses; each such pixel turns white with a chance
        // of value percent.
        if (ComposeLuma(a) == 0 && (engine.StepRandomSeed() % 10000) / 100 < call.value) SetGrey(d, 255);
    }
}

// One draw per pixel: the pixel turns white when the draw modulo 255000 passes 255000 minus the
// weighted channel sum, so brighter pixels turn white more often, and it is black otherwise.
void ComposeRandomByLuma(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t s = engine.StepRandomSeed();
        const int32_t sum = kLumaRed * a.red + kLumaGreen * a.green + kLumaBlue * a.blue;
        SetGrey(call.d[i], 255000 - sum < (s % 255000) + 1 ? 255 : 0);
    }
}

// Op 102: per channel, red, then green, then blue, each with its own draw.
void ComposeRandomChannels(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // Each channel turns 255 with a chance of about its value over 255: a channel of 255 always
    // does and a channel of 0 never does.
    auto channel = [&](int32_t c) { return (255 - c) * 1000 < (engine.StepRandomSeed() % 255000) + 1 ? 255 : 0; };
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        // Separate statements fix the order of the three draws as red, green, blue, which calling
        // channel inside the argument list would leave unspecified.
        const int32_t r = channel(a.red);
        const int32_t g = channel(a.green);
        const int32_t b = channel(a.blue);
        ComposeSetColour(call.d[i], r, g, b);
    }
}

// Op 112: random noise in the dark parts of A.
void ComposeDarkNoise(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    const uint8_t* c0 = engine.curveTable[kCurveSquare];
    // A hit has a chance of value percent, since the first draw is taken modulo 10000.
    const int32_t chance = call.value * 100;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        // t is 0..127 and largest for dark pixels, because the curve table is applied twice to the
        // inverse of the brightest channel.
        const int32_t t = c0[c0[255 - ComposeMax(a)]] >> 1;
        // The second draw is taken only on a hit. It is drawn either way and
        // the state goes back on a miss, so that the outcome, which has no
        // pattern, chooses values instead of a branch.
        const int32_t first = engine.StepRandomSeed();
        const bool hit = first % 10000 < chance;
        const int32_t second = engine.StepRandomSeed();
        engine.randomState = hit ? second : first;
        // k is a random grey of 0..255 scaled by t, so a hit pixel is A mixed toward that grey
        // with weight t out of 255.
        const int32_t k = (((second % 10000) * 256) / 10000) * t;
        // The mixed pixel starts from D so that it keeps D's fields other than the colour; a miss
        // copies all of A.
        DibPixel mixed = call.d[i];
        ComposeSetColour(mixed, (a.red * (255 - t) + k) / 255, (a.green * (255 - t) + k) / 255,
                         (a.blue * (255 - t) + k) / 255);
        call.d[i] = hit ? mixed : a;
    }
}

// Op 138: white dots thinning out from the run's centre.
void ComposeCentreDots(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    const ComposePosition pos(engine);
    const double q = (100 - call.value) * kPercent;
    const double kx = ComposeFactor(q, call.arg == 0 ? pos.HalfMin() : pos.hw);
    const double ky = ComposeFactor(q, call.arg == 0 ? pos.HalfMin() : pos.hh);
    for (int32_t i = 0; i < call.length; ++i) {
        const double sx = ComposeScaled(pos.X(i) - pos.cx, kx);
        const double sy = ComposeScaled(pos.Y(i) - pos.cy, ky);
        // f is 1 at the centre and 0 beyond the scaled radius; f to the fourth times 500000
        // against a draw modulo a million gives a dot chance of about one half at the centre,
        // falling off fast.
        const double f = std::max(1.0 - std::sqrt(sx * sx + sy * sy), 0.0);
        const int32_t s = engine.StepRandomSeed();
        SetGrey(call.d[i], ComposeTruncLimited(f * f * f * f * 500000.0, 0, 500000) > s % 1000000 ? 255 : 0);
    }
}

// Op 186: random dots of the primary and secondary colours over A or over
// the background.
void ComposePrimaryDots(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // Three settings are taken from value with ComposeByteOf: index 0 is the dot chance in percent
    // (scaled onto the 1234567 range of the draw), 1 the dot's opacity percent and 2 how far the
    // dot is greyed, in percent.
    const int32_t w = ComposeByteOf(call.value, 1);
    const int32_t g = ComposeByteOf(call.value, 2);
    const int32_t p = (ComposeByteOf(call.value, 0) * 1234567) / 100;
    const DibPixel background = engine.backgroundPixel;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel source = call.arg != 0 ? background : call.a[i];
        const int32_t r = engine.StepRandomSeed() % 1234567;
        if (r >= p) {
            call.d[i] = source;
            continue;
        }
        // Bits 8, 9 and 10 of the same draw pick one of eight colours with each channel 0 or 255:
        // black, white, the primaries and the secondaries.
        const int32_t dr = 255 * ((r >> 8) & 1);
        const int32_t dg = 255 * ((r >> 9) & 1);
        const int32_t db = 255 * ((r >> 10) & 1);
        const int32_t grey = Luminance(dr, dg, db);
        auto channel = [&](int32_t dot, int32_t sc) {
            // The dot is first moved toward its own luminance by g percent, then laid over the
            // source at w percent. Example: w 100 and g 0 give the pure dot colour.
            return ((((100 - g) * dot + g * grey) / 100) * w + sc * (100 - w)) / 100;
        };
        ComposeSetColour(call.d[i], channel(dr, source.red), channel(dg, source.green), channel(db, source.blue));
    }
}

// Op 187: noise on the blue and green bytes taken as one 16-bit number.
void ComposeSixteenBitNoise(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // A pixel is hit when the draw is below arg times 65536 out of 6553600, a chance of arg
    // percent; the draw over 100 is then a noise value of 0..65535.
    const int32_t limit = call.arg * 65536;
    for (int32_t i = 0; i < call.length; ++i) {
        DibPixel& d = call.d[i];
        d = call.a[i];
        const int32_t r = engine.StepRandomSeed() % 6553600;
        if (r < limit) {
            const int32_t v = d.blue | (d.green << 8);
            // The 16-bit number is mixed with the noise by the amount and written back with its
            // low byte in blue and its high byte in green.
            const int32_t n = (v * call.inverse + (r / 100) * call.amount) >> 8;
            d.blue = ComposeByte(n);
            d.green = ComposeByte(n >> 8);
        }
    }
}

// Op 105: a ragged border and a toned, aged noise inside it, tinted toward
// a colour.
void ComposeAgedBorder(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // The tint colour and its luma are computed only on a rebuild and held in the state slot for
    // the following lines.
    if (call.rebuild) {
        engine.ColourCodeToPixel(&call.state.colour, call.arg);
        call.state.colourLuma = ComposeLuma(call.state.colour);
    }
    const DibPixel k = call.state.colour;
    // These offsets, the tint colour minus its luma, are added to every output pixel, so a grey
    // tint colour leaves the result untinted.
    const int32_t dr = k.red - call.state.colourLuma;
    const int32_t dg = k.green - call.state.colourLuma;
    const int32_t db = k.blue - call.state.colourLuma;
    const int32_t depth = ComposeHigh16(call.value);
    const ComposePosition pos(engine);
    // The border is value's low 16 bits as a percent of an eighth of width plus height; value's
    // high 16 bits are the number of toning passes.
    const int32_t border = (((pos.width + pos.height) >> 3) * ComposeLow16(call.value)) / 100;
    const bool keepColour = static_cast<int32_t>(static_cast<uint32_t>(call.arg) & 0xFFFF0000u) < 0x01670000;
    const uint8_t* c1 = engine.curveTable[kCurveInverseSquare];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel& d = call.d[i];
        const int32_t x = pos.X(i);
        const int32_t y = pos.Y(i);
        const int32_t distance =
            std::min(2 * x < pos.width ? x : pos.width - 1 - x, 2 * y < pos.height ? y : pos.height - 1 - y);
        int32_t r, g, b;
        if (distance < border) {
            const int32_t s = engine.StepRandomSeed();
            // One draw per border pixel: the outermost pixel is black, the next is black half of
            // the time, and the rest are grey 207..223.
            const int32_t grey = distance < 1 || (distance < 2 && s % 10000 < 5000) ? 0 : 207 + s % 17;
            r = g = b = grey;
        } else {
            const int32_t la = ComposeLuma(a);
            int32_t l = la;
            const uint8_t* m1 = ComposeMaskByte(engine, i);
            const uint8_t* m2 = ComposeMaskByte(engine, call.length - 1 - i);
            // Every inside pixel also takes one draw, e in -10..10, so each pixel of the line
            // takes exactly one draw.
            const int32_t e = ((engine.StepRandomSeed() % 20001) - 10000) / 1000;
            if (depth > 0) {
                const double u = pos.U(x);
                const double v = pos.V(y);
                // f is 1.025 where U and V are both 0 and lower as they grow, darkening the result
                // away from there.
                const double f = (1.0 - (u * u + v * v)) * 0.1 + 0.925;
                for (int32_t j = 0; j < depth; ++j) {
                    // Clamping l to 64..192 keeps e plus l within 54..202, inside the curve table.
                    l = std::clamp(l, 64, 192);
                    const int32_t t0 = ((c1[e + l] + 3 * (e + l)) * 64) >> 8;
                    const int32_t t = ComposeTruncLimited(t0 * f, 0, 255);
                    // The passes alternate between the mask byte at the pixel and the one at the
                    // mirrored position on the line; a missing mask counts as 0.
                    const uint8_t* m = (j & 1) == 0 ? m1 : m2;
                    const int32_t over = ComposeOverlay(t, m != nullptr ? *m : 0);
                    l = ((over + 3 * t) * 64) >> 8;
                }
            }
            // keepColour shifts each of A's channels by the change in luma, keeping A's colour;
            // otherwise the pixel becomes the toned grey.
            if (keepColour) {
                r = ComposeClamp(a.red + l - la);
                g = ComposeClamp(a.green + l - la);
                b = ComposeClamp(a.blue + l - la);
            } else {
                r = g = b = l;
            }
        }
        ComposeSetColour(d, ComposeClamp(r + dr), ComposeClamp(g + dg), ComposeClamp(b + db));
    }
}
