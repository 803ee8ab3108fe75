/*
 * Shows the items as a virtual, header-less report list of names with single selection. The names
 * are fetched row by row through OnGetItemText, and clicks, keys and context-menu requests are
 * forwarded to the owner's handlers. The owner drives selection through GetSelection and
 * SetSelection.
 */
#include "browse/windows/thumbnail_report_list.h"

#include "browse/browse_texts.h"
#include "platform/text_convert.h"

ThumbnailReportList::ThumbnailReportList(wxWindow* parent, Handlers handlers)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxWANTS_CHARS | wxBORDER_NONE),
      handlers_(std::move(handlers)) {
    InsertColumn(0, ToWx(kListColumnTitle), wxLIST_FORMAT_LEFT, 1);
    // Clicks and keys arrive at the generic list's inner window: without a
    // header it is the list's only child.
    wxWindow* inner = GetChildren().empty() ? static_cast<wxWindow*>(this) : GetChildren().front();
    inner->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        // Skipped first so the list's own click handling still runs. The owner is then told only
        // about releases that land on an item row.
        event.Skip();
        int flags = 0;
        const long index = HitTest(event.GetPosition(), flags);
        if (index >= 0 && (flags & wxLIST_HITTEST_ONITEM) != 0 && handlers_.click) {
            handlers_.click(static_cast<int32_t>(index), event.ControlDown());
        }
    });
    inner->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // A key the owner reports as handled is not skipped, so the list does not also act on it.
        if (handlers_.key && handlers_.key(event.GetKeyCode())) return;
        event.Skip();
    });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (handlers_.contextMenu) handlers_.contextMenu(event.GetPosition());
    });
}

int32_t ThumbnailReportList::GetSelection() const {
    // Returns the first selected row, or -1 when nothing is selected.
    return static_cast<int32_t>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void ThumbnailReportList::SetSelection(int32_t index) {
    if (index < 0 || index >= GetItemCount()) return;
    // Marks the row both selected and focused, so later arrow keys move from it.
    SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(index);
}

wxString ThumbnailReportList::OnGetItemText(long item, long column) const {
    // Only column 0 has text. Other columns, negative rows and a missing text handler give an
    // empty string.
    if (column != 0 || item < 0 || !handlers_.text) return wxString();
    return ToWx(handlers_.text(static_cast<int32_t>(item)));
}
