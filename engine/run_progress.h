#pragma once
// The progress and cancel test of one run, on the thread that runs it.
// A run reports one tick through the progress hub for each line of each
// pass, the steps the status row counts. Two things move ticks earlier than
// the lines that owe them, so that the row keeps growing and a held cancel
// key is seen while the run works, without changing how many ticks the run
// reports in all:
// - a stage that works long inside one call (a whole pass on its first
//   line, thousands of strokes on one line) reports from its outer loop how
//   far its pass has got, and the ticks of the lines done so far are
//   reported then;
// - where the work is slower than the run's average, one share of the run's
//   ticks (the thirtieth the status row shows as one mark) is reported once
//   a pace interval has passed without one.
// Lines whose ticks went out early report none. Where nothing at all is
// owed but the run works on, an extra tick tests for a cancel.

#include <chrono>
#include <cstdint>

#include "imagelib/progress.h"

class RunProgress {
public:
    // At the start of a run of total ticks (the hub was told the same).
    void Begin(int32_t total);
    // At the start of each pass of lines lines.
    void StartPass(int32_t lines);
    // After line counter of the pass (from 0). False once the run is to stop.
    bool LineDone(int32_t counter);
    // From inside a stage: done of total units of the pass's whole work.
    // True once the run is to stop: the stage then returns at once, and the
    // run makes no result. Cheap enough for every stroke or row: it reads
    // the clock only every few calls and calls the hub only when a tick is
    // due.
    bool StagePoll(int64_t done, int64_t total);

    // How long work goes on without a tick before one tests for a cancel,
    // and without a share of the run's ticks before one is reported (tests
    // make them 0). Each returns the old one.
    static std::chrono::milliseconds SetCancelTestInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds SetPaceInterval(std::chrono::milliseconds interval);

private:
    // Reports ticks until `due` have gone out in the run.
    void TickUpTo(int64_t due);
    // One tick through the hub; `counted` when it stands for a line.
    void Tick(bool counted);
    // Reads the clock: a share of the run's ticks when the pace calls for
    // one, else a cancel test when one is due.
    void KeepPace();

    int64_t total_ = 0;
    int64_t passStart_ = 0;    // the run's lines before this pass
    int64_t passLines_ = 0;
    int64_t reported_ = 0;     // counted ticks reported in the run
    int64_t pacedFrom_ = 0;    // reported_ when the pace interval last began
    int32_t countdown_ = 0;    // stage polls until the next look at the clock
    bool cancelled_ = false;
    std::chrono::steady_clock::time_point lastTick_{};
    std::chrono::steady_clock::time_point paceStart_{};
};
