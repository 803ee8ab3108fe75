/*
 * Walks a folder tree depth-first without recursion. It keeps one directory handle per level and
 * one shared path buffer, and pathLengths_ holds the buffer's length for the folder at each level,
 * so each step cuts the buffer back and appends one name. NextEntry opens a level lazily and
 * yields its next usable entry. Walk acts on that entry and raises depth_ to enter folders, and
 * FinishLevel closes a level and lowers depth_.
 */
#include "browse/file_walker.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kFolderSeparator = '/';

bool IsDotName(const char* name) { return name[0] == '.'; }

}  // namespace

CFileWalker::~CFileWalker() { CloseLevels(); }

void CFileWalker::CloseLevels() {
    // Covers every slot, so the handles an aborted walk left open are closed by the next Walk or
    // by the destructor.
    for (int32_t level = 0; level <= kWalkMaxLevels; ++level) {
        if (handles_[level] != nullptr) ::closedir(handles_[level]);
        handles_[level] = nullptr;
        opened_[level] = false;
    }
}

void CFileWalker::Remove(const std::string& path, bool isFolder) {
    if (hooks_.removeEntry) {
        hooks_.removeEntry(path, isFolder);
    } else if (isFolder) {
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

// Closes the current level; a delete walk removes its folder, which by now
// holds nothing it could delete. Then goes up one level.
void CFileWalker::FinishLevel(uint32_t flags) {
    if (handles_[depth_] != nullptr) ::closedir(handles_[depth_]);
    handles_[depth_] = nullptr;
    opened_[depth_] = false;
    path_.resize(pathLengths_[depth_]);
    // At level 0 this is the start folder itself; an empty path_, a walk from "/", is never
    // removed. The depth falling below 0 ends Walk's loop.
    if ((flags & kWalkDelete) != 0 && !path_.empty()) Remove(path_, true);
    --depth_;
}

bool CFileWalker::NextEntry(Entry* entry) {
    if (!opened_[depth_]) {
        path_.resize(pathLengths_[depth_]);
        // The root is held as an empty path so that appending gives "/name" rather than "//name".
        handles_[depth_] = ::opendir(path_.empty() ? "/" : path_.c_str());
        opened_[depth_] = true;
    }
    DIR* handle = handles_[depth_];
    // A folder that cannot be opened reads as empty; its level is still finished, and in a delete
    // walk it is still handed to Remove.
    if (handle == nullptr) return false;
    while (const dirent* found = ::readdir(handle)) {
        // This also skips "." and "..".
        if (IsDotName(found->d_name)) continue;
        path_.resize(pathLengths_[depth_]);
        if (path_.size() + 1 + std::char_traits<char>::length(found->d_name) >= kWalkMaxPathBytes) continue;
        path_ += kFolderSeparator;
        path_ += found->d_name;
        struct stat status {};
        // lstat: a link is reported as itself, never as what it points to.
        if (::lstat(path_.c_str(), &status) != 0) continue;
        entry->isFolder = S_ISDIR(status.st_mode);
        entry->isSpecial = !entry->isFolder && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode);
        if (entry->isFolder && hasExcluded_ && ::strcasecmp(path_.c_str(), excluded_.c_str()) == 0) continue;
        entry->path = path_;
        // Sets where the next level starts if this folder is entered: from "/tmp/c" (length 6),
        // entry "a" makes pathLengths_[1] = 8.
        if (depth_ < kWalkMaxLevels) pathLengths_[depth_ + 1] = path_.size();
        return true;
    }
    return false;
}

bool CFileWalker::Walk(const char* startFolder, const char* excludedFolder, const WalkFileCallback& callback,
                       uint32_t flags) {
    CloseLevels();
    depth_ = 0;
    // No start folder walks nothing; only an explicit "/" walks from the top.
    if (startFolder == nullptr || *startFolder == '\0') {
        if (hooks_.showDone) hooks_.showDone(true);
        return true;
    }
    path_ = startFolder;
    while (path_.size() > 1 && path_.back() == kFolderSeparator) path_.pop_back();
    // Trailing slashes go: "/tmp/c/" becomes "/tmp/c", and "/" becomes empty, the root's form in
    // NextEntry.
    if (path_ == "/") path_.clear();
    pathLengths_[0] = path_.size();
    hasExcluded_ = excludedFolder != nullptr;
    excluded_ = hasExcluded_ ? excludedFolder : "";

    struct stat startStatus {};
    if (!path_.empty() && ::lstat(path_.c_str(), &startStatus) == 0 && S_ISLNK(startStatus.st_mode)) {
        // A start folder that is a link is not walked through: a delete
        // walk removes the link alone, any other walk reads nothing.
        if ((flags & kWalkDelete) != 0 && !callback) Remove(path_, false);
        if (hooks_.showDone) hooks_.showDone(true);
        return true;
    }

    while (depth_ >= 0) {
        Entry entry;
        if (!NextEntry(&entry)) {
            FinishLevel(flags);
            continue;
        }
        if ((flags & kWalkShowPath) != 0 && hooks_.showPath) hooks_.showPath(entry.path);
        if (!callback) {
            if (!entry.isSpecial) {
                struct stat status {};
                // In pre-order a folder gets write permission back before its entries are visited,
                // and removing a name from a folder needs write permission on that folder.
                if (::lstat(entry.path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode) &&
                    (status.st_mode & S_IWUSR) == 0) {
                    ::chmod(entry.path.c_str(), (status.st_mode & 07777) | S_IWUSR);
                }
                if ((flags & kWalkDelete) != 0 && !entry.isFolder) Remove(entry.path, false);
            }
        } else if (!entry.isFolder) {
            callback(entry.path);
        }
        // NextEntry already set pathLengths_ for the new level, which opens on the next NextEntry
        // call. A folder at the deepest level is not entered, and a delete walk leaves it in
        // place.
        if (entry.isFolder && (flags & kWalkRecurse) != 0 && depth_ < kWalkMaxLevels) {
            ++depth_;
            opened_[depth_] = false;
            handles_[depth_] = nullptr;
        }
        // Checked after each entry; on abort the open handles stay until CloseLevels runs.
        if ((flags & kWalkAbortable) != 0 && hooks_.abortKeyDown && hooks_.abortKeyDown()) {
            if (hooks_.showDone) hooks_.showDone(false);
            return false;
        }
    }
    if (hooks_.showDone) hooks_.showDone(true);
    return true;
}
