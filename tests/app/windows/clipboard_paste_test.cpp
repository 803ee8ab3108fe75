// Paste and the joins from another program's clipboard, as a user meets
// them: the window keeps running while a slow owner makes its picture, Esc,
// the right button or the user's next action cancels the wait with nothing
// changed, a picture never lands inside a question or a mouse action, and a
// paste that brings nothing says why.

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <wx/dialog.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/file_commands.h"
#include "app/option_bar_layout.h"
#include "app/windows/clipboard_paste.h"
#include "app/windows/image_clipboard.h"
#include "app/windows/layer_dialog.h"
#include "app/windows/option_bar.h"
#include "app/windows/progress_display.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/packed_dib.h"
#include "imagelib/progress.h"
#include "platform/clipboard_owner.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/status_messages.h"
#include "platform/text_convert.h"
#include "platform/x11_clipboard_reader.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"
#include "tests/app/windows/answering_dialogs.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/xclip_process.h"
#include "tests/support/background_job_faults.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/fake_clipboard_owner.h"
#include "tests/support/pixel_at.h"
#include "tests/support/same_block.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kImageData = YEM_TESTDATA_DIR;
const std::string kOfferedPng = kImageData + "/pngsuite/basn2c08.png";

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whether another program, not this one, offers target: asked on a
// connection of the test's own, so that no answer remembered from an
// earlier owner counts.
bool AnotherProgramOffers(const std::string& target) {
    static X11ClipboardConnection connection("");
    X11ClipboardReader reader(connection, {5s, 5s, 10s, 1 << 20});
    std::vector<std::string> offered;
    return !ClipboardOwnedHere() && reader.Offers({target}, &offered) == ClipboardReadResult::kRead &&
           !offered.empty();
}

// Lets the window run until another program offers target and the window
// has learnt that the clipboard holds a picture, as it does by itself.
bool WaitForAnotherProgramsPicture(const std::string& target = "image/png") {
    return PumpEventsUntil([&] { return AnotherProgramOffers(target); }) &&
           PumpEventsUntil([] { return ClipboardHasImage(); });
}

// The window thread has worked through its queue: whatever a worker handed
// back has been taken.
bool NothingPending() { return !wxTheApp->HasPendingEvents(); }

// Compares the pixels of two pictures of any depth.
bool SamePixels(PackedDib* a, PackedDib* b) {
    DibInfo infoA{};
    DibInfo infoB{};
    if (DibGetInfo(a, &infoA) == 0 || DibGetInfo(b, &infoB) == 0) return false;
    if (infoA.width != infoB.width || infoA.height != infoB.height) return false;
    for (int32_t y = 0; y < infoA.height; ++y) {
        for (int32_t x = 0; x < infoA.width; ++x) {
            const DibPixel p = PixelAt(a, x, y);
            const DibPixel q = PixelAt(b, x, y);
            if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
        }
    }
    return true;
}

// Answers the save question as a test says, and a save with a path of the
// test's; while the question is open the window runs what it is handed.
class SaveQuestion : public DialogProvider {
public:
    SaveQuestion(MessageAnswer answer, std::string savePath, std::function<void()> whileOpen)
        : answer_(answer), savePath_(std::move(savePath)), whileOpen_(std::move(whileOpen)) {}
    std::optional<std::filesystem::path> OpenFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return std::filesystem::path(savePath_);
    }
    std::optional<std::filesystem::path> PickFolder(const std::string&, const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<uint32_t> PickColour(uint32_t) override { return std::nullopt; }
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons) override {
        asked.push_back(text);
        if (whileOpen_) whileOpen_();
        return answer_;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> asked;

private:
    MessageAnswer answer_;
    std::string savePath_;
    std::function<void()> whileOpen_;
};

// Measures the longest stretch in which the window thread ran no timer.
class WindowThreadWatch {
public:
    WindowThreadWatch() {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            const auto now = Clock::now();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        timer_.Start(20);
    }
    Clock::duration Longest() const { return std::max(longest_, Clock::now() - last_); }

private:
    wxTimer timer_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

// What status pane 0 shows each time the progress of an operation begins,
// adds a mark or ends, while one lives: the progress display's callbacks
// run as ever, and the row is read after each.
class ProgressRowLog {
public:
    ProgressRowLog() : saved_(RegisteredProgressCallbacks()) {
        Texts().clear();
        ProgressSetCallbacks(
            [](int32_t total) {
                StatusProgressBegin(total);
                Record();
            },
            [] {
                const int32_t stop = StatusProgressStep();
                Record();
                return stop;
            },
            [] {
                StatusProgressEnd();
                Record();
            });
    }
    ~ProgressRowLog() { ProgressSetCallbacks(saved_.begin, saved_.tick, saved_.end); }
    ProgressRowLog(const ProgressRowLog&) = delete;
    ProgressRowLog& operator=(const ProgressRowLog&) = delete;

    static std::vector<std::string>& Texts() {
        static std::vector<std::string> shown;
        return shown;
    }

private:
    static void Record() {
        if (wxStatusBar* bar = FindMainStatusBar()) Texts().push_back(FromWx(bar->GetStatusText(0)));
    }
    ProgressCallbacks saved_;
};

// A block of the paste's reading that cannot be had, and a decoder that
// runs out of memory, as they fail when memory does.
void* NoBlock(void*, size_t) { return nullptr; }
PackedDib* DecodeWithoutMemory(const std::string&, std::span<const uint8_t>) {
    errno = ENOMEM;
    return nullptr;
}
PackedDib* DecodeBmpWithoutMemory(const std::string& format, std::span<const uint8_t> bytes) {
    if (format == "image/bmp") return DecodeWithoutMemory(format, bytes);
    return DecodeClipboardPicture(format, bytes);
}

// Where a pasted picture comes from.
struct PictureSource {
    const char* name;
    bool ownCopy;
};
constexpr PictureSource kPictureSources[] = {{"another program's picture", false}, {"the program's own copy", true}};

class ClipboardPaste : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(kImageData + "/pngsuite/basn6a08.png")));
        ASSERT_TRUE(PumpEventsUntil([] { return TheApp().mainFrame != nullptr && TheApp().mainFrame->IsShown(); }));
    }
    void TearDown() override {
        SetClipboardPasteStandIns(nullptr, nullptr);
        MainFrameTest::TearDown();
    }
    // Takes the clipboard as another program with formats, and waits until
    // the window may paste.
    void Own(std::vector<FakeClipboardFormat> formats, const std::string& target = "image/png") {
        owner_.reset();
        owner_ = std::make_unique<FakeClipboardOwner>(std::move(formats));
        ASSERT_TRUE(owner_->Owns());
        ASSERT_TRUE(WaitForAnotherProgramsPicture(target)) << "the window never saw the other program's picture";
    }
    // Puts a picture on the clipboard: the offered PNG as another program
    // that takes a moment to answer, or the window's own as its copy.
    void Offer(const PictureSource& source) {
        if (source.ownCopy) {
            owner_.reset();
            ASSERT_TRUE(Frame().Router().Execute(kIdEditCopy));
            ASSERT_TRUE(ClipboardOwnedHere());
        } else {
            Own({{"image/png", FileBytes(kOfferedPng), 8, 300ms}});
        }
    }
    // Takes the clipboard as another program with formats while the window
    // learns nothing of them: first an owner of text alone, whose answer
    // the window has, then the new one, whose question cannot be asked: its
    // thread does not start, or, given startError, starting it throws that.
    void OwnUnasked(std::vector<FakeClipboardFormat> formats, std::exception_ptr startError = nullptr) {
        owner_.reset();
        owner_ = std::make_unique<FakeClipboardOwner>(std::vector<FakeClipboardFormat>{{"UTF8_STRING", {'a'}}});
        ASSERT_TRUE(owner_->Owns());
        ASSERT_TRUE(PumpEventsUntil([&] {
            return AnotherProgramOffers("UTF8_STRING") && !ClipboardHasImage();
        }));
        const int32_t unanswered = ClipboardQuestions().unanswered;
        std::optional<ThreadStartsFail> noThread;
        std::optional<StartsThrow> throwing;
        if (startError) {
            throwing.emplace(startError);
        } else {
            noThread.emplace();
        }
        owner_ = std::make_unique<FakeClipboardOwner>(std::move(formats));
        ASSERT_TRUE(owner_->Owns());
        ASSERT_TRUE(PumpEventsUntil([&] { return ClipboardQuestions().unanswered > unanswered; }))
            << "the question about the new owner did not fail";
        ASSERT_FALSE(ClipboardHasImage()) << "the window learnt of the picture";
    }
    // Runs command and lets the window run until its paste has ended.
    bool PasteAndWait(int32_t command) {
        return Frame().Router().Execute(command) && PumpEventsUntil([] { return !ClipboardPasteWaits(); }, 60000);
    }
    std::string StatusText() { return FromWx(Frame().GetStatusBar()->GetStatusText(0)); }
    // Whether the document holds the picture it opened with, undo included.
    bool Unchanged() {
        return !Doc().CanUndo() && SameBlock(Doc().imageState.currentImage, opened_.get());
    }
    // Lets the window run until the owner has been asked for its PNG, which
    // it then makes in its own time.
    bool OwnerMakesThePicture() {
        return PumpEventsUntil([&] { return owner_->RequestsFor("image/png") > 0; });
    }
    // Lets the window run until the owner has answered a question for a
    // format and the window has taken whatever came of it.
    bool WaitForTheAnswerToBeTaken() {
        return PumpEventsUntil([&] { return owner_->AnswersSent() > 0; }) && PumpEventsUntil(NothingPending);
    }
    void RememberOpened() { opened_.reset(DibDuplicate(Doc().imageState.currentImage, 0)); }
    // Raises the window, so that keys and the pointer pressed through the
    // display reach it.
    bool Activate() {
        Frame().Raise();
        return PumpEventsUntil([&] { return Frame().IsActive(); });
    }

    std::unique_ptr<FakeClipboardOwner> owner_;
    DibPtr opened_;
};

// An owner that takes 3 s to make its picture pastes, by Paste and by a
// join alike; the window's event loop runs all the while, with the wait
// cursor and the status row saying what it waits for.
TEST_F(ClipboardPaste, ASlowOwnerPastesWhileTheWindowRuns) {
    const std::vector<uint8_t> png = FileBytes(kOfferedPng);
    DibPtr expected(PngLoad(kOfferedPng.c_str(), 0));
    ASSERT_NE(expected, nullptr);
    for (const int32_t command : {kIdEditPaste, kIdJoinRight}) {
        Own({{"image/png", png, 8, 3000ms}});
        const int32_t width = Doc().imageState.imageInfo.width;
        WindowThreadWatch watch;
        const auto start = Clock::now();
        ASSERT_TRUE(Frame().Router().Execute(command)) << command;
        EXPECT_LT(Clock::now() - start, 1s) << "the command waited for the owner";
        EXPECT_TRUE(ClipboardPasteWaits());
        EXPECT_EQ(StatusText(), kPasteWaitingText);
        EXPECT_TRUE(wxIsBusy()) << "no wait cursor";
        ASSERT_TRUE(PumpEventsUntil([] { return !ClipboardPasteWaits(); }, 60000));
        // A window that waited for the answer would have stood still 3 s.
        EXPECT_LT(watch.Longest(), 2500ms) << command;
        EXPECT_FALSE(wxIsBusy());
        EXPECT_EQ(StatusText(), kReadyText) << command;
        if (command == kIdEditPaste) {
            EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, expected.get()));
        } else {
            EXPECT_EQ(Doc().imageState.imageInfo.width, width + 32) << "joined on the right";
        }
    }
}

// Paste and a join from another program, chosen inside the application's
// own main loop as a user chooses them: the picture lands there, not only
// in a test's pumping of events.
TEST_F(ClipboardPaste, AnotherProgramsPictureLandsInTheProgramsOwnMainLoop) {
    DibPtr expected(PngLoad(kOfferedPng.c_str(), 0));
    ASSERT_NE(expected, nullptr);
    for (const int32_t command : {kIdEditPaste, kIdJoinRight}) {
        Own({{"image/png", FileBytes(kOfferedPng), 8, 300ms}});
        const int32_t width = Doc().imageState.imageInfo.width;
        bool chosen = false;
        wxTheApp->CallAfter([&] { chosen = Frame().Router().Execute(command); });
        ASSERT_TRUE(RunMainLoopUntil([&] { return chosen && !ClipboardPasteWaits(); }, 60000)) << command;
        EXPECT_EQ(StatusText(), kReadyText) << command;
        EXPECT_FALSE(wxIsBusy()) << command;
        if (command == kIdEditPaste) {
            EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, expected.get()));
        } else {
            EXPECT_EQ(Doc().imageState.imageInfo.width, width + 32) << "joined on the right";
        }
    }
}

// During a join of another program's picture the status row says that the
// program waits, then shows the join's progress, and is never blank until
// it says ready.
TEST_F(ClipboardPaste, AJoinShowsTheWaitThenItsProgressUntilReady) {
    Own({{"image/png", FileBytes(kOfferedPng), 8, 300ms}});
    ProgressRowLog log;
    ASSERT_TRUE(PasteAndWait(kIdJoinDown));
    EXPECT_EQ(StatusText(), kReadyText);
    const std::vector<std::string>& shown = ProgressRowLog::Texts();
    ASSERT_FALSE(shown.empty()) << "the join reported no progress";
    EXPECT_EQ(shown.front(), kPasteWaitingText) << "the waiting text went before the join's progress";
    bool marks = false;
    for (const std::string& text : shown) {
        EXPECT_FALSE(text.empty()) << "the row went blank";
        if (text.rfind(kProgressMark, 0) == 0) {
            marks = true;
        } else {
            EXPECT_FALSE(marks) << "after the progress the row showed '" << text << "'";
        }
    }
    EXPECT_TRUE(marks) << "the join's progress never showed";
}

// The same through the document itself: a pasted picture whose display
// picture cannot be had leaves the user's picture, its undo steps and its
// display as they were, and the status row, where a paste tells what went
// wrong, says that the picture is too large; no message box is needed.
TEST_F(ClipboardPaste, APastedPictureWithoutMemoryInTheDocumentLeavesTheUsersPicture) {
    // Large enough that only its display picture asks for this much: the
    // window's other work, a paint or the folder tree's first filling, may
    // run meanwhile.
    constexpr int32_t kWidth = 2000;
    constexpr int32_t kHeight = 1500;
    constexpr size_t kDisplayBytes = static_cast<size_t>((kWidth * 3 + 3) & ~3) * kHeight;
    DibPtr picture(MakeNewImage(kWidth, kHeight, 0, 0x208040));
    std::vector<uint8_t> png;
    ASSERT_TRUE(PngSaveMemory(picture.get(), kPngAllFilters, false, &png));
    AnsweringDialogs dialogs;
    SetDialogProvider(&dialogs);
    for (const PictureSource& test : kPictureSources) {
        if (test.ownCopy) {
            Doc().CommitImage(DibDuplicate(picture.get(), 0));
            ASSERT_TRUE(Frame().Router().Execute(kIdEditCopy)) << test.name;
            ASSERT_TRUE(ClipboardOwnedHere()) << test.name;
        } else {
            Own({{"image/png", png}});
        }
        Doc().CommitImage(MakeNewImage(8, 8, 0, 0x3366CC));
        PackedDib* users = Doc().imageState.currentImage;
        DibPtr usersBytes(DibDuplicate(users, 0));
        const int32_t undoCount = Doc().imageState.undoCount;
        const DisplayBitmap* display = Doc().imageState.displayBitmap;
        ASSERT_NE(display, nullptr) << test.name;
        {
            FailingAllocations failing(kDisplayBytes, kFailNew);
            ASSERT_TRUE(PasteAndWait(kIdEditPaste)) << test.name;
            EXPECT_GT(failing.Failures(), 0) << test.name;
        }
        EXPECT_EQ(StatusText(), kPasteTooLargeText) << test.name;
        EXPECT_FALSE(wxIsBusy()) << test.name;
        EXPECT_EQ(Doc().imageState.currentImage, users) << test.name;
        EXPECT_TRUE(SameBlock(users, usersBytes.get())) << test.name;
        EXPECT_EQ(Doc().imageState.undoCount, undoCount) << test.name;
        EXPECT_EQ(Doc().imageState.displayBitmap, display) << test.name;
        EXPECT_EQ(display->width, 8) << test.name;
        EXPECT_TRUE(dialogs.messages.empty()) << test.name << ": " << testing::PrintToString(dialogs.messages);

        // With memory the same paste lands, and Undo gives the user's picture back.
        ASSERT_TRUE(PasteAndWait(kIdEditPaste)) << test.name;
        EXPECT_EQ(StatusText(), kReadyText) << test.name;
        EXPECT_TRUE(SamePixels(Doc().imageState.currentImage, picture.get())) << test.name;
        ASSERT_TRUE(Frame().Router().Execute(kIdEditUndo)) << test.name;
        EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, usersBytes.get())) << test.name;
    }
}

// Memory that runs out while the picture goes into the document leaves the
// program going and says that the picture is too large; the wait ends, and
// the next paste works. For another program's picture and the program's
// own copy alike.
TEST_F(ClipboardPaste, MemoryRunningOutInTheHandOverSaysTooLargeAndTheNextPasteWorks) {
    for (const PictureSource& test : kPictureSources) {
        ASSERT_NO_FATAL_FAILURE(Offer(test)) << test.name;
        DibPtr offered(test.ownCopy ? ReadOwnClipboardPicture() : PngLoad(kOfferedPng.c_str(), 0));
        ASSERT_NE(offered, nullptr);
        // The user's edit, which a paste visibly replaces.
        Doc().CommitImage(MakeNewImage(8, 8, 0, 0x3366CC));
        DibPtr users(DibDuplicate(Doc().imageState.currentImage, 0));
        bool used = false;
        PasteClipboardPicture(Frame(), [&](DibPtr) {
            used = true;
            throw std::bad_alloc();
        });
        ASSERT_TRUE(PumpEventsUntil([&] { return used && !ClipboardPasteWaits(); })) << test.name;
        EXPECT_EQ(StatusText(), kPasteTooLargeText) << test.name;
        EXPECT_FALSE(wxIsBusy()) << test.name;
        EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, users.get())) << test.name;
        ASSERT_TRUE(PasteAndWait(kIdEditPaste)) << test.name;
        EXPECT_EQ(StatusText(), kReadyText) << test.name;
        EXPECT_TRUE(SamePixels(Doc().imageState.currentImage, offered.get()))
            << test.name << ": the next paste did not land";
    }
}

// A join, or a paste into a selection, whose result finds no memory in the
// image library says that the picture is too large, and the picture stays
// as it was. A join too wide to be made stays silent, as ever.
TEST_F(ClipboardPaste, AJoinOrAPasteIntoASelectionWithoutMemoryForItsResultSaysTooLarge) {
    RememberOpened();
    ASSERT_NO_FATAL_FAILURE(Offer({"the program's own copy", true}));
    for (const int32_t command : {kIdJoinRight, kIdEditPaste}) {
        Frame().GetStatusBar()->SetStatusText("", 0);
        Doc().imageState.selectionRect = command == kIdEditPaste ? ImageRect{2, 2, 10, 10} : ImageRect{};
        Doc().UpdateLayerSelection();
        {
            // The clipboard's 32 x 32 picture is had; the result is not.
            FailingAllocations failing(32 * 32 * 4, kFailImageBlocks, 1);
            ASSERT_TRUE(Frame().Router().Execute(command)) << command;
            EXPECT_EQ(failing.Failures(), 1) << command;
        }
        EXPECT_FALSE(ClipboardPasteWaits());
        EXPECT_EQ(StatusText(), kPasteTooLargeText) << command;
        EXPECT_FALSE(wxIsBusy()) << command;
        EXPECT_TRUE(Unchanged()) << command;
    }
}

// Another program's picture whose bytes or decoded picture find no memory
// changes nothing and says that it is too large, also when a format after
// it brings nothing.
TEST_F(ClipboardPaste, MemoryRunningOutInTheReadOrTheDecodeSaysTooLarge) {
    RememberOpened();
    const std::vector<uint8_t> png = FileBytes(kOfferedPng);
    DibPtr picture(PngLoad(kOfferedPng.c_str(), 0));
    ASSERT_NE(picture, nullptr);
    std::vector<uint8_t> bmp;
    ASSERT_EQ(BmpSaveMemory(picture.get(), 0, &bmp), 1);
    const struct {
        const char* name;
        ClipboardBytes::Resize resize;
        ClipboardPictureDecode decode;
        std::vector<FakeClipboardFormat> formats;
    } cases[] = {
        {"the read", NoBlock, nullptr, {{"image/png", png}}},
        {"the decode", nullptr, DecodeWithoutMemory, {{"image/png", png}}},
        {"the BMP's decode, the PNG refused", nullptr, DecodeBmpWithoutMemory,
         {{"image/bmp", bmp}, {"image/png", {}, 8, 0ms, 0, 0ms, true}}},
    };
    for (const auto& test : cases) {
        Own(test.formats);
        SetClipboardPasteStandIns(test.resize, test.decode);
        ASSERT_TRUE(PasteAndWait(kIdEditPaste)) << test.name;
        EXPECT_EQ(StatusText(), kPasteTooLargeText) << test.name;
        EXPECT_FALSE(wxIsBusy()) << test.name;
        EXPECT_TRUE(Unchanged()) << test.name;
    }
}

// A paste or a join whose thread the system will not give, a want of
// resources as memory is, changes nothing and says that memory ran short,
// whatever the picture's size; the program goes on, and the next paste
// lands.
TEST_F(ClipboardPaste, APasteWhoseThreadCannotStartSaysMemoryRanShortAndTheNextPasteWorks) {
    RememberOpened();
    DibPtr expected(PngLoad(kOfferedPng.c_str(), 0));
    ASSERT_NE(expected, nullptr);
    Own({{"image/png", FileBytes(kOfferedPng)}});
    for (const int32_t command : {kIdEditPaste, kIdJoinRight}) {
        {
            ThreadStartsFail failing;
            ASSERT_TRUE(PasteAndWait(command)) << command;
        }
        EXPECT_EQ(StatusText(), kOutOfMemoryText) << command;
        EXPECT_FALSE(wxIsBusy()) << command;
        EXPECT_TRUE(Unchanged()) << command;
    }
    EXPECT_EQ(owner_->RequestsFor("image/png"), 0);
    ASSERT_TRUE(PasteAndWait(kIdEditPaste));
    EXPECT_EQ(StatusText(), kReadyText);
    EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, expected.get()));
}

// Paste and the joins stay on while the clipboard could not be asked (its
// question found no thread): chosen, they ask it then, as a menu's opening
// does, and take the other program's picture; a paste whose own thread
// cannot start either says that memory ran short, never nothing.
TEST_F(ClipboardPaste, PasteWhenTheClipboardCouldNotBeAskedAsksThenAndSaysWhatCameOfIt) {
    DibPtr expected(PngLoad(kOfferedPng.c_str(), 0));
    ASSERT_NE(expected, nullptr);
    const struct {
        int32_t command;
        bool threadsStart;
        const char* text;
    } cases[] = {
        {kIdEditPaste, true, kReadyText},
        {kIdJoinRight, true, kReadyText},
        {kIdEditPaste, false, kOutOfMemoryText},
    };
    for (const auto& test : cases) {
        ASSERT_NO_FATAL_FAILURE(OwnUnasked({{"image/png", FileBytes(kOfferedPng)}})) << test.command;
        const int32_t width = Doc().imageState.imageInfo.width;
        const int32_t undoCount = Doc().imageState.undoCount;
        const int32_t asked = ClipboardQuestions().asked;
        std::optional<ThreadStartsFail> failing;
        if (!test.threadsStart) failing.emplace();
        ASSERT_TRUE(Frame().Router().Execute(test.command)) << test.command << ": nothing ran";
        EXPECT_EQ(ClipboardQuestions().asked, asked + 1) << test.command << ": the clipboard was not asked";
        ASSERT_TRUE(PumpEventsUntil([] { return !ClipboardPasteWaits(); }, 60000)) << test.command;
        failing.reset();
        EXPECT_EQ(StatusText(), test.text) << test.command;
        EXPECT_FALSE(wxIsBusy()) << test.command;
        if (!test.threadsStart) {
            EXPECT_EQ(Doc().imageState.undoCount, undoCount);
        } else if (test.command == kIdEditPaste) {
            EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, expected.get()));
        } else {
            EXPECT_EQ(Doc().imageState.imageInfo.width, width + 32) << "joined on the right";
        }
    }
}

// A new owner whose question cannot even be started, its job finding no
// memory or no thread inside the toolkit's notice of the owner, ends
// nothing: the window goes on, asks again by itself, and learns of the
// picture.
TEST_F(ClipboardPaste, ANewOwnerWhoseQuestionCannotStartIsAskedAgainLater) {
    const struct {
        const char* name;
        std::exception_ptr error;
    } cases[] = {
        {"std::bad_alloc", std::make_exception_ptr(std::bad_alloc())},
        {"no thread", std::make_exception_ptr(
                          std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)))},
    };
    for (const auto& test : cases) {
        const int32_t asked = ClipboardQuestions().asked;
        ASSERT_NO_FATAL_FAILURE(OwnUnasked({{"image/png", FileBytes(kOfferedPng)}}, test.error)) << test.name;
        ASSERT_NE(TheApp().mainFrame, nullptr) << test.name;
        EXPECT_TRUE(PumpEventsUntil([] { return ClipboardHasImage(); }, 60000)) << test.name << ": not asked again";
        // The question that could not start, and at least one after it.
        EXPECT_GE(ClipboardQuestions().asked, asked + 2) << test.name;
    }
}

// Esc and the right button, pressed as a user does, and any other command
// end a paste that waits: nothing changes, even when the owner's answer
// comes afterwards.
TEST_F(ClipboardPaste, EscTheRightButtonOrAnotherCommandCancelsAndNothingChanges) {
    ASSERT_TRUE(Activate()) << "the window manager gave no focus";
    RememberOpened();
    const std::vector<uint8_t> png = FileBytes(kOfferedPng);
    const struct {
        const char* name;
        std::function<void()> cancel;
    } cases[] = {
        {"Esc",
         [] {
             wxUIActionSimulator keys;
             keys.Char(WXK_ESCAPE);
         }},
        {"the right button",
         [this] {
             wxUIActionSimulator mouse;
             mouse.MouseMove(View().GetScreenRect().GetPosition() + wxPoint(20, 20));
             mouse.MouseClick(wxMOUSE_BTN_RIGHT);
         }},
        {"another command", [this] { ASSERT_TRUE(Frame().Router().Execute(kIdZoomIn)); }},
    };
    for (const auto& test : cases) {
        const int32_t zoom = Doc().Zoom();
        // A trickle of 16 bytes every 0.2 s: the transfer is under way when
        // the user cancels, and would go on for minutes.
        Own({{"image/png", png, 8, 0ms, 16, 200ms, false, 0}});
        ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste)) << test.name;
        ASSERT_TRUE(PumpEventsUntil([&] { return owner_->PiecesSent() >= 2; })) << test.name;
        const auto start = Clock::now();
        test.cancel();
        EXPECT_TRUE(PumpEventsUntil([] { return !ClipboardPasteWaits(); }, 10000)) << test.name;
        EXPECT_LT(Clock::now() - start, 2s) << test.name;
        if (std::string(test.name) != "another command") {
            EXPECT_EQ(StatusText(), kCancelledText) << test.name;
        } else {
            EXPECT_GT(Doc().Zoom(), zoom) << "the command did not run";
        }
        EXPECT_FALSE(wxIsBusy()) << test.name;
        PumpEvents(300);
        EXPECT_TRUE(Unchanged()) << test.name;
    }
}

// The owner has answered and the worker has handed the picture back, but
// the window thread has not taken it yet when the user cancels: the
// picture that then reaches the window thread changes nothing.
TEST_F(ClipboardPaste, AnAnswerTakenAfterTheCancelChangesNothing) {
    RememberOpened();
    Own({{"image/png", FileBytes(kOfferedPng)}});
    ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste));
    // The window thread runs no events meanwhile, as when it is busy.
    const auto end = Clock::now() + 30s;
    while (!ClipboardPasteAnswered() && Clock::now() < end) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(ClipboardPasteAnswered()) << "the worker never handed back";
    ASSERT_TRUE(wxTheApp->HasPendingEvents());
    CancelClipboardPaste();
    ASSERT_TRUE(PumpEventsUntil(NothingPending));
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(StatusText(), kCancelledText);
}

// A press of the left button in the picture, an option-bar control and a
// layers-window command are the user's next action: the waiting paste ends
// first, the action acts on the picture that was open, and the owner's
// answer that comes afterwards changes nothing.
TEST_F(ClipboardPaste, TheUsersNextActionEndsTheWaitingPasteFirst) {
    ASSERT_TRUE(Activate()) << "the window manager gave no focus";
    RememberOpened();
    const std::vector<uint8_t> png = FileBytes(kOfferedPng);
    const struct {
        const char* name;
        std::function<void()> act;
        // Whether the action did what it does.
        std::function<bool()> acted;
    } cases[] = {
        {"a left-button drag in the picture",
         [this] {
             const wxPoint corner = View().GetScreenRect().GetPosition();
             wxUIActionSimulator mouse;
             mouse.MouseMove(corner + wxPoint(4, 4));
             mouse.MouseDown();
             mouse.MouseMove(corner + wxPoint(20, 20));
             mouse.MouseUp();
         },
         [this] { return !Doc().imageState.selectionRect.IsEmpty(); }},
        {"an option-bar control",
         [this] {
             auto* width = dynamic_cast<wxTextCtrl*>(Frame().OptionBar()->Control(kIdOptionRectWidth));
             ASSERT_NE(width, nullptr);
             width->SetValue("7");
         },
         [this] { return Doc().imageState.selectionRect.right - Doc().imageState.selectionRect.left == 7; }},
        {"a layers-window command",
         [this] {
             Frame().ToggleBrushWindow();
             ASSERT_NE(Frame().LayersWindow(), nullptr);
             wxCommandEvent duplicate(wxEVT_MENU, kLayerDuplicate);
             Frame().LayersWindow()->ProcessWindowEvent(duplicate);
         },
         [this] { return Frame().LayersWindow()->Stack().Count() == 2; }},
    };
    for (const auto& test : cases) {
        Doc().imageState.selectionRect = {};
        Own({{"image/png", png, 8, 1500ms}});
        ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste)) << test.name;
        ASSERT_TRUE(OwnerMakesThePicture()) << test.name;
        ASSERT_TRUE(ClipboardPasteWaits()) << test.name;
        test.act();
        EXPECT_TRUE(PumpEventsUntil([] { return !ClipboardPasteWaits(); }, 10000)) << test.name;
        EXPECT_EQ(StatusText(), kCancelledText) << test.name;
        EXPECT_TRUE(PumpEventsUntil(test.acted, 10000)) << test.name << " did not act";
        ASSERT_TRUE(WaitForTheAnswerToBeTaken()) << test.name;
        EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, opened_.get())) << test.name;
        EXPECT_FALSE(Doc().CanUndo()) << test.name;
    }
}

// A picture that arrives while a question is open, or while a mouse action
// is under way, is given up: the question's answer, or the rest of the
// stroke, acts on the picture the user saw.
TEST_F(ClipboardPaste, APictureNeverLandsInsideAQuestionOrAMouseAction) {
    RememberOpened();
    const std::vector<uint8_t> png = FileBytes(kOfferedPng);
    const auto untilThePasteEnds = [] { ASSERT_TRUE(PumpEventsUntil([] { return !ClipboardPasteWaits(); })); };
    const struct {
        const char* name;
        std::function<void()> busy;
    } cases[] = {
        {"a question",
         [&] {
             SaveQuestion question(MessageAnswer::kOk, "", untilThePasteEnds);
             SetDialogProvider(&question);
             Dialogs().ShowMessage("?", "", MessageButtons::kOkCancel);
             SetDialogProvider(nullptr);
         }},
        {"a dialog",
         [&] {
             SetModalHook([&](wxDialog&) {
                 untilThePasteEnds();
                 return wxID_CANCEL;
             });
             wxDialog dialog(&Frame(), wxID_ANY, "");
             RunModal(dialog);
             SetModalHook(nullptr);
         }},
        {"a mouse action",
         [&] {
             View().CaptureMouse();
             untilThePasteEnds();
             if (View().HasCapture()) View().ReleaseMouse();
         }},
    };
    for (const auto& test : cases) {
        Own({{"image/png", png, 8, 500ms}});
        ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste)) << test.name;
        test.busy();
        EXPECT_FALSE(ClipboardPasteWaits()) << test.name;
        EXPECT_EQ(StatusText(), kCancelledText) << test.name;
        EXPECT_FALSE(wxIsBusy()) << test.name;
        EXPECT_TRUE(Unchanged()) << test.name;
    }
}

// The close box while a paste waits: the save question's Yes saves the
// user's picture and Cancel keeps it, though the other program answers
// while the question is open.
TEST_F(ClipboardPaste, ClosingTheWindowWhileAPasteWaitsKeepsTheUsersPicture) {
    TempFolder folder;
    for (const MessageAnswer answer : {MessageAnswer::kCancel, MessageAnswer::kYes}) {
        const std::string name = answer == MessageAnswer::kYes ? "yes" : "cancel";
        // The user's edit.
        Doc().CommitImage(MakeNewImage(8, 8, 0, 0x3366CC));
        DibPtr users(DibDuplicate(Doc().imageState.currentImage, 0));
        Own({{"image/png", FileBytes(kOfferedPng), 8, 1000ms}});
        ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste)) << name;
        ASSERT_TRUE(OwnerMakesThePicture()) << name;
        // A new picture has no name yet: it is saved as a bitmap.
        const std::string saved = folder.Path() + "/" + name + ".bmp";
        SaveQuestion question(answer, saved, [this] { ASSERT_TRUE(WaitForTheAnswerToBeTaken()); });
        SetDialogProvider(&question);
        const bool closed = Frame().Close();
        SetDialogProvider(nullptr);
        ASSERT_EQ(question.asked.size(), 1u) << name;
        if (answer == MessageAnswer::kCancel) {
            EXPECT_FALSE(closed);
            EXPECT_TRUE(SamePixels(Doc().imageState.currentImage, users.get())) << "the picture kept is not the user's";
            EXPECT_FALSE(ClipboardPasteWaits());
        } else {
            EXPECT_TRUE(closed);
            DibPtr written(BmpLoad(saved.c_str(), 0));
            ASSERT_NE(written, nullptr) << "nothing was saved";
            EXPECT_TRUE(SamePixels(written.get(), users.get())) << "the picture saved is not the user's";
        }
    }
}

// The wait cursor and the waiting text stay up until the pasted picture is
// in; then the status row says ready, for another program's picture and for
// the program's own copy alike.
TEST_F(ClipboardPaste, TheWaitSignsStayUpUntilThePictureIsIn) {
    for (const PictureSource& test : kPictureSources) {
        ASSERT_NO_FATAL_FAILURE(Offer(test)) << test.name;
        bool busyWhileUsed = false;
        std::string textWhileUsed;
        bool used = false;
        PasteClipboardPicture(Frame(), [&](DibPtr picture) {
            used = picture != nullptr;
            busyWhileUsed = wxIsBusy();
            textWhileUsed = StatusText();
        });
        ASSERT_TRUE(PumpEventsUntil([&] { return used; })) << test.name;
        EXPECT_TRUE(busyWhileUsed) << test.name;
        if (!test.ownCopy) {
            EXPECT_EQ(textWhileUsed, kPasteWaitingText) << test.name;
        }
        EXPECT_FALSE(wxIsBusy()) << test.name;
        EXPECT_EQ(StatusText(), kReadyText) << test.name;
    }
    // A join of the program's own copy says ready as well.
    Frame().GetStatusBar()->SetStatusText("", 0);
    ASSERT_TRUE(Frame().Router().Execute(kIdJoinRight));
    EXPECT_EQ(StatusText(), kReadyText);
}

// After a BMP that is refused or is no picture the PNG is tried, and
// pastes; each is asked for once.
TEST_F(ClipboardPaste, ABmpThatBringsNoPictureIsFollowedByThePng) {
    DibPtr expected(PngLoad(kOfferedPng.c_str(), 0));
    const struct {
        const char* name;
        FakeClipboardFormat bmp;
    } cases[] = {
        {"refused", {"image/bmp", {}, 8, 0ms, 0, 0ms, true}},
        {"no picture", {"image/bmp", std::vector<uint8_t>(100, 'B')}},
        {"in another form", {"image/bmp", std::vector<uint8_t>(100, 'B'), 32}},
    };
    for (const auto& test : cases) {
        Own({test.bmp, {"image/png", FileBytes(kOfferedPng)}});
        ASSERT_TRUE(PasteAndWait(kIdEditPaste)) << test.name;
        EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, expected.get())) << test.name;
        EXPECT_EQ(owner_->RequestsFor("image/bmp"), 1) << test.name;
        EXPECT_EQ(owner_->RequestsFor("image/png"), 1) << test.name;
    }
}

// A paste that ends with nothing changes nothing and says why.
TEST_F(ClipboardPaste, APasteThatBringsNothingSaysWhy) {
    RememberOpened();
    const std::vector<uint8_t> png = FileBytes(kOfferedPng);
    const struct {
        const char* name;
        FakeClipboardFormat png;
        const char* text;
    } cases[] = {
        {"refused", {"image/png", {}, 8, 0ms, 0, 0ms, true}, kPasteNoPictureText},
        {"no picture", {"image/png", std::vector<uint8_t>(300, 'P')}, kPasteUnreadableText},
        {"in another form", {"image/png", png, 16}, kPasteUnreadableText},
        {"no image in the file", {"image/png", std::vector<uint8_t>(png.begin(), png.begin() + 40)},
         kPasteUnreadableText},
    };
    for (const auto& test : cases) {
        Own({test.png});
        ASSERT_TRUE(PasteAndWait(kIdEditPaste)) << test.name;
        EXPECT_EQ(StatusText(), test.text) << test.name;
        EXPECT_TRUE(Unchanged()) << test.name;
    }
}

// Closing the window while a paste waits for an owner that will not answer
// for a minute ends at once, and leaves nothing behind.
TEST_F(ClipboardPaste, ClosingTheWindowWhileAPasteWaitsEndsPromptly) {
    Own({{"image/png", FileBytes(kOfferedPng), 8, 60000ms}});
    ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste));
    ASSERT_TRUE(ClipboardPasteWaits());
    const auto start = Clock::now();
    CloseMainFrame();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_FALSE(ClipboardPasteWaits());
    EXPECT_FALSE(wxIsBusy());
}

// A new owner is seen within moments, also while a question still waits on
// an earlier owner that has stopped answering.
TEST_F(ClipboardPaste, PasteIsEnabledSoonAfterAnotherProgramTakesTheClipboard) {
    // First an owner with text only, then one that never answers.
    Own({{"UTF8_STRING", {'a'}}}, "UTF8_STRING");
    ASSERT_TRUE(PumpEventsUntil([&] { return !Frame().QueryCommand(kIdEditPaste).enabled; }));
    auto stopped = std::make_unique<FakeClipboardOwner>(
        std::vector<FakeClipboardFormat>{{"TARGETS", std::vector<uint8_t>(4, 0), 32, 600000ms}});
    ASSERT_TRUE(stopped->Owns());
    ASSERT_TRUE(PumpEventsUntil([&] { return stopped->RequestsFor("TARGETS") > 0; })) << "the window never asked";
    owner_ = std::make_unique<FakeClipboardOwner>(
        std::vector<FakeClipboardFormat>{{"image/png", FileBytes(kOfferedPng)}});
    ASSERT_TRUE(owner_->Owns());
    const auto start = Clock::now();
    EXPECT_TRUE(PumpEventsUntil([&] { return Frame().QueryCommand(kIdEditPaste).enabled; }));
    // Within about a second, and on a loaded machine well before the
    // toolkit's own half minute.
    EXPECT_LT(Clock::now() - start, 10s);
}

// The window is not told when an owner that kept silent finds its answer:
// a question without an answer is asked again by itself, with no menu
// opening and no new owner.
TEST_F(ClipboardPaste, AnUnansweredQuestionIsAskedAgainLater) {
    // Each answer comes after the question has given up waiting.
    const int32_t unanswered = ClipboardQuestions().unanswered;
    owner_ = std::make_unique<FakeClipboardOwner>(
        std::vector<FakeClipboardFormat>{{"TARGETS", std::vector<uint8_t>(4, 0), 32, 2500ms}});
    ASSERT_TRUE(owner_->Owns());
    ASSERT_TRUE(PumpEventsUntil([&] { return ClipboardQuestions().unanswered > unanswered; }, 60000));
    EXPECT_GE(owner_->RequestsFor("TARGETS"), 1);
    const int32_t asked = ClipboardQuestions().asked;
    EXPECT_TRUE(PumpEventsUntil([&] { return ClipboardQuestions().asked > asked; }, 60000));
}

// A picture of many megabytes that a real program sends in pieces pastes
// pixel for pixel.
TEST_F(ClipboardPaste, ALargePictureFromAnotherProgramPastes) {
    if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
    // Noise compresses to about its 18 MB of pixels.
    DibPtr noise(DibCreate(2600, 2400, 24, kDibCreateFillZero));
    ASSERT_NE(noise, nullptr);
    DibInfo info{};
    ASSERT_NE(DibGetInfo(noise.get(), &info), 0);
    uint32_t state = 99;
    for (int32_t y = 0; y < info.height; ++y) {
        uint8_t* row = info.bits + static_cast<int64_t>(y) * info.stride;
        for (int32_t x = 0; x < info.width * 3; ++x) {
            state = state * 1103515245u + 12345u;
            row[x] = static_cast<uint8_t>(state >> 16);
        }
    }
    TempFolder folder;
    const std::string path = folder.Path() + "/noise.png";
    ASSERT_TRUE(PngSave(path.c_str(), noise.get(), kPngFilterNone, false));
    ASSERT_GT(std::filesystem::file_size(path), 15u << 20);
    const pid_t server = StartXclipOwner("image/png", path);
    ASSERT_GT(server, 0);
    ASSERT_TRUE(WaitForAnotherProgramsPicture()) << "xclip's picture never showed";
    ASSERT_TRUE(PasteAndWait(kIdEditPaste));
    EndXclip(server);
    ASSERT_EQ(Doc().imageState.imageInfo.width, 2600);
    ASSERT_EQ(Doc().imageState.imageInfo.height, 2400);
    for (int32_t y = 0; y < 2400; y += 97) {
        for (int32_t x = 0; x < 2600; x += 89) {
            const DibPixel got = PixelAt(Doc().imageState.currentImage, x, y);
            const DibPixel want = PixelAt(noise.get(), x, y);
            ASSERT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue) << x << "," << y;
        }
    }
}

// Another program that owns the clipboard and stops answering (a hung one
// does the same) holds up nothing: the window asks whether it holds an image
// without waiting for the answer, a paste waits beside the window, and the
// next command, a copy, ends it and works.
TEST_F(ClipboardPaste, AStoppedOwnerHoldsUpNothing) {
    if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
    RememberOpened();
    const pid_t server = StartXclipOwner("image/png", kOfferedPng);
    ASSERT_GT(server, 0);
    ASSERT_TRUE(WaitForAnotherProgramsPicture()) << "xclip's picture never showed";
    ASSERT_EQ(kill(server, SIGSTOP), 0);

    // A question asked again, a menu that opens, and Paste ask again.
    WindowThreadWatch watch;
    RefreshClipboardHasImage();
    wxMenuEvent menuOpens(wxEVT_MENU_OPEN);
    Frame().ProcessWindowEvent(menuOpens);
    ASSERT_TRUE(Frame().Router().Execute(kIdEditPaste));
    PumpEvents(2500);
    // A window that waited on the stopped program would stand still far
    // longer; the rest is a loaded machine's slack.
    EXPECT_LT(watch.Longest(), 2s);
    EXPECT_TRUE(ClipboardPasteWaits());
    ASSERT_TRUE(Frame().Router().Execute(kIdEditCopy));
    EXPECT_FALSE(ClipboardPasteWaits());
    EXPECT_TRUE(ClipboardOwnedHere());
    EXPECT_TRUE(Unchanged());
    EndXclip(server);
}

}  // namespace
