#pragma once
// Stages of the generator family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_GENERATOR_STAGES(X)   \
    X(ValueNoise, 3)              \
    X(ImprovedPerlinNoise, 2)     \
    X(FourCornerGradient, 7)      \
    X(PiecewiseLinearLine, 1)     \
    X(ThreeToneCheck, 2)          \
    X(StripeAlphaMask, 3)         \
    X(ColourGridLines, 5)         \
    X(PaperFoldCreases, 2)        \
    X(LinearNoise, 2)             \
    X(PaintBrushStrokes, 7)       \
    X(PaintTileCell, 7)           \
    X(FlagQuantisedEdges, 3)      \
    X(RegionGrowFill, 2)          \
    X(HalftoneScreen, 5)          \
    X(RandomPaletteFill, 10)      \
    X(BurstRays, 5)               \
    X(HaloRing, 5)                \
    X(RotatedEllipseRings, 7)     \
    X(RandomThinRings, 4)         \
    X(LumaFlowCurves, 1)          \
    X(ShapeDither, 4)             \
    X(ColourBars, 0)              \
    X(SimpleBorderFrame, 3)       \
    X(ColourStripes, 4)           \
    X(RandomScratches, 3)         \
    X(RandomCurves, 3)            \
    X(SpeedLines, 4)              \
    X(ChromaShiftBands, 2)        \
    X(SwapTowardMiddle, 1)        \
    X(SwapWithRandomNeighbour, 1) \
    X(MirrorDiagonalRuns, 2)      \
    X(GridBlockFlip, 4)           \
    X(RotateBorderRings, 1)       \
    X(RotateRandomPatches, 2)     \
    X(TexturePattern, 4)          \
    X(KeyColourDiscStamp, 3)      \
    X(RainbowRingGlint, 4)        \
    X(RainbowArcs, 4)             \
    X(RainbowVignette, 2)         \
    X(CrossLightLines, 7)         \
    X(RaggedColumnRamp, 3)        \
    X(FlickerStreakLines, 3)      \
    X(ScreenMaskPattern, 3) \
    X(DeinterleaveLine, 3) \
    X(WaveShiftLines, 3) \
    X(RandomShiftLines, 1) \
    X(ShiftWithinCells, 1) \
    X(ShuffleSixteenGroups, 1) \
    X(ReverseAlternateBands, 1) \
    X(QuadTreeTiles, 5) \
    X(BinarySplitTiles, 5) \
    X(CubismMosaic, 4) \
    /* end of the generator stages */
