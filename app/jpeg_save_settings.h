#pragma once
// The JPEG-save settings kept for the rest of the run, and the pieces of the
// JPEG-save dialog that need no window: the image it writes, the preview
// through a temporary file, the size read-out and the preview placement.

#include <cstdint>
#include <string>

#include "imagelib/packed_dib.h"

constexpr int32_t kJpegQualityMin = 10;
constexpr int32_t kJpegQualityMax = 100;
constexpr int32_t kJpegQualityDefault = 80;
constexpr int32_t kJpegQualityPage = 10;
constexpr int32_t kJpegSmoothingMax = 100;
constexpr int32_t kJpegSmoothingPage = 10;

struct JpegSaveSettings {
    int32_t quality = kJpegQualityDefault;
    int32_t smoothing = 0;
    int32_t subsample411 = 0;
    int32_t progressive = 0;
    int32_t greyscale = 0;
};

// The program-wide settings; nothing is saved between runs.
JpegSaveSettings& KeptJpegSettings();

// The copy the dialog writes: 24 bits for fewer than 24 bits per pixel, a
// plain 40-byte header for any other header; nullptr when image is written
// as it is or does not parse. The caller frees the copy.
PackedDib* JpegCompatibleCopy(PackedDib* image);

// image written with settings to a new file of its own in temporaryFolder
// and read back at full size: a new block (caller frees) or nullptr. The
// file is created exclusively, so nothing planted in the folder is
// followed, and removed again whatever happens. *fileBytes is its size, or
// -1 with nullptr when the write, the read back (for want of memory, say)
// or the size read failed. Without a temporary folder there is no preview.
PackedDib* WriteJpegPreview(PackedDib* image, const JpegSaveSettings& settings,
                            const std::string& temporaryFolder, int64_t* fileBytes);

// "ﾌｧｲﾙｻｲｽﾞ\n %d KB", any part of a KB counting as a whole one; for a
// negative size (no preview file was written) the text that says so.
std::string JpegSizeText(int64_t fileBytes);

// What the preview area shows: the image to save while it is dragged and
// before the first preview, the preview after one; nullptr (the area stays
// black) after a preview that failed, so that the uncompressed picture is
// never taken for the compressed one.
PackedDib* PreviewAreaImage(PackedDib* imageToSave, PackedDib* preview, bool previewFailed, bool dragging);

// Where the preview area shows an image of imageWidth x imageHeight, and
// which part of it, for a drag offset. The offset is clamped and stored back.
struct PreviewPlacement {
    int32_t x = 0;  // top left of the image in the area
    int32_t y = 0;
    int32_t visibleWidth = 0;
    int32_t visibleHeight = 0;
};
PreviewPlacement PlacePreview(int32_t areaLeft, int32_t areaTop, int32_t areaWidth, int32_t areaHeight,
                              int32_t imageWidth, int32_t imageHeight, int32_t* offsetX, int32_t* offsetY);
