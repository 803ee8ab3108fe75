#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/date_source.h"
#include "filters/filter_categories.h"
#include "filters/headless_filter.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/test_categories.h"
#include "tests/support/same_block.h"

// Every filter of every built category, with its defaults, on small images:
// the whole image as Apply runs it, a rectangle as the preview runs it, and
// a single pixel. Until the catalogues fill their table entries the test
// category stands in for the first category not built.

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

class FilterSweep : public ::testing::Test {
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

    // One run, twice: the same bytes, the source's size and the depth the
    // run settings ask for.
    void CheckRun(HeadlessFilterRequest request, const char* what) {
        SCOPED_TRACE(what);
        const HeadlessFilterResult first = RunFilterHeadless(request);
        const HeadlessFilterResult second = RunFilterHeadless(request);
        EXPECT_EQ(first.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(first.status);
        EXPECT_EQ(first.queue.overflows, 0);
        ASSERT_NE(first.image, nullptr);
        ASSERT_NE(second.image, nullptr);
        EXPECT_TRUE(SameBlock(first.image.get(), second.image.get())) << "two runs differ";
        DibInfo source;
        DibInfo result;
        ASSERT_TRUE(DibGetInfo(request.image, &source));
        ASSERT_TRUE(DibGetInfo(first.image.get(), &result));
        EXPECT_EQ(result.width, source.width);
        EXPECT_EQ(result.height, source.height);
        if (first.alphaWanted && !first.keepDepth) {
            EXPECT_EQ(result.bitCount, 32);
        }
        if (!first.keepDepth && source.bitCount == 32) {
            EXPECT_EQ(result.bitCount, 32);
        }
    }
};

TEST_F(FilterSweep, EveryBuiltFilterRunsWithItsDefaults) {
    std::vector<std::unique_ptr<test_categories::Installed>> standIns;
    for (const FilterCategoryEntry& entry : FilterCategories()) {
        if (CategoryFunction(entry.code) == nullptr) {
            standIns.push_back(std::make_unique<test_categories::Installed>(entry.code));
            break;
        }
    }
    const DibPtr fixtures[] = {MakeFixture(37, 23, 24), MakeFixture(37, 23, 32)};
    const DibPtr pixel = MakeFixture(1, 1, 24);
    int32_t swept = 0;
    int32_t largestQueue = 0;
    for (const FilterCategoryEntry& entry : FilterCategories()) {
        if (CategoryFunction(entry.code) == nullptr) continue;
        HeadlessFilterRequest describe;
        describe.code = entry.code;
        const HeadlessFilterResult list = RunFilterHeadless(describe);
        EXPECT_EQ(static_cast<int32_t>(list.filterNames.size()), entry.filterCount) << entry.functionName;
        for (int32_t index = 0; index < static_cast<int32_t>(list.filterNames.size()); ++index) {
            SCOPED_TRACE(std::string(entry.functionName) + " " + std::to_string(index) +
                         list.filterNames[static_cast<size_t>(index)]);
            HeadlessFilterRequest request;
            request.code = entry.code;
            request.index = index;
            const HeadlessFilterResult described = RunFilterHeadless(request);
            largestQueue = std::max(largestQueue, described.queue.records);
            if (!SurplusAllowed(entry.code, index)) {
                EXPECT_EQ(described.droppedDescriptions, 0);
            }
            for (const DibPtr& fixture : fixtures) {
                request.image = fixture.get();
                request.rect = ImageRect{};
                request.applyRun = 1;
                CheckRun(request, "whole image, applied");
                request.rect = ImageRect{5, 3, 30, 19};
                request.applyRun = 0;
                CheckRun(request, "rectangle, preview");
            }
            request.image = pixel.get();
            request.rect = ImageRect{};
            request.applyRun = 1;
            CheckRun(request, "one pixel");
            ++swept;
        }
    }
    EXPECT_GT(swept, 0);
    RecordProperty("filters", swept);
    RecordProperty("largestQueue", largestQueue);  // more than 20 records grows the table
}

}  // namespace
