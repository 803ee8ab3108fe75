#pragma once
// Cellular (Worley) noise at one point.

#include <cstdint>

// x and y in cell units (never negative); table is the 256-entry shuffled
// permutation the feature points hash through. distanceType 0..5 picks
// euclidean squared, manhattan, chebychev, quadratic, horizontal line or
// vertical line (others as 0); combination 0..6 picks 1 - F1, 1 - F2,
// F2 - F1, F1 + F2, F1 - F2, F1 x F2 or 1 - F1 / F2 (others give 0).
float CellularNoise(const int32_t* table, float x, float y, int32_t distanceType, int32_t combination);
