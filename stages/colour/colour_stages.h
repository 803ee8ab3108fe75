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
    X(RecursiveCircleGasket, 5) \
    X(BarnsleyFernIfs, 3) \
    X(FractalTreeIfs, 3) \
    X(MandelbrotTexture, 7) \
    X(StoneNoise, 5) \
    X(CompactDiscShade, 3) \
    X(StainSpot, 3) \
    X(BurnSpot, 3) \
    X(SlimeSurface, 6) \
    X(LumaSineDisplace, 2) \
    X(LightSourceGlow, 9) \
    X(RadialBeams, 5) \
    X(LightLeakRainbow, 7) \
    X(AuroraCurtains, 8) \
    X(MagnifierLens, 7) \
    /* end of the colour stages */
