#include <string>
#include <vector>

#include "stages/generators/generator_conventions.h"
#include "stages/generators/generator_stages.h"
#include "tests/support/stage_sweep.h"

namespace {

// One row of zeros and typical rows of the stage's users for every stage of
// the generator list; add the rows of a new stage here.
std::vector<SweepRow> GeneratorRows() {
    const StageRunSettings seeded = SeededRun(113 * 7);
    const StageRunSettings clicked = ClickedRun(2500, 8000);
    return {
        {"ValueNoise", {0, 0, 0}},
        {"ValueNoise", {6, 0, 0}, seeded},
        {"ValueNoise", {10, 1234, 1}},
        {"ImprovedPerlinNoise", {0, 0}},
        {"ImprovedPerlinNoise", {16, 0}, seeded},
        {"ImprovedPerlinNoise", {3, 99}, clicked},
        {"FourCornerGradient", {0, 0, 0, 0, 0, 0, 0}},
        {"FourCornerGradient", {0, 90, 180, 270, 100, 50, 0}},
        {"FourCornerGradient", {0, 0, 0, 0, 80, 60, 1}, seeded},
        {"PiecewiseLinearLine", {0}},
        {"PiecewiseLinearLine", {8}},
        {"PiecewiseLinearLine", {0x7FFFFFFF}},
        {"ThreeToneCheck", {0, 0}},
        {"ThreeToneCheck", {8, HueCode(30, 40, 50)}},
        {"StripeAlphaMask", {0, 0, 0}},
        {"StripeAlphaMask", {0, 4, 4}},
        {"StripeAlphaMask", {5, 2, 3}},
        {"StripeAlphaMask", {3, -3, 2}},
        {"ColourGridLines", {0, 0, 0, 0, 0}},
        {"ColourGridLines", {0, 2, 0x00FF00, 1, 1}},
        {"ColourGridLines", {8, 2, HueCode(30, 20, 30), 1, 1}},
        {"ColourGridLines", {-4, 20, 0x123456, 1, 0}},
        {"PaperFoldCreases", {0, 0}},
        {"PaperFoldCreases", {3, 2}},
        {"LinearNoise", {0, 0}},
        {"LinearNoise", {20, 0}, seeded},
        {"LinearNoise", {5, 2}},
        {"PaintBrushStrokes", {0, 0, 0, 0, 0, 0, 0}},
        {"PaintBrushStrokes", {0x40000001, 16, 0, 1000, 1, 0, 0}},
        {"PaintBrushStrokes", {0x04000003 | (2 << 8), 5, 30, 8000, 2, 11, -1}, seeded},
        {"PaintBrushStrokes", {0x00100013 | (3 << 12), 6, 20 | (-50 << 16), 9000, 1 | (40 << 16), 5, 1 | (20 << 16)}},
        {"PaintBrushStrokes", {0x10000071, (32 << 16) | 8, 0, 10000, 1, 3, -1}},
        {"PaintBrushStrokes", {66 | (1 << 19), 7, 12, 10000, 1, 9, 0}},
        {"PaintBrushStrokes", {81 | (1 << 18), 6, 0, 10000, 1 | (1000 << 16), 4, 0}},
        {"PaintBrushStrokes", {81 | (1 << 21) | (5 << 8), 6, 0, 10000, 1, 4, -1}},
    };
}

class GeneratorSweep : public StageSweep {};

}  // namespace

TEST_F(GeneratorSweep, EveryStageRunsOnEveryShape) {
    const std::vector<std::string> names = {YEM_GENERATOR_STAGES(YEM_SWEEP_STAGE_NAME)};
    SweepFamily(names, GeneratorRows());
}
