// Lines side by side, each trailing the one before: every position must
// meet the lines' work in the order of the plain loop, however many workers
// run them and however many lines a worker takes at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/trailing_lines.h"
#include "tests/support/failing_threads.h"

namespace {

constexpr int32_t kLength = 300;
constexpr int32_t kReach = 5;
constexpr int32_t kStretch = 7;

// Each stretch folds its line into every position it reaches, on one row
// shared by all lines: a fold in another order gives another value, and two
// workers at one position at once are a race for the sanitizer to see.
struct SharedRow {
    std::vector<uint32_t> values = std::vector<uint32_t>(kLength, 1);

    void Touch(int32_t line, int32_t from, int32_t to) {
        for (int32_t p = std::max(from - kReach, 0); p < std::min(to + kReach, kLength); ++p) {
            values[static_cast<size_t>(p)] = values[static_cast<size_t>(p)] * 31u + static_cast<uint32_t>(line) + 1u;
        }
    }
};

SharedRow RunLines(int32_t workers, int32_t lines, int32_t group, int32_t lag) {
    SharedRow row;
    const bool finished = RunTrailingLines(
        workers, lines, kLength, lag, group, [](int32_t from) { return from + kStretch; },
        [&](int32_t, int32_t line, int32_t from, int32_t to) { row.Touch(line, from, to); },
        [](int32_t, int32_t) { return false; });
    EXPECT_TRUE(finished);
    return row;
}

}  // namespace

TEST(TrailingLines, EveryWorkerCountAndGroupKeepsTheOrderOfThePlainLoop) {
    const int32_t lag = TrailingLineLag(kReach + kStretch, kLength);
    for (const int32_t lines : {1, 2, 13, 40}) {
        const SharedRow plain = RunLines(1, lines, 1, 0);
        for (const int32_t workers : {1, 2, 3, 8}) {
            for (const int32_t group : {1, 2, 3, 8, 64}) {
                EXPECT_EQ(RunLines(workers, lines, group, lag).values, plain.values)
                    << lines << " lines, " << workers << " workers, groups of " << group;
            }
        }
    }
}

// With fewer threads than workers, or none but the caller's, a worker that
// no thread takes finds every line taken or done: none waits for a line that
// no one runs.
TEST(TrailingLines, TheThreadsTheSystemGivesKeepTheOrderOfThePlainLoop) {
    const int32_t lag = TrailingLineLag(kReach + kStretch, kLength);
    constexpr int32_t kLines = 40;
    const SharedRow plain = RunLines(1, kLines, 1, 0);
    for (const int32_t allowed : {0, 1, 2}) {
        const FailingThreads failing(allowed);
        for (const int32_t group : {1, 3}) {
            EXPECT_EQ(RunLines(4, kLines, group, lag).values, plain.values)
                << allowed << " threads made, groups of " << group;
        }
        EXPECT_EQ(failing.Refused(), 2) << allowed << " threads made";
    }
}

TEST(TrailingLines, AStopEndsTheGroupsBegunAndTakesNoMore) {
    const int32_t lag = TrailingLineLag(kReach + kStretch, kLength);
    constexpr int32_t kLines = 64;
    constexpr int32_t kStopAt = 3;
    const struct {
        int32_t workers;
        int32_t group;
    } runs[] = {{1, 4}, {4, 1}, {4, 4}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.workers) + " workers, groups of " + std::to_string(run.group));
        std::vector<std::atomic<int32_t>> reached(kLines);
        int32_t polls = 0;
        const bool finished = RunTrailingLines(
            run.workers, kLines, kLength, lag, run.group, [](int32_t from) { return from + kStretch; },
            [&](int32_t, int32_t line, int32_t, int32_t to) { reached[static_cast<size_t>(line)].store(to); },
            [&](int32_t, int32_t) { return ++polls == kStopAt; });
        // Only the calling thread polls; on a busy machine the other workers
        // may have taken every group before it ran a stretch.
        EXPECT_EQ(finished, polls < kStopAt);
        // Every line begun was finished, and the groups are taken in order:
        // the lines begun are the first whole groups.
        int32_t begun = 0;
        while (begun < kLines && reached[static_cast<size_t>(begun)].load() != 0) ++begun;
        for (int32_t line = 0; line < kLines; ++line) {
            EXPECT_EQ(reached[static_cast<size_t>(line)].load(), line < begun ? kLength : 0) << "line " << line;
        }
        EXPECT_EQ(begun % run.group, 0);
        // One worker stops after the group it was running.
        if (run.workers == 1) EXPECT_EQ(begun, run.group);
    }
}
