/*
 * Each function queues a fixed chain of filter stages on the shared RecipeEngine() instance and
 * then returns, keeping nothing between calls. Its effect therefore depends on which stages the
 * caller queued before it and which come after. An argument does one of three things: it chooses a
 * branch (edges, on, extra, type), it sets a repeat count, or it is passed on as a single stage's
 * strength. The file-local GradientBase writes every gradient word before its one
 * ApplyColourAdjust, so a gradient never picks up a word from an earlier call.
 */
#include "filters/catalogue/artistic_recipes.h"

#include <algorithm>

#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"

void RecipeVarianceEdges(int32_t edges) {
    CFilterEngine& e = RecipeEngine();
    // The soften runs first, so the optional edge pass and the variance filter both work on the
    // softened image.
    e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
    // Any non-zero edges queues the edge stage and its ApplyColourAdjust(0) together; zero skips
    // both.
    if (edges) {
        e.EdgeStage(0x4000, 1, 100);
        e.ApplyColourAdjust(0);
    }
    e.VarianceFilter(3);
}

void RecipeSmoothedDensity(int32_t radius) {
    CFilterEngine& e = RecipeEngine();
    // Radii outside 2..7 are pulled in, so 1 becomes 2 and 9 becomes 7.
    const int32_t r = std::clamp(radius, 2, 7);
    // The soften radius is about half the clamped radius, rounded up: 2 gives 1, 5 gives 3 and 7
    // gives 4.
    e.BoxSoftenSharpen((r + 1) >> 1, -99, kAllChannels, 0);
    e.ShapedExtremumFilter(0x100000, r, 100);
}

void RecipeLuminosityDetail(int32_t radius, int32_t amount) {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(radius, -100, 0, 0, 0);
    e.ComposeLine(136, 200, 0);
    e.ComposeLine(2, 100, 0);
    e.ComposeLine(37, 0, 200);
    // Only this last compose line reads amount; radius reaches only the wide box.
    e.ComposeLine(1, amount, 0);
}

void RecipeOptionalBlurredCompose(int32_t on) {
    if (on) {
        RecipeStandardBlurredCompose();
    } else {
        RecipeEngine().LoadLine();
    }
}

void RecipeAirbrushShade(int32_t amount) {
    CFilterEngine& e = RecipeEngine();
    // The flag is written before any stage of this chain is queued.
    NeedAuxImage1(e) = 1;
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(147, -100, 0);
    RecipeBlurredCompose(16, 100, 0);
    e.ComposeLine(0x10000008, 100, 0);
    e.ComposeLine(0x800005, amount, 0);
}

void RecipeShapeEdges(int32_t extra) {
    CFilterEngine& e = RecipeEngine();
    // Both window words are written before AttachWindowTransform, and the transform is attached
    // ahead of EdgeOperator.
    e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
    e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 1;
    e.AttachWindowTransform();
    e.EdgeOperator(2, 2, 3200);
    e.ComposeLine(147, -100, 0);
    e.ComposeLine(47, 0, 127);
    e.ComposeLine(156, 100, 0);
    e.ComposeLine(16, 100, 0);
    if (extra) {
        e.ComposeLine(182, 100, 0);
        e.ComposeLine(0x20000093, -100, 0);
        e.ComposeLine(145, 8, 0);
        e.ComposeLine(0x400000f, 100, 0);
    }
}

void RecipeSeedFillPasses(int32_t count, int32_t amount, int32_t smoothing) {
    CFilterEngine& e = RecipeEngine();
    // A count of zero or less queues nothing. LumaContrast is set again on each pass, just before
    // that pass's ApplyColourAdjust.
    for (int32_t n = 0; n < count; ++n) {
        e.AdaptiveRangeSmooth(8, smoothing, 0);
        e.pendingAdjust[AdjustWord::LumaContrast] = -25;
        e.ApplyColourAdjust(0);
        e.WideBoxFilter(32, -100, 0, 0, 0);
        e.ComposeLine(136, 100, 0);
        e.ComposeLine(147, -50, 0);
        e.ComposeLine(18, amount, 0);
        e.ComposeLine(37, 0, 50);
    }
}

void RecipeRepeatRankFilter(int32_t count) {
    CFilterEngine& e = RecipeEngine();
    for (int32_t n = 0; n < count; ++n) e.RankFilter(1, 55);
}

void RecipeEdgeScreen(int32_t on) {
    CFilterEngine& e = RecipeEngine();
    if (on) {
        e.EdgeOperator(3, 1, 100);
        e.ComposeLine(147, -100, 0);
        e.ComposeLine(156, 100, 0);
        e.ComposeLine(17, 100, 0);
    }
}

void RecipeNoiseBrushStrokes(int32_t mode, int32_t opacity, int32_t extra) {
    CFilterEngine& e = RecipeEngine();
    e.ColourCloudNoise(Bits(0x80000005), 0, 100, 0x1676432, 0, 0, 0);
    e.ComposeLine(0x200000b4, 100, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
    // The brush size depends on the run: 64 for a full-size run, otherwise 32.
    e.PaintBrushStrokes(0x4000114, FullSizeRun(e) ? 64 : 32, 0, PackHalves(20, 1000), PackHalves(400, 1), 0, 1);
    e.RankFilter(3, 50);
    // The blend comes after the rank filter, so it mixes the finished strokes at opacity using
    // mode.
    FilterBlendWithOriginal(mode, opacity, 0x10000000);
    if (extra) {
        e.ComposeLine(182, 100, 0);
        e.ComposeLine(0x10000001, 0, 0);
        e.ComposeLine(0x240000b4, 100, 0);
        e.WideBoxFilter(32, -100, 0, 0, 0);
        e.ComposeLine(136, 100, 0);
        e.ComposeLine(147, -75, 0);
        e.ComposeLine(0x10000013, 100, 0);
    }
}

namespace {

// Base fields 5 to 7: a gradient fill of the given shape, colours and repeat.
void GradientBase(int32_t shape, int32_t colour1, int32_t colour2, int32_t repeat) {
    CFilterEngine& e = RecipeEngine();
    e.pendingAdjust[AdjustWord::GradientAtCentre] = 1;
    e.pendingAdjust[AdjustWord::GradientShape] = shape;
    e.pendingAdjust[AdjustWord::GradientRampKind] = 1;
    e.pendingAdjust[AdjustWord::GradientColour1] = colour1;
    e.pendingAdjust[AdjustWord::GradientColour2] = colour2;
    e.pendingAdjust[AdjustWord::GradientRampPower] = 50;
    e.pendingAdjust[AdjustWord::GradientRepeat] = repeat;
    e.pendingAdjust[AdjustWord::GradientShapeValue] = 16;
    e.pendingAdjust[AdjustWord::GradientAngle] = 360;
    // All nine gradient words are staged before this single apply, so each call starts from its
    // own settings.
    e.ApplyColourAdjust(1);
}

}  // namespace

void RecipeFlowField(int32_t type, int32_t amount) {
    CFilterEngine& e = RecipeEngine();
    // Cases 3 and 4 queue the same palette fill; case 3 also adds the wave shift. Any type outside
    // 1..8 queues only the common tail.
    switch (type) {
        case 1:
            e.MetaballField(100, 100, 100, 0, 25, 0, 0);
            break;
        case 2:
            // The background colour is set before ScatterShapes is queued.
            BackgroundFillColour(e) = Bits(0xff000000);
            e.ScatterShapes(0x800000, 0xff0080, 200, 50, -1, 100, 0, 0x5f5e0ff);
            break;
        case 3:
            e.RandomPaletteFill(2, 2, 100, 0, 360, 0, 0, 0, 100, 1);
            e.WaveShiftLines(4, 2, 6);
            break;
        case 4:
            e.RandomPaletteFill(2, 2, 100, 0, 360, 0, 0, 0, 100, 1);
            break;
        case 5:
            GradientBase(4, 0x1676400, 0x1676464, 1);
            break;
        case 6:
            GradientBase(9, 0x1676400, 0x1676464, 8);
            break;
        case 7:
            GradientBase(8, 0x1676428, 0x167643c, 16);
            break;
        case 8:
            e.TentBlur(128, 0, 0);
            break;
        default:
            break;
    }
    // Every type, including unlisted ones, ends with this tail; amount only sets the wide box's
    // fourth argument.
    e.WideBoxFilter(3, -100, 2, amount, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
    e.ComposeLine(0x40000001, 0, 0);
}
