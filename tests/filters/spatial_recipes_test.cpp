/*
 * Checks the spatial recipe functions by running each one and comparing the stage listing it
 * queues with an expected list of lines. The expected lines are built with the recipe_listing
 * helpers Stage, C and Adjust, plus plain strings such as LoadLine() or the auxiliary image a
 * chain asks for. Check runs every case's lambda and reports any listing that differs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/spatial_recipes.h"
#include "tests/filters/recipe_listing.h"

using namespace recipe_listing;

namespace {

// Passed as the fourth argument of every BoxSoftenSharpen stage expected below.
constexpr uint32_t kAll = 0x80000000u;
// TentBlur and the brush-stroke painter queue two passes.
const std::string x2 = " ×2";

}  // namespace

TEST(SpatialRecipes, RecipesQueueTheirChains) {
    // In the flame haze cases, the low half of the packed first argument becomes the TentBlur
    // radius, so 20 gives this doubled blur.
    const std::string haze20 = Stage("TentBlur", 20, 0, 0) + x2;
    // Every flame haze chain queues this window line twice in a row.
    const std::string hazeWindow = "  Window(WindowSpeckleChance=100, WindowSpeckleStrength=70)";
    // EdgeStage and ColourKeyStage set their words, which ApplyColourAdjust
    // hands to the softening stage; the painter asks for auxiliary image 1.
    const std::string keyWords = Adjust({{"EdgeStageFlags", 0x4000},
                                         {"EdgeStageRadius", 1},
                                         {"EdgeStageAmount", 100},
                                         {"ColourKeyRadius", 1},
                                         {"ColourKeyThreshold", 100}});
    // A case with an empty list expects the recipe to queue nothing, as with crayon lines and
    // glowing edges given 0. The rank filter grows with the oil-paint brush: brushes of 8, 40 and
    // 100 give sizes 2, 4 and 8. The scatter stage is queued only when the last two arguments are
    // set. Glowing edges with -1 skips the tint adjustment that a colour adds.
    const std::vector<Case> cases = {
        {"extract colour range 0 puts white under the line", [] { RecipeExtractColourRange(0, 0x40000000); },
         {"LoadLine()", C(0x20004001, 100, 0xFFFFFF)}},
        {"extract colour range 16", [] { RecipeExtractColourRange(16, 0x40000000); },
         {"LoadLine()", C(0x40000046, 100, 1)}},
        {"crayon lines off", [] { RecipeCrayonLines(0, 2, 70); }, {}},
        {"crayon lines", [] { RecipeCrayonLines(1, 2, 70); },
         {Stage("BoxSoftenSharpen", 5, -100, kAll, 0), C(125, 80, 0), C(19, 100, 0), C(46, 64, 255), C(182, 100, 0),
          C(101, 100, 0), C(0x400000C, 100, 0), Stage("ScatterPixels", 1, -85, 0, 64),
          Stage("BoxSoftenSharpen", 2, 200, kAll, 0), C(35, -100, 1), C(147, 70, 0), C(0x100000F, 100, 0)}},
        {"eroded edges with two overlays", [] { RecipeErodedEdges(50); },
         {Stage("LinearNoise", 150, 0), C(18, 50, 0), Stage("LinearNoise", 150, 0), C(18, 50, 0)}},
        {"eroded edges with the value-noise overlay", [] { RecipeErodedEdges(0x64001E); },
         {Stage("LinearNoise", 150, 0), C(18, 30, 0), Stage("LinearNoise", 150, 0), C(18, 30, 0),
          Stage("ValueNoise", 2, 0, 0),
          Adjust({{"EdgeVectorKernel", 28}, {"EdgeVectorRadius", 1}, {"EdgeVectorAmount", 100}, {"ColourStyle", 1}}),
          C(18, 100, 0)}},
        {"wide mean levels", [] { RecipeWideMeanLevels(8, 60, 200, 1, 2, 3); },
         {Stage("WideBoxFilter", 8, -100, 1, 2, 3), C(79, 0xC800003C, 0)}},
        {"min-max sharpen", [] { RecipeMinMaxSharpen(3); },
         {Stage("TentBlur", 3, 0, 0) + x2, Stage("MinimumFilter", 3, 100), C(180, 100, 0), C(1, 0, 0),
          Stage("MaximumFilter", 3, 100), C(0x10000063, 100, 0), "aux 1"}},
        {"noise overlay", [] { RecipeNoiseOverlay(3, 40, 7); }, {Stage("ValueNoise", 3, 7, 0), C(18, 40, 0)}},
        {"glowing edges off", [] { RecipeGlowingEdges(0, 0x1676432); }, {}},
        {"glowing edges untinted", [] { RecipeGlowingEdges(1, -1); },
         {"LoadLine()", C(181, 100, 0), C(0x40000001, 0, 0), Stage("EdgeOperator", 5, 1, 100), C(156, 100, 0),
          C(147, -100, 1), C(15, 100, 0), C(0x8000011, 100, 0), "aux 2"}},
        {"glowing edges tinted", [] { RecipeGlowingEdges(1, 0x1676432); },
         {"LoadLine()", C(181, 100, 0), C(0x40000001, 0, 0), Stage("EdgeOperator", 5, 1, 100), C(156, 100, 0),
          C(147, -100, 1), C(15, 100, 0), Adjust({{"TintColour", 0x1676432}}), C(0x8000011, 100, 0), "aux 2"}},
        {"flame haze below the first style takes entry 0", [] { RecipeFlameHaze(20 | (30 << 16), -1, 0); },
         {haze20, hazeWindow, hazeWindow, C(48, 121, 134), Stage("WideBoxFilter", 5, -100, 0, 0, 0), C(107, 0, 0),
          "aux 1"}},
        {"flame haze style 5 blends in mode 5", [] { RecipeFlameHaze(20 | (30 << 16), 5, 0); },
         {haze20, hazeWindow, hazeWindow, C(48, 121, 134), Stage("WideBoxFilter", 5, -100, 0, 0, 0),
          C(0x2006B, 0, 0), C(0x24000005, 100, 0), "aux 1"}},
        {"flame haze above the last style, r above 72, a negative axis",
         [] { RecipeFlameHaze(80 | (30 << 16), 20, -30); },
         {Stage("TentBlur", 80, 0, 0) + x2, hazeWindow, hazeWindow, C(48, 127, 128),
          Stage("WideBoxFilter", 20, -100, 0, 0, 0), C(0x2006B, 2, 0), C(0x2400001E, 100, 0), C(180, 100, 0),
          Stage("AxisRemap", 70, 100, 1), "aux 1"}},
        {"flame haze with a positive axis", [] { RecipeFlameHaze(20 | (30 << 16), 0, 30); },
         {haze20, hazeWindow, hazeWindow, C(48, 121, 134), Stage("WideBoxFilter", 5, -100, 0, 0, 0), C(107, 0, 0),
          C(180, 100, 0), Stage("AxisRemap", 100, 70, 1), "aux 1"}},
        {"oil-paint strokes with the pre-pass and scatter", [] { RecipeOilPaintStrokes(40, 70, 20, 3, 1); },
         {Stage("BoxSoftenSharpen", 2, -84, kAll, 0), keyWords,
          C(160, 100, 1), C(180, 100, 0),
          Stage("PaintBrushStrokes", 0x44000153, 40, 20, 1000, 1, 0, 0) + x2, Stage("RankFilter", 4, 50),
          C(0x10000089, 70, 0), Stage("ScatterPixels", 0, 30, 0, 64), "aux 1"}},
        {"oil-paint strokes of a small brush", [] { RecipeOilPaintStrokes(8, 70, 20, 0, 0); },
         {Stage("BoxSoftenSharpen", 2, -84, kAll, 0), keyWords,
          Stage("PaintBrushStrokes", 0x44000153, 8, 20, 1000, 1, 0, 0) + x2,
          Stage("RankFilter", 2, 50), C(0x10000089, 70, 0), "aux 1"}},
        {"oil-paint strokes of a large brush", [] { RecipeOilPaintStrokes(100, 70, 20, 0, 0); },
         {Stage("BoxSoftenSharpen", 2, -84, kAll, 0), keyWords,
          Stage("PaintBrushStrokes", 0x44000153, 100, 20, 1000, 1, 0, 0) + x2,
          Stage("RankFilter", 8, 50), C(0x10000089, 70, 0), "aux 1"}},
        {"edge glow mask", [] { RecipeEdgeGlowMask(); },
         {"LoadLine()",
          Adjust({{"EdgeVectorKernel", 15}, {"EdgeVectorRadius", 1}, {"EdgeVectorAmount", 100}, {"ColourStyle", 38}}),
          Stage("TentBlur", 16, 0, 0) + x2, C(35, -800, 0), C(179, 100, 0), C(0x40000001, 0, 0)}},
    };
    // Each case is checked in turn, so one mismatch does not hide the others.
    Check(cases);
}
