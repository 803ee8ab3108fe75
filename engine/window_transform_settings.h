#pragma once
// Indices of the 17 window pre-transform settings a stage record carries.

#include <cstdint>

constexpr int32_t kWindowReadFromSource = 0;
constexpr int32_t kWindowAlphaToGrey = 1;
constexpr int32_t kWindowInvert = 2;
constexpr int32_t kWindowChannelOutput = 3;
constexpr int32_t kWindowPowerCurve = 4;
constexpr int32_t kWindowBrightness = 5;
constexpr int32_t kWindowSCurve = 6;
constexpr int32_t kWindowContrast = 7;
constexpr int32_t kWindowSaturation = 8;
constexpr int32_t kWindowTemperature = 9;
constexpr int32_t kWindowLevels = 11;
constexpr int32_t kWindowSparkleChance = 12;
constexpr int32_t kWindowSparkleStrength = 13;
constexpr int32_t kWindowSparkleGrey = 14;

// Values of the channel-output setting.
constexpr int32_t kChannelKeepRed = 1;
constexpr int32_t kChannelKeepGreen = 2;
constexpr int32_t kChannelKeepBlue = 3;
constexpr int32_t kChannelGrey = 4;
constexpr int32_t kChannelLuma16 = 5;
constexpr int32_t kChannelLumaKey = 6;

// Sparkle draws are taken modulo this; bits 8, 9 and 10 of the draw pick
// the red, green and blue of the random primary colour.
constexpr int32_t kSparkleModulus = 1234567;
