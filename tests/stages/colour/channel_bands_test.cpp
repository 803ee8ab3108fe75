/*
 * Tests the ChannelOffsetBands and ChannelShiftBlend stages on small 24-bit pictures. Flat builds
 * a uniform (120, 110, 100) picture, so every change can be traced either to a band's white line
 * or to its per-channel offset. The shift test uses a ramp where red encodes x and green encodes
 * y, so a shifted channel shows the coordinate it came from.
 */
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class ChannelBandsTest : public ColourStageTest {};

DibPtr Flat(int32_t width, int32_t height) {
    return MakeImage(width, height, 24, [](int32_t, int32_t) { return Rgb(120, 110, 100); });
}

}  // namespace

TEST_F(ChannelBandsTest, EachBandStartsWithAWhiteLineAndTheLastLineIsABandOfItsOwn) {
    // 4 bands over 9 rows: band = 4 i / 8 starts at rows 0, 2, 4, 6 and 8.
    DibPtr image = Flat(5, 9);
    const auto out = AllPixels(Run(image.get(), "ChannelOffsetBands", {4, 100}).get());
    for (int32_t y = 0; y < 9; ++y) {
        // Each row is uniform, so its first pixel stands for the whole line; the inner loop checks
        // this.
        const DibPixel& p = out[static_cast<size_t>(y) * 5];
        const bool white = p.red == 255 && p.green == 255 && p.blue == 255;
        EXPECT_EQ(white, y % 2 == 0) << y;
        for (int32_t x = 1; x < 5; ++x) EXPECT_TRUE(SameColour(out[static_cast<size_t>(y) * 5 + x], p)) << x << "," << y;
    }
}

TEST_F(ChannelBandsTest, ZeroAmplitudeDrawsOnlyTheWhiteLines) {
    DibPtr image = Flat(3, 10);
    // Three bands over 10 rows: 3 i / 9 starts bands at rows 0, 3 and 6, and row 9 gets a band of
    // its own, giving four white lines. With amplitude 0, every other row keeps the flat colour.
    const auto out = AllPixels(Run(image.get(), "ChannelOffsetBands", {3, 0}).get());
    int32_t white = 0;
    for (int32_t y = 0; y < 10; ++y) {
        const DibPixel& p = out[static_cast<size_t>(y) * 3];
        if (p.red == 255 && p.green == 255 && p.blue == 255) {
            ++white;
        } else {
            EXPECT_TRUE(SameColour(p, Rgb(120, 110, 100))) << y;
        }
    }
    EXPECT_EQ(white, 4);
}

TEST_F(ChannelBandsTest, OffsetsDependOnTheSeedAndHugeAmplitudesStayInRange) {
    DibPtr image = Flat(2, 12);
    // Seed bases 1 and 2 must draw different offsets for the same arguments.
    const auto a = AllPixels(Run(image.get(), "ChannelOffsetBands", {2, 100}, nullptr, 1).get());
    const auto b = AllPixels(Run(image.get(), "ChannelOffsetBands", {2, 100}, nullptr, 2).get());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) differs |= !SameColour(a[i], b[i]);
    EXPECT_TRUE(differs);
    // Offsets of up to +-5000 levels clamp to black or white per channel.
    const auto huge = AllPixels(Run(image.get(), "ChannelOffsetBands", {2, 10000}, nullptr, 3).get());
    for (const DibPixel& p : huge) {
        for (uint8_t v : {p.red, p.green, p.blue}) EXPECT_TRUE(v == 0 || v == 255 || v == 120 || v == 110 || v == 100);
    }
    // The stage leaves 2 in the shared colourState.band after this run.
    EXPECT_EQ(engine->colourState.band, 2);
}

TEST_F(ChannelBandsTest, ShiftMovesEachChannelAndRepeatsTheEdge) {
    DibPtr image = MakeImage(10, 6, 24, [](int32_t x, int32_t y) { return Rgb(20 * x, 30 * y, 7); });
    // Red 3 to the right, green 2 up (vertical -2), blue not at all.
    const int32_t red = 3;
    // The high 16 bits carry the vertical shift and the low 16 bits the horizontal one. 0xFFFE is
    // -2, so green moves up two rows and not at all across.
    const int32_t green = static_cast<int32_t>(0xFFFEu << 16);
    const auto out = AllPixels(Run(image.get(), "ChannelShiftBlend", {red, green, 0, 100}).get());
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            const DibPixel& p = out[static_cast<size_t>(y) * 10 + x];
            // Pixels shifted in from outside take the nearest edge value: red at x < 3 repeats
            // column 0, and green in the last two rows repeats row 5.
            EXPECT_EQ(p.red, 20 * std::max(x - 3, 0)) << x << "," << y;
            EXPECT_EQ(p.green, 30 * std::min(y + 2, 5)) << x << "," << y;
            EXPECT_EQ(p.blue, 7);
        }
    }
    const auto half = AllPixels(Run(image.get(), "ChannelShiftBlend", {red, 0, 0, 50}).get());
    // half[5] is pixel (5, 0). Its shifted red is 20 * 2 = 40 and its original red is 100, and
    // amount 50 weights each by 128 of 256, giving 70.
    EXPECT_EQ(half[5].red, (128 * 40 + 128 * 100) >> 8);
    // Amount 0 must return the input unchanged, whatever shifts are given.
    const auto none = AllPixels(Run(image.get(), "ChannelShiftBlend", {red, green, red, 0}).get());
    const auto in = AllPixels(image.get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(none[i], in[i]));
}
