#include "engine/column_blocks.h"

#include <algorithm>
#include <cstring>

#include "imagelib/pixel_runs.h"

namespace {

// Same pixels, clip and write options: what a read or write depends on.
bool SameImage(const DibInfo& a, const DibInfo& b) { return std::memcmp(&a, &b, sizeof(DibInfo)) == 0; }

size_t BlockRecords(int32_t length) { return static_cast<size_t>(kColumnBlockWidth) * static_cast<size_t>(length); }

}  // namespace

void ColumnBlockReader::Read(const DibInfo& image, int32_t x, int32_t y, int32_t length, int32_t lastColumn,
                             DibPixel* line) {
    if (length <= 0) return;
    const bool holds = held_ && y == y_ && length == length_ && x >= first_ && x - first_ < count_ &&
                       SameImage(image, image_);
    if (!holds) {
        if (block_.size() < BlockRecords(length)) block_.resize(BlockRecords(length));
        const int64_t wanted = std::clamp<int64_t>(int64_t{lastColumn} - x + 1, 1, kColumnBlockWidth);
        count_ = static_cast<int32_t>(wanted);
        first_ = x;
        y_ = y;
        length_ = length;
        image_ = image;
        held_ = true;
        DibReadColumns(&image, x, y, count_, length, block_.data(), length);
    }
    std::memcpy(line, block_.data() + static_cast<size_t>(x - first_) * static_cast<size_t>(length),
                static_cast<size_t>(length) * sizeof(DibPixel));
}

void ColumnBlockWriter::Add(const DibInfo& image, int32_t x, int32_t y, int32_t length, const DibPixel* line) {
    if (length <= 0) return;
    const bool continues = count_ > 0 && count_ < kColumnBlockWidth && x == first_ + count_ && y == y_ &&
                           length == length_ && SameImage(image, image_);
    if (!continues) {
        Flush();
        if (block_.size() < BlockRecords(length)) block_.resize(BlockRecords(length));
        first_ = x;
        y_ = y;
        length_ = length;
        image_ = image;
    }
    std::memcpy(block_.data() + static_cast<size_t>(count_) * static_cast<size_t>(length), line,
                static_cast<size_t>(length) * sizeof(DibPixel));
    ++count_;
}

void ColumnBlockWriter::Flush() {
    if (count_ == 0) return;
    DibWriteColumns(&image_, first_, y_, count_, length_, block_.data(), length_);
    count_ = 0;
}
