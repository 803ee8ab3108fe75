#include <gtest/gtest.h>

#include <cstring>

#include "app/option_bar_layout.h"
#include "app/selection_tools.h"
#include "imagelib/pixel_runs.h"
#include "resources/command_ids.h"
#include "tests/support/pixel_at.h"

namespace {

int32_t Covered(const CSelectionMask& mask) {
    int32_t n = 0;
    for (int64_t i = 0; i < mask.GetSize(); ++i) n += mask.Coverage()[i] != 0;
    return n;
}

SelectionContext RectangleTool(ImageRect rect) { return {kIdToolRectangle, rect, 40, 40}; }

TEST(SelectionTools, ActiveSelectionDecisionTable) {
    SelectionTools tools;
    bool made = true;
    // Nothing at all: the (empty) committed selection.
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({}), false, &made), &tools.committed);
    EXPECT_FALSE(made);
    // A plain rectangle counts, but not when only shapes are asked for.
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({2, 2, 10, 10}), true, &made), &tools.committed);
    EXPECT_FALSE(made);
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({2, 2, 10, 10}), false, &made), &tools.working);
    EXPECT_TRUE(made);
    EXPECT_EQ(Covered(tools.working), 64);
    // With coverage, the working selection wins whatever the tool.
    EXPECT_EQ(&tools.GetSelectionMask({kIdToolLasso, {}, 40, 40}, true, &made), &tools.working);
    EXPECT_FALSE(made);
    tools.working.Clear();
    // Other tools ignore the rectangle.
    EXPECT_EQ(&tools.GetSelectionMask({kIdToolPolygon, {2, 2, 10, 10}, 40, 40}, false, &made), &tools.committed);
    tools.shape = kShapeStar;
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({2, 2, 10, 10}), true, &made), &tools.working);
    EXPECT_TRUE(made);
}

TEST(SelectionTools, AddWithAStarSubtractClearAndUndo) {
    SelectionTools tools;
    tools.shape = kShapeStar;
    bool rectangleUsed = false;
    ASSERT_TRUE(tools.MergeIntoCommitted(RectangleTool({0, 0, 21, 21}), false, &rectangleUsed));
    EXPECT_TRUE(rectangleUsed);
    EXPECT_FALSE(tools.working.HasCoverage());
    const int32_t star = Covered(tools.committed);
    EXPECT_GT(star, 80);
    EXPECT_LT(star, 300);  // a star, not the 441 pixels of the rectangle
    EXPECT_EQ(*tools.committed.CoverageAt(0, 0), 0);
    EXPECT_EQ(*tools.committed.CoverageAt(10, 10), 255);
    EXPECT_FALSE(tools.undoCopy.HasCoverage());

    tools.shape = kShapeRectangle;
    ASSERT_TRUE(tools.MergeIntoCommitted(RectangleTool({0, 0, 10, 40}), true, &rectangleUsed));
    const int32_t afterSubtract = Covered(tools.committed);
    EXPECT_LT(afterSubtract, star);
    EXPECT_EQ(Covered(tools.undoCopy), star);

    tools.UndoCommitted();
    EXPECT_EQ(Covered(tools.committed), star);
    tools.UndoCommitted();
    EXPECT_EQ(Covered(tools.committed), afterSubtract);

    ASSERT_TRUE(tools.ClearCommitted());
    EXPECT_FALSE(tools.committed.HasCoverage());
    EXPECT_FALSE(tools.ClearCommitted());
    tools.UndoCommitted();
    EXPECT_EQ(Covered(tools.committed), afterSubtract);
    // Nothing to add: nothing changes.
    EXPECT_FALSE(tools.MergeIntoCommitted({kIdToolPolygon, {}, 40, 40}, false, &rectangleUsed));
}

TEST(SelectionTools, OptionButtonsAndMenuRules) {
    EXPECT_TRUE(OptionButtonEnabled(kIdOptionAdd, kIdToolRectangle, false));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionAdd, kIdToolGrowCut, true));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionSubtract, kIdToolRectangle, false));
    EXPECT_TRUE(OptionButtonEnabled(kIdOptionSubtract, kIdToolRectangle, true));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionSubtract, kIdToolGrowCut, true));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionClear, kIdToolLasso, false));
    EXPECT_TRUE(OptionButtonEnabled(kIdOptionUndo, kIdToolLasso, false));

    SelectionTools tools;
    EXPECT_FALSE(tools.SelectionCommandEnabled(RectangleTool({}), true));
    EXPECT_TRUE(tools.SelectionCommandEnabled(RectangleTool({1, 1, 3, 3}), true));
    EXPECT_FALSE(tools.SelectionCommandEnabled(RectangleTool({1, 1, 3, 3}), false));
    EXPECT_FALSE(tools.SelectionCommandEnabled({kIdToolPolygon, {1, 1, 3, 3}, 40, 40}, true));
    ASSERT_TRUE(tools.committed.AllocFor({0, 0, 2, 2}));
    EXPECT_TRUE(tools.SelectionCommandEnabled({kIdToolPolygon, {}, 40, 40}, true));
    EXPECT_FALSE(tools.SelectionCommandEnabled({kIdToolText, {}, 40, 40}, true));
    EXPECT_FALSE(tools.SelectionCommandEnabled({kIdToolEraser, {}, 40, 40}, true));
}

TEST(SelectionTools, LayoutsOfTheOptionBar) {
    EXPECT_EQ(OptionLayout(kIdToolRectangle).size(), 17u);
    EXPECT_EQ(OptionLayout(kIdToolPolygon).size(), 7u);
    EXPECT_EQ(OptionLayout(kIdToolLasso).size(), 7u);
    EXPECT_EQ(OptionLayout(kIdToolSimilarColour).size(), 11u);
    EXPECT_EQ(OptionLayout(kIdToolGrowCut).size(), 4u);
    EXPECT_EQ(OptionLayout(kIdToolText).size(), 10u);
    EXPECT_TRUE(OptionLayout(kIdToolBrush).empty());
    EXPECT_TRUE(OptionLayout(kIdToolEraser).empty());
    for (int32_t tool : kToolIds) {
        for (int32_t slot : OptionLayout(tool)) {
            if (slot != kOptionGap) {
                EXPECT_NE(FindOptionControl(slot), nullptr) << slot;
            }
        }
    }
    EXPECT_EQ(OptionControls().size(), 20u);
}

TEST(SelectionTools, ToleranceTextNudgingAndNumbers) {
    EXPECT_EQ(ToleranceFromText("300"), 255);
    EXPECT_EQ(ToleranceFromText("abc"), 0);
    EXPECT_EQ(ToleranceFromText("-4"), 0);
    EXPECT_EQ(ToleranceFromText("40x"), 40);
    EXPECT_EQ(LeadingNumber("-12"), -12);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("99999999999"), INT32_MAX);

    EXPECT_EQ(NudgeStep(1, 0, 16, false), (ViewPoint{16, 0}));
    EXPECT_EQ(NudgeStep(0, -1, 1, true), (ViewPoint{0, -8}));
    EXPECT_EQ(NudgeStep(-1, 0, 1, false), (ViewPoint{-1, 0}));
    EXPECT_EQ(NudgeRect({16, 16, 48, 48}, {16, 0}, false), (ImageRect{32, 16, 64, 48}));
    EXPECT_EQ(NudgeRect({16, 16, 48, 48}, {0, 16}, true), (ImageRect{16, 16, 48, 64}));
    // The corners stay on the grid after snapping.
    const ImageRect moved = SnapSelectionRect(NudgeRect({16, 16, 48, 48}, NudgeStep(1, 1, 16, false), false), 16);
    EXPECT_EQ(moved, (ImageRect{32, 32, 64, 64}));
}

TEST(SelectionTools, ClosedOutlinesAndBands) {
    CSelectionMask mask;
    // Two clicks: a one-pixel band, flat or steep.
    ASSERT_TRUE(mask.FromRegion(OutlineRegion({{2, 3}, {12, 5}}, {0, 0}, 100, {0, 0}), 20, 20));
    EXPECT_EQ(Covered(mask), 10);
    ASSERT_TRUE(mask.FromRegion(OutlineRegion({{4, 2}, {5, 12}}, {0, 0}, 100, {0, 0}), 20, 20));
    EXPECT_EQ(Covered(mask), 10);
    // Scroll, zoom and the layer offset.
    const SelectionRegion r = OutlineRegion({{10, 10}, {30, 10}, {30, 30}}, {100, 0}, 50, {5, 5});
    ASSERT_EQ(r.points.size(), 3u);
    EXPECT_EQ(r.points[0], (SelectionPoint{215, 15}));
}

TEST(SelectionTools, FeatherCommandAndFilterMergeThroughAStar) {
    SelectionTools tools;
    bool rectangleUsed = false;
    // Radius 0 changes nothing but the command still runs.
    ASSERT_TRUE(tools.MorphActive(RectangleTool({0, 0, 8, 8}), 0, 0, &rectangleUsed));
    EXPECT_TRUE(rectangleUsed);
    EXPECT_EQ(Covered(tools.working), 64);
    EXPECT_EQ(*tools.working.CoverageAt(7, 3), 255);
    ASSERT_TRUE(tools.MorphActive(RectangleTool({}), 1, 0, &rectangleUsed));
    EXPECT_EQ(*tools.working.CoverageAt(7, 3), 191);
    EXPECT_EQ(*tools.working.CoverageAt(8, 3), 63);
    ASSERT_TRUE(tools.InvertActive(RectangleTool({}), &rectangleUsed));
    EXPECT_EQ(*tools.working.CoverageAt(8, 3), 192);

    // A filter result limited to a star: outside it the source stays.
    SelectionTools star;
    star.shape = kShapeStar;
    DibPtr source(DibCreate(21, 21, 32, kDibCreateFillZero));
    DibPtr result(DibCreate(21, 21, 32, kDibCreateFillWhite));
    star.MergeFilterResult(RectangleTool({0, 0, 21, 21}), source.get(), result.get());
    EXPECT_FALSE(star.working.HasCoverage());  // the temporary mask is gone
    EXPECT_EQ(PixelAt(result.get(), 10, 10).red, 255);
    EXPECT_EQ(PixelAt(result.get(), 0, 0).red, 0);
    EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 0);
    // Shape 0: the filter's own rectangle is the only limit.
    SelectionTools plain;
    DibPtr white(DibCreate(21, 21, 32, kDibCreateFillWhite));
    plain.MergeFilterResult(RectangleTool({0, 0, 5, 5}), source.get(), white.get());
    EXPECT_EQ(PixelAt(white.get(), 20, 20).red, 255);

    // Opacity from a rectangle: the temporary mask goes again.
    DibPtr alpha(plain.ActiveToAlpha(RectangleTool({1, 1, 3, 3}), white.get(), 0));
    ASSERT_TRUE(alpha);
    EXPECT_FALSE(plain.working.HasCoverage());
    EXPECT_EQ(PixelAt(alpha.get(), 1, 1).alpha, 255);
    EXPECT_EQ(PixelAt(alpha.get(), 3, 3).alpha, 0);
}

}  // namespace
