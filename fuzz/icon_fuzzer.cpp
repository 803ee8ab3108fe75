// Feeds arbitrary bytes to the icon and cursor reader (both kinds) and reads
// every pixel of an accepted image back.

#include <cstddef>
#include <cstdint>

#include "codecs/icon_codec.h"
#include "tests/support/every_pixel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (IconKind kind : {IconKind::kIcon, IconKind::kCursor}) {
        DibPtr image(IconLoadMemory(data, size, kind));
        if (image) ReadEveryPixel(image.get(), 24);
    }
    return 0;
}
