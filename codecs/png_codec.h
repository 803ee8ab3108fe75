#pragma once
// PNG files on top of libpng.
//
// The readers return a new bottom-up PackedDib with a 40-byte header, or
// nullptr; the caller owns the block and releases it with free(). Grey and
// paletted images keep 1, 4 or 8 bits per pixel (2-bit samples widen to
// 8 bits, 16-bit samples lose their low byte) with a grey ramp or the PLTE
// entries as colour table; grey alpha is dropped and tRNS ignored; RGB gives
// 24 bits, RGB with alpha 32 bits. Images outside 1..kDibMaxSide, truncated
// or corrupt files give nullptr.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"

// Row-filter bits of PngSave, as the PNG library numbers them.
constexpr int32_t kPngFilterNone = 0x08;
constexpr int32_t kPngFilterSub = 0x10;
constexpr int32_t kPngFilterUp = 0x20;
constexpr int32_t kPngFilterAverage = 0x40;
constexpr int32_t kPngFilterPaeth = 0x80;
constexpr int32_t kPngAllFilters =
    kPngFilterNone | kPngFilterSub | kPngFilterUp | kPngFilterAverage | kPngFilterPaeth;

// The PNG signature may also stand this many bytes after offset, behind a
// header of some other program.
constexpr int64_t kPngSignatureSkip = 128;

// path: the file; offset: where to look for the signature (and, failing
// that, kPngSignatureSkip bytes further on).
PackedDib* PngLoad(const char* path, int64_t offset);

// The same reader over a file held in memory (size bytes at data).
PackedDib* PngLoadMemory(const uint8_t* data, size_t size);

// zlib levels: the one files are written with, and a fast one for bytes
// another program is waiting for.
constexpr int32_t kPngSaveLevel = 9;
constexpr int32_t kPngFastLevel = 1;

// Writes image (40-byte header; 1, 4, 8, 24 or 32 bits, the alpha of 32-bit
// pixels kept) as a PNG file with zlib level kPngSaveLevel. filters: a set of
// the kPngFilter bits the encoder may choose from per row. interlace: Adam7.
// Returns true on success; a failed save leaves an existing file at path as
// it was.
bool PngSave(const char* path, PackedDib* image, int32_t filters, bool interlace);
// The same file's bytes into bytes, with zlib level (0..9); false (bytes
// empty) on failure.
bool PngSaveMemory(PackedDib* image, int32_t filters, bool interlace, std::vector<uint8_t>* bytes,
                   int32_t level = kPngSaveLevel);
