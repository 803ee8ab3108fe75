// Paints the cells of the Voronoi map written by the stage before: each
// cell in its mean colour (or the inverted border colour), varied at
// random, shaded by the distance from its box centre, with borders where
// the cell number above or to the left at the border offset differs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/generators/voronoi_cells.h"

namespace {

constexpr uint32_t kInvertedCells = 0x80000000u;
constexpr uint32_t kHalfShade = 0x40000000u;
constexpr int32_t kMaxBorderOffset = 8;

int32_t CellNumber(const DibPixel& p) { return p.blue | (p.green << 8); }

// Box centres and shading factors of every seed, and the colour of every
// counted cell with its random variation.
void PrepareCells(CFilterEngine& engine, VoronoiSeedTable& table, const VoronoiGathering& gathering, bool inverted,
                  const DibPixel& inverse, int32_t variation) {
    for (int32_t k = 0; k < table.count; ++k) {
        VoronoiSeed& seed = table.seeds[k];
        const VoronoiGather& cell = gathering.cells[k];
        seed.centreX = (cell.minX + cell.maxX) / 2.0;
        seed.centreY = (cell.minY + cell.maxY) / 2.0;
        const double halfX = std::fabs(seed.centreX - cell.minX);
        const double halfY = std::fabs(seed.centreY - cell.minY);
        seed.factorX = halfX != 0.0 ? 0.5 / halfX : 0.0;
        seed.factorY = halfY != 0.0 ? 0.5 / halfY : 0.0;
        seed.paint[0] = seed.paint[1] = seed.paint[2] = 0;
        if (cell.count == 0) continue;
        int32_t colour[3];  // red, green, blue
        if (inverted) {
            colour[0] = inverse.red;
            colour[1] = inverse.green;
            colour[2] = inverse.blue;
        } else {
            colour[0] = cell.sumRed / cell.count;
            colour[1] = cell.sumGreen / cell.count;
            colour[2] = cell.sumBlue / cell.count;
        }
        for (int32_t& c : colour) {
            c = ReflectByte(c + (engine.StepRandomSeed() % 10000) * (2 * variation + 1) / 10000 - variation);
        }
        seed.paint[0] = static_cast<uint8_t>(colour[2]);
        seed.paint[1] = static_cast<uint8_t>(colour[1]);
        seed.paint[2] = static_cast<uint8_t>(colour[0]);
    }
}

// The seed table the painter reads: only the map's right before it, with
// seeds.
VoronoiSeedTable* PaintedTable(const CFilterEngine& engine) {
    VoronoiSeedTable* table = VoronoiTableOf(engine);
    return FollowsVoronoiMap(engine) && table != nullptr && table->count > 0 ? table : nullptr;
}

// The border colour of the colour code, and its inverse.
void BorderColours(CFilterEngine& engine, int32_t colour, DibPixel* border, DibPixel* inverse) {
    *border = DibPixel{0, 0, 0, 255, 0, 1};
    engine.ColourCodeToPixel(border, colour);
    *inverse = DibPixel{static_cast<uint8_t>(255 - border->blue), static_cast<uint8_t>(255 - border->green),
                        static_cast<uint8_t>(255 - border->red), 255, 0, 1};
}

// The painter's set-up, run on the pass's first line or before its bands
// split: the cells' centres, factors and colours, from what the map's pass
// gathered.
void PrepareCellsOfStage(CFilterEngine& engine) {
    VoronoiSeedTable* table = PaintedTable(engine);
    if (table == nullptr) return;
    const FilterStage& stage = engine.stages[static_cast<size_t>(engine.stageIndex)];
    DibPixel border;
    DibPixel inverse;
    BorderColours(engine, stage.args[2], &border, &inverse);
    PrepareCells(engine, *table, *StageScratchAs<VoronoiGathering>(engine),
                 (static_cast<uint32_t>(stage.args[0]) & kInvertedCells) != 0, inverse, stage.args[3]);
}

// Distance from the box centre by the paint mode's low byte; u and v run
// -0.5..0.5 across the box.
double ShadeDistance(int32_t kind, double u, double v) {
    switch (kind) {
        case 1: return std::sqrt(u * u + v * v);
        case 2: return std::max(std::fabs(u), std::fabs(v));
        case 3: return (std::fabs(u) + std::fabs(v)) / 2.0;
        case 4: return (u + v) / 2.0 + 0.25;
        default: return 0.0;
    }
}

}  // namespace

void CFilterEngine::PaintVoronoiCells(int32_t mode, int32_t borderOffset, int32_t colour, int32_t variation) {
    if (!running) {
        AddStage4(&CFilterEngine::PaintVoronoiCells, 1, 1, 1, mode, borderOffset, colour, variation);
        // Line-local but for the cells' colours, made before the bands split
        // from what the map's pass gathered (drawing from the first line's
        // random state); a line reads them, its window and its input line.
        MarkSetUpBeforeBands(&PrepareCellsOfStage);
        return;
    }
    const VoronoiSeedTable* const table = PaintedTable(*this);
    if (table == nullptr) {
        std::memcpy(outputLine, inputLine, sizeof(DibPixel) * static_cast<size_t>(std::max(lineLength, 0)));
        return;
    }
    if (firstLine) SetUpOnFirstLine(&PrepareCellsOfStage);
    const uint32_t bits = static_cast<uint32_t>(mode);
    DibPixel border;
    DibPixel inverse;
    BorderColours(*this, colour, &border, &inverse);
    const bool half = (bits & kHalfShade) != 0;
    const DibPixel& base = half ? inverse : border;
    const double reach = half ? 0.5 : 1.0;
    const int32_t kind = mode & 0xFF;
    const int32_t a = std::clamp(borderOffset, 0, kMaxBorderOffset);
    const DibPixel* const across = window[kWindowCentre - a];
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const DibPixel& in = inputLine[i];
        DibPixel& out = outputLine[i];
        const int32_t k = CellNumber(in);
        if (k >= table->count) {
            out = in;
            continue;
        }
        if (CellNumber(across[i]) != k || CellNumber(inputLine[i - a]) != k) {
            out = border;
            continue;
        }
        const VoronoiSeed& seed = table->seeds[k];
        const double u = (seed.centreX - x) * seed.factorX;
        const double v = (seed.centreY - y) * seed.factorY;
        const double s = std::clamp(ShadeDistance(kind, u, v), 0.0, 1.0);
        const double w = 1.0 - s * reach;
        out = in;
        out.blue = static_cast<uint8_t>(TruncToInt32(base.blue * (1.0 - w) + seed.paint[0] * w));
        out.green = static_cast<uint8_t>(TruncToInt32(base.green * (1.0 - w) + seed.paint[1] * w));
        out.red = static_cast<uint8_t>(TruncToInt32(base.red * (1.0 - w) + seed.paint[2] * w));
        out.alpha = 255;
    }
}
