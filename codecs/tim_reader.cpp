/*
 * Decodes a TIM image, held in a file or in memory, into a newly created packed DIB. TimLoad and
 * TimLoadMemory each wrap their input in a TimSource and hand it to TimRead. TimRead checks the
 * 20-byte header and finds the pixel block just past the lookup block. It creates the image with
 * CreateTimImage, then converts the rows one chunk at a time through the shared work buffer,
 * placing them bottom-up. The colour table is filled last, from the lookup entries.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "codecs/tim_codec.h"
#include "codecs/tim_format.h"
#include "imagelib/regular_file.h"
#include "imagelib/work_buffer.h"

namespace {

// Positional reads from a file or from memory; a read returns the bytes
// that really exist, which may be fewer than asked for.
class TimSource {
public:
    virtual ~TimSource() = default;
    // Returns how many bytes were actually copied; TimRead compares this with count to detect a
    // short read.
    virtual int64_t ReadAt(int64_t position, uint8_t* destination, int64_t count) = 0;
};

class TimFileSource final : public TimSource {
public:
    explicit TimFileSource(std::FILE* file) : file_(file) {}
    int64_t ReadAt(int64_t position, uint8_t* destination, int64_t count) override {
        // A negative position or a non-positive count reads nothing, so the caller sees it as a
        // short read.
        if (position < 0 || count <= 0) return 0;
        // If the seek fails the method returns 0, rather than reading from wherever the stream
        // happened to be.
        if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return 0;
        // At end of file fread may return fewer than count bytes. That short count is passed on,
        // and TimRead zero-fills the rest.
        return static_cast<int64_t>(std::fread(destination, 1, static_cast<size_t>(count), file_));
    }

private:
    std::FILE* file_;
};

class TimMemorySource final : public TimSource {
public:
    TimMemorySource(const uint8_t* data, size_t size) : data_(data), size_(static_cast<int64_t>(size)) {}
    int64_t ReadAt(int64_t position, uint8_t* destination, int64_t count) override {
        // A position at or past the end of the block yields 0 bytes.
        if (position < 0 || count <= 0 || position >= size_) return 0;
        // Example: size 100, position 90, count 20 gives 10 available bytes.
        const int64_t available = std::min(count, size_ - position);
        std::memcpy(destination, data_ + position, static_cast<size_t>(available));
        return available;
    }

private:
    const uint8_t* data_;
    int64_t size_;
};

// Deleter for the unique_ptr in TimLoad, so the file is closed on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

uint32_t LoadLe16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
// The bytes 10 00 00 00 load as 0x10, which is kTimId.
uint32_t LoadLe32(const uint8_t* p) { return LoadLe16(p) | LoadLe16(p + 2) << 16; }

// Bits per pixel of a mode. TimRead rejects modes above 3 first, so the default case is only the
// 24-bit mode.
int32_t DepthOfMode(uint32_t mode) {
    switch (mode) {
        case kTimModeIndexed4: return 4;
        case kTimModeIndexed8: return 8;
        case kTimModeDirect16: return 16;
        default: return 24;
    }
}

// Converts the row width from 16-bit units into pixels. Example: 10 units are 20 bytes, which hold
// 40 pixels at 4 bits, 20 at 8, 10 at 16 and 20/3 = 6 at 24. Integer division drops a partial
// pixel.
int32_t PixelWidth(uint32_t mode, int32_t units) {
    switch (mode) {
        case kTimModeIndexed4: return units * 4;
        case kTimModeIndexed8: return units * 2;
        case kTimModeDirect16: return units;
        default: return units * 2 / 3;
    }
}

// Swaps red and blue of a 16-bit colour and clears bit 15: the image's
// 5-5-5 layout holds red in bits 10..14.
uint32_t SwapRedBlue(uint32_t v) {
    // Example: 0x001F becomes 0x7C00. Bit 15 is in neither mask, so it is dropped.
    return ((v & kTimChannelMask) << 10) | ((v >> 10) & kTimChannelMask) | (v & kTimGreenBits);
}

// Writes one DIB row from one TIM row. The target must hold width pixels at the DIB's depth, and
// the source at least the bytes read here.
void ConvertRow(uint32_t mode, const uint8_t* source, uint8_t* target, int32_t width) {
    switch (mode) {
        case kTimModeIndexed4:
            // TIM keeps the left pixel in the low half of a byte, the image in the high half.
            for (int32_t i = 0; i < (width + 1) / 2; ++i) {
                // A width of 5 covers 3 bytes. The byte 0x21 (left pixel 1, right pixel 2) becomes
                // 0x12.
                target[i] = static_cast<uint8_t>((source[i] << 4) | (source[i] >> 4));
            }
            break;
        case kTimModeIndexed8:
            std::memcpy(target, source, static_cast<size_t>(width));
            break;
        case kTimModeDirect16:
            for (int32_t i = 0; i < width; ++i) {
                // Each colour is read and written back as little-endian 16 bits.
                const uint32_t v = SwapRedBlue(LoadLe16(source + 2 * i));
                target[2 * i] = static_cast<uint8_t>(v);
                target[2 * i + 1] = static_cast<uint8_t>(v >> 8);
            }
            break;
        default:
            for (int32_t i = 0; i < width; ++i) {
                // Swaps the first and third byte of each 3-byte pixel. The middle byte stays in
                // place.
                target[3 * i] = source[3 * i + 2];
                target[3 * i + 1] = source[3 * i + 1];
                target[3 * i + 2] = source[3 * i];
            }
            break;
    }
}

// Creates a zero-filled DIB for the mode. When the file has fewer lookup entries than the depth
// allows, the header's used-colour count is shortened to match.
PackedDib* CreateTimImage(uint32_t mode, int32_t width, int32_t height, int32_t colourCount) {
    const int32_t depth = DepthOfMode(mode);
    // DibCreate names the 5-5-5 layout by its 2^15 colours.
    const int32_t createDepth = depth == 16 ? 15 : depth;
    PackedDib* image = DibCreate(width, height, createDepth, kDibCreateFillZero);
    if (image == nullptr) return nullptr;
    // Example: an 8-bit image with 16 entries gets clrUsed 16. A 4-bit image with 16 entries keeps
    // the default.
    if (colourCount > 0 && colourCount < (1 << depth)) {
        // A shorter table moves the rows forward; the block keeps its size
        // and, being zero-filled, the rows start out as index 0.
        BitmapInfoHeader header;
        // The leading BitmapInfoHeader is read, changed and written back through copies.
        std::memcpy(&header, image, sizeof header);
        header.clrUsed = static_cast<uint32_t>(colourCount);
        std::memcpy(image, &header, sizeof header);
    }
    return image;
}

// Fills the DIB colour table from the lookup entries. Each 5-bit channel is shifted left by 3 (31
// becomes 248), and the fourth byte of each entry is zero.
void ReadColourTable(TimSource& source, int64_t offset, const DibInfo& info, int32_t colourCount) {
    // TimRead caps colourCount at 256, so 512 bytes always hold the entries.
    uint8_t entries[256 * 2];
    const int64_t bytes = int64_t{colourCount} * 2;
    // A short read returns early and leaves the DIB colour table unwritten.
    if (source.ReadAt(offset + kTimLookupEntriesOffset, entries, bytes) != bytes) return;
    for (int32_t i = 0; i < colourCount; ++i) {
        const uint32_t v = LoadLe16(entries + 2 * i);
        uint8_t* entry = info.colourTable + 4 * i;
        entry[0] = static_cast<uint8_t>(((v >> 10) & kTimChannelMask) << 3);
        entry[1] = static_cast<uint8_t>(((v >> 5) & kTimChannelMask) << 3);
        entry[2] = static_cast<uint8_t>((v & kTimChannelMask) << 3);
        entry[3] = 0;
    }
}

PackedDib* TimRead(TimSource& source, int64_t offset) {
    // The shared work buffer holds each chunk of raw rows. Every chunk overwrites what the
    // previous one left there.
    uint8_t* chunk = WorkBuffer();
    if (chunk == nullptr || offset < 0) return nullptr;
    uint8_t header[kTimHeaderBytes];
    if (source.ReadAt(offset, header, kTimHeaderBytes) != kTimHeaderBytes) return nullptr;
    if (LoadLe32(header) != kTimId) return nullptr;
    const uint32_t mode = LoadLe32(header + kTimFlagsOffset) & kTimPixelModeMask;
    // Only the four modes 0..3 are decoded; any other value in the low three flag bits rejects the
    // file.
    if (mode > kTimModeDirect24) return nullptr;
    // The lookup length comes from the file: it must at least cover its own
    // header, and the pixel block's position is worked out in 64 bits.
    const int64_t lookupLength = LoadLe32(header + kTimLookupLengthOffset);
    // Example: a lookup length of 44 is accepted, and the pixel block then starts at offset + 52.
    if (lookupLength < kTimLookupHeaderBytes) return nullptr;
    const int32_t depth = DepthOfMode(mode);
    int32_t colourCount = 0;
    if (depth <= 8) {
        // Example: a length of 44 holds (44 - 12) / 2 = 16 entries. A 4-bit image then gets
        // min(16, 16, 256) = 16 colours.
        const int64_t entries = (lookupLength - kTimLookupHeaderBytes) / 2;
        // The 256 bound keeps the count within the entries buffer of ReadColourTable.
        // Direct-colour modes keep colourCount at 0.
        colourCount = static_cast<int32_t>(std::min<int64_t>({int64_t{1} << depth, entries, 256}));
    }

    const int64_t pixelBlock = offset + kTimLookupLengthOffset + lookupLength;
    uint8_t pixelHeader[kTimPixelHeaderBytes];
    if (source.ReadAt(pixelBlock, pixelHeader, kTimPixelHeaderBytes) != kTimPixelHeaderBytes) return nullptr;
    const int32_t units = static_cast<int32_t>(LoadLe16(pixelHeader + kTimPixelWidthOffset));
    const int32_t height = static_cast<int32_t>(LoadLe16(pixelHeader + kTimPixelHeightOffset));
    const int32_t width = PixelWidth(mode, units);
    // DibPtr frees the image on every early return. release() hands ownership to the caller only
    // on success.
    DibPtr image(CreateTimImage(mode, width, height, colourCount));
    DibInfo info{};
    // DibGetInfo supplies the bits pointer, stride and height used to place the rows.
    if (!image || DibGetInfo(image.get(), &info) == 0) return nullptr;

    // Each TIM row occupies 2 × units bytes. In 24-bit mode this can leave one byte more than the
    // 3 × width that ConvertRow reads.
    const int64_t rowBytes = int64_t{units} * 2;
    // Example: 512 units make 1024-byte rows, so 8192 rows fit in one chunk.
    const int64_t rowsPerChunk = kTimChunkBytes / rowBytes;
    int64_t position = pixelBlock + kTimPixelHeaderBytes;
    for (int32_t row = 0; row < height;) {
        // The last chunk takes whatever rows remain.
        const int32_t rows = static_cast<int32_t>(std::min<int64_t>(rowsPerChunk, height - row));
        const int64_t wanted = rows * rowBytes;
        const int64_t got = source.ReadAt(position, chunk, wanted);
        // Rows past the end of a short file read as zeros, never as
        // whatever the work buffer held before.
        std::memset(chunk + got, 0, static_cast<size_t>(wanted - got));
        for (int32_t r = 0; r < rows; ++r) {
            // DIB rows are stored bottom-up, so TIM row 0 goes to DIB row height - 1.
            uint8_t* target = info.bits + int64_t{info.height - 1 - (row + r)} * info.stride;
            ConvertRow(mode, chunk + r * rowBytes, target, width);
        }
        // The position moves on by the full request even after a short read, so the following rows
        // also read as zeros.
        position += wanted;
        row += rows;
    }
    // The colour table is read only for indexed modes, after every row is in place.
    if (colourCount > 0) ReadColourTable(source, offset, info, colourCount);
    return image.release();
}

}  // namespace

// The offset locates the TIM image inside the file. The file is closed once TimRead returns.
PackedDib* TimLoad(const char* path, int64_t offset) {
    if (path == nullptr) return nullptr;
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path));
    if (!file) return nullptr;
    TimFileSource source(file.get());
    return TimRead(source, offset);
}

// An image in memory starts at offset 0, and reads are bounded by size.
PackedDib* TimLoadMemory(const uint8_t* data, size_t size) {
    if (data == nullptr) return nullptr;
    TimMemorySource source(data, size);
    return TimRead(source, 0);
}
