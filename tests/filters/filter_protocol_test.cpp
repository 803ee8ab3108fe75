/*
 * Drives the filter dialog through DispatchFilterCategory with a TestFilterHost, whose modal loop
 * runs each test's duringLoop changes on theFilterDialog and then answers OK or Cancel. The tests
 * cover the window title, the last-filter record and its repeat codes, the parameter table and its
 * size limit, control layout clamping, reset, and dispatches that have no category, no window or a
 * window that could not be made. Each test starts from a white 24-bit 5x4 image with categories 1
 * and 3 installed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "filters/filter_entry.h"
#include "filters/headless_filter.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/filter_test_host.h"
#include "tests/filters/test_categories.h"

namespace {

using test_categories::Installed;

class FilterProtocolTest : public FilterHostTest {
protected:
    // Five wide and four high, so RedAt(…, 2, 2) and (1, 1) fall inside the image.
    void SetUp() override { SetUpDialog(5, 4); }
    // The previous result is freed and cleared first, so a dispatch that makes no image leaves
    // filterResult null, and a nullptr check sees only this call's output.
    int32_t Dispatch(int32_t code) {
        std::free(state.filterResult);
        state.filterResult = nullptr;
        return DispatchFilterCategory(&state, code);
    }
    // Returns -1 when the block cannot be read; otherwise it reads a single pixel as a 1x1
    // rectangle run.
    int32_t RedAt(PackedDib* block, int32_t x, int32_t y) {
        DibInfo info;
        if (!DibGetInfo(block, &info)) return -1;
        DibPixel pixel{};
        DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
        return pixel.red;
    }

    Installed colour{1};
    Installed transform{3};
};

// The second number grows only on a category's first opening: colour shows 138/138, transform adds
// 136 to make 274, and reopening colour shows 138/274 rather than 138/412.
TEST_F(FilterProtocolTest, TitleCountsTheFiltersOfEveryFirstOpening) {
    const struct {
        int32_t code;
        const char* title;
    } openings[] = {
        {1, "ｶﾗｰ調整 (138/138)ﾌｨﾙﾀｰ"},
        {3, "変形 (136/274)ﾌｨﾙﾀｰ"},
        {1, "ｶﾗｰ調整 (138/274)ﾌｨﾙﾀｰ"},
    };
    for (const auto& opening : openings) {
        EXPECT_EQ(Dispatch(opening.code), 0);
        EXPECT_EQ(host.title, opening.title);
    }
    EXPECT_EQ(host.creations, 1);  // the window is made once
    // One modal loop runs per dispatch, even though the window is made only once.
    EXPECT_EQ(host.loops, 3);
}

TEST_F(FilterProtocolTest, LastFilterExistsOnlyAfterADialogAndCancelStillRemembersIt) {
    // Before any dialog has run, both codes return 0 and make no image.
    EXPECT_EQ(Dispatch(kLastFilterExistsCode), 0);
    EXPECT_EQ(Dispatch(kRepeatLastFilterCode), 0);
    EXPECT_EQ(state.filterResult, nullptr);

    // Cancel returns 0 and makes no image, but it still records filter 0 as the last filter, so
    // both codes answer 1 afterwards.
    host.answer = kDialogCancel;
    EXPECT_EQ(Dispatch(1), 0);
    EXPECT_EQ(state.filterResult, nullptr);  // no Apply on Cancel
    EXPECT_EQ(Dispatch(kLastFilterExistsCode), 1);
    EXPECT_EQ(Dispatch(kRepeatLastFilterCode), 1);
    ASSERT_NE(state.filterResult, nullptr);
    EXPECT_EQ(RedAt(state.filterResult, 2, 2), 0);  // filter 0 inverts white fully
    // The repeat leaves the engine's applyRun word at 0.
    EXPECT_EQ(theFilterDialog.engine.applyRun, 0);

    // Without a current image nothing is repeated.
    state.currentImage = nullptr;
    EXPECT_EQ(Dispatch(kRepeatLastFilterCode), 0);
    EXPECT_EQ(state.filterResult, nullptr);
}

// Inside the loop, dialogActive and callbackMode are both 1; after OK, both are back to 0.
TEST_F(FilterProtocolTest, OkAppliesWithTheValuesTheDialogClosedWith) {
    host.answer = kDialogOk;
    host.duringLoop = [](CFilterDialog& dialog) {
        EXPECT_EQ(dialog.dialogActive, 1);
        EXPECT_EQ(dialog.callbackMode, 1);
        dialog.sliderGroup.SetValue(0, 0, kUpdateTrackBar | kUpdateEdit);  // "量" 0: no change
    };
    EXPECT_EQ(Dispatch(1), 1);
    ASSERT_NE(state.filterResult, nullptr);
    EXPECT_EQ(RedAt(state.filterResult, 1, 1), 255);
    // Slider row 0 of the group is parameter slider 1, which is why SetValue(0, 0, …) reads back
    // as SliderInt(1) == 0.
    EXPECT_EQ(theFilterDialog.params.SliderInt(1), 0);
    EXPECT_EQ(theFilterDialog.filterName, " 反転");  // the list entry with its blank
    EXPECT_EQ(theFilterDialog.dialogActive, 0);
    EXPECT_EQ(theFilterDialog.callbackMode, 0);
}

TEST_F(FilterProtocolTest, ReopeningStartsOnTheLastFilterWithItsChangedSlider) {
    // Filter 1 of colour adjustment was the last one used.
    CFilterDialog& dialog = theFilterDialog;
    // This saves a record for colour filter 1, then clears categoryKey so that the next dispatch
    // is a fresh opening that has to look the record up.
    dialog.categoryKey = kColourAdjustmentTitle;
    dialog.params.categoryKey = kColourAdjustmentTitle;
    dialog.params.filterIndex = 1;
    dialog.SaveParams();
    dialog.categoryKey = kNoCategoryKey;

    host.duringLoop = [](CFilterDialog& d) {
        EXPECT_EQ(d.filterList.selection, 1);
        d.sliderGroup.SetValue(1, 0.75, kUpdateTrackBar | kUpdateEdit);
    };
    // This run ends in Cancel (the host's default answer), which still remembers row 1 at 0.75.
    // Opening transform in between then shows that the colour values survive a change of category.
    Dispatch(1);
    host.duringLoop = nullptr;
    Dispatch(3);
    double shown = -1;
    int32_t selection = -1;
    host.duringLoop = [&](CFilterDialog& d) {
        selection = d.filterList.selection;
        shown = d.sliderGroup.GetValue(1);
    };
    Dispatch(1);
    EXPECT_EQ(selection, 1);
    EXPECT_DOUBLE_EQ(shown, 0.75);
}

TEST_F(FilterProtocolTest, GetLastFilterNeedsARecordOfTheFilterItNames) {
    CFilterDialog& dialog = theFilterDialog;
    // With no record at all, the result is 0.
    EXPECT_EQ(dialog.GetLastFilter(kSpatialFilterTitle), 0);  // never opened
    dialog.categoryKey = kSpatialFilterTitle;
    dialog.params.categoryKey = kSpatialFilterTitle;
    dialog.params.filterIndex = 7;
    dialog.SaveParams();
    // A last-filter record naming 9 without a record for filter 9.
    dialog.paramTable[0].filterIndex = static_cast<int32_t>(kLastFilterFlag | 9u);
    dialog.categoryKey = kNoCategoryKey;
    EXPECT_EQ(dialog.GetLastFilter(kSpatialFilterTitle), 0);
    dialog.paramTable[0].filterIndex = static_cast<int32_t>(kLastFilterFlag | 7u);
    // Filter 7 has the record saved above, so the flagged index is returned.
    EXPECT_EQ(dialog.GetLastFilter(kSpatialFilterTitle), 7);
    // The key is the title's address, not its text.
    static const char copy[] = "空間ﾌｨﾙﾀｰ";
    EXPECT_EQ(dialog.GetLastFilter(copy), 0);
}

TEST_F(FilterProtocolTest, AFullTableStillMovesTheLastFilterRecord) {
    CFilterDialog& dialog = theFilterDialog;
    // This opening adds two records, the last-filter record and the record for filter 0.
    Dispatch(1);  // records: last filter 0, filter 0
    ASSERT_EQ(dialog.paramCount, 2);
    static const char otherKey[] = "other";
    while (dialog.paramCount < kParamTableGuard) {
        FilterParams& record = dialog.paramTable[dialog.paramCount++];
        record = FilterParams{};
        record.categoryKey = otherKey;
        record.filterIndex = dialog.paramCount;
    }
    host.duringLoop = [](CFilterDialog& d) { d.SelectFilterEntry(2); };
    Dispatch(1);
    // With the table at kParamTableGuard, no record is added for filter 2, but the last-filter
    // record is still rewritten to name it.
    EXPECT_EQ(dialog.paramCount, kParamTableGuard);  // nothing added
    EXPECT_EQ(dialog.paramTable[0].filterIndex, static_cast<int32_t>(kLastFilterFlag | 2u));
    host.duringLoop = nullptr;
    Dispatch(3);  // the transform category is not remembered any more either
    int32_t selection = -1;
    host.duringLoop = [&](CFilterDialog& d) { selection = d.filterList.selection; };
    Dispatch(1);
    // The last-filter record names filter 2, which has no record of its own, so GetLastFilter
    // falls back to 0.
    EXPECT_EQ(selection, 0);

    // Two records appended together never pass the table's size.
    dialog.paramCount = kParamTableGuard - 1;
    dialog.categoryKey = kPatternTitle;
    dialog.params.categoryKey = kPatternTitle;
    dialog.params.filterIndex = 4;
    dialog.SaveParams();
    EXPECT_EQ(dialog.paramCount, kParamTableSize);
}

TEST_F(FilterProtocolTest, LayoutClampsAndDropsWhatHasNoControl) {
    CFilterDialog& dialog = theFilterDialog;
    dialog.ClearControls();
    // List index 5 of two entries clamps to 1. Combo index 99 of four entries clamps to 3, and -1
    // clamps to 0.
    FilterSetList("a;b", 5);
    FilterAddComboBox("0;1;2;3", 99);
    FilterAddComboBox("0;1;2;3", -1);
    // A combo box with a single entry is disabled, and its entry gets a leading blank (" only").
    FilterAddComboBox("only", 0);
    FilterAddCheckBox("c1", 1, 0x1);
    FilterAddCheckBox("c2", 0, 0x2);
    FilterAddCheckBox("c3", 1, 0x4);                        // a third check box
    // The minimum and maximum are swapped and read in hundredths: the range becomes -0.5..1.0 and
    // the default 0.2, which the integer snapshot truncates to 0.
    FilterAddSlider("swapped", 100, -50, 20, 10, 0x40000101);  // maximum below minimum, hundredths
    // The list, three combo boxes, three check boxes and fifteen sliders make 22 descriptions, so
    // only 14 sliders are queued and used, and row 14 stays disabled.
    for (int32_t i = 0; i < 14; ++i) FilterAddSlider("s", 0, 10, 5, 1, 0);
    EXPECT_EQ(dialog.controlCount, kControlQueueSize);       // the 22nd description is not queued
    dialog.LayoutControls();

    EXPECT_EQ(dialog.DroppedDescriptions(), 2);
    EXPECT_EQ(dialog.filterList.selection, 1);
    EXPECT_EQ(dialog.comboBoxes[0].selection, 3);
    EXPECT_EQ(dialog.comboBoxes[1].selection, 0);
    EXPECT_TRUE(dialog.comboBoxes[0].enabled);
    EXPECT_FALSE(dialog.comboBoxes[2].enabled);               // one entry
    EXPECT_EQ(dialog.comboBoxes[2].entries, std::vector<std::string>{" only"});
    EXPECT_TRUE(dialog.checkBoxes[1].shown);
    EXPECT_EQ(dialog.linkBits1 | dialog.linkBits2, 0x3u);     // the third box's bits are not taken
    // Box 3 is ticked too, but its bits were never taken, so only box 1's bit appears.
    EXPECT_EQ(dialog.sliderGroup.LinkMask(), 0x1u);           // only box 1 is ticked
    const CSliderGroup::Row& swapped = dialog.sliderGroup.RowAt(0);
    EXPECT_DOUBLE_EQ(swapped.minimum, -0.5);
    EXPECT_DOUBLE_EQ(swapped.maximum, 1.0);
    EXPECT_DOUBLE_EQ(dialog.params.SliderValue(1), 0.2);
    EXPECT_EQ(dialog.params.SliderInt(1), 0);
    EXPECT_EQ(dialog.slidersUsed, 14);
    EXPECT_TRUE(dialog.sliderGroup.RowEnabled(13));
    EXPECT_FALSE(dialog.sliderGroup.RowEnabled(14));          // left unconfigured

    // An unassigned combo box holds one blank entry and is disabled.
    dialog.ClearControls();
    FilterSetList("a;b", 0);
    dialog.LayoutControls();
    EXPECT_EQ(dialog.comboBoxes[0].entries, std::vector<std::string>{" "});
    EXPECT_FALSE(dialog.comboBoxes[0].enabled);
    EXPECT_FALSE(dialog.checkBoxes[0].shown);
    EXPECT_EQ(dialog.DroppedDescriptions(), 0);
}

TEST_F(FilterProtocolTest, ResetBringsBackTheDefaultsButKeepsTheRecord) {
    host.duringLoop = [](CFilterDialog& d) {
        // The edited value 30 is saved into the filter's record (paramTable[1], after the
        // last-filter record). The reset restores the slider default of 100 without touching that
        // record.
        d.sliderGroup.SetValue(0, 30, kUpdateTrackBar | kUpdateEdit);
        d.ReadParams(&d.params);
        d.SaveParams();
        d.ResetToDefaults();
        EXPECT_EQ(d.sliderGroup.GetValue(0), 100);
        EXPECT_EQ(d.paramTable[1].SliderInt(1), 30);
    };
    Dispatch(1);
    EXPECT_EQ(host.loops, 1);
}

TEST_F(FilterProtocolTest, CodesWithoutACategoryMakeNothing) {
    // Code 2 is installed with no function, and codes 9 and 0 have no category at all. None of
    // them runs a loop or leaves a last-filter record.
    Installed spatial{2, nullptr};
    EXPECT_EQ(Dispatch(2), 0);  // not built
    EXPECT_EQ(Dispatch(9), 0);
    EXPECT_EQ(Dispatch(0), 0);
    EXPECT_EQ(host.loops, 0);
    EXPECT_EQ(Dispatch(kLastFilterExistsCode), 0);
}

TEST_F(FilterProtocolTest, AWindowThatCannotBeMadeRunsNoDialog) {
    // When the window cannot be made, no loop runs and no last filter is recorded. The next
    // successful opening still describes its two controls.
    host.canCreate = false;
    EXPECT_EQ(Dispatch(1), 0);
    EXPECT_EQ(host.loops, 0);
    EXPECT_EQ(Dispatch(kLastFilterExistsCode), 0);
    // The next opening describes its filter and shows the dialog.
    host.canCreate = true;
    EXPECT_EQ(Dispatch(1), 0);
    EXPECT_EQ(host.loops, 1);
    EXPECT_EQ(theFilterDialog.controlCount, 2);  // the list and "量"
}

TEST_F(FilterProtocolTest, WithoutAWindowADispatchOnlyDescribes) {
    // With no host, both dispatches only queue the list and the "量" slider: no engine stage and no
    // callback mode.
    theFilterDialog.AttachHost(nullptr);
    for (int32_t opening = 0; opening < 2; ++opening) {
        EXPECT_EQ(Dispatch(1), 0);
        EXPECT_EQ(theFilterDialog.controlCount, 2);
        EXPECT_EQ(theFilterDialog.engine.stageCount, 0);
        EXPECT_EQ(theFilterDialog.callbackMode, 0);
    }
    EXPECT_EQ(Dispatch(kLastFilterExistsCode), 0);
}

TEST_F(FilterProtocolTest, IdleWorkIsSuspendedWhileTheDialogRuns) {
    // calls is static so that the captureless lambda can reach it. The flag goes 1 before the loop
    // and 0 after it.
    static std::vector<int32_t> calls;
    calls.clear();
    state.idleSuspend = [](int32_t flag) { calls.push_back(flag); };
    Dispatch(1);
    EXPECT_EQ(calls, (std::vector<int32_t>{1, 0}));
}

}  // namespace
