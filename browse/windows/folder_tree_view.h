#pragma once
// The folder tree pane: the file-system roots (or the content of one root
// folder) as a tree whose folders are filled when first opened, with the
// archive files the archive plug-ins know as leaves. Choosing an item with
// the mouse, Enter or Space lists it in the thumbnail list.

#include <cstdint>
#include <functional>
#include <string>

#include <wx/menu.h>
#include <wx/treectrl.h>

#include "browse/extension_set.h"
#include "browse/file_walker.h"
#include "browse/windows/pane_callbacks.h"

class CImageListView;

// What a tree item stands for; the values are the items' data.
enum class TreeItemKind : int32_t { kPlaceholder = 0, kDrive = 1, kFolder = 2, kArchive = 3 };

// Icon indexes of the tree's image list.
constexpr int32_t kTreeIconCount = 8;
constexpr int32_t kTreeIconFolder = 4;
constexpr int32_t kTreeIconFolderOpen = 5;
constexpr int32_t kTreeIconArchive = 6;
constexpr int32_t kTreeIconArchiveOpen = 7;

class CFolderTreeView : public wxTreeCtrl {
public:
    explicit CFolderTreeView(wxWindow* parent);
    ~CFolderTreeView() override;

    void SetNotify(PaneNotifyFn notify) { notify_ = std::move(notify); }
    // The list pane that OpenItem fills.
    void SetListPane(CImageListView* list) { list_ = list; }
    void SetMenuShower(std::function<void(wxMenu&, const wxPoint&)> shower) { menuShower_ = std::move(shower); }

    // Before the first fill only: an existing folder becomes the top level
    // instead of the roots; null or a missing folder keeps the roots.
    void SetRootFolder(const char* path);
    // Icon resource ids by index 0 to 7, kept for the frame; the pictures
    // come from the toolkit's art for each index.
    void SetIconId(int32_t index, int32_t iconId);
    // First showing: image list and fill.
    void InitialUpdate();

    std::string GetSelectedPath() const;
    std::string GetItemPath(const wxTreeItemId& item) const;
    TreeItemKind KindOf(const wxTreeItemId& item) const;

    void FillTree();
    void ExpandItem(const wxTreeItemId& item);
    void EnumerateFolder(const wxTreeItemId& parent);
    wxTreeItemId InsertFolderItem(const wxTreeItemId& parent, const std::string& text, int32_t image,
                                  int32_t selectedImage, TreeItemKind kind, const std::string& rootPath = {});
    void AddPlaceholder(const wxTreeItemId& item);
    void OpenItem(const wxTreeItemId& item);
    void BuildImageList();

    // The file patterns of the loaded archive plug-ins.
    CExtensionSet& ArchiveExtensions() { return archives_; }
    CFileWalker& Walker() { return walker_; }
    wxMenu& ContextMenu() { return menu_; }
    void EnableMenuCommand(int32_t id, bool enable);
    void SetMenuText(int32_t id, const std::string& text);

    // Enter, Space and Tab; true when taken.
    bool OnTreeKey(int32_t keyCode);
    // A right click at a client point: selects and opens the item there,
    // notifies the frame and shows the menu.
    void OnRightClick(const wxPoint& client);
    // A context-menu command of id: 2 refills first; every one is passed on.
    void OnMenuCommand(int32_t id);

private:
    void Notify(uint32_t code);
    void OnSelChanged(wxTreeEvent& event);

    CExtensionSet archives_;
    CFileWalker walker_;
    wxMenu menu_;
    int32_t iconIds_[kTreeIconCount] = {};
    bool initialised_ = false;
    bool mouseSelecting_ = false;
    // A click on the item already selected changes no selection; it opens
    // that item again when the release has opened nothing.
    bool clickOnSelection_ = false;
    int32_t opens_ = 0;
    int32_t opensAtClick_ = 0;
    std::string rootFolder_;
    CImageListView* list_ = nullptr;
    PaneNotifyFn notify_;
    std::function<void(wxMenu&, const wxPoint&)> menuShower_;
};
