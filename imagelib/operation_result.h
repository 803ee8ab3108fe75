#pragma once
// The new block a whole-image operation writes its result into.

#include <cstdint>
#include <cstdlib>

#include "imagelib/packed_dib.h"

// A new block as DibCreate makes it (depthOrCount and flags as there), with
// its descriptor in *target; null, with nothing left allocated, when the
// block cannot be made. The caller owns the block.
inline PackedDib* CreateResultBlock(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags,
                                    DibInfo* target) {
    PackedDib* result = DibCreate(width, height, depthOrCount, flags);
    if (result != nullptr && DibGetInfo(result, target)) return result;
    DibFreeBlock(result);
    return nullptr;
}

// A new width x height block of the colours of image (whose descriptor is
// source), colour table included; null as above.
inline PackedDib* CreateResultLike(PackedDib* image, const DibInfo& source, int32_t width, int32_t height,
                                   DibInfo* target) {
    PackedDib* result = CreateResultBlock(width, height, source.colours, kDibCreateColourCount, target);
    if (result != nullptr) DibCopyPalette(result, image);
    return result;
}
