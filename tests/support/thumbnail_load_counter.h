#pragma once
// Counts the image decodes of the thumbnail build step while it lives: the
// build step reads images through it, and it passes them on to
// LoadImageFile. One counter at a time.

#include <cstdint>

#include "browse/thumbnail_build.h"
#include "codecs/open_image.h"

class ThumbnailLoadCounter {
public:
    ThumbnailLoadCounter() {
        Count() = 0;
        SetThumbnailImageLoader(CountingLoader);
    }
    ~ThumbnailLoadCounter() { SetThumbnailImageLoader(nullptr); }
    ThumbnailLoadCounter(const ThumbnailLoadCounter&) = delete;
    ThumbnailLoadCounter& operator=(const ThumbnailLoadCounter&) = delete;

    int32_t Loads() const { return Count(); }

private:
    static int32_t& Count() {
        static int32_t count = 0;
        return count;
    }
    static PackedDib* CountingLoader(const char* path, int32_t mode, const ThumbnailItem* member) {
        ++Count();
        return LoadImageFile(path, mode, member);
    }
};
