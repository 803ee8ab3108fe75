#pragma once
// Stages of the neighbourhood family (see engine/stage_declare.h).

#define YEM_NEIGHBOURHOOD_STAGES(X) \
    X(TentBlur, 3)
