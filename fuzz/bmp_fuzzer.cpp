// Feeds arbitrary bytes to the BMP reader and, when it accepts them, reads
// every pixel of the result back, so a block whose header and contents
// disagree shows up under the sanitizers.

#include <cstddef>
#include <cstdint>

#include "codecs/bmp_codec.h"
#include "fuzz/fuzz_side_limit.h"
#include "tests/support/every_pixel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (BmpDeclaresTooLarge(data, size)) return 0;
    DibPtr image(BmpLoadMemory(data, size));
    if (image) ReadEveryPixel(image.get());
    return 0;
}
