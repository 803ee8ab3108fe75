#pragma once
// Words of WideBoxFilter: the radius word, and the pre-processing kind in
// the low 16 bits of its source word.

#include <cstdint>

constexpr int32_t kWideBoxRadiusMax = 64;
constexpr int32_t kWideBoxRingLines = 2 * kWideBoxRadiusMax + 3;  // 131
constexpr int32_t kWideBoxSplitRadii = 0x10000;                    // words from here hold two radii
constexpr int32_t kWideBoxAmountMin = -100;

constexpr int32_t kWideBoxKindMask = 0xFFFF;
constexpr int32_t kWideBoxWindowKind = 1;  // the only kind queued with the window
constexpr int32_t kWideBoxMix = 2;         // 2, 3, 4: source, auxiliary 1, auxiliary 2
constexpr int32_t kWideBoxApproach = 5;    // 5, 6, 7
constexpr int32_t kWideBoxLumaTransfer = 8;  // 8, 9, 10
constexpr int32_t kWideBoxPull = 11;       // 11, 12, 13
constexpr int32_t kWideBoxNoise = 14;
constexpr int32_t kWideBoxFade = 15;
constexpr int32_t kWideBoxColourKey = 16;

constexpr int32_t kWideBoxNoiseModulus = 123456789;
constexpr int32_t kWideBoxOwnColour = 0xFFFFFF;  // colour-key replacement: the pixel's colour at full brightness
