#pragma once
// Byte-for-byte comparison of two packed bitmaps.

#include <cstddef>
#include <cstring>

#include "imagelib/packed_dib.h"

// True when both blocks parse and hold the same bytes.
inline bool SameBlock(PackedDib* a, PackedDib* b) {
    DibInfo infoA;
    DibInfo infoB;
    if (DibGetInfo(a, &infoA) == 0 || DibGetInfo(b, &infoB) == 0) return false;
    if (infoA.blockSize != infoB.blockSize) return false;
    return std::memcmp(a, b, static_cast<size_t>(infoA.blockSize)) == 0;
}
