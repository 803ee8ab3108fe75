/*
 * Tests the "LocalEqualize" colour stage. The stage equalises each pixel's dithered luminance
 * against a clipped histogram of the square window around it, then moves the pixel's channels by a
 * shift, a scale or a mix of the two. Judging by how the references read them, the arguments are
 * radius, levels, clip percent and mix percent, with grain fifth. The first tests check
 * properties: contrast stretch, shift against scale, degenerate arguments, and grain with its
 * seed. Two references then predict exact pixels: ReferenceGreen rebuilds every window for mix 0,
 * and OldLoopEqualise slides column histograms, with mix, selections and an edge stage rewriting
 * the plane. Both draw the dither from a CFilterEngine seeded with the run's seed base, one step
 * per pixel in row order, so they depend on that order.
 */
#include <array>

#include "engine/colour_chain_state.h"
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class LocalEqualiseTest : public ColourStageTest {};

// Green rises 3 per column and 2 per row from 60, with red 30 above it and blue 30 below it. For
// example, pixel (31,23) of a 32 x 24 ramp has green 199, red 229 and blue 169, so no channel
// clips.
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
    // Only green is measured. For the 32 x 24 ramp the input spans 60..199, a range of 139, so the
    // output must span more than 179 levels.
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
    // Mix 0 is the pure shift: each channel gets the same o - v added, so the red, green and blue
    // differences from the input must all be equal.
    const auto shifted = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 0, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) {
        const int32_t d = shifted[i].green - in[i].green;
        // A red channel clamped at 255 or a blue channel clamped at 0 loses part of the shift, so
        // those pixels cannot show equal differences.
        if (shifted[i].red == 255 || shifted[i].blue == 0) continue;
        ASSERT_EQ(shifted[i].red - in[i].red, d) << i;
        ASSERT_EQ(shifted[i].blue - in[i].blue, d) << i;
    }
    // Scaling keeps the channel ratios (up to rounding) when lightening.
    const auto scaled = AllPixels(Run(image.get(), "LocalEqualize", {4, 128, 400, 100, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) {
        // In OldLoopEqualise a darkening pixel scales 255 minus each channel, which keeps
        // distances to white rather than ratios. Darkened pixels, unchanged pixels and pixels with
        // red clamped are therefore skipped.
        if (scaled[i].green <= in[i].green || scaled[i].red == 255) continue;
        const double before = static_cast<double>(in[i].red) / in[i].green;
        const double after = static_cast<double>(scaled[i].red) / scaled[i].green;
        ASSERT_NEAR(after, before, 0.03) << i;
    }
}

// The dither still spreads the grey 100 over luminances 98..102, so windows are not strictly one
// level. Only the greyness of the result is checked, not its value.
TEST_F(LocalEqualiseTest, UniformWindowStillGivesADefinedResult) {
    DibPtr image = MakeImage(15, 15, 24, [](int32_t, int32_t) { return Rgb(100, 100, 100); });
    const auto out = AllPixels(Run(image.get(), "LocalEqualize", {8, 128, 400, 100, 0}).get());
    for (const DibPixel& p : out) {
        ASSERT_EQ(p.red, p.green);
        ASSERT_EQ(p.green, p.blue);
    }
}

// The luminance here is near 50, and with one level trunc(50 / 255 + 0.5) is 0. Everything lands
// in the lowest bin, total equals lowest, and the pixel is left as read. Levels 0 and -5 must
// behave the same; OldLoopEqualise clamps levels to at least 1. Clip 10000 makes the limit far
// above any bin.
TEST_F(LocalEqualiseTest, SingleLevelKeepsThePixelAndBadLevelsOrRadiusAreSafe) {
    // One level: every dithered luminance falls into bin 0 and the clipped
    // histogram has nothing to equalise against.
    DibPtr image = MakeImage(9, 6, 24, [](int32_t x, int32_t) { return Rgb(40 + x, 50, 60); });
    const auto in = AllPixels(image.get());
    for (int32_t levels : {1, 0, -5}) {
        const auto out = AllPixels(Run(image.get(), "LocalEqualize", {3, levels, 10000, 100, 0}).get());
        for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(in[i], out[i])) << levels << " " << i;
    }
    // A negative radius must give the same image as radius 0; OldLoopEqualise clamps the radius
    // into 0..max(w, h).
    const auto zero = AllPixels(Run(image.get(), "LocalEqualize", {0, 128, 400, 100, 0}).get());
    const auto negative = AllPixels(Run(image.get(), "LocalEqualize", {-7, 128, 400, 100, 0}).get());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_TRUE(SameColour(zero[i], negative[i])) << i;
}

// The last Run argument is the seed base, as in the sliding test, where the same 555 seeds
// ReferenceGreen. Grain -60 must alter over half the pixels, and changing the base from 1 to 2
// must alter over a quarter.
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

// Grain 1 must raise the green total above the grain-free run of the same image.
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
    // Each pixel draws one step in row order before any window is built, matching the order the
    // stage uses.
    CFilterEngine random;
    random.randomState = seedBase;
    std::vector<int32_t> plane(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // The remainder 0..9999 divided by 2000 gives 0..4, so the dither is -2..2.
        const int32_t dither = (random.StepRandomSeed() % 10000) / 2000 - 2;
        plane[i] = std::clamp(Luminance(in[i].red, in[i].green, in[i].blue) + dither, 0, 255);
    }
    std::vector<int32_t> out(in.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The levels run 0..b inclusive, so b + 1 bins are needed. With b = 128, luminance 255
            // maps to 128 and luminance 1 maps to trunc(0.502 + 0.5) = 1.
            std::vector<int32_t> bins(static_cast<size_t>(b + 1));
            const auto level = [b](int32_t v) { return TruncToInt32(v / 255.0 * b + 0.5); };
            int32_t area = 0;
            // The window is cut at the image edges, and area counts only the pixels actually
            // inside it.
            for (int32_t yy = std::max(y - a, 0); yy <= std::min(y + a, h - 1); ++yy)
                for (int32_t xx = std::max(x - a, 0); xx <= std::min(x + a, w - 1); ++xx, ++area)
                    bins[static_cast<size_t>(level(plane[static_cast<size_t>(yy * w + xx)]))] += 1;
            // For a 9 x 9 window, b = 128 and c = 400, the limit is trunc(5 * 81 / 128 + 0.5) = 3.
            const int32_t limit = TruncToInt32((1 + c / 100.0) * area / b + 0.5);
            int32_t excess = 0;
            for (int32_t& bin : bins) {
                if (bin > limit) excess += bin - limit, bin = limit;
            }
            // The excess is shared evenly over all b + 1 bins. Any remainder adds one to bins at a
            // fixed step from step / 2. With b = 128 and a remainder of 10, the step is 12, so
            // bins 6, 18, ... 126 each gain one.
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
            // Subtracting the first bin's count maps the lowest occupied level to 0 and the full
            // count to 255, rounded.
            const int32_t o = TruncToInt32(static_cast<float>(s1 - m) / static_cast<float>(s2 - m) * 255.0f + 0.5f);
            // Mix 0: the shift alone.
            out[static_cast<size_t>(y * w + x)] = std::clamp(in[static_cast<size_t>(y * w + x)].green + (o - v), 0, 255);
        }
    }
    return out;
}

}  // namespace

// A case with 60000 levels makes the stage walk the window's columns in the plane instead of
// keeping a histogram per column.
TEST_F(LocalEqualiseTest, SlidingHistogramMatchesEachWindowBuiltAfresh) {
    // The last case has too many levels to keep a histogram per column.
    struct Case { int32_t w, h, a, b, c; } const cases[] = {
        {23, 17, 4, 128, 400}, {9, 30, 12, 64, 100}, {31, 5, 2, 85, 0}, {40, 6, 3, 60000, 400}};
    for (const Case& k : cases) {
        DibPtr image = MakeNoiseImage(k.w, k.h, 24, static_cast<uint32_t>(k.w * 7 + k.a));
        const auto in = AllPixels(image.get());
        // Mix 0 and grain 0 leave only the shift. The shared seed 555 makes the stage dither
        // exactly as ReferenceGreen does.
        const auto out = AllPixels(Run(image.get(), "LocalEqualize", {k.a, k.b, k.c, 0, 0}, nullptr, 555).get());
        const auto expected = ReferenceGreen(in, k.w, k.h, k.a, k.b, k.c, 555);
        for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i].green, expected[i]) << k.w << "x" << k.h << " at " << i;
    }
}

namespace {

// The stage's loop as first written, line after line over the selection:
// 32-bit column histograms kept from line to line (with too many levels
// for them, the window's columns walked in the plane), every window's bins
// clipped one by one and summed in 64 bits, no grain. With writeLuma each
// line's output luminance goes into its plane row after it, as an edge
// stage of the same pass stores it, and the row leaving the window later
// is read as written.
std::vector<DibPixel> OldLoopEqualise(const std::vector<DibPixel>& in, int32_t w, int32_t h, int32_t radius,
                                      int32_t levels, int32_t clip, int32_t mix, int32_t seedBase, bool writeLuma) {
    CFilterEngine random;
    random.randomState = seedBase;
    std::vector<uint8_t> plane(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const int32_t dither = (random.StepRandomSeed() % 10000) / 2000 - 2;
        plane[i] = static_cast<uint8_t>(std::clamp(Luminance(in[i].red, in[i].green, in[i].blue) + dither, 0, 255));
    }
    // Levels are held to 1..65535 and the radius to 0..max(w, h). This is why 0 and -5 levels, and
    // negative radii, give defined results.
    const int32_t b = std::clamp(levels, 1, 65535);
    const int32_t a = std::clamp(radius, 0, std::max(w, h));
    int32_t levelOf[256];
    for (int32_t v = 0; v < 256; ++v) levelOf[v] = TruncToInt32(v / 255.0 * b + 0.5);
    const size_t bins = static_cast<size_t>(b) + 1;
    // Column histograms are kept only while they fit in 6 << 20 bytes. For w = 26 and 65536 bins
    // that is 26 * 65536 * 4 = 6815744 bytes, which is too many, so the plane is walked.
    const bool keepColumns = int64_t{w} * static_cast<int64_t>(bins * sizeof(int32_t)) <= (6 << 20);
    std::vector<int32_t> columnCounts(keepColumns ? static_cast<size_t>(w) * bins : 0);
    std::vector<int32_t> histogram(bins);
    std::vector<DibPixel> out(in);
    // The mix becomes a weight out of 256: 50 gives 128, 25 gives 64 and 80 gives 204.
    const int32_t wmix = mix * 256 / 100;
    for (int32_t y = 0; y < h; ++y) {
        const int32_t rowFirst = std::max(y - a, 0);
        const int32_t rowLast = std::min(y + a, h - 1);
        const int32_t rows = rowLast - rowFirst + 1;
        const auto levelAt = [&](int32_t column, int32_t row) { return levelOf[plane[static_cast<size_t>(row) * w + column]]; };
        if (keepColumns) {
            for (int32_t column = 0; column < w; ++column) {
                int32_t* counts = columnCounts.data() + static_cast<size_t>(column) * bins;
                // On the first line each column counts rows 0..min(a, h - 1) directly. Later lines
                // only slide.
                if (y == 0) {
                    for (int32_t row = rowFirst; row <= rowLast; ++row) counts[levelAt(column, row)] += 1;
                    continue;
                }
                // With writeLuma, row y - a - 1 was already overwritten with output luminance.
                // Subtracting its new level while its old one was added is what can push counts
                // below 0.
                if (y - a - 1 >= 0) counts[levelAt(column, y - a - 1)] -= 1;
                if (y + a <= h - 1) counts[levelAt(column, y + a)] += 1;
            }
        }
        // Adds or removes one column of the window with delta +1 or -1, either from its kept
        // counts or by reading rows rowFirst..rowLast of the plane.
        const auto moveColumn = [&](int32_t column, int32_t delta) {
            if (keepColumns) {
                const int32_t* counts = columnCounts.data() + static_cast<size_t>(column) * bins;
                for (size_t i = 0; i < bins; ++i) histogram[i] += delta * counts[i];
                return;
            }
            for (int32_t row = rowFirst; row <= rowLast; ++row) histogram[static_cast<size_t>(levelAt(column, row))] += delta;
        };
        std::fill(histogram.begin(), histogram.end(), 0);
        // Columns 0..a-1 are preloaded so that adding column a at x = 0 completes the window 0..a.
        for (int32_t column = 0; column <= std::min(a - 1, w - 1); ++column) moveColumn(column, 1);
        for (int32_t x = 0; x < w; ++x) {
            // Column x - a - 1 leaves only once it exists. At x = a + 1, column 0 is removed.
            if (x - a > 0) moveColumn(x - a - 1, -1);
            if (x + a <= w - 1) moveColumn(x + a, 1);
            const int32_t columns = std::min(x + a, w - 1) - std::max(x - a, 0) + 1;
            // A negative clip gives a negative limit. With clip -150 the factor is -0.5, so every
            // clipped bin turns negative and the excess exceeds the window count.
            const int32_t limit = TruncToInt32((1 + clip / 100.0) * (static_cast<double>(columns) * rows) / b + 0.5);
            const int32_t v = plane[static_cast<size_t>(y) * w + x];
            const int32_t level = levelOf[v];
            int64_t clippedBelow = 0;
            // Bins are clipped on the fly and summed in 64 bits, first up to the pixel's level and
            // then the rest.
            for (int32_t i = 0; i <= level; ++i) clippedBelow += std::min(histogram[static_cast<size_t>(i)], limit);
            int64_t clippedAll = clippedBelow;
            for (int32_t i = level + 1; i <= b; ++i) clippedAll += std::min(histogram[static_cast<size_t>(i)], limit);
            const int64_t excess = int64_t{columns} * rows - clippedAll;
            const int64_t share = excess / (b + 1);
            const int64_t remainder = excess % (b + 1);
            // steppedUpTo counts the remainder bins at or below i. With step 12, level 30 covers
            // 6, 18 and 30: (30 - 6) / 12 + 1 = 3.
            const int64_t step = remainder > 0 ? b / remainder : 0;
            const auto steppedUpTo = [&](int64_t i) -> int64_t {
                return step > 0 && i >= step / 2 ? (i - step / 2) / step + 1 : 0;
            };
            const auto clippedAt = [&](int32_t i) -> int64_t {
                const bool stepped = step > 0 && i >= step / 2 && (i - step / 2) % step == 0;
                return std::min(histogram[static_cast<size_t>(i)], limit) + share + (stepped ? 1 : 0);
            };
            int32_t first = 0;
            while (first < b && clippedAt(first) == 0) ++first;
            // Bins below first are exactly 0 after clipping, so summing from 0 gives the same
            // totals as ReferenceGreen's sums from f.
            const int64_t below = clippedBelow + share * (level + 1) + steppedUpTo(level);
            const int64_t total = clippedAll + share * (b + 1) + steppedUpTo(b);
            const int64_t lowest = clippedAt(first);
            const size_t at = static_cast<size_t>(y) * w + x;
            // A window whose clipped counts all sit in one bin leaves the pixel as copied from the
            // input.
            if (total == lowest) continue;
            const int32_t o =
                TruncToInt32(static_cast<float>(below - lowest) / static_cast<float>(total - lowest) * 255.0f + 0.5f);
            // Lightening scales by o / v. Darkening scales the distances to white by (255 - o) /
            // (255 - v). The 0.5 floor prevents division by zero at v = 0 or v = 255. For v = 100
            // and o = 150, q is 1.5, and a channel of 80 becomes 120.
            const float q = o < v ? static_cast<float>(255 - o) / std::max(static_cast<float>(255 - v), 0.5f)
                                  : static_cast<float>(o) / std::max(static_cast<float>(v), 0.5f);
            for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
                const int32_t c = in[at].*channel;
                const float moved = o < v ? 255.0f - static_cast<float>(255 - c) * q : static_cast<float>(c) * q;
                const int32_t scaled = std::clamp(TruncToInt32(moved + 0.5f), 0, 255);
                const int32_t shifted = std::clamp(c + (o - v), 0, 255);
                // The result blends scaled and shifted by wmix / 256. With mix 100, wmix is 256
                // and only scaled counts. With mix 0, only shifted counts.
                out[at].*channel = static_cast<uint8_t>(std::clamp((wmix * scaled + (256 - wmix) * shifted) >> 8, 0, 255));
            }
        }
        // The luminance of the finished line replaces its plane row, so windows of later lines
        // read the edited row.
        if (!writeLuma) continue;
        for (int32_t x = 0; x < w; ++x) {
            const DibPixel& p = out[static_cast<size_t>(y) * w + x];
            plane[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(Luminance(p.red, p.green, p.blue));
        }
    }
    return out;
}

}  // namespace

TEST_F(LocalEqualiseTest, EveryPixelAsTheOldLoopGivesIt) {
    // Narrow counts with sums through the spread table, windows too large
    // for them, negative limits, levels too many to keep the columns, and
    // an edge stage storing the luminance in the plane the window still
    // reads, which drives counts below 0; whole images and selections
    // touching the edges, 24 and 32 bits.
    struct Case {
        int32_t w, h, depth;
        std::array<int32_t, 4> rect;   // an empty one: the whole image
        int32_t a, b, clip, mix;
        bool edgeLuma;
    } const cases[] = {
        {37, 23, 24, {}, 5, 64, 400, 50, false},
        {23, 41, 32, {}, 16, 85, 400, 100, false},
        {35, 21, 24, {}, 6, 128, 400, 50, false},
        {9, 5, 24, {}, 1, 7, 0, 25, false},
        {31, 19, 24, {0, 0, 17, 19}, 4, 64, 150, 50, false},
        {31, 19, 32, {12, 3, 31, 16}, 3, 255, 400, 0, false},
        {30, 22, 24, {}, 6, 64, -150, 50, false},
        {190, 186, 24, {}, 93, 16, 400, 50, false},
        {26, 13, 24, {}, 3, 65535, 400, 50, false},
        {33, 27, 24, {}, 4, 64, 400, 50, true},
        {29, 25, 32, {2, 0, 29, 21}, 3, 85, 200, 80, true},
        {21, 17, 24, {}, 2, 40000, 400, 50, true},
    };
    for (const Case& k : cases) {
        // A zero third rect entry means the whole image. Otherwise the entries are used as left,
        // top, right and bottom.
        const bool whole = k.rect[2] == 0;
        const int32_t left = whole ? 0 : k.rect[0], top = whole ? 0 : k.rect[1];
        const int32_t w = whole ? k.w : k.rect[2] - k.rect[0], h = whole ? k.h : k.rect[3] - k.rect[1];
        DibPtr image = MakeNoiseImage(k.w, k.h, k.depth, static_cast<uint32_t>(k.w * 31 + k.a));
        // Smooth the noise into patches, so that windows have peaks to clip.
        const auto noise = AllPixels(image.get());
        // Each 4 x 3 block takes one noise pixel, halved and lifted by 64, so channels stay within
        // 64..191 and windows hold peaks to clip.
        image = MakeImage(k.w, k.h, k.depth, [&](int32_t x, int32_t y) {
            const DibPixel& p = noise[static_cast<size_t>(y / 3 * 3) * k.w + x / 4 * 4];
            return Rgb(p.red / 2 + 64, p.green / 2 + 64, p.blue / 2 + 64);
        });
        const auto all = AllPixels(image.get());
        std::vector<DibPixel> in;
        for (int32_t y = top; y < top + h; ++y)
            for (int32_t x = left; x < left + w; ++x) in.push_back(all[static_cast<size_t>(y) * k.w + x]);

        const auto expected = OldLoopEqualise(in, w, h, k.a, k.b, k.clip, k.mix, 777, k.edgeLuma);
        // On three threads the luminance is dithered in bands too, each
        // from the random state the rows before it leave.
        for (const int32_t threads : {0, 3}) {
            engine->ResetEngine();
            engine->threadCount = threads;
            engine->seedBase = 777;
            engine->LocalEqualize(k.a, k.b, k.clip, k.mix, 0);
            if (k.edgeLuma) {
                engine->EdgeStage(kEdgeStageLuma, 1, 100);
                engine->ApplyColourAdjust(0);
            }
            DibPtr result(engine->RunStages(image.get(), whole ? nullptr : k.rect.data()));
            // The thread count is put back to 0 before the assertions below can end the test.
            engine->threadCount = 0;
            ASSERT_NE(result, nullptr);
            const auto out = AllPixels(result.get());
            for (int32_t y = 0; y < k.h; ++y) {
                for (int32_t x = 0; x < k.w; ++x) {
                    const size_t at = static_cast<size_t>(y) * k.w + x;
                    const bool inside = x >= left && x < left + w && y >= top && y < top + h;
                    // Pixels outside the selection must come out exactly as they went in.
                    const DibPixel& want = inside ? expected[static_cast<size_t>(y - top) * w + (x - left)] : all[at];
                    ASSERT_TRUE(SameColour(out[at], want)) << k.w << "x" << k.h << " radius " << k.a << " levels " << k.b
                                                           << " threads " << threads << " at " << x << "," << y;
                }
            }
        }
    }
}
