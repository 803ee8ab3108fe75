#include "browse/thumbnail_build.h"

#include <sys/stat.h>

#include "browse/thumbnail_cache.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "imagelib/fit_copies.h"

namespace {

ThumbnailImageLoader gLoader = nullptr;

PackedDib* LoadForThumbnail(const char* path, const ThumbnailItem* member) {
    return (gLoader != nullptr ? gLoader : LoadImageFile)(path, kLoadModeThumbnail, member);
}

// True when the cache file may stand for its source without a look at the
// source's pixels.
bool CacheFileIsCurrent(const std::string& cacheFile, const ItemSource& source) {
    struct stat cached {};
    if (::stat(cacheFile.c_str(), &cached) != 0) return false;
    if (source.member != nullptr) return true;
    struct stat original {};
    if (::stat(source.path.c_str(), &original) != 0) return false;
    return cached.st_mtim.tv_sec >= original.st_mtim.tv_sec;
}

PackedDib* ReadCacheFile(const std::string& cacheFile, int32_t width, int32_t height) {
    DibPtr picture(JpegLoad(cacheFile.c_str(), 0, nullptr));
    DibInfo info{};
    if (!picture || DibGetInfo(picture.get(), &info) == 0 || info.width != width || info.height != height) {
        return nullptr;
    }
    return picture.release();
}

}  // namespace

ThumbnailCacheFill BeginCacheFill(const std::string& root, const std::string& listedPath) {
    ThumbnailCacheFill fill;
    if (listedPath.empty()) return fill;
    fill.cachingOn = IsCachingOn(root, listedPath);
    if (fill.cachingOn) fill.subFolder = root + "/" + CacheSubFolderName(listedPath);
    return fill;
}

void SetThumbnailImageLoader(ThumbnailImageLoader loader) { gLoader = loader; }

PackedDib* BuildThumbnail(ThumbnailCacheFill& cache, const ItemSource& source, const std::string& itemName,
                          int32_t width, int32_t height) {
    const std::string cacheFile =
        cache.cachingOn ? cache.subFolder + "/" + CacheFileName(itemName, source.member != nullptr) : std::string();
    if (cache.cachingOn && CacheFileIsCurrent(cacheFile, source)) {
        if (PackedDib* reused = ReadCacheFile(cacheFile, width, height)) return reused;
    }
    DibPtr image(LoadForThumbnail(source.path.c_str(), source.member));
    if (!image) return nullptr;
    const int32_t box[4] = {0, 0, width, height};
    DibPtr fitted(DibFitInto(image.get(), nullptr, box, nullptr));
    image.reset();
    if (!fitted) return nullptr;
    if (cache.cachingOn) {
        if (!cache.subFolderChecked) {
            cache.subFolderChecked = true;
            ::mkdir(cache.subFolder.c_str(), kCacheFolderMode);
        }
        JpegSave(cacheFile.c_str(), fitted.get(), kCacheFileQuality, 0, 0, 0, 0);
    }
    return fitted.release();
}
