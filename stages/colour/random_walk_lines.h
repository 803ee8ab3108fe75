#pragma once
// The random walk noise's lines: three walks of one value per position,
// each line moving every value by a draw of the run-time generator, folding
// it back into 0..255 and passing the 9-wide mean of the folded values on to
// the next line.

#include <cstdint>

#include "imagelib/numeric.h"

struct WalkLines {
    int32_t step;            // taken off every draw
    int32_t widths[3];       // draws are reduced modulo these, red, green, blue
    // x / widths[c] as ((x * multipliers[c]) >> 16) >> shifts[c], for every
    // draw x, when fast[c] (a width of 2 .. 2^15); the plain division else.
    uint16_t multipliers[3];
    int32_t shifts[3];
    bool fast[3];
    // Every moved value lies within -511..511, where one reflection folds it.
    bool foldsOnce;
    // Eight generators per channel side by side: lane k of channel c starts
    // at draw 3 k + c of the line and steps 24 draws at a time.
    CrtRandom::CrtSkip laneStarts[3][8];
    CrtRandom::CrtSkip laneStep;
    CrtRandom::CrtSkip lineSkip;   // the draws of one line, 3 a position
};

// The constants of a pass of lines of `length` positions.
WalkLines MakeWalkLines(int32_t length, int32_t step, const int32_t widths[3]);

// A walk value folded back into 0..255: reflected at 0 (v -> -v) and at 255
// (v -> 511 - v) as often as it takes.
int32_t FoldWalk(int32_t value);

// Moves values[j] of channel c, for count positions, by draw 3 j + c of
// the positions whose draws start after generator state `start` (folded),
// and stores in next[j] the mean of the moved values within 4 positions of
// j, the ends of the count counting as the line's ends. `draws` holds count
// values of scratch.
void StepWalkChannel(const WalkLines& lines, uint32_t start, int32_t c, int32_t count, int16_t* values,
                     int16_t* next, uint16_t* draws);
