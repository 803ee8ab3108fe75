#pragma once
// One thumbnail from one list item: the cache file is read back when it is
// still good, otherwise the image is loaded in thumbnail mode, fitted into
// the thumbnail box and, with caching on, written to the cache.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "browse/thumbnail_list_model.h"
#include "imagelib/packed_dib.h"

// Cache files are baseline JPEG files of this quality.
constexpr int32_t kCacheFileQuality = 80;

// What a fill of the list decides about the cache.
struct ThumbnailCacheFill {
    // The listing's cache sub-folder: root + "/" + CacheSubFolderName.
    std::string subFolder;
    std::string root;
    std::string subFolderName;
    bool cachingOn = false;
    // Set once the sub-folder has been made (or found) during this fill.
    bool subFolderChecked = false;
};

// The cache decisions for a new listing of listedPath (a folder, or an
// archive without its mark) under root.
ThumbnailCacheFill BeginCacheFill(const std::string& root, const std::string& listedPath);

// Reads an image for a thumbnail; LoadImageFile's signature.
using ThumbnailImageLoader = PackedDib* (*)(const char* path, int32_t mode, const ThumbnailItem* member);
// Replaces the reader of BuildThumbnail (tests count its calls); nullptr
// restores LoadImageFile.
void SetThumbnailImageLoader(ThumbnailImageLoader loader);

// The thumbnail of an item read from source and named itemName: a new
// width x height block (caller frees), or nullptr when nothing reads or
// fits the image. A cache file is reused when caching is on and it is an
// archive member's, or not older than its source file (whole seconds); it
// is taken only at exactly width x height. A failed cache write is ignored.
// The cache never leaves its root: the sub-folder is opened from the root's
// descriptor without following a link and must be a folder of the user's
// own (else nothing is cached for the listing), and a cache file that is a
// link is not read but replaced by a real file.
PackedDib* BuildThumbnail(ThumbnailCacheFill& cache, const ItemSource& source, const std::string& itemName,
                          int32_t width, int32_t height);

// Items that gave no thumbnail, by path (and archive member), size and
// modification time: they are not read again until one of these changes.
class FailedThumbnails {
public:
    bool Contains(const ItemSource& source) const;
    void Add(const ItemSource& source);

private:
    struct Stamp {
        int64_t size = 0;
        int64_t seconds = 0;
        int64_t nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    static bool Identify(const ItemSource& source, std::string* key, Stamp* stamp);
    std::unordered_map<std::string, Stamp> failed_;
};
