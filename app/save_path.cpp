/*
 * Builds save names and the save-failure message, and runs the save dialog. AskSavePath takes the
 * user's choice, forces the extension with ReplaceExtension, and then asks before an existing file
 * is overwritten.
 */
#include "app/save_path.h"

#include <cstring>
#include <system_error>

#include "app/command_ui.h"
#include "resources/app_strings.h"

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // For "a.b/c" the dot (index 1) comes before the slash (index 3), so the result is
    // "a.b/c.bmp". For "x.png" the result is "x.bmp".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        return path.substr(0, dot) + extension;
    }
    return path + extension;
}

std::string SaveFailedMessage(int error) {
    std::string text = kSaveFailedText;
    // strerror's text goes on its own line, and only when error is non-zero.
    if (error != 0) text += std::string("\n") + std::strerror(error);
    return text;
}

std::optional<std::filesystem::path> AskSavePath(CommandUi& ui, const std::filesystem::path& initial,
                                                 const std::string& extension) {
    const std::optional<std::filesystem::path> chosen = ui.ChooseSaveFile(initial);
    if (!chosen) return std::nullopt;
    const std::filesystem::path path(ReplaceExtension(chosen->string(), extension));
    std::error_code error;
    // The error_code form of exists does not throw. If the check itself fails it returns false,
    // and the path is returned without a question.
    if (std::filesystem::exists(path, error) && !ui.AskYesNo(path.string() + kOverwriteQuestion)) {
        return std::nullopt;
    }
    return path;
}
