#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>

#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/packed_dib.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/xclip_process.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kImageData = YEM_TESTDATA_DIR;

// A 12-megapixel picture whose every row differs from its neighbours.
PackedDib* MakeLargePicture() {
    PackedDib* image = DibCreate(4000, 3000, 24, kDibCreateFillZero);
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return image;
    for (int32_t y = 0; y < info.height; ++y) {
        uint8_t* row = info.bits + static_cast<int64_t>(y) * info.stride;
        for (int32_t x = 0; x < info.width * 3; ++x) row[x] = static_cast<uint8_t>(x * 7 + y * 13 + (x * y >> 9));
    }
    return image;
}

// Whether a and b hold the same pixels, row by row.
bool SamePixels(PackedDib* a, PackedDib* b) {
    DibInfo first{};
    DibInfo second{};
    if (DibGetInfo(a, &first) == 0 || DibGetInfo(b, &second) == 0) return false;
    if (first.width != second.width || first.height != second.height || first.bitCount != second.bitCount) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(first.width) * first.bitCount / 8;
    for (int32_t y = 0; y < first.height; ++y) {
        const uint8_t* rowA = first.bits + static_cast<int64_t>(first.topDown ? y : first.height - 1 - y) * first.stride;
        const uint8_t* rowB =
            second.bits + static_cast<int64_t>(second.topDown ? y : second.height - 1 - y) * second.stride;
        if (std::memcmp(rowA, rowB, rowBytes) != 0) return false;
    }
    return true;
}

// Every shown control inside window that takes the keyboard focus (the
// splitters and panels that hold them pass it on).
void CollectFocusable(wxWindow* window, std::vector<wxWindow*>& found) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen() || child->IsTopLevel()) continue;
        if (child->GetChildren().empty() && child->AcceptsFocus()) found.push_back(child);
        CollectFocusable(child, found);
    }
}

// The formats the clipboard offers, as another program sees them.
std::string ClipboardTargets(const std::string& folder) {
    const std::vector<uint8_t> bytes = ReadClipboardWithXclip("TARGETS", folder);
    return std::string(bytes.begin(), bytes.end());
}

class ClipboardKeys : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
        picture_.reset(MakeLargePicture());
        ASSERT_NE(picture_, nullptr);
        ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(kImageData + "/bmpsuite/g/rgb24.bmp")));
        ASSERT_TRUE(Doc().SetImage(DibDuplicate(picture_.get(), 0), kImageData + "/large.bmp"));
        Frame().Raise();
        ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive(); })) << "the window manager gave no focus";
        ASSERT_FALSE(folder_.Path().empty());
    }
    // Ctrl+C on the keyboard, through the display; true once another
    // program sees both image formats offered.
    bool PressCtrlCAndWaitForTheImage() {
        {
            wxClipboardLocker lock;
            if (!lock) return false;
            wxTheClipboard->SetData(new wxTextDataObject("before"));
        }
        wxUIActionSimulator keys;
        keys.Char('C', wxMOD_CONTROL);
        return PumpEventsUntil([&] {
            const std::string targets = ClipboardTargets(folder_.Path());
            return targets.find("image/bmp") != std::string::npos && targets.find("image/png") != std::string::npos;
        });
    }
    DibPtr picture_;
    TempFolder folder_;
};

// Ctrl+C offers the picture whichever pane or option control of the main
// window has the focus: every kind of control of every tool's option bar.
TEST_F(ClipboardKeys, CtrlCOffersALargePictureWhateverHasTheFocus) {
    std::set<std::string> kinds;
    int32_t focused = 0;
    for (const int32_t tool : kToolIds) {
        Frame().SetToolMode(tool);
        std::vector<wxWindow*> focusable;
        CollectFocusable(&Frame(), focusable);
        for (wxWindow* target : focusable) {
            // One control of each kind; the three panes each.
            const bool option = target->GetParent() == Frame().OptionBar();
            const std::string name = FromWx(target->GetClassInfo()->GetClassName());
            const std::string kind = name + " " + std::to_string(target->GetWindowStyleFlag()) + " " +
                                     (option ? std::string() : std::to_string(target->GetId()));
            if (!kinds.insert(kind).second) continue;
            target->SetFocus();
            if (!PumpEventsUntil([&] { return wxWindow::FindFocus() == target; }, 5000)) continue;
            ++focused;
            EXPECT_TRUE(PressCtrlCAndWaitForTheImage()) << name << " " << target->GetId() << " has the focus";
        }
    }
    EXPECT_GE(focused, 3) << "the tree, the list and the view at least";
}

// Another program reads the copied picture back, as BMP and as PNG.
TEST_F(ClipboardKeys, AnotherProgramReadsALargeCopyBack) {
    Frame().View()->SetFocus();
    ASSERT_TRUE(PressCtrlCAndWaitForTheImage());
    const std::vector<uint8_t> bmp = ReadClipboardWithXclip("image/bmp", folder_.Path());
    DibPtr fromBmp(BmpLoadMemory(bmp.data(), bmp.size()));
    ASSERT_NE(fromBmp, nullptr) << bmp.size() << " bytes";
    EXPECT_TRUE(SamePixels(fromBmp.get(), picture_.get()));
    const std::vector<uint8_t> png = ReadClipboardWithXclip("image/png", folder_.Path());
    DibPtr fromPng(PngLoadMemory(png.data(), png.size()));
    ASSERT_NE(fromPng, nullptr) << png.size() << " bytes";
    EXPECT_TRUE(SamePixels(fromPng.get(), picture_.get()));
}

}  // namespace
