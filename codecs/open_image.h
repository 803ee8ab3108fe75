#pragma once
// Opening an image file by its extension. The result is a new block or
// nullptr; the caller owns it and releases it with free(). Hold results in a
// DibPtr.

#include <cstdint>

#include "codecs/thumbnail_item.h"
#include "imagelib/packed_dib.h"

// LoadImageFile modes.
constexpr int32_t kLoadModeOpen = 0;       // the image becomes the document's image
constexpr int32_t kLoadModeThumbnail = 1;  // the image will be shrunk to a thumbnail

// FindJpegStart looks only at the first kJpegSearchBytes of a file; a file
// shorter than that is never searched.
constexpr int32_t kJpegSearchBytes = 1024;
// The last offset compared: the four bytes there end one byte short of
// kJpegSearchBytes.
constexpr int32_t kJpegLastSearchOffset = kJpegSearchBytes - 5;
// FF D8 FF E0 (start of image, then an APP0 segment) read as a little-endian
// 32-bit value, and the mask that compares all of it.
constexpr uint32_t kJpegStartPattern = 0xE0FFD8FFu;
constexpr uint32_t kJpegStartMask = 0xFFFFFFFFu;

// Reads fileName with the reader its extension names (the first three
// letters of the upper-cased extension: BMP and DIB, JPG, JPE and GJB, PIC,
// PNG). mode is kLoadModeOpen or kLoadModeThumbnail; other values read like
// thumbnail mode without the reduced JPEG decoding. archiveItem names a
// member of the archive at fileName, or is nullptr for a plain file. Clears
// the application's JPEG-reader flag and sets it when the JPEG reader made
// the image. In open mode the active document's automatic resize is applied.
PackedDib* LoadImageFile(const char* fileName, int32_t mode, const ThumbnailItem* archiveItem);

// The first offset 0..kJpegLastSearchOffset in the first kJpegSearchBytes of
// the file at which the little-endian 32-bit value, ANDed with mask, equals
// pattern; -1 when the file cannot be opened, is shorter than
// kJpegSearchBytes, or holds no match.
int32_t FindJpegStart(const char* fileName, uint32_t pattern, uint32_t mask);
