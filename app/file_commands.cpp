#include "app/file_commands.h"

#include "codecs/app_services.h"
#include "app/command_ui.h"
#include "app/save_path.h"
#include "app/yem_doc.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"
#include "resources/app_strings.h"

PackedDib* MakeNewImage(int32_t width, int32_t height, int32_t transparent, uint32_t colour) {
    if (transparent != 0) return DibCreate(width, height, 32, kDibCreateFillZero);
    PackedDib* image = DibCreate(width, height, 24, 0);
    if (image != nullptr) DibDrawRect(image, nullptr, colour, 1);
    return image;
}

PackedDib* PngCompatibleCopy(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return nullptr;
    if (info.bitCount == 16) return DibDuplicate(image, kDibDupTo24);
    if (info.coreHeader != 0) return DibDuplicate(image, kDibDupConvert);
    return nullptr;
}

PackedDib* CYemDoc::GetImageToSave(DibPtr* flattened) {
    flattened->reset(imageState.currentImage != nullptr ? host_->FlattenLayers() : nullptr);
    PackedDib* image = *flattened ? flattened->get() : imageState.currentImage;
    DibInfo info{};
    return DibGetInfo(image, &info) != 0 ? image : nullptr;
}

void CYemDoc::OnFileOpen(CommandUi& ui) {
    const std::optional<std::filesystem::path> path = ui.ChooseOpenFile(pathName_);
    if (path) OnOpenDocument(*path);
}

void CYemDoc::OnNewImage(CommandUi& ui) {
    SizeAnswer answer;
    if (!ui.RunSizeDialog(SizeDialogMode::kNewImage, imageState.imageInfo.width, imageState.imageInfo.height,
                          kNewImageCaption, &answer)) {
        return;
    }
    BeginDocWaitCursor();
    PackedDib* image = MakeNewImage(answer.width, answer.height, answer.transparent, answer.colour);
    EndDocWaitCursor();
    CommitImageCallback(image);
}

void CYemDoc::OnSaveBitmap(CommandUi& ui) {
    DibPtr flattened;
    PackedDib* image = GetImageToSave(&flattened);
    if (image == nullptr) return;
    const std::optional<std::filesystem::path> path = AskSavePath(ui, pathName_, ".bmp");
    if (!path) return;
    BeginDocWaitCursor();
    const int32_t saved = BmpSave(path->c_str(), image, kDibDupConvert);
    EndDocWaitCursor();
    if (saved == 0) ui.ShowMessage(kSaveFailedText);
}

void CYemDoc::OnSaveJpeg(CommandUi& ui) {
    DibPtr flattened;
    PackedDib* image = GetImageToSave(&flattened);
    if (image == nullptr) return;
    ui.RunJpegSaveDialog(image, pathName_, GetAppServices().temporaryFolder);
}

void CYemDoc::OnSavePng(CommandUi& ui) {
    DibPtr flattened;
    PackedDib* image = GetImageToSave(&flattened);
    if (image == nullptr) return;
    const std::optional<std::filesystem::path> path = AskSavePath(ui, pathName_, ".png");
    if (!path) return;
    BeginDocWaitCursor();
    DibPtr copy(PngCompatibleCopy(image));
    const bool saved = PngSave(path->c_str(), copy ? copy.get() : image, kPngAllFilters, false);
    EndDocWaitCursor();
    if (!saved) ui.ShowMessage(kSaveFailedText);
}
