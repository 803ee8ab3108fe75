/*
 * Tests the pattern catalogue, category kPattern, by probing its filters headlessly and checking
 * what they leave behind: the filter name list, which rows are greyed, the stage queue listing,
 * run settings on the engine, and slider links. ProbeFilter, the recipe functions and the dialog
 * all write to one shared engine (RecipeEngine) and one shared dialog. Each check must therefore
 * read that state right after the probe it is about, before another probe overwrites it. The
 * recipe tests reset the engine before and after they run. The ASCII art fixture installs a fake
 * glyph rasteriser and a counting clipboard on the engine so that a real Apply can be watched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/glyph_rasteriser.h"
#include "filters/catalogue/pattern_recipes.h"
#include "filters/recipe_engine.h"
#include "filters/relief_recipes.h"
#include "imagelib/colour_word.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/filters/recipe_listing.h"

namespace {

// Category code that every probe and request here uses to reach the pattern catalogue; the index
// then picks the filter within it.
constexpr int32_t kPattern = 7;

// Builds a probe of one pattern filter with the given control overrides; every other ProbeCase
// field keeps its default, which Preview and WithPoint then change.
ProbeCase At(int32_t index, std::vector<FilterOverride> overrides = {}) {
    ProbeCase c;
    c.code = kPattern;
    c.index = index;
    c.overrides = std::move(overrides);
    return c;
}
// As the preview queues it.
ProbeCase Preview(ProbeCase c) {
    c.fullSize = false;
    return c;
}
// With a point clicked in the middle.
ProbeCase WithPoint(ProbeCase c) {
    c.centrePoint = std::pair{5000, 5000};
    return c;
}

// The engine as the probe left it: the run settings the recipe wrote.
CFilterEngine& Engine() { return RecipeEngine(); }

// One seed check: the filter index, the slider row that takes the seed, and whether seedBase keeps
// the value or multiplies it.
struct SeedCase {
    int32_t index;
    int32_t seedRow;      // the "乱数値" slider, counted from 1
    bool bare;            // the value itself, else times 113
};

// Row indices into the result's rowEnabled that a probe must leave enabled and must leave greyed.
struct RowsCase {
    const char* name;
    ProbeCase probe;
    std::vector<int32_t> enabled;
    std::vector<int32_t> greyed;
};

// Fragments that the queue listing must or must not contain, matched through ListingHas, so a
// fragment can be just the start of a stage line, as in "PaintVoronoiCells(4, 2, ".
struct ListingCase {
    const char* name;
    ProbeCase probe;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void CheckListings(const std::vector<ListingCase>& cases) {
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        // ASSERT_EQ returns from this helper, not from the test, so a bad status skips the
        // remaining cases while the calling test goes on.
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone) << HeadlessFilterStatusText(r.status);
        // On failure, prints the fragment and the whole listing so the mismatch can be seen.
        for (const std::string& text : c.present) EXPECT_TRUE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        for (const std::string& text : c.absent) EXPECT_FALSE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
    }
}

// Empty fixture that only groups the catalogue tests.
class PatternCatalogue : public ::testing::Test {};

}  // namespace

TEST_F(PatternCatalogue, ListHoldsTheHundredFiftyFilters) {
    // Index 16 is probed only to obtain the name list, which the result carries whatever the
    // filter is.
    const HeadlessFilterResult r = ProbeFilter(At(16));
    // Exactly 150 names, so valid indices run from 0 to 149.
    ASSERT_EQ(r.filterNames.size(), 150u);
    EXPECT_NE(r.filterNames[16].find("HSVﾉｲｽﾞ"), std::string::npos);
    EXPECT_NE(r.filterNames[149].find("ｱｽｷｰｱｰﾄ"), std::string::npos);
    EXPECT_NE(r.filterNames[0].find("背景"), std::string::npos);
    // Past the list: the dialog opens with the list and no controls.
    const HeadlessFilterResult outside = ProbeFilter(At(150));
    // Index 150 is one past the last name: the status is kNoSuchFilter, only list controls are
    // described, and nothing is queued.
    EXPECT_EQ(outside.status, HeadlessFilterStatus::kNoSuchFilter);
    for (const FilterControlDesc& d : outside.descriptions) EXPECT_EQ(d.kind, kControlFilterList);
    EXPECT_TRUE(outside.queueListing.empty());
}

TEST_F(PatternCatalogue, SeedRowsAreBareOrTimes113) {
    const std::vector<SeedCase> cases = {
        {0, 5, true},   {15, 6, true},  {30, 7, true},  {40, 5, true},  {41, 6, true},  {42, 3, true},
        {76, 3, true},  {132, 4, true}, {37, 2, true}, {7, 10, false}, {17, 6, false}, {38, 4, false}, {65, 6, false},
        {131, 3, false},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.index);
        // Sets the seed row to 7 and reads seedBase at once, since the next probe replaces it; for
        // example, index 7 with row 10 must give 7 * 113 = 791.
        const HeadlessFilterResult r = ProbeFilter(At(c.index, {SetSlider(c.seedRow, 7)}));
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone);
        EXPECT_EQ(Engine().seedBase, c.bare ? 7 : 7 * 113);
    }
}

TEST_F(PatternCatalogue, SprayNoiseHandsItsSeedToTheStrokeStage) {
    // Resets first so that untouched is the engine's reset value rather than whatever a previous
    // test left.
    Engine().ResetEngine();
    const int32_t untouched = Engine().seedBase;
    // Setting slider 6 to 7 must leave seedBase alone; the seed shows up instead as 791, which is
    // 7 * 113, the sixth argument of the stroke stage.
    const HeadlessFilterResult r = ProbeFilter(At(27, {SetSlider(6, 7)}));
    EXPECT_EQ(Engine().seedBase, untouched);
    // Flags, size 64, colour noise 256, density (30 << 16) | 50, 1, the seed, 0.
    EXPECT_TRUE(ListingHas(r.queueListing, "PaintBrushStrokes(1644185363, 64, 256, 1966130, 1, 791, 0)"))
        << ListingText(r.queueListing);
}

TEST_F(PatternCatalogue, RunModeGreysTheRowsThatDoNotCount) {
    const std::vector<RowsCase> cases = {
        {"colour halftone in colour", At(2), {1, 2, 3}, {4}},
        {"colour halftone in mono", At(2, {SetCheck(1, true)}), {4}, {1, 2, 3}},
        {"focus lines in black and white", At(7, {SetCheck(1, true)}), {}, {6, 7, 8}},
        {"speed lines without a point", At(8), {2, 3, 4, 5}, {}},
        {"speed lines with a point", WithPoint(At(8)), {3, 4, 5}, {2}},
        {"speed lines in black and white", At(8, {SetCheck(1, true)}), {2}, {3, 4, 5}},
        {"urchin flash in black and white", At(9, {SetCheck(1, true)}), {}, {4, 5, 6}},
        {"HSV noise achromatic", At(16, {SetCheck(1, true)}), {}, {3, 4, 5, 6}},
        {"HSV noise in colour", At(16), {3, 4, 5, 6}, {}},
        {"psychedelic without a hue", At(44, {SetSlider(4, -1)}), {}, {4, 5, 6}},
        {"psychedelic with a hue", At(44, {SetSlider(4, 30)}), {4, 5, 6}, {}},
        {"dot art without a colour limit", At(54), {1, 6, 7}, {}},
        {"dot art in 1-bit mono", At(54, {SetCombo(1, 2)}), {}, {1, 6, 7}},
        {"dot art in 1-bit colour", At(54, {SetCombo(1, 1)}), {6, 7}, {1}},
        {"brick in the image's colours", At(61, {SetSlider(3, -1)}), {}, {3, 4}},
        {"brick with a hue", At(61, {SetSlider(3, 0)}), {3, 4}, {}},
        {"adaptive mosaic without lines", At(70), {}, {1}},
        {"adaptive mosaic with binary lines", At(70, {SetCombo(2, 1)}), {1}, {}},
        {"Voronoi division, adaptive seeds", At(78), {0}, {1}},
        {"Voronoi division, regular seeds", At(78, {SetCheck(2, true)}), {1}, {0}},
        {"optical blocks without colour noise", At(145), {}, {3}},
        {"optical blocks with colour noise", At(145, {SetSlider(3, 4)}), {3}, {}},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r = ProbeFilter(c.probe);
        // An ASSERT inside this loop ends the whole test at the first case with a bad status, so
        // later cases go unchecked.
        ASSERT_EQ(r.status, HeadlessFilterStatus::kDone);
        // rowEnabled is indexed directly by the row number, so each row listed in the cases must
        // lie within its size.
        for (const int32_t row : c.enabled) EXPECT_TRUE(r.rowEnabled[row]) << "row " << row;
        for (const int32_t row : c.greyed) EXPECT_FALSE(r.rowEnabled[row]) << "row " << row;
    }
}

TEST_F(PatternCatalogue, SizeRowsLinkWhileTheRatioIsFixed) {
    // The two size rows share link word 0x101; the ratio check carries link
    // bit 1, so the slider group links them exactly while it is on.
    const CSliderGroup& group = theFilterDialog.sliderGroup;
    // group refers to the shared dialog, so each read below reflects the most recent probe;
    // filters 65 and 145 must behave the same way.
    for (const int32_t index : {65, 145}) {
        SCOPED_TRACE(index);
        ASSERT_EQ(ProbeFilter(At(index)).status, HeadlessFilterStatus::kDone);
        EXPECT_EQ(group.RowAt(0).linkWord, 0x101u);
        EXPECT_EQ(group.RowAt(1).linkWord, 0x101u);
        EXPECT_EQ(group.RowAt(2).linkWord, 0u);
        // With the ratio check at its default, the mask is 1, which matches link bit 1 of word
        // 0x101 on rows 0 and 1.
        EXPECT_EQ(group.LinkMask(), 1u);
        // Turning check 1 off must clear the mask, which unlinks the two size rows.
        ASSERT_EQ(ProbeFilter(At(index, {SetCheck(1, false)})).status, HeadlessFilterStatus::kDone);
        EXPECT_EQ(group.LinkMask(), 0u);
    }
}

TEST_F(PatternCatalogue, BranchesQueueTheirStages) {
    using recipe_listing::Stage;
    // Preview and Apply pairs differ only in fullSize and show which stage arguments scale with
    // the run. In the Voronoi net, each argument packs the same count into both 16-bit halves:
    // 1048592 is 16 << 16 | 16. The preview uses 16, 12 and 8 against 48, 36 and 24 on Apply, a
    // third of each. Other pairs give the width as w on the preview and a larger value on Apply.
    CheckListings({
        {"line gradation with both checks off: a copy only",
         At(11, {SetCheck(1, false), SetCheck(2, false)}),
         {"LoadLine()"},
         {"PiecewiseLinearLine"}},
        {"sticks with diagonals: a second set turned by 90 degrees",
         At(21, {SetCheck(2, true)}),
         {Stage("ScatterShapes", 0x4260007, 0xff0080, 150, 100, -1, 100, 256, 45),
          Stage("ScatterShapes", 0x24260007, 0xff0080, 150, 100, -1, 100, 256, 135), "Compose(0x1000000c, 100, 0)"},
         {}},
        {"sticks without diagonals",
         At(21),
         {Stage("ScatterShapes", 0x4260007, 0xff0080, 150, 100, -1, 100, 256, 45)},
         {"ScatterShapes(606470151", "Compose(0x1000000c"}},
        {"wrinkles in one pass: no combining compose",
         At(31, {SetSlider(1, 1)}),
         {"RandomWalkNoise(24, 0, 255)"},
         {"Compose(0x1000001d", "RandomWalkNoise(23"}},
        {"wrinkles in five passes walk at S2 - d",
         At(31),
         {"RandomWalkNoise(24, 0, 255)", "RandomWalkNoise(20, 0, 255)", "Compose(0x1000001d, 100, 0)"},
         {"RandomWalkNoise(19"}},
        {"linear noise, horizontal", At(28, {SetCombo(2, 3)}), {"LinearNoise(100, 0)"}, {}},
        {"gasket smoothing on the preview", Preview(At(46)), {"Compose(0x11, 25, 0)"}, {"Compose(0x11, 100"}},
        {"gasket smoothing on Apply", At(46), {"Compose(0x11, 100, 0)"}, {"Compose(0x11, 25"}},
        {"gasket without smoothing", At(46, {SetSlider(5, 0)}), {}, {"BoxSoftenSharpen", "Compose(0x11"}},
        {"Voronoi net on the preview: a third of the spacing",
         Preview(At(79)),
         {"BuildVoronoiMap(0, 1048592)", "BuildVoronoiMap(0, 786444)", "BuildVoronoiMap(0, 524296)"},
         {}},
        {"Voronoi net on Apply",
         At(79),
         {"BuildVoronoiMap(0, 3145776)", "BuildVoronoiMap(0, 2359332)", "BuildVoronoiMap(0, 1572888)"},
         {}},
        {"neon glass borders on the preview", Preview(At(80)), {"PaintVoronoiCells(4, 2, "}, {}},
        {"neon glass borders on Apply", At(80), {"PaintVoronoiCells(4, 4, "}, {}},
        {"abstract line art on the preview",
         Preview(At(83)),
         {"TentBlur(1, 0, 0)", "WideBoxFilter(2, -100", "WideBoxFilter(4, -100"},
         {"MaximumFilter"}},
        {"abstract line art on Apply",
         At(83),
         {"MaximumFilter(1, 100)", "TentBlur(4, 0, 0)", "WideBoxFilter(8, -100", "WideBoxFilter(16, -100"},
         {}},
        {"paving on the preview", Preview(At(105)), {"PaintVoronoiCells(0, 1, "}, {"MinimumFilter(3"}},
        {"paving on Apply", At(105), {"PaintVoronoiCells(0, 3, ", "MinimumFilter(3, 100)", "MaximumFilter(3, 100)"}, {}},
        {"stone wall on the preview", Preview(At(129)), {"EdgeOperator(0, ", "Compose(0x93, 100, 0)"}, {"MaximumFilter"}},
        {"stone wall on Apply", At(129), {"MaximumFilter(2, 100)", "EdgeOperator(0, ", "Compose(0x93, 100, 0)"}, {}},
        {"brick in the image's colours ends with saturation", At(61, {SetSlider(3, -1)}), {"Compose(0x93, 100, 0)"}, {}},
        {"circle mosaic leaf", At(75, {SetCombo(1, 3)}), {"PaintTileCell(33554477, 32, 32, 100, 1, 0, "}, {}},
        {"circle mosaic rope", At(75, {SetCombo(1, 2)}), {"PaintTileCell(33554476, 32, 32, 100, 0, 0, "}, {}},
        {"gummy second smoothing at radius 4", At(111, {SetSlider(1, 4)}), {"ShapedExtremumFilter(1048576, 3, 100)"}, {}},
        {"gummy second smoothing at radius 7", At(111), {"ShapedExtremumFilter(1048576, 4, 100)"}, {}},
        {"polygon fill without lines: the other fill and a median",
         At(123, {SetSlider(2, 0)}),
         {"RegionGrowFill(268435456, 0)", "RankFilter(1, 50)"},
         {"MinimumFilter", "Compose(0x1000000f"}},
        {"polygon fill with lines",
         At(123),
         {"MinimumFilter(0, 100)", "RegionGrowFill(0, 0)", "Compose(0x1000000f, 100, 0)"},
         {"RankFilter"}},
        {"spider net of width 1: the fill only",
         At(133, {SetSlider(3, 1)}),
         {"RegionGrowFill(0, 0)"},
         {"MinimumFilter", "BoxSoftenSharpen", "RankFilter"}},
        {"spider net of width 0: the other fill and a median",
         At(133, {SetSlider(3, 0)}),
         {"RegionGrowFill(268435456, 0)", "RankFilter(2, 50)"},
         {"MinimumFilter"}},
        {"colouring book at size 64: w 5, a 25",
         At(134, {SetSlider(1, 64)}),
         {"PaintBrushStrokes(1140867084, 64, 0, 1000, 25, 0, 0)", "MinimumFilter(5, 100)", "LinearRankFilter(6, 100, 0)"},
         {}},
        {"colouring book at size 40: w 2, a 16",
         At(134),
         {"PaintBrushStrokes(1140867084, 40, 0, 1000, 16, 0, 0)", "MinimumFilter(2, 100)", "LinearRankFilter(3, 100, 0)"},
         {}},
        {"picture frame from a texture", At(138), {"TexturePattern(16, 0, 0, 0)"}, {}},
        {"picture frame from the image", WithPoint(At(138)), {"MirrorTileStage(3, 0)"}, {"TexturePattern"}},
        {"ASCII art to the clipboard on Apply", At(149, {SetCheck(2, true)}), {"AsciiArt(8, 0, 0, 1)"}, {}},
        {"ASCII art never from the preview", Preview(At(149, {SetCheck(2, true)})), {"AsciiArt(8, 0, 0, 0)"}, {}},
        {"ASCII art without the clipboard", At(149), {"AsciiArt(8, 0, 0, 0)"}, {}},
    });
}

// Only the first argument of PaintBrushStrokes changes between the default combos and the last
// entries. A frequency of 50 also changes the count, from 1000 to 250. Abstract strokes size their
// first painter at 32 on the preview and 64 on Apply. With squares, shape fill adds a layer at 16,
// a quarter of 64, with count 2000.
TEST_F(PatternCatalogue, StrokeCombosMakeTheFlagWord) {
    CheckListings({
        {"brush strokes at their defaults",
         At(13),
         {"PaintBrushStrokes(1140851027, 32, 32, 1000, 1, 5650, 0)"},
         {}},
        {"brush strokes at the last entry of each combo",
         At(13, {SetCombo(1, 6), SetCombo(2, 19), SetCombo(3, 17)}),
         {"PaintBrushStrokes(1088423685, 32, 32, 1000, 1, 5650, 0)"},
         {}},
        {"brush strokes below full frequency",
         At(13, {SetSlider(5, 50)}),
         {"PaintBrushStrokes(1677721939, 32, 32, 250, 1, 5650, 0)"},
         {}},
        {"abstract strokes on the preview: the first two painters at half size",
         Preview(At(14)),
         {"PaintBrushStrokes(33554715, 32, 0, ", "PaintBrushStrokes(1140851027, 32, 0, 1000, 1, 588888883, 0)"},
         {"PaintBrushStrokes(33554715, 64"}},
        {"abstract strokes on Apply",
         At(14),
         {"PaintBrushStrokes(33554715, 64, 0, ", "PaintBrushStrokes(1140851027, 32, 0, 1000, 1, 588888883, 0)"},
         {"PaintBrushStrokes(33554715, 32"}},
        {"shape fill with bars stamps one layer", At(99, {SetCombo(1, 2)}), {"PaintBrushStrokes(1141899567, 64, "}, {"PaintBrushStrokes(1140850991"}},
        {"shape fill with squares adds a quarter-size layer",
         At(99),
         {"PaintBrushStrokes(1141899522, 64, 256, 1000, 1, 0, 0)", "PaintBrushStrokes(1140850946, 16, 256, 2000, 1, 0, 6553601)"},
         {}},
        {"brush frame on the preview",
         Preview(At(141)),
         {"MetaballField(30, 100, 100, 0, 25, 1, 113)", "MetaballField(32, 100, 100, 0, 25, 1, 11413)",
          "MetaballField(34, 100, 100, 0, 25, 1, 22713)", "RotateRandomPatches(8, 0)", "TentBlur(2, 0, 0)"},
         {}},
        {"brush frame on Apply", At(141), {"RotateRandomPatches(32, 0)", "TentBlur(8, 0, 0)"}, {}},
    });
}

// columns is the firstOrientation value expected after each probe.
TEST_F(PatternCatalogue, ColumnsFirstWhereTheRowsSayColumns) {
    const struct {
        const char* name;
        ProbeCase probe;
        int32_t columns;
    } cases[] = {
        {"linear noise, horizontal", At(28, {SetCombo(2, 3)}), 1},
        {"linear noise, vertical", At(28, {SetCombo(2, 2)}), 0},
        {"line gradation, columns only", At(11, {SetCheck(1, false)}), 1},
        {"line gradation, both", At(11), 0},
        {"ASCII art without a line width", At(149), 1},
        {"ASCII art with a line width", At(149, {SetSlider(3, -1)}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ProbeFilter(c.probe).status, HeadlessFilterStatus::kDone);
        // Read from the engine right after its probe, before the next case overwrites it.
        EXPECT_EQ(Engine().firstOrientation, c.columns);
    }
}

TEST_F(PatternCatalogue, BrickWithAHueDecodesItsBackgroundWhileQueueing) {
    ASSERT_EQ(ProbeFilter(At(61, {SetSlider(3, 120)})).status, HeadlessFilterStatus::kDone);
    // The expectation ORs 0xff000000 into the decoded hue, so the fill must carry a full top byte
    // whatever DecodeColourSpec returns there; the cast makes the comparison unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Engine().backgroundFill), DecodeColourSpec(HueCode(120, 100, 50)) | 0xff000000u);
}

TEST_F(PatternCatalogue, DotArtInOneBitMonoIsGreyWithTwoLevels) {
    // In 1-bit mono the saturation is -100 and the levels are 2, whatever sliders 7 and 2 say, and
    // WarmCool is absent. With no colour limit, slider 2 gives 5 levels and slider 7 gives
    // saturation 30. In 1-bit colour the levels stay at 2.
    CheckListings({
        {"1-bit mono", At(54, {SetCombo(1, 2), SetSlider(7, 30), SetSlider(8, 30)}), {"SaturationLate=-100", "QuantizeDither(0, 2, 2, 2, 128, 1, "}, {"WarmCool"}},
        {"no colour limit takes the levels row", At(54, {SetSlider(2, 5), SetSlider(7, 30)}),
         {"SaturationLate=30", "QuantizeDither(4, 2, 2, 5, 128, 1, "}, {}},
        {"1-bit colour", At(54, {SetCombo(1, 1), SetSlider(2, 5)}), {"QuantizeDither(0, 2, 2, 2, 128, 1, "}, {}},
    });
}

TEST_F(PatternCatalogue, LiquidCrystalOutlinesTakeTheDecodedSecondColour) {
    // The outline is decoded with the same function the recipe uses, and std::to_string of the
    // uint32_t prints it as an unsigned decimal, as the listing does.
    const uint32_t outline = DecodeColourSpec(HueCode(150, 50, 90));
    const HeadlessFilterResult r = ProbeFilter(At(55));
    EXPECT_TRUE(ListingHas(r.queueListing, "PixelateEnlarge(6, " + std::to_string(outline) + ")"))
        << ListingText(r.queueListing);
}

TEST_F(PatternCatalogue, CloudDensityPicksOneOfFiveComposes) {
    const char* composes[] = {"Compose(0x1e, 100, 0)", "Compose(0xb, 100, 0)", "Compose(0x12, 100, 0)",
                              "Compose(0x11, 100, 0)", "Compose(0xd, 100, 0)"};
    // The loop bound matches the five entries, so density n must queue composes[n].
    for (int32_t density = 0; density < 5; ++density) {
        SCOPED_TRACE(density);
        const HeadlessFilterResult r = ProbeFilter(At(38, {SetSlider(1, density)}));
        EXPECT_TRUE(ListingHas(r.queueListing, composes[density])) << ListingText(r.queueListing);
    }
}

TEST_F(PatternCatalogue, FinisherFlagsOfTheNoiseRows) {
    // Blend index 1 is compose operation 2; the flags ride in the high bits.
    const struct {
        int32_t index;
        const char* compose;
    } cases[] = {
        {28, "Compose(0x2, 100, 0)"}, {33, "Compose(0x2, 100, 0)"}, {34, "Compose(0x2, 100, 0)"},
        {17, "Compose(0x40000002, 100, 0)"}, {29, "Compose(0x40000002, 100, 0)"}, {35, "Compose(0x40000002, 100, 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Combo 1 is set to 1 for every index; only the 0x40000000 flag separates 17, 29 and 35
        // from the rest.
        const HeadlessFilterResult r = ProbeFilter(At(c.index, {SetCombo(1, 1)}));
        EXPECT_TRUE(ListingHas(r.queueListing, c.compose)) << ListingText(r.queueListing);
    }
}

TEST(PatternRecipes, RecipesQueueTheirChains) {
    using namespace recipe_listing;
    // High bit, passed as the third argument of each of the three soften steps.
    constexpr uint32_t kAll = 0x80000000u;
    const std::vector<std::string> triple = {Stage("BoxSoftenSharpen", 1, -50, kAll, 0),
                                             Stage("BoxSoftenSharpen", 1, -75, kAll, 0),
                                             Stage("BoxSoftenSharpen", 1, -100, kAll, 0)};
    // Shared start of the web fill chain; the inverted web inserts C(156, 100, 0) before C(179,
    // 100, 0).
    const std::vector<std::string> web = {"LoadLine()", C(153, 128, 0), C(179, 100, 0), C(0x40000001, 0, 0)};
    const std::vector<std::string> invertedWeb = {"LoadLine()", C(153, 128, 0), C(156, 100, 0), C(179, 100, 0),
                                                  C(0x40000001, 0, 0)};
    // The first vector is taken by value, so web and invertedWeb stay unchanged for the other
    // cases.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Check resets the engine for each case and compares the whole listing as joined text, so any
    // extra or missing line fails.
    Check({
        {"triple soften", [] { RecipeTripleSoften(); }, triple},
        {"web fill of width 1: the fill only", [] { RecipeWebFill(1, 8, 0); },
         join(web, {Stage("RegionGrowFill", 0, 8)})},
        {"web fill of width 3 on an inverted web", [] { RecipeWebFill(3, 8, 1); },
         join(join(invertedWeb, {Stage("RegionGrowFill", 0, 8), Stage("MinimumFilter", 1, 100)}), triple)},
        {"web fill of width 0: the other fill and a median", [] { RecipeWebFill(0, 8, 0); },
         join(web, {Stage("RegionGrowFill", 0x10000000, 8), Stage("RankFilter", 2, 50)})},
    });
}

TEST(PatternRecipes, ThreeChannelPerlinNoiseThresholdsOrAddsTheTail) {
    CFilterEngine& e = RecipeEngine();
    // Resets before each call so that the two listings do not share queued stages.
    const auto listing = [&](int32_t c) {
        e.ResetEngine();
        // The third argument chooses the tail: 48 thresholds the red and blue channels, and -1
        // adds the three composes instead.
        RecipeThreeChannelPerlinNoise(100, 2147483647, c);
        return ListingText(recipe_listing::Listing());
    };
    const std::string thresholded = listing(48);
    EXPECT_NE(thresholded.find("ImprovedPerlinNoise(100, 2147483647)"), std::string::npos) << thresholded;
    // The second and third seeds wrap around in 32 bits.
    EXPECT_NE(thresholded.find("ImprovedPerlinNoise(100, -2147479328)"), std::string::npos) << thresholded;
    EXPECT_NE(thresholded.find("ImprovedPerlinNoise(100, -2147476860)"), std::string::npos) << thresholded;
    EXPECT_NE(thresholded.find("RedThreshold=48"), std::string::npos) << thresholded;
    EXPECT_NE(thresholded.find("BlueThreshold=48"), std::string::npos) << thresholded;
    // The thresholded variant must not queue any part of the compose tail.
    EXPECT_EQ(thresholded.find("Compose(0x20093"), std::string::npos) << thresholded;
    const std::string tail = listing(-1);
    EXPECT_EQ(tail.find("Threshold="), std::string::npos) << tail;
    // The three tail composes must appear as consecutive listing lines in this order, each
    // indented by two spaces.
    EXPECT_NE(tail.find("Compose(0x20093, -100, 1)\n  Compose(0x4000011, 100, 0)\n  Compose(0x93, 100, 0)"),
              std::string::npos)
        << tail;
    // Leaves the engine reset so that later tests do not see these stages.
    e.ResetEngine();
}

TEST(PatternRecipes, TileReliefIsACellularFieldInReliefTwo) {
    CFilterEngine& e = RecipeEngine();
    e.ResetEngine();
    // The expected lines come from calling CellularField and RecipeReliefMaterial directly on a
    // freshly reset engine; both listings must match line for line.
    RecipeTileRelief();
    const std::vector<std::string> tile = recipe_listing::Listing();
    e.ResetEngine();
    e.CellularField(0, 2, 2, 800);
    RecipeReliefMaterial(2, 2, 300, 1, 0, 0, 0);
    EXPECT_EQ(recipe_listing::Joined(tile), recipe_listing::Joined(recipe_listing::Listing()));
    ASSERT_FALSE(tile.empty());
    // rfind from position 0 is a prefix test: the first line must start with the cellular field
    // stage.
    EXPECT_EQ(tile.front().rfind("CellularField(0, 2, 2, 800)", 0), 0u) << tile.front();
    e.ResetEngine();
}

namespace {

// Every character the same small block with a dot of ink.
class DotRasteriser : public GlyphRasteriser {
public:
    // Accepts any face, so the art never fails at face selection.
    bool SelectFace(int32_t, bool) override { return true; }
    // Reports every text as 8 by 8, whatever the characters are.
    bool Extent(std::string_view, int32_t* width, int32_t* height) override {
        *width = 8;
        *height = 8;
        return true;
    }
    bool Render(std::string_view, uint8_t* block) override {
        // Clears the whole block before setting the single dot at row 3, column 3, so nothing from
        // an earlier render is left.
        std::fill(block, block + kGlyphBlockSide * kGlyphBlockSide, uint8_t{0});
        block[kGlyphBlockSide * 3 + 3] = 255;
        return true;
    }
};

class CountingClipboard : public ClipboardSink {
public:
    // Counts placements and keeps the last text, which lets a test check both how often and what
    // was placed.
    bool PlaceText(std::string_view text) override {
        ++placed;
        last = text;
        return true;
    }
    int32_t placed = 0;
    std::string last;
};

class PatternAsciiArt : public ::testing::Test {
protected:
    void SetUp() override {
        // The work buffer must exist before any run; an ASSERT in SetUp stops the test before its
        // body.
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        // Installs the fakes on the shared engine; TearDown clears these pointers so no later test
        // reaches fixture members that are destroyed.
        RecipeEngine().glyphRasteriser = &rasteriser;
        RecipeEngine().clipboardSink = &clipboard;
    }
    void TearDown() override {
        RecipeEngine().glyphRasteriser = nullptr;
        RecipeEngine().clipboardSink = nullptr;
        WorkBufferFree();
    }

    // The art of a small grey picture, with the clipboard check as given.
    HeadlessFilterStatus Run(bool apply, bool copy) {
        // A small image owned by DibPtr and released when Run returns.
        DibPtr image(DibCreate(40, 24, 24, 0));
        HeadlessFilterRequest request;
        request.code = kPattern;
        request.index = 149;
        request.image = image.get();
        // applyRun separates an Apply from a preview run.
        request.applyRun = apply ? 1 : 0;
        // Check 2 is the clipboard check.
        request.overrides = {SetCheck(2, copy)};
        return RunFilterHeadless(request).status;
    }

    DotRasteriser rasteriser;
    CountingClipboard clipboard;
};

}  // namespace

TEST_F(PatternAsciiArt, OnlyAnApplyWithTheCheckPlacesTheText) {
    // The counter persists across the three runs in this test, so each expectation is cumulative:
    // a preview with the check places nothing, and an Apply without it places nothing.
    ASSERT_EQ(Run(false, true), HeadlessFilterStatus::kDone);
    EXPECT_EQ(clipboard.placed, 0);
    ASSERT_EQ(Run(true, false), HeadlessFilterStatus::kDone);
    EXPECT_EQ(clipboard.placed, 0);
    ASSERT_EQ(Run(true, true), HeadlessFilterStatus::kDone);
    EXPECT_EQ(clipboard.placed, 1);
    // The placed text separates its lines with CR LF.
    EXPECT_NE(clipboard.last.find("\r\n"), std::string::npos);
}
