#pragma once
// Joining two images side by side or one above the other. Returns a new
// block, or nullptr on failure; the caller owns it and frees it with free().
// Sources are never changed.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Where DibJoin puts the second image relative to the first.
constexpr int32_t kJoinLeft = 0;
constexpr int32_t kJoinRight = 1;
constexpr int32_t kJoinAbove = 2;
constexpr int32_t kJoinBelow = 3;

// first and second joined in direction (kJoinLeft..kJoinBelow), each aligned
// to the top or left edge, on white; 24 bits, or 32 when either image has
// more. nullptr for another direction or when a side would exceed
// kDibMaxSide.
PackedDib* DibJoin(PackedDib* first, PackedDib* second, int32_t direction);
