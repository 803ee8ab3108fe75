#pragma once
// The thumbnail cache folder: where its root lives, the names of its
// sub-folders and files, whether a listing is cached at all, and creating
// and emptying the root. Nothing is cached while the root is missing; only
// the user's command creates it.

#include <cstdint>
#include <string>

#include "browse/file_walker.h"

// The root's own folder name, and where it sits under the user's cache
// folder.
constexpr char kCacheRootName[] = "YEMCACHE";
constexpr char kCacheRootParent[] = "yemkaro";
// Every "/" of a folder path and every "." of a file name becomes this.
constexpr char kCacheNameMark = '`';
// Folders made for the cache hold thumbnails of private pictures.
constexpr uint32_t kCacheFolderMode = 0700;
// The walk that empties the root: delete, show paths, recurse, abortable.
constexpr uint32_t kCacheCleanFlags = kWalkDelete | kWalkShowPath | kWalkRecurse | kWalkAbortable;

// The root for these surroundings: xdgCacheHome + "/yemkaro/YEMCACHE" when
// xdgCacheHome is an absolute path, else home + "/.cache/yemkaro/YEMCACHE"
// when home is one, else startFolder + "/YEMCACHE". Null texts count as
// unset.
std::string ThumbnailCacheRootFor(const char* xdgCacheHome, const char* home, const std::string& startFolder);
// The root for this process: XDG_CACHE_HOME, then HOME (or the password
// entry's home folder), then the current folder.
std::string DefaultThumbnailCacheRoot();

// The sub-folder name of a folder or archive path: the path without a
// trailing "/" (the root "/" stays) with every "/" turned into the mark.
std::string CacheSubFolderName(const std::string& folderPath);
// The cache file name of an item: every "." and, for an archive member,
// every "/" and "\" turned into the mark.
std::string CacheFileName(const std::string& itemName, bool archiveMember);

// True when root is an existing folder (a link to one counts).
bool CacheFolderExists(const std::string& root);
// True when the root exists and path, with its links resolved, lies neither
// in the root nor below it (compared by whole path components).
bool IsCachingOn(const std::string& root, const std::string& path);

// Creates the missing parents and the root itself, each with
// kCacheFolderMode; true when the root is a folder afterwards.
bool CreateCacheRoot(const std::string& root);
// How emptying the root went: emptied means the root is an empty folder
// afterwards; anything that stays (the system refused its removal, or the
// walk does not remove it: a special file, a name beginning with a dot)
// leaves it not emptied.
enum class CacheEmptying { kEmptied, kAborted, kNotEmptied };
// Removes everything below the root and the root itself with a delete walk
// that never follows a link (a root that is a link loses the link only),
// then makes the root again as a real folder, also after the cancel keys
// ended the walk. hooks carry the status-bar path display and the cancel
// test.
CacheEmptying EmptyCacheRoot(const std::string& root, WalkHooks hooks);
