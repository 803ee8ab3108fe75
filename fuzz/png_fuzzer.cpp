// Feeds arbitrary bytes to the PNG reader and, when it accepts them, reads
// every pixel of the result back, so a block whose header, colour table and
// contents disagree shows up under the sanitizers.

#include <cstddef>
#include <cstdint>

#include "codecs/png_codec.h"
#include "tests/support/every_pixel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DibPtr image(PngLoadMemory(data, size));
    if (image) ReadEveryPixel(image.get());
    return 0;
}
