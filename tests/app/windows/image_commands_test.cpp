/*
 * Runs image commands through the main frame's command router, on an app started with a test
 * image: filter categories and repeat, clipboard copy and paste, geometry and bit-depth changes,
 * and the colour reduction, margins, about, histogram, palette and capture dialogs. Modal hooks
 * act for the user inside each dialog, and a ColourAnswer provider supplies save paths and colours
 * and records messages. Results are read from QueryCommand for enabled states, from the document's
 * image state for what a command made, and from undo availability for how many steps it committed.
 * The clipboard tests use the xclip program to read what the app offers, and skip when it is not
 * installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <wx/textctrl.h>

#include <wx/listctrl.h>

#include "app/windows/about_dialog.h"
#include "app/windows/colour_reduce_dialog.h"
#include "app/windows/histogram_dialog.h"
#include <wx/panel.h>
#include "app/windows/image_clipboard.h"
#include "app/windows/margin_dialog.h"
#include "app/windows/palette_dialog.h"
#include "app/windows/capture_dialog.h"
#include <wx/frame.h>
#include <signal.h>
#include <sys/wait.h>
#include <chrono>
#include <thread>
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "platform/clipboard_owner.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "platform/x11_screen.h"
#include "app/windows/main_frame.h"
#include "imagelib/packed_dib.h"
#include "tests/support/pixel_at.h"
#include "tests/support/same_block.h"
#include "app/windows/yem_app.h"
#include "filters/filter_categories.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/app/windows/xclip_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/toolkit_start.h"
#include "resources/app_strings.h"
#include <fstream>
#include <vector>

namespace {

// Root of the test images; the names given to Open are appended to it, so they start with a slash.
const std::string kImageData = YEM_TESTDATA_DIR;

class ImageCommands : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
    }
    // Starts the app on a test image and pumps events so that it is loaded and shown before
    // commands run.
    CMainFrame& Open(const std::string& file) {
        EXPECT_TRUE(TheApp().StartUp(std::filesystem::path(kImageData + file)));
        PumpEvents(300);
        return *TheApp().mainFrame;
    }
};

TEST_F(ImageCommands, FilterMenuIsEnabledWithAnImageAndRepeatOnlyAfterAFilter) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    for (const FilterCategoryEntry& category : FilterCategories()) {
        EXPECT_TRUE(frame.QueryCommand(category.menuCommand).enabled) << category.code;
    }
    EXPECT_FALSE(frame.QueryCommand(kIdRepeatLastFilter).enabled);
    // Execute returns false for a disabled command, so the router itself refuses it, not only the
    // menu.
    EXPECT_FALSE(frame.Router().Execute(kIdRepeatLastFilter));
}

// The Filter menu opens the category's dialog on screen; after it closes,
// even with Cancel, the last filter can be repeated.
TEST_F(ImageCommands, AFilterCategoryOpensItsDialogAndLeavesALastFilter) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    std::string title;
    SetModalHook([&](wxDialog& dialog) {
        title = FromWx(dialog.GetTitle());
        return wxID_CANCEL;
    });
    // The hook only records the title and cancels.
    frame.Router().Execute(FindFilterCategory(1)->menuCommand);
    SetModalHook(nullptr);
    // The title is checked only by its start.
    EXPECT_EQ(title.rfind("ｶﾗｰ調整 (138/", 0), 0u) << title;
    // Even a cancelled filter dialog leaves a filter to repeat.
    EXPECT_TRUE(frame.QueryCommand(kIdRepeatLastFilter).enabled);
}

TEST_F(ImageCommands, CopyAndPasteRoundTripAndTransparencyGreying) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    CYemDoc& doc = frame.Document();
    EXPECT_FALSE(frame.QueryCommand(kIdInvertAlpha).enabled) << "24 bits";
    EXPECT_FALSE(frame.QueryCommand(kIdCrop).enabled) << "no rectangle";
    DibInfo before{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &before));
    const DibPixel corner = PixelAt(doc.imageState.currentImage, 3, 5);

    // Copy puts the image on the clipboard, which enables Paste.
    ASSERT_TRUE(frame.Router().Execute(kIdEditCopy));
    EXPECT_TRUE(ClipboardHasImage());
    EXPECT_TRUE(frame.QueryCommand(kIdEditPaste).enabled);
    // Joining the clipboard image, a copy of the same picture, on the right doubles the width.
    ASSERT_TRUE(frame.Router().Execute(kIdJoinRight));
    DibInfo joined{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &joined));
    EXPECT_EQ(joined.width, before.width * 2);
    // Paste replaces the image with the copied one, bringing back the original width and pixels.
    ASSERT_TRUE(frame.Router().Execute(kIdEditPaste));
    DibInfo pasted{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &pasted));
    EXPECT_EQ(pasted.width, before.width);
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 3, 5).red, corner.red);

    // Erasing to transparent makes the image 32-bit, which enables Invert alpha.
    ASSERT_TRUE(frame.Router().Execute(kIdEraseToTransparent));
    EXPECT_EQ(doc.imageState.imageInfo.bitCount, 32);
    EXPECT_TRUE(frame.QueryCommand(kIdInvertAlpha).enabled);
    ASSERT_TRUE(frame.Router().Execute(kIdInvertAlpha));
    EXPECT_EQ(PixelAt(doc.imageState.currentImage, 0, 0).alpha, 255);
}

TEST_F(ImageCommands, GeometryCommandsRunFromTheRouterWithTheirGreying) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    CYemDoc& doc = frame.Document();
    DibInfo before{};
    ASSERT_TRUE(DibGetInfo(doc.imageState.currentImage, &before));
    EXPECT_TRUE(frame.QueryCommand(kIdHq2x).enabled);
    // Rotating right swaps width and height; rotating left turns them back.
    ASSERT_TRUE(frame.Router().Execute(kIdRotateRight));
    EXPECT_EQ(doc.imageState.imageInfo.width, before.height);
    ASSERT_TRUE(frame.Router().Execute(kIdRotateLeft));
    EXPECT_EQ(doc.imageState.imageInfo.width, before.width);
    ASSERT_TRUE(frame.Router().Execute(kIdConvert32Bit));
    EXPECT_FALSE(frame.QueryCommand(kIdHq2x).enabled) << "32 bits";
    ASSERT_TRUE(frame.Router().Execute(kIdConvert8Bit));
    EXPECT_EQ(doc.imageState.imageInfo.bitCount, 8);
    // Scale 2x runs on the 8-bit image and doubles the original width.
    ASSERT_TRUE(frame.Router().Execute(kIdScale2x));
    EXPECT_EQ(doc.imageState.imageInfo.width, before.width * 2);
}

TEST_F(ImageCommands, ColourReductionDialogReducesAndKeepsItsRowsOnCancel) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    SetModalHook([](wxDialog& dialog) {
        // The edit box is found by its numeric id and set to 16 only if it is found.
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1046));
        if (edit != nullptr) edit->SetValue("16");
        return wxID_OK;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdReduceColours));
    EXPECT_LE(frame.Document().imageState.imageInfo.bitCount, 8);
    // The entered count is kept for the next dialog.
    EXPECT_EQ(KeptColourReduceValues().colours, 16);
    SetModalHook([](wxDialog& dialog) {
        // The click goes straight to the Reset button's handler; the colours go back to 256, and
        // that value stays kept even though the dialog is cancelled, as the check below shows.
        wxCommandEvent click(wxEVT_BUTTON, kIdcColourReduceReset);
        dialog.FindWindow(kIdcColourReduceReset)->GetEventHandler()->ProcessEvent(click);
        return wxID_CANCEL;
    });
    // Run directly rather than through the router, the dialog gives back the hook's result.
    CColorReduceDialog dialog(&frame);
    EXPECT_EQ(dialog.Run(), wxID_CANCEL);
    SetModalHook(nullptr);
    EXPECT_EQ(KeptColourReduceValues().colours, 256) << "reset, then cancel: kept";
}

TEST_F(ImageCommands, MarginsDialogLinksItsRowsAndAddsTheMargins) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    const int32_t width = frame.Document().imageState.imageInfo.width;
    const int32_t height = frame.Document().imageState.imageInfo.height;
    SetModalHook([](wxDialog& dialog) {
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1156));
        // Only one edit is set, yet left and bottom both come out as 20, so the rows are linked;
        // each dimension grows by two margins, width + 40.
        if (edit != nullptr) edit->SetValue("20");
        return wxID_OK;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdAddMargins));
    SetModalHook(nullptr);
    EXPECT_EQ(KeptMarginValues().left, 20) << "linked";
    EXPECT_EQ(KeptMarginValues().bottom, 20);
    EXPECT_EQ(frame.Document().imageState.imageInfo.width, width + 40);
    EXPECT_EQ(frame.Document().imageState.imageInfo.height, height + 40);
    EXPECT_EQ(PixelAt(frame.Document().imageState.currentImage, 0, 0).green, 255) << "white margins";
}

TEST_F(ImageCommands, AboutListsTheBuiltInReaders) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    int rows = -1;
    wxString top;
    SetModalHook([&](wxDialog& dialog) {
        auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow(kIdcLibraryList));
        if (list != nullptr) {
            rows = list->GetItemCount();
            // Column 2 of the first row holds the first reader's file patterns.
            top = list->GetItemText(0, 2);
        }
        return wxID_OK;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdAppAbout));
    SetModalHook(nullptr);
    EXPECT_GE(rows, 4);
    EXPECT_EQ(top, "*.ico;*.cur;*.dib;*.bmp");
}

TEST_F(ImageCommands, HistogramShowsTheSelectionsStatistics) {
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    CYemDoc& doc = frame.Document();
    // A 4 by 5 selection, so the histogram counts 20 pixels; UpdateLayerSelection passes the
    // rectangle on before the dialog reads it.
    doc.imageState.selectionRect = {0, 0, 4, 5};
    doc.UpdateLayerSelection();
    wxString pixels;
    wxString level;
    SetModalHook([&](wxDialog& dialog) {
        pixels = dialog.FindWindow(kIdcHistogramPixels)->GetLabel();
        auto& histogram = dynamic_cast<CHistogramDialog&>(dialog);
        // The last column of the graph maps to level 255.
        histogram.ShowLevelAt(histogram.Graph()->GetClientSize().x - 1);
        level = dialog.FindWindow(kIdcHistogramLevel)->GetLabel();
        return wxID_CANCEL;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdHistogram));
    SetModalHook(nullptr);
    // The labels carry a trailing space.
    EXPECT_EQ(pixels, "20 ");
    EXPECT_EQ(level, "255 ");
}

// Answers the colour dialog with a fixed colour and records messages.
class ColourAnswer : public DialogProvider {
public:
    std::optional<std::filesystem::path> OpenFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        // Returns whatever savePath holds, an empty optional included.
        return savePath;
    }
    std::optional<std::filesystem::path> PickFolder(const std::string&, const std::filesystem::path&) override {
        return std::nullopt;
    }
    // A zero colour means no answer was set, so the initial colour comes back unchanged, as if the
    // same colour were chosen again.
    std::optional<uint32_t> PickColour(uint32_t initial) override { return colour ? colour : initial; }
    // Every message is recorded for the checks and answered Yes.
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::kYes;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    uint32_t colour = 0;
    std::optional<std::filesystem::path> savePath;
    std::vector<std::string> messages;
};

TEST_F(ImageCommands, PaletteShowsEntriesAndCommitsOnlyAChangedTable) {
    CMainFrame& frame = Open("/bmpsuite/g/pal1.bmp");
    CYemDoc& doc = frame.Document();
    EXPECT_TRUE(frame.QueryCommand(kIdPalette).enabled);
    ColourAnswer dialogs;
    SetDialogProvider(&dialogs);
    const PackedDib* opened = doc.imageState.currentImage;
    const bool couldUndo = doc.CanUndo();

    // Pointing at an entry and at a grey cell beyond the table, then closing
    // with the same colour chosen again: no change, no commit.
    wxString firstIndex, greyRed;
    SetModalHook([&](wxDialog& dialog) {
        CPaletteButton& grid = dynamic_cast<CPaletteDialog&>(dialog).Grid();
        const wxSize size = grid.GetClientSize();
        // PointAt takes client coordinates; one pixel past a sixteenth of the width lands on the
        // second cell of the first row, index 1.
        grid.PointAt(size.x / 16 + 1, 1);
        firstIndex = dialog.FindWindow(kIdcPaletteIndex)->GetLabel();
        // The bottom-right cell lies beyond the 2-entry table, and its red reads 0.
        grid.PointAt(size.x - 1, size.y - 1);
        greyRed = dialog.FindWindow(kIdcPaletteRed)->GetLabel();
        // Cell (1,1) is entry 0; the provider gives back that entry's current colour, so nothing
        // changes and nothing is committed.
        grid.EditAt(1, 1);
        return wxID_CANCEL;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdPalette));
    EXPECT_EQ(firstIndex, "  1 ");
    EXPECT_EQ(greyRed, "  0 ");
    EXPECT_EQ(doc.imageState.currentImage, opened);
    EXPECT_EQ(doc.CanUndo(), couldUndo);

    // A new colour for entry 0 is committed as one undo step.
    dialogs.colour = 0x00302010;
    SetModalHook([&](wxDialog& dialog) {
        dynamic_cast<CPaletteDialog&>(dialog).Grid().EditAt(1, 1);
        return wxID_CANCEL;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdPalette));
    SetModalHook(nullptr);
    // The provider lives on this test's stack, so it is unset before the test returns.
    SetDialogProvider(nullptr);
    LogicalPalette palette;
    ASSERT_TRUE(LoadPalette(doc.imageState.currentImage, &palette));
    EXPECT_EQ(palette.count, 2);
    EXPECT_EQ(palette.entries[0].red, 0x10);
    EXPECT_EQ(palette.entries[0].green, 0x20);
    EXPECT_EQ(palette.entries[0].blue, 0x30);
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(ImageCommands, PaletteExportAppendsTxtAndReportsAFailedWrite) {
    CMainFrame& frame = Open("/bmpsuite/g/pal4.bmp");
    ColourAnswer dialogs;
    SetDialogProvider(&dialogs);
    TempFolder folder;
    dialogs.savePath = std::filesystem::path(folder.Path()) / "pal";
    std::string written;
    SetModalHook([&](wxDialog& dialog) {
        CPaletteButton& grid = dynamic_cast<CPaletteDialog&>(dialog).Grid();
        // Export asks the provider for a path, and "pal" gets .txt appended.
        grid.Export(PaletteTextLayout::kColorRef);
        // Opened in binary so the line keeps its carriage return; getline stops only at the
        // newline.
        std::ifstream in(folder.Path() + "/pal.txt", std::ios::binary);
        std::getline(in, written);
        // A path inside a folder that does not exist makes the second export fail, which gives
        // exactly one message holding the save-failed text.
        dialogs.savePath = std::filesystem::path(folder.Path()) / "missing" / "pal";
        grid.Export(PaletteTextLayout::kRgbQuad);
        return wxID_CANCEL;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdPalette));
    SetModalHook(nullptr);
    SetDialogProvider(nullptr);
    EXPECT_TRUE(written.starts_with("\tRGB(0x")) << written;
    EXPECT_TRUE(written.ends_with("),\r")) << written;
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(kSaveFailedText), std::string::npos);
}

// The tree item whose text names title, searched depth first.
wxTreeItemId FindTitled(CWindowTreeCtrl& tree, const std::string& title) {
    // Popping from the back gives depth-first order, and each visited item is expanded so that its
    // children are filled in before they are read; an invalid id comes back when no title matches.
    std::vector<wxTreeItemId> pending{tree.GetRootItem()};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        if (tree.GetItemText(item).ToStdString().find(title) != std::string::npos) return item;
        tree.ExpandItem(item);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
             child = tree.GetNextChild(item, cookie)) {
            pending.push_back(child);
        }
    }
    return wxTreeItemId();
}

TEST_F(ImageCommands, CaptureTakesWhatAWindowShowsAsOneUndoStepEach) {
    if (!ScreenCaptureAvailable()) GTEST_SKIP() << "no X display";
    CMainFrame& frame = Open("/bmpsuite/g/rgb24.bmp");
    CYemDoc& doc = frame.Document();
    ASSERT_TRUE(frame.QueryCommand(kIdCapture).enabled);
    // A borderless red frame at a known place, so its middle is all one colour.
    auto* probe = new wxFrame(nullptr, wxID_ANY, "capture-probe", wxPoint(40, 40), wxSize(120, 90),
                              wxBORDER_NONE);
    probe->SetBackgroundColour(wxColour(200, 40, 20));
    probe->Show();
    // Never shown, so the capture list must leave it out.
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "capture-hidden", wxPoint(60, 60), wxSize(50, 50));
    // The capture takes what the screen shows: wait until the probe's red is there.
    ASSERT_TRUE(PumpEventsUntil([&] {
        if (!probe->IsShownOnScreen()) return false;
        const wxRect shown = probe->GetScreenRect();
        const int32_t x = shown.x + shown.width / 2;
        const int32_t y = shown.y + shown.height / 2;
        X11Screen screen;
        DibPtr grabbed(screen.Grab({x, y, x + 1, y + 1}));
        if (grabbed == nullptr) return false;
        const DibPixel pixel = PixelAt(grabbed.get(), 0, 0);
        return pixel.red == 200 && pixel.green == 40 && pixel.blue == 20;
    }));

    bool hiddenListed = true;
    int captures = 0;
    SetModalHook([&](wxDialog& dialog) {
        CWindowTreeCtrl& tree = dynamic_cast<CCaptureDialog&>(dialog).Tree();
        hiddenListed = FindTitled(tree, "capture-hidden").IsOk();
        const wxTreeItemId item = FindTitled(tree, "capture-probe");
        if (!item.IsOk()) return wxID_CANCEL;
        tree.SelectItem(item);
        // Client area first, then the whole window, each as a capture of its own.
        for (const CaptureMenuCommand command : {CaptureMenuCommand::kClient, CaptureMenuCommand::kWindow}) {
            tree.RunCommand(command);
            ++captures;
        }
        return wxID_CANCEL;
    });
    ASSERT_TRUE(frame.Router().Execute(kIdCapture));
    SetModalHook(nullptr);
    // Destroyed only after the command, so both windows existed while the tree was built.
    probe->Destroy();
    hidden->Destroy();
    EXPECT_FALSE(hiddenListed);
    ASSERT_EQ(captures, 2) << "the probe window is listed";
    DibInfo info{};
    ASSERT_NE(DibGetInfo(doc.imageState.currentImage, &info), 0);
    EXPECT_EQ(info.bitCount, 24);
    EXPECT_GE(info.width, 100);
    const DibPixel middle = PixelAt(doc.imageState.currentImage, info.width / 2, info.height / 2);
    EXPECT_EQ(middle.red, 200);
    EXPECT_EQ(middle.green, 40);
    EXPECT_EQ(middle.blue, 20);
    // Both captures are steps of their own: two undos reach the opened image.
    ASSERT_TRUE(doc.CanUndo());
    doc.OnEditUndo();
    ASSERT_TRUE(doc.CanUndo());
    doc.OnEditUndo();
    DibInfo opened{};
    ASSERT_NE(DibGetInfo(doc.imageState.currentImage, &opened), 0);
    // The width must equal the opened image's, so exactly two undos went back past both captures.
    EXPECT_EQ(opened.width, 127);
}

TEST_F(ImageCommands, PngCopiesToAnotherProgram) {
    if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
    CMainFrame& frame = Open("/pngsuite/basn6a08.png");
    CYemDoc& doc = frame.Document();
    const DibPixel corner = PixelAt(doc.imageState.currentImage, 5, 7);

    // Ours to theirs: xclip reads the PNG target while we serve it.
    TempFolder folder;
    ASSERT_TRUE(frame.Router().Execute(kIdEditCopy));
    // xclip runs as a separate program while this process answers its clipboard request.
    const std::vector<uint8_t> bytes = ReadClipboardWithXclip("image/png", folder.Path());
    DibPtr read(PngLoadMemory(bytes.data(), bytes.size()));
    ASSERT_NE(read, nullptr) << bytes.size() << " bytes";
    const DibPixel readCorner = PixelAt(read.get(), 5, 7);
    EXPECT_EQ(readCorner.red, corner.red);
    EXPECT_EQ(readCorner.alpha, corner.alpha) << "alpha survives the PNG target";
}

// A copy offers its BMP and PNG forms at once and makes each only when a
// program asks for it, once however often asked: a large copy is on offer
// before any file form of it exists.
TEST_F(ImageCommands, CopyMakesEachFormOnlyWhenAProgramAsksForIt) {
    if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
    CMainFrame& frame = Open("/pngsuite/basn6a08.png");
    TempFolder folder;
    // The counts keep growing over the whole process, so they are compared against a snapshot
    // taken before the copy.
    const ClipboardFormCounts before = ClipboardFormsMade();
    ASSERT_TRUE(frame.Router().Execute(kIdEditCopy));
    EXPECT_EQ(ClipboardFormsMade().bmp, before.bmp) << "BMP made at copy time";
    EXPECT_EQ(ClipboardFormsMade().png, before.png) << "PNG made at copy time";
    // Each form is read twice: the first read makes it, the second must reuse it, leaving its
    // count one above the snapshot.
    for (int32_t read = 0; read < 2; ++read) {
        const std::vector<uint8_t> bmp = ReadClipboardWithXclip("image/bmp", folder.Path());
        DibPtr image(BmpLoadMemory(bmp.data(), bmp.size()));
        EXPECT_NE(image, nullptr) << bmp.size() << " bytes";
        EXPECT_EQ(ClipboardFormsMade().bmp, before.bmp + 1);
        EXPECT_EQ(ClipboardFormsMade().png, before.png) << "made for a program that asked for BMP";
    }
    for (int32_t read = 0; read < 2; ++read) {
        const std::vector<uint8_t> png = ReadClipboardWithXclip("image/png", folder.Path());
        DibPtr image(PngLoadMemory(png.data(), png.size()));
        EXPECT_NE(image, nullptr) << png.size() << " bytes";
        EXPECT_EQ(ClipboardFormsMade().png, before.png + 1);
    }
}

TEST_F(ImageCommands, ABmpClaimingMoreRowsThanItCarriesGivesNoImage) {
    Open("/bmpsuite/g/rgb24.bmp");
    // File header and info header of a 4 x 1000 24-bit image with one row.
    std::vector<uint8_t> bytes(14 + 40 + 16, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[10] = 54;
    bytes[14] = 40;
    bytes[18] = 4;
    bytes[22] = 0xE8;
    bytes[23] = 0x03;
    bytes[26] = 1;
    bytes[28] = 24;
    {
        // The locker holds the clipboard open for this block; SetData takes ownership of the data
        // object.
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        auto* object = new wxCustomDataObject(wxDataFormat("image/bmp"));
        object->SetData(bytes.size(), bytes.data());
        ASSERT_TRUE(wxTheClipboard->SetData(object));
    }
    // Polls until the clipboard state reports an image, so that the read below is not skipped for
    // lack of one.
    EXPECT_TRUE(PumpEventsUntil([] {
        RefreshClipboardHasImage();
        return ClipboardHasImage();
    }));
    // The header claims more rows than the bytes hold, and the read must give no picture at all.
    EXPECT_EQ(ReadOwnClipboardPicture(), nullptr);
}

}  // namespace
