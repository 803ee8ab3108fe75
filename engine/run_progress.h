#pragma once
// The progress and cancel test of one run, on the thread that runs it.
// A run reports one tick through the progress hub for each line of each
// pass, the steps the status row counts in kProgressParts marks. Ticks go
// out earlier or later than the lines that owe them, so that the row keeps
// growing, is full only when the run ends, and a held cancel key is seen
// while the run works, without changing how many ticks the run reports in
// all:
// - a stage that works long inside one call (a whole pass on its first
//   line, thousands of strokes on one line) reports from its outer loop how
//   far its pass has got, and the ticks of the lines done so far are
//   reported then;
// - where the lines earn marks too slowly, the next mark's ticks are
//   reported ahead of them (the pace), but only so far that the marks left
//   still cover the rest of the run as estimated from its pace so far (the
//   current pass at its recent rate, the passes after it between the pace
//   of the run and that of the passes before this one). While the row is
//   not far ahead of the work done and a fifth of it is still to come, it
//   grows at least every 0.9 s even where the estimate would wait longer;
// - the ticks of the row's last mark stay with the run's last line (or go
//   to cancel tests).
// Lines whose ticks went out early report none. Where nothing is owed but
// the run works on, a tick tests for a cancel; only a run that has spent
// all ticks but its last on such tests reports more ticks than its total.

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
    // and the shortest wait between marks before the pace reports one early
    // (tests make them 0, or hours to keep the pace out). Each returns the
    // old one.
    static std::chrono::milliseconds SetCancelTestInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds SetPaceInterval(std::chrono::milliseconds interval);
    // The clock a run reads (tests put a fake one in its place); returns the
    // old one.
    using Clock = std::chrono::steady_clock::time_point (*)();
    static Clock SetClock(Clock clock);

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Where the run's real progress stood at a time.
    struct Sample {
        TimePoint at{};
        int64_t done = 0;
    };

    // The run's lines have done `due` ticks' work: reports them, but holds
    // those of the row's last mark for the run's last line.
    void WorkDone(int64_t due);
    // Reports ticks until `due` have gone out in the run.
    void TickUpTo(int64_t due);
    // One tick through the hub; `counted` when it stands for a line.
    void Tick(bool counted);
    // Reads the clock: the next mark when the pace calls for one, else a
    // cancel test when one is due.
    void KeepPace();
    bool MarkDue(TimePoint now) const;
    // Seconds the run still needs, from its pace so far.
    double EstimatedRest(TimePoint now) const;
    // The first tick count at which the row shows `marks` marks.
    int64_t FirstTickOfMark(int64_t marks) const;

    int64_t total_ = 0;
    int64_t fullRow_ = 0;       // marks in the full row: kProgressParts, or fewer for a short run
    int64_t lastMarkFrom_ = 0;  // ticks past this wait for the run's end (or a cancel test)
    int64_t passStart_ = 0;     // the run's lines before this pass
    int64_t passLines_ = 0;
    int64_t done_ = 0;          // ticks the lines' work has earned so far
    int64_t reported_ = 0;      // counted ticks reported in the run
    int64_t shown_ = 0;         // marks the row shows for them
    int32_t countdown_ = 0;     // stage polls until the next look at the clock
    bool cancelled_ = false;
    TimePoint begun_{};
    TimePoint passBegun_{};
    TimePoint lastTick_{};
    TimePoint lastMark_{};
    // The pass's recent rate is measured from rateFrom_ to now; rateTo_
    // becomes the next rateFrom_.
    Sample rateFrom_;
    Sample rateTo_;
};
