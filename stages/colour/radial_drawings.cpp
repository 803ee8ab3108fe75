/*
 * Draws white radial figures about the run's centre into the working image (random strands, a fan
 * of burst curves, a spider web), each once on the run's first line. RadialWavePattern instead
 * sets a grey level per pixel on every line from arms spaced evenly round the centre.
 * RandomColourShapes scatters randomly coloured shapes over an optional background fill. Every
 * drawn coordinate passes through ImageX or ImageY.
 */
#include <algorithm>
#include <cmath>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "stages/colour/write_options_scope.h"

// Radial drawings about the run's centre (strands, bursts, webs, wavy arms)
// and randomly placed coloured shapes.

namespace {

constexpr int32_t kMostStrandPoints = 10000;
constexpr double kTwoPi = 6.283185307179586;

// A drawn coordinate in image terms, kept within a margin of the selection
// as large as the selection itself, so far points cannot make endless lines.
int32_t ImageX(const DibArea& area, double x) {
    // The offset is clamped before the left edge is added: with a width of 100 the result lands
    // within left - 116 .. left + 216.
    return area.left + std::clamp(TruncToInt32(x), -area.width - 16, 2 * area.width + 16);
}
int32_t ImageY(const DibArea& area, double y) {
    return area.top + std::clamp(TruncToInt32(y), -area.height - 16, 2 * area.height + 16);
}

}  // namespace

void CFilterEngine::RadialRandomStrands(int32_t strands, int32_t lengthPercent, int32_t points, int32_t angle,
                                        int32_t wiggle, int32_t eightWay) {
    if (!running) {
        AddStage6(&CFilterEngine::RadialRandomStrands, 1, 0, 0, strands, lengthPercent, points, angle, wiggle,
                  eightWay);
        return;
    }
    if (!firstLine) return;
    // Larger point counts would overrun the strand's buffers.
    const int32_t n = std::clamp(points, 1, kMostStrandPoints);
    static_assert(FitsStageScratch<int32_t>(2 * kMostStrandPoints));
    int32_t* list = StageScratchAs<int32_t>(*this);
    const double g = std::min(selection.width - 1, selection.height - 1);
    const double reach = lengthPercent * g * 0.01;
    const int32_t spread = 10 * wiggle + 1;
    const double drift = 10 * wiggle * 0.00005;
    const int32_t directions = eightWay != 0 ? 8 : 1;
    for (int32_t dir = 0; dir < directions; ++dir) {
        // Adding 36000 keeps the remainder non-negative for angles down to -36000; with eightWay
        // the strand sets repeat at 45 degree steps.
        const double theta = ((angle + 45 * dir + 36000) % 360) * kDegreesToRadians;
        const double cosine = std::cos(theta);
        const double sine = std::sin(theta);
        for (int32_t m = 0; m < strands; ++m) {
            double x = 0;
            double y = 0;
            for (int32_t i = 0; i < n; ++i) {
                if (i > 0) {
                    // With wiggle w and non-negative draws each x step lies in -0.0005 w .. 0.0005
                    // w and each y step in -0.075 .. 0.025 of the reach, so strands drift toward
                    // negative local y before rotation.
                    x += (StepRandomSeed() % spread) * 0.0001 - drift;
                    y += (StepRandomSeed() % 1001) * 0.0001 - 0.075;
                }
                list[2 * i] = ImageX(selection, centreX + reach * (x * cosine - y * sine));
                list[2 * i + 1] = ImageY(selection, centreY + reach * (x * sine + y * cosine));
            }
            DrawBezier(&workingImage, list, n, &whitePixel);
        }
    }
}

void CFilterEngine::RadialBurstCurves(int32_t curves, int32_t angle, int32_t spread) {
    if (!running) {
        AddStage3(&CFilterEngine::RadialBurstCurves, 1, 0, 0, curves, angle, spread);
        return;
    }
    if (!firstLine || curves < 1) return;
    const double w = selection.width - 1;
    const double h = selection.height - 1;
    const double reach = std::sqrt(w * w + h * h);
    int32_t list[8];
    // Offsets m run evenly from -spread / 2 to spread / 2: with 3 curves and a spread of 60 they
    // are -30, 0 and 30.
    for (int32_t c = 0; c < curves; ++c) {
        // One curve has no fan to spread over.
        const double m = curves == 1 ? 0.0 : c * static_cast<double>(spread) / (curves - 1) - spread / 2.0;
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t t = (StepRandomSeed() % 5000) + 5000;
            // Control point j lies at j thirds of the diagonal, bent from angle by t, m and 4 - j:
            // for m = 30 and t = 5000 point 1 turns 45 degrees. Angle 0 points toward negative y.
            const double phi = std::fmod(t * (4 - j) * m * 0.0001 + angle + 36000, 360.0) * kDegreesToRadians;
            const double d = j * reach / 3;
            list[2 * j] = ImageX(selection, centreX + d * std::sin(phi));
            list[2 * j + 1] = ImageY(selection, centreY - d * std::cos(phi));
        }
        DrawBezier(&workingImage, list, 4, &whitePixel);
    }
}

void CFilterEngine::SpiderWebLines(int32_t sizePercent, int32_t threads, int32_t rings) {
    if (!running) {
        AddStage3(&CFilterEngine::SpiderWebLines, 1, 0, 0, sizePercent, threads, rings);
        return;
    }
    if (!firstLine || threads < 1) return;
    const double reach = sizePercent * 0.01 * std::min(selection.halfWidth, selection.halfHeight);
    const auto unit = [](double f, double scale, double* u) {
        u[0] = -std::sin(kTwoPi * f) * scale;
        u[1] = std::cos(kTwoPi * f) * scale;
    };
    for (int32_t i = 0; i < threads; ++i) {
        double u[4][2];
        // A ring segment runs from thread i to thread i + 1, its middle control points at a third
        // and two thirds of the way and pulled in to 0.7 of the radius, so it sags toward the
        // centre.
        unit(static_cast<double>(i) / threads, 1, u[0]);
        unit((i + 0.3333) / threads, 0.7, u[1]);
        unit((i + 0.6666) / threads, 0.7, u[2]);
        unit((i + 1.0) / threads, 1, u[3]);
        // Rings k = 2 .. rings - 1 sit at k / rings of the radius, so rings = 5 gives 0.4, 0.6 and
        // 0.8, and fewer than 3 rings draws none.
        for (int32_t k = 2; k < rings; ++k) {
            const double t = static_cast<double>(k) / rings;
            int32_t list[8];
            for (int32_t p = 0; p < 4; ++p) {
                list[2 * p] = ImageX(selection, centreX + reach * t * u[p][0]);
                list[2 * p + 1] = ImageY(selection, t * u[p][1] * reach + centreY);
            }
            DrawBezier(&workingImage, list, 4, &whitePixel);
        }
        const int32_t thread[4] = {ImageX(selection, centreX), ImageY(selection, centreY),
                                   ImageX(selection, reach * u[0][0] + centreX),
                                   ImageY(selection, reach * u[0][1] + centreY)};
        DrawPolyline(&workingImage, thread, 2, &whitePixel);
    }
}

void CFilterEngine::RadialWavePattern(int32_t widthPercent, int32_t frequency, int32_t amplitude, int32_t start,
                                      int32_t arms, int32_t phase) {
    if (!running) {
        AddStage6(&CFilterEngine::RadialWavePattern, 1, 1, 1, widthPercent, frequency, amplitude, start, arms, phase);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(1);
        return;
    }
    const int32_t k = std::max(arms, 0);
    // Arm directions live in a stage table of 2 k doubles filled on the first line and read on
    // every later one; if the table cannot be had, the line is left unwritten.
    double* axes = k > 0 ? StageTable<double>(*this, 2 * static_cast<size_t>(k)) : nullptr;
    if (k > 0 && axes == nullptr) return;
    if (firstLine) {
        for (int32_t i = 0; i < k; ++i) {
            const double theta = std::fmod((3600000.0 - start) + 360.0 * i / k, 360.0) * kDegreesToRadians;
            axes[2 * i] = std::sin(theta);
            axes[2 * i + 1] = std::cos(theta);
        }
    }
    const double rho = std::min(selection.halfWidth, selection.halfHeight);
    for (int32_t j = 0; j < lineLength; ++j) {
        const double t = (lineX + j * stepX - centreX) / rho;
        const double u = (lineY + j * stepY - centreY) / rho;
        int32_t grey = 0;
        for (int32_t i = 0; i < k; ++i) {
            const double sine = axes[2 * i];
            const double cosine = axes[2 * i + 1];
            const double along = t * sine + u * cosine;
            const double behind = 0.25 - along;
            // Only points with along at most 0.25 count; the negated test also skips a NaN.
            if (!(behind >= 0)) continue;
            const double wave = SmoothWave(FractionOf(phase * 0.01 + frequency * 0.01 * along + 10000));
            const double across = t * cosine - u * sine;
            const double f = 1 + behind / 2;
            const double g = std::min(
                std::fabs((amplitude * 0.01 * (wave / 2 - 0.5) * f + across) / (widthPercent * 0.01 * f)), 1.0);
            // Brightness rises with distance behind: at along = 0.25 fade is 1 and the arm adds
            // black, while on the axis with zero amplitude and behind = 0.5 fade is 0.5 and grey
            // is 0.75 * 255 = 191. Overlapping arms keep the brightest; with no arms every pixel
            // is black.
            const double fade = 1 - std::min(behind, 1.0);
            grey = std::max(grey, std::clamp(TruncToInt32((1 - fade * fade) * (1 - g) * 255), 0, 255));
        }
        DibPixel& out = outputLine[j];
        // The input pixel is copied first so fields other than the three colours carry through.
        out = inputLine[j];
        out.blue = out.green = out.red = static_cast<uint8_t>(grey);
    }
}

void CFilterEngine::RandomColourShapes(int32_t type, int32_t count, int32_t sizePercent, int32_t spreadPercent,
                                       int32_t background) {
    if (!running) {
        AddStage5(&CFilterEngine::RandomColourShapes, 1, 0, 0, type, count, sizePercent, spreadPercent, background);
        return;
    }
    if (!firstLine) return;
    // Positions and size both scale by the larger side, so x and y both range over 0 .. f, and
    // points past the shorter side rely on the margin of ImageX and ImageY.
    const int32_t f = std::max(selection.width, selection.height);
    const int32_t size = sizePercent * f / 100;
    if (background != -1) {
        DibPixel fill{};
        ColourCodeToPixel(&fill, background);
        WriteOptionsScope keep(workingImage);
        workingImage.recordStep = 0;
        DibWritePixels(&workingImage, selection.left, selection.top, DibRunWord(selection.width, selection.height),
                       kRunRect, &fill);
    }
    const auto channel = [&]() {
        const int32_t w = StepRandomSeed() * 2560000;
        return static_cast<uint8_t>((w / 10000) & 0xFF);
    };
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = f * (StepRandomSeed() % 101) / 100;
        const int32_t y = f * (StepRandomSeed() % 101) / 100;
        // With spread 100 every radius is size / 2; lower spreads shrink it at random toward zero:
        // size 200, spread 50 and a draw of 5000 give (10000 - 2500) * 200 / 20000 = 75.
        const int32_t radius = (10000 - (StepRandomSeed() % 10001) * (100 - spreadPercent) / 100) * size / 20000;
        DibPixel colour{0, 0, 0, 255, 0, 1};
        colour.red = channel();
        colour.green = channel();
        colour.blue = channel();
        // Type 9 picks shape 0, 1 or 2 at random; any other type is passed as it stands.
        const int32_t shape = type == 9 ? (StepRandomSeed() % 10000) * 3 / 10000 : type;
        DrawShape(&workingImage, shape, ImageX(selection, x), ImageY(selection, y),
                  std::clamp(radius, -1, 2 * f + 16), &colour);
    }
}
