#pragma once
// The engine's own stages (see stage_declare.h for the list form).

#define YEM_ENGINE_STAGES(X) \
    X(LoadLine, 0)           \
    X(AddEmptyStage, 0)      \
    X(ComposeLine, 3)
