#pragma once
// Option bits of GradientDisplaceStage. Bits 31 and 30 choose the sampled
// image (see AuxBitsImage).

#include <cstdint>

constexpr int32_t kDisplaceGrowsDown = 1;                 // low byte: the displacement grows down the image
constexpr uint32_t kDisplaceKeys = 0x10000000u;           // gradient of 16-bit keys, not luminance
constexpr uint32_t kDisplaceEnvironment = 0x20000000u;    // every pixel samples around the selection middle
