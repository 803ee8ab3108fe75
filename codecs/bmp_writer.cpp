#include <cstdio>
#include <cstring>

#include "codecs/bmp_codec.h"
#include "codecs/bmp_format.h"
#include "codecs/safe_save.h"

namespace {

struct BmpFileBody {
    uint8_t fileHeader[kBmpFileHeaderSize];
    const uint8_t* block;
    size_t blockBytes;  // header, colour table and pixel data
};

void PutLe16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLe32(uint8_t* at, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool WriteBmpBody(std::FILE* file, void* context) {
    const auto* body = static_cast<const BmpFileBody*>(context);
    return std::fwrite(body->fileHeader, 1, sizeof body->fileHeader, file) == sizeof body->fileHeader &&
           std::fwrite(body->block, 1, body->blockBytes, file) == body->blockBytes;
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

// Prepares the file of block and hands its body to sink.
template <typename Sink>
int32_t WriteBmp(PackedDib* block, uint32_t flags, Sink sink) {
    DibInfo info{};
    if (DibGetInfo(block, &info) == 0) return 0;

    DibPtr copy(DibDuplicate(block, flags));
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
    const int64_t blockBytes = writtenInfo.bitsOffset + dataSize;

    BmpFileBody body{};
    PutLe16(body.fileHeader, kBmpFileType);
    PutLe32(body.fileHeader + kBmpFileSizeOffset, static_cast<uint32_t>(kBmpFileHeaderSize + blockBytes));
    PutLe32(body.fileHeader + kBmpBitsOffsetOffset,
            static_cast<uint32_t>(kBmpFileHeaderSize + writtenInfo.bitsOffset));
    body.block = written;
    body.blockBytes = static_cast<size_t>(blockBytes);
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
    return WriteBmp(block, flags, [bytes](BmpFileBody* body) { return SaveToMemory(WriteBmpBody, body, bytes); });
}
