#pragma once
// Stage lists. Each stage family keeps one list file of the form
//
//   #define YEM_<FAMILY>_STAGES(X) [backslash]
//       X(TentBlur, 3)             [backslash]
//       X(OtherStage, 5)           [backslash]
//       /* end of the list */
//
// (name, number of int32_t arguments). The list is expanded once inside
// CFilterEngine to declare the member functions and once in the stage
// registry to list them by name; a family defines its stages in its own
// .cpp files.

#include <cstdint>

#define YEM_STAGE_PARAMS_0
#define YEM_STAGE_PARAMS_1 int32_t
#define YEM_STAGE_PARAMS_2 YEM_STAGE_PARAMS_1, int32_t
#define YEM_STAGE_PARAMS_3 YEM_STAGE_PARAMS_2, int32_t
#define YEM_STAGE_PARAMS_4 YEM_STAGE_PARAMS_3, int32_t
#define YEM_STAGE_PARAMS_5 YEM_STAGE_PARAMS_4, int32_t
#define YEM_STAGE_PARAMS_6 YEM_STAGE_PARAMS_5, int32_t
#define YEM_STAGE_PARAMS_7 YEM_STAGE_PARAMS_6, int32_t
#define YEM_STAGE_PARAMS_8 YEM_STAGE_PARAMS_7, int32_t
#define YEM_STAGE_PARAMS_9 YEM_STAGE_PARAMS_8, int32_t
#define YEM_STAGE_PARAMS_10 YEM_STAGE_PARAMS_9, int32_t
#define YEM_STAGE_PARAMS_11 YEM_STAGE_PARAMS_10, int32_t
#define YEM_STAGE_PARAMS_12 YEM_STAGE_PARAMS_11, int32_t
#define YEM_STAGE_PARAMS_13 YEM_STAGE_PARAMS_12, int32_t
#define YEM_STAGE_PARAMS_14 YEM_STAGE_PARAMS_13, int32_t
#define YEM_STAGE_PARAMS_15 YEM_STAGE_PARAMS_14, int32_t
#define YEM_STAGE_PARAMS_16 YEM_STAGE_PARAMS_15, int32_t

#define YEM_DECLARE_STAGE(name, arity) void name(YEM_STAGE_PARAMS_##arity);
