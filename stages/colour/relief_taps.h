#pragma once
// Bilinear taps of the relief stage on the engine's 17-line window.

#include <cstdint>

// A tap set: four corners as (pixel offset along the line, window line),
// in the order (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1), then the
// 8-bit fractions along the line and across lines. Offset 8 and window line
// 8 are the current pixel.
constexpr int32_t kReliefTapSetWords = 10;

// Fills tapSet for the point at distance from the window centre along
// angle degrees (0 points up the window, 90 along the line).
void ReliefSampleOffsets(int32_t* tapSet, int32_t distance, int32_t angle);
