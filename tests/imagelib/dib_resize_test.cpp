/*
 * Checks image resizing at two levels. The lower level covers the table builders and single-run
 * functions: area averaging for shrinking or equal sizes, Lagrange interpolation over a 5-sample
 * window for growing, and the alpha table. The upper level is DibResize, which handles percentage
 * sizes, depth choice, size limits, progress reporting and the shared work buffer. Runs are built
 * from Grey pixels and compared through the blue field. The enlarge suite rebuilds the expected
 * DibResize output from the run functions, one pass over rows and one over columns.
 */
#include "imagelib/dib_resize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "tests/imagelib/image_fixtures.h"

using namespace image_fixtures;

namespace {

// The value and alpha are cast to 8 bits. The three colour fields are equal, so checking blue
// alone checks all three.
DibPixel Grey(int32_t value, int32_t alpha = 255) {
    const auto v = static_cast<uint8_t>(value);
    return DibPixel{v, v, v, static_cast<uint8_t>(alpha), 0, 1};
}

std::vector<DibPixel> GreyRun(std::initializer_list<int32_t> values) {
    std::vector<DibPixel> run;
    for (int32_t v : values) run.push_back(Grey(v));
    return run;
}

std::vector<int32_t> Blues(const std::vector<DibPixel>& run) {
    std::vector<int32_t> values;
    for (const DibPixel& p : run) values.push_back(p.blue);
    return values;
}

class DibResizeTest : public WorkBufferTest {};

}  // namespace

// --- Area weights and rows -------------------------------------------------

struct AreaCase {
    const char* name;
    std::vector<int32_t> source;
    int32_t destinationSize;
    std::vector<int32_t> expected;
};

class ResizeAreaRowCases : public ::testing::TestWithParam<AreaCase> {};

// Builds an area table for the source and destination sizes and resamples one run. Each
// destination sample is the source average, weighted by the hundredths of each source sample it
// covers.
TEST_P(ResizeAreaRowCases, AveragesCoveredHundredths) {
    const AreaCase& c = GetParam();
    const auto sourceSize = static_cast<int32_t>(c.source.size());
    std::vector<ResizeWeight> table(c.destinationSize);
    ResizeAreaWeights(table.data(), sourceSize, c.destinationSize);
    std::vector<DibPixel> source;
    for (int32_t v : c.source) source.push_back(Grey(v));
    std::vector<DibPixel> destination(c.destinationSize);
    ResizeAreaRow(table.data(), sourceSize, c.destinationSize, source.data(), destination.data());
    EXPECT_EQ(Blues(destination), c.expected);
}

// Halving averages neighbouring pairs: (0 + 100) / 2 = 50 and (200 + 50) / 2 = 125. AllToOne gives
// 150 / 5 = 30.
INSTANTIATE_TEST_SUITE_P(
    ResizeArea, ResizeAreaRowCases,
    ::testing::Values(AreaCase{"Halving", {0, 100, 200, 50}, 2, {50, 125}},
                      // 0 + half of 150 over 150; the other half of 150 and 255 over 150.
                      AreaCase{"ThreeToTwoSplitsTheMiddle", {0, 150, 255}, 2, {50, 220}},
                      AreaCase{"SameSizeKeepsSamples", {7, 200, 13}, 3, {7, 200, 13}},
                      AreaCase{"AllToOne", {10, 20, 30, 40, 50}, 1, {30}},
                      // Truncating division: (255 + 0 + 0) x 100 / 300.
                      AreaCase{"DivisionTruncates", {255, 0, 0}, 1, {85}}),
    [](const auto& info) { return info.param.name; });

TEST(ResizeArea, ThreeToTwoWeightsEndHalfwayThroughTheMiddleSample) {
    std::vector<ResizeWeight> table(2);
    // From 3 to 2, each destination sample spans 1.5 source samples. Entry 0 ends inside sample 1
    // and takes 50 hundredths of it, while entry 1 ends exactly at 3 with no share left over.
    ResizeAreaWeights(table.data(), 3, 2);
    EXPECT_EQ(table[0].lastIndex, 1);
    EXPECT_EQ(table[0].share, 50);
    EXPECT_EQ(table[1].lastIndex, 3);
    EXPECT_EQ(table[1].share, 0);
}

TEST(ResizeArea, WeightsOfTheLargestSizesDoNotOverflow) {
    // (i + 1) x 8192 x 100 exceeds 32 bits here.
    std::vector<ResizeWeight> table(8191);
    ResizeAreaWeights(table.data(), 8192, 8191);
    // Entry i ends at (i + 1) x 8192 / 8191 samples. For entry 8189 that is 819099 hundredths, so
    // lastIndex is 819099 / 100 = 8190 and share is 819099 mod 100 = 99.
    EXPECT_EQ(table[8189].lastIndex, 8190);
    EXPECT_EQ(table[8189].share, 99);  // 8190 x 8192 x 100 / 8191 = 819099
    EXPECT_EQ(table[8190].lastIndex, 8192);
    EXPECT_EQ(table[8190].share, 0);
}

// --- Lagrange weights and rows ---------------------------------------------

TEST(ResizeLagrange, WeightsAtTheTapsAreExact) {
    std::vector<ResizeWeight> table(19);
    // From 10 to 19, destination i sits at source position i x 9 / 18 = i / 2, so every even entry
    // lands exactly on a source sample.
    ResizeLagrangeWeights(table.data(), 10, 19);
    struct Expect {
        int32_t index;
        int32_t advance;
        int32_t taps[5];
    };
    // Sample 0 sits on tap 0 of the first window, whose stored factor
    // truncates to 255; sample 4 (position 2) on the middle tap; sample 18
    // (position 9) on tap 4 of the last window, which starts at 5.
    const Expect expects[] = {{0, 0, {255, 0, 0, 0, 0}},
                              {4, 0, {0, 0, 256, 0, 0}},
                              {6, 1, {0, 0, 256, 0, 0}},
                              {18, 0, {0, 0, 0, 0, 255}}};
    // Entry 6 (position 3) carries an advance of 1 and has its weight on the middle tap, so its
    // window starts at 1.
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(table[e.index].advance, e.advance);
        for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(table[e.index].taps[k], e.taps[k]) << "tap " << k;
    }
    int32_t advances = 0;
    for (const ResizeWeight& w : table) advances += w.advance;
    EXPECT_EQ(advances, 5);  // the window walks from start 0 to start 5
}

TEST(ResizeLagrange, TenToNineteenHitsTheSourceSamples) {
    std::vector<DibPixel> source = GreyRun({255, 10, 77, 30, 40, 50, 60, 70, 80, 255});
    std::vector<ResizeWeight> table(19);
    ResizeLagrangeWeights(table.data(), 10, 19);
    std::vector<DibPixel> destination(19);
    ResizeLagrangeRow(table.data(), 10, 19, source.data(), destination.data());
    // Destination 2k equals source sample k, so 4 gives 77 and 8 gives 40. Both ends hold 255 but
    // come out as 254, because their stored tap factor is 255 out of 256.
    EXPECT_EQ(destination[0].blue, 254);   // floor(255 x 255 / 256)
    EXPECT_EQ(destination[18].blue, 254);
    EXPECT_EQ(destination[4].blue, 77);    // exactly source sample 2
    EXPECT_EQ(destination[8].blue, 40);    // position 4
}

TEST(ResizeLagrange, OvershootIsClamped) {
    // A step makes the quartic ring past 0 and 255.
    std::vector<DibPixel> source = GreyRun({0, 0, 0, 0, 255, 255, 255, 255});
    std::vector<ResizeWeight> table(40);
    ResizeLagrangeWeights(table.data(), 8, 40);
    std::vector<DibPixel> destination(40);
    ResizeLagrangeRow(table.data(), 8, 40, source.data(), destination.data());
    bool sawZero = false;
    bool sawFull = false;
    for (const DibPixel& p : destination) {
        sawZero |= p.blue == 0;
        sawFull |= p.blue == 255;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawFull);
}

struct ShortSourceCase {
    std::vector<int32_t> source;
    int32_t destinationSize;
    // Destination index and value at positions that fall on source samples.
    std::vector<std::pair<int32_t, int32_t>> exact;
};

class ResizeLagrangeShortSource : public ::testing::TestWithParam<ShortSourceCase> {};

// Sources shorter than the 5-sample window: every tap stays inside the
// source (the vector is exactly the source's size, so a read past it is a
// sanitizer fault), the window never moves, and the result still passes
// through the source samples.
TEST_P(ResizeLagrangeShortSource, TapsClampToTheLastSample) {
    const ShortSourceCase& c = GetParam();
    const auto sourceSize = static_cast<int32_t>(c.source.size());
    std::vector<DibPixel> source;
    for (int32_t v : c.source) source.push_back(Grey(v));
    std::vector<ResizeWeight> table(c.destinationSize);
    ResizeLagrangeWeights(table.data(), sourceSize, c.destinationSize);
    for (const ResizeWeight& w : table) EXPECT_EQ(w.advance, 0);
    std::vector<DibPixel> destination(c.destinationSize);
    ResizeLagrangeRow(table.data(), sourceSize, c.destinationSize, source.data(), destination.data());
    for (const auto& [index, value] : c.exact) EXPECT_EQ(destination[index].blue, value) << index;
}

// Destination i falls on source position i x (s - 1) / (d - 1). Index 0 comes out one below the
// source value, for example floor(10 x 255 / 256) = 9. The later positions shown are reproduced
// exactly. With a one-sample source every entry sits at position 0, giving 199 throughout.
INSTANTIATE_TEST_SUITE_P(
    ResizeLagrange, ResizeLagrangeShortSource,
    ::testing::Values(ShortSourceCase{{200}, 4, {{0, 199}, {3, 199}}},
                      ShortSourceCase{{10, 250}, 5, {{0, 9}, {4, 250}}},
                      ShortSourceCase{{10, 120, 250}, 5, {{0, 9}, {2, 120}, {4, 250}}},
                      ShortSourceCase{{90, 90, 90, 90}, 7, {{0, 89}, {2, 90}, {4, 90}, {6, 90}}},
                      ShortSourceCase{{0, 255, 0, 255}, 10, {{3, 255}, {6, 0}, {9, 255}}}));

TEST(ResizeLagrange, AlphaTablePullsNearlyClearAndNearlyOpaqueToTheEnds) {
    uint8_t table[256];
    ResizeBuildAlphaTable(table);
    // The cases bracket both cut points. Everything up to 4 maps to 0 and everything from 252 maps
    // to 255. Yet 5 becomes 1 and 251 becomes 254, so the values between are changed too, while
    // 128 stays 128.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},     {2, 0},     {3, 0},     {4, 0},
                                                 {5, 1},     {128, 128}, {251, 254}, {252, 255},
                                                 {254, 255}, {255, 255}};
    for (const auto& [in, out] : cases) EXPECT_EQ(table[in], out) << in;
}

// --- DibResize -------------------------------------------------------------

TEST_F(DibResizeTest, NegativeSizesArePercentages) {
    DibPtr image = MakeImage(101, 51, 24, [](int32_t x, int32_t y) { return Grey(x + y); });
    // The percentage result is truncated: 50 % of 101 is 50 and 50 % of 51 is 25.
    DibPtr half(DibResize(image.get(), -50, -50));
    ASSERT_TRUE(half);
    EXPECT_EQ(InfoOf(half.get()).width, 50);
    EXPECT_EQ(InfoOf(half.get()).height, 25);
    DibPtr tiny(DibResize(image.get(), -1, 0));  // 1 and 0 become 1
    ASSERT_TRUE(tiny);
    EXPECT_EQ(InfoOf(tiny.get()).width, 1);
    EXPECT_EQ(InfoOf(tiny.get()).height, 1);
}

TEST_F(DibResizeTest, SameSizeIsAPlainCopyAtTheSourceDepth) {
    DibPtr image = MakeImage(5, 3, 8, [](int32_t x, int32_t y) {
        DibPixel p{};
        p.key = static_cast<uint8_t>(x * 3 + y);
        return p;
    });
    // Width 5 and height -100, that is 100 %, both equal the source size. The result must
    // therefore be a full byte copy that stays at 8 bits.
    DibPtr copy(DibResize(image.get(), 5, -100));
    ASSERT_TRUE(copy);
    const DibInfo info = InfoOf(image.get());
    EXPECT_EQ(InfoOf(copy.get()).bitCount, 8);
    EXPECT_EQ(std::memcmp(copy.get(), image.get(), info.blockSize), 0);
}

struct DepthCase {
    int32_t sourceDepth;
    int32_t width;
    int32_t height;
    int32_t expectedDepth;
};

class DibResizeDepth : public DibResizeTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DibResizeDepth, KeepsTwentyFourAndThirtyTwoBitsElseGivesTwentyFour) {
    const DepthCase& c = GetParam();
    DibPtr image = MakeImage(6, 6, c.sourceDepth, [](int32_t x, int32_t y) { return Grey(40 * x); });
    ASSERT_TRUE(image);
    // Only 24- and 32-bit sources keep their depth. Sources of 1, 4, 8 and 15 bits come out at 24,
    // whether the case shrinks, grows or mixes the two.
    DibPtr resized(DibResize(image.get(), c.width, c.height));
    ASSERT_TRUE(resized);
    EXPECT_EQ(InfoOf(resized.get()).bitCount, c.expectedDepth);
}

INSTANTIATE_TEST_SUITE_P(DibResize, DibResizeDepth,
                         ::testing::Values(DepthCase{1, 3, 6, 24}, DepthCase{4, 6, 9, 24}, DepthCase{8, 12, 3, 24},
                                           DepthCase{15, 2, 2, 24}, DepthCase{24, 9, 9, 24},
                                           DepthCase{32, 3, 12, 32}));

TEST_F(DibResizeTest, ResultsBeyondTheSizeLimitGiveNone) {
    DibPtr image = MakeImage(5000, 1, 24, [](int32_t, int32_t) { return Grey(9); });
    // The widths tried are 8193, one past the limit, and -200 % of 5000, which is 10000. A height
    // of 0x7FFFFFFF is refused, and so is -0x7FFFFFFF %, whose result far exceeds any 32-bit int.
    // Width 8192 is accepted.
    EXPECT_EQ(DibResize(image.get(), 8193, 1), nullptr);
    EXPECT_EQ(DibResize(image.get(), -200, 1), nullptr);
    EXPECT_EQ(DibResize(image.get(), 10, 0x7FFFFFFF), nullptr);
    EXPECT_EQ(DibResize(image.get(), -0x7FFFFFFF, 1), nullptr);
    DibPtr widest(DibResize(image.get(), 8192, 1));
    ASSERT_TRUE(widest);
    EXPECT_EQ(InfoOf(widest.get()).width, 8192);
}

TEST_F(DibResizeTest, UnparsableImageOrMissingWorkBufferGivesNone) {
    uint8_t garbage[64] = {};
    // Both a zeroed 64-byte block and null must fail to parse.
    EXPECT_EQ(DibResize(garbage, 10, 10), nullptr);
    EXPECT_EQ(DibResize(nullptr, 10, 10), nullptr);
    DibPtr image = MakeImage(4, 4, 24, [](int32_t, int32_t) { return Grey(1); });
    uint8_t* saved = WorkBuffer();
    // With the work buffer cleared, an otherwise valid resize must fail. The saved pointer is put
    // back afterwards.
    WorkBufferSet(nullptr);
    EXPECT_EQ(DibResize(image.get(), 8, 8), nullptr);
    WorkBufferSet(saved);
}

TEST_F(DibResizeTest, VerticalHalvingMatchesTheHorizontalWalk) {
    const int32_t values[] = {0, 100, 200, 50};
    DibPtr column = MakeImage(1, 4, 24, [&](int32_t, int32_t y) { return Grey(values[y]); });
    // Halving a 1 x 4 column must give the same 50 and 125 as the Halving run case.
    DibPtr halved(DibResize(column.get(), 1, 2));
    ASSERT_TRUE(halved);
    EXPECT_EQ(PixelOf(halved.get(), 0, 0).blue, 50);
    EXPECT_EQ(PixelOf(halved.get(), 0, 1).blue, 125);
}

TEST_F(DibResizeTest, VerticalSharesComeFromDoublePrecision) {
    // 23 rows to 5: row 0 of the result ends at 23 / 5 = 4.6, whose share
    // trunc(4.6 x 100) mod 100 is 59 in double precision; the horizontal walk
    // counts 60 hundredths for the same boundary.
    auto pixelAt = [](int32_t position) { return Grey(position == 4 ? 255 : 0); };
    DibPtr column = MakeImage(1, 23, 24, [&](int32_t, int32_t y) { return pixelAt(y); });
    DibPtr row = MakeImage(23, 1, 24, [&](int32_t x, int32_t) { return pixelAt(x); });
    DibPtr shortColumn(DibResize(column.get(), 1, 5));
    DibPtr shortRow(DibResize(row.get(), 5, 1));
    ASSERT_TRUE(shortColumn && shortRow);
    EXPECT_EQ(PixelOf(shortColumn.get(), 0, 0).blue, 32);  // 59 x 255 / 459
    EXPECT_EQ(PixelOf(shortRow.get(), 0, 0).blue, 33);     // 60 x 255 / 460
    // For the second sample, the bright row gets 41 hundredths in the column and 40 in the row,
    // out of 460. Both truncate to 22, so the two paths agree there.
    EXPECT_EQ(PixelOf(shortColumn.get(), 0, 1).blue, 22);
    EXPECT_EQ(PixelOf(shortRow.get(), 1, 0).blue, 22);
}

TEST_F(DibResizeTest, EnlargingBothWaysPassesThroughSourcePixels) {
    DibPtr image = MakeImage(10, 10, 24, [](int32_t x, int32_t y) {
        return x == 0 && y == 0 ? Grey(255) : DibPixel{static_cast<uint8_t>(20 * x), static_cast<uint8_t>(20 * y),
                                                         static_cast<uint8_t>(7 * x + 9 * y), 255, 0, 1};
    });
    DibPtr large(DibResize(image.get(), 19, 19));
    ASSERT_TRUE(large);
    // Both passes scale the corner by 255/256: 255 -> 254 -> 253.
    EXPECT_EQ(PixelOf(large.get(), 0, 0).red, 253);
    // From 10 to 19 in both directions, even result pixels land on source pixels. So (4, 8) must
    // show source pixel (2, 4) unchanged in every channel.
    const DibPixel middle = PixelOf(large.get(), 4, 8);
    const DibPixel source = PixelOf(image.get(), 2, 4);
    EXPECT_EQ(middle.blue, source.blue);
    EXPECT_EQ(middle.green, source.green);
    EXPECT_EQ(middle.red, source.red);
}

TEST_F(DibResizeTest, OpaqueImageStaysOpaqueWhenEnlarged) {
    // Sides of 3 and 2 pixels also take the short-source path in both passes.
    DibPtr image = MakeImage(3, 2, 32, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(90 * x), 200, static_cast<uint8_t>(250 * y), 255, 0, 1};
    });
    // Colours vary across the 3 x 2 source while every alpha is 255. No output alpha may drop
    // below or move off 255.
    DibPtr large(DibResize(image.get(), 11, 9));
    ASSERT_TRUE(large);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 11; ++x) EXPECT_EQ(PixelOf(large.get(), x, y).alpha, 255) << x << "," << y;
    }
}

TEST_F(DibResizeTest, InterpolatedAlphaNearZeroBecomesZero) {
    DibPtr image = MakeImage(10, 1, 32, [](int32_t, int32_t) { return Grey(100, 2); });
    // A uniform alpha of 2 interpolates to 2, and the alpha table then maps it to 0, so the whole
    // enlarged row is transparent.
    DibPtr wide(DibResize(image.get(), 19, 1));
    ASSERT_TRUE(wide);
    for (int32_t x = 0; x < 19; ++x) EXPECT_EQ(PixelOf(wide.get(), x, 0).alpha, 0) << x;
    // Averaging does not go through the alpha table.
    DibPtr narrow(DibResize(image.get(), 5, 1));
    ASSERT_TRUE(narrow);
    EXPECT_EQ(PixelOf(narrow.get(), 2, 0).alpha, 2);
}

namespace {
// These globals record what the progress callbacks receive. Each case resets them before calling
// DibResize.
int32_t gProgressTotal = 0;
int32_t gProgressTicks = 0;
int32_t gProgressEnds = 0;
void RecordBegin(int32_t total) { gProgressTotal = total; }
// Returns 1 on every tick. DibResize is still expected to produce a result and to call the end
// callback exactly once.
int32_t CancelEveryTick() {
    ++gProgressTicks;
    return 1;
}
void RecordEnd() { ++gProgressEnds; }
}  // namespace

TEST_F(DibResizeTest, ProgressCountsRowsAndColumnsAndCannotCancel) {
    DibPtr image = MakeImage(8, 6, 24, [](int32_t x, int32_t) { return Grey(x); });
    ProgressSetCallbacks(RecordBegin, CancelEveryTick, RecordEnd);
    struct Case {
        int32_t width, height, total, ticks;
    };
    // Shrinking or equal height: 6 + 6 steps announced, one tick per row.
    // Growing height: 6 rows + one step per destination column.
    const Case cases[] = {{4, 3, 12, 6}, {16, 6, 12, 6}, {5, 12, 11, 11}};
    for (const Case& c : cases) {
        gProgressTotal = gProgressTicks = gProgressEnds = 0;
        DibPtr resized(DibResize(image.get(), c.width, c.height));
        EXPECT_TRUE(resized);
        EXPECT_EQ(gProgressTotal, c.total);
        EXPECT_EQ(gProgressTicks, c.ticks);
        EXPECT_EQ(gProgressEnds, 1);
    }
    // Clearing the callbacks keeps later calls from reporting into these globals.
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
}

struct EnlargeCase {
    int32_t width, height, newWidth, newHeight;
};

class DibResizeEnlarge : public DibResizeTest, public ::testing::WithParamInterface<EnlargeCase> {};

// Growing height: every column of the row-resampled image is interpolated as
// one run, so the result must equal ResizeLagrangeRow applied column by
// column (short columns included).
TEST_P(DibResizeEnlarge, ColumnsMatchInterpolatingEachColumnAsARun) {
    const EnlargeCase& c = GetParam();
    // Alpha is 255 in columns where x % 3 == 0 and 40 x y elsewhere, so both the alpha table and
    // transparent pixels are exercised.
    auto pixelAt = [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>((x * 37 + y * 91) & 0xFF), static_cast<uint8_t>((x * y * 13) & 0xFF),
                        static_cast<uint8_t>(y * 50 & 0xFF), static_cast<uint8_t>(x % 3 == 0 ? 255 : 40 * y), 0,
                        1};
    };
    DibPtr image = MakeImage(c.width, c.height, 32, pixelAt);
    DibPtr large(DibResize(image.get(), c.newWidth, c.newHeight));
    ASSERT_TRUE(large);

    uint8_t alpha[256];
    ResizeBuildAlphaTable(alpha);
    std::vector<ResizeWeight> rowTable(std::max(c.width, c.newWidth));
    // The first pass uses Lagrange weights when the width grows and area weights otherwise. The
    // alpha table is applied only on the Lagrange path.
    const bool widthGrows = c.newWidth > c.width;
    if (widthGrows) {
        ResizeLagrangeWeights(rowTable.data(), c.width, c.newWidth);
    } else {
        ResizeAreaWeights(rowTable.data(), c.width, c.newWidth);
    }
    std::vector<std::vector<DibPixel>> rows(c.height, std::vector<DibPixel>(c.newWidth));
    for (int32_t y = 0; y < c.height; ++y) {
        std::vector<DibPixel> source;
        for (int32_t x = 0; x < c.width; ++x) source.push_back(pixelAt(x, y));
        if (widthGrows) {
            ResizeLagrangeRow(rowTable.data(), c.width, c.newWidth, source.data(), rows[y].data(), alpha);
        } else {
            ResizeAreaRow(rowTable.data(), c.width, c.newWidth, source.data(), rows[y].data());
        }
    }
    // Every case grows the height, so each column of the first-pass rows is interpolated as a
    // single Lagrange run.
    std::vector<ResizeWeight> columnTable(c.newHeight);
    ResizeLagrangeWeights(columnTable.data(), c.height, c.newHeight);
    for (int32_t x = 0; x < c.newWidth; ++x) {
        std::vector<DibPixel> column;
        for (int32_t y = 0; y < c.height; ++y) column.push_back(rows[y][x]);
        std::vector<DibPixel> expected(c.newHeight);
        ResizeLagrangeRow(columnTable.data(), c.height, c.newHeight, column.data(), expected.data(), alpha);
        for (int32_t y = 0; y < c.newHeight; ++y) {
            const DibPixel got = PixelOf(large.get(), x, y);
            ASSERT_EQ(got.blue, expected[y].blue) << x << "," << y;
            ASSERT_EQ(got.green, expected[y].green) << x << "," << y;
            ASSERT_EQ(got.red, expected[y].red) << x << "," << y;
            ASSERT_EQ(got.alpha, expected[y].alpha) << x << "," << y;
        }
    }
}

// Widths grow (4 to 9, 6 to 11, 9 to 17), stay equal (7 and 3) or shrink (12 to 5). Source heights
// of 1 and 2 take the short-source path in the column pass.
INSTANTIATE_TEST_SUITE_P(DibResize, DibResizeEnlarge,
                         ::testing::Values(EnlargeCase{7, 9, 7, 31}, EnlargeCase{12, 6, 5, 23},
                                           EnlargeCase{4, 2, 9, 13}, EnlargeCase{3, 1, 3, 6},
                                           EnlargeCase{6, 5, 11, 6}, EnlargeCase{9, 20, 17, 41}));
