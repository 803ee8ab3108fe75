#pragma once
// How both test plug-ins hand a text to GetPluginInfo's caller.

#include <cstdint>
#include <cstring>

// Copies text with its terminator into buffer; returns its length, or 0
// (buffer untouched) when there is no buffer or the text does not fit.
inline int32_t CopyText(const char* text, char* buffer, int32_t bufferSize) {
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    if (buffer == nullptr || bufferSize <= length) return 0;
    std::memcpy(buffer, text, static_cast<size_t>(length) + 1);
    return length;
}
