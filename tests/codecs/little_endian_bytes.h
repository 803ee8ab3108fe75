#pragma once
// Appending little-endian numbers to the byte fixtures the codec tests build.

#include <cstdint>
#include <vector>

// The low bytes bytes of value, lowest first.
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
    for (int32_t i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void PutLe16(std::vector<uint8_t>& out, uint32_t value) { PutLe(out, value, 2); }
inline void PutLe32(std::vector<uint8_t>& out, uint32_t value) { PutLe(out, value, 4); }
