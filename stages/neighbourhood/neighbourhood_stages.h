#pragma once
// Stages of the neighbourhood family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_NEIGHBOURHOOD_STAGES(X) \
    X(TentBlur, 3)                  \
    X(WideBoxFilter, 5)             \
    X(BoxSoftenSharpen, 4)          \
    X(RankFilter, 2)                \
    X(ModeFilter, 1)                \
    X(MinimumFilter, 2)             \
    X(MaximumFilter, 2)             \
    X(CrossDilate, 0)               \
    X(CrossErode, 0)                \
    X(LinearRankFilter, 3)          \
    X(LumaBucketSmooth, 3)          \
    X(EdgeOperator, 3)              \
    X(EdgeRangeMask, 2)             \
    X(EdgeTrace, 3)                 \
    X(Deinterlace, 2)               \
    X(LeastVarianceBlockFilter, 1)  \
    X(ShapedExtremumFilter, 3)      \
    X(AdaptiveRangeSmooth, 3)       \
    X(DifferenceWeightedSmooth, 0)  \
    X(AntiAliasFilter, 1)           \
    X(AnisotropicDiffusion, 2)      \
    X(SnnFilter, 1)                 \
    X(HdrRealism, 0)                \
    X(KuwaharaFilter, 1)            \
    X(ShockFilter, 1)               \
    X(BilateralFilter, 3)           \
    X(GaussianBlur, 1)              \
    X(SquintBlur, 1)                \
    X(AbsoluteAverageFilter, 2)     \
    X(NLMeansFilter, 3)             \
    X(RecursiveFilter, 3)           \
    X(PositionalBlur, 5)            \
    X(FdogFilter, 2) \
    X(MotionBlur, 4) \
    X(LensBlur, 6) \
    X(WarpSharp, 5) \
    X(MSharpenFilter, 2) \
    X(XSharpenFilter, 2) \
    X(CannyEdges, 2) \
    X(ThinningFilter, 2) \
    X(GaborFilter, 6) \
    X(HessianFilter, 3) \
    X(DctDenoise, 2) \
    X(DftDenoise, 3) \
    X(LineStrokeStage, 7) \
    X(LinearFillStage, 3) \
    X(PostageStampBorder, 1) \
    X(RainStreakLayer, 1) \
    X(JitterNoise, 1) \
    X(OldMovieStage, 2) \
    X(LightStreaks, 3) \
    X(SplashStage, 3) \
    /* end of the neighbourhood stages */

// Second names of neighbourhood stages (see engine/stage_aliases.h).
#define YEM_NEIGHBOURHOOD_STAGE_ALIASES(X)                   \
    X(VarianceFilter, LeastVarianceBlockFilter, 1)           \
    X(EdgeColourAdjust, EdgeRangeMask, 2)                    \
    X(ToneDither, CannyEdges, 2) \
    /* end of the neighbourhood stage aliases */
