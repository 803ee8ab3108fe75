#pragma once
// Brush tips of the stroke painter: one shape rasterised on a square grid of
// up to 64 by 64 cells in a turned frame, kept as a list of its covered
// cells with an anchor and two guide lines along the stroke direction.

#include <cstdint>

class CFilterEngine;

constexpr int32_t kBrushTipMaxSide = 64;
constexpr int32_t kBrushTipMinSide = 2;
constexpr int32_t kBrushTipCells = kBrushTipMaxSide * kBrushTipMaxSide;
constexpr int32_t kBrushTipGuides = 8;
constexpr int32_t kBrushTipsPerSet = 16;
constexpr int32_t kBrushCoverFull = 128;     // coverage and shade scale
constexpr int32_t kBrushCellRandomModulus = 123456789;

// Option bits of the painter that the tip builder and the shapes read.
constexpr uint32_t kBrushShapeMask = 0xFF;
constexpr uint32_t kBrushDetailBit = 1u << 20;
constexpr uint32_t kBrushVariantBit = 1u << 21;
constexpr uint32_t kBrushGradedBit = 1u << 28;

// Shade tables a tip cell can name (the painter builds them).
constexpr uint8_t kShadeIdentity = 0;
constexpr uint8_t kShadeGround = 1;
constexpr uint8_t kShadeBlack = 2;
constexpr uint8_t kShadeWhite = 3;
constexpr uint8_t kShadeSquare = 4;
constexpr uint8_t kShadeInverseSquare = 5;
constexpr int32_t kShadeTableCount = 8;

// One cell of a tip: shade table, shade 0..128, coverage 0..128 (0 = not
// part of the tip) and a group number for the smudge shape.
struct BrushTipCell {
    uint8_t table;
    uint8_t shade;
    uint8_t coverage;
    uint8_t group;
};
static_assert(sizeof(BrushTipCell) == 4);

struct BrushTipPoint {
    int32_t x;
    int32_t y;
};

struct BrushTip {
    BrushTipCell values[kBrushTipCells];      // first count are valid
    BrushTipPoint positions[kBrushTipCells];  // (column, row) in the tip grid
    BrushTipPoint guides[kBrushTipGuides];
    BrushTipPoint shortGuides[kBrushTipGuides];
    int32_t anchorX;
    int32_t anchorY;
    int32_t count;
    int32_t usesTables;                       // any grid cell named a shade table
};

struct BrushTipSet {
    BrushTip tips[kBrushTipsPerSet];
};

// The builder's work grid, row by row with the tip's size as row length.
struct BrushTipGrid {
    BrushTipCell cells[kBrushTipCells];
};

// Fills tip from nothing: flags = the painter's option word (low byte the
// shape, bit 20 the detail variant), size clamped to 2..64, transparency in
// percent taken off every covered cell, rotation 0..15 (low 4 bits), seed
// for CrtSrand and the engine's randomState, grade 0..15 in a graded set.
// grid is scratch; it is zeroed first.
void BuildBrushTip(CFilterEngine& engine, BrushTipGrid& grid, BrushTip& tip, uint32_t flags, int32_t size,
                   int32_t transparency, int32_t rotation, int32_t seed, int32_t grade);

// The three distances of the shapes, scaled by r.
double BrushDistEuclid(double a, double b, double r);
double BrushDistChebyshev(double a, double b, double r);
double BrushDistManhattan(double a, double b, double r);
