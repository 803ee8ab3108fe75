/*
 * Runs short multi-stage recipes across every sweep shape at depths 24 and 32; several recipes set
 * the auxiliary-image flag. The first test checks that two runs with one seed give the same block
 * and that pixels outside a selection keep the input colour; the second checks that the bytes do
 * not change with the thread count. RunRecipe resets the fixture with fixed settings before
 * queuing each step, so every run starts from the same engine state. Recipes() is the shared list
 * that both tests walk.
 */
#include <string>
#include <vector>

#include "tests/support/stage_sweep.h"

// Stages that only make sense after another one (the glow pair, the stages
// that read auxiliary image 1) swept as short recipes: every shape, with and
// without a selection, twice with one seed base.

namespace {

// One queued stage: its registry name and the integer arguments handed to it as a span.
struct RecipeStep {
    const char* stage;
    std::vector<int32_t> args;
};

struct Recipe {
    const char* name;
    std::vector<RecipeStep> steps;
    // When true, the run asks for auxiliary image 1; in the thread test it also asks for image 2.
    bool aux = false;
};

const std::vector<Recipe>& Recipes() {
    // Built once on the first call and returned by reference; the thread test copies it before
    // adding cases, so its extra recipes never reach the first test.
    static const std::vector<Recipe> recipes = {
        {"glow pair", {{"AccumulateGlow", {2, 0xFF0080, 2, 6, 100, 4}}, {"ColourizeGlow", {40, -2, 80, 0}}}},
        {"bubble glow", {{"AccumulateGlow", {10, 0xFF0080, 0, 3, 0, 2}}, {"ColourizeGlow", {0, 200, 50, 1}}}},
        {"zoom over aux", {{"ComposeLine", {180, 100, 0}}, {"ZoomBlur", {30, 0, 1, 0}}}, true},
        {"streak over aux", {{"ComposeLine", {180, 100, 0}}, {"DirectionalBlur", {3, 40, 100, 10, 0, 1, 1}}}, true},
        {"rotation over aux", {{"ComposeLine", {180, 100, 0}}, {"RotationalBlur", {20, 0, 1}}}, true},
        {"shadow over aux", {{"ComposeLine", {180, 100, 0}}, {"AlphaShadowGlow", {200, 1, 45, -50, 0, 1}}}, true},
        {"particles from aux",
         {{"ComposeLine", {180, 100, 0}},
          {"ScatterShapes",
           {static_cast<int32_t>(0xA0000000u | 0x80000 | 0x20000 | 0x400000), 0xFF0080, 3, 3, -1, 100, 20, 30}}},
         true},
        {"seeded cloud read back", {{"ColourCloudNoise", {3, 20, 10, 0x00FF00, 30, 99, 0}}, {"ZoomBlur", {0, -1, 1, 0}}},
         true},
        {"random walk then scan lines", {{"RandomWalkNoise", {80, 0, 255}}, {"ScanLineBands", {1, 1, 60}}}},
    };
    return recipes;
}

class ColourRecipeSweep : public StageTest {
protected:
    DibPtr RunRecipe(const Recipe& recipe, PackedDib* image, const int32_t* rect, bool alpha) {
        // The seed is fixed and Reset runs before anything is queued, so the two calls in the
        // first test start from identical state and must agree.
        StageRunSettings settings = SeededRun(4321);
        settings.wantAux1 = recipe.aux;
        settings.alphaWanted = alpha;
        Reset(settings);
        for (const RecipeStep& step : recipe.steps) {
            // Steps are queued in list order; the thread test's reversed zoom case shows that
            // swapping them makes a different recipe.
            Queue(step.stage, std::span<const int32_t>(step.args.data(), step.args.size()));
        }
        return Run(image, rect);
    }
};

}  // namespace

TEST_F(ColourRecipeSweep, RecipesRepeatAndStayInTheSelection) {
    for (const Recipe& recipe : Recipes()) {
        for (const SweepShape& shape : SweepShapes()) {
            for (const int32_t depth : {24, 32}) {
                SCOPED_TRACE(std::string(recipe.name) + " on " + std::to_string(shape.width) + "x" +
                             std::to_string(shape.height) + "x" + std::to_string(depth) + " rect " +
                             std::to_string(shape.rect[2]));
                DibPtr image = MakeStageImage(shape.width, shape.height, depth);
                ASSERT_NE(image, nullptr);
                // A zero right edge marks a shape that covers the whole image; it runs with a null
                // rect and skips the outside-pixel check.
                const bool whole = shape.rect[2] == 0;
                const int32_t* rect = whole ? nullptr : shape.rect;
                // A 32-bit image also asks for alpha output; 24-bit runs leave it off.
                DibPtr first = RunRecipe(recipe, image.get(), rect, depth == 32);
                DibPtr second = RunRecipe(recipe, image.get(), rect, depth == 32);
                ASSERT_NE(first, nullptr);
                ASSERT_NE(second, nullptr);
                EXPECT_TRUE(SameBlock(first.get(), second.get()));
                if (whole) continue;
                for (int32_t y = 0; y < shape.height; ++y) {
                    for (int32_t x = 0; x < shape.width; ++x) {
                        // The rect is left, top, right, bottom, with right and bottom exclusive.
                        // For rect {2, 2, 5, 4}, pixel (5, 3) is outside, so it must match the
                        // input colour.
                        if (x >= shape.rect[0] && x < shape.rect[2] && y >= shape.rect[1] && y < shape.rect[3]) continue;
                        ASSERT_TRUE(SameColour(PixelAt(image.get(), x, y), PixelAt(first.get(), x, y)))
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// The blurs over auxiliary image 1 run in bands while the image exists and
// their pass leaves it alone, and give the bytes of one thread; so does a
// blur whose own pass writes the image, on one thread.
TEST_F(ColourRecipeSweep, RecipesGiveTheSameBytesOnAnyThreadCount) {
    // A copy, so the two recipes added below stay local to this test.
    std::vector<Recipe> recipes = Recipes();
    // The same two stages as "zoom over aux", in the reverse order.
    recipes.push_back(
        {"zoom over the aux it writes", {{"ZoomBlur", {30, 0, 1, 0}}, {"ComposeLine", {180, 100, 0}}}, true});
    recipes.push_back(
        {"rotation over aux 2", {{"ComposeLine", {181, 100, 0}}, {"RotationalBlur", {-300, 40, 2}}}, true});
    for (const Recipe& recipe : recipes) {
        // Takes the engine that each run is set up on; it sets both auxiliary flags from the
        // recipe and queues the steps in order.
        const auto queue = [&](CFilterEngine& e) {
            e.wantAuxImage1 = recipe.aux ? 1 : 0;
            e.wantAuxImage2 = recipe.aux ? 1 : 0;
            for (const RecipeStep& step : recipe.steps) {
                Queue(step.stage, std::span<const int32_t>(step.args.data(), step.args.size()));
            }
        };
        ExpectSameBytesOnAnyThreadCount(*engine, queue, recipe.name);
    }
}
