#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class MinVarianceTest : public ColourStageTest {};

}  // namespace

TEST_F(MinVarianceTest, UniformAreasAndStepEdgesAreKeptExactly) {
    struct Case { const char* name; bool (*left)(int32_t, int32_t); } const cases[] = {
        {"flat", [](int32_t, int32_t) { return true; }},
        {"vertical edge", [](int32_t x, int32_t) { return x < 6; }},
        {"horizontal edge", [](int32_t, int32_t y) { return y < 4; }},
    };
    for (const auto& c : cases) {
        DibPtr image = MakeImage(12, 9, 24, [&c](int32_t x, int32_t y) { return c.left(x, y) ? Rgb(200, 30, 90) : Rgb(10, 240, 60); });
        const auto in = AllPixels(image.get());
        for (int32_t set : {0, 1}) {
            const auto out = AllPixels(Run(image.get(), "MinVarianceSmooth", {set}).get());
            for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], out[i])) << c.name << " " << set << " " << i;
        }
    }
}

TEST_F(MinVarianceTest, ALonePixelTakesTheMeanOfTheQuietestMask) {
    // A single bright pixel in grey: every mask holds it, so the centred
    // mask with the same variance as the others wins and averages it in.
    DibPtr image = MakeImage(7, 7, 24, [](int32_t x, int32_t y) { return x == 3 && y == 3 ? Rgb(250, 250, 250) : Rgb(50, 50, 50); });
    const auto small = AllPixels(Run(image.get(), "MinVarianceSmooth", {0}).get());
    EXPECT_EQ(small[3 * 7 + 3].red, (250 + 4 * 50) / 5);
    const auto large = AllPixels(Run(image.get(), "MinVarianceSmooth", {1}).get());
    // Table B's seven-pixel masks have a lower variance than the full 3 x 3.
    EXPECT_EQ(large[3 * 7 + 3].red, (250 + 6 * 50) / 7);
    EXPECT_EQ(large[0].red, 50);
}
