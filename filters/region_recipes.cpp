/*
 * Queues the transform and transparency recipes on the dialog's engine, each a fixed run of stages
 * whose arguments come from the caller's values. Requests for auxiliary images are set before any
 * stage is queued, and colour adjustments are written into pendingAdjust before the
 * ApplyColourAdjust call that uses them. RecipeCentreShading is the one recipe that can refuse,
 * and it does so before touching the engine.
 */
#include "filters/region_recipes.h"

#include "engine/compose_call.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"

namespace {

// One layer of the crack network: StoneNoise cracks thresholded and inverted.
void CrackLayer(CFilterEngine& e, int32_t size) {
    e.StoneNoise(0, 8, size, 0, 0);
    // Both settings must be in pendingAdjust before the ApplyColourAdjust(0) below, which applies
    // them to the noise.
    e.pendingAdjust[AdjustWord::toneAll + AdjustWord::threshold] = 128;
    e.pendingAdjust[AdjustWord::toneAll + AdjustWord::xorMask] = 255;
    e.ApplyColourAdjust(0);
}

}  // namespace

void RecipeLightningNetwork(int32_t a) {
    CFilterEngine& e = RecipeEngine();
    e.wantAuxImage1 = 1;
    // Layers shrink by five each time: a = 20 gives cracks of size 30, 25 and 20. The second and
    // third layers are composed at 66 and then 33.
    CrackLayer(e, a + 10);
    e.ComposeLine(180, 100, 0);
    CrackLayer(e, a + 5);
    e.ComposeLine(17 | Bits(0x10000000), 66, 0);
    e.ComposeLine(180, 100, 0);
    CrackLayer(e, a);
    e.ComposeLine(17 | Bits(0x10000000), 33, 0);
    e.MaximumFilter(0, 100);
}

int32_t RecipeCentreShading(int32_t a) {
    // Returns before the engine is fetched, so nothing is queued when there is no point.
    if (!FilterHasCentrePoint()) return 0;
    CFilterEngine& e = RecipeEngine();
    e.LoadLine();
    constexpr int32_t kFill[] = {4, 1, 0x1676400, 0x1676464, 50, 360, 1, 16, 1};
    // The nine words fill consecutive slots from gradientFill1, so the loop bound must match the
    // length of kFill.
    for (int32_t k = 0; k < 9; ++k) e.pendingAdjust[AdjustWord::gradientFill1 + k] = kFill[k];
    e.ApplyColourAdjust(0);
    // The amount is 4 * a - 100: a = 25 gives 0, a = 50 gives 100 and a = 0 gives -100.
    e.ComposeLine(35, 4 * a - 100, 0);
    e.ComposeLine(179, 100, 0);
    e.ComposeLine(1, 0, 0);
    return 1;
}

void RecipeAlphaRegion(int32_t flags, int32_t withBlur, int32_t size) {
    CFilterEngine& e = RecipeEngine();
    int32_t r = ComposeAbs(size);
    // The radius is quartered only for a negative size outside the final run: size -40 gives 10 in
    // a preview and 40 on the image. A positive size is never reduced.
    if (size < 0 && finalRun(e) == 0) r >>= 2;
    e.wantAuxImage1 = 1;
    e.wantAuxImage2 = 1;
    if (withBlur != 0) {
        RecipeStandardBlurredCompose();
        e.ComposeLine(0x100001, 100, 0);
    }
    e.TentBlur(r, 1, 0);
    if ((flags & 0x20000000) != 0) {
        e.LoadLine();
        e.ComposeLine(96, 100, 0);
        e.ComposeLine(35, 800, 0);
        e.ComposeLine(101, 100, 0);
        e.ComposeLine(177, 100, 0);
        e.ComposeLine(0x2005F, 100, 0);
        e.ComposeLine(1, 0, 0);
        e.ComposeLine(0x4100001, 100, 0);
    } else {
        e.ComposeLine(175, -200, 0);
    }
    // A negative flags word means bit 31 is set.
    if (flags < 0) e.ComposeLine(176, 100, 0);
    e.ComposeLine(181, 100, 0);
    e.ColourKeyStage((flags & 0x40000000) != 0 ? 0xC00 : 0xB00, 1, 100, 0);
    e.ApplyColourAdjust(0);
}

void RecipeGlitter(int32_t on, int32_t count, int32_t size, int32_t colourHigh) {
    if (on == 0) return;
    CFilterEngine& e = RecipeEngine();
    e.wantAuxImage1 = 1;
    e.ComposeLine(180, 100, 0);
    // colourHigh goes into the upper half and 255 into the low byte: colourHigh 3 gives 0x300FF.
    e.AccumulateGlow(0, colourHigh * 65536 + 255, count, size, 100, 64);
    e.ColourizeGlow(50, -2, 100, 0);
    e.ComposeLine(147, 50, 0);
    e.ComposeLine(0x1000000D, 100, 0);
}

void RecipeCellBorders() {
    CFilterEngine& e = RecipeEngine();
    e.SetEdgeAndStyle(19, 4, 100, 38, 0, 0, 0, 0);
    // The edge and style settings from the call above are applied with argument 1.
    e.ApplyColourAdjust(1);
    e.ComposeLine(156, 100, 0);
    e.ComposeLine(153, 64, 0);
    e.MaximumFilter(8, 100);
    e.ComposeLine(1, 95, 0);
    e.ComposeLine(179, 100, 0);
}

void RecipeSharpenNearestColour() {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(3, 200, kAllChannels, 0);
    e.ComposeLine(185, 3, 0);
}
