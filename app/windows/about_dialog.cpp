/*
 * Builds the About dialog with sizers: an information icon beside the program text, a three-column
 * report list of library rows and an OK button. The rows come from BuildLibraryRows over the
 * plug-in manager, together with one row for the wxWidgets build in use. ShowAboutBox creates the
 * dialog on the stack and runs it through RunModal.
 */
#include "app/windows/about_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

#include "app/about_rows.h"
#include "codecs/plugin_manager.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"

CAboutDlg::CAboutDlg(wxWindow* parent, CPluginManager* manager)
    : wxDialog(parent, wxID_ANY, ToWx("ﾊﾞｰｼﾞｮﾝ情報")) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
                 0, wxALL, 8);
    heading->Add(new wxStaticText(this, wxID_ANY, ToWx(kAboutProgramText)), 1, wxALL | wxALIGN_CENTER_VERTICAL, 8);
    top->Add(heading, 0, wxEXPAND);
    list_ = new wxListCtrl(this, kIdcLibraryList, wxDefaultPosition, wxSize(440, 300),
                           wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);

    // Columns are sized only after SetSizerAndFit, so the list's client width is its laid-out
    // width.
    const std::array<int32_t, 3> widths = LibraryColumnWidths(list_->GetClientSize().x);
    const char* titles[] = {"Ver", "Copyright", "拡張子"};
    for (int column = 0; column < 3; ++column) list_->InsertColumn(column, ToWx(titles[column]), wxLIST_FORMAT_LEFT, widths[column]);
    long index = 0;
    const wxVersionInfo toolkit = wxGetLibraryVersionInfo();
    // The toolkit version is read at run time from the linked library, as major.minor.micro.
    const std::string toolkitVersion = FromWx(wxString::Format("%d.%d.%d", toolkit.GetMajor(), toolkit.GetMinor(),
                                                               toolkit.GetMicro()));
    const std::vector<LibraryRow> toolkitRows = {
        {toolkitVersion, "wxWidgets version " + toolkitVersion + " (windows)", ""}};
    for (const LibraryRow& row : BuildLibraryRows(manager, toolkitRows)) {
        // index counts up from 0, so rows keep the order BuildLibraryRows returns. The version
        // goes in column 0, the notice in column 1 and the patterns in column 2.
        const long item = list_->InsertItem(index++, ToWx(row.version));
        list_->SetItem(item, 1, ToWx(row.notice));
        list_->SetItem(item, 2, ToWx(row.patterns));
    }
}

void ShowAboutBox(wxWindow* parent) {
    CAboutDlg dialog(parent, &GetPluginManager());
    RunModal(dialog);
}
