#pragma once
// A made-up filter run that drives RunProgress on a fake clock, as the
// engine's pass loop and a stage that works long inside one call would, for
// tests of when a run's ticks reach the progress hub.

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/run_progress.h"
#include "imagelib/progress.h"

// One pass: lines of equal cost, of which the last may work longer.
struct FakePass {
    int32_t lines = 0;
    int64_t lineMicros = 0;
    int64_t lastLineMicros = 0;  // 0: as long as the others
};

// The clock RunProgress reads while an object of this lives; it moves only
// when a fake run works. Starts at its epoch.
class FakeRunClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    FakeRunClock() : saved_(RunProgress::SetClock(Now)) { now_ = TimePoint{}; }
    ~FakeRunClock() { RunProgress::SetClock(saved_); }
    FakeRunClock(const FakeRunClock&) = delete;
    FakeRunClock& operator=(const FakeRunClock&) = delete;

    static TimePoint Now() { return now_; }
    static void Advance(std::chrono::microseconds step) { now_ += step; }

private:
    static inline TimePoint now_{};
    RunProgress::Clock saved_;
};

// A line longer than this works in steps of it, each reporting from inside
// the call how far the pass has got (up to the line it works on).
constexpr int64_t kFakePollMicros = 1000;

// Plays the passes as one run on the fake clock, telling the hub of its
// begin and end as the engine does. False when a tick asked it to stop.
inline bool PlayFakeRun(const std::vector<FakePass>& passes) {
    const auto stop = [] {
        ProgressEnd();
        return false;
    };
    int32_t total = 0;
    for (const FakePass& pass : passes) total += pass.lines;
    ProgressBegin(total);
    RunProgress progress;
    progress.Begin(total);
    for (const FakePass& pass : passes) {
        progress.StartPass(pass.lines);
        for (int32_t line = 0; line < pass.lines; ++line) {
            int64_t left = line == pass.lines - 1 && pass.lastLineMicros > 0 ? pass.lastLineMicros : pass.lineMicros;
            for (; left > kFakePollMicros; left -= kFakePollMicros) {
                FakeRunClock::Advance(std::chrono::microseconds{kFakePollMicros});
                if (progress.StagePoll(line, pass.lines)) return stop();
            }
            FakeRunClock::Advance(std::chrono::microseconds{left});
            if (!progress.LineDone(line)) return stop();
        }
    }
    ProgressEnd();
    return true;
}
