#include <gtest/gtest.h>

#include <vector>

#include "app/display_bitmap.h"
#include "app/yem_doc.h"
#include "imagelib/pixel_runs.h"

namespace {

// A 32-bit bottom-up image whose every pixel is (b, g, r, a).
DibPtr Uniform32(int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    DibPtr image(DibCreate(width, height, 32, kDibCreateFillZero));
    DibInfo info{};
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = info.bits + static_cast<int64_t>(y) * info.stride;
        for (int32_t x = 0; x < width; ++x) {
            row[x * 4 + 0] = b;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = r;
            row[x * 4 + 3] = a;
        }
    }
    return image;
}

struct CheckerCase {
    int32_t x, y;
    uint8_t alpha;
    int32_t expectBlue;
};

TEST(DisplayBitmap, TransparentPixelsShowTheCheckerboardGreys) {
    const CheckerCase cases[] = {
        {0, 0, 0, 96},     // top-left square is dark
        {16, 0, 0, 160},   // next square to the right
        {0, 16, 0, 160},   // next square down
        {16, 16, 0, 96},
        {15, 15, 0, 96},
        {3, 3, 255, 200},  // opaque: the pixel's own colour
        // half alpha: f = 128 * 256 / 255 = 128, (200 * 128 + 96 * 128) >> 8
        {1, 1, 128, (200 * 128 + 96 * 128) >> 8},
    };
    for (const CheckerCase& c : cases) {
        DibPtr image = Uniform32(40, 40, 200, 100, 50, c.alpha);
        ASSERT_TRUE(image);
        auto bitmap = ComposeDisplayBitmap(image.get());
        ASSERT_TRUE(bitmap);
        const uint8_t* p = bitmap->PixelFromTop(c.x, c.y);
        EXPECT_EQ(p[0], c.expectBlue) << c.x << "," << c.y << " alpha " << int(c.alpha);
        if (c.alpha == 0) {
            EXPECT_EQ(p[1], c.expectBlue);
            EXPECT_EQ(p[2], c.expectBlue);
        }
    }
}

TEST(DisplayBitmap, RowsAreBottomUpAndPaddedLikeADibSection) {
    DibPtr image(DibCreate(5, 2, 24, kDibCreateFillZero | kDibCreateTopDown));
    DibInfo info{};
    ASSERT_TRUE(image && DibGetInfo(image.get(), &info));
    info.bits[0] = 11;  // top-down: first stored row is the top row, blue of (0, 0)
    auto bitmap = ComposeDisplayBitmap(image.get());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->stride, 16);
    EXPECT_EQ(bitmap->bits.size(), 32u);
    EXPECT_EQ(bitmap->bits[16], 11) << "the top row is the last stored row";
    EXPECT_EQ(bitmap->PixelFromTop(0, 0)[0], 11);
}

// An image of every byte made up: pixels, palette, alpha and row padding.
DibPtr Scrambled(int32_t width, int32_t height, int32_t bits, uint32_t flags, uint32_t seed) {
    DibPtr image(DibCreate(width, height, bits, flags | kDibCreateFillZero));
    DibInfo info{};
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    uint32_t state = seed;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<uint8_t>(state >> 16);
    };
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = next();
    for (int32_t i = 0; i < info.paletteEntries * info.entrySize; ++i) info.colourTable[i] = next();
    // Some fully opaque and fully clear pixels besides the translucent ones.
    if (bits == 32) {
        for (int32_t i = 0; i < info.imageSize; i += 12) info.bits[i + 3] = (i / 12) % 2 == 0 ? 255 : 0;
    }
    return image;
}

// The display picture as the run reader's pixels lay it out, pixel by
// pixel: the reference the composer's row copies must match byte for byte,
// padding cleared.
std::vector<uint8_t> ReferencePicture(PackedDib* image) {
    DibInfo info{};
    DibGetInfo(image, &info);
    const int32_t stride = (info.width * 3 + 3) & ~3;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * info.height, 0);
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) {
            DibPixel p{};
            DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
            const int32_t alpha = info.bitCount == 32 ? p.alpha : 255;
            const int32_t grey = CheckerGrey(x, y);
            uint8_t* out = bits.data() + static_cast<size_t>(info.height - 1 - y) * stride + x * 3;
            out[0] = static_cast<uint8_t>(CompositeOverChecker(p.blue, alpha, grey));
            out[1] = static_cast<uint8_t>(CompositeOverChecker(p.green, alpha, grey));
            out[2] = static_cast<uint8_t>(CompositeOverChecker(p.red, alpha, grey));
        }
    }
    return bits;
}

struct DepthCase {
    int32_t bits;
    uint32_t flags;
};
constexpr DepthCase kDepths[] = {
    {1, 0}, {4, 0}, {8, 0}, {16, 0}, {24, 0}, {24, kDibCreateTopDown}, {32, 0}, {32, kDibCreateTopDown},
};

TEST(DisplayBitmap, EveryDepthComposesAsTheRunReaderReadsIt) {
    for (const DepthCase& c : kDepths) {
        DibPtr image = Scrambled(37, 5, c.bits, c.flags, static_cast<uint32_t>(c.bits));
        ASSERT_TRUE(image) << c.bits;
        auto bitmap = ComposeDisplayBitmap(image.get());
        ASSERT_TRUE(bitmap) << c.bits;
        EXPECT_EQ(bitmap->bits, ReferencePicture(image.get())) << c.bits << " bits, flags " << c.flags;
    }
}

// A commit or an undo step composes the new picture into the old one's
// storage: whatever the old picture was, the result is the fresh picture's,
// padding included, and a picture of the same size keeps its storage.
TEST(DisplayBitmap, RecomposingOverAnyPictureGivesTheFreshPicture) {
    struct Step {
        int32_t width, height, bits;
        bool sameStorage;
    };
    const Step steps[] = {
        {37, 5, 32, false},  // the first picture
        {37, 5, 24, true},   // same size, another depth
        {37, 5, 8, true},
        {30, 6, 32, true},   // another size that fits: the padding moves
        {9, 2, 24, false},   // far smaller: the storage is given back
        {64, 40, 16, false},
        {64, 40, 32, true},
    };
    DisplayBitmap bitmap;
    uint32_t seed = 7;
    for (const Step& step : steps) {
        DibPtr image = Scrambled(step.width, step.height, step.bits, 0, ++seed);
        ASSERT_TRUE(image);
        const uint8_t* before = bitmap.bits.data();
        ASSERT_TRUE(RecomposeDisplayBitmap(bitmap, image.get()));
        EXPECT_EQ(bitmap.width, step.width);
        EXPECT_EQ(bitmap.height, step.height);
        EXPECT_EQ(bitmap.bits, ReferencePicture(image.get())) << step.width << " x " << step.height;
        if (step.sameStorage) EXPECT_EQ(bitmap.bits.data(), before) << step.width << " x " << step.height;
    }
    const std::vector<uint8_t> kept = bitmap.bits;
    uint8_t garbage[64] = {};
    EXPECT_FALSE(RecomposeDisplayBitmap(bitmap, garbage));
    EXPECT_FALSE(RecomposeDisplayBitmap(bitmap, nullptr));
    EXPECT_EQ(bitmap.bits, kept) << "a picture that does not parse leaves the old one";
    EXPECT_EQ(bitmap.width, 64);
}

TEST(DisplayBitmap, NoImageGivesNoBitmap) {
    EXPECT_EQ(ComposeDisplayBitmap(nullptr), nullptr);
    uint8_t garbage[64] = {};
    EXPECT_EQ(ComposeDisplayBitmap(garbage), nullptr);
}

TEST(DisplayBitmap, DocumentRebuildsItOnCommitAndPublishesItInTheState) {
    CYemDoc doc;
    doc.CommitImage(Uniform32(20, 3, 1, 2, 3, 0).release());
    ImageState& st = doc.imageState;
    ASSERT_NE(st.displayBitmap, nullptr);
    EXPECT_EQ(st.displayBits, st.displayBitmap->bits.data());
    EXPECT_EQ(st.displayBitmap->width, 20);
    EXPECT_EQ(st.imageInfo.width, 20);
    EXPECT_EQ(st.imageInfo.height, 3);
    EXPECT_EQ(st.displayBitmap->PixelFromTop(17, 0)[1], kCheckerLight);
}

}  // namespace
