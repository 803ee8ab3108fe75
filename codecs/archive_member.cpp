/*
 * Extracts one archive member through the plug-in extractor returned by RememberedExtractor and
 * writes it to a file. ExtractArchiveMember writes it to a path the caller names.
 * ReadArchiveMember writes it to a new temporary file, passes that file's path to a reader
 * callback and then deletes the file. Both go through ExtractToDescriptor, which has the plug-in
 * deliver the member into a memory block and then writes that block to an open descriptor.
 */
#include "codecs/archive_member.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "codecs/plugin_manager.h"

namespace {

// Mode of a file the program writes for itself.
constexpr mode_t kPrivateFileMode = 0600;

// write may accept fewer bytes than asked, so it loops until all are out; an EINTR is retried, and
// a zero or failed write reports false even after part of the data went out.
bool WriteAll(int descriptor, const uint8_t* data, size_t count) {
    while (count > 0) {
        const ssize_t written = write(descriptor, data, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

bool ExtractToDescriptor(const char* archivePath, uint32_t position, uint32_t size, int descriptor) {
    const GetFileFn getFile = RememberedExtractor();
    if (getFile == nullptr || archivePath == nullptr) return false;
    SpiMemoryBlock block{nullptr, 0};
    // The block's data is handed to the unique_ptr before the result is checked, so it is freed
    // with FreeDeleter on failure too.
    const int32_t result = getFile(archivePath, static_cast<int32_t>(position), &block, kSpiOutputToMemory, nullptr, 0);
    std::unique_ptr<void, FreeDeleter> data(block.data);
    if (result != kSpiSuccess || !data) return false;
    // The listed size, but never more than the plug-in says it gave, nor
    // more than its block really holds.
    const size_t available = std::min<size_t>(block.size, malloc_usable_size(data.get()));
    // For example, a listed size of 1000 with 800 bytes delivered writes 800 and still returns
    // true.
    const size_t count = std::min<size_t>(size, available);
    return WriteAll(descriptor, static_cast<const uint8_t*>(data.get()), count);
}

// Keeps only ASCII letters and digits, upper-cased: "p-n g" gives ".PNG", and an extension with
// none of them gives "" with no dot.
std::string TemporarySuffix(const std::string& extension) {
    std::string letters;
    for (const char c : extension) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u)) letters += static_cast<char>(std::toupper(u));
    }
    return letters.empty() ? std::string() : "." + letters;
}

}  // namespace

bool IsArchiveFolderEntry(const std::string& memberName) {
    return !memberName.empty() && (memberName.back() == '/' || memberName.back() == '\\');
}

std::string ArchiveMemberExtension(const std::string& memberName) {
    // "a.b/c" finds the dot at 1, before nameStart 4, and gives ""; "dir\\pic.jpeg" gives "jpeg";
    // "file." gives "".
    const size_t separator = memberName.find_last_of("/\\");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = memberName.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return std::string();
    return memberName.substr(dot + 1);
}

bool ExtractArchiveMember(const char* archivePath, uint32_t position, uint32_t size, const char* destinationPath) {
    if (destinationPath == nullptr) return false;
    struct stat info {};
    // lstat does not follow links, so a symbolic link at the destination counts as not regular and
    // is refused; O_NOFOLLOW on the open below keeps to the same rule. A path that does not exist
    // yet is created with mode 0600.
    if (lstat(destinationPath, &info) == 0) {
        if (!S_ISREG(info.st_mode)) return false;
        // The owner write bit is added so that the O_TRUNC open below can succeed on a read-only
        // file.
        if ((info.st_mode & S_IWUSR) == 0 && chmod(destinationPath, info.st_mode | S_IWUSR) != 0) return false;
    }
    const int descriptor = open(destinationPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0) return false;
    const bool extracted = ExtractToDescriptor(archivePath, position, size, descriptor);
    // A failed close also fails the call, because write errors can first show up at close.
    const bool closed = close(descriptor) == 0;
    return extracted && closed;
}

PackedDib* ReadArchiveMember(const char* archivePath, const ThumbnailItem& member,
                             const std::string& temporaryFolder,
                             const std::function<PackedDib*(const char* path)>& read) {
    if (archivePath == nullptr || temporaryFolder.empty() || IsArchiveFolderEntry(member.name)) return nullptr;
    // The name comes from the archive: only its extension's letters and
    // digits reach the file name, and the file is created new, exclusively.
    const std::string suffix = TemporarySuffix(ArchiveMemberExtension(member.name));
    std::string pattern = temporaryFolder + "/" + kArchiveTempPrefix + "XXXXXX" + suffix;
    // mkostemps rewrites the six X characters in place, so it needs a writable, NUL-terminated
    // buffer rather than the string itself. Its suffix length tells it that the suffix, such as
    // ".PNG", follows those X characters.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    const int descriptor = mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    const bool extracted = ExtractToDescriptor(archivePath, member.archivePosition, member.archiveSize, descriptor);
    const bool closed = close(descriptor) == 0;
    // read runs only when extraction and close both succeeded and a callable was given.
    PackedDib* image = extracted && closed && read ? read(path.data()) : nullptr;
    // The file is removed on every path once it has been created, including when read returned
    // nullptr.
    unlink(path.data());
    return image;
}
