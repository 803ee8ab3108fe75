#pragma once
// The top level of the folder tree: "/", the home folder, and the file
// systems mounted under the media folders and /mnt, each with the kind of
// drive it stands for (which picks its icon).

#include <cstdint>
#include <string>
#include <vector>

// Drive kinds, numbered as the tree's icon indexes.
enum class RootKind : int32_t { kRemovable = 0, kFixed = 1, kOptical = 2, kOther = 3 };

struct RootFolder {
    std::string path;  // absolute, without a trailing "/" except for "/" itself
    RootKind kind = RootKind::kFixed;
};

// Roots from the text of a mount table (one "device mountpoint type
// options ..." line per mount, blanks in names written as octal escapes
// such as \040) and the home folder (empty: none). Order: "/", home, then
// the mounts in table order; a path is listed once.
std::vector<RootFolder> ParseRootFolders(const std::string& mountTable, const std::string& homeFolder);

// The roots of this machine, from /proc/self/mounts and $HOME.
std::vector<RootFolder> ReadRootFolders();

// The kind a mount of fileSystemType at mountPoint stands for.
RootKind RootKindOf(const std::string& mountPoint, const std::string& fileSystemType);
