#pragma once
// The About box: the program's icon, name and version, and the list of
// every image reader (built-in and plug-in).

#include <wx/dialog.h>

class CPluginManager;
class wxListCtrl;

constexpr int kIdcLibraryList = 1031;

class CAboutDlg : public wxDialog {
public:
    CAboutDlg(wxWindow* parent, CPluginManager* manager);
    wxListCtrl* List() const { return list_; }

private:
    wxListCtrl* list_;
};

// Runs the About box over the application's plug-ins.
void ShowAboutBox(wxWindow* parent);
