// The picture side of the plug-in bridge: joining GetPicture's two blocks
// into one packed bitmap, and the header arithmetic it needs.

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codecs/plugin_manager.h"

namespace {

// The three colour masks that follow a BI_BITFIELDS header.
constexpr size_t kBitfieldMaskBytes = 12;

uint32_t LoadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

PackedDib* AssemblePluginPicture(void* info, void* bits) {
    DibPtr infoBlock(static_cast<PackedDib*>(info));
    DibPtr bitsBlock(static_cast<PackedDib*>(bits));
    if (!infoBlock || !bitsBlock) return nullptr;
    // What malloc really gave the plug-in, not what its header claims.
    const int64_t infoBytes = static_cast<int64_t>(malloc_usable_size(infoBlock.get()));
    const int64_t bitsBytes = static_cast<int64_t>(malloc_usable_size(bitsBlock.get()));
    if (infoBytes < 4) return nullptr;
    const int64_t headerSize = LoadLe32(infoBlock.get());
    if (headerSize < kCoreHeaderSize || headerSize > infoBytes) return nullptr;
    // Parsing reads the BI_BITFIELDS masks behind the header: parse a copy
    // with room for them, then check the real block against the layout.
    std::vector<uint8_t> probe(static_cast<size_t>(headerSize) + kBitfieldMaskBytes, 0);
    std::memcpy(probe.data(), infoBlock.get(), static_cast<size_t>(std::min<int64_t>(infoBytes, probe.size())));
    DibInfo layout{};
    if (DibGetInfo(probe.data(), &layout) == 0) return nullptr;
    if (layout.bitsOffset > infoBytes || layout.imageSize > bitsBytes || layout.imageSize <= 0) return nullptr;

    const size_t tableEnd = static_cast<size_t>(layout.bitsOffset);
    PackedDib* block = static_cast<PackedDib*>(std::malloc(tableEnd + static_cast<size_t>(layout.imageSize)));
    if (block == nullptr) return nullptr;
    std::memcpy(block, infoBlock.get(), tableEnd);
    std::memcpy(block + tableEnd, bitsBlock.get(), static_cast<size_t>(layout.imageSize));
    return block;
}

PackedDib* CPluginManager::AllocDib24(int32_t width, int32_t height) { return DibAllocate24(width, height); }

int32_t CPluginManager::ColourTableSize(const void* header) {
    if (header == nullptr) return 0;
    const uint8_t* raw = static_cast<const uint8_t*>(header);
    const uint32_t size = LoadLe32(raw);
    if (size == kCoreHeaderSize) {
        BitmapCoreHeader core;
        std::memcpy(&core, raw, sizeof core);
        return core.bitCount <= 8 ? 1 << core.bitCount : 0;
    }
    if (size != kInfoHeaderSize) return 0;
    BitmapInfoHeader info;
    std::memcpy(&info, raw, sizeof info);
    if (info.bitCount > 8) {
        return info.compression == kBiBitfields ? static_cast<int32_t>(info.clrUsed) + 3 : 0;
    }
    const uint32_t full = 1u << info.bitCount;
    return info.clrUsed >= 1 && info.clrUsed <= full ? static_cast<int32_t>(info.clrUsed) : static_cast<int32_t>(full);
}
