/*
 * Builds the one-line reason by testing causes in a fixed order: a directory, a file that will not
 * open, a header size above kDibMaxSide, then the caller's loadError, and finally an unreadable
 * format. Each test looks at the path as it is now, not as it was when the read failed.
 */
#include "app/open_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "codecs/image_probe.h"
#include "imagelib/packed_dib.h"
#include "imagelib/regular_file.h"

namespace {

std::string SizeText(int64_t width, int64_t height) {
    return "(" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

}  // namespace

std::string DescribeOpenFailure(const std::filesystem::path& path, int loadError) {
    const std::string name = path.string();
    std::error_code error;
    // Passing error makes a missing path read as "not a directory" instead of throwing.
    if (std::filesystem::is_directory(path, error)) {
        return name + ": cannot open (" + std::strerror(EISDIR) + ")";
    }
    errno = 0;
    std::FILE* file = OpenRegularFile(path.c_str());
    if (file == nullptr) {
        // A failed open that leaves errno at 0 falls back to ENOENT, so strerror gets a real
        // reason.
        const int reason = errno != 0 ? errno : ENOENT;
        // OpenRegularFile refuses a FIFO or a device with EINVAL once it is open.
        const bool special = std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error);
        if (special) return name + ": not a regular file";
        return name + ": cannot open (" + std::strerror(reason) + ")";
    }
    std::fclose(file);
    int64_t width = 0;
    int64_t height = 0;
    const bool sized = ProbeImageSize(path.c_str(), &width, &height);
    // Only a header that reports a size is compared, and a side of exactly kDibMaxSide passes.
    if (sized && (width > kDibMaxSide || height > kDibMaxSide)) {
        return name + ": larger than " + std::to_string(kDibMaxSide) + " pixels " + SizeText(width, height);
    }
    if (loadError == ENOMEM) return name + ": out of memory" + (sized ? " " + SizeText(width, height) : "");
    return name + ": not an image this program reads";
}
