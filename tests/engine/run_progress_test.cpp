#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "imagelib/progress.h"
#include "tests/support/fake_run_progress.h"

namespace {

using std::chrono::milliseconds;
using TimePoint = FakeRunClock::TimePoint;

// Runs whose work is spread unevenly over their lines, each of 9 to 11
// seconds on the fake clock.
struct RunShape {
    const char* name;
    std::vector<FakePass> passes;
};

const RunShape kShapes[] = {
    {"even lines", {{3000, 3000}}},
    {"slow last pass", {{1000, 1000}, {1000, 1000}, {1000, 9000}}},
    {"slow pass before a quick one", {{1000, 1000}, {1000, 1000}, {500, 16000}, {500, 2000}}},
    {"one line works long", {{1000, 1000}, {1, 0, 8000000}, {1999, 1000}}},
    {"the last line works long", {{1000, 1000}, {1000, 1000}, {4000, 250, 8000000}}},
};

int32_t TotalLines(const RunShape& shape) {
    int32_t total = 0;
    for (const FakePass& pass : shape.passes) total += pass.lines;
    return total;
}

// What the hub saw of a run: when each tick came, and the ticks after the
// first that asked to stop. The cancel key is held from cancelFrom on.
struct HubLog {
    std::vector<TimePoint> ticks;
    TimePoint cancelFrom = TimePoint::max();
    int32_t afterCancel = 0;
    bool cancelled = false;
};
HubLog* gLog = nullptr;

int32_t LogTick() {
    HubLog& log = *gLog;
    log.ticks.push_back(FakeRunClock::Now());
    if (log.cancelled) ++log.afterCancel;
    log.cancelled = log.cancelled || FakeRunClock::Now() >= log.cancelFrom;
    return log.cancelled ? 1 : 0;
}

class RunProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ProgressSetCallbacks(nullptr, LogTick, nullptr); }
    void TearDown() override {
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        gLog = nullptr;
    }
    FakeRunClock clock;
};

}  // namespace

// However its ticks are moved earlier or held, a run reports exactly the
// total it announced, and the last of them only when its last line is done:
// a tick beyond the total, or the total before the end, would fill the
// status row while the run still works.
TEST_F(RunProgressTest, ARunReportsItsTotalAndItsLastTickOnlyAtTheEnd) {
    for (const RunShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        HubLog log;
        gLog = &log;
        ASSERT_TRUE(PlayFakeRun(shape.passes));
        const int32_t total = TotalLines(shape);
        EXPECT_EQ(static_cast<int32_t>(log.ticks.size()), total);
        if (static_cast<int32_t>(log.ticks.size()) >= total) {
            const TimePoint lastAt = log.ticks[static_cast<size_t>(total - 1)];
            EXPECT_EQ((FakeRunClock::Now() - lastAt) / milliseconds{1}, 0) << "ms the last tick came before the end";
        }
    }
}

// Wherever the run is when the cancel key is held, a tick asks within the
// cancel test interval (50 ms of work, plus the 16 stage polls between two
// looks at the clock), the run stops there, and no tick follows.
TEST_F(RunProgressTest, AHeldCancelKeyIsSeenWithinFiftyMillisecondsOfWork) {
    const auto seenWithin = milliseconds{50} + 16 * std::chrono::microseconds{kFakePollMicros};
    const milliseconds heldFrom[] = {milliseconds{500}, milliseconds{2500}, milliseconds{6000}};
    for (const RunShape& shape : kShapes) {
        for (const milliseconds held : heldFrom) {
            SCOPED_TRACE(std::string(shape.name) + ", held from " + std::to_string(held.count()) + " ms");
            HubLog log;
            log.cancelFrom = FakeRunClock::Now() + held;
            gLog = &log;
            EXPECT_FALSE(PlayFakeRun(shape.passes));
            EXPECT_LE(FakeRunClock::Now() - log.cancelFrom, seenWithin);
            EXPECT_EQ(log.afterCancel, 0);
        }
    }
}
