// Times the thumbnail build step of the list over a folder of JPEG files
// for a 64 x 64 box: cold (decoding every file and writing its cache file)
// and warm (reusing the cache files). Without a folder it writes 200
// 12-megapixel JPEG files (quality 90, chroma halved both ways) of the
// synthetic photo into a temporary folder, whose path it prints so that
// other tools can be timed on the same files.
//
//   thumbnail_bench [folder] [count]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/synthetic_photo.h"
#include "browse/thumbnail_build.h"
#include "browse/thumbnail_cache.h"
#include "browse/thumbnail_settings.h"
#include "codecs/jpeg_codec.h"
#include "imagelib/work_buffer.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kDefaultCount = 200;
constexpr int32_t kBox = 64;
constexpr int32_t kPhotoQuality = 90;

std::string MakePhotoFolder(int32_t count) {
    std::string pattern = (fs::temp_directory_path() / "yem_thumbs_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    DibPtr photo = MakeSyntheticPhoto();
    const std::string first = pattern + "/photo000.jpg";
    if (!photo || JpegSave(first.c_str(), photo.get(), kPhotoQuality, 0, 0, 1, 0) != 1) return {};
    // Every file holds the same picture; each is still decoded on its own.
    for (int32_t i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/photo%03d.jpg", i);
        fs::copy_file(first, pattern + name, fs::copy_options::overwrite_existing);
    }
    return pattern;
}

// One pass of the build step over files; returns milliseconds, or -1 when
// a thumbnail could not be made.
double Pass(const std::string& root, const std::string& folder, const std::vector<std::string>& names) {
    ThumbnailCacheFill fill = BeginCacheFill(root, folder);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names) {
        const ItemSource source{folder + "/" + name, nullptr};
        DibPtr thumbnail(BuildThumbnail(fill, source, name, kBox, kBox));
        if (!thumbnail) return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* name, double ms, size_t count) {
    if (ms < 0) {
        std::printf("%-6s FAILED\n", name);
        return;
    }
    const double perImage = ms / static_cast<double>(count);
    std::printf("%-6s %8.1f ms for %zu images: %7.3f ms per image, %8.1f images per second\n", name, ms, count,
                perImage, 1000.0 / perImage);
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t count = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultCount;
    const std::string folder = argc > 1 ? std::string(argv[1]) : MakePhotoFolder(count);
    if (folder.empty() || WorkBufferAlloc() == nullptr) {
        std::printf("cannot prepare the photos\n");
        return 1;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".jpg" || extension == ".JPG")) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::printf("photos: %s (%zu files)\n", folder.c_str(), names.size());

    ThumbnailSettings& settings = GetThumbnailSettings();
    settings.thumbnailWidth = settings.thumbnailHeight = kBox;
    std::string cache = (fs::temp_directory_path() / "yem_thumb_cache_XXXXXX").string();
    if (::mkdtemp(cache.data()) == nullptr || !CreateCacheRoot(cache + "/YEMCACHE")) return 1;
    const std::string root = cache + "/YEMCACHE";

    Report("cold", Pass(root, folder, names), names.size());
    Report("warm", Pass(root, folder, names), names.size());
    fs::remove_all(cache);
    WorkBufferFree();
    return 0;
}
