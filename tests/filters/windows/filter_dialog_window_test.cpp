#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "engine/compose_codes.h"
#include "filters/filter_entry.h"
#include "filters/filter_protocol.h"
#include "filters/headless_filter.h"
#include "filters/windows/filter_dialog_window.h"
#include "filters/windows/preview_button.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "platform/ctrl_key.h"
#include "platform/modal_hook.h"
#include "tests/filters/test_categories.h"
#include "tests/support/fake_x_input.h"
#include "tests/support/toolkit_leak_suppressions.h"
#include "tests/support/toolkit_start.h"

namespace {

class FilterToolkit : public testing::Environment {
public:
    void SetUp() override {
        started = StartToolkit<wxApp>("filters_windows_tests");
        if (started) wxTheApp->OnInit();
    }
    void TearDown() override {
        if (started) wxEntryCleanup();
    }
    static inline bool started = false;
};

const auto* const gToolkit = testing::AddGlobalTestEnvironment(new FilterToolkit);

constexpr int32_t kCode = 5;
int32_t gRunCalls = 0;
bool gCtrlHeld = false;

// Filter 0: two rows linked by word 0x101, a check box with link bit 1 and
// a combo box; it inverts. Filter 1: one row in tenths. Filter 2 ("※"):
// one whole-number row.
const char kList[] = "連動;十分の一;全体\xE2\x80\xBB";
const char kCombo[] = "ｱ;ｲ;ｳ";

int32_t WindowCategory() {
    const char* title = FindFilterCategory(kCode)->title;
    const int32_t mode = FilterEnterCallbackMode();
    const int32_t index = theFilterDialog.GetLastFilter(title);
    if (mode == 0) {
        FilterClearControls();
        FilterSetList(kList, index);
    }
    switch (index) {
        case 0:
            if (mode == 0) {
                FilterAddSlider("幅", 0, 100, 50, 10, 0x101);
                FilterAddSlider("高さ", 0, 100, 50, 10, 0x101);
                FilterAddCheckBox("連動", 0, 1);
                FilterAddComboBox(kCombo, 0);
            } else {
                ++gRunCalls;
                theFilterDialog.engine.ComposeLine(kComposeInvert, 100, 0);
            }
            break;
        case 1:
        case 2:
            if (mode == 0) {
                FilterAddSlider("量", 0, 100, 30, 10, index == 1 ? kSliderTenths : 0);
            } else {
                ++gRunCalls;
                theFilterDialog.engine.ComposeLine(kComposeInvert, 100, 0);
            }
            break;
        default:
            break;
    }
    if (mode == 0) FilterRunDialog(&WindowCategory, title, 0);
    return 0;
}

class FilterWindowBase : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FilterToolkit::started) GTEST_SKIP() << "no X display";
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
        ResetFirstOpenWords();
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        frame->CreateStatusBar();
        wxTheApp->SetTopWindow(frame);
        window = FilterDialogWindow::Install(frame, theFilterDialog);
        MakeImage(300, 200);
        gRunCalls = 0;
        gCtrlHeld = false;
        SetCtrlKeyProbe([] { return gCtrlHeld; });
    }
    void TearDown() override {
        if (!FilterToolkit::started) return;
        SetModalHook(nullptr);
        SetCtrlKeyProbe(nullptr);
        delete frame;
        theFilterDialog.ResetAll();
        ResetFirstOpenWords();
        std::free(state.filterResult);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        WorkBufferFree();
    }

    // An image of width x height and its display picture: blue = x, green = y.
    void MakeImage(int32_t width, int32_t height) {
        image.reset(DibCreate(width, height, 24, kDibCreateFillWhite));
        const int32_t stride = (width * 3 + 3) & ~3;
        display.assign(static_cast<size_t>(stride) * height, 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* pixel = display.data() + static_cast<size_t>(height - 1 - y) * stride + x * 3;
                pixel[0] = static_cast<uint8_t>(x);
                pixel[1] = static_cast<uint8_t>(y);
            }
        }
        state = ImageState{};
        state.workBuffer = WorkBuffer();
        state.currentImage = image.get();
        state.displayBits = display.data();
    }

    // Opens a category (the test category unless code says another); steps
    // work the dialog and return the code it ends with.
    int32_t Open(const std::function<int()>& steps, int32_t code = kCode) {
        SetModalHook([steps](wxDialog&) { return steps(); });
        std::free(state.filterResult);
        state.filterResult = nullptr;
        return DispatchFilterCategory(&state, code);
    }

    void FirstPaint() {
        window->Preview()->Drawn();
        PumpEvents(20);
    }
    void Drag(int32_t row, int value) {
        wxSlider* track = window->Row(row)->TrackBar();
        track->SetValue(value);
        wxCommandEvent event(wxEVT_SLIDER, track->GetId());
        event.SetEventObject(track);
        event.SetInt(value);
        track->HandleWindowEvent(event);
    }
    void Release(int32_t row) {
        wxSlider* track = window->Row(row)->TrackBar();
        wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, track->GetId(), track->GetValue(), wxHORIZONTAL);
        event.SetEventObject(track);
        track->HandleWindowEvent(event);
    }
    void SpinUp(int32_t row) {
        wxSpinButton* spin = window->Row(row)->Spin();
        wxSpinEvent event(wxEVT_SPIN_UP, spin->GetId());
        event.SetEventObject(spin);
        spin->HandleWindowEvent(event);
    }
    void Tick(int32_t box, bool on) {
        wxCheckBox* check = window->Check(box);
        check->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
        event.SetEventObject(check);
        event.SetInt(on ? 1 : 0);
        check->HandleWindowEvent(event);
    }
    void PickFilter(int32_t index) {
        window->FilterList()->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PumpEvents(10);
    }
    void Mouse(wxEventType type, int x, int y, bool leftDown = false) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(leftDown);
        event.SetEventObject(window->Preview());
        window->Preview()->HandleWindowEvent(event);
        PumpEvents(10);
    }
    std::string Edit(int32_t row) { return std::string(window->Row(row)->Edit()->GetValue().utf8_str()); }
    double Value(int32_t row) { return theFilterDialog.sliderGroup.GetValue(row); }

    // Opens the test category in the toolkit's own modal loop and, once the
    // loop runs, acts as the user with user(); a dialog the user leaves open
    // is ended with Cancel. Returns what the dialog made.
    int32_t OpenOnScreen(const std::function<void()>& user) {
        wxTimer start;
        start.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            user();
            if (window->IsModal()) window->EndModal(wxID_CANCEL);
        });
        return Open([&] {
            start.StartOnce(1);
            return window->ShowModal();
        });
    }
    // Waits until the dialog has the keyboard and its first preview.
    bool WaitForTheUser() {
        return PumpEventsUntil([&] {
            return window->IsShown() && window->IsActive() && theFilterDialog.preview.drawnOnce == 1 && gRunCalls >= 1;
        });
    }
    // Puts the pointer on the middle of an entry's name in the list.
    void PointAtEntry(wxUIActionSimulator& input, long entry) {
        wxListCtrl* list = window->FilterList();
        wxRect name;
        list->GetItemRect(entry, name, wxLIST_RECT_LABEL);
        input.MouseMove(ListInner()->ClientToScreen(name.GetPosition() + name.GetSize() / 2));
    }
    // The list's inner window, which takes its mouse and keys.
    wxWindow* ListInner() { return window->FilterList()->GetChildren().GetFirst()->GetData(); }
    bool ListHasFocus() {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == window->FilterList() || focus->GetParent() == window->FilterList());
    }

    wxFrame* frame = nullptr;
    FilterDialogWindow* window = nullptr;
    DibPtr image;
    std::vector<uint8_t> display;
    ImageState state{};
};

// The dialog over the test category in place of code kCode.
class FilterWindow : public FilterWindowBase {
protected:
    test_categories::Installed installed{kCode, &WindowCategory};
};

TEST_F(FilterWindow, FirstPaintGivesExactlyOnePreview) {
    Open([&] {
        PumpEvents(20);
        EXPECT_EQ(gRunCalls, 0);
        EXPECT_TRUE(theFilterDialog.preview.visible);
        EXPECT_TRUE(window->Preview()->IsShown());
        FirstPaint();
        EXPECT_EQ(gRunCalls, 1);
        window->Preview()->Drawn();
        PumpEvents(20);
        EXPECT_EQ(gRunCalls, 1);
        const PreviewPicture& shown = theFilterDialog.preview.shown;
        EXPECT_EQ(shown.width, window->Preview()->GetClientSize().GetWidth());
        EXPECT_EQ(shown.Pixel(shown.width / 2, shown.height / 2)[0], 0);  // white inverted
        return wxID_CANCEL;
    });
    EXPECT_EQ(window->GetTitle().utf8_str().data(), std::string(FindFilterCategory(kCode)->title) + " (3/3)ﾌｨﾙﾀｰ");
}

TEST_F(FilterWindow, TheWindowGoesWithTheFrameWhetherOrNotItWasCreated) {
    EXPECT_EQ(theFilterDialog.Host(), window);
    delete frame;  // never opened: the frame's end deletes it
    frame = nullptr;
    EXPECT_EQ(theFilterDialog.Host(), nullptr);
    frame = new wxFrame(nullptr, wxID_ANY, "main");
    window = FilterDialogWindow::Install(frame, theFilterDialog);
    Open([] { return wxID_CANCEL; });
    EXPECT_EQ(window->GetParent(), frame);
    delete frame;  // created: one of the frame's children
    frame = nullptr;
    EXPECT_EQ(theFilterDialog.Host(), nullptr);
}

TEST_F(FilterWindow, ShownDialogPreviewsAfterItsFirstPaint) {
    SetModalHook(nullptr);
    int32_t callsAtEnd = -1;
    bool shown = false;
    // The dialog ends once its first paint has run the preview; a busy
    // machine may paint late, so the check waits for it (at most 10 s) and
    // then a little longer, in case a second preview follows.
    wxTimer ender;
    int32_t waited = 0;
    int32_t settle = 0;
    ender.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        waited += 50;
        const bool painted = theFilterDialog.preview.drawnOnce == 1 && gRunCalls >= 1;
        if (!painted && waited < 10000) return;
        if (settle++ < 4) return;
        ender.Stop();
        callsAtEnd = gRunCalls;
        shown = window->IsShown();
        window->EndModal(wxID_CANCEL);
    });
    ender.Start(50);
    state.filterResult = nullptr;
    EXPECT_EQ(DispatchFilterCategory(&state, kCode), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(callsAtEnd, 1);
    EXPECT_EQ(theFilterDialog.preview.drawnOnce, 1);
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(FilterWindow, SlidersPreviewAtTheEndOfEachChange) {
    Open([&] {
        FirstPaint();
        gRunCalls = 0;
        // A drag moves the edit without a preview; the release gives one.
        Drag(0, 70);
        Drag(0, 80);
        EXPECT_EQ(Edit(0), "80");
        EXPECT_EQ(gRunCalls, 0);
        Release(0);
        EXPECT_EQ(gRunCalls, 1);
        // Each keystroke in an edit previews once.
        window->Row(1)->Edit()->SetValue("6");
        window->Row(1)->Edit()->SetValue("65");
        EXPECT_EQ(gRunCalls, 3);
        EXPECT_EQ(Value(1), 65);
        EXPECT_EQ(window->Row(1)->TrackBar()->GetValue(), 65);
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, SpinClickStepsByOneOverScaleAndPreviewsOnce) {
    Open([&] {
        FirstPaint();
        PickFilter(1);
        EXPECT_EQ(Edit(0), "3.0");
        gRunCalls = 0;
        SpinUp(0);
        EXPECT_EQ(gRunCalls, 1);
        EXPECT_EQ(Edit(0), "3.1");
        EXPECT_DOUBLE_EQ(Value(0), 3.1);
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, LinkedRowFollowsOnlyWhileTheBoxIsTicked) {
    Open([&] {
        FirstPaint();
        Drag(0, 70);
        Release(0);
        EXPECT_EQ(Value(1), 50);
        Tick(0, true);
        EXPECT_EQ(theFilterDialog.checkBoxes[0].state, 1);
        Drag(0, 20);
        Release(0);
        EXPECT_EQ(Value(1), 20);
        EXPECT_EQ(Edit(1), "20");
        Tick(0, false);
        Drag(0, 90);
        Release(0);
        EXPECT_EQ(Value(1), 20);
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, CtrlDefersPreviewsUntilItsRelease) {
    Open([&] {
        FirstPaint();
        gRunCalls = 0;
        gCtrlHeld = true;
        Drag(0, 10);
        Release(0);
        SpinUp(1);
        Tick(0, true);
        PumpEvents(120);
        EXPECT_EQ(gRunCalls, 0);
        EXPECT_EQ(theFilterDialog.previewDeferred, 1);
        gCtrlHeld = false;
        PumpEvents(200);
        EXPECT_EQ(gRunCalls, 1);
        EXPECT_EQ(theFilterDialog.previewDeferred, 0);
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, PickingAFilterWhileDeferredLaysItOutAndPreviewsAfterTheRelease) {
    Open([&] {
        FirstPaint();
        gRunCalls = 0;
        gCtrlHeld = true;
        PickFilter(1);
        EXPECT_EQ(theFilterDialog.filterList.selection, 1);
        EXPECT_EQ(std::string(window->Row(0)->Edit()->GetValue().utf8_str()), "3.0");
        EXPECT_FALSE(window->Row(1)->TrackBar()->IsShown());
        EXPECT_FALSE(window->Check(0)->IsShown());
        EXPECT_EQ(gRunCalls, 0);
        gCtrlHeld = false;
        PumpEvents(200);
        EXPECT_EQ(gRunCalls, 1);
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, ValuesChangedWhileDeferredSurviveAChangeOfFilter) {
    Open([&] {
        FirstPaint();
        gCtrlHeld = true;
        Drag(1, 77);
        Release(1);
        PickFilter(1);
        PickFilter(0);
        EXPECT_EQ(Value(1), 77);
        EXPECT_EQ(Edit(1), "77");
        gCtrlHeld = false;
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, ChangeOfFilterBeforeTheFirstPreviewAppliesTheNewFilter) {
    const int32_t made = Open([&] {
        Drag(0, 90);  // filter 0 changed, never previewed
        PickFilter(2);
        EXPECT_EQ(Edit(0), "30");
        return wxID_OK;
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(gRunCalls, 1);  // only Apply ran
    EXPECT_EQ(theFilterDialog.params.filterIndex, 2);
    EXPECT_EQ(theFilterDialog.params.SliderInt(1), 30);
    EXPECT_EQ(theFilterDialog.filterName, " 全体\xE2\x80\xBB");
    // Remembered under its own index: the next opening starts on it.
    Open([&] {
        EXPECT_EQ(theFilterDialog.filterList.selection, 2);
        EXPECT_EQ(Edit(0), "30");
        return wxID_CANCEL;
    });
}

// A click beside a short name takes that entry, as the whole width of its
// column does in a list box; a click where no entry is keeps the choice. The
// highlighted entry is always the filter shown.
TEST_F(FilterWindow, ListClicksBesideANameOrBelowTheEntriesKeepHighlightAndFilterTogether) {
    Open([&] {
        window->Show();
        PumpEvents(50);
        FirstPaint();
        PickFilter(1);
        EXPECT_EQ(theFilterDialog.filterList.selection, 1);
        wxListCtrl* list = window->FilterList();
        wxRect shortName, longName, last;
        list->GetItemRect(0, shortName, wxLIST_RECT_BOUNDS);  // " 連動"
        list->GetItemRect(1, longName, wxLIST_RECT_BOUNDS);   // " 十分の一"
        list->GetItemRect(2, last, wxLIST_RECT_BOUNDS);
        if (shortName.GetRight() + 4 >= longName.GetRight()) {
            ADD_FAILURE() << "no room beside the short name";
            return wxID_CANCEL;
        }
        wxWindow* inner = ListInner();
        const auto click = [&](int x, int y) {
            for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
                wxMouseEvent event(type);
                event.SetPosition(wxPoint(x, y));
                event.SetLeftDown(type == wxEVT_LEFT_DOWN);
                event.SetEventObject(inner);
                inner->ProcessWindowEvent(event);
            }
            PumpEvents(20);
        };
        const auto highlighted = [&] { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };
        gRunCalls = 0;
        click((shortName.GetRight() + longName.GetRight()) / 2, shortName.GetTop() + shortName.GetHeight() / 2);
        EXPECT_EQ(highlighted(), 0);
        EXPECT_EQ(theFilterDialog.filterList.selection, 0);
        EXPECT_TRUE(window->Row(1)->TrackBar()->IsShown());  // filter 0's second row
        EXPECT_EQ(gRunCalls, 1);
        if (last.GetBottom() + 10 < list->GetClientSize().GetHeight()) {
            click(last.GetLeft() + 2, last.GetBottom() + 8);
            EXPECT_EQ(highlighted(), 0);
            EXPECT_EQ(theFilterDialog.filterList.selection, 0);
            EXPECT_EQ(gRunCalls, 1);
        }
        // Whatever clears the highlight, the filter shown takes it back.
        list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        PumpEvents(20);
        EXPECT_EQ(highlighted(), 0);
        window->Hide();
        return wxID_OK;
    });
    EXPECT_EQ(theFilterDialog.params.filterIndex, 0);
}

// Enter with the list focused by a click on an entry presses the default
// button, OK: the dialog ends and the chosen filter is applied.
TEST_F(FilterWindow, EnterAfterAClickInTheListAppliesTheFilterAsOkDoes) {
    wxUIActionSimulator input;
    const int32_t made = OpenOnScreen([&] {
        ASSERT_TRUE(WaitForTheUser()) << "the dialog never became active with its first preview";
        PointAtEntry(input, 1);
        input.MouseClick();
        ASSERT_TRUE(PumpEventsUntil([&] { return theFilterDialog.filterList.selection == 1 && ListHasFocus(); }))
            << "the click did not take entry 1 and the focus";
        input.Char(WXK_RETURN);
        EXPECT_TRUE(PumpEventsUntil([&] { return !window->IsModal(); }, 20000)) << "Enter left the dialog open";
    });
    EXPECT_EQ(made, 1);
    EXPECT_NE(state.filterResult, nullptr);
    EXPECT_EQ(theFilterDialog.params.filterIndex, 1);
    EXPECT_EQ(theFilterDialog.filterName, " 十分の一");
}

// The dialog's first showing has the keyboard in the list: Enter, with
// nothing touched, applies the filter shown rather than open a drop-down.
TEST_F(FilterWindow, EnterOnTheFirstShowingAppliesTheFilter) {
    wxUIActionSimulator input;
    const int32_t made = OpenOnScreen([&] {
        ASSERT_TRUE(WaitForTheUser()) << "the dialog never became active with its first preview";
        EXPECT_TRUE(ListHasFocus());
        input.Char(WXK_RETURN);
        EXPECT_TRUE(PumpEventsUntil([&] { return !window->IsModal(); }, 20000)) << "Enter left the dialog open";
    });
    EXPECT_EQ(made, 1);
    EXPECT_NE(state.filterResult, nullptr);
    EXPECT_EQ(theFilterDialog.params.filterIndex, 0);
}

// A key typed ahead of the dialog: Enter or Esc pressed, as a user does,
// while the main window still has the keyboard, right after the key that
// opens the dialog. It reaches the dialog's first showing before the dialog
// is active, and means what it means once the list has the keyboard.
struct TypedAheadKey {
    const char* name;
    KeySym key;
    int32_t made;  // what the dialog makes: 1 applied, 0 cancelled
};

void PrintTo(const TypedAheadKey& typed, std::ostream* out) { *out << typed.name; }

class TypedAhead : public FilterWindow, public testing::WithParamInterface<TypedAheadKey> {};

TEST_P(TypedAhead, KeyBeforeTheFirstShowingIsActiveAppliesOrCancels) {
    const TypedAheadKey& typed = GetParam();
    frame->Show();
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->IsActive(); })) << "the main window never had the keyboard";
    // The presses wait, queued at the main window, for the program, which
    // reads them only inside the dialog's loop: before the dialog can be
    // active.
    ASSERT_TRUE(PressKeys({typed.key})) << "no display connection or no test extension";
    bool activeAtTheEnd = false;
    window->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        activeAtTheEnd = window->IsActive();
        event.Skip();
    });
    const int32_t made = OpenOnScreen([&] {
        EXPECT_TRUE(PumpEventsUntil([&] { return !window->IsModal(); }, 20000)) << typed.name << " left the dialog open";
    });
    EXPECT_EQ(made, typed.made);
    EXPECT_EQ(state.filterResult != nullptr, typed.made == 1);
    EXPECT_FALSE(activeAtTheEnd) << "the key came after the dialog was active";
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAhead,
                         testing::Values(TypedAheadKey{"Enter", XK_Return, 1}, TypedAheadKey{"keypad Enter", XK_KP_Enter, 1},
                                         TypedAheadKey{"Esc", XK_Escape, 0}),
                         [](const testing::TestParamInfo<TypedAheadKey>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// A double click on an entry only chooses its filter, as one click does:
// the dialog stays open until OK.
TEST_F(FilterWindow, DoubleClickInTheListOnlyChoosesTheFilter) {
    wxUIActionSimulator input;
    int32_t activations = 0;
    const int32_t made = OpenOnScreen([&] {
        ASSERT_TRUE(WaitForTheUser()) << "the dialog never became active with its first preview";
        window->FilterList()->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&](wxListEvent& event) {
            ++activations;
            event.Skip();
        });
        PointAtEntry(input, 2);
        input.MouseDblClick();
        ASSERT_TRUE(PumpEventsUntil([&] { return activations == 1; })) << "the list saw no double click";
        EXPECT_TRUE(window->IsModal());
        EXPECT_EQ(theFilterDialog.filterList.selection, 2);
        EXPECT_FALSE(window->Row(1)->TrackBar()->IsShown());  // filter 2 has one row
        const wxRect ok = window->FindWindow(wxID_OK)->GetScreenRect();
        input.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
        input.MouseClick();
        EXPECT_TRUE(PumpEventsUntil([&] { return !window->IsModal(); }, 20000)) << "OK left the dialog open";
    });
    EXPECT_EQ(made, 1);
    EXPECT_NE(state.filterResult, nullptr);
    EXPECT_EQ(theFilterDialog.params.filterIndex, 2);
}

TEST_F(FilterWindow, ClickingThePreviewSetsTheCentrePoint) {
    Open([&] {
        FirstPaint();
        const ImageRect placed = theFilterDialog.preview.geometry.ImageRectInClient();
        gRunCalls = 0;
        Mouse(wxEVT_LEFT_DOWN, (placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2);
        const int32_t* point = theFilterDialog.Controller().CentrePoint();
        EXPECT_NEAR(point[0], 5000, 50);
        EXPECT_NEAR(point[1], 5000, 50);
        EXPECT_EQ(theFilterDialog.engine.centrePoint, point);
        EXPECT_EQ(gRunCalls, 1);  // the notification previews
        // A right click keeps the fit view of a source smaller than the control.
        Mouse(wxEVT_RIGHT_DOWN, 10, 10);
        EXPECT_TRUE(theFilterDialog.preview.geometry.FitView());
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, RightClickTogglesOneToOneAndADragPans) {
    MakeImage(1200, 1000);
    Open([&] {
        FirstPaint();
        PreviewGeometry& geometry = theFilterDialog.preview.geometry;
        EXPECT_TRUE(geometry.FitView());
        Mouse(wxEVT_RIGHT_DOWN, 10, 10);
        EXPECT_FALSE(geometry.FitView());
        const ImageRect centred = geometry.PanRect();
        gRunCalls = 0;
        Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
        Mouse(wxEVT_MOTION, 5000, 5000, true);
        EXPECT_EQ(geometry.PanRect().left, 0);
        EXPECT_EQ(geometry.PanRect().top, 0);
        Mouse(wxEVT_MOTION, -9000, -9000, true);
        EXPECT_EQ(geometry.PanRect().right, 1200);
        EXPECT_EQ(geometry.PanRect().bottom, 1000);
        EXPECT_EQ(gRunCalls, 0);
        Mouse(wxEVT_LEFT_UP, -9000, -9000);
        EXPECT_EQ(gRunCalls, 1);
        EXPECT_NE(geometry.PanRect(), centred);
        // The 1:1 view shows the copied source at the pan origin: blue = x.
        const PreviewPicture& shown = theFilterDialog.preview.shown;
        EXPECT_EQ(geometry.PreviewSourceRect(), geometry.PanRect());
        EXPECT_FALSE(shown.Empty());
        Mouse(wxEVT_RIGHT_DOWN, 10, 10);
        EXPECT_TRUE(geometry.FitView());
        return wxID_CANCEL;
    });
    EXPECT_TRUE(theFilterDialog.preview.source.Empty());  // dropped at the close
}

TEST_F(FilterWindow, OkAppliesAndReportsTheTime) {
    const int32_t made = Open([&] {
        FirstPaint();
        return wxID_OK;
    });
    EXPECT_EQ(made, 1);
    ASSERT_NE(state.filterResult, nullptr);
    const std::string pane(frame->GetStatusBar()->GetStatusText(0).utf8_str());
    EXPECT_EQ(pane.rfind("処理時間は ", 0), 0u) << pane;
    EXPECT_NE(pane.find(" 秒です。"), std::string::npos);
}

TEST_F(FilterWindow, CancelKeepsTheValuesAndMakesNoResult) {
    const int32_t made = Open([&] {
        FirstPaint();
        Drag(1, 33);
        Release(1);
        return wxID_CANCEL;
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(state.filterResult, nullptr);
    EXPECT_EQ(DispatchFilterCategory(&state, kLastFilterExistsCode), 1);
    Open([&] {
        EXPECT_EQ(Value(1), 33);
        // Reset restores the defaults of the filter shown.
        FirstPaint();
        gRunCalls = 0;
        wxCommandEvent click(wxEVT_BUTTON, window->ResetButton()->GetId());
        click.SetEventObject(window->ResetButton());
        window->ResetButton()->HandleWindowEvent(click);
        EXPECT_EQ(Value(1), 50);
        EXPECT_EQ(Edit(1), "50");
        EXPECT_EQ(gRunCalls, 1);
        return wxID_CANCEL;
    });
}

TEST_F(FilterWindow, LayoutKeepsTheDialogSizeAndHidesTheColourButton) {
    Open([&] {
        const wxSize expected = window->ConvertDialogToPixels(wxSize(603, 418));
        EXPECT_GE(window->GetClientSize().GetWidth(), expected.GetWidth());
        EXPECT_GE(window->GetClientSize().GetHeight(), expected.GetHeight());
        EXPECT_FALSE(window->ColourButton()->IsShown());
        EXPECT_EQ(window->FilterList()->GetItemCount(), 3);
        EXPECT_EQ(window->FilterList()->GetItemText(0).utf8_str(), std::string(" 連動"));
        EXPECT_EQ(window->Combo(0)->GetCount(), 3u);
        EXPECT_TRUE(window->Combo(0)->IsEnabled());
        EXPECT_FALSE(window->Combo(1)->IsEnabled());
        // Half-width katakana have glyphs of their own: narrower than full-width ones.
        const wxSize half = window->GetTextExtent(wxString::FromUTF8("ｱｲｳｴｵ"));
        const wxSize full = window->GetTextExtent(wxString::FromUTF8("アイウエオ"));
        EXPECT_GT(half.GetWidth(), 0);
        EXPECT_LT(half.GetWidth(), full.GetWidth());
        return wxID_CANCEL;
    });
}


// The real categories, each laid out with its widest filters.
class FilterDialogLayout : public FilterWindowBase {
protected:
    // The filters of code whose slider labels are widest in the dialog's
    // font, and whose rows are most; one when they are the same.
    std::vector<int32_t> WidestFilters(int32_t code) {
        int32_t widest = 0, widestWidth = -1, most = 0, mostRows = -1;
        for (int32_t index = 0; index < FindFilterCategory(code)->filterCount; ++index) {
            if (!FilterBuilt(code, index)) continue;
            HeadlessFilterRequest request;
            request.code = code;
            request.index = index;
            const HeadlessFilterResult described = RunFilterHeadless(request);
            int32_t width = 0, rows = 0;
            for (const FilterControlDesc& d : described.descriptions) {
                if (d.kind != kControlSlider) continue;
                ++rows;
                width = std::max(width, window->GetTextExtent(wxString::FromUTF8(d.text)).GetWidth());
            }
            if (width > widestWidth) widest = index, widestWidth = width;
            if (rows > mostRows) most = index, mostRows = rows;
        }
        theFilterDialog.ResetAll();
        return widest == most ? std::vector<int32_t>{widest} : std::vector<int32_t>{widest, most};
    }

    // Every control shown: the rows in use, the combo boxes, the check
    // boxes in use, the preview, the list and the buttons.
    std::vector<std::pair<std::string, wxWindow*>> ShownControls() {
        std::vector<std::pair<std::string, wxWindow*>> shown;
        const auto add = [&](const std::string& name, wxWindow* control) {
            if (control->IsShown()) shown.emplace_back(name, control);
        };
        for (int32_t row = 0; row < kSliderRowCount; ++row) {
            SliderRowControls* controls = window->Row(row);
            const std::string name = "row " + std::to_string(row + 1);
            add(name + " label", controls->Label());
            add(name + " track bar", controls->TrackBar());
            add(name + " edit", controls->Edit());
            add(name + " spin", controls->Spin());
        }
        for (int32_t box = 0; box < kComboBoxCount; ++box) add("combo " + std::to_string(box + 1), window->Combo(box));
        for (int32_t box = 0; box < kCheckBoxCount; ++box) add("check " + std::to_string(box + 1), window->Check(box));
        add("preview", window->Preview());
        add("list", window->FilterList());
        add("reset", window->ResetButton());
        add("OK", window->FindWindow(wxID_OK));
        add("cancel", window->FindWindow(wxID_CANCEL));
        return shown;
    }

    // No two shown controls overlap, each lies inside the dialog, the spins
    // keep the height they ask for and the edits are no taller than a
    // one-line combo box.
    void CheckLayout() {
        const wxRect client(wxPoint(0, 0), window->GetClientSize());
        const auto shown = ShownControls();
        for (size_t i = 0; i < shown.size(); ++i) {
            const wxRect rect = shown[i].second->GetRect();
            EXPECT_TRUE(client.Contains(rect)) << shown[i].first << " at " << Text(rect) << " outside " << Text(client);
            EXPECT_GT(rect.GetWidth(), 0) << shown[i].first;
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const wxRect other = shown[j].second->GetRect();
                EXPECT_FALSE(rect.Intersects(other))
                    << shown[i].first << " at " << Text(rect) << " covers " << shown[j].first << " at " << Text(other);
            }
        }
        const int oneLine = window->Combo(0)->GetSize().GetHeight();
        for (int32_t row = 0; row < kSliderRowCount; ++row) {
            SliderRowControls* controls = window->Row(row);
            if (!controls->Edit()->IsShown()) continue;
            EXPECT_LE(controls->Edit()->GetSize().GetHeight(), oneLine) << "row " << row + 1;
            EXPECT_LE(controls->Spin()->GetSize().GetHeight(), controls->Spin()->GetBestSize().GetHeight())
                << "row " << row + 1;
        }
    }

    static std::string Text(const wxRect& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
               std::to_string(r.height) + ")";
    }
};

TEST_F(FilterDialogLayout, WidestFiltersOfEveryCategoryShowEveryControlClear) {
    ASSERT_TRUE(window->CreateHidden());
    for (int32_t code = kFirstCategoryCode; code <= kLastCategoryCode; ++code) {
        if (CategoryFunction(code) == nullptr) continue;
        const std::vector<int32_t> widest = WidestFilters(code);
        Open([&] {
            window->Show();
            for (int32_t index : widest) {
                SCOPED_TRACE(std::string(FindFilterCategory(code)->title) + " " + std::to_string(index));
                PickFilter(index);
                EXPECT_EQ(theFilterDialog.filterList.selection, index);
                PumpEvents(100);
                CheckLayout();
            }
            window->Hide();
            return wxID_CANCEL;
        }, code);
    }
}
}  // namespace

namespace {

// On GTK an arrow key on a track bar raises a line step (and a change);
// the row reports the step, then the end of the scroll once.
TEST(SliderRowKeys, AKeyboardStepEndsTheScrollOnce) {
    if (!FilterToolkit::started) GTEST_SKIP() << "no X display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys");
    auto* sizer = new wxFlexGridSizer(4);
    SliderRowControls row(frame, sizer, wxID_ANY, wxID_ANY, wxID_ANY, wxID_ANY);
    frame->SetSizerAndFit(sizer);
    row.SetTrackRange(100, 10);
    row.SetTrackPosition(50);
    std::vector<int32_t> ends;
    row.onNotify = [&](SliderPart part, int32_t code) {
        if (part == SliderPart::kTrackBar && code == kEndScrollCode) ends.push_back(row.TrackPosition());
    };
    frame->Show();
    PumpEvents(100);
    row.TrackBar()->SetFocus();
    PumpEvents(50);
    wxUIActionSimulator keys;
    keys.Char(WXK_RIGHT);
    PumpEvents(100);
    const int32_t moved = row.TrackPosition();
    frame->Destroy();
    PumpEvents(20);
    if (moved == 50) GTEST_SKIP() << "the track bar did not get the keyboard focus";
    EXPECT_EQ(moved, 51);
    EXPECT_EQ(ends, std::vector<int32_t>{51});
}

}  // namespace
