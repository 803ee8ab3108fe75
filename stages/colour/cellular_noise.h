#pragma once
// Cellular (Worley) noise at one point.

#include <cstdint>

// x and y in cell units (never negative); table is the 256-entry shuffled
// permutation the feature points hash through. distanceType 0..5 picks
// euclidean squared, manhattan, chebychev, quadratic, horizontal line or
// vertical line (others as 0); combination 0..6 picks 1 - F1, 1 - F2,
// F2 - F1, F1 + F2, F1 - F2, F1 x F2 or 1 - F1 / F2 (others give 0).
float CellularNoise(const int32_t* table, float x, float y, int32_t distanceType, int32_t combination);

// The nine feature points round cell (ix, iy), kept while the points of a
// line stay in one cell; filled false until the first point. count is 9,
// or fewer where the cell loops end early (a coordinate beyond int32_t).
struct CellularCellPoints {
    int32_t ix = 0;
    int32_t iy = 0;
    int32_t count = 0;
    bool filled = false;
    float px[9] = {};
    float py[9] = {};
};

// CellularNoise with the cell's feature points taken from points when it
// holds the cell of (x, y), and refreshed there otherwise; the same value,
// bit for bit.
float CellularNoiseCached(const int32_t* table, float x, float y, int32_t distanceType, int32_t combination,
                          CellularCellPoints* points);
