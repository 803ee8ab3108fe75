#pragma once
// The thumbnail list's icon view: a scrolled grid of equal cells over a
// virtual item count. It owns the selection, keyboard movement, type-ahead,
// hit-testing and the cell geometry; what the items are (their names and
// thumbnails) and what a click or key means are asked of its owner.

#include <cstdint>
#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

// Cell margins around a thumbnail, in pixels.
constexpr int32_t kGridCellPadding = 6;
// Type-ahead keys typed within this many milliseconds extend one prefix.
constexpr int64_t kTypeAheadPauseMs = 1000;

class ThumbnailGrid : public wxScrolledCanvas {
public:
    struct Handlers {
        // A left click on an item.
        std::function<void(int32_t index, bool ctrlDown)> click;
        // A key before the grid moves by it; true when the owner took it.
        std::function<bool(int32_t keyCode)> key;
        // A right click or the menu key, in screen coordinates.
        std::function<void(const wxPoint& screen)> contextMenu;
        // Scrolling, resizing or a new selection: what can be seen changed.
        std::function<void()> viewChanged;
        std::function<std::string(int32_t index)> text;
        // Type-ahead: the first item from start whose name begins with prefix.
        std::function<int32_t(const std::string& prefix, int32_t start)> findPrefix;
        // The item's thumbnail, or nullptr for the black placeholder.
        std::function<const wxBitmap*(int32_t index)> thumbnail;
    };

    ThumbnailGrid(wxWindow* parent, Handlers handlers);

    void SetItemCount(int32_t count);
    int32_t GetItemCount() const { return count_; }
    void SetThumbnailSize(int32_t width, int32_t height);

    int32_t GetSelection() const { return selection_; }
    // Selects index (-1: none) and scrolls it into view.
    void SetSelection(int32_t index);
    void EnsureVisible(int32_t index);

    // The item under a client point, or -1.
    int32_t HitTest(const wxPoint& client) const;
    // An item's cell and its thumbnail box, in client coordinates.
    wxRect GetItemRect(int32_t index) const;
    wxRect GetIconRect(int32_t index) const;
    wxSize GetCellSize() const { return cell_; }
    int32_t GetColumns() const;
    void RefreshItem(int32_t index);

    // Moves the selection by a navigation key; false for other keys.
    bool MoveByKey(int32_t keyCode);
    // Adds one typed character to the type-ahead prefix and selects the match.
    void TypeAhead(const std::string& character, int64_t nowMs);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event);
    void UpdateVirtualSize();
    void ViewChanged();
    int32_t RowsPerPage() const;

    Handlers handlers_;
    int32_t count_ = 0;
    int32_t selection_ = -1;
    wxSize thumbnail_;
    wxSize cell_;
    std::string typed_;
    int wheelRotation_ = 0;  // wheel turns not yet worth a whole notch
    int64_t lastTypedMs_ = 0;
};
