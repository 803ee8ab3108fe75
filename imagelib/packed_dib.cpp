/*
 * Parses, creates, copies and converts packed bitmaps: a header, then a colour table or mask
 * words, then pixel rows, all in one block. DibCheckHeader turns either header form into a
 * BitmapInfoHeader and checks its limits. DibGetInfo builds on it to work out the block's layout:
 * table size, stride, offsets, masks and shifts. DibCreate and DibCreateHeader write headers and
 * check them through DibGetInfo. DibDuplicate copies bytes or converts through DibConvertCopy,
 * which moves rows as pixel records in the work buffer.
 */
#include "imagelib/packed_dib.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

// Little-endian reads from bytes, independent of host order and alignment.
uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t LoadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool IsValidBitCount(uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Run-length codes are allowed only at their own depth, and bit fields only at 16 and 32 bits.
bool IsCompressionAllowed(uint32_t compression, uint32_t bits) {
    switch (compression) {
        case kBiRgb: return true;
        case kBiRle8: return bits == 8;
        case kBiRle4: return bits == 4;
        case kBiBitfields: return bits == 16 || bits == 32;
        default: return false;
    }
}

// Version 4 and 5 headers carry their masks inside the header and use
// 4-byte table entries; every other size except 40 keeps the 3-byte layout
// with the masks after the header.
bool HasInHeaderMasks(uint32_t headerSize) {
    return headerSize == kV4HeaderSize || headerSize == kV5HeaderSize;
}

// Rows are padded to whole 32-bit words. Width 3 at 24 bits gives (72 + 31) / 8 = 12, already a
// multiple of 4.
int32_t StrideOf(int32_t width, int32_t bits) {
    return ((width * bits + 31) / 8) & ~3;
}

// Colour count to bit count, as DibCreate chooses it.
int32_t BitCountForColours(int32_t colours) {
    // Only exactly 0x8000 gives 16 bits. For example, 257 colours give 24 bits, and 0 or a
    // negative count gives 32.
    if (colours <= 0) return 32;
    if (colours <= 2) return 1;
    if (colours <= 16) return 4;
    if (colours <= 256) return 8;
    if (colours == 0x8000) return 16;
    if (colours <= 0x1000000) return 24;
    return 32;
}

// The header DibCreate writes, in header (kInfoHeaderSize bytes, cleared
// first), and its layout; false for a size outside the limits.
bool BuildCreatedHeader(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags, uint8_t* header,
                        DibInfo* layout) {
    if (width < 1 || width > kDibMaxSide || height < 1 || height > kDibMaxSide) return false;
    int32_t colours = depthOrCount;
    if ((flags & kDibCreateColourCount) == 0) {
        // A depth becomes 2^depth colours: 8 gives 256 and so 8 bits, 15 gives 0x8000 and so 16
        // bits, 16 gives 65536 and so 24 bits. 32 or an out-of-range depth gives 0 and so 32 bits.
        colours = (depthOrCount >= 0 && depthOrCount <= 24) ? (1 << depthOrCount) : 0;
    }
    const int32_t bits = BitCountForColours(colours);
    const int32_t stride = StrideOf(width, bits);

    std::memset(header, 0, kInfoHeaderSize);
    // A core header has 16-bit sizes and no colour count, so DibGetInfo gives it the full 2^bits
    // table of 3-byte entries.
    if (flags & kDibCreateCoreHeader) {
        BitmapCoreHeader core{};
        core.size = kCoreHeaderSize;
        core.width = static_cast<uint16_t>(width);
        core.height = static_cast<uint16_t>(height);
        core.planes = 1;
        core.bitCount = static_cast<uint16_t>(bits);
        std::memcpy(header, &core, sizeof(core));
    } else {
        BitmapInfoHeader info{};
        info.size = kInfoHeaderSize;
        info.width = width;
        // A negative height marks rows stored top first.
        info.height = (flags & kDibCreateTopDown) ? -height : height;
        info.planes = 1;
        info.bitCount = static_cast<uint16_t>(bits);
        if (flags & kDibCreateRleHeader) {
            // The run-length flag only changes compression at 4 or 8 bits.
            info.compression = bits == 4 ? kBiRle4 : bits == 8 ? kBiRle8 : kBiRgb;
        }
        info.sizeImage = static_cast<uint32_t>(stride * height);
        // DibGetInfo sizes the table from this count. For example, 100 colours give 8 bits and a
        // table of 100 entries.
        info.clrUsed = bits <= 8 ? static_cast<uint32_t>(colours) : 0;
        std::memcpy(header, &info, sizeof(info));
    }
    // Parsing the new header gives a layout that always matches what later parsing of the block
    // derives.
    return DibGetInfo(header, layout) != 0;
}

}  // namespace

int32_t DibCheckHeader(const void* header, BitmapInfoHeader* out) {
    if (out == nullptr) return 0;
    std::memset(out, 0, sizeof(*out));
    if (header == nullptr) return 0;
    const uint8_t* raw = static_cast<const uint8_t*>(header);
    const uint32_t size = LoadU32(raw);
    // The core header's fields are 16-bit, at fixed offsets; it has no compression field, so plain
    // RGB is assumed.
    if (size == kCoreHeaderSize) {
        out->size = kCoreHeaderSize;
        out->width = LoadU16(raw + 4);
        out->height = LoadU16(raw + 6);
        out->planes = LoadU16(raw + 8);
        out->bitCount = LoadU16(raw + 10);
        out->compression = kBiRgb;
    } else {
        // Any other size copies at most 40 bytes; the fields a shorter header lacks stay zero from
        // the clear above, and size keeps the real value.
        std::memcpy(out, raw, size < kInfoHeaderSize ? size : kInfoHeaderSize);
        out->size = size;
    }
    // Taken in 64 bits so that negating INT32_MIN stays defined.
    const int64_t absHeight = out->height < 0 ? -static_cast<int64_t>(out->height) : out->height;
    if (out->width < 1 || out->width > kDibMaxSide) return 0;
    if (absHeight < 1 || absHeight > kDibMaxSide) return 0;
    if (out->planes != 1) return 0;
    if (!IsValidBitCount(out->bitCount)) return 0;
    if (!IsCompressionAllowed(out->compression, out->bitCount)) return 0;
    return 1;
}

// Counts the set bits and finds the lowest. A channel of up to 8 bits is moved to bit 0 and then
// up to fill eight bits. A wider one keeps its top 8 bits: mask 0xFFC00 gives right 12. A zero
// mask gives left 8 and right 0, so the channel reads 0.
void DibMaskShift(uint32_t mask, int32_t* leftShift, int32_t* rightShift) {
    int32_t count = 0;
    int32_t lowest = 0;
    bool found = false;
    for (int32_t bit = 0; bit < 32; ++bit) {
        if ((mask >> bit) & 1u) {
            if (!found) lowest = bit;
            found = true;
            ++count;
        }
    }
    if (count <= 8) {
        if (leftShift) *leftShift = 8 - count;
        if (rightShift) *rightShift = lowest;
    } else {
        if (leftShift) *leftShift = 0;
        if (rightShift) *rightShift = lowest + count - 8;
    }
}

int32_t DibGetInfo(PackedDib* block, DibInfo* info) {
    if (info == nullptr) return 0;
    std::memset(info, 0, sizeof(*info));
    BitmapInfoHeader h;
    if (block == nullptr || !DibCheckHeader(block, &h)) return 0;
    // Sizes come from the file: the header size and colours-used are 32-bit
    // unsigned, so the layout is worked out in 64 bits and refused when it
    // does not fit the 32-bit fields.
    const int64_t headerSize = h.size;
    const int32_t bits = h.bitCount;
    const bool paletted = bits <= 8;
    const bool inHeaderMasks = HasInHeaderMasks(h.size);
    int64_t tableEntries = 0;
    if (paletted) {
        const int64_t full = int64_t{1} << bits;
        // A paletted table uses clrUsed when it is 1..2^bits, otherwise the full table; 8 bits
        // with clrUsed 0 gives 256 entries.
        tableEntries = (h.clrUsed >= 1 && h.clrUsed <= full) ? h.clrUsed : full;
    } else if (h.compression == kBiBitfields) {
        // Masks stored after a short header count as three table entries; masks inside the header
        // count as none.
        tableEntries = int64_t{h.clrUsed} + (inHeaderMasks ? 0 : 3);
    }
    const int64_t entrySize = (h.size == kInfoHeaderSize || inHeaderMasks) ? 4 : 3;
    const int32_t width = h.width;
    const int32_t height = h.height < 0 ? -h.height : h.height;
    const int32_t stride = StrideOf(width, bits);
    const int64_t imageSize = int64_t{stride} * height;
    const int64_t bitsOffset = headerSize + tableEntries * entrySize;
    const int64_t blockSize = bitsOffset + imageSize;
    if (blockSize > std::numeric_limits<int32_t>::max()) return 0;

    info->width = width;
    info->height = height;
    info->bitCount = bits;
    info->tableEntries = static_cast<int32_t>(tableEntries);
    info->paletted = paletted ? 1 : 0;
    info->paletteEntries = paletted ? info->tableEntries : 0;
    if (paletted) {
        info->colours = info->tableEntries;
    } else if (bits == 32) {
        info->colours = -1;
    } else {
        info->colours = 1 << bits;
    }
    info->topDown = h.height < 0 ? 1 : 0;
    // Set for every size but 40, the version 4 and 5 headers included.
    info->coreHeader = h.size != kInfoHeaderSize ? 1 : 0;
    info->runLength = (h.compression == kBiRle8 || h.compression == kBiRle4) ? 1 : 0;
    info->compression = static_cast<int32_t>(h.compression);
    info->entrySize = static_cast<int32_t>(entrySize);
    info->blockSize = static_cast<int32_t>(blockSize);
    info->headerSize = static_cast<int32_t>(headerSize);
    info->imageSize = static_cast<int32_t>(imageSize);
    info->bitsOffset = static_cast<int32_t>(bitsOffset);
    info->stride = stride;
    info->indexMask = paletted ? (1 << bits) - 1 : 0;
    if (bits == 16 || bits == 32) {
        if (h.compression == kBiBitfields) {
            // Mask words come from inside a version 4 or 5 header, otherwise from just after the
            // header.
            const uint8_t* maskWords = block + (inHeaderMasks ? kHeaderMasksOffset : h.size);
            for (int32_t c = 0; c < 3; ++c) info->masks[c] = LoadU32(maskWords + 4 * c);
        } else if (bits == 16) {
            // Without bit fields, 16 bits default to 5-5-5 masks and 32 bits to 8-8-8 masks.
            info->masks[0] = 0x7C00;
            info->masks[1] = 0x03E0;
            info->masks[2] = 0x001F;
        } else {
            info->masks[0] = 0xFF0000;
            info->masks[1] = 0x00FF00;
            info->masks[2] = 0x0000FF;
        }
        for (int32_t c = 0; c < 3; ++c) DibMaskShift(info->masks[c], &info->leftShift[c], &info->rightShift[c]);
    }
    // Pointers index into the block itself; clipping covers the whole image and the remaining
    // fields are reset.
    info->header = block;
    info->colourTable = block + headerSize;
    info->bits = block + bitsOffset;
    info->markMap = nullptr;
    info->recordStep = 1;
    info->skipCount = 0;
    info->screenCombine = 0;
    info->keepAlpha = 0;
    info->clipLeft = 0;
    info->clipTop = 0;
    info->clipRight = width;
    info->clipBottom = height;
    return 1;
}

PackedDib* DibCreate(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags, PackedDib* block) {
    uint8_t header[kInfoHeaderSize];
    DibInfo layout;
    if (!BuildCreatedHeader(width, height, depthOrCount, flags, header, &layout)) return nullptr;

    // A caller's block is filled only up to the block size; a new block also gets the spare bytes.
    size_t fillBytes = static_cast<size_t>(layout.blockSize);
    if (block == nullptr) {
        // Zeroed, so row padding never carries stale memory into a saved file.
        fillBytes += kDibSpareBytes;
        block = DibAllocBlock(fillBytes, true);
        if (block == nullptr) return nullptr;
    }
    // Filling comes before the header copy, so the header survives either fill.
    if (flags & kDibCreateFillZero) std::memset(block, 0, fillBytes);
    if (flags & kDibCreateFillWhite) std::memset(block, 255, fillBytes);
    std::memcpy(block, header, static_cast<size_t>(layout.headerSize));
    // The colour table is cleared even after a white fill, so every entry starts at zero.
    if (layout.paletted) {
        std::memset(block + layout.headerSize, 0,
                    static_cast<size_t>(layout.tableEntries) * static_cast<size_t>(layout.entrySize));
    }
    return block;
}

int32_t DibCreateHeader(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags, uint8_t* out) {
    uint8_t header[kInfoHeaderSize];
    DibInfo layout;
    if (out == nullptr || !BuildCreatedHeader(width, height, depthOrCount, flags, header, &layout)) return 0;
    std::memcpy(out, header, static_cast<size_t>(layout.headerSize));
    // The table or mask area after the header is zeroed too. The return value is the byte count
    // written, where the pixel rows would start, so out must hold that many bytes.
    std::memset(out + layout.headerSize, 0, static_cast<size_t>(layout.bitsOffset - layout.headerSize));
    return layout.bitsOffset;
}

bool DibDuplicateConverts(const DibInfo& info, uint32_t flags, int32_t* colours) {
    // kDibDupTo24 wins over kDibDupTo32, which wins over the paletted-to-8 flag, which wins over
    // the direct-to-24 flag. For example, a 16-entry 8-bit image with kDibDupPalettedTo8 targets
    // 256 and so converts.
    int32_t target = info.colours;
    if (flags & kDibDupTo24) {
        target = 0x1000000;
    } else if (flags & kDibDupTo32) {
        target = -1;
    } else if ((flags & kDibDupPalettedTo8) && info.paletted) {
        target = 256;
    } else if ((flags & kDibDupDirectTo24) && !info.paletted) {
        target = 0x1000000;
    }
    *colours = target;
    constexpr uint32_t kConvertFlags = kDibCreateCoreHeader | kDibCreateTopDown | kDibCreateRleHeader | kDibDupConvert;
    return (flags & kConvertFlags) != 0 || target != info.colours;
}

PackedDib* DibDuplicate(PackedDib* block, uint32_t flags) {
    DibInfo info;
    if (!DibGetInfo(block, &info)) return nullptr;
    int32_t target = 0;
    if (DibDuplicateConverts(info, flags, &target)) {
        // The conversion runs through the work buffer's pixel-record row.
        if (WorkBuffer() == nullptr) return nullptr;
        // The target is a colour count, so the count flag is added; the header flags the caller
        // passed still apply.
        PackedDib* copy = DibCreate(info.width, info.height, target, flags | kDibCreateColourCount);
        if (copy != nullptr) DibConvertCopy(copy, block);
        return copy;
    }
    // An unconverted copy takes the block's bytes exactly, plus the spare bytes.
    PackedDib* copy = DibAllocBlock(static_cast<size_t>(info.blockSize) + kDibSpareBytes, false);
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, block, static_cast<size_t>(info.blockSize));
    return copy;
}

bool DibIsTwin(const DibInfo& to, const DibInfo& from) {
    return to.width == from.width && to.height == from.height && to.blockSize == from.blockSize &&
           to.bitCount == from.bitCount;
}

void DibConvertCopy(PackedDib* destination, PackedDib* source) {
    DibInfo to;
    DibInfo from;
    if (!DibGetInfo(destination, &to) || !DibGetInfo(source, &from)) return;
    // Only the overlap of the two sizes is copied; the rest of the destination stays zero from the
    // clear below.
    const int32_t overlapWidth = to.width < from.width ? to.width : from.width;
    const int32_t overlapHeight = to.height < from.height ? to.height : from.height;
    // The palette is copied before the run-length check, so run-length blocks get their palette
    // and nothing more.
    DibCopyPalette(destination, source);
    if (to.runLength || from.runLength) return;
    // A same-sized twin of the same depth is taken over whole, header and
    // row order included. Narrow 24- and 32-bit images can share a block
    // size too; those still convert, or the copy would keep the old depth.
    if (DibIsTwin(to, from)) {
        std::memmove(destination, source, static_cast<size_t>(from.blockSize));
        return;
    }
    if (WorkBuffer() == nullptr) return;
    // Destination pixels are cleared first so that areas outside the overlap read as zero.
    std::memset(to.bits, 0, static_cast<size_t>(to.imageSize));
    DibPixel* row = WorkBufferPixelRow();
    const int32_t word = DibRunWord(overlapWidth, 1);
    for (int32_t y = 0; y < overlapHeight; ++y) {
        // Each row is read into pixel records and written back out in the destination's format.
        DibReadPixels(&from, 0, y, word, kRunRect, row);
        DibWritePixels(&to, 0, y, word, kRunRect, row);
    }
}

PackedDib* DibAllocate24(int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > kDibMaxSide || height > kDibMaxSide) return nullptr;
    // Rows are padded to 4 bytes: width 5 gives (120 + 31) / 32 * 4 = 16.
    const int64_t stride = (int64_t{24} * width + 31) / 32 * 4;
    const int64_t bytes = int64_t{kInfoHeaderSize} + stride * height;
    PackedDib* block = DibAllocBlock(static_cast<size_t>(bytes), true);
    if (block == nullptr) return nullptr;
    // There is no colour table, so pixel rows start right after the 40-byte header; the unset
    // header fields stay zero.
    BitmapInfoHeader header{};
    header.size = kInfoHeaderSize;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = 24;
    std::memcpy(block, &header, sizeof header);
    return block;
}
