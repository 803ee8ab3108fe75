// Artistic filters 0 to 23: dithers, pens, pencils, ink, stamp, chalk, charcoal, prints, carvings,
// comic and poster.

#include "filters/catalogue/artistic_catalogue.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/region_recipes.h"
#include "filters/shared_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Holds the control layout and the stage sequence for each of the twenty-four filters in this
// range, and exposes both through one catalogue range. Each kRows entry lists a filter's sliders,
// checks and blend combo in order. RunPensAndPrints reads those controls back by position
// (SliderInt(1) for the first slider, checkState1 for the first check, comboIndex1 for the combo)
// while issuing a fixed series of stages on the shared recipe engine. Adjustment words are written
// to pendingAdjust or pendingWindowTransform first and then consumed by ApplyColourAdjust or
// AttachWindowTransform, so those writes must come first. Only rows 0 to 6 carry a combo, and only
// their cases end by blending with the original.
constexpr CatalogueRow kRows[] = {
    // 0 "ﾗﾝﾀﾞﾑﾃﾞｨｻﾞ★"
    {{Slider("太さ", 1, 8, 1, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 0, 10), Check("RGB", 0), Combo(BlendModeList, 0)}},
    // 1 "ﾄｰﾝﾃﾞｨｻﾞ★"
    {{Slider("滑らかさ", 1, 4, 2, 1), Slider("しきい値", 5, 255, 30, 5), Slider("明るさ", -100, 100, 0, 10),
      Check("RGB", 0), Combo(BlendModeList, 0)}},
    // 2 "ｸﾞﾗﾌｨｯｸﾍﾟﾝ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Check("RGB", 0),
      Combo(BlendModeList, 0)}},
    // 3 "ﾗﾌ画"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Combo(BlendModeList, 0),
      Check("黒ﾍﾞﾀ", 1), Check("RGB", 0)}},
    // 4 "鉛筆画"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Combo(BlendModeList, 0),
      Check("黒ﾍﾞﾀ", 1), Check("RGB", 0)}},
    // 5 "墨絵★"
    {{Slider("輪郭の太さ", 4, 16, 16, 1), Slider("しきい値", 0, 128, 96, 16), Check("RGB", 0),
      Combo(BlendModeList, 0)}},
    // 6 "ｽﾀﾝﾌﾟ★"
    {{Slider("輪郭の太さ", 2, 6, 4, 1), Slider("しきい値", 5, 255, 240, 5), Slider("色相", -1, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Combo(BlendModeList, 0)}},
    // 7 "ｽｸﾗｯﾁｱｰﾄ★"
    {{Slider("輪郭の太さ", 2, 7, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 8 "ﾁｮｰｸ画"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 70, 10), Slider("色荒れ", 0, 64, 24, 4),
      Slider("四隅の暗さ", 0, 100, 100, 10), Slider("色相", -1, 360, 150, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("明度", 0, 100, 20, 10)}},
    // 9 "ﾁｬｺｰﾙ画"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 100, 10), Slider("しきい値", 0, 256, 224, 16),
      Slider("輪郭の太さ", 8, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 80, 10)}},
    // 10 "壁画★"
    {{Slider("輪郭の太さ", 1, 3, 2, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10)}},
    // 11 "石版画★"
    {{Slider("詳細", 8, 16, 12, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10)}},
    // 12 "木版画★"
    {{Slider("輪郭の太さ", 4, 8, 8, 1), Slider("しきい値", 5, 255, 235, 5), Slider("階調数", 2, 6, 3, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10)}},
    // 13 "彫刻刀★"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("縦方向", 0)}},
    // 14 "ﾒｿﾞﾃｨﾝﾄ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4), Check("QuickHDR", 1), Check("垂直処理", 0)}},
    // 15 "刺繍画"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 24, 4), Slider("不透明度", 0, 100, 70, 10), Slider("輪郭の強さ", 0, 100, 50, 10),
      Slider("平面化半径", 2, 7, 3, 1), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4),
      Check("QuickHDR", 1)}},
    // 16 "絵葉書"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("輪郭の太さ", 2, 8, 4, 1), Slider("輪郭の強さ", 0, 100, 30, 10),
      Slider("塗り残し", 0, 100, 50, 10), Slider("濃度", 0, 100, 100, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 1)}},
    // 17 "ｽﾌﾟﾚｰｱｰﾄ"
    {{Slider("ﾌﾞﾗｼの大きさ", 0, 100, 70, 10), Slider("ﾌﾞﾗｼの濃度", 0, 100, 60, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 1)}},
    // 18 "ｲﾗｽﾄ"
    {{Slider("輪郭の太さ", 2, 4, 3, 1), Slider("輪郭の強さ", 0, 100, 100, 10), Slider("ﾉｲｽﾞ除去", 0, 20, 10, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 0)}},
    // 19 "ｺﾐｯｸ★"
    {{Slider("輪郭の半径", 4, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 20, 10), Slider("輪郭の閾値", 10, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 0)}},
    // 20 "ﾎﾟｽﾀｰ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 0)}},
    // 21 "ﾎﾟｰﾄﾚｰﾃｨｽﾄ★"
    {{Slider("半径", 2, 8, 4, 1), Slider("ﾊｰﾄﾞﾗｲﾄ", 0, 100, 50, 10), Slider("ｽｸﾘｰﾝ", 0, 100, 30, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10)}},
    // 22 "ｼﾙｸｽｸﾘｰﾝ"
    {{Slider("詳細", 1, 7, 7, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("輪郭の強さ", 0, 100, 10, 10),
      Slider("明度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 4, 4),
      Check("QuickHDR", 1)}},
    // 23 "水性ﾍﾟﾝ★"
    {{Slider("輪郭の太さ", 1, 5, 2, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 1)}},
};

// Runs the stage sequence for one filter: index is the row's position in kRows and p carries that
// row's current control values. Every stage is issued in order on the single engine returned by
// RecipeEngine, so each step works on what the steps before it left. An index outside 0 to 23
// reaches default and issues nothing.
void RunPensAndPrints(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    switch (index) {
        case 0:  // ﾗﾝﾀﾞﾑﾃﾞｨｻﾞ★
            // The flag is raised before the first stage; every case that sets NeedAuxImage1 or
            // NeedAuxImage2 does so at the same point.
            NeedAuxImage1(e) = 1;
            // The second argument is eight times the second slider, so 10 gives 80 and 0 gives 0.
            e.BoxSoftenSharpen(8, 8 * p.SliderInt(2), 0, 0);
            // The shrink here and the enlarge below are both skipped when the first slider is 1,
            // and otherwise use the same factor so the image returns to its size: with 4 it is
            // shrunk by 4, composed, then enlarged by 4.
            if (p.SliderInt(1) > 1) {
                e.PixelateShrink(p.SliderInt(1));
            }
            // The first check picks code 102 over 101 for this compose step.
            e.ComposeLine((p.checkState1 ? 102 : 101), 100, 0);
            if (p.SliderInt(1) > 1) {
                e.ComposeLine(180, 100, 0);
                e.PixelateEnlarge(p.SliderInt(1), -1);
            }
            // The blend mode index comes from comboIndex1; cases 7 to 23 have no combo in their
            // rows and end without this call.
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 1:  // ﾄｰﾝﾃﾞｨｻﾞ★
            e.TentBlur(p.SliderInt(1), 0, 0);
            // Both ToneDither arguments take the second slider, so a value of 30 passes 30 and 30.
            e.ToneDither(p.SliderInt(2), p.SliderInt(2));
            e.LoadLine();
            // The amount is twice the third slider, so 30 gives 60 and -100 gives -200.
            e.ComposeLine(0x60000025, 2 * p.SliderInt(3), 0);
            e.ComposeLine(100, 100, 0);
            e.ComposeLine(15, 100, 0);
            // With the first check set, two extra compose steps run here, and the same check flips
            // the sign of the amount in the 147 step below from -100 to 100.
            if (p.checkState1) {
                e.ComposeLine(0x40000001, 85, 0);
                e.ComposeLine(0x80004d, 100, 0);
            }
            e.ComposeLine(147, (p.checkState1 ? 100 : -100), 0);
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 2:  // ｸﾞﾗﾌｨｯｸﾍﾟﾝ
            e.ColourKeyStage(0x60f, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Only the brush size comes from a control (the first slider); every other argument is
            // fixed.
            e.PaintBrushStrokes(0x4008000a, p.SliderInt(1), 16, 1000, 1, 0, 0);
            e.ScatterPixels(0, 100, 0, 64);
            e.ComposeLine(0x10000068, 100, 0);
            // The amount is ten times the second slider: 100 gives 1000.
            e.WideBoxFilter(32, 10 * p.SliderInt(2), 0, 0, 0);
            if (p.checkState1) {
                e.ComposeLine(0x4000004d, 100, 0);
            }
            e.ComposeLine(147, (p.checkState1 ? 100 : -100), 0);
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 3:  // ﾗﾌ画
            // Cases 3 and 4 issue the same sequence and differ only in the first and fourth
            // PaintBrushStrokes arguments, so a change meant for both has to be made in both.
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            e.MinVarianceSmooth(1);
            // The first check adds compose step 112 before the line is reloaded; checkState2 then
            // sets both the fifth SetEdgeAndStyle argument (-100 or 0) and the sign of the closing
            // 147 amount.
            if (p.checkState1) {
                e.ComposeLine(112, 100, 0);
            }
            e.LoadLine();
            e.SetEdgeAndStyle(25, 1, p.SliderInt(2), 38, (p.checkState2 ? -100 : 0), 0, 0, 0);
            e.ColourKeyStage(0x319, 1, 64, 0);
            e.ApplyColourAdjust(0);
            // (50 << 16) | 1000 puts 50 above bit 16 and 1000 below it, giving 3277800; case 4
            // passes plain 1000 here.
            e.PaintBrushStrokes(0x4400400c, p.SliderInt(1), 0, (50 << 16) | 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(147, (p.checkState2 ? 100 : -100), 0);
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 4:  // 鉛筆画
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            e.MinVarianceSmooth(1);
            if (p.checkState1) {
                e.ComposeLine(112, 100, 0);
            }
            e.LoadLine();
            e.SetEdgeAndStyle(25, 1, p.SliderInt(2), 38, (p.checkState2 ? -100 : 0), 0, 0, 0);
            e.ColourKeyStage(0x319, 1, 64, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004046, p.SliderInt(1), 0, 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(147, (p.checkState2 ? 100 : -100), 0);
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 5:  // 墨絵★
            // The box width comes from the first slider, and the second slider feeds the 153
            // compose step directly.
            e.WideBoxFilter(p.SliderInt(1), -100, 0, 0, 0);
            e.ComposeLine(136, 400, 0);
            e.ComposeLine(153, p.SliderInt(2), 0);
            // RgbOffset is written before the ApplyColourAdjust on the next line, so that call
            // sees it.
            e.pendingAdjust[AdjustWord::RgbOffset] = 64;
            e.ApplyColourAdjust(0);
            e.ScatterPixels(1, -25, 0, 64);
            e.RankFilter(1, 50);
            e.ValueNoise(4, 0, 0);
            e.ComposeLine(164, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x4000006f, 100, 0);
            e.WideBoxFilter(4, -99, 0, 0, 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(163, 100, 0);
            e.ComposeLine(0x200000b, 100, 0);
            e.ComposeLine(0x4000004d, 100, 0);
            e.ComposeLine(147, (p.checkState1 ? 100 : -100), 0);
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 6:  // ｽﾀﾝﾌﾟ★
            e.WideBoxFilter(p.SliderInt(1), -100, 0, 0, 0);
            // The first slider feeds both the box width above and this call's second argument, so
            // the two stay matched.
            e.SetEdgeAndStyle(19, p.SliderInt(1), 200, 38, 0, 0, 0, 0);
            // The threshold comes straight from the second slider and must be written before the
            // ApplyColourAdjust(1) that uses it.
            e.pendingAdjust[AdjustWord::RgbThreshold] = p.SliderInt(2);
            e.ApplyColourAdjust(1);
            e.MinimumFilter(1, 100);
            // HueCode turns sliders 3, 4 and 5 into the third argument of this colour step; cases
            // 8 and 9 build the same argument from sliders 5 to 7 and 6 to 8.
            e.ComposeLine(0x4011, 100, HueCode(p.SliderInt(3), p.SliderInt(4), p.SliderInt(5)));
            FilterBlendWithOriginal(p.comboIndex1, 100, 0x40000000);
            break;
        case 7:  // ｽｸﾗｯﾁｱｰﾄ★
            // The seed base is 113 times the third slider, so 50 gives 5650 and 0 gives 0.
            SeedBase(e) = 113 * p.SliderInt(3);
            // Three identical passes, each blurring, edge-filtering and composing on the previous
            // pass's result; the edge amount is the product of sliders 2 and 1, so 50 and 4 give
            // 200.
            for (int32_t n = 0; n < 3; ++n) {
                e.TentBlur(p.SliderInt(1), 0, 0);
                e.EdgeOperator(14, 1, p.SliderInt(2) * p.SliderInt(1));
                e.ComposeLine(156, 100, 0);
            }
            e.ComposeLine(147, -100, 0);
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
            e.ComposeLine(45, 128, 255);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 8:  // ﾁｮｰｸ画
            // The run starts from a fixed blurred compose that no control reaches.
            RecipeBlurredCompose(64, 50, 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::ValueCurve] = 100;
            e.ColourKeyStage(15, 8, 36, 0);
            e.ApplyColourAdjust(0);
            // The brush size is the first slider, and the third slider goes into PackHalves
            // alongside -75; (75 << 16) | 1000 evaluates to 4916200.
            e.PaintBrushStrokes(0x44004014, p.SliderInt(1), PackHalves(-75, p.SliderInt(3)), (75 << 16) | 1000, 1, 0,
                                0);
            e.WideBoxFilter(64, -100, 0, 0, 0);
            e.ComposeLine(79, 0x10000032, 0);
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(37, -100, 0);
            // Keeps the low 8 bits of the second slider, x, and evaluates to ((x - 255) << 16) -
            // 100, which is negative for every x: 70 gives -12124260 and 255 gives -100.
            e.ComposeLine(0x3000004f, (((p.SliderInt(2) & 255) << 16) - 16711780), 0);
            // The fourth slider sets this step's amount directly.
            e.ComposeLine(108, p.SliderInt(4), 0x1676400);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(0x4011, 100, HueCode(p.SliderInt(5), p.SliderInt(6), p.SliderInt(7)));
            break;
        case 9:  // ﾁｬｺｰﾙ画
            // The box width comes from the fourth slider, and the next compose amount is twice the
            // fifth, so 32 and 50 give width 32 and amount 100.
            e.WideBoxFilter(p.SliderInt(4), -100, 0, 0, 0);
            e.ComposeLine(136, 2 * p.SliderInt(5), 1);
            e.ComposeLine(48, 0, 127);
            // The third slider is this colour key's third argument.
            e.ColourKeyStage(0x100, 0, p.SliderInt(3), 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x4002e, 192, 255);
            // The value 100 minus the second slider sits above bit 16, with 1000 below it: 100
            // gives 1000 and 70 gives 1967080.
            e.PaintBrushStrokes(0x42200049, p.SliderInt(1), 32, ((100 - p.SliderInt(2)) << 16) | 1000, 1, 0, 0);
            e.BoxSoftenSharpen(2, -50, kAllChannels, 0);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(0x400f, 100, HueCode(p.SliderInt(6), p.SliderInt(7), p.SliderInt(8)));
            break;
        case 10:  // 壁画★
            // All window transform words are written before AttachWindowTransform; sliders 3 and 4
            // are doubled (50 gives 100), while sliders 5 and 6 pass through unchanged.
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 5;
            e.pendingWindowTransform[WindowWord::WindowPowerCurve] = 2 * p.SliderInt(3);
            e.pendingWindowTransform[WindowWord::WindowSCurve] = 2 * p.SliderInt(4);
            e.pendingWindowTransform[WindowWord::WindowWord8] = p.SliderInt(5);
            e.pendingWindowTransform[WindowWord::WindowWord9] = p.SliderInt(6);
            e.AttachWindowTransform();
            // The edge amount is twenty times the second slider, so 50 gives 1000.
            e.SetEdgeAndStyle(14, p.SliderInt(1), 20 * p.SliderInt(2), 36, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            break;
        case 11:  // 石版画★
            // The first slider is the second argument of the bucket smoothing.
            e.LumaBucketSmooth(4, p.SliderInt(1), 0);
            // PackHalves takes twice the fourth slider first and twice the third second; every
            // case that sets PowerAndSCurve uses this same order, with the later slider first.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.ApplyColourAdjust(0);
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 2;
            e.AttachWindowTransform();
            // The amount is four times the second slider plus 100, so 50 gives 300 and 0 gives
            // 100; this pass and the fixed one after it are each followed by their own
            // ApplyColourAdjust(1).
            e.SetEdgeAndStyle(21, 8, 4 * p.SliderInt(2) + 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.SetEdgeAndStyle(21, 1, 140, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(45, 64, 192);
            e.ComposeLine(0x40000002, 100, 0);
            e.SetEdgeAndStyle(1, 2, 100, 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            // Integer arithmetic truncating toward zero: 0 gives 50, 100 gives 200, -100 gives
            // -100 and -1 gives 49.
            e.pendingAdjust[AdjustWord::SaturationLate] = 150 * p.SliderInt(5) / 100 + 50;
            e.ApplyColourAdjust(1);
            break;
        case 12:  // 木版画★
            // This is the same edge, threshold and apply sequence as case 6, with
            // RecipeRepeatRankFilter(3) in place of the slider-driven box filter.
            RecipeRepeatRankFilter(3);
            e.SetEdgeAndStyle(19, p.SliderInt(1), 200, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = p.SliderInt(2);
            e.ApplyColourAdjust(1);
            e.ComposeLine(15, 100, 0);
            // Five adjustment words are written and consumed by one ApplyColourAdjust(1); the
            // third slider sets the posterize level count directly.
            e.pendingAdjust[AdjustWord::ValueCurve] = 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::LumaPosterizeLevels] = p.SliderInt(3);
            e.ApplyColourAdjust(1);
            e.SetEdgeAndStyle(5, 2, 200, 34, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            break;
        case 13:  // 彫刻刀★
            // The check decides which half of the packed width carries the first slider: with 32,
            // checked gives (32 << 16) | 1 = 2097153 and unchecked gives (1 << 16) | 32 = 65568.
            e.WideBoxFilter(p.checkState1 ? (p.SliderInt(1) << 16) | 1 : (1 << 16) | p.SliderInt(1), -100, 14, 0, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            // The window transform is attached before the smoothing and the adjustments that
            // follow.
            e.pendingWindowTransform[WindowWord::WindowFromSource] = 1;
            e.AttachWindowTransform();
            e.LumaBucketSmooth(6, 8, 0);
            // RgbSCurve is written twice in this case: the third slider for this apply, and a
            // fixed 100 for the final one.
            e.pendingAdjust[AdjustWord::RgbSCurve] = p.SliderInt(3);
            e.pendingAdjust[AdjustWord::LumaShadowCurve] = -100;
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = p.SliderInt(2);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            e.SetEdgeAndStyle(Bits(0xffd00013), 8, 100, 40, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.MinVarianceSmooth(1);
            e.SetEdgeAndStyle(5, 2, 200, 27, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationEarly] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(1);
            break;
        case 14:  // ﾒｿﾞﾃｨﾝﾄ
            // In rows 14 to 23 except 21, the first check is labelled QuickHDR and gates
            // RecipeStandardBlurredCompose; here it runs before any other stage.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The second check picks between two brush style codes; the eighth slider goes into
            // PackHalves alongside -100.
            e.PaintBrushStrokes((p.checkState2 ? 0x44e0405b : 0x4020405b), p.SliderInt(1),
                                PackHalves(-100, p.SliderInt(8)), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(4, 100, 400, 0);
            // 80 times the third slider divided by 100 scales 0 to 100 into 0 to 80, so 50 gives
            // 40.
            e.ComposeLine(0x10000054, PackHalves(80, 80 * p.SliderInt(3) / 100), 0);
            e.BoxSoftenSharpen(4, 4 * p.SliderInt(2), 200, 0);
            e.KuwaharaFilter(2);
            // Unlike most cases, 200 is added to twice the fifth slider, so 0 gives 200.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5) + 200, 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 15:  // 刺繍画
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // The fourth slider sizes both this box pass and the shaped extremum filter after it.
            e.BoxSoftenSharpen(p.SliderInt(4), -100, kAllChannels, 0);
            e.ShapedExtremumFilter(0x100000, p.SliderInt(4), 100);
            e.ComposeLine(46, 64, 192);
            e.ComposeLine(181, 100, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The ninth slider goes into PackHalves alongside -100, the same shape as case 14's
            // brush call.
            e.PaintBrushStrokes(0x44405009, p.SliderInt(1), PackHalves(-100, p.SliderInt(9)), 1000, 1, 0, 0);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x28000093, -100, 0);
            // The edge amount is four times the third slider: 50 gives 200.
            e.EdgeOperator(5, 1, 4 * p.SliderInt(3));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(0x2800000f, 50, 0);
            e.ComposeLine(0x10000011, 100, 0);
            e.EdgeOperator(0, 2, 50);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(147, 50, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = 50;
            // Here 100 is added to twice the sixth slider, so 0 gives 100.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6) + 100, 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            // Sliders 2 and 7 set the two closing compose amounts directly.
            e.ComposeLine(0x40000001, p.SliderInt(2), 0);
            e.ComposeLine(147, p.SliderInt(7), 0);
            break;
        case 16:  // 絵葉書
            // The box size is one less than the second slider, and the edge stage gets that slider
            // unchanged with twice the third as its amount, so 4 and 30 give box 3, width 4 and
            // amount 60.
            e.BoxSoftenSharpen(p.SliderInt(2) - 1, -99, kAllChannels, 0);
            e.EdgeStage(23, p.SliderInt(2), 2 * p.SliderInt(3));
            e.ApplyColourAdjust(1);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.SetColourStyle(17, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(7), 2 * p.SliderInt(6));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(9);
            // The third argument is 200 minus twice the fourth slider, so 50 gives 100 and 0 gives
            // 200; the three words written above are consumed by the ApplyColourAdjust after this
            // call.
            e.ColourKeyStage(0x80f, 3, 200 - 2 * p.SliderInt(4), 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4200407b, p.SliderInt(1), 0, 1000, 1, 0, 0);
            e.RankFilter(2, 25);
            e.ComposeLine(180, 100, 0);
            e.LumaBucketSmooth(8, 4, 0);
            e.ComposeLine(0x10000089, 30, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbInputRange] = 0xf00000;
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = 100;
            // Integer arithmetic: 100 gives 0, 0 gives -50 and -100 gives -100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 50 * p.SliderInt(8) / 100 - 50;
            e.ApplyColourAdjust(0);
            e.RecursiveFilter(64, 20, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            // The fifth slider sets the final compose amount.
            e.ComposeLine(0x4000005, p.SliderInt(5), 0);
            break;
        case 17:  // ｽﾌﾟﾚｰｱｰﾄ
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            SetColourReductionParams(30, 100, 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(4, 0, -100, 0);
            RecipeAirbrushShade(100);
            e.ComposeLine(149, 50, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(8, 0, 0);
            e.ComposeLine(0x3000004f, Bits(0xff1eff9c), 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(0x1000004f, 0x800ff9c, 0);
            e.MinVarianceSmooth(1);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            e.ComposeLine(0x1000011, 100, 0);
            e.ComposeLine(180, 100, 0);
            // This starts a descending count in the upper half: this step passes (5 << 16) | 6,
            // and the loop continues with 4 down to 0.
            e.ComposeLine(0x10000075, 0x50006, 0);
            // Five passes with k running from 4 to 0. The low bit of the first filter argument is
            // 1 for even k and 0 for odd k, giving 1, 0, 1, 0, 1. The first slider sets each
            // pass's third argument.
            for (int32_t k = 4; k >= 0; --k) {
                e.ShapedExtremumFilter(0x20400000 | (1 - (k & 1)), 0x70004, p.SliderInt(1));
                e.ComposeLine(0x10000075, (k << 16) | 6, 0);
            }
            e.ScatterPixels(4, -50, 0, 64);
            e.ComposeLine(0x10000001, p.SliderInt(2), 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 100;
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            // Integer arithmetic: 0 gives 10, 100 gives 120 and -100 gives -100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 110 * p.SliderInt(5) / 100 + 10;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 18:  // ｲﾗｽﾄ
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // The first slider sizes this box pass and is reused as the SetEdgeAndStyle width
            // below, where the edge amount is sixteen times the second slider, so 100 gives 1600.
            e.BoxSoftenSharpen(p.SliderInt(1), -100, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.SetEdgeAndStyle(19, p.SliderInt(1), 16 * p.SliderInt(2), 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(153, 128, 0);
            // Three identical soften-and-compose passes sit between two 153 compose steps.
            for (int32_t n = 0; n < 3; ++n) {
                e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
                e.ComposeLine(37, 0, 800);
            }
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(0x1009c, 100, 0);
            // A third slider of 0 skips region growing entirely; any other value is passed as the
            // second argument.
            if (p.SliderInt(3) != 0) {
                e.RegionGrowFill(0x80000ff, p.SliderInt(3));
            }
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.SetColourStyle(31, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x200000f, 100, 0);
            // The sixth slider sets the closing 147 amount directly rather than through
            // PackHalves.
            e.ComposeLine(147, p.SliderInt(6), 0);
            break;
        case 19:  // ｺﾐｯｸ★
            // This is the only case in the function that raises both auxiliary flags.
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.RecursiveFilter(64, 20, 0);
            e.ComposeLine(181, 100, 0);
            // The third slider is the threshold passed to RecipeThresholdEdges.
            RecipeThresholdEdges(2, p.SliderInt(3), 32, 1);
            e.LoadLine();
            e.ComposeLine(0x28000093, -100, 1);
            e.ComposeLine(35, 400, 0);
            e.ComposeLine(0x4000f, 100, 0);
            e.ComposeLine(0x8000001, 0, 0);
            // The width is the first slider, and the following compose amount is ten times the
            // second, so 32 and 20 give 32 and 200.
            e.WideBoxFilter(p.SliderInt(1), -99, 0, 0, 0);
            e.ComposeLine(136, 10 * p.SliderInt(2), 1);
            e.ComposeLine(48, 0, 120);
            e.ComposeLine(124, 100, 0x80004);
            e.ComposeLine(0x1000000f, 100, 0);
            e.ComposeLine(0x8000006, 100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 20:  // ﾎﾟｽﾀｰ
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.ComposeLine(0x200000b5, 100, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.VarianceFilter(3);
            // PowerAndSCurve gets its own apply before the sharpening pass; RgbOutputRange is
            // written after that pass for a later apply.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(3), 2 * p.SliderInt(2));
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(8, 400, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xd00030;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4400004f, p.SliderInt(1), 0, 1000, 1, 0, 0);
            e.WideBoxFilter(8, 200, 12, 0, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(154, 3, 0);
            e.ComposeLine(0x8000002, 100, 0);
            e.RankFilter(2, 50);
            e.SetEdgeAndStyle(25, 1, 100, 6, 0, 0, 0, 0);
            // Sliders 4 and 5 feed these two words, which are applied with ApplyColourAdjust(1)
            // after the edge style is set.
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(1);
            break;
        case 21:  // ﾎﾟｰﾄﾚｰﾃｨｽﾄ★
            NeedAuxImage1(e) = 1;
            e.RecursiveFilter(64, 10, 0);
            // The red and blue offsets of -8 and 8 are applied together in one ApplyColourAdjust.
            e.pendingAdjust[AdjustWord::RedOffset] = -8;
            e.pendingAdjust[AdjustWord::BlueOffset] = 8;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // Sliders 1 to 3 pass unchanged to the shading recipe.
            RecipeMultiScaleShading(p.SliderInt(1), p.SliderInt(2), p.SliderInt(3));
            e.ComposeLine(0x10000002, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.WideBoxFilter(64, -100, 0, 0, 0);
            e.ComposeLine(74, 0xc80000, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(0x4000005, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(74, Bits(0xfff6ffce), 0);
            e.ComposeLine(0x10000008, 100, 0);
            e.ComposeLine(0x1000011, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(0x1000000f, 100, 0);
            RecipeSharpenNearestColour();
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 22:  // ｼﾙｸｽｸﾘｰﾝ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(79, 0x800ff9c, 0);
            // The amount is four times the second slider: 50 gives 200.
            e.WideBoxFilter(8, 4 * p.SliderInt(2), 0, 0, 0);
            // The second argument is 8 minus the first slider, so a larger slider gives a smaller
            // argument: 7 gives 1 and 1 gives 7.
            e.FlagQuantisedEdges(4, 8 - p.SliderInt(1), 50);
            e.ComposeLine(0x20000095, 100, 0);
            // The growth amount is four times the ninth slider: 4 gives 16.
            e.RegionGrowFill(0x10000000, 4 * p.SliderInt(9));
            e.MinVarianceSmooth(1);
            // The edge amount is ten times the third slider.
            e.EdgeOperator(3, 1, 10 * p.SliderInt(3));
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(15, 100, 0);
            // The fourth slider sets ValueCurve directly, where cases 8, 12, 17 and 18 write a
            // fixed 100.
            e.pendingAdjust[AdjustWord::ValueCurve] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 23:  // 水性ﾍﾟﾝ★
            NeedAuxImage1(e) = 1;
            e.LumaBucketSmooth(6, 6, 0);
            // The second slider is the edge amount; the two curve words below are applied along
            // with it in one ApplyColourAdjust(1).
            e.SetEdgeAndStyle(19, 8, p.SliderInt(2), 38, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = -100;
            e.pendingAdjust[AdjustWord::RgbSCurve] = -200;
            e.ApplyColourAdjust(1);
            e.MinVarianceSmooth(1);
            // The first slider sizes the minimum filter.
            e.MinimumFilter(p.SliderInt(1), 100);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            // Here the gated blurred compose runs midway, after the edge line has been built and
            // composed.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            RecipeLuminosityDetail(16, 30);
            e.SetColourStyle(2, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.TentBlur(16, 0, 0);
            // The output range word has an apply of its own, between the tent blur and the box
            // pass.
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xff0080;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(32, 200, 0, 0, 0);
            e.ComposeLine(85, 100, 0);
            e.ComposeLine(0x1000000f, 100, 0);
            e.RecursiveFilter(64, 35, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        default:
            break;
    }
}

}  // namespace

// Binds the row table and the runner into one range. The leading 0 equals the first case number,
// and each kRows position has a case with the same number. constinit requires this object to be
// initialised at compile time.
constinit const CatalogueRange kArtisticPensAndPrints{0, kRows, RunPensAndPrints};
