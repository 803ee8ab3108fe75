#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"

// Pen strokes, one per tile: a straight line or a wavy curve through a cell
// of the tile whose mask-plane level passes the level weights (or through
// the tile centre), oriented at random, around the centre or along an axis,
// in the image's colour under the stroke or a random light grey.

namespace {

constexpr uint32_t kColoursFromAux1 = 0x80000000u;
constexpr uint32_t kImageColour = 0x40000000u;
constexpr uint32_t kClearFirst = 0x20000000u;
constexpr uint32_t kTileCentre = 0x10000000u;
constexpr uint32_t kWavy = 0x08000000u;

constexpr int32_t kModeRay = 1;
constexpr int32_t kModeTangent = 2;
constexpr int32_t kModeAlongX = 3;
constexpr int32_t kModeAlongY = 4;

constexpr int32_t kMaxTileSide = 8192;

}  // namespace

void CFilterEngine::LineStrokeStage(int32_t flags, int32_t length, int32_t steadiness, int32_t tile, int32_t level,
                                    int32_t clearance, int32_t jitter) {
    // A side below 1 would queue a count of 0, a line stage: the side is 1..8192.
    const int32_t side = std::clamp(tile, 1, kMaxTileSide);
    if (!running) {
        AddStage7(&CFilterEngine::LineStrokeStage, (side << 16) | side, 0, 0, flags, length, steadiness, tile, level,
                  clearance, jitter);
        return;
    }
    const uint32_t bits = static_cast<uint32_t>(flags);
    const int32_t mode = flags & 0xFF;

    // Level weights, then the cell permutation of the largest tile.
    const int64_t cellBound = int64_t{std::min(side, selection.width)} * std::min(side, selection.height);
    int32_t* table = StageTable<int32_t>(*this, static_cast<size_t>(256 + cellBound));
    if (table == nullptr) return;
    int32_t* weights = table;
    int32_t* order = table + 256;

    if (firstLine) {
        BuildLevelWeights(weights, level, 0);
        if (bits & kClearFirst) {
            DibInfo fill = workingImage;
            fill.recordStep = 0;
            DibWritePixels(&fill, selection.left, selection.top, DibRunWord(selection.width, selection.height),
                           kRunRect, &backgroundPixel);
        }
    }
    const DibInfo* colours = (bits & kColoursFromAux1) && auxImage1.bits != nullptr ? &auxImage1 : &sourceImage;

    int32_t x = 0;
    int32_t y = 0;
    if (bits & kTileCentre) {
        x = tileLeft + tileWidth / 2;
        y = tileTop + tileHeight / 2;
    } else {
        const int32_t cells = tileArea;
        if (cells <= 0 || cells > cellBound || maskPlane == nullptr) return;
        RandomPermutation(order, cells);
        bool found = false;
        for (int32_t k = 0; k < cells && !found; ++k) {
            const int32_t j = order[k];
            const int32_t cx = tileLeft + j % tileWidth;
            const int32_t cy = tileTop + j / tileWidth;
            const int64_t at = int64_t{selection.top + cy} * sourceImage.width + selection.left + cx;
            if (weights[maskPlane[at]] != 0) {
                x = cx;
                y = cy;
                found = true;
            }
        }
        if (!found) return;
    }

    // A selection of one pixel across has no radius: its reciprocal is 0.
    const double u = (x - centreX) * selection.invRadius;
    const double v = (y - centreY) * selection.invRadius;
    if (std::sqrt(u * u + v * v) < clearance * 0.01) return;

    double degrees = 0;
    if (mode == kModeRay || mode == kModeTangent) {
        const double turns = (1.5 * std::numbers::pi - std::atan2(v, u)) / (2 * std::numbers::pi);
        degrees = 360 - 360 * (turns - std::floor(turns));
    } else if (mode != kModeAlongX && mode != kModeAlongY) {
        degrees = (StepRandomSeed() % 10000) * 360 / 10000;
    }
    const double theta = degrees * kDegreesToRadians;

    const double q = (1 - (StepRandomSeed() % 10000) * (100 - steadiness) * 0.000001) * length / 100;
    int32_t hx = 0;
    int32_t hy = 0;
    // Scaled by this tile's own width and height: the runner cuts the
    // selection into nearly equal tiles, which may differ from the argument.
    if (mode == kModeTangent || mode == kModeAlongX) {
        hx = TruncToInt32(-q * std::cos(theta) * tileWidth);
        hy = TruncToInt32(-q * std::sin(theta) * tileHeight);
    } else {
        hx = TruncToInt32(q * std::sin(theta) * tileWidth);
        hy = TruncToInt32(-q * std::cos(theta) * tileHeight);
    }
    const int32_t amplitude = TruncToInt32(0.08 * length * q);

    const int32_t imageX = selection.left + x;
    const int32_t imageY = selection.top + y;
    DibPixel pen{0, 0, 0, 255, 0, 1};
    if (bits & kImageColour) {
        DibReadPixels(colours, imageX, imageY, DibRunWord(1, 1), kRunRect, &pen);
        pen.inside = 1;
    } else {
        const uint8_t g = curveTable[kCurveInverseSquare][1 + (StepRandomSeed() % 10000) * 253 / 10000];
        pen.blue = pen.green = pen.red = g;
    }
    if (jitter > 0) {
        for (uint8_t* channel : {&pen.red, &pen.green, &pen.blue}) {
            const int32_t shift = (StepRandomSeed() % 10000) * (2 * jitter + 1) / 10000 - jitter;
            *channel = static_cast<uint8_t>(FoldChannel(*channel + shift));
        }
    }

    DibInfo target = workingImage;
    target.recordStep = 0;
    if (bits & kWavy) {
        // Nine points from one end to the other; the inner ones but the
        // stroke point wander by up to the wave amplitude.
        const int32_t fractions[9][2] = {{hx, hy},
                                         {3 * hx >> 2, 3 * hy >> 2},
                                         {2 * hx >> 2, 2 * hy >> 2},
                                         {hx >> 2, hy >> 2},
                                         {0, 0},
                                         {-(hx >> 2), -(hy >> 2)},
                                         {-(2 * hx >> 2), -(2 * hy >> 2)},
                                         {-(3 * hx >> 2), -(3 * hy >> 2)},
                                         {-hx, -hy}};
        int32_t points[18];
        for (int32_t k = 0; k < 9; ++k) {
            points[2 * k] = imageX + fractions[k][0];
            points[2 * k + 1] = imageY + fractions[k][1];
            if (k == 0 || k == 4 || k == 8) continue;
            points[2 * k] += amplitude * ((StepRandomSeed() % 20000) - 10000) / 10000;
            points[2 * k + 1] += amplitude * ((StepRandomSeed() % 20000) - 10000) / 10000;
        }
        DrawBezier(&target, points, 9, &pen);
    } else {
        const int32_t points[4] = {imageX + hx, imageY + hy, imageX - hx, imageY - hy};
        DrawPolyline(&target, points, 2, &pen);
    }
}
