/*
 * Checks that WorkBufferFree releases only the block that WorkBufferAlloc made, even after
 * WorkBufferSet has installed another. It also checks that disabled progress reporting calls no
 * callback and does not cancel.
 */
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WorkBuffer, FreeReleasesOwnBlockNotInstalledOne) {
    uint8_t* own = WorkBufferAlloc();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(WorkBuffer(), own);
    std::vector<uint8_t> other(kWorkBufferSize);
    WorkBufferSet(other.data());
    EXPECT_EQ(WorkBuffer(), other.data());
    // The pixel row sits kPixelRowOffset bytes into whichever buffer is installed.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(WorkBufferPixelRow()), other.data() + kPixelRowOffset);
    WorkBufferFree();  // must free `own`, never the vector's memory
    EXPECT_EQ(WorkBuffer(), nullptr);
}

namespace {
int gBegun = 0, gTicks = 0, gEnded = 0;
void CountBegin(int32_t total) { gBegun = total; }
int32_t AlwaysCancel() { ++gTicks; return 1; }
void CountEnd() { ++gEnded; }
}  // namespace

TEST(Progress, DisabledReportingNeitherCallsNorCancels) {
    ProgressSetCallbacks(CountBegin, AlwaysCancel, CountEnd);
    ProgressEnable(0);
    ProgressBegin(10);
    EXPECT_EQ(ProgressTick(), 0);
    ProgressEnd();
    // The counters start at zero, so a sum of zero shows that none of the three callbacks ran.
    EXPECT_EQ(gBegun + gTicks + gEnded, 0);
    ProgressEnable(1);
    ProgressBegin(10);
    EXPECT_EQ(ProgressTick(), 1);
    ProgressEnd();
    EXPECT_EQ(gBegun, 10);
    EXPECT_EQ(gTicks, 1);
    EXPECT_EQ(gEnded, 1);
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    // With no tick callback, a tick reports no cancel.
    EXPECT_EQ(ProgressTick(), 0);
}
