/*
 * Tests RleEncode, which compresses a 4- or 8-bit source image into a destination of the same
 * size. MakePair creates that destination with kDibCreateRleHeader, and Encoded reads as many
 * bytes from it as its header's image-size field gives. RleEncode returns 1 when it succeeds. It
 * returns 0 when the output wouldn't be smaller or when source and destination don't match. One
 * test decodes the output again with RleDecodeStream to check the round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "codecs/bmp_codec.h"

namespace {

// An encoder destination of the source's size, as BmpSave makes it.
struct EncodePair {
    DibPtr source;
    DibPtr destination;
    DibInfo sourceInfo{};
    DibInfo destinationInfo{};
};

// Both images are created zero-filled and their DibInfo is read right after creation. The tests
// then write pixels through sourceInfo.bits.
EncodePair MakePair(int32_t width, int32_t height, int32_t bitCount, uint32_t sourceFlags = 0) {
    EncodePair pair;
    pair.source.reset(DibCreate(width, height, bitCount, kDibCreateFillZero | sourceFlags));
    pair.destination.reset(DibCreate(width, height, bitCount, kDibCreateFillZero | kDibCreateRleHeader));
    DibGetInfo(pair.source.get(), &pair.sourceInfo);
    DibGetInfo(pair.destination.get(), &pair.destinationInfo);
    return pair;
}

// The stream length is taken from the destination header's sizeImage, which RleEncode must have
// set.
std::vector<uint8_t> Encoded(const EncodePair& pair) {
    BitmapInfoHeader header;
    std::memcpy(&header, pair.destination.get(), sizeof header);
    return {pair.destinationInfo.bits, pair.destinationInfo.bits + header.sizeImage};
}

struct EncodeCase {
    const char* name;
    std::vector<uint8_t> row;
    std::vector<uint8_t> codes;  // the row's codes, without its end code
};

// Runs of 3 or more bytes are encoded as runs, and shorter runs between literals join the literal
// block. A literal block needs at least 3 bytes, so p q before a run of r goes out as 1 p 1 q 4 r.
// In the third case, the absolute block 0 3 p q r has an odd length, so a pad 0 comes before the
// run 12 s.
TEST(BmpRle, EncodesRle8RowsByRunRules) {
    // The row under test is the bottom one, stored and encoded first; the
    // seven rows above it are one run each, so the whole image compresses.
    constexpr int32_t kHeight = 8;
    constexpr uint8_t kFill = 0x55;
    const uint8_t p = 10, q = 20, r = 30, s = 40;
    const std::vector<EncodeCase> cases = {
        {"eight equal bytes", {p, p, p, p, p, p, p, p}, {8, p}},
        {"run then literals", {p, p, p, q, r, s, s}, {3, p, 0, 4, q, r, s, s}},
        {"two literals go out as single runs", {p, q, r, r, r, r}, {1, p, 1, q, 4, r}},
        {"three literals before a long run", {p, q, r, s, s, s, s, s, s, s, s, s, s, s, s},
         {0, 3, p, q, r, 0, 12, s}},
        {"short run between literals joins them", {p, q, r, r, s, q, p, p, p, p}, {0, 6, p, q, r, r, s, q, 4, p}},
    };
    for (const EncodeCase& c : cases) {
        const int32_t width = static_cast<int32_t>(c.row.size());
        EncodePair pair = MakePair(width, kHeight, 8);
        for (int32_t y = 0; y < kHeight; ++y) {
            std::fill_n(pair.sourceInfo.bits + static_cast<int64_t>(y) * pair.sourceInfo.stride, width, kFill);
        }
        std::copy(c.row.begin(), c.row.end(), pair.sourceInfo.bits);
        ASSERT_EQ(RleEncode(&pair.sourceInfo, &pair.destinationInfo), 1) << c.name;
        std::vector<uint8_t> expected = c.codes;
        // Each upper row follows an end-of-line code 0 0 and is a single run of width kFill bytes.
        // The last row is followed directly by the end-of-bitmap code 0 1.
        for (int32_t y = 1; y < kHeight; ++y) {
            expected.insert(expected.end(), {0, 0, static_cast<uint8_t>(width), kFill});
        }
        expected.insert(expected.end(), {0, 1});
        EXPECT_EQ(Encoded(pair), expected) << c.name;
    }
}

TEST(BmpRle, LiteralsNeverExceed255Pixels) {
    // 300 bytes without two equal neighbours, then 300 equal bytes.
    EncodePair pair = MakePair(600, 1, 8);
    // The first 300 bytes must go out as literal blocks, the first one capped at 255 pixels (0
    // 255). Decoding the stream again checks that the remaining literals and the run of 0xEE are
    // right.
    for (int32_t x = 0; x < 600; ++x) pair.sourceInfo.bits[x] = static_cast<uint8_t>(x < 300 ? x * 7 % 251 : 0xEE);
    ASSERT_EQ(RleEncode(&pair.sourceInfo, &pair.destinationInfo), 1);
    const std::vector<uint8_t> codes = Encoded(pair);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 255);
    DibPtr decoded(DibCreate(600, 1, 8, kDibCreateFillZero));
    DibInfo decodedInfo{};
    DibGetInfo(decoded.get(), &decodedInfo);
    RleDecodeStream(codes.data(), static_cast<int64_t>(codes.size()), &decodedInfo);
    EXPECT_TRUE(std::equal(decodedInfo.bits, decodedInfo.bits + 600, pair.sourceInfo.bits));
}

TEST(BmpRle, Rle4RunsCountPixels) {
    // Sixteen 4-bit pixels fill 8 bytes. The run count 16 counts pixels, not bytes.
    EncodePair pair = MakePair(16, 1, 4);
    std::fill(pair.sourceInfo.bits, pair.sourceInfo.bits + 8, 0x5A);
    ASSERT_EQ(RleEncode(&pair.sourceInfo, &pair.destinationInfo), 1);
    EXPECT_EQ(Encoded(pair), (std::vector<uint8_t>{16, 0x5A, 0, 1}));
}

TEST(BmpRle, NoiseThatDoesNotShrinkFails) {
    EncodePair pair = MakePair(8, 2, 8);
    // 16 bytes of i * 37 have no two equal neighbours, so the encoding can't be smaller than the
    // source and the call returns 0.
    for (int32_t i = 0; i < 16; ++i) pair.sourceInfo.bits[i] = static_cast<uint8_t>(i * 37);
    EXPECT_EQ(RleEncode(&pair.sourceInfo, &pair.destinationInfo), 0);
}

TEST(BmpRle, MismatchedImagesAreNotEncoded) {
    // One call has a source one pixel wider than the destination. The other has a destination
    // created without the run-length header. Both must return 0.
    EncodePair pair = MakePair(8, 2, 8);
    DibPtr wider(DibCreate(9, 2, 8, kDibCreateFillZero));
    DibInfo widerInfo{};
    DibGetInfo(wider.get(), &widerInfo);
    EXPECT_EQ(RleEncode(&widerInfo, &pair.destinationInfo), 0);
    DibPtr plain(DibCreate(8, 2, 8, kDibCreateFillZero));
    DibInfo plainInfo{};
    DibGetInfo(plain.get(), &plainInfo);
    EXPECT_EQ(RleEncode(&pair.sourceInfo, &plainInfo), 0);
}

TEST(BmpRle, TopDownSourceIsEncodedRightWayUp) {
    // Source top-down: stored row 0 is the top. The bottom-up stream starts
    // with the bottom row.
    EncodePair pair = MakePair(8, 2, 8, kDibCreateTopDown);
    ASSERT_EQ(pair.sourceInfo.topDown, 1);
    std::fill(pair.sourceInfo.bits, pair.sourceInfo.bits + 8, 1);                       // top
    std::fill(pair.sourceInfo.bits + pair.sourceInfo.stride, pair.sourceInfo.bits + pair.sourceInfo.stride + 8, 2);
    ASSERT_EQ(RleEncode(&pair.sourceInfo, &pair.destinationInfo), 1);
    // The bottom row (2) comes first in the stream, then 0 0, then the top row (1), then 0 1.
    EXPECT_EQ(Encoded(pair), (std::vector<uint8_t>{8, 2, 0, 0, 8, 1, 0, 1}));
}

}  // namespace
