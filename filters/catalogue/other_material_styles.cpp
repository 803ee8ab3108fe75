// Other filters 82 to 116: material styles. Each turns the image itself into
// a lit material, most of them through RecipeReliefMaterial; none blends the
// result with the original.

#include "engine/engine_aliases.h"
#include "filters/catalogue/other_filter_catalogue.h"
#include "filters/recipe_engine.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"

namespace {

// The smoothing or edge radius and the strength most styles take.
constexpr CatalogueRow Pair(const char* first, int32_t minimum, int32_t maximum, int32_t defaultValue,
                            const char* second, int32_t secondDefault) {
    // Builds a two-slider row: the first slider takes its label, range and default from the caller
    // with a final argument of 1, and the second is fixed to 0..100 with a final argument of 10.
    // RunMaterialStyles reads them back as S(1) and S(2).
    return {{Slider(first, minimum, maximum, defaultValue, 1), Slider(second, 0, 100, secondDefault, 10)}};
}
// The seven edge-shaping families: "輪郭の半径" 4..7 and "輪郭の強さ".
constexpr CatalogueRow EdgeFamily(int32_t defaultRadius) {
    // Only the default radius varies between callers. Rows 100 to 104 pass 4 and rows 107 to 116
    // pass 7. Rows 105 and 106 call Pair directly because their first slider has another label and
    // a 2..7 range.
    return Pair("輪郭の半径", 4, 7, defaultRadius, "輪郭の強さ", 50);
}

// Holds one row per filter, starting at index 82 (see kOtherMaterialStylesRange), so filter n sits
// at position n - 82, from 82 to 116. RunMaterialStyles reads each row's sliders as S(1), S(2), …
// in the order listed here and its check box as C1. Reordering controls therefore changes which
// value each recipe receives.
constexpr CatalogueRow kMaterialRows[] = {
    /* 82 ｽﾀｲﾙ(ﾏｰｷｭﾘｰ) */ Pair("滑らかさ", 4, 8, 6, "適用量", 50),
    /* 83 ｽﾀｲﾙ(ｼﾞｪﾙ) */ Pair("滑らかさ", 3, 7, 5, "適用量", 100),
    /* 84 ｽﾀｲﾙ(ﾓﾙﾃﾝﾒﾀﾙ) */ {{
        Slider("滑らかさ", 3, 7, 5, 1),
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Slider("反復数", 2, 8, 2, 1),
        Slider("位相", -100, 100, 0, 10),
    }},
    /* 85 ｽﾀｲﾙ(ﾒﾀﾘｯｸ) */ Pair("滑らかさ", 1, 8, 4, "反射率", 50),
    /* 86 ｽﾀｲﾙ(ｸﾞﾗｽ) */ Pair("滑らかさ", 1, 8, 4, "反射率", 50),
    /* 87 ｽﾀｲﾙ(ｸﾘｽﾀﾙ) */ Pair("滑らかさ", 1, 8, 4, "反射率", 50),
    /* 88 ｽﾀｲﾙ(ﾜｯｸｽ) */ {{
        Slider("滑らかさ", 1, 8, 4, 1),
        Slider("適用量", 0, 100, 50, 10),
        Check("輝度Yのみ適用", 0),
    }},
    /* 89 ｽﾀｲﾙ(ｴﾝﾎﾞｽ) */ Pair("滑らかさ", 1, 8, 4, "適用量", 50),
    /* 90 ｽﾀｲﾙ(ｽﾄｰﾝｴﾝﾎﾞｽ) */ {{
        Slider("半径", 1, 4, 2, 1),
        Slider("適用量", 0, 100, 50, 10),
        Check("輝度Yのみ適用", 0),
    }},
    /* 91 ｽﾀｲﾙ(ﾒﾀﾙｴﾝﾎﾞｽ) */ Pair("半径", 1, 4, 2, "適用量", 50),
    /* 92 ｽﾀｲﾙ(ｸﾞﾗｽｴﾝﾎﾞｽ) */ Pair("半径", 1, 4, 2, "適用量", 50),
    /* 93 ｽﾀｲﾙ(硝子) */ {{
        Slider("半径", 4, 64, 32, 4),
        Slider("適用量", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
    }},
    /* 94 ｽﾀｲﾙ(ﾗｯﾌﾟ) */ Pair("滑らかさ", 1, 8, 4, "ﾊｲﾗｲﾄの強さ", 80),
    /* 95 ｽﾀｲﾙ(ｷｬﾝﾄﾞﾙﾜｯｸｽ) */ Pair("滑らかさ", 4, 12, 8, "反射率", 50),
    /* 96 ｽﾀｲﾙ(ｸﾘｱｼﾞｪﾙ) */ {{
        Slider("滑らかさ", 1, 64, 16, 4),
        Slider("反射率", 0, 200, 100, 10),
    }},
    /* 97 ｽﾀｲﾙ(ｸﾘｱﾒﾀﾙ) */ {{
        Slider("滑らかさ", 1, 64, 8, 4),
        Slider("反射率", 0, 200, 100, 10),
    }},
    /* 98 ｽﾀｲﾙ(粒状ﾒﾀﾙ) */ {{
        Slider("滑らかさ", 1, 8, 4, 1),
        Slider("反射率", 0, 100, 20, 10),
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
    }},
    /* 99 ｽﾀｲﾙ(粘土) */ {{
        Slider("半径", 2, 7, 7, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Check("反転", 0),
    }},
    /* 100 ｽﾀｲﾙ(Flatface凸凹) */ EdgeFamily(4),
    /* 101 ｽﾀｲﾙ(Flatface硝子) */ EdgeFamily(4),
    /* 102 ｽﾀｲﾙ(Flatfaceｾﾙ) */ EdgeFamily(4),
    /* 103 ｽﾀｲﾙ(DoG石膏) */ EdgeFamily(4),
    /* 104 ｽﾀｲﾙ(DoGｸﾞﾗｽ) */ EdgeFamily(4),
    /* 105 ｽﾀｲﾙ(Sobelﾈｵﾝｽﾄｰﾝ) */ Pair("輪郭の太さ", 2, 7, 7, "輪郭の強さ", 50),
    /* 106 ｽﾀｲﾙ(Sobelﾈｵﾝﾒﾀﾙ) */ Pair("輪郭の太さ", 2, 7, 7, "輪郭の強さ", 50),
    /* 107 ｽﾀｲﾙ(HvPatｼﾞｪﾑ) */ EdgeFamily(7),
    /* 108 ｽﾀｲﾙ(HvPatﾊﾟｽﾀ) */ EdgeFamily(7),
    /* 109 ｽﾀｲﾙ(Patonｽﾄｰﾝ) */ EdgeFamily(7),
    /* 110 ｽﾀｲﾙ(Patonﾌﾞﾛﾌﾞ) */ EdgeFamily(7),
    /* 111 ｽﾀｲﾙ(Patonﾈｯﾄ) */ EdgeFamily(7),
    /* 112 ｽﾀｲﾙ(HvLinesﾀｲﾙ) */ EdgeFamily(7),
    /* 113 ｽﾀｲﾙ(HvLinesｷｬﾝﾃﾞｨ) */ EdgeFamily(7),
    /* 114 ｽﾀｲﾙ(HvLinesﾒｯｼｭ) */ EdgeFamily(7),
    /* 115 ｽﾀｲﾙ(Vanderbrug蝋) */ EdgeFamily(7),
    /* 116 ｽﾀｲﾙ(Vanderbrug雫) */ EdgeFamily(7),
};

// The grey speckle window pre-transform of strength w, attached to the next stage.
void AttachGreySpeckle(CFilterEngine& e, int32_t w) {
    // The three window words must be written before AttachWindowTransform consumes them. Chance
    // and grey are always 100, and only the strength comes from the caller: 10 for Vanderbrug and
    // Paton blob, 5 for clay, and 25, 0 and 5 in turn for Flatface bumps.
    e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
    e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = w;
    e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
    e.AttachWindowTransform();
}

// The DoG start both DoG styles share: two tent blurs of 2 x r and 4 x r
// differenced, banded by density and median-smoothed.
void DogBands(CFilterEngine& e, int32_t r, int32_t strength) {
    // Requests the first auxiliary image before any stage of the DoG start runs, as each style
    // here that needs it does.
    NeedAuxImage1(e) = 1;
    // The two blur radii follow the edge radius r. At the DoG rows' default of 4 they are 8 and
    // 16; at the maximum of 7 they are 14 and 28.
    e.TentBlur(2 * r, 0, 0);
    e.ComposeLine(180, 100, 0);
    e.TentBlur(4 * r, 0, 0);
    e.ComposeLine(Bits(0x1000001d), 100, 0);
    e.ComposeLine(145, 10, 0);
    // The edge-strength slider, 0..100 with default 50, is the amount of this one compose line.
    // The other steps of the DoG start are fixed.
    e.ComposeLine(Bits(0x40000089), strength, 0);
    RecipeDensityBands(4);
    e.RankFilter(2, 50);
}

// One edge pass of the HvPat styles: a blurred edge layer kept in the first
// auxiliary image, a second edge screened over it and levelled.
void HvPatPass(CFilterEngine& e, int32_t r, int32_t edge, int32_t edge2) {
    // The first edge operator works at the caller's radius r with strength edge, and the second at
    // radius 1 with edge2. For HvPat gem at defaults (r 7, strength 50), edge is 4 x 50 = 200 and
    // edge2 is 2 x 7 x 50 = 700.
    e.EdgeOperator(11, r, edge);
    e.ComposeLine(156, 100, 0);
    e.ComposeLine(180, 100, 0);
    e.ComposeLine(1, 0, 0);
    e.EdgeOperator(14, 1, edge2);
    e.ComposeLine(156, 100, 0);
    e.ComposeLine(Bits(0x1000000c), 100, 0);
    e.ComposeLine(45, 0, 224);
}

// The HvPat start: a random palette, softened, two edge passes, two wide means.
void HvPatLayers(CFilterEngine& e, int32_t r, int32_t edge, int32_t edge2) {
    // Both auxiliary images are requested before the first stage, because the two edge passes and
    // the later compose lines rely on them.
    NeedAuxImage1(e) = 1;
    NeedAuxImage2(e) = 1;
    // The palette fill takes r as its second argument, so the radius slider drives both the
    // palette fill and every blur below. The last argument is 0 here, as in HvLines candy, while
    // the Paton stone and net and the HvLines tile and mesh pass 1.
    e.RandomPaletteFill(0, r, 100, 0, 360, 0, 100, 0, 100, 0);
    e.ComposeLine(1, 5, 0);
    e.TentBlur(r, 0, 0);
    e.ComposeLine(Bits(0x8002e), 64, 192);
    // The second pass runs on a fresh tent blur of the first pass's result, so edges from the
    // first pass are softened before they are traced again.
    HvPatPass(e, r, edge, edge2);
    e.TentBlur(r, 0, 0);
    HvPatPass(e, r, edge, edge2);
    // Each wide box filter is followed by ComposeLine 17 at 100, with the widths doubling from 4
    // to 8. The lightning texture repeats the same pair with its glow widths.
    e.WideBoxFilter(4, -100, 0, 0, 0);
    e.ComposeLine(17, 100, 0);
    e.WideBoxFilter(8, -100, 0, 0, 0);
    e.ComposeLine(17, 100, 0);
    RecipeBlurredCompose(16, 100, 0);
}

// The Vanderbrug start both styles share, up to the relief.
void VanderbrugLayers(CFilterEngine& e, int32_t r, int32_t strength) {
    // Only the first auxiliary image is requested. The grey speckle at strength 10 is attached to
    // the tent blur that follows.
    NeedAuxImage1(e) = 1;
    AttachGreySpeckle(e, 10);
    e.TentBlur(r, 0, 0);
    e.ComposeLine(Bits(0x4002d), 32, 224);
    e.ComposeLine(147, -100, 0);
    // The edge strength is 4 x r x strength. At defaults (r 7, strength 50) it is 1400, at full
    // strength 2800, and at strength 0 it is 0.
    e.EdgeOperator(15, 1, 4 * r * strength);
    // Three more blur-then-edge rounds follow the first edge pass, giving four edge passes in all
    // with the same radius and strength.
    for (int32_t pass = 0; pass < 3; ++pass) {
        e.TentBlur(r, 0, 0);
        e.EdgeOperator(15, 1, 4 * r * strength);
    }
    e.ComposeLine(153, 128, 0);
    e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
    e.ComposeLine(46, 64, 192);
    e.ComposeLine(Bits(0x10000012), 100, 0);
}

// Dispatches on the filter index. Indexes outside 82..116 reach the default case and issue
// nothing. S(k) reads slider k as an integer, and C1 is the first check box, which only the wax,
// stone emboss and clay cases read.
void RunMaterialStyles(int32_t index, const FilterParams& p) {
    // Each case issues its stages on this shared engine in the order written, so reordering calls
    // within a case changes the result.
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1;
    switch (index) {
        case 82:  // ｽﾀｲﾙ(ﾏｰｷｭﾘｰ)
            // Mercury and gel (83) pass both sliders through unchanged and differ only in the
            // first relief argument, 23 versus 22.
            RecipeReliefMaterial(23, S(1), S(2), 1, 0, 0, 0);
            break;
        case 83:  // ｽﾀｲﾙ(ｼﾞｪﾙ)
            RecipeReliefMaterial(22, S(1), S(2), 1, 0, 0, 0);
            break;
        case 84:  // ｽﾀｲﾙ(ﾓﾙﾃﾝﾒﾀﾙ)
            e.TentBlur(S(1), 0, 0);
            e.SetEdgeAndStyle(0x40000e, S(1), 300, 31, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The edge strength maps S(2) from 0..100 to 100..150 through (S(2) >> 1) + 100; the
            // default 50 gives 125. S(1) is used both as the blur radius above and as the edge
            // radius here.
            e.SetEdgeAndStyle(21, S(1), (S(2) >> 1) + 100, Bits(0x20000001), 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ScatterPixels(0, -100, 0, 64);
            // The phase slider's -100..100 range becomes -150..50, so the default of 0 gives -50.
            // These four pending words must all be set before ApplyColourAdjust(0) below consumes
            // them.
            e.pendingAdjust[AdjustWord::ValueWavePhase] = S(4) - 50;
            e.pendingAdjust[AdjustWord::ValueWavePeriod] = S(3);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.pendingAdjust[AdjustWord::SaturationLate] = 25;
            e.ApplyColourAdjust(0);
            e.RankFilter(1, 50);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            break;
        case 85:  // ｽﾀｲﾙ(ﾒﾀﾘｯｸ)
            // Metallic, glass and crystal double the reflectivity slider to 0..200 (default 100)
            // and differ only in the relief style: 21, 27 or 28.
            RecipeReliefMaterial(21, S(1), 2 * S(2), 1, 0, 0, 0);
            break;
        case 86:  // ｽﾀｲﾙ(ｸﾞﾗｽ)
            RecipeReliefMaterial(27, S(1), 2 * S(2), 1, 0, 0, 0);
            break;
        case 87:  // ｽﾀｲﾙ(ｸﾘｽﾀﾙ)
            RecipeReliefMaterial(28, S(1), 2 * S(2), 1, 0, 0, 0);
            break;
        case 88:  // ｽﾀｲﾙ(ﾜｯｸｽ)
            // The amount is the product S(1) x S(2): 4 x 50 = 200 at defaults and 8 x 100 = 800 at
            // most. The check box switches the fourth argument from 8 to 167, the same pair the
            // stone emboss uses.
            RecipeReliefMaterial(7, S(1), S(1) * S(2), C1 != 0 ? 167 : 8, 0, 0, 0);
            break;
        case 89:  // ｽﾀｲﾙ(ｴﾝﾎﾞｽ)
            // Same product amount as the wax style, but the fourth argument is fixed at 18 and
            // there is no check box.
            RecipeReliefMaterial(7, S(1), S(1) * S(2), 18, 0, 0, 0);
            break;
        case 90:  // ｽﾀｲﾙ(ｽﾄｰﾝｴﾝﾎﾞｽ)
            // Both sliders are doubled: the 1..4 radius becomes 2..8, and the amount becomes
            // 0..200.
            RecipeReliefMaterial(10, 2 * S(1), 2 * S(2), C1 != 0 ? 167 : 8, 0, 0, 0);
            break;
        case 91:  // ｽﾀｲﾙ(ﾒﾀﾙｴﾝﾎﾞｽ)
            // Metal emboss runs two reliefs at radius 2 x S(1) and amount S(2) with three compose
            // lines between them. Glass emboss (92) runs the same first relief and goes straight
            // to style 27.
            RecipeReliefMaterial(7, 2 * S(1), S(2), 8, 0, 0, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(Bits(0x4000005), 50, 0);
            RecipeReliefMaterial(21, 2 * S(1), S(2), 1, 0, 0, 0);
            break;
        case 92:  // ｽﾀｲﾙ(ｸﾞﾗｽｴﾝﾎﾞｽ)
            RecipeReliefMaterial(7, 2 * S(1), S(2), 8, 0, 0, 0);
            RecipeReliefMaterial(27, 2 * S(1), S(2), 1, 0, 0, 0);
            break;
        case 93:  // ｽﾀｲﾙ(硝子)
            // "不透明度" is passed as the fifth relief argument, the only non-zero fifth argument
            // among these styles.
            RecipeReliefMaterial(18, S(1), S(2), 1, S(3), 0, 0);
            break;
        case 94:  // ｽﾀｲﾙ(ﾗｯﾌﾟ)
            e.TentBlur(S(1), 0, 0);
            // Channel mode 4 is written and attached before the edge operator, so the transform
            // applies to that next stage.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(16, S(1), 100);
            // The highlight strength, default 80, is the amount of this final compose line.
            e.ComposeLine(Bits(0x40000011), S(2), 0);
            break;
        case 95:  // ｽﾀｲﾙ(ｷｬﾝﾄﾞﾙﾜｯｸｽ)
            // Candle wax, clear gel and clear metal pass the sliders straight through. The clear
            // styles already expose a 0..200 reflectivity range, so no doubling is needed.
            RecipeReliefMaterial(34, S(1), S(2), 1, 0, 0, 0);
            break;
        case 96:  // ｽﾀｲﾙ(ｸﾘｱｼﾞｪﾙ)
            RecipeReliefMaterial(24, S(1), S(2), 1, 0, 0, 0);
            break;
        case 97:  // ｽﾀｲﾙ(ｸﾘｱﾒﾀﾙ)
            RecipeReliefMaterial(26, S(1), S(2), 1, 0, 0, 0);
            break;
        case 98:  // ｽﾀｲﾙ(粒状ﾒﾀﾙ)
            // Both auxiliary images are requested before the first relief, ahead of every stage of
            // this style.
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            RecipeReliefMaterial(10, S(1), S(2), 8, 0, 0, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The edge strength is 4 x "輪郭の強さ": 200 at the default of 50, at most 400.
            e.SetEdgeAndStyle(15, 2, 4 * S(3), 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            e.ScatterShapes(Bits(0x83020002), 0x8000ff, 3, 3, 0x1676432, 100, 0, 0x5f5e0ff);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(147, -100, 0);
            // "不透明度" is the amount of three of these four compose lines, while the middle one
            // stays fixed at 20. At opacity 0 those three lines get amount 0.
            e.ComposeLine(Bits(0x8020019), S(4), 0);
            e.ComposeLine(Bits(0x800000d), S(4), 0);
            e.ComposeLine(Bits(0x4000001), 20, 0);
            e.ComposeLine(Bits(0x100000f), S(4), 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            break;
        case 99:  // ｽﾀｲﾙ(粘土)
            // The speckle at strength 5 is attached to the box soften that follows it.
            AttachGreySpeckle(e, 5);
            // The radius slider, 2..7 with default 7, sets both the soften size and the extremum
            // filter size.
            e.BoxSoftenSharpen(S(1), -100, kAllChannels, 0);
            e.ShapedExtremumFilter(0x1000000, S(1), 100);
            // The "反転" check flips the third argument from 300 to -300. Nothing else about the
            // call changes.
            e.SetEdgeAndStyle(0x200001, 2, C1 != 0 ? -300 : 300, 27, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // Sharpness is doubled to 0..200. The channel argument here is 0 rather than
            // kAllChannels.
            e.BoxSoftenSharpen(8, 2 * S(2), 0, 0);
            e.RankFilter(1, 50);
            break;
        case 100:  // ｽﾀｲﾙ(Flatface凸凹): the soften and extremum block three times
            // The three rounds attach speckle of strength 25, 0 and 5. The round with strength 0
            // still attaches a transform, with chance and grey at 100.
            for (const int32_t w : {25, 0, 5}) {
                AttachGreySpeckle(e, w);
                e.BoxSoftenSharpen(S(1), -99, kAllChannels, 0);
                e.ShapedExtremumFilter(0x100000, S(1), 100);
            }
            // The edge strength is 8 x S(2), 400 at the default of 50. The Flatface glass case
            // below uses 16 x S(2), which is 800.
            e.EdgeOperator(6, 1, 8 * S(2));
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(15, 100, 0);
            // The closing relief uses fixed arguments, so neither slider reaches it.
            RecipeReliefMaterial(7, 2, 100, 18, 0, 0, 0);
            break;
        case 101:  // ｽﾀｲﾙ(Flatface硝子)
            // The blur radius is two more than the edge slider, so 4..7 becomes 6..9, while the
            // extremum filter keeps S(1).
            e.TentBlur(S(1) + 2, 0, 0);
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            e.EdgeOperator(6, 1, 16 * S(2));
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(45, 64, 192);
            e.SetEdgeAndStyle(9, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 102:  // ｽﾀｲﾙ(Flatfaceｾﾙ)
            NeedAuxImage1(e) = 1;
            // The palette fill size is fixed at 16 rather than taken from the radius slider,
            // unlike the HvPat, Paton and HvLines starts.
            e.RandomPaletteFill(0, 16, 100, 0, 360, 0, 100, 0, 100, 0);
            e.ComposeLine(1, 10, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            e.EdgeOperator(7, 1, 200);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ComposeLine(Bits(0x10000013), 100, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(Bits(0x1000000e), 50, 0);
            RecipeStandardBlurredCompose();
            // The amount is S(1) x S(2) / 2 in integer arithmetic: 4 x 50 / 2 = 100 at defaults,
            // and 5 x 1 / 2 = 2.
            RecipeReliefMaterial(7, S(1), S(1) * S(2) / 2, 167, 0, 0, 0);
            break;
        case 103:  // ｽﾀｲﾙ(DoG石膏)
            DogBands(e, S(1), S(2));
            // The relief radius S(1) / 2 + 1 uses integer division, so radius 4 or 5 gives 3 and
            // radius 6 or 7 gives 4.
            RecipeReliefMaterial(10, S(1) / 2 + 1, 100, 167, 0, 0, 0);
            break;
        case 104:  // ｽﾀｲﾙ(DoGｸﾞﾗｽ)
            DogBands(e, S(1), S(2));
            // After the shared bands, glass DoG adds a 16-wide blurred compose and compose lines
            // before the relief, and one more after it.
            RecipeBlurredCompose(16, 100, 0);
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(45, 32, 224);
            e.ComposeLine(147, -75, 0);
            RecipeReliefMaterial(27, S(1) / 2 + 1, 100, 1, 0, 0, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 105:  // ｽﾀｲﾙ(Sobelﾈｵﾝｽﾄｰﾝ)
            // The stone version requests the first auxiliary image and ends in relief style 10
            // with argument 8. The metal version at 106 skips the request and uses 26 with 1; the
            // steps up to the relief are otherwise identical.
            NeedAuxImage1(e) = 1;
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(5, S(1), S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, 100, 0);
            RecipeReliefMaterial(10, S(1), 100, 8, 0, 0, 0);
            break;
        case 106:  // ｽﾀｲﾙ(Sobelﾈｵﾝﾒﾀﾙ)
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(5, S(1), S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, 100, 0);
            RecipeReliefMaterial(26, S(1), 100, 1, 0, 0, 0);
            break;
        case 107:  // ｽﾀｲﾙ(HvPatｼﾞｪﾑ)
            // Gem passes edge 4 x S(2) and edge2 2 x S(1) x S(2), which are 200 and 700 at
            // defaults. Pasta at 108 halves both, to 100 and 350.
            HvPatLayers(e, S(1), 4 * S(2), 2 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, 200, 0);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(Bits(0x8000012), 100, 0);
            // Two reliefs run back to back at the same radius. With the default radius 7 that
            // radius is 7 / 2 + 1 = 4.
            RecipeReliefMaterial(7, S(1) / 2 + 1, 100, 8, 0, 0, 0);
            RecipeReliefMaterial(27, S(1) / 2 + 1, 100, 1, 0, 0, 0);
            break;
        case 108:  // ｽﾀｲﾙ(HvPatﾊﾟｽﾀ)
            HvPatLayers(e, S(1), 2 * S(2), S(1) * S(2));
            e.ComposeLine(Bits(0x8000002), 100, 0);
            // The wide soften takes the radius slider as its width, once at strength 800 before
            // the relief and once at 200 after it.
            RecipeWideSoftenOrBoost(S(1), 800, 0, 0, 0);
            e.ComposeLine(Bits(0x28000011), 75, 0);
            RecipeReliefMaterial(34, S(1), 50, 1, 0, 0, 0);
            RecipeWideSoftenOrBoost(S(1), 200, 0, 0, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 109:  // ｽﾀｲﾙ(Patonｽﾄｰﾝ)
            NeedAuxImage1(e) = 1;
            // Paton stone passes 1 as the last palette argument, where the HvPat start passes 0.
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(1, 5, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(Bits(0x4002d), 32, 255);
            // Both edge passes use 3 x S(1) x S(2): 3 x 7 x 50 = 1050 at defaults.
            e.EdgeOperator(14, 1, 3 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(14, 1, 3 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(Bits(0x1000000e), 100, 0);
            // The closing relief has a fixed radius of 2, so the radius slider only shapes the
            // layers before it.
            RecipeReliefMaterial(10, 2, 100, 167, 0, 0, 0);
            break;
        case 110:  // ｽﾀｲﾙ(Patonﾌﾞﾛﾌﾞ)
            NeedAuxImage1(e) = 1;
            AttachGreySpeckle(e, 10);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(Bits(0x4002d), 64, 192);
            e.ComposeLine(147, -100, 0);
            // Each of the three edge passes uses 4 x S(1) x S(2), 1400 at defaults, and each runs
            // on a fresh tent blur of radius S(1).
            e.EdgeOperator(14, 1, 4 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(14, 1, 4 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(14, 1, 4 * S(1) * S(2));
            e.ComposeLine(153, 1, 0);
            e.ComposeLine(46, 32, 224);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeReliefMaterial(34, S(1), 50, 1, 0, 0, 0);
            RecipeWideSoftenOrBoost(16, 100, 0, 0, 0);
            break;
        case 111:  // ｽﾀｲﾙ(Patonﾈｯﾄ)
            NeedAuxImage1(e) = 1;
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(1, 10, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(Bits(0x4002e), 32, 224);
            // Both edge passes use 6 x S(1) x S(2), which is 2100 at defaults.
            e.EdgeOperator(14, 1, 6 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(46, 0, 128);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(14, 1, 6 * S(1) * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(46, 64, 192);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeReliefMaterial(22, S(1) / 2 + 1, 50, 1, 0, 0, 0);
            break;
        case 112:  // ｽﾀｲﾙ(HvLinesﾀｲﾙ)
            NeedAuxImage1(e) = 1;
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(1, 5, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(Bits(0x4002d), 32, 255);
            // Here S(1) is the edge operator's radius and the strength is 7 x S(2) alone, 350 at
            // defaults, without the product with S(1) the Paton styles use.
            e.EdgeOperator(11, S(1), 7 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(11, S(1), 7 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(Bits(0x1000000e), 100, 0);
            RecipeReliefMaterial(7, 2, 100, 167, 0, 0, 0);
            break;
        case 113:  // ｽﾀｲﾙ(HvLinesｷｬﾝﾃﾞｨ)
            NeedAuxImage1(e) = 1;
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 0, 100, 0, 100, 0);
            e.ComposeLine(1, 5, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(Bits(0x4002d), 112, 192);
            // Candy's edge strength is 10 x S(2), 500 at defaults, with S(1) again as the radius.
            e.EdgeOperator(11, S(1), 10 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(11, S(1), 10 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 64, 192);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeReliefMaterial(22, S(1) / 2 + 1, 50, 1, 0, 0, 0);
            break;
        case 114:  // ｽﾀｲﾙ(HvLinesﾒｯｼｭ)
            NeedAuxImage1(e) = 1;
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(1, 5, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(Bits(0x4002e), 32, 224);
            // Mesh keeps the tile's 7 x S(2) strength but uses a different starting compose line
            // and ends in a relief of radius S(1) / 2 + 1 with argument 18.
            e.EdgeOperator(11, S(1), 7 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.TentBlur(S(1), 0, 0);
            e.EdgeOperator(11, S(1), 7 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(46, 64, 192);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeReliefMaterial(7, S(1) / 2 + 1, 100, 18, 0, 0, 0);
            break;
        case 115:  // ｽﾀｲﾙ(Vanderbrug蝋)
            VanderbrugLayers(e, S(1), S(2));
            // Wax ends with one extra compose line after the relief. Drop (116) ends at its
            // relief, which uses style 26.
            RecipeReliefMaterial(7, S(1) / 2 + 1, 100, 8, 0, 0, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 116:  // ｽﾀｲﾙ(Vanderbrug雫)
            VanderbrugLayers(e, S(1), S(2));
            RecipeReliefMaterial(26, S(1) / 2 + 1, 100, 1, 0, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace

// Registers the rows and the runner under first index 82, and constinit makes the registration a
// compile-time constant.
constinit const CatalogueRange kOtherMaterialStylesRange{82, kMaterialRows, RunMaterialStyles};
