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
    X(PolarWarp, 7) \
    X(RadialSegmentsStage, 4) \
    X(PolarMosaicStage, 5) \
    X(DistortStage, 2) \
    X(SinCosWarpStage, 2) \
    X(CrossWaveStage, 3) \
    X(ShearWaveStage, 3) \
    X(EllipticalGridMap, 2) \
    X(AxisRemap, 3) \
    X(ConcentricRippleStage, 7) \
    X(RingLensStage, 6) \
    X(PinchStage, 7) \
    X(StackedPinchStage, 2) \
    X(CellPinchStage, 3) \
    X(RadialCollapseStage, 1) \
    X(NestedZoomStage, 1) \
    X(CornerStretchStage, 2) \
    X(PolygonStretchStage, 3) \
    X(LobedStretchStage, 4) \
    X(CentreShiftStage, 2) \
    X(DripStretchStage, 2) \
    X(BarrelDistortStage, 5) \
    X(PowerStretchStage, 5) \
    X(RotateStage, 2) \
    X(SkewStage, 3) \
    X(PerspectiveStage, 9) \
    X(Rotate3DStage, 9) \
    X(AxisWaveStage, 7)           \
    X(AccordionFoldStage, 4)      \
    X(PageCurlStage, 2)           \
    X(MeshCrumpleStage, 4)        \
    X(SeamlessTileStage, 2) \
    X(MirrorTileStage, 2) \
    X(KaleidoscopeStage, 5) \
    X(TileScatterStage, 2) \
    X(PieSliceShiftStage, 2) \
    X(BandSlideStage, 3) \
    X(LineSwayStage, 2) \
    X(WindSmearStage, 1) \
    X(TearApartStage, 1) \
    X(FlutedGlassStage, 1) \
    X(LumaExtrudeStage, 1) \
    X(FurStrokeStage, 2) \
    X(RadialExtrudeStage, 1) \
    /* end of the geometry stages */
