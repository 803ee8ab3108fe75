#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/eventfilter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "app/file_commands.h"
#include "app/option_bar_layout.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "browse/thumbnail_settings.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_grid.h"
#include "browse/windows/thumbnail_report_list.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"

namespace {

const std::string kImageData = YEM_TESTDATA_DIR;

// A key of the main window's accelerator table, in the toolkit's key codes,
// and the command it reaches.
struct AcceleratorKey {
    const char* name;
    int keyCode;
    int modifiers;
    int32_t id;
};

constexpr AcceleratorKey kAcceleratorKeys[] = {
    {"Ctrl+Z", 'Z', wxMOD_CONTROL, kIdEditUndo},
    {"Ctrl+Y", 'Y', wxMOD_CONTROL, kIdEditRedo},
    {"Ctrl+1", '1', wxMOD_CONTROL, kIdFilterColourAdjustment},
    {"Ctrl+2", '2', wxMOD_CONTROL, kIdFilterSpatial},
    {"Ctrl+3", '3', wxMOD_CONTROL, kIdFilterTransform},
    {"Ctrl+4", '4', wxMOD_CONTROL, kIdFilterTransparency},
    {"Ctrl+5", '5', wxMOD_CONTROL, kIdFilterSpecialEffects},
    {"Ctrl+6", '6', wxMOD_CONTROL, kIdFilterArtistic},
    {"Ctrl+7", '7', wxMOD_CONTROL, kIdFilterPattern},
    {"Ctrl+8", '8', wxMOD_CONTROL, kIdFilterOther},
    {"Ctrl+C", 'C', wxMOD_CONTROL, kIdEditCopy},
    {"Ctrl+M", 'M', wxMOD_CONTROL, kIdRemoveMargins},
    {"Ctrl+R", 'R', wxMOD_CONTROL, kIdRepeatLastFilter},
    {"Ctrl+T", 'T', wxMOD_CONTROL, kIdCrop},
    {"Ctrl+V", 'V', wxMOD_CONTROL, kIdEditPaste},
    {"Ctrl+keypad +", WXK_NUMPAD_ADD, wxMOD_CONTROL, kIdZoomIn},
    {"Ctrl+keypad /", WXK_NUMPAD_DIVIDE, wxMOD_CONTROL, kIdHideEditPane},
    {"F5", WXK_F5, wxMOD_NONE, kIdRefreshList},
    {"Ctrl+keypad -", WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL, kIdZoomOut},
    {"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, kIdHideEditPane},
};

// The last place the program saw the pointer move to, on the screen.
class PointerMoves : public wxEventFilter {
public:
    PointerMoves() { wxEvtHandler::AddFilter(this); }
    ~PointerMoves() override { wxEvtHandler::RemoveFilter(this); }
    PointerMoves(const PointerMoves&) = delete;
    PointerMoves& operator=(const PointerMoves&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_MOTION) return Event_Skip;
        if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject())) {
            last = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
        }
        return Event_Skip;
    }
    wxPoint last;
};

class AcceleratorKeys : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(kImageData + "/bmpsuite/g/rgb24.bmp")));
        // Something to undo, as after an edit.
        Doc().CommitImage(MakeNewImage(8, 8, 0, 0));
        List().FillList((kImageData + "/bmpsuite/g").c_str());
        ASSERT_GT(List().GetItemCount(), 1);
        // While the keys are pressed the router notes each command it
        // receives and carries none out, so no key changes what the next
        // one meets.
        Frame().Router().SetGate([this](int32_t id) {
            if (!listening_) return true;
            received_.push_back(id);
            return false;
        });
        Frame().Raise();
        ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the window manager gave no focus";
    }

    CImageListView& List() { return *Frame().ImageList(); }
    wxWindow* Focus(wxWindow* window) {
        if (window != nullptr) window->SetFocus();
        return window;
    }
    wxWindow* FocusList() {
        List().TakeFocus();
        return List().IsReportView() ? static_cast<wxWindow*>(List().Report()) : List().Grid();
    }
    // Thumbnails or the report, as the settings dialog switches them.
    void ShowListAs(bool report) {
        GetThumbnailSettings().reportView = report ? 1 : 0;
        List().ApplyThumbnailSettings();
    }
    // The tool's option bar, with both tool bars shown.
    void ShowOptionsOf(int32_t tool) {
        if (!Frame().GetToolBar()->IsShown()) Choose(kIdViewToolbar);
        if (!Frame().OptionBar()->IsShown()) Choose(kIdViewOptionBar);
        Frame().SetToolMode(tool);
    }
    wxWindow* OptionControl(int32_t id) { return Frame().OptionBar()->Control(id); }

    // Presses every key of the table through the display; the names of the
    // keys whose command the router did not receive in its turn.
    std::string LostKeys() {
        received_.clear();
        listening_ = true;
        wxUIActionSimulator input;
        for (const AcceleratorKey& key : kAcceleratorKeys) input.Char(key.keyCode, key.modifiers);
        WaitForInputHandled(input);
        listening_ = false;
        std::string lost;
        size_t next = 0;
        for (const AcceleratorKey& key : kAcceleratorKeys) {
            if (next < received_.size() && received_[next] == key.id) {
                ++next;
            } else {
                lost += std::string(" ") + key.name;
            }
        }
        if (next < received_.size()) lost += " (and commands no key of the table reaches)";
        return lost;
    }
    // The program takes input in the order it was made: once a pointer
    // move made after the keys is seen, the keys have been handled too,
    // whether a window took them or none did.
    void WaitForInputHandled(wxUIActionSimulator& input) {
        const wxRect bar = Frame().GetStatusBar()->GetScreenRect();
        const wxPoint target(bar.x + bar.width / 3, bar.y + bar.height / 2);
        PointerMoves moves;
        // A step off first, in case the pointer is there already.
        input.MouseMove(target + wxPoint(1, 0));
        input.MouseMove(target);
        ASSERT_TRUE(PumpEventsUntil([&] { return moves.last == target; })) << "the pointer move never arrived";
    }

private:
    bool listening_ = false;
    std::vector<int32_t> received_;
};

// Each key of the table reaches its command wherever the keyboard focus is
// in the main window: in a pane, in an option control, and where a pane
// hands it when it hides the window that had it.
TEST_F(AcceleratorKeys, EveryKeyReachesItsCommandWhicheverPaneHasTheFocus) {
    const struct {
        const char* focus;
        // Puts the focus there; the window that has it then.
        std::function<wxWindow*()> place;
    } placements[] = {
        {"the folder tree", [&] { return Focus(Frame().TreePane()); }},
        {"the editing view", [&] { return Focus(Frame().View()); }},
        {"the thumbnails",
         [&] {
             ShowListAs(false);
             return FocusList();
         }},
        {"the report list",
         [&] {
             ShowListAs(true);
             return FocusList();
         }},
        {"the report list, shown in place of the thumbnails that had the focus",
         [&] {
             ShowListAs(false);
             FocusList();
             ShowListAs(true);
             return List().Report();
         }},
        {"the thumbnails, shown in place of the report list that had the focus",
         [&] {
             ShowListAs(true);
             FocusList();
             ShowListAs(false);
             return List().Grid();
         }},
        {"a number box of the option bar",
         [&] {
             ShowOptionsOf(kIdToolRectangle);
             return Focus(OptionControl(kIdOptionRectX));
         }},
        {"a drop-down list of the option bar",
         [&] {
             ShowOptionsOf(kIdToolRectangle);
             return Focus(OptionControl(kIdOptionGrid));
         }},
        {"the font size box of the option bar",
         [&] {
             ShowOptionsOf(kIdToolText);
             return Focus(OptionControl(kIdOptionFontSize));
         }},
        {"a check box of the option bar",
         [&] {
             ShowOptionsOf(kIdToolText);
             return Focus(OptionControl(kIdOptionVertical));
         }},
        {"the text box of the option bar",
         [&] {
             ShowOptionsOf(kIdToolText);
             return Focus(OptionControl(kIdOptionText));
         }},
        {"the editing view, after another tool hid the focused option box",
         [&] {
             ShowOptionsOf(kIdToolSimilarColour);
             Focus(OptionControl(kIdOptionTolerance));
             Frame().SetToolMode(kIdToolRectangle);
             return Frame().View();
         }},
        {"the editing view, after the option bar was hidden with the focus in it",
         [&] {
             ShowOptionsOf(kIdToolRectangle);
             Focus(OptionControl(kIdOptionRectY));
             Choose(kIdViewOptionBar);
             return Frame().View();
         }},
        {"the editing view, after both tool bars were hidden with the focus in the option bar",
         [&] {
             ShowOptionsOf(kIdToolRectangle);
             Focus(OptionControl(kIdOptionGrid));
             Choose(kIdViewToolbar);
             return Frame().View();
         }},
    };
    for (const auto& placement : placements) {
        wxWindow* focused = placement.place();
        ASSERT_NE(focused, nullptr) << placement.focus;
        const std::string lost = LostKeys();
        EXPECT_EQ(lost, "") << "keys lost with the focus in " << placement.focus;
        EXPECT_EQ(wxWindow::FindFocus(), focused) << placement.focus << " has not got the focus";
    }
}

}  // namespace
