#pragma once
// The start of a PNG file: the signature, then the IHDR chunk with the
// image's width and height (big-endian), bit depth and colour type.

#include <cstdint>

constexpr uint8_t kPngFileSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr int64_t kPngHeadBytes = 26;
constexpr int32_t kPngWidthOffset = 16;
constexpr int32_t kPngHeightOffset = 20;
constexpr int32_t kPngDepthOffset = 24;
constexpr int32_t kPngColourTypeOffset = 25;
