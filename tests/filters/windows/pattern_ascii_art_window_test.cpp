/*
 * Drives the filter dialog end to end under a live wxWidgets toolkit and the system clipboard. The
 * fixture builds a main frame, installs the dialog window on it and prepares a white 64 x 48
 * picture with its display bits in an ImageState. Open registers a modal hook so that, when the
 * pattern category opens its dialog, the test's own steps run inside it and their return value
 * ends the dialog. Helpers select a list row, tick the copy box and read or write clipboard text.
 * TearDown undoes SetUp's global settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include "filters/filter_categories.h"
#include "filters/filter_entry.h"
#include "filters/windows/filter_dialog_window.h"
#include "filters/windows/preview_button.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "platform/modal_hook.h"
#include "tests/support/toolkit_start.h"

namespace {

constexpr int32_t kPatternCode = 7;
constexpr int32_t kAsciiArt = 149;
const char kKnownText[] = "known text";

// The ASCII-art filter in the real dialog on the real clipboard, as the
// program installs them: the preview leaves the clipboard alone, Apply with
// the copy check puts the art's rows there.
class PatternAsciiArtWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A skipped test never creates the frame, which is why TearDown returns at once when the
        // frame is null.
        if (wxTheApp == nullptr || wxTheClipboard == nullptr || std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display";
        }
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        frame->CreateStatusBar();
        wxTheApp->SetTopWindow(frame);
        window = FilterDialogWindow::Install(frame, theFilterDialog);
        image.reset(DibCreate(64, 48, 24, kDibCreateFillWhite));
        // Rows are padded to a multiple of four bytes: (64 * 3 + 3) & ~3 = 195 & ~3 = 192, so the
        // display holds 192 * 48 = 9216 bytes, all 255 to match the white picture.
        const int32_t stride = (64 * 3 + 3) & ~3;
        display.assign(static_cast<size_t>(stride) * 48, 255);
        state = ImageState{};
        state.workBuffer = WorkBuffer();
        state.currentImage = image.get();
        state.displayBits = display.data();
    }
    void TearDown() override {
        if (frame == nullptr) return;
        // The hook holds the test body's steps, which refer to that body's locals by reference;
        // clearing it first keeps a later modal dialog from running them after the test has
        // returned.
        SetModalHook(nullptr);
        delete frame;
        theFilterDialog.ResetAll();
        // Releases whatever result buffer the dispatch left in the state; free of a null pointer
        // does nothing.
        std::free(state.filterResult);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        WorkBufferFree();
    }

    static void PutText(const char* text) {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
        // Flush leaves the text on the system clipboard beyond this program's ownership of it.
        wxTheClipboard->Flush();
    }
    static std::string ClipboardText() {
        wxClipboardLocker lock;
        // A failed lock and a missing text object both give an empty string, which looks the same
        // as empty clipboard text.
        if (!lock) return {};
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data)) return {};
        return std::string(data.GetText().utf8_str());
    }

    int32_t Open(const std::function<int()>& steps) {
        // The hook receives the dialog when it runs modally, and its return value is taken as the
        // dialog's result, so steps returning wxID_OK closes the dialog as OK.
        SetModalHook([steps](wxDialog&) { return steps(); });
        return DispatchFilterCategory(&state, kPatternCode);
    }
    void PickAsciiArt() {
        // kAsciiArt is used as the row index in the filter list; pumping events lets the selection
        // handlers run before the next step.
        window->FilterList()->SetItemState(kAsciiArt, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PumpEvents(20);
    }
    void TickCopy() {
        wxCheckBox* check = window->Check(1);
        // SetValue alone raises no checkbox event, so an event carrying the ticked state is built
        // and passed to the box's handlers as a user click would be.
        check->SetValue(true);
        wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
        event.SetEventObject(check);
        event.SetInt(1);
        check->HandleWindowEvent(event);
        PumpEvents(20);
    }

    wxFrame* frame = nullptr;
    FilterDialogWindow* window = nullptr;
    DibPtr image;
    std::vector<uint8_t> display;
    ImageState state{};
};

TEST_F(PatternAsciiArtWindow, PreviewKeepsTheClipboardAndApplyCopiesTheRows) {
    PutText(kKnownText);
    std::string afterPreview;
    const int32_t made = Open([&] {
        PickAsciiArt();
        TickCopy();
        // Draws the preview and pumps events so that any clipboard write the preview made has
        // already happened when the clipboard is read.
        window->Preview()->Drawn();
        PumpEvents(50);
        afterPreview = ClipboardText();
        return wxID_OK;
    });
    EXPECT_EQ(afterPreview, kKnownText);
    // The dispatch must report 1 after the dialog is closed with OK.
    EXPECT_EQ(made, 1);
    const std::string art = ClipboardText();
    ASSERT_NE(art, kKnownText);
    ASSERT_GE(art.size(), 2u);
    // Each row of the art ends in CR LF, so the last two bytes of the copied text must be those.
    EXPECT_EQ(art.substr(art.size() - 2), "\r\n");
    // A white picture is all full-width spaces.
    EXPECT_EQ(art.rfind("\u3000", 0), 0u) << art;
}

}  // namespace
