#pragma once
// Stage aliases: second names under which catalogue code queues a stage.
// A family's list file may hold, besides its stage list, an alias list
//
//   #define YEM_<FAMILY>_STAGE_ALIASES(X) [backslash]
//       X(AliasName, StageName, 2)     [backslash]
//       /* end of the aliases */
//
// (alias, stage, number of int32_t arguments). Each alias becomes a member
// of CFilterEngine that forwards to the stage, so what is queued is the
// stage itself, and a registry entry under the alias name that points at
// the stage function.

#include "engine/stage_lists.h"

#ifndef YEM_ENGINE_STAGE_ALIASES
#define YEM_ENGINE_STAGE_ALIASES(X)
#endif
#ifndef YEM_NEIGHBOURHOOD_STAGE_ALIASES
#define YEM_NEIGHBOURHOOD_STAGE_ALIASES(X)
#endif
#ifndef YEM_COLOUR_STAGE_ALIASES
#define YEM_COLOUR_STAGE_ALIASES(X)
#endif
#ifndef YEM_GENERATOR_STAGE_ALIASES
#define YEM_GENERATOR_STAGE_ALIASES(X)
#endif
#ifndef YEM_GEOMETRY_STAGE_ALIASES
#define YEM_GEOMETRY_STAGE_ALIASES(X)
#endif

#define YEM_ALL_STAGE_ALIASES(X)            \
    YEM_ENGINE_STAGE_ALIASES(X)             \
    YEM_NEIGHBOURHOOD_STAGE_ALIASES(X)      \
    YEM_COLOUR_STAGE_ALIASES(X)             \
    YEM_GENERATOR_STAGE_ALIASES(X)          \
    YEM_GEOMETRY_STAGE_ALIASES(X)

#define YEM_DECLARE_STAGE_ALIAS(alias, stage, arity)                                  \
    template <typename... A>                                                          \
    void alias(A... args) {                                                           \
        static_assert(sizeof...(A) == (arity), #alias " takes " #arity " arguments"); \
        stage(static_cast<int32_t>(args)...);                                         \
    }
