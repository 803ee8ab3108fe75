#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "app/file_commands.h"
#include "app/option_bar_layout.h"
#include "app/windows/brush_dialog.h"
#include "app/windows/capture_dialog.h"
#include "app/windows/layer_dialog.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "browse/thumbnail_settings.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_grid.h"
#include "browse/windows/thumbnail_report_list.h"
#include "filters/headless_filter.h"
#include "filters/windows/filter_dialog_window.h"
#include "platform/dialog_provider.h"
#include "platform/keyboard_focus.h"
#include "platform/modal_hook.h"
#include "platform/x11_screen.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/support/fake_x_input.h"
#include "tests/support/same_block.h"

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

// How a user ends a dialog: a key, or a click on one of its buttons.
enum class Closing { kEsc, kEnter, kOkButton, kCancelButton };

const char* ClosingName(Closing closing) {
    switch (closing) {
        case Closing::kEsc: return "Esc";
        case Closing::kEnter: return "Enter";
        case Closing::kOkButton: return "OK";
        case Closing::kCancelButton: return "Cancel";
    }
    return "";
}

// The toolkit window of the modal dialog that has the keyboard, the
// program's own or one of the toolkit's (message box, file chooser);
// nullptr while none has.
GtkWindow* ActiveModalWindow() {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_modal(window) && gtk_widget_get_visible(GTK_WIDGET(window)) &&
            gtk_window_is_active(window)) {
            found = window;
        }
    }
    g_list_free(windows);
    return found;
}

// The program's dialog whose toolkit window is window; nullptr for one of
// the toolkit's own.
wxDialog* DialogOf(GtkWindow* window) {
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->GetHandle() == GTK_WIDGET(window)) return dynamic_cast<wxDialog*>(top);
    }
    return nullptr;
}

// Whether the window manager has put window on the screen: the toolkit
// maps a top-level window late, once the window manager has framed it, and
// until then the window's place on the screen is not yet its own.
bool PlacedOnScreen(X11Screen& screen, const wxWindow& window) {
    GdkWindow* shown = gtk_widget_get_window(window.GetHandle());
    return shown != nullptr && GDK_IS_X11_WINDOW(shown) && screen.Viewable(gdk_x11_window_get_xid(shown));
}

// What the user sees of a dialog: a message box's question, else the title.
std::string DialogText(GtkWindow* window) {
    std::string text;
    if (GTK_IS_MESSAGE_DIALOG(window)) {
        gchar* question = nullptr;
        g_object_get(window, "text", &question, nullptr);
        if (question != nullptr) text = question;
        g_free(question);
    } else if (const gchar* title = gtk_window_get_title(window)) {
        text = title;
    }
    return text;
}

// Acts as the user at each modal dialog that comes up while it lives, once
// the dialog has the keyboard: runs meanwhile, then ends the first dialog
// the given way and any later one with Esc. A dialog that its closing
// leaves open for long is named and ended by hand, so the test goes on.
class UserAtDialogs {
public:
    UserAtDialogs(Closing closing, std::function<void()> meanwhile)
        : closing_(closing), meanwhile_(std::move(meanwhile)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.Start(20);
    }
    ~UserAtDialogs() {
        timer_.Stop();
        Forget();
    }
    UserAtDialogs(const UserAtDialogs&) = delete;
    UserAtDialogs& operator=(const UserAtDialogs&) = delete;

    std::vector<std::string> seen;
    std::vector<std::string> leftOpen;

private:
    void Look() {
        if (closingNow_ != nullptr) {
            if (gtk_widget_get_visible(GTK_WIDGET(closingNow_))) {
                if (std::chrono::steady_clock::now() - since_ > std::chrono::seconds(20)) EndByHand();
                return;
            }
            Forget();
        }
        GtkWindow* window = ActiveModalWindow();
        if (window == nullptr) return;
        closingNow_ = window;
        g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&closingNow_));
        since_ = std::chrono::steady_clock::now();
        seen.push_back(DialogText(window));
        if (seen.size() == 1 && meanwhile_) meanwhile_();
        Close(window, seen.size() == 1 ? closing_ : Closing::kEsc);
    }
    void Close(GtkWindow* window, Closing closing) {
        wxUIActionSimulator input;
        if (closing == Closing::kEsc || closing == Closing::kEnter) {
            input.Char(closing == Closing::kEsc ? WXK_ESCAPE : WXK_RETURN);
            return;
        }
        wxDialog* dialog = DialogOf(window);
        wxWindow* button = dialog != nullptr ? dialog->FindWindow(closing == Closing::kOkButton ? wxID_OK : wxID_CANCEL)
                                             : nullptr;
        if (button == nullptr) {
            ADD_FAILURE() << DialogText(window) << " has no " << ClosingName(closing) << " button";
            input.Char(WXK_ESCAPE);
            return;
        }
        const wxRect rect = button->GetScreenRect();
        input.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        input.MouseClick();
    }
    void EndByHand() {
        GtkWindow* window = closingNow_;
        leftOpen.push_back(DialogText(window));
        Forget();
        if (wxDialog* dialog = DialogOf(window)) {
            dialog->EndModal(wxID_CANCEL);
        } else if (GTK_IS_DIALOG(window)) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        }
    }
    void Forget() {
        if (closingNow_ != nullptr) {
            g_object_remove_weak_pointer(G_OBJECT(closingNow_), reinterpret_cast<gpointer*>(&closingNow_));
        }
        closingNow_ = nullptr;
    }

    Closing closing_;
    std::function<void()> meanwhile_;
    wxTimer timer_;
    // The dialog closed last, until it has gone.
    GtkWindow* closingNow_ = nullptr;
    std::chrono::steady_clock::time_point since_;
};

// Where a case puts the keyboard focus before it opens a dialog.
enum class FocusStart { kView, kThumbnails, kReport, kFolderTree, kOptionBox, kOptionList };

const char* FocusName(FocusStart start) {
    switch (start) {
        case FocusStart::kView: return "the editing view";
        case FocusStart::kThumbnails: return "the thumbnails";
        case FocusStart::kReport: return "the report list";
        case FocusStart::kFolderTree: return "the folder tree";
        case FocusStart::kOptionBox: return "a number box of the option bar";
        case FocusStart::kOptionList: return "a drop-down list of the option bar";
    }
    return "";
}

// What happens in the main window while the dialog is open.
enum class Meanwhile {
    kNothing,
    // The thumbnails that had the focus give way to the report list.
    kListTurnsToReport,
    // Another tool hides the option box that had the focus.
    kOtherToolChosen,
};

// Stands for the list's opening of its selected item, which asks first
// whether a modified image is to be saved.
constexpr int32_t kOpenSelectedThumbnail = 0;

// Where the user opens a dialog: in the main window, or with the main
// window's key in a tool window that passes its keys on.
enum class OpenedFrom { kMainWindow, kLayersList, kBrushTips };

const char* OpenedFromName(OpenedFrom from) {
    switch (from) {
        case OpenedFrom::kMainWindow: return "the main window";
        case OpenedFrom::kLayersList: return "the layers window's list";
        case OpenedFrom::kBrushTips: return "the brush window's tip list";
    }
    return "";
}

// The key of the table that reaches command.
const AcceleratorKey* KeyOf(int32_t command) {
    for (const AcceleratorKey& key : kAcceleratorKeys) {
        if (key.id == command) return &key;
    }
    return nullptr;
}

// A dialog the main window opens, and how the user closes it.
struct DialogClosing {
    const char* dialog;
    // Opens the dialog.
    int32_t command;
    Closing closing;
    FocusStart focus;
    Meanwhile meanwhile = Meanwhile::kNothing;
    OpenedFrom from = OpenedFrom::kMainWindow;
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
        // A step off first, in case the pointer is there already. Either
        // step will do: the toolkit does not always pass on a move that
        // follows another at once.
        const wxPoint stepOff = target + wxPoint(1, 0);
        input.MouseMove(stepOff);
        input.MouseMove(target);
        ASSERT_TRUE(PumpEventsUntil([&] { return moves.last == target || moves.last == stepOff; }))
            << "the pointer move never arrived";
    }

    wxWindow* PlaceFocus(FocusStart start) {
        switch (start) {
            case FocusStart::kView: return Focus(Frame().View());
            case FocusStart::kThumbnails:
                ShowListAs(false);
                return FocusList();
            case FocusStart::kReport:
                ShowListAs(true);
                return FocusList();
            case FocusStart::kFolderTree: return Focus(Frame().TreePane());
            case FocusStart::kOptionBox:
                ShowOptionsOf(kIdToolRectangle);
                return Focus(OptionControl(kIdOptionRectX));
            case FocusStart::kOptionList:
                ShowOptionsOf(kIdToolRectangle);
                return Focus(OptionControl(kIdOptionGrid));
        }
        return nullptr;
    }
    std::function<void()> Action(Meanwhile meanwhile) {
        switch (meanwhile) {
            case Meanwhile::kNothing: return nullptr;
            case Meanwhile::kListTurnsToReport: return [this] { ShowListAs(true); };
            case Meanwhile::kOtherToolChosen: return [this] { Frame().SetToolMode(kIdToolText); };
        }
        return nullptr;
    }
    void Open(int32_t command) {
        if (command == kOpenSelectedThumbnail) {
            List().LoadItemImage(List().GetSelectedItem(), true);
        } else {
            Choose(command);
        }
    }
    // The list of a tool window; the layers and brush windows are shown
    // first when they are hidden, and the main window made active again.
    wxListCtrl* ToolWindowList(OpenedFrom from) {
        if (!Frame().QueryCommand(kIdBrushWindow).checked) {
            Choose(kIdBrushWindow);
            Frame().Raise();
            EXPECT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the main window was not active again";
        }
        return from == OpenedFrom::kLayersList ? Frame().LayersWindow()->List() : Frame().GetBrushWindow()->Tips();
    }
    // Clicks the first item of a tool window's list, as the user does
    // before pressing a key there; that window is then the active one and
    // the list has its focus.
    void ClickToolWindowList(OpenedFrom from) {
        wxListCtrl* list = ToolWindowList(from);
        auto* window = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(list));
        ASSERT_NE(window, nullptr);
        X11Screen screen;
        ASSERT_TRUE(PumpEventsUntil([&] { return PlacedOnScreen(screen, *window); }))
            << OpenedFromName(from) << " is not on the screen";
        wxRect item;
        ASSERT_TRUE(list->GetItemRect(0, item));
        const wxPoint at = list->ClientToScreen(wxPoint(item.x + item.width * 3 / 4, item.y + item.height / 2));
        wxUIActionSimulator input;
        input.MouseMove(at);
        input.MouseClick();
        ASSERT_TRUE(PumpEventsUntil([&] { return window->IsActive() && HoldsKeyboardFocus(*list); }))
            << "the click gave " << OpenedFromName(from) << " no focus";
    }
    // Opens the row's dialog where the user does: a tool window's list is
    // clicked first, and then the command's key is pressed there.
    void Open(const DialogClosing& row, const UserAtDialogs& user) {
        if (row.from == OpenedFrom::kMainWindow) {
            Open(row.command);
            return;
        }
        const AcceleratorKey* key = KeyOf(row.command);
        ASSERT_NE(key, nullptr) << "no key of the table reaches the command";
        ClickToolWindowList(row.from);
        if (HasFatalFailure()) return;
        wxUIActionSimulator input;
        input.Char(key->keyCode, key->modifiers);
        ASSERT_TRUE(PumpEventsUntil([&] { return !user.seen.empty(); })) << key->name << " opened no dialog";
    }

    // For each row: puts the focus in its place, opens the dialog from where
    // the row says, lets the user close it on screen, and then presses every
    // key of the table in the main window.
    // The focus is back where it was, or on the editing view when the
    // window that had it went while the dialog was open.
    void CheckKeysAfterClosing(const std::vector<DialogClosing>& rows) {
        for (const DialogClosing& row : rows) {
            std::string name = std::string(row.dialog) + ", closed with " + ClosingName(row.closing) +
                               ", the focus in " + FocusName(row.focus);
            if (row.from != OpenedFrom::kMainWindow) name += std::string(", opened from ") + OpenedFromName(row.from);
            SCOPED_TRACE(name);
            wxWindow* started = PlaceFocus(row.focus);
            ASSERT_NE(started, nullptr);
            ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); }));
            {
                UserAtDialogs user(row.closing, Action(row.meanwhile));
                Open(row, user);
                if (HasFatalFailure()) return;
                EXPECT_EQ(user.seen.size(), 1u) << "dialogs seen " << testing::PrintToString(user.seen);
                EXPECT_TRUE(user.leftOpen.empty()) << "left open " << testing::PrintToString(user.leftOpen);
            }
            ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the main window was not active again";
            const std::string lost = LostKeys();
            EXPECT_EQ(lost, "") << "keys lost after " << name;
            wxWindow* expected = row.meanwhile == Meanwhile::kNothing ? started : Frame().View();
            // GTK's own record: the toolkit's misses a drop-down list.
            const char* expectedName = expected == started ? FocusName(row.focus) : "the editing view";
            EXPECT_TRUE(HoldsKeyboardFocus(*expected)) << "the focus is not in " << expectedName << " after " << name;
            // The toolkit's record, which FindFocus reports, agrees with
            // GTK's wherever it sees the focus.
            if (row.focus != FocusStart::kOptionList || row.meanwhile != Meanwhile::kNothing) {
                EXPECT_EQ(wxWindow::FindFocus(), expected)
                    << "the toolkit's focus is not " << expectedName << " after " << name;
            }
        }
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

// After a filter dialog closes, whichever way, the focus is back where it
// was and every key works: the main window is disabled while the dialog is
// open, which gives its focus to nothing.
TEST_F(AcceleratorKeys, EveryKeyReachesItsCommandAfterAFilterDialogCloses) {
    CheckKeysAfterClosing({
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kOkButton, FocusStart::kThumbnails},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kCancelButton, FocusStart::kView},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kEsc, FocusStart::kFolderTree},
        {"the spatial filters", kIdFilterSpatial, Closing::kEsc, FocusStart::kReport},
        {"the spatial filters", kIdFilterSpatial, Closing::kCancelButton, FocusStart::kOptionList},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kOkButton, FocusStart::kOptionBox},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kEsc, FocusStart::kThumbnails,
         Meanwhile::kListTurnsToReport},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kCancelButton, FocusStart::kOptionBox,
         Meanwhile::kOtherToolChosen},
    });
}

// The dialogs of the image commands, each closed every way it has.
TEST_F(AcceleratorKeys, EveryKeyReachesItsCommandAfterAnImageDialogCloses) {
    CheckKeysAfterClosing({
        {"the new image size", kIdNewImage, Closing::kEnter, FocusStart::kView},
        {"the new image size", kIdNewImage, Closing::kEsc, FocusStart::kThumbnails},
        {"the new image size", kIdNewImage, Closing::kCancelButton, FocusStart::kFolderTree},
        {"the resize", kIdResize, Closing::kEnter, FocusStart::kThumbnails},
        {"the resize", kIdResize, Closing::kCancelButton, FocusStart::kView},
        {"the rotation angle", kIdRotateByAngle, Closing::kEnter, FocusStart::kView},
        {"the rotation angle", kIdRotateByAngle, Closing::kEsc, FocusStart::kThumbnails},
        {"the margins", kIdAddMargins, Closing::kOkButton, FocusStart::kThumbnails},
        {"the margins", kIdAddMargins, Closing::kEsc, FocusStart::kOptionList},
        {"the colour reduction", kIdReduceColours, Closing::kEsc, FocusStart::kReport},
        // Leaves the 8-bit image the palette needs.
        {"the colour reduction", kIdReduceColours, Closing::kOkButton, FocusStart::kView},
        {"the palette", kIdPalette, Closing::kEsc, FocusStart::kThumbnails},
    });
}

// The dialogs that show the image, save it or set up the program.
TEST_F(AcceleratorKeys, EveryKeyReachesItsCommandAfterAnInformationOrSettingsDialogCloses) {
    std::vector<DialogClosing> rows = {
        {"the histogram", kIdHistogram, Closing::kEsc, FocusStart::kFolderTree},
        {"the JPEG save", kIdSaveJpeg, Closing::kEsc, FocusStart::kView},
        {"the JPEG save", kIdSaveJpeg, Closing::kEnter, FocusStart::kThumbnails},
        {"the version information", kIdAppAbout, Closing::kEnter, FocusStart::kThumbnails},
        {"the version information", kIdAppAbout, Closing::kEsc, FocusStart::kOptionBox},
        {"the thumbnail settings", kIdThumbnailSettings, Closing::kOkButton, FocusStart::kThumbnails},
        {"the thumbnail settings", kIdThumbnailSettings, Closing::kEsc, FocusStart::kView},
    };
    if (ScreenCaptureAvailable()) {
        rows.push_back({"the window capture", kIdCapture, Closing::kEsc, FocusStart::kThumbnails});
    }
    CheckKeysAfterClosing(rows);
}

// The toolkit's own dialogs: the file chooser, the colour chooser and the
// message box that asks whether a modified image is to be saved.
TEST_F(AcceleratorKeys, EveryKeyReachesItsCommandAfterAToolkitDialogCloses) {
    // The colour for transparent areas is asked of 32-bit images only.
    Choose(kIdConvert32Bit);
    ASSERT_EQ(Doc().imageState.imageInfo.bitCount, 32);
    ASSERT_TRUE(Doc().IsModified());
    CheckKeysAfterClosing({
        {"the file chooser", kIdFileOpen, Closing::kEsc, FocusStart::kThumbnails},
        {"the colour chooser", kIdTransparentToColour, Closing::kEsc, FocusStart::kView},
        {"the save question", kOpenSelectedThumbnail, Closing::kEsc, FocusStart::kThumbnails},
    });
    EXPECT_TRUE(Doc().IsModified()) << "the save question was not cancelled";
}

// The layers and brush windows pass the main window's keys on: a filter
// dialog opened there disables the main window all the same, and once it
// closes the keys work in the main window again.
TEST_F(AcceleratorKeys, EveryKeyReachesItsCommandAfterAFilterDialogOpenedFromAToolWindowCloses) {
    CheckKeysAfterClosing({
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kEsc, FocusStart::kView,
         Meanwhile::kNothing, OpenedFrom::kLayersList},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kOkButton, FocusStart::kThumbnails,
         Meanwhile::kNothing, OpenedFrom::kLayersList},
        {"the spatial filters", kIdFilterSpatial, Closing::kCancelButton, FocusStart::kOptionList,
         Meanwhile::kNothing, OpenedFrom::kLayersList},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kEsc, FocusStart::kReport,
         Meanwhile::kNothing, OpenedFrom::kBrushTips},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kOkButton, FocusStart::kView,
         Meanwhile::kNothing, OpenedFrom::kBrushTips},
        {"the spatial filters", kIdFilterSpatial, Closing::kCancelButton, FocusStart::kFolderTree,
         Meanwhile::kNothing, OpenedFrom::kBrushTips},
        {"the colour adjustment filters", kIdFilterColourAdjustment, Closing::kEsc, FocusStart::kOptionBox,
         Meanwhile::kOtherToolChosen, OpenedFrom::kLayersList},
    });
}

// A dialog that disables the main window while a tool window is the active
// one gives the main window's focus back behind it, and leaves the tool
// window's alone: the toolkit's record of the focus stays in the window the
// user works in, and when the user goes back to the main window every key
// works there.
TEST_F(AcceleratorKeys, TheMainWindowsFocusComesBackBehindAnActiveToolWindow) {
    wxWindow* view = PlaceFocus(FocusStart::kView);
    ClickToolWindowList(OpenedFrom::kLayersList);
    if (HasFatalFailure()) return;
    CLayerDialog* layers = Frame().LayersWindow();
    {
        // As a dialog that disables the main window while it runs.
        ModalDialogScope open;
        Frame().Disable();
        ASSERT_EQ(KeyboardFocusIn(Frame()), nullptr) << "disabling the main window kept its focus";
        Frame().Enable();
    }
    EXPECT_TRUE(HoldsKeyboardFocus(*view)) << "the main window's focus did not come back";
    EXPECT_TRUE(HoldsKeyboardFocus(*layers->List())) << "the layers window lost its focus";
    ASSERT_TRUE(layers->IsActive());
    EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), layers)
        << "the toolkit's focus is not in the active window";

    Frame().Raise();
    ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the main window was not active again";
    EXPECT_EQ(LostKeys(), "");
    EXPECT_EQ(wxWindow::FindFocus(), view);
}

// Keys typed right after the key that opens a filter dialog, all pressed
// before the dialog exists: they reach its first showing before the window
// manager has put it up, and mean what they mean in the filter list, which
// has the keyboard from the showing on. Enter applies the filter the list
// then shows, Esc cancels, and no drop-down list changes. Whatever the keys
// did, the next showing is on the screen and Esc closes it.
enum class ListMove { kNone, kNext, kColumnEnd, kLast };

struct TypedAheadKeys {
    const char* name;
    std::vector<KeySym> keys;
    ListMove move;
    bool applies;
};

void PrintTo(const TypedAheadKeys& typed, std::ostream* out) { *out << typed.name; }

class TypedAheadFilterKeys : public MainFrameTest, public testing::WithParamInterface<TypedAheadKeys> {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_NO_FATAL_FAILURE(StartOnTestFile("bmpsuite/g/rgb24.bmp"));
        dialog = dynamic_cast<FilterDialogWindow*>(theFilterDialog.Host());
        ASSERT_NE(dialog, nullptr);
        // Every showing counts, also one that does not put the dialog up.
        dialog->Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
            event.Skip();
            ++showings;
            showingSince = std::chrono::steady_clock::now();
        });
        watch.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { WatchNextShowing(); });
        watch.Start(20);
        Frame().Raise();
        ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the window manager gave no focus";
    }
    void TearDown() override {
        watch.Stop();
        MainFrameTest::TearDown();
    }

    // Inside a showing after the first: once the dialog is on the screen the
    // user presses Esc; a showing that stays off the screen is ended by hand.
    void WatchNextShowing() {
        if (showings < 2 || !dialog->IsModal()) return;
        if (dialog->IsShown() && PlacedOnScreen(screen, *dialog)) {
            if (nextOnScreen) return;
            nextListHasKeys = HoldsKeyboardFocus(*dialog->FilterList());
            nextOnScreen = PressKeys({XK_Escape});
        } else if (std::chrono::steady_clock::now() - showingSince > std::chrono::seconds(20)) {
            dialog->EndModal(wxID_CANCEL);
        }
    }
    long Expected(ListMove move) {
        const long count = dialog->FilterList()->GetItemCount();
        switch (move) {
            case ListMove::kNone: return 0;
            case ListMove::kNext: return 1;
            case ListMove::kColumnEnd: return std::min<long>(dialog->FilterList()->GetCountPerPage(), count) - 1;
            case ListMove::kLast: return count - 1;
        }
        return -1;
    }

    FilterDialogWindow* dialog = nullptr;
    X11Screen screen;
    wxTimer watch;
    int32_t showings = 0;
    std::chrono::steady_clock::time_point showingSince;
    bool nextOnScreen = false;
    bool nextListHasKeys = false;
};

TEST_P(TypedAheadFilterKeys, KeysMeanWhatTheyMeanInTheListAndTheNextShowingIsOnTheScreen) {
    const TypedAheadKeys& typed = GetParam();
    const DibPtr before(DibDuplicate(Doc().imageState.currentImage, 0));
    ASSERT_NE(before, nullptr);
    // Ctrl+2 opens the spatial filters, category 2.
    const KeySym categoryKey = XK_2;
    constexpr int32_t kCategory = 2;
    ASSERT_TRUE(PressKeys({categoryKey}, true) && PressKeys(typed.keys)) << "no test extension";
    ASSERT_TRUE(PumpEventsUntil([&] { return showings == 1 && !dialog->IsModal(); }))
        << typed.name << " left the dialog open";
    const long expected = Expected(typed.move);
    const int32_t shownEntry = theFilterDialog.filterList.selection;
    std::vector<int32_t> shownCombos;
    for (const FilterChoiceState& combo : theFilterDialog.comboBoxes) shownCombos.push_back(combo.selection);
    const DibPtr after(DibDuplicate(Doc().imageState.currentImage, 0));

    ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the main window was not active again";
    ASSERT_TRUE(PressKeys({categoryKey}, true));
    ASSERT_TRUE(PumpEventsUntil([&] { return showings == 2 && !dialog->IsModal(); }, 40000))
        << "the next showing never ended";
    EXPECT_TRUE(nextOnScreen) << "the next showing after " << typed.name << " was never on the screen";
    EXPECT_TRUE(nextListHasKeys) << "the filter list had not the keyboard in the next showing";
    EXPECT_TRUE(Frame().IsEnabled());

    EXPECT_EQ(shownEntry, expected) << "the list did not move as " << typed.name << " says";
    HeadlessFilterRequest request;
    request.code = kCategory;
    request.index = static_cast<int32_t>(expected);
    request.image = before.get();
    const HeadlessFilterResult filtered = RunFilterHeadless(request);
    ASSERT_EQ(filtered.status, HeadlessFilterStatus::kDone) << HeadlessFilterFailureText(filtered);
    size_t box = 0;
    for (const FilterControlDesc& control : filtered.descriptions) {
        if (control.kind != kControlComboBox || box >= shownCombos.size()) continue;
        EXPECT_EQ(shownCombos[box], static_cast<int32_t>(control.defaultValue)) << "drop-down list " << box + 1;
        ++box;
    }
    EXPECT_TRUE(SameBlock(after.get(), typed.applies ? filtered.image.get() : before.get()))
        << (typed.applies ? "the image is not the filter's result" : "Esc changed the image");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedAheadFilterKeys,
    testing::Values(TypedAheadKeys{"Enter", {XK_Return}, ListMove::kNone, true},
                    TypedAheadKeys{"keypad Enter", {XK_KP_Enter}, ListMove::kNone, true},
                    TypedAheadKeys{"Esc", {XK_Escape}, ListMove::kNone, false},
                    TypedAheadKeys{"Down, Enter", {XK_Down, XK_Return}, ListMove::kNext, true},
                    TypedAheadKeys{"Down, Esc", {XK_Down, XK_Escape}, ListMove::kNext, false},
                    TypedAheadKeys{"Page Down, Enter", {XK_Page_Down, XK_Return}, ListMove::kColumnEnd, true},
                    TypedAheadKeys{"End, Enter", {XK_End, XK_Return}, ListMove::kLast, true}),
    [](const testing::TestParamInfo<TypedAheadKeys>& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        }
        return name;
    });

}  // namespace
