#pragma once
// The base of the windowed tests: the main window of the shared toolkit,
// its document and view, menu commands as the menu sends them, and the
// clean-up that closes the window and puts the process-wide hooks back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <wx/event.h>

#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "filters/filter_dialog.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "tests/app/windows/toolkit_environment.h"

class MainFrameTest : public testing::Test {
protected:
    void TearDown() override { CloseMainFrame(); }
    void CloseMainFrame() {
        SetModalHook(nullptr);
        SetDialogProvider(nullptr);
        // Without a display there is no application object, and no window.
        if (ToolkitEnvironment::started) {
            if (CMainFrame* frame = TheApp().mainFrame) frame->Destroy();
            wxTheApp->SetTopWindow(nullptr);
            PumpEvents(50);
        }
        // The filter dialog is the program's one: the next test starts, as
        // the program does, with no filter to repeat.
        theFilterDialog.ResetAll();
    }
    CMainFrame& Frame() { return *TheApp().mainFrame; }
    CYemDoc& Doc() { return Frame().Document(); }
    CYemView& View() { return *Frame().View(); }
    // Starts the program on a file of the test data (a path below it), as
    // the command line does, and waits until its window shows; a failure is
    // fatal to the caller (wrap it in ASSERT_NO_FATAL_FAILURE).
    void StartOnTestFile(const std::string& testFile) {
        ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(std::string(YEM_TESTDATA_DIR) + "/" + testFile)));
        ASSERT_TRUE(PumpEventsUntil([] { return TheApp().mainFrame != nullptr && TheApp().mainFrame->IsShown(); }));
    }
    // A menu command as the menu sends it.
    void Choose(int32_t id) {
        wxCommandEvent event(wxEVT_MENU, ToolkitId(id));
        Frame().ProcessWindowEvent(event);
    }
};
