/*
 * Lists every stage function by name with its arity, so that tests and benchmarks can find a stage
 * and call it the way a category would. FindStage is a linear search by exact name. CallStageEntry
 * passes the given arguments, padded with zeros or cut at kStageMaxArguments, to InvokeStage.
 */
#include "engine/stage_registry.h"

namespace {

#define YEM_REGISTER_STAGE(name, arity) {#name, arity, ToStageSlot(&CFilterEngine::name)},
#define YEM_REGISTER_STAGE_ALIAS(alias, stage, arity) {#alias, arity, ToStageSlot(&CFilterEngine::stage)},
// Each stage, and then each alias, adds one entry. An alias takes its own name but points at its
// target's function.
const StageEntry kStages[] = {YEM_ALL_STAGES(YEM_REGISTER_STAGE) YEM_ALL_STAGE_ALIASES(YEM_REGISTER_STAGE_ALIAS)};
#undef YEM_REGISTER_STAGE_ALIAS
#undef YEM_REGISTER_STAGE

}  // namespace

std::span<const StageEntry> StageRegistry() { return kStages; }

const StageEntry* FindStage(std::string_view name) {
    for (const StageEntry& entry : kStages) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

void CallStageEntry(CFilterEngine& engine, const StageEntry& entry, std::span<const int32_t> args) {
    int32_t values[kStageMaxArguments] = {};
    // Missing arguments stay 0, and arguments past kStageMaxArguments are dropped.
    for (size_t i = 0; i < args.size() && i < static_cast<size_t>(kStageMaxArguments); ++i) values[i] = args[i];
    engine.InvokeStage(entry.function, entry.arity, values);
}
