// Feeds arbitrary bytes to the brush-file reader and reads every pixel of
// every brush it stores.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/brush_file_codec.h"
#include "imagelib/pixel_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int32_t kSlots = 300;
    PackedDib* brushes[kSlots] = {};
    const int32_t count = AbrLoadBrushesMemory(data, size, brushes, 7, kSlots);
    if (count < 0 || count > 256) __builtin_trap();
    for (int32_t i = 0; i < kSlots; ++i) {
        DibPtr brush(brushes[i]);
        if (!brush) continue;
        if (i < 7 || i >= 7 + count) __builtin_trap();
        DibInfo info{};
        if (DibGetInfo(brush.get(), &info) == 0 || info.bitCount != 8) __builtin_trap();
        std::vector<DibPixel> row(static_cast<size_t>(info.width));
        for (int32_t y = 0; y < info.height; ++y) {
            DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        }
    }
    return 0;
}
