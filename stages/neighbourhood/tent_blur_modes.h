#pragma once
// Mode word of TentBlur: the low byte is the kind of blur, the high bits
// are flags.

#include <cstdint>

constexpr int32_t kTentColour = 0;        // any kind not listed below
constexpr int32_t kTentAlpha = 1;
constexpr int32_t kTentAlphaWeighted = 2;
constexpr int32_t kTentValue16 = 3;       // 16-bit value in bytes 0 (low) and 1 (high)
constexpr int32_t kTentPerChannel = 4;    // blue, green, red radii in bits 16..23, 8..15, 0..7
constexpr int32_t kTentKindMask = 0xFF;

constexpr uint32_t kTentPerMille = 0x40000000u;  // radius in 1/1000 of the larger selection side
constexpr uint32_t kTentOnePass = 0x80000000u;

constexpr int32_t kTentMaxRadius = 255;

// Degrees to radians, as every stage converts them.
constexpr double kDegreesToRadians = 0.01745329251994;
