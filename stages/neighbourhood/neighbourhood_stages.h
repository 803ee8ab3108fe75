#pragma once
// Stages of the neighbourhood family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_NEIGHBOURHOOD_STAGES(X) \
    X(TentBlur, 3)                  \
    X(EdgeRangeMask, 2)             \
    X(EdgeTrace, 3)                 \
    X(Deinterlace, 2)               \
    X(LeastVarianceBlockFilter, 1)  \
    X(ShapedExtremumFilter, 3)      \
    /* end of the neighbourhood stages */

// Second names of neighbourhood stages (see engine/stage_aliases.h).
#define YEM_NEIGHBOURHOOD_STAGE_ALIASES(X)                   \
    X(VarianceFilter, LeastVarianceBlockFilter, 1)           \
    X(EdgeColourAdjust, EdgeRangeMask, 2)                    \
    /* end of the neighbourhood stage aliases */
