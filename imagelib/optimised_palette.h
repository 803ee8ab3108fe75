#pragma once
// Choosing up to 256 palette colours that represent an image well:
// variance-minimising box splitting in a Y/Cb/Cr histogram.

#include <cstdint>

#include "imagelib/logical_palette.h"
#include "imagelib/packed_dib.h"

// Histogram of 64 x 32 x 32 cells over Y / 4, Cb / 8 and Cr / 8.
constexpr int32_t kHistogramYCells = 64;
constexpr int32_t kHistogramChromaCells = 32;
constexpr int32_t kHistogramCells = kHistogramYCells * kHistogramChromaCells * kHistogramChromaCells;

constexpr int32_t HistogramCellOf(int32_t y, int32_t cb, int32_t cr) {
    return (y / 4) * kHistogramChromaCells * kHistogramChromaCells + (cb / 8) * kHistogramChromaCells + cr / 8;
}

// Moments of the pixels of one cell; components in the order Y, Cb, Cr.
struct ColourCell {
    uint64_t sumSquares[3];
    uint64_t sums[3];
    uint32_t count;
};

// Importance weights when none are given (Cr, Cb, Y).
constexpr uint8_t kDefaultImportance[3] = {5, 5, 5};

// Clears histogram (kHistogramCells cells) and adds every pixel of image.
// False when the image does not parse.
bool BuildColourHistogram(ColourCell* histogram, PackedDib* image);

// Splits the histogram into at most colourCount (1..256) boxes and writes
// their mean colours to palette, sorted by Y, then Cr, then Cb. weights are
// the importance of each component as three bytes in the order Cr, Cb, Y
// (nullptr: kDefaultImportance). The palette can have fewer entries than
// asked when the image has fewer occupied cells. False for a count outside
// 1..256.
bool BuildPalette(WorkingPalette* palette, const ColourCell* histogram, int32_t colourCount,
                  const uint8_t* weights);
