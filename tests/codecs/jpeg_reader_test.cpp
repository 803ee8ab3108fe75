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
#include "imagelib/packed_dib.h"
#include "tests/support/jpeg_streams.h"
#include "tests/support/same_block.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kJpegFolder = fs::path(YEM_TESTDATA_DIR) / "jpeg";

using test_files::ReadBytes;
using test_files::WriteBytes;

// Encodes samples (rows top first, components interleaved) as a baseline
// JPEG at quality 100 without subsampling. The colour space is stored as it
// is, so the decoder gives the samples back without conversion.
std::vector<uint8_t> EncodeSamples(int32_t width, int32_t height, int32_t components, J_COLOR_SPACE space,
                                   const std::vector<uint8_t>& samples, bool progressive = false,
                                   bool arithmetic = false) {
    jpeg_compress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = components;
    codec.in_color_space = space;
    jpeg_set_defaults(&codec);
    jpeg_set_colorspace(&codec, space);
    jpeg_set_quality(&codec, 100, TRUE);
    for (int32_t i = 0; i < components; ++i) {
        codec.comp_info[i].h_samp_factor = 1;
        codec.comp_info[i].v_samp_factor = 1;
    }
    codec.arith_code = arithmetic ? TRUE : FALSE;
    if (progressive) jpeg_simple_progression(&codec);
    jpeg_start_compress(&codec, TRUE);
    for (int32_t y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<JSAMPLE*>(&samples[static_cast<size_t>(y) * width * components]);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A smooth colour picture: red across, green down, blue along the diagonal.
std::vector<uint8_t> GradientSamples(int32_t width, int32_t height) {
    std::vector<uint8_t> samples;
    samples.reserve(static_cast<size_t>(width) * height * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            samples.push_back(static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1)));
            samples.push_back(static_cast<uint8_t>(y * 255 / (height > 1 ? height - 1 : 1)));
            samples.push_back(static_cast<uint8_t>((x + y) * 127 / (width + height)));
        }
    }
    return samples;
}

std::vector<uint8_t> GradientJpeg(int32_t width, int32_t height, bool progressive = false, bool arithmetic = false) {
    return EncodeSamples(width, height, 3, JCS_YCbCr, GradientSamples(width, height), progressive, arithmetic);
}

// Blue, green, red of pixel (x, y), y from the top, as 0xRRGGBB.
uint32_t ColourAt(PackedDib* block, int32_t x, int32_t y) {
    DibInfo info;
    if (DibGetInfo(block, &info) == 0) return 0xDEADBEEFu;
    const int32_t storedRow = info.topDown ? y : info.height - 1 - y;
    const uint8_t* pixel = info.bits + static_cast<int64_t>(storedRow) * info.stride + 3 * x;
    return uint32_t{pixel[2]} << 16 | uint32_t{pixel[1]} << 8 | pixel[0];
}

TEST(JpegReader, ProducesExactBottomUp24BitBlocks) {
    const std::vector<uint8_t> jpeg = GradientJpeg(13, 5);
    DibPtr image(JpegLoadMemory(jpeg.data(), jpeg.size(), nullptr));
    ASSERT_NE(image, nullptr);
    const BitmapInfoHeader* header = reinterpret_cast<const BitmapInfoHeader*>(image.get());
    EXPECT_EQ(header->size, 40u);
    EXPECT_EQ(header->width, 13);
    EXPECT_EQ(header->height, 5);
    EXPECT_EQ(header->planes, 1);
    EXPECT_EQ(header->bitCount, 24);
    EXPECT_EQ(header->compression, kBiRgb);
    EXPECT_EQ(header->clrUsed, 0u);
    EXPECT_EQ(header->sizeImage, 0u);
    EXPECT_EQ(header->xPelsPerMeter, 0);
    EXPECT_EQ(header->clrImportant, 0u);
    DibInfo info;
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    EXPECT_EQ(info.stride, 40);
    EXPECT_EQ(info.blockSize, 40 + 40 * 5);
}

TEST(JpegReader, DecodesEachColourLayoutToBlueGreenRed) {
    const struct {
        const char* name;
        int32_t components;
        J_COLOR_SPACE space;
        std::vector<uint8_t> sample;  // one pixel, repeated over an 8 x 8 block
        uint32_t colour;              // 0xRRGGBB
    } cases[] = {
        {"grey", 1, JCS_GRAYSCALE, {77}, 0x4D4D4D},
        {"rgb", 3, JCS_RGB, {200, 100, 50}, 0xC86432},
        {"cmyk white", 4, JCS_CMYK, {255, 255, 255, 255}, 0xFFFFFF},
        {"cmyk black", 4, JCS_CMYK, {0, 0, 0, 255}, 0x000000},
        {"cmyk zero ink", 4, JCS_CMYK, {255, 255, 255, 0}, 0x000000},
        // each channel = ink * k / 255 rounded down: 100, 50, 200
        {"cmyk mixed", 4, JCS_CMYK, {128, 64, 255, 200}, 0x6432C8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> samples;
        for (int32_t i = 0; i < 64; ++i) samples.insert(samples.end(), c.sample.begin(), c.sample.end());
        const std::vector<uint8_t> jpeg = EncodeSamples(8, 8, c.components, c.space, samples);
        DibPtr image(JpegLoadMemory(jpeg.data(), jpeg.size(), nullptr));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(ColourAt(image.get(), 0, 0), c.colour);
        EXPECT_EQ(ColourAt(image.get(), 7, 7), c.colour);
    }
}

TEST(JpegReader, FirstStreamRowIsTheBlocksLastRow) {
    std::vector<uint8_t> samples;
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 8; ++x) samples.push_back(y < 8 ? 240 : 16);
    }
    const std::vector<uint8_t> jpeg = EncodeSamples(8, 16, 1, JCS_GRAYSCALE, samples);
    DibPtr image(JpegLoadMemory(jpeg.data(), jpeg.size(), nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ColourAt(image.get(), 3, 0), 0xF0F0F0u);
    EXPECT_EQ(ColourAt(image.get(), 3, 15), 0x101010u);
    EXPECT_EQ(image.get()[40], 16);  // stored first: the bottom row
}

TEST(JpegReader, ThumbnailBoxPicksTheScale) {
    const struct {
        int32_t width;
        int32_t height;
        int32_t box[2];
        int32_t outWidth;
        int32_t outHeight;
    } cases[] = {
        {1600, 1200, {128, 128}, 200, 150},  // ratio 12: 1/8
        {256, 256, {128, 128}, 128, 128},    // ratio 2: 1/2
        {300, 100, {100, 100}, 75, 25},      // ratio 3: 1/4
        {400, 100, {100, 100}, 100, 25},     // ratio 4: 1/4
        {500, 100, {100, 100}, 63, 13},      // ratio 5: 1/8, sizes round up
        {300, 100, {0, 0}, 300, 100},        // no limit either way
        {300, 100, {0, 50}, 150, 50},        // only the height limits
        {64, 64, {200, 200}, 64, 64},        // ratio 0: full scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " in " << c.box[0] << " x " << c.box[1]);
        const std::vector<uint8_t> jpeg = GradientJpeg(c.width, c.height);
        DibPtr image(JpegLoadMemory(jpeg.data(), jpeg.size(), c.box));
        ASSERT_NE(image, nullptr);
        const BitmapInfoHeader* header = reinterpret_cast<const BitmapInfoHeader*>(image.get());
        EXPECT_EQ(header->width, c.outWidth);
        EXPECT_EQ(header->height, c.outHeight);
    }
}

// The same coefficients stored progressively decode to the same pixels once
// every scan is read; a thumbnail stops after a few passes and shows an
// earlier scan.
TEST(JpegReader, ProgressiveStreamsDecodeCompletelyWithoutABox) {
    const std::vector<uint8_t> baseline = GradientJpeg(64, 48, false);
    const std::vector<uint8_t> progressive = GradientJpeg(64, 48, true);
    DibPtr fromBaseline(JpegLoadMemory(baseline.data(), baseline.size(), nullptr));
    DibPtr fromProgressive(JpegLoadMemory(progressive.data(), progressive.size(), nullptr));
    ASSERT_NE(fromBaseline, nullptr);
    ASSERT_NE(fromProgressive, nullptr);
    EXPECT_TRUE(SameBlock(fromBaseline.get(), fromProgressive.get()));

    const int32_t box[2] = {0, 0};
    DibPtr thumbBaseline(JpegLoadMemory(baseline.data(), baseline.size(), box));
    DibPtr thumbProgressive(JpegLoadMemory(progressive.data(), progressive.size(), box));
    ASSERT_NE(thumbBaseline, nullptr);
    ASSERT_NE(thumbProgressive, nullptr);
    EXPECT_FALSE(SameBlock(thumbBaseline.get(), thumbProgressive.get()));
}

TEST(JpegReader, ReadsTheStreamAtAnOffset) {
    const std::vector<uint8_t> jpeg = GradientJpeg(20, 10);
    DibPtr reference(JpegLoadMemory(jpeg.data(), jpeg.size(), nullptr));
    ASSERT_NE(reference, nullptr);
    std::vector<uint8_t> file(100, 0x33);
    file.insert(file.end(), jpeg.begin(), jpeg.end());
    const TempFolder folder;
    const fs::path path = folder / "behind_header.pic";
    WriteBytes(path, file);
    DibPtr atOffset(JpegLoad(path.c_str(), 100, nullptr));
    ASSERT_NE(atOffset, nullptr);
    EXPECT_TRUE(SameBlock(atOffset.get(), reference.get()));
    EXPECT_EQ(JpegLoad(path.c_str(), 0, nullptr), nullptr);
    EXPECT_EQ(JpegLoad(path.c_str(), 99, nullptr), nullptr);
    EXPECT_EQ(JpegLoad(path.c_str(), -1, nullptr), nullptr);
    EXPECT_EQ(JpegLoad(path.c_str(), 1 << 20, nullptr), nullptr);
    EXPECT_EQ(JpegLoad((kJpegFolder / "no-such-file.jpg").c_str(), 0, nullptr), nullptr);
}

TEST(JpegReader, OutputOutsideTheImageLimitsGivesNoImage) {
    const int32_t thumbnail[2] = {128, 128};
    const struct {
        int32_t width;
        int32_t height;
        const int32_t* box;
        bool loads;
    } cases[] = {
        {8192, 8, nullptr, true},
        {8193, 8, nullptr, false},
        {8, 8193, nullptr, false},
        {9000, 8, thumbnail, false},  // a thumbnail only of what a full decode reads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::vector<uint8_t> samples(static_cast<size_t>(c.width) * c.height, 128);
        const std::vector<uint8_t> jpeg = EncodeSamples(c.width, c.height, 1, JCS_GRAYSCALE, samples);
        DibPtr image(JpegLoadMemory(jpeg.data(), jpeg.size(), c.box));
        EXPECT_EQ(image != nullptr, c.loads);
    }
}

// The thumbnail list decodes on the window thread: a stream that declares a
// size a full decode would refuse, or more blocks than its bytes can code
// (a Huffman code takes at least a bit a block), is refused before anything
// is decoded. Such streams of a kilobyte or two cost seconds and hundreds of
// megabytes when decoded with made-up data.
TEST(JpegReader, ThumbnailModeRefusesSizesOpenModeRefusesOrTheBytesCannotHold) {
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        int32_t width;  // 0: the size is left as encoded
        int32_t height;
        bool thumbnail;
    } cases[] = {
        {"baseline declaring 65500 x 65500", GradientJpeg(64, 64), 65500, 65500, false},
        {"baseline wider than open mode reads", FlatJpeg(8200, 8, false, 1), 0, 0, false},
        {"baseline declaring 4000 x 3000", GradientJpeg(64, 48), 4000, 3000, false},
        {"progressive declaring 5000 x 4000", GradientJpeg(64, 48, true), 5000, 4000, false},
        {"progressive declaring 4000 x 3000", GradientJpeg(64, 48, true), 4000, 3000, false},
        // 8192 x 8 at 4:4:4 is 3,072 blocks: 384 bytes can code them.
        {"progressive declaring what its bytes can hold", GradientJpeg(64, 48, true), 8192, 8, true},
    };
    const int32_t box[2] = {128, 128};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> jpeg = c.stream;
        if (c.width != 0) {
            ASSERT_TRUE(PatchJpegFrameSize(jpeg, c.width, c.height));
        }
        JpegDecodeReport report;
        DibPtr thumbnail(JpegLoadMemory(jpeg.data(), jpeg.size(), box, &report));
        EXPECT_EQ(thumbnail != nullptr, c.thumbnail);
        if (!c.thumbnail) {
            EXPECT_EQ(report.rowsDecoded, 0) << "refused before decoding";
        }
    }
}

// Every picture a full decode reads also gets its thumbnail, however large
// its coefficient store: a progressive 24-megapixel photo without chroma
// subsampling, and a 50-megapixel one at 4:2:0.
TEST(JpegReader, LargeProgressivePicturesGetTheirThumbnail) {
    const struct {
        int32_t width;
        int32_t height;
        int32_t lumaSampling;
    } cases[] = {{6000, 4000, 1}, {8192, 6144, 2}};
    const int32_t box[2] = {128, 128};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " sampled " << c.lumaSampling);
        const std::vector<uint8_t> jpeg = FlatJpeg(c.width, c.height, true, c.lumaSampling);
        DibPtr thumbnail(JpegLoadMemory(jpeg.data(), jpeg.size(), box));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(reinterpret_cast<const BitmapInfoHeader*>(thumbnail.get())->width, c.width / 8);
        EXPECT_EQ(reinterpret_cast<const BitmapInfoHeader*>(thumbnail.get())->height, c.height / 8);
        const uint32_t colour = ColourAt(thumbnail.get(), c.width / 16, c.height / 16);
        EXPECT_NEAR(static_cast<int32_t>(colour >> 16), 200, 6);
        EXPECT_NEAR(static_cast<int32_t>(colour & 0xFF), 40, 6);
    }
}

// A thumbnail stops where the data ends (the file is cut short, or its
// frame declares more rows than its data codes) and shows the rest mid grey;
// a full decode goes on to the last row as the library completes the
// picture.
TEST(JpegReader, ThumbnailStopsAtThePrematureEndOfData) {
    const std::vector<uint8_t> whole = GradientJpeg(256, 256);
    const std::vector<uint8_t> wholeArithmetic = GradientJpeg(256, 256, false, true);
    std::vector<uint8_t> taller = whole;
    ASSERT_TRUE(PatchJpegFrameSize(taller, 256, 512));
    const auto firstHalf = [](const std::vector<uint8_t>& stream) {
        return std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<ptrdiff_t>(stream.size() / 2));
    };
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        int32_t height;
    } cases[] = {
        {"cut short", firstHalf(whole), 256},
        {"declaring twice its rows", taller, 512},
        {"arithmetic-coded, cut short", firstHalf(wholeArithmetic), 256},
    };
    const int32_t box[2] = {64, 64};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegDecodeReport report;
        DibPtr thumbnail(JpegLoadMemory(c.stream.data(), c.stream.size(), box, &report));
        ASSERT_NE(thumbnail, nullptr);
        const BitmapInfoHeader* header = reinterpret_cast<const BitmapInfoHeader*>(thumbnail.get());
        EXPECT_TRUE(report.dataEnded);
        EXPECT_GT(report.rowsDecoded, 0);
        EXPECT_LT(report.rowsDecoded, header->height * 3 / 4) << "decoded on past the end of the data";
        EXPECT_NE(ColourAt(thumbnail.get(), header->width - 1, 0), 0x808080u) << "the top is decoded";
        EXPECT_EQ(ColourAt(thumbnail.get(), header->width - 1, header->height - 1), 0x808080u);

        DibPtr full(JpegLoadMemory(c.stream.data(), c.stream.size(), nullptr, &report));
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE(report.dataEnded);
        EXPECT_EQ(report.rowsDecoded, c.height);
    }
}

// An arithmetic coder may spend no byte on the blocks of a flat area, so a
// real picture's data can end long before its last row: its decoder then
// meets the end-of-image marker and goes on with zero data, as the coding
// rules say. Such a picture gets its whole thumbnail, to the last row,
// decoded at an eighth of its size, from a sequential stream and from the
// first scan of a progressive one.
TEST(JpegReader, FlatArithmeticCodedPicturesGetTheirWholeThumbnail) {
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        int32_t side;
    } cases[] = {
        {"sequential", FlatJpeg(4096, 4096, false, 2, true), 4096},
        {"progressive", FlatJpeg(2048, 2048, true, 2, true), 2048},
    };
    const int32_t box[2] = {128, 128};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegDecodeReport report;
        DibPtr thumbnail(JpegLoadMemory(c.stream.data(), c.stream.size(), box, &report));
        ASSERT_NE(thumbnail, nullptr);
        const BitmapInfoHeader* header = reinterpret_cast<const BitmapInfoHeader*>(thumbnail.get());
        EXPECT_EQ(header->width, c.side / 8);
        EXPECT_EQ(header->height, c.side / 8);
        EXPECT_EQ(report.rowsDecoded, c.side / 8);
        EXPECT_FALSE(report.dataEnded);
        for (const int32_t y : {0, c.side / 8 - 1}) {
            const uint32_t colour = ColourAt(thumbnail.get(), c.side / 8 - 1, y);
            EXPECT_NEAR(static_cast<int32_t>(colour >> 16), 200, 6) << "row " << y;
            EXPECT_NEAR(static_cast<int32_t>(colour >> 8 & 0xFF), 120, 6) << "row " << y;
            EXPECT_NEAR(static_cast<int32_t>(colour & 0xFF), 40, 6) << "row " << y;
        }
    }
}

TEST(JpegReader, UnsupportedComponentCountGivesNoImage) {
    const std::vector<uint8_t> samples(8 * 8 * 2, 90);
    const std::vector<uint8_t> jpeg = EncodeSamples(8, 8, 2, JCS_UNKNOWN, samples);
    EXPECT_EQ(JpegLoadMemory(jpeg.data(), jpeg.size(), nullptr), nullptr);
}

// A stream cut inside its header gives nothing; one cut inside the image
// data gives the rows the library could reconstruct, as the library fills
// the rest in.
TEST(JpegReader, TruncatedStreams) {
    const std::vector<uint8_t> jpeg = GradientJpeg(64, 64);
    const struct {
        size_t length;
        bool loads;
    } cases[] = {{0, false}, {2, false}, {20, false}, {jpeg.size() / 2, true}, {jpeg.size() - 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        DibPtr image(JpegLoadMemory(jpeg.data(), c.length, nullptr));
        EXPECT_EQ(image != nullptr, c.loads);
        const TempFolder folder;
        const fs::path path = folder / "truncated.jpg";
        WriteBytes(path, std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(c.length)));
        DibPtr fromFile(JpegLoad(path.c_str(), 0, nullptr));
        EXPECT_EQ(fromFile != nullptr, c.loads);
    }
}

TEST(JpegReader, CorpusFilesLoadOrFailCleanly) {
    const struct {
        const char* file;
        int32_t width;  // 0: the file is meant not to load
        int32_t height;
    } cases[] = {
        {"flower.jpg", 480, 360},
        {"flower2.jpg", 300, 225},
        {"hopper.jpg", 128, 128},
        {"hopper_16bit_qtables.jpg", 128, 128},
        {"hopper_gray.jpg", 128, 128},
        {"icc_profile_big.jpg", 425, 250},
        {"jpeg_ff00_header.jpg", 300, 225},
        {"junk_jpeg_header.jpg", 1024, 768},  // junk between the segments
        {"monkey12.jpg", 0, 0},  // 12-bit samples
        {"pil_sample_cmyk.jpg", 100, 100},
        {"pil_sample_rgb.jpg", 100, 100},
        {"rgb.jpg", 100, 100},
        {"testimgari.jpg", 227, 149},  // arithmetic coding
        {"testimgint.jpg", 227, 149},
        {"testorig.jpg", 227, 149},
        {"truncated_jpeg.jpg", 100, 100},  // progressive, cut short
    };
    int32_t jpegFiles = 0;
    for (const auto& entry : fs::directory_iterator(kJpegFolder)) jpegFiles += entry.path().extension() == ".jpg";
    EXPECT_EQ(jpegFiles, static_cast<int32_t>(std::size(cases)));
    const int32_t box[2] = {64, 64};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        DibPtr image(JpegLoad((kJpegFolder / c.file).c_str(), 0, nullptr));
        ASSERT_EQ(image != nullptr, c.width != 0);
        DibPtr thumbnail(JpegLoad((kJpegFolder / c.file).c_str(), 0, box));
        ASSERT_EQ(thumbnail != nullptr, c.width != 0);
        if (c.width == 0) continue;
        const BitmapInfoHeader* header = reinterpret_cast<const BitmapInfoHeader*>(image.get());
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        const std::vector<uint8_t> bytes = ReadBytes(kJpegFolder / c.file);
        DibPtr fromMemory(JpegLoadMemory(bytes.data(), bytes.size(), nullptr));
        EXPECT_TRUE(SameBlock(image.get(), fromMemory.get()));
    }
}

TEST(JpegReader, GreyFileGivesEqualChannels) {
    DibPtr image(JpegLoad((kJpegFolder / "hopper_gray.jpg").c_str(), 0, nullptr));
    ASSERT_NE(image, nullptr);
    int32_t unequal = 0;
    for (int32_t y = 0; y < 128; ++y) {
        for (int32_t x = 0; x < 128; ++x) {
            const uint32_t colour = ColourAt(image.get(), x, y);
            unequal += (colour >> 16) != (colour & 0xFF) || ((colour >> 8) & 0xFF) != (colour & 0xFF);
        }
    }
    EXPECT_EQ(unequal, 0);
}

// testorig.ppm is the picture testorig.jpg was made from: the decoded pixels
// stay close to it only with the right row order and channel order.
TEST(JpegReader, DecodedPictureMatchesItsSource) {
    DibPtr image(JpegLoad((kJpegFolder / "testorig.jpg").c_str(), 0, nullptr));
    ASSERT_NE(image, nullptr);
    const std::vector<uint8_t> ppm = ReadBytes(kJpegFolder / "testorig.ppm");
    const std::string head = "P6\n227 149\n255\n";
    ASSERT_GE(ppm.size(), head.size() + 227 * 149 * 3);
    ASSERT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<ptrdiff_t>(head.size())), head);
    const uint8_t* source = ppm.data() + head.size();
    int64_t totalError = 0;
    for (int32_t y = 0; y < 149; ++y) {
        for (int32_t x = 0; x < 227; ++x) {
            const uint32_t colour = ColourAt(image.get(), x, y);
            const uint8_t* rgb = source + (static_cast<int64_t>(y) * 227 + x) * 3;
            totalError += std::abs(static_cast<int32_t>(colour >> 16) - rgb[0]);
            totalError += std::abs(static_cast<int32_t>((colour >> 8) & 0xFF) - rgb[1]);
            totalError += std::abs(static_cast<int32_t>(colour & 0xFF) - rgb[2]);
        }
    }
    EXPECT_LT(totalError / (227 * 149 * 3), 4);
}

}  // namespace
