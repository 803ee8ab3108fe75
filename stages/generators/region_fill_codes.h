#pragma once
// The mask codes, option bits and region colour both ways of the region
// fill share (region_fill_ways.h).

#include <cstdint>

#include "stages/generators/region_fill_ways.h"

namespace region_fill {

// Mask codes of the region walk.
constexpr uint8_t kMaskBoundary = 0;
constexpr uint8_t kMaskClaimed = 1;
constexpr uint8_t kMaskDone = 2;
constexpr uint8_t kMaskRegion = 255;
constexpr uint8_t kSeedCode = 15;
constexpr uint8_t kMeasuredLowNibble = 11;  // a pixel walk 0 left behind
constexpr uint8_t kPaintedLowNibble = 3;    // a pixel walk 1 left behind
constexpr int32_t kLastTry = 3;             // countdown value once all four directions are tried

constexpr uint32_t kFillWhiteOrBlack = 0x08000000u;
constexpr uint32_t kFillShrinkBySize = 0x04000000u;
constexpr uint32_t kFillKeepLuma = 0x02000000u;
constexpr uint32_t kFillBrightness = 0x01000000u;
constexpr uint32_t kFillSaturation = 0x00800000u;
constexpr int32_t kKeptRegionPixels = 4096;

// The colour of a region of n pixels (its claimed outline included) with
// these channel sums, varied as the rule says by numbers drawn from
// *randomState.
void RegionColour(const RegionFillRule& rule, int64_t n, const int64_t* sums, int32_t* randomState, int32_t* rgb);

}  // namespace region_fill
