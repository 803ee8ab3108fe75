#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "filters/catalogue/artistic_recipes.h"
#include "filters/filter_categories.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/filters/catalogue_probe.h"
#include "tests/filters/recipe_listing.h"
#include "tests/support/same_block.h"

namespace {

constexpr int32_t kArtistic = 6;

// The filters whose recipes queue other arguments on the preview than at
// full size: 49 paints through RecipeNoiseBrushStrokes (brush 32 or 64), 75
// blurs its splatter by 16 or 64, 81 pixelates only at full size.
bool PreviewMayDiffer(int32_t index) { return index == 49 || index == 75 || index == 81; }

class ArtisticCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
    }
    void TearDown() override {
        theFilterDialog.ResetAll();
        WorkBufferFree();
    }
};

// Colours graded over a small picture.
DibPtr Picture(int32_t width, int32_t height) {
    DibPtr block(DibCreate(width, height, 24, 0));
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13),
                             static_cast<uint8_t>((x + y) * 6), 255, 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

// What a recipe call queues on a fresh engine, at full size or on the preview.
std::vector<std::string> RecipeListing(const std::function<void()>& call, int32_t fullSize = 1) {
    CFilterEngine& e = RecipeEngine();
    e.ResetEngine();
    e.centrePoint = nullptr;
    finalRun(e) = fullSize;
    call();
    EXPECT_EQ(e.queueOverflows, 0);
    std::vector<std::string> lines = recipe_listing::Listing();
    e.ResetEngine();
    finalRun(e) = 0;
    return lines;
}

// The first and fourth arguments of every PaintBrushStrokes line, in order.
std::vector<std::pair<uint32_t, uint32_t>> StrokeWords(const std::vector<std::string>& listing) {
    std::vector<std::pair<uint32_t, uint32_t>> words;
    for (const std::string& line : listing) {
        int32_t a[4] = {};
        if (std::sscanf(line.c_str(), "PaintBrushStrokes(%d, %d, %d, %d", &a[0], &a[1], &a[2], &a[3]) == 4) {
            words.emplace_back(static_cast<uint32_t>(a[0]), static_cast<uint32_t>(a[3]));
        }
    }
    return words;
}

}  // namespace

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
    for (int32_t index = 0; index < 150; ++index) {
        if (!FilterBuilt(kArtistic, index)) continue;
        SCOPED_TRACE(index);
        const HeadlessFilterResult full = ProbeFilter({kArtistic, index, {}, {}, true});
        const HeadlessFilterResult preview = ProbeFilter({kArtistic, index, {}, {}, false});
        EXPECT_EQ(full.queue.overflows, 0);
        if (!PreviewMayDiffer(index)) {
            EXPECT_EQ(ListingText(full.queueListing), ListingText(preview.queueListing));
        }
        int32_t sliders = 0;
        for (const FilterControlDesc& d : full.descriptions) sliders += d.kind == kControlSlider ? 1 : 0;
        for (int32_t row = 0; row < sliders; ++row) EXPECT_TRUE(full.rowEnabled[row]) << "row " << row;
    }
}

TEST_F(ArtisticCatalogue, BranchesOfThePrintsAndPens) {
    struct Branch {
        const char* what;
        ProbeCase probe;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Branch> branches = {
        {"random dither of size 1 pixelates nothing", {kArtistic, 0, {SetSlider(1, 1)}, {}, true}, {}, {"Pixelate"}},
        {"random dither of size 2 shrinks and enlarges",
         {kArtistic, 0, {SetSlider(1, 2)}, {}, true},
         {"PixelateShrink(2)", "PixelateEnlarge(2, -1)"},
         {}},
        // Controls are placed by kind: the blend combo comes between the
        // sliders and the check boxes, and C2 is still "RGB".
        {"rough drawing with RGB on", {kArtistic, 3, {SetCheck(2, true)}, {}, true}, {"ColourStyleP1=-100", "Compose(0x93, 100, 0)"}, {}},
        {"pencil with RGB off", {kArtistic, 4, {SetCheck(2, false)}, {}, true}, {"Compose(0x93, -100, 0)"}, {"ColourStyleP1"}},
        {"carving across puts the size in the low half", {kArtistic, 13, {SetSlider(1, 40)}, {}, true},
         {"WideBoxFilter(65576, -100, 14, 0, 0)"}, {}},
        {"carving down puts the size in the high half", {kArtistic, 13, {SetSlider(1, 40), SetCheck(1, true)}, {}, true},
         {"WideBoxFilter(2621441, -100, 14, 0, 0)"}, {}},
        {"illustration without noise removal fills no regions", {kArtistic, 18, {SetSlider(3, 0)}, {}, true}, {}, {"RegionGrowFill"}},
        {"illustration with noise removal fills regions", {kArtistic, 18, {SetSlider(3, 5)}, {}, true},
         {"RegionGrowFill(134217983, 5)"}, {}},
        // Contrast and brightness -100 pack into 0xFF38FF38.
        {"tone words packed in halves", {kArtistic, 11, {SetSlider(3, -100), SetSlider(4, -100)}, {}, true},
         {"PowerAndSCurve=-13041864"}, {}},
        {"the blend list's first entry blends nothing", {kArtistic, 5, {SetCombo(1, 0)}, {}, true}, {}, {"Compose(0x40000001"}},
        {"a blend entry blends over the source", {kArtistic, 5, {SetCombo(1, 16)}, {}, true}, {"Compose(0x40000011, 100, 0)"}, {}},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.what);
        const HeadlessFilterResult r = ProbeFilter(b.probe);
        for (const std::string& text : b.present) EXPECT_TRUE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
        for (const std::string& text : b.absent) EXPECT_FALSE(ListingHas(r.queueListing, text)) << text << "\n" << ListingText(r.queueListing);
    }
}

// At "合成処理未指定" the painting is the output: the queue is that of any
// other entry without its last compose step, and the picture is not the source.
TEST_F(ArtisticCatalogue, NoBlendEntryLeavesThePaintingAsItIs) {
    DibPtr image = Picture(23, 17);
    for (int32_t index = 0; index <= 6; ++index) {
        SCOPED_TRACE(index);
        const HeadlessFilterResult none = ProbeFilter({kArtistic, index, {SetCombo(1, 0)}, {}, true});
        std::vector<std::string> blended = ProbeFilter({kArtistic, index, {SetCombo(1, 1)}, {}, true}).queueListing;
        ASSERT_FALSE(blended.empty());
        EXPECT_EQ(blended.back(), "  Compose(0x40000002, 100, 0)");
        blended.pop_back();
        EXPECT_EQ(ListingText(none.queueListing), ListingText(blended));
    }
    HeadlessFilterRequest request;
    request.code = kArtistic;
    request.index = 5;
    request.image = image.get();
    const HeadlessFilterResult painted = RunFilterHeadless(request);
    ASSERT_NE(painted.image, nullptr);
    EXPECT_FALSE(SameBlock(painted.image.get(), image.get()));
}

TEST(ArtisticRecipes, BranchesOfThePaintingRecipes) {
    struct Branch {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        int32_t fullSize = 1;
    };
    const std::vector<Branch> branches = {
        {"smoothed density of 1 works as 2", [] { RecipeSmoothedDensity(1); },
         {"BoxSoftenSharpen(1, -99,", "ShapedExtremumFilter(1048576, 2, 100)"}, {}},
        {"smoothed density of 9 works as 7", [] { RecipeSmoothedDensity(9); },
         {"BoxSoftenSharpen(4, -99,", "ShapedExtremumFilter(1048576, 7, 100)"}, {}},
        {"emboss strokes of 80 take the mode of 8", [] { RecipeEmbossStrokes(80, 50, 0, 0, 0); }, {"ModeFilter(8)"}, {}},
        {"emboss strokes of 4 take the mode of 1", [] { RecipeEmbossStrokes(4, 50, 0, 0, 0); }, {"ModeFilter(1)"}, {}},
        // The mode smoothing clamps its own radius to 2..7; the rank filter
        // takes m as it is.
        {"random directions of 16", [] { RecipeRandomDirectionStrokes(16, 50, 0, 0, 0); },
         {"ModeFilter(2)", "RankFilter(1, 50)"}, {}},
        {"random directions of 80", [] { RecipeRandomDirectionStrokes(80, 50, 0, 0, 0); },
         {"ModeFilter(7)", "RankFilter(8, 50)"}, {}},
        {"no seed-fill pass for 0", [] { RecipeSeedFillPasses(0, 100, 50); }, {}, {"AdaptiveRangeSmooth"}},
        {"no seed-fill pass for -1", [] { RecipeSeedFillPasses(-1, 100, 50); }, {}, {"AdaptiveRangeSmooth"}},
        {"no rank filter for 0", [] { RecipeRepeatRankFilter(0); }, {}, {"RankFilter"}},
        {"no rank filter for -1", [] { RecipeRepeatRankFilter(-1); }, {}, {"RankFilter"}},
        {"watercolour strokes at 100 mix nothing last", [] { RecipeWatercolourStrokes(12, 100, 25, 50, 0); },
         {}, {"Compose(0x10000001"}},
        {"watercolour strokes at 99 mix last", [] { RecipeWatercolourStrokes(12, 99, 25, 50, 0); },
         {"Compose(0x10000001, 99, 0)"}, {}},
        {"acrylic strokes at opacity 0 boost with 1", [] { RecipeAcrylicStrokes(32, 0, 0, 20, 0); },
         {"WideBoxFilter(32, -100, 12, 1, 0)"}, {"WideBoxFilter(32, -100, 12, 0, 0)"}},
        {"flow field 0 queues only the tail", [] { RecipeFlowField(0, 50); }, {"WideBoxFilter(3, -100, 2, 50, 0)"},
         {"MetaballField", "ScatterShapes", "RandomPaletteFill", "TentBlur", "Gradient"}},
        {"flow field 9 queues only the tail", [] { RecipeFlowField(9, 50); }, {"WideBoxFilter(3, -100, 2, 50, 0)"},
         {"MetaballField", "ScatterShapes", "RandomPaletteFill", "TentBlur", "Gradient"}},
        {"flow field -1 queues only the tail", [] { RecipeFlowField(-1, 50); }, {"WideBoxFilter(3, -100, 2, 50, 0)"},
         {"MetaballField", "ScatterShapes", "RandomPaletteFill", "TentBlur", "Gradient"}},
        {"flow field 2 scatters shapes on black", [] { RecipeFlowField(2, 50); },
         {"ScatterShapes(8388608, 16711808, 200, 50, -1, 100, 0, 99999999)"}, {}},
        {"flow field 5 fills a gradient", [] { RecipeFlowField(5, 50); },
         {"GradientShape=4, GradientRampKind=1, GradientColour1=23553024, GradientColour2=23553124, "
          "GradientRampPower=50, GradientAngle=360, GradientRepeat=1, GradientShapeValue=16, GradientAtCentre=1"},
         {}},
        {"noise brush strokes of 32 on the preview", [] { RecipeNoiseBrushStrokes(0, 100, 0); },
         {"PaintBrushStrokes(67109140, 32,"}, {}, 0},
        {"noise brush strokes of 64 at full size", [] { RecipeNoiseBrushStrokes(0, 100, 0); },
         {"PaintBrushStrokes(67109140, 64,"}, {}, 1},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.what);
        const std::vector<std::string> listing = RecipeListing(b.call, b.fullSize);
        for (const std::string& text : b.present) EXPECT_TRUE(ListingHas(listing, text)) << text << "\n" << ListingText(listing);
        for (const std::string& text : b.absent) EXPECT_FALSE(ListingHas(listing, text)) << text << "\n" << ListingText(listing);
    }
}

// The stroke engine's flag word and fourth argument of each chain.
TEST(ArtisticRecipes, StrokeChainsPassTheirFlagWords) {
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
        {"acrylic, both passes", [] { RecipeAcrylicStrokes(32, 50, 0, 20, 0); },
         {{0x4404002e, k1000}, {0x44000153, k1000}}},
        {"scratchy", [] { RecipeScratchyStrokes(32, 50, 0, 0, 0); }, {{0x4414013f, k1000}}},
        {"noise brush", [] { RecipeNoiseBrushStrokes(0, 100, 0); }, {{0x4000114, (20u << 16) | 1000}}},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrokeWords(RecipeListing(c.call)), c.words);
    }
}
