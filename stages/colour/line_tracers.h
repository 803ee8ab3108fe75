#pragma once
// Rounding of the line renderers' stroke ends.

#include <cstdint>

// The nearest integer to x, halves away from zero (through TruncToInt32, so
// NaN and values outside the int32_t range give INT32_MIN).
int32_t RoundHalfAway(double x);
