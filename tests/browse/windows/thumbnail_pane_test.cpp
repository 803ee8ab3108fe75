/*
 * Checks how the list pane builds thumbnails in idle passes and caches them on disk. The fixture
 * points XDG_CACHE_HOME at a temp folder, saves one 90 by 60 image as JPEG, PNG and BMP, adds an
 * undecodable d.jpg, and shows the pane so its scan can find visible items. A load counter tallies
 * every decode attempt, which shows whether a thumbnail came from the file or from the cache. The
 * tests call BuildNextThumbnail(-1) by hand in place of idle events.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "browse/thumbnail_build.h"
#include "browse/thumbnail_cache.h"
#include "browse/thumbnail_settings.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_grid.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "platform/first_show.h"
#include "tests/browse/windows/browse_toolkit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thumbnail_load_counter.h"

namespace {

namespace fs = std::filesystem;

// A list pane in a frame over a folder of a JPEG, a PNG, a BMP and a file
// no reader takes, with the cache root under a private XDG_CACHE_HOME.
class ThumbnailPane : public testing::Test {
protected:
    // The old value is saved before the override, so TearDown can restore it, or unset the
    // variable if there was none.
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        WorkBufferAlloc();
        const char* previous = std::getenv("XDG_CACHE_HOME");
        if (previous != nullptr) savedXdg = previous;
        hadXdg = previous != nullptr;
        setenv("XDG_CACHE_HOME", (temp / "cache").c_str(), 1);
        folder = temp.MakeFolder("photos");
        DibPtr image(DibCreate(90, 60, 24, 0));
        const int32_t all[4] = {0, 0, 90, 60};
        DibDrawRect(image.get(), all, 0x00C08040, 1);
        // The save calls report success as 1 or true, and the asserts stop the test if a write
        // fails.
        ASSERT_EQ(JpegSave((folder + "/a.jpg").c_str(), image.get(), 90, 0, 0, 0, 0), 1);
        ASSERT_TRUE(PngSave((folder + "/b.png").c_str(), image.get(), kPngFilterNone, false));
        ASSERT_EQ(BmpSave((folder + "/c.bmp").c_str(), image.get(), 0), 1);
        temp.WriteFile("photos/d.jpg", 50);

        frame = new wxFrame(nullptr, wxID_ANY, "thumbnails", wxDefaultPosition, wxSize(500, 400));
        list = new CImageListView(frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(list, 1, wxEXPAND);
        frame->SetSizer(sizer);
        // Laid out at its own size from the first show, as the program's frame is.
        ShowWithoutWaitingForDecorations(*frame);
        frame->Show();
        // The scan finds visible items only once the list has its size.
        ASSERT_TRUE(PumpEventsUntil([this] { return list->GetClientSize().y > 100; }));
    }
    void TearDown() override {
        if (!BrowseToolkit::started) return;
        if (frame != nullptr) frame->Destroy();
        PumpEvents(20);
        if (hadXdg) {
            setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        ResetThumbnailSettings();
    }
    int32_t Built() const {
        int32_t built = 0;
        // Counts items whose slot is at or past the first real thumbnail slot, so placeholders and
        // unbuilt items are not counted.
        for (const ThumbnailItem& item : list->Model().Items()) built += item.imageSlot >= kThumbnailFirstSlot;
        return built;
    }
    // Runs passes until the scan reports nothing left, stopping at 100 so a scan that never ends
    // cannot hang the test.
    int32_t Passes() {
        int32_t passes = 0;
        while (list->BuildNextThumbnail(-1) && passes < 100) ++passes;
        return passes;
    }
    // The cache folder for this photo folder, under the cache root.
    std::string SubFolder() const { return list->CacheRoot() + "/" + CacheSubFolderName(folder); }

    TempFolder temp;
    ThumbnailLoadCounter decodes;
    std::string folder;
    std::string savedXdg;
    bool hadXdg = false;
    wxFrame* frame = nullptr;
    CImageListView* list = nullptr;
};

// Each pass builds one item in list order: three real thumbnails, then a placeholder for d.jpg,
// making four decode attempts, after which the scan is over. The cache root lies under the
// redirected cache home but is never created here, so nothing is written.
TEST_F(ThumbnailPane, IdlePassesFillTheVisibleItemsOneAtATime) {
    EXPECT_EQ(list->CacheRoot(), temp / "cache/yemkaro/YEMCACHE");
    list->FillList(folder.c_str());
    ASSERT_EQ(list->GetItemCount(), 4);
    for (int32_t pass = 1; pass <= 4; ++pass) {
        ASSERT_TRUE(list->BuildNextThumbnail(-1));
        EXPECT_EQ(list->Model().Items()[static_cast<size_t>(pass - 1)].imageSlot != kThumbnailSlotNone, true);
        EXPECT_EQ(Built(), std::min(pass, 3));
    }
    EXPECT_FALSE(list->BuildNextThumbnail(-1)) << "the scan is over";
    EXPECT_EQ(list->Model().Items()[3].imageSlot, kThumbnailSlotPlaceholder);
    EXPECT_EQ(list->ThumbnailOf(3), nullptr);
    ASSERT_NE(list->ThumbnailOf(0), nullptr);
    // The 90-pixel-wide image becomes a 64-pixel-wide thumbnail.
    EXPECT_EQ(list->ThumbnailOf(0)->GetWidth(), 64);
    EXPECT_EQ(decodes.Loads(), 4);
    EXPECT_FALSE(fs::exists(temp / "cache")) << "without a root nothing is written";

    // A scroll or selection restarts the scan, which finds nothing to build.
    list->SelectItem(2);
    EXPECT_TRUE(list->Thumbnails().ScanActive());
    EXPECT_GT(Passes(), 0);
    EXPECT_EQ(decodes.Loads(), 4);
}

// With the cache root created, each of the three readable files leaves one cache file. Refilling
// starts again with nothing built, and the three thumbnails come back with no new decode.
TEST_F(ThumbnailPane, TheCacheIsWrittenOnceThenReused) {
    ASSERT_TRUE(CreateCacheRoot(list->CacheRoot()));
    list->FillList(folder.c_str());
    Passes();
    EXPECT_EQ(decodes.Loads(), 4);
    int32_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(SubFolder())) ++files;
    EXPECT_EQ(files, 3);
    EXPECT_TRUE(fs::exists(SubFolder() + "/a`jpg"));

    list->FillList(nullptr);
    EXPECT_EQ(Built(), 0);
    Passes();
    EXPECT_EQ(Built(), 3);
    EXPECT_EQ(decodes.Loads(), 4) << "the unreadable file, unchanged, is not tried again";
}

// In report view the scan never starts and nothing is decoded.
TEST_F(ThumbnailPane, ReportViewBuildsNothing) {
    GetThumbnailSettings().reportView = 1;
    list->ApplyThumbnailSettings();
    list->FillList(folder.c_str());
    EXPECT_FALSE(list->BuildNextThumbnail(-1));
    EXPECT_EQ(decodes.Loads(), 0);
}

}  // namespace
