#pragma once
// Every stage function by name, for tests and benchmarks that run a stage
// the way a category queues it.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/filter_engine.h"

struct StageEntry {
    const char* name;
    int32_t arity;       // number of int32_t arguments
    StageSlot function;
};

std::span<const StageEntry> StageRegistry();

// The entry of that name, or nullptr.
const StageEntry* FindStage(std::string_view name);

// Calls the stage function with arity arguments taken from args (missing
// ones are 0). In queue mode this queues the stage as a category would.
void CallStageEntry(CFilterEngine& engine, const StageEntry& entry, std::span<const int32_t> args);
