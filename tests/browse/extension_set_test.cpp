/*
 * Checks that semicolon-separated patterns are added to CExtensionSet. A name is admitted by the
 * first three characters after its last dot, compared without case. ExtensionKey packs those
 * characters into one integer.
 */
#include "browse/extension_set.h"

#include <gtest/gtest.h>

namespace {

constexpr char kBuiltInMask[] = "*.ICO;*.CUR;*.DIB;*.BMP;*.JPG;*.JPE;*.PIC;*.GJB;*.PNG;*.TIM";

TEST(ExtensionSet, AdmitsByFirstThreeLettersInEitherCase) {
    const struct {
        const char* patterns;
        const char* name;
        bool contained;
    } cases[] = {
        {"*.TIM", "a.tim", true},
        {"*.TIM", "A.TIM", true},
        {"*.TIM", "a.Tim.TIM", true},
        {"*.TIM", "a.tim.bak", false},
        {"*.TIM", "tim", false},
        {"*.TIM", "a.ti", false},
        {"*.ai", "logo.AI", true},
        {"*.ai", "logo.aif", false},
        {"*.JPEG", "x.jpe", true},
        {"*.Jpg", "x.jPg", true},
        {kBuiltInMask, "photo.jpeg", true},
        {kBuiltInMask, "photo.gif", false},
        {kBuiltInMask, "写真.PNG", true},
        {"*.", "name.", true},
        {"*.BMP", "name.", false},
        {"*.BMP;", "a.bmp", true},
        {"BMP;*.png", "a.bmp", false},
    };
    for (const auto& c : cases) {
        CExtensionSet set;
        set.AddPatterns(c.patterns);
        EXPECT_EQ(set.Contains(c.name), c.contained) << c.patterns << " / " << c.name;
    }
}

TEST(ExtensionSet, CountsOnlyPatternsWithADot) {
    CExtensionSet set;
    set.AddPatterns("*.BMP;;README;*.png;");
    // The empty pieces and "README" have no dot, so only BMP and png are counted; a null list adds
    // nothing.
    EXPECT_EQ(set.PatternCount(), 2);
    set.AddPatterns(nullptr);
    EXPECT_EQ(set.PatternCount(), 2);
}

TEST(ExtensionSet, EmptySetContainsNothingNotEvenKeyZero) {
    CExtensionSet set;
    // An empty set rejects even "name.", whose extension keys to zero.
    EXPECT_FALSE(set.Contains("name."));
    set.AddPatterns(nullptr);
    set.AddPatterns("nodot;alsono");
    EXPECT_FALSE(set.Contains("name."));
    EXPECT_FALSE(set.Contains("a.bmp"));
    EXPECT_FALSE(set.Contains(nullptr));
}

TEST(ExtensionSet, KeyPacksThreeSevenBitCharacters) {
    EXPECT_EQ(ExtensionKey(""), 0u);
    EXPECT_EQ(ExtensionKey("A"), 65u << 14);
    // 74, 80 and 71 are the ASCII codes of J, P and G; the first character takes the top seven
    // bits.
    EXPECT_EQ(ExtensionKey("JPG"), (74u << 14) | (80u << 7) | 71u);
    EXPECT_EQ(ExtensionKey("JPGX"), ExtensionKey("JPG"));
    // 0xC1 loses its top bit and becomes 0x41, the same as "A".
    EXPECT_EQ(ExtensionKey("\xC1"), 0x41u << 14);  // high bit dropped
}

}  // namespace
