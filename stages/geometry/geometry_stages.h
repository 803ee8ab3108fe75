#pragma once
// Stages of the geometry family (see engine/stage_declare.h).
// Every entry line ends with a backslash; the list ends with the comment line.

#define YEM_GEOMETRY_STAGES(X) \
    /* end of the geometry stages */
