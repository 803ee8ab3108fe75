#include "imagelib/hq2x.h"

#include <vector>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class Hq2xTest : public WholeImageTest {
protected:
    void SetUp() override {
        WholeImageTest::SetUp();
        table_.resize(kHq2xYuvEntries);
        Hq2xBuildYuvTable(table_.data());
    }
    // The output block of a neighbourhood given as nine colours, row by row.
    std::vector<uint32_t> Kernel(std::initializer_list<uint32_t> nine) {
        std::vector<uint32_t> w = {0};
        w.insert(w.end(), nine);
        std::vector<uint32_t> block(4);
        Hq2xKernel(table_.data(), w.data(), block.data());
        return block;
    }
    std::vector<int32_t> table_;
};

constexpr uint32_t kW = 0xFFFFFF;
constexpr uint32_t kK = 0x000000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

uint32_t Grey(int32_t v) { return static_cast<uint32_t>(v * 0x010101); }

TEST_F(Hq2xTest, YuvTableMatchesChannelFormula) {
    // r = 8i, g = 4j, b = 8k: Y = (r + g + b) / 4, U = 128 + (r - b) / 4, V = 128 + (2g - r - b) / 8.
    for (const int32_t index : {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x1234, 0xABCD}) {
        const int32_t r = 8 * (index >> 11), g = 4 * ((index >> 5) & 63), b = 8 * (index & 31);
        const int32_t expected = ((r + g + b) / 4 << 16) | ((128 + (r - b) / 4) << 8) | (128 + (2 * g - r - b) / 8);
        EXPECT_EQ(table_[index], expected) << std::hex << index;
    }
}

TEST_F(Hq2xTest, DiffersByYuvThresholds) {
    struct Case {
        uint32_t a, b;
        bool differs;
    };
    const Case cases[] = {
        {Grey(0), Grey(64), false},              // Y 48 apart: not above 48
        {Grey(0), Grey(72), true},               // Y 54 apart
        {Grey(128), Grey(128), false},
        {0xFFFFFF, 0xFAFEF9, false},             // only bits RGB565 drops
        {0x808080, 0x888080, false},             // red +8: Y +2, U +2, V -1
        {0x808080, 0xA08080, true},              // red +32: U +8
        {0x808080, 0x809880, false},             // green +24: V +6
        {0x808080, 0x80A080, true},              // green +32: V +8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hq2xDiffers(table_.data(), Hq2xRgb565(c.a), Hq2xRgb565(c.b)), c.differs)
            << std::hex << c.a << " " << c.b;
    }
}

TEST_F(Hq2xTest, MixesWeighEachChannel) {
    const uint32_t a = 0x10FF00, b = 0x2000FF, c = 0x80FF80;
    EXPECT_EQ(Hq2xMix31(a, b), 0x14BF3Fu);
    EXPECT_EQ(Hq2xMix211(a, b, c), 0x30BF5Fu);
    EXPECT_EQ(Hq2xMix521(a, b, c), 0x22BF4Fu);
    EXPECT_EQ(Hq2xMix611(a, b, c), 0x20DF2Fu);
    EXPECT_EQ(Hq2xMix233(a, b, c), 0x409F8Fu);
    EXPECT_EQ(Hq2xMix1411(a, b, c), 0x18EF17u);
}

TEST_F(Hq2xTest, DistinctiveNeighbourhoods) {
    using V = std::vector<uint32_t>;
    // Flat: the centre everywhere.
    EXPECT_EQ(Kernel({kW, kW, kW, kW, kW, kW, kW, kW, kW}), (V{kW, kW, kW, kW}));
    // Isolated black pixel: 14:1:1 at every corner, (14 x 0 + 255 + 255) / 16 = 31.
    EXPECT_EQ(Kernel({kW, kW, kW, kW, kK, kW, kW, kW, kW}), (V{Grey(31), Grey(31), Grey(31), Grey(31)}));
    // Black pixel on a 45-degree edge (black below the diagonal): the top-right
    // corner takes 3/4 of the white, (2 x 0 + 3 x 255 + 3 x 255) / 8 = 191;
    // the corners beside the diagonal see only a notch and stay black.
    EXPECT_EQ(Kernel({kK, kW, kW, kK, kK, kW, kK, kK, kK}), (V{kK, Grey(191), kK, kK}));
    // The white pixel on the other side of that edge: its bottom-left corner
    // takes 3/4 of the black, (2 x 255) / 8 = 63.
    EXPECT_EQ(Kernel({kW, kW, kW, kK, kW, kW, kK, kK, kW}), (V{kW, kW, Grey(63), kW}));
    // Straight vertical edge, white on the left: the left corners take a quarter of it.
    EXPECT_EQ(Kernel({kW, kK, kK, kW, kK, kK, kW, kK, kK}), (V{Grey(63), kK, Grey(63), kK}));
    // Thin diagonal line through the centre: the corners along the line
    // take 3/8 of the background, (5 x 0 + 2 x 255 + 255) / 8 = 95; the
    // others see a lone pixel and take 1/8.
    EXPECT_EQ(Kernel({kK, kW, kW, kW, kK, kW, kW, kW, kK}), (V{Grey(95), Grey(31), Grey(31), Grey(95)}));
    // Three regions meeting: red above and blue to the left are unlike each
    // other, so the top-left corner keeps the centre's white.
    EXPECT_EQ(Kernel({kRed, kRed, kRed, kBlue, kW, kW, kBlue, kW, kW})[0], kW);
    // The same corner with blue above too: like each other, so it is mixed.
    EXPECT_NE(Kernel({kBlue, kBlue, kRed, kBlue, kW, kW, kBlue, kW, kW})[0], kW);
}

TEST_F(Hq2xTest, ScaleDoublesImageIntoTwentyFourBits) {
    DibPtr image = MakeImage(3, 3, 32);
    Fill(image.get(), Rgba{255, 255, 255, 0});
    SetColour(image.get(), 1, 1, Rgba{0, 0, 0, 255});
    DibPtr scaled(Hq2xScale(image.get()));
    ASSERT_TRUE(scaled);
    const DibInfo info = InfoOf(scaled.get());
    EXPECT_EQ(info.bitCount, 24);
    EXPECT_EQ(info.width, 6);
    EXPECT_EQ(info.height, 6);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const bool dot = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(ColourAt(scaled.get(), x, y), (dot ? Rgba{31, 31, 31} : Rgba{255, 255, 255})) << x << "," << y;
        }
    }
}

TEST_F(Hq2xTest, ColoursDifferingOnlyInDroppedBitsStayApart) {
    // RGB565 treats them as equal, so no mixing: each block keeps its own colour.
    DibPtr image = MakeImageOf(2, 1, 24, {{255, 255, 255}, {250, 254, 249}});
    DibPtr scaled(Hq2xScale(image.get()));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(ColourAt(scaled.get(), 1, 1), (Rgba{255, 255, 255}));
    EXPECT_EQ(ColourAt(scaled.get(), 2, 0), (Rgba{250, 254, 249}));
}

int32_t AlwaysCancel() { return 1; }

TEST_F(Hq2xTest, CancelAndOversizeGiveNone) {
    DibPtr image = MakeImage(3, 3, 24);
    ProgressSetCallbacks(nullptr, AlwaysCancel, nullptr);
    EXPECT_EQ(Hq2xScale(image.get()), nullptr);
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    DibPtr tall = MakeImage(1, 4097, 24);
    EXPECT_EQ(Hq2xScale(tall.get()), nullptr);
}

}  // namespace
