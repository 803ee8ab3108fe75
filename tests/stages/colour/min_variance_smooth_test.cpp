/*
 * Tests the "MinVarianceSmooth" stage, whose argument selects one of two tables of nine 3 x 3
 * masks. For each pixel the stage takes the mean of the mask with the least colour variance. Flat
 * areas and straight step edges must pass through unchanged, and a lone bright pixel must be
 * averaged with its surroundings. SmoothByRule then predicts every pixel from the mask tables,
 * with edge pixels repeated outward, and the stage must match it on odd and long image sizes.
 */
#include <algorithm>
#include <vector>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class MinVarianceTest : public ColourStageTest {};

}  // namespace

TEST_F(MinVarianceTest, UniformAreasAndStepEdgesAreKeptExactly) {
    // Each case is a predicate that picks one of two colours per pixel. For a step edge, some mask
    // always lies wholly on one side, so its variance of 0 keeps the pixel.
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
    // The plus-shaped first mask holds the bright pixel and four greys: (250 + 200) / 5 = 90.
    EXPECT_EQ(small[3 * 7 + 3].red, (250 + 4 * 50) / 5);
    const auto large = AllPixels(Run(image.get(), "MinVarianceSmooth", {1}).get());
    // Table B's seven-pixel masks have a lower variance than the full 3 x 3.
    EXPECT_EQ(large[3 * 7 + 3].red, (250 + 6 * 50) / 7);
    // Every mask at the corner reaches at most two pixels away, so none touches the bright pixel
    // at (3,3). All variances are 0, and the first mask gives 50.
    EXPECT_EQ(large[0].red, 50);
}

// The masks read as the rule gives them: a pattern of three rows of three
// bits round a centre offset from the pixel, the image's edge pixels
// repeated outward, the first mask of least variance taking the mean.
struct RuleMask {
    // dx and dy move the mask's centre from the pixel. Each row's three bits select columns, left
    // column at bit 2. count is the number of set bits. For example, {2, 7, 2} is the plus of 5
    // pixels.
    int32_t dx, dy, rows[3], count;
};
constexpr RuleMask kRuleSmall[9] = {
    {0, 0, {2, 7, 2}, 5}, {-1, -1, {4, 3, 3}, 5}, {0, -1, {2, 2, 7}, 5}, {1, -1, {1, 6, 6}, 5}, {-1, 0, {1, 7, 1}, 5},
    {1, 0, {4, 7, 4}, 5}, {-1, 1, {3, 3, 4}, 5},  {0, 1, {7, 2, 2}, 5},  {1, 1, {6, 6, 1}, 5},
};
constexpr RuleMask kRuleLarge[9] = {
    {0, 0, {7, 7, 7}, 9}, {-1, -1, {6, 7, 3}, 7}, {0, -1, {7, 7, 2}, 7}, {1, -1, {3, 7, 6}, 7}, {-1, 0, {6, 7, 6}, 7},
    {1, 0, {3, 7, 3}, 7}, {-1, 1, {3, 7, 6}, 7},  {0, 1, {2, 7, 7}, 7},  {1, 1, {6, 7, 3}, 7},
};

std::vector<DibPixel> SmoothByRule(const std::vector<DibPixel>& in, int32_t width, int32_t height, int32_t set) {
    const RuleMask* masks = set == 0 ? kRuleSmall : kRuleLarge;
    // Coordinates are clamped, so masks near an edge reuse the edge pixels.
    auto at = [&](int32_t x, int32_t y) {
        return in[static_cast<size_t>(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    };
    std::vector<DibPixel> out(in);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // This starts above any variance a 3 x 3 mask can give, so the first mask always sets
            // the output.
            int32_t best = 99999999;
            DibPixel& o = out[static_cast<size_t>(y) * width + x];
            for (int32_t m = 0; m < 9; ++m) {
                int32_t b = 0, g = 0, r = 0, q = 0;
                for (int32_t row = 0; row < 3; ++row) {
                    for (int32_t column = 0; column < 3; ++column) {
                        if (((masks[m].rows[row] >> (2 - column)) & 1) == 0) continue;
                        const DibPixel p = at(x + masks[m].dx + column - 1, y + masks[m].dy + row - 1);
                        b += p.blue;
                        g += p.green;
                        r += p.red;
                        q += p.blue * p.blue + p.green * p.green + p.red * p.red;
                    }
                }
                // count times the sum of squares minus each squared sum equals count times the
                // squared deviations from the mean, summed over channels. It stays in 32 bits: 9 *
                // 9 * 3 * 65025 is under 16 million.
                const int32_t variance = masks[m].count * q - b * b - g * g - r * r;
                // A strict comparison keeps the earliest mask on ties. This is why the centred
                // mask wins for a lone pixel.
                if (variance < best) {
                    best = variance;
                    // The integer division truncates the mean, as the expected values above do.
                    o.blue = static_cast<uint8_t>(b / masks[m].count);
                    o.green = static_cast<uint8_t>(g / masks[m].count);
                    o.red = static_cast<uint8_t>(r / masks[m].count);
                }
            }
        }
    }
    return out;
}

TEST_F(MinVarianceTest, EveryPixelMatchesTheMaskRuleOnOddSizes) {
    // Lines longer than the stage's chunk of 128 pixels too, ending inside
    // one and on its boundary.
    struct Size { int32_t width, height, depth; } const sizes[] = {{13, 9, 24}, {17, 5, 32}, {1, 7, 24}, {7, 1, 32},
                                                                   {3, 3, 24},  {261, 4, 24}, {256, 3, 32}};
    for (const Size& size : sizes) {
        // The seed depends on the width, so each size gets its own noise.
        DibPtr image = MakeNoiseImage(size.width, size.height, size.depth, 91u + static_cast<uint32_t>(size.width));
        const auto in = AllPixels(image.get());
        for (int32_t set : {0, 1}) {
            const auto expected = SmoothByRule(in, size.width, size.height, set);
            const auto out = AllPixels(Run(image.get(), "MinVarianceSmooth", {set}).get());
            ASSERT_EQ(out.size(), expected.size());
            for (size_t i = 0; i < out.size(); ++i) {
                ASSERT_TRUE(SameColour(out[i], expected[i])) << size.width << "x" << size.height << " set " << set << " " << i;
                // The stage must pass alpha through unchanged.
                ASSERT_EQ(out[i].alpha, in[i].alpha) << i;
            }
        }
    }
}
