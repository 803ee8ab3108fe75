#pragma once
// Why the engine's last run made no image, for the messages of the tools that
// run filters without a window.

enum class RunFailure {
    kNone,             // the run made its image
    kQueueOverflow,    // the queue lost a compose step or a post-operation
    kNoWorkBuffer,     // the shared work buffer was never allocated
    kUnusableSource,   // no source, or no image of 1..kDibMaxSide pixels a side
    kOutOfMemory,      // the result, an auxiliary image or the mask plane
    kCancelled,        // the progress callback asked to stop
};

// A short English text: "out of memory", "cancelled", ...
const char* RunFailureText(RunFailure failure);
