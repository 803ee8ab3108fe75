#pragma once
// Asking the user for a folder with the toolkit's directory dialog (through
// the program's dialog provider, so tests can answer it).

#include <string>

class wxWindow;

class FolderPicker {
public:
    // The chosen folder's path, or "" when the user cancels or chooses
    // something that is not a folder. The dialog starts at preselected,
    // else at top; the directory dialog cannot be limited to top's tree.
    static std::string Browse(wxWindow* owner, const std::string& title, const char* top, const char* preselected);
};
