#pragma once
// The engine every shared recipe and finisher queues on: the one the filter
// dialog owns. Recipes keep no state of their own between calls; all they
// leave behind is what they queued and the pending settings they set.

#include <cstdint>

#include "engine/engine_aliases.h"
#include "filters/filter_dialog.h"

inline CFilterEngine& RecipeEngine() { return theFilterDialog.engine; }

// A flag word written in hexadecimal, as the compose and stage words are.
constexpr int32_t Bits(uint32_t word) { return static_cast<int32_t>(word); }
// Two 16-bit values in one argument word: high in the high half, low in the low half.
constexpr int32_t PackHalves(int32_t high, int32_t low) { return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(low) & 0xFFFFu)); }

// The soften, sharpen and blur flag that takes all channels together.
constexpr int32_t kAllChannels = Bits(0x80000000);
// Colour range i of ColourRangeList is compose operation kColourRangeBase + i.
constexpr int32_t kColourRangeBase = 54;
