/*
 * Checks GetPathPart, which returns the part or parts of a path that a flag word selects, and
 * EndsWithChar, which tests a string's last character. The results come back as C strings, and the
 * tests compare them with EXPECT_STREQ. One test shows that each result points into a single
 * buffer that the next call overwrites.
 */
#include "imagelib/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the flag table: a flag word and the string expected for each of kPaths, in the same
// order.
struct PartCase {
    uint32_t flags;
    const char* results[4];  // for the four sample paths below
};

TEST(PathParts, SelectsPartsByFlags) {
    const char* const kPaths[4] = {"/dir/name.ext", "/dir.x/name", "/", "name.ext"};
    // Each row lists the expected result for the four paths. For example, "/dir.x/name" under 0x08
    // gives "" because its only dot sits in the directory, not in the name.
    const PartCase cases[] = {
        {0x01, {"", "", "", ""}},
        {0x02, {"/dir", "/dir.x", "", ""}},
        {0x03, {"/dir", "/dir.x", "", ""}},
        {0x04, {"name", "name", "", "name"}},
        {0x05, {"/dir/name", "/dir.x/name", "/", "name"}},
        {0x06, {"/dir/name", "/dir.x/name", "/", "name"}},
        {0x08, {"ext", "", "", "ext"}},
        {0x09, {"/dir/name.ext", "/dir.x/name", "/", "name.ext"}},
        {0x0A, {"/dir/name.ext", "/dir.x/name", "/", "name.ext"}},
        {0x0C, {"name.ext", "name", "", "name.ext"}},
        {0x10, {"", "", "", ""}},
        {0x18, {".ext", "", "", ".ext"}},
    };
    for (const PartCase& c : cases) {
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_STREQ(GetPathPart(kPaths[i], c.flags), c.results[i]) << "flags " << c.flags << " on " << kPaths[i];
        }
    }
}

// The colon inside a name stays part of that name, even when it looks like a drive prefix, as in
// "c:d.png".
TEST(PathParts, ColonIsAnOrdinaryCharacter) {
    EXPECT_STREQ(GetPathPart("/home/u/a:b/c:d.png", 0x06), "/home/u/a:b/c:d");
    EXPECT_STREQ(GetPathPart("/home/u/a:b/c:d.png", 0x04), "c:d");
    EXPECT_STREQ(GetPathPart("c:d.png", 0x04), "c:d");
    EXPECT_STREQ(GetPathPart("/home/u/a:b/c:d.png", 0x01), "");
}

// The extension keeps its case and comes from the last dot only. A trailing dot gives "", and a
// leading dot as in ".hidden" still yields "hidden".
TEST(PathParts, ExtensionOfPosixPaths) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/home/u/photo.JpG", "JpG"},   {"/home/u/photo", ""},           {"/home/u/dir.x/name", ""},
        {"archive.tar.gz", "gz"},       {"/home/u/写真.jpeg", "jpeg"},    {"/home/u/trailing.", ""},
        {"/home/u/.hidden", "hidden"},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetPathPart(c.path, kPathPartExtension), c.extension) << c.path;
    // A null path, and a zero flag word below, both give an empty string rather than failing.
    EXPECT_STREQ(GetPathPart(nullptr, kPathPartExtension), "");
    EXPECT_STREQ(GetPathPart("a.b", 0), "");
}

TEST(PathParts, ResultStaysValidUntilTheNextCall) {
    const char* first = GetPathPart("one.abc", kPathPartExtension);
    // The copy is taken before the second call, because after that call `first` reads the new
    // result.
    const std::string copy = first;
    EXPECT_EQ(copy, "abc");
    GetPathPart("two.defg", kPathPartExtension);
    EXPECT_STREQ(first, "defg");  // one shared buffer
}

TEST(PathParts, EndsWithChar) {
    EXPECT_TRUE(EndsWithChar("K:/", '/'));
    EXPECT_TRUE(EndsWithChar("sub/", '/'));
    EXPECT_TRUE(EndsWithChar("*.abc;", ';'));
    EXPECT_FALSE(EndsWithChar("sub/pic.png", '/'));
    // Empty and null strings both report false.
    EXPECT_FALSE(EndsWithChar("", '/'));
    EXPECT_FALSE(EndsWithChar(nullptr, '/'));
    // The terminating zero does not count as a last character.
    EXPECT_FALSE(EndsWithChar("abc", '\0'));
    // Only the final byte is compared, so multibyte text before it makes no difference.
    EXPECT_TRUE(EndsWithChar("写真/", '/'));
}

}  // namespace
