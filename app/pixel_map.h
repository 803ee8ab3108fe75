#pragma once
// New images made pixel by pixel from another: the rows of image, read as
// pixels, changed one by one and written into a new block.

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

// A new image of image's size and bitCount whose pixels are image's pixels
// after change(pixel), or change(pixel, x, y) with the pixel's column and
// its row as DibReadPixels counts rows. nullptr when image does not read or
// the new block cannot be made; the caller owns the result.
template <typename Change>
PackedDib* MapPixels(PackedDib* image, int32_t bitCount, Change change) {
    DibInfo source{};
    if (image == nullptr || DibGetInfo(image, &source) == 0) return nullptr;
    PackedDib* result = DibCreate(source.width, source.height, bitCount, kDibCreateFillZero);
    DibInfo target{};
    if (result == nullptr || DibGetInfo(result, &target) == 0) {
        DibFreeBlock(result);
        return nullptr;
    }
    std::vector<DibPixel> row(static_cast<size_t>(source.width));
    const int32_t word = DibRunWord(source.width, 1);
    for (int32_t y = 0; y < source.height; ++y) {
        DibReadPixels(&source, 0, y, word, kRunRect, row.data());
        for (int32_t x = 0; x < source.width; ++x) {
            if constexpr (std::is_invocable_v<Change, DibPixel&, int32_t, int32_t>) {
                change(row[static_cast<size_t>(x)], x, y);
            } else {
                change(row[static_cast<size_t>(x)]);
            }
        }
        DibWritePixels(&target, 0, y, word, kRunRect, row.data());
    }
    return result;
}
