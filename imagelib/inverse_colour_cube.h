#pragma once
// The inverse colour cube of the palette reductions: 64 x 64 x 64 cells over
// Y, Cb and Cr (each quantised by 4), each naming the palette entry nearest
// to the cell, so that quantising a pixel is one table lookup.

#include <cstdint>

#include "imagelib/logical_palette.h"

constexpr int32_t kCubeSide = 64;
constexpr int32_t kCubeCells = kCubeSide * kCubeSide * kCubeSide;
constexpr int32_t kCubeQuantum = 4;

struct CubeCell {
    uint8_t index;  // palette entry
    uint8_t set;    // 1 once the flood reached the cell
};

constexpr int32_t CubeCellOf(int32_t y, int32_t cb, int32_t cr) {
    return (y / kCubeQuantum) * kCubeSide * kCubeSide + (cb / kCubeQuantum) * kCubeSide + cr / kCubeQuantum;
}

// Fills cube (kCubeCells cells) for palette (1..256 entries): every entry
// claims its own cell, then a breadth-first flood over the six face
// neighbours (+Cr, -Cr, +Cb, -Cb, +Y, -Y) hands each cell to the entry
// whose colour is nearest to the cell's centre by 4 dY^2 + dCb^2 + dCr^2.
// Returns false for another entry count or when the flood queue cannot grow;
// a queue that finds no memory has an image block refused (DibAllocFailures).
bool DiffusionSetup(CubeCell* cube, const WorkingPalette& palette);
