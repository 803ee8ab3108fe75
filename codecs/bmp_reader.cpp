#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "codecs/bmp_codec.h"
#include "codecs/bmp_format.h"
#include "imagelib/regular_file.h"

// Every size below comes from the file, so it is computed in 64 bits and
// checked against the bytes that are really there before anything is
// allocated or copied.

namespace {

// The bytes of a bitmap, counted from where the bitmap starts.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int64_t Size() const = 0;
    // Reads exactly count bytes at position; false when they are not all there.
    virtual bool Read(int64_t position, void* out, int64_t count) = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(static_cast<int64_t>(size)) {}
    int64_t Size() const override { return size_; }
    bool Read(int64_t position, void* out, int64_t count) override {
        if (position < 0 || count < 0 || position > size_ || count > size_ - position) return false;
        if (count > 0) std::memcpy(out, data_ + position, static_cast<size_t>(count));
        return true;
    }

private:
    const uint8_t* data_;
    int64_t size_;
};

class FileSource final : public ByteSource {
public:
    FileSource(std::FILE* file, int64_t base, int64_t size) : file_(file), base_(base), size_(size) {}
    int64_t Size() const override { return size_; }
    bool Read(int64_t position, void* out, int64_t count) override {
        if (position < 0 || count < 0 || position > size_ || count > size_ - position) return false;
        if (count == 0) return true;
        if (::fseeko(file_, static_cast<off_t>(base_ + position), SEEK_SET) != 0) return false;
        return std::fread(out, 1, static_cast<size_t>(count), file_) == static_cast<size_t>(count);
    }

private:
    std::FILE* file_;
    int64_t base_;
    int64_t size_;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

uint32_t ReadLe32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void WriteLe32(uint8_t* bytes, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the parts of one bitmap lie in the source and how its block is laid out.
struct BmpLayout {
    int64_t headerPos = 0;
    uint32_t headerSize = 0;           // as the file gives it
    uint8_t rawHeader[kBmpAlphaMaskInHeaderSize] = {};
    BitmapInfoHeader header{};         // normalised by DibCheckHeader
    bool core = false;
    bool bitfields = false;
    bool masksInHeader = false;        // the masks sit in a long header
    bool convert32 = false;            // 32-bit masks other than B, G, R, A bytes
    uint32_t masks[4] = {};            // red, green, blue, alpha
    int64_t tableEntries = 0;          // entries of the block's table, masks included
    int64_t entrySize = 4;
    int64_t fileTablePos = 0;
    int64_t fileTableBytes = 0;        // colour-table bytes the file holds
    int64_t stride = 0;
    int64_t plainSize = 0;             // stride x height
    bool runLength = false;
    int64_t dataPos = 0;
    int64_t dataSize = 0;              // plain size, or the run-length data size
};

bool ReadLayout(ByteSource& source, BmpLayout& layout) {
    const int64_t available = source.Size();
    uint8_t probe[kBmpProbeBytes];
    if (!source.Read(0, probe, kBmpProbeBytes)) return false;

    // A bare DIB starts with the size of a known header; anything else is
    // taken to be a file header, whose type and size fields are not trusted.
    const uint32_t first = ReadLe32(probe);
    const bool bare = first == kCoreHeaderSize || first == kInfoHeaderSize;
    layout.headerPos = bare ? 0 : kBmpFileHeaderSize;
    layout.headerSize = ReadLe32(probe + layout.headerPos);
    if (static_cast<int64_t>(layout.headerSize) > available - layout.headerPos) return false;

    const int64_t rawBytes = std::min<int64_t>(layout.headerSize, kBmpAlphaMaskInHeaderSize);
    if (!source.Read(layout.headerPos, layout.rawHeader, rawBytes)) return false;
    uint8_t checked[kInfoHeaderSize] = {};
    std::memcpy(checked, layout.rawHeader, static_cast<size_t>(std::min<int64_t>(rawBytes, kInfoHeaderSize)));
    if (DibCheckHeader(checked, &layout.header) == 0) return false;

    const BitmapInfoHeader& h = layout.header;
    layout.core = layout.headerSize == kCoreHeaderSize;
    layout.entrySize = layout.core ? 3 : 4;
    layout.bitfields = h.compression == kBiBitfields;
    layout.runLength = h.compression == kBiRle8 || h.compression == kBiRle4;
    layout.masksInHeader = layout.bitfields && layout.headerSize >= kBmpMasksInHeaderSize;
    layout.fileTablePos = layout.headerPos + layout.headerSize;

    const int64_t bitCount = h.bitCount;
    if (bitCount <= 8) {
        const int64_t full = int64_t{1} << bitCount;
        layout.tableEntries = (h.clrUsed >= 1 && h.clrUsed <= full) ? h.clrUsed : full;
        layout.fileTableBytes = layout.tableEntries * layout.entrySize;
    } else if (layout.bitfields) {
        layout.tableEntries = int64_t{h.clrUsed} + 3;
        layout.fileTableBytes = (layout.masksInHeader ? int64_t{h.clrUsed} : layout.tableEntries) * 4;
    }
    if (layout.fileTableBytes > available - layout.fileTablePos) return false;

    if (layout.bitfields) {
        uint8_t maskBytes[12];
        if (layout.masksInHeader) {
            std::memcpy(maskBytes, layout.rawHeader + kHeaderMasksOffset, sizeof maskBytes);
        } else if (!source.Read(layout.fileTablePos, maskBytes, sizeof maskBytes)) {
            return false;
        }
        for (int32_t i = 0; i < 3; ++i) layout.masks[i] = ReadLe32(maskBytes + 4 * i);
        if (layout.headerSize >= kBmpAlphaMaskInHeaderSize) {
            layout.masks[3] = ReadLe32(layout.rawHeader + kBmpHeaderAlphaMaskOffset);
        }
        layout.convert32 = bitCount == 32 && (layout.masks[0] != kBmpStandardRedMask32 ||
                                              layout.masks[1] != kBmpStandardGreenMask32 ||
                                              layout.masks[2] != kBmpStandardBlueMask32);
        // A repacked image needs no masks: the block gets no colour table.
        if (layout.convert32) layout.tableEntries = 0;
    }

    const int64_t width = h.width;
    const int64_t height = h.height < 0 ? -int64_t{h.height} : int64_t{h.height};
    layout.stride = ((width * bitCount + 31) / 8) & ~int64_t{3};
    layout.plainSize = layout.stride * height;
    // A run-length stream is as long as the header says, but never longer
    // than what the file holds: that is checked below, before allocating.
    layout.dataSize = layout.runLength ? int64_t{h.sizeImage} : layout.plainSize;
    layout.dataPos = bare ? layout.fileTablePos + layout.fileTableBytes
                          : int64_t{ReadLe32(probe + kBmpBitsOffsetOffset)};
    return layout.dataSize <= available - layout.dataPos;
}

int64_t BlockHeaderSize(const BmpLayout& layout) {
    return layout.core ? kCoreHeaderSize : kInfoHeaderSize;
}

// A plain image keeps its 12- or 40-byte header exactly as the file has it.
// A run-length image becomes a fresh plain header as a newly created block
// has: only size, width, height, planes, bit count, image size and colours
// used are set. Longer headers become a 40-byte header, with their masks
// moved into the colour table as a 40-byte header keeps them.
void WriteBlockHeader(const BmpLayout& layout, PackedDib* block) {
    if (layout.core) {
        std::memcpy(block, layout.rawHeader, kCoreHeaderSize);
        return;
    }
    const bool asRead = layout.headerSize == kInfoHeaderSize && !layout.runLength && !layout.convert32;
    if (asRead) {
        std::memcpy(block, layout.rawHeader, kInfoHeaderSize);
        return;
    }
    if (layout.runLength) {
        BitmapInfoHeader header{};
        header.size = kInfoHeaderSize;
        header.width = layout.header.width;
        header.height = layout.header.height;
        header.planes = 1;
        header.bitCount = layout.header.bitCount;
        header.compression = kBiRgb;
        header.sizeImage = static_cast<uint32_t>(layout.plainSize);
        header.clrUsed = static_cast<uint32_t>(layout.tableEntries);
        std::memcpy(block, &header, sizeof header);
        return;
    }
    BitmapInfoHeader header = layout.header;
    header.size = kInfoHeaderSize;
    header.sizeImage = static_cast<uint32_t>(layout.plainSize);
    if (layout.runLength || layout.convert32) header.compression = kBiRgb;
    if (header.bitCount <= 8) {
        header.clrUsed = static_cast<uint32_t>(layout.tableEntries);
    } else if (!layout.bitfields || layout.convert32) {
        header.clrUsed = 0;
    }
    std::memcpy(block, &header, sizeof header);
}

bool ReadColourTable(ByteSource& source, const BmpLayout& layout, uint8_t* table) {
    if (layout.convert32) return true;
    if (layout.masksInHeader) {
        for (int32_t i = 0; i < 3; ++i) WriteLe32(table + 4 * i, layout.masks[i]);
        table += 12;
    }
    return source.Read(layout.fileTablePos, table, layout.fileTableBytes);
}

// Repacks 32-bit pixels of any masks into blue, green, red, alpha bytes; a
// channel wider than 8 bits keeps its top 8 bits. Without an alpha mask the
// pixels are opaque.
void RepackPixels32(const BmpLayout& layout, uint8_t* pixels) {
    int32_t leftShift[4] = {};
    int32_t rightShift[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        if (layout.masks[i] != 0) DibMaskShift(layout.masks[i], &leftShift[i], &rightShift[i]);
    }
    const auto channel = [&](uint32_t pixel, int32_t i, uint8_t missing) {
        if (layout.masks[i] == 0) return missing;
        return static_cast<uint8_t>(((pixel & layout.masks[i]) >> rightShift[i]) << leftShift[i]);
    };
    for (int64_t at = 0; at + 4 <= layout.plainSize; at += 4) {
        const uint32_t pixel = ReadLe32(pixels + at);
        const uint8_t red = channel(pixel, 0, 0);
        const uint8_t green = channel(pixel, 1, 0);
        const uint8_t blue = channel(pixel, 2, 0);
        const uint8_t alpha = channel(pixel, 3, 255);
        pixels[at] = blue;
        pixels[at + 1] = green;
        pixels[at + 2] = red;
        pixels[at + 3] = alpha;
    }
}

// Many writers leave the fourth byte of 32-bit pixels 0 when they mean no
// alpha at all. Without an alpha mask, an image whose fourth bytes are all 0
// is taken as opaque rather than as fully transparent; any nonzero fourth
// byte means the file does carry alpha, and it stays as it is.
void OpaqueWhenAlphaAllZero(const BmpLayout& layout, uint8_t* pixels) {
    if (layout.header.bitCount != 32 || layout.masks[3] != 0) return;
    for (int64_t at = 3; at < layout.plainSize; at += 4) {
        if (pixels[at] != 0) return;
    }
    for (int64_t at = 3; at < layout.plainSize; at += 4) pixels[at] = 255;
}

bool ReadPixels(ByteSource& source, const BmpLayout& layout, PackedDib* block, uint8_t* pixels) {
    if (!layout.runLength) {
        if (!source.Read(layout.dataPos, pixels, layout.plainSize)) return false;
        if (layout.convert32) {
            RepackPixels32(layout, pixels);
        } else {
            OpaqueWhenAlphaAllZero(layout, pixels);
        }
        return true;
    }
    // The stream is decoded into rows that start cleared, in the file's own
    // stored order: a top-down stream stays a top-down block.
    std::unique_ptr<uint8_t, FreeDeleter> stream(
        static_cast<uint8_t*>(std::malloc(static_cast<size_t>(std::max<int64_t>(layout.dataSize, 1)))));
    if (!stream || !source.Read(layout.dataPos, stream.get(), layout.dataSize)) return false;
    DibInfo info{};
    if (DibGetInfo(block, &info) == 0) return false;
    RleDecodeStream(stream.get(), layout.dataSize, &info);
    return true;
}

PackedDib* LoadFromSource(ByteSource& source) {
    BmpLayout layout;
    if (!ReadLayout(source, layout)) return nullptr;

    const int64_t headerBytes = BlockHeaderSize(layout);
    const int64_t tableBytes = layout.tableEntries * layout.entrySize;
    const int64_t blockSize = headerBytes + tableBytes + layout.plainSize;
    if (blockSize > std::numeric_limits<int32_t>::max() - kDibSpareBytes) return nullptr;

    // Plain rows are read whole over the block; everything else starts cleared.
    DibPtr block(DibAllocBlock(static_cast<size_t>(blockSize + kDibSpareBytes), false));
    if (!block) return nullptr;
    const int64_t clearedBytes = layout.runLength ? blockSize : headerBytes + tableBytes;
    std::memset(block.get(), 0, static_cast<size_t>(clearedBytes));
    std::memset(block.get() + blockSize, 0, kDibSpareBytes);
    WriteBlockHeader(layout, block.get());
    if (!ReadColourTable(source, layout, block.get() + headerBytes)) return nullptr;
    if (!ReadPixels(source, layout, block.get(), block.get() + headerBytes + tableBytes)) return nullptr;

    DibInfo info{};
    if (DibGetInfo(block.get(), &info) == 0) return nullptr;
    return block.release();
}

}  // namespace

PackedDib* BmpLoad(const char* path, int64_t offset) {
    if (path == nullptr || offset < 0) return nullptr;
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path));
    if (!file) return nullptr;
    if (::fseeko(file.get(), 0, SEEK_END) != 0) return nullptr;
    const int64_t fileSize = ::ftello(file.get());
    if (fileSize < 0 || offset > fileSize) return nullptr;
    FileSource source(file.get(), offset, fileSize - offset);
    return LoadFromSource(source);
}

PackedDib* BmpLoadMemory(const uint8_t* data, size_t size) {
    if (data == nullptr) return nullptr;
    MemorySource source(data, size);
    return LoadFromSource(source);
}
