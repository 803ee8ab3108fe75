#include "app/open_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "codecs/image_probe.h"
#include "imagelib/packed_dib.h"
#include "imagelib/regular_file.h"

std::string DescribeOpenFailure(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return name + ": cannot open (" + std::strerror(EISDIR) + ")";
    }
    errno = 0;
    std::FILE* file = OpenRegularFile(path.c_str());
    if (file == nullptr) return name + ": cannot open (" + std::strerror(errno != 0 ? errno : ENOENT) + ")";
    std::fclose(file);
    int64_t width = 0;
    int64_t height = 0;
    if (ProbeImageSize(path.c_str(), &width, &height) && (width > kDibMaxSide || height > kDibMaxSide)) {
        return name + ": larger than " + std::to_string(kDibMaxSide) + " pixels (" + std::to_string(width) +
               " x " + std::to_string(height) + ")";
    }
    return name + ": not an image this program reads";
}
