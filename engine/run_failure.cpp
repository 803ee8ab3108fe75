/*
 * Maps each run failure reason to a fixed English message; the unusable-source message is built
 * once, with the largest side a packed image may have.
 */
#include "engine/run_failure.h"

#include <string>

#include "imagelib/packed_dib.h"

const char* RunFailureText(RunFailure failure) {
    // Static, so the pointer that c_str returns stays valid after the call returns.
    static const std::string unusable =
        "the source is no image of 1 to " + std::to_string(kDibMaxSide) + " pixels a side";
    switch (failure) {
        case RunFailure::kNone: return "no failure";
        case RunFailure::kQueueOverflow: return "the stage queue overflowed";
        case RunFailure::kNoWorkBuffer: return "no work buffer";
        case RunFailure::kUnusableSource: return unusable.c_str();
        case RunFailure::kOutOfMemory: return "out of memory";
        case RunFailure::kCancelled: return "cancelled";
    }
    return "";
}
