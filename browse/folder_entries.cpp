/*
 * Lists a folder's sub-folders and known archive files for the folder tree, tells whether a folder
 * has anything to expand, and builds a tree item's full path. ListTreeEntries and HasVisibleEntry
 * both open the folder directly, with an empty folder meaning "/", and both skip dot names.
 * WithSeparator supplies the single "/" that joins a folder to a name, both when ListTreeEntries
 * stats entries and when JoinTreePath builds a path.
 */
#include "browse/folder_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "browse/thumbnail_order.h"

namespace {

constexpr char kFolderSeparator = '/';

std::string WithSeparator(std::string path) {
    // A "/" is added only when missing, so "/home" and "/home/" both give "/home/", and an empty
    // path gives "/".
    if (path.empty() || path.back() != kFolderSeparator) path += kFolderSeparator;
    return path;
}

}  // namespace

std::vector<FolderEntry> ListTreeEntries(const std::string& folder, const CExtensionSet& archives) {
    std::vector<FolderEntry> entries;
    DIR* handle = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (handle == nullptr) return entries;
    const std::string prefix = WithSeparator(folder);
    while (const dirent* found = ::readdir(handle)) {
        // Skipping dot names also drops "." and "..", which stat would otherwise report as
        // folders.
        if (found->d_name[0] == '.') continue;
        struct stat status {};
        // stat follows links, so an entry that cannot be stat'ed, such as a broken link, is left
        // out.
        if (::stat((prefix + found->d_name).c_str(), &status) != 0) continue;
        if (S_ISDIR(status.st_mode)) {
            entries.push_back({found->d_name, true});
        } else if (S_ISREG(status.st_mode) && archives.Contains(found->d_name)) {
            entries.push_back({found->d_name, false});
        }
    }
    ::closedir(handle);
    // readdir returns names in no set order, so they are sorted here for the tree.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return CompareNamesNoCase(a.name, b.name) < 0; });
    return entries;
}

bool HasVisibleEntry(const std::string& folder) {
    DIR* handle = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (handle == nullptr) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(handle)) {
        // Only the name is checked and nothing is stat'ed, so an entry of any kind counts and the
        // scan stops at the first one.
        if (entry->d_name[0] != '.') {
            found = true;
            break;
        }
    }
    ::closedir(handle);
    return found;
}

std::string JoinTreePath(const std::string& root, const std::vector<std::string>& names) {
    std::string path = WithSeparator(root);
    for (size_t i = 0; i < names.size(); ++i) {
        // Root "/media/usb" with names {"a", "b"} gives "/media/usb/a/b".
        if (i > 0) path += kFolderSeparator;
        path += names[i];
    }
    return path;
}
