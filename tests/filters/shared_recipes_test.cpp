/*
 * Checks the steps and adjust words that the shared finishers, setters and recipes queue, and each
 * relief style's chain, using tables of Case records that recipe_listing's Check compares with the
 * engine's queue or pending words. Setters are checked through Pending, since they only fill
 * pending adjust words. The permutation cases write known lighten words first, so the
 * rearrangement shows. The last test counts the shared choice lists' entries and ties every blend
 * mode and colour range to the compositing step it queues.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/filter_finishers.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "tests/filters/recipe_listing.h"

using namespace recipe_listing;

namespace {

// Bit 31, which the recipes set in BoxSoftenSharpen's mode and in some TentBlur modes.
constexpr uint32_t kAll = 0x80000000u;
// The repeat counts the stages queue themselves with: TentBlur two passes
// (one with bit 31 of its mode), CannyEdges three, LumaBucketSmooth two.
const std::string x2 = " ×2";
const std::string x3 = " ×3";
// The light level every relief stage is queued with.
constexpr int32_t kLight = 1275;

// Entries are separated by ';', so the count is the number of semicolons plus one: "a;b;c" gives
// 3, and an empty list still counts as 1.
int32_t EntryCount(const char* list) {
    int32_t count = 1;
    // The comparison gives 0 or 1, which is added straight into the count.
    for (const char* c = list; *c != '\0'; ++c) count += *c == ';';
    return count;
}

}  // namespace

// FilterBlendWithOriginal queues nothing for mode 0 at an opacity of 100 or more; otherwise it
// queues LoadLine and a compositing step whose code is the mode plus one, ORed with the flags.
// Mode 4 with 0x10000000 gives 0x10000005, and mode 0 at 60 gives C(1, 60, 0).
// FilterApplyColourRange queues nothing for 0; range n gives code 54 + n, so 16 gives 70, and a
// second argument of 1 adds bit 30, so 3 gives 0x40000000 | 57 = 0x40000039.
TEST(SharedRecipes, FinishersAndSettersQueueTheirStepsAndWords) {
    // The two setters queue no step; their cases list only the pending words they leave.
    const std::vector<Case> cases = {
        {"blend 0 at full opacity", [] { FilterBlendWithOriginal(0, 100, 0); }, {}},
        {"blend 0 above full opacity", [] { FilterBlendWithOriginal(0, 150, 0); }, {}},
        {"blend 0 at 60", [] { FilterBlendWithOriginal(0, 60, 0); }, {"LoadLine()", C(1, 60, 0)}},
        {"blend 32", [] { FilterBlendWithOriginal(32, 100, 0); }, {"LoadLine()", C(33, 100, 0)}},
        {"blend with flags", [] { FilterBlendWithOriginal(4, 80, 0x10000000); },
         {"LoadLine()", C(0x10000005, 80, 0)}},
        {"colour range 0", [] { FilterApplyColourRange(0, 1); }, {}},
        {"colour range 16", [] { FilterApplyColourRange(16, 0); }, {"LoadLine()", C(70, 100, 0)}},
        {"colour range from the source", [] { FilterApplyColourRange(3, 1); },
         {"LoadLine()", C(0x40000039, 100, 0)}},
        {"colour reduction words", [] { SetColourReductionParams(5, 80, 10, 20, 30); },
         {Pending({{"GradientMapType", 5},
                   {"GradientMapAmount", 80},
                   {"GradientMapWeight1", 10},
                   {"GradientMapWeight2", 20},
                   {"GradientMapExtra", 30}})}},
        {"tint from black through the colour to white", [] { SetTintColourHsb(200, 80, 40); },
         {Pending({{"TintColour", 0x1676400}, {"TintWord2", 0x2305028}, {"TintWord3", 0x1676464}, {"TintMode", 12}})}},
    };
    Check(cases);
}

// Each case seeds the red, green and blue lighten words with 1, 2 and 3 and reads where they land:
// 1 swaps green and blue, 2 swaps red and green, 5 swaps red and blue, 3 and 4 rotate all three,
// and 0 and 6 leave the order as it was.
TEST(SharedRecipes, PermutationsRearrangeTheToneLists) {
    // Red, green and blue lighten words 1, 2 and 3 before the permutation.
    struct Permutation {
        // p is the permutation passed in; red, green and blue are the lighten words expected after
        // it.
        int32_t p;
        uint32_t red, green, blue;
    } const permutations[] = {{1, 1, 3, 2}, {2, 2, 1, 3}, {3, 2, 3, 1}, {4, 3, 1, 2}, {5, 3, 2, 1}, {0, 1, 2, 3}, {6, 1, 2, 3}};
    std::vector<Case> cases;
    for (const Permutation& p : permutations) {
        cases.push_back({"permutation",
                         [p] {
                             // The words go straight into the engine's pending adjust array at
                             // each channel's tone offset plus the lighten index, the layout that
                             // PermuteChannelSettings rearranges.
                             int32_t* words = RecipeEngine().pendingAdjust;
                             words[AdjustWord::toneRed + AdjustWord::lighten] = 1;
                             words[AdjustWord::toneGreen + AdjustWord::lighten] = 2;
                             words[AdjustWord::toneBlue + AdjustWord::lighten] = 3;
                             // Only the pending words change; each case expects a Pending listing
                             // with no queued step.
                             PermuteChannelSettings(p.p);
                         },
                         {Pending({{"RedLighten", p.red}, {"GreenLighten", p.green}, {"BlueLighten", p.blue}})}});
    }
    Check(cases);
}

// Mode smoothing clamps its radius to 2 through 7, so 9 gives ModeFilter 7 after a soften of 4,
// and 0 gives 2 after a soften of 1. Glowing blocks of size 10 use a 5×5 tile, box widths 5 and 10
// and opacity 70 in a preview, but a 10×10 tile, widths 10 and 20 and opacity 100 on the image.
// With 0x800000 and a hue of -1 they stop after C(147, 50, 0); a hue of 120 queues a tinted ending
// instead.
TEST(SharedRecipes, RecipesQueueTheirChains) {
    // Sketch lines add C(0x10000002, 100, 0) before the image request only when their third
    // argument is 2. Quick HDR with n repeats queues n - 2 copies of C(0x4020012) between its
    // first and last repeat steps, so 2 gives none and 5 gives three; its last argument adds
    // C(120, 100, 0). The wide filter with an amount of 0 queues only WideBoxFilter with the
    // caller's values. A nonzero amount boosts, with C(136, 50, 1) for a negative radius and
    // C(136, 50, 0) for a positive one.
    const std::vector<Case> cases = {
        {"mode smoothing clamps r to 7", [] { RecipeModeSmoothing(9); },
         {Stage("BoxSoftenSharpen", 4, -99, kAll, 0), Stage("ModeFilter", 7)}},
        {"mode smoothing clamps r to 2", [] { RecipeModeSmoothing(0); },
         {Stage("BoxSoftenSharpen", 1, -99, kAll, 0), Stage("ModeFilter", 2)}},
        {"glowing blocks in a preview", [] { RecipeGlowingBlocks(0, 10, 3, -1, 1); },
         {Stage("PaintTileCell", 0, 5, 5, 100, 0, 0, 3) + " tile 5x5", Stage("WideBoxFilter", 5, -100, 0, 0, 0), C(17, 70, 0),
          Stage("WideBoxFilter", 10, -100, 0, 0, 0), C(17, 70, 0), Stage("FourCornerGradient", 0, 0, 0, 0, 100, 50, 2),
          C(0x200000B6, 100, 0), C(18, 100, 0), C(147, 100, 0), C(0x4000003, 100, 0)}},
        {"glowing blocks on the image",
         [] { RecipeGlowingBlocks(0, 10, 3, -1, 1); },
         {Stage("PaintTileCell", 0, 10, 10, 100, 0, 0, 3) + " tile 10x10", Stage("WideBoxFilter", 10, -100, 0, 0, 0),
          C(17, 100, 0), Stage("WideBoxFilter", 20, -100, 0, 0, 0), C(17, 100, 0),
          Stage("FourCornerGradient", 0, 0, 0, 0, 100, 50, 2), C(0x200000B6, 100, 0), C(18, 100, 0),
          C(147, 100, 0), C(0x4000003, 100, 0)},
         1},
        {"glowing blocks stop early without a hue", [] { RecipeGlowingBlocks(0x800000, 10, 3, -1, 1); },
         {Stage("PaintTileCell", 0x800000, 5, 5, 100, 0, 0, 3) + " tile 5x5", Stage("WideBoxFilter", 5, -100, 0, 0, 0),
          C(17, 70, 0), Stage("WideBoxFilter", 10, -100, 0, 0, 0), C(17, 70, 0), C(147, 50, 0)}},
        {"glowing blocks with a hue", [] { RecipeGlowingBlocks(0x800000, 10, 3, 120, 1); },
         {Stage("PaintTileCell", 0x800000, 5, 5, 100, 0, 0, 3) + " tile 5x5", Stage("WideBoxFilter", 5, -100, 0, 0, 0),
          C(17, 70, 0), Stage("WideBoxFilter", 10, -100, 0, 0, 0), C(17, 70, 0), C(147, -100, 0),
          C(182, 100, 0), C(0x20004012, 100, 0x1E06432), C(0x4000003, 100, 0)}},
        {"sketch lines with a final blend", [] { RecipeSketchLines(3, 80, 2); },
         {Stage("TentBlur", 3, kAll, 0), C(0x200000B4, 100, 0), Stage("TentBlur", 3, kAll, 0), C(147, 80, 0),
          C(0x2009C, 100, 0), C(0x30000093, 80, 0), C(46, 5, 255), C(0x24000019, 100, 0), C(0x10000002, 100, 0),
          "aux 1"}},
        {"sketch lines without", [] { RecipeSketchLines(3, 80, 1); },
         {Stage("TentBlur", 3, kAll, 0), C(0x200000B4, 100, 0), Stage("TentBlur", 3, kAll, 0), C(147, 80, 0),
          C(0x2009C, 100, 0), C(0x30000093, 80, 0), C(46, 5, 255), C(0x24000019, 100, 0), "aux 1"}},
        {"blurred compose", [] { RecipeBlurredCompose(5, 80, 2); },
         {Stage("WideBoxFilter", 5, -100, 0, 0, 0), C(159, 80, 2)}},
        {"standard blurred compose", [] { RecipeStandardBlurredCompose(); },
         {Stage("WideBoxFilter", 16, -100, 0, 0, 0), C(159, 100, 1)}},
        {"quick HDR with two repeats", [] { RecipeQuickHdr(8, 70, 2, 0); },
         {Stage("WideBoxFilter", 8, -100, 0, 0, 0), C(147, -100, 0), C(156, 100, 0), C(0x20012, 100, 0),
          C(0x4000012, 100, 0), C(1, 70, 0)}},
        {"quick HDR with five repeats and the extra pass", [] { RecipeQuickHdr(8, 70, 5, 1); },
         {Stage("WideBoxFilter", 8, -100, 0, 0, 0), C(147, -100, 0), C(156, 100, 0), C(0x20012, 100, 0),
          C(0x4020012, 100, 0), C(0x4020012, 100, 0), C(0x4020012, 100, 0), C(0x4000012, 100, 0),
          C(120, 100, 0), C(1, 70, 0)}},
        {"wide soften", [] { RecipeWideSoftenOrBoost(-6, 0, 1, 2, 3); }, {Stage("WideBoxFilter", 6, 0, 1, 2, 3)}},
        {"wide boost of a negative r", [] { RecipeWideSoftenOrBoost(-6, 50, 0, 0, 0); },
         {Stage("WideBoxFilter", 6, -100, 0, 0, 0), C(136, 50, 1), C(18, 100, 0)}},
        {"wide boost of a positive r", [] { RecipeWideSoftenOrBoost(6, 50, 0, 0, 0); },
         {Stage("WideBoxFilter", 6, -100, 0, 0, 0), C(136, 50, 0), C(18, 100, 0)}},
        {"multi-scale shading at r, 2r and 4r", [] { RecipeMultiScaleShading(3, 40, 60); },
         {Stage("BoxSoftenSharpen", 4, -100, kAll, 0), C(79, 0x800FF9C, 0), C(147, -100, 0), C(179, 100, 0),
          Stage("WideBoxFilter", 3, -100, 0, 0, 0), C(159, 100, 0), C(0x2020013, 40, 0), C(0x4010011, 60, 0),
          C(1, 0, 0), Stage("WideBoxFilter", 6, -100, 0, 0, 0), C(159, 100, 0), C(0x2020013, 40, 0),
          C(0x4010011, 60, 0), C(1, 0, 0), Stage("WideBoxFilter", 12, -100, 0, 0, 0), C(159, 100, 0),
          C(0x2020013, 40, 0), C(0x4000011, 60, 0)}},
        {"density bands", [] { RecipeDensityBands(4); },
         {Stage("TentBlur", 4, 0, 0) + x2, Stage("ShapedExtremumFilter", 0x400000, 4, 100), C(180, 100, 0), C(1, 0, 0),
          Stage("ShapedExtremumFilter", 0x800000, 4, 100), C(0x10000062, 100, 0), "aux 1"}},
        {"density bands without a radius", [] { RecipeDensityBands(0); },
         {Stage("ScatterPixels", 0, -90, 0, 64), Stage("XSharpenFilter", 60, 255),
          Window("WindowChannelMode", 6)}},
        {"aged colours, softened", [] { RecipeAgedColours(-3, 60, 1, 80); },
         {Stage("BoxSoftenSharpen", 3, 100, kAll, 0), C(35, 25, 0),
          // Permutation 1 gives blue's contrast word to green.
          Adjust({{"RedLighten", 10}, {"GreenContrast", static_cast<uint32_t>(-25)}, {"SaturationEarly", static_cast<uint32_t>(-40)}}),
          C(37, 0, 33), C(38, 0, -33), C(108, 60, 0x1676400), C(1, 80, 0)}},
        {"aged colours, unblurred", [] { RecipeAgedColours(0, 60, 0, 80); },
         {"LoadLine()", C(35, 25, 0),
          Adjust({{"RedLighten", 10}, {"BlueContrast", static_cast<uint32_t>(-25)}, {"SaturationEarly", static_cast<uint32_t>(-40)}}),
          C(37, 0, 33), C(38, 0, -33), C(108, 60, 0x1676400), C(1, 80, 0)}},
        {"aged colours, blurred", [] { RecipeAgedColours(2, 60, 5, 80); },
         {Stage("GaussianBlur", 200), C(35, 25, 0),
          Adjust({{"RedContrast", static_cast<uint32_t>(-25)}, {"BlueLighten", 10}, {"SaturationEarly", static_cast<uint32_t>(-40)}}),
          C(37, 0, 33), C(38, 0, -33), C(108, 60, 0x1676400), C(1, 80, 0)}},
        {"RGB level split", [] { RecipeRgbLevelSplit(0x040302, 90); },
         {"LoadLine()", C(146, 66, 0), C(46, 64, 192), C(182, 100, 0),
          Adjust({{"RedPosterizeLevels", 2}, {"GreenPosterizeLevels", 3}, {"BluePosterizeLevels", 4}}),
          C(0x4000003, 100, 0), C(36, 50, 1), C(147, 25, 0), C(48, 56, 200), C(1, 90, 0)}},
        {"cloud overlay off", [] { RecipeCloudOverlay(0, 40); }, {}},
        {"cloud overlay at full strength", [] { RecipeCloudOverlay(1, 100); },
         {Stage("ColourCloudNoise", 0x80000003u, 0, 100, 0x1676432, 0, 0, 0), C(18, 100, 0)}},
        {"cloud overlay weakened", [] { RecipeCloudOverlay(1, 40); },
         {Stage("ColourCloudNoise", 0x80000003u, 0, 100, 0x1676432, 0, 0, 0), C(18, 100, 0), C(147, -60, 0)}},
        {"watercolour wash", [] { RecipeWatercolourWash(70, 0, 4); },
         {Stage("ValueNoise", 4, 0, 0), C(179, 100, 0), C(0x20020025, -100, 0), C(0x2000002D, 16, 255),
          C(35, 200, 0), C(0x4000047, 100, 0), C(1, 70, 0)}},
        {"watercolour wash softened", [] { RecipeWatercolourWash(70, 3, 4); },
         {Stage("ValueNoise", 4, 0, 0), C(179, 100, 0), C(0x20020025, -100, 0), C(0x2000002D, 16, 255),
          C(35, 200, 0), C(0x4000047, 100, 0), C(1, 70, 0), Stage("BoxSoftenSharpen", 2, -100, kAll, 0),
          C(79, 0x20000018, 0)}},
        // ToneDither is CannyEdges under its catalogue name; the queue shows the stage.
        {"threshold edges repeat a zero high half", [] { RecipeThresholdEdges(2, 48, 50, 2); },
         {Stage("TentBlur", 2, 0, 0) + x2, Stage("CannyEdges/ToneDither", 48, 48) + x3, C(0x60020099, 50, 0), C(0x400000F, 100, 0),
          Stage("BoxSoftenSharpen", 1, -75, kAll, 0), C(37, -400, 200)}},
        {"threshold edges darkened once", [] { RecipeThresholdEdges(0, 0xC80040, 0, 1); },
         {Stage("CannyEdges/ToneDither", 64, 200) + x3, Stage("BoxSoftenSharpen", 1, -75, kAll, 0), C(37, -100, 200)}},
        {"threshold edges plain", [] { RecipeThresholdEdges(0, 0xC80040, 0, 0); }, {Stage("CannyEdges/ToneDither", 64, 200) + x3}},
        // VarianceFilter is LeastVarianceBlockFilter under its catalogue name.
        {"colouring-book lines", [] { RecipeColouringBookLines(1, 2, 70, 4); },
         {Stage("GridCellWarp", 3, 1, 32, 4, 0), Stage("BoxSoftenSharpen", 3, -100, kAll, 0),
          Stage("LeastVarianceBlockFilter/VarianceFilter", 3), Stage("EdgeOperator", 5, 1, 2), C(147, 70, 0), C(36, 200, 0)}},
    };
    // Aged colours soften for a negative first argument (-3 gives BoxSoftenSharpen 3 at 100), load
    // the line for 0 and blur for a positive one (2 gives GaussianBlur 200). Their third argument
    // permutes the tone words, so 5 trades red's and blue's. RGB level split reads levels from the
    // low byte up, so 0x040302 gives red 2, green 3 and blue 4. Cloud overlay below 100 adds
    // C(147, strength - 100), so 40 gives -60. Threshold edges take CannyEdges' values from the
    // low and high halves, so 0xC80040 gives 64 and 200, and a zero high half repeats the low.
    Check(cases);
}

// Each case names a style and its arguments through relief, and the helpers below build the chain
// pieces that many styles share. Style 0 queues nothing, and styles past 35 only ask for the two
// images. Many others start with LoadLine and the keep step, then blur, then light, displace or
// shade. They end with a compositing step that carries p3's 0x20000, followed by the two image
// requests.
TEST(SharedRecipes, ReliefMaterialStyles) {
    // Unless a case says otherwise: p1 4, p2 10, p3 0x20000 (a flag the
    // caller ORs into the final compositing), p4 80, p5 0, p6 0.
    const auto relief = [](int32_t style, int32_t p1 = 4, int32_t p2 = 10, int32_t p3 = 0x20000, int32_t p4 = 80,
                           int32_t p5 = 0, int32_t p6 = 0) {
        // Copies every argument into the returned call, so each case runs its own style and values
        // when Check invokes it later.
        return [=] { RecipeReliefMaterial(style, p1, p2, p3, p4, p5, p6); };
    };
    const std::string aux1 = "aux 1";
    const std::string aux2 = "aux 2";
    // The step that follows LoadLine in the lit, softened and displaced chains.
    const std::string keep = C(181, 100, 0);
    const std::string w5 = Window("WindowChannelMode", 5);
    const std::string w6 = Window("WindowChannelMode", 6);
    // The noise draws by itself, so the engine puts the compose step after it
    // on a LoadLine; a window transform shows on every pass of its stage.
    const std::string noise = Stage("ColourCloudNoise", 0x80000003u, 0, 100, 0x1676432, 0, 7600, 0);
    // TentBlur queues its offset (angle 135, distance 5) as the pixel step
    // dx -3, dy -3 packed dy << 16 | dx.
    const std::string tiltedBlur = Stage("TentBlur", 4, 1, 0xFFFDFFFDu) + x2;
    const std::string blurT = Stage("TentBlur", 4, 3, 0) + x2;
    // The tail of styles 8 and 10: a soften, C(79, 0x20000190, 0) and four compositing steps,
    // queued after the relief.
    const std::vector<std::string> softenedEnd = {Stage("BoxSoftenSharpen", 2, -100, kAll, 0), C(79, 0x20000190, 0),
                                                  C(182, 100, 0), C(149, 100, 0), C(0x4000005, 100, 0),
                                                  C(0x8100001, 100, 0)};
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The lit chain with the relief at the given angle; style 3 passes its own blur, since a
    // negative p1 sets bit 30 in the TentBlur mode (0x40000003).
    const auto lit = [&](int32_t angle, const std::string& blur = Stage("TentBlur", 4, 3, 0) + x2) {
        return std::vector<std::string>{"LoadLine()", keep, blur, w5, w5,
                                        Stage("DirectionalRelief", 0, 1, 20, angle, kLight), C(0x8120000, 100, 0),
                                        aux1, aux2};
    };
    // Like lit, but with C(187, 1, 100) before the relief and softenedEnd after it, ahead of the
    // image requests.
    const auto softened = [&](int32_t angle) {
        return join(join({"LoadLine()", keep, blurT, w5, w5, C(187, 1, 100),
                          Stage("DirectionalRelief", 0, 1, 20, angle, kLight), C(0x8120000, 100, 0)},
                         softenedEnd),
                    {aux1, aux2});
    };
    // The displacement chain with the given GradientDisplaceStage flags, then the style's own tail
    // and the image requests.
    const auto displaced = [&](uint32_t flags, std::vector<std::string> tail) {
        return join(join({"LoadLine()", keep, blurT, w5, w5, Stage("GradientDisplaceStage", 10, flags)}, tail),
                    {aux1, aux2});
    };
    // Styles 24 to 26 share this start and differ only after it.
    const std::vector<std::string> noiseStart24 = {noise, "LoadLine()", keep, blurT, w5, w5,
                                                   Stage("GradientDisplaceStage", 12, 0xB0000000u), C(179, 100, 0),
                                                   C(0x8000001, 0, 0)};
    // Styles 27 to 30 share this start, which has no window steps, and end on different
    // compositing steps; 30 with a negative p3 ends as 27 does.
    const std::vector<std::string> start27 = {noise, "LoadLine()", keep, blurT, Stage("GradientDisplaceStage", 50, 0x90000000u),
                                              C(0x8000002, 100, 0)};

    // A negative p1 or p5 picks other paths: style 3 at p5 -1 lights from 135, and style 19 at p1
    // -70 blurs at 70 but boosts at 64. Style 20's rank and displacement follow p1: 20 gives
    // RankFilter 5 and displacement 250, and 3 gives 1 and 37. Style 22 clamps p2 from 150 to 100.
    // Style 17 adds a TentBlur of p5 and another compositing step when p5 and p6 are set.
    const std::vector<Case> cases = {
        {"0 does nothing", relief(0), {}},
        {"above 35 only asks for the images", relief(36), {aux1, aux2}},
        {"1", relief(1),
         {Stage("DirectionalRelief", 2, 4, 10, 135, kLight), w6, C(0x120000, 100, 0)}},
        {"2 asks for no image", relief(2),
         {Stage("DirectionalRelief", 2, 4, 10, 315, kLight), w6, C(0x120000, 100, 0)}},
        {"3 at angle p5", relief(3, 4, 10, 0x20000, 80, 90), lit(90)},
        {"3 with a negative p1 and p5", relief(3, -4, 10, 0x20000, 80, -1),
         lit(135, Stage("TentBlur", 4, 0x40000003u, 0) + x2)},
        {"3 at p5 0", relief(3), lit(0)},
        {"4", relief(4),
         {"LoadLine()", keep, blurT, w5, w5, Stage("DirectionalRelief", 0, 1, 20, 0, kLight), C(0x8020000, 100, 0),
          C(0x900050, 100, 0), aux1, aux2}},
        {"5", relief(5), lit(135)},
        {"6", relief(6), lit(180)},
        {"7", relief(7), lit(315)},
        {"8", relief(8), softened(135)},
        {"9", relief(9), lit(180)},
        {"10", relief(10), softened(315)},
        {"11", relief(11),
         {"LoadLine()", keep, Stage("TentBlur", 4, 1, 0) + x2, Stage("AlphaShadowGlow", 10, 0, 135, 0x1680000, 1, 2),
          aux1, aux2}},
        {"12 with a negative p1", relief(12, -4),
         {"LoadLine()", keep, Stage("TentBlur", 4, 1, 0) + x2, Stage("AlphaShadowGlow", 10, 0, 135, 0x1680000, 0, 2),
          aux1, aux2}},
        {"13", relief(13),
         {"LoadLine()", keep, tiltedBlur, Stage("AlphaShadowGlow", 10, 0, -1, 0x1680000, 1, 2),
          aux1, aux2}},
        {"14", relief(14),
         {"LoadLine()", keep, tiltedBlur, Stage("AlphaShadowGlow", 10, 0, -1, 0x1680000, 0, 2),
          aux1, aux2}},
        {"15 plain", relief(15), displaced(0x10000000u, {C(0x28020000, 80, 0)})},
        {"16 with p5 and p6 1", relief(16, 4, 10, 0x20000, 80, 3, 1),
         displaced(0x90000000u, {Stage("TentBlur", 3, 2, 0) + x2, C(182, 100, 0), C(45, 32, 224), C(0x28020000, 80, 0),
                                 C(0x4100001, 100, 0)})},
        {"16 with p6 2", relief(16, 4, -10, 0x20000, 80, 0, 2),
         displaced(0x90000000u, {C(182, 100, 0), C(45, 64, 192), C(0x28020000, 80, 0), C(0x4100001, 100, 0)})},
        {"17 plain", relief(17),
         {noise, "LoadLine()", keep, blurT, w5, w5, Stage("GradientDisplaceStage", 10, 0xB0000000u), C(0x8120000, 80, 0), aux1, aux2}},
        {"17 with p5 and p6", relief(17, 4, 10, 0x20000, 80, 2, 1),
         {noise, "LoadLine()", keep, blurT, w5, w5, Stage("GradientDisplaceStage", 10, 0xB0000000u), Stage("TentBlur", 2, 0, 0) + x2,
          C(0x8020000, 80, 0), C(0x810000C, 100, 0), aux1, aux2}},
        {"18", relief(18),
         {"LoadLine()", keep, Stage("TentBlur", 4, 2, 0) + x2, C(180, 100, 0), C(0x8000001, 0, 0),
          Stage("GradientDisplaceStage", 10, 0x80000000u), Stage("WideBoxFilter", 4, -100, 0, 0, 0), C(136, 200, 0),
          C(18, 100, 0), C(0x8020000, 80, 0), C(0x100001, 100, 0), aux1, aux2}},
        {"19 with a large negative p1 boosts at 64", relief(19, -70),
         {"LoadLine()", keep, Stage("TentBlur", 70, 0x40000002u, 0) + x2, C(180, 100, 0), C(0x2000001, 0, 0),
          Stage("GradientDisplaceStage", 10, 0x80000000u), Stage("WideBoxFilter", 64, -100, 0, 0, 0), C(136, 200, 0),
          C(18, 100, 0), C(0x8020000, 80, 0), C(0x100001, 100, 0), aux1, aux2}},
        {"20", relief(20, 20),
         {Stage("RankFilter", 5, 50), keep, Stage("BoxSoftenSharpen", 8, -100, kAll, 0), C(79, 0x10000190, 0),
          C(2, 100, 0), noise, Stage("TentBlur", 20, 0, 0) + x2, C(158, 2, 1), Stage("TentBlur", 20, 0, 0) + x2,
          Stage("GradientDisplaceStage", 250, 0xA0000000u), C(22, 100, 0), C(0x8000012, 100, 0),
          Stage("DirectionalRelief", 2, 1, 10, 135, kLight), w6, C(135, 50, 75), C(0x8020000, 100, 0), aux1, aux2}},
        {"20 with a small p1", relief(20, 3),
         {Stage("RankFilter", 1, 50), keep, Stage("BoxSoftenSharpen", 8, -100, kAll, 0), C(79, 0x10000190, 0),
          C(2, 100, 0), noise, Stage("TentBlur", 3, 0, 0) + x2, C(158, 2, 1), Stage("TentBlur", 3, 0, 0) + x2,
          Stage("GradientDisplaceStage", 37, 0xA0000000u), C(22, 100, 0), C(0x8000012, 100, 0),
          Stage("DirectionalRelief", 2, 1, 10, 135, kLight), w6, C(135, 50, 75), C(0x8020000, 100, 0), aux1, aux2}},
        {"21 with a negative p1", relief(21, -4),
         {noise, "LoadLine()", keep, Stage("TentBlur", 5, 0x40000000, 0) + x2, C(158, 7, 1), Stage("TentBlur", 5, 0x40000000, 0) + x2,
          Stage("GradientDisplaceStage", 6, 0xA0000000u), C(22, 100, 0), C(0x8100012, 100, 0), aux1, aux2}},
        {"22 clamps p2 to 100", relief(22, 4, 150),
         {Stage("RankFilter", 3, 50), Adjust({{"ColourStyle", 30}, {"ColourStyleP1", 8}, {"ColourStyleP2", 200}}),
          keep, C(1, 0, 0), Stage("TentBlur", 5, 0, 0) + x2, "LoadLine()",
          Adjust({{"EdgeVectorKernel", 0x40000E}, {"EdgeVectorRadius", 5}, {"EdgeVectorAmount", 300}, {"ColourStyle", 1}}),
          Stage("BoxSoftenSharpen", 5, 400, 800, 0), Adjust({{"SaturationLate", 25}}),
          Stage("LumaBucketSmooth", 6, 16, 0) + x2, C(0x8000001, 100, 0), aux1, aux2}},
        {"23", relief(23, -4),
         {Stage("TentBlur", 4, kAll, 0), C(0x200000B5, 100, 0), Stage("TentBlur", 4, kAll, 0),
          Adjust({{"RgbSolarize", static_cast<uint32_t>(-128)}}), "LoadLine()",
          Adjust({{"EdgeVectorKernel", 1},
                  {"EdgeVectorRadius", 2},
                  {"EdgeVectorAmount", 160},
                  {"ColourStyle", 41},
                  {"ColourStyleP1", 0x1676464},
                  {"ColourStyleP2", 0x1676464}}),
          C(0x8100002, 100, 0), aux1, aux2}},
        {"24", relief(24),
         join(noiseStart24, {Stage("WideBoxFilter", 4, -75, 0, 0, 0), C(0x22020013, 100, 0), C(0x400000C, 100, 0),
                             C(0x8100001, 100, 0), aux1, aux2})},
        {"25", relief(25),
         join(noiseStart24, {Stage("WideBoxFilter", 4, -75, 0, 0, 0), C(0x22020013, 100, 0), C(0x400000C, 100, 0),
                             C(0x8120000, 80, 0), aux1, aux2})},
        {"26", relief(26),
         join(noiseStart24, {Stage("TentBlur", 4, 0, 0) + x2, C(0x22000016, 100, 0), C(0x8120000, 100, 0), aux1, aux2})},
        {"27", relief(27), join(start27, {C(0x8100015, 100, 0), aux1, aux2})},
        {"28", relief(28), join(start27, {C(0x8100001, 100, 0), aux1, aux2})},
        {"29", relief(29), join(start27, {C(0x8100001, 50, 0), aux1, aux2})},
        {"30 with p3 >= 0", relief(30), join(start27, {C(0x8120000, 80, 0), aux1, aux2})},
        {"30 with p3 < 0 is 27", relief(30, 4, 10, static_cast<int32_t>(0x80000000u)),
         join(start27, {C(0x8100015, 100, 0), aux1, aux2})},
        {"31", relief(31),
         {Stage("ColourCloudNoise", 0x80000003u, 0, 100, 0x1676432, 0, 10080, 1), "LoadLine()", keep, blurT, w5, w5,
          Stage("GradientDisplaceStage", 50, 0x90000000u), C(0x8120000, 100, 0), aux1, aux2}},
        {"32", relief(32),
         {Stage("MinVarianceSmooth", 1), "LoadLine()",
          Adjust({{"EdgeVectorKernel", 0x320015}, {"EdgeVectorRadius", 4}, {"EdgeVectorAmount", 110}, {"ColourStyle", 27}}),
          Stage("LumaBucketSmooth", 4, 4, 0) + x2, Stage("ScatterPixels", 0, 100, 0, 64)}},
        {"33", relief(33),
         {Stage("RankFilter", 2, 50), "LoadLine()",
          Adjust({{"LumaShadowCurve", static_cast<uint32_t>(-200)},
                  {"EdgeVectorKernel", 0x20000F},
                  {"EdgeVectorRadius", 2},
                  {"EdgeVectorAmount", 50},
                  {"ColourStyle", 1}}),
          "LoadLine()",
          Adjust({{"EdgeVectorKernel", 0x100015}, {"EdgeVectorRadius", 8}, {"EdgeVectorAmount", 105}, {"ColourStyle", 27}}),
          Stage("TentBlur", 4, 0, 0) + x2, Stage("WideBoxFilter", 32, -100, 0, 0, 0), C(79, 0xFF140064, 0), C(2, 100, 0),
          Stage("ScatterPixels", 0, 200, 0, 64)}},
        {"34", relief(34),
         {Stage("TentBlur", 4, 0, 0) + x2, "LoadLine()",
          Adjust({{"EdgeVectorKernel", 0xFFF0000F}, {"EdgeVectorRadius", 1}, {"EdgeVectorAmount", 80}, {"ColourStyle", 38}}),
          C(12, 50, 0)}},
        {"35", relief(35),
         {"LoadLine()", keep, blurT, w5, w5, Stage("DirectionalRelief", 0, 1, 20, 315, kLight), C(0x8120000, 80, 0), aux1, aux2}},
    };
    Check(cases);
}

TEST(SharedRecipes, SharedListsHaveTheirEntriesAndOperations) {
    // The loops below take their ranges from these counts, so the counts also fix how many mapping
    // cases run.
    EXPECT_EQ(EntryCount(BlendModeList), 33);
    EXPECT_EQ(EntryCount(ColourRangeList), 17);
    EXPECT_EQ(EntryCount(PaletteList), 24);
    EXPECT_EQ(EntryCount(MaterialTextureList), 12);
    EXPECT_EQ(EntryCount(NeighbourShapeList), 9);

    std::vector<Case> cases;
    // Entry 0 is left out, since mode 0 at full opacity queues nothing; every other entry i queues
    // C(i + 1, 100, 0), so 32 gives 33.
    for (int32_t i = 1; i < EntryCount(BlendModeList); ++i) {
        cases.push_back({"blend mode", [i] { FilterBlendWithOriginal(i, 100, 0); },
                         {"LoadLine()", C(static_cast<uint32_t>(i + 1), 100, 0)}});
    }
    // Colour range 0 queues nothing; entry i queues C(54 + i, 100, 0), and the second argument 0
    // keeps bit 30 out, so 16 gives 70.
    for (int32_t i = 1; i < EntryCount(ColourRangeList); ++i) {
        cases.push_back({"colour range", [i] { FilterApplyColourRange(i, 0); },
                         {"LoadLine()", C(static_cast<uint32_t>(54 + i), 100, 0)}});
    }
    Check(cases);
}
