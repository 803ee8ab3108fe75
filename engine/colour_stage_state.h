#pragma once
// What colour stages keep in the engine from one line to the next, beyond
// the stage scratch: each stage resets its part on its own first line.

#include <cstdint>

#include "imagelib/packed_dib.h"

constexpr int32_t kCellularTableSize = 256;
constexpr int32_t kGatherBins = 256;

// White-balance bucket: sums of red, green, blue and the pixel count of the
// pixels of one chroma. 64-bit, as a large image overflows 32-bit sums.
struct BalanceBucket {
    int64_t red;
    int64_t green;
    int64_t blue;
    int64_t count;
};

struct ColourStageState {
    // Channel offset bands: the band the current offsets belong to (256
    // before the first band) and the red, green and blue offsets.
    int32_t band = 256;
    int32_t bandOffsets[3] = {};

    // Cellular field: the shuffled permutation the feature points hash
    // through, and the range of the field's values.
    int32_t cellularTable[kCellularTableSize] = {};
    float cellularMinimum = 10000.0f;
    float cellularMaximum = 0.0f;

    // Channel percentile threshold: the red, green and blue levels found on
    // the first line of the mapping pass (-1 when the percentile is never
    // reached).
    int32_t percentileThreshold[3] = {-1, -1, -1};

    // What the gathering pass of a two-pass stage counts for its mapping
    // pass: the saturation, contrast and value equalisers' pixel count of
    // each bin, and the white balance's buckets of each chroma.
    uint32_t equaliseCounts[kGatherBins] = {};
    BalanceBucket balanceBuckets[kGatherBins] = {};

    // Chaos-game drawings (fern, tree): the current point, the rotation's
    // sine and cosine, the scale and the colour, set on the first line.
    double chaosX = 0.0;
    double chaosY = 0.0;
    double chaosSine = 0.0;
    double chaosCosine = 1.0;
    double chaosScale = 0.0;
    DibPixel chaosColour{};
};
