/*
 * Runs collects named calls that each queue one recipe onto the shared RecipeEngine(), with every
 * relief style added twice. The test crosses these calls with two 21×14 stage images, made with 24
 * and 32 as their third argument, and with preview and image runs. Before each call the engine is
 * reset and its centre point, final-run flag and seed base are set. After the call the queue must
 * not have overflowed, and RunStages must give an image of the source's width and height.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/work_buffer.h"
#include "tests/support/stage_fixture.h"

// Every recipe once over a small image, as a filter's preview and Apply run
// it: the queue runs to an image of the source's size.

namespace {

// One case: the label SCOPED_TRACE shows when it fails, and a call that queues a recipe onto
// RecipeEngine().
struct RecipeRun {
    std::string name;
    std::function<void()> call;
};

std::vector<RecipeRun> Runs() {
    std::vector<RecipeRun> runs = {
        {"colour range", [] { FilterApplyColourRange(5, 1); }},
        {"blend", [] { FilterBlendWithOriginal(17, 60, 0); }},
        {"colour reduction", [] {
             // The setter only leaves pending adjust words, as shared_recipes_test shows, so
             // ApplyColourAdjust is called after it on the same engine; the tint case pairs the
             // same two calls.
             SetColourReductionParams(3, 80, 10, 50, 50);
             RecipeEngine().ApplyColourAdjust(0);
         }},
        {"tint", [] {
             SetTintColourHsb(200, 80, 40);
             RecipeEngine().ApplyColourAdjust(0);
         }},
        {"mode smoothing", [] { RecipeModeSmoothing(3); }},
        {"glowing blocks", [] { RecipeGlowingBlocks(0, 8, 3, -1, 1); }},
        {"glowing blocks with a hue", [] { RecipeGlowingBlocks(0, 8, 3, 120, 1); }},
        {"sketch lines", [] { RecipeSketchLines(3, 80, 2); }},
        {"standard blurred compose", [] { RecipeStandardBlurredCompose(); }},
        {"quick HDR", [] { RecipeQuickHdr(8, 70, 5, 1); }},
        {"wide boost", [] { RecipeWideSoftenOrBoost(-6, 50, 0, 0, 0); }},
        {"multi-scale shading", [] { RecipeMultiScaleShading(3, 40, 60); }},
        {"density bands", [] { RecipeDensityBands(3); }},
        {"density bands scattered", [] { RecipeDensityBands(0); }},
        {"aged colours", [] { RecipeAgedColours(2, 60, 3, 80); }},
        {"RGB level split", [] { RecipeRgbLevelSplit(0x040302, 90); }},
        {"cloud overlay", [] { RecipeCloudOverlay(1, 40); }},
        {"watercolour wash", [] { RecipeWatercolourWash(70, 3, 4); }},
        {"threshold edges", [] { RecipeThresholdEdges(2, 0xC80040, 50, 2); }},
        {"colouring-book lines", [] { RecipeColouringBookLines(1, 2, 70, 4); }},
        {"extract colour range", [] { RecipeExtractColourRange(3, 0); }},
        {"crayon lines", [] { RecipeCrayonLines(1, 2, 70); }},
        {"eroded edges", [] { RecipeErodedEdges(0x64001E); }},
        {"wide mean levels", [] { RecipeWideMeanLevels(8, 60, 200, 0, 0, 0); }},
        {"min-max sharpen", [] { RecipeMinMaxSharpen(3); }},
        {"noise overlay", [] { RecipeNoiseOverlay(3, 40, 7); }},
        {"glowing edges", [] { RecipeGlowingEdges(1, 0x1676432); }},
        {"flame haze", [] { RecipeFlameHaze(20 | (30 << 16), 13, -30); }},
        {"oil-paint strokes", [] { RecipeOilPaintStrokes(16, 70, 20, 3, 1); }},
        {"edge glow mask", [] { RecipeEdgeGlowMask(); }},
        {"lightning network", [] { RecipeLightningNetwork(5); }},
        {"centre shading", [] { EXPECT_EQ(RecipeCentreShading(30), 1); }},
        {"alpha region", [] { RecipeAlphaRegion(0x20000000, 1, -16); }},
        {"alpha region inverted", [] { RecipeAlphaRegion(static_cast<int32_t>(0xC0000000u), 0, 8); }},
        {"glitter", [] { RecipeGlitter(1, 2, 5, 60); }},
        {"cell borders", [] { RecipeCellBorders(); }},
        {"sharpen to the nearest colour", [] { RecipeSharpenNearestColour(); }},
    };
    // Styles 1 through 36 each run twice: once with positive parameters, and once with a negative
    // p1, p2 and p5, p3 of 0x20000 and p6 of 2, so both sign branches reach RunStages; 36 is past
    // the last style and only asks for the images.
    for (int32_t style = 1; style <= 36; ++style) {
        runs.push_back({"relief " + std::to_string(style), [style] { RecipeReliefMaterial(style, 4, 10, 0, 80, 2, 1); }});
        runs.push_back({"relief " + std::to_string(style) + " negative",
                        [style] { RecipeReliefMaterial(style, -3, -10, 0x20000, 60, -1, 2); }});
    }
    return runs;
}

}  // namespace

TEST(RecipeRun, EveryRecipeRunsOverASmallImage) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    CFilterEngine& e = RecipeEngine();
    // Given in 1/10000 of the image, 30% across and 60% down; with it set, RecipeCentreShading
    // queues its chain and returns 1, as its entry in Runs expects.
    int32_t point[2] = {3000, 6000};
    const DibPtr images[] = {MakeStageImage(21, 14, 24), MakeStageImage(21, 14, 32)};
    for (const RecipeRun& run : Runs()) {
        for (const DibPtr& image : images) {
            for (const int32_t onImage : {0, 1}) {
                SCOPED_TRACE(run.name + (onImage ? " on the image" : " in a preview"));
                // Each run starts from a reset engine and then sets the fields the recipes read,
                // so no run inherits another's queue.
                e.ResetEngine();
                e.centrePoint = point;
                finalRun(e) = onImage;
                e.seedBase = 113;
                run.call();
                // Checked before the stages run, so a chain too long for the queue fails here
                // under its trace name rather than later as a size mismatch.
                ASSERT_EQ(e.queueOverflows, 0);
                // RunStages builds a new image from the source; DibPtr owns it.
                DibPtr result(e.RunStages(image.get(), nullptr));
                ASSERT_NE(result, nullptr);
                DibInfo source;
                DibInfo made;
                ASSERT_TRUE(DibGetInfo(image.get(), &source) && DibGetInfo(result.get(), &made));
                EXPECT_EQ(made.width, source.width);
                EXPECT_EQ(made.height, source.height);
            }
        }
    }
    // centrePoint points at the local array, which ends with this test, so it is cleared along
    // with the other shared engine state.
    e.ResetEngine();
    e.centrePoint = nullptr;
    finalRun(e) = 0;
    // Pairs with the WorkBufferAlloc at the start.
    WorkBufferFree();
}
