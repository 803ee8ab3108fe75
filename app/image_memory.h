#pragma once
// A command's image that cannot be had for want of memory, told apart from
// one the operation does not give. The image library answers both with
// nullptr; only the first has had an image block refused on the way.

#include <cstdint>
#include <new>

#include "imagelib/packed_dib.h"

// Watches the image blocks refused on the calling thread from its making on.
class ImageMemoryWatch {
public:
    ImageMemoryWatch() : failures_(DibAllocFailures()) {}
    // Whether a block was refused since.
    bool RanOut() const { return DibAllocFailures() != failures_; }
    // std::bad_alloc when a block was refused since.
    void ThrowIfRanOut() const {
        if (RanOut()) throw std::bad_alloc();
    }

private:
    uint32_t failures_;
};

// The image make() returns (a new block the caller owns, or nullptr when
// the operation gives none); std::bad_alloc when it returned nullptr because
// an image block could not be had.
template <typename Make>
PackedDib* MakeImageOrThrow(Make&& make) {
    const ImageMemoryWatch watch;
    PackedDib* image = make();
    if (image == nullptr) watch.ThrowIfRanOut();
    return image;
}
