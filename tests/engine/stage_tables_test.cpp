#include <gtest/gtest.h>

#include "engine/stage_tables.h"
#include "engine_test_images.h"

TEST_F(EngineTest, StageTablesUseTheScratchUntilItIsFullThenARunBlock) {
    engine->stageScratch = WorkBuffer();
    // A table that fits lies at the start of the scratch.
    EXPECT_EQ(StageTable<int32_t>(*engine, 1000), reinterpret_cast<int32_t*>(WorkBuffer()));
    EXPECT_EQ(engine->runBlock, nullptr);
    EXPECT_TRUE(FitsStageScratch<int32_t>(kStageTableBytes / 4));
    EXPECT_FALSE(FitsStageScratch<int32_t>(kStageTableBytes / 4 + 1));
    // The line's sample positions stay clear of the tables.
    EXPECT_EQ(kStageTableBytes + kLineSampleBytes, kStageScratchBytes);

    // A larger one goes to a run block, the same block on every later line.
    const size_t count = kStageScratchBytes;
    int32_t* big = StageTable<int32_t>(*engine, count);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(engine->runBlock, big);
    EXPECT_EQ(engine->runBlockOwner, kRunBlockOwnerStageTable);
    big[count - 1] = 7;
    EXPECT_EQ(StageTable<int32_t>(*engine, count), big);
    // A block of another owner is replaced.
    engine->runBlockOwner = kRunBlockOwnerPassSums;
    int32_t* again = StageTable<int32_t>(*engine, count);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine->runBlockOwner, kRunBlockOwnerStageTable);
    // No count wraps the byte size.
    EXPECT_EQ(StageTable<int64_t>(*engine, SIZE_MAX / 4), nullptr);
    std::free(engine->runBlock);
    engine->runBlock = nullptr;
}
