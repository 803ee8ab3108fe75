/*
 * Tests the document's file commands: opening, new image, saving as BMP, PNG or JPEG, the
 * save-changes question, resize and rotate. It also covers the helpers for save names, failure
 * messages, and writing and placing the JPEG preview. Dialogs go to ScriptedUi, which returns
 * preset answers and records every question, message and size it was shown, so a test can check
 * both the outcome and what was asked. The FileCommands fixture allocates the work buffer and
 * installs LoadAny as the image loader, then clears both in TearDown. The plain TESTs that convert
 * images allocate the buffer themselves.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_ui.h"
#include "app/file_commands.h"
#include "app/jpeg_save_settings.h"
#include "app/save_path.h"
#include "app/yem_doc.h"
#include "codecs/app_services.h"
#include "codecs/bmp_codec.h"
#include "codecs/open_image.h"
#include "codecs/png_codec.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pixel_at.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Answers the dialogs from a script and records what was asked.
class ScriptedUi : public CommandUi {
public:
    // The initial path is ignored; an empty openAnswer acts as a cancelled dialog.
    std::optional<fs::path> ChooseOpenFile(const fs::path& initial) override { return openAnswer; }
    // Keeps the starting path so a test can check which name the dialog was offered.
    std::optional<fs::path> ChooseSaveFile(const fs::path& initial) override {
        saveInitial = initial;
        return saveAnswer;
    }
    // Every yes/no question gets the same answer, `yes`, and is queued for later checks.
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return yes;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // The save-changes question shares the questions list; the default answer is kCancel.
    SaveChangesAnswer AskSaveChanges(const std::string& text) override {
        questions.push_back(text);
        return saveChangesAnswer;
    }
    // Records the starting size and caption. With no sizeReply set it returns false, as a
    // cancelled dialog does.
    bool RunSizeDialog(SizeDialogMode mode, int32_t width, int32_t height, const std::string& caption,
                       SizeAnswer* answer) override {
        sizeAsked = {width, height};
        sizeCaption = caption;
        if (!sizeReply) return false;
        *answer = *sizeReply;
        return true;
    }
    std::optional<std::string> EnterText(const std::string& caption, const std::string& initial) override {
        return textReply;
    }
    // Keeps the image the JPEG dialog was given; jpegWritten decides whether the dialog reports a
    // file written.
    bool RunJpegSaveDialog(PackedDib* image, const fs::path& pathName, const std::string& folder) override {
        jpegImage = image;
        return jpegWritten;
    }

    std::optional<fs::path> openAnswer;
    std::optional<fs::path> saveAnswer;
    fs::path saveInitial;
    bool yes = true;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::optional<SizeAnswer> sizeReply;
    // {-1, -1} shows that no size dialog ran.
    std::pair<int32_t, int32_t> sizeAsked{-1, -1};
    std::string sizeCaption;
    std::optional<std::string> textReply;
    PackedDib* jpegImage = nullptr;
    bool jpegWritten = false;
    SaveChangesAnswer saveChangesAnswer = SaveChangesAnswer::kCancel;
};

// Loads any supported format in open mode and asks for no extra result through the third argument.
PackedDib* LoadAny(const char* path) { return LoadImageFile(path, kLoadModeOpen, nullptr); }

class FileCommands : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        SetImageLoader(LoadAny);
    }
    void TearDown() override {
        SetImageLoader(nullptr);
        WorkBufferFree();
    }
};

// Only a dot after the last '/' starts an extension, so "dir.x/a" gains one and "photo.tar.gz"
// loses only ".gz". Empty input yields the bare extension.
TEST(SaveNames, ReplaceExtensionLooksOnlyAfterTheLastSlash) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"a.jpg", "a.bmp"},
        {"a", "a.bmp"},
        {"dir.x/a", "dir.x/a.bmp"},
        {"/home/u/photo.jpg", "/home/u/photo.bmp"},
        {"/home/u.v/photo.tar.gz", "/home/u.v/photo.tar.bmp"},
        {"dir\\x.y", "dir\\x.bmp"},  // a backslash is part of a Linux file name
        {"", ".bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceExtension(c.path, ".bmp"), c.expected) << c.path;
}

// The chosen name's extension is forced, and the overwrite question comes only when the forced
// name already exists. A "no" or a cancelled dialog yields an empty result.
TEST(SaveNames, AskSavePathForcesTheExtensionAndAsksBeforeOverwriting) {
    TempFolder folder;
    ScriptedUi ui;
    ui.saveAnswer = folder / "photo.jpg";
    EXPECT_EQ(AskSavePath(ui, "/x/photo.jpg", ".bmp"), folder / "photo.bmp");
    EXPECT_TRUE(ui.questions.empty()) << "nothing to overwrite";
    EXPECT_EQ(ui.saveInitial, fs::path("/x/photo.jpg"));

    std::ofstream(folder / "photo.bmp") << "x";
    ui.yes = false;
    EXPECT_FALSE(AskSavePath(ui, "/x/photo.jpg", ".bmp"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              (folder / "photo.bmp") + "\nこのﾌｧｲﾙはすでに存在します。\n\n上書きしますか？");
    ui.yes = true;
    EXPECT_EQ(AskSavePath(ui, "/x/photo.jpg", ".bmp"), folder / "photo.bmp");
    ui.saveAnswer.reset();
    EXPECT_FALSE(AskSavePath(ui, "/x/photo.jpg", ".bmp"));
}

// Size answer {7, 5, 0, 0x00336699}: mode 0 gives a 24-bit image filled with the colour, whose low
// byte 0x99 is red. Mode 1 gives 32 bits of zero bytes whatever the colour.
TEST_F(FileCommands, NewImageIsTransparentBlackOrFilledWithTheColour) {
    CYemDoc doc;
    ScriptedUi ui;
    ui.sizeReply = SizeAnswer{7, 5, 0, 0x00336699};
    doc.OnNewImage(ui);
    // With no image open, the dialog starts at 0 x 0.
    EXPECT_EQ(ui.sizeAsked, std::make_pair(0, 0)) << "no image open";
    EXPECT_EQ(ui.sizeCaption, " 新規作成");
    ASSERT_TRUE(doc.HasImage());
    EXPECT_EQ(doc.imageState.imageInfo.bitCount, 24);
    EXPECT_EQ(doc.imageState.imageInfo.width, 7);
    EXPECT_EQ(doc.imageState.imageInfo.height, 5);
    for (auto [x, y] : {std::pair{0, 0}, {6, 4}, {3, 2}}) {
        const DibPixel p = PixelAt(doc.imageState.currentImage, x, y);
        EXPECT_EQ(p.red, 0x99);
        EXPECT_EQ(p.green, 0x66);
        EXPECT_EQ(p.blue, 0x33);
    }

    ui.sizeReply = SizeAnswer{3, 4, 1, 0xFFFFFF};
    doc.OnNewImage(ui);
    EXPECT_EQ(ui.sizeAsked, std::make_pair(7, 5)) << "starts from the open image's size";
    EXPECT_EQ(doc.imageState.imageInfo.bitCount, 32);
    const DibInfo& info = doc.imageState.imageInfo;
    for (int32_t i = 0; i < info.imageSize; ++i) ASSERT_EQ(info.bits[i], 0);
    // Only replacing an existing image counts: two new images leave one undo step.
    EXPECT_EQ(doc.imageState.undoCount, 1);

    ui.sizeReply.reset();
    PackedDib* before = doc.imageState.currentImage;
    doc.OnNewImage(ui);
    EXPECT_EQ(doc.imageState.currentImage, before) << "cancel changes nothing";
}

// One save round trip: the source image, PNG or BMP, and the bit depth expected on reading back.
struct SaveCase {
    const char* source;
    bool png;
    int32_t savedBits;
};

TEST_F(FileCommands, SavedFilesReadBackEqualToTheImage) {
    const std::string data = YEM_TESTDATA_DIR;
    // 16-bit and old-header sources still compare equal pixel by pixel after their conversion.
    const SaveCase cases[] = {
        {"/bmpsuite/g/rgb24.bmp", false, 24},
        {"/bmpsuite/g/pal8.bmp", false, 8},
        {"/bmpsuite/g/rgb24.bmp", true, 24},
        {"/bmpsuite/g/rgb16.bmp", true, 24},   // 16-bit images are written as 24-bit RGB
        {"/bmpsuite/g/pal8os2.bmp", true, 8},  // an old-style header is normalised first
        {"/pngsuite/basn6a08.png", true, 32},
    };
    // A fresh folder and document per case, so no earlier file can be overwritten or reopened.
    for (const SaveCase& c : cases) {
        TempFolder folder;
        CYemDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(data + c.source)) << c.source;
        ScriptedUi ui;
        // The ".jpg" answer shows that each save command replaces the extension with its own.
        ui.saveAnswer = folder / "out.jpg";
        if (c.png) {
            doc.OnSavePng(ui);
        } else {
            doc.OnSaveBitmap(ui);
        }
        EXPECT_TRUE(ui.messages.empty()) << c.source;
        const fs::path written = folder / (c.png ? "out.png" : "out.bmp");
        DibPtr back(c.png ? PngLoad(written.c_str(), 0) : BmpLoad(written.c_str(), 0));
        ASSERT_TRUE(back) << c.source;
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(back.get(), &info));
        EXPECT_EQ(info.bitCount, c.savedBits) << c.source;
        const DibInfo& original = doc.imageState.imageInfo;
        ASSERT_EQ(info.width, original.width);
        ASSERT_EQ(info.height, original.height);
        // Sampling every 5th column of every 7th row keeps the test quick yet crosses the whole
        // image; alpha is compared too.
        for (int32_t y = 0; y < info.height; y += 7) {
            for (int32_t x = 0; x < info.width; x += 5) {
                const DibPixel a = PixelAt(doc.imageState.currentImage, x, y);
                const DibPixel b = PixelAt(back.get(), x, y);
                ASSERT_EQ(a.red, b.red) << c.source << " " << x << "," << y;
                ASSERT_EQ(a.green, b.green);
                ASSERT_EQ(a.blue, b.blue);
                ASSERT_EQ(a.alpha, b.alpha);
            }
        }
    }
}

TEST_F(FileCommands, AFailedSaveSaysSoAndAnUnopenedDocumentSavesNothing) {
    CYemDoc doc;
    ScriptedUi ui;
    ui.saveAnswer = fs::path("/no/such/folder/out.bmp");
    doc.OnSaveBitmap(ui);
    // With no image the command returns before the file dialog, so the unwritable path is never
    // tried.
    EXPECT_TRUE(ui.messages.empty()) << "no image: the command stops before asking";
    doc.CommitImage(MakeNewImage(2, 2, 0, 0));
    doc.OnSaveBitmap(ui);
    doc.OnSavePng(ui);
    // BMP and PNG report the failure with the same message text.
    ASSERT_EQ(ui.messages.size(), 2u);
    // The program's text, then the system's reason on a line of its own.
    EXPECT_EQ(ui.messages[0], "ﾌｧｲﾙの保存に失敗しました    \nNo such file or directory");
    EXPECT_EQ(ui.messages[1], ui.messages[0]);
    EXPECT_TRUE(doc.IsModified()) << "nothing was saved";
    // The JPEG dialog receives the current image itself. The modified flag clears only when the
    // dialog says it wrote the file.
    doc.OnSaveJpeg(ui);
    EXPECT_EQ(ui.jpegImage, doc.imageState.currentImage);
    EXPECT_TRUE(doc.IsModified()) << "the JPEG dialog wrote nothing";
    ui.jpegWritten = true;
    doc.OnSaveJpeg(ui);
    EXPECT_FALSE(doc.IsModified());
}

// Saving onto a loop of links is refused with the system's reason, and the
// links stay links.
TEST_F(FileCommands, SavingOntoALoopOfLinksSaysWhyAndKeepsTheLinks) {
    const TempFolder folder;
    // Each link points at the other, so opening either fails with ELOOP.
    fs::create_symlink("b.bmp", folder / "a.bmp");
    fs::create_symlink("a.bmp", folder / "b.bmp");
    CYemDoc doc;
    doc.CommitImage(MakeNewImage(2, 2, 0, 0));
    ScriptedUi ui;
    ui.saveAnswer = folder / "a.bmp";
    doc.OnSaveBitmap(ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], SaveFailedMessage(ELOOP));
    // The system's text for ELOOP, as strerror gives it.
    EXPECT_NE(ui.messages[0].find("Too many levels of symbolic links"), std::string::npos);
    EXPECT_TRUE(doc.IsModified());
    // The failed save must not replace either link with a regular file.
    EXPECT_EQ(fs::read_symlink(folder / "a.bmp"), "b.bmp");
    EXPECT_EQ(fs::read_symlink(folder / "b.bmp"), "a.bmp");
}

// A save past the file-size limit (ulimit -f) fails as on a full disk: the
// user is told why, the old file stays byte for byte, no file is left
// behind, and the program lives on. The save runs in a child process set up
// as the program starts, so that its limit is its own.
TEST_F(FileCommands, ASavePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    // 16 KiB. The image holds 200 * 150 * 3 = 90000 bytes of noise, which does not compress to
    // fit.
    constexpr rlim_t kLimitBytes = 16 * 1024;
    // Noise, so that even the compressed PNG body is larger than the limit.
    PackedDib* picture = DibCreate(200, 150, 24, 0);
    ASSERT_NE(picture, nullptr);
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(picture, &info));
    // A fixed seed, so every run writes the same noise.
    CrtRandom random(91);
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(random.Next());
    CYemDoc doc;
    doc.CommitImage(picture);
    // Old content with a zero byte and 0xFF, so any rewrite or truncation shows.
    const std::vector<uint8_t> oldBytes = {'o', 'l', 'd', 0, 1, 2, 0xFF};

    const struct {
        const char* name;
        bool png;
        bool overwrite;
    } cases[] = {
        {"kept.bmp", false, true}, {"kept.png", true, true}, {"new.bmp", false, false}, {"new.png", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const fs::path target = folder / c.name;
        if (c.overwrite) test_files::WriteBytes(target, oldBytes);
        // The lambda's value becomes the child's exit code: 1 when the only message is not the
        // EFBIG one, 2 when the document was taken as saved. "exit 0" means both held.
        const std::string ended = file_size_limit::RunChildUnderFileSizeLimit(kLimitBytes, [&] {
            ScriptedUi ui;
            ui.saveAnswer = target;
            if (c.png) {
                doc.OnSavePng(ui);
            } else {
                doc.OnSaveBitmap(ui);
            }
            if (ui.messages != std::vector<std::string>{SaveFailedMessage(EFBIG)}) return 1;
            return doc.IsModified() ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0") << "1: not told that the file is too large, 2: taken as saved";
        // An existing target keeps its exact bytes and stays the folder's only entry, so no
        // temporary file is left. A new target leaves the folder empty.
        if (c.overwrite) {
            EXPECT_EQ(test_files::ReadBytes(target), oldBytes);
            EXPECT_EQ(folder.EntryCount(), 1);
        } else {
            EXPECT_EQ(folder.EntryCount(), 0);
        }
    }
}

// errno 0 gives only the program's text, trailing spaces kept; any other value adds a newline and
// the system's text for that error.
TEST(SaveNames, SaveFailedMessageAddsTheReasonWhenThereIsOne) {
    EXPECT_EQ(SaveFailedMessage(0), "ﾌｧｲﾙの保存に失敗しました    ");
    EXPECT_EQ(SaveFailedMessage(EACCES), "ﾌｧｲﾙの保存に失敗しました    \nPermission denied");
}

// Open clears the flag, a commit sets it, saving clears it, and undo and redo set it again.
TEST_F(FileCommands, EveryChangeMarksTheImageModifiedAndSavingOrOpeningClearsIt) {
    TempFolder folder;
    const std::string png = std::string(YEM_TESTDATA_DIR) + "/pngsuite/basn2c08.png";
    CYemDoc doc;
    ScriptedUi ui;
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.OnOpenDocument(png));
    EXPECT_FALSE(doc.IsModified()) << "a freshly opened image";
    doc.CommitImage(MakeNewImage(3, 3, 0, 0));
    EXPECT_TRUE(doc.IsModified());
    ui.saveAnswer = folder / "a.bmp";
    doc.OnSaveBitmap(ui);
    EXPECT_FALSE(doc.IsModified()) << "saved";
    doc.OnEditUndo();
    EXPECT_TRUE(doc.IsModified()) << "undo changes the image";
    ui.saveAnswer = folder / "a.png";
    doc.OnSavePng(ui);
    EXPECT_FALSE(doc.IsModified());
    doc.OnEditRedo();
    EXPECT_TRUE(doc.IsModified()) << "so does redo";
    ASSERT_TRUE(doc.OnOpenDocument(png));
    EXPECT_FALSE(doc.IsModified()) << "another image opened";
    // Committing the pointer that is already current is no change.
    doc.CommitImage(doc.imageState.currentImage);
    EXPECT_FALSE(doc.IsModified()) << "redisplaying the same image is no change";
}

TEST_F(FileCommands, AModifiedImageIsSavedDiscardedOrKeptBeforeItWouldBeLost) {
    TempFolder folder;
    const std::string png = std::string(YEM_TESTDATA_DIR) + "/pngsuite/basn2c08.png";
    CYemDoc doc;
    ScriptedUi ui;
    // No image means nothing can be lost, so true comes back without a question.
    EXPECT_TRUE(doc.SaveModified(ui));
    EXPECT_TRUE(ui.questions.empty()) << "nothing to lose, nothing asked";

    ASSERT_TRUE(doc.OnOpenDocument(png));
    doc.CommitImage(MakeNewImage(3, 3, 0, 0));
    ui.saveChangesAnswer = SaveChangesAnswer::kCancel;
    EXPECT_FALSE(doc.SaveModified(ui));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "変更を保存しますか?");

    // Opening another file over it asks too; cancel keeps the image.
    ui.openAnswer = std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb24.bmp";
    // The save-changes answer kCancel stops the open, so the 3 x 3 image stays.
    doc.OnFileOpen(ui);
    EXPECT_EQ(doc.imageState.imageInfo.width, 3);
    ui.saveChangesAnswer = SaveChangesAnswer::kDiscard;
    doc.OnFileOpen(ui);
    EXPECT_EQ(doc.GetTitle(), "rgb24.bmp");
    EXPECT_FALSE(doc.IsModified());

    // Saving goes through the save command of the image's own format; a
    // cancelled save dialog cancels the whole step.
    doc.CommitImage(MakeNewImage(3, 3, 0, 0));
    ui.saveChangesAnswer = SaveChangesAnswer::kSave;
    // saveAnswer was never set, so the save dialog is cancelled and the whole step returns false.
    EXPECT_FALSE(doc.SaveModified(ui));
    EXPECT_TRUE(doc.IsModified());
    ui.saveAnswer = folder / "kept.bmp";
    // The document now holds a BMP opened from disk, so the save writes kept.bmp.
    EXPECT_TRUE(doc.SaveModified(ui));
    EXPECT_TRUE(fs::exists(folder / "kept.bmp"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FileCommands, OpenTakesTheChosenFileAndCancelKeepsTheImage) {
    CYemDoc doc;
    ScriptedUi ui;
    // No openAnswer: a cancelled dialog leaves the document empty.
    doc.OnFileOpen(ui);
    EXPECT_FALSE(doc.HasImage());
    ui.openAnswer = std::string(YEM_TESTDATA_DIR) + "/pngsuite/basn2c08.png";
    doc.OnFileOpen(ui);
    EXPECT_EQ(doc.GetTitle(), "basn2c08.png");
    // A text file is not an image; loading it fails and the open image stays.
    ui.openAnswer = std::string(YEM_TESTDATA_DIR) + "/PILLOW-LICENSE.txt";
    doc.OnFileOpen(ui);
    EXPECT_EQ(doc.GetTitle(), "basn2c08.png") << "an unreadable file changes nothing";
}

TEST_F(FileCommands, ResizeAndRotateCommitTheAnsweredChange) {
    CYemDoc doc;
    doc.CommitImage(MakeNewImage(40, 30, 0, 0xFFFFFF));
    ScriptedUi ui;
    ui.sizeReply = SizeAnswer{80, 60, 0, 0};
    // The caption tells the resize dialog apart from the new-image one.
    doc.OnResize(ui);
    EXPECT_EQ(ui.sizeCaption, " ｻｲｽﾞ変更");
    EXPECT_EQ(doc.imageState.imageInfo.width, 80);
    EXPECT_EQ(doc.imageState.imageInfo.height, 60);
    ui.textReply = "90";
    // 90 degrees swaps the sides: 80 x 60 becomes 60 x 80.
    doc.OnRotateByAngle(ui);
    EXPECT_EQ(doc.imageState.imageInfo.width, 60);
    ui.textReply = "abc";  // no number: 0 degrees
    doc.OnRotateByAngle(ui);
    EXPECT_EQ(doc.imageState.imageInfo.width, 60);
    EXPECT_EQ(doc.imageState.imageInfo.height, 80);
}

// Sizes round up to whole kilobytes: 1024 gives 1, 1025 and 1 give 2 and 1. A negative size gives
// the no-preview text.
TEST(JpegSave, SizeTextCountsAnyPartOfAKilobyteAsWhole) {
    EXPECT_EQ(JpegSizeText(1024), "ﾌｧｲﾙｻｲｽﾞ\n 1 KB");
    EXPECT_EQ(JpegSizeText(1025), "ﾌｧｲﾙｻｲｽﾞ\n 2 KB");
    EXPECT_EQ(JpegSizeText(1), "ﾌｧｲﾙｻｲｽﾞ\n 1 KB");
    EXPECT_EQ(JpegSizeText(-1), "ﾌﾟﾚﾋﾞｭｰを\n 作成できません") << "no preview file was written";
}

// Null means the image can go to the JPEG writer as it is: 24 or 32 bits with a 40-byte header.
// Anything else is copied to 24 bits with a 40-byte header.
TEST(JpegSave, ImagesBelow24BitsAndOddHeadersAreWrittenFromA24BitCopy) {
    const std::string data = YEM_TESTDATA_DIR;
    const struct {
        const char* file;  // nullptr: a 24-bit image with an old-style header
        bool copied;
    } cases[] = {{"/bmpsuite/g/pal8.bmp", true}, {"/bmpsuite/g/rgb16.bmp", true},
                 {"/bmpsuite/g/pal1.bmp", true}, {"/bmpsuite/g/rgb24.bmp", false},
                 {"/bmpsuite/g/rgb32.bmp", false}, {nullptr, true}};
    // A plain TEST has no fixture, so it allocates and frees the buffer itself.
    ASSERT_NE(WorkBufferAlloc(), nullptr) << "conversions run through the work buffer";
    for (const auto& c : cases) {
        DibPtr image(c.file != nullptr ? BmpLoad((data + c.file).c_str(), 0)
                                       : DibCreate(4, 3, 24, kDibCreateFillZero | kDibCreateCoreHeader));
        ASSERT_TRUE(image);
        DibPtr copy(JpegCompatibleCopy(image.get()));
        ASSERT_EQ(copy != nullptr, c.copied) << (c.file ? c.file : "core header");
        if (!copy) continue;
        DibInfo info{};
        ASSERT_TRUE(DibGetInfo(copy.get(), &info));
        EXPECT_EQ(info.bitCount, 24);
        EXPECT_EQ(info.headerSize, 40);
    }
    WorkBufferFree();
}

TEST(JpegSave, PreviewGoesThroughAPrivateFileThatIsAlwaysRemoved) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    TempFolder folder;
    DibPtr image(MakeNewImage(16, 8, 0, 0x00204080));
    int64_t bytes = 0;
    // The preview file goes into the given folder, is read back as an image, and is deleted. bytes
    // receives its size on disk.
    DibPtr preview(WriteJpegPreview(image.get(), JpegSaveSettings{}, folder.Path(), &bytes));
    ASSERT_TRUE(preview);
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(preview.get(), &info));
    EXPECT_EQ(info.width, 16);
    EXPECT_GT(bytes, 100);
    EXPECT_TRUE(fs::is_empty(folder.Path())) << "the temporary file is gone";

    // A link planted under the old fixed name is neither followed nor removed.
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "keep";
    // The name the link is planted under must be neither written through nor deleted.
    fs::create_symlink(victim, folder / "@yem_preview_openimage.jpg");
    preview.reset(WriteJpegPreview(image.get(), JpegSaveSettings{}, folder.Path() + "/", &bytes));
    EXPECT_TRUE(preview);
    // Four bytes, "keep": the link was not followed.
    EXPECT_EQ(fs::file_size(victim), 4u);
    // The victim and the link remain, and no preview file was added.
    EXPECT_EQ(folder.EntryCount(), 2);

    // Without a temporary folder there is no preview, and nothing is written at the root.
    preview.reset(WriteJpegPreview(image.get(), JpegSaveSettings{}, "", &bytes));
    EXPECT_FALSE(preview);
    EXPECT_EQ(bytes, -1);
    // A write that fails leaves no file behind either.
    DibPtr broken(DibCreate(2, 2, 8, kDibCreateFillZero));
    preview.reset(WriteJpegPreview(broken.get(), JpegSaveSettings{}, folder.Path(), &bytes));
    EXPECT_FALSE(preview);
    EXPECT_EQ(bytes, -1);
    EXPECT_EQ(folder.EntryCount(), 2);
    // Nor does one that fills the folder part way (the file-size limit
    // stands in for a full disk).
    bytes = 0;
    // A 100-byte size limit cuts the write short. The partial file is removed and bytes becomes
    // -1.
    ASSERT_NO_FATAL_FAILURE(test_files::WithFileSizeLimit(100, [&] {
        preview.reset(WriteJpegPreview(image.get(), JpegSaveSettings{}, folder.Path(), &bytes));
    }));
    EXPECT_FALSE(preview);
    EXPECT_EQ(bytes, -1);
    EXPECT_EQ(folder.EntryCount(), 2);
    WorkBufferFree();
}

// A preview written but not read back (no memory for its picture) is no
// preview: no size is shown for it, and the area shows no picture in its
// place, where before the first preview and while dragging it shows the
// image to save.
TEST(JpegSave, APreviewThatCannotBeReadBackShowsTheFailureAndNoPicture) {
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    TempFolder folder;
    DibPtr image(MakeNewImage(16, 8, 0, 0x00204080));
    int64_t bytes = 0;
    DibPtr preview;
    {
        // One image-block allocation is refused for as long as `failing` lives, which is only this
        // block.
        const FailingAllocations failing(1, kFailImageBlocks);
        preview.reset(WriteJpegPreview(image.get(), JpegSaveSettings{}, folder.Path(), &bytes));
        EXPECT_EQ(failing.Failures(), 1) << "only the picture read back is refused";
    }
    EXPECT_FALSE(preview);
    // The -1 size gives the same text as an unwritten preview.
    EXPECT_EQ(JpegSizeText(bytes), "ﾌﾟﾚﾋﾞｭｰを\n 作成できません");
    EXPECT_TRUE(fs::is_empty(folder.Path())) << "the temporary file is gone";
    DibPtr other(MakeNewImage(2, 2, 0, 0));
    WorkBufferFree();

    PackedDib* const source = image.get();
    PackedDib* const made = other.get();
    // Dragging shows the source; otherwise a ready preview shows, a failed last preview shows
    // nothing, and the source shows before any preview.
    const struct {
        PackedDib* preview;
        bool failed, dragging;
        PackedDib* shown;
    } cases[] = {
        {nullptr, false, false, source},  // before the first preview
        {made, false, false, made},
        {made, false, true, source},
        {nullptr, true, false, nullptr},  // the last preview failed
        {nullptr, true, true, source},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreviewAreaImage(source, c.preview, c.failed, c.dragging), c.shown)
            << c.failed << c.dragging << (c.preview != nullptr);
    }
}

// Area 200 x 100 at (0, 0). An image smaller than the area is centred: 50 x 40 lands at ((200 -
// 50) / 2, (100 - 40) / 2) = (75, 30) with its offsets reset to 0. A larger image shows a 200 x
// 100 part, its offsets clamped to [0, 500 - 200] and [0, 300 - 100]: 400 becomes 300 and -9
// becomes 0.
TEST(JpegSave, PreviewIsCentredWhenSmallAndItsOffsetClamped) {
    const struct {
        int32_t areaW, areaH, imageW, imageH, offX, offY;
        int32_t x, y, visW, visH, clampedX, clampedY;
    } cases[] = {
        {200, 100, 50, 40, 30, 30, 75, 30, 50, 40, 0, 0},        // small: centred, no drag
        {200, 100, 199, 100, 5, 5, 0, 0, 199, 100, 0, 0},        // one pixel spare is not centred
        {200, 100, 500, 300, 400, -9, 0, 0, 200, 100, 300, 0},   // large: offset clamped
        {200, 100, 500, 300, 120, 50, 0, 0, 200, 100, 120, 50},
    };
    for (const auto& c : cases) {
        int32_t offX = c.offX, offY = c.offY;
        const PreviewPlacement p = PlacePreview(0, 0, c.areaW, c.areaH, c.imageW, c.imageH, &offX, &offY);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.visibleWidth, c.visW);
        EXPECT_EQ(p.visibleHeight, c.visH);
        EXPECT_EQ(offX, c.clampedX);
        EXPECT_EQ(offY, c.clampedY);
    }
}

}  // namespace
