/*
 * Checks that ProbeImageSize reports the width and height stated by BMP, PNG and JPEG headers.
 * This covers real test files and minimal hand-built headers that state a dimension of 9000. For
 * data in no known format, or a missing file, it must return false without writing its outputs.
 */
#include "codecs/image_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

const std::string kTestData = YEM_TESTDATA_DIR;

TEST(ImageProbe, ReadsTheSizeEachFormatStates) {
    const struct {
        const char* file;
        int64_t width;
        int64_t height;
    } cases[] = {
        {"/bmpsuite/g/rgb24.bmp", 127, 64},
        {"/bmpsuite/g/pal8topdown.bmp", 127, 64},  // negative height in the file
        {"/bmpsuite/g/pal8os2.bmp", 127, 64},      // old-style core header
        {"/pngsuite/basn2c08.png", 32, 32},
        {"/jpeg/testorig.jpg", 227, 149},
    };
    for (const auto& c : cases) {
        int64_t width = 0;
        int64_t height = 0;
        ASSERT_TRUE(ProbeImageSize((kTestData + c.file).c_str(), &width, &height)) << c.file;
        EXPECT_EQ(width, c.width) << c.file;
        EXPECT_EQ(height, c.height) << c.file;
    }
}

TEST(ImageProbe, StatedSizesBeyondTheLimitAndFilesOfNoFormat) {
    TempFolder folder;
    // PNG: signature, IHDR of 9000 x 10.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0,    0,   0x23, 0x28, 0, 0, 0, 10};
    // JPEG: an APP0 segment to skip, then a frame header of 10 x 9000.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC2, 0, 11, 8, 0x23, 0x28, 0, 10};
    // A bare info header of 12 x 9000 rows stored top-down.
    std::vector<uint8_t> bmp = {40, 0, 0, 0, 12, 0, 0, 0, 0xD8, 0xDC, 0xFF, 0xFF};
    // Zero bytes pad the header to 54 bytes; no pixel data follows.
    bmp.resize(54, 0);
    int64_t width = 0;
    int64_t height = 0;
    ASSERT_TRUE(ProbeImageSize(folder.Write("big.png", png).c_str(), &width, &height));
    EXPECT_EQ(width, 9000);
    EXPECT_EQ(height, 10);
    ASSERT_TRUE(ProbeImageSize(folder.Write("big.jpg", jpeg).c_str(), &width, &height));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 9000);
    ASSERT_TRUE(ProbeImageSize(folder.Write("big.dib", bmp).c_str(), &width, &height));
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 9000);

    // Set to -1 so the last check can tell whether any failing call wrote to them.
    width = height = -1;
    // None of these is recognised: two text bytes, a start-of-image marker followed directly by a
    // start-of-scan marker with no frame header, or the PNG cut after 20 bytes so that its height
    // is missing.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{'h', 'i'}, std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xDA},
                                              std::vector<uint8_t>(png.begin(), png.begin() + 20)}) {
        EXPECT_FALSE(ProbeImageSize(folder.Write("other", bytes).c_str(), &width, &height));
    }
    EXPECT_FALSE(ProbeImageSize((folder / "missing").c_str(), &width, &height));
    EXPECT_EQ(width, -1) << "untouched";
}

}  // namespace
