// Feeds arbitrary bytes to the brush-file reader and reads every pixel of
// every brush it stores.

#include <cstddef>
#include <cstdint>

#include "codecs/brush_file_codec.h"
#include "tests/support/every_pixel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int32_t kSlots = 300;
    PackedDib* brushes[kSlots] = {};
    const int32_t count = AbrLoadBrushesMemory(data, size, brushes, 7, kSlots);
    if (count < 0 || count > 256) __builtin_trap();
    for (int32_t i = 0; i < kSlots; ++i) {
        DibPtr brush(brushes[i]);
        if (!brush) continue;
        if (i < 7 || i >= 7 + count) __builtin_trap();
        ReadEveryPixel(brush.get(), 8);
    }
    return 0;
}
