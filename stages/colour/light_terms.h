#pragma once
// Terms the light and flare stages share: a hue colour word and the half
// diagonal of the selection.

#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"

// The colour word of a hue in degrees (any value, taken round the circle)
// at saturation and lightness 0..100.
inline int32_t HueWord(int32_t hue, int32_t saturation, int32_t lightness) {
    return ((hue % 360 + 360) % 360 + 360) << 16 | (saturation & 0xFF) << 8 | (lightness & 0xFF);
}

// Half the selection's diagonal, from its half sides.
inline double HalfDiagonal(const CFilterEngine& e) {
    return std::sqrt(e.selection.halfWidth * e.selection.halfWidth + e.selection.halfHeight * e.selection.halfHeight);
}
