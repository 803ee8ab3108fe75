#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/run_progress.h"
#include "imagelib/progress.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

// The stages that do long work inside one call of one line: whole-picture
// regions, thousands of strokes a line, long extrusion rays, flow walks,
// copies of large parts of the picture, the floods of a cell map.
struct LongStage {
    const char* name;
    std::vector<const char*> stages;          // queued in this order
    std::vector<std::vector<int32_t>> args;   // one list a stage
    bool uniform = false;  // one grey: a single region the size of the picture
};

const LongStage kLongStages[] = {
    {"brush strokes", {"PaintBrushStrokes"}, {{0x44000153, 6, 40, 1000, 1, 0, 0}}},
    {"radial extrusion", {"RadialExtrudeStage"}, {{80}}},
    {"flow outlines", {"FdogFilter"}, {{3, 10}}},
    {"region fill", {"FlagQuantisedEdges", "RegionGrowFill"}, {{4, 0, 0}, {0x10000000, 0}}, true},
    {"random copies", {"RandomCopiesStage"}, {{30}}},
    {"cell map", {"BuildVoronoiMap"}, {{0, 3145776}}},
};

// Records where the engine stands at each tick and cancels at the first
// tick reported from inside a stage's call (before the line it works on has
// returned).
struct TickWatch {
    const CFilterEngine* engine = nullptr;
    int32_t total = 0;
    bool cancelInsideCall = false;
    int32_t ticks = 0;
    int32_t insideCall = 0;
    int32_t afterCancel = 0;
    bool cancelled = false;
};
TickWatch* gWatch = nullptr;

int32_t WatchTick() {
    TickWatch& watch = *gWatch;
    ++watch.ticks;
    if (watch.cancelled) ++watch.afterCancel;
    const bool inside = watch.engine->called == 0;
    if (inside) ++watch.insideCall;
    if (watch.cancelInsideCall && inside && !watch.cancelled) {
        watch.cancelled = true;
        return 1;
    }
    return 0;
}

class PassProgressTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Stages report ticks every few polls and the run a share of its
        // ticks at every look at the clock, however fast the machine.
        savedCancelTest = RunProgress::SetCancelTestInterval(std::chrono::milliseconds{0});
        savedPace = RunProgress::SetPaceInterval(std::chrono::milliseconds{0});
    }
    void TearDown() override {
        RunProgress::SetCancelTestInterval(savedCancelTest);
        RunProgress::SetPaceInterval(savedPace);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        gWatch = nullptr;
        StageTest::TearDown();
    }
    DibPtr RunWatched(const LongStage& stage, PackedDib* image, TickWatch& watch) {
        Reset();
        for (size_t i = 0; i < stage.stages.size(); ++i) {
            Queue(stage.stages[i], std::span<const int32_t>(stage.args[i].data(), stage.args[i].size()));
        }
        watch.engine = engine.get();
        gWatch = &watch;
        ProgressSetCallbacks([](int32_t total) { gWatch->total = total; }, WatchTick, nullptr);
        DibPtr result(engine->RunStages(image, nullptr));
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        return result;
    }
    static void SetIntervals(std::chrono::milliseconds cancelTest, std::chrono::milliseconds pace) {
        RunProgress::SetCancelTestInterval(cancelTest);
        RunProgress::SetPaceInterval(pace);
    }
    std::chrono::milliseconds savedCancelTest{};
    std::chrono::milliseconds savedPace{};
};

}  // namespace

// A cancel asked for while such a stage works is seen inside its call and
// ends the run with nothing, and no tick follows it.
TEST_F(PassProgressTest, CancelDuringALongStageCallEndsTheRun) {
    for (const LongStage& stage : kLongStages) {
        SCOPED_TRACE(stage.name);
        DibPtr image = stage.uniform ? UniformGreyImage(160, 120, 90) : MakeStageImage(160, 120);
        TickWatch watch;
        watch.cancelInsideCall = true;
        DibPtr result = RunWatched(stage, image.get(), watch);
        EXPECT_TRUE(watch.cancelled) << "no tick came from inside the stage's call";
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(watch.afterCancel, 0);
    }
}

// The ticks a stage reports while it works, and the shares of the run
// reported ahead of their lines, change nothing it makes; the lines after
// them report only what is left, so the run reports its announced total.
TEST_F(PassProgressTest, TicksReportedEarlyLeaveTheResultAndTheTotalAsTheyWere) {
    using std::chrono::hours;
    using std::chrono::milliseconds;
    for (const LongStage& stage : kLongStages) {
        SCOPED_TRACE(stage.name);
        DibPtr image = stage.uniform ? UniformGreyImage(160, 120, 90) : MakeStageImage(160, 120);
        TickWatch often;
        DibPtr ticked = RunWatched(stage, image.get(), often);
        SetIntervals(hours{1}, milliseconds{0});
        TickWatch paced;
        DibPtr ahead = RunWatched(stage, image.get(), paced);
        SetIntervals(hours{1}, hours{1});
        TickWatch seldom;
        DibPtr plain = RunWatched(stage, image.get(), seldom);
        SetIntervals(milliseconds{0}, milliseconds{0});
        ASSERT_NE(ticked, nullptr);
        ASSERT_NE(ahead, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_TRUE(SameBlock(ticked.get(), plain.get()));
        EXPECT_TRUE(SameBlock(ahead.get(), plain.get()));
        EXPECT_GT(often.insideCall, 0);
        EXPECT_GE(often.ticks, seldom.ticks);
        EXPECT_EQ(paced.ticks, paced.total);
        EXPECT_EQ(seldom.ticks, seldom.total);
    }
}
