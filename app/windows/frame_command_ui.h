#pragma once
// The dialogs behind the document's commands: the platform's file and
// message dialogs (which tests can answer) and the program's own size,
// text-entry and JPEG-save dialogs (which tests drive through the modal
// hook).

#include "app/command_ui.h"

class wxWindow;

class FrameCommandUi : public CommandUi {
public:
    explicit FrameCommandUi(wxWindow* parent) : parent_(parent) {}
    std::optional<std::filesystem::path> ChooseOpenFile(const std::filesystem::path& initial) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const std::filesystem::path& initial) override;
    bool AskYesNo(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    SaveChangesAnswer AskSaveChanges(const std::string& text) override;
    bool RunSizeDialog(SizeDialogMode mode, int32_t width, int32_t height, const std::string& caption,
                       SizeAnswer* answer) override;
    std::optional<std::string> EnterText(const std::string& caption, const std::string& initial) override;
    bool RunJpegSaveDialog(PackedDib* image, const std::filesystem::path& pathName,
                           const std::string& temporaryFolder) override;

private:
    wxWindow* parent_;
};
