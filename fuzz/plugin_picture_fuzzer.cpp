// Drives the plug-in picture path with a fake image plug-in whose GetPicture
// hands over blocks cut from the input: the first byte gives the length of
// the information block (times four), the rest is the pixel block. The
// bridge must refuse any pair whose header does not fit the blocks, and what
// it accepts must read back in full.
//
// The bridge asks a plug-in only about a path that names a regular file (it
// reads the file's head for IsSupported first), so the target names its own
// executable: the fake plug-in ignores both the file and its head.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codecs/plugin_manager.h"
#include "imagelib/pixel_runs.h"

namespace {

const uint8_t* gData = nullptr;
size_t gSize = 0;

void* CopyBlock(const uint8_t* bytes, size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && size > 0) std::memcpy(block, bytes, size);
    return block;
}

int32_t FakeInfo(int32_t number, char* buffer, int32_t size) {
    if (number != kSpiInfoVersion || size < 5) return 0;
    std::memcpy(buffer, "00IN", 5);
    return 4;
}

int32_t FakeIsSupported(const char*, const void*) { return 1; }

int32_t FakeGetPicture(const char*, int32_t, uint32_t, void** info, void** bits, SpiProgressFn, intptr_t) {
    if (gSize < 1) return 2;
    const size_t infoSize = std::min<size_t>(size_t{gData[0]} * 4, gSize - 1);
    *info = CopyBlock(gData + 1, infoSize);
    *bits = CopyBlock(gData + 1 + infoSize, gSize - 1 - infoSize);
    return kSpiSuccess;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CPluginManager manager;
    static const int32_t index =
        manager.AddPlugin({FakeInfo, FakeIsSupported, FakeGetPicture, nullptr, nullptr}, "fake");
    if (index < 0) return 0;
    gData = data;
    gSize = size;
    static constexpr const char* kAnyRegularFile = "/proc/self/exe";
    DibPtr image(manager.LoadViaPlugin(kAnyRegularFile));
    if (!image) return 0;
    DibInfo info{};
    if (DibGetInfo(image.get(), &info) == 0) return 0;
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
    }
    return 0;
}
