/*
 * Reads, writes and copies colour-table entries of a packed bitmap as 4-byte red, green, blue,
 * reserved records, swapping them from the table's blue, green, red order. Each call parses the
 * block with DibGetInfo and touches only indices 0 to paletteEntries - 1.
 */
#include <cstring>

#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"

namespace {

// DibCopyPalette moves this many entries whatever the two tables hold.
constexpr int32_t kCopiedEntries = 256;
constexpr int32_t kRgbaBytes = 4;

}  // namespace

// Indices outside the table come back as four zero bytes and are not counted: start -2, count 4 on
// a 3-entry table zeroes records 0 and 1, copies entries 0 and 1, and returns 2.
int32_t DibGetPalette(PackedDib* block, int32_t start, int32_t count, uint8_t* rgba) {
    DibInfo info;
    if (count <= 0 || rgba == nullptr || !DibGetInfo(block, &info)) return 0;
    int32_t inside = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* out = rgba + static_cast<int64_t>(i) * kRgbaBytes;
        const int64_t index = int64_t{start} + i;
        if (index < 0 || index >= info.paletteEntries) {
            std::memset(out, 0, kRgbaBytes);
            continue;
        }
        const uint8_t* entry = info.colourTable + index * info.entrySize;
        out[0] = entry[2];
        out[1] = entry[1];
        out[2] = entry[0];
        out[3] = info.entrySize == 4 ? entry[3] : 0;
        ++inside;
    }
    return inside;
}

int32_t DibSetPalette(PackedDib* block, int32_t start, int32_t count, const uint8_t* rgba) {
    DibInfo info;
    if (count <= 0 || rgba == nullptr || !DibGetInfo(block, &info)) return 0;
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t index = int64_t{start} + i;
        if (index < 0 || index >= info.paletteEntries) continue;
        const uint8_t* in = rgba + static_cast<int64_t>(i) * kRgbaBytes;
        uint8_t* entry = info.colourTable + index * info.entrySize;
        entry[0] = in[2];
        entry[1] = in[1];
        entry[2] = in[0];
        if (info.entrySize == 4) entry[3] = in[3];
        ++written;
    }
    return written;
}

int32_t DibCopyPalette(PackedDib* destination, PackedDib* source) {
    DibInfo info;
    // Both blocks must parse; info only serves this check, the second call overwriting the first.
    if (!DibGetInfo(destination, &info) || !DibGetInfo(source, &info)) return 0;
    // Without a work buffer the entries pass through the stack instead.
    uint8_t local[kCopiedEntries * kRgbaBytes];
    uint8_t* entries = WorkBuffer() != nullptr ? WorkBufferPaletteScratch() : local;
    // Source entries past its table arrive as zeros, so destination entries beyond the source's
    // count become black; the result counts destination entries written, up to 256.
    DibGetPalette(source, 0, kCopiedEntries, entries);
    return DibSetPalette(destination, 0, kCopiedEntries, entries);
}
