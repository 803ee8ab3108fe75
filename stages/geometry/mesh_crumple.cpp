/*
 * Displaces the picture by offsets that build up along each line and from line to line, and shades
 * it from a wrapped mesh of random slopes. BuildCrumple fills one CrumpleState in the stage
 * scratch on the first line. From then on the steps, mesh and contrast table stay fixed, while
 * offsetX adds one row step per line, so lines must arrive in order from the first. Once the
 * sampler fills a line, a contrast table pulls each colour toward a middle band. A folded relief
 * value, averaged over seven pixels, then brightens or darkens each pixel.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr int32_t kMaxCells = 256;
// Two more than the largest cell count, for a ring of border nodes round the mesh, so the slope
// lookup can reach one node past each side.
constexpr int32_t kMeshSide = kMaxCells + 2;
constexpr int32_t kReliefReach = 3;          // the relief is averaged over 2 * 3 + 1 pixels
constexpr int32_t kMeshStep = 300;           // a node's value stays within this

// The crumple's tables and its running offsets, kept for the run.
struct CrumpleState {
    double offsetX;
    double offsetY;
    int32_t columns;
    int32_t rows;
    int32_t increments;
    double columnStep[kMaxCells];
    double rowStep[kMaxCells];
    int32_t contrast[256];
    int32_t mesh[kMeshSide * kMeshSide][2];  // node (column + 1, row + 1): first, second
    int32_t shade[kWorkLineRecords];
    // Prefix sums of the relief, one entry longer than the line, so any window's total is the
    // difference of two entries.
    int32_t reliefSum[kWorkLineRecords + 1];
};
static_assert(FitsStageScratch<CrumpleState>(1));

int32_t* Node(CrumpleState& s, int32_t column, int32_t row) { return s.mesh[(row + 1) * kMeshSide + column + 1]; }

int32_t Luma(const DibPixel& p) { return (299 * p.red + 587 * p.green + 114 * p.blue) / 1000; }

// A node value: the neighbour's value plus the draw, or the draw alone when
// the sum strays too far.
int32_t NodeValue(int32_t base, int32_t draw) {
    const int32_t v = base + draw;
    // Draws lie in -500..499, and a node keeps the running sum only while it stays within 300.
    // Otherwise the chain restarts from the draw alone.
    return std::abs(v) > kMeshStep ? draw : v;
}

void BuildCrumple(CFilterEngine& e, CrumpleState& s, int32_t cells, int32_t strength, int32_t contrast) {
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    // No cells count as one.
    const int32_t u = std::max(std::max(w, h) / std::max(cells, 1), 1);
    s.columns = std::clamp((w + u - 1) / u, 1, kMaxCells);
    s.rows = std::clamp((h + u - 1) / u, 1, kMaxCells);
    s.increments = std::max(s.columns, s.rows);
    const double o = strength * 0.0000005;
    static constexpr int32_t kColumnBase[3] = {0, -10000, -5000};
    static constexpr int32_t kRowBase[3] = {-10000, -5000, 0};
    // For a non-negative draw, the column steps cycle by index through positive, negative and
    // centred ranges, and the row steps through negative, centred and positive ones.
    for (int32_t i = 0; i < s.increments; ++i) {
        s.columnStep[i] = (e.StepRandomSeed() % 10000 + kColumnBase[i % 3]) * o;
        s.rowStep[i] = (e.StepRandomSeed() % 10000 + kRowBase[i % 3]) * o;
    }
    for (int32_t row = -1; row <= s.rows; ++row) {
        // Spends one draw per row. The mesh depends on the exact order of draws from the seed.
        e.StepRandomSeed();
        // Columns run right to left, so each node's second value can chain from its right
        // neighbour's first value, which is already set. The first value chains from the second
        // value of the node above.
        for (int32_t column = s.columns; column >= -1; --column) {
            const int32_t d1 = e.StepRandomSeed() % 1000 - 500;
            const int32_t d2 = e.StepRandomSeed() % 1000 - 500;
            int32_t* node = Node(s, column, row);
            node[1] = column < s.columns ? NodeValue(Node(s, column + 1, row)[0], d1) : d1;
            node[0] = row >= 0 ? NodeValue(Node(s, column, row - 1)[1], d2) : d2;
        }
    }
    // The border ring copies the opposite edge's nodes, so the mesh wraps: column -1 takes column
    // columns - 1. Adding 256 times the count keeps the modulo's operand positive.
    for (int32_t row = -1; row <= s.rows; ++row) {
        for (int32_t column = -1; column <= s.columns; ++column) {
            if (row >= 0 && row < s.rows && column >= 0 && column < s.columns) continue;
            const int32_t* from = Node(s, (column + 256 * s.columns) % s.columns, (row + 256 * s.rows) % s.rows);
            int32_t* node = Node(s, column, row);
            node[0] = from[0];
            node[1] = from[1];
        }
    }
    // Each entry moves j into 100 - contrast .. 155 + contrast and stores the change. With
    // contrast 0, 50 gets +50 and 200 gets -45.
    for (int32_t j = 0; j < 256; ++j) s.contrast[j] = std::max(100 - contrast, std::min(155 + contrast, j)) - j;
    s.offsetX = 0.0;
    s.offsetY = 0.0;
}

// The mesh's slope at the wrapped position (fx, fy), both in 0..1.
double MeshSlope(CrumpleState& s, double fx, double fy) {
    const double gx = fx * s.columns;
    const double gy = fy * s.rows;
    const int32_t column = std::clamp(TruncToInt32(gx), 0, s.columns - 1);
    const int32_t row = std::clamp(TruncToInt32(gy), 0, s.rows - 1);
    const double kx = gx - column;
    const double ky = gy - row;
    // The cell is split along its anti-diagonal. In the upper-left triangle, the node's first
    // value is weighed against the second values of its left and upper neighbours. At the corner,
    // where the sum is 0, they are weighed evenly, avoiding 0 / 0.
    if (kx + ky <= 1.0) {
        const double a = Node(s, column, row)[0];
        const double l = Node(s, column - 1, row)[1];
        const double up = Node(s, column, row - 1)[1];
        const double sum = kx + ky;
        if (sum == 0.0) return 0.5 * (a + l) + 0.5 * (a + up);
        return (ky * (a + l) + kx * (a + up)) / sum;
    }
    // The lower-right triangle does the same from the node's second value, with its neighbours
    // below and to the right.
    const double kx1 = 1.0 - kx;
    const double ky1 = 1.0 - ky;
    const double b = Node(s, column, row)[1];
    const double d = Node(s, column, row + 1)[0];
    const double r = Node(s, column + 1, row)[0];
    const double sum = kx1 + ky1;
    if (sum == 0.0) return 0.5 * (b + d) + 0.5 * (b + r);
    return (kx1 * (b + d) + ky1 * (b + r)) / sum;
}

// The fraction of t wrapped into 0..1. The shift keeps the usual offsets
// positive; one that passes -10000 spans (strengths of a million percent)
// still wraps forward instead of going below the mesh.
double WrappedFraction(double t) {
    const double v = t + 10000.0;
    const double f = v - std::trunc(v);
    return f < 0.0 ? f + 1.0 : f;
}

}  // namespace

void CFilterEngine::MeshCrumpleStage(int32_t cells, int32_t strength, int32_t contrast, int32_t shrink) {
    if (!running) {
        AddStage4(&CFilterEngine::MeshCrumpleStage, 1, 1, 1, cells, strength, contrast, shrink);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    CrumpleState& s = *StageScratchAs<CrumpleState>(*this);
    if (firstLine) BuildCrumple(*this, s, cells, strength, contrast);
    // The row increment: the last row takes the last entry of the table.
    s.offsetX += s.rowStep[std::min(TruncToInt32(s.rows * lineY * selection.invLastRow), s.increments - 1)];
    // offsetY restarts on each line and builds up pixel by pixel, while offsetX carries over from
    // line to line.
    s.offsetY = 0.0;
    const double relief = strength * 0.00005 * 8.0;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Each pixel adds the step of the column band it lies in, so the shift along the line is a
        // running sum of steps.
        s.offsetY += s.columnStep[std::min(TruncToInt32(s.columns * x * selection.invLastColumn), s.increments - 1)];
        const double px = x + s.offsetX;
        const double py = y + s.offsetY;
        // The slope is read at the displaced position wrapped into the mesh, so the shading tiles
        // across the picture.
        s.shade[i] = TruncToInt32(relief * MeshSlope(s, WrappedFraction(px * selection.invLastColumn),
                                                     WrappedFraction(py * selection.invLastRow)));
        if (shrink != 0) {
            const SourcePoint p = ShrinkIntoRange(selection, x, y, px, py);
            sampler.Add(i, p.x, p.y);
        } else {
            sampler.Add(i, px, py);
        }
    }
    sampler.Flush();
    s.reliefSum[0] = 0;
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const int32_t raise = s.contrast[Luma(p)];
        p.blue = static_cast<uint8_t>(std::clamp(p.blue + raise, 0, 255));
        p.green = static_cast<uint8_t>(std::clamp(p.green + raise, 0, 255));
        p.red = static_cast<uint8_t>(std::clamp(p.red + raise, 0, 255));
        const int32_t luma = Luma(p);
        // Adding 25600 keeps v positive for any shade above -25600. Bit 8 then flips the low byte,
        // giving a triangle wave with period 512. Luminance 100 with shade 200 gives v 25900,
        // block 101 (odd), so the fold is 255 - 44 = 211.
        const int32_t v = s.shade[i] + luma + 25600;
        const int32_t fold = ((v >> 8) & 1) != 0 ? 255 - (v & 255) : v & 255;
        // Only the change, fold minus luminance, goes into the sum.
        s.reliefSum[i + 1] = s.reliefSum[i] + fold - luma;
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        if (p.alpha == 0) {
            p = backgroundPixel;
            continue;
        }
        const int32_t from = std::max(i - kReliefReach, 0);
        const int32_t to = std::min(i + kReliefReach + 1, lineLength);
        // The relief is averaged over up to seven pixels (fewer at the line's ends), then doubled
        // and clamped to ±255.
        const int32_t add = std::clamp((s.reliefSum[to] - s.reliefSum[from]) / (to - from) * 2, -255, 255);
        p.blue = static_cast<uint8_t>(std::clamp(p.blue + add, 0, 255));
        p.green = static_cast<uint8_t>(std::clamp(p.green + add, 0, 255));
        p.red = static_cast<uint8_t>(std::clamp(p.red + add, 0, 255));
    }
}
