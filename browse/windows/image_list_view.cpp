/*
 * Shows the items of a ThumbnailListModel through a ThumbnailGrid or a ThumbnailReportList, and
 * only one of the two is visible at a time, as reportView_ selects. Both views get the same click,
 * key and context-menu handlers, so input ends up here whichever view shows, and selection and
 * focus calls go to the visible view. Filling, sorting and changing the order all end in
 * ShowItems, which gives both views the new count and restarts the thumbnail fill. Menu commands
 * and some keys become pane notifications through notify_. Opening an item hands its loaded image
 * to opener_.
 */
#include "browse/windows/image_list_view.h"

#include <cerrno>
#include <cstdlib>

#include <wx/sizer.h>
#include <wx/utils.h>

#include "browse/browse_texts.h"
#include "browse/pane_codes.h"
#include "browse/thumbnail_order.h"
#include "browse/thumbnail_settings.h"
#include "browse/windows/plugin_archive_lister.h"
#include "browse/windows/thumbnail_grid.h"
#include "browse/windows/thumbnail_report_list.h"
#include "codecs/open_image.h"
#include "platform/keyboard_focus.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"

namespace {

// Menu ids 0 to 7 sit above the toolkit's own ids.
constexpr int32_t kMenuIdBase = wxID_HIGHEST + 100;

}  // namespace

// ResetThumbnailSettings has to run before ApplyThumbnailSettings at the end, which reads the
// settings. That call also needs the sizer, because it shows and hides the views through GetSizer.
CImageListView::CImageListView(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL) {
    ResetThumbnailSettings();
    model_.Extensions().AddPatterns(kBuiltInFileMask);
    menuShower_ = [this](wxMenu& menu, const wxPoint& screen) { PopupMenu(&menu, ScreenToClient(screen)); };

    ThumbnailGrid::Handlers gridHandlers;
    gridHandlers.click = [this](int32_t index, bool ctrlDown) { OnItemClick(index, ctrlDown); };
    gridHandlers.key = [this](int32_t keyCode) { return OnListKey(keyCode); };
    gridHandlers.contextMenu = [this](const wxPoint& screen) { OnContextMenu(screen); };
    gridHandlers.text = [this](int32_t index) {
        return index >= 0 && index < model_.Count() ? model_.Items()[static_cast<size_t>(index)].name : std::string();
    };
    gridHandlers.findPrefix = [this](const std::string& prefix, int32_t start) {
        return FindItemByPrefix(model_.Items(), prefix, start);
    };
    // Scrolling or resizing the grid restarts the thumbnail scan from the top-left visible item.
    gridHandlers.viewChanged = [this] { ResetThumbnailScan(); };
    gridHandlers.thumbnail = [this](int32_t index) { return ThumbnailOf(index); };
    grid_ = new ThumbnailGrid(this, gridHandlers);

    ThumbnailReportList::Handlers reportHandlers;
    // The report shares the grid's handlers except findPrefix and thumbnail, which it is not
    // given.
    reportHandlers.text = gridHandlers.text;
    reportHandlers.click = gridHandlers.click;
    reportHandlers.key = gridHandlers.key;
    reportHandlers.contextMenu = gridHandlers.contextMenu;
    report_ = new ThumbnailReportList(this, reportHandlers);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid_, 1, wxEXPAND);
    sizer->Add(report_, 1, wxEXPAND);
    SetSizer(sizer);
    BuildMenu();
    // Binds the whole id range from kMenuIdBase to kMenuIdBase plus kListMenuLastId. Subtracting
    // the base gives back the menu id from 0 to kListMenuLastId.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnMenuCommand(event.GetId() - kMenuIdBase); }, kMenuIdBase,
         kMenuIdBase + kListMenuLastId);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // CallAfter defers FitColumn until after this size event has been handled, so the report's
        // client width is the new one.
        CallAfter([this] { FitColumn(); });
    });
    BindThumbnailEvents();
    // Builds the first thumbnail pictures and chooses which view is visible.
    ApplyThumbnailSettings();
}

CImageListView::~CImageListView() = default;

void CImageListView::BuildMenu() {
    const struct {
        int32_t id;
        const char* text;
    } items[] = {
        {kListMenuIdFullScreen, kListMenuFullScreen}, {-1, nullptr},
        {kListMenuIdJoinRight, kListMenuJoinRight},   {kListMenuIdJoinLeft, kListMenuJoinLeft},
        {kListMenuIdJoinUp, kListMenuJoinUp},         {kListMenuIdJoinDown, kListMenuJoinDown},
        {-1, nullptr},                                {kListMenuIdTransferColours, kListMenuTransferColours},
        {kListMenuIdTransferPalette, kListMenuTransferPalette}, {-1, nullptr},
        {kListMenuIdRefresh, kListMenuRefresh},
    };
    // Entries with id -1 become separators.
    for (const auto& item : items) {
        if (item.id < 0) {
            menu_.AppendSeparator();
        } else {
            menu_.Append(kMenuIdBase + item.id, ToWx(item.text));
        }
    }
}

void CImageListView::Notify(uint32_t code) {
    if (notify_) notify_(code, this);
}

void CImageListView::EnableMenuCommand(int32_t id, bool enable) {
    if (id < 0 || id > kListMenuLastId) return;
    // An item is enabled only when enable is true and available_, if set, allows the id. For
    // example, enable true with available_ returning false leaves the item gray.
    menu_.Enable(kMenuIdBase + id, enable && (!available_ || available_(id)));
}

bool CImageListView::IsMenuCommandEnabled(int32_t id) const {
    return id >= 0 && id <= kListMenuLastId && menu_.IsEnabled(kMenuIdBase + id);
}

void CImageListView::OnMenuCommand(int32_t id) {
    if (id < 0 || id > kListMenuLastId) return;
    // Refresh refills from the last path before the frame is notified; every other command is only
    // passed on.
    if (id == kListMenuIdRefresh) FillList(nullptr);
    Notify(static_cast<uint32_t>(id));
}

void CImageListView::OnContextMenu(const wxPoint& screen) {
    Notify(kNotifyMenuOpening);
    // The image commands need a document image and a selected item. All ids from
    // kListMenuFirstImageId to kListMenuLastId are set again each time the menu opens.
    const bool imageCommands = hasImage_ && hasImage_() && GetSelectedItem() >= 0;
    for (int32_t id = kListMenuFirstImageId; id <= kListMenuLastId; ++id) EnableMenuCommand(id, imageCommands);
    if (menuShower_) menuShower_(menu_, screen);
}

bool CImageListView::OnListKey(int32_t keyCode) {
    switch (keyCode) {
        case WXK_TAB:
            Notify(kNotifyTab);
            return true;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // Enter opens the current selection as an undoable document step through opener_.
            LoadItemImage(GetSelectedItem(), true);
            return true;
        case WXK_SPACE:
            Notify(kNotifySpace);
            return true;
        default:
            return false;
    }
}

void CImageListView::OnItemClick(int32_t index, bool ctrlDown) {
    // Only a click without Ctrl loads and opens the item.
    if (!ctrlDown) LoadItemImage(index, true);
}

void CImageListView::SetPluginManager(CPluginManager* manager) {
    // A null manager installs an empty ArchiveLister.
    model_.SetArchiveLister(manager != nullptr ? MakePluginArchiveLister(*manager) : ArchiveLister());
}

void CImageListView::FillList(const char* path) {
    wxBusyCursor wait;
    model_.FillList(path);
    ShowItems();
}

void CImageListView::ShowItems() {
    // Both views get the count even though one is hidden, so switching views needs no refill.
    grid_->SetItemCount(model_.Count());
    report_->SetItemCount(model_.Count());
    report_->Refresh();
    if (model_.Count() > 0) {
        grid_->EnsureVisible(0);
        report_->EnsureVisible(0);
    }
    // New items mean new thumbnails, so the fill starts again.
    BeginThumbnailFill();
}

void CImageListView::SortItems() {
    model_.SortItems();
    ShowItems();
}

void CImageListView::ToggleSortOrder() {
    model_.SetSortByName(!model_.SortByName());
    // Refills from the last path so the flipped order takes effect.
    FillList(nullptr);
}

PackedDib* CImageListView::LoadItemImage(int32_t index, bool open, bool* outOfMemory) {
    if (outOfMemory != nullptr) *outOfMemory = false;
    ItemSource source;
    if (!model_.GetItemSource(index, &source)) return nullptr;
    DibPtr image;
    bool ranOut = false;
    {
        wxBusyCursor wait;
        // errno is cleared first so that a stale ENOMEM is not taken as this read running out of
        // memory.
        errno = 0;
        image.reset(LoadImageFile(source.path.c_str(), kLoadModeOpen, source.member));
        // Read at once: ending the busy cursor may change errno.
        ranOut = !image && errno == ENOMEM;
    }
    if (outOfMemory != nullptr) *outOfMemory = ranOut;
    // Without open, ownership passes to the caller as is.
    if (!open) return image.release();
    // With open, the opener also gets a null image when the read ran out of memory, so the
    // document can tell the user. Other failures return nullptr without calling it.
    if (!opener_ || (!image && !ranOut)) return nullptr;
    // The opener takes the image even when it fails, so it is released from the DibPtr first. The
    // pointer is returned only when the opener reports success.
    PackedDib* opened = image.release();
    if (!opener_(opened, model_.DocumentPath(index))) return nullptr;
    return opened;
}

int32_t CImageListView::GetSelectedItem() const {
    // Routes the call to whichever view is visible.
    return reportView_ ? report_->GetSelection() : grid_->GetSelection();
}

void CImageListView::SelectItem(int32_t index) {
    if (reportView_) {
        report_->SetSelection(index);
    } else {
        grid_->SetSelection(index);
    }
}

void CImageListView::TakeFocus() {
    // With an empty list, the focus is not moved.
    if (model_.Count() == 0) return;
    if (reportView_) {
        report_->SetFocus();
        if (report_->GetSelection() < 0) report_->SetSelection(0);
    } else {
        grid_->SetFocus();
        // With no selection, the grid gets one through a simulated Up key.
        if (grid_->GetSelection() < 0) grid_->MoveByKey(WXK_UP);
    }
}

void CImageListView::ApplyThumbnailSettings() {
    // This may roll the settings back, so they are read only after it.
    CreateThumbnailImageList();
    const ThumbnailSettings& settings = GetThumbnailSettings();
    grid_->SetThumbnailSize(settings.thumbnailWidth, settings.thumbnailHeight);
    // Focus is checked before the views are swapped, because hiding the focused view loses it.
    const bool focused = HoldsKeyboardFocus(*this);
    reportView_ = settings.reportView != 0;
    GetSizer()->Show(grid_, !reportView_);
    GetSizer()->Show(report_, reportView_);
    Layout();
    FitColumn();
    // The list keeps the focus from the view it hides.
    if (focused) (reportView_ ? static_cast<wxWindow*>(report_) : grid_)->SetFocus();
}

void CImageListView::FitColumn() {
    if (!reportView_) return;
    const int width = report_->GetClientSize().x;
    // A width of 0, before the view has been laid out, is skipped.
    if (width > 0) report_->SetColumnWidth(0, width);
}
