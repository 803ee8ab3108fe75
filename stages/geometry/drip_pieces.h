#pragma once
// The drop pieces a paint drip is stacked from: a cap, two wavy body
// segments and four teardrops, each a box of pixels with a coverage weight
// and a shade offset per pixel, built once per run for one drip width.

#include <cstddef>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"

enum DripPieceRole : int32_t {
    kDripCap = 0,
    kDripSegmentA = 1,
    kDripSegmentB = 2,
    kDripTeardrop1 = 3,  // teardrops 1..4 follow in order
    kDripPieceCount = 7,
};

struct DripPiece {
    int32_t width;
    int32_t height;
    int32_t count;         // width * height
    int32_t* offsets;      // (x, y) pairs row by row, along and across the run's line
    int32_t* weights;      // coverage 0..256
    int32_t* shades;       // added to each colour channel
};

struct DripPieceSet {
    DripPiece pieces[kDripPieceCount];
    DibPixel* records;     // room for the largest piece
};

// Lays the seven pieces for half width a (at least 1) out in the engine's
// stage table (the heap when they do not fit the scratch); later lines get
// the same table back. Returns false when the table cannot be made.
bool LayOutDripPieces(CFilterEngine& engine, int32_t a, DripPieceSet* set);

// Fills the laid-out pieces for half width a and gloss factor gloss, once
// per run; alongRows false swaps the offsets so that the pieces hang across
// columns.
void FillDripPieces(const DripPieceSet& set, int32_t a, double gloss, bool alongRows);
