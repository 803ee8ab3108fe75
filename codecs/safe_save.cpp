#include "codecs/safe_save.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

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

}  // namespace

bool SafeSaveFile(const char* path, SafeSaveWriter writer, void* context) {
    if (path == nullptr || *path == '\0' || writer == nullptr) return false;
    std::string temporary = TemporarySiblingTemplate(path);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    MatchTargetMode(fd, path);
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    bool ok = writer(file, context);
    ok = (std::fflush(file) == 0) && ok;
    ok = (::fsync(::fileno(file)) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), path) == 0) return true;
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
}

bool SaveToMemory(SafeSaveWriter writer, void* context, std::vector<uint8_t>* bytes) {
    bytes->clear();
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    if (stream == nullptr) return false;
    const bool written = writer(stream, context);
    const bool closed = std::fclose(stream) == 0;
    if (written && closed && buffer != nullptr) bytes->assign(buffer, buffer + size);
    std::free(buffer);
    return written && closed && !bytes->empty();
}
