#pragma once
// Stages of the generator family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_GENERATOR_STAGES(X)       \
    X(ValueNoise, 3)                  \
    X(ImprovedPerlinNoise, 2)         \
    /* end of the generator stages */
