/*
 * Drives the main frame's commands and modal dialogs the way a user would, with a display present:
 * menu and toolbar states, accelerator keys turned into commands, and the New, Resize, rotate,
 * text-entry and JPEG save dialogs. SetUp starts the app with no file, installs an
 * AnsweringDialogs provider for file, colour and message prompts, and pumps events. Most tests
 * then install a modal hook that fills in a dialog's controls and returns the code the dialog is
 * taken to end with, and only after that choose the command. The last test installs no hook, lets
 * each dialog run its real modal loop, and closes it from a timer with Esc.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "app/file_commands.h"
#include "app/jpeg_save_settings.h"
#include "app/windows/capture_dialog.h"
#include "app/windows/command_menus.h"
#include "app/windows/input_dialog.h"
#include "app/windows/jpeg_save_dialog.h"
#include "app/windows/main_frame.h"
#include "app/windows/resize_dialog.h"
#include "app/windows/yem_app.h"
#include "codecs/app_services.h"
#include "codecs/jpeg_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"
#include "resources/dialog_ids.h"
#include "resources/virtual_keys.h"
#include "tests/app/windows/answering_dialogs.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/pixel_at.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A control of a dialog, by its id.
template <typename T>
T* Control(wxWindow& dialog, int32_t id) {
    // Null when no window has that id or the window is not a T; callers that dereference the
    // result directly depend on the dialog having that control.
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

// Types text into an edit box as a user would: the change is reported.
void Type(wxWindow& dialog, int32_t id, const char* text) {
    auto* edit = Control<wxTextCtrl>(dialog, id);
    // An ASSERT inside a void helper only returns from the helper; the calling test goes on.
    ASSERT_NE(edit, nullptr) << id;
    // SetValue, unlike ChangeValue, sends a text-changed event, so handlers such as Resize's
    // linked height row react as they would to typing.
    edit->SetValue(ToWx(text));
}

// Activates a control the way a click would. A check box is flipped first and then told through a
// checkbox event that carries its new state, since the event alone would leave the box's value
// unchanged; any other control gets a button event.
void Click(wxWindow& dialog, int32_t id) {
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(box->GetValue() ? 1 : 0);
        box->ProcessWindowEvent(event);
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

// Fixture for tests that drive the started app; it skips when the toolkit found no display, and
// each test gets its own temporary folder and answering provider.
class Commands : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_TRUE(TheApp().StartUp(std::nullopt));
        // The provider must be in place before any command asks for a file, a colour or an answer.
        SetDialogProvider(&dialogs);
        ASSERT_FALSE(folder.Path().empty());
        PumpEvents(100);
    }
    // A key pressed while window has the focus: the frame's accelerator
    // table turns it into a command, which starts its way at window.
    bool Press(wxWindow* window, int modifiers, int32_t virtualKey) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        // Only the Ctrl bit of modifiers is copied into the key event.
        key.m_keyCode = ToolkitKeyCode(virtualKey);
        key.m_controlDown = (modifiers & kKeyCtrl) != 0;
        const int command = Frame().GetAcceleratorTable()->GetCommand(key);
        // -1 means the accelerator table has no entry for this key, so nothing is sent and the
        // caller learns that the key is unbound.
        if (command == -1) return false;
        wxCommandEvent event(wxEVT_MENU, command);
        // The menu event starts at the given window rather than at the frame, so the test shows
        // that commands reach the router from a pane through normal event propagation.
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        return true;
    }

    AnsweringDialogs dialogs;
    TempFolder folder;
};

TEST_F(Commands, TheMenuBarCarriesEveryMenuAndItsItemsWithTheirRules) {
    wxMenuBar* bar = Frame().GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const char* titles[] = {"ﾌｧｲﾙ(&F)", "編集(&E)", "選択範囲(&S)", "ﾌｨﾙﾀ(&T)", "設定(&O)", "表示(&V)"};
    ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
    for (size_t i = 0; i < std::size(titles); ++i) EXPECT_EQ(FromWx(bar->GetMenuLabel(i)), titles[i]);

    const struct {
        int32_t id;
        const char* text;
    } items[] = {{kIdNewImage, "新規作成(&N)...."},       {kIdEditUndo, "元に戻す(&U)\tCtrl+Z"},
                 {kIdHq2x, "Hq2x(&H)"},                    {kIdFilterSpatial, "空間ﾌｨﾙﾀ(&R)....\tCtrl+2"},
                 {kIdRefreshList, "再表示(F5)"},           {kIdAppAbout, "ﾊﾞｰｼﾞｮﾝ情報(&V)..."}};
    for (const auto& item : items) {
        wxMenuItem* found = bar->FindItem(ToolkitId(item.id));
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(FromWx(found->GetItemLabel()), item.text);
    }
    // QueryCommand reports a rule's state directly, without an update-UI pass.
    EXPECT_FALSE(Frame().QueryCommand(kIdSaveBitmap).enabled) << "no image yet";
    EXPECT_FALSE(Frame().QueryCommand(kIdHistogram).enabled) << "listed but not part of the program yet";
    EXPECT_TRUE(Frame().QueryCommand(kIdNewImage).enabled);

    Doc().CommitImage(MakeNewImage(8, 8, 1, 0));
    // Committing an image does not refresh the bars by itself; UpdateWindowUI pushes the rules
    // into the menu bar and the toolbar so that the checks below see the new states.
    Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(bar->IsEnabled(ToolkitId(kIdSaveBitmap)));
    EXPECT_FALSE(bar->IsEnabled(ToolkitId(kIdHq2x)));
    EXPECT_FALSE(Frame().GetToolBar()->GetToolEnabled(ToolkitId(kIdHideEditPane)));
    EXPECT_TRUE(Frame().GetToolBar()->GetToolEnabled(ToolkitId(kIdZoomIn)));
}

TEST_F(Commands, KeysReachTheRouterFromAPaneAndDisabledCommandsDoNotRun) {
    Doc().CommitImage(MakeNewImage(8, 8, 0, 0xFFFFFF));
    wxWindow* list = Frame().ListPane();
    list->SetFocus();
    ASSERT_TRUE(Press(list, kKeyCtrl, kVkAdd));
    // Zoom starts at 100 here, so one Ctrl+keypad-plus step gives 150 and one minus step goes back
    // to 100.
    EXPECT_EQ(Doc().Zoom(), 150) << "Ctrl+keypad + zooms in";
    ASSERT_TRUE(Press(Frame().TreePane(), kKeyCtrl, kVkSubtract));
    EXPECT_EQ(Doc().Zoom(), 100);

    // Undo is disabled with one image: Ctrl+Z does nothing.
    PackedDib* current = Doc().imageState.currentImage;
    ASSERT_TRUE(Press(list, kKeyCtrl, 'Z'));
    EXPECT_EQ(Doc().imageState.currentImage, current);
    // Ctrl+Tab and Ctrl+keypad / reach a command that is never enabled.
    ASSERT_TRUE(Press(list, kKeyCtrl, kVkTab));
    ASSERT_TRUE(Press(list, kKeyCtrl, kVkDivide));
    EXPECT_TRUE(Frame().ListPane()->IsShown());

    Doc().CommitImage(MakeNewImage(4, 4, 0, 0));
    ASSERT_TRUE(Press(list, kKeyCtrl, 'Z'));
    EXPECT_EQ(Doc().imageState.currentImage, current) << "now undo runs";
    // Twenty presses are more than enough to reach the lower bound; once zoom out is disabled,
    // Press still returns true because the key is bound, but nothing changes.
    for (int32_t zoom = 0; zoom < 20; ++zoom) Press(list, kKeyCtrl, kVkSubtract);
    EXPECT_EQ(Doc().Zoom(), 10) << "zoom out stops where its rule disables it";
}

TEST_F(Commands, NewMakesAnImageOfTheChosenSizeAndColourAndRemembersIt) {
    // PickColour answers with this value; as the pixel checks below show, the low byte becomes red
    // (0x56) and the third byte blue (0x12).
    dialogs.colour = 0x00123456;
    int runs = 0;
    SetModalHook([&](wxDialog& dialog) {
        ++runs;
        EXPECT_EQ(FromWx(dialog.GetTitle()), " 新規作成");
        EXPECT_EQ(FromWx(Control<wxCheckBox>(dialog, kIdcSizeCheck)->GetLabel()), "透過色(&O)");
        Type(dialog, kIdcRow0Edit, "64");
        Type(dialog, kIdcRow1Edit, "48");
        // The colour button asks the dialog provider, which answers with dialogs.colour.
        Click(dialog, kIdcSizeColour);
        return wxID_OK;
    });
    Choose(kIdNewImage);
    ASSERT_EQ(runs, 1);
    ASSERT_TRUE(Doc().HasImage());
    EXPECT_EQ(Doc().imageState.imageInfo.width, 64);
    EXPECT_EQ(Doc().imageState.imageInfo.height, 48);
    EXPECT_EQ(Doc().imageState.imageInfo.bitCount, 24);
    const DibPixel pixel = PixelAt(Doc().imageState.currentImage, 63, 47);
    EXPECT_EQ(pixel.red, 0x56);
    EXPECT_EQ(pixel.green, 0x34);
    EXPECT_EQ(pixel.blue, 0x12);

    // Ticked "transparent", cancelled: the size and the switch are still remembered.
    SetModalHook([&](wxDialog& dialog) {
        // 20000 is beyond the width limit; the remembered width comes out as 8192.
        Type(dialog, kIdcRow0Edit, "20000");
        Click(dialog, kIdcSizeCheck);
        // Ticking the transparency box disables the colour button.
        EXPECT_FALSE(Control<wxButton>(dialog, kIdcSizeColour)->IsEnabled());
        return wxID_CANCEL;
    });
    PackedDib* before = Doc().imageState.currentImage;
    Choose(kIdNewImage);
    EXPECT_EQ(Doc().imageState.currentImage, before);
    EXPECT_EQ(RememberedNewImage().width, 8192) << "typed beyond the range, clamped";
    EXPECT_EQ(RememberedNewImage().transparent, 1);
    // The remembered values outlive the test, so they are reset to their defaults for the tests
    // that follow.
    RememberedNewImage() = NewImageMemory{};
}

TEST_F(Commands, ResizeKeepsTheProportionWhileTheBoxIsTicked) {
    Doc().CommitImage(MakeNewImage(400, 300, 0, 0xFFFFFF));
    std::string heightShown;
    SetModalHook([&](wxDialog& dialog) {
        // In Resize the box starts ticked and the colour button used by New is hidden.
        EXPECT_TRUE(Control<wxCheckBox>(dialog, kIdcSizeCheck)->GetValue());
        EXPECT_FALSE(Control<wxButton>(dialog, kIdcSizeColour)->IsShown());
        Type(dialog, kIdcRow0Edit, "800");
        // Typing the width rewrote the height at once: 400x300 scaled to width 800 gives
        // 800*300/400 = 600.
        heightShown = FromWx(Control<wxTextCtrl>(dialog, kIdcRow1Edit)->GetValue());
        return wxID_OK;
    });
    Choose(kIdResize);
    EXPECT_EQ(heightShown, "600");
    EXPECT_EQ(Doc().imageState.imageInfo.width, 800);
    EXPECT_EQ(Doc().imageState.imageInfo.height, 600);

    SetModalHook([&](wxDialog& dialog) {
        // This click unticks the box, so width 100 leaves the height at 600 from the previous
        // resize.
        Click(dialog, kIdcSizeCheck);
        Type(dialog, kIdcRow0Edit, "100");
        return wxID_OK;
    });
    Choose(kIdResize);
    EXPECT_EQ(Doc().imageState.imageInfo.width, 100);
    EXPECT_EQ(Doc().imageState.imageInfo.height, 600) << "unticked, the rows are independent";
}

TEST_F(Commands, SaveWritesAFileTheReadersLoadBackEqual) {
    ASSERT_TRUE(Doc().OnOpenDocument(std::string(YEM_TESTDATA_DIR) + "/pngsuite/basn6a08.png"));
    // The chosen name ends in .jpg, yet the PNG save writes saved.png, so the extension is
    // replaced.
    dialogs.savePath = folder / "saved.jpg";
    Choose(kIdSavePng);
    EXPECT_TRUE(dialogs.messages.empty());
    DibPtr back(PngLoad((folder / "saved.png").c_str(), 0));
    ASSERT_TRUE(back);
    const DibInfo& original = Doc().imageState.imageInfo;
    // Every third pixel in each direction is compared, alpha included.
    for (int32_t y = 0; y < original.height; y += 3) {
        for (int32_t x = 0; x < original.width; x += 3) {
            const DibPixel a = PixelAt(Doc().imageState.currentImage, x, y);
            const DibPixel b = PixelAt(back.get(), x, y);
            ASSERT_EQ(a.red, b.red);
            ASSERT_EQ(a.green, b.green);
            ASSERT_EQ(a.blue, b.blue);
            ASSERT_EQ(a.alpha, b.alpha);
        }
    }
    // Saving again asks before overwriting; this time the answer is Yes.
    Choose(kIdSavePng);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("上書きしますか？"), std::string::npos);
}

TEST_F(Commands, JpegSavePreviewsWithTheSizeThenWritesAndKeepsTheSettings) {
    Doc().CommitImage(MakeNewImage(40, 30, 0, 0x0080C0FF));
    // No extension is given; the file checked below is photo.jpg.
    dialogs.savePath = folder / "photo";
    std::string sizeText;
    SetModalHook([&](wxDialog& dialog) {
        auto& jpeg = dynamic_cast<CJpegSaveDialog&>(dialog);
        EXPECT_EQ(FromWx(Control<wxTextCtrl>(dialog, kIdcRow0Edit)->GetValue()), "80");
        Type(dialog, kIdcRow0Edit, "55");
        Click(dialog, kIdcJpegGreyscale);
        // Preview encodes with the current settings and fills in the size text. Next then writes
        // the file and keeps the settings even though the hook returns Cancel, as the checks after
        // the command show.
        jpeg.Preview();
        sizeText = jpeg.SizeText();
        EXPECT_TRUE(jpeg.HasPreview());
        jpeg.Next();
        return wxID_CANCEL;
    });
    Choose(kIdSaveJpeg);
    // rfind at position 0 tests that the size text starts with the expected prefix.
    EXPECT_EQ(sizeText.rfind("ﾌｧｲﾙｻｲｽﾞ\n ", 0), 0u) << sizeText;
    EXPECT_TRUE(dialogs.messages.empty());
    DibPtr written(JpegLoad((folder / "photo.jpg").c_str(), 0, nullptr));
    ASSERT_TRUE(written);
    const DibPixel pixel = PixelAt(written.get(), 5, 5);
    // The source colour has red and blue that differ, so equal channels in the written file show
    // that the greyscale switch was used.
    EXPECT_EQ(pixel.red, pixel.blue) << "written in greyscale";
    EXPECT_EQ(KeptJpegSettings().quality, 55);
    EXPECT_EQ(KeptJpegSettings().greyscale, 1);

    // The next dialog starts from the kept values; Reset brings back the defaults.
    SetModalHook([&](wxDialog& dialog) {
        EXPECT_EQ(FromWx(Control<wxTextCtrl>(dialog, kIdcRow0Edit)->GetValue()), "55");
        EXPECT_TRUE(Control<wxCheckBox>(dialog, kIdcJpegGreyscale)->GetValue());
        // Reset puts the defaults back into the controls; the dialog is cancelled, yet the kept
        // settings checked below also return to the defaults.
        dynamic_cast<CJpegSaveDialog&>(dialog).Reset();
        EXPECT_EQ(FromWx(Control<wxTextCtrl>(dialog, kIdcRow0Edit)->GetValue()), "80");
        return wxID_CANCEL;
    });
    Choose(kIdSaveJpeg);
    EXPECT_EQ(KeptJpegSettings().quality, 80);
    EXPECT_EQ(KeptJpegSettings().greyscale, 0);
}

// A preview that cannot be written (the temporary folder full, missing or
// not a folder at all) or read back (no memory for its picture) says so
// where the size would be, and the area shows no picture rather than leave
// the image on show as if it were the preview.
TEST_F(Commands, AJpegPreviewThatCannotBeWrittenOrReadBackSaysSo) {
    Doc().CommitImage(MakeNewImage(40, 30, 0, 0x0080C0FF));
    const fs::path notAFolder = folder / "file";
    // A plain file: no temporary folder can be created beneath it.
    std::ofstream(notAFolder) << "x";
    AppServices& services = GetAppServices();
    const std::string keptFolder = services.temporaryFolder;
    // First round: the temporary folder cannot be made, so the preview is never written. Second
    // round: the folder exists, but image-block allocations are made to fail while Preview runs,
    // so the written preview cannot be read back.
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "not read back" : "not written");
        services.temporaryFolder = written ? folder.Path() : (notAFolder / "tmp").string();
        std::string sizeText;
        bool hasPreview = true;
        bool showsPicture = true;
        SetModalHook([&](wxDialog& dialog) {
            auto& jpeg = dynamic_cast<CJpegSaveDialog&>(dialog);
            EXPECT_NE(jpeg.ShownImage(), nullptr) << "the image before the first preview";
            {
                // The failing allocations last only for the Preview call; reading the size text
                // and ending the dialog allocate normally.
                std::optional<FailingAllocations> failing;
                if (written) failing.emplace(1, kFailImageBlocks);
                jpeg.Preview();
            }
            sizeText = jpeg.SizeText();
            hasPreview = jpeg.HasPreview();
            showsPicture = jpeg.ShownImage() != nullptr;
            return wxID_CANCEL;
        });
        Choose(kIdSaveJpeg);
        EXPECT_EQ(sizeText, "ﾌﾟﾚﾋﾞｭｰを\n 作成できません");
        EXPECT_FALSE(hasPreview);
        EXPECT_FALSE(showsPicture);
    }
    // The shared services outlive the test, so the temporary folder is put back.
    services.temporaryFolder = keptFolder;
}

TEST_F(Commands, EnterConfirmsTheSizeAndAngleDialogs) {
    std::vector<std::string> titles;
    SetModalHook([&](wxDialog& dialog) {
        titles.push_back(FromWx(dialog.GetTitle()));
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        EXPECT_NE(ok, nullptr);
        // Enter presses the default button, so each of the three dialogs must have OK as its
        // default.
        EXPECT_EQ(dialog.GetDefaultItem(), ok) << "OK is the default button";
        return wxID_CANCEL;
    });
    Choose(kIdNewImage);
    // Resize and rotate need an image; New does not.
    Doc().CommitImage(MakeNewImage(4, 4, 0, 0));
    Choose(kIdResize);
    Choose(kIdRotateByAngle);
    EXPECT_EQ(titles.size(), 3u);
}

TEST_F(Commands, EnterEscAndTheCloseBoxCloseTheJpegDialogWithoutSaving) {
    Doc().CommitImage(MakeNewImage(4, 4, 0, 0));
    dialogs.savePath = folder / "photo.jpg";
    // 0 stands for the close box rather than a key.
    for (const int key : {static_cast<int>(WXK_RETURN), static_cast<int>(WXK_NUMPAD_ENTER),
                          static_cast<int>(WXK_ESCAPE), 0}) {
        int ended = -1;
        SetModalHook([&](wxDialog& dialog) {
            // The code is cleared first, so that what is read afterwards was set by the key or by
            // Close and not left over from before.
            dialog.SetReturnCode(0);
            if (key == 0) {
                dialog.Close();
            } else {
                wxKeyEvent press(wxEVT_CHAR_HOOK);
                press.m_keyCode = key;
                press.SetEventObject(&dialog);
                dialog.ProcessWindowEvent(press);
            }
            ended = dialog.GetReturnCode();
            // The hook returns the code the dialog ended with, so the command sees the same result
            // a real modal loop would give.
            return ended;
        });
        Choose(kIdSaveJpeg);
        EXPECT_EQ(ended, wxID_CANCEL) << key;
    }
    // No file was written and the image is still modified: none of the four ways saved.
    EXPECT_FALSE(fs::exists(folder / "photo.jpg"));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(Commands, AModifiedImageIsAskedAboutBeforeTheWindowCloses) {
    Doc().CommitImage(MakeNewImage(4, 4, 0, 0));
    ASSERT_TRUE(Doc().IsModified());
    // Cancel in the three-way question keeps the frame alive.
    dialogs.threeWayAnswer = MessageAnswer::kCancel;
    Frame().Close();
    PumpEvents(50);
    ASSERT_NE(TheApp().mainFrame, nullptr) << "cancel keeps the window";
    EXPECT_FALSE(Frame().IsBeingDeleted());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "変更を保存しますか?");

    dialogs.threeWayAnswer = MessageAnswer::kNo;
    // Exit goes through the same question; answering No discards the image, and once events are
    // pumped the frame is gone and mainFrame is null.
    Choose(kIdAppExit);
    PumpEvents(50);
    EXPECT_EQ(TheApp().mainFrame, nullptr) << "discard closes";
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(Commands, AnUnmodifiedImageClosesWithoutAsking) {
    // Unlike CommitImage, SetImage with a path leaves the document unmodified, so closing asks
    // nothing.
    Doc().SetImage(MakeNewImage(4, 4, 0, 0), folder / "new.bmp");
    Frame().Close();
    PumpEvents(50);
    EXPECT_EQ(TheApp().mainFrame, nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Commands, TheTextEntryDialogGivesItsTextOnlyForOk) {
    CInputDialog dialog(&Frame());
    SetModalHook([](wxDialog& d) {
        EXPECT_EQ(FromWx(d.GetTitle()), "");
        EXPECT_EQ(FromWx(Control<wxTextCtrl>(d, kIdcInputEdit)->GetValue()), "1");
        Type(d, kIdcInputEdit, "12");
        return wxID_OK;
    });
    // Run returns true only for OK, and only then does text hold what was typed; its first
    // argument becomes the title.
    EXPECT_TRUE(dialog.Run("", "1"));
    EXPECT_EQ(dialog.text, "12");
    SetModalHook([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(dialog.Run("範囲指定(1～255)", "1"));

    Doc().CommitImage(MakeNewImage(30, 10, 0, 0));
    SetModalHook([](wxDialog& d) {
        EXPECT_EQ(FromWx(d.GetTitle()), "角度指定");
        Type(d, kIdcInputEdit, "90");
        return wxID_OK;
    });
    // Rotating the 30x10 image by 90 gives 10x30.
    Choose(kIdRotateByAngle);
    EXPECT_EQ(Doc().imageState.imageInfo.width, 10);
    EXPECT_EQ(Doc().imageState.imageInfo.height, 30);
}

}  // namespace

// Presses Esc, as a user would, in whatever modal dialog is up; a dialog Esc
// leaves open is named and ended by hand, so that the test goes on.
class ModalCloser {
public:
    ModalCloser() {
        // The timer fires from the event loop, so every 100 ms it runs inside whatever modal loop
        // a command has opened.
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer_.Start(100);
    }
    ~ModalCloser() { timer_.Stop(); }
    // The dialogs of one command are done with.
    void Forget() { presses_.clear(); }
    std::vector<std::string> shown;
    std::vector<std::string> escLeftOpen;

private:
    // Handles at most one modal dialog per tick. The first tick that finds a dialog records its
    // title, the first three ticks press Esc, and the fourth lists the dialog in escLeftOpen and
    // ends it with Cancel.
    void Tick() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog == nullptr || !dialog->IsModal()) continue;
            int& presses = presses_[dialog];
            if (presses == 0) shown.push_back(FromWx(dialog->GetTitle()));
            if (presses++ < 3) {
                wxKeyEvent press(wxEVT_CHAR_HOOK);
                press.m_keyCode = WXK_ESCAPE;
                press.SetEventObject(dialog);
                dialog->ProcessWindowEvent(press);
            } else {
                escLeftOpen.push_back(FromWx(dialog->GetTitle()));
                dialog->EndModal(wxID_CANCEL);
            }
            return;
        }
    }
    wxTimer timer_;
    std::map<wxDialog*, int> presses_;
};

TEST_F(Commands, EveryModalDialogRunsThroughItsRealModalLoopAndEscClosesIt) {
    Doc().CommitImage(MakeNewImage(16, 16, 0, 0x00808080));
    dialogs.savePath = folder / "photo.jpg";
    std::vector<int32_t> commands = {kIdNewImage,    kIdResize,  kIdRotateByAngle,          kIdAddMargins,
                                     kIdReduceColours, kIdHistogram, kIdSaveJpeg,           kIdAppAbout,
                                     kIdThumbnailSettings};
    if (ScreenCaptureAvailable()) commands.push_back(kIdCapture);
    commands.push_back(kIdConvert8Bit);  // no dialog: the palette below needs 8 bits
    commands.push_back(kIdPalette);
    ModalCloser closer;
    for (const int32_t id : commands) {
        const size_t before = closer.shown.size();
        Choose(id);
        closer.Forget();
        // Each command except the 8-bit conversion must show exactly one modal dialog.
        EXPECT_EQ(closer.shown.size(), before + (id == kIdConvert8Bit ? 0 : 1)) << "command " << id;
    }
    EXPECT_TRUE(closer.escLeftOpen.empty()) << testing::PrintToString(closer.escLeftOpen);
    // Esc closed the JPEG dialog without writing the file.
    EXPECT_FALSE(fs::exists(folder / "photo.jpg"));
}
