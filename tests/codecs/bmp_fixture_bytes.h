#pragma once
// Small bitmap files written byte by byte for the BMP tests.

#include <cstdint>
#include <string>
#include <vector>

#include "imagelib/packed_dib.h"
#include "tests/codecs/little_endian_bytes.h"

struct BmpFixture {
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t clrUsed = 0;
    std::vector<uint8_t> table;   // colour table bytes as stored (masks first)
    std::vector<uint8_t> pixels;  // pixel data as stored
    int32_t gap = 0;              // bytes between the table and the pixel data
    bool bare = false;            // no 14-byte file header
};

inline std::vector<uint8_t> BuildBmp(const BmpFixture& f) {
    std::vector<uint8_t> header;
    PutLe(header, f.headerSize, 4);
    if (f.headerSize == 12) {
        PutLe(header, static_cast<uint32_t>(f.width), 2);
        PutLe(header, static_cast<uint32_t>(f.height), 2);
        PutLe(header, f.planes, 2);
        PutLe(header, f.bitCount, 2);
    } else {
        PutLe(header, static_cast<uint32_t>(f.width), 4);
        PutLe(header, static_cast<uint32_t>(f.height), 4);
        PutLe(header, f.planes, 2);
        PutLe(header, f.bitCount, 2);
        PutLe(header, f.compression, 4);
        PutLe(header, f.sizeImage, 4);
        PutLe(header, 0, 4);
        PutLe(header, 0, 4);
        PutLe(header, f.clrUsed, 4);
        PutLe(header, 0, 4);
        header.resize(f.headerSize, 0);
    }
    std::vector<uint8_t> out;
    const uint32_t bitsOffset =
        static_cast<uint32_t>((f.bare ? 0 : 14) + header.size() + f.table.size() + f.gap);
    if (!f.bare) {
        PutLe(out, 0x4D42, 2);
        PutLe(out, static_cast<uint32_t>(bitsOffset + f.pixels.size()), 4);
        PutLe(out, 0, 4);
        PutLe(out, bitsOffset, 4);
    }
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), f.table.begin(), f.table.end());
    out.insert(out.end(), static_cast<size_t>(f.gap), 0xEE);
    out.insert(out.end(), f.pixels.begin(), f.pixels.end());
    return out;
}

// A grey ramp table of count 4-byte entries: entry i = (i, i, i).
inline std::vector<uint8_t> GreyTable(int32_t count) {
    std::vector<uint8_t> table;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t v = static_cast<uint8_t>(i);
        table.insert(table.end(), {v, v, v, 0});
    }
    return table;
}

// The stored byte of an 8-bit image at (x, y), y counted from the top.
inline uint8_t IndexAt(const DibInfo& info, int32_t x, int32_t y) {
    const int32_t row = info.topDown != 0 ? y : info.height - 1 - y;
    return info.bits[static_cast<int64_t>(row) * info.stride + x];
}
