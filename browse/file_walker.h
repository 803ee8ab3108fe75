#pragma once
// A recursive folder walker that can delete what it walks; the thumbnail
// cache clean-up empties the cache folder with it. Entries come in
// pre-order (a folder before its content); names beginning with a dot are
// skipped. Symbolic links are entries in their own right: the walker never
// follows one, so a delete walk removes a link and never what it points to.

#include <dirent.h>

#include <cstdint>
#include <functional>
#include <string>

// Flags of CFileWalker::Walk.
constexpr uint32_t kWalkDelete = 0x10000000;     // delete files, remove finished folders
constexpr uint32_t kWalkShowPath = 0x20000000;   // show each entry's path in the status bar
constexpr uint32_t kWalkRecurse = 0x40000000;    // go down into sub-folders
constexpr uint32_t kWalkAbortable = 0x80000000;  // the abort key ends the walk

// Levels below the start folder and bytes of path the walker handles;
// deeper folders are not entered and longer paths are skipped.
constexpr int32_t kWalkMaxLevels = 256;
constexpr size_t kWalkMaxPathBytes = 8192;

// What the walker asks of the program around it; each may be left empty.
struct WalkHooks {
    std::function<bool()> abortKeyDown;                  // the cancel test
    std::function<void(const std::string&)> showPath;   // status pane 0
    std::function<void(bool done)> showDone;            // the closing status text
    // A delete walk's removal of one file or link, or of one finished folder
    // (isFolder); left empty, the system's unlink or rmdir. The walk goes on
    // past whatever stays: its caller judges by what is left.
    std::function<void(const std::string& path, bool isFolder)> removeEntry;
};

using WalkFileCallback = std::function<void(const std::string& path)>;

class CFileWalker {
public:
    CFileWalker() = default;
    ~CFileWalker();
    CFileWalker(const CFileWalker&) = delete;
    CFileWalker& operator=(const CFileWalker&) = delete;

    void SetHooks(WalkHooks hooks) { hooks_ = std::move(hooks); }

    // Walks the tree below startFolder. excludedFolder (a full path, compared
    // case-insensitively, or null) is neither returned nor entered. With a
    // callback, every file's full path goes to it and nothing is changed;
    // without one, each entry that is not a special file (device, socket,
    // pipe) gets owner write permission back, and with kWalkDelete files and
    // links are deleted and every finished folder, the start folder
    // included, is removed. Returns false when the abort key ended the walk.
    bool Walk(const char* startFolder, const char* excludedFolder, const WalkFileCallback& callback,
              uint32_t flags);

private:
    struct Entry {
        std::string path;
        bool isFolder = false;
        bool isSpecial = false;
    };

    bool NextEntry(Entry* entry);
    void CloseLevels();
    void FinishLevel(uint32_t flags);
    void Remove(const std::string& path, bool isFolder);

    WalkHooks hooks_;
    int32_t depth_ = 0;
    size_t pathLengths_[kWalkMaxLevels + 1] = {};
    DIR* handles_[kWalkMaxLevels + 1] = {};
    bool opened_[kWalkMaxLevels + 1] = {};
    std::string path_;
    std::string excluded_;
    bool hasExcluded_ = false;
};
