#include "browse/wildcard_match.h"

#include <cstring>
#include <string>

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps over one UTF-8 character, so "?" never stops inside one.
const char* NextCharacter(const char* text) {
    ++text;
    while (*text != '\0' && IsContinuationByte(*text)) ++text;
    return text;
}

// Iterative matching with one back-track point for the last "*": linear
// in practice, and never recursive on hostile patterns.
bool MatchFrom(const char* name, const char* pattern) {
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?') {
            ++pattern;
            name = NextCharacter(name);
        } else if (*pattern != '\0' && FoldCase(*pattern) == FoldCase(*name)) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            pattern = starPattern;
            starName = NextCharacter(starName);
            name = starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

}  // namespace

bool MatchesWildcard(const char* name, const char* pattern) {
    if (name == nullptr || pattern == nullptr || *pattern == '\0') return false;
    if (MatchFrom(name, pattern)) return true;
    // "name.*" also stands for "name" without any extension.
    const size_t length = std::strlen(pattern);
    if (length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*' && std::strchr(name, '.') == nullptr) {
        const std::string stem(pattern, length - 2);
        return MatchFrom(name, stem.c_str());
    }
    return false;
}
