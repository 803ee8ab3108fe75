/*
 * Picks a built-in reader from the first three upper-cased letters of a file's extension, runs it,
 * and falls back to the image plug-ins when that reader is missing or yields nothing. For an
 * archive member, LoadImageFile takes the extension from the member's name and passes ReadWithKey
 * to ReadArchiveMember, which calls it back with the path of the extracted copy. A result counts
 * only if DibGetInfo accepts it, and in open mode an auto-resized copy replaces it. FindJpegStart
 * scans a file's start for a 32-bit pattern so that the PIC reader can find embedded JPEG data.
 */
#include "codecs/open_image.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "codecs/app_services.h"
#include "codecs/archive_member.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/plugin_manager.h"
#include "codecs/png_codec.h"
#include "codecs/tim_codec.h"
#include "imagelib/path_parts.h"
#include "imagelib/regular_file.h"

namespace {

// Only this many leading letters choose the reader, so "JPEG" acts as "JPE" and "TIFF" as "TIF",
// which matches no key.
constexpr size_t kReaderKeyLength = 3;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

enum class Reader { kNone, kBmp, kJpeg, kPic, kPng, kTim, kIco, kCur };

// The key is already upper-cased and compared exactly, so a two-letter key such as "JP" gives
// kNone.
Reader ReaderForKey(const std::string& key) {
    if (key == "BMP" || key == "DIB") return Reader::kBmp;
    if (key == "JPG" || key == "JPE" || key == "GJB") return Reader::kJpeg;
    if (key == "PIC") return Reader::kPic;
    if (key == "PNG") return Reader::kPng;
    if (key == "TIM") return Reader::kTim;
    if (key == "ICO") return Reader::kIco;
    if (key == "CUR") return Reader::kCur;
    return Reader::kNone;
}

// Image plug-ins are asked when the built-in reader fails or there is none.
PackedDib* LoadViaPlugins(const char* fileName) { return GetPluginManager().LoadViaPlugin(fileName); }

// The plug-ins are tried both for kNone and when a built-in reader returns nullptr; the JPEG flag
// is set only when the JPEG reader itself produced the image.
PackedDib* ReadWithKey(const char* fileName, Reader reader, const int32_t* thumbnailBox) {
    AppServices& app = GetAppServices();
    PackedDib* image = nullptr;
    switch (reader) {
        case Reader::kBmp:
            image = BmpLoad(fileName, 0);
            break;
        case Reader::kJpeg:
            image = JpegLoad(fileName, 0, thumbnailBox);
            if (image != nullptr) app.jpegReaderFlag = 1;
            break;
        case Reader::kPic: {
            // A start of -1 skips the JPEG reader, which leaves the file to the plug-ins.
            const int32_t start = FindJpegStart(fileName, kJpegStartPattern, kJpegStartMask);
            if (start >= 0) image = JpegLoad(fileName, start, thumbnailBox);
            if (image != nullptr) app.jpegReaderFlag = 1;
            break;
        }
        case Reader::kPng:
            image = PngLoad(fileName, 0);
            break;
        case Reader::kTim:
            image = TimLoad(fileName, 0);
            break;
        case Reader::kIco:
            image = CPluginManager::LoadIconFile(fileName, IconKind::kIcon);
            break;
        case Reader::kCur:
            image = CPluginManager::LoadIconFile(fileName, IconKind::kCursor);
            break;
        case Reader::kNone:
            break;
    }
    return image != nullptr ? image : LoadViaPlugins(fileName);
}

}  // namespace

PackedDib* LoadImageFile(const char* fileName, int32_t mode, const ThumbnailItem* archiveItem) {
    AppServices& app = GetAppServices();
    // The flag is cleared before the null check, so even a call with no file name leaves it at 0.
    app.jpegReaderFlag = 0;
    // Each side uses the application's thumbnail size when one is set, else the default side.
    const int32_t thumbnailBox[2] = {
        app.thumbnailWidth != nullptr ? *app.thumbnailWidth : kDefaultThumbnailBoxSide,
        app.thumbnailHeight != nullptr ? *app.thumbnailHeight : kDefaultThumbnailBoxSide};
    if (fileName == nullptr) return nullptr;

    // A member's extension comes from its name inside the archive.
    std::string& extension = app.scratchText;
    // The extension lives in the shared app.scratchText and is overwritten by every call.
    extension = archiveItem != nullptr ? ArchiveMemberExtension(archiveItem->name)
                                       : std::string(GetPathPart(fileName, kPathPartExtension));
    // Going through unsigned char keeps toupper defined for bytes above 127.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // substr returns a shorter extension whole; an empty extension gives an empty key and kNone.
    const std::string key = extension.substr(0, kReaderKeyLength);

    const Reader reader = ReaderForKey(key);
    // Only thumbnail mode hands the JPEG reader a box; otherwise it gets nullptr.
    const int32_t* box = mode == kLoadModeThumbnail ? thumbnailBox : nullptr;
    // A member is read from a private temporary copy, removed afterwards.
    DibPtr image(archiveItem != nullptr
                     ? ReadArchiveMember(fileName, *archiveItem, app.temporaryFolder,
                                         [&](const char* path) { return ReadWithKey(path, reader, box); })
                     : ReadWithKey(fileName, reader, box));
    DibInfo info{};
    // A block that DibGetInfo rejects is freed here by the DibPtr.
    if (!image || DibGetInfo(image.get(), &info) == 0) return nullptr;

    if (mode == kLoadModeOpen) {
        // A null result means the image is kept as it is; a new block replaces the old one, which
        // the move frees.
        DibPtr resized(ApplyAutoResize(image.get()));
        if (resized) image = std::move(resized);
    }
    // Ownership passes to the caller, who frees the block.
    return image.release();
}

int32_t FindJpegStart(const char* fileName, uint32_t pattern, uint32_t mask) {
    if (fileName == nullptr) return -1;
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(fileName));
    if (!file) return -1;
    uint8_t head[kJpegSearchBytes];
    // A file shorter than kJpegSearchBytes returns -1 without any search.
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return -1;
    // At the last offset, 1019, the bytes read are 1019..1022, so reads stay inside the 1024-byte
    // buffer.
    for (int32_t i = 0; i <= kJpegLastSearchOffset; ++i) {
        // The bytes are assembled little-endian, so FF D8 FF E0 gives 0xE0FFD8FF.
        const uint32_t value = static_cast<uint32_t>(head[i]) | static_cast<uint32_t>(head[i + 1]) << 8 |
                               static_cast<uint32_t>(head[i + 2]) << 16 |
                               static_cast<uint32_t>(head[i + 3]) << 24;
        if ((value & mask) == pattern) return i;
    }
    return -1;
}
