#pragma once
// Reading UTF-8 text one character at a time.

#include <cstddef>
#include <string_view>

// Decodes the character that starts at text[*at] and moves *at past it.
// false for a malformed sequence (*at then moves past the bytes that were
// read); *at must be below text.size().
bool NextCodePoint(std::string_view text, size_t* at, char32_t* point);
