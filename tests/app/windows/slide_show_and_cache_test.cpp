/*
 * Runs the main window against a folder of three images and one unreadable file, with the
 * thumbnail cache moved under a temporary folder through XDG_CACHE_HOME. One test checks that
 * thumbnails are decoded without caching until the cache root is created, then cached, reused and
 * cleaned away. The others start the slide show from the list or from its command and drive it by
 * ticks, keys and menu commands. SetUp writes the files and sets the variable before the
 * application starts, and TearDown restores the variable after closing the frame.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "app/windows/main_frame.h"
#include "app/windows/slide_show_commands.h"
#include "app/windows/yem_app.h"
#include "browse/thumbnail_build.h"
#include "browse/thumbnail_cache.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/slide_show_wnd.h"
#include "browse/windows/thumbnail_grid.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "imagelib/pixel_runs.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thumbnail_load_counter.h"

namespace {

namespace fs = std::filesystem;

// Answers Yes to every message box and records the texts.
class YesDialogs : public DialogProvider {
public:
    // Each file dialog returns no path.
    std::optional<fs::path> OpenFile(const std::string&, const std::string&, const fs::path&) override {
        return std::nullopt;
    }
    std::optional<fs::path> SaveFile(const std::string&, const std::string&, const fs::path&) override {
        return std::nullopt;
    }
    std::optional<fs::path> PickFolder(const std::string&, const fs::path&) override { return std::nullopt; }
    std::optional<uint32_t> PickColour(uint32_t) override { return std::nullopt; }
    // Every question is answered Yes, so creating the cache goes ahead, and each text is kept so a
    // test can compare and count them.
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::kYes;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> messages;
};

// The program started with XDG_CACHE_HOME in a temporary folder and a
// folder of three images (in three formats) and one file no reader takes.
class SlideShowAndCache : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        // The previous value is kept so TearDown can restore the environment for later tests in
        // the same process.
        const char* previous = std::getenv("XDG_CACHE_HOME");
        hadXdg = previous != nullptr;
        if (hadXdg) savedXdg = previous;
        // The overwrite flag 1 replaces any existing value.
        setenv("XDG_CACHE_HOME", (temp / "cache").c_str(), 1);
        folder = temp.MakeFolder("photos");
        for (int32_t i = 0; i < 3; ++i) {
            // Widths 40, 50 and 60 let a test tell which image the show displays; each is filled
            // with a different colour.
            DibPtr image(DibCreate(40 + 10 * i, 30, 24, 0));
            const int32_t all[4] = {0, 0, 40 + 10 * i, 30};
            DibDrawRect(image.get(), all, 0x00102030u * static_cast<uint32_t>(i + 1), 1);
            const std::string name = folder + "/p" + std::to_string(i);
            // p1 is a BMP and p0, p2 are JPEGs; p3.png, written below, is the unreadable fourth
            // item.
            if (i == 1) {
                ASSERT_EQ(BmpSave((name + ".bmp").c_str(), image.get(), 0), 1);
            } else {
                ASSERT_EQ(JpegSave((name + ".jpg").c_str(), image.get(), 90, 0, 0, 0, 0), 1);
            }
        }
        temp.WriteFile("photos/p3.png", 30);
        // The provider is in place before start-up so no real dialog can open.
        SetDialogProvider(&dialogs);
        ASSERT_TRUE(TheApp().StartUp(std::nullopt));
        PumpEvents(100);
    }
    void TearDown() override {
        // SetUp skipped before touching the environment or starting the frame, so nothing needs
        // undoing.
        if (!ToolkitEnvironment::started) return;
        CloseMainFrame();
        if (hadXdg) {
            setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
    }
    CImageListView& List() { return *Frame().ImageList(); }
    // Idle passes, with the toolkit running between bursts, until every
    // readable item has its thumbnail and the unreadable one its placeholder.
    bool RunIdleUntilBuilt() {
        TheApp().Idle().SetViewHasPainted();
        return PumpEventsUntil([this] {
            // Up to 200 idle passes per poll, stopping early once Run returns false; then the
            // three images need a real thumbnail slot and p3 the placeholder.
            for (int32_t pass = 0; pass < 200 && TheApp().Idle().Run(false); ++pass) {
            }
            const auto& items = List().Model().Items();
            if (items.size() != 4u) return false;
            for (size_t i = 0; i < 3; ++i) {
                if (items[i].imageSlot < kThumbnailFirstSlot) return false;
            }
            return items[3].imageSlot == kThumbnailSlotPlaceholder;
        });
    }
    int32_t CacheFiles() {
        // Counts entries in this folder's cache subfolder, 0 while it does not exist.
        const std::string sub = List().CacheRoot() + "/" + CacheSubFolderName(folder);
        int32_t files = 0;
        if (!fs::is_directory(sub)) return 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(sub)) ++files;
        return files;
    }

    TempFolder temp;
    ThumbnailLoadCounter decodes;
    std::string folder;
    std::string savedXdg;
    bool hadXdg = false;
    YesDialogs dialogs;
};

TEST_F(SlideShowAndCache, CreatingTheCacheRootTurnsCachingOnForTheNextFill) {
    // The root lies under XDG_CACHE_HOME, in yemkaro/YEMCACHE.
    const std::string root = temp / "cache/yemkaro/YEMCACHE";
    EXPECT_EQ(List().CacheRoot(), root);
    List().FillList(folder.c_str());
    ASSERT_TRUE(RunIdleUntilBuilt()) << "idle work builds thumbnails";
    // Without a cache root all four files are decoded and nothing is written under the cache
    // folder.
    EXPECT_EQ(decodes.Loads(), 4);
    EXPECT_FALSE(fs::exists(temp / "cache"));

    EXPECT_TRUE(Frame().QueryCommand(kIdCreateCacheFolder).enabled);
    EXPECT_FALSE(Frame().QueryCommand(kIdCleanCacheFolder).enabled);
    Choose(kIdCreateCacheFolder);
    // Creating asks first and then reports success: two messages.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], root + "\nｷｬｯｼｭﾌｫﾙﾀﾞを作成してよろしいですか？");
    EXPECT_EQ(dialogs.messages[1], "ｷｬｯｼｭﾌｫﾙﾀﾞ が作成されました。");
    struct stat status {};
    ASSERT_EQ(::stat(root.c_str(), &status), 0);
    // The root is readable and writable only by its owner, mode 0700.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_FALSE(Frame().QueryCommand(kIdCreateCacheFolder).enabled) << "greyed while the root exists";
    EXPECT_TRUE(Frame().QueryCommand(kIdCleanCacheFolder).enabled);

    List().FillList(nullptr);
    ASSERT_TRUE(RunIdleUntilBuilt());
    // This fill decodes the three images again to write their cache files: 4 + 3 = 7 loads.
    EXPECT_EQ(CacheFiles(), 3) << "one cache file per image";
    EXPECT_EQ(decodes.Loads(), 7) << "the unreadable file, unchanged, is not tried again";
    List().FillList(nullptr);
    ASSERT_TRUE(RunIdleUntilBuilt());
    // A further fill reads the cache files instead of decoding, so the count stays 7.
    EXPECT_EQ(decodes.Loads(), 7) << "the cache files are reused";

    // Cleaning empties the root but keeps the folder itself, reporting on the status bar.
    Choose(kIdCleanCacheFolder);
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_EQ(FromWx(Frame().GetStatusBar()->GetStatusText(0)), "ｷｬｯｼｭﾌｫﾙﾀﾞ内のｻﾑﾈｲﾙ画像をすべて削除");

    // What cannot be removed (a pipe stays, whoever runs the program) turns
    // the done text into the failure text, and no message box opens.
    ASSERT_EQ(::mkfifo((fs::path(root) / "pipe").c_str(), 0600), 0);
    // The count before this clean, so only its confirming question is added.
    const size_t messages = dialogs.messages.size();
    Choose(kIdCleanCacheFolder);
    EXPECT_EQ(FromWx(Frame().GetStatusBar()->GetStatusText(0)), "ｷｬｯｼｭﾌｫﾙﾀﾞ の掃除に失敗しました。");
    EXPECT_EQ(dialogs.messages.size(), messages + 1) << "the question alone";
}

TEST_F(SlideShowAndCache, SpaceInTheListRunsTheShowFromTheSelection) {
    List().FillList(folder.c_str());
    // Item 1 is the 50-wide BMP, so the show starts there.
    List().SelectItem(1);
    List().Grid()->SetFocus();
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    space.SetEventObject(List().Grid());
    // Space goes to the grid's handler as a key-down event, which starts the show and disables the
    // main frame.
    List().Grid()->GetEventHandler()->ProcessEvent(space);
    ASSERT_FALSE(IsSlideShowStopped());
    CSlideShowWnd& show = *SlideShowWindow();
    EXPECT_FALSE(Frame().IsEnabled());

    // The first tick shows item 1, width 50, and the show is paused.
    show.OnTimerTick();
    EXPECT_EQ(show.State().Index(), 1);
    EXPECT_TRUE(show.State().Paused());
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(show.CurrentImage(), &info));
    EXPECT_EQ(info.width, 50);

    // A command sent meanwhile is swallowed.
    Choose(kIdCreateCacheFolder);
    EXPECT_TRUE(dialogs.messages.empty());

    // Right arrow and the Next command each advance one item; item 3 is the unreadable file, so
    // the 60-wide p2 stays shown.
    EXPECT_TRUE(show.OnKey(WXK_RIGHT));
    EXPECT_EQ(show.State().Index(), 2);
    show.OnMenuCommand(kSlideMenuNext);
    EXPECT_EQ(show.State().Index(), 3);
    DibGetInfo(show.CurrentImage(), &info);
    EXPECT_EQ(info.width, 60) << "an unreadable item leaves the last picture";
    // Slower adds one to the interval, shows the banner and resumes play; command 9 then leaves
    // zoom 4, pauses and hides the banner.
    show.OnMenuCommand(kSlideMenuSlower);
    EXPECT_EQ(show.State().Interval(), kSlideIntervalDefault + 1);
    EXPECT_TRUE(show.BannerShown());
    EXPECT_FALSE(show.State().Paused());
    show.OnMenuCommand(9);
    EXPECT_EQ(show.Renderer().Zoom(), 4);
    EXPECT_TRUE(show.State().Paused());
    EXPECT_FALSE(show.BannerShown());

    // The menu is shown through the replaceable shower; nothing counts
    // while it is open.
    bool shown = false;
    // The shower replaces the real popup, so the menu's 17 items and its open state can be checked
    // without blocking.
    show.SetMenuShower([&](wxMenu& menu, const wxPoint&) {
        shown = true;
        EXPECT_TRUE(show.State().MenuOpen());
        EXPECT_EQ(menu.GetMenuItemCount(), 17u);
    });
    show.OnRightDown(10, 10);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(show.State().MenuOpen());

    EXPECT_EQ(show.FocusWindow(), &List()) << "the list gets the focus back";
    // Escape ends the show and enables the frame again, after which commands are no longer
    // swallowed.
    EXPECT_TRUE(show.OnKey(WXK_ESCAPE));
    EXPECT_TRUE(IsSlideShowStopped());
    EXPECT_TRUE(Frame().IsEnabled());
    PumpEvents(50);
    Choose(kIdCreateCacheFolder);
    EXPECT_FALSE(dialogs.messages.empty()) << "commands run again";
}

TEST_F(SlideShowAndCache, TheSlideShowCommandPlaysFromTheFirstItem) {
    // The command stays greyed out until the list has items.
    EXPECT_FALSE(Frame().QueryCommand(kIdSlideShow).enabled) << "no items";
    List().FillList(folder.c_str());
    EXPECT_TRUE(Frame().QueryCommand(kIdSlideShow).enabled);
    Choose(kIdSlideShow);
    ASSERT_FALSE(IsSlideShowStopped());
    CSlideShowWnd& show = *SlideShowWindow();
    // Started by the command, the show begins at item 0 and plays.
    show.OnTimerTick();
    EXPECT_EQ(show.State().Index(), 0);
    EXPECT_FALSE(show.State().Paused());
    // Destroying the main window ends the show with it.
    Frame().Destroy();
    wxTheApp->SetTopWindow(nullptr);
    PumpEvents(50);
    EXPECT_TRUE(IsSlideShowStopped());
}

}  // namespace
