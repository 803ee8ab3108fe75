/*
 * Filter recipes that each take the shared engine from RecipeEngine() and run a fixed sequence of
 * stage calls on it, with caller parameters scaling or switching individual steps. Within each
 * recipe, the order of calls is the order in which the engine receives them.
 */
#include "filters/catalogue/other_recipes.h"

#include "engine/engine_aliases.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"
#include "stages/generators/generator_conventions.h"

// The engine gets 100 - amount, so an amount of 30 is passed as 70.
void RecipeHardLightBlend(int32_t amount) {
    // Operation 19 with the source line as operand, operands swapped.
    RecipeEngine().ComposeLine(Bits(0x60000013), 100 - amount, 0);
}

void RecipeLinearLightDetail(int32_t amount) {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(32, -100, 0, 0, 0);
    e.ComposeLine(136, 50, 0);
    e.ComposeLine(147, -50, 0);
    e.ComposeLine(Bits(0x10000016), 100, 0);  // linear light with auxiliary image 1
    // The final compose uses amount directly as its strength.
    e.ComposeLine(1, amount, 0);
}

void RecipePaperTexture(int32_t cmy, int32_t divisions, int32_t hue, int32_t seed, int32_t strokes) {
    CFilterEngine& e = RecipeEngine();
    // The divisions value is OR'd with flag bits, and a nonzero cmy sets one further bit.
    e.ColourCloudNoise(divisions | Bits(0x80000000) | (cmy != 0 ? 0x40000000 : 0), 0, 100, 0x1676432, 0, 0, 0);
    e.FourCornerGradient(0, 0, 0, 0, 100, 50, seed + 1);
    e.ComposeLine(7, 66, 0);
    // A negative hue skips this step.
    if (hue >= 0) e.ComposeLine(Bits(0x20004003), 66, HueCode(hue, 100, 50));
    if (strokes != 0) {
        e.EdgeStage(0x4000, 1, 100);
        e.ColourKeyStage(0, 1, 100, 0);
        e.ApplyColourAdjust(0);
        // Two passes, seeded 1111 * (seed + 1) and 1111 * (seed + 2), so seed 0 gives 1111 and
        // 2222.
        for (int32_t k = 1; k <= 2; ++k) {
            // Brush size is 64 when FullSizeRun(e) is nonzero, otherwise 32.
            e.PaintBrushStrokes(0x400021b, FullSizeRun(e) != 0 ? 64 : 32, 0, 0x1407d0, 0x640001, 1111 * (seed + k), 1);
        }
        RecipeWideSoftenOrBoost(64, 200, 0, 0, 0);
    }
}

void RecipeThreeChannelValueNoise(int32_t octaves, int32_t seed, int32_t flags) {
    CFilterEngine& e = RecipeEngine();
    NeedAuxImage1(e) = 1;
    // Each pass clears two channels and keeps red, green, blue in turn.
    struct Pass {
        int32_t offset;
        int32_t clearFirst;
        int32_t clearSecond;
        int32_t compose;
    };
    constexpr Pass kPasses[] = {
        {0, AdjustWord::BlueOffset, AdjustWord::GreenOffset, 180},
        {4321, AdjustWord::BlueOffset, AdjustWord::RedOffset, Bits(0x1004000d)},
        {6789, AdjustWord::GreenOffset, AdjustWord::RedOffset, Bits(0x1000000d)},
    };
    // Noise seeds per pass are seed, seed + 4321 and seed + 6789.
    for (const Pass& pass : kPasses) {
        e.ValueNoise(octaves, seed + pass.offset, flags);
        // Both entries are set to -255 before ApplyColourAdjust uses them.
        e.pendingAdjust[pass.clearFirst] = -255;
        e.pendingAdjust[pass.clearSecond] = -255;
        e.ApplyColourAdjust(0);
        e.ComposeLine(pass.compose, 100, 0);
    }
}
