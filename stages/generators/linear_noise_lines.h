#pragma once
// The linear noise's lines: a walk of one level per position, each line
// moving every level halfway towards the level before it along the line
// (forward or backward) plus a draw of the engine's generator, starting
// from the levels the line before left.

#include <cstdint>

#include "imagelib/packed_dib.h"

// The first line's walk from random state `state`: a start level, then one
// draw a position; returns the random state after the draws.
int32_t StartLinearWalk(int32_t state, int32_t amplitude, int32_t n, int32_t* levels);

// A line's n draws from random state `state` as the amounts the walk adds,
// in drawing order; returns the random state after them.
int32_t DrawLinearOffsets(int32_t state, int32_t amplitude, int32_t n, int32_t* offsets);

// Walks the levels along a line (from its last position when backward),
// each moving halfway towards the one before it plus its offset.
void WalkLinearLine(const int32_t* offsets, int32_t n, bool backward, int32_t* levels);

// The levels folded into greys, written to the colour bytes of the line.
void WriteLinearGreys(const int32_t* levels, int32_t n, DibPixel* line);
