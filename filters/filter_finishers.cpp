/*
 * Finishing steps for filters, each acting on RecipeEngine(). Colour ranges and blends are queued
 * as compose lines at a given opacity. Tint, gradient-map and channel settings are written into
 * pending adjust words instead.
 */
#include "filters/filter_finishers.h"

#include <algorithm>

#include "filters/recipe_engine.h"
#include "stages/generators/generator_conventions.h"

namespace {

int32_t* ToneList(int32_t start) { return RecipeEngine().pendingAdjust + start; }

// Exchanges two tone lists word by word inside pendingAdjust, kToneListLength words each.
void SwapToneLists(int32_t a, int32_t b) {
    std::swap_ranges(ToneList(a), ToneList(a) + AdjustWord::kToneListLength, ToneList(b));
}

}  // namespace

void FilterApplyColourRange(int32_t range, int32_t source) {
    if (range == 0) return;
    const int32_t word = range + kColourRangeBase;
    // The word is the range offset by kColourRangeBase, with the Bits flag added when the source
    // image is wanted, and it is queued at opacity 100.
    RecipeEngine().ComposeLine(source != 0 ? word + Bits(0x40000000) : word, 100, 0);
}

void FilterBlendWithOriginal(int32_t blend, int32_t opacity, int32_t flags) {
    if (blend == 0 && opacity >= 100) return;
    // The operation word is blend + 1 with flags ORed in, so blend 2 with no flags queues word 3
    // at the given opacity.
    RecipeEngine().ComposeLine(flags | (blend + 1), opacity, 0);
}

void SetColourReductionParams(int32_t type, int32_t amount, int32_t weight1, int32_t weight2, int32_t extra) {
    int32_t* words = RecipeEngine().pendingAdjust;
    words[AdjustWord::gradientMapType] = type;
    words[AdjustWord::gradientMapAmount] = amount;
    words[AdjustWord::gradientMapWeight1] = weight1;
    words[AdjustWord::gradientMapWeight2] = weight2;
    words[AdjustWord::gradientMapExtra] = extra;
}

void SetTintColourHsb(int32_t hue, int32_t saturation, int32_t brightness) {
    int32_t* words = RecipeEngine().pendingAdjust;
    // There are three colour stops: grey at brightness 0, then the chosen colour, then grey at
    // brightness 100.
    words[AdjustWord::tintColour1] = HueCode(-1, 100, 0);
    words[AdjustWord::tintColour2] = HueCode(hue, saturation, brightness);
    words[AdjustWord::tintColour3] = HueCode(-1, 100, 100);
    words[AdjustWord::tintMode] = 12;
}

void PermuteChannelSettings(int32_t permutation) {
    using AdjustWord::toneBlue;
    using AdjustWord::toneGreen;
    using AdjustWord::toneRed;
    // The order of the swaps matters: case 3 with its two swaps reversed would give case 4's
    // rotation.
    switch (permutation) {
        case 1: SwapToneLists(toneGreen, toneBlue); break;
        case 2: SwapToneLists(toneRed, toneGreen); break;
        case 3:  // red takes green's, green blue's, blue red's
            SwapToneLists(toneRed, toneGreen);
            SwapToneLists(toneGreen, toneBlue);
            break;
        case 4:  // red takes blue's, green red's, blue green's
            SwapToneLists(toneRed, toneBlue);
            SwapToneLists(toneGreen, toneBlue);
            break;
        case 5: SwapToneLists(toneRed, toneBlue); break;
        default: break;
    }
}
