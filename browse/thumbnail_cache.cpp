/*
 * Works out where the thumbnail cache root lives, how folder and item paths map to cache names,
 * and whether a listed path may be cached; it also creates and empties the root. The root comes
 * from XDG_CACHE_HOME, then HOME or the password entry, then the current folder. IsCachingOn needs
 * the root to exist, so nothing is cached until CreateCacheRoot has run. EmptyCacheRoot deletes
 * through a walk and then calls CreateCacheRoot, so the root is back as a folder however the walk
 * ended.
 */
#include "browse/thumbnail_cache.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr char kFolderSeparator = '/';

// Null and relative paths both count as not absolute, so an unset or relative variable falls
// through to the next choice.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == kFolderSeparator; }

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A folder that can be read and holds nothing, hidden names included.
bool IsEmptyFolder(const std::string& path) {
    // A folder that cannot be opened counts as not empty, so EmptyCacheRoot then answers
    // kNotEmptied.
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return false;
    bool empty = true;
    while (const dirent* found = ::readdir(folder)) {
        if (std::strcmp(found->d_name, ".") != 0 && std::strcmp(found->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(folder);
    return empty;
}

// The path with its links, "." and ".." resolved; empty when it does not
// resolve.
std::string Resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

std::string HomeFromPasswordEntry() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Empty when the lookup fails, the user has no entry, or the entry's home folder is relative.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return IsAbsolute(found->pw_dir) ? std::string(found->pw_dir) : std::string();
}

std::string CurrentFolder() {
    std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
    return current ? std::string(current.get()) : std::string();
}

// Trailing separators are trimmed before one is added, so "/tmp/" and "/tmp" both give "/tmp/x"
// for tail "x", and "/" gives "/x".
std::string JoinRoot(std::string folder, const char* tail) {
    while (folder.size() > 1 && folder.back() == kFolderSeparator) folder.pop_back();
    if (folder != "/") folder += kFolderSeparator;
    return folder + tail;
}

}  // namespace

std::string ThumbnailCacheRootFor(const char* xdgCacheHome, const char* home, const std::string& startFolder) {
    const std::string underCache = std::string(kCacheRootParent) + kFolderSeparator + kCacheRootName;
    if (IsAbsolute(xdgCacheHome)) return JoinRoot(xdgCacheHome, underCache.c_str());
    if (IsAbsolute(home)) return JoinRoot(JoinRoot(home, ".cache"), underCache.c_str());
    return JoinRoot(startFolder, kCacheRootName);
}

std::string DefaultThumbnailCacheRoot() {
    const char* home = std::getenv("HOME");
    std::string passwordHome;
    if (!IsAbsolute(home)) {
        passwordHome = HomeFromPasswordEntry();
        home = passwordHome.empty() ? nullptr : passwordHome.c_str();
    }
    return ThumbnailCacheRootFor(std::getenv("XDG_CACHE_HOME"), home, CurrentFolder());
}

std::string CacheSubFolderName(const std::string& folderPath) {
    std::string name = folderPath;
    while (name.size() > 1 && name.back() == kFolderSeparator) name.pop_back();
    for (char& c : name) {
        // For example "/pics/trip/" becomes "`pics`trip".
        if (c == kFolderSeparator) c = kCacheNameMark;
    }
    return name;
}

std::string CacheFileName(const std::string& itemName, bool archiveMember) {
    std::string name = itemName;
    for (char& c : name) {
        // For example "a.b.jpg" gives "a`b`jpg", and the archive member "sub/x.png" gives
        // "sub`x`png".
        if (c == '.' || (archiveMember && (c == '/' || c == '\\'))) c = kCacheNameMark;
    }
    return name;
}

bool CacheFolderExists(const std::string& root) { return !root.empty() && IsFolder(root); }

bool IsCachingOn(const std::string& root, const std::string& path) {
    if (!CacheFolderExists(root) || path.empty()) return false;
    const std::string realRoot = Resolved(root);
    const std::string realPath = Resolved(path);
    if (realRoot.empty() || realPath.empty()) return false;
    // A root that resolves to "/" would contain every path, so it turns caching off for all of
    // them.
    if (realRoot == "/") return false;
    // Inside the root: the same path, or the root followed by a separator.
    if (realPath.compare(0, realRoot.size(), realRoot) != 0) return true;
    // A path that only shares the root's text, such as "/c/rootx" under the root "/c/root", lies
    // outside it; the root itself (equal sizes) lies inside.
    return realPath.size() > realRoot.size() && realPath[realRoot.size()] != kFolderSeparator;
}

bool CreateCacheRoot(const std::string& root) {
    if (root.empty()) return false;
    // Each missing level from the top down; levels that exist keep their mode.
    bool madeRoot = false;
    // Levels are the prefixes that end before each separator after the first byte: for "/a/b/c"
    // they are "/a", "/a/b", then "/a/b/c"; an existing level fails mkdir with EEXIST and is
    // passed over.
    for (size_t cut = root.find(kFolderSeparator, 1);; cut = root.find(kFolderSeparator, cut + 1)) {
        const std::string level = cut == std::string::npos ? root : root.substr(0, cut);
        const bool made = !level.empty() && ::mkdir(level.c_str(), kCacheFolderMode) == 0;
        // Any other mkdir error stops here with false, and deeper levels are not tried.
        if (!made && !level.empty() && errno != EEXIST) return false;
        if (cut == std::string::npos) {
            madeRoot = made;
            break;
        }
    }
    // A root made now gets exactly the cache's mode, whatever the umask.
    if (madeRoot) ::chmod(root.c_str(), kCacheFolderMode);
    return IsFolder(root);
}

CacheEmptying EmptyCacheRoot(const std::string& root, WalkHooks hooks) {
    if (root.empty()) return CacheEmptying::kNotEmptied;
    CFileWalker walker;
    walker.SetHooks(std::move(hooks));
    // The walk's outcome is kept, but the root is remade before it is looked at, so an aborted
    // walk still leaves a folder behind.
    const bool finished = walker.Walk(root.c_str(), nullptr, nullptr, kCacheCleanFlags);
    const bool remade = CreateCacheRoot(root);
    if (!finished) return CacheEmptying::kAborted;
    return remade && IsEmptyFolder(root) ? CacheEmptying::kEmptied : CacheEmptying::kNotEmptied;
}
