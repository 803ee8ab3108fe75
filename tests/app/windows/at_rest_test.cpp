#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/windows/image_clipboard.h"
#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "browse/windows/image_list_view.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kTestData = YEM_TESTDATA_DIR;

class AtRest : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
    }
};

// An idle pass that changes nothing must not bring the next one: with a
// picture open and nothing happening the loop sleeps, and the main window's
// idle handler runs only when something woke it (a timer, at most a few
// times in two seconds). Neither of the timers that wake it once a second
// runs: the clipboard, whose new owners the display tells of, is not asked,
// and the ants' timer, with no selection for them, does not go off.
TEST_F(AtRest, MainWindowIdlesOnlyAFewTimesInTwoSecondsWithNothingHappening) {
    // The picture alone in its folder: the list has one thumbnail to make.
    TempFolder folder("rest_test");
    const std::filesystem::path picture = std::filesystem::path(folder.Path()) / "rgb24.bmp";
    std::filesystem::copy_file(kTestData + "/bmpsuite/g/rgb24.bmp", picture);
    ASSERT_TRUE(TheApp().StartUp(picture));
    CMainFrame& frame = Frame();
    CYemView* view = TheApp().viewPane;
    ASSERT_NE(view, nullptr);
    auto* list = dynamic_cast<CImageListView*>(frame.ListPane());
    ASSERT_NE(list, nullptr);
    // Settled: painted, the plug-ins looked for, and no thumbnail left to make.
    ASSERT_TRUE(PumpEventsUntil([&] {
        return TheApp().Idle().ViewHasPainted() && !TheApp().Idle().PluginsRemaining() &&
               !list->BuildNextThumbnail(-1);
    }));

    int32_t passes = 0;
    frame.Bind(wxEVT_IDLE, [&passes](wxIdleEvent& event) {
        ++passes;
        event.Skip();
    });
    // Each tool has option controls of its own on the bar; the first is
    // the tool the window starts with. What choosing it brings settles in
    // the program's own loop first: until half a second passes with no more
    // than the one idle pass the end of the wait brings, within a deadline.
    for (int32_t tool : kToolIds) {
        Choose(tool);
        const auto settleEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            passes = 0;
            RunMainLoopFor(500);
        } while (passes > 1 && std::chrono::steady_clock::now() < settleEnd);
        passes = 0;
        const int32_t asked = ClipboardQuestions().asked;
        const int32_t antsTicks = view->AntsTimerTicks();
        RunMainLoopFor(2000);
        EXPECT_EQ(ClipboardQuestions().asked, asked) << "the clipboard was asked at rest, tool " << tool;
        EXPECT_EQ(view->AntsTimerTicks(), antsTicks) << "the ants' timer went off without a selection, tool " << tool;
        ASSERT_LE(passes, 4) << "idle passes of the main window in two seconds at rest, tool " << tool;
    }
}

}  // namespace
