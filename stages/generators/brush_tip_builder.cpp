/*
 * Builds one brush tip. The size is clamped and the rotation cut to 16 steps, then every grid cell
 * is mapped into a turned frame (u, v) around the centre c and shifted by the shape's wave. Each
 * cell gets a fresh engine random draw and is handed to both shape functions; only the one owning
 * the shape number writes it. Transparency then scales each covered cell, an outline or smoothing
 * pass runs where the pass table asks for it, and the covered cells go into the tip's lists with
 * the anchor and guide points. CrtSrand and engine.randomState are both reset from seed first, so
 * one seed yields one tip.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_tip.h"
#include "stages/generators/brush_tip_shapes.h"

namespace {

constexpr double kTipDegreesToRadians = 0.01745329251994;
constexpr int32_t kRotationHundredths = 1125;   // 11.25 degrees per rotation step
constexpr int32_t kFullTurnHundredths = 36000;
// Larger than any squared distance on the grid, which is at most 2·63² = 7938, so the first
// covered cell always becomes an anchor candidate.
constexpr int32_t kNoNearest = 99999999;
constexpr int32_t kOutlineShade = 127;
constexpr uint8_t kOutlineCoverage = 64;
// Shape numbers outside 1..133 skip both shape functions, so their cells keep the full coverage
// each cell starts with.
constexpr int32_t kLastShape = 133;

// Rotations whose cells are collected column by column.
bool CollectsByColumns(int32_t rotation) { return rotation >= 4 && rotation <= 12; }

// Every cell is first shaded by 127/128, so 128 becomes 127 and each covered shape cell has a
// shade below 128. An empty cell then becomes a black outline cell at coverage 64 when the cell d
// rows up and d columns left of it, clamped to row and column 0, is covered with such a shade.
// Outline cells written earlier in the pass carry shade 128, so they do not spread the outline
// further.
void OutlinePass(BrushTipCell* cells, int32_t size, int32_t d) {
    for (int32_t i = 0; i < size * size; ++i) cells[i].shade = static_cast<uint8_t>(cells[i].shade * kOutlineShade >> 7);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            BrushTipCell& cell = cells[y * size + x];
            if (cell.coverage != 0) continue;
            const BrushTipCell& near = cells[std::max(y - d, 0) * size + std::max(x - d, 0)];
            if (near.coverage != 0 && near.shade < kBrushCoverFull) {
                cell.table = kShadeBlack;
                cell.shade = kBrushCoverFull;
                cell.coverage = kOutlineCoverage;
            }
        }
    }
}

// In place: cells smoothed earlier in the pass are read with their new values.
void SmoothingPass(BrushTipCell* cells, int32_t size) {
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            BrushTipCell& cell = cells[y * size + x];
            if (cell.coverage == 0) continue;
            const int32_t up = cells[std::max(y - 1, 0) * size + x].coverage;
            const int32_t down = cells[std::min(y + 1, size - 1) * size + x].coverage;
            const int32_t left = cells[y * size + std::max(x - 1, 0)].coverage;
            const int32_t right = cells[y * size + std::min(x + 1, size - 1)].coverage;
            // Average of the four neighbours; at the edges the cell reads itself, and empty
            // neighbours count 0. For example 128, 0, 128 and 128 give 96, and the floor of 1
            // keeps a covered cell in the tip.
            cell.coverage = static_cast<uint8_t>(std::max(1, (up + down + left + right) / 4));
        }
    }
}

void CollectCell(BrushTip& tip, const BrushTipCell& cell, int32_t x, int32_t y, int32_t ci, int32_t& nearest) {
    // Checked before the coverage test, so an uncovered cell that names a table still sets
    // usesTables.
    if (cell.table != 0) tip.usesTables = 1;
    if (cell.coverage == 0) return;
    tip.values[tip.count] = cell;
    tip.positions[tip.count] = {x, y};
    ++tip.count;
    const int32_t distance = (x - ci) * (x - ci) + (y - ci) * (y - ci);
    // The strict less-than keeps the first of equally near cells, so the collection order decides
    // ties.
    if (distance < nearest) {
        nearest = distance;
        tip.anchorX = x;
        tip.anchorY = y;
    }
}

}  // namespace

double BrushDistEuclid(double a, double b, double r) { return std::sqrt(a * a + b * b) / r; }
double BrushDistChebyshev(double a, double b, double r) { return std::max(std::fabs(a), std::fabs(b)) / r; }
double BrushDistManhattan(double a, double b, double r) { return (std::fabs(a) + std::fabs(b)) / r; }

void BuildBrushTip(CFilterEngine& engine, BrushTipGrid& grid, BrushTip& tip, uint32_t flags, int32_t size,
                   int32_t transparency, int32_t rotation, int32_t seed, int32_t grade) {
    size = std::clamp(size, kBrushTipMinSide, kBrushTipMaxSide);
    rotation &= 15;
    const int32_t shape = static_cast<int32_t>(flags & kBrushShapeMask);
    const bool detail = (flags & kBrushDetailBit) != 0;
    BrushCellInput in{};
    // For odd sizes c falls on a cell, e.g. 4 for size 9; for even sizes it lies between two
    // cells, e.g. 3.5 for size 8.
    in.c = (size - 1) * 0.5;
    in.k = detail ? 2.0 : 1.0;
    in.ci = TruncToInt32(in.c);
    in.size = size;
    in.rotation = rotation;
    in.grade = grade;
    in.flags = flags;
    in.detail = detail;
    // Rotation 4 gives (36000 − 4500) % 36000 = 31500 hundredths, i.e. 315°, so the cell frame
    // turns opposite to the guide angle theta below; rotation 0 gives 0.
    const double phi =
        ((kFullTurnHundredths - kRotationHundredths * rotation) % kFullTurnHundredths) * 0.01 * kTipDegreesToRadians;
    const double s = std::sin(phi);
    const double co = std::cos(phi);

    std::memset(&grid, 0, sizeof(grid));
    CrtSrand(static_cast<uint32_t>(seed));
    engine.randomState = seed;
    const bool known = shape >= 1 && shape <= kLastShape;
    const bool centre = BrushShapeHasCentre(shape);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double dx = x - in.c;
            const double dy = y - in.c;
            in.u = dx * co - dy * s + in.c;
            in.v = dx * s + dy * co + in.c;
            in.u += BrushShapeWave(shape, detail, in.v, size, rotation);
            in.iu = TruncToInt32(in.u);
            in.iv = TruncToInt32(in.v);
            in.au = std::fabs(in.u - in.c);
            in.av = std::fabs(in.v - in.c);
            in.x = x;
            in.y = y;
            BrushTipCell& cell = grid.cells[y * size + x];
            cell = BrushTipCell{0, 0, kBrushCoverFull, 0};
            // Drawn for every cell whatever the shape, so the engine sequence advances once per
            // cell in row order.
            in.r = engine.StepRandomSeed() % kBrushCellRandomModulus;
            in.q = (in.r + 1234 * rotation) % 10000;
            if (known) {
                ShapeRoundAndBarCell(shape, in, cell);
                ShapeLineAndShadedCell(shape, in, cell);
                if (centre && x == in.ci && y == in.ci) cell.coverage = kBrushCoverFull;
            }
            if (transparency != 0 && cell.coverage != 0) {
                // Transparency 25 turns 128 into 75·128/100 = 96; the floor of 1 keeps covered
                // cells in the tip even at 100.
                cell.coverage = static_cast<uint8_t>(std::max(1, (100 - transparency) * cell.coverage / 100));
            }
        }
    }
    const BrushShapePasses passes = BrushShapePassesOf(known ? shape : 0);
    if (passes.outline > 0) OutlinePass(grid.cells, size, passes.outline);
    if (passes.smoothing) SmoothingPass(grid.cells, size);

    tip.count = 0;
    tip.usesTables = 0;
    tip.anchorX = in.ci;
    tip.anchorY = in.ci;
    int32_t nearest = kNoNearest;
    if (CollectsByColumns(rotation)) {
        for (int32_t x = 0; x < size; ++x) {
            for (int32_t y = 0; y < size; ++y) CollectCell(tip, grid.cells[y * size + x], x, y, in.ci, nearest);
        }
    } else {
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) CollectCell(tip, grid.cells[y * size + x], x, y, in.ci, nearest);
        }
    }

    const double theta = rotation * 11.25 * kTipDegreesToRadians;
    const int32_t gs = TruncToInt32(std::sin(theta) * in.c);
    const int32_t gc = TruncToInt32(std::cos(theta) * in.c);
    // reach runs 7, 5, …, −7, spreading the eight guides from anchor + (gs, −gc) to its mirror.
    // With gs = 0 and gc = 4 the integer divisions give row offsets −4, −2, −1, 0, 0, 1, 2, 4.
    for (int32_t k = 0; k < kBrushTipGuides; ++k) {
        const int32_t reach = 7 - 2 * k;
        tip.guides[k] = {tip.anchorX + reach * gs / 7, tip.anchorY - reach * gc / 7};
        tip.shortGuides[k] = {tip.anchorX + ((reach * gs / 7) >> 2), tip.anchorY + ((-reach * gc / 7) >> 2)};
    }
}
