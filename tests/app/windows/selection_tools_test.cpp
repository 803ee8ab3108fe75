/*
 * Drives the main window's selection tools with synthetic mouse, key and option-bar events. It
 * checks the document's selection rectangle, the working and committed masks, the option bar's
 * boxes and layouts, the Selection menu's commands and mask files, the grow-cut seeds and the
 * blinking outline. Each test starts the application, routes file and message dialogs to a
 * MaskDialogs object, and commits a 120 x 90 image filled with 0xFFFFFF, so counts such as 120 *
 * 90 follow from that size. The helpers hand each event straight to the view or to an option-bar
 * control, so its effect is in place when the next line checks it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/file_commands.h"
#include "app/option_bar_layout.h"
#include "app/save_path.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "imagelib/pixel_runs.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"
#include "resources/dialog_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/pixel_at.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Answers the file dialogs with fixed paths and every question with Yes.
class MaskDialogs : public DialogProvider {
public:
    // Records each wildcard so a test can check the filter the dialog was given, and returns
    // whatever path the test stored in openPath.
    std::optional<fs::path> OpenFile(const std::string&, const std::string& wildcard, const fs::path&) override {
        wildcards.push_back(wildcard);
        return openPath;
    }
    std::optional<fs::path> SaveFile(const std::string&, const std::string& wildcard, const fs::path&) override {
        wildcards.push_back(wildcard);
        return savePath;
    }
    std::optional<fs::path> PickFolder(const std::string&, const fs::path&) override { return std::nullopt; }
    std::optional<uint32_t> PickColour(uint32_t) override { return std::nullopt; }
    // Every question is answered Yes, so an overwrite prompt lets the save go ahead; the text is
    // kept so a test can count prompts and read failure messages.
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::kYes;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Unset by default, so the matching dialog returns no path.
    std::optional<fs::path> openPath;
    std::optional<fs::path> savePath;
    std::vector<std::string> messages;
    std::vector<std::string> wildcards;
};

// Counts pixels whose coverage is nonzero, whatever their partial value, so a feathered edge pixel
// counts the same as a fully covered one.
int32_t Covered(const CSelectionMask& mask) {
    int32_t n = 0;
    for (int64_t i = 0; i < mask.GetSize(); ++i) n += mask.Coverage()[i] != 0;
    return n;
}

class SelectionWindow : public MainFrameTest {
protected:
    void SetUp() override {
        // Without a display the toolkit never started, so every windowed test is skipped rather
        // than failed.
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_TRUE(TheApp().StartUp(std::nullopt));
        // The provider is set before any command runs, so no real dialog can open during a test.
        SetDialogProvider(&dialogs);
        Frame().SetSize(900, 650);
        Doc().CommitImage(MakeNewImage(120, 90, 0, 0xFFFFFF));
        // Runs pending toolkit events so the resize and the new image are handled before the first
        // synthetic event.
        PumpEvents(150);
    }
    SelectionTools& Tools() { return Frame().Selection().tools; }
    // The event is processed synchronously by the view's own handler, so the tool has acted when
    // this returns; ctrl sets the Control modifier.
    void Mouse(wxEventType type, int x, int y, bool ctrl = false) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_controlDown = ctrl;
        event.SetEventObject(&View());
        View().ProcessWindowEvent(event);
    }
    void Key(int code, bool shift = false) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_shiftDown = shift;
        event.SetEventObject(&View());
        View().ProcessWindowEvent(event);
    }
    // A press, a motion to the midpoint, one to the end and a release, so the position changes
    // between press and release and the tool sees a drag, not a click.
    void Drag(int x0, int y0, int x1, int y1) {
        Mouse(wxEVT_LEFT_DOWN, x0, y0);
        Mouse(wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2);
        Mouse(wxEVT_MOTION, x1, y1);
        Mouse(wxEVT_LEFT_UP, x1, y1);
    }
    // The polygon tool's corners (10, 10), (60, 10), (60, 50), not closed.
    void ClickTriangle() {
        // Each corner is a motion followed by a press, as a user moves and then clicks; the
        // outline stays open until a right click closes it.
        Mouse(wxEVT_LEFT_DOWN, 10, 10);
        Mouse(wxEVT_MOTION, 60, 10);
        Mouse(wxEVT_LEFT_DOWN, 60, 10);
        Mouse(wxEVT_MOTION, 60, 50);
        Mouse(wxEVT_LEFT_DOWN, 60, 50);
    }
    // A push button, list or box of the option bar, as the user works it.
    void Press(int32_t id) {
        // Sends a button event with the control's toolkit id, so the option bar's own handler runs
        // whichever kind of control id names.
        wxWindow* control = Frame().OptionBar()->Control(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, ToolkitId(id));
        event.SetEventObject(control);
        control->ProcessWindowEvent(event);
    }
    void PickShape(int32_t shape) {
        auto* list = dynamic_cast<wxChoice*>(Frame().OptionBar()->Control(kIdOptionShape));
        ASSERT_NE(list, nullptr);
        // The list's selection is set as well as the event's integer, so the handler sees the same
        // shape whichever one it reads.
        list->SetSelection(shape);
        wxCommandEvent event(wxEVT_CHOICE, list->GetId());
        event.SetEventObject(list);
        event.SetInt(shape);
        list->ProcessWindowEvent(event);
    }
    std::string Box(int32_t id) { return Frame().OptionBar()->GetText(id); }
    bool Enabled(int32_t id) { return Frame().QueryCommand(id).enabled; }

    MaskDialogs dialogs;
    TempFolder folder;
};

TEST_F(SelectionWindow, TheRectangleToolDragsNudgesAndAddsAStar) {
    // Dragging from (10, 12) to (50, 40) gives a rectangle whose right and bottom are the release
    // point, so the height box reads 40 - 12 = 28.
    Drag(10, 12, 50, 40);
    EXPECT_EQ(Doc().imageState.selectionRect, (ImageRect{10, 12, 50, 40}));
    EXPECT_EQ(Box(kIdOptionRectX), "10");
    EXPECT_EQ(Box(kIdOptionRectHeight), "28");
    // A click without dragging outside the rectangle keeps it.
    Mouse(wxEVT_LEFT_DOWN, 90, 80);
    Mouse(wxEVT_LEFT_UP, 90, 80);
    EXPECT_EQ(Doc().imageState.selectionRect, (ImageRect{10, 12, 50, 40}));
    // Moving it from inside.
    Drag(30, 25, 35, 27);
    // The drag moved by (+5, +2), so every edge shifts: 10 -> 15, 12 -> 14, 50 -> 55, 40 -> 42.
    EXPECT_EQ(Doc().imageState.selectionRect, (ImageRect{15, 14, 55, 42}));

    // An arrow key nudges the rectangle one pixel, left 15 -> 16, keeping its size.
    Key(WXK_RIGHT);
    EXPECT_EQ(Doc().imageState.selectionRect.left, 16);
    Key(WXK_DOWN, true);  // Shift sizes
    // With Shift, Down grows only the bottom edge, 42 -> 43, and the width box stays 56 - 16 = 40.
    EXPECT_EQ(Doc().imageState.selectionRect, (ImageRect{16, 14, 56, 43}));
    EXPECT_EQ(Box(kIdOptionRectWidth), "40");

    // Typing into the boxes moves the rectangle.
    auto* x = dynamic_cast<wxTextCtrl*>(Frame().OptionBar()->Control(kIdOptionRectX));
    ASSERT_NE(x, nullptr);
    // SetValue raises the text-change event, so the option bar's handler moves the rectangle
    // without any key press.
    x->SetValue("20");
    EXPECT_EQ(Doc().imageState.selectionRect.left, 20);

    // No committed mask exists yet, so saving a selection is greyed out.
    EXPECT_FALSE(Enabled(kIdSaveSelection));
    PickShape(kShapeStar);
    EXPECT_EQ(Tools().shape, kShapeStar);
    // Add turns the rectangle into a star-shaped mask merged into the committed selection and
    // empties the rectangle, which resets the boxes to 0.
    Press(kIdOptionAdd);
    EXPECT_TRUE(Tools().committed.HasCoverage());
    EXPECT_TRUE(Doc().imageState.selectionRect.IsEmpty());
    EXPECT_EQ(Box(kIdOptionRectX), "0");
    EXPECT_TRUE(Enabled(kIdSaveSelection));
    EXPECT_TRUE(Enabled(kIdInvertSelection));
    // The rectangle was 40 x 29 (16..56 by 14..43); a star inside it covers more than 100 pixels
    // but fewer than the whole rectangle, which tells it from a plain rectangle fill.
    const int32_t star = Covered(Tools().committed);
    EXPECT_GT(star, 100);
    EXPECT_LT(star, 40 * 29);

    // Right button clears the rectangle.
    Drag(5, 5, 20, 20);
    Mouse(wxEVT_RIGHT_DOWN, 8, 8);
    EXPECT_TRUE(Doc().imageState.selectionRect.IsEmpty());
}

TEST_F(SelectionWindow, GridStepSnapsAndNudgesByItsSize) {
    auto* grid = dynamic_cast<wxChoice*>(Frame().OptionBar()->Control(kIdOptionGrid));
    ASSERT_NE(grid, nullptr);
    grid->SetSelection(2);  // 16
    wxCommandEvent event(wxEVT_CHOICE, grid->GetId());
    event.SetEventObject(grid);
    // The choice event is sent by hand because SetSelection alone raises no event.
    grid->ProcessWindowEvent(event);
    EXPECT_EQ(View().GridStep(), 16);
    // With step 16 the corners snap to the grid: (5, 7) goes down to (0, 0) and (40, 40) to (32,
    // 32).
    Drag(5, 7, 40, 40);
    EXPECT_EQ(Doc().imageState.selectionRect, (ImageRect{0, 0, 32, 32}));
    // A nudge moves by one grid step, 0 -> 16 and 32 -> 48, rather than one pixel.
    Key(WXK_RIGHT);
    EXPECT_EQ(Doc().imageState.selectionRect, (ImageRect{16, 0, 48, 32}));
}

TEST_F(SelectionWindow, PolygonAndLassoCloseTheirOutlines) {
    // Choose runs the command as the menu would, switching the view to the polygon tool.
    Choose(kIdToolPolygon);
    ASSERT_EQ(Frame().ToolMode(), kIdToolPolygon);
    ClickTriangle();
    // A fourth corner at (99, 99) is added, then Backspace drops it while the view still holds the
    // mouse capture.
    Mouse(wxEVT_MOTION, 99, 99);
    Mouse(wxEVT_LEFT_DOWN, 99, 99);
    EXPECT_EQ(View().OutlinePoints().size(), 4u);
    ASSERT_TRUE(View().HasCapture());
    Key(WXK_BACK);
    EXPECT_EQ(View().OutlinePoints().size(), 3u);
    // The right click closes the three-corner outline into the working mask and clears the outline
    // points.
    Mouse(wxEVT_RIGHT_DOWN, 99, 99);
    ASSERT_TRUE(Tools().working.HasCoverage());
    // The triangle (10, 10), (60, 10), (60, 50): half of 50 x 40.
    const int32_t area = Covered(Tools().working);
    // Half of 50 x 40 is 1000; the bounds allow for how edge pixels are counted.
    EXPECT_GT(area, 900);
    EXPECT_LT(area, 1100);
    EXPECT_TRUE(View().OutlinePoints().empty());

    // Two clicks make a one-pixel band.
    Mouse(wxEVT_LEFT_DOWN, 10, 70);
    Mouse(wxEVT_MOTION, 40, 70);
    Mouse(wxEVT_LEFT_DOWN, 40, 70);
    Mouse(wxEVT_RIGHT_DOWN, 40, 70);
    // The band runs along row 70 from x = 10 to 40 and covers 30 pixels, one end excluded.
    EXPECT_EQ(Covered(Tools().working), 30);

    // Choosing the current tool again keeps the working selection.
    Choose(kIdToolPolygon);
    EXPECT_TRUE(Tools().working.HasCoverage());

    // Switching to another tool drops the working selection.
    Choose(kIdToolLasso);
    EXPECT_FALSE(Tools().working.HasCoverage());
    Mouse(wxEVT_LEFT_DOWN, 20, 20);
    // Three legs of 20 one-pixel moves give 60 points plus the press, 61 in all; the right click
    // closes the open side.
    for (int i = 1; i <= 20; ++i) Mouse(wxEVT_MOTION, 20 + i, 20);
    for (int i = 1; i <= 20; ++i) Mouse(wxEVT_MOTION, 40, 20 + i);
    for (int i = 1; i <= 20; ++i) Mouse(wxEVT_MOTION, 40 - i, 40);
    EXPECT_EQ(View().OutlinePoints().size(), 61u);
    Mouse(wxEVT_RIGHT_DOWN, 20, 40);
    EXPECT_EQ(Covered(Tools().working), 400);  // the 20 x 20 square it went round
    // A right click without an outline clears it.
    Mouse(wxEVT_RIGHT_DOWN, 20, 40);
    EXPECT_FALSE(Tools().working.HasCoverage());
}

TEST_F(SelectionWindow, SimilarColourKeepsItsOptionsAndSelects) {
    Choose(kIdToolSimilarColour);
    auto* tolerance = dynamic_cast<wxTextCtrl*>(Frame().OptionBar()->Control(kIdOptionTolerance));
    ASSERT_NE(tolerance, nullptr);
    // The tolerance box starts at 32.
    EXPECT_EQ(FromWx(tolerance->GetValue()), "32");
    // Values above 255 are clamped to 255, and text that is not a number gives 0.
    tolerance->SetValue("300");
    EXPECT_EQ(Tools().tolerance, 255);
    tolerance->SetValue("abc");
    EXPECT_EQ(Tools().tolerance, 0);
    tolerance->SetValue("7");
    auto* whole = dynamic_cast<wxCheckBox*>(Frame().OptionBar()->Control(kIdOptionWholeImage));
    ASSERT_NE(whole, nullptr);
    whole->SetValue(true);
    // Checking the box with SetValue raises no event, so the checkbox event is sent with its state
    // 1.
    wxCommandEvent event(wxEVT_CHECKBOX, whole->GetId());
    event.SetEventObject(whole);
    event.SetInt(1);
    whole->ProcessWindowEvent(event);
    EXPECT_EQ(Tools().wholeImage, 1);

    // Another tool hides the similar-colour controls but keeps their values, which come back
    // unchanged when the tool returns.
    Choose(kIdToolPolygon);
    EXPECT_FALSE(tolerance->IsShown());
    Choose(kIdToolSimilarColour);
    EXPECT_TRUE(tolerance->IsShown());
    EXPECT_EQ(FromWx(tolerance->GetValue()), "7");
    EXPECT_TRUE(whole->GetValue());

    // On the single-colour image with whole-image matching, one click selects every pixel, 120 *
    // 90 = 10800.
    Mouse(wxEVT_LEFT_DOWN, 5, 5);
    ASSERT_TRUE(Tools().working.HasCoverage());
    EXPECT_EQ(Covered(Tools().working), 120 * 90);
    // A right click clears the working selection.
    Mouse(wxEVT_RIGHT_DOWN, 5, 5);
    EXPECT_FALSE(Tools().working.HasCoverage());
}

TEST_F(SelectionWindow, TheOptionBarShowsEachLayout) {
    // For each tool, every control in its layout must exist and be shown, and any other control
    // that exists must be hidden.
    for (int32_t tool : {kIdToolRectangle, kIdToolPolygon, kIdToolLasso, kIdToolSimilarColour, kIdToolGrowCut}) {
        Choose(tool);
        ASSERT_EQ(Frame().ToolMode(), tool);
        for (const OptionControl& control : OptionControls()) {
            bool inLayout = false;
            for (int32_t slot : OptionLayout(tool)) inLayout |= slot == control.id;
            wxWindow* window = Frame().OptionBar()->Control(control.id);
            if (inLayout) {
                ASSERT_NE(window, nullptr) << tool << " " << control.id;
                EXPECT_TRUE(window->IsShown()) << tool << " " << control.id;
            } else if (window != nullptr) {
                EXPECT_FALSE(window->IsShown()) << tool << " " << control.id;
            }
        }
    }
    // The push buttons' rules.
    Choose(kIdToolGrowCut);
    // UpdateStates is called directly so the push buttons' enable rules are applied before each
    // check.
    Frame().OptionBar()->UpdateStates(Frame().ToolMode(), false);
    EXPECT_FALSE(Frame().OptionBar()->Control(kIdOptionAdd)->IsEnabled());
    Choose(kIdToolRectangle);
    Frame().OptionBar()->UpdateStates(Frame().ToolMode(), false);
    EXPECT_TRUE(Frame().OptionBar()->Control(kIdOptionAdd)->IsEnabled());
    EXPECT_FALSE(Frame().OptionBar()->Control(kIdOptionSubtract)->IsEnabled());
}

TEST_F(SelectionWindow, SelectionMenuRulesFeatherAndMaskFiles) {
    // With no selection Invert is greyed out, but Load is enabled.
    EXPECT_FALSE(Enabled(kIdInvertSelection));
    EXPECT_TRUE(Enabled(kIdLoadSelection));
    Drag(20, 20, 60, 60);
    EXPECT_TRUE(Enabled(kIdFeatherSelection));

    // Feathering asks for the radius; the rectangle becomes the working selection.
    SetModalHook([](wxDialog& dialog) {
        // The hook answers the modal radius dialog, typing 1 and pressing OK.
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kIdcInputEdit));
        EXPECT_NE(edit, nullptr);
        if (edit != nullptr) edit->SetValue("1");
        return wxID_OK;
    });
    Choose(kIdFeatherSelection);
    ASSERT_TRUE(Tools().working.HasCoverage());
    EXPECT_TRUE(Doc().imageState.selectionRect.IsEmpty());
    // A radius of 1 softens the rectangle's right edge at x = 60: the last inside column drops to
    // 191 and the first outside one rises to 63.
    EXPECT_EQ(*Tools().working.CoverageAt(59, 40), 191);
    EXPECT_EQ(*Tools().working.CoverageAt(60, 40), 63);
    // Cancelling the smoothing dialog leaves the mask as it was.
    SetModalHook([](wxDialog&) { return wxID_CANCEL; });
    Choose(kIdSmoothSelection);
    EXPECT_EQ(*Tools().working.CoverageAt(60, 40), 63);

    // Opacity from the working selection: one undo step.
    Choose(kIdSelectionToOpacity);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 40, 40).alpha, 255);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 5, 5).alpha, 0);
    EXPECT_TRUE(Doc().CanUndo());

    Press(kIdOptionAdd);
    ASSERT_TRUE(Tools().committed.HasCoverage());
    // The path has no extension; the save adds .msk.
    dialogs.savePath = folder / "sel";
    Choose(kIdSaveSelection);
    EXPECT_TRUE(fs::exists(folder / "sel.msk"));
    EXPECT_EQ(dialogs.wildcards.back(), "選択領域ファイル(*.msk)|*.msk");
    const auto size = fs::file_size(folder / "sel.msk");
    // The file is 20 bytes longer than the mask's coverage array, one byte per value.
    EXPECT_EQ(size, 20u + static_cast<uint64_t>(Tools().committed.GetSize()));
    // Saving over it asks first.
    Choose(kIdSaveSelection);
    // The existing file brings exactly one question, answered Yes.
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Clear empties the committed mask, so the load below must rebuild it, outline included, from
    // the file.
    Press(kIdOptionClear);
    EXPECT_FALSE(Tools().committed.HasCoverage());
    dialogs.openPath = folder / "sel.msk";
    Choose(kIdLoadSelection);
    EXPECT_TRUE(Tools().committed.HasCoverage());
    EXPECT_FALSE(Tools().committed.Outline().empty());

    // A save that cannot be written says so, with the reason, and leaves nothing.
    dialogs.savePath = folder / "missing/x.msk";
    Choose(kIdSaveSelection);
    // The folder does not exist, so the write fails with ENOENT and the message is built from that
    // code.
    EXPECT_EQ(dialogs.messages.back(), SaveFailedMessage(ENOENT));
}

TEST_F(SelectionWindow, GrowCutSeedsAndTheCutOut) {
    // A 60 x 40 single-colour image, 2400 pixels, replaces the default one.
    Doc().CommitImage(MakeNewImage(60, 40, 0, 0xFFFFFF));
    Choose(kIdToolGrowCut);
    // Left and right clicks each add a seed; the later right click at (4, 4) falls near the one at
    // (2, 2).
    Mouse(wxEVT_LEFT_DOWN, 30, 20);
    Mouse(wxEVT_RIGHT_DOWN, 2, 2);
    EXPECT_EQ(Frame().Selection().seeds.Count(), 2);
    Mouse(wxEVT_RIGHT_DOWN, 4, 4);  // within 3 pixels: removed
    EXPECT_EQ(Frame().Selection().seeds.Count(), 1);
    // With one colour the cut keeps every pixel opaque, and the status bar reports 0 of 2400.
    Press(kIdOptionCutOut);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 0, 0).alpha, 255);  // one colour: all object
    EXPECT_EQ(FromWx(Frame().GetStatusBar()->GetStatusText(0)), "0/2400 (0.000000)");
    Press(kIdOptionResetSeeds);
    EXPECT_EQ(Frame().Selection().seeds.Count(), 0);
    Choose(kIdToolRectangle);
    EXPECT_EQ(Frame().Selection().seeds.Count(), 0);
}

TEST_F(SelectionWindow, AntsBlinkOverAMask) {
    Choose(kIdToolPolygon);
    ClickTriangle();
    // The right click at the last corner closes the triangle into the working mask, which gets an
    // outline.
    Mouse(wxEVT_RIGHT_DOWN, 60, 50);
    ASSERT_FALSE(Tools().working.Outline().empty());
    // Rebuilding the display bitmap draws the outline so its first point can be sampled.
    Doc().RebuildDisplayBitmap();
    const SelectionPoint p = Tools().working.Outline().front();
    DisplayBitmap* bitmap = Doc().imageState.displayBitmap;
    ASSERT_NE(bitmap, nullptr);
    const uint8_t before = bitmap->PixelFromTop(p.x, p.y)[0];
    EXPECT_EQ(before, 255);  // style 1: blue
    // Each step flips the outline's pixels, 255 to 0 and back, and returns true while an outline
    // exists.
    EXPECT_TRUE(Doc().Host().StepSelectionOutlines());
    EXPECT_EQ(bitmap->PixelFromTop(p.x, p.y)[0], 0);
    EXPECT_TRUE(Doc().Host().StepSelectionOutlines());
    EXPECT_EQ(bitmap->PixelFromTop(p.x, p.y)[0], 255);
    // The view's timer steps them by itself while there are any.
    EXPECT_TRUE(PumpEventsUntil([&] {
        DisplayBitmap* shown = Doc().imageState.displayBitmap;
        return shown != nullptr && shown->PixelFromTop(p.x, p.y)[0] == 0;
    }));
}

TEST_F(SelectionWindow, AFilterResultIsLimitedToTheStar) {
    // With the star shape, the drag makes a star selection that limits what a filter result may
    // change.
    PickShape(kShapeStar);
    Drag(0, 0, 41, 41);
    PackedDib* source = Doc().imageState.currentImage;
    // The result is all zeros, so red 0 marks pixels taken from it and 255 pixels kept from the
    // white source.
    DibPtr result(DibCreate(120, 90, 32, kDibCreateFillZero));
    Doc().MergeFilterResult(result.get());
    EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 0);     // inside the star: the filter's
    EXPECT_EQ(PixelAt(result.get(), 1, 40).red, 255);    // outside: the source's
    EXPECT_EQ(PixelAt(result.get(), 100, 80).red, 255);
    // The merge uses the rectangle's star without leaving a working mask.
    EXPECT_FALSE(Tools().working.HasCoverage());
    (void)source;
}

}  // namespace
