#pragma once
// The Voronoi pair's shared data: the seed table and the map of cell
// numbers both stages read, with the flood that fills the map one row run
// at a time, and what the map's pass gathers of each cell for the painter.

#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/work_buffer.h"

constexpr int32_t kMaxVoronoiSeeds = 9999;
constexpr int32_t kVoronoiNoMin = 99999999;
constexpr int32_t kVoronoiNoMax = -99999999;

// One cell: its seed, and what the painter derives from what was gathered
// of it.
struct VoronoiSeed {
    int32_t x;        // pixels from the selection's top left
    int32_t y;
    int32_t order;    // the seed's index: ties go to the lower one
    double centreX;   // box centre
    double centreY;
    double factorX;   // 0.5 / half the box size, 0 for a flat box
    double factorY;
    uint8_t paint[3]; // blue, green, red of the cell
};

// What BuildVoronoiMap gathers of one cell while it writes the map out:
// its colour sums, pixel count and bounding box.
struct VoronoiGather {
    int32_t sumRed;
    int32_t sumGreen;
    int32_t sumBlue;
    int32_t count;
    int32_t minX;
    int32_t minY;
    int32_t maxX;
    int32_t maxY;
};

// Metrics of the distance from a seed.
constexpr int32_t kVoronoiEuclidean = 0;  // squared, dx² + dy²
constexpr int32_t kVoronoiChebyshev = 1;
constexpr int32_t kVoronoiManhattan = 2;

// The seed records, preceded by their count and the capacity placement
// stops at. BuildVoronoiMap makes them on its first line, in the block
// that holds the map (the engine's voronoiMap), which every engine of its
// pass and of the painter's after it reads.
struct VoronoiSeedTable {
    int32_t count;
    int32_t capacity;
    VoronoiSeed seeds[kMaxVoronoiSeeds];
};

// What an engine running the map's pass keeps in its stage scratch: each
// cell's gathering from the lines it ran (the runner adds a band's into the
// caller's after the pass, and the painter reads the caller's), and its
// output line as the pass found it, whose bytes the map does not write.
struct VoronoiGathering {
    VoronoiGather cells[kMaxVoronoiSeeds];
    DibPixel outputBefore[kWorkLineRecords];
};

// The seed table of the map the run made last, or nullptr.
inline VoronoiSeedTable* VoronoiTableOf(const CFilterEngine& engine) {
    return static_cast<VoronoiSeedTable*>(engine.voronoiMap);
}
// Its map of cell numbers, which follows the table in the block.
inline uint16_t* VoronoiCellsOf(const CFilterEngine& engine) {
    static_assert(sizeof(VoronoiSeedTable) % alignof(uint16_t) == 0);
    return engine.voronoiMap == nullptr
               ? nullptr
               : reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(engine.voronoiMap) + sizeof(VoronoiSeedTable));
}

// The map of one cell number per selection pixel, row-major, with what the
// flood needs to compare distances.
struct VoronoiMap {
    uint16_t* cells;
    int32_t width;
    int32_t height;
    int32_t metric;
    const VoronoiSeed* seeds;
};

// Appends a fresh record at (x, y); true when the table is full afterwards
// (a full table takes no more records).
bool AddVoronoiSeed(VoronoiSeedTable& table, int32_t x, int32_t y);

// Distance of the offset (dx, dy) by a metric.
inline int64_t VoronoiDistance(int32_t metric, int32_t dx, int32_t dy) {
    const int64_t ax = dx < 0 ? -int64_t{dx} : dx;
    const int64_t ay = dy < 0 ? -int64_t{dy} : dy;
    switch (metric) {
        case kVoronoiChebyshev: return ax > ay ? ax : ay;
        case kVoronoiManhattan: return ax + ay;
        default: return ax * ax + ay * ay;
    }
}

// True when seed is nearer to pixel (column, row) than the pixel's current
// owner: a smaller distance, or the same distance and a lower order number.
inline bool VoronoiIsNearer(const VoronoiMap& map, int32_t column, int32_t row, int32_t seed) {
    const VoronoiSeed& s = map.seeds[seed];
    const VoronoiSeed& o =
        map.seeds[map.cells[static_cast<size_t>(row) * static_cast<size_t>(map.width) + static_cast<size_t>(column)]];
    const int64_t ds = VoronoiDistance(map.metric, column - s.x, row - s.y);
    const int64_t dOwner = VoronoiDistance(map.metric, column - o.x, row - o.y);
    return ds < dOwner || (ds == dOwner && s.order < o.order);
}

// Finds the seed's run on row next to the run [left, right] of the row
// before, claims it and stores its ends in left and right; 0 (nothing
// claimed) when the cell has no pixel there.
int32_t VoronoiClaimRow(const VoronoiMap& map, int32_t& left, int32_t& right, int32_t row, int32_t seed);

// Claims the seed's cell in the map, row by row from the seed's own row up
// and then down.
void VoronoiFloodFrom(const VoronoiMap& map, int32_t seed);

// True when the stage running now was queued right after BuildVoronoiMap,
// so the gathering in the stage scratch is that map's.
bool FollowsVoronoiMap(const CFilterEngine& engine);
