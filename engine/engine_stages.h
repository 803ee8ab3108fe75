#pragma once
// The engine's own stages (see stage_declare.h for the list form).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_ENGINE_STAGES(X) \
    X(LoadLine, 0)           \
    X(AddEmptyStage, 0)      \
    X(ComposeLine, 3)        \
    X(ApplyColourAdjust, 1)  \
    X(SetEdgeAndStyle, 8)    \
    X(SetColourStyle, 5)     \
    X(HistogramOverlay, 3)   \
    X(QuantizeDither, 16)    \
    X(EdgeStage, 3)          \
    X(ColourKeyStage, 4)     \
    /* end of the engine's stages */

// Second names of the engine's stages (see engine/stage_aliases.h): the
// levels filter's preview stage draws the histogram with two guide bins.
#define YEM_ENGINE_STAGE_ALIASES(X)                  \
    X(LevelCorrection, HistogramOverlay, 3)          \
    /* end of the engine's stage aliases */
