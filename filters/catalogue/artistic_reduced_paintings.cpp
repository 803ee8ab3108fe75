// Artistic filters 50 to 70: paintings reduced to a small palette by the engine's colour reduction.

#include "filters/catalogue/artistic_catalogue.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"

namespace {

// There is one row per filter, in order from 50, so kRows[i] belongs to filter 50 + i.
// RunReducedPaintings reads a row's sliders with SliderInt(n), counting from 1 over the Slider
// entries only. It reads checks as checkState1 and checkState2, and the combo as comboIndex1.
// Adding or reordering a slider moves every index after it.
constexpr CatalogueRow kRows[] = {
    // 50 "減色(ｸﾗｼｯｸ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 10, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 17, 1), Check("QuickHDR", 1)}},
    // 51 "減色(ﾗﾝﾀﾞﾑﾃﾞｨﾚｸｼｮﾝ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 24, 4), Slider("不透明度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 0, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 9, 1),
      Check("QuickHDR", 1)}},
    // 52 "減色(ｽﾎﾟﾝｼﾞ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 70, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 8, 4), Slider("減色TYPE", 0, 30, 19, 1), Check("QuickHDR", 1)}},
    // 53 "減色(拡散)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 100, 10), Slider("拡散範囲", 0, 300, 100, 50),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 26, 1),
      Check("QuickHDR", 1)}},
    // 54 "減色(かすれ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4), Slider("不透明度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 8, 4), Slider("減色TYPE", 0, 30, 8, 1), Check("QuickHDR", 1)}},
    // 55 "減色(ｸﾞﾗﾝｼﾞ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 10, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 10, 1), Check("QuickHDR", 1)}},
    // 56 "減色(ｱｳﾄﾗｲﾝ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("輪郭の閾値", 10, 100, 30, 10), Slider("不透明度", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 4, 1),
      Check("QuickHDR", 1)}},
    // 57 "減色(ﾌｪﾙﾄﾍﾟﾝ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("輪郭の閾値", 10, 100, 50, 10), Slider("不透明度", 0, 100, 80, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 7, 1),
      Check("QuickHDR", 1)}},
    // 58 "減色(GoghFlow)"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 16, 4), Slider("不透明度", 0, 100, 40, 10), Slider("ねじれの強さ", 0, 100, 80, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4), Slider("乱数値", 0, 100, 17, 10),
      Slider("減色TYPE", 0, 30, 3, 1), Check("QuickHDR", 1), Combo("標準;うねり;渦巻;波形;縦線;楕円●;渦●;放射状●", 1)}},
    // 59 "減色(網目)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 32, 4), Slider("減色TYPE", 0, 30, 28, 1), Check("QuickHDR", 1)}},
    // 60 "減色(点描)"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 100, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 40, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 8, 4), Slider("減色TYPE", 0, 30, 3, 1),
      Check("QuickHDR", 1)}},
    // 61 "減色(線描)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("滑らかさ", 4, 64, 4, 4), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 8, 4), Slider("減色TYPE", 0, 30, 8, 1), Check("QuickHDR", 1)}},
    // 62 "減色(矩形)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("半径", 2, 7, 5, 1), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 13, 1), Check("QuickHDR", 1)}},
    // 63 "減色(矩形線)"
    {{Slider("輪郭の太さ", 2, 7, 2, 1), Slider("輪郭の強さ", 0, 100, 100, 10), Slider("最小ｻｲｽﾞ", 4, 16, 6, 1),
      Slider("最大ｻｲｽﾞ", 32, 64, 48, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 8, 4),
      Slider("減色TYPE", 0, 30, 1, 1), Check("QuickHDR", 1)}},
    // 64 "減色(XSharpenEx)★"
    {{Slider("半径", 2, 7, 4, 1), Slider("滑らかさ", 2, 7, 2, 1), Slider("ﾉｲｽﾞ除去", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("減色TYPE", 0, 30, 24, 1), Check("QuickHDR", 1),
      Check("輪郭線の表示", 0)}},
    // 65 "減色(FlatFace)★"
    {{Slider("半径", 2, 7, 4, 1), Slider("不透明度", 0, 100, 30, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("減色TYPE", 0, 30, 25, 1), Check("QuickHDR", 1), Check("輪郭線の表示", 0)}},
    // 66 "減色(蚯蚓線)"
    {{Slider("輪郭の太さ", 2, 7, 3, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Slider("輪郭の色彩", 0, 100, 50, 10),
      Slider("背景の明るさ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("減色TYPE", 0, 30, 30, 1),
      Check("QuickHDR", 1), Check("ﾉｲｽﾞを付加", 1)}},
    // 67 "減色(ｼｰﾄﾞﾌｨﾙ)"
    {{Slider("輪郭の太さ", 2, 7, 2, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 8, 4), Slider("減色TYPE", 0, 30, 3, 1), Check("QuickHDR", 1),
      Combo("縦横検出;Paton", 1)}},
    // 68 "減色(ｲﾗｽﾄ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 30, 10), Slider("輪郭の閾値", 10, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 10, 1),
      Check("QuickHDR", 1)}},
    // 69 "減色(油彩)"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 40, 10),
      Slider("輪郭の強さ", 0, 100, 30, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4),
      Slider("減色TYPE", 0, 30, 9, 1), Check("QuickHDR", 1)}},
    // 70 "減色(水彩)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 10, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Slider("減色TYPE", 0, 30, 9, 1),
      Check("QuickHDR", 1), Check("白枠", 1)}},
};

void RunReducedPaintings(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    switch (index) {
        case 50:  // 減色(ｸﾗｼｯｸ)
            // checkState1 is the row's first check; if it is zero, the chain starts directly at
            // the next compose line.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            RecipeVarianceEdges(0);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xd00030;
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Slider 1 sets the brush size. Slider 7 (0..64) is multiplied by 4 and masked to 16
            // bits, so 16 gives 64, 64 gives 256, and the high half stays zero.
            e.PaintBrushStrokes(0x44140236, p.SliderInt(1), ((4 * p.SliderInt(7)) & 0xffff), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 12, p.SliderInt(2), 100);
            e.AdaptiveRangeSmooth(4, 100, 1);
            // Slider 8 picks the reduction; the ApplyColourAdjust(0) that follows is queued right
            // after it.
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 0, -100, 0);
            // The high half is 2 * slider 4 + 100 and the low half is 2 * slider 3. With both
            // sliders at 0 the pair is (100, 0); slider 4 at -100 gives -100 and at 100 gives 300.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) + 100, 2 * p.SliderInt(3));
            // This uses integer arithmetic. Slider 5 at 0 gives 10, at 100 gives 120, and at -100
            // gives -100. At -30, -3300/100 truncates to -33, so the word is -23.
            e.pendingAdjust[AdjustWord::SaturationLate] = 110 * p.SliderInt(5) / 100 + 10;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 51:  // 減色(ﾗﾝﾀﾞﾑﾃﾞｨﾚｸｼｮﾝ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            e.ComposeLine(45, 48, 208);
            // Roughness is slider 8, masked to the low half; slider 3 is passed as sharpness, and
            // the frame is always 0.
            RecipeRandomDirectionStrokes(p.SliderInt(1), p.SliderInt(2), (p.SliderInt(8) & 0xffff), p.SliderInt(3), 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 0, -100, 0);
            // The extra third slider moves every tone slider up by one compared with case 50.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5) + 100, 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = 110 * p.SliderInt(6) / 100 + 10;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 52:  // 減色(ｽﾎﾟﾝｼﾞ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            e.ComposeLine(45, 48, 208);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The last argument is the brush size over 16, so 32..64 gives 2..4 (the default 48
            // gives 3).
            e.PaintBrushStrokes(0x44004052, p.SliderInt(1), (p.SliderInt(7) & 0xffff), 1000, p.SliderInt(1) / 16, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            e.ComposeLine(0x3004002d, 0, 224);
            // Opacity (slider 2) goes in the high half above 1000. The two passes differ only in
            // their last argument: (100 << 16) | 1, then -1.
            e.PaintBrushStrokes(0x4400000c, 8, 0, (p.SliderInt(2) << 16) | 1000, 1, 0, (100 << 16) | 1);
            e.PaintBrushStrokes(0x4400000c, 8, 0, (p.SliderInt(2) << 16) | 1000, 1, 0, -1);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.MinVarianceSmooth(1);
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 0, -100, 0);
            // The offset here is +50, so slider 4 at 0 gives 50. SaturationLate is slider 5,
            // passed unscaled.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) + 50, 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 53:  // 減色(拡散)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            RecipeVarianceEdges(1);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xf00010;
            e.ColourKeyStage(26, 1, 64, 250);
            e.ApplyColourAdjust(0);
            // The low half is four times the roughness, so 16 gives 64. The 0..300 spread slider
            // fills the high half of the fifth argument, with 1 below it.
            e.PaintBrushStrokes(0x46100120, p.SliderInt(1), PackHalves(50, 4 * p.SliderInt(8)), (50 << 16) | 1000,
                                (p.SliderInt(3) << 16) | 1, 0, 0);
            e.RankFilter(1, 50);
            // The opacity slider goes in here as the wide box's fourth argument.
            e.WideBoxFilter(64, -100, 12, p.SliderInt(2), 0);
            e.ComposeLine(79, 0x10000064, 0);
            e.ScatterPixels(0, 400, 0, 64);
            // The spread slider pushes the reduction type to slider 9.
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 0, -100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5) + 50, 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 54:  // 減色(かすれ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            // Sharpness is fixed at 20 and no frame is kept.
            RecipeScratchyStrokes(p.SliderInt(1), p.SliderInt(2), (p.SliderInt(7) & 0xffff), 20, 0);
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, -25, -100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) + 100, 2 * p.SliderInt(3));
            // 125 * slider 5 / 100 + 25 maps 0 to 25, 100 to 150 and -100 to -100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(5) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 55:  // 減色(ｸﾞﾗﾝｼﾞ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            // The reduction runs before any painting here, so every later stage works on the
            // reduced palette.
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            RecipeVarianceEdges(1);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // The key stage's third argument is fixed at 1024 here, while case 56 takes it from
            // its threshold slider.
            e.ColourKeyStage(26, 1, 1024, 0);
            e.ApplyColourAdjust(0);
            // Roughness (slider 7) sits in the low half under a fixed -100.
            e.PaintBrushStrokes(0x44144015, p.SliderInt(1), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(2), 0);
            e.RankFilter(1, 50);
            // The same noise-and-compose pass is queued exactly twice.
            for (int32_t n = 0; n < 2; ++n) {
                e.LinearNoise(150, 0);
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20000026, 10, 0);
                e.ComposeLine(0x400000f, 100, 0);
                e.ComposeLine(137, 25, 0);
                e.ComposeLine(0x1000011, 50, 0);
            }
            e.AdaptiveRangeSmooth(8, 100, 1);
            e.WideBoxFilter(64, -100, 0, 0, 0);
            e.ComposeLine(79, 0x20000064, 0);
            e.ComposeLine(2, 100, 0);
            e.ModeFilter(1);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            // There is no offset, so slider 4 at 0 puts 0 in the high half.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(5) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 56:  // 減色(ｱｳﾄﾗｲﾝ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            RecipeVarianceEdges(1);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // The threshold (slider 2, 10..100) is squared, so the default 30 gives 900 and the
            // range is 100..10000.
            e.ColourKeyStage(26, 1, p.SliderInt(2) * p.SliderInt(2), 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44140837, p.SliderInt(1), ((4 * p.SliderInt(8)) & 0xffff), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(3), 100);
            e.RankFilter(1, 25);
            e.ModeFilter(1);
            e.ScatterPixels(0, 400, 0, 16);
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 0, -100, 0);
            // The +100 offset moves to the low half (slider 4), the reverse of case 50.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4) + 100);
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(6) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 57:  // 減色(ﾌｪﾙﾄﾍﾟﾝ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            // The three values 100, 10 and 100 are packed into bits 16 and up, 8..15 and 0..7.
            e.ComposeLine(186, (100 << 16) | (10 << 8) | 100, 0);
            RecipeVarianceEdges(1);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // The threshold is passed unsquared, and this key stage is followed by
            // ApplyColourAdjust(1), not 0.
            e.ColourKeyStage(15, 1, p.SliderInt(2), 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(0x4410083c, p.SliderInt(1), PackHalves(50, 4 * p.SliderInt(8)), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(3), 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 0, -100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4) + 50);
            // Within this file, only this case also stages LumaShadowCurve with the tone words.
            e.pendingAdjust[AdjustWord::LumaShadowCurve] = 100;
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(6) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 58:  // 減色(GoghFlow)
            // Both the flag and the seed are set before any stage is queued. The seed is 113 ×
            // slider 9, so the default 17 gives 1921 and the range is 0..11300.
            NeedAuxImage2(e) = 1;
            SeedBase(e) = 113 * p.SliderInt(9);
            // The flow field comes before the blurred compose. comboIndex1 picks the field type
            // and slider 3 is its amount; an index outside 1..8 queues only the common tail.
            RecipeFlowField(p.comboIndex1, p.SliderInt(3));
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            e.RankFilter(2, 50);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(45, 48, 208);
            e.ComposeLine(181, 100, 0);
            e.SetEdgeAndStyle(19, 3, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.SetEdgeAndStyle(14, 2, 800, 36, 50, 0, -30, 25);
            e.ColourKeyStage(19, 8, 25, 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(0x400002f, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(8, 200, 0, 0);
            e.SetColourStyle(8, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = 0x640000;
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            // Opacity (slider 2) is halved for both compose lines, so 40 gives 20 and 100 gives
            // 50.
            e.ComposeLine(0x8020016, p.SliderInt(2) >> 1, 0);
            e.ComposeLine(0x800001, p.SliderInt(2) >> 1, 0);
            e.ComposeLine(0x4000002, 100, 0);
            // With its extra twist and seed sliders, this row reads the reduction type from slider
            // 10.
            SetColourReductionParams(p.SliderInt(10), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.RankFilter(1, 50);
            e.BoxSoftenSharpen(2, 200, -100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5) + 100, 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(6) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 59:  // 減色(網目)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            // As in case 55, the reduction comes before the brush passes.
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 48, 208);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The three passes use 100%, 66% and 25% of the brush size with truncating division,
            // so 64 gives 64, 42 and 16, and 32 gives 32, 21 and 8. Their sixth and last arguments
            // differ.
            e.PaintBrushStrokes(0x4404003a, p.SliderInt(1), PackHalves(-75, p.SliderInt(7)), 1000, 1, 0, 8);
            e.PaintBrushStrokes(0x4404003a, (66 * p.SliderInt(1)) / 100, PackHalves(-75, p.SliderInt(7)), 1000, 1,
                                88888, (50 << 16) | 8);
            e.PaintBrushStrokes(0x4404003b, (25 * p.SliderInt(1)) / 100, PackHalves(-75, p.SliderInt(7)), 2000, 1,
                                99999, (50 << 16) | 1);
            // Opacity is halved before it reaches the soften-or-boost recipe.
            RecipeWideSoftenOrBoost(32, 100, 3, p.SliderInt(2) >> 1, 0);
            e.KuwaharaFilter(2);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0x96001900), 0);
            e.ComposeLine(2, 100, 0);
            e.RankFilter(1, 50);
            e.ComposeLine(1, 50, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) + 100, 2 * p.SliderInt(3));
            // 200 * slider 5 / 100 + 100 maps 0 to 100, 100 to 300 and -100 to -100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 200 * p.SliderInt(5) / 100 + 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 60:  // 減色(点描)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            // There is no apply right after this call: the ApplyColourAdjust(0) three lines down
            // covers the reduction, the output range and the key stage together.
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40042223, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(2), 0);
            e.RankFilter(1, 25);
            // The scatter amount is ten times slider 3, so 40 gives 400 and the range is 0..1000.
            e.ScatterPixels(0, 10 * p.SliderInt(3), 0, 64);
            // Within this file, only this case stages SaturationFinal.
            e.pendingAdjust[AdjustWord::SaturationFinal] = -25;
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = 200 * p.SliderInt(6) / 100 + 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 61:  // 減色(線描)
            // The channel-mode word is set and attached before the edge pass, which runs ahead of
            // the optional blurred compose.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(6, 1, 100);
            e.ComposeLine(0x4000000f, 100, 0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            // The smoothing slider (4..64) is the radius of the wide box.
            e.WideBoxFilter(p.SliderInt(2), -99, 0, 0, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4404222a, p.SliderInt(1), PackHalves(-100, p.SliderInt(7)), (25 << 16) | 1000, 1, 0,
                                0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xff3cff9c), 0);
            e.ComposeLine(47, 1, 248);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            // 150 * slider 5 / 100 + 50 maps 0 to 50, 100 to 200 and -100 to -100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 150 * p.SliderInt(5) / 100 + 50;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 62:  // 減色(矩形)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 48, 208);
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(0x40140071, p.SliderInt(1), (p.SliderInt(7) & 0xffff), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, 10, 0);
            // The 2..7 radius slider feeds the density bands, the tent blur at half size (5 gives
            // 2, 7 gives 3, 2 gives 1) and the extremum filter.
            RecipeDensityBands(p.SliderInt(2));
            e.TentBlur(p.SliderInt(2) >> 1, 0, 0);
            e.ShapedExtremumFilter(0x100001, p.SliderInt(2), 100);
            RecipeWideSoftenOrBoost(16, 100, 0, 0, 0);
            RecipeWideMeanLevels(2, 400, 16, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(5) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 63:  // 減色(矩形線)
            // The flag is set before the first stage.
            NeedAuxImage1(e) = 1;
            // The minimum-size slider (4..16) sets both dimensions of the cell.
            e.PaintTileCell(0, p.SliderInt(3), p.SliderInt(3), 100, 0, 0, 0);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x20004001, 100, 0);
            // Slider 4 is the maximum size, and slider 9 is scaled by 4, so 0..64 gives 0..256.
            e.BinarySplitTiles(4, p.SliderInt(4), 4 * p.SliderInt(9), 5, 64);
            RecipeWideSoftenOrBoost(64, 50, 3, 50, 0);
            // This check gates a second blurred compose further down as well, so switching it on
            // queues the compose twice.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // Thickness (slider 1) sets the tent blur, the minimum filter and the edge radius.
            e.TentBlur(p.SliderInt(1), 0, 0);
            e.MinimumFilter(p.SliderInt(1), 100);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            // Strength (slider 2) is multiplied by 8, so 0..100 gives 0..800 and the default 100
            // gives 800.
            e.EdgeOperator(11, p.SliderInt(1), 8 * p.SliderInt(2));
            e.ComposeLine(36, 200, 0);
            e.ComposeLine(0x1000000f, 100, 0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            SetColourReductionParams(p.SliderInt(10), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, -25, -100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 64:  // 減色(XSharpenEx)★
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 48, 208);
            // Slider 2 is the tent radius, slider 1 sets the bands, and slider 3 is the adaptive
            // smoothing amount.
            e.TentBlur(p.SliderInt(2), 0, 0);
            RecipeDensityBands(p.SliderInt(1));
            e.AdaptiveRangeSmooth(8, p.SliderInt(3), 0);
            RecipeWideMeanLevels(64, 100, 32, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5) + 100, 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            // The edge screen is queued after the final tone apply and only when the second check
            // is set.
            RecipeEdgeScreen(p.checkState2);
            break;
        case 65:  // 減色(FlatFace)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
                // This extra compose line runs only with the first check.
                e.ComposeLine(36, 50, 0);
            }
            SetColourReductionParams(p.SliderInt(7), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 48, 208);
            e.ComposeLine(180, 100, 0);
            // Three identical soften-and-extremum passes use slider 1 as their radius.
            for (int32_t n = 0; n < 3; ++n) {
                e.BoxSoftenSharpen(p.SliderInt(1), -99, kAllChannels, 0);
                e.ShapedExtremumFilter(0x100002, p.SliderInt(1), 100);
            }
            e.ComposeLine(0x10000089, p.SliderInt(2), 0);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.ShapedExtremumFilter(0x100002, 4, 100);
            RecipeWideMeanLevels(64, 100, 32, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            // 112 * slider 5 / 100 + 12 maps 0 to 12, 100 to 124 and -100 to -100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 112 * p.SliderInt(5) / 100 + 12;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            RecipeEdgeScreen(p.checkState2);
            break;
        case 66:  // 減色(蚯蚓線)
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // The second check adds a palette noise fill before the edge passes.
            if (p.checkState2) {
                e.RandomPaletteFill(0, p.SliderInt(1), 100, 0, 360, 0, 100, 0, 100, 0);
                e.ComposeLine(1, 2, 0);
            }
            for (int32_t k = 0; k <= 1; ++k) {
                e.TentBlur(p.SliderInt(1), 0, 0);
                if (k == 0) {
                    e.ComposeLine(181, 100, 0);
                }
                // The strength is slider 2 × slider 1, so the defaults 30 × 3 give 90. The second
                // edge pass multiplies before it divides: 90 × 50 / 30 gives 150.
                e.EdgeOperator(11, p.SliderInt(1), p.SliderInt(2) * p.SliderInt(1));
                e.ComposeLine(0x4009c, 100, 0);
                e.ComposeLine(1, 0, 0);
                e.EdgeOperator(14, 1, p.SliderInt(2) * p.SliderInt(1) * 50 / 30);
                e.ComposeLine(156, 100, 0);
                e.ComposeLine(0x1000000c, 100, 0);
                e.ComposeLine(45, 0, 224);
            }
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // The first check gates RecipeBlurredCompose(16, 100, 0), not the standard compose.
            if (p.checkState1) {
                RecipeBlurredCompose(16, 100, 0);
            }
            e.ComposeLine(0x8020002, 100, 0);
            // Slider 3 and slider 4 set these two mix amounts.
            e.ComposeLine(0x4000001, p.SliderInt(3), 0);
            e.ComposeLine(0x28000011, p.SliderInt(4), 0);
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 48, 208);
            RecipeDensityBands(p.SliderInt(1));
            e.ComposeLine(36, 100, 0);
            // WarmCool is staged first here; the order does not matter, since all three words are
            // staged before the apply.
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 67:  // 減色(ｼｰﾄﾞﾌｨﾙ)
            NeedAuxImage1(e) = 1;
            e.BoxSoftenSharpen(p.SliderInt(1), -99, kAllChannels, 0);
            e.ShapedExtremumFilter(0x100000, p.SliderInt(1), 100);
            // The strength is (slider 2 >> 1) × slider 1, so the defaults give 15 × 2 = 30 and the
            // maximum is 50 × 7 = 350.
            e.EdgeOperator(7, 1, (p.SliderInt(2) >> 1) * p.SliderInt(1));
            e.ComposeLine(147, 100, 0);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(p.SliderInt(1), 0, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            // Combo index 0 uses edge operator 11 at (slider 2 >> 1) × 8, which is 120 at the
            // default. Any other index uses operator 14 at twice the first pass's strength, which
            // is 60 at the default.
            if (p.comboIndex1 == 0) {
                e.EdgeOperator(11, p.SliderInt(1), (p.SliderInt(2) >> 1) * 8);
            } else {
                e.EdgeOperator(14, 1, 2 * (p.SliderInt(2) >> 1) * p.SliderInt(1));
            }
            e.ComposeLine(47, 0, 208);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x10099, 254, 0);
            e.ComposeLine(0x60000093, -75, 0);
            // The region fill takes the 0..64 slider 7.
            e.RegionGrowFill(0x16000000, p.SliderInt(7));
            e.RankFilter(2, 50);
            e.ComposeLine(147, 100, 0);
            e.ComposeLine(0x1000000f, 100, 0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
                e.ComposeLine(2, 100, 0);
            }
            // A single seed-fill pass is queued, with amount 100 and smoothing 50.
            RecipeSeedFillPasses(1, 100, 50);
            SetColourReductionParams(p.SliderInt(8), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.LumaBucketSmooth(16, 16, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) + 100, 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = 150 * p.SliderInt(5) / 100 + 50;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 68:  // 減色(ｲﾗｽﾄ)
            // Both flags are set before any stage is queued.
            NeedAuxImage2(e) = 1;
            ColumnsFirst(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            // Sharpness is fixed at 20 with no frame; roughness (slider 8) is packed under -100.
            RecipeFlatBrushStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(8)), 20, 0);
            // The illustration pass reuses the brush size, fixes the amount at 80 and takes the
            // 10..100 threshold slider.
            RecipeIllustrationStrokes(p.SliderInt(1), 80, p.SliderInt(3));
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(6) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 69:  // 減色(油彩)
            if (p.checkState1) {
                // The first check queues two lighter blurred composes, at 64 and 32, instead of
                // the standard one.
                RecipeBlurredCompose(64, 50, 1);
                RecipeBlurredCompose(32, 50, 1);
            }
            // The second argument is 85 here, where every other case uses 100; the reduction type
            // is slider 10.
            SetColourReductionParams(p.SliderInt(10), 85, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(45, 48, 208);
            e.EdgeOperator(18, 8, 400);
            // The edge strength slider sets how strongly the edge result is composed.
            e.ComposeLine(19, p.SliderInt(4), 0);
            // Roughness is slider 9 packed under -100, and sharpness is slider 3.
            RecipeOilPaintStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 0);
            e.SetColourStyle(8, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6) + 50, 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 70:  // 減色(水彩)
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            SetColourReductionParams(p.SliderInt(9), 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0010;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState2);
            e.ComposeLine(180, 100, 0);
            e.PaintBrushStrokes(0x44000017, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(2), 0);
            e.ModeFilter(2);
            e.RankFilter(2, 50);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ModeFilter(2);
            // LoadLine comes before a second, fixed size-12 brush pass.
            e.LoadLine();
            e.ComposeLine(181, 100, 0);
            e.EdgeStage(21, 2, 125);
            e.pendingAdjust[AdjustWord::ValueCurve] = 400;
            e.ColourKeyStage(0x80f, 3, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x42002014, 12, 0, (75 << 16) | 1000, 1, 0, 0);
            e.RankFilter(2, 33);
            e.ComposeLine(0x8000001, 80, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            // The low half is 2 × slider 4 − 100, so slider 4 at 0 gives −100.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4) - 100);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            // Within this file, only this case stages MaskPlaneMix, from the 0..100 slider 3.
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState2);
            break;
        default:
            break;
    }
}

}  // namespace

// The range starts at 50, which ties kRows[0] and the case labels to filter 50. constinit requires
// the object to be initialised at compile time.
constinit const CatalogueRange kArtisticReducedPaintings{50, kRows, RunReducedPaintings};
