#pragma once
// A command's image that cannot be had for want of memory, told apart from
// one the operation does not give. The image library answers both with
// nullptr; only the first has had an image block refused on the way.

#include <cstdint>
#include <new>

#include "imagelib/packed_dib.h"

// The image make() returns (a new block the caller owns, or nullptr when
// the operation gives none); std::bad_alloc when it returned nullptr because
// an image block could not be had.
template <typename Make>
PackedDib* MakeImageOrThrow(Make&& make) {
    const uint32_t failures = DibAllocFailures();
    PackedDib* image = make();
    if (image == nullptr && DibAllocFailures() != failures) throw std::bad_alloc();
    return image;
}
