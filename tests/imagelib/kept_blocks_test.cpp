#include <malloc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "imagelib/kept_blocks.h"
#include "imagelib/packed_dib.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;

// Every test starts and ends with nothing kept.
class KeptBlocks : public ::testing::Test {
protected:
    void SetUp() override { DibReleaseKeptBlocks(); }
    void TearDown() override { DibReleaseKeptBlocks(); }
};

bool AllBytes(const uint8_t* p, size_t n, uint8_t value) {
    return std::all_of(p, p + n, [value](uint8_t b) { return b == value; });
}

TEST_F(KeptBlocks, ReleasedLargeBlockGoesToTheNextRequestItHolds) {
    PackedDib* first = DibAllocBlock(4 * kMiB, false);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, 4 * kMiB);
    DibFreeBlock(first);
    EXPECT_EQ(DibKeptBlockCount(), 1);
    EXPECT_GE(DibKeptBlockBytes(), 4 * kMiB);

    const size_t request = 4 * kMiB - 4096;
    PackedDib* second = DibAllocBlock(request, false);
    EXPECT_EQ(second, first);
    EXPECT_GE(malloc_usable_size(second), request);
    EXPECT_EQ(DibKeptBlockCount(), 0);
    std::memset(second, 0, request);  // every requested byte is the caller's
    DibFreeBlock(second);
}

TEST_F(KeptBlocks, ZeroedRequestsAreZeroedWhenReused) {
    // Whatever the block held before, a zeroed request and the makers built
    // on it (DibCreate, DibAllocate24) see only zeros.
    struct Case {
        const char* name;
        PackedDib* (*make)();
        size_t bytes;
    };
    const Case cases[] = {
        {"DibAllocBlock zero", [] { return DibAllocBlock(3 * kMiB, true); }, 3 * kMiB},
        {"DibCreate 24", [] { return DibCreate(1024, 1024, 24, 0); }, 1024 * 3072 + 40},
        {"DibAllocate24", [] { return DibAllocate24(1000, 1000); }, 1000 * 3000 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibReleaseKeptBlocks();
        PackedDib* dirty = DibAllocBlock(c.bytes + 4096, false);
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0xCD, c.bytes + 4096);
        DibFreeBlock(dirty);
        PackedDib* made = c.make();
        ASSERT_EQ(made, dirty);  // the dirty block was the one reused
        EXPECT_TRUE(AllBytes(made + 40, c.bytes - 40, 0));
        DibFreeBlock(made);
    }
}

TEST_F(KeptBlocks, RequestsFarSmallerOrLargerThanTheKeptBlockGetOthers) {
    PackedDib* kept = DibAllocBlock(8 * kMiB, false);
    ASSERT_NE(kept, nullptr);
    DibFreeBlock(kept);
    const size_t requests[] = {3 * kMiB, 9 * kMiB, kKeptBlockMinBytes / 2};
    for (size_t request : requests) {
        PackedDib* other = DibAllocBlock(request, false);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, kept) << request;
        std::free(other);
    }
    EXPECT_EQ(DibKeptBlockCount(), 1);
}

TEST_F(KeptBlocks, SmallBlocksAreFreedAtOnce) {
    PackedDib* small = DibAllocBlock(kKeptBlockMinBytes / 2, false);
    ASSERT_NE(small, nullptr);
    DibFreeBlock(small);
    DibFreeBlock(nullptr);
    EXPECT_EQ(DibKeptBlockCount(), 0);
    EXPECT_EQ(DibKeptBlockBytes(), 0u);
}

TEST_F(KeptBlocks, TheLargestOfTheLastReleasesAreKept) {
    // Four releases: the smallest goes.
    const size_t sizes[] = {2 * kMiB, 5 * kMiB, 3 * kMiB, 4 * kMiB};
    std::vector<PackedDib*> blocks;
    for (size_t size : sizes) blocks.push_back(DibAllocBlock(size, false));
    for (PackedDib* block : blocks) DibFreeBlock(block);
    EXPECT_EQ(DibKeptBlockCount(), kKeptBlockCount);
    EXPECT_GE(DibKeptBlockBytes(), 12 * kMiB);
    EXPECT_LT(DibKeptBlockBytes(), 13 * kMiB);
    PackedDib* again = DibAllocBlock(5 * kMiB, false);
    EXPECT_EQ(again, blocks[1]);
    std::free(again);
}

// The keeper's choices on small numbers: bounds of 3 blocks and 100 bytes,
// nothing under 10 bytes kept.
TEST(BlockKeeper, KeepsTheLargestWithinTheCountAndTheBytes) {
    char tags[10];
    void* dropped[BlockKeeper::kMostBlocks + 1];
    struct Step {
        int32_t tag;
        size_t capacity;
        std::vector<int32_t> dropped;  // tags, in the order given back
        size_t bytesAfter;
    };
    const Step steps[] = {
        {0, 30, {}, 30},
        {1, 9, {1}, 30},       // under the least size
        {2, 101, {2}, 30},     // over the whole bound
        {3, 20, {}, 50},
        {4, 40, {}, 90},
        {5, 25, {3}, 95},      // a fourth block: the smallest (20) goes
        {6, 35, {5, 0}, 75},   // 130 bytes: 25, then 30 go
        {7, 10, {}, 85},
        {8, 12, {7}, 87},
        {9, 11, {9}, 87},      // a full list drops the newcomer when it is the smallest
    };
    BlockKeeper keeper(3, 100, 10);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tag);
        const int32_t count = keeper.Keep(&tags[step.tag], step.capacity, dropped);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < count; ++i) got.push_back(static_cast<int32_t>(static_cast<char*>(dropped[i]) - tags));
        EXPECT_EQ(got, step.dropped);
        EXPECT_EQ(keeper.Bytes(), step.bytesAfter);
        EXPECT_LE(keeper.Count(), 3);
    }
    // Kept now: 4 (40), 6 (35), 8 (12).
    struct Request {
        size_t bytes;
        int32_t tag;  // -1: nothing fits
    };
    const Request requests[] = {
        {41, -1},  // larger than all
        {16, -1},  // too large for 12, and 35 and 40 are over twice the request
        {9, -1},   // under the least size
        {12, 8},
        {18, 6},   // 35 holds it and is not over twice
        {30, 4},
        {30, -1},  // taken already
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.bytes);
        void* got = keeper.Take(r.bytes);
        EXPECT_EQ(got, r.tag < 0 ? nullptr : &tags[r.tag]);
    }
    EXPECT_EQ(keeper.Count(), 0);
    EXPECT_EQ(keeper.Bytes(), 0u);

    EXPECT_EQ(keeper.Keep(&tags[0], 40, dropped), 0);
    EXPECT_EQ(keeper.Keep(&tags[1], 50, dropped), 0);
    EXPECT_EQ(keeper.TakeAll(dropped), 2);
    EXPECT_EQ(keeper.Count(), 0);
    EXPECT_EQ(keeper.Bytes(), 0u);
    EXPECT_EQ(keeper.Take(50), nullptr);
}

TEST_F(KeptBlocks, ReleaseGivesEverythingBack) {
    DibFreeBlock(DibAllocBlock(2 * kMiB, false));
    DibFreeBlock(DibAllocBlock(6 * kMiB, false));
    const size_t kept = DibKeptBlockBytes();
    EXPECT_GE(kept, 8 * kMiB);
    EXPECT_EQ(DibReleaseKeptBlocks(), kept);
    EXPECT_EQ(DibKeptBlockCount(), 0);
    EXPECT_EQ(DibKeptBlockBytes(), 0u);
    EXPECT_EQ(DibReleaseKeptBlocks(), 0u);
}

TEST_F(KeptBlocks, LargeFreshBlocksLieOnHugePagesAndBehaveLikeOthers) {
    // Blocks of 16 MB and more are made apart from malloc's usual path: they
    // start on a 2 MB boundary, are zeroed when asked, are kept and handed
    // out again like any other, and free() still takes them.
    constexpr size_t kHuge = 2 * kMiB;
    const size_t sizes[] = {16 * kMiB, 20 * kMiB + 54};
    for (size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        DibReleaseKeptBlocks();
        PackedDib* zeroed = DibAllocBlock(bytes, true);
        ASSERT_NE(zeroed, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(zeroed) % kHuge, 0u);
        EXPECT_GE(malloc_usable_size(zeroed), bytes);
        EXPECT_TRUE(AllBytes(zeroed, bytes, 0));
        std::memset(zeroed, 0x5A, bytes);
        DibFreeBlock(zeroed);
        EXPECT_EQ(DibKeptBlockCount(), 1);
        PackedDib* again = DibAllocBlock(bytes, true);
        EXPECT_EQ(again, zeroed);
        EXPECT_TRUE(AllBytes(again, bytes, 0));
        std::free(again);

        PackedDib* plain = DibAllocBlock(bytes, false);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(plain) % kHuge, 0u);
        std::memset(plain, 0xA5, bytes);  // every requested byte is the caller's
        std::free(plain);
    }
}

TEST_F(KeptBlocks, ThreadsTakeAndReleaseTogether) {
    // Each thread writes its own mark over the whole of every block it gets
    // and finds it intact before release: no block is ever handed to two.
    constexpr int32_t kThreads = 4;
    constexpr int32_t kRounds = 40;
    std::vector<int32_t> faults(kThreads, 0);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &faults] {
            const size_t bytes = (2 + static_cast<size_t>(t % 2)) * kMiB;
            const std::vector<uint8_t> mark(bytes, static_cast<uint8_t>(t + 1));
            for (int32_t round = 0; round < kRounds; ++round) {
                PackedDib* block = DibAllocBlock(bytes, round % 3 == 0);
                if (block == nullptr) {
                    ++faults[t];
                    continue;
                }
                std::memset(block, t + 1, bytes);
                std::this_thread::yield();
                if (std::memcmp(block, mark.data(), bytes) != 0) ++faults[t];
                DibFreeBlock(block);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int32_t t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << t;
    EXPECT_LE(DibKeptBlockCount(), kKeptBlockCount);
}

// A block that cannot be had answers nullptr with ENOMEM and is counted on
// the thread that asked for it, so that a caller can tell an operation that
// ran out of memory from one that had no image to give.
bool RefusesLargeBlocks(size_t bytes) { return bytes < 4096; }

TEST_F(KeptBlocks, ARefusedBlockSetsEnomemAndCountsOnItsOwnThread) {
    const uint32_t before = DibAllocFailures();
    DibSetAllocGate(RefusesLargeBlocks);
    errno = 0;
    EXPECT_EQ(DibAllocBlock(8192, false), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(DibAllocFailures(), before + 1);
    DibPtr small(DibAllocBlock(100, false));
    EXPECT_NE(small, nullptr);
    std::thread([] { EXPECT_EQ(DibAllocBlock(8192, true), nullptr); }).join();
    EXPECT_EQ(DibAllocFailures(), before + 1) << "another thread's refusal is its own";
    DibSetAllocGate(nullptr);
    DibPtr large(DibAllocBlock(8192, false));
    EXPECT_NE(large, nullptr);
    EXPECT_EQ(DibAllocFailures(), before + 1);
}

}  // namespace
