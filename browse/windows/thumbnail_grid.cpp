/*
 * Draws a vertically scrolled grid of equal cells for a virtual item count and turns mouse, wheel
 * and key input into selection changes and calls on the owner's handlers. Cell geometry comes from
 * SetThumbnailSize, and the column count comes from the client width. UpdateVirtualSize,
 * GetItemRect, HitTest, EnsureVisible and OnPaint all work from cell_, count_ and GetColumns, so
 * any change to one of these needs a new virtual size and a repaint. Selection, the type-ahead
 * prefix and leftover wheel rotation are kept here, while item names, pictures and prefix searches
 * come from the handlers.
 */
#include "browse/windows/thumbnail_grid.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include "browse/thumbnail_settings.h"
#include "platform/text_convert.h"

namespace {

// Pixels per vertical scroll unit. Every Scroll call below turns a pixel top into units of this
// size.
constexpr int32_t kScrollStep = 8;

}  // namespace

ThumbnailGrid::ThumbnailGrid(wxWindow* parent, Handlers handlers)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxWANTS_CHARS | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      handlers_(std::move(handlers)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Scrolls vertically only, so the horizontal scrollbar is never shown and columns are fitted
    // to the width instead.
    SetScrollRate(0, kScrollStep);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    // Runs after the window exists because the cell height includes GetCharHeight of the window's
    // font.
    SetThumbnailSize(kThumbnailDefaultSide, kThumbnailDefaultSide);
    Bind(wxEVT_PAINT, &ThumbnailGrid::OnPaint, this);
    Bind(wxEVT_SIZE, &ThumbnailGrid::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &ThumbnailGrid::OnKeyDown, this);
    Bind(wxEVT_CHAR, &ThumbnailGrid::OnChar, this);
    Bind(wxEVT_LEFT_DOWN, &ThumbnailGrid::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &ThumbnailGrid::OnRightDown, this);
    Bind(wxEVT_MOUSEWHEEL, &ThumbnailGrid::OnWheel, this);
    Bind(wxEVT_SCROLLWIN_TOP, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &ThumbnailGrid::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &ThumbnailGrid::OnScroll, this);
}

// A negative count becomes 0. The old selection and typed prefix are dropped because their indices
// refer to the previous items, and the view returns to the top.
void ThumbnailGrid::SetItemCount(int32_t count) {
    count_ = std::max(count, 0);
    selection_ = -1;
    typed_.clear();
    UpdateVirtualSize();
    Scroll(0, 0);
    Refresh(false);
}

void ThumbnailGrid::SetThumbnailSize(int32_t width, int32_t height) {
    thumbnail_ = wxSize(width, height);
    const int32_t textHeight = GetCharHeight();
    // Adds padding on both sides of the picture, and adds one line of text plus three paddings
    // (above the picture, between picture and label, below the label). For example, a 64 x 64
    // thumbnail gives a cell 76 wide and 64 + text height + 18 high.
    cell_ = wxSize(width + 2 * kGridCellPadding, height + textHeight + 3 * kGridCellPadding);
    UpdateVirtualSize();
    Refresh(false);
}

int32_t ThumbnailGrid::GetColumns() const {
    const int32_t width = GetClientSize().x;
    // Returns at least one column even when the window is narrower than a cell, so the divisions
    // by columns elsewhere never divide by zero.
    return std::max<int32_t>(1, width / std::max<int32_t>(1, cell_.x));
}

int32_t ThumbnailGrid::RowsPerPage() const {
    return std::max<int32_t>(1, GetClientSize().y / std::max<int32_t>(1, cell_.y));
}

void ThumbnailGrid::UpdateVirtualSize() {
    const int32_t columns = GetColumns();
    // Rounds up so a partly filled last row still counts. For example, 10 items in 4 columns give
    // 3 rows.
    const int32_t rows = (count_ + columns - 1) / columns;
    // The height is computed in 64 bits and capped at INT32_MAX / 2 so that a very large item
    // count cannot overflow the window's size.
    SetVirtualSize(GetClientSize().x, static_cast<int32_t>(std::min<int64_t>(int64_t{rows} * cell_.y, INT32_MAX / 2)));
}

wxRect ThumbnailGrid::GetItemRect(int32_t index) const {
    if (index < 0 || index >= count_) return wxRect();
    const int32_t columns = GetColumns();
    // Takes the cell's position in the unscrolled grid and turns it into client coordinates. A
    // cell scrolled out of view therefore gets a negative or beyond-client position rather than an
    // empty rectangle.
    const wxPoint origin = CalcScrolledPosition(wxPoint((index % columns) * cell_.x, (index / columns) * cell_.y));
    return wxRect(origin, cell_);
}

wxRect ThumbnailGrid::GetIconRect(int32_t index) const {
    const wxRect cell = GetItemRect(index);
    // An out-of-range index gives an empty rectangle, which is passed on unchanged.
    if (cell.IsEmpty()) return cell;
    return wxRect(cell.x + kGridCellPadding, cell.y + kGridCellPadding, thumbnail_.x, thumbnail_.y);
}

int32_t ThumbnailGrid::HitTest(const wxPoint& client) const {
    const wxPoint logical = CalcUnscrolledPosition(client);
    if (logical.x < 0 || logical.y < 0) return -1;
    const int32_t columns = GetColumns();
    const int32_t column = logical.x / cell_.x;
    // Points right of the last full column, in the leftover strip narrower than a cell, hit
    // nothing.
    if (column >= columns) return -1;
    const int64_t index = int64_t{logical.y / cell_.y} * columns + column;
    // Points in the unfilled part of the last row, or below it, give an index past the count and
    // return -1.
    return index < count_ ? static_cast<int32_t>(index) : -1;
}

void ThumbnailGrid::RefreshItem(int32_t index) {
    const wxRect rect = GetItemRect(index);
    // Repaints just that cell; -1 or an out-of-range index gives an empty rectangle and is
    // ignored.
    if (!rect.IsEmpty()) RefreshRect(rect, false);
}

void ThumbnailGrid::EnsureVisible(int32_t index) {
    if (index < 0 || index >= count_) return;
    const int32_t top = (index / GetColumns()) * cell_.y;
    const int32_t viewTop = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int32_t viewHeight = GetClientSize().y;
    int32_t newTop = viewTop;
    if (top < viewTop) newTop = top;
    // Checked after the upward case, so a cell taller than the view ends up with its bottom edge
    // aligned to the bottom of the view.
    if (top + cell_.y > viewTop + viewHeight) newTop = top + cell_.y - viewHeight;
    if (newTop != viewTop) {
        // Rounds up when moving down, so the cell's bottom is fully shown, and rounds down
        // otherwise. For example, with newTop 150 and viewTop 0: 150/8 = 18 with remainder 6,
        // giving unit 19 (152 px).
        Scroll(0, std::max(0, newTop) / kScrollStep + ((newTop > viewTop && newTop % kScrollStep != 0) ? 1 : 0));
        ViewChanged();
    }
}

void ThumbnailGrid::SetSelection(int32_t index) {
    // Accepts -1 to clear the selection; anything else outside the items is ignored.
    if (index < -1 || index >= count_) return;
    if (index == selection_) return;
    // Repaints the old cell and then the new one, so only those two cells are redrawn.
    RefreshItem(selection_);
    selection_ = index;
    RefreshItem(selection_);
    EnsureVisible(selection_);
    ViewChanged();
}

void ThumbnailGrid::ViewChanged() {
    if (handlers_.viewChanged) handlers_.viewChanged();
}

bool ThumbnailGrid::MoveByKey(int32_t keyCode) {
    if (count_ == 0) return false;
    const int32_t columns = GetColumns();
    // With nothing selected, any movement selects the first item.
    const int32_t from = selection_;
    int32_t to = from;
    switch (keyCode) {
        case WXK_LEFT: to = from - 1; break;
        case WXK_RIGHT: to = from + 1; break;
        case WXK_UP: to = from - columns; break;
        case WXK_DOWN: to = from + columns; break;
        // Moves by as many whole rows as fit in the client height (at least one).
        case WXK_PAGEUP: to = from - columns * RowsPerPage(); break;
        case WXK_PAGEDOWN: to = from + columns * RowsPerPage(); break;
        case WXK_HOME: to = 0; break;
        case WXK_END: to = count_ - 1; break;
        default: return false;
    }
    // With no selection, every key listed above selects item 0.
    if (from < 0) to = 0;
    // The clamp stops at the first or last item instead of wrapping. For example, Down on the last
    // row stays on the last item.
    SetSelection(std::clamp(to, 0, count_ - 1));
    return true;
}

void ThumbnailGrid::TypeAhead(const std::string& character, int64_t nowMs) {
    // A character counts as extending the prefix only if one was typed before and less than
    // kTypeAheadPauseMs ago; otherwise the prefix starts over with this character.
    const bool extends = !typed_.empty() && nowMs - lastTypedMs_ < kTypeAheadPauseMs;
    lastTypedMs_ = nowMs;
    typed_ = extends ? typed_ + character : character;
    if (!handlers_.findPrefix) return;
    // A longer prefix may still match the current item; a new one looks
    // past it.
    const int32_t start = extends ? std::max(selection_, 0) : selection_ + 1;
    const int32_t found = handlers_.findPrefix(typed_, start);
    // When no item matches, the selection stays as it is, while the typed prefix is still kept.
    if (found >= 0) SetSelection(found);
}

void ThumbnailGrid::OnKeyDown(wxKeyEvent& event) {
    const int32_t keyCode = event.GetKeyCode();
    // The owner sees every key first, and a key it reports as handled goes no further.
    if (handlers_.key && handlers_.key(keyCode)) return;
    if (keyCode == WXK_MENU || (keyCode == WXK_F10 && event.ShiftDown())) {
        // Opens the menu at the centre of the grid because a keyboard request has no pointer
        // position.
        if (handlers_.contextMenu) handlers_.contextMenu(ClientToScreen(wxPoint(GetClientSize().x / 2, GetClientSize().y / 2)));
        return;
    }
    if (MoveByKey(keyCode)) return;
    // Skipped keys go on to default handling, which is what lets wxEVT_CHAR reach OnChar.
    event.Skip();
}

void ThumbnailGrid::OnChar(wxKeyEvent& event) {
    const wxChar character = event.GetUnicodeKey();
    // Control characters and Ctrl or Alt combinations are passed on rather than typed into the
    // prefix.
    if (character == WXK_NONE || character < 0x20 || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    TypeAhead(FromWx(wxString(character)), wxGetLocalTimeMillis().GetValue());
}

void ThumbnailGrid::OnLeftDown(wxMouseEvent& event) {
    // Takes the focus first so later keys come here. A click on empty space leaves the selection
    // as it is.
    SetFocus();
    const int32_t index = HitTest(event.GetPosition());
    if (index < 0) return;
    SetSelection(index);
    if (handlers_.click) handlers_.click(index, event.ControlDown());
}

void ThumbnailGrid::OnRightDown(wxMouseEvent& event) {
    SetFocus();
    const int32_t index = HitTest(event.GetPosition());
    if (index >= 0) SetSelection(index);
    // The menu opens even over empty space, at the click point in screen coordinates.
    if (handlers_.contextMenu) handlers_.contextMenu(ClientToScreen(event.GetPosition()));
}

void ThumbnailGrid::OnScroll(wxScrollWinEvent& event) {
    // Skip lets the default handler move the view. ViewChanged is deferred so the owner reads the
    // new position rather than the old one.
    event.Skip();
    CallAfter([this] { ViewChanged(); });
}

void ThumbnailGrid::OnWheel(wxMouseEvent& event) {
    // One row of thumbnails per notch: the scroll unit alone would move the
    // list by a few pixels.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0 || cell_.y <= 0) {
        event.Skip();
        return;
    }
    wheelRotation_ += event.GetWheelRotation();
    // Integer division keeps partial turns in wheelRotation_. For example, with delta 120,
    // rotation -120 gives notches -1, which moves one row down.
    const int notches = wheelRotation_ / event.GetWheelDelta();
    wheelRotation_ -= notches * event.GetWheelDelta();
    if (notches != 0) {
        // From the row nearest the top, whole rows on; the scroll unit then
        // rounds the new top down into its row by less than one unit.
        const int32_t viewTop = CalcUnscrolledPosition(wxPoint(0, 0)).y;
        // Rounds the current top to the nearest row, then subtracts notches. For example, with
        // cell height 94 and viewTop 190: (190 + 47) / 94 = 2; with notches -1 this gives row 3 at
        // 282 px.
        const int64_t row = std::max<int64_t>(0, (viewTop + cell_.y / 2) / cell_.y - notches);
        // Rounds up to a whole unit. In the example, 282 px becomes unit 36, a view top of 288,
        // still inside row 3. The event is not skipped, so the default wheel scroll does not also
        // run.
        Scroll(0, static_cast<int>((row * cell_.y + kScrollStep - 1) / kScrollStep));
    }
    CallAfter([this] { ViewChanged(); });
}

void ThumbnailGrid::OnSize(wxSizeEvent& event) {
    // The column count follows the width, so the virtual height and every cell position change on
    // resize.
    UpdateVirtualSize();
    Refresh(false);
    ViewChanged();
    event.Skip();
}

void ThumbnailGrid::OnPaint(wxPaintEvent&) {
    // A buffered DC together with wxBG_STYLE_PAINT draws each frame off screen before showing it.
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    if (count_ == 0) return;
    const int32_t columns = GetColumns();
    const int32_t viewTop = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int32_t firstRow = viewTop / cell_.y;
    // The last visible row is inclusive, so a row only partly shown at the bottom is still drawn.
    const int32_t lastRow = (viewTop + GetClientSize().y) / cell_.y;
    dc.SetFont(GetFont());
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int64_t wide = int64_t{row} * columns + column;
            // Index order is row by row, so the first index past the count means every later one
            // is too, and painting can stop.
            if (wide >= count_) return;
            const auto index = static_cast<int32_t>(wide);
            const wxRect cell = GetItemRect(index);
            const wxRect icon = GetIconRect(index);
            const bool selected = index == selection_;
            if (selected) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
                dc.DrawRectangle(cell);
            }
            const wxBitmap* picture = handlers_.thumbnail ? handlers_.thumbnail(index) : nullptr;
            if (picture != nullptr && picture->IsOk()) {
                dc.DrawBitmap(*picture, icon.GetTopLeft());
            } else {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(*wxBLACK_BRUSH);
                // Items without a usable bitmap get a black box the size of the thumbnail.
                dc.DrawRectangle(icon);
            }
            if (handlers_.text) {
                dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                          : wxSYS_COLOUR_WINDOWTEXT));
                const wxString label = wxControl::Ellipsize(ToWx(handlers_.text(index)), dc, wxELLIPSIZE_END,
                                                            cell.width - 2);
                const wxSize extent = dc.GetTextExtent(label);
                dc.DrawText(label, cell.x + (cell.width - extent.x) / 2, icon.GetBottom() + 1 + kGridCellPadding / 2);
            }
        }
    }
}
