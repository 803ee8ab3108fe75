#pragma once
// What the thumbnail list pane holds apart from its window: the items of
// the listed folder or archive, the current and last paths, the sort order
// and the extension set of the files it knows. FillList reads the filters
// from ThumbnailSettings at every fill.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "browse/extension_set.h"
#include "browse/thumbnail_item.h"

// Marks a path as an archive to list: the folder tree appends it.
constexpr char kArchivePathMark = '*';

// Reads an archive's member list as the archive plug-ins deliver it (the
// records ReadArchiveListing takes); false when no plug-in lists it.
using ArchiveLister = std::function<bool(const std::string& archivePath, std::vector<uint8_t>* listing)>;

// Where an item's image is read from: a plain file's path, or the archive
// with the member to take out of it.
struct ItemSource {
    std::string path;
    const ThumbnailItem* member = nullptr;
};

class ThumbnailListModel {
public:
    // Rebuilds the items. path (null: the last path again) is a folder, or
    // an archive when it ends in kArchivePathMark and an archive lister is
    // set. A folder or archive that cannot be read gives an empty list.
    void FillList(const char* path);

    CExtensionSet& Extensions() { return extensions_; }
    void SetArchiveLister(ArchiveLister lister) { archiveLister_ = std::move(lister); }

    const std::vector<ThumbnailItem>& Items() const { return items_; }
    std::vector<ThumbnailItem>& Items() { return items_; }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool HasItems() const { return hasItems_; }
    bool ArchiveMode() const { return archiveMode_; }
    const std::string& CurrentPath() const { return currentPath_; }
    const std::string& LastPath() const { return lastPath_; }
    // The frame forgets the last path when the folder tree is refreshed.
    void ClearLastPath() { lastPath_.clear(); }

    bool SortByName() const { return sortByName_; }
    void SetSortByName(bool byName) { sortByName_ = byName; }
    void SortItems();

    // The current path followed by the item's name; "" for an index out of
    // range (-1 among them).
    std::string GetItemPath(int32_t index) const;
    // The path the document takes for an opened item: the item's path, or
    // for an archive member the archive's folder and the member's base name.
    std::string DocumentPath(int32_t index) const;
    // Where to read the item's image; false for an index out of range or a
    // path that still carries the archive mark.
    bool GetItemSource(int32_t index, ItemSource* source) const;

private:
    CExtensionSet extensions_;
    ArchiveLister archiveLister_;
    std::vector<ThumbnailItem> items_;
    std::string currentPath_;
    std::string lastPath_;
    bool sortByName_ = true;
    bool archiveMode_ = false;
    bool hasItems_ = false;
};
