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
