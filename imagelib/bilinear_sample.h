#pragma once
// The one interpolating reader of the system, used by every inverse-mapped
// geometric stage, and the one-pixel reader those stages keep pixels with.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Samples the image at the fractional pixel position (x, y) from its 2 x 2
// neighbourhood and writes one record to out. Neighbours outside the clip
// rectangle add transparency but no colour; inside is 1 when any neighbour
// lies inside, and the key byte is 0. The caller's record step is ignored.
void SampleBilinear(const DibInfo* info, double x, double y, DibPixel* out);

// The same sample through the run reader, for every depth and position;
// SampleBilinear reads the rows in place instead when all four neighbours
// of a 24- or 32-bit image lie inside the clip rectangle, with the same result.
void SampleBilinearThroughRuns(const DibInfo* info, double x, double y, DibPixel* out);

// A sample position in image pixels.
struct SamplePoint {
    double x;
    double y;
};

// Samples count points as SampleBilinear does, point k into
// out[targets[k]] (or out[k] when targets is nullptr). The rows of later
// points are fetched ahead, so the memory waits of a run overlap.
void SampleBilinearRun(const DibInfo* info, const SamplePoint* points, const int32_t* targets, int32_t count,
                       DibPixel* out);

// Reads pixel (x, y) into out exactly as a one-pixel DibReadPixels does
// (outside the clip rectangle: the nearest edge pixel, alpha 0, inside 0),
// reading 24- and 32-bit rows directly when the pixel lies inside.
void ReadPixelAt(const DibInfo* info, int32_t x, int32_t y, DibPixel* out);

// Asks the processor to fetch column x of rows y - 1 .. y + 1 of a 24- or
// 32-bit image, for reads of that neighbourhood a little later; no effect
// on any result.
void PrefetchPixelsAround(const DibInfo* info, int32_t x, int32_t y);
