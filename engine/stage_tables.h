#pragma once
// Where a stage keeps its per-run tables. The stage scratch (the first
// 8 MiB of the work buffer) holds every table of a known bound; a table
// whose size the arguments decide goes to the run block on the heap when
// it does not fit, and the runner frees that block at the run's end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/compose_state.h"
#include "engine/filter_engine.h"
#include "imagelib/work_buffer.h"

constexpr size_t kStageScratchBytes = static_cast<size_t>(kWindowRingOffset - kStageScratchOffset);
// The end of the scratch holds one line of sample positions and their
// pixel indices for the inverse-mapped stages (LineSampler); per-run tables
// use the part before it.
constexpr size_t kLineSampleBytes = static_cast<size_t>(kWorkLineRecords) * (2 * sizeof(double) + sizeof(int32_t));
constexpr size_t kStageTableBytes = kStageScratchBytes - kLineSampleBytes;

// True when count records of T starting offsetBytes into the scratch fit
// the part for tables.
template <typename T>
constexpr bool FitsStageScratch(size_t count, size_t offsetBytes = 0) {
    return offsetBytes <= kStageTableBytes && count <= (kStageTableBytes - offsetBytes) / sizeof(T);
}

// The stage scratch as a table of T; for tables with a fixed bound, which
// the caller checks with a static_assert on FitsStageScratch.
template <typename T>
T* StageScratchAs(CFilterEngine& engine, size_t offsetBytes = 0) {
    return reinterpret_cast<T*>(engine.stageScratch + offsetBytes);
}

// A per-run table of count records of T: in the stage scratch when it fits,
// otherwise in a run block of the engine (the block of an earlier owner is
// freed first). nullptr when the block cannot be made. Called on the first
// line; later lines call it again with the same count and get the same table.
template <typename T>
T* StageTable(CFilterEngine& engine, size_t count) {
    if (FitsStageScratch<T>(count)) return StageScratchAs<T>(engine);
    if (count > static_cast<size_t>(INT64_MAX) / sizeof(T)) return nullptr;
    const int64_t bytes = static_cast<int64_t>(count * sizeof(T));
    if (engine.runBlock != nullptr && engine.runBlockOwner == kRunBlockOwnerStageTable &&
        engine.runBlockRecorded == engine.runBlock && engine.runBlockBytes == bytes) {
        return static_cast<T*>(engine.runBlock);
    }
    std::free(engine.runBlock);
    engine.runBlock = std::malloc(static_cast<size_t>(bytes));
    engine.runBlockOwner = engine.runBlock != nullptr ? kRunBlockOwnerStageTable : kRunBlockOwnerNone;
    engine.runBlockRecorded = engine.runBlock;
    engine.runBlockBytes = engine.runBlock != nullptr ? bytes : 0;
    return static_cast<T*>(engine.runBlock);
}
