#pragma once
// The two ranges of the colour adjustment catalogue: the tone, channel and
// histogram filters (0..68) and the film looks, reliefs and colour styles
// (69..137), each with its rows and its run switch in a file of its own.

#include "filters/catalogue/catalogue_frame.h"
#include "filters/recipe_engine.h"

extern const CatalogueRange kColourAdjustmentTones;
extern const CatalogueRange kColourAdjustmentLooks;

// The channels QuantizeDither works on, first argument.
inline constexpr char kColourChannelList[] = "RGB;Red;Green;Blue;輝度;ｶﾗｰ;色差U;色差V;色相;彩度;明度";

// Shorthands the run switches of both ranges share, so that a case reads
// like its recipe.
namespace colour_adjustment {

// A word of the pending colour-adjustment block, or of the window transform
// the next stage takes, by its AdjustWord or WindowWord name.
inline int32_t& Adjust(int32_t word) { return RecipeEngine().pendingAdjust[word]; }
inline int32_t& Window(int32_t word) { return RecipeEngine().pendingWindowTransform[word]; }
// Slider row n of the dialog, counted from 1 as the recipes count sliders.
inline void EnableSlider(int32_t n, bool on) { theFilterDialog.sliderGroup.EnableRow(n - 1, on); }

// Two signed slider values as 16-bit halves of one word: the shared
// PackHalves (filters/recipe_engine.h).
using ::PackHalves;
// Three per-channel bytes: first | second << 8 | third << 16.
constexpr int32_t PackBytes(int32_t first, int32_t second, int32_t third) {
    return ((third & 0xFF) << 16) | ((second & 0xFF) << 8) | (first & 0xFF);
}

}  // namespace colour_adjustment
