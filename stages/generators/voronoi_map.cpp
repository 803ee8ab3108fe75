// The Voronoi map: seeds placed at random by the mask plane's density or on
// a jittered grid, each seed's cell flooded into a map of 16-bit cell
// numbers one row run at a time, and the cell numbers written out while
// each cell's colour sums and bounding box are gathered.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/generators/voronoi_cells.h"

static_assert(FitsStageScratch<VoronoiGathering>(1));
static_assert(kMaxVoronoiSeeds <= 0xFFFF, "cell numbers are 16-bit");

namespace {

constexpr uint32_t kGridWordStart = 0x10000;
constexpr int32_t kMinGridLines = 4;
constexpr int32_t kMaxGridLines = 64;
constexpr int32_t kAttemptsPerSeed = 10;

// Seeds drawn at random positions and kept with a chance given by the mask
// plane byte there: a byte of 0 never takes a seed.
void PlaceRandomSeeds(CFilterEngine& engine, VoronoiSeedTable& table) {
    const int32_t w = engine.selection.width;
    const int32_t h = engine.selection.height;
    const int32_t stride = engine.sourceImage.width;
    const int32_t attempts = kAttemptsPerSeed * table.capacity;
    for (int32_t k = 0; k < attempts; ++k) {
        const int32_t x = (engine.StepRandomSeed() % 10000) * w / 10000;
        const int32_t y = (engine.StepRandomSeed() % 10000) * h / 10000;
        const int32_t m = engine.maskPlane[static_cast<size_t>(engine.selection.top + y) * static_cast<size_t>(stride) +
                                           static_cast<size_t>(engine.selection.left + x)];
        if (m == 0) continue;
        const uint8_t chance = static_cast<uint8_t>((engine.StepRandomSeed() % 10000) * 256 / 10000);
        if (chance < m && AddVoronoiSeed(table, x, y)) return;
    }
}

// A lines x lines grid over the selection; the inner seeds move by up to a
// third of a cell, the border seeds stay on the selection's edges.
void PlaceGridSeeds(CFilterEngine& engine, VoronoiSeedTable& table, int32_t lines) {
    const double last = lines - 1;
    for (int32_t i = 0; i < lines; ++i) {
        for (int32_t j = 0; j < lines; ++j) {
            double jx = 0.0;
            double jy = 0.0;
            if (j >= 1 && j <= lines - 2) jx = (engine.StepRandomSeed() % 6667 - 3333) * 0.0001;
            if (i >= 1 && i <= lines - 2) jy = (engine.StepRandomSeed() % 6667 - 3333) * 0.0001;
            const int32_t x = TruncToInt32(engine.selection.lastColumn * (j + jx) / last);
            const int32_t y = TruncToInt32(engine.selection.lastRow * (i + jy) / last);
            if (AddVoronoiSeed(table, x, y)) return;
        }
    }
}

// Places the seeds the seed word asks for and floods their cells into a
// new map, in a new block after the seed table; no block is kept on
// failure, and a table without seeds keeps no map.
void BuildCells(CFilterEngine& engine, int32_t metricWord, int32_t seedWord) {
    std::free(engine.voronoiMap);
    engine.voronoiMap = nullptr;
    const int32_t w = engine.selection.width;
    const int32_t h = engine.selection.height;
    if (w <= 0 || h <= 0 || engine.failRunBlocks) return;
    const size_t area = static_cast<size_t>(w) * static_cast<size_t>(h);
    engine.voronoiMap = std::malloc(sizeof(VoronoiSeedTable) + area * sizeof(uint16_t));
    if (engine.voronoiMap == nullptr) return;
    VoronoiSeedTable& table = *VoronoiTableOf(engine);
    table.count = 0;
    table.capacity = 0;

    const uint32_t word = static_cast<uint32_t>(seedWord);
    const int32_t larger = static_cast<int32_t>(std::max(word & 0xFFFFu, word >> 16));
    if (word < kGridWordStart) {
        table.capacity = std::clamp(larger, 1, kMaxVoronoiSeeds);
        PlaceRandomSeeds(engine, table);
    } else {
        const int32_t lines = std::clamp(larger, kMinGridLines, kMaxGridLines);
        table.capacity = lines * lines;
        PlaceGridSeeds(engine, table, lines);
    }
    if (table.count == 0) return;
    uint16_t* const cells = VoronoiCellsOf(engine);
    std::fill(cells, cells + area, uint16_t{0});
    const VoronoiMap map{cells, w, h, metricWord & 0xFF, table.seeds};
    // The floods are the pass's work.
    for (int32_t s = 1; s < table.count && !engine.PassProgress(s, table.count); ++s) VoronoiFloodFrom(map, s);
}

// The map's set-up, run on the pass's first line or before its bands split.
void BuildCellsOfStage(CFilterEngine& engine) {
    const FilterStage& stage = engine.stages[static_cast<size_t>(engine.stageIndex)];
    BuildCells(engine, stage.args[0], stage.args[1]);
}

// Starts an engine's gathering on the first line it runs of the pass.
void StartGathering(CFilterEngine& engine, const VoronoiSeedTable& table) {
    VoronoiGathering& gathering = *StageScratchAs<VoronoiGathering>(engine);
    for (int32_t k = 0; k < table.count; ++k) {
        gathering.cells[k] = VoronoiGather{0, 0, 0, 0, kVoronoiNoMin, kVoronoiNoMin, kVoronoiNoMax, kVoronoiNoMax};
    }
    const int32_t n = std::clamp(engine.lineLength, 0, kWorkLineRecords);
    std::copy(engine.outputLine, engine.outputLine + n, gathering.outputBefore);
}

// Adds what a band gathered into the caller's gathering: sums and counts
// add up, and boxes join, alike in any order.
void MergeGathering(CFilterEngine& into, const CFilterEngine& from) {
    const VoronoiSeedTable* table = VoronoiTableOf(into);
    if (table == nullptr) return;
    VoronoiGathering& to = *StageScratchAs<VoronoiGathering>(into);
    const auto& band = *reinterpret_cast<const VoronoiGathering*>(from.stageScratch);
    for (int32_t k = 0; k < table->count; ++k) {
        VoronoiGather& a = to.cells[k];
        const VoronoiGather& b = band.cells[k];
        a.sumRed += b.sumRed;
        a.sumGreen += b.sumGreen;
        a.sumBlue += b.sumBlue;
        a.count += b.count;
        a.minX = std::min(a.minX, b.minX);
        a.minY = std::min(a.minY, b.minY);
        a.maxX = std::max(a.maxX, b.maxX);
        a.maxY = std::max(a.maxY, b.maxY);
    }
}

}  // namespace

bool AddVoronoiSeed(VoronoiSeedTable& table, int32_t x, int32_t y) {
    if (table.count >= table.capacity) return true;
    VoronoiSeed& seed = table.seeds[table.count];
    seed = VoronoiSeed{};
    seed.x = x;
    seed.y = y;
    seed.order = table.count;
    ++table.count;
    return table.count >= table.capacity;
}

namespace {

void ClaimRun(const VoronoiMap& map, int32_t row, int32_t start, int32_t end, int32_t seed) {
    uint16_t* const line = map.cells + static_cast<size_t>(row) * static_cast<size_t>(map.width);
    std::fill(line + start, line + end + 1, static_cast<uint16_t>(seed));
}

// Asks for the map cells round both ends of a run a few rows ahead,
// so the walk there does not wait for memory.
inline void PrefetchRunEnds(const VoronoiMap& map, int32_t row, int32_t left, int32_t right) {
    if (row < 0 || row >= map.height) return;
    const uint16_t* line = map.cells + static_cast<size_t>(row) * static_cast<size_t>(map.width);
    __builtin_prefetch(line + std::max(left - 1, 0));
    __builtin_prefetch(line + right);
}

}  // namespace

int32_t VoronoiClaimRow(const VoronoiMap& map, int32_t& left, int32_t& right, int32_t row, int32_t seed) {
    const int32_t last = map.width - 1;
    int32_t start = left > 0 ? left - 1 : 0;
    if (VoronoiIsNearer(map, start, row, seed)) {
        while (start > 0 && VoronoiIsNearer(map, start - 1, row, seed)) --start;
    } else {
        ++start;
        while (true) {
            if (start > right + 1 || start > last) return 0;
            if (VoronoiIsNearer(map, start, row, seed)) break;
            ++start;
        }
    }
    int32_t end = right < last ? right + 1 : right;
    if (VoronoiIsNearer(map, end, row, seed)) {
        while (end < last && VoronoiIsNearer(map, end + 1, row, seed)) ++end;
    } else {
        --end;
        while (true) {
            if (end < start) return 0;
            if (VoronoiIsNearer(map, end, row, seed)) break;
            --end;
        }
    }
    ClaimRun(map, row, start, end, seed);
    left = start;
    right = end;
    return 1;
}

void VoronoiFloodFrom(const VoronoiMap& map, int32_t seed) {
    const int32_t sx = map.seeds[seed].x;
    const int32_t sy = map.seeds[seed].y;
    if (!VoronoiIsNearer(map, sx, sy, seed)) return;
    int32_t l = sx;
    while (l > 0 && VoronoiIsNearer(map, l - 1, sy, seed)) --l;
    int32_t r = sx;
    while (r < map.width - 1 && VoronoiIsNearer(map, r + 1, sy, seed)) ++r;
    ClaimRun(map, sy, l, r, seed);
    int32_t runLeft = l;
    int32_t runRight = r;
    for (int32_t row = sy - 1; row >= 0; --row) {
        PrefetchRunEnds(map, row - 3, runLeft, runRight);
        if (!VoronoiClaimRow(map, runLeft, runRight, row, seed)) break;
    }
    runLeft = l;
    runRight = r;
    for (int32_t row = sy + 1; row < map.height; ++row) {
        PrefetchRunEnds(map, row + 3, runLeft, runRight);
        if (!VoronoiClaimRow(map, runLeft, runRight, row, seed)) break;
    }
}

bool FollowsVoronoiMap(const CFilterEngine& engine) {
    if (engine.stageIndex < 1) return false;
    const FilterStage& before = engine.stages[static_cast<size_t>(engine.stageIndex - 1)];
    return before.callbacks[2] == ToStageSlot(&CFilterEngine::BuildVoronoiMap);
}

void CFilterEngine::BuildVoronoiMap(int32_t metricWord, int32_t seedWord) {
    if (!running) {
        AddStage2(&CFilterEngine::BuildVoronoiMap, 1, 1, 1, metricWord, seedWord);
        // Line-local but for its map, built from the whole selection before
        // the bands split (it draws the seeds from the first line's random
        // state), and for each cell's sums and box, which every band
        // gathers of its own lines. A line reads its window and its own
        // cells of the map, and writes the output line's bytes the map
        // leaves as the pass found them.
        MarkSetUpBeforeBands(&BuildCellsOfStage);
        MarkGathering(1, &MergeGathering);
        return;
    }
    if (firstLine) SetUpOnFirstLine(&BuildCellsOfStage);
    const VoronoiSeedTable* const table = VoronoiTableOf(*this);
    if (table == nullptr || table->count == 0) {
        std::memcpy(outputLine, inputLine, sizeof(DibPixel) * static_cast<size_t>(std::max(lineLength, 0)));
        return;
    }
    VoronoiGathering& gathering = *StageScratchAs<VoronoiGathering>(*this);
    if (firstLine) StartGathering(*this, *table);
    const uint16_t* const cells = VoronoiCellsOf(*this);
    const int32_t w = selection.width;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const int32_t owner = cells[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        const int32_t order = table->seeds[owner].order;
        VoronoiGather& cell = gathering.cells[owner];
        DibPixel& out = outputLine[i];
        out = gathering.outputBefore[i];
        out.blue = static_cast<uint8_t>(order & 0xFF);
        out.green = static_cast<uint8_t>(order >> 8);
        cell.minX = std::min(cell.minX, x);
        cell.minY = std::min(cell.minY, y);
        cell.maxX = std::max(cell.maxX, x);
        cell.maxY = std::max(cell.maxY, y);
        const DibPixel& in = inputLine[i];
        cell.sumRed += in.red;
        cell.sumGreen += in.green;
        cell.sumBlue += in.blue;
        ++cell.count;
    }
}
