/*
 * Builds the folder tree's top level from mount-table text and the home folder. ReadRootFolders
 * reads at most 1 MiB of /proc/self/mounts plus $HOME and hands both to ParseRootFolders.
 * ParseRootFolders adds "/" and the home folder first, then each mount whose unescaped mount point
 * lies under /media/, /run/media/ or /mnt/. AddRoot trims trailing slashes and drops repeated
 * paths. RootKindOf picks each mount's kind from its file-system type first and from its location
 * second.
 */
#include "browse/root_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMediaFolders[] = {"/media/", "/run/media/"};
constexpr const char* kMountFolder = "/mnt/";
constexpr const char* kOpticalTypes[] = {"iso9660", "udf"};
constexpr const char* kNetworkTypes[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p"};
// A mount table larger than this is not read further.
constexpr std::streamsize kMountTableMaxBytes = 1 << 20;

// Searching backwards from position 0 can match only at the very start.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Undoes the mount table's octal escapes ("\040" for a blank).
std::string Unescape(const std::string& field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape needs a backslash followed by three octal digits, and the size check makes
        // sure all three exist. For example, "\040" becomes (0<<6)|(4<<3)|0 = 32, a blank. Any
        // other backslash is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3])) {
            text += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

void AddRoot(std::vector<RootFolder>* roots, std::string path, RootKind kind) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Empty or relative paths, such as a relative HOME, are not added.
    if (path.empty() || path[0] != '/') return;
    // Paths are compared after trimming, so a home of "/" or a mount listed twice is kept once,
    // with the first kind.
    for (const RootFolder& root : *roots) {
        if (root.path == path) return;
    }
    roots->push_back({std::move(path), kind});
}

bool IsListedMountPoint(const std::string& mountPoint) {
    for (const char* folder : kMediaFolders) {
        if (StartsWith(mountPoint, folder)) return true;
    }
    // Each prefix ends in "/", so "/mnt" or "/media" mounted itself is not listed, only mounts
    // below it.
    return StartsWith(mountPoint, kMountFolder);
}

}  // namespace

RootKind RootKindOf(const std::string& mountPoint, const std::string& fileSystemType) {
    // The type is checked before the location, so an optical disc or network share under /media is
    // kOptical or kOther rather than kRemovable.
    for (const char* type : kOpticalTypes) {
        if (fileSystemType == type) return RootKind::kOptical;
    }
    for (const char* type : kNetworkTypes) {
        if (fileSystemType == type) return RootKind::kOther;
    }
    for (const char* folder : kMediaFolders) {
        if (StartsWith(mountPoint, folder)) return RootKind::kRemovable;
    }
    return RootKind::kFixed;
}

std::vector<RootFolder> ParseRootFolders(const std::string& mountTable, const std::string& homeFolder) {
    std::vector<RootFolder> roots;
    AddRoot(&roots, "/", RootKind::kFixed);
    if (!homeFolder.empty()) AddRoot(&roots, homeFolder, RootKind::kFixed);
    std::istringstream lines(mountTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        // Lines with fewer than three fields are skipped.
        if (!(fields >> device >> mountPoint >> type)) continue;
        mountPoint = Unescape(mountPoint);
        if (!IsListedMountPoint(mountPoint)) continue;
        AddRoot(&roots, mountPoint, RootKindOf(mountPoint, type));
    }
    return roots;
}

std::vector<RootFolder> ReadRootFolders() {
    std::string table;
    std::ifstream file("/proc/self/mounts");
    if (file) {
        // The buffer is cut to the bytes actually read. A longer table is truncated, and its last
        // line may then be parsed as a partial line.
        std::string buffer(static_cast<size_t>(kMountTableMaxBytes), '\0');
        file.read(buffer.data(), kMountTableMaxBytes);
        buffer.resize(static_cast<size_t>(file.gcount()));
        table = std::move(buffer);
    }
    const char* home = std::getenv("HOME");
    // When HOME is unset, only "/" and the mounts are listed.
    return ParseRootFolders(table, home != nullptr ? home : "");
}
