#pragma once
// How tile mode divides the selection: an extent of E pixels with tiles of
// size S makes ceil(E / S) tiles whose boundaries are E * t / count, so the
// tiles are nearly equal rather than exactly S wide.

#include <cstdint>

constexpr int32_t TileCount(int32_t extent, int32_t size) {
    return static_cast<int32_t>((int64_t{extent} + size - 1) / size);
}

constexpr int32_t TileBoundary(int32_t extent, int32_t count, int64_t index) {
    return static_cast<int32_t>(int64_t{extent} * index / count);
}

// Index of the tile that position p of the extent falls in.
constexpr int32_t TileIndexAt(int32_t extent, int32_t count, int64_t position) {
    return static_cast<int32_t>(int64_t{count} * position / extent);
}
