/*
 * Keeps a 262,144-byte bit table with one bit per extension key. Adding a pattern sets the bits of
 * every case mix of its first three characters, so Contains needs only one bit test on its name's
 * key and no case folding of its own.
 */
#include "browse/extension_set.h"

#include <cstring>
#include <new>

namespace {

constexpr char kPatternSeparator = ';';
constexpr char kExtensionDot = '.';
constexpr int32_t kKeyCharacters = 3;
// Bytes above 127 lose their high bit and share keys with ASCII characters.
constexpr uint32_t kCharacterMask = 0x7F;

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

uint32_t KeyOf(const uint32_t characters[kKeyCharacters]) {
    return (characters[0] << 14) | (characters[1] << 7) | characters[2];
}

}  // namespace

// Example: "jpg" is 106, 112 and 103, so the key is 106 * 16384 + 112 * 128 + 103 = 1751143, which
// is byte 218892, bit 7.
uint32_t ExtensionKey(const char* extension) {
    uint32_t characters[kKeyCharacters] = {0, 0, 0};
    for (int32_t i = 0; i < kKeyCharacters && extension[i] != '\0'; ++i) {
        characters[i] = static_cast<uint32_t>(static_cast<unsigned char>(extension[i])) & kCharacterMask;
    }
    return KeyOf(characters);
}

void CExtensionSet::AddPatterns(const char* list) {
    if (!table_) {
        // With nothrow, a failed allocation leaves the table null; every later call tries again,
        // and nothing is added until one succeeds.
        table_.reset(new (std::nothrow) uint8_t[kExtensionTableBytes]);
        if (table_) std::memset(table_.get(), 0, kExtensionTableBytes);
    }
    if (list == nullptr || !table_) return;
    const char* start = list;
    for (;;) {
        const char* end = std::strchr(start, kPatternSeparator);
        if (end == nullptr) end = start + std::strlen(start);
        AddPattern(start, end);
        // An empty segment, as after a trailing ";", has no dot and adds nothing.
        if (*end == '\0') break;
        start = end + 1;
    }
}

void CExtensionSet::AddPattern(const char* pattern, const char* patternEnd) {
    // The first dot of a pattern starts its extension, while Contains takes a name's last dot:
    // "*.tar.gz" adds the key of "tar".
    const void* dotAt = std::memchr(pattern, kExtensionDot, static_cast<size_t>(patternEnd - pattern));
    if (dotAt == nullptr) return;
    const char* extension = static_cast<const char*>(dotAt) + 1;
    uint32_t upper[kKeyCharacters] = {0, 0, 0};
    uint32_t lower[kKeyCharacters] = {0, 0, 0};
    // Positions past a short extension stay 0 in both arrays, matching ExtensionKey's missing
    // characters: "*.JP" admits "x.jp" but not "x.jpg".
    for (int32_t i = 0; i < kKeyCharacters && extension + i < patternEnd; ++i) {
        upper[i] = static_cast<uint32_t>(static_cast<unsigned char>(AsciiUpper(extension[i]))) & kCharacterMask;
        lower[i] = static_cast<uint32_t>(static_cast<unsigned char>(AsciiLower(extension[i]))) & kCharacterMask;
    }
    // Every mix of upper- and lower-case characters at the three positions.
    for (uint32_t mix = 0; mix < 8; ++mix) {
        uint32_t characters[kKeyCharacters];
        // Bit i of mix picks upper case at position i; for a character without case, both choices
        // set the same bit.
        for (int32_t i = 0; i < kKeyCharacters; ++i) characters[i] = ((mix >> i) & 1) != 0 ? upper[i] : lower[i];
        const uint32_t key = KeyOf(characters);
        table_[key / 8] = static_cast<uint8_t>(table_[key / 8] | (1u << (key % 8)));
    }
    ++patternCount_;
}

bool CExtensionSet::Contains(const char* name) const {
    if (name == nullptr || patternCount_ == 0 || !table_) return false;
    const char* dotAt = std::strrchr(name, kExtensionDot);
    if (dotAt == nullptr) return false;
    const uint32_t key = ExtensionKey(dotAt + 1);
    return (table_[key / 8] & (1u << (key % 8))) != 0;
}
