#pragma once
// The one-dimensional 8-point discrete cosine transform of the DCT denoise,
// both ways, over a table of its cosines.

#include <cstdint>

// Entry [k][n] = cos((2n + 1) k pi / 16).
using DctCosines = double[8][8];

void BuildDctCosines(DctCosines& cosines);

// Reads input[0], input[step], ..., input[7 step] and writes eight values
// to output the same way; output may be input. forward != 0 transforms
// values to coefficients, 0 coefficients back to values.
void DctTransform8(const DctCosines& cosines, double* output, const double* input, int32_t step, int32_t forward);
