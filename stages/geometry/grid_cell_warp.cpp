/*
 * Splits the selection into a grid of near-square cells and warps each cell's contents inside that
 * cell. When queued, GridCellWarp registers itself and, without a seed, marks its pass as sampling
 * one image line-locally. When running with a seed, the first line fills stage scratch with random
 * amounts that later lines read, one per cell modulo 1024. Each pixel's place in its cell becomes
 * offsets in -1..1, a shape distance decides whether it is warped, and one of four mappings moves
 * it. A LineSampler gathers the samples and flushes them once per line.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/geometry/grid_cell_warp.h"

namespace {

constexpr int32_t kCellAmounts = 1024;    // random amounts, one per cell modulo 1024
constexpr int32_t kAmountDraw = 10000;
constexpr int32_t kCellRowStride = 32;    // cell (col, row) takes amount (col + 32 row) mod 1024
constexpr double kSineLobes = 8.0;
constexpr double kFullTurn = 360.0;
constexpr double kInsideCell = 0.99999999;  // keeps a sample off the next cell's first pixel
constexpr double kTwoTo30 = 1073741824.0;

static_assert(FitsStageScratch<int32_t>(kCellAmounts));

// t⁴ bends 0..1 toward 0 while keeping 0 and 1 fixed: Fourth(0.5) = 0.0625, so a pull never moves
// a cell's edges.
double Fourth(double t) { return (t * t) * (t * t); }

}  // namespace

int32_t CellPullCode(int32_t column, int32_t row, int32_t seedBase) {
    int32_t n = column + 57 * row + 58 * seedBase;
    n = n ^ (n << 13);
    const int32_t v = (n * (n * n * 15731 + 789221) - 771171059) & 0x7fffffff;
    // v lies in 0..2³¹-1, so 1 - v / 2³⁰ lies in -1..1 and the code in -254..255.
    return TruncToInt32((1.0 - v / kTwoTo30) * 255.0);
}

CellGrid GridCellLayout(int32_t width, int32_t height, int32_t count) {
    // At least one cell along the shorter side.
    const int32_t a = std::max(count, 1);
    const int32_t cellWidth = width / a;
    const int32_t cellHeight = height / a;
    // The narrower cell side decides: 400 x 300 with count 3 has cells 133 x 100, so rows = 3 and
    // columns = 400 / 100 = 4; the max(…, 2) guards a cell side of 0 or 1 and keeps at least two
    // cells along the longer side.
    if (cellWidth < cellHeight) return {a, std::max(height / std::max(cellWidth, 2), 2)};
    return {std::max(width / std::max(cellHeight, 2), 2), a};
}

void CFilterEngine::GridCellWarp(int32_t mode, int32_t shape, int32_t count, int32_t amount, int32_t seed) {
    if (!running) {
        AddStage5(&CFilterEngine::GridCellWarp, 1, 0, 1, mode, shape, count, amount, seed);
        // Line-local without a seed: samples the source (or an auxiliary) image (a seed resets the random state).
        if (seed == 0) MarkSamplesImage(AuxBitsAux(mode));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = AuxBitsImage(*this, mode);
    const int32_t mapping = mode & 0xFF;
    int32_t* amounts = StageScratchAs<int32_t>(*this);
    if (firstLine && seed != 0) {
        randomState = seed;
        // Seeding randomState first makes the amounts repeat for the same seed.
        for (int32_t k = 0; k < kCellAmounts; ++k) amounts[k] = StepRandomSeed() % kAmountDraw;
    }
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const CellGrid grid = GridCellLayout(width, height, count);
    // Cell sizes are fractional so the grid covers the selection exactly; 400 / 4 and 300 / 3 both
    // give 100.
    const double cellWidth = static_cast<double>(width) / grid.columns;
    const double cellHeight = static_cast<double>(height) / grid.rows;
    // Only the magnitude of amount sets the share; its sign only chooses the swirl direction.
    const double share = std::fabs(static_cast<double>(amount)) / 100.0;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        // fy and fx place the pixel in grid units: with 3 rows and height 300, y = 150 gives row 1
        // and fracY 0.5.
        const double fy = static_cast<double>(grid.rows) * y / height;
        const double fx = static_cast<double>(grid.columns) * x / width;
        const int32_t row = TruncToInt32(fy);
        const int32_t column = TruncToInt32(fx);
        const double fracY = fy - row;
        const double fracX = fx - column;
        // p and q run from -1 at a cell's top or left edge through 0 at its centre toward 1, so
        // distance 1 is the shape touching the cell's sides.
        const double p = (fracY - 0.5) * 2.0;
        const double q = (fracX - 0.5) * 2.0;
        const double distance = ShapeDistance(shape, q, p, kSineLobes);
        // kNoShapeDistance for an unknown shape, points outside the shape and mappings above
        // kCellRandomPull all keep the pixel.
        if (distance >= 1.0 || distance < 0.0 || mapping > kCellRandomPull) {
            KeepPixel(*this, image, x, y, &out);
            continue;
        }
        double y0 = share;
        int32_t e = 0;
        if (seed != 0) {
            // The mask wraps the index at 1024, so cells 1024 apart in column + 32 row share an
            // amount.
            e = amounts[(column + kCellRowStride * row) & (kCellAmounts - 1)];
            // A seed scales the share by the cell's drawn amount out of 10000, so cells warp by
            // different strengths.
            y0 = y0 * e / kAmountDraw;
        }
        double cellY = 0.0;
        double cellX = 0.0;
        switch (mapping) {
            case kCellPower: {
                // k is 1 - y0 at the centre and 1 at the shape edge, so the edge stays put while
                // the middle magnifies: y0 = 1 and d = 0.5 give k = 0.25, and q = 0.5 samples at
                // cellX = (0.125 + 1) / 2 = 0.5625.
                const double k = (1.0 - y0) + y0 * distance * distance;
                cellY = (k * p + 1.0) / 2.0;
                cellX = (k * q + 1.0) / 2.0;
                break;
            }
            case kCellSwirl: {
                double angle = y0 * (1.0 - distance) * kFullTurn;
                // The angle falls to 0 at the shape edge so the rotation joins the untouched
                // pixels; a positive amount uses 360 - angle and turns the other way.
                if (amount > 0) angle = kFullTurn - angle;
                const double a = angle * kGeometryDegreesToRadians;
                const double c = std::cos(a);
                const double s = std::sin(a);
                cellY = (p * c + q * s + 1.0) / 2.0;
                cellX = (q * c - p * s + 1.0) / 2.0;
                break;
            }
            case kCellInverseRadius: {
                // With y0 = 1 a point at distance d samples at k · d = 1 - d, turning the shape
                // inside out; d = 0 is guarded against dividing by zero, and p and q are 0 there,
                // so it samples the centre anyway.
                const double k = (1.0 - y0) + y0 * (distance == 0.0 ? 0.0 : (1.0 - distance) / distance);
                cellY = (k * p + 1.0) / 2.0;
                cellX = (k * q + 1.0) / 2.0;
                break;
            }
            default: {
                // A seed reuses the low byte of the cell's amount; without one the lattice hash
                // picks the pull.
                const int32_t w = seed != 0 ? (e & 0xFF) : CellPullCode(column, row, seedBase);
                // d is 1 on the cell's edges and 0 at its centre, so the pull is full at the
                // centre and gone where neighbouring cells meet.
                const double d = std::max(p * p, q * q);
                double pulledY = fracY;
                double pulledX = fracX;
                // A negative code (no seed) takes the last case.
                switch (w % 4) {
                    // Codes 1 and 3 pull rows toward the top and columns toward the left; code 2
                    // pulls columns toward the right, and the rest pull rows toward the bottom.
                    case 1:
                        pulledY = Fourth(fracY);
                        break;
                    case 2:
                        pulledX = 1.0 - Fourth(1.0 - fracX);
                        break;
                    case 3:
                        pulledX = Fourth(fracX);
                        break;
                    default:
                        pulledY = 1.0 - Fourth(1.0 - fracY);
                        break;
                }
                // y0 blends the pulled position with the unwarped one.
                cellY = y0 * (d * fracY + (1.0 - d) * pulledY) + (1.0 - y0) * fracY;
                cellX = y0 * (d * fracX + (1.0 - d) * pulledX) + (1.0 - y0) * fracX;
                break;
            }
        }
        // kInsideCell keeps cellX = 1 from reaching the next column: with cellWidth 100 and column
        // 2 it gives 299.999999 rather than 300.
        sampler.Add(i, cellWidth * (column + cellX * kInsideCell), cellHeight * (row + cellY * kInsideCell));
    }
    // The final Flush writes whatever Add still holds; without it the line's last samples never
    // reach the output line.
    sampler.Flush();
}
