#pragma once
// Stages of the colour family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_COLOUR_STAGES(X)      \
    X(WhiteBalance, 2)            \
    X(SaturationEqualize, 1)      \
    X(ContrastEqualize, 1)        \
    X(ValueEqualize, 1)           \
    X(XyzOffsetAdjust, 3)         \
    X(YiqOffsetAdjust, 3)         \
    X(CmykOffsetAdjust, 4)        \
    X(ChannelMixer, 9)            \
    X(TwoStripScreenMix, 2)       \
    X(ColourTemperature, 2)       \
    X(LocalEqualize, 5)           \
    X(ChannelOffsetBands, 2)      \
    X(ChannelShiftBlend, 4)       \
    X(ScatterPixels, 4)           \
    X(DirectionalRelief, 5)       \
    X(CellularField, 4)           \
    X(MinVarianceSmooth, 1)       \
    X(AlphaShadowGlow, 6) \
    X(DirectionalBlur, 7) \
    X(ZoomBlur, 4) \
    X(RotationalBlur, 3) \
    X(ScatterShapes, 8) \
    X(AccumulateGlow, 6) \
    X(ColourizeGlow, 4) \
    X(ColourCloudNoise, 7) \
    X(RandomWalkNoise, 3) \
    X(DomainWarpBands, 8) \
    X(MetaballField, 7) \
    X(ScanLineBands, 3) \
    X(HistogramEqualize, 2)       \
    X(HistogramStretch, 3)        \
    X(ChannelPercentileThreshold, 3) \
    X(PinArtTiles, 2) \
    X(RandomTileRotation, 2) \
    X(RingMosaicTiles, 2) \
    X(PixelateShrink, 1) \
    X(PixelateEnlarge, 2) \
    X(ScaleAboutCentre, 1) \
    X(FencePattern, 2) \
    X(FrameBevelProfile, 1) \
    X(GlossyButtonShade, 0) \
    X(BoxFrameProjection, 1) \
    X(RuledPaperLines, 5) \
    X(CoinDisc, 2) \
    X(DisplaceRandomBlocks, 1) \
    X(GlitchLineShift, 5) \
    X(GhostEchoBlend, 2) \
    X(RunningAverageStretch, 1) \
    X(ColourRunSegments, 3) \
    /* end of the colour stages */
