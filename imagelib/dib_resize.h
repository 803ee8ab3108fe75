#pragma once
// Resizing a packed bitmap. Each direction is resampled on its own: a
// direction that grows uses a 5-point Lagrange interpolation (a quartic
// through five neighbouring samples, weights in 1/256), a direction that
// shrinks or keeps its size uses an area average (weights in hundredths of a
// source sample). The weight table and both runs live in the work buffer.

#include <cstdint>

#include "imagelib/packed_dib.h"

// One entry per destination sample of the direction being resampled. The
// area and Lagrange fields never serve the same direction, but the column
// sums of the vertical area walk sit beside the horizontal weights of the
// same destination column, so they have fields of their own.
struct ResizeWeight {
    // Area average: the last source sample this destination sample covers,
    // and the hundredths of that sample that belong to it.
    int32_t lastIndex;
    int32_t share;
    // Lagrange: 1 when the 5-sample window starts one sample further on than
    // for the previous destination sample; the tap weights in 1/256, with
    // taps 1 and 3 stored with the opposite sign.
    int32_t advance;
    int32_t taps[5];
    // Running sums of the vertical area walk (blue, green, red, alpha) and
    // their weight in hundredths.
    int32_t sums[4];
    int32_t weight;
};

// Fills each alpha value produced by interpolation maps through: pulls 0..3
// to 0 and 252..255 to 255.
void ResizeBuildAlphaTable(uint8_t* table256);

// Area weights for shrinking (or keeping) sourceSize samples to
// destinationSize; needs sourceSize >= destinationSize >= 1.
void ResizeAreaWeights(ResizeWeight* table, int32_t sourceSize, int32_t destinationSize);

// Averages a run of sourceSize records into destinationSize records.
void ResizeAreaRow(const ResizeWeight* table, int32_t sourceSize, int32_t destinationSize,
                   const DibPixel* source, DibPixel* destination);

// Lagrange weights for growing sourceSize samples to destinationSize; needs
// 1 <= sourceSize < destinationSize.
void ResizeLagrangeWeights(ResizeWeight* table, int32_t sourceSize, int32_t destinationSize);

// Interpolates a run of sourceSize records into destinationSize records.
// Taps beyond the last source sample read the last sample. alphaTable is the
// table of ResizeBuildAlphaTable, or nullptr to leave alpha as interpolated.
void ResizeLagrangeRow(const ResizeWeight* table, int32_t sourceSize, int32_t destinationSize,
                       const DibPixel* source, DibPixel* destination,
                       const uint8_t* alphaTable = nullptr);

// Resizes image (not changed) to newWidth x newHeight. A negative size is a
// percentage of the old size; sizes below 1 become 1. The result keeps a 24-
// or 32-bit source's depth and is 24-bit otherwise; an unchanged size gives a
// plain copy at the source's depth. Returns a new block (caller frees), or
// nullptr when the image does not parse, a side would exceed kDibMaxSide or
// there is no work buffer.
PackedDib* DibResize(PackedDib* image, int32_t newWidth, int32_t newHeight);
