#pragma once
// A set of file extensions filled from ";"-separated pattern lists such as
// "*.BMP;*.JPG", asked whether a file name has a known extension. Only the
// first three characters of an extension count, on both sides, and case
// does not matter: "*.JPEG" admits "x.jpe", and "*.JPE" admits "x.jpeg".

#include <cstdint>
#include <memory>

// The bit table holds one bit per key: three 7-bit characters.
constexpr int32_t kExtensionKeyBits = 21;
constexpr int32_t kExtensionTableBytes = (1 << kExtensionKeyBits) / 8;

class CExtensionSet {
public:
    // Adds every pattern of list that has a dot. The table is allocated on
    // the first call, even for a null list; a null list adds nothing.
    void AddPatterns(const char* list);
    // True when the set holds a pattern and name's extension (what follows
    // its last dot) is in it. A name without a dot is never contained.
    bool Contains(const char* name) const;
    // Patterns added that had a dot.
    int32_t PatternCount() const { return patternCount_; }

private:
    void AddPattern(const char* pattern, const char* patternEnd);

    int32_t patternCount_ = 0;
    std::unique_ptr<uint8_t[]> table_;
};

// The key of up to three characters of an extension, missing ones 0:
// c1 * 2^14 + c2 * 2^7 + c3 with each character's low 7 bits.
uint32_t ExtensionKey(const char* extension);
