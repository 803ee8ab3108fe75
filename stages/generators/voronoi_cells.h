#pragma once
// The Voronoi pair's shared data: the seed table both stages keep in the
// stage scratch, and the map of cell numbers with the flood that fills it
// one row run at a time.

#include <cstdint>

#include "engine/filter_engine.h"

constexpr int32_t kMaxVoronoiSeeds = 9999;
constexpr int32_t kVoronoiNoMin = 99999999;
constexpr int32_t kVoronoiNoMax = -99999999;

// One cell: its seed, its colour sums and bounding box gathered while the
// map is written out, and what the painter derives from them.
struct VoronoiSeed {
    int32_t sumRed;
    int32_t sumGreen;
    int32_t sumBlue;
    int32_t count;
    int32_t x;        // pixels from the selection's top left
    int32_t y;
    int32_t order;    // the seed's index: ties go to the lower one
    int32_t minX;
    int32_t minY;
    int32_t maxX;
    int32_t maxY;
    double centreX;   // box centre
    double centreY;
    double factorX;   // 0.5 / half the box size, 0 for a flat box
    double factorY;
    uint8_t paint[3]; // blue, green, red of the cell
};

// Metrics of the distance from a seed.
constexpr int32_t kVoronoiEuclidean = 0;  // squared, dx² + dy²
constexpr int32_t kVoronoiChebyshev = 1;
constexpr int32_t kVoronoiManhattan = 2;

// The seed records, preceded by their count and the capacity placement
// stops at. Written by BuildVoronoiMap on its first line and read by
// PaintVoronoiCells right after it in the same run.
struct VoronoiSeedTable {
    int32_t count;
    int32_t capacity;
    VoronoiSeed seeds[kMaxVoronoiSeeds];
};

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
// so the seed table in the scratch belongs to this run.
bool FollowsVoronoiMap(const CFilterEngine& engine);
