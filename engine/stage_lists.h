#pragma once
// Every stage list of the program. A family's list joins as soon as its list
// file exists, so adding a family needs no edit here or in CFilterEngine.

#include "engine/engine_stages.h"
#include "engine/stage_declare.h"

#if __has_include("stages/neighbourhood/neighbourhood_stages.h")
#include "stages/neighbourhood/neighbourhood_stages.h"
#endif
#if __has_include("stages/colour/colour_stages.h")
#include "stages/colour/colour_stages.h"
#endif
#if __has_include("stages/generators/generator_stages.h")
#include "stages/generators/generator_stages.h"
#endif
#if __has_include("stages/geometry/geometry_stages.h")
#include "stages/geometry/geometry_stages.h"
#endif

#ifndef YEM_NEIGHBOURHOOD_STAGES
#define YEM_NEIGHBOURHOOD_STAGES(X)
#endif
#ifndef YEM_COLOUR_STAGES
#define YEM_COLOUR_STAGES(X)
#endif
#ifndef YEM_GENERATOR_STAGES
#define YEM_GENERATOR_STAGES(X)
#endif
#ifndef YEM_GEOMETRY_STAGES
#define YEM_GEOMETRY_STAGES(X)
#endif

#define YEM_ALL_STAGES(X)         \
    YEM_ENGINE_STAGES(X)          \
    YEM_NEIGHBOURHOOD_STAGES(X)   \
    YEM_COLOUR_STAGES(X)          \
    YEM_GENERATOR_STAGES(X)       \
    YEM_GEOMETRY_STAGES(X)
