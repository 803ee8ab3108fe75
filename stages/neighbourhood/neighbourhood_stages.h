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
    /* end of the neighbourhood stages */
