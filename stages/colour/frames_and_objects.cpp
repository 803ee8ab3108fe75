/*
 * Generates frames, panels and simple objects one line at a time. Each stage registers itself and
 * marks its line-locality when the engine is not running, and fills outputLine when it is.
 * Positions are turned into distances by SquaredOffAt, then into grey, alpha or source-sample
 * coordinates. FencePattern uses two passes: the first draws horizontal rails, and the second
 * starts from its input line, adds pickets and their shadows, then puts grain over the whole line.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/wave_shapes.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"

// Frames, panels and simple objects: each output pixel follows from its
// place in the selection through a fixed profile.

namespace {

// Truncates, then clamps, e.g. -3.7 becomes 0 and 300 becomes 255.
uint8_t GreyByte(double value) { return static_cast<uint8_t>(std::clamp(TruncToInt32(value), 0, 255)); }

// Sets only the three colour channels; alpha is left as it was.
void SetGrey(DibPixel& p, int32_t grey) {
    p.blue = p.green = p.red = static_cast<uint8_t>(std::clamp(grey, 0, 255));
}

DibPixel Grey(int32_t grey) {
    // Starts from a fixed initialiser and sets its three colour channels to the clamped grey.
    DibPixel p{0, 0, 0, 255, 0, 1};
    SetGrey(p, grey);
    return p;
}

// The distance from the middle with the longer side's excess flattened, so
// a border keeps one width on all four sides.
struct SquaredOff {
    double u;
    double v;
};

// For a 400x200 area (halves 200, 100), s = 100 and ex = 100, so x = 350 gives (150 - 100) / 100 =
// 0.5. The larger of u and v reaches 1 on every edge.
SquaredOff SquaredOffAt(const DibArea& area, int32_t x, int32_t y) {
    const double hw = area.halfWidth;
    const double hh = area.halfHeight;
    const double s = std::min(hw, hh);
    const double ex = std::max(hw - hh, 0.0);
    const double ey = std::max(hh - hw, 0.0);
    return {std::max(std::fabs(x - hw) - ex, 0.0) / s, std::max(std::fabs(y - hh) - ey, 0.0) / s};
}

// Takes b from 0 at the edge to 1 inside and returns -1..0. It ramps from -0.5 to 0, dips and
// eases back near 0 by 0.6, ramps again, holds -1 on 0.7..0.8, then dips to -0.5 and back through
// 0 at 0.9.
double BevelProfile(double b) {
    if (b < 0.1) return (10 * b - 1) * 0.5;
    if (b < 0.6) return 0.5 * PowerOf((b - 0.1) * 1.6666666666666667 - 1, 3);
    if (b < 0.7) return ((b - 0.6) * 10.000000000000002 - 1) * 0.5;
    if (b < 0.8) return -1;
    return -0.5 * PowerOf(((b - 0.8) * 5.000000000000001 - 0.5) * 2, 2);
}

}  // namespace

void CFilterEngine::FencePattern(int32_t pickets, int32_t rails) {
    if (!running) {
        AddStage2(&CFilterEngine::FencePattern, 2, 1, 1, pickets, rails);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(2);
        return;
    }
    const int32_t n = lineLength;
    // At least 1, so a zero line count cannot divide by zero.
    const double lines = std::max(lineCount, 1);
    if (passIndex == 0) {
        // Rail pass: lines outside a rail are left as all-zero pixels.
        std::memset(outputLine, 0, static_cast<size_t>(std::max(n, 0)) * sizeof(DibPixel));
        const double d = rails * lineY / lines;
        const int32_t whole = TruncToInt32(d);
        if (whole < rails / 2) return;
        const double f = d - whole;
        if (f < 0.25 || f > 0.75) return;
        const DibPixel rail = Grey(f < 0.3125 ? 192 : 128);
        for (int32_t j = 0; j < n; ++j) outputLine[j] = rail;
        return;
    }
    // Picket pass: any pixel no picket covers keeps its input.
    std::memcpy(outputLine, inputLine, static_cast<size_t>(std::max(n, 0)) * sizeof(DibPixel));
    const double c = pickets * lineX / lines;
    const int32_t k = TruncToInt32(c);
    for (int32_t layer = 0; layer < 2; ++layer) {
        // Layer 0 is shifted by 1/16 and drawn in light grey, then layer 1 in mid grey over it,
        // which leaves a light edge on one side.
        const double g = c - k + (layer == 0 ? 0.0625 : 0.0);
        if (g >= 0.25 && g <= 0.75) {
            const double l = 2 * (g - 0.25);
            const double m = std::min(l, 1 - l);
            const double o = 0.875 - 2 * m;
            // Odd pickets start a third of the line in, even ones a fifth. The start drops by up
            // to an eighth of the line towards the picket's sides, which points the top: o is
            // 0.875 at the edges and below 0 at the middle.
            const int32_t start = std::max((k % 2 != 0 ? n / 3 : n / 5) + TruncToInt32((n / 8) * std::max(o, 0.0)), 0);
            const DibPixel picket = Grey(layer == 0 ? 192 : 128);
            for (int32_t j = start; j < n; ++j) outputLine[j] = picket;
        } else if (layer == 1 && g >= 0.75 && g <= 0.875) {
            for (int32_t j = 0; j < n; ++j) {
                DibPixel& p = outputLine[j];
                if (p.alpha != 0) SetGrey(p, LuminanceOf(p.red, p.green, p.blue) / 2);
            }
        }
    }
    // Grain: a random offset that drifts down by one now and then.
    const int32_t s = StepRandomSeed();
    // Starting offset of about -16..16, e.g. a seed remainder of 15000 gives 8. It then falls by
    // one whenever a fresh seed is a multiple of 20000.
    int32_t t = TruncToInt32(16 * (s % 20000 - 10000) / 10000.0);
    for (int32_t j = 0; j < n; ++j) {
        DibPixel& p = outputLine[j];
        SetGrey(p, FoldChannel(LuminanceOf(p.red, p.green, p.blue) + t));
        if (StepRandomSeed() % 20000 == 0) t -= 1;
    }
}

void CFilterEngine::FrameBevelProfile(int32_t widthPercent) {
    if (!running) {
        AddStage1(&CFilterEngine::FrameBevelProfile, 1, 1, 1, widthPercent);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(1);
        return;
    }
    // Bevel width as a percent of the half-size; the floor of 0.01 avoids dividing by zero.
    const double scale = 100 / std::max(static_cast<double>(widthPercent), 0.01);
    for (int32_t j = 0; j < lineLength; ++j) {
        const SquaredOff q = SquaredOffAt(selection, lineX + j * stepX, lineY + j * stepY);
        // b is 0 on the edge and 1 at widthPercent percent inwards; e.g. width 20 gives scale 5,
        // so a square distance of 0.9 gives b = 0.5.
        const double b = (1 - std::max(q.u, q.v)) * scale;
        if (b > 1) {
            outputLine[j] = backgroundPixel;
            continue;
        }
        // Maps the profile's -1..0 to grey 0..127, e.g. the edge value -0.5 gives 63.
        outputLine[j] = Grey(GreyByte((BevelProfile(b) + 1) * 127.5));
    }
}

void CFilterEngine::GlossyButtonShade() {
    if (!running) {
        AddStage0(&CFilterEngine::GlossyButtonShade, 1, 0, 1);
        return;
    }
    for (int32_t j = 0; j < lineLength; ++j) {
        const int32_t y = lineY + j * stepY;
        const SquaredOff q = SquaredOffAt(selection, lineX + j * stepX, y);
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        // Radial distance stretched by 1.05, so the ring 1 < a <= 1.05 stays mid grey as a rim.
        const double a = 1.05 * std::sqrt(q.u * q.u + q.v * q.v);
        // Written negated so that a NaN distance also leaves the background.
        if (!(a <= 1.05)) continue;
        double d = 0.5;
        if (a <= 1) {
            if (y >= selection.halfHeight) {
                // Lower half: blends from mid grey at the rim towards (v + 1) / 2 inside, getting
                // lighter downwards.
                const double e = 1 - PowerOf(a, 8);
                d = (1 - e) * 0.5 + e * (q.v + 1) * 0.5;
            } else {
                const double u = 1.25 * q.u;
                const double v = q.v - 0.7;
                // Upper half: an ellipse centred 0.7 of the half-size above the middle forms the
                // highlight, and only points inside it (f < 1) change d.
                const double f = 2 * std::sqrt(u * u + 4 * v * v);
                if (f < 1) {
                    const double g = 1 - PowerOf(f, 8);
                    const double h = (4 * v >= -1 && 4 * v <= 1) ? v + 0.75 : 0.5;
                    d = g * h + (1 - g) * 0.5;
                }
            }
        }
        out = Grey(GreyByte(255 * d));
        // Nearly opaque until close to the rim; e.g. a / 1.05 = 0.99 gives 0.99^256 ≈ 0.076, an
        // alpha of about 235.
        out.alpha = GreyByte((1 - PowerOf(a / 1.05, 256)) * 255);
    }
}

void CFilterEngine::BoxFrameProjection(int32_t borderPercent) {
    if (!running) {
        AddStage1(&CFilterEngine::BoxFrameProjection, 1, 1, 1, borderPercent);
        // Line-local: reads its input line and the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    // Border width in pixels: 100 percent is a quarter of the shorter side.
    const int32_t e = borderPercent * std::min(w, h) / 400;
    const double hw = selection.halfWidth;
    const double hh = selection.halfHeight;
    for (int32_t j = 0; j < lineLength; ++j) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        // With no border, or a selection under 2 pixels across, every pixel is background.
        if (e <= 0 || w < 2 || h < 2) continue;
        const int32_t x = lineX + j * stepX;
        const int32_t y = lineY + j * stepY;
        // f and g are the distances to the nearest vertical and nearest horizontal edge; the
        // nearer edge decides which band the pixel belongs to.
        const int32_t f = 2 * x < w ? x : w - x - 1;
        const int32_t g = 2 * y < h ? y : h - y - 1;
        double sx;
        double sy;
        if (f < g) {
            if (f > e) continue;
            // Across the band, the whole source width is squeezed into e pixels and mirrored on
            // the right. For example, w = 400, e = 50 and x = 25 give sx = 399 * 25 / 50 = 199.5.
            sx = static_cast<double>(w - 1) * f / e;
            if (2 * x >= w) sx = (w - 1) - sx;
            // Along the band, y is scaled about the middle by hh / |hh - f|, so the source spreads
            // out as it goes inward.
            sy = hh + hh * (y - hh) / std::max(std::fabs(hh - f), 1.0);
        } else {
            if (g > e) continue;
            sy = static_cast<double>(h - 1) * g / e;
            if (2 * y >= h) sy = (h - 1) - sy;
            sx = hw + hw * (x - hw) / std::max(std::fabs(hw - g), 1.0);
        }
        SampleBilinear(&sourceImage, sx + selection.left, sy + selection.top, &out);
    }
}

void CFilterEngine::RuledPaperLines(int32_t spacing, int32_t marginPercent, int32_t lineColour, int32_t marginColour,
                                    int32_t paperColour) {
    if (!running) {
        AddStage5(&CFilterEngine::RuledPaperLines, 1, 1, 1, spacing, marginPercent, lineColour, marginColour,
                  paperColour);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(1);
        return;
    }
    // A spacing below 1 would divide by zero.
    const int32_t a = std::max(spacing, 1);
    // The margin column follows the run's centre when one is set; otherwise it is marginPercent of
    // the width.
    const int32_t m = centreSet != 0 ? TruncToInt32(centreX) : marginPercent * selection.width / 100;
    DibPixel rule{};
    DibPixel margin{};
    DibPixel paper{};
    ColourCodeToPixel(&rule, lineColour);
    ColourCodeToPixel(&margin, marginColour);
    ColourCodeToPixel(&paper, paperColour);
    for (int32_t j = 0; j < lineLength; ++j) {
        const int32_t x = lineX + j * stepX;
        const int32_t y = lineY + j * stepY;
        // The margin is two pixels wide, covering the even-aligned pair: m = 101 marks x = 100 and
        // 101. Rules take two rows every a rows, so a spacing of 1 rules every row, and the margin
        // wins where the two meet.
        outputLine[j] = x / 2 == m / 2 ? margin : y % a < 2 ? rule : paper;
    }
}

void CFilterEngine::CoinDisc(int32_t style, int32_t radiusPercent) {
    if (!running) {
        AddStage2(&CFilterEngine::CoinDisc, 1, 1, 1, style, radiusPercent);
        // Line-local: reads its input line and the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    const double hw = selection.halfWidth;
    const double hh = selection.halfHeight;
    const double s = std::min(hw, hh);
    // Scales so that m = 1 at radiusPercent percent of the shorter half-size from the run's
    // centre; the floor of 0.5 keeps the divisor non-zero.
    const double k = 1 / (s * std::max(static_cast<double>(radiusPercent), 0.5) * 0.01);
    for (int32_t j = 0; j < lineLength; ++j) {
        DibPixel& out = outputLine[j];
        const DibPixel in = inputLine[j];
        out = in;
        // Styles other than 0 and 1 pass the input through unchanged.
        if (style != 0 && style != 1) continue;
        const double v = (lineY + j * stepY - centreY) * k;
        const double u = (lineX + j * stepX - centreX) * k;
        const double m = std::sqrt(u * u + v * v);
        // Outside the coin, or no coin at all on a selection one pixel across.
        if (!(m < 1)) {
            out = backgroundPixel;
            continue;
        }
        // The exponent s is the half-size in pixels, so the soft edge stays about one pixel wide;
        // e.g. s = 100 and m = 0.99 give an alpha of about 161.
        const uint8_t alpha = GreyByte((1 - std::pow(m, s)) * 255);
        if (style == 0) {
            // Samples the source so that the coin shows the selection's central square of
            // half-size s.
            SampleBilinear(&sourceImage, s * u + hw + selection.left, s * v + hh + selection.top, &out);
            if (m >= 0.95) {
                SetGrey(out, 224);
            } else {
                // Inside the rim, channels go to three quarters plus 16, e.g. 200 becomes 166 and
                // 255 becomes 207.
                out.blue = static_cast<uint8_t>((3 * out.blue >> 2) + 16);
                out.green = static_cast<uint8_t>((3 * out.green >> 2) + 16);
                out.red = static_cast<uint8_t>((3 * out.red >> 2) + 16);
            }
        } else {
            // A vertical gradient from 64 at the coin's top to 192 at its bottom.
            const int32_t t = std::clamp(TruncToInt32((v + 2) * 64), 0, 255);
            uint8_t* bytes[3] = {&out.blue, &out.green, &out.red};
            for (uint8_t* b : bytes) {
                const int32_t c = *b;
                *b = static_cast<uint8_t>(t > 127 ? 255 - 2 * (255 - c) * (255 - t) / 255 : 2 * t * c / 255);
            }
        }
        out.alpha = alpha;
    }
}
