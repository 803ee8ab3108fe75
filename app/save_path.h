#pragma once
// Save names: the extension a save command forces, and the dialog step that
// asks for a name and for leave to overwrite an existing file.

#include <filesystem>
#include <optional>
#include <string>

class CommandUi;

// path with its extension replaced by extension (".bmp"), or extension
// appended when the last "." does not come after the last "/", so a dot in
// a folder name is never taken for the extension.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

// The message of a failed save: the program's text, then on a line of its
// own the system's reason for error (an errno value), when there is one.
std::string SaveFailedMessage(int error);

// Runs the save-file dialog from initial, forces extension, and asks before
// an existing file is overwritten. nullopt when the user cancels or answers No.
std::optional<std::filesystem::path> AskSavePath(CommandUi& ui, const std::filesystem::path& initial,
                                                 const std::string& extension);
