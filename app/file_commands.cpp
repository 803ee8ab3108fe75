/*
 * Carries out the file menu's commands on the document: open, asking whether to save changes, new
 * image, and saving as BMP, JPEG or PNG. Each save first gets the picture to write from
 * GetImageToSave. That is the layers' flattened composite when the host gives one, else the
 * current image. The modified flag is cleared only after a successful write. SaveModified picks
 * one of the three saves from the document name's extension and reports whether the flag was
 * cleared.
 */
#include "app/file_commands.h"

#include <cctype>
#include <cerrno>
#include <new>
#include <string>

#include "app/command_ui.h"
#include "app/image_memory.h"
#include "app/save_path.h"
#include "app/yem_doc.h"
#include "codecs/app_services.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"
#include "resources/app_strings.h"

PackedDib* MakeNewImage(int32_t width, int32_t height, int32_t transparent, uint32_t colour) {
    if (transparent != 0) return DibCreate(width, height, 32, kDibCreateFillZero);
    PackedDib* image = DibCreate(width, height, 24, 0);
    // The fill is drawn only when DibCreate succeeded; a nullptr is returned as it is.
    if (image != nullptr) DibDrawRect(image, nullptr, colour, 1);
    return image;
}

PackedDib* PngCompatibleCopy(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return nullptr;
    if (info.bitCount == 16) return DibDuplicate(image, kDibDupTo24);
    if (info.coreHeader != 0) return DibDuplicate(image, kDibDupConvert);
    // Any other image is written as it is, and nullptr says so.
    return nullptr;
}

PackedDib* CYemDoc::GetImageToSave(DibPtr* flattened) {
    // Cleared first so that a composite left in flattened is never taken for this call's.
    flattened->reset();
    // Saving one layer for the picture of all would lose work unseen.
    if (imageState.currentImage != nullptr && !host_->FlattenLayersWith(nullptr, flattened)) throw std::bad_alloc();
    // With two or more layers the host fills flattened with their composite; otherwise it stays
    // empty and the current image is written.
    PackedDib* image = *flattened ? flattened->get() : imageState.currentImage;
    DibInfo info{};
    return DibGetInfo(image, &info) != 0 ? image : nullptr;
}

void CYemDoc::OnFileOpen(CommandUi& ui) {
    const std::optional<std::filesystem::path> path = ui.ChooseOpenFile(pathName_);
    // The file is chosen before the save question, and cancelling either one stops before anything
    // is opened.
    if (!path || !SaveModified(ui)) return;
    OpenFailure failure = OpenFailure::kNone;
    // Only an out-of-memory failure is reported here; other open failures show nothing at this
    // level.
    if (!OnOpenDocument(*path, &failure) && failure == OpenFailure::kOutOfMemory) ui.ShowMessage(kOutOfMemoryText);
}

bool CYemDoc::SaveModified(CommandUi& ui) {
    // An unmodified document, or one without an image, needs no question.
    if (!modified_ || !HasImage()) return true;
    switch (ui.AskSaveChanges(kSaveChangesQuestion)) {
        case SaveChangesAnswer::kDiscard: return true;
        case SaveChangesAnswer::kCancel: return false;
        case SaveChangesAnswer::kSave: break;
    }
    // The image is saved in the format its name says; a save that is
    // cancelled or fails leaves the flag set, and the caller stops.
    std::string extension = pathName_.extension().string();
    // Lowercased so that names such as ".PNG" or ".JPG" match.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") {
        OnSaveJpeg(ui);
    } else if (extension == ".png") {
        OnSavePng(ui);
    } else {
        OnSaveBitmap(ui);
    }
    // A flag still set means the save was cancelled or failed, and the caller must not go on.
    return !modified_;
}

void CYemDoc::OnNewImage(CommandUi& ui) {
    SizeAnswer answer;
    if (!ui.RunSizeDialog(SizeDialogMode::kNewImage, imageState.imageInfo.width, imageState.imageInfo.height,
                          kNewImageCaption, &answer)) {
        return;
    }
    PackedDib* image = nullptr;
    try {
        DocWaitCursor wait;
        image = MakeImageOrThrow(
            [&] { return MakeNewImage(answer.width, answer.height, answer.transparent, answer.colour); });
    } catch (const std::bad_alloc&) {
        // Out of memory ends the command with the host's message, and nothing is committed.
        host_->TellOutOfMemory();
        return;
    }
    CommitImageCallback(image);
}

void CYemDoc::OnSaveBitmap(CommandUi& ui) {
    DibPtr flattened;
    PackedDib* image = GetImageToSave(&flattened);
    if (image == nullptr) return;
    const std::optional<std::filesystem::path> path = AskSavePath(ui, pathName_, ".bmp");
    if (!path) return;
    int32_t saved = 0;
    int error = 0;
    {
        DocWaitCursor wait;
        // errno is cleared just before the write and read inside the block, so the message
        // reflects only BmpSave, before the wait cursor's end can touch it.
        errno = 0;
        saved = BmpSave(path->c_str(), image, kDibDupConvert);
        error = errno;
    }
    if (saved == 0) {
        ui.ShowMessage(SaveFailedMessage(error));
        return;
    }
    modified_ = false;
}

void CYemDoc::OnSaveJpeg(CommandUi& ui) {
    DibPtr flattened;
    PackedDib* image = GetImageToSave(&flattened);
    if (image == nullptr) return;
    // The JPEG dialog does the writing itself; only its true result clears the flag.
    if (ui.RunJpegSaveDialog(image, pathName_, GetAppServices().temporaryFolder)) modified_ = false;
}

void CYemDoc::OnSavePng(CommandUi& ui) {
    DibPtr flattened;
    PackedDib* image = GetImageToSave(&flattened);
    if (image == nullptr) return;
    const std::optional<std::filesystem::path> path = AskSavePath(ui, pathName_, ".png");
    if (!path) return;
    bool saved = false;
    int error = 0;
    {
        DocWaitCursor wait;
        // The copy lives only within this block and is freed after the write; when there is none,
        // image is written directly.
        DibPtr copy(MakeImageOrThrow([&] { return PngCompatibleCopy(image); }));
        errno = 0;
        saved = PngSave(path->c_str(), copy ? copy.get() : image, kPngAllFilters, false);
        error = errno;
    }
    if (!saved) {
        ui.ShowMessage(SaveFailedMessage(error));
        return;
    }
    modified_ = false;
}
