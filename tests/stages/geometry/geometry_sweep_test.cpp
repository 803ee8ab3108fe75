#include <string>
#include <vector>

#include "stages/geometry/geometry_stages.h"
#include "tests/support/stage_sweep.h"

namespace {

// One row of zeros and typical rows of the stage's users for every stage of
// the geometry list; add the rows of a new stage here.
std::vector<SweepRow> GeometryRows() {
    const StageRunSettings seeded = SeededRun(113 * 3);
    const StageRunSettings clicked = ClickedRun(3000, 7000);
    const StageRunSettings corner = ClickedRun(10000, 10000);
    const StageRunSettings aux1 = AuxRun();
    const StageRunSettings aux2 = AuxRun(true);
    StageRunSettings offCentre;
    offCentre.centreOffsetX = -60;
    offCentre.centreOffsetY = 100;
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
        {"PolarWarp", {0, 0, 0, 0, 0, 0, 0}},
        {"PolarWarp", {1, 0, 2, 8, 0, 0, 0}, clicked},
        {"PolarWarp", {0, 1, 0, 0, 0, 0, 0}, aux1},
        {"PolarWarp", {2, 2, static_cast<int32_t>(0x80000001u), 3, 50, 0, 0}, aux2},
        {"PolarWarp", {3, 0, static_cast<int32_t>(0x80000003u), 4, 40, 0, 0}},
        {"PolarWarp", {4, 1, 4, 0, 0, 0, 0}, aux1},
        {"PolarWarp", {5, 1, 1, 255, 100, 0, 0}, corner},
        {"PolarWarp", {1, 0, 4, 10, 0, 0, 0}, clicked},
        {"RadialSegmentsStage", {0, 0, 0, 0}},
        {"RadialSegmentsStage", {20, 12, 0x00FF8040, 60}, seeded},
        {"RadialSegmentsStage", {40, 3, 0, 300}, clicked},
        {"PolarMosaicStage", {0, 0, 0, 0, 0}},
        {"PolarMosaicStage", {0, 12, 4, 1, 2}, clicked},
        {"PolarMosaicStage", {1, 16, 6, 0, 1}, seeded},
        {"PolarMosaicStage", {1, 16, 6, 1, 1}},
        {"PolarMosaicStage", {static_cast<int32_t>(0x80000002u), 8, 8, 1, 3}, corner},
        {"DistortStage", {0, 0}},
        {"DistortStage", {0, 50}, seeded},
        {"DistortStage", {1, -80}, clicked},
        {"DistortStage", {0x1C000002, 100}, seeded},
        {"DistortStage", {0x25800000, 60}, aux2},
        {"DistortStage", {static_cast<int32_t>(0x81000000u), 40}, aux1},
        {"DistortStage", {0x48000000, 30}},
        {"SinCosWarpStage", {0, 0}},
        {"SinCosWarpStage", {3, 2}, clicked},
        {"SinCosWarpStage", {5, 3}, corner},
        {"SinCosWarpStage", {6, -4}},
        {"CrossWaveStage", {0, 0, 0}},
        {"CrossWaveStage", {8, 45, 100}},
        {"CrossWaveStage", {3, -1200, -60}, clicked},
        {"ShearWaveStage", {0, 0, 0}},
        {"ShearWaveStage", {3, 40, 0}, clicked},
        {"ShearWaveStage", {-2, 60, 1}, corner},
        {"EllipticalGridMap", {0, 0}},
        {"EllipticalGridMap", {100, 0}},
        {"EllipticalGridMap", {70, 1}, clicked},
        {"AxisRemap", {0, 0, 0}},
        {"AxisRemap", {200, 50, 0}},
        {"AxisRemap", {-150, 300, 1}, aux1},
        {"ConcentricRippleStage", {0, 0, 0, 0, 0, 0, 0}},
        {"ConcentricRippleStage", {100, 50, 60, 5, 4, 0, 0}, clicked},
        {"ConcentricRippleStage", {80, 20, -40, 3, 6, 1, 3}},
        {"ConcentricRippleStage", {120, 80, 100, 8, 4, 2, 1}, corner},
        {"RingLensStage", {0, 0, 0, 0, 0, 0}},
        {"RingLensStage", {80, 30, 150, 30, 0, 0}, clicked},
        {"RingLensStage", {100, 50, -80, 70, 60, 1}, aux1},
        {"RingLensStage", {60, 40, 200, 50, 250, 2}, corner},
        {"PinchStage", {0, 0, 0, 0, 0, 0, 0}},
        {"PinchStage", {100, 50, 100, 4, 0, 0, 0}, clicked},
        {"PinchStage", {80, 30, -100, 6, 3, 1, 1}, aux1},
        {"PinchStage", {120, 70, -250, 4, 2, 0, 2}, corner},
        {"StackedPinchStage", {0, 0}},
        {"StackedPinchStage", {150, -80}, clicked},
        {"StackedPinchStage", {-120, 200}, corner},
        {"CellPinchStage", {0, 0, 0}},
        {"CellPinchStage", {3, 2, 120}},
        {"CellPinchStage", {5, 4, -90}},
        {"RadialCollapseStage", {0}},
        {"RadialCollapseStage", {100}, clicked},
        {"RadialCollapseStage", {-60}, corner},
        {"NestedZoomStage", {0}},
        {"NestedZoomStage", {4}, clicked},
        {"NestedZoomStage", {9}, corner},
        {"CornerStretchStage", {0, 0}},
        {"CornerStretchStage", {-150, 1}, aux1},
        {"CornerStretchStage", {300, 2}, aux2},
        {"PolygonStretchStage", {0, 0, 0}},
        {"PolygonStretchStage", {200, 5, 0}},
        {"PolygonStretchStage", {-150, 8, 1}, aux1},
        {"LobedStretchStage", {0, 0, 0, 0}},
        {"LobedStretchStage", {200, 4, 1, 0}},
        {"LobedStretchStage", {-300, -3, 0, 2}, aux2},
        {"CentreShiftStage", {0, 0}},
        {"CentreShiftStage", {0, 0}, clicked},
        {"CentreShiftStage", {4000, -9000}},
        {"CentreShiftStage", {0, 0}, corner},
        {"DripStretchStage", {0, 0}},
        {"DripStretchStage", {80, 1}, clicked},
        {"DripStretchStage", {100, 1}, corner},
        {"DripStretchStage", {-50, 0}, seeded},
        {"BarrelDistortStage", {0, 0, 0, 0, 0}},
        {"BarrelDistortStage", {1, 0, -60, 200, 200}},
        {"BarrelDistortStage", {2, 0, -60, 200, 200}},
        {"BarrelDistortStage", {0, -40, -50, 200, 200}},
        {"BarrelDistortStage", {0, 40, 50, -100, 300}},
        {"PowerStretchStage", {0, 0, 0, 0, 0}},
        {"PowerStretchStage", {40, -60, 80, 20, 1}, clicked},
        {"PowerStretchStage", {-100, 100, -100, 100, 0}, corner},
    };
}

class GeometrySweep : public StageSweep {};

}  // namespace

TEST_F(GeometrySweep, EveryStageRunsOnEveryShape) {
    const std::vector<std::string> names = {YEM_GEOMETRY_STAGES(YEM_SWEEP_STAGE_NAME)};
    SweepFamily(names, GeometryRows());
}
