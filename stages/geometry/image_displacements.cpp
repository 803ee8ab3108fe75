/*
 * Implements two stages that displace where each pixel samples. WaterReflectionStage keeps rows
 * above a horizon from the source image. Below the horizon it samples a mirrored, wave-disturbed
 * copy of the image above and shades it by the wave, writing each pixel into the working image as
 * well as the output line. GradientDisplaceStage takes a Sobel-style gradient of luminance or a
 * 16-bit key over the three-line window. It moves each sample at right angles to that gradient,
 * starting from the pixel itself or from the selection middle, and folds the result into the
 * selection before a LineSampler takes it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/geometry/image_displacements.h"

namespace {

constexpr double kHorizonShare = 0.6;    // 3H / 5 without a clicked point
constexpr double kWaveScale = 0.005;
constexpr double kWaveLight = 200.0;
constexpr double kFoldBias = 10000.0;

uint8_t AddClamped(uint8_t channel, int32_t change) {
    // channel + change is computed in int, so the clamp sees values outside 0..255 before
    // narrowing.
    return static_cast<uint8_t>(std::clamp(channel + change, 0, 255));
}

// Luminance of a window pixel in doubles, or its 16-bit key.
double LumaValue(const DibPixel& p) { return 0.299 * p.red + 0.587 * p.green + 0.114 * p.blue; }
// Keys span 0..65535, 256 times the luma range, which is why the scale is divided by 256 for keys.
double KeyValue(const DibPixel& p) { return p.blue + 256.0 * p.green; }

}  // namespace

void CFilterEngine::WaterReflectionStage(int32_t amount, int32_t flip) {
    if (!running) {
        AddStage2(&CFilterEngine::WaterReflectionStage, 1, 0, 0, amount, flip);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0 || maskPlane == nullptr) return;
    // The caller fills the first auxiliary image; without one the source stands in.
    const DibInfo& image = SourceCodeImage(*this, 1);
    const int32_t height = selection.height;
    const double spanX = selection.lastColumn;
    const double spanY = selection.lastRow;
    const double invSpanX = selection.invLastColumn;
    const double invSpanY = selection.invLastRow;
    // With flip the clicked row is mirrored, so the horizon is counted from the same side as y.
    const double h0 = !HasCentrePoint() ? (3 * height) / 5.0 : (flip ? (height - 1) - centreY : centreY);
    const int32_t horizon = TruncToInt32(h0);
    const double hn = horizon * invSpanY;
    // lift squeezes the reflection so the last row reflects row 0 when the horizon lies in the
    // upper half: hn = 0.25 gives lift 1/3, and the last row maps to 0.25 + (0.25 - 1) / 3 = 0;
    // from hn = 0.5 on, lift is 1, a plain mirror about the horizon.
    const double lift = hn >= 0.5 ? 1.0 : hn / (1.0 - hn);
    // A horizon on or below the last row leaves no water to shade: the
    // horizon row itself (the only one at or below it) is taken as s = 1.
    const double below = 1.0 - hn;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        // row is the image row read and written; y stays unflipped for the horizon test.
        const int32_t row = flip ? height - 1 - y : y;
        const int32_t imageX = selection.left + x;
        const int32_t imageY = selection.top + row;
        if (y < horizon) {
            ReadPixelAt(&sourceImage, imageX, imageY, &out);
        } else {
            const int32_t depth = y - horizon;
            // s falls from 1 at the horizon to 0 at the last row, where depth / lastRow equals
            // below.
            const double s = below > 0.0 ? 1.0 - depth * invSpanY / below : 1.0;
            const uint8_t wave =
                maskPlane[static_cast<size_t>(selection.top + depth) * static_cast<size_t>(sourceImage.width) + imageX];
            // 1 - s¹⁶ is 0 at the horizon and rises quickly toward 1 below it, so the water starts
            // calm; c lies in -0.5..0.5.
            const double c = (wave / 255.0 - 0.5) * (1.0 - std::pow(s, 16.0));
            const double v = amount * kWaveScale * c;
            const double sx = ParityFold(x * invSpanX + v + kFoldBias) * spanX;
            // hn + (hn - y / lastRow) · lift reflects the row about the horizon; the bias keeps
            // ParityFold's argument positive so it mirrors at both selection edges.
            double sy = ParityFold(hn + v + (hn - y * invSpanY) * lift + kFoldBias) * spanY;
            // Flipped runs work on mirrored rows, so the sample row is mirrored back.
            if (flip) sy = spanY - sy;
            SampleSelection(*this, image, sx, sy, &out);
            // light reaches about ±100, brightening crests and darkening troughs equally in all
            // three channels.
            const int32_t light = TruncToInt32(c * kWaveLight);
            out.blue = AddClamped(out.blue, light);
            out.green = AddClamped(out.green, light);
            out.red = AddClamped(out.red, light);
        }
        DibWritePixels(&workingImage, imageX, imageY, DibRunWord(1, 1), kRunRect, &out);
    }
}

void CFilterEngine::GradientDisplaceStage(int32_t strength, int32_t options) {
    if (!running) {
        AddStage2(&CFilterEngine::GradientDisplaceStage, 1, 1, 1, strength, options);
        // Line-local: its gradient comes from the window, its samples from the source (or an auxiliary) image.
        MarkSamplesImage(AuxBitsAux(options));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0 || window[kWindowCentre] == nullptr) return;
    const uint32_t bits = static_cast<uint32_t>(options);
    const bool keys = (bits & kDisplaceKeys) != 0;
    const bool environment = (bits & kDisplaceEnvironment) != 0;
    const bool growsDown = (options & 0xFF) == kDisplaceGrowsDown;
    const DibInfo& image = AuxBitsImage(*this, options);

    // Strength 50 gives 0.5 pixels per gradient unit; in environment mode the selection radius
    // sets it instead, so strength 50 with radius 400 gives 2.
    double scale = std::fabs(static_cast<double>(strength)) * (environment ? selection.radius * 0.0001 : 0.01);
    // A negative strength scales with the selection: -50 on a 2000-pixel side gives 0.5 · 2 = 1.
    if (strength < 0) scale *= std::max(selection.width, selection.height) / 1000.0;
    if (keys) scale /= 256.0;

    // Neighbour (ix, iy) of pixel i in image directions, whichever way the line runs.
    const DibPixel* lines[3] = {window[kWindowCentre - 1], window[kWindowCentre], window[kWindowCentre + 1]};
    auto value = [&](int32_t i, int32_t ix, int32_t iy) {
        // Along columns the window lines are neighbouring columns, so ix picks the line and iy the
        // step along it.
        const DibPixel& p = alongRows ? lines[1 + iy][i + ix] : lines[1 + ix][i + iy];
        return keys ? KeyValue(p) : LumaValue(p);
    };
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double upLeft = value(i, -1, -1);
        const double up = value(i, 0, -1);
        const double upRight = value(i, 1, -1);
        const double left = value(i, -1, 0);
        const double right = value(i, 1, 0);
        const double downLeft = value(i, -1, 1);
        const double down = value(i, 0, 1);
        const double downRight = value(i, 1, 1);
        // gy is up minus down and gx is left minus right, each weighted 1-2-1.
        const double gy = (2.0 * up + upLeft + upRight) - (2.0 * down + downLeft + downRight);
        const double gx = (2.0 * left + upLeft + downLeft) - (2.0 * right + upRight + downRight);
        double kx = 1.0;
        double ky = 1.0;
        if (growsDown) {
            const double t = y * selection.invLastRow;
            // ky is 0 on the top row and 2 on the last, cubic in between; kx stays a tenth of it,
            // so the displacement grows mostly vertical toward the bottom.
            ky = 2.0 * t * t * t;
            kx = 0.1 * ky;
        }
        // Environment mode starts every sample at the selection middle, so the gradient alone
        // decides where it reads.
        const double baseX = environment ? selection.halfWidth : x;
        const double baseY = environment ? selection.halfHeight : y;
        // The offset (-gy, gx) is at right angles to the gradient, so samples move along edges
        // rather than across them; FoldX and FoldY mirror any overshoot back into the selection.
        sampler.Add(i, FoldX(selection, baseX - gy * scale * kx), FoldY(selection, baseY + gx * scale * ky));
    }
    sampler.Flush();
}
