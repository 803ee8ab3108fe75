// A command that runs out of memory in the running program: the toolkit
// hands what the handler threw to the application, which says so and goes
// on with the picture as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/event.h>
#include <wx/window.h>

#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "browse/windows/image_list_view.h"
#include "imagelib/packed_dib.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"
#include "tests/app/windows/answering_dialogs.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/same_block.h"
#include "tests/support/temp_folder.h"
#include "tests/support/toolkit_start.h"

namespace {

namespace fs = std::filesystem;

class OutOfMemoryWindow : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_NO_FATAL_FAILURE(StartOnTestFile("bmpsuite/g/rgb24.bmp"));
    }
    // Queues a call that runs out of memory and one after it; true once the
    // one after it has run.
    bool AQueuedCallRunsOutOfMemoryAndTheNextRuns() {
        wxTheApp->CallAfter([] { throw std::bad_alloc(); });
        return AQueuedCallRuns();
    }
    // Queues a call; true once it has run.
    bool AQueuedCallRuns() {
        bool ran = false;
        wxTheApp->CallAfter([&] { ran = true; });
        return PumpEventsUntil([&] { return ran; });
    }
    // The user was told of the want of memory, once, and the picture shown
    // is still `shown` with the bytes of `bytes`, no undo step taken.
    void ExpectToldAndUnchanged(const AnsweringDialogs& dialogs, PackedDib* shown, PackedDib* bytes) {
        ASSERT_TRUE(PumpEventsUntil([&] { return !dialogs.messages.empty(); }));
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOutOfMemoryText});
        EXPECT_EQ(Doc().imageState.currentImage, shown);
        EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, bytes));
        EXPECT_FALSE(Doc().CanUndo());
    }
};

// What a want of memory throws: an allocation that fails, and the system's
// word for a thread it will not start or for memory it will not give.
using Raise = void (*)();
const struct {
    const char* name;
    Raise raise;
} kWantsOfMemory[] = {
    {"std::bad_alloc", [] { throw std::bad_alloc(); }},
    {"a thread that cannot start",
     [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
    {"the system without memory", [] { throw std::system_error(std::make_error_code(std::errc::not_enough_memory)); }},
};

// Undo back to the opened 127 x 64 picture from a 4 x 4 one needs a fresh
// display picture; the menu command, dispatched as the toolkit dispatches
// its menus' commands, finds no memory for it.
TEST_F(OutOfMemoryWindow, TheApplicationTellsOfACommandWithoutMemoryAndGoesOn) {
    AnsweringDialogs dialogs;
    SetDialogProvider(&dialogs);
    Doc().CommitImage(DibCreate(4, 4, 24, kDibCreateFillZero));
    PumpEvents(50);
    PackedDib* shown = Doc().imageState.currentImage;
    const DibPtr bytes(DibDuplicate(shown, 0));
    const DisplayBitmap* display = Doc().imageState.displayBitmap;
    ASSERT_NE(display, nullptr);
    const std::vector<uint8_t> displayBits = display->bits;
    {
        FailingAllocations failing(((127 * 3 + 3) & ~3) * 64, kFailNew);
        wxCommandEvent undo(wxEVT_MENU, ToolkitId(kIdEditUndo));
        undo.SetEventObject(&Frame());
        // The toolkit's own dispatch of a window's event, which the menus
        // and keys go through: what the handler throws goes to the
        // application's hook.
        Frame().HandleWindowEvent(undo);
        EXPECT_GT(failing.Failures(), 0);
    }
    ASSERT_TRUE(PumpEventsUntil([&] { return !dialogs.messages.empty(); }));
    EXPECT_EQ(dialogs.messages.front(), kOutOfMemoryText);
    EXPECT_EQ(Doc().imageState.currentImage, shown);
    EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, bytes.get()));
    ASSERT_EQ(Doc().imageState.displayBitmap, display);
    EXPECT_EQ(display->width, 4);
    EXPECT_EQ(display->bits, displayBits);

    // The program goes on: the same command with memory undoes.
    ASSERT_NE(TheApp().mainFrame, nullptr);
    Choose(kIdEditUndo);
    PumpEvents(50);
    ASSERT_NE(Doc().imageState.displayBitmap, nullptr);
    EXPECT_EQ(Doc().imageState.displayBitmap->width, 127);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Menu commands whose result or mask the image library cannot make for want
// of memory, dispatched as the toolkit dispatches its menus' commands: each
// says so, and the picture, the undo ring and the selection (the rectangle,
// no working selection made of it) stay.
TEST_F(OutOfMemoryWindow, ACommandWhoseResultFindsNoMemorySaysSo) {
    AnsweringDialogs dialogs;
    SetDialogProvider(&dialogs);
    // Growing and shrinking take the radius dialog's first radius.
    SetModalHook([](wxDialog&) { return wxID_OK; });
    Choose(kIdToolRectangle);
    const int32_t commands[] = {kIdRotateRight,        kIdCrop,           kIdConvert32Bit,   kIdFillSelection,
                                kIdSelectionToOpacity, kIdExpandSelection, kIdShrinkSelection};
    PackedDib* shown = Doc().imageState.currentImage;
    const DibPtr bytes(DibDuplicate(shown, 0));
    const ImageRect selection{10, 10, 120, 60};
    for (const int32_t command : commands) {
        SCOPED_TRACE(command);
        dialogs.messages.clear();
        Doc().imageState.selectionRect = selection;
        Doc().UpdateLayerSelection();
        {
            // Nothing of the 127 x 64 picture's size can be had.
            FailingAllocations failing(100 * 40, kFailImageBlocks);
            wxCommandEvent event(wxEVT_MENU, ToolkitId(command));
            event.SetEventObject(&Frame());
            Frame().HandleWindowEvent(event);
            EXPECT_GT(failing.Failures(), 0);
        }
        ExpectToldAndUnchanged(dialogs, shown, bytes.get());
        EXPECT_EQ(Doc().imageState.selectionRect, selection);
        EXPECT_FALSE(Frame().Selection().tools.working.HasCoverage());
    }
}

// Opening a file the reader runs out of memory for, through the real
// frame, whose wait cursor does work of its own after the read: File > Open,
// a dropped file and the list's opener each say so, once, and the picture
// stays as it was.
TEST_F(OutOfMemoryWindow, AnOpeningWhoseReaderRunsOutOfMemorySaysSo) {
    AnsweringDialogs dialogs;
    SetDialogProvider(&dialogs);
    TempFolder folder;
    const std::string file = folder / "rgb32.bmp";
    ASSERT_TRUE(fs::copy_file(std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb32.bmp", file));
    dialogs.openPath = file;
    CImageListView& list = *Frame().ImageList();
    list.FillList(folder.Path().c_str());
    ASSERT_EQ(list.GetItemCount(), 1);
    auto* drop = dynamic_cast<wxFileDropTarget*>(View().GetDropTarget());
    ASSERT_NE(drop, nullptr);
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        {"File > Open", [&] { Choose(kIdFileOpen); }},
        {"a drop",
         [&] {
             wxArrayString files;
             files.Add(PathToWx(file));
             EXPECT_FALSE(drop->OnDropFiles(5, 5, files));
         }},
        {"the list's opener", [&] { EXPECT_EQ(list.LoadItemImage(0, true), nullptr); }},
    };
    PackedDib* shown = Doc().imageState.currentImage;
    const DibPtr bytes(DibDuplicate(shown, 0));
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        dialogs.messages.clear();
        {
            // The 127 x 64 picture's block; the one open is 24 bits, and
            // nothing else the opening makes is as large.
            FailingAllocations failing(127 * 64 * 4, kFailImageBlocks);
            way.open();
            EXPECT_GT(failing.Failures(), 0);
        }
        ExpectToldAndUnchanged(dialogs, shown, bytes.get());
    }
    // With memory the same file opens.
    Choose(kIdFileOpen);
    EXPECT_EQ(Doc().GetTitle(), "rgb32.bmp");
}

// A want of memory in a window's event handler, which the toolkit hands to
// the application, in work queued for later (a call after the event, as the
// toolkit's pending events run it) and in idle work, which both run outside
// the toolkit's net, is told all the same, and the program goes on to the
// next queued call.
TEST_F(OutOfMemoryWindow, WorkWithoutMemoryIsToldAndTheProgramGoesOn) {
    AnsweringDialogs dialogs;
    SetDialogProvider(&dialogs);
    const struct {
        const char* name;
        // Runs raise there once; true once it has.
        std::function<bool(Raise)> raiseThere;
    } places[] = {
        {"a window's event handler",
         [this](Raise raise) {
             bool ran = false;
             const wxWindowID id = wxWindow::NewControlId();
             auto handler = [&](wxCommandEvent&) {
                 ran = true;
                 raise();
             };
             Frame().Bind(wxEVT_MENU, handler, id);
             wxCommandEvent command(wxEVT_MENU, id);
             command.SetEventObject(&Frame());
             Frame().HandleWindowEvent(command);
             Frame().Unbind(wxEVT_MENU, handler, id);
             wxWindow::UnreserveControlId(id);
             return ran;
         }},
        {"a queued call",
         [](Raise raise) {
             bool ran = false;
             wxTheApp->CallAfter([&ran, raise] {
                 ran = true;
                 raise();
             });
             return PumpEventsUntil([&] { return ran; });
         }},
        {"idle work",
         [this](Raise raise) {
             bool ran = false;
             auto idle = [&](wxIdleEvent& event) {
                 event.Skip();
                 if (ran) return;
                 ran = true;
                 raise();
             };
             Frame().Bind(wxEVT_IDLE, idle);
             Frame().Refresh();
             const bool done = PumpEventsUntil([&] { return ran; });
             Frame().Unbind(wxEVT_IDLE, idle);
             return done;
         }},
    };
    for (const auto& place : places) {
        for (const auto& want : kWantsOfMemory) {
            const std::string name = std::string(want.name) + " in " + place.name;
            dialogs.messages.clear();
            ASSERT_TRUE(place.raiseThere(want.raise)) << name;
            ASSERT_TRUE(PumpEventsUntil([&] { return !dialogs.messages.empty(); })) << name << ": untold";
            ASSERT_TRUE(AQueuedCallRuns()) << name;
            EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOutOfMemoryText}) << name;
            ASSERT_NE(TheApp().mainFrame, nullptr) << name;
        }
    }
}

// Any other error is no want of memory: it is not told as one, and goes on
// out of the loop as before.
TEST_F(OutOfMemoryWindow, AnotherErrorIsNotToldAsAWantOfMemory) {
    AnsweringDialogs dialogs;
    SetDialogProvider(&dialogs);
    wxTheApp->CallAfter([] { throw std::system_error(std::make_error_code(std::errc::invalid_argument)); });
    EXPECT_THROW(TheApp().ProcessPendingEvents(), std::system_error);
    EXPECT_TRUE(dialogs.messages.empty()) << testing::PrintToString(dialogs.messages);
}

// Telling needs memory too: a message box that cannot be had leaves the
// user untold, and the program goes on all the same.
TEST_F(OutOfMemoryWindow, AMessageWithoutMemoryOfItsOwnEndsNothing) {
    struct MessagesWithoutMemory : AnsweringDialogs {
        MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons) override {
            AnsweringDialogs::ShowMessage(text, title, buttons);
            throw std::bad_alloc();
        }
    } dialogs;
    SetDialogProvider(&dialogs);
    ASSERT_TRUE(AQueuedCallRunsOutOfMemoryAndTheNextRuns());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOutOfMemoryText});
    ASSERT_NE(TheApp().mainFrame, nullptr);
}

}  // namespace
