#pragma once
// Column passes of the runner, a block of adjacent columns at a time.
//
// Reading or writing one column walks every stored row of the image, a
// stride apart; a block of columns walks them once. The runner uses blocks
// only for stages that touch the working image through the runner alone
// (their window and their written-back line). For those nothing changes:
// the window reads each column before the pass has written it, so reading
// a block early sees the same pixels, and no one reads a written column
// again before the pass ends, so writing a block late stores the same
// pixels.

#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"

constexpr int32_t kColumnBlockWidth = 16;

// Columns first .. first + count - 1 of image, rows y .. y + length - 1,
// one after another in records.
struct ColumnBlock {
    std::vector<DibPixel> records;
    DibInfo image{};
    int32_t first = 0;
    int32_t count = 0;
    int32_t y = 0;
    int32_t length = 0;

    // Whether the block holds rows atY .. atY + rows - 1 of this very image.
    bool Matches(const DibInfo& of, int32_t atY, int32_t rows) const;
    // Starts an empty block at column x, with room for a whole block.
    void Start(const DibInfo& of, int32_t x, int32_t atY, int32_t rows);
    DibPixel* Column(int32_t x) { return records.data() + static_cast<size_t>(x - first) * static_cast<size_t>(length); }
};

class ColumnBlockReader {
public:
    // Forgets the block held: the image may have changed.
    void Reset() { holds_ = false; }
    // Fills line with column x (rows y .. y + length - 1) of image as
    // DibReadPixels would, reading columns x .. lastColumn (at most a block)
    // when x is not held.
    void Read(const DibInfo& image, int32_t x, int32_t y, int32_t length, int32_t lastColumn, DibPixel* line);

private:
    ColumnBlock held_;
    bool holds_ = false;
};

class ColumnBlockWriter {
public:
    // Keeps column x of image (rows y .. y + length - 1) to store later,
    // storing what it holds first unless x continues it.
    void Add(const DibInfo& image, int32_t x, int32_t y, int32_t length, const DibPixel* line);
    // Stores every column held.
    void Flush();
    // Drops what is held without storing it (a cancelled run).
    void Discard() { held_.count = 0; }

private:
    ColumnBlock held_;
};
