#include "imagelib/dib_flip.h"

#include <algorithm>
#include <cstring>

#include "imagelib/operation_runs.h"
#include "imagelib/pixel_run_addressing.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// A new block with the header and colour table of image and no rows yet.
PackedDib* CreateFlipResult(PackedDib* image, const DibInfo& source, DibInfo* target) {
    PackedDib* result = DibAllocBlock(static_cast<size_t>(source.blockSize) + kDibSpareBytes, false);
    if (result == nullptr) return nullptr;
    std::memcpy(result, image, static_cast<size_t>(source.bitsOffset));
    if (DibGetInfo(result, target)) return result;
    DibFreeBlock(result);
    return nullptr;
}

// Depths whose pixels read into records and store back as the same bytes,
// so that whole rows can be moved as bytes.
bool StoresBytesAsRead(int32_t bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// The pixel bits of from over those of to, and the rest of the row (its
// padding) from own, the source row at the same place.
void CopyRowPixels(uint8_t* to, const uint8_t* from, const uint8_t* own, const DibInfo& info) {
    const int64_t bits = int64_t{info.width} * info.bitCount;
    size_t done = static_cast<size_t>(bits / 8);
    std::memcpy(to, from, done);
    const int32_t rest = static_cast<int32_t>(bits % 8);
    if (rest != 0) {
        const uint8_t high = static_cast<uint8_t>(0xFF << (8 - rest));
        to[done] = static_cast<uint8_t>((from[done] & high) | (own[done] & ~high));
        ++done;
    }
    std::memcpy(to + done, own + done, static_cast<size_t>(info.stride) - done);
}

template <int Bytes>
void ReverseRowPixels(uint8_t* to, const uint8_t* from, const DibInfo& info) {
    const uint8_t* p = from + static_cast<int64_t>(info.width - 1) * Bytes;
    for (int32_t x = 0; x < info.width; ++x, to += Bytes, p -= Bytes) std::memcpy(to, p, Bytes);
    const size_t done = static_cast<size_t>(info.width) * Bytes;
    std::memcpy(to, from + done, static_cast<size_t>(info.stride) - done);
}

// Row y of a whole-width flip, written once straight from the source bytes;
// false for a depth that needs the records.
bool FlipWholeRow(const DibInfo& source, const DibInfo& target, int32_t y, int32_t mirrorY, bool vertical) {
    uint8_t* to = RowAddress(target, y);
    const uint8_t* own = RowAddress(source, y);
    if (vertical) {
        if (!StoresBytesAsRead(source.bitCount)) return false;
        CopyRowPixels(to, RowAddress(source, mirrorY), own, source);
        return true;
    }
    switch (source.bitCount) {
        case 8: ReverseRowPixels<1>(to, own, source); return true;
        case 24: ReverseRowPixels<3>(to, own, source); return true;
        case 32: ReverseRowPixels<4>(to, own, source); return true;
        default: return false;
    }
}

// The pixel bits of rows a and b exchanged; each row keeps its own padding.
void SwapRowPixels(uint8_t* a, uint8_t* b, const DibInfo& info) {
    const int64_t bits = int64_t{info.width} * info.bitCount;
    const size_t whole = static_cast<size_t>(bits / 8);
    std::swap_ranges(a, a + whole, b);
    const int32_t rest = static_cast<int32_t>(bits % 8);
    if (rest != 0) {
        const uint8_t high = static_cast<uint8_t>(0xFF << (8 - rest));
        const uint8_t fromA = a[whole] & high;
        a[whole] = static_cast<uint8_t>((b[whole] & high) | (a[whole] & ~high));
        b[whole] = static_cast<uint8_t>(fromA | (b[whole] & ~high));
    }
}

template <int Bytes>
void ReverseRowInPlace(uint8_t* row, int32_t width) {
    uint8_t* left = row;
    uint8_t* right = row + static_cast<int64_t>(width - 1) * Bytes;
    for (; left < right; left += Bytes, right -= Bytes) {
        uint8_t held[Bytes];
        std::memcpy(held, left, Bytes);
        std::memcpy(left, right, Bytes);
        std::memcpy(right, held, Bytes);
    }
}

// Row y of a whole-width flip in place, as bytes (for a vertical flip, row y
// and its mirror at once); false for a depth that needs the records.
bool FlipWholeRowInPlace(const DibInfo& info, int32_t y, int32_t mirrorY, bool vertical) {
    if (vertical) {
        if (!StoresBytesAsRead(info.bitCount)) return false;
        if (mirrorY != y) SwapRowPixels(RowAddress(info, y), RowAddress(info, mirrorY), info);
        return true;
    }
    switch (info.bitCount) {
        case 8: ReverseRowInPlace<1>(RowAddress(info, y), info.width); return true;
        case 24: ReverseRowInPlace<3>(RowAddress(info, y), info.width); return true;
        case 32: ReverseRowInPlace<4>(RowAddress(info, y), info.width); return true;
        default: return false;
    }
}

}  // namespace

PackedDib* DibFlip(PackedDib* image, const int32_t* rect, int32_t vertical) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    DibInfo target;
    PackedDib* result = CreateFlipResult(image, source, &target);
    if (result == nullptr) return nullptr;
    DibArea area;
    DibSetArea(image, &area, rect);

    // A row is written once: copied, or mirrored whole from the source bytes,
    // or else copied and then the flipped part stored over it.
    DibPixel* run = OperationRun(0);
    const int32_t word = DibRunWord(area.width, 1);
    const bool wholeRows = area.left == 0 && area.right == source.width;
    const size_t stride = static_cast<size_t>(source.stride);
    for (int32_t y = 0; y < source.height; ++y) {
        if (y < area.top || y >= area.bottom) std::memcpy(RowAddress(target, y), RowAddress(source, y), stride);
    }
    ProgressBegin(area.height);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const int32_t mirrorY = area.top + area.bottom - 1 - y;
        if (!wholeRows || !FlipWholeRow(source, target, y, mirrorY, vertical != 0)) {
            std::memcpy(RowAddress(target, y), RowAddress(source, y), stride);
            if (vertical) {
                DibReadPixels(&source, area.left, mirrorY, word, kRunRect, run);
            } else {
                DibReadPixels(&source, area.left, y, word, kRunRect, run);
                std::reverse(run, run + area.width);
            }
            DibWritePixels(&target, area.left, y, word, kRunRect, run);
        }
        ProgressTick();
    }
    ProgressEnd();
    return result;
}

int32_t DibFlipInPlace(PackedDib* image, const int32_t* rect, int32_t vertical) {
    DibInfo info;
    if (!DibGetInfo(image, &info) || WorkBuffer() == nullptr) return 0;
    DibArea area;
    DibSetArea(image, &area, rect);

    // Each row is read whole before anything is stored over it, so the
    // result is DibFlip's: a vertical flip takes a row and its mirror
    // together (the middle row of an odd count is stored back onto itself,
    // as DibFlip stores it), a horizontal one a row at a time.
    DibPixel* run = OperationRun(0);
    DibPixel* mirrorRun = OperationRun(1);
    const int32_t word = DibRunWord(area.width, 1);
    const bool wholeRows = area.left == 0 && area.right == info.width;
    ProgressBegin(area.height);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const int32_t mirrorY = area.top + area.bottom - 1 - y;
        const bool done = vertical && mirrorY < y;  // swapped with its mirror already
        if (!done && (!wholeRows || !FlipWholeRowInPlace(info, y, mirrorY, vertical != 0))) {
            DibReadPixels(&info, area.left, y, word, kRunRect, run);
            if (vertical) {
                DibReadPixels(&info, area.left, mirrorY, word, kRunRect, mirrorRun);
                DibWritePixels(&info, area.left, y, word, kRunRect, mirrorRun);
                if (mirrorY != y) DibWritePixels(&info, area.left, mirrorY, word, kRunRect, run);
            } else {
                std::reverse(run, run + area.width);
                DibWritePixels(&info, area.left, y, word, kRunRect, run);
            }
        }
        ProgressTick();
    }
    ProgressEnd();
    return 1;
}
