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
        {"BurstRays", {0, 0, 0, 0, 0}},
        {"BurstRays", {100, 24, 30, 50, 40}, seeded},
        {"BurstRays", {80, 12, -1, 0, 100}, clicked},
        {"HaloRing", {0, 0, 0, 0, 0}},
        {"HaloRing", {20, 60, 100, 80, HueCode(30, 100, 50)}, seeded},
        {"RotatedEllipseRings", {0, 0, 0, 0, 0, 0, 0}},
        {"RotatedEllipseRings", {90, 40, 30, 180, 16, HueCode(0, 100, 50), 0}},
        {"RotatedEllipseRings", {70, 120, -15, 90, 5, HueCode(200, 80, 60), 1}, seeded},
        {"RandomThinRings", {0, 0, 0, 0}},
        {"RandomThinRings", {20, 100, 50, 30}, seeded},
        {"RandomThinRings", {8, 60, 80, -45}, clicked},
        {"LumaFlowCurves", {0}},
        {"LumaFlowCurves", {6}},
        {"ShapeDither", {0, 0, 0, 0}},
        {"ShapeDither", {9, 6, 200, 4}, seeded},
        {"ShapeDither", {static_cast<int32_t>(0x80000001u), 3, 255, 2}, AuxRun()},
        {"ColourBars", {}},
        {"SimpleBorderFrame", {0, 0, 0}},
        {"SimpleBorderFrame", {10, 30, HueCode(200, 60, 40)}},
        {"ColourStripes", {0, 0, 0, 0}},
        {"ColourStripes", {10, HueCode(-360, 80, 50), 0x00FFFFFF, 3}, seeded},
        {"ColourStripes", {-4, HueCode(40, 80, 50), HueCode(200, 50, 50), 5}, clicked},
        {"ColourStripes", {3, HueCode(40, 80, 50), 0, 2}},
        {"RandomScratches", {0, 0, 0}},
        {"RandomScratches", {30, 50, 0x00FFFFFF}, seeded},
        {"RandomCurves", {0, 0, 0}},
        {"RandomCurves", {100, 5, 2}, clicked},
        {"RandomCurves", {60, 4, static_cast<int32_t>(0x80000004u)}, seeded},
        {"RandomCurves", {80, 3, 3}},
        {"SpeedLines", {0, 0, 0, 0}},
        {"SpeedLines", {100, 50, 30, 0x00FFFFFF}, seeded},
        {"SpeedLines", {300, 100, -90, HueCode(200, 100, 50)}, clicked},
        {"ChromaShiftBands", {0, 0}},
        {"ChromaShiftBands", {16, 40}, seeded},
        {"ChromaShiftBands", {-3, -60}},
        {"GridBlockFlip", {0, 0, 0, 0}},
        {"GridBlockFlip", {0, 8, 40, 1}, seeded},
        {"GridBlockFlip", {3, 3, 0, 0}},
        {"GridBlockFlip", {4, 5, 0, 1}},
        {"GridBlockFlip", {5, 2, 0, 0}, seeded},
        {"GridBlockFlip", {1, 500, 0, 0}},
        {"SwapTowardMiddle", {0}},
        {"SwapTowardMiddle", {60}, seeded},
        {"SwapTowardMiddle", {250}},
        {"SwapWithRandomNeighbour", {0}},
        {"SwapWithRandomNeighbour", {3}, seeded},
        {"SwapWithRandomNeighbour", {-5}},
        {"MirrorDiagonalRuns", {0, 0}},
        {"MirrorDiagonalRuns", {20, 1}, seeded},
        {"MirrorDiagonalRuns", {8, 0}},
        {"RotateBorderRings", {0}},
        {"RotateBorderRings", {3}},
        {"RotateBorderRings", {-7}},
        {"RotateRandomPatches", {0, 0}},
        {"RotateRandomPatches", {8, 0}, seeded},
        {"RotateRandomPatches", {-4, 3}, seeded},
        {"RotateRandomPatches", {3, 1}},
        {"RotateRandomPatches", {200, 2}},
        {"TexturePattern", {0, 0, 0, 0}},
        {"TexturePattern", {1, -63, -87, 0}, seeded},
        {"TexturePattern", {2, -26, 0, 0}},
        {"TexturePattern", {3, 0, -61, 0}, seeded},
        {"TexturePattern", {4, 48, 0, -25}},
        {"TexturePattern", {5, 85, -35, 0}, seeded},
        {"TexturePattern", {6, 0, 0, 0}},
        {"TexturePattern", {7, 159, -9, 0}, seeded},
        {"TexturePattern", {8, 196, 0, 0}},
        {"TexturePattern", {9, 0, 17, 0}, seeded},
        {"TexturePattern", {10, 270, 0, 0}},
        {"TexturePattern", {11, -93, 43, 0}, seeded},
        {"TexturePattern", {12, 0, 0, 0}},
        {"TexturePattern", {13, -19, 69, 0}, seeded},
        {"TexturePattern", {14, 18, 0, 0}},
        {"TexturePattern", {15, 0, 95, 0}, seeded},
        {"TexturePattern", {16, 92, 0, 0}},
        {"TexturePattern", {17, 129, -79, 0}, seeded},
        {"TexturePattern", {18, 0, 0, 0}},
        {"TexturePattern", {19, 203, -53, 0}, seeded},
        {"TexturePattern", {20, 240, 0, 0}},
        {"TexturePattern", {3, 150, -90, 50}, seeded},
        {"TexturePattern", {0x107, 0, 0, 0}},
    };
}

class GeneratorSweep : public StageSweep {};

}  // namespace

TEST_F(GeneratorSweep, EveryStageRunsOnEveryShape) {
    const std::vector<std::string> names = {YEM_GENERATOR_STAGES(YEM_SWEEP_STAGE_NAME)};
    SweepFamily(names, GeneratorRows());
}
