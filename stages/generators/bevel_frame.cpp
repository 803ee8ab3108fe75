// A flat-coloured bevelled frame or button over the whole selection, lit
// from the upper left, with square, round or diamond corners.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

constexpr int32_t kFrameTypes = 3;  // types 3..5 are frames
constexpr double kThreeHalfPi = 4.7123889803850005;
constexpr double kInverseTwoPi = 0.159154943091884854;

// The depth of index i across a side of half length mid: 0 inside, rising
// to about +-1 at the edges over the band of g pixels. A band of no width
// gives no depth, so nothing divides by it.
double SideDepth(int32_t i, double mid, double g) {
    if (g <= 0.0) return 0.0;
    const double d = i - mid;
    if (d >= 0.0) {
        const double v = (d - (mid - g)) / g;
        return v > 0.0 ? v : 0.0;
    }
    const double v = (d + (mid - g)) / g;
    return v < 0.0 ? v : 0.0;
}

// Side shade of square corners by the quarter of the turn t.
double SquareShade(double t) {
    if (t >= 0.125 && t < 0.375) return 0.25;    // left
    if (t >= 0.375 && t < 0.625) return -0.125;  // bottom
    if (t >= 0.625 && t < 0.875) return -0.25;   // right
    return 0.125;                                // top
}

// Smooth shade of round and diamond corners: +0.25 upper left, -0.25 lower right.
double SmoothShade(double t) { return std::fabs(TruncFraction(t + 0.875) - 0.5) - 0.25; }

}  // namespace

void CFilterEngine::BevelBorderFrame(int32_t type, int32_t width, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::BevelBorderFrame, 1, 1, 1, type, width, colour);
        // Line-local: shades its own input line by position; the depth tables depend on the selection alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    const double mx = (w - 1) / 2.0;
    const double my = (h - 1) / 2.0;
    const double g = width * std::min(mx, my) * 0.01;
    double* depthX = StageTable<double>(*this, static_cast<size_t>(w) + static_cast<size_t>(h));
    if (depthX == nullptr) return;
    double* depthY = depthX + w;
    if (firstLine) {
        for (int32_t i = 0; i < w; ++i) depthX[i] = SideDepth(i, mx, g);
        for (int32_t j = 0; j < h; ++j) depthY[j] = SideDepth(j, my, g);
    }
    const int32_t kind = type & 0xFF;
    const bool frame = kind >= kFrameTypes && kind < 2 * kFrameTypes;
    const int32_t corner = kind < 2 * kFrameTypes ? kind % kFrameTypes : 0;  // 0 square, 1 round, 2 diamond
    const bool mirrored = type < 0;
    const double e = frame ? 1.0 : 2.0;
    const double to = 1.0 - 0.075 * e;
    const double tf = 1.0 - 0.425 * e;
    const double ti = 1.0 - 0.5 * e;
    const double outerFade = to * g + 2.0;
    const double flatFade = tf * g - 2.0;
    const double innerFade = ti * g + 2.0;
    const uint32_t rgb = DecodeColourSpec(colour);
    const int32_t red = static_cast<int32_t>(rgb & 0xFF);
    const int32_t green = static_cast<int32_t>((rgb >> 8) & 0xFF);
    const int32_t blue = static_cast<int32_t>((rgb >> 16) & 0xFF);

    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dxDepth = depthX[mirrored ? w - 1 - x : x];
        const double dyDepth = depthY[mirrored ? h - 1 - y : y];
        const double l = std::fabs(dxDepth);
        const double m = std::fabs(dyDepth);
        const double square = std::max(l, m);
        const double d = corner == 1 ? std::sqrt(l * l + m * m) : corner == 2 ? l + m : square;
        const double v = frame ? square : d;
        const double t = TruncFraction((kThreeHalfPi - std::atan2(dyDepth, dxDepth)) * kInverseTwoPi);
        int32_t offset = 0;
        int32_t alpha = 255;
        if (v >= to) {
            const bool squareEdge = corner == 0 || frame;
            offset = TruncToInt32((squareEdge ? SquareShade(t) : SmoothShade(t)) * 256.0);
            const double p = v * g;
            if (p <= g) {
                if (p < outerFade) offset = TruncToInt32(offset * (1.0 - (outerFade - p) * 0.5));
            } else {
                const double beyond = (p - g) * 0.5;
                alpha = beyond <= 1.0 ? TruncToInt32((1.0 - beyond) * 255.0) : 0;
            }
        } else if (frame && d <= ti) {
            out = backgroundPixel;
            continue;
        } else if (frame && d < tf) {
            // The sunken inner bevel is lit from the opposite side.
            const double turned = t + 0.5;
            const double s = corner == 0 ? SquareShade(TruncFraction(turned)) : SmoothShade(turned);
            offset = TruncToInt32(s * 256.0);
            const double p = d * g;
            if (p > flatFade) {
                offset = TruncToInt32(offset * (1.0 - (p - flatFade) * 0.5));
            } else if (p < innerFade) {
                alpha = TruncToInt32((1.0 - (innerFade - p) * 0.5) * 255.0);
            }
        }
        offset = std::clamp(offset, -255, 255);
        out.blue = clampTable[blue + offset + 256];
        out.green = clampTable[green + offset + 256];
        out.red = clampTable[red + offset + 256];
        out.alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    }
}
