#pragma once
// Counting an image's colours: histograms, means, deviations and the exact
// number of distinct colours, and the exact paletted copy of an image of at
// most 256 colours.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Sums are 64-bit: a large bright image overflows 32 bits.
struct ColourStatistics {
    int32_t redHistogram[256];
    int32_t greenHistogram[256];
    int32_t blueHistogram[256];
    int32_t luminanceHistogram[256];
    int32_t distinctColours;
    int32_t colourCapacity;  // table size for paletted images, 2^bits for 16 and 24, 2^24 for 32
    int32_t pixelCount;
    int32_t meanRed;
    int32_t meanGreen;
    int32_t meanBlue;
    int32_t meanLuminance;
    int64_t deviationRed;    // sum over v of |v - mean| x histogram[v]
    int64_t deviationGreen;
    int64_t deviationBlue;
    int64_t deviationLuminance;
    int64_t sumRgb;          // red + green + blue over all pixels
    int64_t sumRed;
    int64_t sumGreen;
    int64_t sumBlue;
    int64_t sumLuminance;
};

// Number of distinct colours whose values DibColourStatistics lists.
constexpr int32_t kCollectedColours = 256;

// Statistics of the rectangle (int32_t[4] left, top, right, bottom; clipped,
// nullptr for the whole image) of image. Returns the one program-wide record
// (valid until the next call), or nullptr when the image does not parse or
// there is no work buffer. Uses the whole work buffer; the first
// min(distinct colours, kCollectedColours) colours found are left in its
// palette scratch as red, green, blue, 0.
const ColourStatistics* DibColourStatistics(PackedDib* image, const int32_t* rect);

// An image of at most 256 distinct colours as a paletted copy with exactly
// those colours, sorted by luminance, then blue, red and green. Any other
// image gives a plain copy. Returns a new block (caller frees) or nullptr.
PackedDib* OptimiseColourCount(PackedDib* image);
