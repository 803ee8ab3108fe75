/*
 * Probes the artistic catalogue's filters headlessly and checks the text listing of what each one
 * queues, by substrings that must be present or absent. It also checks the run settings a probe
 * leaves on the recipe engine, and runs a few filters on real pictures to test their output. The
 * last two tests call painting recipes directly on the shared recipe engine and read the listing
 * back. The fixture resets the dialog's controls before and after each test, so overrides never
 * leak from one test into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filters/catalogue/artistic_recipes.h"
#include "filters/filter_categories.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/filters/recipe_listing.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/same_block.h"

namespace {

// Catalogue code put first in every ProbeCase and request in this file.
constexpr int32_t kArtistic = 6;

// The filters whose recipes queue other arguments on the preview than at
// full size: 49 paints through RecipeNoiseBrushStrokes (brush 32 or 64), 75
// blurs its splatter by 16 or 64, 81 pixelates only at full size.
bool PreviewMayDiffer(int32_t index) { return index == 49 || index == 75 || index == 81; }

// Fixture for the probe tests. It wraps each test in a work buffer and a freshly reset filter
// dialog.
class ArtisticCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no probe runs without a work
        // buffer.
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
    }
    // Teardown runs in reverse order to SetUp: the controls are reset before the buffer is
    // released.
    void TearDown() override {
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }
};

// Colours graded over a small picture.
DibPtr Picture(int32_t width, int32_t height) {
    // Each channel grows linearly with x, y or x + y, so neighbouring pixels differ. For the 23 ×
    // 17 picture used below, the largest values are 22 × 9 = 198, 16 × 13 = 208 and 38 × 6 = 228,
    // so no cast to uint8_t wraps. The pixel at x = 2, y = 3 gets 18, 39 and 30.
    DibPtr block(DibCreate(width, height, 24, 0));
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p{static_cast<uint8_t>(x * 9),
                             static_cast<uint8_t>(y * 13),
                             static_cast<uint8_t>((x + y) * 6),
                             255,
                             0,
                             1};
            // A run word of 1 by 1 with kRunRect writes one pixel at (x, y) from &p.
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

// What a recipe call queues on a fresh engine, at full size or on the preview.
std::vector<std::string> RecipeListing(const std::function<void()>& call, int32_t fullSize = 1) {
    // Runs one recipe call on the shared recipe engine and returns the listing of what it queued.
    // fullSize is stored in finalRun before the call, so recipes that queue differently on the
    // preview see 0 and at full size see 1.
    CFilterEngine& e = RecipeEngine();
    e.ResetEngine();
    e.centrePoint = nullptr;
    // finalRun yields an assignable reference, so the flag is set on the engine itself and read by
    // the recipe during call().
    finalRun(e) = fullSize;
    call();
    // EXPECT rather than ASSERT, so the listing is still returned and the caller's own checks
    // still run.
    EXPECT_EQ(e.queueOverflows, 0);
    std::vector<std::string> lines = recipe_listing::Listing();
    // The listing is read before this second reset, and finalRun goes back to 0 afterwards. The
    // next caller therefore starts from the same engine state this one did.
    e.ResetEngine();
    finalRun(e) = 0;
    return lines;
}

// The first and fourth arguments of every PaintBrushStrokes line, in order.
std::vector<std::pair<uint32_t, uint32_t>> StrokeWords(const std::vector<std::string>& listing) {
    // Lines that sscanf cannot read as the literal prefix followed by four integers are skipped,
    // so other operations in the listing add nothing.
    std::vector<std::pair<uint32_t, uint32_t>> words;
    for (const std::string& line : listing) {
        int32_t a[4] = {};
        if (std::sscanf(line.c_str(), "PaintBrushStrokes(%d, %d, %d, %d", &a[0], &a[1], &a[2], &a[3]) == 4) {
            // Negative arguments wrap when cast to uint32_t: -6553472 becomes 4294967296 − 6553472
            // = 4288413824. The expected words must be written in that same unsigned form.
            words.emplace_back(static_cast<uint32_t>(a[0]), static_cast<uint32_t>(a[3]));
        }
    }
    return words;
}

// A filter with some controls set, the texts its listing must hold and those it must not.
struct Branch {
    const char* what;
    ProbeCase probe;
    // Each present text must occur in the listing; each absent text must occur nowhere in it. Both
    // are matched by ListingHas.
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// Each branch is probed on its own. The overflow count must be zero, and every failed substring
// check prints the whole listing. A branch with both lists empty checks only the overflow count.
void CheckBranches(const std::vector<Branch>& branches) {
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.what);
        const HeadlessFilterResult r = ProbeFilter(b.probe);
        EXPECT_EQ(r.queue.overflows, 0);
        for (const std::string& text : b.present) {
            EXPECT_TRUE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        }
        for (const std::string& text : b.absent) {
            EXPECT_FALSE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        }
    }
}

// Builds a ProbeCase for the artistic catalogue with an empty fourth field; fullSize defaults to
// the full-size run.
ProbeCase Probe(int32_t index, std::vector<FilterOverride> overrides, bool fullSize = true) {
    return {kArtistic, index, std::move(overrides), {}, fullSize};
}

// Builds the text of HueCode for a hue at 100 and 50, matching the way the listing prints Compose
// arguments.
std::string Hue(int32_t hue) { return std::to_string(HueCode(hue, 100, 50)); }

}  // namespace

// The names are found by substring search, so extra text around a name does not fail the check.
// Indexes 0, 71 and 149 pin the first entry, a middle entry and the last.
TEST_F(ArtisticCatalogue, ListHoldsTheHundredFiftyNames) {
    const HeadlessFilterResult list = ProbeFilter({kArtistic, 0, {}, {}, true});
    ASSERT_EQ(list.filterNames.size(), 150u);
    EXPECT_NE(list.filterNames[0].find("ﾗﾝﾀﾞﾑﾃﾞｨｻﾞ★"), std::string::npos);
    EXPECT_NE(list.filterNames[71].find("ﾌﾞﾗｼ(ｱｰﾄﾌﾞﾗｼ)●"), std::string::npos);
    EXPECT_NE(list.filterNames[149].find("HDR(ﾘｱﾘｽﾞﾑ)"), std::string::npos);
}

// Every built filter queues the same on the preview as at full size (but
// the three named), and none greys a slider row.
TEST_F(ArtisticCatalogue, PreviewQueuesAsFullSizeAndNoRowIsGreyed) {
    // Filters not built are skipped. Each built filter is probed twice, at full size and on the
    // preview. For the three named in PreviewMayDiffer the listings must differ, so a change that
    // made them equal is caught as well.
    for (int32_t index = 0; index < 150; ++index) {
        if (!FilterBuilt(kArtistic, index)) continue;
        SCOPED_TRACE(index);
        const HeadlessFilterResult full = ProbeFilter({kArtistic, index, {}, {}, true});
        const HeadlessFilterResult preview = ProbeFilter({kArtistic, index, {}, {}, false});
        EXPECT_EQ(full.queue.overflows, 0);
        if (PreviewMayDiffer(index)) {
            EXPECT_NE(ListingText(full.queueListing), ListingText(preview.queueListing));
        } else {
            EXPECT_EQ(ListingText(full.queueListing), ListingText(preview.queueListing));
        }
        int32_t sliders = 0;
        // Only slider descriptions are counted, and the same number of leading rows is checked for
        // being enabled.
        for (const FilterControlDesc& d : full.descriptions) sliders += d.kind == kControlSlider ? 1 : 0;
        for (int32_t row = 0; row < sliders; ++row) EXPECT_TRUE(full.rowEnabled[row]) << "row " << row;
    }
}

TEST_F(ArtisticCatalogue, BranchesOfThePrintsAndPens) {
    // Packed words here are worked by hand. Carving size 40 across gives 40 + 65536 = 65576, and
    // down gives 40 × 65536 + 1 = 2621441. The blend list's entry 0 must queue no Compose with
    // that prefix, while entry 16 queues one with 100 and 0.
    CheckBranches({
        {"random dither of size 1 pixelates nothing", {kArtistic, 0, {SetSlider(1, 1)}, {}, true}, {}, {"Pixelate"}},
        {"random dither of size 2 shrinks and enlarges",
         {kArtistic, 0, {SetSlider(1, 2)}, {}, true},
         {"PixelateShrink(2)", "PixelateEnlarge(2, -1)"},
         {}},
        // Controls are placed by kind: the blend combo comes between the
        // sliders and the check boxes, and C2 is still "RGB".
        {"rough drawing with RGB on",
         {kArtistic, 3, {SetCheck(2, true)}, {}, true},
         {"ColourStyleP1=-100", "Compose(0x93, 100, 0)"},
         {}},
        {"pencil with RGB off",
         {kArtistic, 4, {SetCheck(2, false)}, {}, true},
         {"Compose(0x93, -100, 0)"},
         {"ColourStyleP1"}},
        {"carving across puts the size in the low half",
         {kArtistic, 13, {SetSlider(1, 40)}, {}, true},
         {"WideBoxFilter(65576, -100, 14, 0, 0)"},
         {}},
        {"carving down puts the size in the high half",
         {kArtistic, 13, {SetSlider(1, 40), SetCheck(1, true)}, {}, true},
         {"WideBoxFilter(2621441, -100, 14, 0, 0)"},
         {}},
        {"illustration without noise removal fills no regions",
         {kArtistic, 18, {SetSlider(3, 0)}, {}, true},
         {},
         {"RegionGrowFill"}},
        {"illustration with noise removal fills regions",
         {kArtistic, 18, {SetSlider(3, 5)}, {}, true},
         {"RegionGrowFill(134217983, 5)"},
         {}},
        // Contrast and brightness -100 pack into 0xFF38FF38.
        {"tone words packed in halves",
         {kArtistic, 11, {SetSlider(3, -100), SetSlider(4, -100)}, {}, true},
         {"PowerAndSCurve=-13041864"},
         {}},
        {"the blend list's first entry blends nothing",
         {kArtistic, 5, {SetCombo(1, 0)}, {}, true},
         {},
         {"Compose(0x40000001"}},
        {"a blend entry blends over the source",
         {kArtistic, 5, {SetCombo(1, 16)}, {}, true},
         {"Compose(0x40000011, 100, 0)"},
         {}},
    });
}

TEST_F(ArtisticCatalogue, BranchesOfTheMediaAndMovements) {
    // The grunge roughness word is −100 × 65536 + 4 × 32 = −6553472 with luminance on, and plain
    // 128 without it. Impressionism puts the complement first: hue 270 pairs with 90 and hue 0
    // with 180. Pointillism steps by 2 at both 8 and 11. Expressionism's 32 and 64 are the preview
    // difference that PreviewMayDiffer allows for filter 49.
    CheckBranches({
        {"watercolour 1 with bleeding adds the bleed chain",
         Probe(33, {SetCheck(2, true)}),
         {"TentBlur(16, 0, 0)", "Compose(0x1000000f, 100, 0)"},
         {}},
        {"watercolour 1 without bleeding ends at the tones", Probe(33, {SetCheck(2, false)}), {}, {"TentBlur(16"}},
        // The roughness word: -100 in the high half with "輝度Yのみ適用", four
        // times the roughness slider (32) in the low half.
        {"grunge art on luminance",
         Probe(39, {SetCheck(2, true)}),
         {"PaintBrushStrokes(1140851283, 64, -6553472,"},
         {}},
        {"grunge art on all channels", Probe(39, {SetCheck(2, false)}), {"PaintBrushStrokes(1140851283, 64, 128,"}, {}},
        {"fauvism without outlines",
         Probe(48, {SetCheck(2, false)}),
         {"EdgeVectorKernel=19, EdgeVectorRadius=8, EdgeVectorAmount=10,"},
         {}},
        {"fauvism with outlines",
         Probe(48, {SetCheck(2, true)}),
         {"EdgeVectorKernel=19, EdgeVectorRadius=8, EdgeVectorAmount=100,"},
         {}},
        {"orphism passes the shape index",
         Probe(43, {SetCombo(1, 7)}),
         {"RandomColourShapes(7, 30, 50, 50, 23553024)"},
         {}},
        {"impressionism pairs the hue with its complement",
         Probe(46, {SetSlider(4, 270)}),
         {"Compose(0x98, " + Hue(90) + ", " + Hue(270) + ")"},
         {}},
        {"impressionism at hue 0",
         Probe(46, {SetSlider(4, 0)}),
         {"Compose(0x98, " + Hue(180) + ", " + Hue(0) + ")"},
         {}},
        {"pointillism of 8 paints in steps of 2",
         Probe(45, {SetSlider(1, 8)}),
         {"PaintBrushStrokes(1141129252, 8, -3276784, 1000, 2, 0, 0)"},
         {}},
        {"pointillism of 11 paints in steps of 2",
         Probe(45, {SetSlider(1, 11)}),
         {"PaintBrushStrokes(1141129252, 11, -3276784, 1000, 2, 0, 0)"},
         {}},
        {"expressionism paints 32 on the preview", Probe(49, {}, false), {"PaintBrushStrokes(67109140, 32,"}, {}},
        {"expressionism paints 64 at full size", Probe(49, {}, true), {"PaintBrushStrokes(67109140, 64,"}, {}},
    });
}

// Run settings are no part of the listing: what the last probe left on the engine.
TEST_F(ArtisticCatalogue, SeedsAndColumnOrder) {
    // ProbeFilter's result is ignored here. SeedBase and ColumnsFirst read what that probe left on
    // the recipe engine. The three seeded cases all come out at 113 times the slider: 113 × 5 =
    // 565, 113 × 10 = 1130 and 113 × 3 = 339. Expressionism with the slider at 0 leaves 0.
    struct Setting {
        const char* what;
        ProbeCase probe;
        int32_t seedBase;
        int32_t columnsFirst;
    };
    const std::vector<Setting> settings = {
        {"orphism seeds with 113 times its value", Probe(43, {SetSlider(11, 5)}), 565, 0},
        {"cloisonnism with QuickHDR reads columns first", Probe(47, {SetCheck(1, true)}), 0, 1},
        {"cloisonnism without QuickHDR reads lines", Probe(47, {SetCheck(1, false)}), 0, 0},
        {"expressionism with QuickHDR reads columns first", Probe(49, {SetCheck(1, true), SetSlider(10, 0)}), 0, 1},
        {"expressionism without QuickHDR reads lines", Probe(49, {SetCheck(1, false), SetSlider(10, 10)}), 1130, 0},
        {"splatter seeds with its value", Probe(75, {SetSlider(9, 3)}), 339, 0},
        {"linear shapes read columns first with the second box off", Probe(98, {SetCheck(2, false)}), 0, 1},
        {"linear shapes read lines with the second box on", Probe(98, {SetCheck(2, true)}), 0, 0},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.what);
        // Each probe runs on the same recipe engine as the one before, so the checks must follow
        // their own probe directly.
        ProbeFilter(s.probe);
        EXPECT_EQ(SeedBase(RecipeEngine()), s.seedBase);
        EXPECT_EQ(ColumnsFirst(RecipeEngine()), s.columnsFirst);
    }
}

TEST_F(ArtisticCatalogue, BranchesOfTheColourReducedPaintings) {
    // Several cases trace a derived value. The mesh at size 60 paints at 60, at 60 × 66 / 100 = 39
    // after truncation, and at 60 × 25 / 100 = 15. The sponge's step is size / 16: 64 gives 4 and
    // 32 gives 2. Reduction type 0 leaves the GradientMapType word out of the Adjust line
    // entirely. The outline threshold is squared: 10 gives 100 and 100 gives 10000.
    CheckBranches({
        {"reduction type 0 reaches the words",
         Probe(50, {SetSlider(8, 0)}),
         {"Adjust(GradientMapAmount=100, GradientMapWeight1=25, GradientMapWeight2=25, GradientMapExtra=90)"},
         {"GradientMapType"}},
        {"reduction type 30 reaches the words",
         Probe(50, {SetSlider(8, 30)}),
         {"GradientMapType=30, GradientMapAmount=100, GradientMapWeight1=25, GradientMapWeight2=25, "
          "GradientMapExtra=90"},
         {}},
        {"the oil painting reduces at 85", Probe(69, {}), {"GradientMapType=9, GradientMapAmount=85,"}, {}},
        {"flow 標準 queues no base field",
         Probe(58, {SetCombo(1, 0)}),
         {"WideBoxFilter(3, -100, 2, 80, 0)"},
         {"MetaballField", "GradientShape", "RandomPaletteFill", "ScatterShapes"}},
        {"flow うねり queues base field 1",
         Probe(58, {SetCombo(1, 1)}),
         {"MetaballField(100, 100, 100, 0, 25, 0, 0)"},
         {}},
        {"flow 放射状● queues base field 7",
         Probe(58, {SetCombo(1, 7)}),
         {"GradientShape=8,", "GradientRepeat=16"},
         {}},
        {"seed fill 縦横検出",
         Probe(67, {SetCombo(1, 0), SetSlider(1, 3), SetSlider(2, 40)}),
         {"EdgeOperator(11, 3, 160)"},
         {"EdgeOperator(14"}},
        {"seed fill Paton",
         Probe(67, {SetCombo(1, 1), SetSlider(1, 3), SetSlider(2, 40)}),
         {"EdgeOperator(14, 1, 120)"},
         {"EdgeOperator(11"}},
        {"mesh paints at 100, 66 and 25 percent",
         Probe(59, {SetSlider(1, 60)}),
         {"PaintBrushStrokes(1141112890, 60, -4915168, 1000, 1, 0, 8)",
          "PaintBrushStrokes(1141112890, 39, -4915168, 1000, 1, 88888, 3276808)",
          "PaintBrushStrokes(1141112891, 15, -4915168, 2000, 1, 99999, 3276801)"},
         {}},
        {"sponge steps by a sixteenth of the size",
         Probe(52, {SetSlider(1, 64)}),
         {"PaintBrushStrokes(1140867154, 64, 8, 1000, 4, 0, 0)",
          "PaintBrushStrokes(1140850700, 8, 0, 4588520, 1, 0, 6553601)",
          "PaintBrushStrokes(1140850700, 8, 0, 4588520, 1, 0, -1)"},
         {}},
        {"sponge of 32", Probe(52, {SetSlider(1, 32)}), {"PaintBrushStrokes(1140867154, 32, 8, 1000, 2, 0, 0)"}, {}},
        {"watercolour without a frame still queues both frame steps",
         Probe(70, {SetCheck(2, false)}),
         {"Compose(0xa0, 100, 0)", "Compose(0xa1, 100, 0)"},
         {}},
        {"watercolour with a frame",
         Probe(70, {SetCheck(2, true)}),
         {"Compose(0xa0, 100, 1)", "Compose(0xa1, 100, 1)"},
         {}},
        {"outline threshold 10 squares to 100", Probe(56, {SetSlider(2, 10)}), {"ColourKeyThreshold=100)"}, {}},
        {"outline threshold 100 squares to 10000", Probe(56, {SetSlider(2, 100)}), {"ColourKeyThreshold=10000)"}, {}},
    });
}

TEST_F(ArtisticCatalogue, BranchesOfTheBrushSketchShapeAndFdogPaintings) {
    // The circle shapes' tips do not follow the combo order: combo 1 gives 113, combo 0 gives 114
    // and combo 2 gives 115. The extremum window adds the combo index itself, so 1048576 + 0, 1,
    // 2. The high-pass sketch gives 4 at 12 but clamps to 0 at 13. Splatter and cut-out differ
    // between preview and full size, which PreviewMayDiffer allows for 75 and 81.
    CheckBranches({
        {"splatter blurs by 64 at full size", Probe(75, {}, true), {"TentBlur(64, 0, 0)"}, {"TentBlur(16, 0, 0)"}},
        {"splatter blurs by 16 on the preview", Probe(75, {}, false), {"TentBlur(16, 0, 0)"}, {"TentBlur(64, 0, 0)"}},
        {"cut-out pixelates at full size",
         Probe(81, {SetSlider(1, 10)}, true),
         {"PixelateShrink(2)", "PixelateEnlarge(2, -1)", "BoxSoftenSharpen(2, 200,", "RankFilter(1, 50)"},
         {}},
        {"cut-out rank-filters the preview unreduced",
         Probe(81, {SetSlider(1, 10)}, false),
         {"RankFilter(1, 55)"},
         {"Pixelate", "RankFilter(1, 50)", "BoxSoftenSharpen(2, 200,"}},
        // 0x44100100 | 36 and | 68.
        {"dot shapes",
         Probe(93, {}),
         {"PaintBrushStrokes(1141899556,", "RankFilter(2, 25)", "BoxSoftenSharpen(2, 200,"},
         {}},
        {"line shapes",
         Probe(94, {}),
         {"PaintBrushStrokes(1141899588,"},
         {"RankFilter(2, 25)", "BoxSoftenSharpen(2, 200,"}},
        {"dry shapes paint with tip K2 + 1", Probe(95, {SetCombo(2, 2)}), {"PaintBrushStrokes(1141899267,"}, {}},
        // 0x40140000 | 113, and the extremum window 0x100000 | K2.
        {"circle shapes by their dot shape",
         Probe(97, {SetCombo(2, 1)}),
         {"PaintBrushStrokes(1075052657,", "ShapedExtremumFilter(1048577, 7, 100)"},
         {}},
        {"circle shapes by 114",
         Probe(97, {SetCombo(2, 0)}),
         {"PaintBrushStrokes(1075052658,", "ShapedExtremumFilter(1048576, 7, 100)"},
         {}},
        {"circle shapes by 115",
         Probe(97, {SetCombo(2, 2)}),
         {"PaintBrushStrokes(1075052659,", "ShapedExtremumFilter(1048578, 7, 100)"},
         {}},
        {"rectangle shapes style through the edge words",
         Probe(96, {SetCombo(1, 4)}),
         {"EdgeVectorKernel=25, EdgeVectorRadius=1, EdgeVectorAmount=1000, ColourStyle=5)"},
         {}},
        {"polyline sketch", Probe(91, {}), {"TracePolylines(10, 20)", "Compose(0x9f, 50, 0)"}, {"TraceBezierCurves"}},
        {"Bezier sketch", Probe(92, {}), {"TraceBezierCurves(8, 64)"}, {"TracePolylines", "Compose(0x9f, 50, 0)"}},
        {"polyline sketch without threshold",
         Probe(91, {SetSlider(2, 0)}),
         {"EdgeVectorKernel=26, EdgeVectorRadius=1, ColourStyle=38"},
         {"EdgeVectorAmount"}},
        {"Bezier sketch without threshold",
         Probe(92, {SetSlider(2, 0)}),
         {"EdgeVectorKernel=26, EdgeVectorRadius=1, ColourStyle=38"},
         {"EdgeVectorAmount"}},
        {"polyline sketch with a threshold", Probe(91, {SetSlider(2, 5)}), {"EdgeVectorAmount=25,"}, {}},
        {"high-pass sketch at 12", Probe(84, {SetSlider(2, 12)}), {"Compose(0x26, 4, 0)"}, {}},
        {"high-pass sketch at 13 clamps at 0", Probe(84, {SetSlider(2, 13)}), {"Compose(0x26, 0, 0)"}, {}},
        {"FDoG illustration tail",
         Probe(100, {SetSlider(1, 10)}),
         {"FdogFilter(3, 10) ×5", "Compose(0x4a, -6553520, 0)"},
         {}},
    });
}

// "Shape(矩形)" boosts the contrast after everything else.
TEST_F(ArtisticCatalogue, RectangleShapesBoostTheContrastLast) {
    // Only the last two listing lines are checked, after the size is known to be at least two.
    const HeadlessFilterResult r = ProbeFilter(Probe(96, {SetCheck(1, true)}));
    ASSERT_GE(r.queueListing.size(), 2u);
    const size_t n = r.queueListing.size();
    // rfind with a start of 0 only matches at position 0, so this is a prefix test on the
    // second-to-last line.
    EXPECT_EQ(r.queueListing[n - 2].rfind("WideBoxFilter(16, -100, 0, 0, 0)", 0), 0u) << ListingText(r.queueListing);
    // The last line is compared whole, including the two-space indent the listing puts before each
    // operation.
    EXPECT_EQ(r.queueListing[n - 1], "  Compose(0x9f, 100, 1)");
}

TEST_F(ArtisticCatalogue, BranchesOfTheHdrPaintings) {
    // Background CG halves its tone slider into WarmCool, so 30 gives 15 and −30 gives −15. Each
    // direction's compose word must be absent from the other. The LocalEqualize passes map slider
    // values without a single obvious rule, so each case pins one point. Grunge gives 1 at 0 and
    // at 1. Soft grunge gives −1 at 0 and 1, and −4 at 9. Classic gives 0 at 0 and −1 at 1. Wet on
    // wet and wet on dry swap red's and green's S-curve values.
    CheckBranches({
        {"background CG without tone", Probe(112, {SetSlider(5, 0)}), {}, {"Compose(0x20004014"}},
        {"background CG warm",
         Probe(112, {SetSlider(5, 30)}),
         {"WarmCool=15,", "Compose(0x20004014, 50, 24601650)", "Compose(0x4000001, 30, 0)"},
         {"36390480"}},
        {"background CG cool",
         Probe(112, {SetSlider(5, -30)}),
         {"WarmCool=-15,", "Compose(0x20004014, 50, 36390480)", "Compose(0x4000001, 30, 0)"},
         {"24601650"}},
        {"pastel with its own preparation",
         Probe(143, {SetCombo(1, 10)}),
         {"WideBoxFilter(32, 50, -1638385, 0, 0)", "EdgeVectorKernel=15, EdgeVectorRadius=3, EdgeVectorAmount=50"},
         {"ColourStyle=11"}},
        {"pastel with a colour style",
         Probe(143, {SetCombo(1, 9)}),
         {"ColourStyle=10"},
         {"WideBoxFilter(32, 50, -1638385"}},
        {"oil pastel in its own style",
         Probe(144, {SetCombo(1, 11)}),
         {"ColourStyle=34, ColourStyleP4=50"},
         {"ColourStyle=12"}},
        {"oil pastel in another style", Probe(144, {SetCombo(1, 5)}), {"ColourStyle=6"}, {"ColourStyleP4"}},
        {"grunge noise 0 passes 1", Probe(109, {SetSlider(6, 0)}), {"LocalEqualize(16, 128, 400, 50, 1)"}, {}},
        {"grunge noise 1 passes 1", Probe(109, {SetSlider(6, 1)}), {"LocalEqualize(16, 128, 400, 50, 1)"}, {}},
        {"soft grunge noise 0 passes -1", Probe(110, {SetSlider(6, 0)}), {"LocalEqualize(16, 85, 400, 50, -1)"}, {}},
        {"soft grunge noise 1 passes -1", Probe(110, {SetSlider(6, 1)}), {"LocalEqualize(16, 85, 400, 50, -1)"}, {}},
        {"soft grunge noise 9 passes -4", Probe(110, {SetSlider(6, 9)}), {"LocalEqualize(16, 85, 400, 50, -4)"}, {}},
        {"classic noise 0", Probe(107, {SetSlider(8, 0)}), {"LocalEqualize(16, 128, 400, 50, 0)"}, {}},
        {"classic noise 1", Probe(107, {SetSlider(8, 1)}), {"LocalEqualize(16, 128, 400, 50, -1)"}, {}},
        {"duotone noise 1", Probe(108, {SetSlider(10, 1)}), {"LocalEqualize(16, 128, 400, 50, -1)"}, {}},
        {"spray paints with its own two seeds",
         Probe(127, {}),
         {"PaintBrushStrokes(33554715, 64, -6553536, 5571560, 6553601, 11111111, 0)",
          "PaintBrushStrokes(33554715, 64, -6553536, 5571560, 6553601, 22222222, 0)"},
         {}},
        {"wet on wet",
         Probe(137, {SetCombo(2, 1), SetSlider(9, 2)}),
         {"ModeFilter(4)", "RedSCurve=12, GreenSCurve=25, BlueSCurve=-12"},
         {"RankFilter(3, 50)"}},
        {"wet on dry",
         Probe(137, {SetCombo(2, 0), SetSlider(9, 2)}),
         {"RankFilter(3, 50)", "BoxSoftenSharpen(2, 400,", "RedSCurve=25, GreenSCurve=12, BlueSCurve=-12"},
         {"ModeFilter(4)"}},
    });
    // The five watercolours with a noise slider S7: no overlay at 0, amount S7 x 100 / 64 from 1.
    for (int32_t index : {129, 130, 133, 134, 136}) {
        // The filter index labels each nested branch, so a failure names both the watercolour and
        // the noise case.
        SCOPED_TRACE(index);
        // Integer division gives noise 1 an amount of 1 × 100 / 64 = 1, and noise 64 gives 64 ×
        // 100 / 64 = 100.
        CheckBranches({
            {"no noise", Probe(index, {SetSlider(7, 0)}), {}, {"ValueNoise(6, 0, 0)"}},
            {"noise 1", Probe(index, {SetSlider(7, 1)}), {"ValueNoise(6, 0, 0)", "Compose(0x12, 1, 0)"}, {}},
            {"noise 64", Probe(index, {SetSlider(7, 64)}), {"ValueNoise(6, 0, 0)", "Compose(0x12, 100, 0)"}, {}},
        });
    }
}

// At "合成処理未指定" the painting is the output: the queue is that of any
// other entry without its last compose step, and the picture is not the source.
TEST_F(ArtisticCatalogue, NoBlendEntryLeavesThePaintingAsItIs) {
    // An odd-sized picture, 23 by 17, so the rows and columns do not divide evenly.
    DibPtr image = Picture(23, 17);
    // For filters 0 to 6, entry 1's listing minus its final compose must equal entry 0's listing
    // line for line.
    for (int32_t index = 0; index <= 6; ++index) {
        SCOPED_TRACE(index);
        const HeadlessFilterResult none = ProbeFilter({kArtistic, index, {SetCombo(1, 0)}, {}, true});
        std::vector<std::string> blended = ProbeFilter({kArtistic, index, {SetCombo(1, 1)}, {}, true}).queueListing;
        // back() on an empty vector is undefined, so emptiness is ruled out first and stops this
        // case.
        ASSERT_FALSE(blended.empty());
        EXPECT_EQ(blended.back(), "  Compose(0x40000002, 100, 0)");
        blended.pop_back();
        EXPECT_EQ(ListingText(none.queueListing), ListingText(blended));
    }
    // Fields of the request not set here keep their defaults, so filter 5 runs with its default
    // controls on the picture.
    HeadlessFilterRequest request;
    request.code = kArtistic;
    request.index = 5;
    request.image = image.get();
    const HeadlessFilterResult painted = RunFilterHeadless(request);
    ASSERT_NE(painted.image, nullptr);
    // If the result were identical to the source, the filter would have painted nothing.
    EXPECT_FALSE(SameBlock(painted.image.get(), image.get()));
}

// The relief paintings on a photograph keep light and colour: their relief
// is composed from the picture kept aside, which must have been made.
TEST_F(ArtisticCatalogue, ReliefPaintingsOfAPhotoAreNeitherBlackNorGrey) {
    // The photo is loaded from the test data directory; the ASSERT stops the test if the file
    // cannot be read.
    DibPtr photo = LoadBmpAsPackedDib(std::string(YEM_TESTDATA_DIR) + "/misc/hopper.bmp");
    ASSERT_NE(photo, nullptr);
    for (int32_t index : {73, 120}) {
        SCOPED_TRACE(index);
        HeadlessFilterRequest request;
        request.code = kArtistic;
        request.index = index;
        request.image = photo.get();
        const HeadlessFilterResult painted = RunFilterHeadless(request);
        ASSERT_NE(painted.image, nullptr);
        DibInfo info;
        ASSERT_TRUE(DibGetInfo(painted.image.get(), &info));
        // The width is cast to size_t before multiplying, so the pixel count is computed in
        // size_t.
        std::vector<DibPixel> pixels(static_cast<size_t>(info.width) * info.height);
        // One rectangle run of the whole picture reads every pixel in a single call.
        DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, pixels.data());
        // Mean brightness and mean spread between the channels of a pixel.
        int64_t brightness = 0;
        // Sums are kept in int64_t, so adding up to 255 per pixel over a whole photo stays well in
        // range.
        int64_t spread = 0;
        for (const DibPixel& p : pixels) {
            // The per-pixel mean is truncated: 10, 20 and 31 add 61 / 3 = 20.
            brightness += (p.red + p.green + p.blue) / 3;
            // Max minus min of the three channels is zero for any grey pixel, so a low mean spread
            // flags a grey picture.
            spread += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue});
        }
        const int64_t count = static_cast<int64_t>(pixels.size());
        EXPECT_GT(brightness / count, 40) << "black";
        EXPECT_GT(spread / count, 12) << "grey";
    }
}

TEST(ArtisticRecipes, BranchesOfThePaintingRecipes) {
    // This local Branch drives a recipe call directly instead of a probe, and adds the preview or
    // full-size flag, which defaults to full size.
    struct Branch {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        int32_t fullSize = 1;
    };
    // The cases trace recipe arguments to queued values. Random directions of 16 give mode 2 and
    // rank 1, and of 80 give mode 7 and rank 8. Flow field kinds 0, 9 and −1 all queue only the
    // tail. A watercolour mix of 100 drops the last Compose, while 99 queues it.
    const std::vector<Branch> branches = {
        {"smoothed density of 1 works as 2",
         [] { RecipeSmoothedDensity(1); },
         {"BoxSoftenSharpen(1, -99,", "ShapedExtremumFilter(1048576, 2, 100)"},
         {}},
        {"smoothed density of 9 works as 7",
         [] { RecipeSmoothedDensity(9); },
         {"BoxSoftenSharpen(4, -99,", "ShapedExtremumFilter(1048576, 7, 100)"},
         {}},
        {"emboss strokes of 80 take the mode of 8",
         [] { RecipeEmbossStrokes(80, 50, 0, 0, 0); },
         {"ModeFilter(8)"},
         {}},
        {"emboss strokes of 4 take the mode of 1", [] { RecipeEmbossStrokes(4, 50, 0, 0, 0); }, {"ModeFilter(1)"}, {}},
        // The mode smoothing clamps its own radius to 2..7; the rank filter
        // takes m as it is.
        {"random directions of 16",
         [] { RecipeRandomDirectionStrokes(16, 50, 0, 0, 0); },
         {"ModeFilter(2)", "RankFilter(1, 50)"},
         {}},
        {"random directions of 80",
         [] { RecipeRandomDirectionStrokes(80, 50, 0, 0, 0); },
         {"ModeFilter(7)", "RankFilter(8, 50)"},
         {}},
        {"no seed-fill pass for 0", [] { RecipeSeedFillPasses(0, 100, 50); }, {}, {"AdaptiveRangeSmooth"}},
        {"no seed-fill pass for -1", [] { RecipeSeedFillPasses(-1, 100, 50); }, {}, {"AdaptiveRangeSmooth"}},
        {"no rank filter for 0", [] { RecipeRepeatRankFilter(0); }, {}, {"RankFilter"}},
        {"no rank filter for -1", [] { RecipeRepeatRankFilter(-1); }, {}, {"RankFilter"}},
        {"watercolour strokes at 100 mix nothing last",
         [] { RecipeWatercolourStrokes(12, 100, 25, 50, 0); },
         {},
         {"Compose(0x10000001"}},
        {"watercolour strokes at 99 mix last",
         [] { RecipeWatercolourStrokes(12, 99, 25, 50, 0); },
         {"Compose(0x10000001, 99, 0)"},
         {}},
        {"acrylic strokes at opacity 0 boost with 1",
         [] { RecipeAcrylicStrokes(32, 0, 0, 20, 0); },
         {"WideBoxFilter(32, -100, 12, 1, 0)"},
         {"WideBoxFilter(32, -100, 12, 0, 0)"}},
        {"flow field 0 queues only the tail",
         [] { RecipeFlowField(0, 50); },
         {"WideBoxFilter(3, -100, 2, 50, 0)"},
         {"MetaballField", "ScatterShapes", "RandomPaletteFill", "TentBlur", "Gradient"}},
        {"flow field 9 queues only the tail",
         [] { RecipeFlowField(9, 50); },
         {"WideBoxFilter(3, -100, 2, 50, 0)"},
         {"MetaballField", "ScatterShapes", "RandomPaletteFill", "TentBlur", "Gradient"}},
        {"flow field -1 queues only the tail",
         [] { RecipeFlowField(-1, 50); },
         {"WideBoxFilter(3, -100, 2, 50, 0)"},
         {"MetaballField", "ScatterShapes", "RandomPaletteFill", "TentBlur", "Gradient"}},
        {"flow field 2 scatters shapes on black",
         [] { RecipeFlowField(2, 50); },
         {"ScatterShapes(8388608, 16711808, 200, 50, -1, 100, 0, 99999999)"},
         {}},
        {"flow field 5 fills a gradient",
         [] { RecipeFlowField(5, 50); },
         {"GradientShape=4, GradientRampKind=1, GradientColour1=23553024, GradientColour2=23553124, "
          "GradientRampPower=50, GradientAngle=360, GradientRepeat=1, GradientShapeValue=16, GradientAtCentre=1"},
         {}},
        {"noise brush strokes of 32 on the preview",
         [] { RecipeNoiseBrushStrokes(0, 100, 0); },
         {"PaintBrushStrokes(67109140, 32,"},
         {},
         0},
        {"noise brush strokes of 64 at full size",
         [] { RecipeNoiseBrushStrokes(0, 100, 0); },
         {"PaintBrushStrokes(67109140, 64,"},
         {},
         1},
    };
    // Each call gets its own reset engine through RecipeListing, so branches cannot see each
    // other's queue.
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.what);
        const std::vector<std::string> listing = RecipeListing(b.call, b.fullSize);
        for (const std::string& text : b.present)
            EXPECT_TRUE(ListingHas(listing, text)) << text << "\n" << ListingText(listing);
        for (const std::string& text : b.absent)
            EXPECT_FALSE(ListingHas(listing, text)) << text << "\n" << ListingText(listing);
    }
}

// The stroke engine's flag word and fourth argument of each chain.
TEST(ArtisticRecipes, StrokeChainsPassTheirFlagWords) {
    // The expected fourth words are built with a shift: (75u << 16) | 1000 = 4916200, (30u << 16)
    // | 1000 = 1967080 and (20u << 16) | 1000 = 1311720.
    struct Chain {
        const char* name;
        std::function<void()> call;
        std::vector<std::pair<uint32_t, uint32_t>> words;
    };
    const uint32_t k1000 = 1000;
    const std::vector<Chain> chains = {
        {"illustration", [] { RecipeIllustrationStrokes(32, 80, 50); }, {{0x4410083e, k1000}}},
        {"powder", [] { RecipePowderStrokes(32, 50, 0, 0); }, {{0x44004014, (75u << 16) | 1000}}},
        {"pastel", [] { RecipePastelStrokes(32, 50, 0, 0); }, {{0x4400405e, k1000}}},
        {"emboss", [] { RecipeEmbossStrokes(32, 50, 0, 0, 0); }, {{0x44000153, k1000}}},
        {"dry brush", [] { RecipeDryBrushStrokes(32, 50, 0, 0, 0); }, {{0x44000153, k1000}}},
        {"random direction", [] { RecipeRandomDirectionStrokes(32, 50, 0, 0, 0); }, {{0x42000153, (30u << 16) | 1000}}},
        {"wet brush", [] { RecipeWetBrushStrokes(32, 50, 0, 100, 0); }, {{0x44000117, k1000}}},
        {"flat brush", [] { RecipeFlatBrushStrokes(32, 50, 0, 0, 0); }, {{0x44000117, k1000}}},
        {"grunge", [] { RecipeGrungeStrokes(32, 50, 0, 0, 0); }, {{0x44000253, k1000}}},
        {"watercolour", [] { RecipeWatercolourStrokes(32, 50, 25, 50, 0); }, {{0x42000014, (75u << 16) | 1000}}},
        {"opaque watercolour", [] { RecipeOpaqueWatercolourStrokes(32, 50, 0, 0, 0); }, {{0x44000017, k1000}}},
        {"gouache", [] { RecipeGouacheStrokes(32, 50, 0, 0, 0); }, {{0x44101041, k1000}}},
        {"impasto", [] { RecipeImpastoStrokes(32, 50, 0, 0, 0); }, {{0x44040253, k1000}}},
        {"palette knife", [] { RecipePaletteKnifeStrokes(32, 50, 0, 0, 0); }, {{0x44040253, (30u << 16) | 1000}}},
        {"acrylic, both passes",
         [] { RecipeAcrylicStrokes(32, 50, 0, 20, 0); },
         {{0x4404002e, k1000}, {0x44000153, k1000}}},
        {"scratchy", [] { RecipeScratchyStrokes(32, 50, 0, 0, 0); }, {{0x4414013f, k1000}}},
        {"noise brush", [] { RecipeNoiseBrushStrokes(0, 100, 0); }, {{0x4000114, (20u << 16) | 1000}}},
    };
    // Comparing whole vectors checks count and order too. Acrylic must give exactly its two pairs
    // in that order, and any extra PaintBrushStrokes line fails a chain.
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrokeWords(RecipeListing(c.call)), c.words);
    }
}
