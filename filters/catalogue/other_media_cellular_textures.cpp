// Other filters 47 to 81: the second textures. Circle tiles, mural and
// Mandelbrot; twelve painting-medium textures on RecipePaperTexture, whose
// "乱数値" is the seed base itself and whose finisher always blends at 100;
// nineteen textures on the cellular field, mixed over the image by hard
// light at 100 - "不透明度"; and the sphere.

#include "engine/engine_aliases.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/catalogue/other_filter_catalogue.h"
#include "filters/catalogue/other_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// A 0..100 slider with the caller's default and a final argument of 10, used for opacity, seed and
// other percentage controls.
constexpr CatalogueControl Percent(const char* label, int32_t defaultValue) {
    return Slider(label, 0, 100, defaultValue, 10);
}

// The painting-medium textures 50 to 61: all alike but the palette default.
constexpr CatalogueRow PaintingMedium(int32_t palette) {
    // Each row holds six sliders read as S(1) to S(6), the "CMYｶﾗｰ" check read as C1 (on by
    // default), and two combos. The first combo is the blend mode K1, and the second is the
    // palette K2 passed to PaletteFinish.
    return {{Slider("分割数", 1, 5, 3, 1), Slider("色相", -1, 360, -1, 30), Slider("彩度", -100, 100, 0, 10),
             Slider("明度", -100, 100, 0, 10), Percent("不透明度", 100), Slider("乱数値", 0, 10000, 7104, 100),
             Check("CMYｶﾗｰ", 1), Combo(BlendModeList, 0), Combo(PaletteList, palette)}};
}

// The cellular textures 62 to 80; check (when given) is their one check box,
// added before the three combo boxes unless checkLast says after them.
struct CellularDefaults {
    // The fields are read positionally by the brace lists in kMediaCellularRows, so inserting a
    // field before check would shift every row's values. They fill S(1) to S(5) and S(7); metric
    // and combine are the defaults of the second and third combos, read as K2 and K3.
    int32_t octaves, frequency, hue, saturation, brightness, seed, metric, combine;
    // When null, no check box is added and the row ends with the three combos.
    const char* check = nullptr;
    int32_t checkState = 0;
    // Only the plasma row sets this, placing "虹色" after the combos. The rock and crack rows place
    // "ｸﾞﾗﾝｼﾞ" before them.
    bool checkLast = false;
};
constexpr CatalogueRow Cellular(const CellularDefaults& d) {
    // The seven fixed controls fill slots 0 to 6. "不透明度" is always the sixth slider, S(6), and
    // "乱数値" the seventh, S(7).
    CatalogueRow row{{Slider("ｵｸﾀｰﾌﾞ", 1, 4, d.octaves, 1), Slider("周波数", 100, 1000, d.frequency, 100, 0x40000100),
                      Slider("色相", -1, 360, d.hue, 30), Percent("彩度", d.saturation), Percent("明度", d.brightness),
                      Percent("不透明度", 100), Percent("乱数値", d.seed)}};
    // The next free slot starts at 7, after the seven sliders. Where the check lands decides
    // whether the combos occupy slots 7..9 or 8..10.
    int32_t k = 7;
    if (d.check != nullptr && !d.checkLast) row.controls[k++] = Check(d.check, d.checkState);
    row.controls[k++] = Combo(BlendModeList, 0);
    row.controls[k++] = Combo(WorleyMetricList, d.metric);
    row.controls[k++] = Combo(WorleyCombineList, d.combine);
    // Being the last control, this needs no increment of k. With checkLast the check lands in slot
    // 10.
    if (d.check != nullptr && d.checkLast) row.controls[k] = Check(d.check, d.checkState);
    return row;
}

// Holds one row per filter from index 47 (see kOtherMediaCellularRange), so filter n sits at
// position n - 47, up to 81.
constexpr CatalogueRow kMediaCellularRows[] = {
    /* 47 ﾃｸｽﾁｬ(多円形ﾀｲﾙ) */ {{
        Slider("大きさ", 8, 64, 64, 4), Slider("色荒れ", 0, 64, 64, 4), Percent("不透明度", 100), Percent("乱数値", 50),
        Check("2値化", 0), Combo(BlendModeList, 0), Combo("ALL;扇形;管形;葉形", 0),
    }},
    /* 48 ﾃｸｽﾁｬ(壁画) */ {{
        Slider("大きさ", 32, 64, 48, 4), Percent("ｼｬﾄﾞｳ", 50), Percent("ﾉｲｽﾞの強さ", 30),
        Slider("色相", -1, 360, 30, 30), Percent("彩度", 50), Percent("明度", 50), Percent("不透明度", 100),
        Slider("乱数値", 0, 10000, 5000, 100), Combo(BlendModeList, 0),
    }},
    /* 49 ﾃｸｽﾁｬ(ﾏﾝﾃﾞﾙﾌﾞﾛ) */ {{
        Slider("距離", 0, 10, 1, 1), Slider("X軸", -100, 100, -12, 1), Slider("Y軸", -100, 100, -42, 1),
        Slider("位相", -180, 180, 0, 30), Percent("彩度の範囲", 50), Percent("明度の範囲", 50), Percent("不透明度", 100),
        Check("画像のﾄﾚｰｽ", 0), Combo(BlendModeList, 0),
    }},
    /* 50 ﾃｸｽﾁｬ(ｸﾚﾖﾝ)● */ PaintingMedium(0),
    /* 51 ﾃｸｽﾁｬ(ﾊｰﾄﾞﾊﾟｽﾃﾙ)● */ PaintingMedium(0),
    /* 52 ﾃｸｽﾁｬ(ｿﾌﾄﾊﾟｽﾃﾙ)● */ PaintingMedium(0),
    /* 53 ﾃｸｽﾁｬ(ｽﾎﾟﾝｼﾞ)● */ PaintingMedium(0),
    /* 54 ﾃｸｽﾁｬ(ｶﾞｯｼｭ)● */ PaintingMedium(6),
    /* 55 ﾃｸｽﾁｬ(ｳｪｯﾄﾌﾞﾗｼ)● */ PaintingMedium(1),
    /* 56 ﾃｸｽﾁｬ(ﾄﾞﾗｲﾌﾞﾗｼ)● */ PaintingMedium(1),
    /* 57 ﾃｸｽﾁｬ(淡彩)● */ PaintingMedium(0),
    /* 58 ﾃｸｽﾁｬ(水彩)● */ PaintingMedium(6),
    /* 59 ﾃｸｽﾁｬ(油彩)● */ PaintingMedium(7),
    /* 60 ﾃｸｽﾁｬ(ｸﾞﾗﾝｼﾞ)● */ PaintingMedium(0),
    /* 61 ﾃｸｽﾁｬ(WavyLine)● */ PaintingMedium(19),
    /* 62 ﾃｸｽﾁｬ(皮) */ Cellular({1, 500, 0, 30, 50, 50, 0, 0}),
    /* 63 ﾃｸｽﾁｬ(岩石) */ Cellular({1, 400, 30, 30, 50, 80, 0, 2, "ｸﾞﾗﾝｼﾞ", 1}),
    /* 64 ﾃｸｽﾁｬ(湿った岩) */ Cellular({2, 400, 150, 50, 50, 50, 0, 2}),
    /* 65 ﾃｸｽﾁｬ(ぬるぬる岩) */ Cellular({2, 400, 120, 30, 10, 30, 0, 6}),
    /* 66 ﾃｸｽﾁｬ(蒼白石) */ Cellular({1, 600, 210, 50, 50, 50, 0, 2}),
    /* 67 ﾃｸｽﾁｬ(小石) */ Cellular({2, 1000, 60, 30, 30, 50, 0, 0}),
    /* 68 ﾃｸｽﾁｬ(ﾌｫｲﾙ) */ Cellular({2, 200, 30, 10, 50, 50, 0, 2}),
    /* 69 ﾃｸｽﾁｬ(ｸﾘｽﾀﾙ) */ Cellular({2, 300, 210, 30, 50, 50, 0, 2}),
    /* 70 ﾃｸｽﾁｬ(ｽﾗｲﾐｰ) */ Cellular({3, 400, 120, 100, 30, 50, 0, 0}),
    /* 71 ﾃｸｽﾁｬ(ﾋﾟﾗﾐｯﾄﾞ) */ Cellular({1, 400, 30, 100, 50, 50, 2, 1}),
    /* 72 ﾃｸｽﾁｬ(ｴｲﾘｱﾝﾏｯﾌﾟ) */ Cellular({2, 200, 30, 40, 50, 50, 1, 1}),
    /* 73 ﾃｸｽﾁｬ(ｸﾗﾝﾌﾟﾙﾍﾟｰﾊﾟｰ) */ Cellular({2, 500, -1, 50, 90, 50, 0, 2}),
    /* 74 ﾃｸｽﾁｬ(ひび割れ) */ Cellular({2, 500, -1, 50, 50, 50, 0, 0, "ｸﾞﾗﾝｼﾞ", 1}),
    /* 75 ﾃｸｽﾁｬ(溶岩) */ Cellular({2, 400, -1, 10, 30, 40, 0, 2}),
    /* 76 ﾃｸｽﾁｬ(氷) */ Cellular({1, 400, 210, 100, 70, 80, 0, 2}),
    /* 77 ﾃｸｽﾁｬ(炎) */ Cellular({4, 700, 30, 50, 50, 60, 0, 3}),
    /* 78 ﾃｸｽﾁｬ(放電)● */ Cellular({2, 500, 60, 100, 50, 50, 0, 3}),
    /* 79 ﾃｸｽﾁｬ(ﾗｲﾄﾆﾝｸﾞ) */ Cellular({3, 200, 90, 100, 50, 40, 3, 6}),
    /* 80 ﾃｸｽﾁｬ(ﾌﾟﾗｽﾞﾏ)● */ Cellular({3, 800, -1, 50, 50, 54, 0, 3, "虹色", 1, true}),
    /* 81 ﾃｸｽﾁｬ(ｽﾌｨｱ)● */ {{
        Slider("密度", 1, 8, 8, 1), Percent("光量", 100), Slider("距離г", 1, 20, 10, 1), Slider("角度θ", 1, 20, 10, 1),
        Percent("背景の明るさ", 0), Percent("彩度", 50), Slider("乱数値", 0, 10000, 2900, 100), Check("透過処理", 0),
        Check("外周の二値化", 1), Combo(BlendModeList, 19), Combo("光源1;光源2", 1),
    }},
};

// PaintTileCell styles of the circle tiles, by "ALL;扇形;管形;葉形".
constexpr int32_t kCircleTileStyles[] = {48, 46, 47, 45};

// The end every painting medium shares: the palette, then saturation and value.
void PaletteFinish(CFilterEngine& e, int32_t palette, int32_t saturation, int32_t value) {
    // The palette combo index is shifted by one, so palette 0 becomes style 1. Both pending words
    // must be set before ApplyColourAdjust(0) consumes them.
    e.SetColourStyle(palette + 1, 0, 0, 0, 0);
    e.pendingAdjust[AdjustWord::SaturationLate] = saturation;
    e.pendingAdjust[AdjustWord::ValueCurve] = value;
    e.ApplyColourAdjust(0);
}

// The relief light most cellular textures end in: a wide blur of the field
// kept in auxiliary image 1, then a directional relief of a blur of r.
void CellularRelief(CFilterEngine& e, int32_t r) {
    e.ComposeLine(180, 100, 0);
    // Channel mode 5 is attached to the tent blur right after it, which is the stage that uses the
    // 0x40000003 flag word.
    e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
    e.AttachWindowTransform();
    // The blur width comes from the caller: 32 for leather, 8 for pebbles and 4 for wet rock.
    e.TentBlur(r, 0x40000003, 0);
    e.DirectionalRelief(0, 1, 200, 315, 1275);
    e.ComposeLine(Bits(0x10000008), 100, 0);
}

// Dispatches on the filter index. Indexes outside 47..81 reach the default case and issue nothing.
// Every case except the sphere ends with FilterBlendWithOriginal using blend mode K1.
void RunMediaCellular(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    // F is only tested against zero. When it is zero, several sizes below take smaller values:
    // gouache strokes of 32 instead of 64, the lightning glow base of 1 instead of 4, and the
    // sphere's polar counts divided by 4.
    const int32_t F = FullSizeRun(e);
    // int(S2' x 100): the cellular frequency in hundredths, as shown.
    const int32_t frequency = SliderScaled(p.SliderValue(2), 100);
    // The painting media's start: the paper, seeded by "乱数値" itself.
    const auto Paper = [&](int32_t strokes) {
        // The painting media seed from "乱数値" directly, 0..10000. The cellular textures instead use
        // 113 x S(7).
        SeedBase(e) = S(6);
        // The "CMYｶﾗｰ" check, the first two sliders and the seed go to the paper recipe. The
        // strokes argument is 1 for every medium except WavyLine, which passes 0.
        RecipePaperTexture(C1, S(1), S(2), S(6), strokes);
        // "不透明度" takes effect here, which is why each medium's final blend can stay at 100.
        e.ComposeLine(Bits(0x40000001), S(5), 0);
    };
    switch (index) {
        case 47:  // ﾃｸｽﾁｬ(多円形ﾀｲﾙ)
            // The seed is 113 times the 0..100 "乱数値"; the default 50 gives 5650.
            SeedBase(e) = 113 * S(4);
            // K2 indexes the four-entry style table and must stay within 0..3, matching the four
            // combo items. The "2値化" check ORs in 0x1000000. The "色荒れ" slider is multiplied by 4,
            // so 64 becomes 256.
            e.PaintTileCell(kCircleTileStyles[K2] | (C1 != 0 ? 0x1000000 : 0), S(1), S(1), 100, 0, 4 * S(2), 0);
            FilterBlendWithOriginal(K1, S(3), Bits(0x40000000));
            break;
        case 48:  // ﾃｸｽﾁｬ(壁画)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(8);
            // At the default seed of 5000 the seed base is 565000. A seed of 0 skips the cloud
            // noise entirely.
            if (S(8) != 0) e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
            e.PaintTileCell(35, S(1), S(1), 100, 0, 5, 0);
            e.SetEdgeAndStyle(19, 2, 200, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.TentBlur(8, 0, 0);
            e.ComposeLine(37, -200, 100);
            e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
            e.ComposeLine(136, 800, 0);
            e.ComposeLine(47, 0, 127);
            e.MinVarianceSmooth(1);
            e.ComposeLine(35, -100, 0);
            // The first argument falls as "ｼｬﾄﾞｳ" rises: 127 - 127 x 50 / 100 = 64 at the default,
            // 127 at 0 and 0 at 100.
            e.ComposeLine(45, 127 - 127 * S(2) / 100, 128);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 8, 10, 0);
            e.MaximumFilter(0, 100);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 32, 10, 0);
            e.SetEdgeAndStyle(5, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            RecipeErodedEdges(S(3));
            // The hue, saturation and brightness sliders S(4) to S(6) are packed together by
            // HueCode for this compose line.
            e.ComposeLine(49, 100, HueCode(S(4), S(5), S(6)));
            FilterBlendWithOriginal(K1, S(7), Bits(0x40000000));
            break;
        case 49:  // ﾃｸｽﾁｬ(ﾏﾝﾃﾞﾙﾌﾞﾛ): tracing the image greys phase and ranges
            // The row indices count the row's controls from 0, so 3 to 5 are "位相", "彩度の範囲" and
            // "明度の範囲". They are enabled only while "画像のﾄﾚｰｽ" is off.
            EnableOtherRow(3, C1 == 0);
            EnableOtherRow(4, C1 == 0);
            EnableOtherRow(5, C1 == 0);
            e.MandelbrotTexture(S(1), S(2), S(3), S(4), S(5), S(6), C1);
            FilterBlendWithOriginal(K1, S(7), Bits(0x40000000));
            break;
        case 50:  // ﾃｸｽﾁｬ(ｸﾚﾖﾝ)●
            Paper(1);
            e.EdgeStage(0x4000, 1, 100);
            // The output range word must be pending before ApplyColourAdjust(0) two lines down
            // consumes it, together with the colour key.
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4260405e, 64, 32, 1000, 4, 0, 0);
            e.BoxSoftenSharpen(4, 100, 200, 0);
            e.ComposeLine(147, 100, 0);
            e.BoxSoftenSharpen(4, 400, kAllChannels, 0);
            e.KuwaharaFilter(2);
            // The saturation 75 x S(3) / 100 - 25 maps -100..100 to -100..50, giving -25 at the
            // default 0. The value is 2 x S(4), -200..200.
            PaletteFinish(e, K2, 75 * S(3) / 100 - 25, 2 * S(4));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 51:  // ﾃｸｽﾁｬ(ﾊｰﾄﾞﾊﾟｽﾃﾙ)●
            Paper(1);
            e.ComposeLine(147, -75, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4260405e, 64, 0x4b0010, 1000, 1, 0, 0);
            e.WideBoxFilter(64, 200, 0, 0, 0);
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(147, 50, 0);
            e.KuwaharaFilter(2);
            // Hard pastel passes saturation unchanged and lifts the value by 50. Soft pastel below
            // lifts it by 100.
            PaletteFinish(e, K2, S(3), 2 * S(4) + 50);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 52:  // ﾃｸｽﾁｬ(ｿﾌﾄﾊﾟｽﾃﾙ)●
            Paper(1);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x42604053, 64, 16, 0x4b03e8, 1, 0, 0);
            e.ModeFilter(4);
            PaletteFinish(e, K2, S(3), 2 * S(4) + 100);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 53:  // ﾃｸｽﾁｬ(ｽﾎﾟﾝｼﾞ)●
            Paper(1);
            e.WideBoxFilter(32, -99, 0, 0, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x64004052, 64, Bits(0xffb50010), 200, 1, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.MinVarianceSmooth(1);
            e.ComposeLine(47, 0, 240);
            PaletteFinish(e, K2, 75 * S(3) / 100 - 25, 2 * S(4));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 54:  // ﾃｸｽﾁｬ(ｶﾞｯｼｭ)●: smaller strokes in the preview
            Paper(1);
            e.WideBoxFilter(32, -99, 0, 0, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // F picks the stroke size (64 or 32) and the stroke count argument (4 or 2). The luma
            // smoothing two stages later likewise picks 32 or 16.
            e.PaintBrushStrokes(0x44004052, F != 0 ? 64 : 32, Bits(0xffb50010), 0x1903e8, F != 0 ? 4 : 2, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            e.LumaBucketSmooth(F != 0 ? 32 : 16, 32, 0x20000000);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.RankFilter(2, 66);
            e.ComposeLine(47, 0, 240);
            PaletteFinish(e, K2, 75 * S(3) / 100 - 25, 2 * S(4));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 55:  // ﾃｸｽﾁｬ(ｳｪｯﾄﾌﾞﾗｼ)●
            Paper(1);
            RecipeWideMeanLevels(16, 800, 16, 0, 0, 0);
            RecipeModeSmoothing(4);
            e.ComposeLine(154, 6, 1);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x42000117, 64, Bits(0xff9c0010), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, 16, 0);
            e.ModeFilter(2);
            PaletteFinish(e, K2, S(3), 2 * S(4));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 56:  // ﾃｸｽﾁｬ(ﾄﾞﾗｲﾌﾞﾗｼ)●
            Paper(1);
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            // Dry brush applies the pending adjustments twice: once after the edge stage, before
            // the variance filter, and again after the colour key.
            e.ApplyColourAdjust(0);
            e.VarianceFilter(3);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44040053, 64, Bits(0xff9c0020), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, 30, 0);
            e.ModeFilter(5);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            PaletteFinish(e, K2, S(3), 2 * S(4));
            // After its palette, dry brush adds this compose line, as oil does.
            e.ComposeLine(78, 25, 50);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 57:  // ﾃｸｽﾁｬ(淡彩)●
            Paper(1);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xf00000;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004014, 64, Bits(0xff9c0010), 0x3203e8, 4, 0, 0);
            RecipeModeSmoothing(2);
            RecipeWatercolourWash(75, 100, 8);
            e.RankFilter(1, 50);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            PaletteFinish(e, K2, 75 * S(3) / 100 - 25, 2 * S(4));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 58:  // ﾃｸｽﾁｬ(水彩)●: smaller strokes in the preview
            Paper(1);
            e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004014, F != 0 ? 64 : 32, 0, 0xf03e8, 1, 0, 0);
            e.RankFilter(4, 40);
            RecipeWideMeanLevels(64, 400, 32, 0, 0, 0);
            // Watercolour's saturation 50 x S(3) / 100 - 50 spans -100..0, giving -50 at the
            // default. Its palette finish comes before the wash rather than at the end.
            PaletteFinish(e, K2, 50 * S(3) / 100 - 50, 2 * S(4));
            RecipeWatercolourWash(50, 50, 6);
            e.RankFilter(2, 25);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 59:  // ﾃｸｽﾁｬ(油彩)●
            // Oil writes out Paper's three steps inline and raises ColumnsFirst between the seed
            // and the paper texture.
            SeedBase(e) = S(6);
            ColumnsFirst(e) = 1;
            RecipePaperTexture(C1, S(1), S(2), S(6), 1);
            e.ComposeLine(Bits(0x40000001), S(5), 0);
            RecipeImpastoStrokes(32, 30, Bits(0xff9c0020), 10, 0);
            PaletteFinish(e, K2, S(3), 2 * S(4));
            e.ComposeLine(78, 25, 50);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 60:  // ﾃｸｽﾁｬ(ｸﾞﾗﾝｼﾞ)●
            Paper(1);
            e.SetEdgeAndStyle(0x200005, 3, 50, 1, 0, 0, 0, 0);
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(0x44146236, 64, 64, 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 5, 0, 0, 0);
            e.ScatterPixels(3, 400, 0, 64);
            e.SetColourStyle(8, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            e.ApplyColourAdjust(0);
            e.RankFilter(1, 50);
            e.LumaBucketSmooth(32, 16, 0x40000000);
            PaletteFinish(e, K2, S(3), 2 * S(4));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 61:  // ﾃｸｽﾁｬ(WavyLine)●: a paper without strokes
            Paper(0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44040053, 48, Bits(0xff9c0020), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 10, 0);
            RecipeWideMeanLevels(2, 6400, 32, 0, 0, 0);
            e.RankFilter(1, 50);
            // WavyLine uses watercolour's saturation mapping and lifts the value by 100.
            PaletteFinish(e, K2, 50 * S(3) / 100 - 50, 2 * S(4) + 100);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 62:  // ﾃｸｽﾁｬ(皮)
            NeedAuxImage1(e) = 1;
            // Every cellular texture seeds from 113 times the 0..100 "乱数値", so each seed step
            // moves the base by 113.
            SeedBase(e) = 113 * S(7);
            // K2 and K3 are the metric and combine combos, S(1) the octave count, and frequency
            // the scaled second slider.
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.ComposeLine(Bits(0x1000000f), 100, 0);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            CellularRelief(e, 32);
            RecipeReliefMaterial(29, -4, -100, 1, 0, 0, 0);
            // For these textures "不透明度" has already been used by the hard-light blend, so the
            // final blend stays at 100.
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 63:  // ﾃｸｽﾁｬ(岩石)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(47, 0, 64);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(180, 100, 0);
            // The second field adds one octave, so S(1) 1..4 becomes 2..5. Wet rock below adds
            // two.
            e.CellularField(K2, K3, S(1) + 1, frequency);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            // "ｸﾞﾗﾝｼﾞ" (on by default in this row) adds a relief and eroded edges.
            if (C1 == 1) {
                RecipeReliefMaterial(7, -8, 200, 18, 0, 0, 0);
                RecipeErodedEdges(50);
            }
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 64:  // ﾃｸｽﾁｬ(湿った岩)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(180, 100, 0);
            e.CellularField(K2, K3, S(1) + 2, frequency);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            // The speckle here goes through the colour adjustment and is applied at once, not
            // attached as a window transform.
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 5;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            CellularRelief(e, 4);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 65:  // ﾃｸｽﾁｬ(ぬるぬる岩)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.ComposeLine(Bits(0x1000000f), 100, 0);
            e.ComposeLine(47, 128, 192);
            e.ComposeLine(45, 128, 192);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            RecipeReliefMaterial(7, -32, -200, 8, 0, 0, 0);
            RecipeReliefMaterial(29, -4, -100, 1, 0, 0, 0);
            e.ComposeLine(0x1000012, 100, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 66: {  // ﾃｸｽﾁｬ(蒼白石): the hue and its opposite, or no hue for both
            // A hue of 360 wraps to 0, and a hue of -1 stays -1 for both colours. With the default
            // 210, h1 is 210 and h2 is (210 + 180) % 360 = 30.
            const int32_t h1 = S(3) >= 0 ? (S(3) + 360) % 360 : -1;
            const int32_t h2 = S(3) >= 0 ? (h1 + 180) % 360 : -1;
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ValueNoise(4, 0, 0);
            e.ComposeLine(1, 10, 0);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 5, 0);
            RecipeHardLightBlend(S(6));
            RecipeReliefMaterial(7, 2, 10, 1, 0, 0, 0);
            e.LoadLine();
            // The tint colour takes the opposite hue h2 and the second word takes h1. Both share
            // the saturation and brightness sliders.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(h2, S(4), S(5));
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(h1, S(4), S(5));
            e.pendingAdjust[AdjustWord::TintMode] = Bits(0x8000000b);
            e.ApplyColourAdjust(0);
            e.ComposeLine(3, 100, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        }
        case 67:  // ﾃｸｽﾁｬ(小石)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.ComposeLine(Bits(0x1000000f), 100, 0);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            CellularRelief(e, 8);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 68:  // ﾃｸｽﾁｬ(ﾌｫｲﾙ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            RecipeReliefMaterial(28, 16, -100, 1, 0, 0, 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(3), S(4), S(5));
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            e.GridCellWarp(0x40000003, 1, 4, 50, 0);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 16, 10, 0);
            RecipeReliefMaterial(27, 16, -100, 1, 0, 0, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 69:  // ﾃｸｽﾁｬ(ｸﾘｽﾀﾙ)
        case 70:  // ﾃｸｽﾁｬ(ｽﾗｲﾐｰ): the same, in another relief style
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 400, 0);
            e.ComposeLine(Bits(0x10000016), 100, 0);
            // Crystal and slimy differ only here: relief style 27 at radius 4, or style 24 at
            // radius 16.
            if (index == 69) {
                RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            } else {
                RecipeReliefMaterial(24, 16, 100, 1, 0, 0, 0);
            }
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 71:  // ﾃｸｽﾁｬ(ﾋﾟﾗﾐｯﾄﾞ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 400, 0);
            e.ComposeLine(0x800016, 100, 0);
            RecipeNoiseOverlay(5, 50, 0);
            RecipeReliefMaterial(7, 4, 100, 18, 0, 0, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 72:  // ﾃｸｽﾁｬ(ｴｲﾘｱﾝﾏｯﾌﾟ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            e.ComposeLine(158, 8, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 73:  // ﾃｸｽﾁｬ(ｸﾗﾝﾌﾟﾙﾍﾟｰﾊﾟｰ): "明度" 50 gives amount 0 and argument 255
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 10, 0);
            RecipeHardLightBlend(S(6));
            RecipeReliefMaterial(7, 2, 10, 1, 0, 0, 0);
            e.LoadLine();
            // The tint's brightness is fixed at 50. The "明度" slider instead picks one of the two
            // compose lines below.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(3), S(4), 50);
            e.ApplyColourAdjust(0);
            if (S(5) > 50) {
                // Above 50, the amount climbs from (254 x 51 - 12700) / 50 = 5 at 51, to 127 at 75
                // and 254 at 100, with the argument fixed at 255.
                e.ComposeLine(46, (254 * S(5) - 12700) / 50, 255);
            } else {
                // At 50 or below, the argument rises from 1 at 0 to 254 x 25 / 50 + 1 = 128 at 25,
                // while the amount stays 0.
                e.ComposeLine(46, 0, 254 * S(5) / 50 + 1);
            }
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 74:  // ﾃｸｽﾁｬ(ひび割れ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.MinVarianceSmooth(1);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 8, 10, 0);
            // The maximum filter size is 2 in a full-size run and 0 in the preview. Lightning uses
            // the same switch.
            e.MaximumFilter(F != 0 ? 2 : 0, 100);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 32, 10, 0);
            e.SetEdgeAndStyle(5, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The "ｸﾞﾗﾝｼﾞ" check, on by default, adds the eroded edges before the colour is
            // applied.
            if (C1 == 1) RecipeErodedEdges(0x64001e);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 75:  // ﾃｸｽﾁｬ(溶岩)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            RecipeHardLightBlend(S(6));
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(163, 100, 0);
            e.ComposeLine(0x10091, 4, 0);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            RecipeErodedEdges(50);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            e.ValueNoise(7, 0, 0);
            e.ComposeLine(22, 100, 0);
            // Five fixed tint words and mode 14 must all be pending before ApplyColourAdjust(0)
            // consumes them. No slider reaches them.
            e.pendingAdjust[AdjustWord::TintColour] = 0x1a46432;
            e.pendingAdjust[AdjustWord::TintWord2] = 0x1866432;
            e.pendingAdjust[AdjustWord::TintWord3] = 0x1686432;
            e.pendingAdjust[AdjustWord::TintWord4] = 0x1686432;
            e.pendingAdjust[AdjustWord::TintWord5] = 0x1686432;
            e.pendingAdjust[AdjustWord::TintMode] = 14;
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x30000047), 100, 0);
            e.ComposeLine(147, 25, 1);
            e.EdgeOperator(0, 2, 200);
            e.ComposeLine(18, 100, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 76:  // ﾃｸｽﾁｬ(氷)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(47, 0, 64);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(180, 100, 0);
            e.CellularField(K2, K3, S(1) + 1, frequency);
            e.ComposeLine(Bits(0x10000012), 100, 0);
            RecipeReliefMaterial(28, 4, 100, 1, 0, 0, 0);
            RecipeWideSoftenOrBoost(32, 400, 0, 0, 0);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            // Ice, flame, discharge, lightning and plasma skip the hard-light blend and use "不透明度"
            // as the final blend amount instead of 100.
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 77:  // ﾃｸｽﾁｬ(炎)
            // Flame requests no auxiliary image but raises ColumnsFirst, as the oil medium does.
            ColumnsFirst(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(35, 50, 0);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            e.ComposeLine(36, 400, 0);
            e.TentBlur(50, Bits(0xc0000000), 0);
            e.LineSwayStage(4, 25);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 78:  // ﾃｸｽﾁｬ(放電)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(180, 100, 0);
            e.AngleMultiplyStage(3, 1);
            e.BurstRays(100, 100, -1, 0, 25);
            e.ComposeLine(37, 200, 200);
            e.ComposeLine(17, 100, 0);
            // The tint is set from the hue, saturation and brightness sliders and applied
            // immediately.
            SetTintColourHsb(S(3), S(4), S(5));
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 79: {  // ﾃｸｽﾁｬ(ﾗｲﾄﾆﾝｸﾞ): smaller sizes in the preview
            // The three glow widths are glow, 2 x glow and 4 x glow: 4, 8 and 16 at full size, 1,
            // 2 and 4 in the preview.
            const int32_t glow = F != 0 ? 4 : 1;
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.MinVarianceSmooth(1);
            e.ComposeLine(35, -800, 0);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 8, 10, 0);
            e.MaximumFilter(F != 0 ? 2 : 0, 100);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 32, 10, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(45, 0, 160);
            SetTintColourHsb(S(3), S(4), S(5));
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(glow, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(glow + glow, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(glow * 4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        }
        case 80:  // ﾃｸｽﾁｬ(ﾌﾟﾗｽﾞﾏ)●: without "虹色" a plain compose and zoom blur -1
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(7);
            e.CellularField(K2, K3, S(1), frequency);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            // The octave slider is ORed into the cloud noise's flag word.
            e.ColourCloudNoise(S(1) | Bits(0x80000000), 0, 100, 0x1676432, 0, 0, 0);
            e.ComposeLine(21, 100, 0);
            if (C1 == 0) e.ComposeLine(2, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(20, C1 != 0 ? 0 : -1, 1, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 81: {  // ﾃｸｽﾁｬ(ｽﾌｨｱ)●: the polar counts quartered in the preview, never below 1
            // Both polar counts below are divided by this before use.
            const int32_t divisor = F != 0 ? 1 : 4;
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // Slot 0 is "密度", enabled only while "乱数値" is non-zero. The ring lens amount below
            // follows the same test.
            EnableOtherRow(0, S(7) != 0);
            // "透過処理" raises KeepAlpha before any stage runs.
            if (C1 == 1) KeepAlpha(e) = 1;
            // The seed takes the full 0..10000 slider here; the default 2900 gives 327700.
            SeedBase(e) = 113 * S(7);
            e.ColourCloudNoise(S(1) | Bits(0x80000000), 0, 100, 0x1676432, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.LumaSineDisplace(100, 0);
            e.TentBlur(16, 0x40000000, 0);
            if (S(7) == 0) e.ComposeLine(Bits(0x40000001), S(7), S(7));
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 7600, 0);
            e.GradientDisplaceStage(100, Bits(0xa0000000));
            // The blend-mode combo becomes a compose mode shifted by one. It is the sphere's only
            // use of K1, since this case ends in the sphere shading rather than a blend with the
            // original.
            e.ComposeLine(K1 + 1, 100, 0);
            e.ComposeLine(177, 100, 0);
            e.ComposeLine(181, 100, 0);
            e.PinchStage(100, 50, 400, 8, 0, 0, 2);
            e.ComposeLine(177, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.RingLensStage(100, 100, S(7) != 0 ? 100 : 0, 50, 0, 1);
            e.ComposeLine(177, 100, 0);
            e.ComposeLine(181, 100, 0);
            // In the preview, "角度θ" is divided by 4: the default 10 gives 2, while 3 gives 0 and
            // falls back to 1.
            if (S(4) / divisor >= 1) {
                e.PolarWarp(1, 2, 2, S(4) / divisor, 0, 0, 0);
            } else {
                e.PolarWarp(1, 2, 2, 1, 0, 0, 0);
            }
            e.PolarWarp(0, 2, 0, 0, 0, 0, 0);
            e.LoadLine();
            e.ComposeLine(177, 100, 0);
            e.ComposeLine(180, 100, 0);
            // "距離г" follows the same rule: 20 gives 5 in the preview, and anything below 4 gives
            // 1.
            if (S(3) / divisor >= 1) {
                e.PolarWarp(1, 1, 1, S(3) / divisor, 0, 0, 0);
            } else {
                e.PolarWarp(1, 1, 1, 1, 0, 0, 0);
            }
            e.PolarWarp(0, 1, 0, 0, 0, 0, 0);
            // "彩度" is shifted to -100..0, so the default 50 gives -50.
            e.ComposeLine(147, S(6) - 100, 0);
            e.ComposeLine(177, 100, 0);
            e.ComposeLine(181, 100, 0);
            // The light-source combo K2 fills the low bits. "外周の二値化" sets 0x10000000, "透過処理" sets
            // 0x20000000, and 0x40000000 is always set. "光量" and "背景の明るさ" follow as the last two
            // arguments.
            e.SphereShadeStage(K2 | (C2 != 0 ? 0x10000000 : 0) | (C1 != 0 ? 0x20000000 : 0) | 0x40000000, S(2), S(5));
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Registers the rows and the runner under first index 47, and constinit makes the registration a
// compile-time constant.
constinit const CatalogueRange kOtherMediaCellularRange{47, kMediaCellularRows, RunMediaCellular};
