#include <cstdlib>

#include "engine/filter_engine.h"

void* CFilterEngine::AllocateRunBlock(int32_t owner, int64_t bytes) {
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
