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

TEST_F(Hq2xTest, FollowsPublishedCaseTable) {
    // Centre black; D (dark grey) is alike to it, white, red and blue are not.
    constexpr uint32_t kD = 0x202020;
    struct Case {
        const char* what;
        std::vector<uint32_t> nine;
        std::vector<uint32_t> block;
    };
    const Case cases[] = {
        {"flat", {kW, kW, kW, kW, kW, kW, kW, kW, kW}, {kW, kW, kW, kW}},
        // Pattern 255: each corner is the centre when its two edge neighbours
        // differ, else 14:1:1 with them, (14 x 0 + 255 + 255) / 16 = 31.
        {"255 pairs alike", {kW, kW, kW, kW, kK, kW, kW, kW, kW}, {Grey(31), Grey(31), Grey(31), Grey(31)}},
        {"255 pairs differ", {kW, kRed, kW, kW, kK, kW, kW, kRed, kW}, {kK, kK, kK, kK}},
        // Pattern 41, a straight vertical edge: no mixing across it.
        {"41 edge", {kW, kK, kK, kW, kK, kK, kW, kK, kK}, {kK, kK, kK, kK}},
        // Pattern 10, top left on w4,w2: 2:1:1 of w4 and w2, or 3:1 of w1.
        {"10 w4,w2 alike", {kD, kW, kD, kW, kK, kD, kD, kD, kD}, {Grey(127), Grey(16), Grey(16), Grey(16)}},
        {"10 w4,w2 differ", {kD, kW, kD, kRed, kK, kD, kD, kD, kD}, {Grey(8), Grey(16), Grey(16), Grey(16)}},
        // Pattern 46, top left on w4,w2: 6:1:1, or 3:1 of w1.
        {"46 w4,w2 alike", {kD, kW, kW, kW, kK, kD, kW, kD, kD}, {Grey(63), Grey(8), Grey(8), Grey(16)}},
        {"46 w4,w2 differ", {kD, kW, kW, kRed, kK, kD, kW, kD, kD}, {Grey(8), Grey(8), Grey(8), Grey(16)}},
        // Pattern 19 on w2,w6: top left 5:2:1 of w2 then w4 (or 3:1 of w4),
        // top right 2:3:3 of w2 and w6 (or 3:1 of w3).
        {"19 w2,w6 alike", {kW, kW, kD, kD, kK, kW, kD, kD, kD}, {0x434343, Grey(191), Grey(16), Grey(16)}},
        {"19 w2,w6 differ", {kW, kW, kD, kD, kK, kRed, kD, kD, kD}, {Grey(8), Grey(8), Grey(16), Grey(16)}},
        // Pattern 214, top right on w2,w6 and bottom right on w6,w8: 2:1:1 or the centre.
        {"214 alike", {kD, kW, kW, kD, kK, kW, kD, kW, kW}, {Grey(16), Grey(127), Grey(16), Grey(127)}},
        {"214 differ", {kD, kRed, kW, kD, kK, kW, kD, kBlue, kW}, {Grey(16), kK, Grey(16), kK}},
        // Pattern 248, bottom left on w8,w4 and bottom right on w6,w8.
        {"248 alike", {kD, kD, kD, kW, kK, kW, kW, kW, kW}, {Grey(16), Grey(16), Grey(127), Grey(127)}},
        {"248 differ", {kD, kD, kD, kRed, kK, kBlue, kW, kW, kW}, {Grey(16), Grey(16), kK, kK}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> w = {0};
        w.insert(w.end(), c.nine.begin(), c.nine.end());
        std::vector<uint32_t> block(4);
        Hq2xKernel(table_.data(), w.data(), block.data());
        EXPECT_EQ(block, c.block) << c.what;
    }
}

TEST_F(Hq2xTest, StraightEdgeStaysHard) {
    DibPtr image = MakeImageOf(4, 2, 24, {{255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0},
                                          {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}});
    DibPtr scaled(Hq2xScale(image.get()));
    ASSERT_TRUE(scaled);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const uint8_t v = x < 4 ? 255 : 0;
            EXPECT_EQ(ColourAt(scaled.get(), x, y), (Rgba{v, v, v})) << x << "," << y;
        }
    }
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

TEST_F(Hq2xTest, ColoursDifferingOnlyInDroppedBitsCountAsAlike) {
    // RGB565 treats them as equal, so both pixels have pattern 0, whose
    // corners mix 2:1:1 with the edge neighbours: the two blend softly.
    DibPtr image = MakeImageOf(2, 1, 24, {{255, 255, 255}, {250, 254, 249}});
    DibPtr scaled(Hq2xScale(image.get()));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(ColourAt(scaled.get(), 0, 1), (Rgba{255, 255, 255}));
    EXPECT_EQ(ColourAt(scaled.get(), 1, 1), (Rgba{253, 254, 253}));
    EXPECT_EQ(ColourAt(scaled.get(), 2, 0), (Rgba{251, 254, 250}));
    EXPECT_EQ(ColourAt(scaled.get(), 3, 0), (Rgba{250, 254, 249}));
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
