#pragma once
// The two ways RegionGrowFill fills the 4-connected areas of mask byte 255
// in scan order: region by region with two walks from each seed, a line's
// budget at a time, and in one scan that walks each region once and paints
// every region afterwards, rows side by side. Both leave the same pixels
// and mask bytes, and draw each region's random numbers from the line whose
// budget reached its seed.

#include <cstdint>
#include <functional>

#include "imagelib/packed_dib.h"

// The working image and the mask plane over the selection.
struct RegionFillPlanes {
    DibInfo image;
    uint8_t* mask = nullptr;  // the mask byte of the selection's top-left pixel
    int64_t maskStride = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What a region's colour and its outline come from.
struct RegionFillRule {
    uint32_t options;
    int32_t amount;
    int32_t tone[256];  // the outline's tone of each channel value
};

// Where the walks stand between lines: the next pixel of the scan and the
// budget left.
struct RegionWalkPosition {
    int32_t x;
    int32_t y;
    int64_t budget;
};

// The lines of the pass: line k adds 2 * lineLength to the budget and
// draws from seedBase + k * kLineSeedFactor.
struct RegionFillSchedule {
    int32_t lineLength;
    int32_t lineCount;
    int32_t seedBase;
};

// Progress of the pass; true when the run is cancelled.
using RegionFillProgress = std::function<bool(int64_t done, int64_t total)>;

// One line's share of the walks: scans on while budget is left, drawing
// from *randomState.
void WalkRegionsWithBudget(const RegionFillPlanes& planes, const RegionFillRule& rule, RegionWalkPosition* position,
                           int32_t* randomState, const RegionFillProgress& progress);

// The whole pass at once, on up to `threads` threads. False, with nothing
// changed, where its shortcuts would not give the walks' result: images
// other than 24-bit and plain 32-bit, regions that keep their own colours,
// mask bytes the walks take for their own marks (1 and the low nibble 11),
// and more regions than it keeps colours for.
bool FillRegionsInOneScan(const RegionFillPlanes& planes, const RegionFillRule& rule, const RegionFillSchedule& schedule,
                          int32_t threads, const RegionFillProgress& progress);
