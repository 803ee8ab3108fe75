#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dnd.h>
#include <wx/init.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "platform/abort_key.h"
#include "platform/status_messages.h"
#include "platform/text_convert.h"
#include "tests/app/windows/toolkit_environment.h"

// The toolkit and its libraries keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libfontconfig\n"
           "leak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libgio-2.0\nleak:libX11\nleak:libatk\n"
           "leak:libwx_gtk3u_core\nleak:libwx_baseu\nleak:libdbus\nleak:libepoxy\n";
}

namespace {

const std::string kTestData = YEM_TESTDATA_DIR;

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        if (CMainFrame* frame = TheApp().mainFrame) frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        SetAbortKeyProbe(nullptr);
        if (ToolkitEnvironment::started) PumpEvents(50);
    }
    CMainFrame& Frame() { return *TheApp().mainFrame; }
};

TEST_F(MainWindow, StartsWithAnImageAndShowsItsPixelsAtTheViewsOrigin) {
    const std::string file = kTestData + "/bmpsuite/g/rgb24.bmp";
    ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(file)));
    CMainFrame& frame = Frame();
    PumpEvents(700);
    ASSERT_TRUE(frame.IsShown());
    EXPECT_TRUE(TheApp().Idle().ViewHasPainted());

    EXPECT_EQ(frame.TreePane()->GetSize().x, kTreePaneWidth);
    EXPECT_EQ(frame.ListPane()->GetSize().x, kListPaneWidth);
    EXPECT_GT(frame.View()->GetSize().x, 100);
    EXPECT_EQ(frame.Document().GetTitle(), "無題") << "the title is set after the image opens";
    EXPECT_TRUE(frame.Document().HasImage());

    PackedDib* image = frame.Document().imageState.currentImage;
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image, &info));
    frame.UpdateIndicators();
    EXPECT_EQ(FromWx(frame.GetStatusBar()->GetStatusText(1)),
              " " + std::to_string(info.width) + " x " + std::to_string(info.height));

    // Read the view back from the screen and compare it with the image.
    CYemView* view = frame.View();
    const wxPoint origin = view->GetScreenPosition();
    const int32_t w = std::min(info.width, view->GetClientSize().x);
    const int32_t h = std::min(info.height, view->GetClientSize().y);
    wxBitmap shot(w, h, 24);
    {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        ASSERT_TRUE(memory.Blit(0, 0, w, h, &screen, origin.x, origin.y));
    }
    const wxImage seen = shot.ConvertToImage();
    const struct { int32_t x, y; } points[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w / 2, h / 3}, {w - 1, h - 1}};
    for (const auto& p : points) {
        DibPixel pixel{};
        DibReadPixels(&info, p.x, p.y, DibRunWord(1, 1), kRunRect, &pixel);
        EXPECT_EQ(seen.GetRed(p.x, p.y), pixel.red) << p.x << "," << p.y;
        EXPECT_EQ(seen.GetGreen(p.x, p.y), pixel.green) << p.x << "," << p.y;
        EXPECT_EQ(seen.GetBlue(p.x, p.y), pixel.blue) << p.x << "," << p.y;
    }
}

TEST_F(MainWindow, UnreadableCommandLineFileEndsWithoutAWindow) {
    const std::string file = kTestData + "/PILLOW-LICENSE.txt";
    EXPECT_FALSE(TheApp().StartUp(std::filesystem::path(file)));
    PumpEvents(50);
    EXPECT_EQ(TheApp().mainFrame, nullptr);
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
    EXPECT_FALSE(TheApp().StartUp(std::filesystem::path("/no/such/file.png")));
    PumpEvents(50);
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

TEST_F(MainWindow, ADroppedFileOpensAndAnUnreadableOneChangesNothing) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    CMainFrame& frame = Frame();
    EXPECT_FALSE(frame.Document().HasImage());
    EXPECT_EQ(frame.Document().GetTitle(), "無題");
    wxFileDropTarget* target = dynamic_cast<wxFileDropTarget*>(frame.View()->GetDropTarget());
    ASSERT_NE(target, nullptr);

    wxArrayString files;
    files.Add(PathToWx(kTestData + "/pngsuite/basn2c08.png"));
    files.Add(PathToWx(kTestData + "/pngsuite/missing.png"));
    EXPECT_TRUE(target->OnDropFiles(5, 5, files));
    EXPECT_TRUE(frame.Document().HasImage());
    EXPECT_EQ(frame.Document().GetTitle(), "basn2c08.png");
    EXPECT_EQ(frame.Document().imageState.imageInfo.width, 32);
}

TEST_F(MainWindow, ProgressMarksAppearInPaneZeroAndEscCancels) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    PumpEvents(100);
    wxStatusBar* bar = Frame().GetStatusBar();
    ProgressBegin(60);
    for (int32_t i = 0; i < 30; ++i) EXPECT_EQ(ProgressTick(), 0);
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), std::string(15, 'O'));
    for (int32_t i = 0; i < 30; ++i) ProgressTick();
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), std::string(30, 'O'));
    SetAbortKeyProbe([] { return true; });  // Esc held
    EXPECT_NE(ProgressTick(), 0);
    ProgressEnd();
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), "");
    ShowDoneMessage(false);
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), "処理が中断されました....");
    ShowDoneMessage(true);
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), "処理完了....");
}

}  // namespace
