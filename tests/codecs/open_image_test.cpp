/*
 * Drives LoadImageFile over files written into a temporary folder. It checks which reader an
 * extension selects, how .pic files are searched for an embedded JPEG, the thumbnail reduction and
 * open-mode automatic resize, and inputs that give no image. The fixture allocates the work buffer
 * for each test and sets autoResizeSize to zero both before and after, so one case's resize
 * setting cannot reach another test. jpegReaderFlag in the shared application services is read
 * back after loads to see which route was taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codecs/app_services.h"
#include "codecs/bmp_codec.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "codecs/png_codec.h"
#include "imagelib/work_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

using test_files::ReadBytes;

const std::string kTestData = YEM_TESTDATA_DIR;

class OpenImage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ASSERT_FALSE(folder_.Path().empty());
        GetAppServices().autoResizeSize = 0;
    }
    void TearDown() override {
        GetAppServices().autoResizeSize = 0;
        WorkBufferFree();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        test_files::WriteBytes(path, bytes);
        return path.string();
    }

    // Gets the bytes of a zero-filled 1-bit BMP by saving through the file writer, reading the
    // file back and deleting it. EXPECT_EQ is used because an ASSERT cannot return from a function
    // that returns a value.
    std::vector<uint8_t> BmpBytes(int32_t width, int32_t height) const {
        DibPtr image(DibCreate(width, height, 1, kDibCreateFillZero));
        const std::string path = folder_ / "source-image";
        EXPECT_EQ(BmpSave(path.c_str(), image.get(), 0), 1);
        std::vector<uint8_t> bytes = ReadBytes(path);
        std::filesystem::remove(path);
        return bytes;
    }

    TempFolder folder_;
};

struct Size {
    int32_t width;
    int32_t height;
};

// Gives 0 by 0 when DibGetInfo fails, so a missing image shows up as a size mismatch.
Size SizeOf(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return {0, 0};
    return {info.width, info.height};
}

struct RouteCase {
    const char* name;
    const char* content;  // "bmp", "jpeg" or "png"
    bool loads;
    // The value jpegReaderFlag must hold after the load; it is 1 only in rows where a JPEG
    // actually loads.
    int32_t jpegFlag;
};

TEST_F(OpenImage, ChoosesTheReaderByExtension) {
    const std::vector<uint8_t> bmp = BmpBytes(3, 2);
    const std::vector<uint8_t> jpeg = ReadBytes(kTestData + "/jpeg/hopper.jpg");
    const std::vector<uint8_t> png = ReadBytes(kTestData + "/bmpsuite/html/rgb24.png");
    ASSERT_FALSE(jpeg.empty());
    ASSERT_FALSE(png.empty());
    // Extensions match regardless of case, .Bmpx still routes to the BMP reader and .gjb to the
    // JPEG reader. A .jfif file, a name with no extension and a dot that appears only in a folder
    // name load nothing. Content that does not suit the reader its extension picks also gives no
    // image.
    const RouteCase cases[] = {
        {"a.bmp", "bmp", true, 0},        {"a.DIB", "bmp", true, 0},
        {"a.Bmpx", "bmp", true, 0},       {"photo.JpG", "jpeg", true, 1},
        {"photo.jpe", "jpeg", true, 1},   {"photo.jpeg", "jpeg", true, 1},
        {"photo.gjb", "jpeg", true, 1},   {"photo.jfif", "jpeg", false, 0},
        {"photo", "jpeg", false, 0},      {"dir.x/name", "bmp", false, 0},
        {"a.png", "png", true, 0},        {"a.pn", "png", false, 0},
        {"bmp-as.png", "bmp", false, 0},  {"jpeg-as.bmp", "jpeg", false, 0},
        {"bmp-as.jpg", "bmp", false, 0},
    };
    for (const RouteCase& c : cases) {
        const std::string content = c.content;
        const std::string path = Write(c.name, content == "bmp" ? bmp : content == "jpeg" ? jpeg : png);
        // Setting 7 before each load proves that the load itself writes 0 or 1, instead of a value
        // left over from an earlier case.
        GetAppServices().jpegReaderFlag = 7;
        DibPtr image(LoadImageFile(path.c_str(), kLoadModeOpen, nullptr));
        EXPECT_EQ(image != nullptr, c.loads) << c.name;
        EXPECT_EQ(GetAppServices().jpegReaderFlag, c.jpegFlag) << c.name;
    }
}

TEST_F(OpenImage, PicFilesAreReadFromTheirJpegStart) {
    const std::vector<uint8_t> jpeg = ReadBytes(kTestData + "/jpeg/hopper.jpg");
    ASSERT_GT(jpeg.size(), 1024u);
    std::vector<uint8_t> pic(300, 0x11);
    pic.insert(pic.end(), jpeg.begin(), jpeg.end());
    const std::string good = Write("a.pic", pic);
    EXPECT_EQ(FindJpegStart(good.c_str(), kJpegStartPattern, kJpegStartMask), 300);
    DibPtr image(LoadImageFile(good.c_str(), kLoadModeOpen, nullptr));
    EXPECT_NE(image, nullptr);
    EXPECT_EQ(GetAppServices().jpegReaderFlag, 1);

    // A stream that starts FF D8 FF E1 is not looked for.
    pic[303] = 0xE1;
    // Index 303 is the fourth signature byte. Changing it makes the .pic load fail, while the same
    // bytes saved as .jpg still load, so only the .pic search rejects them.
    const std::string exif = Write("b.PIC", pic);
    EXPECT_EQ(DibPtr(LoadImageFile(exif.c_str(), kLoadModeOpen, nullptr)), nullptr);
    EXPECT_EQ(GetAppServices().jpegReaderFlag, 0);
    std::vector<uint8_t> exifJpeg(pic.begin() + 300, pic.end());
    EXPECT_NE(DibPtr(LoadImageFile(Write("exif.jpg", exifJpeg).c_str(), kLoadModeOpen, nullptr)), nullptr);
}

TEST_F(OpenImage, ShortPicFilesNeverReachTheJpegReader) {
    DibPtr small(DibCreate(8, 8, 24, kDibCreateFillWhite));
    const std::string jpegPath = folder_ / "small.jpg";
    ASSERT_EQ(JpegSave(jpegPath.c_str(), small.get(), 50, 0, 0, 0, 0), 1);
    std::vector<uint8_t> jpeg = ReadBytes(jpegPath);
    // An 8 by 8 white JPEG at quality 50 stays under 1024 bytes, the length the .pic route needs
    // before it reaches the JPEG reader.
    ASSERT_LT(jpeg.size(), 1024u);
    ASSERT_NE(DibPtr(LoadImageFile(jpegPath.c_str(), kLoadModeOpen, nullptr)), nullptr);

    EXPECT_EQ(DibPtr(LoadImageFile(Write("short.pic", jpeg).c_str(), kLoadModeOpen, nullptr)), nullptr);
    jpeg.resize(1024, 0);
    EXPECT_NE(DibPtr(LoadImageFile(Write("padded.pic", jpeg).c_str(), kLoadModeOpen, nullptr)), nullptr);
}

TEST_F(OpenImage, FindJpegStartSearchesTheFirst1024Bytes) {
    struct Case {
        const char* name;
        size_t fileSize;
        int64_t patternAt;  // -1: none
        uint32_t mask;
        int32_t expected;
    };
    // In a 1024-byte file, offset 1019 is the last start found and 1020 is not. A 1023-byte file
    // finds nothing even with the pattern at offset 10, and bytes past 1024 are never looked at.
    const Case cases[] = {
        {"at the start", 1024, 0, kJpegStartMask, 0},
        {"last place searched", 1024, 1019, kJpegStartMask, 1019},
        {"offset 1020 is not searched", 1024, 1020, kJpegStartMask, -1},
        {"beyond the searched bytes", 2048, 1021, kJpegStartMask, -1},
        {"file one byte short", 1023, 10, kJpegStartMask, -1},
        {"no pattern", 1024, -1, kJpegStartMask, -1},
        {"mask ignores the marker byte", 1024, 40, 0x00FFFFFFu, 40},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.fileSize, 0);
        if (c.patternAt >= 0) {
            // The masked case writes E1 where the others write E0, so it can match only if the
            // mask really drops that byte.
            const uint8_t marker[] = {0xFF, 0xD8, 0xFF, static_cast<uint8_t>(c.mask == kJpegStartMask ? 0xE0 : 0xE1)};
            std::copy(std::begin(marker), std::end(marker), bytes.begin() + c.patternAt);
        }
        const std::string path = Write("find.bin", bytes);
        EXPECT_EQ(FindJpegStart(path.c_str(), kJpegStartPattern & c.mask, c.mask), c.expected) << c.name;
    }
    EXPECT_EQ(FindJpegStart((folder_ / "missing").c_str(), kJpegStartPattern, kJpegStartMask), -1);
}

TEST_F(OpenImage, ThumbnailModeDecodesJpegsReduced) {
    const std::string path = kTestData + "/jpeg/testorig.jpg";
    DibPtr full(LoadImageFile(path.c_str(), kLoadModeOpen, nullptr));
    DibPtr thumbnail(LoadImageFile(path.c_str(), kLoadModeThumbnail, nullptr));
    // Any mode other than thumbnail, here 2, decodes at full size.
    DibPtr otherMode(LoadImageFile(path.c_str(), 2, nullptr));
    ASSERT_NE(full, nullptr);
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_NE(otherMode, nullptr);
    EXPECT_LT(SizeOf(thumbnail.get()).width, SizeOf(full.get()).width);
    EXPECT_EQ(SizeOf(otherMode.get()).width, SizeOf(full.get()).width);

    // The box follows the thumbnail settings once linked: 227 x 149 pixels
    // fit a 128 x 128 box without reduction.
    const int32_t side = 128;
    GetAppServices().thumbnailWidth = &side;
    GetAppServices().thumbnailHeight = &side;
    DibPtr larger(LoadImageFile(path.c_str(), kLoadModeThumbnail, nullptr));
    // The pointers are reset before side goes out of scope, since the services hold only the
    // addresses.
    GetAppServices().thumbnailWidth = nullptr;
    GetAppServices().thumbnailHeight = nullptr;
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(SizeOf(larger.get()).width, SizeOf(full.get()).width);
}

TEST_F(OpenImage, OpenModeAppliesTheAutomaticResize) {
    struct Case {
        int32_t setting;
        Size source;
        Size expected;
    };
    // A setting of 640 fits the longer side to 640 and keeps the ratio, in both landscape and
    // portrait. 1999 by 100 is left alone under 2000, a setting of 0 resizes nothing, and 3000 by
    // 1500 under 2000 is expected at 960 by 480.
    const Case cases[] = {
        {640, {1000, 500}, {640, 320}},
        {2000, {3000, 1500}, {960, 480}},
        {2000, {1999, 100}, {1999, 100}},
        {0, {1000, 500}, {1000, 500}},
        {640, {500, 1000}, {320, 640}},
    };
    for (const Case& c : cases) {
        const std::string path = Write("big.bmp", BmpBytes(c.source.width, c.source.height));
        GetAppServices().autoResizeSize = c.setting;
        DibPtr image(LoadImageFile(path.c_str(), kLoadModeOpen, nullptr));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(SizeOf(image.get()).width, c.expected.width) << c.setting;
        EXPECT_EQ(SizeOf(image.get()).height, c.expected.height) << c.setting;
        DibPtr thumbnail(LoadImageFile(path.c_str(), kLoadModeThumbnail, nullptr));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(SizeOf(thumbnail.get()).width, c.source.width) << "no resize in thumbnail mode";
    }
}

TEST_F(OpenImage, ArchiveMembersAndMissingFilesGiveNoImage) {
    const std::string path = Write("archive.bmp", BmpBytes(2, 2));
    // A member entry on an ordinary BMP path gives no image, whether it names a file with a size
    // or a folder ending in a slash.
    ThumbnailItem member;
    member.name = "sub/pic.bmp";
    member.archiveSize = 100;
    EXPECT_EQ(DibPtr(LoadImageFile(path.c_str(), kLoadModeOpen, &member)), nullptr);
    member.name = "sub/";
    EXPECT_EQ(DibPtr(LoadImageFile(path.c_str(), kLoadModeOpen, &member)), nullptr);
    EXPECT_EQ(DibPtr(LoadImageFile((folder_ / "missing.bmp").c_str(), kLoadModeOpen, nullptr)), nullptr);
    // A null path gives no image instead of failing the call.
    EXPECT_EQ(DibPtr(LoadImageFile(nullptr, kLoadModeOpen, nullptr)), nullptr);
}

}  // namespace
