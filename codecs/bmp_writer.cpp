#include <cstdio>
#include <cstring>
#include <vector>

#include "codecs/bmp_codec.h"
#include "codecs/bmp_format.h"
#include "codecs/safe_save.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

struct BmpFileBody {
    uint8_t fileHeader[kBmpFileHeaderSize];
    size_t fileBytes;  // the whole file's
    const uint8_t* block;
    size_t blockBytes;  // header, colour table and pixel data (only the first two when converting)
    // Set when the rows are converted on the way out: the source image, and
    // the layout of the file's image (its header is block).
    const DibInfo* convertFrom;
    const DibInfo* convertTo;
};

void PutLe16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLe32(uint8_t* at, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The rows of from in the layout of to, stored order, each converted in one
// row buffer exactly as DibConvertCopy would fill a whole copy.
bool WriteConvertedRows(std::FILE* file, const DibInfo& from, const DibInfo& to) {
    std::vector<uint8_t> row(static_cast<size_t>(to.stride));
    DibInfo rowImage = to;
    rowImage.bits = row.data();
    rowImage.height = 1;
    rowImage.clipTop = 0;
    rowImage.clipBottom = 1;
    DibPixel* records = WorkBufferPixelRow();
    const int32_t word = DibRunWord(to.width, 1);
    for (int32_t stored = 0; stored < to.height; ++stored) {
        const int32_t y = to.topDown ? stored : to.height - 1 - stored;
        std::memset(row.data(), 0, row.size());
        DibReadPixels(&from, 0, y, word, kRunRect, records);
        DibWritePixels(&rowImage, 0, 0, word, kRunRect, records);
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) return false;
    }
    return true;
}

bool WriteBmpBody(std::FILE* file, void* context) {
    const auto* body = static_cast<const BmpFileBody*>(context);
    if (std::fwrite(body->fileHeader, 1, sizeof body->fileHeader, file) != sizeof body->fileHeader ||
        std::fwrite(body->block, 1, body->blockBytes, file) != body->blockBytes) {
        return false;
    }
    return body->convertFrom == nullptr || WriteConvertedRows(file, *body->convertFrom, *body->convertTo);
}

void PutFileHeader(BmpFileBody* body, int64_t blockBytes, int32_t bitsOffset) {
    body->fileBytes = static_cast<size_t>(kBmpFileHeaderSize + blockBytes);
    PutLe16(body->fileHeader, kBmpFileType);
    PutLe32(body->fileHeader + kBmpFileSizeOffset, static_cast<uint32_t>(kBmpFileHeaderSize + blockBytes));
    PutLe32(body->fileHeader + kBmpBitsOffsetOffset, static_cast<uint32_t>(kBmpFileHeaderSize + bitsOffset));
}

// The pixel data of a run-length block is as long as its header says; a
// header that claims more than the rows could hold is not trusted.
bool PixelDataSize(const DibInfo& info, int64_t* size) {
    if (info.runLength == 0) {
        *size = info.imageSize;
        return true;
    }
    if (info.headerSize < static_cast<int32_t>(kInfoHeaderSize)) return false;
    BitmapInfoHeader header;
    std::memcpy(&header, info.header, sizeof header);
    if (static_cast<int64_t>(header.sizeImage) > info.imageSize) return false;
    *size = header.sizeImage;
    return true;
}

// Prepares the file of block and hands its body to sink. The file holds
// what DibDuplicate(block, flags) would give, but no whole copy is made
// unless it is run-length encoded: a copy that would be the block byte for
// byte is the block itself, and other conversions go row by row.
template <typename Sink>
int32_t WriteBmp(PackedDib* block, uint32_t flags, Sink sink) {
    DibInfo info{};
    if (DibGetInfo(block, &info) == 0) return 0;

    BmpFileBody body{};
    int32_t colours = 0;
    uint8_t head[kDibCreatedHeaderBytes];
    DibInfo headInfo{};
    bool converts = DibDuplicateConverts(info, flags, &colours) && WorkBuffer() != nullptr &&
                    DibCreateHeader(info.width, info.height, colours, flags | kDibCreateColourCount, head) != 0 &&
                    DibGetInfo(head, &headInfo) != 0;
    // Run-length copies are encoded from a whole copy; a same-sized twin of
    // the same depth would be the block itself.
    const bool runLength = headInfo.runLength != 0 || info.runLength != 0;
    if (converts && !runLength && DibIsTwin(headInfo, info)) converts = false;
    if (converts && !runLength) {
        DibCopyPalette(head, block);
        PutFileHeader(&body, int64_t{headInfo.bitsOffset} + headInfo.imageSize, headInfo.bitsOffset);
        body.block = head;
        body.blockBytes = static_cast<size_t>(headInfo.bitsOffset);
        body.convertFrom = &info;
        body.convertTo = &headInfo;
        return sink(&body) ? 1 : 0;
    }

    DibPtr copy(converts ? DibDuplicate(block, flags) : nullptr);
    const PackedDib* written = block;
    DibInfo copyInfo{};
    if (copy && DibGetInfo(copy.get(), &copyInfo) != 0) {
        if (copyInfo.runLength == 0 || RleEncode(&info, &copyInfo) != 0) written = copy.get();
    }

    DibInfo writtenInfo{};
    int64_t dataSize = 0;
    if (DibGetInfo(const_cast<PackedDib*>(written), &writtenInfo) == 0 || !PixelDataSize(writtenInfo, &dataSize)) {
        return 0;
    }
    PutFileHeader(&body, writtenInfo.bitsOffset + dataSize, writtenInfo.bitsOffset);
    body.block = written;
    body.blockBytes = static_cast<size_t>(writtenInfo.bitsOffset + dataSize);
    return sink(&body) ? 1 : 0;
}

}  // namespace

int32_t BmpSave(const char* path, PackedDib* block, uint32_t flags) {
    if (path == nullptr) return 0;
    return WriteBmp(block, flags, [path](BmpFileBody* body) { return SafeSaveFile(path, WriteBmpBody, body); });
}

int32_t BmpSaveMemory(PackedDib* block, uint32_t flags, std::vector<uint8_t>* bytes) {
    if (bytes == nullptr) return 0;
    bytes->clear();
    return WriteBmp(block, flags,
                    [bytes](BmpFileBody* body) { return SaveToMemory(WriteBmpBody, body, bytes, body->fileBytes); });
}
