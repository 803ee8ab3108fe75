/*
 * Builds and drives the folder tree pane on a wxTreeCtrl. Each item carries a TreeNode with its
 * kind, and top-level items also carry their full path. GetItemPath rebuilds a path by walking up
 * to the nearest drive item. Drives and non-empty folders get one placeholder child so the control
 * shows an expand button, and ExpandItem swaps it for the real entries on first expansion. Mouse,
 * key and menu events end in OpenItem, which fills the list pane, and in Notify, which passes
 * codes to the frame.
 */
#include "browse/windows/folder_tree_view.h"

#include <sys/stat.h>

#include <vector>

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "browse/browse_texts.h"
#include "browse/folder_entries.h"
#include "browse/pane_codes.h"
#include "browse/root_folders.h"
#include "browse/windows/image_list_view.h"
#include "platform/abort_key.h"
#include "platform/status_messages.h"
#include "platform/text_convert.h"

namespace {

// Menu ids sit above wxID_HIGHEST to stay clear of the toolkit's ids. OnMenuCommand subtracts the
// base again.
constexpr int32_t kMenuIdBase = wxID_HIGHEST + 200;

// What an item stands for, and for a top-level item its full path.
class TreeNode : public wxTreeItemData {
public:
    // rootPath is empty for items below the top level. GetItemPath reads it only from a drive
    // item.
    TreeNode(TreeItemKind kind, std::string rootPath) : kind(kind), rootPath(std::move(rootPath)) {}
    TreeItemKind kind;
    std::string rootPath;
};

// Pictures for the icon indexes: removable, fixed, optical, other drive,
// folder, open folder, archive, open archive.
const wxArtID kTreeArt[kTreeIconCount] = {wxART_REMOVABLE, wxART_HARDDISK, wxART_CDROM,      wxART_HARDDISK,
                                          wxART_FOLDER,    wxART_FOLDER_OPEN, wxART_NORMAL_FILE, wxART_NORMAL_FILE};

// stat follows links, so a link to a folder counts as a folder. Any failure reads as not a folder.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

CFolderTreeView::CFolderTreeView(wxWindow* parent)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxWANTS_CHARS |
                     wxBORDER_SUNKEN) {
    menu_.Append(kMenuIdBase + kTreeMenuIdSlideShow, ToWx(kTreeMenuSlideShow));
    menu_.AppendSeparator();
    menu_.Append(kMenuIdBase + kTreeMenuIdBatch, ToWx(kTreeMenuBatch));
    menu_.AppendSeparator();
    menu_.Append(kMenuIdBase + kTreeMenuIdRefresh, ToWx(kTreeMenuRefresh));
    // This default shows the menu at the click point. SetMenuShower can replace it.
    menuShower_ = [this](wxMenu& menu, const wxPoint& screen) { PopupMenu(&menu, ScreenToClient(screen)); };

    WalkHooks hooks;
    hooks.abortKeyDown = [] { return IsAbortKeyDown(); };
    hooks.showPath = [](const std::string& path) { SetStatusPaneNow(FindMainStatusBar(), path); };
    hooks.showDone = [](bool done) { ShowDoneMessage(done); };
    walker_.SetHooks(std::move(hooks));

    // ExpandItem does nothing once the placeholder is gone, so later expansions keep the items
    // already loaded.
    Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) { ExpandItem(event.GetItem()); });
    Bind(wxEVT_TREE_SEL_CHANGED, &CFolderTreeView::OnSelChanged, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        // The click's facts are recorded before the control reacts: whether it hit the item
        // already selected, and how many opens had happened by then.
        mouseSelecting_ = true;
        int flags = 0;
        const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
        clickOnSelection_ = hit.IsOk() && (flags & wxTREE_HITTEST_ONITEM) != 0 && hit == GetSelection();
        opensAtClick_ = opens_;
        event.Skip();
    });
    // The control may select on button release: forget the click only
    // after it has handled the release.
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        // This runs after the control has handled the release and any selection it made. The
        // selected item is opened again only if no open happened since the press, that is when
        // opens_ is unchanged.
        CallAfter([this] {
            mouseSelecting_ = false;
            const wxTreeItemId selected = GetSelection();
            if (clickOnSelection_ && opens_ == opensAtClick_ && selected.IsOk()) OpenItem(selected);
            clickOnSelection_ = false;
        });
    });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { OnRightClick(event.GetPosition()); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // Any key ends mouse selection, so selection changes made with the arrow keys do not open
        // items.
        mouseSelecting_ = false;
        if (!OnTreeKey(event.GetKeyCode())) event.Skip();
    });
    // The keys taken above never reach the control as characters either.
    Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        const int keyCode = event.GetKeyCode();
        if (keyCode != WXK_TAB && keyCode != WXK_RETURN && keyCode != WXK_SPACE) event.Skip();
    });
    // The bound range runs from the base up to the refresh id. OnMenuCommand still rejects ids
    // outside the known range.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnMenuCommand(event.GetId() - kMenuIdBase); }, kMenuIdBase,
         kMenuIdBase + kTreeMenuIdRefresh);
    // The first fill is deferred past construction, so SetRootFolder and the other setters called
    // right after the constructor take effect first.
    CallAfter([this] { InitialUpdate(); });
}

CFolderTreeView::~CFolderTreeView() = default;

void CFolderTreeView::SetRootFolder(const char* path) {
    rootFolder_.clear();
    // rootFolder_ is cleared first, so a rejected path, or any call after the first fill, leaves
    // it empty.
    if (initialised_ || path == nullptr || !IsFolder(path)) return;
    rootFolder_ = path;
    // The path is non-empty here because IsFolder accepted it, so back() is valid. The stored
    // folder always ends in '/'.
    if (rootFolder_.back() != '/') rootFolder_ += '/';
}

void CFolderTreeView::SetIconId(int32_t index, int32_t iconId) {
    if (index >= 0 && index < kTreeIconCount) iconIds_[index] = iconId;
}

void CFolderTreeView::InitialUpdate() {
    if (initialised_) return;
    initialised_ = true;
    BuildImageList();
    FillTree();
}

void CFolderTreeView::BuildImageList() {
    const wxSize size(wxSystemSettings::GetMetric(wxSYS_SMALLICON_X, this),
                      wxSystemSettings::GetMetric(wxSYS_SMALLICON_Y, this));
    // A metric that is not positive counts as unavailable, and 16 x 16 is used instead.
    const wxSize iconSize = size.x > 0 && size.y > 0 ? size : wxSize(16, 16);
    auto* images = new wxImageList(iconSize.x, iconSize.y, true, kTreeIconCount);
    for (const wxArtID& art : kTreeArt) {
        wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_OTHER, iconSize);
        // A blank bitmap keeps each image index aligned with kTreeArt when a picture is missing.
        if (!bitmap.IsOk()) bitmap = wxBitmap(iconSize.x, iconSize.y);
        images->Add(bitmap);
    }
    // AssignImageList gives the control ownership of the list.
    AssignImageList(images);
}

void CFolderTreeView::FillTree() {
    DeleteAllItems();
    // With a root folder, its content sits directly under the hidden root. For those items
    // GetItemPath falls back to rootFolder_ as the base.
    const wxTreeItemId top = AddRoot(wxString(), -1, -1, new TreeNode(TreeItemKind::kDrive, rootFolder_));
    if (!rootFolder_.empty()) {
        wxBusyCursor wait;
        EnumerateFolder(top);
        return;
    }
    for (const RootFolder& root : ReadRootFolders()) {
        // The root's kind value serves as its icon index, for both normal and selected images.
        const auto image = static_cast<int32_t>(root.kind);
        InsertFolderItem(top, root.path, image, image, TreeItemKind::kDrive, root.path);
    }
}

wxTreeItemId CFolderTreeView::InsertFolderItem(const wxTreeItemId& parent, const std::string& text, int32_t image,
                                               int32_t selectedImage, TreeItemKind kind,
                                               const std::string& rootPath) {
    // An invalid parent inserts nothing and returns an invalid id.
    if (!parent.IsOk()) return wxTreeItemId();
    const wxTreeItemId item = AppendItem(parent, PathToWx(text), image, selectedImage, new TreeNode(kind, rootPath));
    AddPlaceholder(item);
    return item;
}

TreeItemKind CFolderTreeView::KindOf(const wxTreeItemId& item) const {
    if (!item.IsOk()) return TreeItemKind::kPlaceholder;
    const auto* node = static_cast<const TreeNode*>(GetItemData(item));
    return node != nullptr ? node->kind : TreeItemKind::kPlaceholder;
}

void CFolderTreeView::AddPlaceholder(const wxTreeItemId& item) {
    const TreeItemKind kind = KindOf(item);
    // Drives always get a placeholder. Folders get one only when HasVisibleEntry finds something,
    // so empty folders show no expand button. Archives never get one.
    const bool wanted = kind == TreeItemKind::kDrive || (kind == TreeItemKind::kFolder && HasVisibleEntry(GetItemPath(item)));
    if (wanted) AppendItem(item, wxString(), 0, 0, new TreeNode(TreeItemKind::kPlaceholder, {}));
}

void CFolderTreeView::ExpandItem(const wxTreeItemId& item) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = GetFirstChild(item, cookie);
    // The placeholder is the first child only before the first expansion. After that, and for
    // items that never had one, nothing is filled again.
    if (!first.IsOk() || KindOf(first) != TreeItemKind::kPlaceholder) return;
    wxBusyCursor wait;
    // The placeholder is removed before enumerating so it does not stay among the real children.
    Delete(first);
    EnumerateFolder(item);
}

void CFolderTreeView::EnumerateFolder(const wxTreeItemId& parent) {
    const std::string folder = GetItemPath(parent);
    for (const FolderEntry& entry : ListTreeEntries(folder, archives_)) {
        if (entry.isFolder) {
            InsertFolderItem(parent, entry.name, kTreeIconFolder, kTreeIconFolderOpen, TreeItemKind::kFolder);
        } else {
            InsertFolderItem(parent, entry.name, kTreeIconArchive, kTreeIconArchiveOpen, TreeItemKind::kArchive);
        }
    }
}

std::string CFolderTreeView::GetItemPath(const wxTreeItemId& item) const {
    if (!item.IsOk()) return {};
    const wxTreeItemId top = GetRootItem();
    std::vector<std::string> names;
    wxTreeItemId at = item;
    // Names are collected from the item up to the nearest drive item or the hidden root, each one
    // inserted at the front so the list reads from the top down.
    while (at.IsOk() && at != top && KindOf(at) != TreeItemKind::kDrive) {
        names.insert(names.begin(), FromWx(GetItemText(at)));
        at = GetItemParent(at);
    }
    std::string root = rootFolder_;
    // A drive item supplies its own full path. Otherwise the walk reached the hidden root and
    // rootFolder_ is the base; that is empty when the tree shows the roots, which gives an empty
    // path.
    if (at.IsOk() && at != top) root = static_cast<const TreeNode*>(GetItemData(at))->rootPath;
    if (root.empty()) return {};
    return JoinTreePath(root, names);
}

std::string CFolderTreeView::GetSelectedPath() const {
    const wxTreeItemId item = GetFocusedItem();
    return item.IsOk() ? GetItemPath(item) : std::string();
}

void CFolderTreeView::OpenItem(const wxTreeItemId& item) {
    const TreeItemKind kind = KindOf(item);
    if (kind == TreeItemKind::kPlaceholder) return;
    // opens_ counts every open, so the release handler can tell whether a selection change already
    // opened something.
    ++opens_;
    ExpandItem(item);
    // The tree is repainted after the expansion and before the list fill.
    Update();
    std::string path = GetItemPath(item);
    // A trailing '*' marks the path as an archive for the list's fill.
    if (kind == TreeItemKind::kArchive) path += '*';
    if (list_ != nullptr) list_->FillList(path.c_str());
}

void CFolderTreeView::OnSelChanged(wxTreeEvent& event) {
    // Only the mouse opens on selection; arrow keys just move.
    if (mouseSelecting_) OpenItem(event.GetItem());
}

bool CFolderTreeView::OnTreeKey(int32_t keyCode) {
    switch (keyCode) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            OpenItem(GetFocusedItem());
            // The item is opened before the frame is told.
            Notify(kNotifyEnter);
            return true;
        case WXK_SPACE:
            OpenItem(GetFocusedItem());
            Notify(kNotifySpace);
            return true;
        case WXK_TAB:
            // Tab opens nothing and is only passed on to the frame.
            Notify(kNotifyTab);
            return true;
        default:
            return false;
    }
}

void CFolderTreeView::OnRightClick(const wxPoint& client) {
    int flags = 0;
    const wxTreeItemId item = HitTest(client, flags);
    // Clicks that hit no item still notify the frame and show the menu, without opening anything.
    if (item.IsOk() && (flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMBUTTON)) != 0) {
        // Cleared first so the selection change made by SelectItem does not also open the item
        // through OnSelChanged. OpenItem below opens it once.
        mouseSelecting_ = false;
        SetFocusedItem(item);
        SelectItem(item);
        OpenItem(item);
    }
    Notify(kNotifyMenuOpening);
    if (menuShower_) menuShower_(menu_, ClientToScreen(client));
}

void CFolderTreeView::OnMenuCommand(int32_t id) {
    if (id < kTreeMenuIdSlideShow || id > kTreeMenuIdRefresh) return;
    if (id == kTreeMenuIdRefresh) {
        // A refresh rebuilds the whole tree, so every expansion is lost.
        FillTree();
        Refresh(false);
    }
    // The command's own id is the notification code, and it is sent after the refill.
    Notify(static_cast<uint32_t>(id));
}

void CFolderTreeView::EnableMenuCommand(int32_t id, bool enable) {
    if (id >= kTreeMenuIdSlideShow && id <= kTreeMenuIdRefresh) menu_.Enable(kMenuIdBase + id, enable);
}

void CFolderTreeView::SetMenuText(int32_t id, const std::string& text) {
    if (id >= kTreeMenuIdSlideShow && id <= kTreeMenuIdRefresh) menu_.SetLabel(kMenuIdBase + id, ToWx(text));
}

void CFolderTreeView::Notify(uint32_t code) {
    if (notify_) notify_(code, this);
}
