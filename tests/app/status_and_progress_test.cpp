#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/progress_marks.h"
#include "app/status_texts.h"
#include "imagelib/progress.h"
#include "tests/support/fake_run_progress.h"

namespace {

TEST(StatusTexts, IndicatorsShowSizeDepthAndFileCount) {
    DibPtr image(DibCreate(3, 2, 8, kDibCreateFillZero));
    ASSERT_TRUE(image);
    EXPECT_EQ(IndicatorSizeText(image.get()), " 3 x 2");
    EXPECT_EQ(IndicatorBitCountText(image.get()), " 8 bit");
    EXPECT_EQ(IndicatorFileCountText(5), " 5 ﾌｧｲﾙ");
    EXPECT_EQ(IndicatorFileCountText(0), " 0 ﾌｧｲﾙ");
}

TEST(StatusTexts, EmptyWithoutImageOrList) {
    EXPECT_EQ(IndicatorSizeText(nullptr), "");
    EXPECT_EQ(IndicatorBitCountText(nullptr), "");
    EXPECT_EQ(IndicatorFileCountText(-1), "");
}

TEST(ProgressMarks, RowGrowsOneMarkAtATimeToThirty) {
    struct Case { int32_t total, steps, marks; };
    const Case cases[] = {
        {0, 1, 1},     // begin(0) behaves as begin(1)
        {60, 60, 30},
        {60, 1, 0},
        {10, 10, 10},  // fewer steps than marks: one mark per step
        {30, 30, 30},
        {1000, 1000, 30},
        {5, 50, 30},   // more steps than announced never exceed the row
    };
    for (const Case& c : cases) {
        ProgressMarks marks;
        marks.Begin(c.total);
        for (int32_t i = 0; i < c.steps; ++i) marks.Step();
        EXPECT_EQ(marks.Shown(), c.marks) << c.total << "/" << c.steps;
        EXPECT_EQ(marks.Text(), std::string(static_cast<size_t>(c.marks), 'O'));
    }
}

TEST(ProgressMarks, HugeTotalsDoNotOverflow) {
    ProgressMarks marks;
    marks.Begin(2000000000);
    for (int32_t i = 0; i < 1000; ++i) marks.Step();
    EXPECT_EQ(marks.Shown(), 0);
}

TEST(ProgressMarks, BeginStartsAnEmptyRow) {
    ProgressMarks marks;
    marks.Begin(1);
    EXPECT_TRUE(marks.Step());
    marks.Begin(60);
    EXPECT_EQ(marks.Text(), "");
    EXPECT_FALSE(marks.Step());
    EXPECT_TRUE(marks.Step());
}

// The status row as a filter run on the fake clock grows it: the row
// counts the run's ticks as the status bar does, and each mark's time is
// kept.
struct RowLog {
    ProgressMarks marks;
    std::vector<FakeRunClock::TimePoint> markTimes;
};
RowLog* gRow = nullptr;

class StatusRowOfARun : public ::testing::Test {
protected:
    void SetUp() override {
        ProgressSetCallbacks([](int32_t total) { gRow->marks.Begin(total); },
                             []() -> int32_t {
                                 if (gRow->marks.Step()) gRow->markTimes.push_back(FakeRunClock::Now());
                                 return 0;
                             },
                             nullptr);
    }
    void TearDown() override {
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        gRow = nullptr;
    }
    FakeRunClock clock;
};

struct RowCase {
    const char* name;
    std::vector<FakePass> passes;
    // The longest wait for a mark, from the begin to the end.
    std::chrono::milliseconds longestWait;
};

// A run's last mark comes with its end, however its work is spread: a full
// row while it works looks like a program that hangs. Where the rest of the
// run can be foreseen from its work so far, the row grows at least once a
// second; where a line works long without saying how far it has got, the
// row slows down as it gets ahead of the work; where the run's last line
// does, the work has earned every mark but the last before it starts.
TEST_F(StatusRowOfARun, IsFullOnlyAtTheEndAndKeepsGrowing) {
    using std::chrono::milliseconds;
    const RowCase cases[] = {
        {"even lines", {{3000, 3000}}, milliseconds{1000}},
        {"slow last pass", {{1000, 1000}, {1000, 1000}, {1000, 9000}}, milliseconds{1000}},
        {"slow pass before a quick one", {{1000, 1000}, {1000, 1000}, {500, 16000}, {500, 2000}}, milliseconds{1000}},
        {"one line works long", {{1000, 1000}, {1, 0, 8000000}, {1999, 1000}}, milliseconds{2000}},
        {"the last line works long", {{1000, 1000}, {1000, 1000}, {4000, 250, 8000000}}, milliseconds{8100}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        RowLog row;
        gRow = &row;
        const FakeRunClock::TimePoint begin = FakeRunClock::Now();
        ASSERT_TRUE(PlayFakeRun(c.passes));
        const FakeRunClock::TimePoint end = FakeRunClock::Now();
        ASSERT_EQ(row.markTimes.size(), static_cast<size_t>(kProgressMarkCount));
        const int64_t fullEarlyMs = (end - row.markTimes.back()) / milliseconds{1};
        EXPECT_EQ(fullEarlyMs, 0) << "ms the row was full before the end";
        FakeRunClock::Duration longest = end - row.markTimes.back();
        FakeRunClock::TimePoint last = begin;
        for (const FakeRunClock::TimePoint at : row.markTimes) {
            longest = std::max(longest, at - last);
            last = at;
        }
        EXPECT_LE(longest / milliseconds{1}, c.longestWait.count()) << "ms of the longest wait";
    }
}

}  // namespace
