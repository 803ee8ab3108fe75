/*
 * Builds CFilterEngine's stage queue and runs its entries. While the engine is not running, a
 * stage function queues itself by calling AppendStage (through AddStage0), and the Mark calls then
 * flag the record or records just appended. At run time, CallStage finds a record's callback and
 * calls it with the record's stored int32_t arguments, through a table of invokers indexed by
 * arity. stageCount is the next free record, so each Mark call must follow the AppendStage of the
 * stage it describes, and AttachWindowTransform must come before it.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "engine/filter_engine.h"

namespace {

// The pack expansion turns each index into one int32_t, so N indices give a member pointer that
// takes N int32_t arguments. For example, indices 0,1,2 call (engine.*f)(args[0], args[1],
// args[2]).
template <size_t... I>
void InvokeWithArguments(CFilterEngine& engine, StageSlot function, const int32_t* args,
                         std::index_sequence<I...>) {
    using Function = void (CFilterEngine::*)(decltype(static_cast<void>(I), int32_t{})...);
    (engine.*FromStageSlot<Function>(function))(args[I]...);
}

template <size_t N>
void InvokeSlot(CFilterEngine& engine, StageSlot function, const int32_t* args) {
    InvokeWithArguments(engine, function, args, std::make_index_sequence<N>{});
}

using SlotInvoker = void (*)(CFilterEngine&, StageSlot, const int32_t*);

template <size_t... N>
constexpr std::array<SlotInvoker, sizeof...(N)> MakeInvokers(std::index_sequence<N...>) {
    return {&InvokeSlot<N>...};
}

// Entry N of this table calls a slot with exactly N arguments, for N from 0 to kStageSlotCount -
// 1.
constexpr auto kSlotInvokers = MakeInvokers(std::make_index_sequence<kStageSlotCount>{});

}  // namespace

// A negative index is clamped to 0. An index past the end grows stages with default records, so
// any index can be written before it is appended.
FilterStage& CFilterEngine::StageRecord(int32_t index) {
    if (index < 0) index = 0;
    if (static_cast<size_t>(index) >= stages.size()) stages.resize(static_cast<size_t>(index) + 1, FilterStage{});
    return stages[static_cast<size_t>(index)];
}

// A count above kMaxRepeatCount, read as unsigned, encodes a tile size instead of a repeat count;
// every negative count falls in this case.
void CFilterEngine::AppendStage(int32_t count, int32_t window, int32_t writeBack) {
    FilterStage& record = StageRecord(stageCount);
    const uint32_t word = static_cast<uint32_t>(count);
    if (word > kMaxRepeatCount) {
        // Tile mode: a negative count staggers every odd band of tiles.
        record.staggered = count < 0 ? 1 : 0;
        // The magnitude of the word holds the tile height in its bits above kTileHeightShift and
        // the tile width in the bits under kTileWidthMask. Tile mode then forces a single pass
        // with no window and no write-back.
        const uint32_t size = count < 0 ? 0u - word : word;
        record.tileHeight = static_cast<int32_t>(size >> kTileHeightShift);
        record.tileWidth = static_cast<int32_t>(size & kTileWidthMask);
        count = 1;
        window = 0;
        writeBack = 0;
    }
    record.window = window;
    record.writeBack = writeBack;
    record.passIndex = 0;
    // A count of 0 or 1 still adds exactly one record.
    if (count <= 1) {
        stageCount += 1;
        return;
    }
    // The first record is copied by value because StageRecord may grow stages inside the loop, and
    // the loop writes its copies through that value rather than through record. Passes differ only
    // in passIndex.
    const FilterStage first = record;
    for (int32_t pass = 1; pass < count; ++pass) {
        FilterStage& copy = StageRecord(stageCount + pass);
        copy = first;
        copy.passIndex = pass;
    }
    stageCount += count;
}

void CFilterEngine::MarkLineLocal(int32_t passes, int32_t reach) {
    // Flags the last passes records, stopping at record 0; a negative reach is stored as 0.
    for (int32_t k = std::max(stageCount - passes, 0); k < stageCount; ++k) {
        StageRecord(k).lineLocal = 1;
        StageRecord(k).reach = std::max(reach, 0);
    }
}

void CFilterEngine::MarkReadsAuxAcross(int32_t image) {
    // Only images 1 and 2 are accepted; any other value leaves the queue unchanged.
    if (stageCount < 1 || (image != 1 && image != 2)) return;
    FilterStage& record = StageRecord(stageCount - 1);
    record.lineLocal = 1;
    record.auxAcross = image;
}

void CFilterEngine::MarkSamplesImage(int32_t image) {
    // For any image other than 1 or 2, the last record is only marked as line-local.
    if (image != 1 && image != 2) {
        MarkLineLocal(1);
        return;
    }
    MarkReadsAuxAcross(image);
    if (stageCount >= 1) StageRecord(stageCount - 1).auxMissingReadsSource = 1;
}

void CFilterEngine::MarkReadsMaskAcross() {
    if (stageCount < 1) return;
    FilterStage& record = StageRecord(stageCount - 1);
    record.lineLocal = 1;
    record.maskAcross = 1;
}

void CFilterEngine::MarkGathering(int32_t back, GatherMerge merge) {
    // back counts from the end of the queue, so 1 is the last record. A back outside
    // 1..stageCount, or a null merge, is ignored.
    if (back < 1 || back > stageCount || merge == nullptr) return;
    FilterStage& record = StageRecord(stageCount - back);
    record.lineLocal = 1;
    record.gatherMerge = merge;
}

void CFilterEngine::MarkSetUpBeforeBands(PassSetUp setUp) {
    if (stageCount < 1 || setUp == nullptr) return;
    FilterStage& record = StageRecord(stageCount - 1);
    record.lineLocal = 1;
    record.setUp = setUp;
}

void CFilterEngine::MarkWritesCentreKeys(int32_t passes) {
    MarkLineLocal(passes);
    for (int32_t k = std::max(stageCount - passes, 0); k < stageCount; ++k) StageRecord(k).centreKeys = 1;
}

void CFilterEngine::MarkReadsWindowKeys() {
    if (stageCount < 1) return;
    FilterStage& record = StageRecord(stageCount - 1);
    record.lineLocal = 1;
    record.windowKeys = 1;
}

void CFilterEngine::MarkHistogramGathering(int32_t back) {
    // The merge adds the histograms of the engine gathered from into the engine gathered into.
    MarkGathering(back, [](CFilterEngine& into, const CFilterEngine& from) { into.AddHistograms(from); });
}

int32_t CFilterEngine::AddPostOp(int32_t code) {
    // The operation goes on the last queued record, or on record 0 when the queue is empty.
    FilterStage& record = StageRecord(stageCount > 0 ? stageCount - 1 : 0);
    for (int32_t slot = 0; slot < kPostOpSlots; ++slot) {
        if (record.postOps[slot] == kPostOpFree) {
            record.postOps[slot] = code;
            return slot;
        }
    }
    // When every slot is taken, the overflow is counted and kPostOpSlots is returned. RunStages
    // refuses to run a queue whose overflow count is not 0.
    ++queueOverflows;
    return kPostOpSlots;
}

void CFilterEngine::AttachWindowTransform() {
    FilterStage& record = StageRecord(stageCount);
    // Moves the pending transform onto the record that the next AppendStage fills. Clearing it
    // afterwards keeps later stages from inheriting it.
    std::memcpy(record.windowTransform, pendingWindowTransform, sizeof(pendingWindowTransform));
    std::memset(pendingWindowTransform, 0, sizeof(pendingWindowTransform));
}

void CFilterEngine::InvokeStage(StageSlot function, int32_t arity, const int32_t* args) {
    // A null function or an arity outside the table is ignored. args must hold at least arity
    // values.
    if (function == nullptr || arity < 0 || arity >= kStageSlotCount) return;
    kSlotInvokers[static_cast<size_t>(arity)](*this, function, args);
}

void CFilterEngine::CallStage(const FilterStage& stage) {
    // The index of the first callback that is not null is taken as its arity.
    for (int32_t slot = 0; slot < kStageSlotCount; ++slot) {
        if (stage.callbacks[slot] != nullptr) {
            InvokeStage(stage.callbacks[slot], slot, stage.args);
            return;
        }
    }
}

void CFilterEngine::LoadLine() {
    // When not running, the call queues this function as a one-pass stage with a window and
    // write-back. When running, the same call copies the input line to the output line.
    if (!running) {
        AddStage0(&CFilterEngine::LoadLine, 1, 1, 1);
        // Line-local: copies its input line.
        MarkLineLocal(1);
        return;
    }
    if (inputLine == nullptr || outputLine == nullptr || lineLength <= 0) return;
    std::memcpy(outputLine, inputLine, static_cast<size_t>(lineLength) * sizeof(DibPixel));
}

void CFilterEngine::AddEmptyStage() {
    // The queued record, when run, calls this function again, which then does nothing.
    if (!running) AddStage0(&CFilterEngine::AddEmptyStage, 1, 0, 0);
}
