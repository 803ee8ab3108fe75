#pragma once
// Plug-ins write their texts in code page 932; the program shows UTF-8.

#include <cstddef>
#include <string>

// Converts length bytes of CP932 text to UTF-8. A byte sequence that is not
// valid CP932 becomes "?" and the conversion goes on after it.
std::string Cp932ToUtf8(const char* text, size_t length);
