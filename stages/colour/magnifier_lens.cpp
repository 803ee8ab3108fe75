/*
 * Paints a magnifying glass centred on the selection, one output line per call. Every pixel starts
 * as the background, then a rotated handle band is painted over it. Pixels within one lens radius
 * are then overwritten: by a shaded grey rim beyond 0.9 radii, and inside that by the source image
 * read at a zoomed position. LensTables lives in the stage scratch and is filled only on the
 * pass's first line, so later lines reuse the angle, sizes and grip colour. Because the handle is
 * painted first, the lens covers the part of the handle that starts at the centre.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

// A magnifying glass at the run's centre: a lens showing the source
// enlarged, a shaded metal rim and a handle with collar and grip. Everything
// else is the background pixel.

namespace {

struct LensTables {
    double sine;
    double cosine;
    double radius;
    double widthFactor;    // kw
    double handleLength;   // L, in lens radii
    double zoom;           // km
    DibPixel grip;
};
static_assert(FitsStageScratch<LensTables>(1));

uint8_t Grey(double level) { return static_cast<uint8_t>(std::clamp(TruncToInt32(level * 255), 0, 255)); }

}  // namespace

void CFilterEngine::MagnifierLens(int32_t radius, int32_t handleWidth, int32_t handleLength, int32_t angle,
                                  int32_t magnification, int32_t gripColour, int32_t smooth) {
    if (!running) {
        AddStage7(&CFilterEngine::MagnifierLens, 1, 1, 1, radius, handleWidth, handleLength, angle, magnification,
                  gripColour, smooth);
        // Line-local: reads its input line and the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    LensTables& t = *StageScratchAs<LensTables>(*this);
    if (firstLine) {
        // The double modulo keeps the angle in 0..359 degrees before conversion; for example an
        // angle of 90 becomes 270.
        const double theta = ((360000 - angle) % 360 + 360) % 360 * kDegreesToRadians;
        t.sine = std::sin(theta);
        t.cosine = std::cos(theta);
        // radius is a percentage of the shorter half side: 50 with half sides 200 and 100 gives 50
        // pixels.
        t.radius = radius * std::min(selection.halfWidth, selection.halfHeight) * 0.01;
        // A width or magnification of 0 counts as 1 percent.
        t.widthFactor = 100.0 / (handleWidth == 0 ? 1 : handleWidth);
        // 20 units make one lens radius, so a handle length of 40 reaches two radii from the
        // centre.
        t.handleLength = handleLength * 0.05;
        // 200 percent gives 0.5, so the lens reads the source at half the pixel's distance from
        // the centre.
        t.zoom = 100.0 / (magnification == 0 ? 1 : magnification);
        ColourCodeToPixel(&t.grip, gripColour);
    }
    const double inverse = t.radius != 0 ? 1 / t.radius : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        if (t.radius == 0) continue;
        const double o = (x - centreX) * inverse;
        const double u = (y - centreY) * inverse;
        // a runs across the handle, scaled so the band edges fall at |a| = 1, and b runs along it
        // away from the centre.
        const double a = (o * t.cosine - u * t.sine) * t.widthFactor;
        const double w = std::abs(a);
        const double b = -(o * t.sine + u * t.cosine);
        if (w <= 1 && b >= 0 && b <= t.handleLength) {
            // e is 0 within 0.025 of b = 1.125 and reaches 1 at b = 1.0 and b = 1.25; where e < 1
            // the width is multiplied by up to 1.5, so at e = 0 only |a| <= 2/3 passes.
            const double e = 10 * std::max(std::abs(b - 1.125) - 0.025, 0.0);
            const double f = e >= 1 ? w : w * ((1 - e) * 0.5 + 1);
            if (f <= 1) {
                const double g = 1 - f * f;
                const double h = (g + 1) * 0.5;
                if (e >= 1 && b >= 1.125) {
                    out.blue = static_cast<uint8_t>(std::clamp(TruncToInt32(t.grip.blue * (g + 0.5)), 0, 255));
                    out.green = static_cast<uint8_t>(std::clamp(TruncToInt32(t.grip.green * (g + 0.5)), 0, 255));
                    out.red = static_cast<uint8_t>(std::clamp(TruncToInt32(t.grip.red * (g + 0.5)), 0, 255));
                } else {
                    const double level = e > 0 && e < 1 ? h * (std::abs(e - 0.5) + 0.5) : h;
                    out.blue = out.green = out.red = Grey(level);
                }
                // shade falls from 1 at a = -1 to 0 at a = 1; at a = 0 each channel is halved.
                const double shade = (1 - a) * 0.5;
                out.blue = static_cast<uint8_t>(TruncToInt32(out.blue * shade));
                out.green = static_cast<uint8_t>(TruncToInt32(out.green * shade));
                out.red = static_cast<uint8_t>(TruncToInt32(out.red * shade));
                out.alpha = 255;
            }
        }
        const double rho = std::sqrt(o * o + u * u);
        if (!(rho < 1)) continue;
        if (rho > 0.9) {
            const double turn = PolarTurnsOf(o, u);
            // A turn value of 0, 0.5 or 1 gives |edge| = 1, and 0.25 or 0.75 gives 0. g is 0 at
            // rho = 0.95 and 1 at the rim's borders, so mid-rim the level is 0.5 at a quarter
            // turn.
            const double edge = 2 * std::abs(2 * turn - 1) - 1;
            const double g = std::abs(rho - 0.95) * 20;
            out.blue = out.green = out.red = Grey((std::abs(edge) + 1) * 0.5 * (2 - PowerOf(g, 4)) * 0.5);
            out.alpha = 255;
            continue;
        }
        // o * radius equals x - centreX, so this is the centre plus the pixel's offset times zoom,
        // shifted by the selection's origin.
        const double sx = selection.left + centreX + o * t.radius * t.zoom;
        const double sy = selection.top + centreY + u * t.radius * t.zoom;
        if (smooth != 0) {
            SampleBilinear(&sourceImage, sx, sy, &out);
        } else {
            DibReadPixels(&sourceImage, TruncToInt32(sx), TruncToInt32(sy), DibRunWord(1, 1), kRunRect, &out);
        }
    }
}
