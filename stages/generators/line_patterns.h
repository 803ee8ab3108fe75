#pragma once
// Stripe types of StripeAlphaMask, in the order of its combo list.

#include <cstdint>

constexpr int32_t kStripeRows = 0;            // "─"
constexpr int32_t kStripeColumns = 1;         // "│"
constexpr int32_t kStripeRising = 2;          // "／"
constexpr int32_t kStripeFalling = 3;         // "＼"
constexpr int32_t kStripeCross = 4;           // "十"
constexpr int32_t kStripeDiagonalCross = 5;   // "Χ"

// True when pixel (x, y) lies on a stripe of width pixels in every period
// (period not 0); any other type keeps every pixel.
bool StripeKeeps(int32_t type, int32_t width, int32_t period, int32_t x, int32_t y);
