#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/date_source.h"
#include "engine/filter_engine.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "filters/headless_filter.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/support/same_block.h"

// Every built filter of every category, with its defaults, on small images:
// the whole image as Apply runs it, a rectangle as the preview runs it, a
// single pixel, a single row and a single column; "●" filters again with a
// point; then the extremes pass. The whole image also runs on several
// threads, for the bytes of one. Filters the catalogue has not built yet are
// counted and named, never passed.

namespace {

// Filters whose recipes queue more descriptions than the dialog has room
// for, as their catalogues describe them: (code, index).
const std::vector<std::pair<int32_t, int32_t>> kSurplusDescriptionsAllowed = {};

// Colours graded over the picture; alpha graded from left to right when the
// image has 32 bits.
DibPtr MakeFixture(int32_t width, int32_t height, int32_t depth) {
    DibPtr block(DibCreate(width, height, depth, 0));
    if (!block) return block;
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                             static_cast<uint8_t>((x + y) * 5),
                             static_cast<uint8_t>(width > 1 ? x * 255 / (width - 1) : 255), 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

bool SurplusAllowed(int32_t code, int32_t index) {
    for (const auto& [c, i] : kSurplusDescriptionsAllowed) {
        if (c == code && i == index) return true;
    }
    return false;
}

bool UsesCentrePoint(const std::string& name) { return name.find("●") != std::string::npos; }

class FilterSweep : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        SetFixedDate(CalendarDate{2011, 7, 15});
        theFilterDialog.ResetAll();
    }
    void TearDown() override {
        ClearFixedDate();
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }

    // One run, twice with another filter run between them (a stale line
    // buffer or a leftover engine word shows as a difference): the same
    // bytes, the source's size and the depth the run settings ask for.
    void CheckRun(HeadlessFilterRequest request, const char* what) {
        SCOPED_TRACE(what);
        const HeadlessFilterResult first = RunFilterHeadless(request);
        HeadlessFilterRequest between = request;
        between.index = interloper;
        between.overrides.clear();
        between.centrePoint.reset();
        RunFilterHeadless(between);
        const HeadlessFilterResult second = RunFilterHeadless(request);
        EXPECT_EQ(first.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(first.status);
        EXPECT_EQ(first.queue.overflows, 0);
        ASSERT_NE(first.image, nullptr);
        ASSERT_NE(second.image, nullptr);
        EXPECT_TRUE(SameBlock(first.image.get(), second.image.get())) << "two runs differ";
        CheckShape(request, first);
    }

    // A run of the extremes pass: it must finish with an image of the right size.
    void CheckOnce(const HeadlessFilterRequest& request, const char* what) {
        SCOPED_TRACE(what);
        const HeadlessFilterResult result = RunFilterHeadless(request);
        EXPECT_EQ(result.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(result.status);
        EXPECT_EQ(result.queue.overflows, 0);
        ASSERT_NE(result.image, nullptr);
        CheckShape(request, result);
    }

    // The run on 2, 3 and 8 threads (their bands side by side, one after
    // another, or last band first) gives the bytes of one thread.
    static void CheckThreads(const HeadlessFilterRequest& request) {
        CFilterEngine& engine = theFilterDialog.engine;
        engine.threadCount = 1;
        const HeadlessFilterResult single = RunFilterHeadless(request);
        const struct {
            int32_t threads;
            int32_t schedule;
        } runs[] = {{2, CFilterEngine::kBandsInOrder}, {3, CFilterEngine::kBandsReversed}, {8, 0}};
        for (const auto& run : runs) {
            engine.threadCount = run.threads;
            engine.bandSchedule = run.schedule;
            const HeadlessFilterResult banded = RunFilterHeadless(request);
            EXPECT_TRUE(single.image != nullptr && banded.image != nullptr &&
                        SameBlock(single.image.get(), banded.image.get()))
                << run.threads << " threads differ from one";
        }
        engine.threadCount = 0;
        engine.bandSchedule = 0;
    }

    static void CheckShape(const HeadlessFilterRequest& request, const HeadlessFilterResult& result) {
        DibInfo source;
        DibInfo made;
        ASSERT_TRUE(DibGetInfo(request.image, &source));
        ASSERT_TRUE(DibGetInfo(result.image.get(), &made));
        EXPECT_EQ(made.width, source.width);
        EXPECT_EQ(made.height, source.height);
        if (result.alphaWanted && !result.keepDepth) EXPECT_EQ(made.bitCount, 32);
        if (!result.keepDepth && source.bitCount == 32) EXPECT_EQ(made.bitCount, 32);
    }

    int32_t interloper = 0;
};

TEST_P(FilterSweep, EveryBuiltFilterRunsWithItsDefaultsAndExtremes) {
    const FilterCategoryEntry& entry = *FindFilterCategory(GetParam());
    if (CategoryFunction(entry.code) == nullptr) GTEST_SKIP() << entry.functionName << " is not built";
    const DibPtr fixtures[] = {MakeFixture(37, 23, 24), MakeFixture(37, 23, 32)};
    const DibPtr thin[] = {MakeFixture(1, 1, 24), MakeFixture(1, 9, 24), MakeFixture(9, 1, 32)};
    HeadlessFilterRequest describe;
    describe.code = entry.code;
    const HeadlessFilterResult list = RunFilterHeadless(describe);
    const int32_t count = static_cast<int32_t>(list.filterNames.size());
    EXPECT_EQ(count, entry.filterCount) << entry.functionName;
    int32_t swept = 0;
    int32_t largestQueue = 0;
    std::string notBuilt;
    for (int32_t index = 0; index < count; ++index) {
        const std::string& name = list.filterNames[static_cast<size_t>(index)];
        SCOPED_TRACE(std::string(entry.functionName) + " " + std::to_string(index) + name);
        HeadlessFilterRequest request;
        request.code = entry.code;
        request.index = index;
        const HeadlessFilterResult described = RunFilterHeadless(request);
        if (described.status == HeadlessFilterStatus::kFilterNotBuilt) {
            notBuilt += " " + std::to_string(index);
            continue;
        }
        interloper = index == 0 ? count - 1 : 0;
        largestQueue = std::max(largestQueue, described.queue.records);
        if (!SurplusAllowed(entry.code, index)) EXPECT_EQ(described.droppedDescriptions, 0);
        for (const DibPtr& fixture : fixtures) {
            request.image = fixture.get();
            request.rect = ImageRect{};
            request.applyRun = 1;
            CheckRun(request, "whole image, applied");
            CheckThreads(request);
            request.rect = ImageRect{5, 3, 30, 19};
            request.applyRun = 0;
            CheckRun(request, "rectangle, preview");
            if (UsesCentrePoint(name)) {
                request.centrePoint = std::make_pair(2500, 7500);
                CheckRun(request, "rectangle, preview, with a point");
                request.centrePoint.reset();
            }
        }
        for (const DibPtr& fixture : thin) {
            request.image = fixture.get();
            request.rect = ImageRect{};
            request.applyRun = 1;
            CheckRun(request, "one pixel, row or column");
        }
        request.image = fixtures[1].get();
        request.rect = ImageRect{};
        for (int32_t pass = 0; pass < kExtremePasses; ++pass) {
            request.overrides = ExtremeOverrides(described.descriptions, pass);
            CheckOnce(request, pass == 0 ? "extremes, defaults" : pass == 1 ? "extremes, minimums" : "extremes, maximums");
        }
        ++swept;
    }
    if (!notBuilt.empty()) std::printf("%s: not built:%s\n", entry.functionName, notBuilt.c_str());
    RecordProperty("filters", swept);
    RecordProperty("largestQueue", largestQueue);  // more than 20 records grows the table
}

INSTANTIATE_TEST_SUITE_P(Categories, FilterSweep, ::testing::Range(kFirstCategoryCode, kLastCategoryCode + 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string(FindFilterCategory(info.param)->functionName);
                         });

}  // namespace
