#pragma once
// The fuzz targets' own side limit. A few bytes can declare an image of
// 8192 x 8192, every pixel of which the readers then decode (zeros past the
// end of the input) under the sanitizers: tens of milliseconds an input
// instead of microseconds. The targets skip inputs that declare more than
// this side; the readers' own limits are unchanged and tested elsewhere.

#include <cstddef>
#include <cstdint>

#include "codecs/bmp_format.h"
#include "imagelib/packed_dib.h"

constexpr int64_t kFuzzMaxSide = 512;

// True when any frame header (an SOFn marker anywhere: the library skips
// bytes between markers) declares a width or height above kFuzzMaxSide.
inline bool JpegDeclaresTooLarge(const uint8_t* data, size_t size) {
    for (size_t at = 0; at + 9 <= size; ++at) {
        if (data[at] != 0xFF) continue;
        const uint8_t marker = data[at + 1];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) continue;
        const int64_t height = int64_t{data[at + 5]} << 8 | data[at + 6];
        const int64_t width = int64_t{data[at + 7]} << 8 | data[at + 8];
        if (width > kFuzzMaxSide || height > kFuzzMaxSide) return true;
    }
    return false;
}

// True when a TIM image's pixel block declares more than kFuzzMaxSide
// 16-bit units across or rows down.
inline bool TimDeclaresTooLarge(const uint8_t* data, size_t size) {
    constexpr size_t kLookupLengthAt = 8;
    if (size < kLookupLengthAt + 4) return false;
    const uint64_t lookup = uint64_t{data[8]} | uint64_t{data[9]} << 8 | uint64_t{data[10]} << 16 |
                            uint64_t{data[11]} << 24;
    const uint64_t pixelHeader = kLookupLengthAt + lookup;
    if (pixelHeader + 12 > size) return false;
    const int64_t units = int64_t{data[pixelHeader + 8]} | int64_t{data[pixelHeader + 9]} << 8;
    const int64_t height = int64_t{data[pixelHeader + 10]} | int64_t{data[pixelHeader + 11]} << 8;
    return units > kFuzzMaxSide || height > kFuzzMaxSide;
}

// True when a BMP's bitmap header, where the reader finds it (at the start
// of a bare DIB, else after the file header), declares more than
// kFuzzMaxSide pixels across or rows down: a run-length stream of a few
// bytes may declare 8192 x 8192.
inline bool BmpDeclaresTooLarge(const uint8_t* data, size_t size) {
    const auto le16 = [data](size_t at) { return int64_t{data[at]} | int64_t{data[at + 1]} << 8; };
    const auto le32 = [data](size_t at) {
        return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
               uint32_t{data[at + 3]} << 24;
    };
    if (size < 4) return false;
    const bool bare = le32(0) == kCoreHeaderSize || le32(0) == kInfoHeaderSize;
    const size_t header = bare ? 0 : kBmpFileHeaderSize;
    if (size < header + 12) return false;
    int64_t width = 0;
    int64_t height = 0;
    if (le32(header) == kCoreHeaderSize) {
        width = le16(header + 4);
        height = le16(header + 6);
    } else {
        width = static_cast<int32_t>(le32(header + 4));
        height = static_cast<int32_t>(le32(header + 8));
    }
    return width > kFuzzMaxSide || height > kFuzzMaxSide || -height > kFuzzMaxSide;
}
