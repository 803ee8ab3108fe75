#pragma once
// The progress and cancel test of one run, on the thread that runs it.
// Each pass reports one tick through the progress hub per line, the step
// the status row counts. A stage that works long inside one call (a whole
// pass on its first line, thousands of strokes on one line) reports from
// its outer loop how far its pass has got: the ticks its lines owe are then
// reported while it works, so the row goes on growing and a held cancel key
// is seen, and the lines after it report only what is left. A pass never
// reports fewer ticks than it has lines; it reports more only when a stage
// works on after its last tick was due, to keep testing for a cancel.

#include <chrono>
#include <cstdint>

class RunProgress {
public:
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
    bool Cancelled() const { return cancelled_; }
    void Reset() { cancelled_ = false; }
    // How long a stage works without a tick before it reports one to test
    // for a cancel (tests make it 0: every few polls). Returns the old one.
    static std::chrono::milliseconds SetCancelTestInterval(std::chrono::milliseconds interval);

private:
    // One tick through the hub; `counted` when it stands for one of the
    // pass's lines.
    void Tick(bool counted);
    bool CancelTestDue() const;

    int32_t lines_ = 0;
    int32_t ticks_ = 0;      // ticks reported in the pass
    int32_t countdown_ = 0;  // stage polls until the next look at the clock
    bool cancelled_ = false;
    std::chrono::steady_clock::time_point lastTick_{};
};
