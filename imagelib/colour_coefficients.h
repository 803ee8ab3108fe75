#pragma once
// Integer colour coefficients shared by the colour statistics, the colour
// reductions and the optimised palette. All divisions truncate toward zero.

#include <cstdint>

// Luminance of the whole system: (299 R + 587 G + 114 B) / 1000.
constexpr int32_t LuminanceOf(int32_t red, int32_t green, int32_t blue) {
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

// Chroma of the palette paths, centred on 128 (each result is 0..255).
constexpr int32_t ChromaBlueOf(int32_t red, int32_t green, int32_t blue) {
    return (5000 * blue - 3316 * green - 1684 * red) / 10000 + 128;
}
constexpr int32_t ChromaRedOf(int32_t red, int32_t green, int32_t blue) {
    return (5000 * red - 4187 * green - 813 * blue) / 10000 + 128;
}
