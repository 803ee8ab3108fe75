// Feeds arbitrary bytes to the TIM reader and reads every pixel of an
// accepted image back, so a block whose header and rows disagree shows up
// under the sanitizers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/tim_codec.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t* const workBuffer = WorkBufferAlloc();
    if (workBuffer == nullptr) return 0;
    DibPtr image(TimLoadMemory(data, size));
    if (!image) return 0;
    DibInfo info{};
    if (DibGetInfo(image.get(), &info) == 0) __builtin_trap();
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
    }
    return 0;
}
