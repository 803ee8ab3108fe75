#pragma once
// Runs of DibPixel records read from and written to a packed bitmap, and the
// processing rectangle (DibArea) of the geometric stages.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Addressing of a run: a rectangle (word = width | height << 16), a straight
// line (word = x1 | y1 << 16), or a list of (dx, dy) int32 pairs (word = the
// number of points), passed through DibOffsets.
constexpr intptr_t kRunRect = 0;
constexpr intptr_t kRunLine = 1;
inline intptr_t DibOffsets(const int32_t* pairs) { return reinterpret_cast<intptr_t>(pairs); }

// Packs two signed 16-bit values into a run word.
constexpr int32_t DibRunWord(int32_t low, int32_t high) {
    return static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFFu) |
                                (static_cast<uint32_t>(high) << 16));
}

// Processing rectangle with the factors that normalise its coordinates.
struct DibArea {
    int32_t left;
    int32_t top;
    int32_t right;    // exclusive
    int32_t bottom;   // exclusive
    int32_t width;
    int32_t height;
    uint8_t unused[8];
    double lastColumn;     // max(width - 1, 0)
    double lastRow;        // max(height - 1, 0)
    double invLastColumn;
    double invLastRow;
    double halfWidth;      // last column / 2
    double halfHeight;     // last row / 2
    double aspectX;
    double aspectY;
    double radius;         // min(half width, half height)
    double invHalfWidth;
    double invHalfHeight;
    double invRadius;
    int32_t wholeImage;
};

// Reads one record per point into records; returns the number of points.
int32_t DibReadPixels(const DibInfo* info, int32_t x, int32_t y, int32_t word, intptr_t modeOrList,
                      DibPixel* records);

// Stores one record per point; returns the points handled (after the skip
// count), or 0 when records is nullptr.
int32_t DibWritePixels(const DibInfo* info, int32_t x, int32_t y, int32_t word, intptr_t modeOrList,
                       const DibPixel* records);

// Adjacent one-pixel-wide runs: column i (x + i, rows y .. y + length - 1)
// of `columns` is read into records + i * columnStride, with exactly the
// records one DibReadPixels of that column (word DibRunWord(1, length))
// gives; the stored rows are walked once for the whole block.
void DibReadColumns(const DibInfo* info, int32_t x, int32_t y, int32_t columns, int32_t length,
                    DibPixel* records, int64_t columnStride);

// Stores such a block of columns: the same effect as one DibWritePixels per
// column, left to right.
void DibWriteColumns(const DibInfo* info, int32_t x, int32_t y, int32_t columns, int32_t length,
                     const DibPixel* records, int64_t columnStride);

// Fills area from a block and/or a rectangle (left, top, right, bottom).
// Returns 1, or 0 when area is missing, the block does not parse, or
// neither block nor rectangle is given.
int32_t DibSetArea(PackedDib* block, DibArea* area, const int32_t* rect);

// Copies the rectangle x0..x1-1 by y0..y1-1 between two images, row by row.
void DibCopySpan(const DibInfo* destination, const DibInfo* source, int32_t x0, int32_t y0, int32_t x1,
                 int32_t y1);

// Fills (fill != 0) or frames a rectangle, or the whole block when rect is
// nullptr, with colour 0x00BBGGRR at alpha 255.
void DibDrawRect(PackedDib* block, const int32_t* rect, uint32_t colour, int32_t fill);
