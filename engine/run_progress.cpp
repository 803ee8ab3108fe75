#include "engine/run_progress.h"

#include <algorithm>

#include "imagelib/progress.h"

namespace {

// A held cancel key is seen within this time of work even where no tick is
// due: well inside the half second a user waits for.
constexpr std::chrono::milliseconds kCancelTestInterval{50};
// The pace reports a mark early no sooner than this after the last one.
constexpr std::chrono::milliseconds kPaceInterval{350};
// Where the estimate would wait longer, the pace still reports a mark this
// often, inside the second after which a still row looks like a program
// that hangs, but only while the row is not far ahead of the work (the
// marks it shows beyond the work's own are no more than a quarter of those
// the work has yet to earn) and a fifth of the row is still to come after
// the mark: with fewer marks left, each one spent too early leaves a long
// wait at the end.
constexpr std::chrono::milliseconds kLongestPace{900};
constexpr int64_t kFarAheadDivisor = 4;
constexpr int64_t kLastMarksDivisor = 5;
// The current pass's rate is taken over its last half second to second.
constexpr std::chrono::milliseconds kRateWindow{500};
// Stage polls between looks at the clock.
constexpr int32_t kClockStride = 16;

std::chrono::milliseconds gCancelTestInterval = kCancelTestInterval;
std::chrono::milliseconds gPaceInterval = kPaceInterval;

std::chrono::steady_clock::time_point SteadyNow() { return std::chrono::steady_clock::now(); }
RunProgress::Clock gClock = SteadyNow;

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

void RunProgress::Begin(int32_t total) {
    total_ = std::max(total, 0);
    fullRow_ = std::min<int64_t>(total_, kProgressParts);
    lastMarkFrom_ = FirstTickOfMark(fullRow_ - 1);
    passStart_ = 0;
    passLines_ = 0;
    done_ = 0;
    reported_ = 0;
    shown_ = 0;
    countdown_ = kClockStride;
    cancelled_ = false;
    begun_ = passBegun_ = lastTick_ = lastMark_ = gClock();
    rateFrom_ = rateTo_ = Sample{begun_, 0};
}

void RunProgress::StartPass(int32_t lines) {
    passStart_ += passLines_;
    passLines_ = std::max(lines, 0);
    done_ = std::max(done_, passStart_);
    passBegun_ = gClock();
    rateFrom_ = rateTo_ = Sample{passBegun_, done_};
}

bool RunProgress::LineDone(int32_t counter) {
    // A line whose tick went out early reports none here.
    WorkDone(passStart_ + counter + 1);
    KeepPace();
    return !cancelled_;
}

bool RunProgress::StagePoll(int64_t done, int64_t total) {
    // The pass's last tick stays with its last line.
    if (total > 0 && passLines_ > 0) {
        WorkDone(passStart_ + std::min(done * passLines_ / total, passLines_ - 1));
    }
    if (--countdown_ <= 0) {
        countdown_ = kClockStride;
        KeepPace();
    }
    return cancelled_;
}

void RunProgress::WorkDone(int64_t due) {
    done_ = std::max(done_, due);
    TickUpTo(due >= total_ ? due : std::min(due, lastMarkFrom_));
}

void RunProgress::TickUpTo(int64_t due) {
    while (!cancelled_ && reported_ < due) Tick(true);
}

void RunProgress::Tick(bool counted) {
    if (counted) ++reported_;
    cancelled_ = ProgressTick() != 0;
    lastTick_ = gClock();
    if (counted && shown_ < fullRow_ && reported_ >= FirstTickOfMark(shown_ + 1)) {
        ++shown_;
        lastMark_ = lastTick_;
    }
}

void RunProgress::KeepPace() {
    if (cancelled_) return;
    const TimePoint now = gClock();
    if (now - rateTo_.at >= kRateWindow) {
        rateFrom_ = rateTo_;
        rateTo_ = Sample{now, done_};
    }
    if (MarkDue(now)) {
        TickUpTo(FirstTickOfMark(shown_ + 1));
        return;
    }
    if (now - lastTick_ >= gCancelTestInterval) Tick(reported_ < total_ - 1);
}

bool RunProgress::MarkDue(TimePoint now) const {
    // Marks not shown yet, the last of which waits for the end.
    const int64_t marksLeft = fullRow_ - shown_;
    const auto waited = now - lastMark_;
    if (marksLeft <= 1 || waited < gPaceInterval) return false;
    // The marks after this one must still cover the rest of the run.
    double interval = EstimatedRest(now) / static_cast<double>(marksLeft - 1);
    if (interval > Seconds(kLongestPace) && kLastMarksDivisor * (marksLeft - 1) >= fullRow_) {
        // Counted in 1 / total_ of a mark.
        const int64_t workMarks = done_ * fullRow_;
        const int64_t ahead = (shown_ + 1) * total_ - workMarks;
        if (kFarAheadDivisor * ahead <= fullRow_ * total_ - workMarks) interval = Seconds(kLongestPace);
    }
    return Seconds(waited) >= interval;
}

double RunProgress::EstimatedRest(TimePoint now) const {
    const auto perTick = [](std::chrono::steady_clock::duration time, int64_t ticks) {
        return Seconds(time) / static_cast<double>(std::max<int64_t>(ticks, 1));
    };
    // The current pass goes on at its recent rate. A pass after it may be
    // as slow as the run so far or as quick as the passes before this one:
    // it is taken at the mean of the two.
    const double passPerTick = perTick(now - rateFrom_.at, done_ - rateFrom_.done);
    const double runPerTick = perTick(now - begun_, done_);
    const double beforePerTick = passStart_ > 0 ? perTick(passBegun_ - begun_, passStart_) : runPerTick;
    const int64_t passEnd = passStart_ + passLines_;
    return static_cast<double>(std::max<int64_t>(passEnd - done_, 0)) * passPerTick +
           static_cast<double>(std::max<int64_t>(total_ - passEnd, 0)) * (runPerTick + beforePerTick) / 2;
}

int64_t RunProgress::FirstTickOfMark(int64_t marks) const {
    if (marks <= 0) return 0;
    // The status row adds at most one mark a tick (one a tick in a run of
    // fewer ticks than marks).
    return std::max(marks, (marks * total_ + kProgressParts - 1) / kProgressParts);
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

RunProgress::Clock RunProgress::SetClock(Clock clock) {
    const Clock old = gClock;
    gClock = clock;
    return old;
}
