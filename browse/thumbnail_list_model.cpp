/*
 * Fills, sorts and addresses the items of one folder or archive listing. FillList decides the mode
 * from the path, lists through the archive lister or the folder reader with the filters of the
 * moment, and then sorts. Item paths handed out later are built from currentPath_, which ends in a
 * separator for a folder and is the bare archive path for an archive.
 */
#include "browse/thumbnail_list_model.h"

#include "browse/archive_listing.h"
#include "browse/folder_listing.h"
#include "browse/thumbnail_filter.h"
#include "browse/thumbnail_order.h"
#include "browse/thumbnail_settings.h"

namespace {

constexpr char kFolderSeparator = '/';

// The part of a member name after its last "\" and its last "/".
std::string MemberBaseName(const std::string& name) {
    const size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

void ThumbnailListModel::FillList(const char* path) {
    const ThumbnailSettings& settings = GetThumbnailSettings();
    const ThumbnailFilter filter = MakeThumbnailFilter(settings);
    archiveMode_ = false;
    // A null path keeps lastPath_, so a refill lists the same place with the current settings.
    if (path != nullptr) lastPath_ = path;
    currentPath_ = lastPath_;
    // Without a lister the mark stays in the path, and the path is listed as a folder.
    if (archiveLister_ && !currentPath_.empty() && currentPath_.back() == kArchivePathMark) {
        currentPath_.pop_back();
        archiveMode_ = true;
    }
    items_.clear();
    if (!currentPath_.empty()) {
        if (archiveMode_) {
            std::vector<uint8_t> listing;
            if (archiveLister_(currentPath_, &listing)) {
                items_ = ReadArchiveListing(listing.data(), listing.size(), filter, extensions_, kThumbnailMaxItems);
            }
        } else {
            // The separator lets GetItemPath join the path and the name directly.
            if (currentPath_.back() != kFolderSeparator) currentPath_ += kFolderSeparator;
            items_ = ListFolderItems(currentPath_, settings.namePattern, filter, extensions_, kThumbnailMaxItems);
        }
    }
    items_.shrink_to_fit();
    SortItems();
    hasItems_ = !items_.empty();
}

void ThumbnailListModel::SortItems() { SortThumbnailItems(&items_, sortByName_); }

std::string ThumbnailListModel::GetItemPath(int32_t index) const {
    if (index < 0 || index >= Count()) return {};
    return currentPath_ + items_[static_cast<size_t>(index)].name;
}

std::string ThumbnailListModel::DocumentPath(int32_t index) const {
    if (index < 0 || index >= Count()) return {};
    const ThumbnailItem& item = items_[static_cast<size_t>(index)];
    if (item.archiveSize == 0) return GetItemPath(index);
    // For the archive "/pics/set.zip" and the member "sub\a.jpg" this gives "/pics/a.jpg"; an
    // archive path with no separator is used whole as the folder.
    const size_t cut = currentPath_.find_last_of(kFolderSeparator);
    const std::string folder = cut == std::string::npos ? currentPath_ : currentPath_.substr(0, cut);
    return folder + kFolderSeparator + MemberBaseName(item.name);
}

bool ThumbnailListModel::GetItemSource(int32_t index, ItemSource* source) const {
    if (index < 0 || index >= Count()) return false;
    const ThumbnailItem& item = items_[static_cast<size_t>(index)];
    if (item.archiveSize != 0) {
        source->path = currentPath_;
        // The pointer refers into the items vector, so it is only good until the items are
        // refilled or re-sorted.
        source->member = &item;
        return true;
    }
    source->path = GetItemPath(index);
    source->member = nullptr;
    // An item path that ends in the archive mark is reported as having no readable source.
    return source->path.back() != kArchivePathMark;
}
