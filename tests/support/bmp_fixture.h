#pragma once
// A BMP file of the shared test data as a packed bitmap, for tests whose
// folder links no codec: the file minus its 14-byte file header.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imagelib/packed_dib.h"
#include "tests/support/test_files.h"

// Null when the file is missing or its bitmap does not fit its bytes.
inline DibPtr LoadBmpAsPackedDib(const std::string& path) {
    constexpr size_t kFileHeaderBytes = 14;
    const std::vector<uint8_t> bytes = test_files::ReadBytes(path);
    if (bytes.size() <= kFileHeaderBytes + 40) return nullptr;
    DibPtr packed(static_cast<PackedDib*>(std::malloc(bytes.size() - kFileHeaderBytes)));
    std::memcpy(packed.get(), bytes.data() + kFileHeaderBytes, bytes.size() - kFileHeaderBytes);
    DibInfo info;
    if (!DibGetInfo(packed.get(), &info) ||
        int64_t{info.bitsOffset} + info.imageSize > static_cast<int64_t>(bytes.size() - kFileHeaderBytes)) {
        return nullptr;
    }
    return DibPtr(DibDuplicate(packed.get(), 0));
}
