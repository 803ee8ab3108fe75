#include "codecs/safe_save.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int32_t kMaxLinkHops = 40;  // the kernel's own limit on a chain of links

std::string TemporarySiblingTemplate(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    return (folder.empty() ? std::string() : folder) + "/.yem-save-XXXXXX";
}

// New files get the usual permissions (0666 less the umask), as fopen gives;
// an existing target keeps its own mode.
void MatchTargetMode(int fd, const char* target) {
    struct stat existing {};
    if (::stat(target, &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// A link is saved through: the file it names (following a chain of links,
// relative ones from their own folder) is the one replaced, and the link
// stays. A dangling link names the file to make. A chain that never ends
// (a loop) or a link that cannot be read is refused with the system's reason
// (ELOOP, or readlink's), so that no link is ever replaced by a file.
bool FollowLinks(const std::string& path, std::string* target) {
    std::string current = path;
    for (int32_t hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *target = current;
            return true;
        }
        if (hop == kMaxLinkHops) break;
        std::string named(static_cast<size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), named.data(), named.size());
        if (length < 0) return false;
        if (static_cast<size_t>(length) >= named.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        named.resize(static_cast<size_t>(length));
        if (!named.empty() && named[0] != '/') {
            const size_t slash = current.rfind('/');
            if (slash != std::string::npos) named = current.substr(0, slash + 1) + named;
        }
        current = named;
    }
    errno = ELOOP;
    return false;
}

// The cached pages of the file about to be replaced are given back before
// the new body is written. They hold nothing of use once the new file takes
// the name, and pages just freed are the cheapest the kernel can hand to the
// new file: on our virtual machines a page the host has taken back costs it
// fresh work on the first write, and writing a 36 MB body into such pages
// took 100-300 ms against 10 ms into pages freed a moment before. Pages that
// are dirty or mapped by someone stay; the old file itself is not touched.
void DropCachedPages(const char* target) {
    const int fd = ::open(target, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

}  // namespace

bool SafeSaveFile(const char* requestedPath, SafeSaveWriter writer, void* context) {
    if (requestedPath == nullptr || *requestedPath == '\0' || writer == nullptr) return false;
    std::string target;
    if (!FollowLinks(requestedPath, &target)) return false;
    const char* path = target.c_str();
    // Replacing by rename needs only the folder's permission; a file the user
    // may not write is refused as a plain overwrite would refuse it.
    if (::access(path, F_OK) == 0 && ::access(path, W_OK) != 0) return false;
    std::string temporary = TemporarySiblingTemplate(path);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    MatchTargetMode(fd, path);
    DropCachedPages(path);
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The first failure's reason is the one reported. A writer that let a
    // short write pass unseen must not have its cut body replace the
    // target: the stream remembers the failure.
    bool ok = true;
    int error = 0;
    const auto check = [&ok, &error](bool done) {
        if (done || !ok) return;
        ok = false;
        error = errno;
    };
    check(writer(file, context) && std::ferror(file) == 0);
    check(std::fflush(file) == 0);
    check(::fsync(::fileno(file)) == 0);
    check(std::fclose(file) == 0);
    if (ok && ::rename(temporary.c_str(), path) == 0) return true;
    if (ok) error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

void IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

namespace {

// The write function of a stream that appends to a byte vector. A memory
// stream of the C library would grow a buffer of its own by doubling,
// clearing each new part, and hand it over as a third copy: on 36 MB that
// costs seconds on our virtual machines, where every fresh page costs.
// A failed write returns 0, never -1: the C library takes the answer as a
// count of bytes, and -1 would make it report the failed write as done (and
// copy on from past the end of the caller's data).
ssize_t AppendToBytes(void* cookie, const char* data, size_t size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(cookie);
    try {
        bytes->insert(bytes->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return 0;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

bool SaveToMemory(SafeSaveWriter writer, void* context, std::vector<uint8_t>* bytes, size_t expectedSize) {
    bytes->clear();
    try {
        bytes->reserve(expectedSize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    cookie_io_functions_t functions{};
    functions.write = AppendToBytes;
    std::FILE* stream = ::fopencookie(bytes, "w", functions);
    if (stream == nullptr) return false;
    // A write that failed before the writer's last one may have gone unseen
    // (a flush whose answer the writer ignores): the stream remembers it.
    const bool written = writer(stream, context) && std::ferror(stream) == 0;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !closed) bytes->clear();
    return written && closed && !bytes->empty();
}
