/*
 * Each recipe takes the shared engine from RecipeEngine() and queues a fixed chain of stage calls
 * on it, holding no state of its own. Some recipes return before touching the engine when switched
 * off. Others set the engine's auxiliary-image or background fields before queuing stages, so
 * those values are in place before the first stage of the chain is added.
 */
#include "filters/catalogue/special_effects_recipes.h"

#include "filters/recipe_engine.h"
#include "stages/generators/generator_conventions.h"

void RecipeSoftGlow(int32_t on, int32_t amount) {
    // Returning before RecipeEngine() is called means nothing is queued and no engine field
    // changes.
    if (on == 0) return;
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(8, amount, kAllChannels, 0);
    e.ComposeLine(101, 100, 0);
    e.BoxSoftenSharpen(1, -99, kAllChannels, 0);
}

void RecipeZoomBlurStreaks(int32_t amount, int32_t flag) {
    // Only zero is skipped here; a negative amount still queues the whole chain, unlike the <= 0
    // checks below.
    if (amount == 0) return;
    CFilterEngine& e = RecipeEngine();
    NeedAuxImage1(e) = 1;
    e.ComposeLine(180, 100, 0);
    // Any nonzero flag passes 0 as the second argument and flag 0 passes -1; for example, flag 3
    // gives 0.
    e.ZoomBlur(amount, flag != 0 ? 0 : -1, 1, 0);
}

void RecipeHorizonLight(int32_t amount) {
    if (amount <= 0) return;
    CFilterEngine& e = RecipeEngine();
    e.RadialBeams(15, 30, 10, 0, -1);
    e.ComposeLine(147, -100, 0);
    e.ComposeLine(132, amount, 0);
    e.ComposeLine(37, 0, 100);
    e.ComposeLine(17, 100, 0);
}

void RecipeRayBurst(int32_t amount) {
    if (amount <= 0) return;
    CFilterEngine& e = RecipeEngine();
    e.BurstRays(amount, 100, -1, 0, 25);
    e.ComposeLine(40, 200, 200);
    e.ComposeLine(17, 100, 0);
}

void RecipeSparkGlow(int32_t on) {
    if (on == 0) return;
    CFilterEngine& e = RecipeEngine();
    // Both auxiliary flags are raised before any stage of this recipe is queued.
    NeedAuxImage1(e) = 1;
    NeedAuxImage2(e) = 1;
    e.ComposeLine(181, 100, 0);
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(147, -100, 1);
    e.ComposeLine(179, 100, 0);
    e.LineStrokeStage(Bits(0xe8000000), 150, 30, 16, 0xff00ff, 0, 0);
    e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(179, 100, 0);
    e.LineStrokeStage(Bits(0xe8000000), 150, 30, 16, 0xc000ff, 0, 0);
    e.BoxSoftenSharpen(1, -85, kAllChannels, 0);
    e.ComposeLine(Bits(0x10000011), 100, 0);
    e.BoxSoftenSharpen(1, -85, kAllChannels, 0);
    e.ComposeLine(Bits(0x2000000d), 100, 0);
    e.BoxSoftenSharpen(1, -85, kAllChannels, 0);
    e.ComposeLine(Bits(0x2000000d), 100, 0);
    e.ComposeLine(147, 200, 0);
    e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
    e.ComposeLine(12, 100, 0);
    e.ComposeLine(Bits(0x8000011), 100, 0);
}

void RecipeNeonLineGlow(int32_t radius) {
    CFilterEngine& e = RecipeEngine();
    // Off a full-size run the radius is halved by an arithmetic shift, which rounds down; radius 5
    // gives r = 2.
    const int32_t r = FullSizeRun(e) != 0 ? radius : radius >> 1;
    e.MaximumFilter(r, 100);
    e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
    e.ComposeLine(35, -400, 0);
    e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
    // The three wide boxes use 2r, 4r and 8r, so r = 2 gives widths 4, 8 and 16.
    e.WideBoxFilter(2 * r, -100, 0, 0, 0);
    e.ComposeLine(17, 100, 0);
    e.WideBoxFilter(4 * r, -100, 0, 0, 0);
    e.ComposeLine(17, 100, 0);
    e.WideBoxFilter(8 * r, -100, 0, 0, 0);
    e.ComposeLine(17, 100, 0);
    e.ComposeLine(147, 50, 0);
}

void RecipeParticles(int32_t style, int32_t a, int32_t b, int32_t c, int32_t colour, int32_t radius, int32_t hue,
                     int32_t saturation, int32_t brightness) {
    CFilterEngine& e = RecipeEngine();
    // Unlike the switched recipes above, this one has no early return and always queues the full
    // chain.
    e.LineStrokeStage(style, a, b, c, colour, 0, 0);
    e.MaximumFilter(radius, 100);
    e.WideBoxFilter(1, -100, 0, 0, 0);
    e.WideBoxFilter(2, -100, 0, 0, 0);
    e.ComposeLine(Bits(0x2000000c), 100, 0);
    e.WideBoxFilter(4, -100, 0, 0, 0);
    e.ComposeLine(Bits(0x2000000c), 100, 0);
    // Both pending adjust words are written before ApplyColourAdjust(0) is called.
    e.pendingAdjust[AdjustWord::TintColour] = HueCode(hue, saturation, brightness);
    e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
    e.ApplyColourAdjust(0);
}

void RecipePrecipitation() {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(8, -100, 0, 0, 0);
    e.ComposeLine(12, 100, 0);
    e.WideBoxFilter(16, -100, 0, 0, 0);
    e.ComposeLine(12, 100, 0);
    e.ComposeLine(129, 75, 1);
}

void RecipeMagicCircleBase(int32_t type) {
    CFilterEngine& e = RecipeEngine();
    // The background is set for every type, so a type outside 0..7 changes only this field.
    BackgroundFillColour(e) = Bits(0xff000000);
    if (type == 0) {
        e.MagicCircle(90);
        e.MaximumFilter(2, 100);
        e.TentBlur(4, 0, 0);
        e.SetEdgeAndStyle(25, 1, 25, 38, 0, 0, 0, 0);
        e.pendingAdjust[AdjustWord::RgbXor] = 255;
        e.ApplyColourAdjust(1);
    } else if (type >= 1 && type <= 3) {
        // Types 1 to 3 are shifted to indices 0 to 2; type 2 passes 1.
        e.NestedShapeSubdivision(type - 1, 3);
        e.MaximumFilter(2, 100);
        e.TentBlur(2, 0, 0);
    } else if (type >= 4 && type <= 7) {
        // Types 4 to 7 are shifted to indices 0 to 3; type 6 passes 2.
        e.SteppedShapeBands(type - 4, 90, 3);
        e.ComposeLine(37, -200, 200);
    }
}
