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

class ColumnBlockReader {
public:
    // Forgets the block held: the image may have changed.
    void Reset() { held_ = false; }
    // Fills line with column x (rows y .. y + length - 1) of image as
    // DibReadPixels would, reading columns x .. lastColumn (at most a block)
    // when x is not held.
    void Read(const DibInfo& image, int32_t x, int32_t y, int32_t length, int32_t lastColumn, DibPixel* line);

private:
    std::vector<DibPixel> block_;
    DibInfo image_{};
    bool held_ = false;
    int32_t first_ = 0;
    int32_t count_ = 0;
    int32_t y_ = 0;
    int32_t length_ = 0;
};

class ColumnBlockWriter {
public:
    // Keeps column x of image (rows y .. y + length - 1) to store later,
    // storing what it holds first unless x continues it.
    void Add(const DibInfo& image, int32_t x, int32_t y, int32_t length, const DibPixel* line);
    // Stores every column held.
    void Flush();
    // Drops what is held without storing it (a cancelled run).
    void Discard() { count_ = 0; }

private:
    std::vector<DibPixel> block_;
    DibInfo image_{};
    int32_t first_ = 0;
    int32_t count_ = 0;
    int32_t y_ = 0;
    int32_t length_ = 0;
};
