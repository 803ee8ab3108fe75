#pragma once
// Layout constants of Windows bitmap files and of their run-length streams.

#include <cstdint>

#include "imagelib/packed_dib.h"

// The 14-byte file header that precedes the bitmap header in a BMP file.
constexpr int32_t kBmpFileHeaderSize = 14;
constexpr uint16_t kBmpFileType = 0x4D42;  // "BM"
constexpr int32_t kBmpFileSizeOffset = 2;
constexpr int32_t kBmpBitsOffsetOffset = 10;

// The reader looks at this many bytes first; a shorter file is not a bitmap.
constexpr int32_t kBmpProbeBytes = 54;

// Headers longer than BITMAPINFOHEADER (the 52- and 56-byte extensions and
// the version 4 and 5 headers) carry the three colour masks from byte
// kHeaderMasksOffset when they are at least 52 bytes long, and an alpha mask
// from byte 52 when at least 56. Every such header, and the OS/2 2.x ones,
// has 4-byte colour-table entries.
constexpr uint32_t kBmpMasksInHeaderSize = 52;
constexpr uint32_t kBmpAlphaMaskInHeaderSize = 56;
constexpr int32_t kBmpHeaderAlphaMaskOffset = 52;

// The 32-bit layout every 32-bit block uses: blue, green, red, alpha bytes.
constexpr uint32_t kBmpStandardRedMask32 = 0x00FF0000u;
constexpr uint32_t kBmpStandardGreenMask32 = 0x0000FF00u;
constexpr uint32_t kBmpStandardBlueMask32 = 0x000000FFu;

// Run-length commands: a zero count byte introduces an escape.
constexpr uint8_t kRleEscape = 0;
constexpr uint8_t kRleEndOfLine = 0;
constexpr uint8_t kRleEndOfBitmap = 1;
constexpr uint8_t kRleDelta = 2;
// Escape values from here up start an absolute run of that many pixels.
constexpr uint8_t kRleMinAbsoluteRun = 3;
constexpr int32_t kRleMaxRunPixels = 255;
// Longest run of equal bytes the encoder gathers, per bit count.
constexpr int32_t kRleMaxByteRun8 = 255;
constexpr int32_t kRleMaxByteRun4 = 127;
