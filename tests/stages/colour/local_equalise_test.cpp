#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class LocalEqualiseTest : public ColourStageTest {};

DibPtr Ramp(int32_t width, int32_t height) {
    return MakeImage(width, height, 24, [](int32_t x, int32_t y) {
        const int32_t v = 60 + 3 * x + 2 * y;
        return Rgb(v + 30, v, v - 30);
    });
}

}  // namespace

TEST_F(LocalEqualiseTest, StretchesALowContrastRamp) {
    DibPtr image = Ramp(32, 24);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(Run(image.get(), "LocalEqualize", {16, 128, 400, 100, 0}).get());
    int32_t inLow = 255, inHigh = 0, outLow = 255, outHigh = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        inLow = std::min<int32_t>(inLow, in[i].green);
        inHigh = std::max<int32_t>(inHigh, in[i].green);
        outLow = std::min<int32_t>(outLow, out[i].green);
        outHigh = std::max<int32_t>(outHigh, out[i].green);
    }
    EXPECT_GT(outHigh - outLow, inHigh - inLow + 40);
}

TEST_F(LocalEqualiseTest, MixZeroShiftsAllChannelsEquallyAndMixHundredScales) {
    DibPtr image = Ramp(20, 12);
    const auto in = AllPixels(image.get());
    const auto shifted = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 0, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) {
        const int32_t d = shifted[i].green - in[i].green;
        if (shifted[i].red == 255 || shifted[i].blue == 0) continue;
        ASSERT_EQ(shifted[i].red - in[i].red, d) << i;
        ASSERT_EQ(shifted[i].blue - in[i].blue, d) << i;
    }
    // Scaling keeps the channel ratios (up to rounding) when lightening.
    const auto scaled = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) {
        if (scaled[i].green <= in[i].green || scaled[i].red == 255) continue;
        const double before = static_cast<double>(in[i].red) / in[i].green;
        const double after = static_cast<double>(scaled[i].red) / scaled[i].green;
        ASSERT_NEAR(after, before, 0.03) << i;
    }
}

TEST_F(LocalEqualiseTest, UniformWindowStillGivesADefinedResult) {
    DibPtr image = MakeImage(15, 15, 24, [](int32_t, int32_t) { return Rgb(100, 100, 100); });
    const auto out = AllPixels(Run(image.get(), "LocalEqualize", {8, 128, 400, 100, 0}).get());
    for (const DibPixel& p : out) {
        ASSERT_EQ(p.red, p.green);
        ASSERT_EQ(p.green, p.blue);
    }
}

TEST_F(LocalEqualiseTest, SingleLevelKeepsThePixelAndBadLevelsOrRadiusAreSafe) {
    // One level: every dithered luminance falls into bin 0 and the clipped
    // histogram has nothing to equalise against.
    DibPtr image = MakeImage(9, 6, 24, [](int32_t x, int32_t) { return Rgb(40 + x, 50, 60); });
    const auto in = AllPixels(image.get());
    for (int32_t levels : {1, 0, -5}) {
        const auto out = AllPixels(Run(image.get(), "LocalEqualize", {3, levels, 10000, 100, 0}).get());
        for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], out[i])) << levels << " " << i;
    }
    const auto zero = AllPixels(Run(image.get(), "LocalEqualize", {0, 128, 400, 100, 0}).get());
    const auto negative = AllPixels(Run(image.get(), "LocalEqualize", {-7, 128, 400, 100, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(zero[i], negative[i])) << i;
}

TEST_F(LocalEqualiseTest, GrainIsLaidOverTheResultAndFollowsTheSeedBase) {
    DibPtr image = Ramp(24, 10);
    const auto plain = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, 0}, nullptr, 1).get());
    const auto grainy = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, -60}, nullptr, 1).get());
    const auto grainyOther = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, -60}, nullptr, 2).get());
    int32_t seedChanges = 0, grainChanges = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        grainChanges += !SameColour(plain[i], grainy[i]);
        seedChanges += !SameColour(grainy[i], grainyOther[i]);
    }
    EXPECT_GT(grainChanges, static_cast<int32_t>(plain.size()) / 2);
    EXPECT_GT(seedChanges, static_cast<int32_t>(plain.size()) / 4);
}

TEST_F(LocalEqualiseTest, PositiveGrainBrightensFirst) {
    DibPtr image = Ramp(16, 8);
    const auto plain = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, 0}).get());
    const auto lifted = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, 1}).get());
    int64_t plainSum = 0, liftedSum = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        plainSum += plain[i].green;
        liftedSum += lifted[i].green;
    }
    EXPECT_GT(liftedSum, plainSum);
}

namespace {

// The equalised green of every pixel, from each window's histogram built
// afresh, with the luminance dithered in the order the stage draws it.
std::vector<int32_t> ReferenceGreen(const std::vector<DibPixel>& in, int32_t w, int32_t h, int32_t a, int32_t b,
                                    int32_t c, int32_t seedBase) {
    CFilterEngine random;
    random.randomState = seedBase;
    std::vector<int32_t> plane(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const int32_t dither = (random.StepRandomSeed() % 10000) / 2000 - 2;
        plane[i] = std::clamp(Luminance(in[i].red, in[i].green, in[i].blue) + dither, 0, 255);
    }
    std::vector<int32_t> out(in.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            std::vector<int32_t> bins(static_cast<size_t>(b + 1));
            const auto level = [b](int32_t v) { return TruncToInt32(v / 255.0 * b + 0.5); };
            int32_t area = 0;
            for (int32_t yy = std::max(y - a, 0); yy <= std::min(y + a, h - 1); ++yy)
                for (int32_t xx = std::max(x - a, 0); xx <= std::min(x + a, w - 1); ++xx, ++area)
                    bins[static_cast<size_t>(level(plane[static_cast<size_t>(yy * w + xx)]))] += 1;
            const int32_t limit = TruncToInt32((1 + c / 100.0) * area / b + 0.5);
            int32_t excess = 0;
            for (int32_t& bin : bins) {
                if (bin > limit) excess += bin - limit, bin = limit;
            }
            for (int32_t& bin : bins) bin += excess / (b + 1);
            if (excess % (b + 1) != 0) {
                const int32_t step = b / (excess % (b + 1));
                for (int32_t i = step / 2; i <= b; i += step) bins[static_cast<size_t>(i)] += 1;
            }
            const int32_t v = plane[static_cast<size_t>(y * w + x)];
            int32_t f = 0;
            while (f < b && bins[static_cast<size_t>(f)] == 0) ++f;
            int32_t s1 = 0, s2 = 0;
            for (int32_t i = f; i <= b; ++i) {
                s2 += bins[static_cast<size_t>(i)];
                if (i <= level(v)) s1 += bins[static_cast<size_t>(i)];
            }
            const int32_t m = bins[static_cast<size_t>(f)];
            const int32_t o = TruncToInt32(static_cast<float>(s1 - m) / static_cast<float>(s2 - m) * 255.0f + 0.5f);
            // Mix 0: the shift alone.
            out[static_cast<size_t>(y * w + x)] = std::clamp(in[static_cast<size_t>(y * w + x)].green + (o - v), 0, 255);
        }
    }
    return out;
}

}  // namespace

TEST_F(LocalEqualiseTest, SlidingHistogramMatchesEachWindowBuiltAfresh) {
    // The last case has too many levels to keep a histogram per column.
    struct Case { int32_t w, h, a, b, c; } const cases[] = {
        {23, 17, 4, 128, 400}, {9, 30, 12, 64, 100}, {31, 5, 2, 85, 0}, {40, 6, 3, 60000, 400}};
    for (const Case& k : cases) {
        DibPtr image = MakeNoiseImage(k.w, k.h, 24, static_cast<uint32_t>(k.w * 7 + k.a));
        const auto in = AllPixels(image.get());
        const auto out = AllPixels(Run(image.get(), "LocalEqualize", {k.a, k.b, k.c, 0, 0}, nullptr, 555).get());
        const auto expected = ReferenceGreen(in, k.w, k.h, k.a, k.b, k.c, 555);
        for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i].green, expected[i]) << k.w << "x" << k.h << " at " << i;
    }
}
