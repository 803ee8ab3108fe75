// A long filter run as a user sees it: the dialog closes off the screen, the
// row of marks grows in status pane 0 while the run works, and Esc or the
// right button held down (pressed through the X server's test extension, as
// a user's would be) stops the run with the picture as it was. A watcher
// thread reads the screen over a connection of its own, since the window
// thread is inside the run.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <wx/listctrl.h>
#include <wx/statusbr.h>

#include "codecs/bmp_codec.h"
#include "filters/filter_categories.h"
#include "filters/windows/filter_dialog_window.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "platform/x11_screen.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/support/fake_x_input.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int32_t kArtisticCode = 6;
constexpr int32_t kOilPainting1 = 36;  // "油彩画 1": brush strokes over the whole picture
// Large enough that the run, not cancelled, lasts well beyond the moments
// the watcher needs.
constexpr int32_t kPhotoWidth = 1600;
constexpr int32_t kPhotoHeight = 1200;

// A picture with soft gradients and sharp edges, as the strokes need.
DibPtr MakePhoto() {
    DibPtr photo(DibCreate(kPhotoWidth, kPhotoHeight, 24, 0));
    DibInfo info{};
    if (!photo || !DibGetInfo(photo.get(), &info)) return nullptr;
    std::vector<DibPixel> row(kPhotoWidth);
    for (int32_t y = 0; y < kPhotoHeight; ++y) {
        for (int32_t x = 0; x < kPhotoWidth; ++x) {
            const bool block = ((x / 97) + (y / 83)) % 3 == 0;
            row[x] = DibPixel{static_cast<uint8_t>(x * 255 / kPhotoWidth), static_cast<uint8_t>(block ? 40 : 200),
                              static_cast<uint8_t>((x * 7 + y * 13) % 256), 255, 0, 1};
        }
        DibWritePixels(&info, 0, y, DibRunWord(kPhotoWidth, 1), kRunRect, row.data());
    }
    return photo;
}

// What the user holds to stop the run.
enum class Hold { kEscKey, kRightButton };

// How far text reaches into a strip of the screen: the last column, from
// the left, that holds a dark pixel; -1 for none.
int32_t InkExtent(PackedDib* strip) {
    DibInfo info{};
    if (strip == nullptr || !DibGetInfo(strip, &info)) return -1;
    int32_t extent = -1;
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        for (int32_t x = info.width - 1; x > extent; --x) {
            const DibPixel& p = row[static_cast<size_t>(x)];
            if (p.red + p.green + p.blue < 3 * 100) {
                extent = x;
                break;
            }
        }
    }
    return extent;
}

// The share of pixels in which two grabs of one rectangle differ.
double ChangedShare(PackedDib* a, PackedDib* b) {
    DibInfo ia{};
    DibInfo ib{};
    if (a == nullptr || b == nullptr || !DibGetInfo(a, &ia) || !DibGetInfo(b, &ib) || ia.width != ib.width ||
        ia.height != ib.height) {
        return 1.0;
    }
    int64_t changed = 0;
    std::vector<DibPixel> ra(static_cast<size_t>(ia.width));
    std::vector<DibPixel> rb(static_cast<size_t>(ia.width));
    for (int32_t y = 0; y < ia.height; ++y) {
        DibReadPixels(&ia, 0, y, DibRunWord(ia.width, 1), kRunRect, ra.data());
        DibReadPixels(&ib, 0, y, DibRunWord(ib.width, 1), kRunRect, rb.data());
        for (int32_t x = 0; x < ia.width; ++x) {
            const DibPixel& p = ra[static_cast<size_t>(x)];
            const DibPixel& q = rb[static_cast<size_t>(x)];
            if (p.red != q.red || p.green != q.green || p.blue != q.blue) ++changed;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(ia.width) * ia.height);
}

ScreenWindowRect ToScreenRect(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Watches pane 0 from its own connection while the run works; once the row
// of marks has grown on screen twice, holds Esc or the right button down
// until the run is over.
struct RunWatcher {
    Hold hold = Hold::kEscKey;
    ScreenWindowRect pane;
    ScreenWindowRect dialog;
    DibPtr dialogShown;          // the dialog's rectangle while it was open
    std::atomic<bool> runOver{false};
    // Results, read once the thread has ended.
    std::vector<int32_t> extents;  // each new extent of the marks seen
    double dialogAreaChanged = 0;  // when the first mark showed
    bool held = false;
    std::string problem;

    void Watch() {
        Display* display = XOpenDisplay(nullptr);
        const bool key = hold == Hold::kEscKey;
        const FakeInputFn fake = FindFakeInput(key ? "XTestFakeKeyEvent" : "XTestFakeButtonEvent");
        if (display == nullptr || fake == nullptr) {
            problem = "no display connection or no test extension";
            if (display != nullptr) XCloseDisplay(display);
            return;
        }
        X11Screen screen;
        // The button goes down over the bare screen, where no window of
        // ours takes the click once the run is over.
        const unsigned int code = key ? XKeysymToKeycode(display, XK_Escape) : Button3;
        if (!key) {
            XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, screen.ScreenWidth() - 2,
                         screen.ScreenHeight() - 2);
        }
        // The run starts by emptying the pane; marks are counted from there.
        bool emptied = false;
        int32_t last = -1;
        while (!runOver.load()) {
            DibPtr strip(screen.Grab(pane));
            const int32_t extent = InkExtent(strip.get());
            emptied = emptied || extent < 0;
            if (emptied && extent > last) {
                if (extents.empty()) {
                    DibPtr area(screen.Grab(dialog));
                    dialogAreaChanged = ChangedShare(area.get(), dialogShown.get());
                }
                extents.push_back(extent);
                last = extent;
            }
            if (!held && extents.size() >= 3) {
                fake(display, code, True, 0);
                XSync(display, False);
                held = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (held) {
            fake(display, code, False, 0);
            XSync(display, False);
        }
        XCloseDisplay(display);
    }
};

class FilterProgressWindow : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
    }
};

}  // namespace

TEST_F(FilterProgressWindow, MarksGrowOnScreenAndAHeldEscOrRightButtonStopsTheRun) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::filesystem::path file = std::filesystem::path(folder.Path()) / "photo.bmp";
    DibPtr photo = MakePhoto();
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(BmpSave(file.c_str(), photo.get(), 0), 1);
    ASSERT_TRUE(TheApp().StartUp(file));
    CMainFrame& frame = Frame();
    frame.SetSize(0, 0, 900, 700);
    frame.Raise();
    ASSERT_TRUE(PumpEventsUntil([&] { return frame.IsShownOnScreen() && TheApp().Idle().ViewHasPainted(); }));
    PumpEvents(200);

    CYemDoc& doc = frame.Document();
    PackedDib* const picture = doc.imageState.currentImage;
    DibPtr before(DibDuplicate(picture, 0));
    ASSERT_NE(before, nullptr);
    DibInfo kept{};
    ASSERT_TRUE(DibGetInfo(before.get(), &kept));
    const int32_t undoCount = doc.imageState.undoCount;
    const bool modified = doc.IsModified();
    wxStatusBar* bar = frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(0, field));
    const wxRect pane(bar->GetScreenPosition() + field.GetPosition(), field.GetSize());

    for (const Hold hold : {Hold::kEscKey, Hold::kRightButton}) {
        SCOPED_TRACE(hold == Hold::kEscKey ? "Esc" : "right button");
        RunWatcher watcher;
        watcher.hold = hold;
        watcher.pane = ToScreenRect(pane);
        std::thread thread;
        std::string chosen;
        SetModalHook([&](wxDialog& dialog) {
            // The user picks the filter in the dialog on screen and presses OK.
            auto& window = dynamic_cast<FilterDialogWindow&>(dialog);
            window.Show();
            window.Raise();
            EXPECT_TRUE(PumpEventsUntil([&] { return window.IsShownOnScreen(); }));
            window.FilterList()->SetItemState(kOilPainting1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            PumpEvents(300);
            chosen = theFilterDialog.filterList.entries.at(static_cast<size_t>(theFilterDialog.filterList.selection));
            watcher.dialog = ToScreenRect(window.GetScreenRect());
            X11Screen screen;
            watcher.dialogShown.reset(screen.Grab(watcher.dialog));
            thread = std::thread([&watcher] { watcher.Watch(); });
            return wxID_OK;
        });
        Choose(kIdFilterArtistic);
        watcher.runOver = true;
        SetModalHook(nullptr);
        if (thread.joinable()) thread.join();
        PumpEvents(100);

        EXPECT_NE(chosen.find("油彩画 1"), std::string::npos) << chosen;
        EXPECT_EQ(watcher.problem, "");
        EXPECT_GE(watcher.extents.size(), 3u) << "the row of marks did not grow on screen";
        EXPECT_GT(watcher.dialogAreaChanged, 0.2) << "the closed dialog was still on screen while the run worked";
        EXPECT_TRUE(watcher.held);
        // The run stopped: the picture, the undo ring and the modified flag
        // are as they were.
        EXPECT_EQ(doc.imageState.currentImage, picture);
        EXPECT_EQ(doc.imageState.undoCount, undoCount);
        EXPECT_EQ(doc.IsModified(), modified);
        ASSERT_NE(doc.imageState.currentImage, nullptr);
        EXPECT_EQ(std::memcmp(before.get(), doc.imageState.currentImage, static_cast<size_t>(kept.blockSize)), 0);
        EXPECT_EQ(FromWx(bar->GetStatusText(0)), kAbortedText);
    }
}

// The command goes on, and a run would, only once the main window has
// painted where the closed dialog was: nothing is dispatched between.
TEST_F(FilterProgressWindow, TheMainWindowRepaintsWhereTheDialogWasBeforeTheCommandGoesOn) {
    ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb24.bmp")));
    CMainFrame& frame = Frame();
    frame.SetSize(0, 0, 900, 700);
    frame.Raise();
    ASSERT_TRUE(PumpEventsUntil([&] { return frame.IsShownOnScreen() && TheApp().Idle().ViewHasPainted(); }));
    PumpEvents(200);
    ScreenWindowRect area;
    DibPtr shown;
    SetModalHook([&](wxDialog& dialog) {
        dialog.Show();
        dialog.Raise();
        EXPECT_TRUE(PumpEventsUntil([&] { return dialog.IsShownOnScreen(); }));
        PumpEvents(300);
        area = ToScreenRect(dialog.GetScreenRect());
        X11Screen screen;
        shown.reset(screen.Grab(area));
        return wxID_CANCEL;
    });
    Choose(kIdFilterArtistic);
    SetModalHook(nullptr);
    X11Screen screen;
    DibPtr after(screen.Grab(area));
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(ChangedShare(after.get(), shown.get()), 0.2) << "the closed dialog is still on screen";
}
