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

// A PNG entry starts as a PNG file does (png_format.h).
