#pragma once
// The radix-2 Fourier transform of the DFT denoise: one line of complex
// doubles at a time, loaded from and stored to a plane of complex floats.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Longest line: the plane side for the largest image side.
constexpr int32_t kFftMaxLength = kDibMaxSide;

struct FftComplex {
    double re;
    double im;
};

struct FftPlaneElement {
    float re;
    float im;
};

// The bit-reversal permutation and the twiddles of one length and
// direction. Stage length d = 2h keeps its h twiddles from index h - 1 on.
struct FftTables {
    int32_t length;
    int32_t direction;
    int32_t reversed[kFftMaxLength];
    FftComplex twiddle[kFftMaxLength];
};

// The plane side for an image side: the smallest power of two that is at
// least 2 and at least side.
int32_t FftPlaneSide(int32_t side);

// Makes the tables for length n (a power of two, 2..kFftMaxLength) and
// direction (1 forward, -1 inverse) unless they are already for them.
void PrepareFftTables(FftTables& tables, int32_t n, int32_t direction);

// Transforms the first tables.length elements of line in place with the
// tables' direction; the forward transform also scales by 1 / length.
void FftInPlace(FftComplex* line, const FftTables& tables);

// Copies n elements of the plane at start, start + step, ... into the line,
// or the line back into them.
void FftLoadLine(FftComplex* line, const FftPlaneElement* plane, int64_t start, int64_t step, int32_t n);
void FftStoreLine(const FftComplex* line, FftPlaneElement* plane, int64_t start, int64_t step, int32_t n);

// A block of count columns of a plane with rows of width elements, from
// column first on, into count contiguous lines of n elements, or back.
using FftBlockLine = FftComplex[kFftMaxLength];
void FftLoadColumns(FftBlockLine* lines, const FftPlaneElement* plane, int32_t width, int32_t first, int32_t count,
                    int32_t n);
void FftStoreColumns(const FftBlockLine* lines, FftPlaneElement* plane, int32_t width, int32_t first, int32_t count,
                     int32_t n);
