/*
 * Moves an image's columns a block of up to kColumnBlockWidth adjacent ones at a time through a
 * ColumnBlock that holds them one after another. The reader fills its block on a miss and copies
 * later columns out of it; the writer gathers consecutive columns and stores them in one
 * DibWriteColumns call once a column breaks the run, the block is full, or Flush is called.
 */
#include "engine/column_blocks.h"

#include <algorithm>
#include <cstring>

#include "imagelib/pixel_runs.h"

bool ColumnBlock::Matches(const DibInfo& of, int32_t atY, int32_t rows) const {
    // Same pixels, clip and write options: what a read or write depends on.
    return y == atY && length == rows && std::memcmp(&image, &of, sizeof(DibInfo)) == 0;
}

void ColumnBlock::Start(const DibInfo& of, int32_t x, int32_t atY, int32_t rows) {
    const size_t wanted = static_cast<size_t>(kColumnBlockWidth) * static_cast<size_t>(rows);
    // Storage only grows, so later blocks reuse it.
    if (records.size() < wanted) records.resize(wanted);
    image = of;
    first = x;
    count = 0;
    y = atY;
    length = rows;
}

void ColumnBlockReader::Read(const DibInfo& image, int32_t x, int32_t y, int32_t length, int32_t lastColumn,
                             DibPixel* line) {
    if (length <= 0) return;
    const bool holds = holds_ && x >= held_.first && x - held_.first < held_.count && held_.Matches(image, y, length);
    if (!holds) {
        held_.Start(image, x, y, length);
        // Example: x = 40, lastColumn = 45 reads six columns; a lastColumn before x still reads
        // one.
        held_.count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{lastColumn} - x + 1, 1, kColumnBlockWidth));
        holds_ = true;
        DibReadColumns(&image, x, y, held_.count, length, held_.records.data(), length);
    }
    std::memcpy(line, held_.Column(x), static_cast<size_t>(length) * sizeof(DibPixel));
}

void ColumnBlockWriter::Add(const DibInfo& image, int32_t x, int32_t y, int32_t length, const DibPixel* line) {
    if (length <= 0) return;
    const bool continues = held_.count > 0 && held_.count < kColumnBlockWidth && x == held_.first + held_.count &&
                           held_.Matches(image, y, length);
    if (!continues) {
        Flush();
        held_.Start(image, x, y, length);
    }
    std::memcpy(held_.Column(x), line, static_cast<size_t>(length) * sizeof(DibPixel));
    ++held_.count;
}

void ColumnBlockWriter::Flush() {
    if (held_.count == 0) return;
    DibWriteColumns(&held_.image, held_.first, held_.y, held_.count, held_.length, held_.records.data(),
                    held_.length);
    held_.count = 0;
}
