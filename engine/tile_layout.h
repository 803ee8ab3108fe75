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

// The last position of the extent that TileIndexAt puts in tile index (of
// count <= extent tiles): where tile mode calls the stage for a band of
// tiles, which may lie beyond the band's last pixel by TileBoundary.
constexpr int32_t LastPositionInTile(int32_t extent, int32_t count, int32_t index) {
    const int64_t last = ((int64_t{index} + 1) * extent - 1) / count;
    return static_cast<int32_t>(last < extent - 1 ? last : extent - 1);
}
static_assert(LastPositionInTile(10, 3, 0) == 3 && LastPositionInTile(10, 3, 1) == 6 &&
              LastPositionInTile(10, 3, 2) == 9);

// How far back a band of tiles moves its tiles: half a tile in the odd
// bands of a staggered stage.
constexpr int32_t TileBandOffset(int32_t extent, int32_t tiles, int32_t band, int32_t staggered) {
    return (band & staggered) * ((extent / tiles) / 2);
}

// Calls f(tile, start, end) for the tiles of one band in order along an
// extent, moved back by offset: start and end are the tile's first pixel
// and the one past its last, and an offset band has one more tile at its
// end to cover what the offset uncovered. These are the tiles a walk over
// positions 0 .. extent + offset - 1 meets by TileIndexAt, which goes up by
// at most one from a position to the next (there are no more tiles than
// positions): every index from 0 to that of the last position.
template <typename F>
void ForEachTileAlong(int32_t extent, int32_t tiles, int32_t offset, F&& f) {
    const int64_t end = int64_t{extent} + offset;
    if (end <= 0) return;
    const int32_t last = TileIndexAt(extent, tiles, end - 1);
    for (int32_t tile = 0; tile <= last; ++tile) {
        f(tile, TileBoundary(extent, tiles, tile) - offset, TileBoundary(extent, tiles, tile + 1) - offset);
    }
}
