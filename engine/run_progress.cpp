#include "engine/run_progress.h"

#include <algorithm>

#include "imagelib/progress.h"

namespace {

// A held cancel key is seen within this time of work even where no tick is
// due: well inside the half second a user waits for.
constexpr std::chrono::milliseconds kCancelTestInterval{50};
std::chrono::milliseconds gCancelTestInterval = kCancelTestInterval;
// Stage polls between looks at the clock.
constexpr int32_t kClockStride = 16;

}  // namespace

void RunProgress::StartPass(int32_t lines) {
    lines_ = lines;
    ticks_ = 0;
    countdown_ = kClockStride;
    lastTick_ = std::chrono::steady_clock::now();
}

bool RunProgress::LineDone(int32_t counter) {
    if (counter >= ticks_) {
        while (!cancelled_ && ticks_ <= counter) Tick(true);
    } else if (!cancelled_ && CancelTestDue()) {
        // A stage reported this line's tick already.
        Tick(false);
    }
    return !cancelled_;
}

bool RunProgress::StagePoll(int64_t done, int64_t total) {
    // The pass's last tick stays with its last line.
    const int64_t due = total > 0 ? std::min<int64_t>(done * lines_ / total, lines_ - 1) : 0;
    while (!cancelled_ && ticks_ < due) Tick(true);
    if (--countdown_ <= 0) {
        countdown_ = kClockStride;
        if (!cancelled_ && CancelTestDue()) Tick(ticks_ < lines_ - 1);
    }
    return cancelled_;
}

void RunProgress::Tick(bool counted) {
    if (counted) ++ticks_;
    cancelled_ = ProgressTick() != 0;
    lastTick_ = std::chrono::steady_clock::now();
}

bool RunProgress::CancelTestDue() const {
    return std::chrono::steady_clock::now() - lastTick_ >= gCancelTestInterval;
}

std::chrono::milliseconds RunProgress::SetCancelTestInterval(std::chrono::milliseconds interval) {
    const std::chrono::milliseconds old = gCancelTestInterval;
    gCancelTestInterval = interval;
    return old;
}
