/*
 * Decodes an icon or cursor file held in memory into a 24-bit block. DecodeIconFile checks the
 * directory, and DescribeEntry measures each entry (PNG by its signature, otherwise a bitmap
 * header). The largest, then deepest, entry is decoded by DecodePngEntry or DecodeBitmapEntry. A
 * bitmap entry is first rebuilt as a packed DIB with its height halved, so that DibGetInfo lays
 * out just the colour rows; both paths then copy rows into the 24-bit result through CopyRowsTo24.
 * IconLoad reads the whole file first, refusing files over 64 MiB, and running out of memory gives
 * nullptr.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "codecs/icon_codec.h"
#include "codecs/icon_format.h"
#include "codecs/plugin_manager.h"
#include "codecs/png_codec.h"
#include "codecs/png_format.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/regular_file.h"

namespace {

// Icon files are small; anything larger is not one.
constexpr int64_t kIconMaxFileBytes = 64 * 1024 * 1024;
// The three colour masks that follow a BI_BITFIELDS header.
constexpr size_t kBitfieldMaskBytes = 12;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

uint32_t LoadLe16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
uint32_t LoadLe32(const uint8_t* p) { return LoadLe16(p) | LoadLe16(p + 2) << 16; }
uint32_t LoadBe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

// The size is found by seeking to the end, and files over 64 MiB are refused before anything is
// allocated; a short read fails the whole load.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path));
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0) return false;
    const int64_t size = ftello(file.get());
    if (size < 0 || size > kIconMaxFileBytes || fseeko(file.get(), 0, SEEK_SET) != 0) return false;
    bytes.resize(static_cast<size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// The bytes of one entry: from its offset to the end of the file. The
// directory's byte count is not relied on; some writers get it wrong.
struct IconSpan {
    const uint8_t* data;
    int64_t size;
};

struct IconCandidate {
    IconSpan span;
    bool png;
    int64_t area;
    int32_t bits;
};

// Requiring kPngHeadBytes lets DescribeEntry read the width, height, depth and colour type at
// their offsets without a further bounds check.
bool IsPng(const IconSpan& span) {
    return span.size >= kPngHeadBytes && std::memcmp(span.data, kPngFileSignature, 8) == 0;
}

// Samples per pixel follow the PNG colour type: 2 (truecolour) has three, 4 (grey with alpha) two,
// 6 (truecolour with alpha) four, and grey or palette one; 8-bit RGBA therefore ranks as 32.
int32_t PngBitsPerPixel(const uint8_t* head) {
    const int32_t depth = head[kPngDepthOffset];
    switch (head[kPngColourTypeOffset]) {
        case 2: return depth * 3;
        case 4: return depth * 2;
        case 6: return depth * 4;
        default: return depth;
    }
}

// For a bitmap entry, the width at offset 4 and the height at offset 8 are read as signed, and the
// bit count at offset 14. The height is halved because it counts the colour rows and the AND mask
// together, so a 32 × 64 header ranks as 32 × 32, area 1024. A negative width or height is
// rejected. Area is 64-bit because PNG sizes are unsigned 32-bit.
bool DescribeEntry(const IconSpan& span, IconCandidate* candidate) {
    candidate->span = span;
    candidate->png = IsPng(span);
    int64_t width = 0;
    int64_t height = 0;
    if (candidate->png) {
        width = LoadBe32(span.data + kPngWidthOffset);
        height = LoadBe32(span.data + kPngHeightOffset);
        candidate->bits = PngBitsPerPixel(span.data);
    } else {
        if (span.size < kInfoHeaderSize) return false;
        width = static_cast<int32_t>(LoadLe32(span.data + 4));
        height = static_cast<int32_t>(LoadLe32(span.data + 8)) / 2;
        candidate->bits = static_cast<int32_t>(LoadLe16(span.data + 14));
    }
    if (width < 1 || height < 1) return false;
    candidate->area = width * height;
    return true;
}

// Copies the rows of source (any depth) into a 24-bit bottom-up block,
// starting at stored row firstRow of target.
void CopyRowsTo24(PackedDib* sourceBlock, const DibInfo& target, int32_t firstRow) {
    // Source rows are read top row first and written bottom-up into target: with a 32-row source
    // and firstRow 32, the top source row lands in stored row 63 and the bottom one in stored row
    // 32. Each pixel's blue, green and red are stored in that order three bytes apart, so any
    // alpha is dropped.
    DibInfo source{};
    if (DibGetInfo(sourceBlock, &source) == 0) return;
    std::vector<DibPixel> records(static_cast<size_t>(source.width));
    for (int32_t top = 0; top < source.height; ++top) {
        DibReadPixels(&source, 0, top, DibRunWord(source.width, 1), kRunRect, records.data());
        uint8_t* out = target.bits + int64_t{firstRow + source.height - 1 - top} * target.stride;
        for (int32_t x = 0; x < source.width; ++x) {
            out[3 * x] = records[x].blue;
            out[3 * x + 1] = records[x].green;
            out[3 * x + 2] = records[x].red;
        }
    }
}

// A packed bitmap of header (height already halved) + table + rows.
PackedDib* AssembleBlock(const std::vector<uint8_t>& header, const uint8_t* table, int64_t tableBytes,
                         const uint8_t* rows, int64_t rowBytes) {
    // malloc matches the free() that releases packed blocks; header, table and rows are laid end
    // to end.
    PackedDib* block = static_cast<PackedDib*>(std::malloc(static_cast<size_t>(
        static_cast<int64_t>(header.size()) + tableBytes + rowBytes)));
    if (block == nullptr) return nullptr;
    std::memcpy(block, header.data(), header.size());
    std::memcpy(block + header.size(), table, static_cast<size_t>(tableBytes));
    std::memcpy(block + header.size() + tableBytes, rows, static_cast<size_t>(rowBytes));
    return block;
}

// Only the blue, green and red bytes of a 4-byte table entry are compared; the reserved byte is
// ignored.
bool IsBlackOrWhite(const uint8_t* entry) {
    const bool black = entry[0] == 0 && entry[1] == 0 && entry[2] == 0;
    const bool white = entry[0] == 255 && entry[1] == 255 && entry[2] == 255;
    return black || white;
}

PackedDib* DecodeBitmapEntry(const IconSpan& span) {
    const int64_t headerSize = LoadLe32(span.data);
    // The header size must be at least a BITMAPINFOHEADER, at most a V5 header, and inside the
    // span. Height must be at least 2 so that halving leaves a row, and only uncompressed or
    // BI_BITFIELDS entries are taken.
    if (headerSize < kInfoHeaderSize || headerSize > kV5HeaderSize || headerSize > span.size) return nullptr;
    std::vector<uint8_t> header(span.data, span.data + headerSize);
    BitmapInfoHeader fields;
    std::memcpy(&fields, header.data(), sizeof fields);
    if (fields.height < 2 || (fields.compression != kBiRgb && fields.compression != kBiBitfields)) return nullptr;
    fields.height /= 2;
    fields.sizeImage = 0;
    std::memcpy(header.data(), &fields, sizeof fields);
    // Parsing reads the BI_BITFIELDS masks behind the header, so the layout
    // comes from a copy with room for them.
    std::vector<uint8_t> probe = header;
    probe.resize(header.size() + kBitfieldMaskBytes, 0);
    DibInfo layout{};
    if (DibGetInfo(probe.data(), &layout) == 0) return nullptr;
    // tableBytes is whatever lies between the header and the colour rows. Checking that colourEnd
    // lies in the span also covers the table, which ends at bitsOffset.
    const int64_t tableBytes = int64_t{layout.bitsOffset} - headerSize;
    const int64_t colourEnd = int64_t{layout.bitsOffset} + layout.imageSize;
    if (colourEnd > span.size) return nullptr;
    DibPtr colour(AssembleBlock(header, span.data + headerSize, tableBytes, span.data + layout.bitsOffset,
                                layout.imageSize));
    if (!colour) return nullptr;

    // An entry counts as monochrome only when it is 1-bit and every table entry is pure black or
    // white; a 1-bit icon with other colours gives just its colour rows.
    bool monochrome = layout.bitCount == 1;
    for (int32_t i = 0; monochrome && i < layout.paletteEntries; ++i) {
        monochrome = IsBlackOrWhite(span.data + headerSize + 4 * i);
    }
    // A monochrome result is twice as tall: the colour rows fill the lower stored rows, and
    // CopyRowsTo24 later puts the AND mask from stored row layout.height upward, above them in the
    // picture.
    const int32_t height = monochrome ? layout.height * 2 : layout.height;
    DibPtr result(CPluginManager::AllocDib24(layout.width, height));
    DibInfo target{};
    if (!result || DibGetInfo(result.get(), &target) == 0) return nullptr;
    CopyRowsTo24(colour.get(), target, 0);
    if (monochrome) {
        // The AND mask follows the colour rows, with its own black and white table.
        BitmapInfoHeader mask{};
        // The mask header is built from nothing: 1-bit, two colours, the halved width and height,
        // with table entry 0 black and entry 1 white so that mask bit 0 shows black. Its rows
        // start right after the colour rows and must fit in the span too.
        mask.size = kInfoHeaderSize;
        mask.width = layout.width;
        mask.height = layout.height;
        mask.planes = 1;
        mask.bitCount = 1;
        mask.clrUsed = 2;
        std::vector<uint8_t> maskHeader(sizeof mask);
        std::memcpy(maskHeader.data(), &mask, sizeof mask);
        const uint8_t blackWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};
        DibInfo maskLayout{};
        if (DibGetInfo(maskHeader.data(), &maskLayout) == 0) return nullptr;
        if (colourEnd + maskLayout.imageSize > span.size) return nullptr;
        DibPtr maskBlock(AssembleBlock(maskHeader, blackWhite, sizeof blackWhite, span.data + colourEnd,
                                       maskLayout.imageSize));
        if (!maskBlock) return nullptr;
        CopyRowsTo24(maskBlock.get(), target, layout.height);
    }
    return result.release();
}

// The PNG reader sees the span to the end of the file; its result is copied into a fresh 24-bit
// block, which drops alpha.
PackedDib* DecodePngEntry(const IconSpan& span) {
    DibPtr png(PngLoadMemory(span.data, static_cast<size_t>(span.size)));
    DibInfo source{};
    if (!png || DibGetInfo(png.get(), &source) == 0) return nullptr;
    DibPtr result(CPluginManager::AllocDib24(source.width, source.height));
    DibInfo target{};
    if (!result || DibGetInfo(result.get(), &target) == 0) return nullptr;
    CopyRowsTo24(png.get(), target, 0);
    return result.release();
}

}  // namespace

// The reserved first word must be 0, the type 1 or 2, and the directory's count (up to 65535) of
// 16-byte entries must fit in the file.
static PackedDib* DecodeIconFile(const uint8_t* data, size_t size) {
    const int64_t fileSize = static_cast<int64_t>(size);
    if (data == nullptr || fileSize < kIconDirHeaderBytes) return nullptr;
    // Other tools write cursors with an icon directory and the reverse, so
    // either type is read for either kind; the words where a cursor keeps its
    // hot spot mean nothing to the picture.
    const uint32_t type = LoadLe16(data + kIconDirTypeOffset);
    if (LoadLe16(data) != 0 || (type != kIconTypeIcon && type != kIconTypeCursor)) return nullptr;
    const int64_t count = LoadLe16(data + kIconDirCountOffset);
    if (count < 1 || kIconDirHeaderBytes + count * kIconEntryBytes > fileSize) return nullptr;

    IconCandidate best{};
    bool found = false;
    // Entries whose offset is past the file, or whose image cannot be measured, are passed over. A
    // later entry wins only with a larger area, or the same area and more bits: 48 × 48 at 8 bits
    // beats 32 × 32 at 32 bits (2304 against 1024), and of two equal entries the first stays.
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kIconDirHeaderBytes + i * kIconEntryBytes;
        const int64_t offset = LoadLe32(entry + kIconEntryOffsetField);
        if (offset >= fileSize) continue;
        IconCandidate candidate{};
        if (!DescribeEntry({data + offset, fileSize - offset}, &candidate)) continue;
        if (!found || candidate.area > best.area || (candidate.area == best.area && candidate.bits > best.bits)) {
            best = candidate;
            found = true;
        }
    }
    if (!found) return nullptr;
    return best.png ? DecodePngEntry(best.span) : DecodeBitmapEntry(best.span);
}

// kind does not change decoding; either directory type is accepted for both kinds.
PackedDib* IconLoadMemory(const uint8_t* data, size_t size, IconKind) {
    try {
        return DecodeIconFile(data, size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Only reading the file is guarded here; decoding has its own guard in IconLoadMemory.
PackedDib* IconLoad(const char* path, IconKind kind) {
    std::vector<uint8_t> bytes;
    try {
        if (path == nullptr || !ReadWholeFile(path, bytes)) return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return IconLoadMemory(bytes.data(), bytes.size(), kind);
}
