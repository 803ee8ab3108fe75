#pragma once
// Stages of the geometry family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_GEOMETRY_STAGES(X)    \
    X(VortexStage, 2)             \
    X(TwistStage, 7)              \
    X(DarkCoreSwirlStage, 2)      \
    X(GridCellWarp, 5)            \
    X(WaterReflectionStage, 2)    \
    X(GradientDisplaceStage, 2)   \
    X(AxisWaveStage, 7)           \
    X(AccordionFoldStage, 4)      \
    X(PageCurlStage, 2)           \
    X(MeshCrumpleStage, 4)        \
    /* end of the geometry stages */
