/*
 * Defines the control layouts for outline-effect filters 100 to 124 and the routine that turns
 * each filter's current settings into an ordered chain of calls on the shared recipe engine. The
 * table row at offset k lists the sliders, check boxes and combos that filter 100+k reads, and the
 * range object at the end pairs that table with the runner. On each run, RunSpatialOutlineEffects
 * snapshots every control value, may grey out dialog rows that the current settings make
 * irrelevant, then issues the matching case's engine calls in order. Settings such as
 * pendingAdjust entries, window transforms, seeds and aux-image flags are staged on the engine
 * right before the call that consumes them.
 */
#include "filters/catalogue/spatial_filter_catalogue.h"
#include "filters/filter_categories.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Filters 100..124: the "輪郭線" outline effects from cracks to linked lines.
constexpr CatalogueRow kOutlineEffectRows[] = {
    // 100 輪郭線(罅割れ)
    {{Slider("ｵｸﾀｰﾌﾞ", 1, 4, 2, 1), Slider("周波数", 100, 1000, 300, 100, kHundredths),
      Slider("輪郭の強さ", 0, 100, 50, 10), Check("輪郭線のみ", 1), Check("ｸﾞﾗﾝｼﾞ", 1), Combo(BlendModeList, 0)}},
    // 101 輪郭線(金属板)
    {{Slider("半径", 1, 4, 2, 1), Slider("反射率", 0, 100, 50, 10), Slider("輪郭の強さ", 0, 100, 50, 10)}},
    // 102 輪郭線(ｺﾞｰﾙﾄﾞｼﾞｪﾙ)
    {{Slider("半径", 2, 8, 4, 1), Slider("適用量", 0, 100, 20, 10), Slider("色相", -1, 360, 60, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 30, 10)}},
    // 103 輪郭線(虫喰穴)
    {{Slider("輪郭の半径", 4, 16, 8, 1), Slider("輪郭の強さ", 0, 100, 100, 10),
      Slider("周波数", 100, 1000, 800, 100, kHundredths), Combo(MaterialTextureList, 0), Combo(MaterialTextureList, 7)}},
    // 104 輪郭線(溶岩)
    {{Slider("周波数", 100, 1000, 1000, 100, kHundredths), Slider("不透明度", 0, 100, 30, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 105 輪郭線(腐食)
    {{Slider("輪郭の半径", 4, 16, 8, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("滑らかさ", 4, 16, 8, 1),
      Slider("位相", -180, 180, 0, 30), Slider("彩度", -100, 100, 0, 10), Slider("密度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 106 輪郭線(赤錆)
    {{Slider("輪郭の半径", 4, 16, 8, 1), Slider("輪郭の強さ", 0, 100, 20, 10),
      Slider("周波数", 100, 1000, 500, 100, kHundredths)}},
    // 107 輪郭線(芝生)
    {{Slider("輪郭の太さ", 2, 8, 8, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色相", -1, 360, 90, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10)}},
    // 108 輪郭線(黒板)
    {{Slider("輪郭の太さ", 2, 8, 5, 1), Slider("しきい値", 5, 255, 215, 5)}},
    // 109 輪郭線(砂絵)
    {{Slider("輪郭の太さ", 4, 8, 6, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色相", -1, 360, 45, 30),
      Slider("彩度", 0, 100, 40, 10), Slider("明度", 0, 100, 40, 10)}},
    // 110 輪郭線(砂鉄)
    {{Slider("輪郭の太さ", 4, 8, 6, 1), Slider("輪郭の強さ", 0, 100, 50, 10)}},
    // 111 輪郭線(版木)
    {{Slider("輪郭の太さ", 4, 8, 6, 1), Slider("しきい値", 5, 255, 215, 5), Slider("不透明度", 0, 100, 50, 10)}},
    // 112 輪郭線(青図)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("間隔", 16, 64, 32, 4), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 50, 10)}},
    // 113 輪郭線(ｽﾌﾟﾚｰｱｰﾄ)
    {{Slider("輪郭の半径", 16, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 100, 10), Slider("色相", 0, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10)}},
    // 114 輪郭線(ｲﾙﾐﾈｰｼｮﾝ)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("大きさ", 32, 64, 48, 4), Slider("色荒れ", 0, 64, 16, 4),
      Slider("照度", 0, 100, 100, 10), Slider("不透明度", 0, 100, 100, 10), Check("輪郭線の表示", 1),
      Combo(BlendModeList, 0)}},
    // 115 輪郭線(ｴﾚｸﾄﾘｯｸ)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("大きさ", 100, 400, 200, 10), Slider("ばらつき", 10, 100, 100, 10),
      Slider("間隔", 16, 64, 32, 4), Slider("色荒れ", 0, 64, 0, 4), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 1), Combo(BlendModeList, 0)}},
    // 116 輪郭線(ﾗｲﾄﾆﾝｸﾞ)
    {{Slider("ｵｸﾀｰﾌﾞ", 1, 4, 2, 1), Slider("周波数", 100, 1000, 500, 100, kHundredths),
      Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("輪郭線の表示", 0), Combo(BlendModeList, 0)}},
    // 117 輪郭線(ｽﾊﾟｰｸ)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("大きさ", 100, 200, 150, 10), Slider("ばらつき", 10, 50, 30, 10),
      Slider("間隔", 16, 32, 16, 4), Slider("照度", 0, 100, 70, 10), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 1), Combo(BlendModeList, 0)}},
    // 118 輪郭線(Burn)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("背景の明るさ", 0, 100, 100, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 1), Combo(BlendModeList, 0)}},
    // 119 輪郭線(炎)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("背景の明るさ", 0, 100, 100, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 1), Combo(BlendModeList, 0)}},
    // 120 輪郭線(雲模様)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("処理回数", 1, 10, 6, 1), Slider("滑らかさ", 16, 64, 24, 8),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 0),
      Check("虹色", 0), Combo(BlendModeList, 0)}},
    // 121 輪郭線(ｸﾞﾘｯﾀｰ)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("大きさ", 10, 100, 30, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 1), Check("虹色", 1), Combo(BlendModeList, 0),
      Combo(NeighbourShapeList, 0)}},
    // 122 輪郭線(Bokeh)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("大きさ", 10, 100, 20, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 0), Combo(BlendModeList, 0), Combo(ShapeList, 0)}},
    // 123 輪郭線(多角形ﾗｲﾝ)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("大きさ", 20, 100, 20, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Check("輪郭線の表示", 0), Check("背景色で描写", 1), Combo(BlendModeList, 0)}},
    // 124 輪郭線(連結線)
    {{Slider("輪郭の強さ", 0, 100, 30, 10), Slider("間隔", 30, 200, 30, 10), Slider("太さ", 5, 20, 10, 5),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("輪郭線の表示", 0),
      Combo(BlendModeList, 0)}},
};

// Each case is an ordered chain of engine calls: blurs, compose steps and colour steps are issued
// in the order written, so moving or dropping one changes the chain for that filter only. Any
// index outside 100..124 reaches the default case.
void RunSpatialOutlineEffects(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    using namespace WindowWord;
    // The engine reference is taken once, so every stage in a case goes to the same engine object.
    CFilterEngine& e = RecipeEngine();
    // Only cases 100, 123 and 124 touch the slider group, greying rows from the current values
    // each time the filter runs. EnableRow counts rows from zero while SliderInt counts from one,
    // so row 0 is the control read as S1.
    CSliderGroup& rows = theFilterDialog.sliderGroup;
    // All ten integer sliders are read even though most filters define fewer; each case reads only
    // the ones its table row lists, hence maybe_unused. Filter 108, for example, has two sliders
    // and uses only S1 (thickness) and S2 (threshold).
    [[maybe_unused]] const int32_t S1 = p.SliderInt(1), S2 = p.SliderInt(2), S3 = p.SliderInt(3),
                                   S4 = p.SliderInt(4), S5 = p.SliderInt(5), S6 = p.SliderInt(6),
                                   S7 = p.SliderInt(7), S8 = p.SliderInt(8), S9 = p.SliderInt(9),
                                   S10 = p.SliderInt(10);
    // Fractional values are read for the first three sliders only, which covers every kHundredths
    // frequency slider: slider 2 in filters 100 and 116, slider 3 in 103 and 106, slider 1 in 104.
    [[maybe_unused]] const double S1r = p.SliderValue(1), S2r = p.SliderValue(2), S3r = p.SliderValue(3);
    // C1 and C2 are the first and second check boxes, and K1 and K2 the first and second combos,
    // in table order. In most cases K1 is the blend-mode combo that goes to the final blend.
    [[maybe_unused]] const int32_t C1 = p.checkState1, C2 = p.checkState2, K1 = p.comboIndex1,
                                   K2 = p.comboIndex2;
    // Case labels equal the filter indexes in the table, so adding a filter needs both a new table
    // row and a matching case.
    switch (index) {
        case 100:
            // Octaves and frequency are greyed out while 輪郭線のみ is on, because the cellular step
            // that reads them is skipped in that mode.
            rows.EnableRow(0, C1 == 0);  // octaves and frequency only without "輪郭線のみ"
            rows.EnableRow(1, C1 == 0);
            e.wantAuxImage1 = 1;
            e.RankFilter(4, 50);
            // The channel mode is staged first and the following AttachWindowTransform call takes
            // it up. The same pair appears in filters 101, 105, 112, 116 and 120, with mode 5 in
            // 105.
            e.pendingWindowTransform[WindowChannelMode] = 4;
            e.AttachWindowTransform();
            // Outline strength is doubled: the default of 50 gives 100, and the maximum of 100
            // gives 200.
            e.EdgeOperator(5, 1, 2 * S3);
            e.TentBlur(8, 0, 0);
            e.ComposeLine(37, -200, 100);
            // The cellular texture is added only when the first check is off. Its octave count
            // comes from S1 and its frequency from S2r scaled against 100.
            if (C1 == 0) {
                e.ComposeLine(179, 100, 0);
                e.CellularField(0, 0, S1, SliderScaled(S2r, 100));
                e.ComposeLine(15 | 0x2000000, 100, 0);
            }
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(136 | 0x10000000, 800, 0);
            e.ComposeLine(47, 0, 127);
            e.MinVarianceSmooth(1);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 8, 10, 0);
            // The maximum filter size is 2 on the final run and 0 otherwise.
            e.MaximumFilter(finalRun(e) != 0 ? 2 : 0, 100);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 32, 10, 0);
            e.SetEdgeAndStyle(5, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The eroded-edge pass runs only when the second check box (ｸﾞﾗﾝｼﾞ) is on.
            if (C2 != 0) RecipeErodedEdges(0x64001E);
            // Blends the result with the original through the K1 blend mode at a fixed amount of
            // 100.
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        // Uses the same opening outline chain as filter 100, but without the optional cellular
        // step and the two grid warps, and then adds a relief material pass.
        case 101:
            e.wantAuxImage1 = 1;
            e.RankFilter(4, 50);
            e.pendingWindowTransform[WindowChannelMode] = 4;
            e.AttachWindowTransform();
            // Here too S3 is the outline strength, and it is doubled.
            e.EdgeOperator(5, 1, 2 * S3);
            e.TentBlur(8, 0, 0);
            e.ComposeLine(37, -200, 100);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(136 | 0x10000000, 800, 0);
            e.ComposeLine(47, 0, 127);
            e.MinVarianceSmooth(1);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(45, 0, 128);
            e.MaximumFilter(finalRun(e) != 0 ? 2 : 0, 100);
            e.SetEdgeAndStyle(5, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The radius slider is doubled, so 1..4 becomes 2..8. Reflectance S2 is passed
            // unchanged.
            RecipeReliefMaterial(27, 2 * S1, S2, 1, 0, 0, 0);
            e.ComposeLine(2 | 0x40000000, 100, 0);
            e.BoxSoftenSharpen(8, 0, -100, 0);
            break;
        case 102: {
            // H is built once from hue S3 and saturation S4 and reused in four of the five tint
            // slots.
            const int32_t H = HueCode(S3, S4, 0);
            // The blur radius equals the 半径 slider and is applied both before and after
            // posterising.
            if (S1 != 0) e.TentBlur(S1, 0, 0);
            // The edge amount grows with both radius and 適用量. The defaults 4 and 20 give 12*5*20 =
            // 1200; the maxima 8 and 100 give 10800.
            e.SetEdgeAndStyle(22, 3, 12 * (S1 + 1) * S2, 37, -100, 0, 0, 0);
            e.pendingAdjust[toneAll + posterize] = 3;
            e.ApplyColourAdjust(1);
            if (S1 != 0) e.TentBlur(S1, 0, 0);
            // Lightness S5 is ORed into H in a mirrored pattern across the five slots: full, half,
            // fixed colour, half, full. A lightness of 30 puts 30, 15, fixed, 15, 30 into the
            // slots.
            e.pendingAdjust[tintColour1] = H | S5;
            e.pendingAdjust[tintColour2] = H | (S5 >> 1);
            e.pendingAdjust[tintColour3] = 0x1676432;
            e.pendingAdjust[tintColour4] = H | (S5 >> 1);
            e.pendingAdjust[tintColour5] = H | S5;
            e.pendingAdjust[tintMode] = 14;
            e.ApplyColourAdjust(1);
            // The relief uses the raw radius here, not the doubled value used by filter 101.
            RecipeReliefMaterial(27, S1, 100, 1, 0, 0, 0);
            e.ComposeLine(147, 100, 0);
            break;
        }
        case 103:
            e.wantAuxImage1 = 1;
            // Frequency comes from the third slider, scaled against 200. The octave argument is
            // fixed at 3 here, while 100 and 116 take it from a slider.
            e.CellularField(0, 2, 3, SliderScaled(S3r, 200));
            e.ComposeLine(36, -300, 0);
            // Strength is multiplied by 4, so the default of 100 gives 400.
            e.SetEdgeAndStyle(5, 1, 4 * S2, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(47, 128, 255);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            // Two blur radii come from the outline radius: half of it truncated (5 gives 2), then
            // double (5 gives 10).
            e.TentBlur(TruncToInt32(0.5 * S1), 0, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(2 * S1, 0, 0);
            // Scales with strength as 8*S2, so the default of 100 gives 800, the fixed value
            // filter 100 uses at this step.
            e.ComposeLine(136 | 0x10000000, 8 * S2, 1);
            e.ComposeLine(153, 120, 0);
            e.ComposeLine(17 | 0x22000000, 100, 0);
            e.ComposeLine(46, 128, 192);
            e.RankFilter(2, 75);
            e.RankFilter(4, 50);
            e.MinimumFilter(4, 100);
            e.EdgeOperator(0, 3, 200);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(46 | 0x40000, 0, 192);
            e.ComposeLine(178 | 0x10000, 100, 0);
            // The two material-texture combos choose the textures for these two TexturePattern
            // calls: K1 for the first, K2 for the second.
            e.TexturePattern(K1, 0, 0, 0);
            e.ComposeLine(19 | 0x30000000, 100, 0);
            e.TexturePattern(K2, 0, 0, 0);
            e.ComposeLine(45, 0, 224);
            e.ComposeLine(71 | 0x20000000, 100, 0);
            break;
        case 104:
            e.wantAuxImage1 = 1;
            // The seed is 乱数値 times 113, so the default of 50 gives 5650 and 0 gives 0. Most cases
            // that seed use the same factor.
            SeedBase(e) = 113 * S3;
            // In this filter the first slider is the frequency, so S1r drives the cellular field.
            e.CellularField(0, 2, 2, SliderScaled(S1r, 100));
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.SetEdgeAndStyle(19, 8, 200, 38, 0, 0, 0, 0);
            e.pendingAdjust[toneLuma + threshold] = 240;
            e.pendingAdjust[toneAll + outputRange] = 0xA00020;
            e.ApplyColourAdjust(1);
            e.TentBlur(8, 0, 0);
            // The opacity slider S2 sets the amount of this compose step.
            e.ComposeLine(19 | 0x30000000, S2, 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(163, 100, 0);
            e.ComposeLine(145 | 0x10000, 4, 0);
            e.ComposeLine(49, 100, 0x1670A1E);
            RecipeErodedEdges(50);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x2000000, 0, 0);
            e.ValueNoise(7, 0, 0);
            e.ComposeLine(22, 100, 0);
            e.pendingAdjust[tintColour1] = 0x1A46432;
            e.pendingAdjust[tintColour2] = 0x1866432;
            e.pendingAdjust[tintColour3] = 0x1686432;
            e.pendingAdjust[tintColour4] = 0x1686432;
            e.pendingAdjust[tintColour5] = 0x1686432;
            e.pendingAdjust[tintMode] = 14;
            e.ApplyColourAdjust(0);
            e.ComposeLine(71 | 0x30000000, 100, 0);
            e.ComposeLine(147, 25, 1);
            e.EdgeOperator(0, 2, 200);
            e.ComposeLine(18, 100, 0);
            break;
        case 105:
            // This is the only case that also requests the second auxiliary image.
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            // Seeded with the raw 乱数値 value S7, without the factor of 113 that other cases apply.
            SeedBase(e) = S7;
            e.TentBlur(TruncToInt32(0.5 * S1), 0, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(2 * S1, 0, 0);
            e.ComposeLine(136 | 0x10000000, 8 * S2, 1);
            e.ComposeLine(153, 120, 0);
            e.ComposeLine(45, 96, 160);
            // The smoothness slider S3 is used directly as the blur radius.
            e.TentBlur(S3, 0, 0);
            RecipeNoiseOverlay(6, 50, 0);
            // Brightness falls as density rises: 100 - S6, so 50 gives 50 and 100 gives 0.
            e.pendingAdjust[toneAll + brightness] = 100 - S6;
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            e.SetEdgeAndStyle(15, 2, 100, 1, 0, 0, 0, 0);
            e.pendingAdjust[toneLuma + inputRange] = 0x800000;
            e.pendingAdjust[toneRed + brightness] = 200;
            e.pendingAdjust[toneBlue + brightness] = -100;
            e.pendingAdjust[saturation2] = 100;
            e.ApplyColourAdjust(1);
            e.RankFilter(4, 25);
            e.ComposeLine(179, 100, 0);
            // Phase S4 (-180..180) and saturation S5 (-100..100) go unchanged into the HSV
            // adjustment.
            e.pendingAdjust[hsvHue] = S4;
            e.pendingAdjust[hsvSaturation] = S5;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x20004000, 100, 0x23A144B);
            RecipeErodedEdges(15);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(1 | 0x10000000, 0, 0);
            e.ComposeLine(15 | 0x4020000, 100, 0);
            e.ComposeLine(15 | 0x4020000, 100, 0);
            e.ComposeLine(15 | 0x4000000, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x8000000, 0, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.pendingAdjust[toneLuma + inputRange] = 0x800000;
            e.ApplyColourAdjust(1);
            e.RankFilter(1, 25);
            e.pendingAdjust[tintColour1] = 0x1676414;
            e.pendingAdjust[tintColour3] = 0x1676414;
            e.pendingAdjust[tintColour2] = 0x1673228;
            e.pendingAdjust[tintColour4] = 0x1673228;
            e.pendingAdjust[tintMode] = Bits(0x8000000D);
            e.ApplyColourAdjust(0);
            e.LoadLine();
            e.ComposeLine(114 | 0x10000000, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x2000000, 0, 0);
            e.pendingWindowTransform[WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(2, 3, 0);
            e.DirectionalRelief(0, 1, 50, 315, 1275);
            e.ComposeLine(18 | 0x10000000, 100, 0);
            break;
        case 106:
            e.wantAuxImage1 = 1;
            // Frequency is scaled against 400 here, twice the 200 used by filter 103 for the same
            // control.
            e.CellularField(0, 2, 3, SliderScaled(S3r, 400));
            e.ComposeLine(36, -300, 0);
            e.SetEdgeAndStyle(5, 1, 4 * S2, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.TentBlur(TruncToInt32(0.5 * S1), 0, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(2 * S1, 0, 0);
            e.ComposeLine(136 | 0x10000000, 8 * S2, 1);
            e.ComposeLine(153, 120, 0);
            e.ComposeLine(180, 100, 0);
            // A third blur derived from the radius, 3*S1, so 8 gives 24.
            e.TentBlur(TruncToInt32(3.0 * S1), 0, 0);
            e.ComposeLine(165 | 0x22000000, 100, 0);
            e.ComposeLine(15 | 0x30000000, 50, 0);
            e.pendingAdjust[tintColour1] = 0x1683232;
            e.pendingAdjust[tintColour2] = 0x21C3228;
            e.pendingAdjust[tintMode] = 11;
            e.ApplyColourAdjust(0);
            RecipeErodedEdges(5);
            e.EdgeOperator(0, 2, 200);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(135, 100, 50);
            e.ComposeLine(21, 100, 0);
            break;
        case 107:
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            e.pendingAdjust[noiseChance] = 100;
            e.pendingAdjust[noiseAmount] = 100;
            e.pendingAdjust[noiseGrey] = 100;
            // Thickness S1 and an inverted strength go to the key stage. 101 - S2 maps strength
            // 0..100 to 101..1 (the default 50 gives 51), so this value never reaches 0.
            e.ColourKeyStage(1811, S1, 101 - S2, 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(0x42005034, 16, 0, 1000, 3, 0, 0);
            e.ScatterPixels(0, 40, 0, 64);
            // HueCode packs hue, saturation and lightness (S3..S5) into the colour for this
            // compose step.
            e.ComposeLine(49, 100, HueCode(S3, S4, S5));
            RecipeReliefMaterial(7, 2, 100, 18, 0, 0, 0);
            break;
        case 108:
            // Thickness S1 sets both the box size here and the edge width on the next line.
            e.WideBoxFilter(S1, -100, 0, 0, 0);
            e.SetEdgeAndStyle(19, S1, 200, 38, 100, 0, 0, 0);
            // The threshold slider (5..255, default 215) is used unchanged.
            e.pendingAdjust[toneAll + threshold] = S2;
            e.ApplyColourAdjust(1);
            e.MinimumFilter(1, 100);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.pendingAdjust[toneAll + addValue] = -128;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4008005C, 12, Bits(0xFF9C0040), 1000, 2, 0, 0);
            e.ScatterPixels(2, 100, 0, 64);
            e.pendingAdjust[toneLuma + contrast] = 200;
            e.pendingAdjust[toneAll + brightness] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(11 | 0x2000000, 100, 0);
            e.ComposeLine(17 | 0x4000, 100, 0x1E0640A);
            e.ComposeLine(180, 100, 0);
            e.ValueNoise(6, 0, 0);
            e.BoxSoftenSharpen(2, 800, kAllChannels, 0);
            e.ComposeLine(45, 144, 176);
            e.ComposeLine(19 | 0x10000000, 100, 0);
            break;
        case 109:
            e.wantAuxImage1 = 1;
            // columnLines is set only in this case and in 112 and 113.
            columnLines(e) = 1;
            e.WideBoxFilter(S1, -100, 0, 0, 0);
            // Thickness S1 is the edge width, and strength enters as 4*S2, so the default of 50
            // gives 200.
            e.SetEdgeAndStyle(19, S1, 4 * S2, 38, 0, 0, 0, 0);
            // The threshold is fixed at 215, the default of the しきい値 slider in filters 108 and
            // 111.
            e.pendingAdjust[toneAll + threshold] = 215;
            e.ApplyColourAdjust(1);
            e.MinimumFilter(1, 100);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(45, 111, 144);
            e.EdgeOperator(0, 3, 100);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(19, 100, 0);
            e.TexturePattern(15, 0, 0, 0);
            e.ComposeLine(18, 50, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x2000000, 0, 0);
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(15 | 0x2000000, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x20004000, 100, 0x808080);
            e.TexturePattern(15, 0, 0, 0);
            e.ComposeLine(71, 100, 0xFE0001);
            e.RankFilter(2, 75);
            // Half the thickness, truncated by the shift: 6 gives 3, and 7 also gives 3.
            e.SetEdgeAndStyle(1, S1 >> 1, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(20 | 0x10000000, 100, 0);
            // Ends by composing with the HueCode colour from sliders S3..S5, as filter 107 does.
            e.ComposeLine(49, 100, HueCode(S3, S4, S5));
            break;
        case 110:
            // The rank filter size is half the thickness, so 4..8 gives 2..4.
            e.RankFilter(S1 >> 1, 50);
            // Strength is scaled by 8, so the default of 50 gives 400, twice the 4*S2 scale of
            // filter 109.
            e.SetEdgeAndStyle(19, S1, 8 * S2, 38, 0, 0, 0, 0);
            e.pendingAdjust[toneAll + posterize] = 2;
            e.pendingAdjust[toneAll + xorMask] = 255;
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(101, 100, 0);
            e.TexturePattern(4, 0, -100, -25);
            e.ComposeLine(12, 100, 0);
            e.SetEdgeAndStyle(9, 3, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            break;
        case 111:
            e.RankFilter(1, 50);
            e.SetEdgeAndStyle(19, S1, 200, 38, 0, 0, 0, 0);
            e.pendingAdjust[toneAll + threshold] = S2;
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.TexturePattern(7, 0, 0, 0);
            // The opacity slider S3 sets the amount of the texture overlay.
            e.ComposeLine(15 | 0x22000000, S3, 0);
            e.SetEdgeAndStyle(5, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            break;
        case 112:
            columnLines(e) = 1;
            e.pendingWindowTransform[WindowChannelMode] = 4;
            e.AttachWindowTransform();
            // Strength is doubled, so the default of 50 gives 100.
            e.EdgeOperator(3, 1, 2 * S1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // The spacing slider S2 (16..64) is passed as the third argument.
            e.ComposeLine(103 | 0x2000000, 50, S2);
            e.ComposeLine(179, 100, 0);
            e.RandomWalkNoise(80, 112, 144);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            // Hue S3 is shifted up 16 bits and saturation S4 up 8 bits, and both are added to the
            // constant. With the defaults 210 and 50, the added part is 210*65536 + 50*256 =
            // 13775360.
            e.pendingAdjust[tintColour1] = ((((S3 << 8) + S4) << 8) + 0x1680032);
            e.pendingAdjust[tintMode] = 0;
            e.ApplyColourAdjust(0);
            e.ComposeLine(17 | 0x22000000, 50, 0);
            e.ComposeLine(37, 0, 200);
            // The scatter and compose pair is issued twice in a row with the same arguments.
            e.ScatterPixels(1, -50, 0, 64);
            e.ComposeLine(12, 100, 0);
            e.ScatterPixels(1, -50, 0, 64);
            e.ComposeLine(12, 100, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            break;
        case 113: {
            columnLines(e) = 1;
            e.wantAuxImage1 = 1;
            // Radius S1 (16..64) sets this blur and, later, the size of the wide box filter.
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(25 | 0x40000000, 100, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(35, -400, 0);
            const uint32_t T = DecodeColourSpec(HueCode(S3, S4, S5));  // 0x00BBGGRR
            // Each byte of T becomes a per-channel additive value. For T = 0x00336699, red gets
            // 0x99 = 153, green 0x66 = 102 and blue 0x33 = 51.
            e.pendingAdjust[toneRed + addValue] = static_cast<int32_t>(T & 0xFF);
            e.pendingAdjust[toneGreen + addValue] = static_cast<int32_t>((T >> 8) & 0xFF);
            e.pendingAdjust[toneBlue + addValue] = static_cast<int32_t>((T >> 16) & 0xFF);
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(S1, 100, 0, 0, 0);
            e.ComposeLine(160 | 0x40000, 200, 1);
            e.ComposeLine(1 | 0x20004000, 100, 0x1866455);
            e.PaintTileCell(30, 64, 40, 100, 1, 0, 0);
            e.MaximumFilter(2, 100);
            e.ScatterPixels(1, 0, 0, 64);
            e.RankFilter(1, 50);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(19, 100, 0);
            e.SetEdgeAndStyle(0x400009, 3, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // Strength S2 sets the amount of this compose step.
            e.ComposeLine(15 | 0x30000000, S2, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            break;
        }
        case 114:
            // Starts from the shared edge-glow mask recipe instead of an explicit edge step.
            RecipeEdgeGlowMask();
            e.pendingAdjust[toneAll + outputRange] = 0xC00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(1 | 0x20004000, 100, 0x1676400);
            // Size S2 is packed into both 16-bit halves, S2 above and S2/2 below, so 48 gives
            // 48<<16 | 24 = 3145752. The last argument packs 200 - 2*S1 above a fixed 4, so
            // strength 50 gives 100<<16 | 4 = 6553604. S3 (0..64) passes through the 16-bit mask
            // unchanged.
            e.PaintBrushStrokes(0x5000506F, S2 << 16 | (S2 >> 1 & 0xFFFF), S3 & 0xFFFF, 2000, 1, 0,
                                (200 - 2 * S1) << 16 | 4);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // Illuminance S4 sets the amount of each of the three box-then-compose steps, at box
            // sizes 8, 12 and 16.
            e.ComposeLine(12, S4, 0);
            e.WideBoxFilter(12, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(13, S4, 0);
            // Receives the 輪郭線の表示 check and -1, where filter 119 passes a colour instead.
            RecipeGlowingEdges(C1, -1);
            // Opacity S5 is the blend amount.
            FilterBlendWithOriginal(K1, S5, 0x40000000);
            break;
        case 115:
            e.wantAuxImage1 = 1;
            // Seed from 乱数値 (S7) times 113.
            SeedBase(e) = 113 * S7;
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            e.EdgeOperator(5, 1, 2 * S1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(15 | 0x40000, 100, 0);
            // Size S2, variation S3 and spacing S4 feed the stroke stage. 色荒れ S5 is multiplied by
            // 4, so 0..64 gives 0..256.
            e.LineStrokeStage(0x68000000, S2, S3, S4, 0xC000FF, 0, 4 * S5);
            e.BoxSoftenSharpen(1, -85, kAllChannels, 0);
            // This extra compose step runs only while 輪郭線の表示 is on.
            if (C1 != 0) e.ComposeLine(17 | 0x10000000, 100, 0);
            // RepeatQueue receives a count of 2 and a lambda that captures e by reference and
            // issues a soften step and a compose step.
            RepeatQueue(2, [&] {
                e.BoxSoftenSharpen(1, -85, kAllChannels, 0);
                e.ComposeLine(13 | 0x20000000, 100, 0);
            });
            e.ComposeLine(147, 200, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(12, 100, 0);
            // Opacity S6 is the blend amount.
            FilterBlendWithOriginal(K1, S6, 0x40000000);
            break;
        case 116: {
            // Larger boxes on Apply than in the previews, which run on a half-size copy.
            const int32_t r = finalRun(e) != 0 ? 4 : 1;
            // Seed from 乱数値, which is the eighth slider in this filter.
            SeedBase(e) = 113 * S8;
            e.wantAuxImage1 = 1;
            e.RankFilter(4, 50);
            e.pendingWindowTransform[WindowChannelMode] = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(5, 1, 2 * S3);
            e.TentBlur(8, 0, 0);
            e.ComposeLine(37, -200, 100);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(136 | 0x10000000, 800, 0);
            e.ComposeLine(47, 0, 127);
            e.MinVarianceSmooth(1);
            // Uses -800 at this point, where filters 100 and 101 use -100.
            e.ComposeLine(35, -800, 0);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 8, 10, 0);
            e.MaximumFilter(finalRun(e) != 0 ? 2 : 0, 100);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 32, 10, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(45, 0, 128);
            // Box sizes scale with r as r, 2r and 8r. That gives 1, 2 and 8 in previews and 4, 8
            // and 32 on the final run.
            e.WideBoxFilter(r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(2 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(180, 100, 0);
            // Octave S1 and frequency S2r drive the cellular field. Here the frequency is scaled
            // against 400, where filter 100 scales the same kind of slider against 100.
            e.CellularField(0, 0, S1, SliderScaled(S2r, 400));
            e.LoadLine();
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(37, 100, 100);
            e.ComposeLine(20 | 0x30000000, 100, 0);
            RecipeGlowingEdges(C1, -1);
            // Hue S4, saturation S5 and lightness S6 set the tint applied by the next
            // ApplyColourAdjust.
            SetTintColourHsb(S4, S5, S6);
            e.pendingAdjust[toneAll + brightness] = 100;
            e.pendingAdjust[toneAll + contrast] = 100;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(8 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // Opacity S7 is the blend amount.
            FilterBlendWithOriginal(K1, S7, 0x40000000);
            break;
        }
        case 117:
            e.wantAuxImage1 = 1;
            // Seed from the tenth slider, 乱数値.
            SeedBase(e) = 113 * S10;
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            // Strength S1 is passed without doubling.
            e.EdgeOperator(5, 2, S1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The stroke stage runs twice with the same size S2, variation S3 and spacing S4, and
            // each pass is followed by a light soften.
            e.LineStrokeStage(0x28000000, S2, S3, S4, 0xC000FF, 0, 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.LineStrokeStage(0x28000000, S2, S3, S4, 0xC000FF, 0, 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(12 | 0x10000000, 100, 0);
            RecipeGlowingEdges(C1, -1);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // Illuminance S5 sets the amount of both glow compose steps.
            e.ComposeLine(17, S5, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, S5, 0);
            // Hue, saturation and lightness are S6, S7 and S8 here.
            SetTintColourHsb(S6, S7, S8);
            e.pendingAdjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            // Opacity S9 is the blend amount.
            FilterBlendWithOriginal(K1, S9, 0x40000000);
            break;
        case 118:
            SeedBase(e) = 113 * S7;
            // Strength is passed undoubled, as in filters 117 and 119.
            e.EdgeOperator(5, 1, S1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(46, 0, 192);
            e.MaximumFilter(3, 100);
            e.TentBlur(8, 0, 0);
            e.ValueNoise(5, 0, 0);
            e.ComposeLine(164, 100, 0);
            RecipeGlowingEdges(C1, -1);
            SetTintColourHsb(S3, S4, S5);
            e.pendingAdjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // 背景の明るさ is shifted by 100, so 100 gives 0 and 0 gives -100.
            e.ComposeLine(38 | 0x60020000, S2 - 100, 0);
            // Opacity S6 is the blend amount.
            FilterBlendWithOriginal(K1, S6, 0x4000000);
            break;
        case 119:
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S7;
            // Starts from the flame-haze recipe with fixed arguments.
            RecipeFlameHaze(16, 8, 50);
            e.LoadLine();
            // The same HueCode colour is used here as the tint and again below as the glowing-edge
            // colour.
            e.pendingAdjust[tintColour1] = HueCode(S3, S4, S5);
            e.pendingAdjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.EdgeOperator(5, 1, S1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(36, 200, 0);
            // The maximum filter is applied twice at size 8 before the wide blur.
            e.MaximumFilter(8, 100);
            e.MaximumFilter(8, 100);
            e.TentBlur(32, 0, 0);
            e.ComposeLine(36, 100, 0);
            e.ComposeLine(15 | 0x10000000, 100, 0);
            RecipeGlowingEdges(C1, HueCode(S3, S4, S5));
            e.ComposeLine(182, 100, 0);
            // Background brightness is shifted by 100, as in filter 118.
            e.ComposeLine(38 | 0x60000000, S2 - 100, 0);
            // No FilterBlendWithOriginal call here: K1 plus one is ORed into the compose code, and
            // opacity S6 is the amount. K1 = 0 gives a low part of 1.
            e.ComposeLine(((K1 + 1) | 0x24000000), S6, 0);
            break;
        case 120:
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S5;
            e.TentBlur(4, 0, 0);
            e.pendingWindowTransform[WindowChannelMode] = 4;
            e.AttachWindowTransform();
            // Strength is doubled. The second argument is 4 here, where filters 100 and 101 pass
            // 1.
            e.EdgeOperator(5, 4, 2 * S1);
            e.ComposeLine(156, 100, 0);
            // Smoothness S3 (16..64) is the blur radius, and the 処理回数 count S2 (1..10) goes to
            // ValueNoise.
            e.TentBlur(S3, 0, 0);
            e.ValueNoise(S2, 0, 0);
            e.ComposeLine(18, 100, 0);
            RecipeGlowingEdges(C1, -1);
            e.ComposeLine(147, -100, 0);
            // The cloud overlay takes the 虹色 check C2 and a fixed 100.
            RecipeCloudOverlay(C2, 100);
            // Opacity S4 is the blend amount.
            FilterBlendWithOriginal(K1, S4, 0x40000000);
            break;
        case 121:
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S7;
            e.MinVarianceSmooth(1);
            // Half the strength, truncated, so 50 gives 25.
            e.SetEdgeAndStyle(26, 1, S1 >> 1, 38, 0, 0, 0, 0);
            e.pendingAdjust[toneAll + xorMask] = 255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The neighbour-shape combo K2 and size S2 drive the glow accumulation.
            e.AccumulateGlow(K2, 0x8000FF, 1, S2, 100, 16);
            e.ColourizeGlow(100, -1, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeGlowingEdges(C1, -1);
            SetTintColourHsb(S3, S4, S5);
            e.ApplyColourAdjust(0);
            // Passes the saturation slider S4, where filter 120 passes a fixed 100.
            RecipeCloudOverlay(C2, S4);
            // Opacity S6 is the blend amount.
            FilterBlendWithOriginal(K1, S6, 0x40000000);
            break;
        case 122:
            SeedBase(e) = 113 * S4;
            e.wantAuxImage1 = 1;
            e.SetEdgeAndStyle(15, 1, 2 * S1, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The shape combo K2 is ORed into the flags. Size S2 and 1.25*S2 truncated are passed
            // as a pair, so 20 gives 20 and 25, and 30 gives 30 and 37.
            e.ScatterShapes(K2 | Bits(0x84120000), 0x8000FF, S2, TruncToInt32(1.25 * S2), -1, 100, 0, 99999999);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeGlowingEdges(C1, -1);
            // Opacity S3 is the blend amount.
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 123:
            for (const int32_t row : {2, 3, 4}) rows.EnableRow(row, C2 == 0);  // colour rows off with "背景色で描写"
            // 乱数値 defaults to 0 in this filter, so the default seed is 0.
            SeedBase(e) = 113 * S7;
            e.wantAuxImage1 = 1;
            e.SetEdgeAndStyle(15, 1, 2 * S1, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(180, 100, 0);
            // Adds 0x4100000 only when the second check is on. Filter 124 adds the same flag when
            // its hue is -1. The HueCode colour is passed in both cases.
            e.ScatterShapes((C2 != 0 ? 0x4100000 : 0) | Bits(0x8203000B), 0x8000FF, S2, TruncToInt32(1.25 * S2),
                            HueCode(S3, S4, S5), 100, 0, 99999999);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeGlowingEdges(C1, -1);
            FilterBlendWithOriginal(K1, S6, 0x40000000);
            break;
        case 124:
            rows.EnableRow(4, S4 >= 0);  // saturation and brightness only with a hue
            rows.EnableRow(5, S4 >= 0);
            e.wantAuxImage1 = 1;
            // Seed from 乱数値 (S8) times 113.
            SeedBase(e) = 113 * S8;
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            // Strength S1 is passed undoubled, with a default of 30.
            e.SetEdgeAndStyle(25, 1, S1, 38, 0, 0, 0, 0);
            e.pendingAdjust[toneAll + xorMask] = 255;
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            // Thickness S3 is passed before spacing S2. The 0x4100000 flag is added when the hue
            // is -1.
            e.ScatterShapes((S4 < 0 ? 0x4100000 : 0) | Bits(0x80420000), 0xE000FF, S3, S2, 0x1A40032, 10000, 0,
                            99999999);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            // With hue -1, no tint is applied.
            if (S4 >= 0) {
                SetTintColourHsb(S4, S5, S6);
                e.ApplyColourAdjust(0);
            }
            // Three glow passes at box sizes 4, 8 and 16, each followed by compose code 17.
            for (const int32_t r : {4, 8, 16}) {
                e.WideBoxFilter(r, -100, 0, 0, 0);
                e.ComposeLine(17, 100, 0);
            }
            RecipeGlowingEdges(C1, -1);
            // Opacity S7 is the blend amount.
            FilterBlendWithOriginal(K1, S7, 0x40000000);
            break;
        default:
            // Any index without a case goes to NoOperation with the spatial filter title.
            NoOperation(kSpatialFilterTitle);
            break;
    }
}

}  // namespace

// Registers the table under first index 100, with RunSpatialOutlineEffects as its runner.
// constinit requires constant initialisation, so the range is ready before any dynamic
// initialisation runs.
constinit const CatalogueRange kSpatialOutlineEffectsRange{100, kOutlineEffectRows, RunSpatialOutlineEffects};
