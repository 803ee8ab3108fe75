#pragma once
// The square grid of GridCellWarp and its four cell mappings (the low byte
// of its first argument).

#include <cstdint>

constexpr int32_t kCellPower = 0;
constexpr int32_t kCellSwirl = 1;
constexpr int32_t kCellInverseRadius = 2;
constexpr int32_t kCellRandomPull = 3;

struct CellGrid {
    int32_t columns;
    int32_t rows;
};

// The grid of a width x height selection with count cells along its
// shorter side (at least 1) and near-square cells.
CellGrid GridCellLayout(int32_t width, int32_t height, int32_t count);

// The corner-pull code of a cell when no seed is given: a lattice hash of
// the cell's place and the seed base in wrapping 32-bit arithmetic, which
// can be negative (a negative code pulls as code 0 does).
int32_t CellPullCode(int32_t column, int32_t row, int32_t seedBase);
