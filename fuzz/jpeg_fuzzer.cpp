// Feeds arbitrary bytes to the JPEG reader, once for a full decode and once
// for a thumbnail, and reads every pixel of each result back, so a block
// whose header and contents disagree shows up under the sanitizers. The
// reader only ever gives 24-bit blocks.

#include <cstddef>
#include <cstdint>

#include "codecs/jpeg_codec.h"
#include "fuzz/fuzz_side_limit.h"
#include "tests/support/every_pixel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (JpegDeclaresTooLarge(data, size)) return 0;
    DibPtr full(JpegLoadMemory(data, size, nullptr));
    if (full) ReadEveryPixel(full.get(), 24);
    const int32_t box[2] = {96, 64};
    DibPtr thumbnail(JpegLoadMemory(data, size, box));
    if (thumbnail) ReadEveryPixel(thumbnail.get(), 24);
    return 0;
}
