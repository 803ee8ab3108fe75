/*
 * Tests the selection tools: how the active selection is chosen among the working mask, the
 * committed mask and a mask built from the context's rectangle, and how add, subtract, clear,
 * undo, morph, invert, filter merge and opacity act on those masks. Also covered are the option
 * bar's enable rules and layouts, tolerance and number parsing, nudging and snapping of
 * rectangles, and outline regions. The snapshot helpers turn a SelectionTools into comparable
 * per-mask states (rectangle, coverage bytes, outline). The two allocation-failure tests use them
 * to show that a refused allocation leaves every mask and the image as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "app/image_memory.h"
#include "app/option_bar_layout.h"
#include "app/selection_tools.h"
#include "imagelib/pixel_runs.h"
#include "resources/command_ids.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/pixel_at.h"
#include "tests/support/same_block.h"
#include "tests/support/temp_folder.h"

namespace {

// Counts pixels with any nonzero coverage, so a feathered edge pixel of 63 counts the same as a
// full 255 one; it measures extent, not weight.
int32_t Covered(const CSelectionMask& mask) {
    int32_t n = 0;
    for (int64_t i = 0; i < mask.GetSize(); ++i) n += mask.Coverage()[i] != 0;
    return n;
}

// Every context in these tests carries the same trailing 40, 40 values that the masks' FromRegion
// calls use for their size.
SelectionContext RectangleTool(ImageRect rect) { return {kIdToolRectangle, rect, 40, 40}; }

// GetSelectionMask returns a reference to either the working or the committed mask. The flag
// `made` is true only when the call itself built the working mask from the rectangle.
TEST(SelectionTools, ActiveSelectionDecisionTable) {
    SelectionTools tools;
    bool made = true;
    // Nothing at all: the (empty) committed selection.
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({}), false, &made), &tools.committed);
    EXPECT_FALSE(made);
    // A plain rectangle counts, but not when only shapes are asked for.
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({2, 2, 10, 10}), true, &made), &tools.committed);
    EXPECT_FALSE(made);
    // Right and bottom are exclusive: {2, 2, 10, 10} is 8 by 8, which gives 64 pixels.
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({2, 2, 10, 10}), false, &made), &tools.working);
    EXPECT_TRUE(made);
    EXPECT_EQ(Covered(tools.working), 64);
    // With coverage, the working selection wins whatever the tool.
    EXPECT_EQ(&tools.GetSelectionMask({kIdToolLasso, {}, 40, 40}, true, &made), &tools.working);
    EXPECT_FALSE(made);
    // Cleared so that the following cases reach the rectangle rules instead of the
    // working-coverage rule.
    tools.working.Clear();
    // Other tools ignore the rectangle.
    EXPECT_EQ(&tools.GetSelectionMask({kIdToolPolygon, {2, 2, 10, 10}, 40, 40}, false, &made), &tools.committed);
    // With a shape set, the rectangle is built into the working mask even when only shapes are
    // asked for.
    tools.shape = kShapeStar;
    EXPECT_EQ(&tools.GetSelectionMask(RectangleTool({2, 2, 10, 10}), true, &made), &tools.working);
    EXPECT_TRUE(made);
}

TEST(SelectionTools, AddWithAStarSubtractClearAndUndo) {
    SelectionTools tools;
    tools.shape = kShapeStar;
    bool rectangleUsed = false;
    // Adding (subtract false) a star over an empty committed selection uses the rectangle and
    // leaves the working mask empty. The undo copy stays empty because the committed selection was
    // empty before.
    ASSERT_TRUE(tools.MergeIntoCommitted(RectangleTool({0, 0, 21, 21}), false, &rectangleUsed));
    EXPECT_TRUE(rectangleUsed);
    EXPECT_FALSE(tools.working.HasCoverage());
    const int32_t star = Covered(tools.committed);
    EXPECT_GT(star, 80);
    EXPECT_LT(star, 300);  // a star, not the 441 pixels of the rectangle
    // The corner lies outside the star, and the centre is fully covered.
    EXPECT_EQ(*tools.committed.CoverageAt(0, 0), 0);
    EXPECT_EQ(*tools.committed.CoverageAt(10, 10), 255);
    EXPECT_FALSE(tools.undoCopy.HasCoverage());

    tools.shape = kShapeRectangle;
    // Subtracting the column x 0..10 over the full height cuts off the star's left part. The undo
    // copy now holds the whole star.
    ASSERT_TRUE(tools.MergeIntoCommitted(RectangleTool({0, 0, 10, 40}), true, &rectangleUsed));
    const int32_t afterSubtract = Covered(tools.committed);
    EXPECT_LT(afterSubtract, star);
    EXPECT_EQ(Covered(tools.undoCopy), star);

    // UndoCommitted swaps the committed selection with its undo copy. The first call gives back
    // the star, and the second brings back the subtraction.
    tools.UndoCommitted();
    EXPECT_EQ(Covered(tools.committed), star);
    tools.UndoCommitted();
    EXPECT_EQ(Covered(tools.committed), afterSubtract);

    ASSERT_TRUE(tools.ClearCommitted());
    EXPECT_FALSE(tools.committed.HasCoverage());
    // A second clear finds nothing, returns false and leaves the undo copy alone. That is why the
    // undo after it still returns afterSubtract.
    EXPECT_FALSE(tools.ClearCommitted());
    tools.UndoCommitted();
    EXPECT_EQ(Covered(tools.committed), afterSubtract);
    // Nothing to add: nothing changes.
    EXPECT_FALSE(tools.MergeIntoCommitted({kIdToolPolygon, {}, 40, 40}, false, &rectangleUsed));
}

TEST(SelectionTools, OptionButtonsAndMenuRules) {
    // Add is off for grow-cut. Subtract is on only when the third argument is true and the tool is
    // not grow-cut.
    EXPECT_TRUE(OptionButtonEnabled(kIdOptionAdd, kIdToolRectangle, false));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionAdd, kIdToolGrowCut, true));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionSubtract, kIdToolRectangle, false));
    EXPECT_TRUE(OptionButtonEnabled(kIdOptionSubtract, kIdToolRectangle, true));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionSubtract, kIdToolGrowCut, true));
    EXPECT_FALSE(OptionButtonEnabled(kIdOptionClear, kIdToolLasso, false));
    EXPECT_TRUE(OptionButtonEnabled(kIdOptionUndo, kIdToolLasso, false));

    SelectionTools tools;
    // For the rectangle tool, a non-empty rectangle enables the command only when the second
    // argument is true. The polygon tool ignores the rectangle and is enabled once the committed
    // mask is allocated.
    EXPECT_FALSE(tools.SelectionCommandEnabled(RectangleTool({}), true));
    EXPECT_TRUE(tools.SelectionCommandEnabled(RectangleTool({1, 1, 3, 3}), true));
    EXPECT_FALSE(tools.SelectionCommandEnabled(RectangleTool({1, 1, 3, 3}), false));
    EXPECT_FALSE(tools.SelectionCommandEnabled({kIdToolPolygon, {1, 1, 3, 3}, 40, 40}, true));
    // Allocating a 2 by 2 committed mask is enough to give the committed selection coverage for
    // the polygon case below.
    ASSERT_TRUE(tools.committed.AllocFor({0, 0, 2, 2}));
    EXPECT_TRUE(tools.SelectionCommandEnabled({kIdToolPolygon, {}, 40, 40}, true));
    EXPECT_FALSE(tools.SelectionCommandEnabled({kIdToolText, {}, 40, 40}, true));
    EXPECT_FALSE(tools.SelectionCommandEnabled({kIdToolEraser, {}, 40, 40}, true));
}

TEST(SelectionTools, LayoutsOfTheOptionBar) {
    // Layout sizes include gap slots. Every other slot must resolve to a control through
    // FindOptionControl, and there are 20 controls in all.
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
    // The tolerance is read from the leading digits and clamped to 0..255: "300" gives 255, "40x"
    // gives 40, and negatives or non-numbers give 0.
    EXPECT_EQ(ToleranceFromText("300"), 255);
    EXPECT_EQ(ToleranceFromText("abc"), 0);
    EXPECT_EQ(ToleranceFromText("-4"), 0);
    EXPECT_EQ(ToleranceFromText("40x"), 40);
    EXPECT_EQ(LeadingNumber("-12"), -12);
    EXPECT_EQ(LeadingNumber(""), 0);
    // LeadingNumber saturates: an eleven-digit value gives INT32_MAX instead of wrapping.
    EXPECT_EQ(LeadingNumber("99999999999"), INT32_MAX);

    // A unit step is scaled by the grid: 1 becomes 16 on a 16 grid. With the flag set on grid 1 it
    // becomes 8, so -1 gives -8; unset on grid 1 it stays 1.
    EXPECT_EQ(NudgeStep(1, 0, 16, false), (ViewPoint{16, 0}));
    EXPECT_EQ(NudgeStep(0, -1, 1, true), (ViewPoint{0, -8}));
    EXPECT_EQ(NudgeStep(-1, 0, 1, false), (ViewPoint{-1, 0}));
    // With false the whole rectangle moves: left 16 becomes 32 and right 48 becomes 64. With true
    // only the bottom edge moves, from 48 to 64, and the top stays at 16.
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
    // An empty rectangle makes the command act on the working mask. Feathering with radius 1
    // lowers the inner edge pixel to 191 and gives the first outside pixel 63; inverting then
    // turns that 63 into 192.
    ASSERT_TRUE(tools.MorphActive(RectangleTool({}), 1, 0, &rectangleUsed));
    EXPECT_EQ(*tools.working.CoverageAt(7, 3), 191);
    EXPECT_EQ(*tools.working.CoverageAt(8, 3), 63);
    ASSERT_TRUE(tools.InvertActive(RectangleTool({}), &rectangleUsed));
    EXPECT_EQ(*tools.working.CoverageAt(8, 3), 192);

    // A filter result limited to a star: outside it the source stays.
    SelectionTools star;
    star.shape = kShapeStar;
    // The source is black and the result white. After the merge, only pixels inside the star keep
    // the result's white, and the corners take the source's 0.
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
    // Without a shape, pixel (20, 20) keeps the white result although it lies outside {0, 0, 5,
    // 5}.
    plain.MergeFilterResult(RectangleTool({0, 0, 5, 5}), source.get(), white.get());
    EXPECT_EQ(PixelAt(white.get(), 20, 20).red, 255);

    // Opacity from a rectangle: the temporary mask goes again.
    DibPtr alpha(plain.ActiveToAlpha(RectangleTool({1, 1, 3, 3}), white.get(), 0));
    ASSERT_TRUE(alpha);
    EXPECT_FALSE(plain.working.HasCoverage());
    EXPECT_EQ(PixelAt(alpha.get(), 1, 1).alpha, 255);
    EXPECT_EQ(PixelAt(alpha.get(), 3, 3).alpha, 0);
}

// A mask as the user meets it: rectangle, coverage bytes and outline.
struct MaskState {
    ImageRect rect;
    std::vector<uint8_t> coverage;
    std::vector<SelectionPoint> outline;
    bool operator==(const MaskState&) const = default;
};

MaskState StateOf(const CSelectionMask& mask) {
    // Any mask without coverage maps to the same empty state, whatever its rectangle or outline,
    // so cleared and never-used masks compare equal.
    if (!mask.HasCoverage()) return {};
    return {mask.Rect(), {mask.Coverage(), mask.Coverage() + mask.GetSize()}, mask.Outline()};
}

struct ToolsState {
    MaskState working, committed, undoCopy;
    bool operator==(const ToolsState&) const = default;
};

// gtest uses PrintTo to show failed comparisons. It prints the rectangle, a count of covered bytes
// and the number of outline points instead of every byte.
void PrintTo(const MaskState& mask, std::ostream* out) {
    int32_t covered = 0;
    for (const uint8_t v : mask.coverage) covered += v != 0;
    *out << "{" << mask.rect.left << ", " << mask.rect.top << ", " << mask.rect.right << ", " << mask.rect.bottom
         << "}, " << covered << " covered, " << mask.outline.size() << " outline points";
}

void PrintTo(const ToolsState& state, std::ostream* out) {
    *out << "working ";
    PrintTo(state.working, out);
    *out << "; committed ";
    PrintTo(state.committed, out);
    *out << "; undo copy ";
    PrintTo(state.undoCopy, out);
}

ToolsState StateOf(const SelectionTools& tools) {
    return {StateOf(tools.working), StateOf(tools.committed), StateOf(tools.undoCopy)};
}

// Two ellipses added one after the other: the committed selection, and the
// first alone as its undo copy; with lasso a working selection besides.
void TwoAddedEllipses(SelectionTools& tools, bool lasso) {
    tools.shape = kShapeEllipse;
    bool rectangleUsed = false;
    ASSERT_TRUE(tools.MergeIntoCommitted(RectangleTool({4, 4, 30, 24}), false, &rectangleUsed));
    ASSERT_TRUE(tools.MergeIntoCommitted(RectangleTool({10, 12, 36, 36}), false, &rectangleUsed));
    // Switching to the star afterwards makes the star cases below build a star from the context's
    // rectangle.
    tools.shape = kShapeStar;
    if (!lasso) return;
    // A lasso triangle is put into the working mask, and its outline is built so that the outline
    // becomes part of the compared state.
    ASSERT_TRUE(tools.working.FromRegion(OutlineRegion({{2, 30}, {20, 3}, {38, 25}}, {0, 0}, 100, {0, 0}), 40, 40));
    ASSERT_TRUE(tools.working.BuildOutline());
}

// A selection command meets every allocation it makes refused in turn, the
// image blocks and those of operator new (the outline's): up to the one
// that it gets through, each failure is told (a refused block counted, or
// std::bad_alloc thrown), the working and committed selections and the
// undo copy stay as they were, and Undo still gives back the selection
// before the command. Done at last, the command has told nothing.
TEST(SelectionTools, ACommandWithoutMemoryChangesNothingAndUndoGoesOnWorking) {
    TempFolder folder;
    // The star is written to a file in the temporary folder so that the "load" case has a mask to
    // read.
    const std::string maskFile = folder / "star.msk";
    {
        CSelectionMask star;
        ASSERT_TRUE(star.FromRegion(ShapeRegion({3, 5, 33, 31}, kShapeStar), 40, 40));
        ASSERT_TRUE(star.WriteMaskFile(maskFile.c_str()));
    }
    const SelectionContext lasso{kIdToolLasso, {}, 40, 40};
    const SelectionContext star = RectangleTool({6, 6, 26, 30});
    const auto invert = [](const SelectionContext& context) {
        return [context](SelectionTools& t, bool* used) { return t.InvertActive(context, used); };
    };
    const auto morph = [](const SelectionContext& context, int32_t mode) {
        // Every morph case uses radius 3, and the mode picks feather, smooth, expand or shrink, as
        // the case names show.
        return [context, mode](SelectionTools& t, bool* used) { return t.MorphActive(context, 3, mode, used); };
    };
    const struct {
        const char* name;
        std::function<bool(SelectionTools&, bool*)> command;
        bool lassoDrawn;        // a working selection before the command
        bool usesRectangle;     // the rectangle is to be forgotten once done
        bool changesCommitted;  // else the working selection
    } cases[] = {
        {"invert", invert(lasso), false, false, true},
        {"feather", morph(lasso, 0), false, false, true},
        {"smooth", morph(lasso, 1), false, false, true},
        {"expand", morph(lasso, 2), false, false, true},
        {"shrink", morph(lasso, 3), false, false, true},
        {"invert a star", invert(star), false, true, false},
        {"feather a star", morph(star, 0), false, true, false},
        {"smooth a star", morph(star, 1), false, true, false},
        {"expand a star", morph(star, 2), false, true, false},
        {"shrink a star", morph(star, 3), false, true, false},
        {"invert a lasso's", invert(lasso), true, false, false},
        {"shrink a lasso's", morph(lasso, 3), true, false, false},
        {"add a star", [&](SelectionTools& t, bool* used) { return t.MergeIntoCommitted(star, false, used); }, false,
         true, true},
        {"subtract a star", [&](SelectionTools& t, bool* used) { return t.MergeIntoCommitted(star, true, used); },
         false, true, true},
        {"clear", [](SelectionTools& t, bool*) { return t.ClearCommitted(); }, false, false, true},
        {"load", [&](SelectionTools& t, bool*) { return t.LoadCommitted(maskFile.c_str()); }, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionTools expected;
        ASSERT_NO_FATAL_FAILURE(TwoAddedEllipses(expected, c.lassoDrawn));
        bool rectangleUsed = false;
        // A run with no refused allocations gives `done`, the state every failing pass must
        // finally reach.
        ASSERT_TRUE(c.command(expected, &rectangleUsed));
        const ToolsState done = StateOf(expected);

        SelectionTools tools;
        ASSERT_NO_FATAL_FAILURE(TwoAddedEllipses(tools, c.lassoDrawn));
        const ToolsState before = StateOf(tools);
        ASSERT_FALSE(before.undoCopy.coverage.empty());
        // Each pass lets one more allocation through before refusing, until the command succeeds.
        // The 100-pass bound turns an endless loop into a failure.
        for (int32_t allowed = 0;; ++allowed) {
            SCOPED_TRACE(allowed);
            ASSERT_LT(allowed, 100) << "never done";
            // The watch reports refused image blocks through RanOut. Refusals by operator new are
            // seen instead as the caught std::bad_alloc.
            const ImageMemoryWatch memory;
            bool thrown = false;
            bool changed = false;
            rectangleUsed = false;
            {
                FailingAllocations failing(1, kFailEvery, allowed);
                try {
                    changed = c.command(tools, &rectangleUsed);
                } catch (const std::bad_alloc&) {
                    thrown = true;
                }
            }
            // A pass that succeeds must not have met any refusal, or it would have reported
            // success after running out.
            if (changed) {
                EXPECT_FALSE(memory.RanOut()) << "done, and told as not done";
                break;
            }
            EXPECT_TRUE(thrown || memory.RanOut()) << "untold";
            EXPECT_FALSE(rectangleUsed) << "the rectangle forgotten";
            const ToolsState after = StateOf(tools);
            EXPECT_EQ(after, before);
            // Once the state has diverged, every later pass would only report the same difference.
            if (after != before) break;  // the rest would only repeat it
            // Two undos swap to the undo copy and back, which leaves the tools exactly at `before`
            // for the next pass.
            tools.UndoCommitted();
            EXPECT_EQ(StateOf(tools.committed), before.undoCopy);
            tools.UndoCommitted();
        }
        // After the loop, rectangleUsed holds what the successful pass reported.
        EXPECT_EQ(rectangleUsed, c.usesRectangle);
        EXPECT_EQ(StateOf(tools), done);
        // Undo gives back the selection before the command.
        tools.UndoCommitted();
        // When the command changed the committed selection, undo returns the committed selection
        // from before it. Otherwise undo swaps to the undo copy, the first ellipse alone.
        EXPECT_EQ(StateOf(tools.committed), c.changesCommitted ? before.committed : before.undoCopy);
    }
}

// The rectangle's mask that finds no memory stands for no other selection:
// the commands that would have used it tell the want of memory and change
// nothing, rather than fill, filter or make transparent through the
// committed selection.
TEST(SelectionTools, ARectangleWhoseMaskFindsNoMemoryStandsForNoOtherSelection) {
    const SelectionContext star = RectangleTool({6, 6, 26, 30});
    DibPtr source(DibCreate(40, 40, 32, kDibCreateFillZero));
    const struct {
        const char* name;
        std::function<void(SelectionTools&, PackedDib*)> command;
    } cases[] = {
        {"filter merge", [&](SelectionTools& t, PackedDib* image) { t.MergeFilterResult(star, source.get(), image); }},
        {"to opacity", [&](SelectionTools& t, PackedDib* image) { DibPtr(t.ActiveToAlpha(star, image, 1)); }},
        {"fill",
         [&](SelectionTools& t, PackedDib*) {
             bool made = false;
             // This check is reached only if GetSelectionMask returns. The expected throw means it
             // must fail first, not hand back the committed selection.
             EXPECT_EQ(&t.GetSelectionMask(star, false, &made), &t.working) << "painted another selection";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionTools tools;
        ASSERT_NO_FATAL_FAILURE(TwoAddedEllipses(tools, false));
        const ToolsState before = StateOf(tools);
        DibPtr image(DibCreate(40, 40, 32, kDibCreateFillWhite));
        DibPtr unchanged(DibDuplicate(image.get(), 0));
        {
            // Only image blocks are refused here, so each command must throw std::bad_alloc
            // without falling back to the committed selection.
            const FailingAllocations failing(1, kFailImageBlocks);
            EXPECT_THROW(c.command(tools, image.get()), std::bad_alloc);
        }
        EXPECT_EQ(StateOf(tools), before);
        // The image's bytes are compared with the copy made before, so no pixel was filled,
        // filtered or made transparent.
        EXPECT_TRUE(SameBlock(image.get(), unchanged.get()));
    }
}

}  // namespace
