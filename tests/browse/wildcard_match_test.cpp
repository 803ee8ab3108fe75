/*
 * Checks MatchesWildcard. Matching ignores case, and '?' takes one whole character, even a
 * multibyte one. '*' can span anything, and a trailing ".*" also matches a name with no dot. An
 * empty pattern, a null pattern or a null name gives no match.
 */
#include "browse/wildcard_match.h"

#include <gtest/gtest.h>

namespace {

TEST(WildcardMatch, MatchesLikeTheFileSearch) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "photo.jpg", true},
        {"*.*", "README", true},
        {"*", "README", true},
        {"*.jpg", "PHOTO.JPG", true},
        {"*.jpg", "photo.jpeg", false},
        {"*.jpg", "photo", false},
        {"img_??.png", "IMG_01.PNG", true},
        {"img_??.png", "img_1.png", false},
        {"img_?.png", "img_写.png", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"photo.*", "photo", true},
        {"photo.*", "photos", false},
        {"*.png", "a.png.bak", false},
        {"", "a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.pattern << " / " << c.name;
    }
    EXPECT_FALSE(MatchesWildcard(nullptr, "*"));
    EXPECT_FALSE(MatchesWildcard("a", nullptr));
}

}  // namespace
