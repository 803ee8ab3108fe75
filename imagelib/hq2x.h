#pragma once
// Hq2x: pixel-art doubling. Each source pixel becomes a 2 x 2 block whose
// colours are the pixel's own or mixes of it with its neighbours, chosen by
// which of the eight neighbours differ from it in a YUV comparison.
// Colours here are 0x00RRGGBB.

#include <cstdint>

#include "imagelib/packed_dib.h"

// The YUV table: one entry Y << 16 | U << 8 | V per RGB565 value, kept at
// the start of the work buffer.
constexpr int32_t kHq2xYuvEntries = 65536;
// Two colours differ when Y differs by more than 48, U by more than 7 or V
// by more than 6 (compared on the packed fields).
constexpr int32_t kHq2xYThreshold = 0x300000;
constexpr int32_t kHq2xUThreshold = 0x700;
constexpr int32_t kHq2xVThreshold = 6;

// The RGB565 value of a colour.
constexpr int32_t Hq2xRgb565(uint32_t rgb) {
    return static_cast<int32_t>(((rgb >> 8) & 0xF800u) | ((rgb >> 5) & 0x07E0u) | ((rgb & 0xFFu) >> 3));
}

// Fills table (kHq2xYuvEntries entries): for 5-bit red i, 6-bit green j and
// 5-bit blue k, Y = 2i + j + 2k, U = 128 + 2i - 2k, V = 128 - i + j - k.
void Hq2xBuildYuvTable(int32_t* table);

// True when the two RGB565 values differ in the YUV comparison.
bool Hq2xDiffers(const int32_t* table, int32_t a565, int32_t b565);

// The mixes, per channel with truncating division.
uint32_t Hq2xMix31(uint32_t a, uint32_t b);                // (3a + b) / 4
uint32_t Hq2xMix211(uint32_t a, uint32_t b, uint32_t c);   // (2a + b + c) / 4
uint32_t Hq2xMix521(uint32_t a, uint32_t b, uint32_t c);   // (5a + 2b + c) / 8
uint32_t Hq2xMix611(uint32_t a, uint32_t b, uint32_t c);   // (6a + b + c) / 8
uint32_t Hq2xMix233(uint32_t a, uint32_t b, uint32_t c);   // (2a + 3b + 3c) / 8
uint32_t Hq2xMix1411(uint32_t a, uint32_t b, uint32_t c);  // (14a + b + c) / 16

// One source pixel: w[1..9] is its 3 x 3 neighbourhood (w[1] top left, w[5]
// the pixel, w[9] bottom right; w[0] unused); block receives the top-left,
// top-right, bottom-left and bottom-right output colours.
void Hq2xKernel(const int32_t* table, const uint32_t* w, uint32_t* block);

// image doubled in width and height as a new 24-bit block (caller frees),
// or nullptr when the image does not parse, a side would exceed
// kDibMaxSide, or the progress tick asks to cancel.
PackedDib* Hq2xScale(PackedDib* image);
