#pragma once
// The flood queue of the inverse colour cube.

#include <cstddef>
#include <cstdint>

#include "imagelib/packed_dib.h"

constexpr int64_t kCellQueueMaxCapacity = int64_t{1} << 28;

// First-in first-out list of cell numbers. The flood can queue more cells
// than the cube holds (a cell is queued again each time it changes hands),
// so the ring doubles instead of overwriting entries not yet read. Its
// blocks are image blocks, so that a refused one counts as a want of memory
// (DibAllocFailures) and the reductions' callers tell it from a reduction
// that gives nothing.
class CellQueue {
public:
    ~CellQueue() { DibFreeBlock(items_); }
    CellQueue() = default;
    CellQueue(const CellQueue&) = delete;
    CellQueue& operator=(const CellQueue&) = delete;
    // False when the first block cannot be allocated.
    bool Init(int32_t capacity) {
        items_ = Allocate(capacity);
        capacity_ = items_ ? capacity : 0;
        return items_ != nullptr;
    }
    bool Empty() const { return size_ == 0; }
    int32_t Size() const { return size_; }
    int32_t Capacity() const { return capacity_; }
    // The oldest entry; the queue must not be empty.
    int32_t Pop() {
        const int32_t cell = items_[head_];
        head_ = (head_ + 1) % capacity_;
        --size_;
        return cell;
    }
    // False when the queue is full and cannot grow.
    bool Push(int32_t cell) {
        if (size_ == capacity_ && !Grow()) return false;
        items_[(head_ + size_) % capacity_] = cell;
        ++size_;
        return true;
    }

private:
    bool Grow() {
        const int64_t bigger = capacity_ > 0 ? int64_t{capacity_} * 2 : 16;
        if (bigger > kCellQueueMaxCapacity) return false;
        int32_t* grown = Allocate(static_cast<int32_t>(bigger));
        if (grown == nullptr) return false;
        for (int32_t i = 0; i < size_; ++i) grown[i] = items_[(head_ + i) % capacity_];
        DibFreeBlock(items_);
        items_ = grown;
        head_ = 0;
        capacity_ = static_cast<int32_t>(bigger);
        return true;
    }

    static int32_t* Allocate(int32_t capacity) {
        return reinterpret_cast<int32_t*>(DibAllocBlock(sizeof(int32_t) * static_cast<size_t>(capacity), false));
    }

    int32_t* items_ = nullptr;
    int32_t capacity_ = 0;
    int32_t head_ = 0;
    int32_t size_ = 0;
};
