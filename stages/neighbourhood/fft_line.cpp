/*
 * Transforms lines of complex doubles with an iterative radix-2 butterfly and copies them to and
 * from float planes, either one strided line or a block of columns at a time. PrepareFftTables
 * must run for the line's length and direction before FftInPlace, which takes both from the
 * tables. The tables are rebuilt only when either changes.
 */
#include "stages/neighbourhood/fft_line.h"

#include <cmath>
#include <numbers>
#include <utility>

int32_t FftPlaneSide(int32_t side) {
    // Starts at 2 and doubles, so side 300 goes 2, 4, ..., 256, then 512; a side of 0 or 1 still
    // gives 2.
    int32_t n = 2;
    while (n < side && n < kFftMaxLength) n <<= 1;
    return n;
}

void PrepareFftTables(FftTables& tables, int32_t n, int32_t direction) {
    if (tables.length == n && tables.direction == direction) return;
    // For n = 8, bits is 3, so i = 1 (001) reverses to 4 (100).
    int32_t bits = 0;
    while ((1 << bits) < n) ++bits;
    for (int32_t i = 0; i < n; ++i) {
        int32_t r = 0;
        for (int32_t b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
        tables.reversed[i] = r;
    }
    // Each twiddle is the cosine and sine of its own multiple of the angle.
    for (int32_t half = 1; half < n; half <<= 1) {
        const double angle = -direction * std::numbers::pi / half;
        // Stage half fills twiddle[half - 1 .. 2 half - 2]; for n = 8, halves 1, 2 and 4 start at
        // 0, 1 and 3, so n - 1 entries in all.
        FftComplex* w = tables.twiddle + half - 1;
        for (int32_t k = 0; k < half; ++k) w[k] = FftComplex{std::cos(k * angle), std::sin(k * angle)};
    }
    tables.length = n;
    tables.direction = direction;
}

void FftInPlace(FftComplex* line, const FftTables& tables) {
    const int32_t n = tables.length;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = tables.reversed[i];
        // Swapping only when i < r exchanges each pair once; a second swap would undo the first.
        if (i < r) std::swap(line[i], line[r]);
    }
    for (int32_t half = 1; half < n; half <<= 1) {
        const FftComplex* w = tables.twiddle + half - 1;
        for (int32_t start = 0; start < n; start += 2 * half) {
            FftComplex* a = line + start;
            FftComplex* b = a + half;
            for (int32_t k = 0; k < half; ++k) {
                // t = w b is formed before a changes, since both b = a - t and a + t need the old
                // a.
                const double tr = w[k].re * b[k].re - w[k].im * b[k].im;
                const double ti = w[k].re * b[k].im + w[k].im * b[k].re;
                b[k].re = a[k].re - tr;
                b[k].im = a[k].im - ti;
                a[k].re += tr;
                a[k].im += ti;
            }
        }
    }
    if (tables.direction == 1) {
        const double scale = 1.0 / n;
        for (int32_t i = 0; i < n; ++i) {
            line[i].re *= scale;
            line[i].im *= scale;
        }
    }
}

void FftLoadLine(FftComplex* line, const FftPlaneElement* plane, int64_t start, int64_t step, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const FftPlaneElement& e = plane[start + i * step];
        line[i] = FftComplex{e.re, e.im};
    }
}

void FftStoreLine(const FftComplex* line, FftPlaneElement* plane, int64_t start, int64_t step, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        // Each double component is narrowed to float here.
        plane[start + i * step] = FftPlaneElement{static_cast<float>(line[i].re), static_cast<float>(line[i].im)};
    }
}

void FftLoadColumns(FftBlockLine* lines, const FftPlaneElement* plane, int32_t width, int32_t first, int32_t count,
                    int32_t n) {
    for (int32_t y = 0; y < n; ++y) {
        const FftPlaneElement* row = plane + int64_t{y} * width + first;
        // Each y reads count adjacent elements of one plane row into the same index of count
        // lines, transposing the block.
        for (int32_t c = 0; c < count; ++c) lines[c][y] = FftComplex{row[c].re, row[c].im};
    }
}

void FftStoreColumns(const FftBlockLine* lines, FftPlaneElement* plane, int32_t width, int32_t first, int32_t count,
                     int32_t n) {
    for (int32_t y = 0; y < n; ++y) {
        FftPlaneElement* row = plane + int64_t{y} * width + first;
        for (int32_t c = 0; c < count; ++c) {
            row[c] = FftPlaneElement{static_cast<float>(lines[c][y].re), static_cast<float>(lines[c][y].im)};
        }
    }
}
