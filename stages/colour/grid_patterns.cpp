/*
 * Draws line patterns into the working image or cuts them into the mask plane; each stage queues
 * itself with AddStageN while the engine is not running, then does nothing on any line but the
 * first. RandomWallMaze and PolygonGridLines step over square cells of a side from CellSide and
 * draw segments through SegmentPen in selection coordinates. NestedShapeSubdivision recurses over
 * a centred, inset square, and JitteredPolygonMask builds a mesh of randomly shifted points in a
 * stage table. The maze and mesh take every random value from StepRandomSeed, so the order of
 * draws fixes the pattern.
 */
#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "stages/colour/grid_patterns.h"
#include "stages/colour/write_options_scope.h"

// Grid line patterns: the whole pattern is drawn on the first line (mazes,
// polygon grids, nested shapes, a jittered mesh cut into the mask plane).

namespace {

// Caps the depth handed to NestedShapeRecurse, so one call draws at most 4^0 + ... + 4^9 shapes.
constexpr int32_t kNestedDepthLimit = 10;
// Pixels trimmed from each side of the centred square before subdividing it.
constexpr int32_t kNestedInset = 16;

// The cell side of a grid of cells across the shorter side.
int32_t CellSide(const DibArea& area, int32_t cells) {
    // For example, a 640 x 480 selection with 10 cells gives 48; cells below 1 count as 1, and the
    // side is at least 1 so loops stepping by it always advance.
    return std::max(std::min(area.width, area.height) / std::max(cells, 1), 1);
}

// Segments in selection terms, one pixel record for every point.
class SegmentPen {
public:
    // keep_ is declared first, so it is built from the image before recordStep is set to 0, which
    // lets every point of a line take the same single pixel record.
    SegmentPen(DibInfo& image, const DibArea& area, const DibPixel& pixel)
        : keep_(image), image_(image), area_(area), pixel_(pixel) {
        image_.recordStep = 0;
    }
    // Both ends are offset by the selection's corner; the end point is packed with DibRunWord for
    // a kRunLine write, and the pen's own pixel is used when none is given.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const DibPixel* pixel = nullptr) const {
        DibWritePixels(&image_, area_.left + x0, area_.top + y0, DibRunWord(area_.left + x1, area_.top + y1), kRunLine,
                       pixel != nullptr ? pixel : &pixel_);
    }

private:
    WriteOptionsScope keep_;
    DibInfo& image_;
    // Held by reference, so the area must outlive the pen; the pixel is kept by value.
    const DibArea& area_;
    DibPixel pixel_;
};

}  // namespace

void NestedShapeRecurse(const DibInfo* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type,
                        const DibPixel* pixel, int32_t depth, int32_t maximum) {
    ++depth;
    if (depth > maximum) return;
    const int32_t a = (10 * y1 + 90 * y0) / 100;
    const int32_t c = (10 * y0 + 90 * y1) / 100;
    const int32_t b = 50 * (x0 + x1) / 100;
    const int32_t d = (90 * x0 + 10 * x1) / 100;
    const int32_t e = (90 * x1 + 10 * x0) / 100;
    const int32_t f = 50 * (y0 + y1) / 100;
    NestedShapeRecurse(image, x0, a, b, c, type, pixel, depth, maximum);
    NestedShapeRecurse(image, b, a, x1, c, type, pixel, depth, maximum);
    NestedShapeRecurse(image, d, y0, e, f, type, pixel, depth, maximum);
    NestedShapeRecurse(image, d, f, e, y1, type, pixel, depth, maximum);
    switch (type) {
        case 0: DrawCircle(image, b, f, (x1 + y1 - x0 - y0) >> 3, pixel); break;
        case 1: DrawFrame(image, d, a, e, c, pixel); break;
        case 2: DrawDiamond(image, d, a, e, c, pixel); break;
        // Other types still recurse but draw nothing.
        default: break;
    }
}

void CFilterEngine::RandomWallMaze(int32_t cells, int32_t diagonal, int32_t jitter) {
    if (!running) {
        AddStage3(&CFilterEngine::RandomWallMaze, 1, 0, 0, cells, diagonal, jitter);
        return;
    }
    if (!firstLine) return;
    const int32_t l = CellSide(selection, cells);
    // With jitter 20, spread is 41 and each channel before FoldChannel is 255 + r x 41 / 10000 -
    // 20, that is 235..275 for r in 0..9999.
    const int32_t spread = 2 * jitter + 1;
    const auto wallColour = [&]() {
        DibPixel p = whitePixel;
        p.red = static_cast<uint8_t>(FoldChannel(255 + (StepRandomSeed() % 10000) * spread / 10000 - jitter));
        p.green = static_cast<uint8_t>(FoldChannel(255 + (StepRandomSeed() % 10000) * spread / 10000 - jitter));
        p.blue = static_cast<uint8_t>(FoldChannel(255 + (StepRandomSeed() % 10000) * spread / 10000 - jitter));
        return p;
    };
    SegmentPen pen(workingImage, selection, whitePixel);
    for (int32_t y = 0; y < selection.height; y += l) {
        for (int32_t x = 0; x < selection.width; x += l) {
            // Both colours take their three draws even when a wall goes unused, so each cell
            // consumes exactly seven random values.
            const DibPixel first = wallColour();
            const DibPixel second = wallColour();
            // r x 3 / 10000 is 0..2, so walls is 1, 2 or 3: the first wall, the second, or both,
            // never neither.
            const int32_t walls = (StepRandomSeed() % 10000) * 3 / 10000 + 1;
            if (diagonal == 0) {
                if (walls & 1) pen.Line(x, y, x + l, y, &first);
                if (walls & 2) pen.Line(x, y, x, y + l, &second);
            } else {
                if (walls & 1) pen.Line(x, y, x + l, y + l, &first);
                if (walls & 2) pen.Line(x + l, y, x, y + l, &second);
            }
        }
    }
}

void CFilterEngine::PolygonGridLines(int32_t cells, int32_t type) {
    if (!running) {
        AddStage2(&CFilterEngine::PolygonGridLines, 1, 0, 0, cells, type);
        return;
    }
    if (!firstLine) return;
    const int32_t l = CellSide(selection, cells);
    // Rounded up so a partial cell at the right and bottom edges still gets lines.
    const int32_t columns = (selection.width + l - 1) / l;
    const int32_t rows = (selection.height + l - 1) / l;
    // Types outside 0..7 draw as type 1; type 7 has no case of its own and takes the default
    // branch.
    const bool other = type < 0 || type > 7;
    const int32_t t = other ? 1 : type;
    // With l = 30, type 1 gets f = 12 and the other types 10.
    const int32_t third = (t == 1 && !other) ? TruncToInt32(0.4 * l) : l / 3;
    SegmentPen pen(workingImage, selection, whitePixel);
    for (int32_t i = 0; i < rows; ++i) {
        const bool oddRow = (i & 1) != 0;
        // Runs to columns inclusive: one extra cell, which covers the right edge when odd rows of
        // types 0 and 1 shift left by half a cell.
        for (int32_t j = 0; j <= columns; ++j) {
            const int32_t x0 = j * l - (oddRow && t <= 1 && !other ? l / 2 : 0);
            const int32_t y0 = i * l;
            const int32_t x1 = x0 + l;
            const int32_t y1 = y0 + l;
            const int32_t xm = (x0 + x1) / 2;
            const int32_t ym = (y0 + y1) / 2;
            const int32_t f = third;
            switch (t) {
                // Adds three segments meeting at (xm, y0 + f) and then falls through to draw type
                // 1's four segments as well.
                case 0:
                    pen.Line(xm, y0 + f, xm, y1);
                    pen.Line(x0, y0, xm, y0 + f);
                    pen.Line(x1, y0, xm, y0 + f);
                    [[fallthrough]];
                case 1:
                    pen.Line(x0, y0, x0, y1 - f);
                    pen.Line(x1, y0, x1, y1 - f);
                    pen.Line(x0, y1 - f, xm, y1);
                    pen.Line(x1, y1 - f, xm, y1);
                    break;
                case 2:
                    pen.Line(xm, y0, x0, ym);
                    pen.Line(xm, y0, x1, ym);
                    pen.Line(xm, y1, x0, ym);
                    pen.Line(xm, y1, x1, ym);
                    break;
                case 3:
                    pen.Line(x0, y1, x1, y1);
                    // Odd and even rows slant the other way, so triangles alternate between rows.
                    if (oddRow) pen.Line(xm, y0, x1, y1);
                    else pen.Line(xm, y0, x0, y1);
                    break;
                case 4:
                    pen.Line(x0, y1, x1, y1);
                    if (!oddRow) {
                        pen.Line(xm, y0, x0, y1);
                        pen.Line(xm, y0, x1, y1);
                    } else {
                        pen.Line(xm, y1, x0, y0);
                        pen.Line(xm, y1, x1, y0);
                    }
                    break;
                case 5:
                    pen.Line(x0, y1, x1, y1);
                    pen.Line(x1, y0, x1, y1);
                    // The diagonal flips with the parity of i + j, giving a checkerboard of
                    // slants.
                    if (((i + j) & 1) != 0) pen.Line(x0, y0, x1, y1);
                    else pen.Line(x1, y0, x0, y1);
                    break;
                case 6: {
                    // Each cell draws stubs inward from all four sides plus its own right and
                    // bottom closing segments; neighbouring cells supply the rest.
                    const int32_t g = l / 3;
                    const int32_t a = x0 + g;
                    const int32_t c = x1 - g;
                    const int32_t e = y0 + g;
                    const int32_t ff = y1 - g;
                    pen.Line(a, y0, a, e);
                    pen.Line(c, y0, c, e);
                    pen.Line(a, y1, a, ff);
                    pen.Line(c, y1, c, ff);
                    pen.Line(x0, e, a, e);
                    pen.Line(x0, ff, a, ff);
                    pen.Line(x1, e, c, e);
                    pen.Line(x1, ff, c, ff);
                    pen.Line(x1, e, x1, ff);
                    pen.Line(a, y1, c, y1);
                    break;
                }
                default:
                    // Odd columns draw a peak up to the cell's top and even columns a peak down to
                    // its middle, plus a right edge.
                    if ((j & 1) != 0) {
                        pen.Line(x0, ym, xm, y0 + 1);
                        pen.Line(x1, ym, xm, y0 + 1);
                    } else {
                        pen.Line(x0, y1, xm, ym + 1);
                        pen.Line(x1, y1, xm, ym + 1);
                    }
                    pen.Line(x1, y0, x1, y1);
                    break;
            }
        }
    }
}

void CFilterEngine::NestedShapeSubdivision(int32_t type, int32_t depth) {
    if (!running) {
        AddStage2(&CFilterEngine::NestedShapeSubdivision, 1, 0, 0, type, depth);
        return;
    }
    if (!firstLine) return;
    const int32_t side = std::min(selection.width, selection.height);
    // For a 200 x 100 selection at the origin, side = 100, left = 66, top = 16, right = 134 and
    // bottom = 84; a side of 32 or less leaves nothing to draw.
    const int32_t left = selection.left + (selection.width - side) / 2 + kNestedInset;
    const int32_t top = selection.top + (selection.height - side) / 2 + kNestedInset;
    const int32_t right = left + side - 2 * kNestedInset;
    const int32_t bottom = top + side - 2 * kNestedInset;
    if (right <= left || bottom <= top) return;
    // Each level draws four times as many shapes as the one before.
    const int32_t maximum = std::min(depth, kNestedDepthLimit);
    NestedShapeRecurse(&workingImage, left, top, right, bottom, type, &whitePixel, 0, maximum);
}

void CFilterEngine::JitteredPolygonMask(int32_t cells, int32_t layers, int32_t seed, int32_t fill) {
    if (!running) {
        AddStage4(&CFilterEngine::JitteredPolygonMask, 1, 0, 0, cells, layers, seed, fill);
        return;
    }
    if (!firstLine) return;
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    const int32_t k = std::max(cells, 1);
    int32_t columns;
    int32_t rows;
    // With 640 x 480 and 10 cells, 64 < 48 fails, so rows = 10 and columns = 640 / 48 = 13,
    // keeping cells near square.
    if (w / k < h / k) {
        columns = k;
        rows = std::max(h / std::max(w / k, 2), 2);
    } else {
        rows = k;
        columns = std::max(w / std::max(h / k, 2), 2);
    }
    // -1 keeps the current random state; any other value reseeds it so the mesh repeats.
    if (seed != -1) randomState = seed;
    // A filled mask lets the cleared lines stand out against it.
    if (fill != 0) FillMaskPlane(255);
    const size_t points = (static_cast<size_t>(rows) + 1) * (static_cast<size_t>(columns) + 1);
    // Two ints, x then y, for each of the (rows + 1) x (columns + 1) mesh points.
    int32_t* grid = StageTable<int32_t>(*this, 2 * points);
    if (grid == nullptr) return;
    const auto at = [&](int32_t j, int32_t c) { return grid + 2 * (static_cast<size_t>(j) * (columns + 1) + c); };
    // End points stay pinned at 0 and 1 so the mesh reaches the selection's borders; interior
    // points move by -0.375..0.375 of a cell and each takes one random draw.
    const auto jittered = [&](int32_t i, int32_t count) {
        if (i == 0) return 0.0;
        if (i == count) return 1.0;
        return std::clamp((i + ((StepRandomSeed() % 7500) - 3750) * 0.0001) / count, 0.0, 1.0);
    };
    for (int32_t layer = 0; layer < layers; ++layer) {
        for (int32_t j = 0; j <= rows; ++j) {
            for (int32_t c = 0; c <= columns; ++c) {
                const double fx = jittered(c, columns);
                const double fy = jittered(j, rows);
                int32_t* p = at(j, c);
                // Scaled by w - 1 so a fraction of 1 lands on the last pixel.
                p[0] = selection.left + TruncToInt32(fx * (w - 1));
                p[1] = selection.top + TruncToInt32(fy * (h - 1));
            }
        }
        for (int32_t j = 0; j <= rows; ++j) {
            for (int32_t c = 0; c <= columns; ++c) {
                const int32_t* p = at(j, c);
                // At the last column or row the neighbour index is clamped to the point itself, so
                // those segments collapse to a point.
                const int32_t* r = at(j, std::min(c + 1, columns));
                const int32_t* d = at(std::min(j + 1, rows), c);
                const int32_t* q = at(std::min(j + 1, rows), std::min(c + 1, columns));
                ClearMaskPlaneLine(p[0], p[1], r[0], r[1]);
                ClearMaskPlaneLine(p[0], p[1], d[0], d[1]);
                ClearMaskPlaneLine(p[0], p[1], q[0], q[1]);
                // Each cell gets its right and lower edges and both diagonals; every layer redraws
                // all points with fresh random values and cuts another mesh.
                ClearMaskPlaneLine(r[0], r[1], d[0], d[1]);
            }
        }
    }
}
