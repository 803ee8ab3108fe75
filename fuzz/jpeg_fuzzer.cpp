// Feeds arbitrary bytes to the JPEG reader, once for a full decode and once
// for a thumbnail, and reads every pixel of each result back, so a block
// whose header and contents disagree shows up under the sanitizers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/jpeg_codec.h"
#include "imagelib/pixel_runs.h"

namespace {

void ReadEveryPixel(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0 || info.bitCount != 24) __builtin_trap();
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DibPtr full(JpegLoadMemory(data, size, nullptr));
    if (full) ReadEveryPixel(full.get());
    const int32_t box[2] = {96, 64};
    DibPtr thumbnail(JpegLoadMemory(data, size, box));
    if (thumbnail) ReadEveryPixel(thumbnail.get());
    return 0;
}
