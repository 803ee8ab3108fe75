/*
 * Checks the exact steps each region recipe queues, using a table of Case records that
 * recipe_listing's Check runs and compares with the engine's queue listing. Each case holds a
 * label, a call that queues onto RecipeEngine() and the expected listing. A trailing 1 marks a run
 * on the image rather than in a preview. Pieces that several expected lists share are built once
 * above the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/region_recipes.h"
#include "tests/filters/recipe_listing.h"

using namespace recipe_listing;

namespace {

// Bit 31 of RecipeAlphaRegion's first argument, which adds C(176, 100, 0) after the first
// compositing step.
constexpr uint32_t kAll = 0x80000000u;
// TentBlur queues two passes.
const std::string x2 = " ×2";

// A point clicked in the middle of the preview, in 1/10000 of it.
int32_t clickedPoint[2] = {5000, 5000};

}  // namespace

TEST(RegionRecipes, RecipesQueueTheirChains) {
    // StoneNoise draws by itself, so each crack layer's block goes on a LoadLine.
    const std::string crackWords = Adjust({{"RgbThreshold", 128}, {"RgbXor", 255}});
    // The colour-key words end every alpha-region chain; their mode is 0xB00, or 0xC00 when bit 30
    // (0x40000000) is in the first argument.
    const auto keyWords = [](uint32_t mode) {
        return Adjust({{"ColourKeyMode", mode}, {"ColourKeyRadius", 1}, {"ColourKeyThreshold", 100}});
    };
    // With bit 29 (0x20000000) in the first argument, RecipeAlphaRegion queues these steps in
    // place of the single C(175, -200, 0).
    const std::vector<std::string> hardened = {"LoadLine()",        C(96, 100, 0),  C(35, 800, 0),
                                               C(101, 100, 0),      C(177, 100, 0), C(0x2005F, 100, 0),
                                               C(1, 0, 0),          C(0x4100001, 100, 0)};
    // Takes a by value, so each join returns a fresh list and leaves its inputs unchanged.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The lightning network draws three crack layers of sizes 15, 10 and 5, blending the second at
    // 66 and the third at 33. In the alpha-region pairs, a negative size is cut to a quarter in a
    // preview (-32 gives TentBlur 8) but kept whole on the image, while 32 gives 32 in both. A
    // second argument of 1 puts the standard blurred compose first. Glitter with 0 as its first
    // argument queues nothing.
    const std::vector<Case> cases = {
        {"lightning network of three sizes", [] { RecipeLightningNetwork(5); },
         {Stage("StoneNoise", 0, 8, 15, 0, 0), "LoadLine()", crackWords, C(180, 100, 0), Stage("StoneNoise", 0, 8, 10, 0, 0),
          "LoadLine()", crackWords, C(0x10000011, 66, 0), C(180, 100, 0), Stage("StoneNoise", 0, 8, 5, 0, 0), "LoadLine()", crackWords,
          C(0x10000011, 33, 0), Stage("MaximumFilter", 0, 100), "aux 1"}},
        {"centre shading without a point", [] { EXPECT_EQ(RecipeCentreShading(30), 0); }, {}},
        {"centre shading around the point",
         [] {
             // Without a point, RecipeCentreShading queues nothing and returns 0, as the case
             // above shows.
             RecipeEngine().centrePoint = clickedPoint;
             EXPECT_EQ(RecipeCentreShading(30), 1);
         },
         {"LoadLine()",
          Adjust({{"GradientShape", 4},
                  {"GradientRampKind", 1},
                  {"GradientColour1", 0x1676400},
                  {"GradientColour2", 0x1676464},
                  {"GradientRampPower", 50},
                  {"GradientAngle", 360},
                  {"GradientRepeat", 1},
                  {"GradientShapeValue", 16},
                  {"GradientAtCentre", 1}}),
          C(35, 20, 0), C(179, 100, 0), C(1, 0, 0)}},
        {"alpha region of a negative size in a preview", [] { RecipeAlphaRegion(0, 0, -32); },
         {Stage("TentBlur", 8, 1, 0) + x2, C(175, -200, 0), C(181, 100, 0), keyWords(0xB00), "aux 1", "aux 2"}},
        {"alpha region of a negative size on the image", [] { RecipeAlphaRegion(0, 0, -32); },
         {Stage("TentBlur", 32, 1, 0) + x2, C(175, -200, 0), C(181, 100, 0), keyWords(0xB00), "aux 1", "aux 2"}, 1},
        {"alpha region of a positive size in a preview", [] { RecipeAlphaRegion(0, 0, 32); },
         {Stage("TentBlur", 32, 1, 0) + x2, C(175, -200, 0), C(181, 100, 0), keyWords(0xB00), "aux 1", "aux 2"}},
        {"alpha region of a positive size on the image", [] { RecipeAlphaRegion(0, 0, 32); },
         {Stage("TentBlur", 32, 1, 0) + x2, C(175, -200, 0), C(181, 100, 0), keyWords(0xB00), "aux 1", "aux 2"}, 1},
        {"alpha region with the blurred compose", [] { RecipeAlphaRegion(0, 1, 4); },
         {Stage("WideBoxFilter", 16, -100, 0, 0, 0), C(159, 100, 1), C(0x100001, 100, 0),
          Stage("TentBlur", 4, 1, 0) + x2, C(175, -200, 0), C(181, 100, 0), keyWords(0xB00), "aux 1", "aux 2"}},
        {"alpha region hardened", [] { RecipeAlphaRegion(0x20000000, 0, 4); },
         join(join({Stage("TentBlur", 4, 1, 0) + x2}, hardened),
              {C(181, 100, 0), keyWords(0xB00), "aux 1", "aux 2"})},
        {"alpha region inverted", [] { RecipeAlphaRegion(static_cast<int32_t>(kAll), 0, 4); },
         {Stage("TentBlur", 4, 1, 0) + x2, C(175, -200, 0), C(176, 100, 0), C(181, 100, 0), keyWords(0xB00), "aux 1",
          "aux 2"}},
        {"alpha region with the second key mode", [] { RecipeAlphaRegion(0x40000000, 0, 4); },
         {Stage("TentBlur", 4, 1, 0) + x2, C(175, -200, 0), C(181, 100, 0), keyWords(0xC00), "aux 1", "aux 2"}},
        {"glitter off", [] { RecipeGlitter(0, 2, 25, 60); }, {}},
        {"glitter", [] { RecipeGlitter(1, 2, 25, 60); },
         {"LoadLine()", C(180, 100, 0), Stage("AccumulateGlow", 0, 0x3C00FF, 2, 25, 100, 64) + " tile 64x64",
          Stage("ColourizeGlow", 50, -2, 100, 0), C(147, 50, 0), C(0x1000000D, 100, 0), "aux 1"}},
        {"cell borders", [] { RecipeCellBorders(); },
         {"LoadLine()",
          Adjust({{"EdgeVectorKernel", 19}, {"EdgeVectorRadius", 4}, {"EdgeVectorAmount", 100}, {"ColourStyle", 38}}),
          C(156, 100, 0), C(153, 64, 0), Stage("MaximumFilter", 8, 100), C(1, 95, 0), C(179, 100, 0)}},
        {"sharpen to the nearest colour", [] { RecipeSharpenNearestColour(); },
         {Stage("BoxSoftenSharpen", 3, 200, kAll, 0), C(185, 3, 0)}},
    };
    // Runs every case and compares each queue listing with its expected strings.
    Check(cases);
}
