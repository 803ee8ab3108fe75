#pragma once
// The bookkeeping of the blocks DibFreeBlock keeps for reuse (see
// imagelib/packed_dib.h): which released blocks stay, and which one a
// request gets. It never allocates or frees; its owner does, and locks.

#include <cstddef>
#include <cstdint>

class BlockKeeper {
public:
    static constexpr int32_t kMostBlocks = 8;

    // At most count blocks (up to kMostBlocks) and maxBytes in all; blocks
    // under minBytes are not kept.
    BlockKeeper(int32_t count, size_t maxBytes, size_t minBytes);

    // The smallest kept block of at least bytes and at most twice as many,
    // taken out of the list; nullptr when none fits or bytes is under the
    // least kept size.
    void* Take(size_t bytes);

    // Keeps block of capacity usable bytes. The blocks that must go, this
    // one among them when it is not kept, are written to dropped (room for
    // kMostBlocks + 1); returns their count.
    int32_t Keep(void* block, size_t capacity, void** dropped);

    // Empties the list into dropped (room for kMostBlocks); returns the count.
    int32_t TakeAll(void** dropped);

    size_t Bytes() const { return bytes_; }
    int32_t Count() const { return count_; }

private:
    struct Kept {
        void* block;
        size_t capacity;
    };
    void RemoveAt(int32_t i);

    int32_t most_;
    size_t maxBytes_;
    size_t minBytes_;
    Kept kept_[kMostBlocks + 1] = {};  // one over while a release settles
    int32_t count_ = 0;
    size_t bytes_ = 0;
};
