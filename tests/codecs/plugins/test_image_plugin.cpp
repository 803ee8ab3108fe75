// Image plug-in of the bridge tests: reads the trivial picture format of
// test_plugin_format.h into a 24-bit bottom-up bitmap.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codecs/plugin_interface.h"
#include "imagelib/packed_dib.h"
#include "tests/codecs/plugins/info_text.h"
#include "tests/codecs/plugins/test_plugin_format.h"

namespace {

// Compares four bytes, so head must hold at least four.
bool HasMagic(const uint8_t* head, const char* magic) { return std::memcmp(head, magic, 4) == 0; }

}  // namespace

int32_t GetPluginInfo(int32_t infoNumber, char* buffer, int32_t bufferSize) {
    // The first pattern ends with ";" already: the host must not double it.
    static const char* const kTexts[] = {"00IN", kTestImagePluginName, "*.yti;", "Yemkaro test picture",
                                         "*.yt2", "Yemkaro test picture 2"};
    // Six texts: a code, the name and two pattern/description pairs. Any other number gives 0.
    if (infoNumber < 0 || infoNumber >= 6) return 0;
    return CopyText(kTexts[infoNumber], buffer, bufferSize);
}

int32_t IsSupported(const char* fileName, const void* head) {
    const uint8_t* bytes = static_cast<const uint8_t*>(head);
    // The failing magic is accepted here too, so that picture only fails later, in GetPicture.
    return HasMagic(bytes, kTestPictureMagic) || HasMagic(bytes, kTestShortPictureMagic) ||
           HasMagic(bytes, kTestFailingPictureMagic);
}

int32_t GetPicture(const char* source, int32_t offset, uint32_t flags, void** info, void** bits,
                   SpiProgressFn progress, intptr_t userData) {
    std::FILE* file = std::fopen(source, "rb");
    // Error codes: 6 when the file cannot be opened, 2 when the header does not fit behind offset,
    // 3 for the failing magic or missing pixels, and 4 when allocation fails.
    if (file == nullptr) return 6;
    // At most the first 65536 bytes of the file are read.
    std::vector<uint8_t> bytes(1 << 16);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    if (offset < 0 || bytes.size() < static_cast<size_t>(offset) + kTestPictureHeaderBytes) return 2;
    const uint8_t* head = bytes.data() + offset;
    if (HasMagic(head, kTestFailingPictureMagic)) return 3;
    const int32_t width = head[4];
    const int32_t height = head[5];
    if (bytes.size() < static_cast<size_t>(offset + kTestPictureHeaderBytes + width * height * 3)) return 3;
    // Rows are padded to four bytes: width 5 has 15 pixel bytes and a stride of (120 + 31) / 32 *
    // 4 = 16.
    const int32_t stride = (width * 24 + 31) / 32 * 4;
    const bool shortBlock = HasMagic(head, kTestShortPictureMagic);

    BitmapInfoHeader header{};
    header.size = kInfoHeaderSize;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = 24;
    *info = std::malloc(sizeof header);
    *bits = std::calloc(1, static_cast<size_t>(shortBlock ? stride * height / 2 : stride * height));
    if (*info == nullptr || *bits == nullptr) return 4;
    std::memcpy(*info, &header, sizeof header);
    if (shortBlock) return kSpiSuccess;
    uint8_t* rows = static_cast<uint8_t*>(*bits);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* rgb = head + kTestPictureHeaderBytes + (y * width + x) * 3;
            // Source row y goes to stored row height - 1 - y, which makes the bitmap bottom-up,
            // and each pixel is turned from red-green-blue into blue-green-red.
            uint8_t* out = rows + (height - 1 - y) * stride + x * 3;
            out[0] = rgb[2];
            out[1] = rgb[1];
            out[2] = rgb[0];
        }
    }
    return kSpiSuccess;
}
