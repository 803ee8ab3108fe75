// The bmpsuite corpus: good files must match their reference renderings,
// questionable files must not crash, bad files fail or load as the format
// rules allow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace {

// YEM_TESTDATA_DIR must be defined at build time. The tests read the g, q, b and html subfolders
// under this path.
const std::string kSuite = std::string(YEM_TESTDATA_DIR) + "/bmpsuite/";

struct Rgb {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Returns an empty vector if DibGetInfo fails. Otherwise each row is read with DibReadPixels as a
// width x 1 rectangle from x = 0, and info is filled so the caller can compare sizes.
std::vector<Rgb> ReadRgb(PackedDib* image, DibInfo* info) {
    std::vector<Rgb> out;
    if (DibGetInfo(image, info) == 0) return out;
    std::vector<DibPixel> row(static_cast<size_t>(info->width));
    for (int32_t y = 0; y < info->height; ++y) {
        DibReadPixels(info, 0, y, DibRunWord(info->width, 1), kRunRect, row.data());
        for (const DibPixel& p : row) out.push_back({p.red, p.green, p.blue});
    }
    return out;
}

struct GoodCase {
    const char* file;
    const char* reference;  // in html/
    // 16-bit channels read with their low bits zero; the 8-bit references
    // round some palette levels one step differently.
    int32_t tolerance;
};

// Several files share a reference rendering. A tolerance of 1 or 7 is the largest channel
// difference allowed.
const GoodCase kGoodCases[] = {
    {"pal1.bmp", "pal1.png", 0},           {"pal1bg.bmp", "pal1bg.png", 0},
    {"pal1wb.bmp", "pal1.png", 0},         {"pal4.bmp", "pal4.png", 0},
    {"pal4rle.bmp", "pal4.png", 0},        {"pal8-0.bmp", "pal8.png", 1},
    {"pal8.bmp", "pal8.png", 1},           {"pal8nonsquare.bmp", "pal8nonsquare-e.png", 1},
    {"pal8os2.bmp", "pal8.png", 1},        {"pal8rle.bmp", "pal8.png", 1},
    {"pal8topdown.bmp", "pal8.png", 1},    {"pal8v4.bmp", "pal8.png", 1},
    {"pal8v5.bmp", "pal8.png", 1},         {"pal8w124.bmp", "pal8w124.png", 1},
    {"pal8w125.bmp", "pal8w125.png", 1},   {"pal8w126.bmp", "pal8w126.png", 1},
    {"rgb16-565.bmp", "rgb16-565.png", 7}, {"rgb16-565pal.bmp", "rgb16-565.png", 7},
    {"rgb16.bmp", "rgb16.png", 7},         {"rgb24.bmp", "rgb24.png", 0},
    {"rgb24pal.bmp", "rgb24.png", 0},      {"rgb32.bmp", "rgb24.png", 0},
    {"rgb32bf.bmp", "rgb24.png", 0},
};

class BmpSuite : public ::testing::Test {
protected:
    // Each test allocates the shared work buffer before any load and frees it in TearDown.
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
};

// Every file in g/ must appear in kGoodCases and the counts must match, so a file added to the
// folder without a listing fails this test.
TEST_F(BmpSuite, EveryGoodFileIsListed) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite + "g")) {
        bool listed = false;
        for (const GoodCase& c : kGoodCases) listed = listed || entry.path().filename() == c.file;
        EXPECT_TRUE(listed) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, std::size(kGoodCases));
}

TEST_F(BmpSuite, GoodFilesMatchTheirReferences) {
    for (const GoodCase& c : kGoodCases) {
        SCOPED_TRACE(c.file);
        DibPtr image(BmpLoad((kSuite + "g/" + c.file).c_str(), 0));
        ASSERT_NE(image, nullptr);
        DibPtr reference(PngLoad((kSuite + "html/" + c.reference).c_str(), 0));
        ASSERT_NE(reference, nullptr) << c.reference;
        DibInfo info{};
        DibInfo referenceInfo{};
        const std::vector<Rgb> got = ReadRgb(image.get(), &info);
        const std::vector<Rgb> want = ReadRgb(reference.get(), &referenceInfo);
        ASSERT_EQ(info.width, referenceInfo.width);
        ASSERT_EQ(info.height, referenceInfo.height);
        ASSERT_EQ(got.size(), want.size());
        // worst is the largest absolute difference in any channel over all pixels. Two images that
        // differ by 3 in one pixel's green and match elsewhere give worst = 3.
        int32_t worst = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            worst = std::max({worst, std::abs(got[i].red - want[i].red), std::abs(got[i].green - want[i].green),
                              std::abs(got[i].blue - want[i].blue)});
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(BmpSuite, ThirtyTwoBitFilesWithoutAlphaShowOpaque) {
    for (const char* file : {"g/rgb32.bmp", "g/rgb32bf.bmp"}) {
        DibPtr image(BmpLoad((kSuite + file).c_str(), 0));
        ASSERT_NE(image, nullptr) << file;
        DibInfo info{};
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
        // Starting at byte 3 with a step of 4 visits the fourth byte of every 32-bit pixel. All of
        // them must be 255 because these files store no alpha.
        for (int64_t at = 3; at < info.imageSize; at += 4) ASSERT_EQ(info.bits[at], 255) << file << " byte " << at;
    }
}

TEST_F(BmpSuite, QuestionableFilesLoadOrFailCleanly) {
    for (const auto& entry : std::filesystem::directory_iterator(kSuite + "q")) {
        DibPtr image(BmpLoad(entry.path().c_str(), 0));
        DibInfo info{};
        // A questionable file may be refused. If it loads, its info must be readable and its
        // pixels must read without failing.
        if (image) {
            EXPECT_EQ(DibGetInfo(image.get(), &info), 1) << entry.path();
            ReadRgb(image.get(), &info);
        }
    }
}

TEST_F(BmpSuite, BadFilesFailOrLoadAsTheRulesAllow) {
    // Files whose header, dimensions or length make them unreadable.
    const char* const kRejected[] = {"badbitcount.bmp", "badplanes.bmp", "badwidth.bmp", "reallybig.bmp",
                                     "shortfile.bmp"};
    // Files whose flaw is in a field the reader does not rely on (the
    // densities, the file size, the plain image size, the table count), or
    // whose run-length stream is decoded as far as it goes.
    const char* const kLoaded[] = {"badbitssize.bmp", "baddens1.bmp",   "baddens2.bmp",
                                   "badfilesize.bmp", "badheadersize.bmp", "badpalettesize.bmp",
                                   "badrle.bmp",      "pal8badindex.bmp",  "rletopdown.bmp"};
    for (const char* file : kRejected) {
        // Each rejected file must load as null.
        EXPECT_EQ(DibPtr(BmpLoad((kSuite + "b/" + file).c_str(), 0)), nullptr) << file;
    }
    for (const char* file : kLoaded) {
        DibPtr image(BmpLoad((kSuite + "b/" + file).c_str(), 0));
        ASSERT_NE(image, nullptr) << file;
        DibInfo info{};
        ReadRgb(image.get(), &info);
        // Every file in this list is expected to load as 127 pixels wide, read through ReadRgb.
        EXPECT_EQ(info.width, 127) << file;
    }
    // The two lists together must cover every file in b/ exactly once, so a new bad file has to be
    // sorted into one of them.
    EXPECT_EQ(std::size(kRejected) + std::size(kLoaded),
              static_cast<size_t>(std::distance(std::filesystem::directory_iterator(kSuite + "b"), {})));
}

}  // namespace
