/*
 * Draws fractals into the selection as colour stages. The polygon gasket is drawn once, on the
 * first line, into the working image, and every line is then read back out of it. The two chaos
 * games keep their current point, rotation, scale and colour in colourState: these are set on the
 * first line, and each step then advances the point. The sequence of plotted points therefore
 * depends on the lines arriving in order. The Mandelbrot stage works out each pixel on its own
 * from its position.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/colour/fractal_drawings.h"

// Fractal drawings round the run's centre: a recursive gasket of regular
// polygons, the Barnsley fern and a fractal tree by the chaos game, and the
// Mandelbrot set either coloured or folding the source into a texture.

namespace {

// Two pi, used to space polygon vertices and child rings evenly round a full circle.
constexpr double kFullTurn = 6.28318530718;
// Points still bounded after this many steps keep the background, and escaping points are shaded
// by the step at which they escape, 0..35.
constexpr int32_t kMandelbrotIterations = 36;
// The gasket's recursion: deeper levels add nothing a ring cap would not
// stop, and the cap keeps large children counts from running for ever.
constexpr int32_t kGasketMaxDepth = 64;
// Counted over the whole recursion in g.rings; because the walk is depth-first, the cap cuts off
// the later branches.
constexpr int64_t kGasketMaxRings = 1000000;

struct GasketScratch {
    // Room for kGasketMaxChildren + 1 coordinate pairs: one pair per vertex plus one repeating the
    // first vertex to close the polygon.
    int32_t points[2 * (kGasketMaxChildren + 1)];
};
// Compile-time check that the point list fits the per-stage scratch that StageScratchAs hands out.
static_assert(FitsStageScratch<GasketScratch>(1));

// The point plotted for one chaos-game step, before the map moves it.
struct ChaosPlot {
    double u;
    double v;
};

using ChaosMap = ChaosPlot (*)(CFilterEngine& e);

// For a non-negative seed this gives 0..99; e.g. 123456 % 10000 = 3456, / 100 = 34. The callers'
// thresholds turn this into branch probabilities.
int32_t ChaosStepIndex(CFilterEngine& e) { return (e.StepRandomSeed() % 10000) / 100; }

// The four branches take k = 0, 1..85, 86..92 and 93..99, so they are chosen 1, 85, 7 and 7 times
// in a hundred. The point returned is the one held before this step updates chaosX and chaosY.
ChaosPlot FernStep(CFilterEngine& e) {
    ColourStageState& s = e.colourState;
    const double x = s.chaosX;
    const double y = s.chaosY;
    const int32_t k = ChaosStepIndex(e);
    if (k <= 0) {
        s.chaosX = 0;
        s.chaosY = 0.16 * y;
    } else if (k <= 85) {
        s.chaosX = 0.85 * x + 0.04 * y;
        s.chaosY = -0.04 * x + 0.85 * y + 1.6;
    } else if (k <= 92) {
        s.chaosX = 0.2 * x - 0.26 * y;
        s.chaosY = 0.23 * x + 0.22 * y + 1.6;
    } else {
        s.chaosX = -0.15 * x + 0.28 * y;
        s.chaosY = 0.26 * x + 0.24 * y + 0.44;
    }
    // Maps the fern's x range -3..3 and y range -2..12 into roughly -0.5..0.5 with y flipped; e.g.
    // (0, 0) plots at (0, 1 - 2/14 - 0.5) ≈ (0, 0.357).
    return {(x + 3) * 0.16666666666666666 - 0.5, 1 - (y + 2) * 0.07142857142857142 - 0.5};
}

// Six branches chosen for k in 0..10, 11..20, 21..40, 41..60, 61..80 and 81..99, i.e. 11, 10, 20,
// 20, 20 and 19 times in a hundred. It returns the pre-step point with y flipped, about the origin
// rather than centred.
ChaosPlot TreeStep(CFilterEngine& e) {
    ColourStageState& s = e.colourState;
    const double x = s.chaosX;
    const double y = s.chaosY;
    const int32_t k = ChaosStepIndex(e);
    if (k <= 10) {
        s.chaosX = 0.05;
        s.chaosY = 0.6 * y;
    } else if (k <= 20) {
        s.chaosX = -0.05 * x;
        s.chaosY = 1 - 0.5 * y;
    } else if (k <= 40) {
        s.chaosX = 0.46 * x - 0.15 * y;
        s.chaosY = 0.39 * x + 0.38 * y + 0.6;
    } else if (k <= 60) {
        s.chaosX = 0.47 * x - 0.15 * y;
        s.chaosY = 0.17 * x + 0.42 * y + 1.1;
    } else if (k <= 80) {
        s.chaosX = 0.43 * x + 0.28 * y;
        s.chaosY = -0.25 * x + 0.45 * y + 1;
    } else {
        s.chaosX = 0.42 * x + 0.26 * y;
        s.chaosY = -0.35 * x + 0.31 * y + 0.7;
    }
    return {x, 1 - y};
}

// One line of a chaos-game drawing: a point per pixel, written round the
// centre with screen combine.
void ChaosGameLine(CFilterEngine& e, int32_t size, int32_t rotation, int32_t colour, double startX, double startY,
                   ChaosMap map) {
    ColourStageState& s = e.colourState;
    if (e.firstLine) {
        // Normalises negative angles too, e.g. -90 becomes (-90 + 360) % 360 = 270 degrees.
        const double theta = ((rotation % 360 + 360) % 360) * kDegreesToRadians;
        s.chaosSine = std::sin(theta);
        s.chaosCosine = std::cos(theta);
        s.chaosX = startX;
        s.chaosY = startY;
        // Pixels per map unit: size is a percent of the shorter side, e.g. 50 on a 400x300
        // selection gives 150.
        s.chaosScale = size / 100.0 * std::min(e.selection.width, e.selection.height);
        e.ColourCodeToPixel(&s.chaosColour, colour);
    }
    // Placed after the first-line setup, so the state is still initialised when there is nothing
    // to draw on.
    if (e.workingImage.bits == nullptr || e.lineLength <= 0) return;
    int32_t* offsets = StageScratchAs<int32_t>(e);
    // Each pixel of the line yields one point, capped at the scratch's record count, so count map
    // steps are taken per line.
    const int32_t count = std::min<int32_t>(e.lineLength, kWorkLineRecords);
    for (int32_t i = 0; i < count; ++i) {
        const ChaosPlot p = map(e);
        // Rotates the plotted point by the stage's angle and scales it to pixel offsets relative
        // to the run's centre.
        offsets[2 * i] = TruncToInt32((p.u * s.chaosCosine - p.v * s.chaosSine) * s.chaosScale);
        offsets[2 * i + 1] = TruncToInt32((p.v * s.chaosCosine + p.u * s.chaosSine) * s.chaosScale);
    }
    DibInfo& w = e.workingImage;
    const int32_t savedStep = w.recordStep;
    const int32_t savedScreen = w.screenCombine;
    // The one colour record is passed for all count offsets with recordStep zeroed and screen
    // combine on; both settings are restored after the write so later stages see their own.
    w.recordStep = 0;
    w.screenCombine = 1;
    DibWritePixels(&w, e.selection.left + TruncToInt32(e.centreX), e.selection.top + TruncToInt32(e.centreY), count,
                   DibOffsets(offsets), &s.chaosColour);
    w.recordStep = savedStep;
    w.screenCombine = savedScreen;
}

}  // namespace

// Puts n vertices at angles 2*pi*k/n on radius r and repeats the first vertex so the polyline
// closes. With n = 2 this draws a diameter, and with n = 0 it draws nothing.
void DrawGasketRing(const GasketDrawing& g, double r, double x, double y) {
    const int32_t n = g.children;
    if (n <= 0) return;
    // Shifts a drawing made about the selection's middle onto the run's centre; e.g. centre (100,
    // 80) in a 400x300 selection gives a shift of (-100, -70).
    const int32_t shiftX = TruncToInt32(g.engine->centreX - g.engine->selection.halfWidth);
    const int32_t shiftY = TruncToInt32(g.engine->centreY - g.engine->selection.halfHeight);
    const int32_t left = g.engine->selection.left;
    const int32_t top = g.engine->selection.top;
    for (int32_t k = 0; k < n; ++k) {
        const double a = kFullTurn * k / n;
        g.points[2 * k] = TruncToInt32(x + r * std::cos(a)) + shiftX + left;
        g.points[2 * k + 1] = TruncToInt32(y + r * std::sin(a)) + shiftY + top;
    }
    g.points[2 * n] = g.points[0];
    g.points[2 * n + 1] = g.points[1];
    DrawPolyline(&g.engine->workingImage, g.points, n + 1, &g.drawing);
}

// Recurses depth-first from level 0 and stops once level passes depth or the ring cap is reached.
// At most children^level rings are drawn at each level.
void CircleGasketLevel(GasketDrawing& g, double r, double x, double y, int32_t level) {
    if (level > g.depth || g.rings >= kGasketMaxRings) return;
    ++g.rings;
    const auto scale = [&](uint8_t c) {
        // Colour rises linearly with level, so level 0 is black and level depth is the full base
        // colour; e.g. red 200 at level 1 of depth 4 gives 200 * 1 / 4 = 50.
        return static_cast<uint8_t>(std::clamp(c * level / g.depth, 0, 255));
    };
    g.drawing.red = scale(g.base.red);
    g.drawing.green = scale(g.base.green);
    g.drawing.blue = scale(g.base.blue);
    g.drawing.alpha = 255;
    DrawGasketRing(g, r, x, y);
    for (int32_t i = 0; i < g.children; ++i) {
        // Children sit on the parent ring midway between its vertices, at radius r * ratio.
        const double phi = kFullTurn / g.children * (i + 0.5);
        CircleGasketLevel(g, r * g.ratio, x + r * std::cos(phi), y + r * std::sin(phi), level + 1);
    }
}

// When not running, this only registers the stage with its five arguments. When running, the whole
// gasket is drawn on the first line and each line copies itself out of the working image.
void CFilterEngine::RecursiveCircleGasket(int32_t size, int32_t depth, int32_t children, int32_t ratio,
                                          int32_t colour) {
    if (!running) {
        AddStage5(&CFilterEngine::RecursiveCircleGasket, 1, 0, 1, size, depth, children, ratio, colour);
        return;
    }
    if (firstLine && workingImage.bits != nullptr) {
        GasketDrawing g{};
        g.engine = this;
        g.depth = std::clamp(depth, 1, kGasketMaxDepth);
        g.children = std::clamp(children, 0, kGasketMaxChildren);
        // The ratio is a percent, so 50 makes each child ring half its parent's radius.
        g.ratio = ratio * 0.01;
        ColourCodeToPixel(&g.base, colour);
        g.points = StageScratchAs<GasketScratch>(*this)->points;
        // Integer root radius as a percent of the shorter side; e.g. size 40 on a 400x300
        // selection gives 120.
        const int32_t r = size * std::min(selection.width, selection.height) / 100;
        DibInfo& w = workingImage;
        const int32_t savedStep = w.recordStep;
        const int32_t savedScreen = w.screenCombine;
        w.screenCombine = 1;
        CircleGasketLevel(g, r, selection.width * 0.5, selection.height * 0.5, 0);
        w.recordStep = savedStep;
        w.screenCombine = savedScreen;
    }
    // Runs for every line, including the first, after its drawing, so the output always comes from
    // the working image.
    ReadLineFrom(&workingImage, outputLine);
}

void CFilterEngine::BarnsleyFernIfs(int32_t size, int32_t rotation, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::BarnsleyFernIfs, 1, 0, 0, size, rotation, colour);
        return;
    }
    // The fern's chaos game starts at the origin.
    ChaosGameLine(*this, size, rotation, colour, 0.0, 0.0, FernStep);
}

void CFilterEngine::FractalTreeIfs(int32_t size, int32_t rotation, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::FractalTreeIfs, 1, 0, 0, size, rotation, colour);
        return;
    }
    // The tree's chaos game starts at (0.5, 0.5).
    ChaosGameLine(*this, size, rotation, colour, 0.5, 0.5, TreeStep);
}

namespace {

// A Mandelbrot coordinate folded into 0..1 like a mirror.
double FoldTexture(double z) {
    // t = z / 8 + 100.5, and odd integer parts mirror the fraction. For example, z = 0 gives 0.5
    // and z = 4 gives t = 101, which folds to 1. The offset keeps t positive, so truncation acts
    // as floor while z > -804.
    const double t = 0.125 * z + 100.5;
    const int32_t m = TruncToInt32(t);
    const double f = t - m;
    return (m & 1) != 0 ? 1 - f : f;
}

// The escape-time iterations' rule on the range of a folded lightness.
int32_t ShadeLevel(int32_t factor, double part) {
    // part is an escaped coordinate; e.g. factor 100 with part 2 gives trunc(-25) = -25, (5000 +
    // 2500) / 100 = 75. Part -2 gives 25, and a factor of 0 always gives 50.
    return std::clamp((5000 - factor * TruncToInt32(-12.5 * part)) / 100, 0, 100);
}

}  // namespace

// Maps each pixel to c so that the shorter half-side spans zoom * 0.02 units, with offsets in
// 0.02-unit steps. It iterates z = z*z + c from zero and colours only the points that escape.
void CFilterEngine::MandelbrotTexture(int32_t zoom, int32_t offsetX, int32_t offsetY, int32_t hue,
                                      int32_t saturation, int32_t lightness, int32_t texture) {
    if (!running) {
        AddStage7(&CFilterEngine::MandelbrotTexture, 1, 0, 1, zoom, offsetX, offsetY, hue, saturation, lightness,
                  texture);
        // Line-local: a pixel's colour comes from its position, or from the
        // source image that no pass writes.
        MarkSamplesImage(0);
        return;
    }
    const double hw = selection.halfWidth;
    const double hh = selection.halfHeight;
    const double half = std::min(hw, hh);
    const double f = std::max<double>(zoom, 0.5);
    // A zero half-size gives k = 0, so every pixel gets the same c from the offsets alone.
    const double k = half > 0 ? f * 0.02 / half : 0.0;
    const double lastX = selection.width - 1;
    const double lastY = selection.height - 1;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        const double cRe = k * (x - hw) + 0.02 * offsetX;
        const double cIm = k * (y - hh) + 0.02 * offsetY;
        double zRe = 0;
        double zIm = 0;
        int32_t i = 0;
        bool escaped = false;
        for (; i < kMandelbrotIterations; ++i) {
            // Both new parts are computed from the old z before either is stored.
            const double nIm = cIm + 2 * zRe * zIm;
            const double nRe = cRe + zRe * zRe - zIm * zIm;
            zRe = nRe;
            zIm = nIm;
            // The escape radius is 2, compared squared against 4; i keeps the step of escape.
            if (zRe * zRe + zIm * zIm > 4) {
                escaped = true;
                break;
            }
        }
        if (!escaped) continue;
        if (texture != 0) {
            // Texture mode samples the source image at the escaped z's two coordinates, each
            // folded into 0..1 and spread over the selection.
            SampleBilinear(&sourceImage, selection.left + FoldTexture(zRe) * lastX,
                           selection.top + FoldTexture(zIm) * lastY, &out);
        } else {
            const int32_t l = ShadeLevel(saturation, zRe);
            const int32_t m = ShadeLevel(lightness, zIm);
            // Hue turns 20 degrees per step of escape, e.g. hue 10 escaping at i = 5 gives 110.
            const int32_t h = ((hue + 20 * i) % 360 + 360) % 360;
            // Packs h + 360 into bits 16 and up, l into bits 8..15 and m into bits 0..7 of the
            // colour code.
            ColourCodeToPixel(&out, ((h + 360) << 16) | (l << 8) | m);
        }
        // Darkens slow escapes: q = 1 - (i/36)^2, so i = 0 keeps full brightness, i = 18 keeps
        // 0.75, and i = 35 keeps about 0.055; alpha is left as set.
        const double q = 1 - PowerOf(static_cast<double>(i) / kMandelbrotIterations, 2);
        out.red = static_cast<uint8_t>(TruncToInt32(out.red * q));
        out.green = static_cast<uint8_t>(TruncToInt32(out.green * q));
        out.blue = static_cast<uint8_t>(TruncToInt32(out.blue * q));
    }
}
