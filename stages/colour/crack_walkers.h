#pragma once
// The walker record of the stone, lightning and crack networks.

#include <cstdint>

struct CrackWalker {
    int32_t generations;   // forks left
    int32_t segmentLeft;   // steps left in the current segment
    int32_t heading;       // 0..15 clockwise from up
    int32_t fade;          // intensity lost per step
    int32_t intensity;     // starts at 0xFFFF
    int32_t x;             // relative to the selection origin
    int32_t y;
};

constexpr int32_t kCrackRingSize = 0x40000;
