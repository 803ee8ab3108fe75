/*
 * Produces one thumbnail by reusing a current cached JPEG of the requested size, or by loading the
 * image, fitting it into the box and, when caching is on, writing it to the cache sub-folder.
 * BeginCacheFill sets up a ThumbnailCacheFill for a listing. BuildThumbnail then updates that
 * fill, so creating the sub-folder is tried at most once per fill. Cache files are reached through
 * a descriptor for the sub-folder, using openat with O_NOFOLLOW so links inside it are not
 * followed. FailedThumbnails separately remembers sources that failed, keyed by path and archive
 * member and stamped with size and modification time.
 */
#include "browse/thumbnail_build.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "browse/thumbnail_cache.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "imagelib/fit_copies.h"

namespace {

// A cache file is a small JPEG; anything larger is not one of ours.
constexpr int64_t kCacheFileMaxBytes = int64_t{4} << 20;
constexpr char kCacheTemporaryMark[] = ".new";
constexpr mode_t kCacheFileMode = 0600;
constexpr size_t kFailedThumbnailsKept = 4096;

// When this is null, LoadImageFile is used.
ThumbnailImageLoader gLoader = nullptr;

PackedDib* LoadForThumbnail(const char* path, const ThumbnailItem* member) {
    return (gLoader != nullptr ? gLoader : LoadImageFile)(path, kLoadModeThumbnail, member);
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int value = -1) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) ::close(value_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Assigning closes any descriptor already held, so a reopen does not leak the old one.
    Descriptor& operator=(int value) {
        if (value_ >= 0) ::close(value_);
        value_ = value;
        return *this;
    }
    int Get() const { return value_; }
    // The caller takes ownership, and the destructor then closes nothing.
    int Release() {
        const int value = value_;
        value_ = -1;
        return value;
    }

private:
    int value_;
};

// The root (which may itself be a link, as the user set it up), then the
// listing's sub-folder inside it, which must be a real folder of ours.
int OpenCacheSubFolder(const ThumbnailCacheFill& cache) {
    // If the open fails or the sub-folder is not a real folder owned by the effective user, -1 is
    // returned and the descriptors close as they go out of scope.
    const Descriptor root(::open(cache.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0) return -1;
    Descriptor sub(::openat(root.Get(), cache.subFolderName.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (sub.Get() < 0 || ::fstat(sub.Get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return -1;
    }
    return sub.Release();
}

void MakeCacheSubFolder(const ThumbnailCacheFill& cache) {
    const Descriptor root(::open(cache.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Any mkdirat error is ignored; the caller finds out whether it worked by opening the
    // sub-folder again.
    if (root.Get() >= 0) ::mkdirat(root.Get(), cache.subFolderName.c_str(), kCacheFolderMode);
}

// True when the cache file, a regular file and no link, may stand for its
// source without a look at the source's pixels.
bool CacheFileIsCurrent(int subFolder, const std::string& cacheName, const ItemSource& source) {
    struct stat cached {};
    if (::fstatat(subFolder, cacheName.c_str(), &cached, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(cached.st_mode)) {
        return false;
    }
    // For an archive member, any regular cache file counts as current. Otherwise the cache's
    // modification seconds must not be earlier than the source's, and a source that cannot be
    // stat'ed makes the cache not current.
    if (source.member != nullptr) return true;
    struct stat original {};
    if (::stat(source.path.c_str(), &original) != 0) return false;
    return cached.st_mtim.tv_sec >= original.st_mtim.tv_sec;
}

PackedDib* ReadCacheFile(int subFolder, const std::string& cacheName, int32_t width, int32_t height) {
    const Descriptor file(
        ::openat(subFolder, cacheName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size <= 0 || status.st_size > kCacheFileMaxBytes) {
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
    size_t done = 0;
    // Reads repeat after short reads, and end of file or an error before the full size gives
    // nullptr.
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got <= 0) return nullptr;
        done += static_cast<size_t>(got);
    }
    DibPtr picture(JpegLoadMemory(bytes.data(), bytes.size(), nullptr));
    DibInfo info{};
    // The picture must match the requested size exactly, so a change of thumbnail size rebuilds
    // it.
    if (!picture || DibGetInfo(picture.get(), &info) == 0 || info.width != width || info.height != height) {
        return nullptr;
    }
    return picture.release();
}

// Writes the bytes under a temporary name and renames them over the cache
// name, which replaces a link there instead of writing where it points.
void WriteCacheFile(int subFolder, const std::string& cacheName, const std::vector<uint8_t>& bytes) {
    // For "a.jpg" the temporary name is ".a.jpg.new". A stale one is removed first so the O_EXCL
    // create can succeed.
    const std::string temporary = "." + cacheName + kCacheTemporaryMark;
    ::unlinkat(subFolder, temporary.c_str(), 0);
    Descriptor file(::openat(subFolder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             kCacheFileMode));
    if (file.Get() < 0) return;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (put <= 0) break;
        done += static_cast<size_t>(put);
    }
    // The file is closed before the rename, and a close error counts as a failed write.
    const bool closed = ::close(file.Release()) == 0;
    // A short write, a close error or a failed rename removes the temporary file and leaves any
    // older cache file in place.
    if (done != bytes.size() || !closed || ::renameat(subFolder, temporary.c_str(), subFolder, cacheName.c_str()) != 0) {
        ::unlinkat(subFolder, temporary.c_str(), 0);
    }
}

}  // namespace

ThumbnailCacheFill BeginCacheFill(const std::string& root, const std::string& listedPath) {
    ThumbnailCacheFill fill;
    // An empty listed path leaves caching off.
    if (listedPath.empty()) return fill;
    fill.cachingOn = IsCachingOn(root, listedPath);
    if (fill.cachingOn) {
        fill.root = root;
        fill.subFolderName = CacheSubFolderName(listedPath);
        fill.subFolder = root + "/" + fill.subFolderName;
    }
    return fill;
}

void SetThumbnailImageLoader(ThumbnailImageLoader loader) { gLoader = loader; }

PackedDib* BuildThumbnail(ThumbnailCacheFill& cache, const ItemSource& source, const std::string& itemName,
                          int32_t width, int32_t height) {
    const std::string cacheName = cache.cachingOn ? CacheFileName(itemName, source.member != nullptr) : std::string();
    Descriptor subFolder(cache.cachingOn ? OpenCacheSubFolder(cache) : -1);
    // The cache is used only if it is current, readable and the right size; anything else falls
    // through to a full load.
    if (subFolder.Get() >= 0 && CacheFileIsCurrent(subFolder.Get(), cacheName, source)) {
        if (PackedDib* reused = ReadCacheFile(subFolder.Get(), cacheName, width, height)) return reused;
    }
    DibPtr image(LoadForThumbnail(source.path.c_str(), source.member));
    if (!image) return nullptr;
    const int32_t box[4] = {0, 0, width, height};
    DibPtr fitted(DibFitInto(image.get(), nullptr, box, nullptr));
    // The full-size image is released as soon as the fitted copy exists.
    image.reset();
    if (!fitted) return nullptr;
    if (cache.cachingOn) {
        // Only the first build in a fill creates a missing sub-folder. Later builds that cannot
        // open it write nothing.
        if (!cache.subFolderChecked) {
            cache.subFolderChecked = true;
            if (subFolder.Get() < 0) {
                MakeCacheSubFolder(cache);
                subFolder = OpenCacheSubFolder(cache);
            }
        }
        std::vector<uint8_t> bytes;
        // If JPEG encoding fails, no cache file is written, but the thumbnail is still returned.
        if (subFolder.Get() >= 0 && JpegSaveMemory(fitted.get(), kCacheFileQuality, &bytes)) {
            WriteCacheFile(subFolder.Get(), cacheName, bytes);
        }
    }
    return fitted.release();
}

// A member's key is the path, a NUL and the member name, so it cannot equal a plain file's path.
// The stamp comes from the outer file, and a failed stat means the source cannot be identified.
bool FailedThumbnails::Identify(const ItemSource& source, std::string* key, Stamp* stamp) {
    struct stat status {};
    if (::stat(source.path.c_str(), &status) != 0) return false;
    *key = source.path;
    if (source.member != nullptr) {
        key->push_back('\0');
        *key += source.member->name;
    }
    *stamp = {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    return true;
}

bool FailedThumbnails::Contains(const ItemSource& source) const {
    std::string key;
    Stamp stamp;
    if (!Identify(source, &key, &stamp)) return false;
    const auto found = failed_.find(key);
    // A match needs the same stamp as well as the same key, so a file that has changed since is
    // tried again.
    return found != failed_.end() && found->second == stamp;
}

void FailedThumbnails::Add(const ItemSource& source) {
    std::string key;
    Stamp stamp;
    if (!Identify(source, &key, &stamp)) return;
    // A bound on the memory, not on the folder: past it the list starts over.
    if (failed_.size() >= kFailedThumbnailsKept) failed_.clear();
    failed_[key] = stamp;
}
