#pragma once
// The thumbnail list pane: the image files of one folder, or the members of
// one archive, as a grid of thumbnails or a report of names. Clicking an
// item or pressing Enter opens it in the document as an undoable step;
// other actions go to the main frame as pane notifications.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "browse/thumbnail_cache.h"
#include "browse/thumbnail_list_model.h"
#include "browse/thumbnail_maker.h"
#include "browse/thumbnail_settings.h"
#include "browse/windows/pane_callbacks.h"
#include "imagelib/packed_dib.h"

class CPluginManager;
class ThumbnailGrid;
class ThumbnailReportList;

class CImageListView : public wxPanel {
public:
    // Resets ThumbnailSettings, so the settings hold their defaults before
    // the first fill, and fills the extension set with the built-in mask.
    explicit CImageListView(wxWindow* parent);
    ~CImageListView() override;

    // Without a notification target the pane notifies nobody; without an
    // opener nothing opens, and without the image test the image commands
    // of the context menu stay disabled.
    void SetNotify(PaneNotifyFn notify) { notify_ = std::move(notify); }
    void SetDocumentOpener(DocumentOpenFn opener) { opener_ = std::move(opener); }
    void SetDocumentHasImage(DocumentHasImageFn hasImage) { hasImage_ = std::move(hasImage); }
    // How the context menu is shown; tests replace the modal pop-up.
    void SetMenuShower(std::function<void(wxMenu&, const wxPoint&)> shower) { menuShower_ = std::move(shower); }

    // Rebuilds the list from path (null: the last path again); a path
    // ending in "*" is an archive, listed when an archive lister is set.
    void FillList(const char* path);
    // The image of item index. With open, it is also handed to the document,
    // which then owns it: the pointer returned is the document's; a read
    // that ran out of memory goes to the document too, which tells the
    // user. Without open the caller owns the result. nullptr when nothing
    // can read it; *outOfMemory (when given) says whether the reader ran
    // out of memory.
    PackedDib* LoadItemImage(int32_t index, bool open, bool* outOfMemory = nullptr);
    int32_t GetSelectedItem() const;
    void SelectItem(int32_t index);
    // The current path followed by the item's name; "" for -1.
    std::string GetItemPath(int32_t index) const { return model_.GetItemPath(index); }
    int32_t GetItemCount() const { return model_.Count(); }
    bool HasItems() const { return model_.HasItems(); }
    // Focus to the list; with nothing selected the first item is selected.
    void TakeFocus();
    // Switches between thumbnails and the report at the settings' size.
    void ApplyThumbnailSettings();
    // In report view, the one column spans the client width.
    void FitColumn();
    void SortItems();
    // F5: flips between name and time order and refills.
    void ToggleSortOrder();

    ThumbnailListModel& Model() { return model_; }
    CExtensionSet& Extensions() { return model_.Extensions(); }
    void SetArchiveLister(ArchiveLister lister) { model_.SetArchiveLister(std::move(lister)); }
    // Archives are listed through manager's archive plug-ins; null (the
    // start) never lists an archive. The manager must outlive the pane.
    void SetPluginManager(CPluginManager* manager);
    bool IsReportView() const { return reportView_; }
    ThumbnailGrid* Grid() const { return grid_; }
    ThumbnailReportList* Report() const { return report_; }

    wxMenu& ContextMenu() { return menu_; }
    // Whether the program can carry out the context-menu item of id at all;
    // an item it cannot stays gray whatever its rule says. Without it every
    // item can be carried out.
    void SetMenuCommandAvailable(std::function<bool(int32_t id)> available) { available_ = std::move(available); }
    // Enables or grays the context-menu item of id (0 to 7).
    void EnableMenuCommand(int32_t id, bool enable);
    bool IsMenuCommandEnabled(int32_t id) const;
    // A context-menu command of id: 1 refills first; every one is passed to
    // the main frame.
    void OnMenuCommand(int32_t id);
    // The context menu at a screen point, after notifying the frame.
    void OnContextMenu(const wxPoint& screen);
    // Tab, Enter and Space; true when taken.
    bool OnListKey(int32_t keyCode);
    // A click on an item opens it unless Ctrl is held.
    void OnItemClick(int32_t index, bool ctrlDown);

    // Thumbnails, built one per idle pass for the items that can be seen.
    // The idle work passes -1: the next visible item without a thumbnail.
    // True when an item was looked at, false when there is nothing to do.
    bool BuildNextThumbnail(int32_t item);
    // The scan starts again from the top-left visible item.
    void ResetThumbnailScan() { thumbnails_.ResetScan(); }
    // Measures a cell and re-records where every kept thumbnail's item is.
    void RecordSlotPositions();
    // Makes the black pictures at the settings' thumbnail size and drops
    // every thumbnail; when it cannot, the settings go back to the last size
    // that worked and false is returned.
    bool CreateThumbnailImageList();
    // The picture of item index, or nullptr for the black placeholder.
    const wxBitmap* ThumbnailOf(int32_t index) const;
    const std::string& CacheRoot() const { return thumbnails_.CacheRoot(); }
    const ThumbnailMaker& Thumbnails() const { return thumbnails_; }
    // The grid's geometry as the thumbnail scan sees it.
    GridLayout CurrentGridLayout() const;

private:
    void Notify(uint32_t code);
    void BuildMenu();
    void ShowItems();
    void BindThumbnailEvents();
    void BeginThumbnailFill();
    bool PlaceThumbnail(int32_t slot, PackedDib* picture);

    ThumbnailListModel model_;
    ThumbnailGrid* grid_ = nullptr;
    ThumbnailReportList* report_ = nullptr;
    bool reportView_ = false;
    wxMenu menu_;
    PaneNotifyFn notify_;
    DocumentOpenFn opener_;
    DocumentHasImageFn hasImage_;
    std::function<void(wxMenu&, const wxPoint&)> menuShower_;
    // The cache root is settled when the pane is made.
    ThumbnailMaker thumbnails_{DefaultThumbnailCacheRoot()};
    std::vector<wxBitmap> slotBitmaps_;
    wxSize lastGoodSize_{kThumbnailDefaultSide, kThumbnailDefaultSide};
    std::function<bool(int32_t id)> available_;
};
