#pragma once
// Reading back every pixel of a block a reader has accepted, so that a block
// whose header, colour table and contents disagree shows up under the
// sanitizers. The fuzz targets share it.

#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

// Reads image row by row; traps when the block's own header does not read,
// or when requiredBitCount is not 0 and the block has another depth.
inline void ReadEveryPixel(PackedDib* image, int32_t requiredBitCount = 0) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) __builtin_trap();
    if (requiredBitCount != 0 && info.bitCount != requiredBitCount) __builtin_trap();
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
    }
}
