#pragma once
// Stages of the neighbourhood family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_NEIGHBOURHOOD_STAGES(X) \
    X(TentBlur, 3)                  \
    /* end of the neighbourhood stages */
