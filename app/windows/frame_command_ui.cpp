/*
 * Answers the CommandUi requests with the platform's dialog provider for files and messages. The
 * program's own modal dialogs, parented on parent_, handle sizes, text entry and JPEG saving.
 * Every message box carries the application title.
 */
#include "app/windows/frame_command_ui.h"

#include "app/windows/input_dialog.h"
#include "app/windows/jpeg_save_dialog.h"
#include "app/windows/resize_dialog.h"
#include "platform/dialog_provider.h"
#include "resources/app_strings.h"

std::optional<std::filesystem::path> FrameCommandUi::ChooseOpenFile(const std::filesystem::path& initial) {
    return Dialogs().OpenFile("", kOpenFileFilter, initial);
}

std::optional<std::filesystem::path> FrameCommandUi::ChooseSaveFile(const std::filesystem::path& initial) {
    // No caption and no filter are given for saving, only the starting path.
    return Dialogs().SaveFile("", "", initial);
}

bool FrameCommandUi::AskYesNo(const std::string& text) {
    return Dialogs().ShowMessage(text, kAppTitle, MessageButtons::kYesNo) == MessageAnswer::kYes;
}

void FrameCommandUi::ShowMessage(const std::string& text) {
    Dialogs().ShowMessage(text, kAppTitle, MessageButtons::kOk);
}

SaveChangesAnswer FrameCommandUi::AskSaveChanges(const std::string& text) {
    switch (Dialogs().ShowMessage(text, kAppTitle, MessageButtons::kYesNoCancel)) {
        case MessageAnswer::kYes: return SaveChangesAnswer::kSave;
        case MessageAnswer::kNo: return SaveChangesAnswer::kDiscard;
        // Any other answer, such as closing the box, counts as cancel, so only an explicit No
        // discards changes.
        default: return SaveChangesAnswer::kCancel;
    }
}

bool FrameCommandUi::RunSizeDialog(SizeDialogMode mode, int32_t width, int32_t height, const std::string& caption,
                                   SizeAnswer* answer) {
    CResizeDialog dialog(parent_);
    // A cancelled dialog leaves *answer untouched.
    if (!dialog.Run(width, height, caption, mode)) return false;
    *answer = {dialog.width, dialog.height, dialog.transparent, dialog.colour};
    return true;
}

std::optional<std::string> FrameCommandUi::EnterText(const std::string& caption, const std::string& initial) {
    CInputDialog dialog(parent_);
    // Cancel gives nullopt, which is not the same as an empty entered string.
    if (!dialog.Run(caption, initial)) return std::nullopt;
    return dialog.text;
}

bool FrameCommandUi::RunJpegSaveDialog(PackedDib* image, const std::filesystem::path& pathName,
                                       const std::string& temporaryFolder) {
    // The dialog also gets this object, so its own prompts go through the same CommandUi.
    CJpegSaveDialog dialog(parent_, *this);
    return dialog.Run(image, pathName, temporaryFolder);
}
