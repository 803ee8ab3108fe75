#pragma once
// Keys of the accelerator table as virtual-key numbers: letters and digits
// are their upper-case character codes, the rest the numbers below. The
// windows layer turns them into the toolkit's key codes.

#include <cstdint>

constexpr int32_t kVkTab = 0x09;
constexpr int32_t kVkAdd = 0x6B;       // numeric keypad +
constexpr int32_t kVkSubtract = 0x6D;  // numeric keypad -
constexpr int32_t kVkDivide = 0x6F;    // numeric keypad /
constexpr int32_t kVkF5 = 0x74;

// Modifier bits of an accelerator.
constexpr int32_t kKeyCtrl = 1;
