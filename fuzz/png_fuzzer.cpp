// Feeds arbitrary bytes to the PNG reader and, when it accepts them, reads
// every pixel of the result back, so a block whose header, colour table and
// contents disagree shows up under the sanitizers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DibPtr image(PngLoadMemory(data, size));
    if (!image) return 0;
    DibInfo info{};
    if (DibGetInfo(image.get(), &info) == 0) __builtin_trap();
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
    }
    return 0;
}
