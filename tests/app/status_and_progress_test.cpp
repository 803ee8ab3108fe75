#include <gtest/gtest.h>

#include "app/progress_marks.h"
#include "app/status_texts.h"

namespace {

TEST(StatusTexts, IndicatorsShowSizeDepthAndFileCount) {
    DibPtr image(DibCreate(3, 2, 8, kDibCreateFillZero));
    ASSERT_TRUE(image);
    EXPECT_EQ(IndicatorSizeText(image.get()), " 3 x 2");
    EXPECT_EQ(IndicatorBitCountText(image.get()), " 8 bit");
    EXPECT_EQ(IndicatorFileCountText(5), " 5 ﾌｧｲﾙ");
    EXPECT_EQ(IndicatorFileCountText(0), " 0 ﾌｧｲﾙ");
}

TEST(StatusTexts, EmptyWithoutImageOrList) {
    EXPECT_EQ(IndicatorSizeText(nullptr), "");
    EXPECT_EQ(IndicatorBitCountText(nullptr), "");
    EXPECT_EQ(IndicatorFileCountText(-1), "");
}

TEST(ProgressMarks, RowGrowsOneMarkAtATimeToThirty) {
    struct Case { int32_t total, steps, marks; };
    const Case cases[] = {
        {0, 1, 1},     // begin(0) behaves as begin(1)
        {60, 60, 30},
        {60, 1, 0},
        {10, 10, 10},  // fewer steps than marks: one mark per step
        {30, 30, 30},
        {1000, 1000, 30},
        {5, 50, 30},   // more steps than announced never exceed the row
    };
    for (const Case& c : cases) {
        ProgressMarks marks;
        marks.Begin(c.total);
        for (int32_t i = 0; i < c.steps; ++i) marks.Step();
        EXPECT_EQ(marks.Shown(), c.marks) << c.total << "/" << c.steps;
        EXPECT_EQ(marks.Text(), std::string(static_cast<size_t>(c.marks), 'O'));
    }
}

TEST(ProgressMarks, HugeTotalsDoNotOverflow) {
    ProgressMarks marks;
    marks.Begin(2000000000);
    for (int32_t i = 0; i < 1000; ++i) marks.Step();
    EXPECT_EQ(marks.Shown(), 0);
}

TEST(ProgressMarks, BeginStartsAnEmptyRow) {
    ProgressMarks marks;
    marks.Begin(1);
    EXPECT_TRUE(marks.Step());
    marks.Begin(60);
    EXPECT_EQ(marks.Text(), "");
    EXPECT_FALSE(marks.Step());
    EXPECT_TRUE(marks.Step());
}

}  // namespace
