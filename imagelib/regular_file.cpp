/*
 * Opens a path read-only and keeps the descriptor only when fstat on it reports a regular file. It
 * then clears O_NONBLOCK so later reads block. The stdio variant wraps that descriptor.
 */
#include "imagelib/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFileDescriptor(const char* path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // errno is chosen before close, which may change it. A failed fstat leaves status zeroed,
        // so it reports EINVAL.
        const int reason = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(descriptor);
        errno = reason;
        return -1;
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return descriptor;
}

std::FILE* OpenRegularFile(const char* path) {
    const int descriptor = OpenRegularFileDescriptor(path);
    if (descriptor < 0) return nullptr;
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr) {
        // close may overwrite errno, so the reason fdopen failed is saved and put back.
        const int reason = errno;
        ::close(descriptor);
        errno = reason;
    }
    return file;
}
