#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_aliases.h"
#include "engine/engine_threads.h"
#include "engine/window_transform_settings.h"
#include "engine_test_images.h"
#include "imagelib/progress.h"
#include "tests/support/same_block.h"
#include "tests/support/thread_identity.h"

namespace {

int32_t gTicks = 0;
int32_t gCancelAt = -1;
int32_t CountTick() { return gTicks++ == gCancelAt ? 1 : 0; }

class ThreadedPassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gTicks = 0;
        gCancelAt = -1;
        ProgressEnable(1);
        ProgressSetCallbacks(nullptr, CountTick, nullptr);
    }
    void TearDown() override {
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        EngineTest::TearDown();
    }
};

}  // namespace

TEST(EngineThreads, TheProcessorCountIsPositive) { EXPECT_GE(EngineProcessorCount(), 1); }

// The bands' window copies, their own line buffers and rings, and the
// window pre-transform read ahead of the band: each as on one thread.
TEST_F(ThreadedPassTest, BandsGiveTheBytesOfOneThread) {
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        {"LoadLine, two passes",
         [](CFilterEngine& e) {
             e.AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
             e.MarkLineLocal(2);
         }},
        {"TentBlur 3", [](CFilterEngine& e) { e.TentBlur(3, 0, 0); }},
        {"TentBlur 40", [](CFilterEngine& e) { e.TentBlur(40, 0, 0); }},
        // Stages that read every line of their window, marked here.
        {"median 3 x 3",
         [](CFilterEngine& e) {
             e.RankFilter(1, 50);
             e.MarkLineLocal(1);
         }},
        {"Gaussian blur reaching all eight lines",
         [](CFilterEngine& e) {
             e.GaussianBlur(800);
             e.MarkLineLocal(1);
         }},
        // Running column sums, started afresh on each band's first line.
        {"box soften 9 x 9", [](CFilterEngine& e) { e.BoxSoftenSharpen(4, -100, INT32_MIN, 0); }},
        // Box means that read lines beyond the window (up to 64 each way,
        // across several bands) from the copies made before the pass.
        {"box mean 19 x 19, then along columns", [](CFilterEngine& e) {
             e.WideBoxFilter(9, -100, 0, 0, 0);
             e.WideBoxFilter(9, -100, 0, 0, 0);
         }},
        {"box mean 5 wide and 129 high", [](CFilterEngine& e) { e.WideBoxFilter(0x00400002, -100, 0, 0, 0); }},
        {"median 3 x 3 twice, after an inverting window",
         [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowInvert] = 1;
             e.pendingWindowTransform[kWindowContrast] = 40;
             e.AttachWindowTransform();
             e.RankFilter(1, 50);
             e.RankFilter(3, 30);
             e.MarkLineLocal(2);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, c.queue, c.label)) << c.label << " is not line-local";
    }
}

// A sparkling window transform draws from the line's random state while it
// reads ahead, and a compose step may read anywhere: such passes keep to one
// thread and still give the same bytes.
TEST_F(ThreadedPassTest, PassesThatCannotBeSplitStillAgree) {
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        {"TentBlur 2 after a sparkling window",
         [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowSparkleChance] = 30;
             e.pendingWindowTransform[kWindowSparkleStrength] = 80;
             e.AttachWindowTransform();
             e.GaussianBlur(300);
             e.MarkLineLocal(1);
         }},
        {"median and a compose step",
         [](CFilterEngine& e) {
             e.RankFilter(1, 50);
             e.MarkLineLocal(1);
             e.ComposeLine(0x4000011, 60, 0);
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, c.queue, c.label));
}

// Every line of a threaded pass is reported once, from the calling thread,
// and a cancel inside a band ends the run with nothing left behind.
TEST_F(ThreadedPassTest, ProgressCountsEveryLineAndCancelStopsTheBands) {
    DibPtr image = ThreadIdentityImage(301, 207, 24);
    ASSERT_NE(image, nullptr);
    engine->threadCount = 4;
    engine->TentBlur(4, 0, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(gTicks, 207 + 301);

    for (const int32_t cancelAt : {0, 100, 250, 507}) {
        SCOPED_TRACE(cancelAt);
        engine->ResetEngine();
        engine->TentBlur(4, 0, 0);
        gTicks = 0;
        gCancelAt = cancelAt;
        EXPECT_EQ(engine->RunStages(image.get(), nullptr), nullptr);
        EXPECT_EQ(gTicks, cancelAt + 1);
    }

    gCancelAt = -1;
    engine->ResetEngine();
    engine->TentBlur(4, 0, 0);
    DibPtr again(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SameBlock(result.get(), again.get()));
}

// A stage that makes a run block on its first line is not line-local: marked
// as one by mistake, its bands must not free the block the other bands read.
// They get no block, as when memory runs out, and the field stage then leaves
// its lines as they are.
TEST_F(ThreadedPassTest, ABandCannotReplaceTheSharedRunBlock) {
    DibPtr image = ThreadIdentityImage(64, 48, 24);
    ASSERT_NE(image, nullptr);
    engine->threadCount = 4;
    engine->bandSchedule = CFilterEngine::kBandsInOrder;
    engine->CellularField(0, 0, 2, 50);
    engine->MarkLineLocal(2);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameBlock(image.get(), result.get()));
}
