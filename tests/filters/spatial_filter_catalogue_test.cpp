/*
 * Pins single branches of the spatial filter catalogue by running one filter with chosen control
 * overrides and checking what it produces. Most tests call ProbeFilter, whose result holds the
 * queued stage listing and which rows were enabled. Some read run settings off
 * theFilterDialog.engine after a probe, and two run RunFilterHeadless on a built image and check
 * pixels or bit depth. The fixture allocates the shared work buffer and resets the dialog around
 * each test, so every case starts from the catalogue defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "filters/catalogue/spatial_filter_catalogue.h"
#include "filters/headless_filter.h"
#include "filters/recipe_engine.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/support/pixel_at.h"

// The branches of the spatial filters that their recipes name; the sweep
// runs every filter, these pin what one control or a point changes.

namespace {

// The catalogue code that every request and probe in this file uses.
constexpr int32_t kSpatial = 2;

class SpatialCatalogue : public ::testing::Test {
protected:
    // The work buffer must exist before any filter runs, so a failed allocation aborts the test.
    // The dialog is reset so overrides left by an earlier test cannot leak in.
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
    }
    void TearDown() override {
        // The dialog is reset before the buffer is freed, which is the reverse of SetUp's order.
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }
};

// Builds a probe of filter index in the spatial catalogue with the given control overrides. A
// missing point means no clicked centre point.
ProbeCase At(int32_t index, std::vector<FilterOverride> overrides,
             std::optional<std::pair<int32_t, int32_t>> point = std::nullopt) {
    ProbeCase c;
    c.code = kSpatial;
    c.index = index;
    c.overrides = std::move(overrides);
    c.centrePoint = point;
    return c;
}

// A word as the listing prints it.
std::string Decimal(uint32_t word) { return std::to_string(static_cast<int32_t>(word)); }

// Counts the listing lines that contain the text anywhere, so a longer line that includes it also
// counts.
int32_t CountLines(const std::vector<std::string>& listing, const std::string& text) {
    return static_cast<int32_t>(std::count_if(listing.begin(), listing.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// One probe and the lines its listing must and must not hold.
struct ListingCase {
    const char* name;
    ProbeCase probe;
    std::vector<std::string> has;
    std::vector<std::string> hasNot;
};

// An ASSERT failure returns from the whole function, so a filter that does not finish also skips
// the cases after it. Every mismatch prints the full listing to show what was queued instead.
void CheckListings(const std::vector<ListingCase>& cases) {
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(r.status);
        for (const std::string& text : c.has) {
            EXPECT_TRUE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        }
        for (const std::string& text : c.hasNot) {
            EXPECT_FALSE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        }
    }
}

// Each case names one filter and its overrides, then lists substrings the listing must and must
// not hold. Words with the top bit set go through Decimal because the listing prints them signed.
// A Gaussian slider of 0.29 appears as 29, and the variance filter switches from MinVarianceSmooth
// to the block filter once the radius reaches 2.
TEST_F(SpatialCatalogue, BlursQueueTheirBranches) {
    CheckListings({
        {"ぼかし at its defaults gives the plain blur", At(2, {}), {"TentBlur(1, 0, 0)"}, {"Compose("}},
        // Amount -100 in the low half, threshold 10, limit 255.
        {"ぼかし with a threshold mixes", At(2, {SetSlider(3, 10)}),
         {"Compose(0x4000004f, " + Decimal(0xFF0AFF9Cu) + ", 0)"}, {}},
        {"ｱﾝｼｬｰﾌﾟﾏｽｸ at amount 0 still mixes", At(0, {SetSlider(2, 0)}),
         {"Compose(0x4000004f, " + Decimal(0xFF000000u) + ", 0)"}, {}},
        {"ｱﾝｼｬｰﾌﾟﾏｽｸ with 反転 swaps the operands", At(0, {SetCheck(1, true)}),
         {"Compose(0x6000004f, " + Decimal(0xFF000064u) + ", 0)"}, {}},
        {"ｶﾞｳｼｱﾝ takes hundredths rounded", At(35, {SetSlider(1, 0.29)}), {"GaussianBlur(29)"}, {}},
        {"分散値 radius 0", At(41, {SetSlider(1, 0)}), {"MinVarianceSmooth(0)"}, {"LeastVariance"}},
        {"分散値 radius 1", At(41, {SetSlider(1, 1)}), {"MinVarianceSmooth(1)"}, {"LeastVariance"}},
        {"分散値 radius 2", At(41, {SetSlider(1, 2)}), {"LeastVarianceBlockFilter/VarianceFilter(2)"}, {"MinVariance"}},
        {"分散値 radius 3", At(41, {SetSlider(1, 3)}), {"LeastVarianceBlockFilter/VarianceFilter(3)"}, {"MinVariance"}},
    });
}

TEST_F(SpatialCatalogue, PointRowsFollowTheClickedPoint) {
    // Each case gives the row index to inspect and whether that row is enabled with a clicked
    // point and without one.
    const struct {
        int32_t index;
        int32_t row;
        bool withPoint;
        bool withoutPoint;
    } cases[] = {
        {6, 3, true, false},   // "不透明範囲" only with a point
        {7, 2, false, true},   // the angle gives way to the point
        {14, 1, false, true},
        {96, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The same filter is probed twice, with a point and without, so only the point's presence
        // differs between the two checks.
        EXPECT_EQ(ProbeFilter(At(c.index, {}, std::make_pair(2500, 7500))).rowEnabled[c.row], c.withPoint);
        EXPECT_EQ(ProbeFilter(At(c.index, {})).rowEnabled[c.row], c.withoutPoint);
    }
}

TEST_F(SpatialCatalogue, ControlsSwitchRows) {
    // Each case sets one checkbox or combo entry and expects one row to switch on or off.
    const struct {
        const char* name;
        ProbeCase probe;
        int32_t row;
        bool enabled;
    } cases[] = {
        {"2値輪郭ﾄﾚｰｽ without 塗潰し", At(66, {}), 2, false},
        {"2値輪郭ﾄﾚｰｽ with 塗潰し", At(66, {SetCheck(1, true)}), 2, true},
        {"ｵｰﾌﾟﾆﾝｸﾞ without ﾄｯﾌﾟﾊｯﾄ", At(69, {}), 2, false},
        {"ｸﾛｰｼﾞﾝｸﾞ with ﾌﾞﾗｯｸﾊｯﾄ", At(70, {SetCheck(1, true)}), 2, true},
        {"輪郭検出 Sobel", At(81, {SetCombo(2, 5)}), 0, true},
        {"輪郭検出 Kasvand", At(81, {SetCombo(2, 13)}), 0, false},
        {"輪郭検出 Vanderbrug", At(81, {SetCombo(2, 15)}), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProbeFilter(c.probe).rowEnabled[c.row], c.enabled);
    }
}

TEST_F(SpatialCatalogue, RunSettingsFollowTheirControls) {
    // The reference stays valid across probes because it names the engine inside the shared dialog
    // object, which each ProbeFilter run writes to.
    const CFilterEngine& e = theFilterDialog.engine;
    const struct {
        const char* name;
        int32_t index;
        int32_t combo2;
        int32_t columns;
    } columnCases[] = {
        {"ﾘﾆｱﾒﾃﾞｨｱﾝ 両方向", 39, 0, 1},  {"ﾘﾆｱﾒﾃﾞｨｱﾝ 水平方向", 39, 1, 0}, {"ﾘﾆｱﾒﾃﾞｨｱﾝ 垂直方向", 39, 2, 1},
        {"引き伸ばし 上方向", 13, 0, 1}, {"引き伸ばし 下方向", 13, 1, 1},     {"引き伸ばし 左方向", 13, 2, 0},
        {"引き伸ばし 右方向", 13, 3, 0},
    };
    for (const auto& c : columnCases) {
        SCOPED_TRACE(c.name);
        ProbeFilter(At(c.index, {SetCombo(2, c.combo2)}));
        // The orientation is read straight after its probe, because the next probe overwrites it.
        EXPECT_EQ(e.firstOrientation, c.columns);
    }
    const struct {
        const char* name;
        int32_t index;
        int32_t slider;
        int32_t step;
    } seedCases[] = {
        {"ぼかし(ゆらぎ)", 14, 5, 113},
        {"ｸﾞﾘｯﾁﾉｲｽﾞ", 89, 6, 113},
        {"ｼﾞｯﾀｰﾉｲｽﾞ takes the value itself", 88, 3, 1},
    };
    for (const auto& c : seedCases) {
        SCOPED_TRACE(c.name);
        ProbeFilter(At(c.index, {SetSlider(c.slider, 40)}));
        const int32_t at40 = e.seedBase;
        ProbeFilter(At(c.index, {SetSlider(c.slider, 41)}));
        EXPECT_EQ(e.seedBase - at40, c.step);
        // The two probes show that the seed is the slider value times a fixed step: 40 gives 40 *
        // 113 and 41 adds another 113. The jitter filter's step of 1 makes the seed the value
        // itself.
        EXPECT_EQ(at40, 40 * c.step);
    }
}

TEST_F(SpatialCatalogue, LinesAndEdgesQueueTheirBranches) {
    // The relief cases show radius 0 and 1 queuing no blur with different factors, while radius 2
    // blurs first. With smoothing on, the edge detector's blend moves to the 0x10000001 word and
    // the 0x40000001 word disappears, and without smoothing the reverse holds. The edge-trace
    // level defaults to 128, and its combo settings swap the last two arguments.
    CheckListings({
        {"浮き彫り radius 0: no blur, factor 3", At(51, {SetSlider(1, 0)}),
         {"DirectionalRelief(2, 1, 150, 135, 1275)"}, {"TentBlur"}},
        {"浮き彫り radius 1: no blur, factor 2", At(51, {SetSlider(1, 1)}),
         {"DirectionalRelief(2, 2, 100, 135, 1275)"}, {"TentBlur"}},
        {"浮き彫り radius 2 blurs first", At(51, {}), {"TentBlur(1, 0, 0)", "DirectionalRelief(2, 2, 150, 135"}, {}},
        {"輪郭検出 without smoothing blends with the source", At(81, {SetSlider(5, 50), SetCheck(2, true)}),
         {"Compose(0x4000004d, 100, 0)", "Compose(0x40000001, 50, 0)"}, {"0x10000001"}},
        {"輪郭検出 with smoothing blends with auxiliary image 1",
         At(81, {SetSlider(3, 2), SetSlider(5, 50), SetCheck(2, true)}),
         {"Compose(0xb4, 100, 0)", "Compose(0x1000004d, 100, 0)", "Compose(0x10000001, 50, 0)"}, {"0x40000001"}},
        {"輪郭のﾄﾚｰｽ 指定ﾚﾍﾞﾙ以下 traces at or below", At(84, {}), {"EdgeTrace(128, 1, 0)"}, {}},
        {"輪郭のﾄﾚｰｽ 指定ﾚﾍﾞﾙ以上 traces at or above", At(84, {SetCombo(1, 1), SetCombo(2, 1)}),
         {"EdgeTrace(128, 0, 1)"}, {}},
    });
    // 輪郭の凹凸 with the first blend entry at full opacity ends with the
    // colour step; any other blend adds the blurred mix.
    const HeadlessFilterResult plain = ProbeFilter(At(83, {}));
    ASSERT_FALSE(plain.queueListing.empty());
    // Listing lines inside a chain carry a two-space indent, so the exact compare includes it.
    EXPECT_EQ(plain.queueListing.back(), "  Compose(0x31, 100, " + Decimal(0x1673232u) + ")");  // hue -1, 50, 50
    const HeadlessFilterResult mixed = ProbeFilter(At(83, {SetSlider(7, 60)}));
    ASSERT_FALSE(mixed.queueListing.empty());
    EXPECT_EQ(mixed.queueListing.back(), "  Compose(0x30000001, 60, 0)");
}

TEST_F(SpatialCatalogue, OpeningAndClosingErodeAsOftenAsTheyDilate) {
    // Index 69 is opening and index 70 is closing, each run for 1 and 5 repeats.
    for (const int32_t index : {69, 70}) {
        for (const int32_t times : {1, 5}) {
            SCOPED_TRACE(index * 10 + times);
            const HeadlessFilterResult r = ProbeFilter(At(index, {SetSlider(1, times)}));
            EXPECT_EQ(CountLines(r.queueListing, "CrossErode()"), times);
            EXPECT_EQ(CountLines(r.queueListing, "CrossDilate()"), times);
            // Opening erodes first, closing dilates first.
            const auto first = std::find_if(r.queueListing.begin(), r.queueListing.end(),
                                            [](const std::string& line) { return line.rfind("Cross", 0) == 0; });
            ASSERT_NE(first, r.queueListing.end());
            EXPECT_EQ(*first, index == 69 ? "CrossErode() window writeback" : "CrossDilate() window writeback");
            // Without the checkbox no 0x4000001d compose is queued. The hat case below turns it on
            // and adds the multiply of 4 taken from slider 3.
            EXPECT_FALSE(ListingHas(r.queueListing, "Compose(0x4000001d"));
        }
        const HeadlessFilterResult hat = ProbeFilter(At(index, {SetCheck(1, true), SetSlider(3, 4)}));
        EXPECT_TRUE(ListingHas(hat.queueListing, "Compose(0x4000001d, 100, 0)")) << ListingText(hat.queueListing);
        EXPECT_TRUE(ListingHas(hat.queueListing, "RgbMultiply=4"));
    }
}

TEST_F(SpatialCatalogue, RepeatQueuesNothingBelowOnce) {
    CFilterEngine& e = RecipeEngine();
    for (const int32_t n : {-3, 0, 1, 4}) {
        SCOPED_TRACE(n);
        e.ResetEngine();
        // RepeatQueue runs the lambda n times and queues nothing for zero or a negative count, so
        // stageCount is max(n, 0).
        RepeatQueue(n, [&] { e.CrossDilate(); });
        EXPECT_EQ(e.stageCount, std::max(n, 0));
    }
    // Reset once more so the stages from the last case do not stay queued in the shared engine.
    e.ResetEngine();
}

// On a ramp from black to white, "指定ﾚﾍﾞﾙ以下" outlines the last column at or
// below the level, "指定ﾚﾍﾞﾙ以上" the first column above it.
TEST_F(SpatialCatalogue, EdgeTraceLabelsMatchTheirSides) {
    constexpr int32_t kWidth = 32;
    // A 24-bit image, 32 pixels wide and 4 rows tall, that holds a grey ramp.
    DibPtr ramp(DibCreate(kWidth, 4, 24, 0));
    ASSERT_NE(ramp, nullptr);
    DibInfo info;
    ASSERT_TRUE(DibGetInfo(ramp.get(), &info));
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint8_t v = static_cast<uint8_t>(x * 255 / (kWidth - 1));  // 123 at x = 15, 131 at x = 16
            const DibPixel p{v, v, v, 255, 0, 1};
            // Each call writes one pixel of the ramp, with the same value in every channel.
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    const struct {
        int32_t combo;
        int32_t outlined;
    } cases[] = {{0, 15}, {1, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        HeadlessFilterRequest request;
        request.code = kSpatial;
        request.index = 84;
        request.image = ramp.get();
        request.overrides = {SetCombo(1, c.combo)};
        const HeadlessFilterResult r = RunFilterHeadless(request);
        ASSERT_NE(r.image, nullptr);
        for (int32_t x = 0; x < kWidth; ++x) {
            // Only the middle row is checked. The outlined column must be 0 in green and every
            // other column 255.
            EXPECT_EQ(PixelAt(r.image.get(), x, 1).green, x == c.outlined ? 0 : 255) << x;
        }
    }
}

TEST_F(SpatialCatalogue, OutlineEffectsQueueTheirBranches) {
    // Each case sets at most two controls and checks which stages the outline effects then queue.
    // A slider of 2.90 appears as 290, and the stroke-frequency slider of 50 appears as 25 in the
    // listing. The FDoG edge argument changes from 10 to 12 once its slider reaches 3.
    CheckListings({
        {"罅割れ with 輪郭線のみ draws no cells", At(100, {}), {"LinearNoise(150, 0)"}, {"CellularField"}},
        {"罅割れ without 輪郭線のみ", At(100, {SetCheck(1, false)}), {"CellularField(0, 0, 2, 300)"}, {}},
        {"罅割れ without ｸﾞﾗﾝｼﾞ erodes nothing", At(100, {SetCheck(2, false)}), {}, {"LinearNoise"}},
        {"溶岩 takes hundredths rounded", At(104, {SetSlider(1, 2.90)}), {"CellularField(0, 2, 2, 290)"}, {}},
        {"連結線 without a hue", At(124, {}), {"ScatterShapes(" + Decimal(0x84520000u) + ", "}, {"TintMode"}},
        {"連結線 with a hue", At(124, {SetSlider(4, 30)}), {"ScatterShapes(" + Decimal(0x80420000u) + ", ", "TintMode=12"},
         {}},
        {"多角形ﾗｲﾝ in the background colour", At(123, {}), {"ScatterShapes(" + Decimal(0x8613000Bu) + ", "}, {}},
        {"多角形ﾗｲﾝ in its own colour", At(123, {SetCheck(2, false)}), {"ScatterShapes(" + Decimal(0x8203000Bu) + ", "},
         {}},
        {"水玉 with 輪郭の強さ 0 paints no strokes", At(126, {SetSlider(1, 0)}), {"SwapWithRandomNeighbour(4)"},
         {"PaintBrushStrokes"}},
        {"水玉 paints strokes", At(126, {}), {"PaintBrushStrokes("}, {}},
        {"模様貼付 at 発生頻度 100", At(127, {}), {"PaintBrushStrokes(" + Decimal(0x42000168u) + ", 64, 0, 100, "}, {}},
        {"模様貼付 below 100", At(127, {SetSlider(3, 50)}),
         {"PaintBrushStrokes(" + Decimal(0x62000168u) + ", 64, 0, 25, "}, {}},
        {"FDoG(平面化ｱｳﾄﾗｲﾝ) with a weak edge", At(147, {SetSlider(2, 2)}), {"EdgeOperator(4, 1, 10)"}, {}},
        {"FDoG(平面化ｱｳﾄﾗｲﾝ) from 3 on", At(147, {SetSlider(2, 3)}), {"EdgeOperator(4, 1, 12)"}, {}},
    });
}

TEST_F(SpatialCatalogue, OutlineRowsFollowTheirControls) {
    // Each case lists the rows that the same control enables or disables together.
    const struct {
        const char* name;
        ProbeCase probe;
        std::vector<int32_t> rows;
        bool enabled;
    } cases[] = {
        {"罅割れ with 輪郭線のみ", At(100, {}), {0, 1}, false},
        {"罅割れ without 輪郭線のみ", At(100, {SetCheck(1, false)}), {0, 1}, true},
        {"多角形ﾗｲﾝ in the background colour", At(123, {}), {2, 3, 4}, false},
        {"多角形ﾗｲﾝ in its own colour", At(123, {SetCheck(2, false)}), {2, 3, 4}, true},
        {"連結線 without a hue", At(124, {}), {4, 5}, false},
        {"連結線 with a hue", At(124, {SetSlider(4, 0)}), {4, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        // The row index is streamed so a failure shows which of the grouped rows was wrong.
        for (const int32_t row : c.rows) EXPECT_EQ(r.rowEnabled[row], c.enabled) << row;
    }
}

// Previews run on a half-size copy, so the chains that read the apply flag
// take smaller radii there.
TEST_F(SpatialCatalogue, ApplyTakesLargerRadiiThanPreviews) {
    const struct {
        int32_t index;
        std::vector<std::string> applied;
        std::vector<std::string> previewed;
    } cases[] = {
        {100, {"MaximumFilter(2, 100)"}, {"MaximumFilter(0, 100)"}},
        {101, {"MaximumFilter(2, 100)"}, {"MaximumFilter(0, 100)"}},
        {116,
         {"MaximumFilter(2, 100)", "WideBoxFilter(4, -100", "WideBoxFilter(8, -100", "WideBoxFilter(32, -100"},
         {"MaximumFilter(0, 100)", "WideBoxFilter(1, -100", "WideBoxFilter(2, -100", "WideBoxFilter(8, -100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // ProbeCase starts with fullSize on, so the first probe is the apply run. Clearing
        // fullSize turns the second probe into a preview.
        ProbeCase probe = At(c.index, {});
        const HeadlessFilterResult applied = ProbeFilter(probe);
        probe.fullSize = false;
        const HeadlessFilterResult previewed = ProbeFilter(probe);
        // Apply and preview radii are checked in separate listings, each against its own list, so
        // no check depends on the other run.
        for (const std::string& text : c.applied) EXPECT_TRUE(ListingHas(applied.queueListing, text)) << text;
        for (const std::string& text : c.previewed) EXPECT_TRUE(ListingHas(previewed.queueListing, text)) << text;
    }
}

// 最近傍置換 keeps the source's depth, and so its palette; other filters
// give a palette source 24 bits.
TEST_F(SpatialCatalogue, NearestReplacementKeepsThePaletteDepth) {
    const struct {
        // Each case gives the filter index, the source depth and the depth the result must have.
        int32_t index;
        int32_t sourceBits;
        int32_t resultBits;
    } cases[] = {
        {53, 8, 8},
        {2, 8, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " from " + std::to_string(c.sourceBits));
        // A blank 12 by 8 source is used, so only its depth matters to what the filter returns.
        DibPtr source(DibCreate(12, 8, c.sourceBits, 0));
        ASSERT_NE(source, nullptr);
        HeadlessFilterRequest request;
        request.code = kSpatial;
        request.index = c.index;
        request.image = source.get();
        const HeadlessFilterResult r = RunFilterHeadless(request);
        ASSERT_NE(r.image, nullptr) << HeadlessFilterStatusText(r.status);
        DibInfo made;
        ASSERT_TRUE(DibGetInfo(r.image.get(), &made));
        EXPECT_EQ(made.bitCount, c.resultBits);
    }
}

}  // namespace
