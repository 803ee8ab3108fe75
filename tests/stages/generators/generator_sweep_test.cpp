#include <string>
#include <vector>

#include "stages/generators/generator_stages.h"
#include "tests/support/stage_sweep.h"

namespace {

// One row of zeros and typical rows of the stage's users for every stage of
// the generator list; add the rows of a new stage here.
std::vector<SweepRow> GeneratorRows() {
    StageRunSettings seeded;
    seeded.seedBase = 113 * 7;
    StageRunSettings clicked;
    clicked.clickCentre = true;
    clicked.centrePoint[0] = 2500;
    clicked.centrePoint[1] = 8000;
    return {
        {"ValueNoise", {0, 0, 0}},
        {"ValueNoise", {6, 0, 0}, seeded},
        {"ValueNoise", {10, 1234, 1}},
        {"ImprovedPerlinNoise", {0, 0}},
        {"ImprovedPerlinNoise", {16, 0}, seeded},
        {"ImprovedPerlinNoise", {3, 99}, clicked},
    };
}

class GeneratorSweep : public StageSweep {};

}  // namespace

TEST_F(GeneratorSweep, EveryStageRunsOnEveryShape) {
    const std::vector<std::string> names = {YEM_GENERATOR_STAGES(YEM_SWEEP_STAGE_NAME)};
    SweepFamily(names, GeneratorRows());
}
