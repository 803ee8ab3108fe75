#pragma once
// The spatial filter category ("空間ﾌｨﾙﾀｰ"): its ranges of filters, one file
// each, and what their rows and run switches share.
//
//   0..49    blurs, denoise, sharpen and rank filters  spatial_filter_category.cpp
//   50..99   lines, edges, morphology and noise        spatial_lines_edges_noise.cpp
//   100..124 outline effects                           spatial_outline_effects.cpp
//   125..149 brushes, mosaics, glows and flat FDoG     spatial_brushes_glows.cpp
//
// A run function reads the controls as the recipes name them: S1.. the
// slider integers, S1r.. their real values, C1, C2 the check boxes and
// K1..K3 the combo indices, each in the order the filter queues them.

#include <cstdint>

#include "filters/catalogue/catalogue_frame.h"

extern const CatalogueRange kSpatialBlursRange;
extern const CatalogueRange kSpatialLinesEdgesNoiseRange;
extern const CatalogueRange kSpatialOutlineEffectsRange;
extern const CatalogueRange kSpatialBrushesGlowsRange;

// Slider flags: numbers in hundredths or tenths with the link word 0x100.
constexpr uint32_t kHundredths = 0x40000100u;
constexpr uint32_t kTenths = 0x80000100u;

// "repeat n times": queues the enclosed calls n times, nothing for n < 1.
template <typename Queue>
void RepeatQueue(int32_t n, Queue queue) {
    for (int32_t i = 0; i < n; ++i) queue();
}
