/*
 * Builds each artistic brush-stroke filter as a fixed sequence of stage calls on the one engine
 * that RecipeEngine() returns, and every recipe here calls PaintBrushStrokes at least once. Most
 * recipes first prepare the image with a soften, an edge stage, a colour-key stage and a colour
 * adjust, then paint strokes, then smooth, blend by opacity and sharpen. The caller's parameters
 * only scale, clamp or gate single arguments, while the order of stages stays fixed. Words in
 * pendingAdjust are shared engine state and are always written just before the ApplyColourAdjust
 * call that follows them.
 */
#include <algorithm>

#include "filters/catalogue/artistic_recipes.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"

namespace {

// A white frame kept around the painting: the frame mask, then a copy.
void FramePrefix(int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    // Frame 0 skips both lines, and a nonzero frame is always passed as 1 in the third argument.
    // Powder, Pastel and Watercolour instead issue these lines unconditionally with the raw frame
    // value.
    if (frame) {
        e.ComposeLine(160, 100, 1);
        e.ComposeLine(180, 100, 0);
    }
}

}  // namespace

void RecipeIllustrationStrokes(int32_t size, int32_t amount, int32_t threshold) {
    CFilterEngine& e = RecipeEngine();
    // The flag is written through the returned reference before any stage of this recipe is issued
    // to the shared engine.
    NeedAuxImage2(e) = 1;
    e.ComposeLine(181, 100, 0);
    e.ComposeLine(0x40000001, 0, 0);
    e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
    e.VarianceFilter(3);
    e.LoadLine();
    // Only this recipe passes the caller's threshold to the colour-key stage; the others use fixed
    // values.
    e.ColourKeyStage(0x30f, 1, threshold, 0);
    e.ApplyColourAdjust(0);
    e.ComposeLine(0x8000001, 0, 0);
    e.ComposeLine(0x100000b8, 100, 0);
    e.PaintBrushStrokes(0x4410083e, size, 0, 1000, 1, 0, 0);
    // The amount argument goes only into this final wide box stage, after the strokes are painted.
    e.WideBoxFilter(2, 200, 13, amount, 0);
}

void RecipePowderStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ColourKeyStage(15, 8, 36, 0);
    e.ApplyColourAdjust(0);
    e.ComposeLine(160, 100, frame);
    e.ComposeLine(180, 100, 0);
    // The fourth argument packs two values: 75 in the high 16 bits and 1000 in the low bits, so it
    // equals 75*65536+1000 = 4916200.
    e.PaintBrushStrokes(0x44004014, size, roughness, (75 << 16) | 1000, 1, 0, 0);
    e.WideBoxFilter(32, -100, 0, 0, 0);
    e.ComposeLine(79, 0x10000064, 0);
    e.ComposeLine(2, 100, 0);
    e.ComposeLine(35, -100, 0);
    e.ComposeLine(0x10000089, opacity, 0);
}

void RecipePastelStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    // Unlike the other recipes, this one starts with an edge operator and compose lines before the
    // usual soften and edge stage.
    e.EdgeOperator(5, 3, 35);
    e.ComposeLine(179, 100, 0);
    e.ComposeLine(1, 0, 0);
    e.ComposeLine(0x20024, -400, 0);
    e.ComposeLine(0x4000047, 100, 0);
    e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    // Set before the colour-key and adjust calls that follow.
    e.pendingAdjust[AdjustWord::SaturationLate] = -75;
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    e.ComposeLine(160, 100, frame);
    e.ComposeLine(180, 100, 0);
    e.PaintBrushStrokes(0x4400405e, size, roughness, 1000, 1, 0, 0);
    e.KuwaharaFilter(2);
    RecipeWideSoftenOrBoost(64, 50, 12, opacity, 0);
    e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
    e.ComposeLine(147, 100, 0);
}

void RecipeEmbossStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44000153, size, roughness, 1000, 1, 0, 0);
    // Mode radius scales with brush size but stays between 1 and 8. For example, size 20 gives 2,
    // size 4 gives 0 and is raised to 1, and size 100 gives 12 and is capped at 8.
    e.ModeFilter(std::clamp(size / 8, 1, 8));
    e.ComposeLine(0x10000089, opacity, 0);
    e.LumaBucketSmooth(16, 32, 0);
    // A zero sharpness skips the edge operator and both compose lines. Otherwise the strength is
    // 10*sharpness, so 5 gives 50.
    if (sharpness) {
        e.EdgeOperator(0, 2, 10 * sharpness);
        e.ComposeLine(147, -100, 0);
        e.ComposeLine(18, 100, 0);
    }
}

void RecipeRandomDirectionStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    // The radius is computed once and used by both the initial mode smoothing and the later rank
    // filter. For example, size 24 gives 24/8-1 = 2, while size 10 gives 0 and is raised to 1.
    const int32_t m = std::clamp(size / 8 - 1, 1, 8);
    RecipeModeSmoothing(m);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x42000153, size, roughness, (30 << 16) | 1000, 1, 0, 0);
    e.RankFilter(m, 50);
    e.BoxSoftenSharpen(1, 400, kAllChannels, 0);
    e.ComposeLine(182, 100, 0);
    e.ComposeLine(0x30000001, 100, 0);
    e.ComposeLine(0x24040001, 100, 0);
    e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
    // Opacity is inverted and doubled, so opacity 75 gives 50 and opacity 100 gives 0.
    e.ComposeLine(136, 2 * (100 - opacity), 1);
    e.ComposeLine(0x10000014, 100, 0);
    if (sharpness) {
        // Sharpness drives a pixel scatter here rather than a sharpen.
        e.ScatterPixels(0, 10 * sharpness, 0, 64);
    }
}

void RecipeDryBrushStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
    e.VarianceFilter(2);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44000153, size, roughness, 1000, 1, 0, 0);
    e.ComposeLine(0x10000089, opacity, 0);
    // Integer division keeps the radius at least 1. For example, size 0 gives 1 and size 40 gives
    // 3.
    e.ModeFilter(size / 16 + 1);
    if (sharpness) {
        e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    }
}

void RecipeWetBrushStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
    e.VarianceFilter(2);
    // This fixed compose line before the colour key is the only preparation step that differs from
    // the dry brush recipe.
    e.ComposeLine(154, 6, 1);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44000117, size, roughness, 1000, 1, 0, 0);
    e.ComposeLine(0x10000089, opacity, 0);
    e.ModeFilter(3);
    if (sharpness) {
        e.ComposeLine(180, 100, 0);
        e.ComposeLine(0x1000011, 100, 0);
        e.WideBoxFilter(16, -100, 0, 0, 0);
        e.ComposeLine(15, 100, 0);
        // Here sharpness is passed unscaled, unlike the 10*sharpness used by the other recipes.
        e.ComposeLine(0x10000001, sharpness, 0);
    }
}

void RecipeFlatBrushStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    if (frame) {
        // Unlike FramePrefix, this passes the caller's frame value itself as the third argument.
        e.ComposeLine(160, 100, frame);
        e.ComposeLine(180, 100, 0);
    }
    e.PaintBrushStrokes(0x44000117, size, roughness, 1000, 1, 0, 0);
    e.ComposeLine(0x10000089, opacity, 0);
    e.ModeFilter(2);
    // After the strokes, the mode, recursive and rank filters run in a fixed order regardless of
    // the parameters.
    e.RecursiveFilter(64, 20, 0);
    e.RankFilter(2, 50);
    if (sharpness) {
        e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    }
}

void RecipeGrungeStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    RecipeModeSmoothing(4);
    e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
    e.EdgeStage(0x6000, 1, 100);
    // The range is stored as one raw word and is set before the colour-key stage below.
    e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
    e.pendingAdjust[AdjustWord::SaturationLate] = -50;
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44000253, size, roughness, 1000, 1, 0, 0);
    // A shift by 4 gives size/16 without a lower bound, so any size below 16 passes 0.
    e.ModeFilter(size >> 4);
    e.ComposeLine(0x300000b6, 100, 0);
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(0x24000001, 100, 0);
    e.WideBoxFilter(16, -100, 0, 0, 0);
    e.ComposeLine(136, 400, 0);
    e.ComposeLine(48, 79, 176);
    e.ComposeLine(46, 79, 176);
    e.ComposeLine(0x10000013, 100, 0);
    e.ComposeLine(78, 25, 50);
    e.ComposeLine(1, opacity, 0);
    // Not gated on sharpness, so sharpness 0 still issues this call with strength 0.
    e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    e.ComposeLine(147, 50, 0);
}

void RecipeWatercolourStrokes(int32_t size, int32_t opacity, int32_t percent, int32_t unpainted, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    // The key strength falls as unpainted rises. For example, unpainted 30 gives 200-60 = 140, and
    // unpainted 0 gives 200.
    e.ColourKeyStage(0x60f, 3, 200 - 2 * unpainted, 0);
    e.ApplyColourAdjust(0);
    e.ComposeLine(160, 100, frame);
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(144, 128, 0);
    e.ComposeLine(147, -100, 0);
    e.ComposeLine(0x100000b8, 100, 0);
    // The high 16 bits carry 100-percent, so percent 40 puts 60 there, and the low bits carry
    // 1000.
    e.PaintBrushStrokes(0x42000014, size, 0, ((100 - percent) << 16) | 1000, 1, 0, 0);
    e.RankFilter(2, 25);
    // At full opacity 100 or above, the final blend is skipped entirely.
    if (opacity < 100) e.ComposeLine(0x10000001, opacity, 0);
}

void RecipeOpaqueWatercolourStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness,
                                    int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
    e.EdgeStage(0x6000, 1, 100);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44000017, size, roughness, 1000, 1, 0, 0);
    e.VarianceFilter(1);
    RecipeWideSoftenOrBoost(32, 100, 12, opacity, 0);
    if (sharpness) {
        e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    }
}

void RecipeGouacheStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
    e.EdgeStage(0x6000, 1, 100);
    // This range word differs from the one used by the Grunge, Impasto and Acrylic recipes.
    e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xf00010;
    e.ColourKeyStage(15, 4, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44101041, size, roughness, 1000, 1, 0, 0);
    e.WideBoxFilter(32, -100, 12, opacity, 0);
    e.ComposeLine(79, 0x10000064, 0);
    e.ComposeLine(2, 100, 0);
    e.LumaBucketSmooth(16, 32, 0x40000000);
    e.ModeFilter(2);
    if (sharpness) {
        e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    }
}

void RecipeImpastoStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
    e.pendingAdjust[AdjustWord::SaturationLate] = -75;
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44040253, size, roughness, 1000, 1, 0, 0);
    // Rank radius grows by one for every 16 of size. For example, size 40 gives 3.
    e.RankFilter(size / 16 + 1, 50);
    e.WideBoxFilter(1, -100, 12, opacity, 0);
    e.ComposeLine(79, 0x40000190, 0);
    e.ComposeLine(2, 100, 0);
    e.LumaBucketSmooth(16, 32, 0);
    RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
    RecipeWideSoftenOrBoost(8, 100, 0, 0, 0);
    e.RankFilter(2, 50);
    e.SetEdgeAndStyle(0x20000d, 2, -100, 1, 0, 0, 0, 0);
    // Saturation is rewritten after the earlier -75 and applied with argument 1, unlike the 0 used
    // in preparation.
    e.pendingAdjust[AdjustWord::SaturationLate] = 100;
    e.ApplyColourAdjust(1);
    // This runs unconditionally and uses 0 instead of kAllChannels for the channel argument.
    e.BoxSoftenSharpen(2, 10 * sharpness, 0, 0);
}

void RecipeAcrylicStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t depth, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(32, -75, 0, 0, 0);
    e.EdgeStage(0x6000, 1, 100);
    e.ApplyColourAdjust(0);
    e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
    e.VarianceFilter(3);
    e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x4404002e, size, roughness, 1000, 1, 0, 0);
    // Opacity is raised to at least 1 for this call only. The blend further down still receives
    // the raw opacity.
    RecipeWideSoftenOrBoost(32, 100, 12, std::max(1, opacity), 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    // A second stroke pass uses fixed size 16 and roughness 0, independent of the caller's
    // parameters.
    e.PaintBrushStrokes(0x44000153, 16, 0, 1000, 1, 0, 0);
    e.RankFilter(3, 50);
    // Depth is negated here and doubled in the final call. For example, depth 30 gives -30 here
    // and 60 below.
    e.SetEdgeAndStyle(0x10000d, 2, -depth, 1, 0, 0, 0, 0);
    e.ApplyColourAdjust(1);
    e.ComposeLine(0x10000089, opacity, 0);
    RecipeWideSoftenOrBoost(-8, 2 * depth, 0, 0, 0);
}

void RecipePaletteKnifeStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xd00030;
    e.pendingAdjust[AdjustWord::SaturationLate] = -75;
    e.ColourKeyStage(0, 1, 100, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x44040253, size, roughness, (30 << 16) | 1000, 1, 0, 0);
    e.RankFilter(2, 50);
    RecipeWideSoftenOrBoost(64, 100, 12, opacity, 0);
    // Fixed-strength scatter of 400 that does not depend on any parameter.
    e.ScatterPixels(0, 400, 0, 64);
    e.AdaptiveRangeSmooth(8, 100, 1);
    RecipeWideSoftenOrBoost(-8, 100, 0, 0, 0);
    e.ComposeLine(147, 100, 0);
    // Only positive sharpness sharpens. A negative value is skipped here, whereas the other
    // recipes test only for nonzero.
    if (sharpness > 0) {
        e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    }
}

void RecipeScratchyStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
    e.VarianceFilter(2);
    e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
    // Fixed key values, with 1024 as the third argument in place of the usual 100.
    e.ColourKeyStage(26, 1, 1024, 0);
    e.ApplyColourAdjust(0);
    FramePrefix(frame);
    e.PaintBrushStrokes(0x4414013f, size, roughness, 1000, 1, 0, 0);
    RecipeWideSoftenOrBoost(32, 100, 12, opacity, 0);
    // A radius-1 rank pass after the wide blend; it does not depend on size, unlike the Impasto
    // rank radius.
    e.RankFilter(1, 50);
    if (sharpness) {
        e.BoxSoftenSharpen(2, 10 * sharpness, kAllChannels, 0);
    }
}
