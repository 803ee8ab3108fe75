#include "platform/clipboard_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "tests/support/counting_resize.h"

namespace {

// The first bytes of 0, 1, 2, ... (wrapping at 256).
std::vector<uint8_t> Counting(size_t size) {
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// Appending 100 bytes at a time within a limit of 1000: the room doubles as
// it runs out and stops at the limit; the bytes that would pass it are
// turned away and what is held stays as it was. Growing never holds the old
// block beside the new one, so no more than the room is ever held.
TEST(ClipboardBytes, RoomDoublesUpToTheLimit) {
    constexpr size_t kLimit = 1000;
    const std::vector<uint8_t> source = Counting(1200);
    const struct {
        size_t size;      // after the append
        size_t capacity;  // after the append
        bool appended;
    } steps[] = {
        {100, 100, true}, {200, 200, true},  {300, 400, true},  {400, 400, true},  {500, 800, true},  {600, 800, true},
        {700, 800, true}, {800, 800, true},  {900, 1000, true}, {1000, 1000, true}, {1000, 1000, false},
    };
    CountingResize counting;
    ClipboardBytes bytes(CountingResize::Resize);
    for (const auto& step : steps) {
        const size_t before = bytes.Size();
        EXPECT_EQ(bytes.Append(source.data() + before, 100, kLimit), step.appended) << before;
        EXPECT_EQ(bytes.Size(), step.size) << before;
        EXPECT_EQ(bytes.Capacity(), step.capacity) << before;
        EXPECT_EQ(counting.Peak(), step.capacity) << before;
    }
    EXPECT_TRUE(std::ranges::equal(bytes.Span(), std::span(source).first(kLimit)));
}

// One append larger than the doubled room takes just the room it needs;
// room reserved ahead is used before any growth, and an append of nothing
// changes nothing.
TEST(ClipboardBytes, TakesTheRoomItNeedsAndUsesWhatIsReserved) {
    const std::vector<uint8_t> source = Counting(5000);
    ClipboardBytes bytes;
    ASSERT_TRUE(bytes.Append(source.data(), 10, 5000));
    ASSERT_TRUE(bytes.Append(source.data() + 10, 1000, 5000));
    EXPECT_EQ(bytes.Capacity(), 1010u);
    EXPECT_TRUE(bytes.Append(source.data(), 0, 5000));
    EXPECT_EQ(bytes.Size(), 1010u);

    ClipboardBytes reserved;
    ASSERT_TRUE(reserved.Reserve(3000));
    const uint8_t* block = reserved.Data();
    for (size_t at = 0; at < 3000; at += 500) ASSERT_TRUE(reserved.Append(source.data() + at, 500, 5000));
    EXPECT_EQ(reserved.Data(), block);
    EXPECT_EQ(reserved.Capacity(), 3000u);
    // Reserving less than is held keeps the block.
    EXPECT_TRUE(reserved.Reserve(10));
    EXPECT_EQ(reserved.Capacity(), 3000u);
    EXPECT_TRUE(std::ranges::equal(reserved.Span(), std::span(source).first(3000)));
}

// Memory that cannot be had never ends the program: the doubled block is
// given up for just the room needed, and when even that cannot be had the
// append or reservation fails with the bytes as they were.
TEST(ClipboardBytes, ABlockThatCannotBeHadLeavesTheBytesAsTheyWere) {
    const std::vector<uint8_t> source = Counting(1000);
    CountingResize counting(300);
    ClipboardBytes bytes(CountingResize::Resize);
    ASSERT_TRUE(bytes.Append(source.data(), 200, 1000));
    // 400 cannot be had, 300 can.
    EXPECT_TRUE(bytes.Append(source.data() + 200, 100, 1000));
    EXPECT_EQ(bytes.Capacity(), 300u);
    EXPECT_FALSE(bytes.Append(source.data() + 300, 100, 1000));
    EXPECT_FALSE(bytes.Reserve(301));
    EXPECT_EQ(bytes.Size(), 300u);
    EXPECT_EQ(bytes.Capacity(), 300u);
    EXPECT_TRUE(std::ranges::equal(bytes.Span(), std::span(source).first(300)));

    // A block moved away takes its way of growing along.
    ClipboardBytes moved(std::move(bytes));
    EXPECT_FALSE(moved.Append(source.data() + 300, 100, 1000));
    EXPECT_EQ(moved.Size(), 300u);
}

// A move hands the block over without copying it and leaves nothing
// behind; clearing, and a block taking another's place, give the block back
// the way it was had.
TEST(ClipboardBytes, MovesHandTheBlockOver) {
    const std::vector<uint8_t> source = Counting(500);
    CountingResize counting;
    ClipboardBytes bytes(CountingResize::Resize);
    ASSERT_TRUE(bytes.Append(source.data(), 500, 500));
    const uint8_t* block = bytes.Data();

    ClipboardBytes moved(std::move(bytes));
    EXPECT_EQ(moved.Data(), block);
    EXPECT_EQ(moved.Size(), 500u);
    EXPECT_EQ(bytes.Data(), nullptr);
    EXPECT_EQ(bytes.Capacity(), 0u);

    ClipboardBytes assigned(CountingResize::Resize);
    ASSERT_TRUE(assigned.Append(source.data(), 10, 500));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Data(), block);
    EXPECT_TRUE(std::ranges::equal(assigned.Span(), source));
    EXPECT_TRUE(moved.Empty());
    EXPECT_EQ(counting.Live(), 500u);

    assigned.Clear();
    EXPECT_EQ(assigned.Data(), nullptr);
    EXPECT_EQ(assigned.Size(), 0u);
    EXPECT_EQ(assigned.Capacity(), 0u);
    EXPECT_EQ(counting.Live(), 0u);

    {
        ClipboardBytes dropped(CountingResize::Resize);
        ASSERT_TRUE(dropped.Append(source.data(), 20, 500));
    }
    EXPECT_EQ(counting.Live(), 0u);
}

}  // namespace
