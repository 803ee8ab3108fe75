/*
 * Wraps the dialog provider's folder dialog: it picks a start folder from two optional paths and
 * accepts the answer only when it is an existing directory.
 */
#include "browse/windows/folder_picker.h"

#include <filesystem>
#include <system_error>

#include "platform/dialog_provider.h"

std::string FolderPicker::Browse(wxWindow* owner, const std::string& title, const char* top, const char* preselected) {
    std::filesystem::path start;
    // An empty preselected string counts the same as null, so top is used instead.
    if (preselected != nullptr && *preselected != '\0') {
        start = preselected;
    } else if (top != nullptr && *top != '\0') {
        start = top;
    }
    const std::optional<std::filesystem::path> chosen = Dialogs().PickFolder(title, start);
    if (!chosen) return {};
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing, so a path that cannot
    // be examined reads as not a folder.
    if (!std::filesystem::is_directory(*chosen, error)) return {};
    return chosen->string();
}
