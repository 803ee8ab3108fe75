#include <gtest/gtest.h>

#include <string>

#include "imagelib/utf8_text.h"

namespace {

TEST(Utf8Text, CharactersAndMalformedSequences) {
    struct Case {
        std::string text;
        bool valid;
        char32_t point;
        size_t next;
    };
    const Case cases[] = {
        {"A", true, U'A', 1},
        {"\xC3\xA9x", true, U'\u00E9', 2},
        {"\xE3\x80\x80", true, U'\u3000', 3},
        {"\xF0\x9F\x98\x80", true, U'\U0001F600', 4},
        {"\xE3\x80", false, 0, 1},      // cut short: only the lead is read
        {"\xE3\x41\x80", false, 0, 1},  // a bad continuation byte is left
        {"\x80z", false, 0, 1},         // a continuation byte without a lead
        {"\xF8\x80", false, 0, 1},
    };
    for (const Case& c : cases) {
        size_t at = 0;
        char32_t point = 0;
        EXPECT_EQ(NextCodePoint(c.text, &at, &point), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(point, c.point) << c.text;
        }
        EXPECT_EQ(at, c.next) << c.text;
    }
}

}  // namespace
