#pragma once
// Layout of icon (ICO) and cursor (CUR) files, little-endian: a 6-byte
// directory header, then one 16-byte entry per image, each pointing at a
// bitmap (a BITMAPINFOHEADER whose height counts the colour rows and the AND
// mask together, colour table, colour rows, 1-bit AND mask) or at a PNG file.

#include <cstdint>

constexpr int64_t kIconDirHeaderBytes = 6;
constexpr int32_t kIconDirTypeOffset = 2;
constexpr int32_t kIconDirCountOffset = 4;
constexpr int64_t kIconEntryBytes = 16;
constexpr int32_t kIconEntryOffsetField = 12;  // where the image data starts in the file

constexpr uint32_t kIconTypeIcon = 1;
constexpr uint32_t kIconTypeCursor = 2;

constexpr uint8_t kIconPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// In a PNG entry: the IHDR chunk's width and height (big-endian), bit depth
// and colour type.
constexpr int64_t kIconPngHeadBytes = 26;
constexpr int32_t kIconPngWidthOffset = 16;
constexpr int32_t kIconPngHeightOffset = 20;
constexpr int32_t kIconPngDepthOffset = 24;
constexpr int32_t kIconPngColourTypeOffset = 25;
