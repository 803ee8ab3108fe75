#pragma once
// A stand-in for the realloc and free a ClipboardBytes has its block
// through, keeping account of every block it hands out and gets back: the
// bytes held at once, their peak and the sizes asked for. realloc counts as
// moving a block, not as holding two, which is what glibc does for a large
// one; a block had anew and copied shows both. A block over a chosen size
// cannot be had, as when memory runs out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

class CountingResize {
public:
    // Counts from now until it goes; blocks of more than most bytes cannot
    // be had. One counts at a time.
    explicit CountingResize(size_t most = SIZE_MAX) : most_(most) { current_ = this; }
    ~CountingResize() { current_ = nullptr; }
    CountingResize(const CountingResize&) = delete;
    CountingResize& operator=(const CountingResize&) = delete;

    // A ClipboardBytes::Resize.
    static void* Resize(void* block, size_t size) {
        CountingResize* counting = current_;
        if (size == 0) {
            if (counting != nullptr) counting->Forget(block);
            std::free(block);
            return nullptr;
        }
        if (counting == nullptr) return std::realloc(block, size);
        counting->asked_.push_back(size);
        if (size > counting->most_) return nullptr;
        // The old block's entry goes before realloc, which may free it.
        const size_t before = counting->Forget(block);
        void* grown = std::realloc(block, size);
        if (grown == nullptr) {
            if (block != nullptr) counting->Hold(block, before);
            return nullptr;
        }
        counting->Hold(grown, size);
        return grown;
    }

    // The bytes of the blocks held now.
    size_t Live() const { return live_; }
    // The most bytes held at once.
    size_t Peak() const { return peak_; }
    // The size of every block asked for, in order, those refused included.
    const std::vector<size_t>& Asked() const { return asked_; }

private:
    // Takes block out of the count; the bytes it held.
    size_t Forget(void* block) {
        const auto held = blocks_.find(block);
        if (held == blocks_.end()) return 0;
        const size_t size = held->second;
        live_ -= size;
        blocks_.erase(held);
        return size;
    }
    void Hold(void* block, size_t size) {
        blocks_[block] = size;
        live_ += size;
        peak_ = std::max(peak_, live_);
    }

    static inline CountingResize* current_ = nullptr;
    size_t most_;
    std::map<void*, size_t> blocks_;
    size_t live_ = 0;
    size_t peak_ = 0;
    std::vector<size_t> asked_;
};
