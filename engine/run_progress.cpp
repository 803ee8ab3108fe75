#include "engine/run_progress.h"

#include <algorithm>

#include "imagelib/progress.h"

namespace {

// A held cancel key is seen within this time of work even where no tick is
// due: well inside the half second a user waits for.
constexpr std::chrono::milliseconds kCancelTestInterval{50};
// The status row grows at least this often while a run works.
constexpr std::chrono::milliseconds kPaceInterval{350};
// Stage polls between looks at the clock.
constexpr int32_t kClockStride = 16;

std::chrono::milliseconds gCancelTestInterval = kCancelTestInterval;
std::chrono::milliseconds gPaceInterval = kPaceInterval;

}  // namespace

void RunProgress::Begin(int32_t total) {
    total_ = std::max(total, 0);
    passStart_ = 0;
    passLines_ = 0;
    reported_ = 0;
    pacedFrom_ = 0;
    countdown_ = kClockStride;
    cancelled_ = false;
    lastTick_ = paceStart_ = std::chrono::steady_clock::now();
}

void RunProgress::StartPass(int32_t lines) {
    passStart_ += passLines_;
    passLines_ = std::max(lines, 0);
}

bool RunProgress::LineDone(int32_t counter) {
    // A line whose tick went out early reports none here.
    TickUpTo(passStart_ + counter + 1);
    KeepPace();
    return !cancelled_;
}

bool RunProgress::StagePoll(int64_t done, int64_t total) {
    // The pass's last tick stays with its last line.
    if (total > 0 && passLines_ > 0) {
        TickUpTo(passStart_ + std::min(done * passLines_ / total, passLines_ - 1));
    }
    if (--countdown_ <= 0) {
        countdown_ = kClockStride;
        KeepPace();
    }
    return cancelled_;
}

void RunProgress::TickUpTo(int64_t due) {
    while (!cancelled_ && reported_ < due) Tick(true);
}

void RunProgress::Tick(bool counted) {
    if (counted) ++reported_;
    cancelled_ = ProgressTick() != 0;
    lastTick_ = std::chrono::steady_clock::now();
}

void RunProgress::KeepPace() {
    if (cancelled_) return;
    const auto now = std::chrono::steady_clock::now();
    // One share, rounded up, always adds a mark to a row of kProgressParts.
    const int64_t share = (total_ + kProgressParts - 1) / kProgressParts;
    if (reported_ - pacedFrom_ >= share) {
        pacedFrom_ = reported_;
        paceStart_ = now;
    } else if (now - paceStart_ >= gPaceInterval && reported_ < total_ - 1) {
        // The run's last tick stays with its last line.
        TickUpTo(std::min(pacedFrom_ + share, total_ - 1));
        pacedFrom_ = reported_;
        paceStart_ = now;
        return;
    }
    if (now - lastTick_ >= gCancelTestInterval) Tick(reported_ < total_ - 1);
}

std::chrono::milliseconds RunProgress::SetCancelTestInterval(std::chrono::milliseconds interval) {
    const std::chrono::milliseconds old = gCancelTestInterval;
    gCancelTestInterval = interval;
    return old;
}

std::chrono::milliseconds RunProgress::SetPaceInterval(std::chrono::milliseconds interval) {
    const std::chrono::milliseconds old = gPaceInterval;
    gPaceInterval = interval;
    return old;
}
