// The thumbnail list pane's idle-time thumbnails: the toolkit side of
// ThumbnailMaker, which turns its pictures into bitmaps in 1024 slots.

#include <algorithm>
#include <vector>

#include <wx/image.h>

#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_grid.h"
#include "imagelib/pixel_runs.h"

namespace {

// A picture's colour channels as a toolkit picture; alpha is dropped.
wxImage ImageFromPicture(PackedDib* picture) {
    // When DibGetInfo returns 0, the result is an empty image; IsOk rejects it, so PlaceThumbnail
    // stores nothing.
    DibInfo info{};
    if (DibGetInfo(picture, &info) == 0) return wxImage();
    // The pixel data is left uninitialised because the loop below writes all three bytes of every
    // pixel, row after row.
    wxImage image(info.width, info.height, false);
    if (!image.IsOk()) return image;
    // One row buffer of width pixels is reused for each y and refilled by DibReadPixels.
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    unsigned char* out = image.GetData();
    for (int32_t y = 0; y < info.height; ++y) {
        // Reads row y from column 0 into row. The packed RGB output then advances by three bytes
        // per pixel, which matches the toolkit image's row-major layout.
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        for (const DibPixel& pixel : row) {
            *out++ = pixel.red;
            *out++ = pixel.green;
            *out++ = pixel.blue;
        }
    }
    return image;
}

}  // namespace

// Each grid resize re-records where thumbnails sit. Skip lets the grid's own size handling still
// run.
void CImageListView::BindThumbnailEvents() {
    grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        RecordSlotPositions();
    });
}

// If a bitmap can't be made at the settings' size, the settings are set back to lastGoodSize_.
// Later readers, such as grid_->SetThumbnailSize in ApplyThumbnailSettings, then get a size that
// worked before.
bool CImageListView::CreateThumbnailImageList() {
    ThumbnailSettings& settings = GetThumbnailSettings();
    wxImage blackImage(settings.thumbnailWidth, settings.thumbnailHeight, true);
    wxBitmap black = blackImage.IsOk() ? wxBitmap(blackImage, 24) : wxBitmap();
    if (!black.IsOk()) {
        settings.thumbnailWidth = lastGoodSize_.x;
        settings.thumbnailHeight = lastGoodSize_.y;
        return false;
    }
    // Every slot is reset to an invalid bitmap, which drops all kept thumbnails. Only the two
    // reserved slots get the black picture.
    slotBitmaps_.assign(kThumbnailSlotCount, wxBitmap());
    slotBitmaps_[kThumbnailSlotNone] = black;
    slotBitmaps_[kThumbnailSlotPlaceholder] = black;
    // lastGoodSize_ moves only after success. CurrentGridLayout reports it as the icon size.
    lastGoodSize_ = wxSize(settings.thumbnailWidth, settings.thumbnailHeight);
    BeginThumbnailFill();
    return true;
}

// The fill starts before positions are recorded, so the maker measures slots against the current
// grid geometry.
void CImageListView::BeginThumbnailFill() {
    thumbnails_.BeginFill(model_);
    RecordSlotPositions();
}

GridLayout CImageListView::CurrentGridLayout() const {
    GridLayout layout;
    layout.count = model_.Count();
    layout.columns = grid_->GetColumns();
    // Cell sizes are clamped to at least 1, so a zero-sized cell never reaches the scan.
    layout.cellWidth = std::max(grid_->GetCellSize().x, 1);
    layout.cellHeight = std::max(grid_->GetCellSize().y, 1);
    layout.iconLeft = kGridCellPadding;
    layout.iconTop = kGridCellPadding;
    layout.iconWidth = lastGoodSize_.x;
    layout.iconHeight = lastGoodSize_.y;
    // The unscrolled position of the client's top-left gives how far the grid is scrolled down.
    layout.scrollY = grid_->CalcUnscrolledPosition(wxPoint(0, 0)).y;
    layout.clientWidth = grid_->GetClientSize().x;
    layout.clientHeight = grid_->GetClientSize().y;
    return layout;
}

void CImageListView::RecordSlotPositions() { thumbnails_.RecordSlotPositions(CurrentGridLayout(), model_.Count()); }

// Returns nullptr for an index out of range, for a slot outside the thumbnail slots, or for a slot
// that has no built bitmap yet.
const wxBitmap* CImageListView::ThumbnailOf(int32_t index) const {
    if (index < 0 || index >= model_.Count()) return nullptr;
    const int32_t slot = model_.Items()[static_cast<size_t>(index)].imageSlot;
    if (slot < kThumbnailFirstSlot || static_cast<size_t>(slot) >= slotBitmaps_.size()) return nullptr;
    const wxBitmap& bitmap = slotBitmaps_[static_cast<size_t>(slot)];
    return bitmap.IsOk() ? &bitmap : nullptr;
}

// On any failure the slot keeps its previous bitmap and false is returned.
bool CImageListView::PlaceThumbnail(int32_t slot, PackedDib* picture) {
    if (slot < kThumbnailFirstSlot || static_cast<size_t>(slot) >= slotBitmaps_.size()) return false;
    const wxImage image = ImageFromPicture(picture);
    if (!image.IsOk()) return false;
    wxBitmap bitmap(image, 24);
    if (!bitmap.IsOk()) return false;
    slotBitmaps_[static_cast<size_t>(slot)] = bitmap;
    return true;
}

// The argument is ignored because the maker chooses the item. Step returning false means there is
// no work left. A true Step with item below 0 still counts as work done. The store callback
// captures picture by reference, so it is only valid during the Store call.
bool CImageListView::BuildNextThumbnail(int32_t) {
    const ThumbnailSettings& settings = GetThumbnailSettings();
    const GridLayout layout = CurrentGridLayout();
    int32_t item = -1;
    DibPtr picture;
    if (!thumbnails_.Step(layout, model_, reportView_, settings.thumbnailWidth, settings.thumbnailHeight, &item,
                          &picture)) {
        return false;
    }
    if (item < 0) return true;
    thumbnails_.Store(model_, layout, item, picture != nullptr,
                      [this, &picture](int32_t slot) { return PlaceThumbnail(slot, picture.get()); });
    // Repaints the item so its new thumbnail, or its placeholder, shows.
    grid_->RefreshItem(item);
    return true;
}
