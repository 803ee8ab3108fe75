// Generators that draw thin lines into the working image on their first
// line: jagged bolts from the centre or across the image, glow discs with
// coloured streaks, zigzag sparks, webs of jittered curves, lines or
// stepped polylines, fading radial curves and a magic circle. On the lines
// after, each does what its table says: read the drawing back into the
// output line (so the filter's post-operations see it), screen the glow,
// fade or clamp it, or nothing.
//
// Points are trunc(position relative to the selection) plus the
// selection's left or top.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr double kDegreesToRadians = 0.01745329251994;
constexpr int32_t kZigzagPoints = 4;
constexpr int32_t kCurvePoints = 4;
constexpr int32_t kSteppedPoints = 8;
constexpr int32_t kSmallCircles = 6;

// A stage that reads or writes the current line needs an output line with at least one pixel.
bool HasLine(const CFilterEngine& e) { return e.outputLine != nullptr && e.lineLength > 0; }

int32_t JitterOf(CFilterEngine& e, int32_t amplitude) {
    // A draw with r % 20001 = 15000 gives amplitude * 5000 / 10000, half the amplitude; smaller
    // draws go negative. The product is widened so large amplitudes cannot overflow.
    return static_cast<int32_t>(int64_t{amplitude} * (e.StepRandomSeed() % 20001 - 10000) / 10000);
}

// The current line as background, into the output line and the working image.
void ClearLine(CFilterEngine& e) {
    for (int32_t i = 0; i < e.lineLength; ++i) e.outputLine[i] = e.backgroundPixel;
    e.WriteLineTo(&e.workingImage, e.outputLine);
}

enum class WebKind { kCurves, kLines, kStepped };

// n lines top to bottom, then n lines left to right, each jittered.
void DrawWeb(CFilterEngine& e, int32_t count, int32_t jitter, WebKind kind) {
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    const int32_t left = e.selection.left;
    const int32_t top = e.selection.top;
    // Jitter is a percentage of the shorter side: jitter 10 on a 200 by 100 selection gives 10
    // pixels.
    const int32_t amplitude = static_cast<int32_t>(int64_t{jitter} * std::min(w, h) / 100);
    // Spacing divides by count - 1 so that the first line sits at 0 and the last at across: count
    // 3 with across 100 gives 0, 50 and 100. A single line sits at 0, and a count below 1 draws
    // nothing.
    const int32_t gaps = count < 2 ? 1 : count - 1;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t across = pass == 0 ? w : h;  // where the lines sit
        const int32_t along = pass == 0 ? h : w;   // how long they run
        for (int32_t i = 0; i < count; ++i) {
            const int32_t at = static_cast<int32_t>(int64_t{i} * across / gaps);
            // Points as (across, along) before they are turned into (x, y).
            int32_t points[2 * kSteppedPoints];
            int32_t n = 0;
            if (kind == WebKind::kLines) {
                // Each end of a straight line moves across by its own jitter. Both draws are taken
                // for every end, so the random sequence advances the same way in both passes.
                for (int32_t k = 0; k < 2; ++k) {
                    const int32_t jx = JitterOf(e, amplitude);
                    const int32_t jy = JitterOf(e, amplitude);
                    points[2 * k] = at + (pass == 0 ? jx : jy);
                    points[2 * k + 1] = k == 0 ? 0 : along;
                }
                n = 2;
            } else {
                n = kind == WebKind::kCurves ? kCurvePoints : kSteppedPoints;
                for (int32_t k = 0; k < n; ++k) {
                    int32_t a = at;
                    // Inner points are spaced evenly along the line and jittered both ways. The
                    // two ends stay on the grid line, so each line reaches from edge to edge.
                    int32_t b = static_cast<int32_t>(int64_t{k} * along / (n - 1));
                    if (k > 0 && k < n - 1) {
                        const int32_t jx = JitterOf(e, amplitude);
                        const int32_t jy = JitterOf(e, amplitude);
                        a += pass == 0 ? jx : jy;
                        b += pass == 0 ? jy : jx;
                    }
                    points[2 * k] = a;
                    points[2 * k + 1] = b;
                }
            }
            // Pass 0 keeps (across, along) as (x, y), so its lines run downward; pass 1 swaps
            // them, so its lines run sideways.
            for (int32_t k = 0; k < n; ++k) {
                const int32_t a = points[2 * k];
                const int32_t b = points[2 * k + 1];
                points[2 * k] = (pass == 0 ? a : b) + left;
                points[2 * k + 1] = (pass == 0 ? b : a) + top;
            }
            if (kind == WebKind::kCurves) {
                DrawBezier(&e.workingImage, points, n, &e.whitePixel);
            } else if (kind == WebKind::kLines) {
                DrawPolyline(&e.workingImage, points, n, &e.whitePixel);
            } else {
                // Each segment as two runs parallel to the axes, along the
                // line's direction first.
                e.workingImage.recordStep = 0;
                for (int32_t k = 0; k + 1 < n; ++k) {
                    const int32_t x0 = points[2 * k];
                    const int32_t y0 = points[2 * k + 1];
                    const int32_t x1 = points[2 * k + 2];
                    const int32_t y1 = points[2 * k + 3];
                    // In pass 0 the corner takes x from the start and y from the end, so the
                    // segment from (10, 0) to (14, 20) turns at (10, 20). Pass 1 takes x from the
                    // end and y from the start instead.
                    const int32_t cx = pass == 0 ? x0 : x1;
                    const int32_t cy = pass == 0 ? y1 : y0;
                    DibWritePixels(&e.workingImage, x0, y0, DibRunWord(cx, cy), kRunLine, &e.whitePixel);
                    DibWritePixels(&e.workingImage, cx, cy, DibRunWord(x1, y1), kRunLine, &e.whitePixel);
                }
                e.workingImage.recordStep = 1;
            }
        }
    }
}

}  // namespace

void CFilterEngine::RadialJaggedLines(int32_t length, int32_t groups, int32_t lines, int32_t points, int32_t jitter,
                                      int32_t angle, int32_t spread, int32_t twist, int32_t halfOffset) {
    if (!running) {
        AddStage9(&CFilterEngine::RadialJaggedLines, 1, 0, 1, length, groups, lines, std::max(points, 3), jitter,
                  angle, spread, twist, halfOffset);
        return;
    }
    if (!HasLine(*this)) return;
    // A jagged line needs its start, its far end and at least one jittered point between them.
    const int32_t p = std::max(points, 3);
    // The table holds two coordinates per point. It is fetched on every line but drawn into only
    // on the first.
    int32_t* polyline = StageTable<int32_t>(*this, 2 * static_cast<size_t>(p));
    if (firstLine && polyline != nullptr && workingImage.bits != nullptr) {
        // r is length percent of the selection's radius and o is the radial step between points. t
        // is the sideways jitter as a fraction of r, and u is the twist in turns per point.
        const double r = length * 0.01 * selection.radius;
        const double o = 1.0 / (p - 1);
        const double t = jitter * 0.01;
        const double u = std::fabs(twist * 0.01) / p;
        for (int32_t group = 0; group < groups; ++group) {
            // j runs from 0 to lines - 2. Every group repeats the same angles with fresh random
            // offsets.
            for (int32_t j = 0; j + 1 < lines; ++j) {
                const double fan = spread < 1 || lines < 2 ? 0.0 : spread * (static_cast<double>(j) / (std::max(lines, 2) - 1) - 0.5);
                const double a = std::fmod(angle + 36000.0 + fan, 360.0);
                for (int32_t k = 0; k < p; ++k) {
                    double g = 0.0;
                    // h is the position along the line in units of r: 0 at the centre and -1 at
                    // the far end. Inner point k sits near -k * o, moved by up to half a step;
                    // with p = 3, point 1 lies between -0.75 and -0.25.
                    double h = k == p - 1 ? -1.0 : 0.0;
                    if (k > 0 && k < p - 1) {
                        const int32_t s1 = StepRandomSeed();
                        const int32_t s2 = StepRandomSeed();
                        h = o * (s2 % 10001 - 5000) * 0.0001 - o * k;
                        // g is the sideways offset, up to t / 2 either way. The two draws per
                        // inner point are taken in this order.
                        g = t * (s1 % 10001 - 5000) * 0.0001;
                    }
                    // Shifting every h by 0.5 makes the line run from +0.5 to -0.5, straddling the
                    // centre instead of starting there.
                    if (halfOffset != 0) h += 0.5;
                    double direction = a;
                    if (twist != 0) {
                        // With a twist, each point's direction is the fractional part of k * u
                        // turns, forward for a positive twist and backward for a negative one,
                        // added to the fan angle. Twist 100 with p = 4 gives u = 0.25, so point 2
                        // turns half a turn.
                        const double turn = k * u - std::floor(k * u);
                        direction = std::fmod((twist > 0 ? turn : 1.0 - turn) * 360.0 + a, 360.0);
                    }
                    const double s = std::sin(direction * kDegreesToRadians);
                    const double c = std::cos(direction * kDegreesToRadians);
                    // Direction 0 puts the far end straight above the centre, since h = -1 gives y
                    // = centreY - r; direction 90 puts it to the right.
                    polyline[2 * k] = selection.left + TruncToInt32(centreX + r * (g * c - s * h));
                    polyline[2 * k + 1] = TruncToInt32(r * (c * h + g * s) + centreY) + selection.top;
                }
                DrawPolyline(&workingImage, polyline, p, &whitePixel);
            }
        }
    }
    // Every line, not only the first, reads the drawing back into the output line.
    ReadLineFrom(&workingImage, outputLine);
}

void CFilterEngine::SpanningJaggedLines(int32_t rounds, int32_t lines, int32_t points, int32_t jitter, int32_t pull) {
    if (!running) {
        // A line needs two points and the lines two places: at least 2 of each.
        AddStage5(&CFilterEngine::SpanningJaggedLines, 1, 0, 0, rounds, std::max(lines, 2), std::max(points, 2),
                  jitter, pull);
        return;
    }
    if (!firstLine || workingImage.bits == nullptr) return;
    const int32_t n = std::max(lines, 2);
    const int32_t p = std::max(points, 2);
    int32_t* polyline = StageTable<int32_t>(*this, 2 * static_cast<size_t>(p));
    if (polyline == nullptr) return;
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    // When the stage walks along rows, the lines run left to right and are spaced down the height;
    // otherwise they run downward and are spaced across.
    const bool rows = stepX == 1;
    // Jitter is a percentage of the spacing between lines: jitter 50 with extent 100 and 2 lines
    // gives 25 pixels.
    const double amplitude = jitter * (static_cast<double>(rows ? h : w) / n) * 0.01;
    for (int32_t round = 0; round < std::max(rounds, 1); ++round) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t extent = rows ? h : w;
            const double middle = rows ? selection.halfHeight : selection.halfWidth;
            const double centre = rows ? centreY : centreX;
            const int32_t pos = static_cast<int32_t>(int64_t{i} * (extent - 1) / (n - 1));
            // pull draws the lines toward the centre: 0 keeps the even spacing, 100 puts every
            // line on the centre, and 50 halves each distance. For example, position 0 with middle
            // and centre at 50 moves to 25.
            const int32_t at = TruncToInt32(centre + (pos - middle) * (100 - pull) / 100.0);
            for (int32_t j = 0; j < p; ++j) {
                const int32_t along = static_cast<int32_t>(int64_t{j} * ((rows ? w : h) - 1) / (p - 1));
                // Every point takes its own shake, so each line is jagged rather than just offset.
                // Nothing is read back into the output line.
                const int32_t shake = TruncToInt32((StepRandomSeed() % 20001 - 10000) * amplitude * -0.0001);
                polyline[2 * j] = rows ? along + selection.left : selection.left + at - shake;
                polyline[2 * j + 1] = rows ? selection.top + at - shake : along + selection.top;
            }
            DrawPolyline(&workingImage, polyline, p, &whitePixel);
        }
    }
}

void CFilterEngine::GlowDiscsAndStreaks(int32_t discSize, int32_t streakLength, int32_t streaks, int32_t discs,
                                        int32_t middle) {
    if (!running) {
        AddStage5(&CFilterEngine::GlowDiscsAndStreaks, 1, 0, 1, discSize, streakLength, streaks, discs, middle);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = std::max(discs, 1);
    const double radius = discSize * 0.01 * selection.radius;
    // When middle is set, the glow is centred on the selection's middle; otherwise it uses the
    // stage centre.
    const double cx = middle != 0 ? selection.halfWidth : centreX;
    const double cy = middle != 0 ? selection.halfHeight : centreY;
    // A disc of radius 0 has nothing to draw or glow.
    if (radius == 0.0) {
        // Only the output line is cleared here; the working image keeps whatever it holds.
        for (int32_t i = 0; i < lineLength; ++i) outputLine[i] = backgroundPixel;
        return;
    }
    double* inverse = StageTable<double>(*this, static_cast<size_t>(n));
    if (inverse == nullptr) return;
    if (firstLine) {
        // Disc 0 has the given radius; each further disc scales it by (r % 15001 + 5000) * 0.0001,
        // so a draw of 5000 gives 1.0. The radii are kept as inverses for the per-pixel test, and
        // later lines reuse the first line's values.
        inverse[0] = 1.0 / radius;
        for (int32_t k = 1; k < n; ++k) inverse[k] = 1.0 / ((StepRandomSeed() % 15001 + 5000) * 0.0001 * radius);
        for (int32_t k = 0; streakLength > 0 && k < streaks && workingImage.bits != nullptr; ++k) {
            // Streak angles are whole degrees because k * 360 / streaks truncates: 7 streaks give
            // 0, 51, 102, and so on.
            const double theta = static_cast<int32_t>(int64_t{k} * 360 / streaks) * kDegreesToRadians;
            // A streak's inner end lies 0.5 to 1.5 radii from the centre when discs is non-zero,
            // or up to 2 radii when it is 0. The outer end adds up to streakLength / 100 radii
            // beyond it.
            const int32_t e = discs != 0 ? StepRandomSeed() % 10001 + 5000 : StepRandomSeed() % 20001;
            const double m0 = -e * 0.0001;
            const double m1 = m0 - (StepRandomSeed() % 10001) * streakLength * 1e-6;
            DibPixel colour{0, 0, 0, 255, 0, 1};
            colour.red = static_cast<uint8_t>(TruncToInt32((StepRandomSeed() % 10000) * 0.0256));
            colour.green = static_cast<uint8_t>(TruncToInt32((StepRandomSeed() % 10000) * 0.0256));
            colour.blue = static_cast<uint8_t>(TruncToInt32((StepRandomSeed() % 10000) * 0.0256));
            int32_t points[4];
            const double ends[2] = {m0, m1};
            for (int32_t q = 0; q < 2; ++q) {
                // The ends are negative, so each end lies |end| radii from the centre; angle 0
                // points straight up.
                points[2 * q] = TruncToInt32(-ends[q] * std::sin(theta) * radius + cx) + selection.left;
                points[2 * q + 1] = TruncToInt32(radius * ends[q] * std::cos(theta) + cy) + selection.top;
            }
            DrawPolyline(&workingImage, points, 2, &colour);
        }
    }
    ReadLineFrom(&workingImage, outputLine);
    // With several discs, the main disc glows at three quarters strength, leaving room for the
    // others.
    const double first = n > 1 ? 0.75 : 1.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        const double q0 = d2 * inverse[0] * inverse[0];
        // The main glow falls off with the squared distance: at half the radius it is 0.75 *
        // first, and at the rim it is 0.
        double glow = first * std::max(0.0, 1.0 - q0);
        for (int32_t k = 1; k < n; ++k) {
            const double q = d2 * inverse[k] * inverse[k];
            // Each further disc that contains the pixel screens in q * q / 2, where q is the
            // squared distance ratio. This adds nothing at that disc's centre and half the
            // remaining room at its rim.
            if (q <= 1.0) glow = 1.0 - (1.0 - q * q / 2.0) * (1.0 - glow);
        }
        // The glow screens the line toward white: glow 0.5 gives o = 128, so a channel of 0
        // becomes 255 - 255 * 128 / 255 = 127, while 255 stays 255.
        const int32_t o = 255 - TruncToInt32(glow * 255.0);
        DibPixel& p = outputLine[i];
        p.blue = static_cast<uint8_t>(255 - (255 - p.blue) * o / 255);
        p.green = static_cast<uint8_t>(255 - (255 - p.green) * o / 255);
        p.red = static_cast<uint8_t>(255 - (255 - p.red) * o / 255);
    }
}

void CFilterEngine::RadialZigzags(int32_t size, int32_t scale, int32_t strokes, int32_t bezier) {
    if (!running) {
        AddStage4(&CFilterEngine::RadialZigzags, 1, 0, 1, size, scale, strokes, bezier);
        return;
    }
    if (!HasLine(*this)) return;
    if (firstLine && workingImage.bits != nullptr) {
        // The template is a zigzag from (0, 0) to (0, -10000) in ten-thousandths; at scale 100 it
        // spans one r.
        static constexpr double kTemplate[kZigzagPoints][2] = {{0, 0}, {-2500, -2500}, {2500, -7500}, {0, -10000}};
        const double r = size * 0.01 * selection.radius;
        for (int32_t k = 0; k < strokes; ++k) {
            const double theta = static_cast<int32_t>(int64_t{k} * 360 / strokes) * kDegreesToRadians;
            // Each stroke turns by a random whole-degree angle rho about its start, and sc scales
            // it by (r % 10001 + 5000) * 0.0001.
            const double rho = (StepRandomSeed() % 360) * kDegreesToRadians;
            const double sc = (StepRandomSeed() % 10001 + 5000) * 0.0001;
            int32_t points[2 * kZigzagPoints];
            for (int32_t q = 0; q < kZigzagPoints; ++q) {
                const double f = kTemplate[q][0] * scale * 1e-6;
                const double g = kTemplate[q][1] * scale * 1e-6;
                const double h = (std::cos(rho) * f - std::sin(rho) * g) * sc;
                // The start lies sc - 0.5 radii from the centre, so larger strokes also start
                // farther out. With theta 0 the start is below the centre, because y grows with
                // g2.
                const double g2 = (sc - 0.5) + sc * (std::cos(rho) * g + std::sin(rho) * f);
                points[2 * q] = selection.left + TruncToInt32(r * (std::cos(theta) * h - std::sin(theta) * g2) + centreX);
                points[2 * q + 1] = TruncToInt32((std::cos(theta) * g2 + std::sin(theta) * h) * r + centreY) + selection.top;
            }
            // A non-zero bezier uses the four points as curve controls instead of a polyline.
            if (bezier != 0) {
                DrawBezier(&workingImage, points, kZigzagPoints, &whitePixel);
            } else {
                DrawPolyline(&workingImage, points, kZigzagPoints, &whitePixel);
            }
        }
    }
    ReadLineFrom(&workingImage, outputLine);
}

void CFilterEngine::JitteredCurveWeb(int32_t lines, int32_t jitter) {
    if (!running) {
        AddStage2(&CFilterEngine::JitteredCurveWeb, 1, 0, 0, lines, jitter);
        return;
    }
    // The three web stages draw only on the first line and never touch the output line.
    if (firstLine && workingImage.bits != nullptr) DrawWeb(*this, lines, jitter, WebKind::kCurves);
}

void CFilterEngine::JitteredLineWeb(int32_t lines, int32_t jitter) {
    if (!running) {
        AddStage2(&CFilterEngine::JitteredLineWeb, 1, 0, 0, lines, jitter);
        return;
    }
    if (firstLine && workingImage.bits != nullptr) DrawWeb(*this, lines, jitter, WebKind::kLines);
}

void CFilterEngine::JitteredPolylineWeb(int32_t lines, int32_t jitter) {
    if (!running) {
        AddStage2(&CFilterEngine::JitteredPolylineWeb, 1, 0, 0, lines, jitter);
        return;
    }
    if (firstLine && workingImage.bits != nullptr) DrawWeb(*this, lines, jitter, WebKind::kStepped);
}

void CFilterEngine::FadedRadialCurves(int32_t radius, int32_t curves, int32_t jitter) {
    if (!running) {
        AddStage3(&CFilterEngine::FadedRadialCurves, 1, 0, 0, radius, curves, jitter);
        return;
    }
    if (!HasLine(*this) || workingImage.bits == nullptr) return;
    // rf is radius percent of the selection's radius; at 0 or below the whole line is cleared to
    // background.
    const double rf = radius * 0.01 * selection.radius;
    if (rf <= 0.0) {
        ClearLine(*this);
        return;
    }
    if (firstLine) {
        for (int32_t k = 0; k < curves; ++k) {
            const double theta = k * 360.0 / curves * kDegreesToRadians;
            int32_t points[2 * kCurvePoints];
            for (int32_t i = 0; i < kCurvePoints; ++i) {
                // The control points step out from the centre in thirds of a radius, at angle 0
                // pointing up. The two middle points get up to jitter / 100 radii of offset on
                // each axis.
                double x = i * std::sin(theta) / 3.0;
                double y = -i * std::cos(theta) / 3.0;
                if (i == 1 || i == 2) {
                    x += jitter * static_cast<double>(StepRandomSeed() % 20001 - 10000) / 1e6;
                    y += jitter * static_cast<double>(StepRandomSeed() % 20001 - 10000) / 1e6;
                }
                points[2 * i] = TruncToInt32(x * rf + centreX) + selection.left;
                points[2 * i + 1] = TruncToInt32(rf * y + centreY) + selection.top;
            }
            DrawBezier(&workingImage, points, kCurvePoints, &whitePixel);
        }
    }
    ReadLineFrom(&workingImage, outputLine);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& p = outputLine[i];
        // Brightness fades linearly to 0 at rf: a pixel rf / 4 from the centre keeps 0.75, so 200
        // becomes 150. At rf and beyond, the pixel becomes background.
        const double g = 1.0 - std::sqrt((x - centreX) * (x - centreX) + (y - centreY) * (y - centreY)) / rf;
        if (g <= 0.0) {
            p = backgroundPixel;
            continue;
        }
        p.blue = static_cast<uint8_t>(TruncToInt32(p.blue * g));
        p.green = static_cast<uint8_t>(TruncToInt32(p.green * g));
        p.red = static_cast<uint8_t>(TruncToInt32(p.red * g));
    }
    // Writing the line back leaves the faded drawing, not the bare curves, in the working image.
    WriteLineTo(&workingImage, outputLine);
}

void CFilterEngine::MagicCircle(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::MagicCircle, 1, 0, 0, radius);
        return;
    }
    if (!HasLine(*this) || workingImage.bits == nullptr) return;
    const double rc = radius * selection.radius * 0.01;
    if (rc == 0.0) {
        ClearLine(*this);
        return;
    }
    // The figure is centred on the selection's middle, truncated to whole pixels, not on the stage
    // centre.
    const int32_t mx = TruncToInt32(selection.halfWidth);
    const int32_t my = TruncToInt32(selection.halfHeight);
    const int32_t left = selection.left;
    const int32_t top = selection.top;
    if (firstLine) {
        // The vertices form a triangle on the unit circle at 0, 120 and 240 degrees, with 0
        // pointing up; the first vertex repeats to close it.
        const double vertices[4][2] = {{0.0, -1.0},
                                       {std::sin(120 * kDegreesToRadians), -std::cos(120 * kDegreesToRadians)},
                                       {std::sin(240 * kDegreesToRadians), -std::cos(240 * kDegreesToRadians)},
                                       {0.0, -1.0}};
        // Both sizes are drawn upright and flipped vertically (sign -1), giving two six-pointed
        // stars with points at multiples of 60 degrees.
        for (const double scale : {0.9, 0.7}) {
            for (const double sign : {1.0, -1.0}) {
                int32_t points[8];
                for (int32_t k = 0; k < 4; ++k) {
                    points[2 * k] = TruncToInt32(scale * vertices[k][0] * rc + mx) + left;
                    points[2 * k + 1] = TruncToInt32(scale * sign * rc * vertices[k][1] + my) + top;
                }
                DrawPolyline(&workingImage, points, 4, &whitePixel);
            }
        }
        for (int32_t k = 0; k < 3; ++k) {
            // Three rings are drawn at 0.8, 0.9 and 1.0 times rc.
            DrawCircle(&workingImage, mx + left, my + top, TruncToInt32((0.8 + 0.1 * k) * rc), &whitePixel);
        }
        for (int32_t k = 0; k < kSmallCircles; ++k) {
            // Six small circles sit on the 0.9 rc ring at 30, 90, ..., 330 degrees, between the
            // star points.
            const double phi = (30 + 60 * k) * kDegreesToRadians;
            DrawCircle(&workingImage, TruncToInt32(std::sin(phi) * rc * 0.9 + mx) + left,
                       TruncToInt32(-std::cos(phi) * rc * 0.9 + my) + top, TruncToInt32(0.1 * rc), &whitePixel);
        }
    }
    ReadLineFrom(&workingImage, outputLine);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& p = outputLine[i];
        const double f = (y - my) / rc;
        const double g = (x - mx) / rc;
        // Pixels outside radius rc become background. Inside, each channel is raised to at least
        // 32, and the line is written back.
        if (f * f + g * g > 1.0) {
            p = backgroundPixel;
            continue;
        }
        p.blue = std::max<uint8_t>(p.blue, 32);
        p.green = std::max<uint8_t>(p.green, 32);
        p.red = std::max<uint8_t>(p.red, 32);
    }
    WriteLineTo(&workingImage, outputLine);
}
