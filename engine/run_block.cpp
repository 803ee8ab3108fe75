#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/pass_bands.h"

void* CFilterEngine::AllocateRunBlock(int32_t owner, int64_t bytes) {
    // The bands of a split pass all read the caller's run block; a stage
    // that would replace it there is not line-local. It gets no block, as
    // when memory runs out, and the block the other bands read stays.
    if (passBand != nullptr && passBand->sharesRunBlock) return nullptr;
    std::free(runBlock);
    runBlock = nullptr;
    runBlockOwner = kRunBlockOwnerNone;
    runBlockRecorded = nullptr;
    runBlockBytes = 0;
    if (bytes <= 0 || failRunBlocks) return nullptr;
    runBlock = std::calloc(static_cast<size_t>(bytes), 1);
    if (runBlock == nullptr) return nullptr;
    runBlockOwner = owner;
    runBlockRecorded = runBlock;
    runBlockBytes = bytes;
    return runBlock;
}

void* CFilterEngine::RunBlockOf(int32_t owner, int64_t bytes) const {
    if (runBlock == nullptr || owner == kRunBlockOwnerNone || runBlockOwner != owner ||
        runBlockRecorded != runBlock || runBlockBytes < bytes) {
        return nullptr;
    }
    return runBlock;
}
