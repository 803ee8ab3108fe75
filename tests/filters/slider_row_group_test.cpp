/*
 * Tests CSliderGroup, which binds row views and keeps each row's value, track bar and edit box in
 * step. The views here are FakeRow doubles that record the label, enabled and shown state, track
 * range and position, and edit text. Each test binds rows with AddRow and configures them with
 * SetupRow, which fills rows in binding order. It then drives changes through SetValue, or by
 * changing a fake's fields and calling OnControlNotify as a real control would. The checks cover
 * decimals by flag, reversed ranges, spin steps, edit parsing, unconfigured rows, linked rows,
 * re-entrant notifications and redraw visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/slider_row_group.h"
#include "tests/filters/fake_slider_row.h"

namespace {

// One formatting case: the decimal flags and row range, the value set afterwards, the track
// maximum and position that must follow, and the edit text expected.
struct FormatCase {
    uint32_t flags;
    double minimum, maximum, value;
    int32_t trackMax, track;
    const char* text;
};

TEST(SliderRowGroup, DecimalsFollowTheFlagsInRangeTrackAndText) {
    // The track counts steps of the shown decimal from the minimum. Range 1..5 in hundredths gives
    // (5-1)*100 = 400, and 3.5 sits at (3.5-1)*100 = 250. For a whole row on -10..10, 3.9 gives
    // 13.9 on the track, which truncates to 13.
    const FormatCase cases[] = {
        {kSliderHundredths, 1, 5, 3.5, 400, 250, "3.50"},
        {kSliderTenths, 0, 10, 2.5, 100, 25, "2.5"},
        {kSliderHundredths | kSliderTenths, 0, 1, 0.25, 100, 25, "0.25"},  // hundredths win
        {0, -10, 10, 3.9, 20, 13, "3"},                                     // whole rows truncate
        {0, 10, 100, 80, 90, 70, "80"},
    };
    for (const FormatCase& c : cases) {
        CSliderGroup group;
        FakeRow row;
        group.AddRow(&row);
        // The default is the range minimum, so the value under test arrives only through SetValue.
        group.SetupRow("品質(&Q)", c.minimum, c.maximum, c.minimum, 1, c.flags);
        EXPECT_EQ(row.label, "品質(&Q)");
        EXPECT_TRUE(row.enabled);
        EXPECT_EQ(row.trackMax, c.trackMax) << c.flags;
        // Both update bits are set so the track position and the edit text are refreshed together.
        group.SetValue(0, c.value, kUpdateTrackBar | kUpdateEdit);
        EXPECT_EQ(row.track, c.track) << c.flags;
        EXPECT_EQ(row.edit, c.text) << c.flags;
    }
}

TEST(SliderRowGroup, TrackPositionReadsBackInUserUnits) {
    CSliderGroup group;
    FakeRow row;
    group.AddRow(&row);
    // The fifth argument scales like a value, so 0.5 in hundredths becomes a track page of 50.
    group.SetupRow(nullptr, 1, 5, 1, 0.5, kSliderHundredths);
    EXPECT_EQ(row.trackPage, 50);
    // Moving the fake's thumb to 250 and reporting it reads back as 1 + 250/100 = 3.5. A return of
    // 1 means the group handled the notification.
    row.track = 250;
    EXPECT_EQ(group.OnControlNotify(&row, SliderPart::kTrackBar, 5), 1);
    EXPECT_DOUBLE_EQ(group.GetValue(0), 3.5);
    EXPECT_EQ(row.edit, "3.50") << "the edit box follows the track bar";
}

TEST(SliderRowGroup, SetupSwapsAReversedRangeAndClampsTheDefault) {
    CSliderGroup group;
    FakeRow row;
    group.AddRow(&row);
    // The minimum and maximum arrive swapped, and the default of 500 lies outside the range.
    // SetupRow stores 10..100 and clamps the default to 100.
    group.SetupRow(nullptr, 100, 10, 500, 10, 0);
    EXPECT_DOUBLE_EQ(group.RowAt(0).minimum, 10);
    EXPECT_DOUBLE_EQ(group.RowAt(0).maximum, 100);
    EXPECT_DOUBLE_EQ(group.GetValue(0), 100);
    EXPECT_EQ(row.edit, "100");
}

// One spin case: the decimal flags, the starting value in a 0..10 row, the scroll code sent and
// the value expected afterwards.
struct SpinCase {
    uint32_t flags;
    double start;
    int32_t code;
    double expected;
};

TEST(SliderRowGroup, SpinStepsByOneUnitOfTheShownDecimalAndStopsAtTheEnds) {
    const SpinCase cases[] = {
        {0, 5, kSpinLineUp, 6},
        {0, 5, kSpinLineDown, 4},
        {kSliderTenths, 5, kSpinLineUp, 5.1},
        {kSliderHundredths, 5, kSpinLineDown, 4.99},
        {0, 10, kSpinLineUp, 10},   // at the maximum it stays there
        {0, 0, kSpinLineDown, 0},
        {0, 5, 4, 5},               // other scroll codes keep the value
    };
    for (const SpinCase& c : cases) {
        CSliderGroup group;
        FakeRow row;
        group.AddRow(&row);
        group.SetupRow(nullptr, 0, 10, c.start, 1, c.flags);
        group.OnControlNotify(&row, SliderPart::kSpin, c.code);
        // EXPECT_NEAR is used because results such as 5.1 and 4.99 have no exact binary form.
        EXPECT_NEAR(group.GetValue(0), c.expected, 1e-9) << c.flags << " " << c.start << " " << c.code;
    }
}

TEST(SliderRowGroup, TypedTextBeyondTheRangeMovesTheTrackToItsEndAndStaysAsTyped) {
    CSliderGroup group;
    FakeRow row;
    group.AddRow(&row);
    group.SetupRow(nullptr, 1, 8192, 512, 1, 0);
    // The count is taken after SetupRow, because setup itself writes the edit text.
    const int32_t writes = row.editWrites;
    row.edit = "99999";
    // Over range 1..8192 the track's maximum is 8191. A typed 99999 pins the thumb there and
    // clamps the value to 8192, while the text the user typed is not written back.
    group.OnControlNotify(&row, SliderPart::kEdit, kEditChangedCode);
    EXPECT_EQ(row.track, 8191);
    EXPECT_EQ(row.edit, "99999");
    EXPECT_EQ(row.editWrites, writes) << "the typed text is not rewritten";
    EXPECT_DOUBLE_EQ(group.GetValue(0), 8192);
}

// One parse case: the decimal flags, the edit text and the number read from it in a -100..100 row.
struct ParseCase {
    uint32_t flags;
    const char* text;
    double expected;
};

// Leading blanks and a plus sign are accepted and trailing junk is ignored. Text that is not a
// number, including "nan", reads as 0. Whole rows truncate "3.9" to 3, but tenths rows keep "2.75"
// unrounded. An overflowing number clamps to the maximum of 100.
TEST(SliderRowGroup, EditTextIsReadAsANumberLikeTheRuntimeParsers) {
    const ParseCase cases[] = {
        {0, "  42abc", 42},   {0, "3.9", 3},       {0, "abc", 0},      {0, "-7", -7},
        {kSliderTenths, "2.75", 2.75},              {kSliderTenths, " +1.5x", 1.5},
        {kSliderTenths, "nan", 0},                  {0, "99999999999999999999999", 100},
    };
    for (const ParseCase& c : cases) {
        CSliderGroup group;
        FakeRow row;
        group.AddRow(&row);
        group.SetupRow(nullptr, -100, 100, 0, 1, c.flags);
        row.edit = c.text;
        EXPECT_DOUBLE_EQ(group.GetEditValue(0), c.expected) << c.text;
    }
}

TEST(SliderRowGroup, RowsNotConfiguredAnswerZeroAndStayDisabledAndEmpty) {
    CSliderGroup group;
    FakeRow a, b;
    group.AddRow(&a);
    group.AddRow(&b);
    EXPECT_FALSE(b.enabled);
    // AddRow empties the edit of every row it binds and leaves the row disabled until it is
    // configured.
    EXPECT_EQ(b.edit, "");
    // Only the first bound row is configured, so row b stays unconfigured for the rest of the
    // test.
    group.SetupRow(nullptr, 0, 10, 7, 1, 0);
    EXPECT_EQ(group.ConfiguredCount(), 1);
    EXPECT_EQ(group.GetValue(1), 0);
    // Indices past the bound rows, or negative, answer 0 just as an unconfigured row does.
    EXPECT_EQ(group.GetValue(16), 0);
    EXPECT_EQ(group.GetValue(-1), 0);
    // FindRow only resolves configured rows, so a notification from b is not handled and returns
    // 0.
    EXPECT_EQ(group.OnControlNotify(&b, SliderPart::kEdit, kEditChangedCode), 0);
    EXPECT_EQ(group.FindRow(&b), -1);
    group.SetValue(1, 5, kUpdateEdit);
    EXPECT_EQ(b.edit, "");
}

TEST(SliderRowGroup, BindsAtMostSixteenRows) {
    CSliderGroup group;
    std::vector<FakeRow> rows(17);
    for (FakeRow& row : rows) group.AddRow(&row);
    EXPECT_EQ(group.BoundCount(), 16);
    // Rows bound by AddRow have their edit emptied. The seventeenth keeps the fake's starting
    // text, which shows it was never bound.
    EXPECT_EQ(rows[16].edit, "untouched");
    // Seventeen SetupRow calls configure only the sixteen bound rows.
    for (int i = 0; i < 17; ++i) group.SetupRow(nullptr, 0, 1, 0, 1, 0);
    EXPECT_EQ(group.ConfiguredCount(), 16);
}

// One link case: each row's link word, the mask passed to SetLinkMask, the defaults, row B's
// range, the value typed into row A and the value row B must end with.
struct LinkCase {
    uint32_t linkWordA, linkWordB, mask;
    double defaultA, defaultB, minB, maxB;
    double setA;
    double expectedB;
};

TEST(SliderRowGroup, LinkedRowsFollowBySameValueOrInProportion) {
    // Following happens only when both words match and the mask admits them. Proportional rows
    // scale by the ratio of the defaults: 80 * 50 / 100 = 40, and 800 * 300 / 400 = 600. A changed
    // row whose default is 0 gives no ratio, so B keeps its default. A same-value follower is
    // still clamped to its own range, as in 30 becoming 20.
    const LinkCase cases[] = {
        {0x101, 0x101, 0x1, 5, 5, 0, 100, 30, 30},        // same value
        {0x101, 0x101, 0x1, 5, 5, 0, 20, 30, 20},         // clamped to its own range
        {0x101, 0x101, 0x0, 5, 5, 0, 100, 30, 5},         // mask off: independent
        {0x101, 0x102, 0x3, 5, 5, 0, 100, 30, 5},         // link words differ
        {0x201, 0x201, 0x1, 100, 50, 0, 200, 80, 40},     // proportional
        {0x201, 0x201, 0x1, 400, 300, 1, 8192, 800, 600}, // resize keeps 4:3
        {0x201, 0x201, 0x1, 0, 50, 0, 200, 80, 50},       // changed default 0: no ratio
        {0, 0, 0xFFFF, 5, 5, 0, 100, 30, 5},              // not linked
    };
    for (const LinkCase& c : cases) {
        CSliderGroup group;
        FakeRow a, b;
        group.AddRow(&a);
        group.AddRow(&b);
        group.SetupRow(nullptr, 0, 1000, c.defaultA, 1, c.linkWordA);
        group.SetupRow(nullptr, c.minB, c.maxB, c.defaultB, 1, c.linkWordB);
        group.SetLinkMask(c.mask);
        // The typed value is written as integer text and reported as an edit change, the same path
        // a user's typing takes.
        a.edit = std::to_string(static_cast<int>(c.setA));
        group.OnControlNotify(&a, SliderPart::kEdit, kEditChangedCode);
        EXPECT_DOUBLE_EQ(group.GetValue(1), c.expectedB) << std::hex << c.linkWordA << " " << c.mask;
        // The follower's edit is rewritten in whole-number form, so its text matches its new
        // value.
        EXPECT_EQ(b.edit, CSliderGroup::FormatValue("%d", c.expectedB));
    }
}

TEST(SliderRowGroup, EchoedNotificationsWhileBusyAreIgnored) {
    // A view that, like a real edit box, reports its own text change back.
    class EchoRow : public FakeRow {
    public:
        // The group the echo is sent back to. It must be set before AddRow, because binding
        // already writes the edit.
        CSliderGroup* group = nullptr;
        int32_t echoes = 0;
        void SetEditText(const std::string& text) override {
            FakeRow::SetEditText(text);
            // A return of 0 means the group was busy with its own update and ignored the echo.
            if (group->OnControlNotify(this, SliderPart::kEdit, kEditChangedCode) == 0) ++echoes;
        }
    };
    CSliderGroup group;
    EchoRow row;
    row.group = &group;
    group.AddRow(&row);
    group.SetupRow(nullptr, 0, 100, 10, 1, 0);
    row.track = 40;
    EXPECT_EQ(group.OnControlNotify(&row, SliderPart::kTrackBar, 0), 1);
    EXPECT_EQ(row.edit, "40");
    // Each of the three writes — the clear in AddRow, the default from SetupRow and the text
    // following the track — came back while the group was busy. None of them changed the value.
    EXPECT_EQ(row.echoes, 3) << "clearing, setup and the track move each raised one ignored echo";
    EXPECT_DOUBLE_EQ(group.GetValue(0), 40);
}

TEST(SliderRowGroup, RedrawOnHidesDisabledRowsUnlessShowAllAndZeroesTheirTrack) {
    CSliderGroup group;
    FakeRow a, b, c;
    group.AddRow(&a);
    group.AddRow(&b);
    group.AddRow(&c);
    group.SetupRow(nullptr, 0, 10, 5, 1, 0);
    group.SetupRow(nullptr, 0, 10, 5, 1, 0);
    group.EnableRow(1, false);
    // Turning drawing off stops every row from painting. The show-all flag does not matter while
    // drawing is off.
    group.SetRedraw(false, true);
    EXPECT_FALSE(a.drawing);
    // Turning drawing back on without show-all shows only configured, enabled rows. A disabled
    // configured row is hidden with its thumb at 0, and a never-configured row keeps the fake's
    // -1.
    group.SetRedraw(true, false);
    EXPECT_TRUE(a.drawing && a.shown);
    EXPECT_FALSE(b.shown);
    EXPECT_EQ(b.track, 0) << "a disabled configured row's track bar goes to 0";
    EXPECT_FALSE(c.shown);
    EXPECT_EQ(c.track, -1) << "a row never configured is left alone";
    group.SetRedraw(true, true);
    EXPECT_TRUE(b.shown && c.shown);
}

}  // namespace
