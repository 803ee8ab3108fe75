// Feeds arbitrary bytes to the icon and cursor reader (both kinds) and reads
// every pixel of an accepted image back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/icon_codec.h"
#include "imagelib/pixel_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (IconKind kind : {IconKind::kIcon, IconKind::kCursor}) {
        DibPtr image(IconLoadMemory(data, size, kind));
        if (!image) continue;
        DibInfo info{};
        if (DibGetInfo(image.get(), &info) == 0 || info.bitCount != 24) __builtin_trap();
        std::vector<DibPixel> row(static_cast<size_t>(info.width));
        for (int32_t y = 0; y < info.height; ++y) {
            DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        }
    }
    return 0;
}
