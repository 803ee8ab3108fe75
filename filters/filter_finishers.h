#pragma once
// The finishers that end many filters (a colour range, a blend with the
// unfiltered image) and the setters of pending colour-adjustment words.
// Each acts on RecipeEngine() in queue mode: it queues compose steps or
// writes pending words that the next ApplyColourAdjust takes.

#include <cstdint>

// Range index of ColourRangeList: nothing for 0, else the range's compose
// operation, taken against the source image when source is non-zero.
void FilterApplyColourRange(int32_t range, int32_t source);
// Blend index of BlendModeList at opacity percent, with extra compose flags
// ORed in; blend 0 at full opacity queues nothing.
void FilterBlendWithOriginal(int32_t blend, int32_t opacity, int32_t flags);
// The five gradient-map words: built-in table, amount and three further words.
void SetColourReductionParams(int32_t type, int32_t amount, int32_t weight1, int32_t weight2, int32_t extra);
// A tint from black through the colour (hue in degrees, -1 grey;
// saturation and brightness in percent) to white.
void SetTintColourHsb(int32_t hue, int32_t saturation, int32_t brightness);
// Rearranges the red, green and blue tone lists: 1 swaps green and blue,
// 2 red and green, 3 and 4 rotate them, 5 swaps red and blue; others keep them.
void PermuteChannelSettings(int32_t permutation);
