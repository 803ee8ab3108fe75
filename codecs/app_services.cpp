/*
 * Holds the one shared AppServices record and works out the reduced size for automatically resized
 * images.
 */
#include "codecs/app_services.h"

#include <algorithm>

#include "imagelib/dib_resize.h"

AppServices& GetAppServices() {
    // A function-local static, created on first call and then shared.
    static AppServices services;
    return services;
}

PackedDib* ApplyAutoResize(PackedDib* image) {
    int32_t size = GetAppServices().autoResizeSize;
    DibInfo info{};
    if (size == 0 || DibGetInfo(image, &info) == 0) return nullptr;
    const int32_t longer = std::max(info.width, info.height);
    // Example: setting 2000, image 3000 x 2000 targets 960, giving 960 x 640. Setting 800, image
    // 1000 x 300 gives 800 x 240.
    if (size >= kAutoResizeLargeSetting && longer >= kAutoResizeLargeSetting) size = kAutoResizeLargeTarget;
    if (longer <= size) return nullptr;
    // Sides of at most kDibMaxSide times a menu size stay far inside 32 bits.
    const int32_t width = std::max(info.width * size / longer, 1);
    const int32_t height = std::max(info.height * size / longer, 1);
    return DibResize(image, width, height);
}
