/*
 * Checks ColourTemperatureToRgb against known kelvin values and checks the ColourTemperature stage
 * on grey pixels. The function returns a colour word with red in the low byte, green in the next
 * and blue in the third. The stage test rebuilds its expected output from that word.
 */
#include "stages/colour/colour_temperature.h"
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

struct Expected {
    float kelvin;
    int32_t red;
    int32_t green;   // -1: not pinned
    int32_t blue;
};

// Splits the word into bytes and checks each against e within the tolerance; the top byte must be
// zero.
void ExpectNear(uint32_t colour, const Expected& e, int32_t tolerance) {
    SCOPED_TRACE(std::to_string(e.kelvin) + " K");
    EXPECT_NEAR(static_cast<int32_t>(colour & 0xFF), e.red, tolerance);
    if (e.green >= 0) {
        EXPECT_NEAR(static_cast<int32_t>((colour >> 8) & 0xFF), e.green, tolerance);
    }
    EXPECT_NEAR(static_cast<int32_t>((colour >> 16) & 0xFF), e.blue, tolerance);
    EXPECT_EQ(colour >> 24, 0u);
}

class ColourTemperatureTest : public ColourStageTest {};

}  // namespace

TEST(ColourTemperatureToRgb, DefaultTemperatureIsAlmostNeutral) {
    // An exact match, not within a level: 5500 K at full luminance gives red 255, green 251 and
    // blue 255.
    EXPECT_EQ(ColourTemperatureToRgb(5500.0f, 1.0f), 255u | (251u << 8) | (255u << 16));
}

TEST(ColourTemperatureToRgb, KnownTemperaturesWithinOneLevel) {
    const Expected cases[] = {{1000.0f, 255, 0, 25}, {5000.0f, 255, 249, 247}, {6500.0f, 231, -1, 255},
                              {10000.0f, 176, 251, 255}};
    for (const Expected& e : cases) ExpectNear(ColourTemperatureToRgb(e.kelvin, 1.0f), e, 1);
}

TEST(ColourTemperatureToRgb, LuminanceScalesTheColour) {
    const uint32_t half = ColourTemperatureToRgb(10000.0f, 0.5f);
    // Half luminance halves red: 176 at 10000 K becomes about 88.
    EXPECT_NEAR(static_cast<int32_t>(half & 0xFF), 88, 1);
    EXPECT_EQ(ColourTemperatureToRgb(6500.0f, 0.0f), 0u);
}

TEST_F(ColourTemperatureTest, GreyPixelsMoveByTheTintOffsets) {
    DibPtr image = MakeImage(5, 3, 24, [](int32_t x, int32_t) { return Rgb(40 * x + 20, 40 * x + 20, 40 * x + 20); });
    DibPtr result = Run(image.get(), "ColourTemperature", {10000, 100});
    ASSERT_NE(result, nullptr);
    const uint32_t tint = ColourTemperatureToRgb(10000.0f, 1.0f);
    const int32_t red = tint & 0xFF, green = (tint >> 8) & 0xFF, blue = (tint >> 16) & 0xFF;
    const int32_t grey = Luminance(red, green, blue);
    const auto pixels = AllPixels(result.get());
    for (int32_t x = 0; x < 5; ++x) {
        const int32_t v = 40 * x + 20;
        // Each channel moves by its tint value minus the tint's luminance, then clamps to 0..255.
        EXPECT_EQ(pixels[static_cast<size_t>(x)].red, std::clamp(v + red - grey, 0, 255));
        EXPECT_EQ(pixels[static_cast<size_t>(x)].green, std::clamp(v + green - grey, 0, 255));
        EXPECT_EQ(pixels[static_cast<size_t>(x)].blue, std::clamp(v + blue - grey, 0, 255));
    }
    // Pixel 2 is grey 100; the 10000 K tint has red below its luminance, so red falls below 100.
    EXPECT_LT(pixels[2].red, 100);   // blue shift: red falls
    EXPECT_GT(pixels[2].blue, 100);
}
