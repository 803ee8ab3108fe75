/*
 * Checks RunFilterHeadless, which runs one filter of a category on an image without a window. The
 * tests cover overrides applied through the same calls a view makes, the status for missing
 * filters and categories, a match with the windowed OK path, failure text, remembered values, and
 * refusal of an overflowing compose queue. The fixture makes a white 24-bit 9x7 image and keeps
 * colour adjustment installed as code 1, and Request builds a request for one of its filters. The
 * second namespace adds a one-filter category whose run queues seventeen compose steps on one
 * stage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "filters/filter_entry.h"
#include "filters/headless_filter.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/filter_test_host.h"
#include "tests/filters/test_categories.h"
#include "tests/support/same_block.h"

namespace {

using test_categories::Installed;

class HeadlessFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
        ResetFirstOpenWords();
        image.reset(DibCreate(9, 7, 24, kDibCreateFillWhite));
        ASSERT_NE(image, nullptr);
    }
    void TearDown() override {
        theFilterDialog.AttachHost(nullptr);
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }
    HeadlessFilterRequest Request(int32_t index) {
        HeadlessFilterRequest request;
        request.code = 1;
        request.index = index;
        request.image = image.get();
        return request;
    }

    DibPtr image;
    Installed colour{1};
};

// Each value is multiplied by its factor and rounded. For example -0.29 × -100 gives 29, 0.3 × 400
// gives 120, and 2.5 and -2.5 round away from zero to 3 and -3.
TEST(SliderScaled, RoundsToTheNearestWholeNumberWithHalvesAwayFromZero) {
    const struct {
        double value;
        int32_t factor;
        int32_t expected;
    } cases[] = {
        {0.29, 100, 29}, {1.15, 100, 115}, {-0.29, -100, 29}, {0.29, 200, 58}, {0.3, 400, 120},
        {2.5, 1, 3},     {-2.5, 1, -3},    {0.0, -100, 0},    {100.0, 100, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SliderScaled(c.value, c.factor), c.expected);
    }
    // The integer of the snapshot stays the truncated value.
    EXPECT_EQ(TruncToInt32(0.29 * 100), 28);
}

TEST_F(HeadlessFilterTest, OverridesGoThroughTheCallsAViewMakes) {
    HeadlessFilterRequest request = Request(1);
    request.overrides = {
        {FilterOverride::Kind::kSlider, 1, 99},     // "半径" 1..8 clamps
        {FilterOverride::Kind::kSlider, 2, 0.29},   // hundredths
        {FilterOverride::Kind::kCheckBox, 1, 5},    // any non-zero ticks
        {FilterOverride::Kind::kComboBox, 1, 99},   // four entries
        {FilterOverride::Kind::kSlider, 16, 3},     // no such row: ignored
    };
    const HeadlessFilterResult result = RunFilterHeadless(request);
    ASSERT_EQ(result.status, HeadlessFilterStatus::kDone);
    // 99 clamps to the maximum of 8. The hundredths value 0.29 keeps its double but truncates to
    // 0. The check state 5 becomes 1, and combo index 99 becomes 3. The override for row 16
    // changes nothing.
    EXPECT_EQ(result.params.SliderInt(1), 8);
    EXPECT_DOUBLE_EQ(result.params.SliderValue(2), 0.29);
    EXPECT_EQ(result.params.SliderInt(2), 0);
    EXPECT_EQ(result.params.checkState1, 1);
    EXPECT_EQ(result.params.comboIndex1, 3);
    EXPECT_EQ(result.params.SliderInt(16), 0);
    EXPECT_EQ(result.params.categoryKey, kColourAdjustmentTitle);
    EXPECT_EQ(result.params.filterIndex, 1);
    EXPECT_EQ(result.filterName, " ぼかし");
    // Run mode switched row 3 off while the box is ticked.
    EXPECT_TRUE(result.rowEnabled[0]);
    EXPECT_FALSE(result.rowEnabled[2]);
    EXPECT_FALSE(result.rowEnabled[3]);

    // -1 clamps to combo entry 0, which leaves every row enabled and slider 1 at its default of 2.
    request.overrides = {{FilterOverride::Kind::kComboBox, 1, -1}};
    const HeadlessFilterResult defaults = RunFilterHeadless(request);
    EXPECT_EQ(defaults.params.comboIndex1, 0);
    EXPECT_EQ(defaults.params.SliderInt(1), 2);
    EXPECT_TRUE(defaults.rowEnabled[2]);
    EXPECT_EQ(defaults.descriptions.size(), 6u);  // list, three sliders, check box, combo box
    EXPECT_EQ(defaults.filterNames.size(), 138u);
}

TEST_F(HeadlessFilterTest, FiltersThatDoNotExistQueueNothing) {
    const struct {
        int32_t code;
        int32_t index;
        HeadlessFilterStatus status;
    } cases[] = {
        {1, 138, HeadlessFilterStatus::kNoSuchFilter},
        {1, -1, HeadlessFilterStatus::kNoSuchFilter},
        {2, 0, HeadlessFilterStatus::kNotBuilt},
        {9, 0, HeadlessFilterStatus::kNoSuchCategory},
    };
    Installed spatial{2, nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        HeadlessFilterRequest request = Request(c.index);
        request.code = c.code;
        const HeadlessFilterResult result = RunFilterHeadless(request);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.image, nullptr);
        // A request that cannot run queues no record and makes no image.
        EXPECT_EQ(result.queue.records, 0);
    }
    // The describe call of an index past the list queued only the list.
    HeadlessFilterRequest request = Request(200);
    // Index 200 is past the 138 entries, so the describe call stops after the list.
    const HeadlessFilterResult result = RunFilterHeadless(request);
    ASSERT_EQ(result.descriptions.size(), 1u);
    EXPECT_EQ(result.descriptions[0].kind, kControlFilterList);
}

TEST_F(HeadlessFilterTest, TheRunnerGivesWhatOkWithUntouchedControlsGives) {
    TestFilterHost host;
    host.withRows = true;
    host.answer = kDialogOk;
    theFilterDialog.AttachHost(&host);
    ImageState state{};
    state.workBuffer = WorkBuffer();
    state.currentImage = image.get();
    // The dialog last showed this category on filter 1.
    theFilterDialog.categoryKey = kColourAdjustmentTitle;
    theFilterDialog.filterList.selection = 1;
    ASSERT_EQ(DispatchFilterCategory(&state, 1), 1);
    // windowed owns the result from here, so it is released when the test ends.
    DibPtr windowed(state.filterResult);
    ASSERT_NE(windowed, nullptr);
    EXPECT_EQ(host.rows[1].edit, "0.29");  // the view shows what the model holds
    const FilterParams viaWindow = theFilterDialog.params;

    // Without a host, the same filter must give equal parameters and identical bytes.
    theFilterDialog.AttachHost(nullptr);
    const HeadlessFilterResult headless = RunFilterHeadless(Request(1));
    ASSERT_EQ(headless.status, HeadlessFilterStatus::kDone);
    EXPECT_EQ(headless.params, viaWindow);
    EXPECT_TRUE(SameBlock(headless.image.get(), windowed.get()));
}

TEST_F(HeadlessFilterTest, AFailedRunSaysWhy) {
    HeadlessFilterRequest request = Request(1);
    // 64 zero bytes are not a usable image block, so the run reports kUnusableSource with the text
    // below.
    uint8_t junk[64] = {};
    request.image = junk;
    const HeadlessFilterResult result = RunFilterHeadless(request);
    EXPECT_EQ(result.status, HeadlessFilterStatus::kRunFailed);
    EXPECT_EQ(result.runFailure, RunFailure::kUnusableSource);
    EXPECT_EQ(HeadlessFilterFailureText(result),
              "the run made no image: the source is no image of 1 to 8192 pixels a side");
    // A successful run's failure text is just "done".
    EXPECT_EQ(HeadlessFilterFailureText(RunFilterHeadless(Request(1))), "done");
}

TEST_F(HeadlessFilterTest, RememberedValuesOnlyWhenAsked) {
    // A record for filter 0 is saved with "量" at 40, against a default of 100. A headless run uses
    // it only when rememberedValues is set.
    theFilterDialog.categoryKey = kColourAdjustmentTitle;
    theFilterDialog.ClearControls();
    FilterSetList(test_categories::ListFor(138), 0);
    FilterAddSlider("量", 0, 100, 100, 10, 0);
    theFilterDialog.LayoutControls();
    theFilterDialog.sliderGroup.SetValue(0, 40, kUpdateTrackBar | kUpdateEdit);
    theFilterDialog.ReadParams(&theFilterDialog.params);
    theFilterDialog.SaveParams();

    HeadlessFilterRequest request = Request(0);
    EXPECT_EQ(RunFilterHeadless(request).params.SliderInt(1), 100);
    request.rememberedValues = true;
    EXPECT_EQ(RunFilterHeadless(request).params.SliderInt(1), 40);
}

}  // namespace

namespace {

// One filter whose recipe puts seventeen compose steps on one stage.
int32_t OverflowingCategory() {
    // On the describing call (mode 0) this queues only the list and opens the dialog with itself
    // as the callback. On the callback call it queues seventeen invert steps on one stage.
    const int32_t mode = FilterEnterCallbackMode();
    const int32_t index = theFilterDialog.GetLastFilter(kTransparencyFilterTitle);
    if (mode == 0) {
        FilterClearControls();
        FilterSetList("溢れ", index);
    } else {
        for (int32_t k = 0; k < 17; ++k) theFilterDialog.engine.ComposeLine(kComposeInvert, 100, 0);
    }
    if (mode == 0) FilterRunDialog(&OverflowingCategory, kTransparencyFilterTitle, 0);
    return 0;
}

TEST_F(HeadlessFilterTest, AnOverflowingQueueIsRefused) {
    // The queue keeps sixteen compose steps and counts one overflow, and the run is refused with
    // no image.
    Installed transparency{4, &OverflowingCategory};
    HeadlessFilterRequest request = Request(0);
    request.code = 4;
    request.listQueue = true;
    const HeadlessFilterResult result = RunFilterHeadless(request);
    EXPECT_EQ(result.status, HeadlessFilterStatus::kRefused);
    EXPECT_EQ(result.image, nullptr);
    EXPECT_EQ(result.queue.overflows, 1);
    EXPECT_EQ(result.queue.mostComposes, 16);
    EXPECT_EQ(result.queueListing.size(), 17u);  // LoadLine and the sixteen steps it kept
}

}  // namespace
