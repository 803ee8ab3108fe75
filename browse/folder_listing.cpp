/*
 * Collects the thumbnail list's items from one folder in readdir order, stopping once maxItems
 * have been gathered. Each name is checked cheaply against the wildcard pattern before any stat
 * call. It is then stat'ed and passed with its size and modification seconds to
 * PassesThumbnailFilter. Only then is an item built, with the modification time stored as
 * file-time ticks.
 */
#include "browse/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include "browse/wildcard_match.h"

namespace {

constexpr int64_t kNanosecondsPerTick = 100;

}  // namespace

int64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
    // Whole seconds are shifted to the 1601 epoch and scaled to ticks, and nanoseconds are cut to
    // 100-ns units. For example, seconds 0 and nanoseconds 550 give 116444736000000000 + 5; the
    // last 50 ns are dropped.
    return (seconds + kFileTimeEpochOffset) * kFileTimeTicksPerSecond + nanoseconds / kNanosecondsPerTick;
}

std::vector<ThumbnailItem> ListFolderItems(const std::string& folder, const char* pattern,
                                           const ThumbnailFilter& filter, const CExtensionSet& extensions,
                                           size_t maxItems) {
    std::vector<ThumbnailItem> items;
    DIR* handle = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (handle == nullptr) return items;
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    // A single path string is reused: each entry is cut back to this length and then gets the next
    // name appended.
    const size_t folderLength = path.size();
    while (const dirent* found = ::readdir(handle)) {
        // The limit is checked before each entry, so at most maxItems items are returned; maxItems
        // 0 gives an empty list.
        if (items.size() >= maxItems) break;
        if (found->d_name[0] == '.') continue;
        if (!MatchesWildcard(found->d_name, pattern)) continue;
        path.resize(folderLength);
        path += found->d_name;
        struct stat status {};
        // stat follows a link: a link to a regular file is listed as one.
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        // A negative size is taken as 0 before the conversion to unsigned.
        const uint64_t size = status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
        if (!PassesThumbnailFilter(filter, extensions, found->d_name, size, status.st_mtim.tv_sec)) continue;
        ThumbnailItem item;
        item.fileTime = FileTimeFromUnix(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
        item.name = found->d_name;
        items.push_back(std::move(item));
    }
    ::closedir(handle);
    return items;
}
