// Feeds arbitrary bytes to the TIM reader and reads every pixel of an
// accepted image back, so a block whose header and rows disagree shows up
// under the sanitizers.

#include <cstddef>
#include <cstdint>

#include "codecs/tim_codec.h"
#include "fuzz/fuzz_side_limit.h"
#include "imagelib/work_buffer.h"
#include "tests/support/every_pixel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t* const workBuffer = WorkBufferAlloc();
    if (workBuffer == nullptr || TimDeclaresTooLarge(data, size)) return 0;
    DibPtr image(TimLoadMemory(data, size));
    if (image) ReadEveryPixel(image.get());
    return 0;
}
