/*
 * Queues reusable chains of engine stages on the shared RecipeEngine(): per-channel Perlin noise,
 * a cellular tile relief, a three-step soften, a web fill and a busy-area mask for square packing.
 * Each recipe is a fixed sequence of engine calls, and the order matters because pendingAdjust
 * words are set just before the ApplyColourAdjust call that follows them. RecipeWebFill calls
 * RecipeTripleSoften, so both queue on the same engine in one run.
 */
#include "filters/catalogue/pattern_recipes.h"

#include "engine/engine_aliases.h"
#include "filters/recipe_engine.h"
#include "filters/relief_recipes.h"

void RecipeThreeChannelPerlinNoise(int32_t a, int32_t b, int32_t c) {
    CFilterEngine& e = RecipeEngine();
    NeedAuxImage1(e) = 1;
    // Negative c clamps to 0, so c = -5 thresholds each channel at 0, while the sign of c still
    // selects the tail at the end.
    const int32_t m = c >= 0 ? c : 0;
    // Each pass keeps one channel: the other two offsets push theirs to 0.
    e.ImprovedPerlinNoise(a, b);
    e.pendingAdjust[AdjustWord::BlueOffset] = -255;
    e.pendingAdjust[AdjustWord::GreenOffset] = -255;
    e.pendingAdjust[AdjustWord::RedThreshold] = m;
    e.ApplyColourAdjust(0);
    e.ComposeLine(180, 100, 0);
    // The seeds b + 4321 and b + 6789 give the green and blue passes fields that differ from the
    // red one; for example, b = 10 seeds 10, 4331 and 6799.
    e.ImprovedPerlinNoise(a, b + 4321);
    e.pendingAdjust[AdjustWord::BlueOffset] = -255;
    e.pendingAdjust[AdjustWord::RedOffset] = -255;
    e.pendingAdjust[AdjustWord::GreenThreshold] = m;
    e.ApplyColourAdjust(0);
    e.ComposeLine(0x1004000d, 100, 0);
    e.ImprovedPerlinNoise(a, b + 6789);
    e.pendingAdjust[AdjustWord::GreenOffset] = -255;
    e.pendingAdjust[AdjustWord::RedOffset] = -255;
    e.pendingAdjust[AdjustWord::BlueThreshold] = m;
    e.ApplyColourAdjust(0);
    e.ComposeLine(0x1000000d, 100, 0);
    if (c < 0) {
        e.ComposeLine(0x20093, -100, 1);
        e.ComposeLine(0x4000011, 100, 0);
        e.ComposeLine(147, 100, 0);
    }
}

void RecipeTileRelief() {
    CFilterEngine& e = RecipeEngine();
    e.CellularField(0, 2, 2, 800);
    RecipeReliefMaterial(2, 2, 300, 1, 0, 0, 0);
}

void RecipeTripleSoften() {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
    e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
    e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
}

void RecipeWebFill(int32_t a, int32_t b, int32_t c) {
    CFilterEngine& e = RecipeEngine();
    e.LoadLine();
    e.ComposeLine(153, 128, 0);
    if (c != 0) e.ComposeLine(156, 100, 0);
    e.ComposeLine(179, 100, 0);
    e.ComposeLine(Bits(0x40000001), 0, 0);
    if (a > 0) {
        e.RegionGrowFill(0, b);
        if (a >= 2) {
            e.MinimumFilter(a - 2, 100);
            RecipeTripleSoften();
        }
    } else {
        e.RegionGrowFill(0x10000000, b);
        e.RankFilter(2, 50);
    }
}

void RecipeSquarePreparation() {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(2, -100, 0, 0, 0);
    e.VarianceFilter(3);
    e.SetEdgeAndStyle(26, 1, 50, 38, 0, 0, 0, 0);
    e.pendingAdjust[AdjustWord::RgbThreshold] = 180;
    e.ApplyColourAdjust(0);
    e.ComposeLine(179, 100, 0);
}
