#pragma once
// The dialogs the document's commands ask through. The windows answer with
// real dialogs; tests answer with a script.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "imagelib/packed_dib.h"

// The size dialog's two modes.
enum class SizeDialogMode { kResize = 0, kNewImage = 1 };

// The three answers to the unsaved-changes question.
enum class SaveChangesAnswer { kSave, kDiscard, kCancel };

// What the size dialog returns on OK. transparent and colour (0x00BBGGRR)
// are answers of new-image mode only.
struct SizeAnswer {
    int32_t width = 0;
    int32_t height = 0;
    int32_t transparent = 0;
    uint32_t colour = 0;
};

class CommandUi {
public:
    virtual ~CommandUi() = default;
    virtual std::optional<std::filesystem::path> ChooseOpenFile(const std::filesystem::path& initial) = 0;
    // A save-file dialog that does not ask about existing files itself.
    virtual std::optional<std::filesystem::path> ChooseSaveFile(const std::filesystem::path& initial) = 0;
    // A Yes/No message box; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The system's three-way question before changes would be lost.
    virtual SaveChangesAnswer AskSaveChanges(const std::string& text) = 0;
    // The size dialog from width x height (0 x 0 without an image); true on OK.
    virtual bool RunSizeDialog(SizeDialogMode mode, int32_t width, int32_t height, const std::string& caption,
                               SizeAnswer* answer) = 0;
    // The one-line text dialog; nullopt when cancelled.
    virtual std::optional<std::string> EnterText(const std::string& caption, const std::string& initial) = 0;
    // The JPEG-save dialog over image (not taken over), which names and
    // writes the file itself; true when it wrote the file.
    virtual bool RunJpegSaveDialog(PackedDib* image, const std::filesystem::path& pathName,
                                   const std::string& temporaryFolder) = 0;
};
