/*
 * Checks how the engine's stage queue describes itself. An overflow is counted when the stage is
 * queued, and it makes RunStages refuse before the progress hub's begin callback runs.
 * ListStageQueue and ListFilterQueue turn queued records into readable lines, and
 * MeasureStageQueue counts records and composes. The word-name lookups return catalogue names, and
 * the date source returns a fixed date until it is cleared. The engine tests share the EngineTest
 * fixture's engine and reset it wherever a test needs a fresh queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compose_codes.h"
#include "engine/date_source.h"
#include "engine/engine_aliases.h"
#include "engine/queue_listing.h"
#include "engine_test_images.h"
#include "imagelib/progress.h"

namespace {

// Counts begin callbacks, so a run refused for overflow can be told apart from one that reached
// progress setup.
int32_t progressBegins = 0;
void CountBegin(int32_t) { ++progressBegins; }

}  // namespace

TEST_F(EngineTest, OverflowingQueueIsCountedAndRefusedWithoutAllocating) {
    struct Case {
        const char* name;
        void (*fill)(CFilterEngine&);
        // Overflows expected after fill; zero means the run must go on to produce an image.
        int32_t overflows;
    } const cases[] = {
        {"sixteen triples fit", [](CFilterEngine& e) { for (int k = 1; k <= 16; ++k) e.ComposeLine(kComposeInvert, k, 0); }, 0},
        {"a seventeenth triple", [](CFilterEngine& e) { for (int k = 1; k <= 17; ++k) e.ComposeLine(kComposeInvert, k, 0); }, 1},
        {"a twentieth post-operation",
         [](CFilterEngine& e) {
             // Post-operations go to the last queued record, so one record is queued first; the
             // loop then asks for one slot more than kPostOpSlots holds.
             e.LoadLine();
             for (int k = 0; k < kPostOpSlots + 1; ++k) e.AddPostOp(kPostOpColourAdjust);
         },
         1},
        {"more than twenty records is no overflow", [](CFilterEngine& e) { e.AddStage0(&CFilterEngine::LoadLine, 40, 1, 1); }, 0},
    };
    DibPtr image = MakeGradientImage(6, 5);
    ProgressSetCallbacks(CountBegin, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ResetEngine clears the queue and queueOverflows, so each case counts from zero, as the
        // last check of this test confirms.
        engine->ResetEngine();
        c.fill(*engine);
        EXPECT_EQ(engine->queueOverflows, c.overflows);
        EXPECT_EQ(MeasureStageQueue(*engine).overflows, c.overflows);
        // The counter is cleared right before the run, because a refused run must never reach
        // progress begin.
        progressBegins = 0;
        DibPtr result(engine->RunStages(image.get(), nullptr));
        // Overflow makes the run return null and record kQueueOverflow; forty records from one
        // call is no overflow, since the stage table grows.
        EXPECT_EQ(result == nullptr, c.overflows != 0);
        EXPECT_EQ(engine->runFailure, c.overflows != 0 ? RunFailure::kQueueOverflow : RunFailure::kNone);
        EXPECT_EQ(progressBegins, c.overflows != 0 ? 0 : 1);
        // resultBlock mirrors the returned pointer, so it is null on refusal.
        EXPECT_EQ(engine->resultBlock, result.get());
    }
    // Unhooks the counter so later tests don't bump it.
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    engine->ResetEngine();
    EXPECT_EQ(engine->queueOverflows, 0);
}

TEST_F(EngineTest, QueueListingNamesStagesCopiesTilesAndPostOperations) {
    // Three repeat records are listed as one line with ×3, and the composes queued next are
    // indented under it.
    engine->AddStage3(&CFilterEngine::TentBlur, 3, 1, 1, 4, 0, 0);
    engine->ComposeLine(0x12, 100, 0);
    // With the high bit set the code is listed as an unsigned hex word, while the negative
    // strength stays signed.
    engine->ComposeLine(static_cast<int32_t>(0x80000000u | kComposeInvert), -50, 7);
    // A negative count selects a staggered tile: low 16 bits give width 16, high bits height 32,
    // as the listing's "tile 16x32" shows.
    engine->AddStage3(&CFilterEngine::TentBlur, -(16 + 32 * 65536), 1, 1, 2, 1, 0);
    engine->pendingWindowTransform[WindowWord::WindowChannelMode] = 6;
    // The pending window word moves into the next queued stage, the LoadLine record, which lists
    // it.
    engine->AttachWindowTransform();
    engine->LoadLine();
    FilterStage& last = engine->stages[static_cast<size_t>(engine->stageCount - 1)];
    // Adjust words set on the record itself; the post-operation below makes the listing show them,
    // with TintColour printed in decimal.
    last.colourAdjust[AdjustWord::RgbSCurve] = 200;
    last.colourAdjust[AdjustWord::TintColour] = 0x1676464;
    engine->AddPostOp(kPostOpColourAdjust);

    const std::vector<std::string> expected = {
        "TentBlur(4, 0, 0) ×3 window writeback",
        "  Compose(0x12, 100, 0)",
        "  Compose(0x8000009c, -50, 7)",
        "TentBlur(2, 1, 0) tile 16x32 staggered",
        "LoadLine() window writeback",
        "  Window(WindowChannelMode=6)",
        "  Adjust(RgbSCurve=200, TintColour=23553124)",
    };
    EXPECT_EQ(ListStageQueue(*engine), expected);
    const QueueStatistics statistics = MeasureStageQueue(*engine);
    // Five records in all: three TentBlur copies, the tile record and LoadLine; two composes is
    // the most under any listed stage.
    EXPECT_EQ(statistics.records, 5);
    EXPECT_EQ(statistics.mostComposes, 2);
    EXPECT_EQ(statistics.overflows, 0);
}

TEST_F(EngineTest, AFiltersListingStartsWithItsRunSettingsAndEndsWithThePendingWords) {
    // These accessors write run settings that ListFilterQueue prints first; NeedAuxImage2 appears
    // there as wantAuxImage2.
    SeedBase(*engine) = 226;
    columnLines(*engine) = 1;
    backgroundColour(*engine) = static_cast<int32_t>(0xFF808080u);
    NeedAuxImage2(*engine) = 1;
    engine->VarianceFilter(2);
    engine->LevelCorrection(1, 20, 200);
    engine->pendingAdjust[AdjustWord::HueShift] = 30;
    const std::vector<std::string> expected = {
        "Run(seedBase=226, backgroundColour=0xff808080, columnLines=1, wantAuxImage2=1)",
        "LeastVarianceBlockFilter/VarianceFilter(2) window writeback",
        "HistogramOverlay/LevelCorrection(1, 20, 200) window writeback",
        "PendingAdjust(HueShift=30)",
    };
    // Each stage is listed as its alias then its own name, and pending adjust words not yet
    // attached come last.
    EXPECT_EQ(ListFilterQueue(*engine), expected);
    // A default engine has no run settings to list.
    EXPECT_EQ(ListRunSettings(CFilterEngine{}), "");
}

TEST(QueueListing, AdjustWordsAreNamedAsTheCataloguesNameThem) {
    EXPECT_EQ(AdjustWordName(AdjustWord::RedPowerCurve), "RedPowerCurve");
    EXPECT_EQ(AdjustWordName(AdjustWord::LumaMaximum), "LumaMaximum");
    EXPECT_EQ(AdjustWordName(AdjustWord::RgbOffset), "RgbOffset");
    EXPECT_EQ(AdjustWordName(AdjustWord::GreenContrast), "GreenContrast");
    EXPECT_EQ(AdjustWordName(AdjustWord::HueShift), "HueShift");
    EXPECT_EQ(AdjustWordName(AdjustWord::SpeckleGrey), "SpeckleGrey");
    EXPECT_EQ(WindowWordName(WindowWord::WindowSCurve), "WindowSCurve");
    EXPECT_EQ(WindowWordName(WindowWord::WindowAlphaToGrey), "WindowAlphaToGrey");
    EXPECT_EQ(WindowWordName(WindowWord::WindowBrightness), "WindowBrightness");
    // A window word without a catalogue name is shown as "word" followed by its index.
    EXPECT_EQ(WindowWordName(15), "word15");
}

// A fixed date overrides the clock until ClearFixedDate; after that only the plausible ranges of a
// real date are checked.
TEST(DateSource, AFixedDateHoldsUntilCleared) {
    SetFixedDate(CalendarDate{2009, 12, 24});
    EXPECT_EQ(CurrentDate(), (CalendarDate{2009, 12, 24}));
    ClearFixedDate();
    const CalendarDate today = CurrentDate();
    EXPECT_GE(today.year, 2020);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
}
