#pragma once
// Layout of TIM images: little-endian, a 20-byte file header that ends with
// the colour lookup block's header, then the lookup entries, then the pixel
// block. Offsets are from the start of the image inside its file.

#include <cstdint>

constexpr uint32_t kTimId = 0x10;
constexpr int32_t kTimHeaderBytes = 20;       // id, flags, lookup length, lookup x, y, w, h
constexpr int32_t kTimFlagsOffset = 4;
constexpr int32_t kTimLookupLengthOffset = 8;
constexpr uint32_t kTimPixelModeMask = 0x07;  // flags bits 0..2
constexpr uint32_t kTimModeIndexed4 = 0;
constexpr uint32_t kTimModeIndexed8 = 1;
constexpr uint32_t kTimModeDirect16 = 2;
constexpr uint32_t kTimModeDirect24 = 3;

// The lookup length L counts the lookup block's own 12-byte header; the
// entries start at kTimLookupEntriesOffset and the pixel block header at
// kTimLookupLengthOffset + L.
constexpr int64_t kTimLookupHeaderBytes = 12;
constexpr int64_t kTimLookupEntriesOffset = 20;
constexpr int32_t kTimPixelHeaderBytes = 12;  // length, x, y, W, H
constexpr int32_t kTimPixelWidthOffset = 8;   // W, in 16-bit units
constexpr int32_t kTimPixelHeightOffset = 10;

// A 16-bit colour: red in bits 0..4, green 5..9, blue 10..14.
constexpr uint32_t kTimChannelMask = 0x1F;
constexpr uint32_t kTimGreenBits = 0x3E0;

// Pixel rows pass through the work buffer in chunks of at most this many
// bytes of whole rows.
constexpr int64_t kTimChunkBytes = 8388608;
