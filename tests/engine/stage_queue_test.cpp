/*
 * Checks how queueing calls build FilterStage records. A repeat count yields one record per pass,
 * and a tile word yields a single tile record. The table grows past twenty records, and a
 * post-operation either lands on the last record or waits for the first. Pending window transforms
 * are copied into every copy of the next stage. The registry finds stages by name and queues them
 * through CallStageEntry.
 */
#include <gtest/gtest.h>

#include "engine_test_images.h"
#include "engine/stage_registry.h"

// Count 3 gives three records numbered by passIndex; each keeps the window and write-back flags
// passed in and holds a callback in slot 0 for this no-argument stage.
TEST_F(EngineTest, RepeatCountQueuesOneRecordPerPass) {
    engine->AddStage0(&CFilterEngine::LoadLine, 3, 1, 1);
    ASSERT_EQ(engine->stageCount, 3);
    for (int32_t i = 0; i < 3; ++i) {
        const FilterStage& record = engine->stages[static_cast<size_t>(i)];
        EXPECT_EQ(record.passIndex, i);
        EXPECT_EQ(record.window, 1);
        EXPECT_EQ(record.writeBack, 1);
        EXPECT_NE(record.callbacks[0], nullptr);
    }
}

TEST_F(EngineTest, CountWordsSelectTilesOrAPlainRecord) {
    // By these cases, a negative count gives a staggered tile, width in the low 16 bits and height
    // in the high. A word with a height gives a plain tile, and 256 or less with no height repeats
    // with a window. 300 gives one windowless record 300 wide.
    struct Case {
        int32_t count;
        int32_t tileWidth, tileHeight, staggered, window, records;
    } const cases[] = {
        {-(8 + 8 * 65536), 8, 8, 1, 0, 1},
        {0x00100010, 16, 16, 0, 0, 1},
        {300, 300, 0, 0, 0, 1},      // no tile height: one plain record without window
        {0, 0, 0, 0, 1, 1},
        {1, 0, 0, 0, 1, 1},
        {256, 0, 0, 0, 1, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        engine->ResetEngine();
        engine->AddStage3(&CFilterEngine::TentBlur, c.count, 1, 1, 4, 5, 6);
        ASSERT_EQ(engine->stageCount, c.records);
        const FilterStage& record = engine->stages[0];
        EXPECT_EQ(record.tileWidth, c.tileWidth);
        EXPECT_EQ(record.tileHeight, c.tileHeight);
        EXPECT_EQ(record.staggered, c.staggered);
        EXPECT_EQ(record.window, c.window);
        EXPECT_EQ(record.writeBack, c.window);
        EXPECT_EQ(record.args[0], 4);
        EXPECT_EQ(record.args[2], 6);
        EXPECT_NE(record.callbacks[3], nullptr);
        // passIndex counts from zero, so the last record holds records - 1.
        EXPECT_EQ(engine->stages[static_cast<size_t>(c.records - 1)].passIndex, c.records - 1);
    }
}

TEST_F(EngineTest, StageTableGrowsPastTwentyRecords) {
    for (int32_t i = 0; i < 5; ++i) engine->AddStage0(&CFilterEngine::LoadLine, 7, 1, 1);
    // Seven records per call, five calls, makes 35; passIndex restarts with each call, so record
    // 34 is pass 6 of the fifth call.
    EXPECT_EQ(engine->stageCount, 35);
    EXPECT_GE(engine->stages.size(), 35u);
    EXPECT_EQ(engine->stages[34].passIndex, 6);
}

TEST_F(EngineTest, PostOperationBeforeAnyStageBelongsToTheFirstStage) {
    // AddPostOp returns the slot it filled; queued before any stage, the operation waits and joins
    // the first record queued.
    EXPECT_EQ(engine->AddPostOp(kPostOpCompose), 0);
    engine->AddEmptyStage();
    EXPECT_EQ(engine->stages[0].postOps[0], kPostOpCompose);
    EXPECT_EQ(engine->stages[0].window, 0);
    EXPECT_EQ(engine->AddPostOp(kPostOpColourAdjust), 1);
    for (int32_t i = 2; i < kPostOpSlots; ++i) EXPECT_EQ(engine->AddPostOp(kPostOpCompose), i);
    // With every slot filled, the returned index equals kPostOpSlots and the operation is dropped.
    EXPECT_EQ(engine->AddPostOp(kPostOpCompose), kPostOpSlots);  // full: dropped
}

TEST_F(EngineTest, PostOperationsAttachToTheLastRepeatCopy) {
    engine->AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
    engine->AddPostOp(kPostOpColourAdjust);
    // Only the last repeat copy takes the post-operation; earlier copies keep kPostOpFree.
    EXPECT_EQ(engine->stages[0].postOps[0], kPostOpFree);
    EXPECT_EQ(engine->stages[1].postOps[0], kPostOpColourAdjust);
}

TEST_F(EngineTest, WindowTransformIsMovedIntoEveryRepeatCopy) {
    engine->pendingWindowTransform[2] = 1;
    engine->AttachWindowTransform();
    // Attaching clears the pending words at once.
    EXPECT_EQ(engine->pendingWindowTransform[2], 0);
    engine->TentBlur(3, 0, 0);
    // Calling the stage method directly queues it; these arguments give two records, and each
    // carries its own copy of the transform.
    ASSERT_EQ(engine->stageCount, 2);
    EXPECT_EQ(engine->stages[0].windowTransform[2], 1);
    EXPECT_EQ(engine->stages[1].windowTransform[2], 1);
}

TEST_F(EngineTest, RegistryFindsStagesByNameAndQueuesThem) {
    const StageEntry* entry = FindStage("TentBlur");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->arity, 3);
    // An unknown name gives null, not a fallback entry.
    EXPECT_EQ(FindStage("NoSuchStage"), nullptr);
    ASSERT_NE(FindStage("LoadLine"), nullptr);
    const int32_t args[] = {7, static_cast<int32_t>(0x80000000u), 0};
    // CallStageEntry hands the args array to the stage's queueing call; one record results,
    // holding 7 as its first argument.
    CallStageEntry(*engine, *entry, args);
    ASSERT_EQ(engine->stageCount, 1);
    EXPECT_EQ(engine->stages[0].args[0], 7);
}
