/*
 * Reads the pixel size a BMP, PNG or JPEG file states without decoding it. ProbeImageSize opens
 * the file, reads its first bytes into a zero-filled buffer and picks the format. A JPEG
 * start-of-image marker sends the still-open file to ProbeJpeg, which walks the marker segments
 * from the stream. Any other start is tried as PNG, then as BMP, on the buffered bytes alone. A
 * probe writes the sizes only when it returns true.
 */
#include "codecs/image_probe.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "codecs/bmp_format.h"
#include "codecs/png_format.h"
#include "imagelib/packed_dib.h"
#include "imagelib/regular_file.h"

namespace {

// Deleter for the unique_ptr in ProbeImageSize, so the file is closed on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr uint8_t kJpegMarker = 0xFF;
constexpr uint8_t kJpegStartOfImage = 0xD8;
// Start-of-frame markers are C0..CF except DHT (C4), JPG (C8) and DAC (CC).
constexpr uint8_t kJpegFirstFrame = 0xC0;
constexpr uint8_t kJpegLastFrame = 0xCF;
constexpr uint8_t kJpegHuffmanTables = 0xC4;
constexpr uint8_t kJpegExtension = 0xC8;
constexpr uint8_t kJpegArithmeticTables = 0xCC;
constexpr uint8_t kJpegStartOfScan = 0xDA;
// A frame header: precision, then height and width (big-endian).
constexpr int32_t kJpegFrameBytes = 5;

// Little- and big-endian readers; the 32-bit forms join two 16-bit halves, so bytes 0x34 0x12 give
// Le16 0x1234 and Be16 0x3412.
uint32_t Le16(const uint8_t* p) { return p[0] | uint32_t{p[1]} << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }

bool ProbeBmp(const uint8_t* head, size_t bytes, int64_t* width, int64_t* height) {
    // A file header first, or a bare bitmap header.
    const bool bare = Le32(head) == kCoreHeaderSize || Le32(head) == kInfoHeaderSize;
    // Without a bare header the first two bytes must be the file type, and the bitmap header
    // starts after the file header.
    if (!bare && Le16(head) != kBmpFileType) return false;
    const uint8_t* info = head + (bare ? 0 : kBmpFileHeaderSize);
    // Twelve bytes cover the size field and the width and height of either header form.
    if (info + 12 > head + bytes) return false;
    const uint32_t size = Le32(info);
    // The core header holds unsigned 16-bit sides. Larger headers hold signed 32-bit ones, where a
    // negative height marks a top-down bitmap and is returned as its magnitude.
    if (size == kCoreHeaderSize) {
        *width = Le16(info + 4);
        *height = Le16(info + 6);
        return true;
    }
    if (size < kInfoHeaderSize) return false;
    *width = static_cast<int32_t>(Le32(info + 4));
    const int64_t rows = static_cast<int32_t>(Le32(info + 8));
    *height = rows < 0 ? -rows : rows;
    return true;
}

bool ProbePng(const uint8_t* head, size_t bytes, int64_t* width, int64_t* height) {
    if (static_cast<int64_t>(bytes) < kPngHeightOffset + 4 ||
        std::memcmp(head, kPngFileSignature, sizeof kPngFileSignature) != 0) {
        return false;
    }
    *width = Be32(head + kPngWidthOffset);
    *height = Be32(head + kPngHeightOffset);
    return true;
}

// Walks the marker segments up to the first frame header.
bool ProbeJpeg(std::FILE* file, int64_t* width, int64_t* height) {
    uint8_t marker[4];
    // Skips the two start-of-image bytes. Each segment then opens with 0xFF, its code and a
    // big-endian length that counts the two length bytes but not the marker.
    if (std::fseek(file, 2, SEEK_SET) != 0) return false;
    while (std::fread(marker, 1, 4, file) == 4) {
        if (marker[0] != kJpegMarker) return false;
        const uint8_t code = marker[1];
        // Coded data begins at start-of-scan, so a stream reaching it without a frame header has
        // no size to give.
        if (code == kJpegStartOfScan) return false;
        const uint32_t length = Be16(marker + 2);
        if (length < 2) return false;
        const bool frame = code >= kJpegFirstFrame && code <= kJpegLastFrame && code != kJpegHuffmanTables &&
                           code != kJpegExtension && code != kJpegArithmeticTables;
        if (frame) {
            uint8_t header[kJpegFrameBytes];
            // The frame payload must hold precision, height and width; height comes before width.
            if (length < 2 + kJpegFrameBytes || std::fread(header, 1, sizeof header, file) != sizeof header) {
                return false;
            }
            *height = Be16(header + 1);
            *width = Be16(header + 3);
            return true;
        }
        // Skips the rest of the payload: a length of 0x0011 leaves 15 bytes after the length
        // field.
        if (std::fseek(file, static_cast<long>(length) - 2, SEEK_CUR) != 0) return false;
    }
    return false;
}

}  // namespace

bool ProbeImageSize(const char* path, int64_t* width, int64_t* height) {
    if (path == nullptr) return false;
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path));
    if (!file) return false;
    // Zero-filled, so bytes past a short read compare as zero.
    uint8_t head[kBmpProbeBytes] = {};
    const size_t bytes = std::fread(head, 1, sizeof head, file.get());
    // Once the start-of-image marker matches, a failed JPEG walk is final; PNG and BMP are not
    // tried.
    if (bytes >= 2 && head[0] == kJpegMarker && head[1] == kJpegStartOfImage) {
        return ProbeJpeg(file.get(), width, height);
    }
    // PNG is tried first; BMP only when at least 18 bytes were read.
    return ProbePng(head, bytes, width, height) || (bytes >= 18 && ProbeBmp(head, bytes, width, height));
}
