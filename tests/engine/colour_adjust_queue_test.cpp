/*
 * Tests how ApplyColourAdjust turns the pending colour-adjust block into stage records, and what
 * RunStages then does with that block. A call either adds the block to a LoadLine stage already in
 * the queue or appends a new LoadLine stage, depending on the force flag and on the queue's last
 * stage. Each call then zeroes the pending block, so every new adjustment starts from zeros. The
 * setters only fill the pending block, and the run tests build their queue through RunBlock:
 * reset, LoadLine, fill the words, apply with force 0, then run.
 */
#include <gtest/gtest.h>

#include "colour_chain_harness.h"
#include "engine/stage_registry.h"

namespace {

// Tells a LoadLine stage by its first callback slot, so the tests need not know the rest of the
// record.
bool IsLoadLine(const FilterStage& record) { return record.callbacks[0] == ToStageSlot(&CFilterEngine::LoadLine); }

// Counts the post-ops equal to code; a count of 1 shows that the block was attached exactly once.
int32_t PostOpCount(const FilterStage& record, int32_t code) {
    int32_t n = 0;
    for (const int32_t op : record.postOps) n += op == code;
    return n;
}

}  // namespace

// On an empty queue the call itself appends the LoadLine stage, with write-back on and the colour
// post-op first.
TEST_F(EngineTest, ColourAdjustOnAnEmptyQueueQueuesLoadLineAndMovesTheBlock) {
    engine->pendingAdjust[AdjustWord::WarmCool] = 20;
    engine->ApplyColourAdjust(0);
    ASSERT_EQ(engine->stageCount, 1);
    const FilterStage& record = engine->stages[0];
    EXPECT_TRUE(IsLoadLine(record));
    EXPECT_EQ(record.writeBack, 1);
    EXPECT_EQ(record.postOps[0], kPostOpColourAdjust);
    EXPECT_EQ(record.colourAdjust[AdjustWord::WarmCool], 20);
    for (const int32_t word : engine->pendingAdjust) EXPECT_EQ(word, 0);
}

// AddEmptyStage leaves a last stage that is not reused, giving 2 stages; after LoadLine, force 0
// reuses that stage (1 stage) and force 1 appends another (2 stages).
TEST_F(EngineTest, ColourAdjustQueuesLoadLineOnlyWhenForcedOrWithoutWriteBack) {
    struct Case {
        const char* name;
        void (*queue)(CFilterEngine&);
        int32_t force;
        int32_t stages;
    } const cases[] = {
        {"after AddEmptyStage", [](CFilterEngine& e) { e.AddEmptyStage(); }, 0, 2},
        {"after LoadLine, force 0", [](CFilterEngine& e) { e.LoadLine(); }, 0, 1},
        {"after LoadLine, force 1", [](CFilterEngine& e) { e.LoadLine(); }, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting per case keeps stages from earlier cases out of the counts.
        engine->ResetEngine();
        c.queue(*engine);
        engine->pendingAdjust[AdjustWord::saturation1] = 7;
        engine->ApplyColourAdjust(c.force);
        ASSERT_EQ(engine->stageCount, c.stages);
        const FilterStage& last = engine->stages[static_cast<size_t>(c.stages - 1)];
        EXPECT_TRUE(IsLoadLine(last));
        EXPECT_EQ(last.colourAdjust[AdjustWord::saturation1], 7);
        EXPECT_EQ(PostOpCount(last, kPostOpColourAdjust), 1);
        // Stage 0 carries the post-op only when it was reused, that is, when a single stage was
        // expected.
        EXPECT_EQ(PostOpCount(engine->stages[0], kPostOpColourAdjust), c.stages == 1 ? 1 : 0);
    }
}

// The first call zeroes the pending block, so the second call copies zeros over the queued block.
TEST_F(EngineTest, SecondColourAdjustInARowReplacesTheBlockWithZeros) {
    engine->pendingAdjust[AdjustWord::RgbOffset] = 30;
    engine->ApplyColourAdjust(0);
    engine->ApplyColourAdjust(0);
    ASSERT_EQ(engine->stageCount, 1);
    for (const int32_t word : engine->stages[0].colourAdjust) EXPECT_EQ(word, 0);

    DibPtr image = MakeGradientImage(5, 3);
    // With an all-zero block the run must give back the input colours and leave the tone pass off.
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColours(AllPixels(result.get()), AllPixels(image.get())));
    EXPECT_EQ(engine->colourChain.toneActive, 0);
}

TEST_F(EngineTest, ThirtyForcedColourAdjustsGrowTheTableAndRunClean) {
    for (int32_t i = 0; i < 30; ++i) {
        // The word is set again on every pass because each apply zeroes the pending block.
        engine->pendingAdjust[AdjustWord::RgbOffset] = 1;
        engine->ApplyColourAdjust(1);
    }
    ASSERT_EQ(engine->stageCount, 30);
    DibPtr image = MakeGradientImage(7, 4);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    // Each stage adds 1 to every channel.
    const DibPixel p = PixelAt(result.get(), 2, 1);
    // Pixel (2,1) of the gradient starts at (3,1,2), so 30 stages give (33,31,32).
    EXPECT_RGB(p, 3 + 30, 1 + 30, 2 + 30);
}

TEST_F(EngineTest, SettersFillThePendingBlockAndClampTheRadius) {
    using namespace AdjustWord;
    // A radius of 0 is stored as 1 and a radius of 9 as 8.
    engine->SetEdgeAndStyle(0x400001, 0, 250, 37, -100, 2, 3, 4);
    const int32_t* w = engine->pendingAdjust;
    EXPECT_EQ(w[edgeKernel], 0x400001);
    EXPECT_EQ(w[edgeRadius], 1);
    EXPECT_EQ(w[edgeAmount], 250);
    EXPECT_EQ(w[colourStyle], 37);
    EXPECT_EQ(w[colourStyleParam1], -100);
    EXPECT_EQ(w[colourStyleParam4], 4);
    engine->SetEdgeAndStyle(22, 9, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(w[edgeRadius], 8);
    // SetColourStyle rewrites only the style words; the edge kernel keeps 22.
    engine->SetColourStyle(5, 6, 7, 8, 9);
    EXPECT_EQ(w[colourStyle], 5);
    EXPECT_EQ(w[colourStyleParam1], 6);
    EXPECT_EQ(w[colourStyleParam4], 9);
    EXPECT_EQ(w[edgeKernel], 22);
    // Neither setter queues a stage.
    EXPECT_EQ(engine->stageCount, 0);
}

TEST(ColourAdjustRegistry, ChainStagesAreCalledByName) {
    struct Case { const char* name; int32_t arity; } const cases[] = {
        {"ApplyColourAdjust", 1}, {"SetEdgeAndStyle", 8}, {"SetColourStyle", 5}, {"HistogramOverlay", 3}};
    for (const Case& c : cases) {
        // Stages are looked up by name, and arity is the number of arguments each one takes.
        const StageEntry* entry = FindStage(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->arity, c.arity) << c.name;
    }
}

TEST_F(ColourChainRunTest, StepsNotBuiltYetLeaveTheLineAlone) {
    using namespace AdjustWord;
    DibPtr image = MakeGradientImage(6, 5);
    for (const int32_t step : kColourChainStepsNotBuilt) {
        SCOPED_TRACE(step);
        // Each step listed as not built is switched on through its own words; any other listed
        // step gets the colour key.
        DibPtr result = RunBlock(image.get(), [step](int32_t* w) {
            switch (step) {
                case 2: w[edgeStageFlags] = 1; break;
                case 12: w[tintColour1] = 0x1686432; w[tintMode] = 11; break;
                case 15: w[edgeKernel] = 1; w[edgeAmount] = 100; break;
                case 16: w[colourStyle] = 3; break;
                case 24: w[MaskPlaneMix] = 1; break;
                case 25: w[edgeStageFlags] = kEdgeStageLate; break;
                default: w[colourKeyMode] = 1; w[colourKeyThreshold] = 10; break;
            }
        });
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameColours(AllPixels(result.get()), AllPixels(image.get())));
    }
}

TEST_F(ColourChainRunTest, StepsRunInTheChainsOrder) {
    using namespace AdjustWord;
    DibPtr image = MakeGradientImage(4, 3);
    // The constant colour (step 3) comes before the tone pass (step 17),
    // which comes before the palette (step 23).
    DibPtr result = RunBlock(image.get(), [](int32_t* w) {
        // The unsigned literal is cast because it does not fit in a positive int32_t.
        w[fillColour] = static_cast<int32_t>(0x80FFFFFFu);
        w[RgbOffset] = -10;
    });
    ASSERT_NE(result, nullptr);
    for (const DibPixel& p : AllPixels(result.get())) EXPECT_RGB(p, 245, 245, 245);

    result = RunBlock(image.get(), [](int32_t* w) {
        w[fillColour] = static_cast<int32_t>(0x80FFFFFFu);
        w[RgbOffset] = -10;
        w[PaletteNumber] = 24;
        w[PaletteAmount] = 100;
        w[PaletteLumaShare] = 100;
        w[PaletteChromaShare] = 100;
    });
    ASSERT_NE(result, nullptr);
    // Palette 24's lightest colour is 76BBD6.
    for (const DibPixel& p : AllPixels(result.get())) EXPECT_RGB(p, 0x76, 0xBB, 0xD6);
}

TEST_F(ColourChainRunTest, CornerDotsNeedBothDensityAndOpacity) {
    using namespace AdjustWord;
    DibPtr image = MakeGradientImage(9, 7);
    // A dot chance with no amount must leave every pixel as it was.
    DibPtr result = RunBlock(image.get(), [](int32_t* w) { w[noiseChance] = 100; });
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColours(AllPixels(result.get()), AllPixels(image.get())));
    result = RunBlock(image.get(), [](int32_t* w) {
        w[noiseChance] = 100;
        w[noiseAmount] = 100;
    });
    ASSERT_NE(result, nullptr);
    // At chance and amount 100 every channel ends at an extreme, 0 or 255.
    for (const DibPixel& p : AllPixels(result.get())) {
        for (const int32_t c : {p.red, p.green, p.blue}) EXPECT_TRUE(c == 0 || c == 255);
    }
}
