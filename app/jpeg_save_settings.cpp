/*
 * Holds the run's kept JPEG settings and the dialog's window-free steps: a JPEG-ready copy, a
 * preview written to and read back from an exclusive temporary file, the rounded size text and the
 * preview's centring with a clamped drag offset.
 */
#include "app/jpeg_save_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "codecs/jpeg_codec.h"
#include "resources/app_strings.h"

namespace {
// mkstemps fills the six X; the suffix keeps the extension readers look at.
constexpr const char kPreviewTemplate[] = "/@yem_preview_XXXXXX.jpg";
// The four characters of ".jpg" that mkstemps leaves after the six X.
constexpr int32_t kPreviewSuffixLength = 4;
constexpr int64_t kBytesPerKb = 1024;
}  // namespace

JpegSaveSettings& KeptJpegSettings() {
    static JpegSaveSettings settings;
    return settings;
}

PackedDib* JpegCompatibleCopy(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return nullptr;
    // Fewer than 24 bits is tested first, so such an image is widened even when its header is also
    // a core one.
    if (info.bitCount < 24) return DibDuplicate(image, kDibDupTo24);
    if (info.coreHeader != 0) return DibDuplicate(image, kDibDupConvert);
    return nullptr;
}

PackedDib* WriteJpegPreview(PackedDib* image, const JpegSaveSettings& settings,
                            const std::string& temporaryFolder, int64_t* fileBytes) {
    *fileBytes = -1;
    DibInfo info{};
    if (temporaryFolder.empty() || DibGetInfo(image, &info) == 0) return nullptr;
    std::string name = temporaryFolder;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (name == "/") name.clear();
    name += kPreviewTemplate;
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    const int descriptor = mkstemps(path.data(), kPreviewSuffixLength);
    if (descriptor < 0) return nullptr;
    // Only the name is kept; JpegSave and JpegLoad open the file by its path.
    close(descriptor);

    DibPtr preview;
    if (JpegSave(path.data(), image, settings.quality, settings.smoothing, settings.progressive,
                 settings.subsample411, settings.greyscale) != 0) {
        preview.reset(JpegLoad(path.data(), 0, nullptr));
        struct stat status {};
        // A size without its picture, or a picture without its size, would
        // pass for a preview.
        if (preview && stat(path.data(), &status) == 0) {
            *fileBytes = status.st_size;
        } else {
            preview.reset();
        }
    }
    // Runs on every path once the file exists, whether the write or the read-back succeeded or
    // not.
    std::remove(path.data());
    return preview.release();
}

std::string JpegSizeText(int64_t fileBytes) {
    if (fileBytes < 0) return kPreviewFailedText;
    // Rounds up: 1025 bytes give (1025 + 1023) / 1024 = 2 KB, and 0 bytes give 0 KB.
    return "ﾌｧｲﾙｻｲｽﾞ\n " + std::to_string((fileBytes + kBytesPerKb - 1) / kBytesPerKb) + " KB";
}

PackedDib* PreviewAreaImage(PackedDib* imageToSave, PackedDib* preview, bool previewFailed, bool dragging) {
    if (dragging) return imageToSave;
    if (preview != nullptr) return preview;
    return previewFailed ? nullptr : imageToSave;
}

PreviewPlacement PlacePreview(int32_t areaLeft, int32_t areaTop, int32_t areaWidth, int32_t areaHeight,
                              int32_t imageWidth, int32_t imageHeight, int32_t* offsetX, int32_t* offsetY) {
    PreviewPlacement placement;
    // Centres only with two or more spare pixels; an area 100 wide for an image 99 wide keeps the
    // image at the left edge.
    placement.x = areaWidth - imageWidth >= 2 ? areaLeft + (areaWidth - imageWidth) / 2 : areaLeft;
    placement.y = areaHeight - imageHeight >= 2 ? areaTop + (areaHeight - imageHeight) / 2 : areaTop;
    // An image 300 wide in an area 200 wide shows 200 columns, so the stored offset is clamped to
    // 0..100.
    placement.visibleWidth = std::min(areaWidth, imageWidth);
    placement.visibleHeight = std::min(areaHeight, imageHeight);
    *offsetX = std::min(std::max(*offsetX, 0), imageWidth - placement.visibleWidth);
    *offsetY = std::min(std::max(*offsetY, 0), imageHeight - placement.visibleHeight);
    return placement;
}
