/*
 * Tests the special-effects catalogue (category code 5) by probing its filters and by calling its
 * recipe functions directly. The checks cover the filter names, the control descriptions, which
 * slider rows are greyed, the seeds, and the stage lines each index queues. Probe runs one index
 * with optional overrides, a point and a size, and requires the run to finish. Some tests then
 * read engine state such as SeedBase or NoSelectionClip, which holds only what the most recent run
 * left, so each of those reads comes straight after its Probe. Two tests allocate the work buffer
 * and run a real picture through RunFilterHeadless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/special_effects_recipes.h"
#include "filters/filter_categories.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "imagelib/colour_word.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/filters/recipe_listing.h"
#include "tests/support/same_block.h"

namespace {

// Category code passed to ProbeFilter and RunFilterHeadless for every filter in this file.
constexpr int32_t kEffects = 5;
// Point handed to the probe by the cases that ask for one; the tests only need some point to be
// present, not a particular place.
const std::pair<int32_t, int32_t> kPoint{5000, 5000};

// Parameters after index are in the order overrides, fullSize, point; the transform tests' Probe
// puts point before fullSize.
HeadlessFilterResult Probe(int32_t index, std::vector<FilterOverride> overrides = {}, bool fullSize = true,
                           std::optional<std::pair<int32_t, int32_t>> point = std::nullopt) {
    // fullSize true is the full-size run and false the preview. Some cases compare the two
    // listings for one index.
    HeadlessFilterResult r = ProbeFilter({kEffects, index, std::move(overrides), point, fullSize});
    // A run that does not finish is recorded as a failure tagged with the index, but the result is
    // still returned so the caller's own checks also run.
    EXPECT_EQ(r.status, HeadlessFilterStatus::kDone) << index;
    return r;
}

// Counts matching lines rather than matches: a line that holds text twice still adds 1. A count of
// 0 therefore means no line names the stage.
int32_t Count(const std::vector<std::string>& listing, const std::string& text) {
    int32_t n = 0;
    for (const std::string& line : listing) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The slider rows the filter described.
int32_t SliderRows(const HeadlessFilterResult& r) {
    // Only slider rows count. The filter list and any check box or combo box are skipped, so the
    // result bounds the rowEnabled entries the grey tests read.
    return static_cast<int32_t>(std::count_if(r.descriptions.begin(), r.descriptions.end(),
                                              [](const FilterControlDesc& d) { return d.kind == kControlSlider; }));
}

// The listing lines that start with text, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& listing, const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : listing) {
        // compare on a line shorter than text never returns 0, so short lines drop out. Indented
        // lines such as "  Compose(" never match a stage name like "WideBoxFilter(".
        if (line.compare(0, text.size(), text) == 0) lines.push_back(line);
    }
    return lines;
}

}  // namespace

// The catalogue's declared title and count must agree with the names the dialog actually lists.
TEST(SpecialEffectsCatalogue, ListsItsHundredAndFiftyEffectsUnderTheTableTitle) {
    EXPECT_EQ(kSpecialEffectsCatalogue.title, kSpecialEffectsTitle);
    EXPECT_EQ(kSpecialEffectsCatalogue.count, 150);
    const HeadlessFilterResult r = Probe(0);
    // ASSERT rather than EXPECT because the loop below indexes filterNames up to 149.
    ASSERT_EQ(r.filterNames.size(), 150u);
    struct Name {
        size_t index;
        const char* text;
    };
    // Indices 0, 14, 28, 99 and 149 sample both ends and the middle of the list. find allows extra
    // text around each name, and the trailing ● is part of what must match.
    for (const Name& n : {Name{0, "ｽﾎﾟｯﾄﾗｲﾄ●"}, Name{14, "ｽｷｬﾆﾝｸﾞ(Radial)●"}, Name{28, "Vortex●"},
                          Name{99, "ﾊﾟｰﾃｨｸﾙ(渦)●"}, Name{149, "水滴(雨)"}}) {
        EXPECT_NE(r.filterNames[n.index].find(n.text), std::string::npos) << n.index;
    }
}

TEST(SpecialEffectsCatalogue, AnIndexOutsideTheListDescribesAndQueuesNothing) {
    for (int32_t index : {150, 1000}) {
        // Calls ProbeFilter directly because Probe would flag the expected kNoSuchFilter status as
        // a failure; 150 is one past the last index.
        const HeadlessFilterResult r = ProbeFilter({kEffects, index, {}, std::nullopt, true});
        EXPECT_EQ(r.status, HeadlessFilterStatus::kNoSuchFilter) << index;
        // Only the list itself, still with every name.
        ASSERT_EQ(r.descriptions.size(), 1u) << index;
        EXPECT_EQ(r.descriptions[0].kind, kControlFilterList);
        EXPECT_EQ(r.filterNames.size(), 150u);
        EXPECT_TRUE(r.queueListing.empty()) << index;
    }
}

TEST(SpecialEffectsCatalogue, TwoDecimalSlidersAndTheBlendCombo) {
    // Filter 16 is the sample for the hundredths flag, the combo's list text and its default
    // entry.
    const HeadlessFilterResult magic = Probe(16);
    ASSERT_FALSE(magic.descriptions.empty());
    // [0] is the filter list; "距離" 0.10..2.00 shows 1.00.
    EXPECT_EQ(magic.descriptions[1].flags, 0x40000100u);
    EXPECT_DOUBLE_EQ(magic.descriptions[1].defaultValue, 1.0);
    EXPECT_EQ(magic.descriptions[2].flags, 0u);
    const FilterControlDesc& blend = magic.descriptions.back();
    EXPECT_EQ(blend.kind, kControlComboBox);
    // The comparison is on the pointer, so the combo must use the shared BlendModeList object
    // itself and not a copy of its text.
    EXPECT_EQ(blend.text, static_cast<const char*>(BlendModeList));
    EXPECT_DOUBLE_EQ(blend.defaultValue, 16);

    // "乗数" 4.00 of filter 21 reaches the rings as 400; 1.15 as 115, not 114.
    EXPECT_TRUE(ListingHas(Probe(21).queueListing, "ConcentricRings(100, 400, 1, 100, 0)"));
    // 1.15 has no exact double value, and 1.15 x 100 comes out just under 115, so a truncating
    // conversion would pass 114 to the rings.
    EXPECT_TRUE(ListingHas(Probe(21, {SetSlider(2, 1.15)}).queueListing, "ConcentricRings(100, 115,"));
}

TEST(SpecialEffectsCatalogue, RowsGreyFromTheCurrentValues) {
    struct Case {
        const char* name;
        int32_t index;
        std::vector<FilterOverride> overrides;
        bool point;
        std::vector<int32_t> greyed;
    };
    // Each case names the zero-based slider rows that must be greyed; every other slider row must
    // be enabled.
    const std::vector<Case> cases = {
        {"0 without a point", 0, {}, false, {}},
        {"0 with a point", 0, {}, true, {3}},
        {"2 with a point", 2, {}, true, {3}},
        {"7 with a point", 7, {}, true, {2}},
        {"16 edge detection off", 16, {}, false, {}},
        {"16 edge detection on", 16, {SetCheck(1, true)}, false, {4, 5, 6}},
        {"21 ratio 100", 21, {}, false, {4}},
        {"21 ratio 90", 21, {SetSlider(4, 90)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r =
            Probe(c.index, c.overrides, true, c.point ? std::optional(kPoint) : std::nullopt);
        // Only rows below SliderRows(r) are checked, so a greyed entry at or past the slider count
        // would never be tested.
        for (int32_t row = 0; row < SliderRows(r); ++row) {
            const bool grey = std::find(c.greyed.begin(), c.greyed.end(), row) != c.greyed.end();
            EXPECT_EQ(r.rowEnabled[row], !grey) << "row " << row;
        }
    }
}

TEST(SpecialEffectsCatalogue, SeedsAreTheRandomValueTimes113) {
    struct Case {
        int32_t index;
        int32_t slider;
        int32_t value;
        int32_t seed;
    };
    // Worked seeds: 57 x 113 = 6441, 678 x 113 = 76614, and 3 x 113 = 339 for filter 28 with
    // slider 8 at 3.
    for (const Case& c : {Case{2, 9, 57, 57 * 113}, Case{13, 16, 678, 678 * 113}, Case{28, 8, 3, 339}}) {
        // SeedBase reads what this run left in the shared engine, so the probe must come
        // immediately before the check.
        Probe(c.index, {SetSlider(c.slider, c.value)});
        EXPECT_EQ(SeedBase(RecipeEngine()), c.seed) << c.index;
    }
}

TEST(SpecialEffectsCatalogue, EveryRandomValueSeedsTheRun) {
    // The bare value in these rows, the value times 113 in all others; 50
    // passes its seeds to its noise stages instead.
    const std::vector<int32_t> bare = {77, 109, 123, 134, 142, 143};
    // Filter 50 is skipped because, per the comment above, its seeds go to its noise stages rather
    // than to the run's seed.
    for (int32_t index = 0; index < 150; ++index) {
        if (index == 50) continue;
        // First probe only finds which slider, if any, is labelled 乱数値.
        const HeadlessFilterResult described = Probe(index);
        int32_t k = 0;
        int32_t slider = 0;
        for (const FilterControlDesc& d : described.descriptions) {
            if (d.kind != kControlSlider) continue;
            // The counter starts at 0 and is raised before the name test, so k is the one-based
            // slider number that SetSlider takes; k stays 0 when no slider has that label.
            ++slider;
            // If two sliders carried the label, k would end on the later one.
            if (std::string(d.text) == "乱数値") k = slider;
        }
        if (k == 0) continue;
        Probe(index, {SetSlider(k, 7)});
        const bool isBare = std::find(bare.begin(), bare.end(), index) != bare.end();
        // With the value 7 the seed is either 7 for the listed rows or 791 for the others.
        EXPECT_EQ(SeedBase(RecipeEngine()), isBare ? 7 : 7 * 113) << index;
    }
}

TEST(SpecialEffectsCatalogue, LightsQueueTheirBranches) {
    // 7 blends through the saved line, the others through the source line.
    const std::vector<std::string> speed = Probe(7, {SetCombo(1, 3)}).queueListing;
    ASSERT_FALSE(speed.empty());
    // The two leading spaces mark a line attached to the stage above it rather than a stage of its
    // own.
    EXPECT_EQ(speed.back(), "  Compose(0x4000004, 100, 0)");
    const std::vector<std::string> recovery = Probe(8, {SetCombo(1, 3)}).queueListing;
    ASSERT_FALSE(recovery.empty());
    EXPECT_EQ(recovery.back(), "  Compose(0x40000004, 100, 0)");

    // 19 and 20: glow passes of 2 to the k for k = 3 up to "照度", limited to 64.
    struct Glow {
        int32_t index;
        int32_t slider;
        int32_t level;
        std::vector<std::string> radii;
    };
    // Worked radii for level 7: k = 3..7 gives 8, 16, 32, 64 and 128, and the cap turns the last
    // into 64, giving five lines. Level 3 gives only k = 3, so a single 8.
    for (const Glow& g : {Glow{19, 9, 7, {"8", "16", "32", "64", "64"}}, Glow{20, 4, 7, {"8", "16", "32", "64", "64"}},
                          Glow{19, 9, 3, {"8"}}, Glow{20, 4, 3, {"8"}}}) {
        SCOPED_TRACE(g.index);
        std::vector<std::string> expected;
        // Whole lines are compared, including the " writeback" mark, so a pass that lost its
        // write-back would fail.
        for (const std::string& r : g.radii) expected.push_back("WideBoxFilter(" + r + ", -100, 0, 0, 0) writeback");
        // Filters 19 and 20 keep "照度" in different slider positions (9 and 4), which is why the
        // case carries the slider number.
        EXPECT_EQ(LinesStartingWith(Probe(g.index, {SetSlider(g.slider, g.level)}).queueListing, "WideBoxFilter("),
                  expected);
    }

    // 19 with "色相" -1 has no tint step; with a hue it has one.
    EXPECT_FALSE(ListingHas(Probe(19, {SetSlider(5, -1)}).queueListing, "TintMode=12"));
    EXPECT_TRUE(ListingHas(Probe(19, {SetSlider(5, 120)}).queueListing, "TintMode=12"));

    // 25 with "大きさ" 0 queues no ray burst.
    EXPECT_EQ(Count(Probe(25, {SetSlider(1, 0)}).queueListing, "BurstRays("), 0);
    // With the default "大きさ" the burst appears exactly once, with 200 as its first argument.
    EXPECT_EQ(Count(Probe(25).queueListing, "BurstRays(200, 100, -1, 0, 25)"), 1);

    // 9 starts with the compose triple it queues first, on a LoadLine of its own.
    const std::vector<std::string> glitter = StagesOnly(Probe(9).queueListing);
    ASSERT_GE(glitter.size(), 2u);
    // rfind with position 0 only tests whether the line starts with "LoadLine()".
    EXPECT_EQ(glitter[0].rfind("LoadLine()", 0), 0u);
    EXPECT_EQ(glitter[1], "  Compose(0x20004001, 100, 16777215)");
}

TEST(SpecialEffectsCatalogue, LightsDifferBetweenPreviewAndFullSize) {
    struct Case {
        int32_t index;
        const char* full;
        const char* preview;
    };
    // A null preview string means only the absence of the full-size string in the preview is
    // checked.
    const std::vector<Case> cases = {
        {9, "ScatterShapes(-2147352570, 8388863, 50, 100,", "ScatterShapes(-2147352570, 8388863, 12, 24,"},
        {11, "AccumulateGlow(5, 12583167, 1, 10, 100, 16)", "AccumulateGlow(5, 12583167, 1, 5, 100, 16)"},
        {15, "TentBlur(4, 0, 0)", nullptr},
        {17, "MaximumFilter(4, 100)", "MaximumFilter(1, 100)"},
        {17, "TentBlur(4, 0, 0)", "TentBlur(1, 0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::vector<std::string> full = Probe(c.index, {}, true).queueListing;
        const std::vector<std::string> preview = Probe(c.index, {}, false).queueListing;
        EXPECT_TRUE(ListingHas(full, c.full)) << ListingText(full);
        // Each full-size string must be missing from the preview listing, so a size that ignored
        // the preview flag fails here.
        EXPECT_FALSE(ListingHas(preview, c.full)) << ListingText(preview);
        if (c.preview != nullptr) {
            EXPECT_TRUE(ListingHas(preview, c.preview)) << ListingText(preview);
        }
    }
}

using namespace recipe_listing;

TEST(SpecialEffectsRecipes, SwitchedOffTheyQueueNothingAndWriteNoWord) {
    // Each case expects an empty list; both 0 and negative arguments are covered for the horizon
    // light and the ray burst.
    const std::vector<Case> cases = {
        {"soft glow off", [] { RecipeSoftGlow(0, 400); }, {}},
        {"spark glow off", [] { RecipeSparkGlow(0); }, {}},
        {"zoom streaks of 0", [] { RecipeZoomBlurStreaks(0, 0); }, {}},
        {"horizon light of 0", [] { RecipeHorizonLight(0); }, {}},
        {"horizon light below 0", [] { RecipeHorizonLight(-3); }, {}},
        {"ray burst of 0", [] { RecipeRayBurst(0); }, {}},
        {"ray burst below 0", [] { RecipeRayBurst(-1); }, {}},
    };
    Check(cases);
}

TEST(SpecialEffectsRecipes, QueueTheirChains) {
    // Zoom streaks below 0 still queue, with the negative length passed through unchanged, unlike
    // the horizon light and ray burst above.
    const std::vector<Case> cases = {
        {"zoom streaks below 0 still queue",
         [] { RecipeZoomBlurStreaks(-5, 0); },
         {"LoadLine()", C(180, 100, 0), Stage("ZoomBlur", -5, -1, 1, 0), "aux 1"}},
        {"zoom streaks with the flag take the centre",
         [] { RecipeZoomBlurStreaks(4, 1); },
         {"LoadLine()", C(180, 100, 0), Stage("ZoomBlur", 4, 0, 1, 0), "aux 1"}},
        {"neon glow of 1 on the preview",
         [] { RecipeNeonLineGlow(1); },
         {Stage("MaximumFilter", 0, 100), Stage("BoxSoftenSharpen", 1, -50, 0x80000000u, 0), C(35, -400, 0),
          Stage("BoxSoftenSharpen", 1, -50, 0x80000000u, 0), Stage("WideBoxFilter", 0, -100, 0, 0, 0), C(17, 100, 0),
          Stage("WideBoxFilter", 0, -100, 0, 0, 0), C(17, 100, 0), Stage("WideBoxFilter", 0, -100, 0, 0, 0),
          C(17, 100, 0), C(147, 50, 0)}},
        {"neon glow of 3 at full size",
         [] { RecipeNeonLineGlow(3); },
         {Stage("MaximumFilter", 3, 100), Stage("BoxSoftenSharpen", 1, -50, 0x80000000u, 0), C(35, -400, 0),
          Stage("BoxSoftenSharpen", 1, -50, 0x80000000u, 0), Stage("WideBoxFilter", 6, -100, 0, 0, 0), C(17, 100, 0),
          Stage("WideBoxFilter", 12, -100, 0, 0, 0), C(17, 100, 0), Stage("WideBoxFilter", 24, -100, 0, 0, 0),
          C(17, 100, 0), C(147, 50, 0)},
         1},
        {"ray burst",
         [] { RecipeRayBurst(150); },
         {Stage("BurstRays", 150, 100, -1, 0, 25), C(40, 200, 200), C(17, 100, 0)}},
    };
    Check(cases);
}

TEST(SpecialEffectsRecipes, MagicCircleBaseByType) {
    // Types 0, 1, 4 and 7 each queue their own base; types 8 and -1 queue nothing.
    const std::vector<Case> cases = {
        {"magic circle",
         [] { RecipeMagicCircleBase(0); },
         {Stage("MagicCircle", 90), Stage("MaximumFilter", 2, 100), Stage("TentBlur", 4, 0, 0) + " ×2", "LoadLine()",
          Adjust({{"RgbXor", 255},
                  {"EdgeVectorKernel", 25},
                  {"EdgeVectorRadius", 1},
                  {"EdgeVectorAmount", 25},
                  {"ColourStyle", 38}})}},
        {"round shield",
         [] { RecipeMagicCircleBase(1); },
         {Stage("NestedShapeSubdivision", 0, 3), Stage("MaximumFilter", 2, 100), Stage("TentBlur", 2, 0, 0) + " ×2"}},
        {"round reflection",
         [] { RecipeMagicCircleBase(4); },
         {Stage("SteppedShapeBands", 0, 90, 3), C(37, -200, 200)}},
        {"hexagonal reflection",
         [] { RecipeMagicCircleBase(7); },
         {Stage("SteppedShapeBands", 3, 90, 3), C(37, -200, 200)}},
        {"type 8", [] { RecipeMagicCircleBase(8); }, {}},
        {"type -1", [] { RecipeMagicCircleBase(-1); }, {}},
    };
    Check(cases);
    // Type 5 is in this loop but not in the cases above; all three types must still set the
    // background fill.
    for (int32_t type : {8, -1, 5}) {
        RecipeEngine().ResetEngine();
        // Zeroing the fill first makes the check fail unless the recipe itself writes the colour.
        BackgroundFillColour(RecipeEngine()) = 0;
        RecipeMagicCircleBase(type);
        EXPECT_EQ(BackgroundFillColour(RecipeEngine()), Bits(0xff000000)) << type;
    }
    // Resets again so later tests do not inherit this fill colour or queued stages.
    RecipeEngine().ResetEngine();
}

TEST(SpecialEffectsCatalogue, BallsFlashesAndFlamesQueueTheirBranches) {
    // Preview sizes: what the full-size run queues and the preview does not.
    struct Sizes {
        int32_t index;
        const char* full;
        const char* preview;
    };
    // Filter 45 reaches ScatterShapes only with check box 1 on, so its probes pass the bokeh
    // override; each pair is checked in both directions.
    const std::vector<Sizes> sizes = {
        {30, "TentBlur(64, 0, 0)", "TentBlur(16, 0, 0)"},
        {34, "WideBoxFilter(32, -100, 0, 0, 0)", "WideBoxFilter(4, -100, 0, 0, 0)"},
        {43, "MaximumFilter(2, 100)", "MaximumFilter(0, 100)"},
        {43, "BoxSoftenSharpen(2, -100, -2147483648, 0)", "BoxSoftenSharpen(2, 0, -2147483648, 0)"},
        {45, "ScatterShapes(-2146828288, 16711935, 30, 45,", "ScatterShapes(-2146828288, 16711935, 15, 22,"},
        {49, "MaximumFilter(2, 100)", "MaximumFilter(1, 100)"},
    };
    for (const Sizes& c : sizes) {
        SCOPED_TRACE(c.index);
        const std::vector<FilterOverride> bokeh = {SetCheck(1, true)};
        const std::vector<std::string> full =
            Probe(c.index, c.index == 45 ? bokeh : std::vector<FilterOverride>{}).queueListing;
        const std::vector<std::string> preview =
            Probe(c.index, c.index == 45 ? bokeh : std::vector<FilterOverride>{}, false).queueListing;
        EXPECT_TRUE(ListingHas(full, c.full)) << ListingText(full);
        EXPECT_FALSE(ListingHas(full, c.preview)) << ListingText(full);
        EXPECT_TRUE(ListingHas(preview, c.preview)) << ListingText(preview);
        EXPECT_FALSE(ListingHas(preview, c.full)) << ListingText(preview);
    }

    // The zoom-blur block follows "ゆれの強さ" / 2.
    struct Shake {
        int32_t index;
        int32_t slider;
    };
    // The slider number differs per filter (5 or 4), but each one is "ゆれの強さ".
    for (const Shake& s :
         {Shake{50, 5}, Shake{51, 5}, Shake{52, 4}, Shake{53, 4}, Shake{54, 4}, Shake{58, 5}, Shake{59, 5}}) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(Count(Probe(s.index, {SetSlider(s.slider, 0)}).queueListing, "ZoomBlur("), 0);
        // Worked numbers: 1 / 2 = 0, so a shake of 1 queues no block; 2 / 2 = 1 queues one
        // ZoomBlur of length 1.
        EXPECT_EQ(Count(Probe(s.index, {SetSlider(s.slider, 1)}).queueListing, "ZoomBlur("), 0);
        EXPECT_EQ(Count(Probe(s.index, {SetSlider(s.slider, 2)}).queueListing, "ZoomBlur(1, -1, 1, 0)"), 1);
    }

    // 57 at "範囲" 0 passes 1.
    EXPECT_TRUE(ListingHas(Probe(57, {SetSlider(2, 0)}).queueListing, "SpiralStreaks(16, 1, 50,"));
    EXPECT_TRUE(ListingHas(Probe(57, {SetSlider(2, 30)}).queueListing, "SpiralStreaks(16, 30, 50,"));

    // Finishing flags and fixed opacities.
    const std::vector<std::string> aurora = Probe(46, {SetCombo(1, 2), SetSlider(9, 80)}).queueListing;
    // The opacity of aurora's last compose follows slider 9, so 80 there shows up as 80.
    EXPECT_EQ(aurora.back(), "  Compose(0x3, 80, 0)");
    const std::vector<std::string> flare = Probe(40, {SetCombo(1, 2)}).queueListing;
    // Flare and halo end at opacity 100 whatever their sliders hold.
    EXPECT_EQ(flare.back(), "  Compose(0x40000003, 100, 0)");
    const std::vector<std::string> halo = Probe(44, {SetCombo(1, 2)}).queueListing;
    EXPECT_EQ(halo.back(), "  Compose(0x40000003, 100, 0)");

    // 58 adds burst rays only above "大きさ" 0 (37's slider starts at 10).
    EXPECT_EQ(Count(Probe(58, {SetSlider(1, 0)}).queueListing, "BurstRays("), 0);
    EXPECT_EQ(Count(Probe(58, {SetSlider(1, 10)}).queueListing, "BurstRays("), 1);
    // Filter 37 at size 10 queues one burst with 40 as its first argument.
    EXPECT_EQ(Count(Probe(37, {SetSlider(1, 10)}).queueListing, "BurstRays(40, 100, -1, 0, 25)"), 1);

    // 42 tints its rays only for a hue.
    EXPECT_FALSE(ListingHas(Probe(42, {SetSlider(5, -1)}).queueListing, "Compose(0x20004003"));
    // The hue 90 reaches the compose step as the last number on that line.
    EXPECT_TRUE(ListingHas(Probe(42, {SetSlider(5, 90)}).queueListing, "Compose(0x20004003, 50, 29516850)"));
}

TEST(SpecialEffectsCatalogue, BeamsThunderAndSparksQueueTheirBranches) {
    // Rows greyed by the current values.
    struct Grey {
        const char* name;
        int32_t index;
        std::vector<FilterOverride> overrides;
        bool point;
        std::vector<int32_t> greyed;
    };
    // Filter 70 greys all five of its first slider rows until a point is given.
    const std::vector<Grey> greys = {
        {"70 without a point", 70, {}, false, {0, 1, 2, 3, 4}},
        {"70 with a point", 70, {}, true, {}},
        {"72 without a hue", 72, {SetSlider(2, -1)}, false, {2, 3}},
        {"72 with a hue", 72, {SetSlider(2, 0)}, false, {}},
        {"98 ratio 100", 98, {}, false, {3}},
        {"98 ratio 50", 98, {SetSlider(3, 50)}, false, {}},
    };
    for (const Grey& c : greys) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r =
            Probe(c.index, c.overrides, true, c.point ? std::optional(kPoint) : std::nullopt);
        for (int32_t row = 0; row < SliderRows(r); ++row) {
            const bool grey = std::find(c.greyed.begin(), c.greyed.end(), row) != c.greyed.end();
            EXPECT_EQ(r.rowEnabled[row], !grey) << "row " << row;
        }
    }

    // 70: without a point only the empty stage; with one its own blend and no finisher.
    EXPECT_EQ(Probe(70).queueListing, std::vector<std::string>{"AddEmptyStage()"});
    const std::vector<std::string> glow = Probe(70, {SetCombo(1, 0)}, true, kPoint).queueListing;
    ASSERT_FALSE(glow.empty());
    EXPECT_EQ(glow.back(), "  Compose(0x24000001, 100, 0)");
    EXPECT_TRUE(ListingHas(glow, "WideBoxFilter(8, -100, 16, 30, 16777215)"));
    // The colour is built with DecodeColourSpec(HueCode(...)) rather than written as a literal, so
    // the test follows those helpers.
    const std::vector<std::string> red = Probe(70, {SetSlider(4, 0), SetSlider(2, 60)}, true, kPoint).queueListing;
    EXPECT_TRUE(ListingHas(
        red, "WideBoxFilter(8, -100, 16, 30, " + std::to_string(DecodeColourSpec(HueCode(0, 100, 50))) + ")"))
        << ListingText(red);
    // Slider 2 at 60 shows up as the opacity of 70's own final compose.
    EXPECT_EQ(red.back(), "  Compose(0x2400000d, 60, 0)");

    // 92 blends itself, also where the finisher would queue nothing.
    const std::vector<std::string> discharge = Probe(92, {SetCombo(1, 0), SetSlider(3, 100)}).queueListing;
    EXPECT_EQ(discharge.back(), "  Compose(0x40000001, 100, 0)");

    // 95's first compose step rides on a LoadLine of its own, with the colour block after it.
    const std::vector<std::string> dust = StagesOnly(Probe(95).queueListing);
    ASSERT_GE(dust.size(), 4u);
    EXPECT_EQ(dust[0].rfind("LoadLine()", 0), 0u);
    EXPECT_EQ(dust[1], "  Compose(0x20004001, 100, 16777215)");
    // dust[2] and dust[3] are the colour block the comment above says follows the first compose.
    EXPECT_EQ(dust[2], "  Compose(0x84, 100, 0)");
    EXPECT_EQ(dust[3], "  Adjust(RedOffset=-255, GreenOffset=-255, BlueSCurve=100)");

    // 71: hue -2 only for the first three glow shapes without a hue.
    struct Hue {
        int32_t shape;
        int32_t hue;
        const char* expected;
    };
    // Shapes 0 and 2 with no hue (-1) pass -2; shapes 3 and 8 keep -1; a real hue such as 120
    // passes through unchanged.
    for (const Hue& h : {Hue{0, -1, "ColourizeGlow(100, -2, 100, 0)"}, Hue{2, -1, "ColourizeGlow(100, -2, 100, 0)"},
                         Hue{3, -1, "ColourizeGlow(100, -1, 100, 0)"}, Hue{8, -1, "ColourizeGlow(100, -1, 100, 0)"},
                         Hue{0, 120, "ColourizeGlow(100, 120, 100, 0)"}}) {
        EXPECT_TRUE(ListingHas(Probe(71, {SetCombo(2, h.shape), SetSlider(7, h.hue)}).queueListing, h.expected))
            << h.shape << " " << h.hue;
    }

    // 82: zoom length 1000 / "大きさ", at most 50.
    struct Zoom {
        int32_t size;
        const char* expected;
    };
    // Worked lengths: 1000 / 10 = 100 and 1000 / 20 = 50, both held at 50; 1000 / 30 = 33 after
    // truncation; 1000 / 200 = 5.
    for (const Zoom& z : {Zoom{10, "ZoomBlur(50, -1, 1, 0)"}, Zoom{20, "ZoomBlur(50, -1, 1, 0)"},
                          Zoom{30, "ZoomBlur(33, -1, 1, 0)"}, Zoom{200, "ZoomBlur(5, -1, 1, 0)"}}) {
        EXPECT_TRUE(ListingHas(Probe(82, {SetSlider(1, z.size)}).queueListing, z.expected)) << z.size;
    }

    // 67 and 68 streak from "ゆれの強さ" 2; 67's fan halves length and spread.
    EXPECT_EQ(Count(Probe(67, {SetSlider(7, 1)}).queueListing, "ZoomBlur("), 0);
    EXPECT_EQ(Count(Probe(67, {SetSlider(7, 2)}).queueListing, "ZoomBlur(1, -1, 1, 0)"), 1);
    EXPECT_EQ(Count(Probe(68, {SetSlider(7, 1)}).queueListing, "DirectionalBlur("), 0);
    EXPECT_EQ(Count(Probe(68, {SetSlider(7, 2)}).queueListing, "DirectionalBlur(1, 1, 100, 0, -1, 1, 1)"), 1);
    // Default fan off gives length 700 and spread 60. With the fan on and spread 45, the halves
    // are 350 and 22, since 45 / 2 truncates.
    EXPECT_TRUE(ListingHas(Probe(67).queueListing, "StreakShapes(20, 700, 0, 60, 20, 85, -2147483647)"));
    EXPECT_TRUE(ListingHas(Probe(67, {SetCheck(1, true), SetSlider(4, 45)}).queueListing,
                           "StreakShapes(20, 350, 0, 22, 20, 85, 1073741825)"));

    // 77 seeds with the bare value, the others with it times 113.
    Probe(77, {SetSlider(10, 42)});
    // The bare value 42 for 77 against 42 x 113 = 4746 for 76; each read directly follows its own
    // probe.
    EXPECT_EQ(SeedBase(RecipeEngine()), 42);
    Probe(76, {SetSlider(11, 42)});
    EXPECT_EQ(SeedBase(RecipeEngine()), 42 * 113);
}

TEST(SpecialEffectsCatalogue, GlowWithoutAPointLeavesThePictureAsItWas) {
    // The work buffer must exist before a real picture is run.
    ASSERT_NE(WorkBufferAlloc(), nullptr);
    DibPtr source(DibCreate(12, 8, 24, 0));
    ASSERT_TRUE(source);
    DibInfo info;
    DibGetInfo(source.get(), &info);
    // Values x * 19, y * 29 and x * y differ from pixel to pixel and stay within a byte: the
    // largest are 209, 203 and 77. Any pixel the filter changed would therefore show up.
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            const DibPixel p{
                static_cast<uint8_t>(x * 19), static_cast<uint8_t>(y * 29), static_cast<uint8_t>(x * y), 255, 0, 1};
            // Writes one pixel per call at (x, y).
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    HeadlessFilterRequest request;
    request.code = kEffects;
    request.index = 70;
    request.image = source.get();
    const HeadlessFilterResult r = RunFilterHeadless(request);
    ASSERT_EQ(r.status, HeadlessFilterStatus::kDone);
    ASSERT_TRUE(r.image);
    // The filter ran without a point, so its only stage is the empty one and the picture must come
    // back unchanged.
    EXPECT_TRUE(SameBlock(r.image.get(), source.get()));
}

TEST(SpecialEffectsCatalogue, ShapesWeatherAndWaterQueueTheirBranches) {
    struct Grey {
        const char* name;
        int32_t index;
        std::vector<FilterOverride> overrides;
        bool point;
        std::vector<int32_t> greyed;
    };
    const std::vector<Grey> greys = {
        {"105 ratio 100", 105, {}, false, {3}},
        {"105 ratio 50", 105, {SetSlider(3, 50)}, false, {}},
        {"122 with a random value", 122, {}, false, {1, 2, 3, 4}},
        {"122 random value 0", 122, {SetSlider(10, 0)}, false, {}},
        {"135 without a point", 135, {}, false, {}},
        {"135 with a point", 135, {}, true, {3}},
    };
    for (const Grey& c : greys) {
        SCOPED_TRACE(c.name);
        const HeadlessFilterResult r =
            Probe(c.index, c.overrides, true, c.point ? std::optional(kPoint) : std::nullopt);
        for (int32_t row = 0; row < SliderRows(r); ++row) {
            const bool grey = std::find(c.greyed.begin(), c.greyed.end(), row) != c.greyed.end();
            EXPECT_EQ(r.rowEnabled[row], !grey) << "row " << row;
        }
    }

    // 106 and 108 at "範囲" 0 pass 1; 108 then drops its rays and luminance steps.
    EXPECT_TRUE(ListingHas(Probe(106, {SetSlider(2, 0)}).queueListing, "SpiralStreaks(64, 1, 50,"));
    const std::vector<std::string> still = Probe(108, {SetSlider(2, 0)}).queueListing;
    // The 0 after 1 in 108's call, against 50 for 106, is the argument that changes when the range
    // is 0.
    EXPECT_TRUE(ListingHas(still, "SpiralStreaks(64, 1, 0,"));
    EXPECT_FALSE(ListingHas(still, "BurstRays("));
    EXPECT_FALSE(ListingHas(still, "LumaPowerCurve"));
    const std::vector<std::string> rays = Probe(108, {SetSlider(2, 10)}).queueListing;
    // Range 10 brings back both the burst and the luminance curve that range 0 removed.
    EXPECT_TRUE(ListingHas(rays, "BurstRays(80, 100, -1, 0, 25)"));
    EXPECT_TRUE(ListingHas(rays, "LumaPowerCurve=200"));

    // 109 and 123: maximum radius "太さ" - 1, halved on the preview, never below 0.
    struct Width {
        int32_t index;
        int32_t width;
        bool fullSize;
        const char* expected;
    };
    // Worked radii: full size width 5 gives 5 - 1 = 4. The preview of 5 gives 4 / 2 = 2, while
    // width 2 gives 1 / 2 = 0. For 123, a width of 4 gives 3 at full size and 1 on the preview.
    for (const Width& w : {Width{109, 1, true, "MaximumFilter(0, 100)"}, Width{109, 5, true, "MaximumFilter(4, 100)"},
                           Width{109, 5, false, "MaximumFilter(2, 100)"}, Width{109, 2, false, "MaximumFilter(0, 100)"},
                           Width{123, 1, true, "MaximumFilter(0, 100)"}, Width{123, 4, true, "MaximumFilter(3, 100)"},
                           Width{123, 4, false, "MaximumFilter(1, 100)"}}) {
        EXPECT_TRUE(ListingHas(Probe(w.index, {SetSlider(2, w.width)}, w.fullSize).queueListing, w.expected))
            << w.index << " " << w.width << " " << w.fullSize;
    }

    // 118 picks its line stage by value.
    EXPECT_TRUE(ListingHas(Probe(118, {SetCombo(2, 1)}).queueListing, "JitteredCurveWeb(20, 50)"));
    EXPECT_TRUE(ListingHas(Probe(118, {SetCombo(2, 2)}).queueListing, "JitteredPolylineWeb(10, 25)"));
    EXPECT_TRUE(ListingHas(Probe(118, {SetCombo(2, 0)}).queueListing, "JitteredLineWeb(20, 100)"));

    // 111 draws the base figure its third combo names.
    EXPECT_TRUE(ListingHas(Probe(111).queueListing, "MagicCircle(90)"));
    // The default third combo gives the magic circle; 7 gives the hexagonal stepped bands, the
    // same stage RecipeMagicCircleBase queues for type 7.
    EXPECT_TRUE(ListingHas(Probe(111, {SetCombo(3, 7)}).queueListing, "SteppedShapeBands(3, 90, 3)"));

    // 135 ends with its own step, also for blend 0.
    EXPECT_EQ(Probe(135, {SetCombo(1, 0)}).queueListing.back(), "  Compose(0x22000001, 100, 0)");

    // 139 blends, then adds its hue step only for a hue.
    const std::vector<std::string> foam = Probe(139, {SetCombo(1, 2), SetSlider(5, 70), SetSlider(2, -1)}).queueListing;
    EXPECT_TRUE(ListingHas(foam, "Compose(0x8000003, 70, 0)"));
    EXPECT_FALSE(ListingHas(foam, "Compose(0x20004003"));
    const std::vector<std::string> tinted = Probe(139, {SetSlider(2, 180)}).queueListing;
    // The hue code is computed with HueCode, so the check follows that helper rather than a fixed
    // number.
    EXPECT_EQ(tinted.back(), "  Compose(0x20004003, 100, " + std::to_string(HueCode(180, 50, 50)) + ")");

    // 109 and 142 seed with the bare value.
    Probe(109, {SetSlider(8, 67)});
    // 67 and 9 come back unmultiplied, matching the bare list in EveryRandomValueSeedsTheRun.
    EXPECT_EQ(SeedBase(RecipeEngine()), 67);
    Probe(142, {SetSlider(5, 9)});
    EXPECT_EQ(SeedBase(RecipeEngine()), 9);

    // 140 to 149 have no blend combo.
    for (int32_t index = 140; index < 150; ++index) {
        const HeadlessFilterResult r = Probe(index);
        EXPECT_EQ(std::count_if(r.descriptions.begin(), r.descriptions.end(),
                                [](const FilterControlDesc& d) { return d.kind == kControlComboBox; }),
                  0)
            << index;
    }
}

TEST(SpecialEffectsCatalogue, BulletHolesMayWriteOutsideTheSelection) {
    // The described probe alone must already set the flag in the shared engine.
    Probe(140);
    EXPECT_EQ(NoSelectionClip(RecipeEngine()), 1);

    ASSERT_NE(WorkBufferAlloc(), nullptr);
    DibPtr source(DibCreate(96, 80, 24, 0));
    ASSERT_TRUE(source);
    HeadlessFilterRequest request;
    request.code = kEffects;
    request.index = 140;
    request.image = source.get();
    // A selection smaller than the picture; the run must still return a picture of the full 96 x
    // 80 size.
    request.rect = ImageRect{30, 20, 60, 50};
    const HeadlessFilterResult r = RunFilterHeadless(request);
    ASSERT_EQ(r.status, HeadlessFilterStatus::kDone);
    ASSERT_TRUE(r.image);
    DibInfo info;
    // DibGetInfo returning 0 would leave info unset, so the size checks are guarded by this
    // ASSERT.
    ASSERT_NE(DibGetInfo(r.image.get(), &info), 0);
    EXPECT_EQ(info.width, 96);
    EXPECT_EQ(info.height, 80);
}
