#pragma once
// The thumbnail list's report view: a virtual single-column list of names
// without a header. It asks its owner for the names; the owner handles
// clicks and keys through the hooks.

#include <cstdint>
#include <functional>
#include <string>

#include <wx/listctrl.h>

class ThumbnailReportList : public wxListCtrl {
public:
    struct Handlers {
        std::function<std::string(int32_t index)> text;
        std::function<void(int32_t index, bool ctrlDown)> click;
        std::function<bool(int32_t keyCode)> key;
        std::function<void(const wxPoint& screen)> contextMenu;
    };

    ThumbnailReportList(wxWindow* parent, Handlers handlers);

    int32_t GetSelection() const;
    void SetSelection(int32_t index);

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    Handlers handlers_;
};
