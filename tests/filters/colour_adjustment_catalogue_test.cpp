/*
 * Checks the colour adjustment category through headless probes that describe and queue a filter
 * without running it on an image, then read back its queue listing, its row-enabled flags or the
 * engine's state. Each case is built with Colour and optionally WithPoint, run through
 * ProbeFilter, and judged by which text fragments appear in or are missing from the listing. The
 * fixture allocates the work buffer, pins the date source and resets the shared dialog before each
 * test, and undoes all of it afterwards. Two tests drive the dialog by hand instead: one redraws
 * the colour replacement rows after its point is removed, and one repeats a random colour run with
 * RepeatLast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_aliases.h"
#include "engine/date_source.h"
#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "filters/filter_protocol.h"
#include "filters/image_state.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/support/same_block.h"

// The branches of the colour adjustment filters: rows that follow other
// controls, words that depend on a check box, a point or the run kind, and
// the arithmetic of packed and drawn words. The sweep runs every filter.

namespace {

constexpr int32_t kColour = 1;

class ColourAdjustmentCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        // The date stays fixed for the whole test and TearDown clears it, so every probe sees the
        // same date.
        SetFixedDate(CalendarDate{2011, 7, 15});
        theFilterDialog.ResetAll();
    }
    void TearDown() override {
        // The random colour test points context at a stack ImageState and sets lastCategory; both
        // are cleared here so the shared dialog does not keep a pointer to that local after the
        // test returns.
        theFilterDialog.context = nullptr;
        theFilterDialog.lastCategory = nullptr;
        ClearFixedDate();
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }
};

// Filter index of the category with a few controls changed.
ProbeCase Colour(int32_t index, std::vector<FilterOverride> overrides = {}, bool fullSize = true) {
    ProbeCase c;
    c.code = kColour;
    c.index = index;
    c.overrides = std::move(overrides);
    c.fullSize = fullSize;
    return c;
}

ProbeCase WithPoint(ProbeCase c) {
    // In tenths of a thousandth of the image, 5000 by 5000 puts the point in the middle.
    c.centrePoint = std::make_pair(5000, 5000);
    return c;
}

// For example, Word("RedGamma", 29) gives "RedGamma=29", which matches the name=value form inside
// a listing line.
std::string Word(const char* name, int32_t value) { return std::string(name) + "=" + std::to_string(value); }

struct ListingCase {
    const char* what;
    ProbeCase probe;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void CheckListings(const std::vector<ListingCase>& cases) {
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        // Because ASSERT returns from this function, a case that does not finish also skips every
        // case after it in the table.
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(r.status);
        for (const std::string& text : c.present) {
            EXPECT_TRUE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        }
        for (const std::string& text : c.absent) {
            EXPECT_FALSE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        }
    }
}

}  // namespace

// The negative curve case expects 0xFE70FF38. As signed 16-bit values its high half, 0xFE70, is
// -400 and its low half, 0xFF38, is -200. The gamma case guards against truncation: 0.29 * 100 in
// double precision is just under 29. The histogram level cases expect 255 << 16, which is 255 in
// the high half and 0 in the low.
TEST_F(ColourAdjustmentCatalogue, BranchesQueueTheirWords) {
    CheckListings({
        {"明るさ linear: red lightened halfway",
         Colour(1, {SetSlider(1, 50), SetCheck(2, false)}),
         {Word("RedLighten", 50)},
         {"RedPowerCurve"}},
        {"明るさ non-linear: the red power curve",
         Colour(1, {SetSlider(1, 50), SetCheck(2, true)}),
         {Word("RedPowerCurve", 200)},
         {"RedLighten"}},
        {"ｶﾞﾝﾏ補正 0.29 is gamma 29, not 28",
         Colour(14, {SetSlider(1, 0.29)}),
         {Word("RedGamma", 29)},
         {}},
        {"ｶﾗｰ調整 packs negative curves as 16-bit halves",
         Colour(0, {SetSlider(1, -50), SetSlider(2, -100)}),
         {Word("PowerAndSCurve", static_cast<int32_t>(0xFE70FF38u))},
         {}},
        {"ﾋｽﾄｸﾞﾗﾑﾚﾍﾞﾙ補正 preview: the histogram and its overlay",
         Colour(30, {}, false),
         {Word("HistogramCollect", 1), "HistogramOverlay", "(0, 0, 255)"},
         {}},
        {"ﾋｽﾄｸﾞﾗﾑﾚﾍﾞﾙ補正 applied: only the levels",
         Colour(30, {}, true),
         {Word("RgbInputRange", 255 << 16)},
         {"HistogramCollect", "HistogramOverlay"}},
        {"RgbSort □ runs the spiral", Colour(57, {SetCombo(1, 8)}), {"SortChannelsSpiral()"}, {"SortLineChannels"}},
        {"RgbSort → sorts rows", Colour(57, {SetCombo(1, 2)}), {"SortLineChannels(0)"}, {"SortChannelsSpiral"}},
        {"RgbSort ↓ sorts columns", Colour(57, {SetCombo(1, 0)}), {"SortLineChannels(0)"}, {}},
    });
}

TEST_F(ColourAdjustmentCatalogue, RgbSortTakesColumnsOnlyForTheVerticalOrders) {
    // The orders 0, 1, 4 and 5 leave one column line on the engine, and every other order leaves
    // none. Order 8 is the spiral, which the previous test separates from the row sort.
    const struct {
        int32_t order;
        int32_t columns;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 0}, {7, 0}, {8, 0}};
    for (const auto& c : cases) {
        ProbeFilter(Colour(57, {SetCombo(1, c.order)}));
        EXPECT_EQ(columnLines(theFilterDialog.engine), c.columns) << c.order;
    }
}

TEST_F(ColourAdjustmentCatalogue, RowsFollowTheOtherControls) {
    struct RowCase {
        const char* what;
        ProbeCase probe;
        // This lists only the rows expected to be off; every other row up to sliders must be on.
        std::vector<int32_t> off;  // slider rows counted from 1; the filter's other rows are on
        int32_t sliders;
    };
    const RowCase cases[] = {
        {"ﾏﾙﾁﾄｰﾝ two colours", Colour(21, {SetCombo(2, 0)}), {7, 8, 9, 10, 11, 12, 13, 14, 15}, 16},
        {"ﾏﾙﾁﾄｰﾝ three colours", Colour(21, {SetCombo(2, 1)}), {10, 11, 12, 13, 14, 15}, 16},
        {"ﾏﾙﾁﾄｰﾝ five colours", Colour(21, {SetCombo(2, 3)}), {}, 16},
        {"色の置き換え without a point", Colour(23), {1, 2, 3, 4}, 4},
        {"色の置き換え with a point", WithPoint(Colour(23)), {}, 4},
        {"ｺｰﾅｰｸﾞﾗﾃﾞｰｼｮﾝ with a seed", Colour(46, {SetSlider(8, 100)}), {1, 2, 3, 4}, 8},
        {"ｺｰﾅｰｸﾞﾗﾃﾞｰｼｮﾝ without", Colour(46, {SetSlider(8, 0)}), {}, 8},
        {"2階調化 Bayer", Colour(27, {SetCombo(1, 1)}), {1}, 2},
        {"ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ three levels", Colour(28, {SetSlider(1, 3)}), {2}, 3},
        {"ｸﾞﾗﾃﾞｰｼｮﾝ colour cycle, default wave", Colour(59, {SetCombo(2, 2), SetCombo(3, 0)}), {4, 5, 6, 10}, 11},
        {"ｸﾞﾗﾃﾞｰｼｮﾝ two colours, radial sine", Colour(59, {SetCombo(2, 1), SetCombo(3, 7)}), {}, 11},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone);
        for (int32_t n = 1; n <= c.sliders; ++n) {
            const bool off = std::find(c.off.begin(), c.off.end(), n) != c.off.end();
            // Slider rows are counted from 1, but rowEnabled is indexed from 0.
            EXPECT_EQ(r.rowEnabled[n - 1], !off) << "slider " << n;
        }
    }
}

TEST_F(ColourAdjustmentCatalogue, ColourReplaceRowsGreyAgainOnceThePointIsRemoved) {
    // With the point set, the rows are enabled; this first probe establishes that state.
    ASSERT_EQ(ProbeFilter(WithPoint(Colour(23))).status, HeadlessFilterStatus::kDone);
    ASSERT_TRUE(theFilterDialog.sliderGroup.RowEnabled(0));
    // The next preview of the same dialog, the point removed.
    theFilterDialog.Controller().ClearCentrePoint();
    // There is no ResetAll here, so the rows the first probe enabled are still on when the
    // category runs again. Only the category's own handling can grey them.
    theFilterDialog.engine.ResetEngine();
    // The category is called directly, with callbackMode at 1 for this one call, and then restored
    // to 0.
    theFilterDialog.callbackMode = 1;
    ColourAdjustmentCategory();
    theFilterDialog.callbackMode = 0;
    for (int32_t row = 0; row < 4; ++row) EXPECT_FALSE(theFilterDialog.sliderGroup.RowEnabled(row)) << row;
}

TEST_F(ColourAdjustmentCatalogue, RandomColourDrawsItsOwnColoursFromItsSeed) {
    const std::string pinned =
        "  Adjust(RedSCurve=30, RedShadowCurve=-33, RedHighlightCurve=-170, GreenSCurve=14, GreenShadowCurve=157, "
        "GreenHighlightCurve=69, BlueSCurve=44, BlueShadowCurve=-166, BlueHighlightCurve=-48, VividRed=29, "
        "VividGreen=-10, VividBlue=-20)";
    // Entry 1 holds the Adjust stage, whose colours are drawn from the seed 6900, and entry 2
    // holds the compose stage. Seed 6901 must give a different Adjust line.
    const HeadlessFilterResult first = ProbeFilter(Colour(49, {SetSlider(2, 6900)}));
    ASSERT_EQ(first.queueListing.size(), 3u) << ListingText(first.queueListing);
    EXPECT_EQ(first.queueListing[1], pinned);
    EXPECT_EQ(first.queueListing[2], "  Compose(0x1, 100, 0)");
    const HeadlessFilterResult other = ProbeFilter(Colour(49, {SetSlider(2, 6901)}));
    EXPECT_NE(other.queueListing[1], pinned);

    // Applied to an image, then repeated without the dialog after a filter
    // that draws from the engine's generator: the same picture.
    DibPtr image(DibCreate(9, 5, 24, 0));
    ASSERT_NE(image, nullptr);
    DibInfo info;
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            // Red and green vary with x and y across the 9 x 5 image, so any change to the colour
            // adjustment shows in the compared pixels.
            const DibPixel p{static_cast<uint8_t>(x * 28), static_cast<uint8_t>(y * 60), 90, 255, 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    HeadlessFilterRequest noise;
    noise.code = kColour;
    noise.index = 61;  // seeded value noise
    noise.image = image.get();
    noise.overrides = {SetSlider(9, 37)};
    HeadlessFilterRequest request;
    request.code = kColour;
    request.index = 49;
    request.image = image.get();
    request.overrides = {SetSlider(2, 6900)};
    // The noise filter, index 61, draws from the engine's generator before the random colour run.
    // It runs again before RepeatLast, so both runs start after the same draws, and matching
    // pictures show that the random colour takes nothing from that generator.
    RunFilterHeadless(noise);
    const HeadlessFilterResult applied = RunFilterHeadless(request);
    ASSERT_NE(applied.image, nullptr);

    ImageState state{};
    state.currentImage = image.get();
    state.zoomPercent = 100;
    theFilterDialog.context = &state;
    theFilterDialog.lastCategory = ColourAdjustmentCategory;
    RunFilterHeadless(noise);
    // RepeatLast works from the params, category key and selection that the dialog would have
    // kept, so they are set here to what the headless apply used.
    theFilterDialog.params = applied.params;  // what the dialog left
    theFilterDialog.categoryKey = kColourAdjustmentTitle;
    theFilterDialog.filterList.selection = 49;
    theFilterDialog.RepeatLast();
    // The DibPtr takes ownership of the repeated result, so it is freed when the test ends.
    DibPtr repeated(state.filterResult);
    ASSERT_NE(repeated, nullptr);
    EXPECT_TRUE(SameBlock(applied.image.get(), repeated.get()));
}

TEST_F(ColourAdjustmentCatalogue, PsychedelicHuesWrapIntoTheCircle) {
    // Phase -6 turns every hue by -360: the six hues are those of phase 0.
    const HeadlessFilterResult r = ProbeFilter(Colour(130, {SetSlider(3, -6)}));
    ASSERT_EQ(r.status, HeadlessFilterStatus::kDone);
    // The six hues are 60 degrees apart, from 240 downwards and wrapping from 0 to 300.
    const int32_t hues[] = {240, 180, 120, 60, 0, 300};
    const char* names[] = {"TintColour", "TintWord2", "TintWord3", "TintWord4", "TintWord5", "TintWord6"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(ListingHas(r.queueListing, Word(names[i], HueCode(hues[i], 100, 50)))) << names[i] << "\n"
                                                                                          << ListingText(r.queueListing);
    }
}

// A preview, with fullSize false, uses its own smaller sizes or amounts: block cells of 6 instead
// of 12, compose 70 instead of 100, compose 15 instead of 30, and soften radius 1 instead of 8.
TEST_F(ColourAdjustmentCatalogue, PreviewsUseTheirOwnSizesAndAmounts) {
    CheckListings({
        {"ﾌﾞﾛｯｸﾋﾞｼﾞｮﾝ preview: half-size blocks, weaker glow",
         Colour(87, {}, false),
         {"PaintTileCell(8388625, 6, 6,", "Compose(0x11, 70, 0)"},
         {"Compose(0x11, 100, 0)"}},
        {"ﾌﾞﾛｯｸﾋﾞｼﾞｮﾝ applied", Colour(87, {}, true), {"PaintTileCell(8388625, 12, 12,", "Compose(0x11, 100, 0)"}, {}},
        {"ﾚｲﾝﾎﾞｰﾈｵﾝｶﾞﾗｽ preview: half the glow", Colour(113, {}, false), {"Compose(0x11, 15, 0)"}, {"Compose(0x11, 30, 0)"}},
        {"ﾚｲﾝﾎﾞｰﾈｵﾝｶﾞﾗｽ applied", Colour(113, {}, true), {"Compose(0x11, 30, 0)"}, {"Compose(0x11, 15, 0)"}},
        {"ｼｬｲﾆｰｶﾗｰ preview: a light soften", Colour(121, {}, false), {"BoxSoftenSharpen(1, -90,"}, {"BoxSoftenSharpen(8,"}},
        {"ｼｬｲﾆｰｶﾗｰ applied", Colour(121, {}, true), {"BoxSoftenSharpen(8, -90,"}, {"BoxSoftenSharpen(1,"}},
    });
}

TEST_F(ColourAdjustmentCatalogue, ChannelShiftsPackNegativeOffsetsAsHalfWords) {
    const HeadlessFilterResult r =
        ProbeFilter(Colour(69, {SetSlider(1, -3), SetSlider(2, 2), SetSlider(5, -10), SetSlider(6, 1)}));
    // Each offset pair is packed as one word with the second value in the high half. 196605 is
    // 0x2FFFD, which is 2 high and 0xFFFD (-3) low. 131062 is 0x1FFF6, which is 1 high and 0xFFF6
    // (-10) low.
    EXPECT_TRUE(ListingHas(r.queueListing, "ChannelShiftBlend(196605, 0, 131062, 100)")) << ListingText(r.queueListing);
}

TEST_F(ColourAdjustmentCatalogue, MultiToneFillsTheControlQueueExactly) {
    // The list, 16 sliders, 2 check boxes and 2 combo boxes: every place taken, none dropped.
    const HeadlessFilterResult r = ProbeFilter(Colour(21));
    EXPECT_EQ(static_cast<int32_t>(r.descriptions.size()), kControlQueueSize);
    EXPECT_EQ(r.droppedDescriptions, 0);
    // The last description is the colour count combo box, whose four choices are joined with ';'.
    EXPECT_EQ(r.descriptions.back().text, std::string("色指定・２色;色指定・３色;色指定・４色;色指定・５色"));
}
