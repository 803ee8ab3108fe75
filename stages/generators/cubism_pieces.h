#pragma once
// The two drawing routines of the cubism mosaic: the rows of pixels a
// four-sided piece covers, and the dark anti-aliased line along a piece
// edge.

#include <cstdint>

#include "imagelib/packed_dib.h"

struct QuadCorner {
    int32_t x;
    int32_t y;
};

// One row of a piece: columns left..right, both included.
struct PieceSpan {
    int32_t y;
    int32_t left;
    int32_t right;
};

// The rows of the piece with these corners (image coordinates), limited to
// the rectangle x0..x1, y0..y1 (inclusive) and to capacity rows; rows whose
// left end passes the right end have no span. Returns the number of spans.
int32_t RasteriseQuad(QuadCorner topLeft, QuadCorner topRight, QuadCorner bottomLeft, QuadCorner bottomRight,
                      const int32_t* limit, PieceSpan* spans, int32_t capacity);

// A dark line from one grid point to another: for every step along the
// major axis, five pixels across it are read from the image, the middle
// three made black and the outer two scaled by the line's fractional
// position, and written back. Equal ends draw the single run across.
void DrawPieceEdge(const DibInfo* image, QuadCorner from, QuadCorner to);
