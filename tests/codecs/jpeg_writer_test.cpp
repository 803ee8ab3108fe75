/*
 * Tests of JpegSave, which writes packed DIB blocks to JPEG files. Each test builds a block,
 * either of one colour or a noisy gradient, and saves it with given settings. It then checks the
 * file in one of two ways: ReadStreamFacts reads the headers straight through libjpeg, or JpegLoad
 * decodes the file and MeanDifference compares its pixels with the source. Later tests cover
 * images the writer refuses and saves that fail partway, where the file already on disk must
 * survive untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "codecs/jpeg_codec.h"
#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using test_files::ReadText;
using test_files::WithFileSizeLimit;
using test_files::WriteText;

// A block of one colour (blue, green, red, alpha for 32 bits).
DibPtr PlainImage(int32_t width, int32_t height, int32_t depth, uint32_t flags, const uint8_t* bgra) {
    // DibCreate may give null; the null is passed back so each caller's ASSERT_NE stops the test.
    DibPtr image(DibCreate(width, height, depth, flags));
    if (image == nullptr) return image;
    DibInfo info;
    DibGetInfo(image.get(), &info);
    // 24 bits copy three bytes per pixel and 32 bits copy four, so alpha is set from bgra[3] as
    // well.
    const int32_t pixelBytes = depth / 8;
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) {
            std::memcpy(info.bits + static_cast<int64_t>(y) * info.stride + x * pixelBytes, bgra,
                        static_cast<size_t>(pixelBytes));
        }
    }
    return image;
}

// A 24-bit block of smooth gradients with a little noise.
DibPtr PhotoImage(int32_t width, int32_t height, uint32_t seed) {
    DibPtr image(DibCreate(width, height, 24, 0));
    if (image == nullptr) return image;
    DibInfo info;
    DibGetInfo(image.get(), &info);
    CrtRandom random(seed);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = info.bits + static_cast<int64_t>(y) * info.stride;
        for (int32_t x = 0; x < width; ++x) {
            // The same noise goes into all three channels of a pixel; std::clamp keeps the sums
            // within 0..255, e.g. at x = 0 blue is 20 plus the noise.
            const int32_t noise = random.Next() % 9 - 4;
            row[3 * x] = static_cast<uint8_t>(std::clamp(x * 200 / width + noise + 20, 0, 255));
            row[3 * x + 1] = static_cast<uint8_t>(std::clamp(y * 200 / height + noise + 20, 0, 255));
            row[3 * x + 2] = static_cast<uint8_t>(std::clamp((x + y) * 100 / (width + height) + 80 + noise, 0, 255));
        }
    }
    return image;
}

// Blue, green, red of pixel (x, y), y from the top.
const uint8_t* PixelAt(PackedDib* block, int32_t x, int32_t y) {
    DibInfo info;
    if (DibGetInfo(block, &info) == 0) return nullptr;
    // A bottom-up block stores the top row last: with height 16, y = 0 is stored row 15.
    const int32_t storedRow = info.topDown ? y : info.height - 1 - y;
    return info.bits + static_cast<int64_t>(storedRow) * info.stride + x * (info.bitCount / 8);
}

// Mean absolute difference over every channel of two 24-bit images.
double MeanDifference(PackedDib* a, PackedDib* b) {
    DibInfo infoA;
    DibInfo infoB;
    // 1e9 makes every "less than" expectation fail when a block can't be read or the sizes differ.
    if (DibGetInfo(a, &infoA) == 0 || DibGetInfo(b, &infoB) == 0) return 1e9;
    if (infoA.width != infoB.width || infoA.height != infoB.height) return 1e9;
    int64_t total = 0;
    for (int32_t y = 0; y < infoA.height; ++y) {
        for (int32_t x = 0; x < infoA.width; ++x) {
            const uint8_t* p = PixelAt(a, x, y);
            const uint8_t* q = PixelAt(b, x, y);
            // Only the first three bytes of each pixel count, so a 32-bit block's alpha is
            // ignored.
            for (int32_t c = 0; c < 3; ++c) total += std::abs(p[c] - q[c]);
        }
    }
    return static_cast<double>(total) / (3.0 * infoA.width * infoA.height);
}

// What a decoder learns from a file's headers.
struct StreamFacts {
    int32_t components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    bool progressive = false;
    int32_t lumaSampling[2] = {0, 0};
    int32_t chromaSampling[2] = {0, 0};
    int32_t firstQuantiser = 0;
    int32_t dcSymbols = 0;
};

// Reads only the headers with jpeg_read_header, so no scan is decoded. It uses libjpeg's standard
// error manager, whose error handler ends the process on a bad header.
StreamFacts ReadStreamFacts(const fs::path& path) {
    StreamFacts facts;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return facts;
    jpeg_decompress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_stdio_src(&codec, file);
    jpeg_read_header(&codec, TRUE);
    facts.components = codec.num_components;
    facts.space = codec.jpeg_color_space;
    facts.progressive = codec.progressive_mode != 0;
    facts.lumaSampling[0] = codec.comp_info[0].h_samp_factor;
    facts.lumaSampling[1] = codec.comp_info[0].v_samp_factor;
    if (codec.num_components > 1) {
        facts.chromaSampling[0] = codec.comp_info[1].h_samp_factor;
        facts.chromaSampling[1] = codec.comp_info[1].v_samp_factor;
    }
    // Entry 0 of table 0 is the DC step of the luma table. Quality 50 keeps the standard table
    // unscaled, so its first value 16 appears as is. Quality 1 scales that 16 fiftyfold to 800,
    // and forcing baseline tables clamps it to 255.
    if (codec.quant_tbl_ptrs[0] != nullptr) facts.firstQuantiser = codec.quant_tbl_ptrs[0]->quantval[0];
    // Progressive files define their tables with the scans, after the header.
    if (codec.dc_huff_tbl_ptrs[0] != nullptr) {
        // bits[n] counts the codes of length n, so the sum over lengths 1 to 16 is the number of
        // DC symbols; bits[0] is not used.
        for (int32_t length = 1; length <= 16; ++length) facts.dcSymbols += codec.dc_huff_tbl_ptrs[0]->bits[length];
    }
    jpeg_destroy_decompress(&codec);
    std::fclose(file);
    return facts;
}

TEST(JpegWriter, SettingsReachTheFile) {
    // The flags are passed as ints. With the 4:1:1 flag the expected luma factor is 2 both ways
    // against chroma 1. A grey file has a single component, so the flag leaves its factor at 1.
    const struct {
        int32_t quality;
        int32_t progressive;
        int32_t subsample411;
        int32_t greyscale;
        int32_t components;
        J_COLOR_SPACE space;
        int32_t luma;
        int32_t firstQuantiser;
    } cases[] = {
        {100, 0, 0, 0, 3, JCS_YCbCr, 1, 1},
        {50, 0, 1, 0, 3, JCS_YCbCr, 2, 16},
        {75, 1, 0, 0, 3, JCS_YCbCr, 1, 8},
        {90, 1, 1, 0, 3, JCS_YCbCr, 2, 3},
        {80, 0, 0, 1, 1, JCS_GRAYSCALE, 1, 6},
        {80, 1, 1, 1, 1, JCS_GRAYSCALE, 1, 6},
        {0, 0, 0, 0, 3, JCS_YCbCr, 1, 255},   // quality 0 as 1, baseline tables
        {150, 0, 0, 0, 3, JCS_YCbCr, 1, 1},   // above 100 as 100
    };
    const TempFolder folder;
    DibPtr image = PhotoImage(48, 32, 1);
    ASSERT_NE(image, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality << " progressive " << c.progressive << " 4:1:1 "
                                        << c.subsample411 << " grey " << c.greyscale);
        // Every case writes the same path, so each save replaces the previous file.
        const fs::path path = folder / "settings.jpg";
        // The arguments after the image are quality, smoothing, progressive, subsampling and grey,
        // in that order; 1 means the file was written.
        ASSERT_EQ(JpegSave(path.c_str(), image.get(), c.quality, 0, c.progressive, c.subsample411, c.greyscale), 1);
        const StreamFacts facts = ReadStreamFacts(path);
        EXPECT_EQ(facts.components, c.components);
        EXPECT_EQ(facts.space, c.space);
        EXPECT_EQ(facts.progressive, c.progressive != 0);
        EXPECT_EQ(facts.lumaSampling[0], c.luma);
        EXPECT_EQ(facts.lumaSampling[1], c.luma);
        if (c.components == 3) {
            EXPECT_EQ(facts.chromaSampling[0], 1);
            EXPECT_EQ(facts.chromaSampling[1], 1);
        }
        EXPECT_EQ(facts.firstQuantiser, c.firstQuantiser);
        // Optimised tables list only the DC classes the picture uses, fewer
        // than the 12 of the standard table.
        if (!facts.progressive) {
            EXPECT_LT(facts.dcSymbols, 12);
        }

        DibPtr loaded(JpegLoad(path.c_str(), 0, nullptr));
        ASSERT_NE(loaded, nullptr);
        // Grey saves lose colour and low quality loses detail, so only colour saves at quality 50
        // or above are held to the closeness bound.
        if (c.greyscale == 0 && c.quality >= 50) {
            EXPECT_LT(MeanDifference(image.get(), loaded.get()), 6.0);
        }
    }
}

TEST(JpegWriter, ConvertsPixelsAsStored) {
    const struct {
        const char* name;
        int32_t depth;
        uint8_t bgra[4];
        int32_t greyscale;
        uint8_t expected[3];  // blue, green, red read back
        int32_t tolerance;
    } cases[] = {
        {"24-bit colour", 24, {50, 100, 200, 0}, 0, {50, 100, 200}, 2},
        {"24-bit grey", 24, {50, 100, 200, 0}, 1, {124, 124, 124}, 0},
        {"32-bit opaque", 32, {50, 100, 200, 255}, 0, {50, 100, 200}, 2},
        {"32-bit clear", 32, {50, 100, 200, 0}, 0, {255, 255, 255}, 1},
        {"32-bit half", 32, {50, 100, 200, 128}, 0, {152, 177, 227}, 2},
        {"32-bit half grey", 32, {50, 100, 200, 128}, 1, {189, 189, 189}, 0},
        {"32-bit clear grey", 32, {50, 100, 200, 0}, 1, {255, 255, 255}, 0},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibPtr image = PlainImage(16, 16, c.depth, 0, c.bgra);
        ASSERT_NE(image, nullptr);
        const fs::path path = folder / "pixels.jpg";
        ASSERT_EQ(JpegSave(path.c_str(), image.get(), 100, 0, 0, 0, c.greyscale), 1);
        DibPtr loaded(JpegLoad(path.c_str(), 0, nullptr));
        ASSERT_NE(loaded, nullptr);
        // Every pixel of a plain block is the same, so any point inside the 16 × 16 picture will
        // do.
        const uint8_t* pixel = PixelAt(loaded.get(), 5, 9);
        for (int32_t channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(pixel[channel], c.expected[channel], c.tolerance) << "channel " << channel;
        }
    }
}

TEST(JpegWriter, TopRowIsWrittenFirstForEitherRowOrder) {
    const TempFolder folder;
    // 0 creates a bottom-up block and kDibCreateTopDown a top-down one; the red top half must come
    // back on top either way.
    for (uint32_t flags : {0u, kDibCreateTopDown}) {
        SCOPED_TRACE(flags);
        const uint8_t black[3] = {0, 0, 0};
        DibPtr image = PlainImage(8, 16, 24, flags, black);
        ASSERT_NE(image, nullptr);
        DibInfo info;
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
        for (int32_t y = 0; y < 8; ++y) {
            // PixelAt maps y from the top, so this paints the visible top rows in both row orders.
            uint8_t* row = const_cast<uint8_t*>(PixelAt(image.get(), 0, y));
            for (int32_t x = 0; x < 8; ++x) row[3 * x + 2] = 255;  // the top half red
        }
        const fs::path path = folder / "rows.jpg";
        ASSERT_EQ(JpegSave(path.c_str(), image.get(), 95, 0, 0, 0, 0), 1);
        DibPtr loaded(JpegLoad(path.c_str(), 0, nullptr));
        ASSERT_NE(loaded, nullptr);
        // Index 2 is red. Rows 2 and 13 lie well inside the red and black halves, away from the
        // boundary at row 8.
        EXPECT_GT(PixelAt(loaded.get(), 4, 2)[2], 200);
        EXPECT_LT(PixelAt(loaded.get(), 4, 13)[2], 50);
    }
}

TEST(JpegWriter, SmoothingChangesTheEncodedPicture) {
    const TempFolder folder;
    DibPtr image = PhotoImage(32, 32, 4);
    ASSERT_NE(image, nullptr);
    const fs::path sharp = folder / "sharp.jpg";
    const fs::path smooth = folder / "smooth.jpg";
    ASSERT_EQ(JpegSave(sharp.c_str(), image.get(), 90, 0, 0, 0, 0), 1);
    ASSERT_EQ(JpegSave(smooth.c_str(), image.get(), 90, 100, 0, 0, 0), 1);
    DibPtr fromSharp(JpegLoad(sharp.c_str(), 0, nullptr));
    DibPtr fromSmooth(JpegLoad(smooth.c_str(), 0, nullptr));
    ASSERT_NE(fromSharp, nullptr);
    ASSERT_NE(fromSmooth, nullptr);
    // Smoothing 100 must change the decoded pixels by more than half a level on average, yet keep
    // them within 8 of the source.
    EXPECT_GT(MeanDifference(fromSharp.get(), fromSmooth.get()), 0.5);
    EXPECT_LT(MeanDifference(fromSmooth.get(), image.get()), 8.0);
}

TEST(JpegWriter, RefusesUnsupportedImagesWithoutCreatingAFile) {
    const TempFolder folder;
    const fs::path path = folder / "refused.jpg";
    DibPtr sixteen(DibCreate(4, 4, 0x8000, kDibCreateColourCount));
    DibPtr paletted(DibCreate(4, 4, 8, 0));
    DibPtr fourBit(DibCreate(4, 4, 4, 0));
    DibPtr core(DibCreate(4, 4, 24, kDibCreateCoreHeader));
    for (PackedDib* image : {sixteen.get(), paletted.get(), fourBit.get(), core.get()}) {
        ASSERT_NE(image, nullptr);
        // Each of the four block kinds is refused with 0; a null image is refused below in the
        // same way.
        EXPECT_EQ(JpegSave(path.c_str(), image, 80, 0, 0, 0, 0), 0);
    }
    EXPECT_EQ(JpegSave(path.c_str(), nullptr, 80, 0, 0, 0, 0), 0);
    // An empty folder shows that no file, not even an empty or partial one, was created.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A write that hits the file-size limit, like a full disk, makes the library
// fail mid-stream: the old file stays whole and no temporary file is left.
TEST(JpegWriter, FailedSaveKeepsTheOldFile) {
    const TempFolder folder;
    const fs::path path = folder / "old.jpg";
    WriteText(path, "the old file");
    DibPtr image = PhotoImage(128, 128, 9);
    ASSERT_NE(image, nullptr);

    // Starting at -1 means that if the lambda never runs, the expectation of 0 below fails.
    int32_t saved = -1;
    ASSERT_NO_FATAL_FAILURE(
        WithFileSizeLimit(1000, [&] { saved = JpegSave(path.c_str(), image.get(), 95, 0, 0, 0, 0); }));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(ReadText(path), "the old file");
    // One entry means only old.jpg remains and no temporary file was left behind.
    EXPECT_EQ(folder.EntryCount(), 1);

    // A save into a folder that doesn't exist fails with 0.
    EXPECT_EQ(JpegSave((folder / "missing/new.jpg").c_str(), image.get(), 95, 0, 0, 0, 0), 0);
    // Once the limit is lifted, the same save replaces the old file and decodes close to the
    // source.
    ASSERT_EQ(JpegSave(path.c_str(), image.get(), 95, 0, 0, 0, 0), 1);
    DibPtr loaded(JpegLoad(path.c_str(), 0, nullptr));
    EXPECT_LT(MeanDifference(image.get(), loaded.get()), 4.0);
}

}  // namespace
