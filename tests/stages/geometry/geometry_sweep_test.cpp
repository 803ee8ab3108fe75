/*
 * Sweeps every stage named in the geometry list through StageSweep. GeometryRows gives one
 * all-zero row per stage plus rows of typical arguments, some with special settings, and the test
 * expands YEM_GEOMETRY_STAGES into the list of names it passes with those rows.
 */
#include <string>
#include <vector>

#include "stages/geometry/geometry_stages.h"
#include "tests/support/stage_sweep.h"

namespace {

// One row of zeros and typical rows of the stage's users for every stage of
// the geometry list; add the rows of a new stage here.
std::vector<SweepRow> GeometryRows() {
    // Seed base 113 * 3 = 339.
    const StageRunSettings seeded = SeededRun(113 * 3);
    const StageRunSettings clicked = ClickedRun(3000, 7000);
    // A click at 10000, 10000 puts the centre one pixel beyond the last column and row.
    const StageRunSettings corner = ClickedRun(10000, 10000);
    const StageRunSettings aux1 = AuxRun();
    const StageRunSettings aux2 = AuxRun(true);
    StageRunSettings offCentre;
    // Centre offsets of -60 and 100 move the centre without a click.
    offCentre.centreOffsetX = -60;
    offCentre.centreOffsetY = 100;
    // Values with the high bit set, such as 0x80000001u, become negative int32 arguments.
    return {
        {"VortexStage", {0, 0}},
        {"VortexStage", {60, 100}, clicked},
        {"VortexStage", {100, -250}, aux1},
        {"TwistStage", {0, 0, 0, 0, 0, 0, 0}},
        {"TwistStage", {100, 50, 100, 4, 0, 0, 1}},
        {"TwistStage", {80, 30, -60, 8, 3, -4, 0}, offCentre},
        {"TwistStage", {80, 70, 60, 8, 2, 5, 0}, clicked},
        {"TwistStage", {50, 50, 100, 4, 1, 0, 2}, corner},
        {"DarkCoreSwirlStage", {0, 0}},
        {"DarkCoreSwirlStage", {80, 100}, clicked},
        {"DarkCoreSwirlStage", {100, -50}, corner},
        {"GridCellWarp", {0, 0, 0, 0, 0}},
        {"GridCellWarp", {static_cast<int32_t>(0x80000001u), 0, 4, 10, 0}, aux1},
        {"GridCellWarp", {0, 0, 8, 100, 0}},
        {"GridCellWarp", {2, 3, 6, -70, 0}},
        {"GridCellWarp", {3, 1, 5, 80, 0}, seeded},
        {"GridCellWarp", {0x40000003, 2, 4, 50, 12345}, aux2},
        {"GridCellWarp", {7, 9, 4, 50, 0}},
        {"WaterReflectionStage", {0, 0}},
        {"WaterReflectionStage", {100, 0}, aux1},
        {"WaterReflectionStage", {60, 1}, clicked},
        {"WaterReflectionStage", {60, 0}, corner},
        {"GradientDisplaceStage", {0, 0}},
        {"GradientDisplaceStage", {40, 0}},
        {"GradientDisplaceStage", {-30, 1}, clicked},
        {"GradientDisplaceStage", {20, 0x10000000}},
        {"GradientDisplaceStage", {50, 0x20000000}},
        {"GradientDisplaceStage", {25, static_cast<int32_t>(0x80000000u)}, aux1},
        {"AxisWaveStage", {0, 0, 0, 0, 0, 0, 0}},
        {"AxisWaveStage", {0, 4, 50, 4, 50, 0, 0}},
        {"AxisWaveStage", {2, 3, 100, 0, 0, 1, 0}, seeded},
        {"AxisWaveStage", {1, 6, -40, 2, 30, 0, 1}, aux1},
        {"AccordionFoldStage", {0, 0, 0, 0}},
        {"AccordionFoldStage", {8, 30, 30, 0}},
        {"AccordionFoldStage", {4, -100, 200, 50}, clicked},
        {"PageCurlStage", {0, 0}},
        {"PageCurlStage", {50, 100}},
        {"PageCurlStage", {100, 60}},
        {"MeshCrumpleStage", {0, 0, 0, 0}},
        {"MeshCrumpleStage", {16, 50, 20, 1}, seeded},
        {"MeshCrumpleStage", {4, 100, 50, 0}},
        {"MeshCrumpleStage", {300, -40, -80, 1}},
    };
}

class GeometrySweep : public StageSweep {};

}  // namespace

TEST_F(GeometrySweep, EveryStageRunsOnEveryShape) {
    // Each entry of YEM_GEOMETRY_STAGES expands through YEM_SWEEP_STAGE_NAME to one name string.
    const std::vector<std::string> names = {YEM_GEOMETRY_STAGES(YEM_SWEEP_STAGE_NAME)};
    SweepFamily(names, GeometryRows());
}
