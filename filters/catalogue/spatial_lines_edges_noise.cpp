/*
 * Defines the settings table and the runner for spatial filters 50 to 99, which carve, trace
 * lines, paint brush strokes, find edges, add noise and repair images. Each row of the table lists
 * one filter's sliders, check boxes and combo boxes. The runner reads those controls back from
 * FilterParams in the same order, as S1..S8, C1..C2 and K1..K3. For the chosen index it queues a
 * fixed sequence of stages on the shared recipe engine, writing pending adjust or window-transform
 * slots just before the ApplyColourAdjust or AttachWindowTransform call that follows them. The
 * range object at the end joins the first index, the table and the runner for the catalogue.
 */
#include <algorithm>

#include "filters/catalogue/spatial_filter_catalogue.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/filter_categories.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Filters 50..99: carving and relief, line tracing and brushes, the
// "2値輪郭" line art, morphology, difference-of-blur edges, edge detectors,
// noise and repair.
constexpr CatalogueRow kLineEdgeNoiseRows[] = {
    // 50 面を刻む
    {{Slider("半径", 2, 7, 7, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0),
      Combo("分散値●;分散値■;分散値◆;最頻値;Kuwahara", 0)}},
    // 51 浮き彫り
    {{Slider("半径", 0, 8, 2, 1), Slider("適用量", 0, 800, 100, 100), Slider("角度", 0, 360, 135, 45),
      Slider("ｼｬﾄﾞｳ", 0, 100, 100, 10), Slider("ﾊｲﾗｲﾄ", 0, 100, 100, 10), Combo(BlendModeList, 18)}},
    // 52 厚塗り
    {{Slider("半径", 1, 4, 3, 1), Slider("適用量", 0, 100, 10, 10), Check("反転", 1), Combo(BlendModeList, 20)}},
    // 53 最近傍置換
    {{Slider("半径", 1, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0),
      Combo("ｼｬｰﾌﾟﾈｽ;ぼかし;最小値;最大値;ﾒﾃﾞｨｱﾝ;最頻値;ﾊﾞｲﾗﾃﾗﾙ", 0)}},
    // 54 PolyLine
    {{Slider("しきい値", 0, 255, 200, 5), Slider("間隔", 10, 100, 10, 10), Slider("長さ", 10, 100, 20, 10),
      Combo(BlendModeList, 0)}},
    // 55 PolyBezier
    {{Slider("しきい値", 0, 255, 200, 5), Slider("長さの最小値", 8, 64, 8, 8), Slider("長さの最大値", 8, 64, 64, 8),
      Combo(BlendModeList, 0)}},
    // 56 Canny
    {{Slider("滑らかさ", 2, 8, 2, 1), Slider("最小閾値", 5, 255, 30, 5), Slider("最大閾値", 5, 255, 50, 5),
      Slider("黒ﾍﾞﾀ閾値", 0, 255, 0, 15), Slider("太さ", 0, 2, 0, 1), Combo(BlendModeList, 0)}},
    // 57 ｱｳﾄﾗｲﾝﾌﾞﾗｼ
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("しきい値", 10, 100, 30, 10), Combo(BlendModeList, 0),
      Combo("直線;弧線;波線", 0), Combo(BrushDirectionList, 10)}},
    // 58 ｲﾝｸﾌﾞﾗｼ
    {{Slider("輪郭の太さ", 1, 8, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Combo(BlendModeList, 0)}},
    // 59 ﾍﾟﾝ&ﾌﾞﾗｼ
    {{Slider("輪郭の太さ", 1, 3, 2, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("ﾌﾞﾗｼの濃度", 0, 100, 60, 10),
      Check("黒ﾍﾞﾀ", 1), Combo(BlendModeList, 0)}},
    // 60 WavyLineﾌﾞﾗｼ
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("階調数", 2, 8, 4, 1), Slider("境界線", 0, 100, 100, 10),
      Combo(BlendModeList, 0)}},
    // 61 水滴ﾌﾞﾗｼ
    {{Slider("輪郭の太さ", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色相", -1, 360, -1, 30),
      Combo(BlendModeList, 0)}},
    // 62 2値輪郭ｸﾛｽ
    {{Slider("大きさ", 16, 64, 16, 4), Slider("しきい値", 10, 100, 50, 10), Slider("間隔", 4, 16, 4, 1),
      Combo(BlendModeList, 0)}},
    // 63 2値輪郭ﾓｻﾞｲｸ
    {{Slider("太さ", 2, 16, 4, 1), Slider("輪郭の強さ", 0, 20, 10, 1), Combo(BlendModeList, 0)}},
    // 64 2値輪郭ｸﾛｽﾊｯﾁ
    {{Slider("輪郭の半径", 4, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 20, 10), Slider("太さ", 1, 4, 4, 1),
      Combo(BlendModeList, 0)}},
    // 65 2値輪郭点描
    {{Slider("輪郭の半径", 4, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("輪郭の閾値", 0, 255, 165, 15),
      Combo(BlendModeList, 0)}},
    // 66 2値輪郭ﾄﾚｰｽ
    {{Slider("輪郭の太さ", 2, 7, 5, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色荒れ", 0, 64, 0, 4),
      Check("塗潰し", 0), Check("反転", 0), Combo(BlendModeList, 0), Combo("Paton;HvLines;Vanderbrug", 2)}},
    // 67 膨張
    {{Slider("処理回数", 1, 8, 1, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 68 収縮
    {{Slider("処理回数", 1, 8, 1, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 69 ｵｰﾌﾟﾆﾝｸﾞ
    {{Slider("処理回数", 1, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Slider("乗数", 1, 10, 1, 1),
      Check("ﾄｯﾌﾟﾊｯﾄ", 0), Combo(BlendModeList, 0)}},
    // 70 ｸﾛｰｼﾞﾝｸﾞ
    {{Slider("処理回数", 1, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Slider("乗数", 1, 10, 1, 1),
      Check("ﾌﾞﾗｯｸﾊｯﾄ", 0), Combo(BlendModeList, 0)}},
    // 71 細線化
    {{Slider("処理回数", 1, 10, 1, 1), Combo(BlendModeList, 0)}},
    // 72 DoG
    {{Slider("半径1", 0, 64, 16, 4), Slider("半径2", 0, 64, 32, 4), Slider("乗数", 1, 20, 10, 1),
      Combo(BlendModeList, 0)}},
    // 73 DoB
    {{Slider("半径1", 1, 8, 2, 1), Slider("半径2", 1, 8, 4, 1), Slider("適用ﾚﾍﾞﾙ", 0, 200, 100, 10),
      Slider("乗数", 1, 40, 20, 1), Combo(BlendModeList, 0)}},
    // 74 MAX-MIN
    {{Slider("半径", 1, 8, 4, 1), Slider("ﾗﾝｸ 1", 0, 100, 25, 5), Slider("ﾗﾝｸ 2", 0, 100, 75, 5),
      Slider("乗数", 1, 10, 5, 1), Combo(BlendModeList, 0)}},
    // 75 AbsoluteAverage
    {{Slider("半径", 1, 8, 4, 1), Slider("適用量", 0, 200, 100, 10), Combo(BlendModeList, 0)}},
    // 76 Hessian
    {{Slider("滑らかさ", 0, 8, 0, 1), Slider("しきい値", 0, 100, 50, 10), Slider("色相", -1, 360, 300, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10)}},
    // 77 Gabor
    {{Slider("半径", 2, 8, 4, 1), Slider("角度", -180, 180, 0, 15), Slider("位相", -180, 180, 0, 15),
      Combo(BlendModeList, 0)}},
    // 78 ﾊｲﾊﾟｽ
    {{Slider("半径", 1, 100, 1, 4), Slider("適用量", 0, 1000, 100, 100), Slider("しきい値", 1, 255, 255, 15),
      Check("ﾓﾉﾄｰﾝ", 0), Combo(BlendModeList, 0)}},
    // 79 XDoG
    {{Slider("半径1", 0, 64, 4, 4), Slider("半径2", 0, 64, 8, 4),
      Slider("ｼｬｰﾌﾟﾈｽ", 0, 10000, 10000, 1000, kHundredths), Slider("しきい値", 0, 100, 0, 10, kHundredths),
      Slider("濃度", 0, 2000, 1000, 100, kHundredths), Check("ﾓﾉﾄｰﾝ", 1), Combo(BlendModeList, 0)}},
    // 80 LBP
    {{Slider("半径", 1, 8, 1, 1), Slider("滑らかさ", 0, 8, 0, 1), Check("ﾓﾉﾄｰﾝ", 1), Check("ﾉｲｽﾞを付加", 0),
      Combo(BlendModeList, 0)}},
    // 81 輪郭検出
    {{Slider("半径", 1, 8, 1, 1), Slider("適用量", 0, 800, 100, 100), Slider("滑らかさ", 0, 8, 0, 1),
      Slider("彩度", -100, 100, 0, 10), Slider("不透明度", 0, 100, 100, 10), Check("反転", 0),
      Check("元絵の色を使用", 0), Combo(BlendModeList, 0),
      Combo("Emboss;Laplacian･4近傍;Laplacian･8近傍;Roberts;Prewitt;Sobel;Range;Kirsch;Robinson;横線検出;縦線検出;"
            "縦横検出;斜線検出;Kasvand;Paton;Vanderbrug",
            0),
      Combo(ChannelList, 0)}},
    // 82 輪郭を刻む
    {{Slider("半径", 0, 8, 4, 1), Slider("適用量", 0, 1000, 100, 100), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Combo(BlendModeList, 0)}},
    // 83 輪郭の凹凸
    {{Slider("滑らかさ", 1, 8, 2, 1), Slider("輪郭の強さ", 0, 100, 100, 10), Slider("角度", 0, 360, 315, 15),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("ﾉｲｽﾞを付加", 0), Combo(BlendModeList, 0)}},
    // 84 輪郭のﾄﾚｰｽ
    {{Slider("しきい値", 0, 255, 128, 16), Combo("指定ﾚﾍﾞﾙ以下;指定ﾚﾍﾞﾙ以上", 0), Combo("4近傍;8近傍", 0)}},
    // 85 輪郭の光彩
    {{Slider("半径", 1, 16, 8, 1), Slider("適用量", 0, 100, 20, 10), Slider("色相", -1, 360, -1, 30)}},
    // 86 輪郭のｶﾗｰ調整
    {{Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("鮮やかさ", -100, 100, 0, 10),
      Slider("色相", -180, 180, 0, 30), Slider("彩度", -100, 100, 0, 10), Slider("明度", -100, 100, 0, 10),
      Slider("ｼｬﾄﾞｳ", -100, 100, 0, 10), Slider("ﾊｲﾗｲﾄ", -100, 100, 0, 10)}},
    // 87 ｺﾞｰｽﾄﾉｲｽﾞ
    {{Slider("水平方向", 0, 100, 10, 10), Slider("不透明度", 0, 100, 50, 10)}},
    // 88 ｼﾞｯﾀｰﾉｲｽﾞ
    {{Slider("歪みの強さ", 0, 100, 100, 10), Slider("版ずれ幅", 0, 8, 8, 1), Slider("乱数値", 0, 100, 50, 10)}},
    // 89 ｸﾞﾘｯﾁﾉｲｽﾞ
    {{Slider("分割数", 10, 100, 50, 10), Slider("発生頻度", 0, 100, 50, 10), Slider("横ずれ幅", 0, 100, 10, 10),
      Slider("色荒れ", 0, 100, 50, 10), Slider("版ずれ幅", 0, 8, 4, 1), Slider("乱数値", 0, 100, 50, 10)}},
    // 90 ﾌﾞﾛｯｸﾉｲｽﾞ
    {{Slider("発生頻度", 0, 100, 70, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 91 DCTﾉｲｽﾞ
    {{Slider("削除係数", 0, 100, 20, 10), Check("DCT出力", 0)}},
    // 92 ﾚｲﾝﾎﾞｰﾉｲｽﾞ
    {{Slider("間隔", 4, 64, 32, 4), Slider("適用量", 0, 100, 20, 10)}},
    // 93 斑点ﾉｲｽﾞ
    {{Slider("太さ", 0, 2, 1, 1), Slider("発生頻度", 0, 10, 5, 1), Slider("適用量", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 94 引掻きﾉｲｽﾞ
    {{Slider("ﾗｲﾝ数", 0, 100, 50, 10), Slider("長さ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 40, 10), Check("反転", 0)}},
    // 95 ﾊｰﾌﾄｰﾝﾉｲｽﾞ
    {{Slider("大きさ", 4, 8, 6, 1), Slider("角度", 0, 90, 45, 5), Slider("不透明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo("両方;白点;黒点", 0)}},
    // 96 ﾌﾞﾚ補正●
    {{Slider("半径", 1, 100, 8, 8), Slider("適用量", 0, 800, 100, 100), Slider("角度", -180, 180, 0, 15)}},
    // 97 ｲﾝﾀｰﾚｽ補正
    {{Slider("適用量", 0, 100, 100, 10), Check("奇数ﾗｲﾝ", 1), Check("補間処理", 1)}},
    // 98 ｱﾝﾁｴｲﾘｱｽ
    {{Slider("処理回数", 1, 10, 10, 1), Slider("しきい値", 0, 255, 90, 15)}},
    // 99 JPEGﾉｲｽﾞ除去
    {{Slider("ﾌﾞﾛｯｸNR", 0, 100, 100, 10), Slider("ﾓｽｷｰﾄNR", 0, 100, 100, 10)}},
};

// Queues the stage sequence for filter index 50..99 on the recipe engine; any other index falls to
// NoOperation. Slider, check and combo numbers are 1-based and follow the order of that filter's
// row, so S2 is the second Slider and K1 the first Combo. When a row is edited, the case here must
// be changed to match.
void RunSpatialLinesEdgesNoise(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    using namespace WindowWord;
    // Every stage below is queued on this one engine, so the order of calls is the order of
    // processing.
    CFilterEngine& e = RecipeEngine();
    // Used only by filters that grey out a dialog row when the row has no effect under the current
    // check or combo choice.
    CSliderGroup& rows = theFilterDialog.sliderGroup;
    // Integer slider values; a filter reads only as many as its row defines.
    [[maybe_unused]] const int32_t S1 = p.SliderInt(1), S2 = p.SliderInt(2), S3 = p.SliderInt(3),
                                   S4 = p.SliderInt(4), S5 = p.SliderInt(5), S6 = p.SliderInt(6),
                                   S7 = p.SliderInt(7), S8 = p.SliderInt(8);
    // Real slider values for the hundredths sliders of filter 79, which are the third to fifth
    // sliders of its row.
    [[maybe_unused]] const double S3r = p.SliderValue(3), S4r = p.SliderValue(4), S5r = p.SliderValue(5);
    // The checks and combos count separately from the sliders, so a row's first Check is C1
    // wherever it sits among the sliders.
    [[maybe_unused]] const int32_t C1 = p.checkState1, C2 = p.checkState2, K1 = p.comboIndex1,
                                   K2 = p.comboIndex2, K3 = p.comboIndex3;
    // Each case ends with break, and the braced cases scope their locals, so no filter falls into
    // the next one.
    switch (index) {
        case 50:
            // The radius slider starts at 2, so the pre-blur radius runs from 1 to 6.
            e.TentBlur(S1 - 1, 0, 0);
            // K2 picks the carving method; the five combo entries map onto indexes 0 to 4.
            switch (K2) {
                case 0:
                case 1:
                // The three variance shapes share one call, with the combo index put in the low
                // bits of the code; for example "分散値◆" (2) gives 0x100002.
                case 2: e.ShapedExtremumFilter(0x100000 | K2, S1, 100); break;
                case 3: e.ModeFilter(S1); break;
                case 4: e.KuwaharaFilter(S1); break;
            }
            // The blend amount is the "適用量" slider, so 0 leaves the source and 100 gives the full
            // carved result.
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        case 51: {
            // The depth factor is S1 + 1 for radius 1..8 and 3 for radius 0; with the defaults
            // (radius 2, amount 100) it is 3, and the relief amount below is (100 * 3) >> 1 = 150.
            const int32_t f = S1 >= 1 ? S1 + 1 : 3;
            // Radius 0 and 1 skip the pre-blur, so the relief works on the unblurred image.
            if (S1 > 1) e.TentBlur(S1 - 1, 0, 0);
            e.pendingWindowTransform[WindowChannelMode] = 6;
            e.AttachWindowTransform();
            // The second argument is capped at 2, so radius 1 gives 2 and any larger radius also
            // gives 2.
            e.DirectionalRelief(2, std::min(S1 + 1, 2), (S2 * f) >> 1, S3, 1275);
            // The shadow and highlight sliders go straight into this compose as its two operands.
            e.ComposeLine(135, S4, S5);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 52:
            // Ticking "反転" negates the strength; for example an amount of 10 gives -60 when ticked
            // and 60 when not.
            e.SetEdgeAndStyle(0x20000D, S1, (C1 != 0 ? -6 : 6) * S2, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // The blend-mode combo index is shifted by one to form the compose code, here and in
            // every other ComposeLine(K1 + 1, ...) call.
            e.ComposeLine(K1 + 1, 100, 0);
            break;
        case 53:
            // Set before any branch runs, so all seven replacement methods see the same setting.
            keepSourceDepth(e) = 1;
            switch (K2) {
                case 0:
                    // The radius slider is in whole units, scaled by 100 for GaussianBlur.
                    e.GaussianBlur(100 * S1);
                    // The "ｼｬｰﾌﾟﾈｽ" branch packs four times the amount into the low 16 bits;
                    // amount 100 gives 400. The masked high byte comes from Bits(0xFF000000).
                    e.ComposeLine(79, (4 * S2 & 0xFFFF) | Bits(0xFF000000), 0);
                    e.ComposeLine(K1 + 1, 100, 0);
                    break;
                case 1:
                    e.GaussianBlur(100 * S1);
                    e.ComposeLine(K1 + 1, S2, 0);
                    break;
                case 2:
                    e.MinimumFilter(S1, 100);
                    e.ComposeLine(K1 + 1, S2, 0);
                    break;
                case 3:
                    e.MaximumFilter(S1, 100);
                    e.ComposeLine(K1 + 1, S2, 0);
                    break;
                case 4:
                    e.RankFilter(S1, 50);
                    e.ComposeLine(K1 + 1, S2, 0);
                    break;
                case 5:
                    e.ModeFilter(S1);
                    e.ComposeLine(K1 + 1, S2, 0);
                    break;
                case 6:
                    // The bilateral branch uses twice the amount as a filter setting, so its blend
                    // below runs at a fixed 100 and not at S2.
                    e.BilateralFilter(S1, 2 * S2, 30);
                    e.ComposeLine(K1 + 1, 100, 0);
                    break;
            }
            // Runs after every branch, with the radius slider as its operand.
            e.ComposeLine(185, S1, 0);
            break;
        case 54:
            // Pre-smooths before the variance step, so the lines are traced from a softened edge
            // map.
            RecipeBlurredCompose(16, 50, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            // A threshold of 0 also sets the edge strength to 0; any other threshold gives 25.
            e.SetEdgeAndStyle(26, 1, S1 != 0 ? 25 : 0, 38, 0, 0, 0, 0);
            // The threshold and the two-level posterize are both consumed by the next
            // ApplyColourAdjust, which turns the edges black and white before tracing.
            e.pendingAdjust[toneAll + threshold] = S1;
            e.pendingAdjust[toneAll + posterize] = 2;
            e.ApplyColourAdjust(0);
            // The spacing and length sliders are passed straight through as the tracing limits.
            e.TracePolylines(S2, S3);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 55:
            e.VarianceFilter(3);
            // The same edge stage as filter 54, except that the strength is always 25 whatever the
            // threshold.
            e.SetEdgeAndStyle(26, 1, 25, 38, 0, 0, 0, 0);
            e.pendingAdjust[toneAll + posterize] = 2;
            e.pendingAdjust[toneAll + threshold] = S1;
            e.ApplyColourAdjust(0);
            // The minimum and maximum length sliders go in as given, and nothing checks that the
            // minimum is at or below the maximum.
            e.TraceBezierCurves(S2, S3);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(11, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 56:
            // The two thresholds share one argument: the maximum is in the high 16 bits and the
            // minimum in the low 16 bits. The defaults 30 and 50 give 0x0032001E.
            RecipeThresholdEdges(S1, (S3 << 16) | (S2 & 0xFFFF), S4, S5);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 57:
            // The first half prepares a smoothed, edge-keyed copy whose output is kept within
            // 32..224 before the brush strokes are painted.
            RecipeStandardBlurredCompose();
            e.TentBlur(4, 0, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.ShapedExtremumFilter(0x100000, 4, 100);
            e.pendingAdjust[toneLuma + outputRange] = 0xE00020;  // output within 32..224
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // This compose runs before the strokes and matches the compose that filter 62 runs
            // before its strokes.
            e.ComposeLine(1 | 0x20004000, 100, 0x1676464);
            // The stroke code joins the direction table entry for K3, 50 + K2 for the stroke shape
            // (50, 51 or 52) and a flag bit. The threshold goes in the high 16 bits of the last
            // argument; 30 gives 0x1E0000.
            e.PaintBrushStrokes(BrushDirectionCodes[K3] | (50 + K2) | 0x40000000, S1, 0, 5000, 1, 0, S2 << 16);
            // Followed by a compose, so the strokes are combined with the line that was loaded.
            e.LoadLine();
            e.ComposeLine(153, 253, 0);
            FilterBlendWithOriginal(K1, 100, 0x10000000);
            break;
        case 58:
            // The same "輪郭の太さ" value sets both the blur radius and the edge radius, so thicker
            // outlines are also softer.
            e.TentBlur(S1, 0, 0);
            // The edge strength is twice "輪郭の強さ"; the default 50 gives 100.
            e.SetEdgeAndStyle(23, S1, 2 * S2, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 59:
            // Asks for auxiliary image 1 before the compose that uses it.
            e.wantAuxImage1 = 1;
            RecipeBlurredCompose(64, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.MinVarianceSmooth(1);
            // The first, thin pass uses half the strength; the default 50 gives 25.
            e.SetEdgeAndStyle(25, S1, S2 >> 1, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(46 | 0x10000, 128, 255);
            e.ComposeLine(1 | 0x10000000, 0, 0);
            // The second pass widens both blur and edge radius by 2, so its outlines sit wider
            // than the first pass's.
            e.TentBlur(S1 + 2, 0, 0);
            e.SetEdgeAndStyle(23, S1 + 2, 2 * S2, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // Mixes in the second pass at half the "ﾌﾞﾗｼの濃度" value; the default 60 gives 30.
            e.ComposeLine(1 | 0x02000000, S3 >> 1, 0);
            // The four extra composes run only when "黒ﾍﾞﾀ" is ticked, and always in this order.
            if (C1 != 0) {
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(147 | 0x20000000, -100, 0);
                e.ComposeLine(145, 4, 0);
                e.ComposeLine(15 | 0x04000000, 100, 0);
            }
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 60:
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            // The level count S2 and ten times the border slider set the colour style; the default
            // border 100 gives 1000.
            e.SetColourStyle(30, S2, 10 * S3, 0, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The stroke code is fixed, so this filter has no direction or shape combo; only the
            // brush size comes from the dialog.
            e.PaintBrushStrokes(0x40803043, S1, 0, 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(11 | 0x40000, 100, 0);
            e.ComposeLine(147 | 0x60000000, -100, 0);
            e.TentBlur(4, 0, 0);
            // From here on the stroke image is blurred and run through an edge operator to draw
            // the wavy border lines.
            e.ComposeLine(35 | 0x10000, 800, 0);
            e.EdgeOperator(5, 4, 200);
            e.ComposeLine(15 | 0x02000000, 100, 0);
            e.ComposeLine(17 | 0x10000000, 100, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ComposeLine(147, -100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 61:
            // Set before the blur so that the whole chain runs with it.
            columnLines(e) = 1;
            e.wantAuxImage1 = 1;
            e.TentBlur(S1, 0, 0);
            e.ShapedExtremumFilter(0x100000, S1, 100);
            // The edge operator's strength is five times "輪郭の強さ"; the default 50 gives 250.
            e.EdgeOperator(5, 1, 5 * S2);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(156 | 0x10000, 100, 0);
            // Grows regions from the traced outline before the drops are softened and tinted.
            e.RegionGrowFill(0x080000FF, 8);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(37, -100, 200);
            e.ComposeLine(156, 100, 0);
            // The hue slider is added into the high 16 bits of the colour code; a hue of -1
            // subtracts one from that field.
            e.pendingAdjust[tintColour1] = 0x1686432 + (S3 << 16);  // hue S3, saturation 100, brightness 50
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 128, 255);
            // The relief size is derived from the outline thickness with integer division: 7 gives
            // 4 and 2 gives 2.
            RecipeReliefMaterial(26, S1 / 2 + 1, 100, 1, 0, 0, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 62:
            // Filter 57 uses the same preparation, but here the variance filter takes the place of
            // its edge stage.
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.VarianceFilter(2);
            e.pendingAdjust[toneLuma + outputRange] = 0xE00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(1 | 0x20004000, 100, 0x1676464);
            // Two stroke passes with different direction codes cross each other; both use spacing
            // S3 and the threshold in the high 16 bits, with the low 16 bits set to 0xFFFF.
            e.PaintBrushStrokes(0x4000000C, S1, 0, 5000, S3, 0, (S2 << 16) | 0xFFFF);
            e.PaintBrushStrokes(0x4000000B, S1, 0, 5000, S3, 0, (S2 << 16) | 0xFFFF);
            e.LoadLine();
            e.ComposeLine(48, 0, 253);
            e.ComposeLine(153, 255, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 63:
            e.wantAuxImage1 = 1;
            // Shrinks by S1 and enlarges by the same S1 later, so the image size is restored and
            // the outlines come out blocky.
            e.PixelateShrink(S1);
            e.SetEdgeAndStyle(20, 1, S2, 38, 0, 0, 0, 0);
            // The fixed threshold 224 is consumed by the next ApplyColourAdjust, not by the edge
            // stage.
            e.pendingAdjust[toneAll + threshold] = 224;
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(S1, -1);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 64:
        case 65:
            // Filters 64 and 65 share the wide blur and two composes and differ only in the branch
            // that follows.
            e.WideBoxFilter(S1, -99, 0, 0, 0);
            // The outline strength is scaled by 10, so the default 20 gives 200 and 50 gives 500.
            e.ComposeLine(136, 10 * S2, 1);
            e.ComposeLine(48, 0, 120);
            if (index == 64) {
                // Cross-hatch packs "太さ" into the low 16 bits, ORed with 0x80000.
                e.ComposeLine(124, 100, (S3 & 0xFFFF) | 0x80000);
            } else {
                // Stipple uses "輪郭の閾値" as the lower bound of this compose.
                e.ComposeLine(46, S3, 255);
                e.ComposeLine(101, 100, 0);
            }
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 66: {
            // The trace strength is four times thickness times strength; the defaults 5 and 50
            // give 1000.
            const int32_t a = 4 * S1 * S2;
            // "色荒れ" (row 2) matters only when "塗潰し" is ticked, since S3 is read only inside the
            // fill block.
            rows.EnableRow(2, C1 != 0);
            e.pendingWindowTransform[WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowSpeckleStrength] = 10;
            e.pendingWindowTransform[WindowSpeckleGrey] = 100;
            e.pendingWindowTransform[WindowWord8] = -100;  // saturation
            // A single attach covers all four window slots set above.
            e.AttachWindowTransform();
            // The "Paton" (0) and "HvLines" (1) traces use three rounds; "Vanderbrug" (2) uses
            // four rounds with no per-round compose.
            switch (K2) {
                case 0:
                case 1:
                    // The lambda captures by reference, so every round reads the current S1, K2
                    // and a.
                    RepeatQueue(3, [&] {
                        e.TentBlur(S1, 0, 0);
                        if (K2 == 0) {
                            e.EdgeOperator(14, 1, a);
                        } else {
                            e.EdgeOperator(11, S1, a);
                        }
                        e.ComposeLine(156, 100, 0);
                    });
                    e.ComposeLine(156, 100, 0);
                    e.ComposeLine(153, 1, 0);
                    break;
                case 2:
                    RepeatQueue(4, [&] {
                        e.TentBlur(S1, 0, 0);
                        e.EdgeOperator(15, 1, a);
                    });
                    e.ComposeLine(153, 128, 0);
                    break;
            }
            // The fill block loads auxiliary image 1, grows regions by 4 * S3 (up to 256 at S3 =
            // 64) and mixes the result back.
            if (C1 != 0) {
                e.wantAuxImage1 = 1;
                e.ComposeLine(180, 100, 0);
                e.ComposeLine(179, 100, 0);
                e.ComposeLine(45 | 0x60000000, 32, 224);
                // With both checks ticked, compose 156 runs here before the fill and again after
                // the block.
                if (C2 != 0) e.ComposeLine(156, 100, 0);
                e.RegionGrowFill(0, 4 * S3);
                e.ComposeLine(15 | 0x10000000, 100, 0);
            }
            if (C2 != 0) e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 67:
        case 68:
            // Each of the S1 rounds sets the channel mode and attaches it before its own
            // morphology step.
            RepeatQueue(S1, [&] {
                e.pendingWindowTransform[WindowChannelMode] = 6;
                e.AttachWindowTransform();
                if (index == 67) {
                    e.CrossDilate();
                } else {
                    e.CrossErode();
                }
            });
            // The blend amount is "適用量", so 0 leaves the source unchanged whatever the round
            // count.
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        case 69:
        case 70: {
            // Opening erodes first, closing dilates first; both run the same
            // number of each.
            const bool opening = index == 69;
            // "乗数" (row 2) matters only with the top-hat or black-hat check, since S3 is read only
            // in that block.
            rows.EnableRow(2, C1 != 0);
            // For opening the first pass erodes and the second dilates; for closing the order is
            // reversed, and each pass runs S1 rounds.
            for (const bool erode : {opening, !opening}) {
                RepeatQueue(S1, [&] {
                    e.pendingWindowTransform[WindowChannelMode] = 6;
                    e.AttachWindowTransform();
                    if (erode) {
                        e.CrossErode();
                    } else {
                        e.CrossDilate();
                    }
                });
            }
            if (C1 != 0) {
                e.ComposeLine(29 | 0x40000000, 100, 0);  // difference from the source
                // The multiplier is applied to the difference; 1 leaves it as it is.
                e.pendingAdjust[toneAll + multiply] = S3;
                e.ApplyColourAdjust(0);
            }
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        }
        case 71:
            // The round count goes straight to ThinningFilter, and the filter has no amount
            // slider.
            e.ThinningFilter(S1, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 72:
        case 73:
        case 74: {
            // Two smoothings A and B; their difference scaled by M.
            e.wantAuxImage1 = 1;
            // Only one of these three lines runs, chosen by the index; the same holds for the
            // second smoothing below.
            if (index == 72) e.TentBlur(S1, 0, 0);
            // For DoB, S3 ("適用ﾚﾍﾞﾙ") is a bilateral setting shared by both smoothings, and S4 is
            // the multiplier.
            if (index == 73) e.BilateralFilter(S1, S3, 30);
            // MAX-MIN uses one radius for both rank filters; the defaults rank 25 and rank 75 give
            // the two operands.
            if (index == 74) e.RankFilter(S1, S2);
            e.ComposeLine(180, 100, 0);
            // DoB is the only one of the three that drops the flag bit here.
            e.ComposeLine(1 | (index == 73 ? 0 : 0x40000000), 0, 0);
            if (index == 72) e.TentBlur(S2, 0, 0);
            if (index == 73) e.BilateralFilter(S2, S3, 30);
            if (index == 74) e.RankFilter(S1, S3);
            e.ComposeLine(29 | 0x10000000, 100, 0);
            // The multiplier is the third slider for DoG and the fourth for DoB and MAX-MIN,
            // matching their rows.
            e.pendingAdjust[toneAll + multiply] = index == 72 ? S3 : S4;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 75:
            // The radius and amount go straight to the filter; the amount allows up to 200.
            e.AbsoluteAverageFilter(S1, S2);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 76:
            // Smoothness 0 skips the pre-blur.
            if (S1 != 0) e.TentBlur(S1, 0, 0);
            e.pendingWindowTransform[WindowChannelMode] = 6;
            e.AttachWindowTransform();
            // The result is not blended with the original, and this row has no blend-mode combo;
            // the colour code comes from the hue, saturation and brightness sliders.
            e.HessianFilter(8, S2, HueCode(S3, S4, S5));
            break;
        case 77:
            // The radius is passed twice, as two separate arguments, so the kernel has one size on
            // both axes.
            e.GaborFilter(S1, S1, S2, S3, 1, 1);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 78:
            e.TentBlur(S1, 0, 0);
            // "ﾓﾉﾄｰﾝ" is passed as the compose's third argument, and the amount may run up to
            // 1000.
            e.ComposeLine(136 | 0x40000000, S2, C1);
            // The threshold slider is the upper bound of this compose; its default 255 is the top
            // of its range.
            e.ComposeLine(47, 0, S3);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 79:
            // Auxiliary image 1 keeps the first blur while the line is reloaded and blurred with
            // the second radius.
            e.wantAuxImage1 = 1;
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.TentBlur(S2, 0, 0);
            // The soft-threshold difference of the two blurs: "ｼｬｰﾌﾟﾈｽ" is its
            // p, "しきい値" its epsilon, "濃度" its phi; "ﾓﾉﾄｰﾝ" works on the luminance.
            e.ComposeLine(126 | 0x10000000, (SliderScaled(S3r, 100) & 0xFFFF) | C1 << 16,
                          SliderScaled(S5r, 100) << 16 | (SliderScaled(S4r, 100) & 0xFFFF));
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 80:
            if (S2 != 0) e.TentBlur(S2, 0, 0);
            // The grey channel mode and the speckle slots are both taken up by the single attach
            // below, so either check can be on alone.
            if (C1 != 0) e.pendingWindowTransform[WindowChannelMode] = 4;  // luminance grey
            if (C2 != 0) {
                e.pendingWindowTransform[WindowSpeckleChance] = 100;
                e.pendingWindowTransform[WindowSpeckleStrength] = 5;
            }
            e.AttachWindowTransform();
            // The radius slider sets the neighbourhood of the edge operator, with a fixed strength
            // of 100.
            e.EdgeOperator(17, S1, 100);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 81: {
            // With "滑らかさ" the smoothed image in auxiliary image 1 is the
            // operand of the colours and the blend, else the source.
            const int32_t O = S3 != 0 ? 0x10000000 : 0x40000000;
            // Indexes 13, 14 and 15 are the last three entries of the detector combo.
            rows.EnableRow(0, K2 != 13 && K2 != 14 && K2 != 15);  // no radius for Kasvand, Paton, Vanderbrug
            if (S3 != 0) {
                e.wantAuxImage1 = 1;
                e.TentBlur(S3, 0, 0);
                e.ComposeLine(180, 100, 0);
            }
            // The channel combo index is used directly as the window channel mode.
            e.pendingWindowTransform[WindowChannelMode] = K3;
            e.AttachWindowTransform();
            // The detector combo index is passed as the operator code, so the combo's order must
            // match the operator numbering.
            e.EdgeOperator(K2, S1, S2);
            // The colour, invert and saturation steps run in that order, each only when its
            // control is set.
            if (C2 != 0) e.ComposeLine(77 | O, 100, 0);
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            if (S4 != 0) e.ComposeLine(147, S4, 0);
            // The opacity slider is the blend amount, and O picks the same operand as the colour
            // step above.
            FilterBlendWithOriginal(K1, S5, O);
            break;
        }
        case 82:
            if (S1 != 0) e.TentBlur(S1, 0, 0);
            // The edge strength grows with both amount and radius; the defaults 100 and 4 give 6 *
            // 50 * 5 = 1500.
            e.SetEdgeAndStyle(22, 3, 6 * (S2 >> 1) * (S1 + 1), 37, -100, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The tint colour code comes from the three colour sliders; a hue of -1 is passed
            // through to HueCode unchanged.
            e.ComposeLine(49, 100, HueCode(S3, S4, S5));
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 83:
            e.pendingWindowTransform[WindowChannelMode] = 5;  // 16-bit luminance
            e.AttachWindowTransform();
            // Blurs with twice "滑らかさ"; the default 2 gives 4.
            e.TentBlur(2 * S1, 3, 0);
            if (C1 != 0) e.ComposeLine(187, 1, 100);
            // The relief strength is twice "輪郭の強さ" and the light angle is S3 in degrees.
            e.DirectionalRelief(0, 1, 2 * S2, S3, 1275);
            e.ComposeLine(49, 100, HueCode(S4, S5, S6));
            // Normal mode (0) at full opacity skips the extra blend; the opacity range ends at
            // 100, so only 100 skips.
            if (!(K1 == 0 && S7 >= 100)) {
                e.wantAuxImage1 = 1;
                e.ComposeLine(180, 100, 0);
                e.ComposeLine(1 | 0x40000000, 0, 0);
                e.TentBlur(2 * S1, 0, 0);
                // The blend mode and opacity are applied here, with K1 + 1 as the compose code.
                e.ComposeLine((K1 + 1) | 0x30000000, S7, 0);
            }
            break;
        case 84:
            // EdgeTrace traces v <= level for a nonzero second argument, so
            // "指定ﾚﾍﾞﾙ以下" (index 0) passes 1 and "指定ﾚﾍﾞﾙ以上" 0.
            e.EdgeTrace(S1, K1 == 0 ? 1 : 0, K2);
            break;
        case 85: {
            // Zero-initialised, so every channel is defined before ColourCodeToPixel fills it.
            DibPixel P{};
            e.ColourCodeToPixel(&P, HueCode(S3, 100, S3 >= 0 ? 50 : 100));  // white without a hue
            e.SetEdgeAndStyle(15, 1, 4 * S2, 37, 0, 0, 0, 0);
            // Each offset is the glow colour minus 255, so white gives 0 on every channel and a
            // channel at 128 gives -127.
            e.pendingAdjust[toneRed + addValue] = P.red - 255;
            e.pendingAdjust[toneGreen + addValue] = P.green - 255;
            e.pendingAdjust[toneBlue + addValue] = P.blue - 255;
            e.ApplyColourAdjust(0);
            // The radius slider sets only the spread of the glow; "適用量" has already scaled the
            // edge strength as 4 * S2.
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(13 | 0x40000000, 100, 0);
            break;
        }
        case 86:
            // Builds the edge line and its mask before the adjust slots are filled.
            e.EdgeColourAdjust(200, 0);
            // Brightness, contrast, value, shadow and highlight are scaled by 4, so a slider at
            // 100 gives 400; saturation, hue and HSV saturation are passed as given.
            e.pendingAdjust[toneAll + brightness] = 4 * S1;
            e.pendingAdjust[toneAll + contrast] = 4 * S2;
            e.pendingAdjust[saturation2] = S3;
            e.pendingAdjust[hsvHue] = S4;
            e.pendingAdjust[hsvSaturation] = S5;
            e.pendingAdjust[hsvValue] = 4 * S6;
            e.pendingAdjust[toneLuma + shadow] = 4 * S7;
            e.pendingAdjust[toneLuma + highlight] = 4 * S8;
            e.ApplyColourAdjust(0);
            // The adjusted line mixed with the plain one by the edge stage's mask plane.
            e.ComposeLine(0 | 0x400000, 100, 0);
            break;
        case 87:
            // The horizontal offset and opacity go straight to the call.
            e.GhostEchoBlend(S1, S2);
            break;
        case 88:
            // The seed is the "乱数値" slider itself, unscaled, unlike filters 89 to 95.
            SeedBase(e) = S3;
            e.JitterNoise(S1);
            // The offset width ("版ずれ幅", 0..8) is passed as the third operand at a fixed 75.
            e.ComposeLine(142, 75, S2);
            break;
        case 89:
            // The seed is 113 times the "乱数値" slider, so the default 50 gives 5650 and each step
            // of the slider moves the seed by 113.
            SeedBase(e) = 113 * S6;
            // All five glitch sliders are passed in row order.
            e.GlitchLineShift(S1, S2, S3, S4, S5);
            break;
        case 90:
            SeedBase(e) = 113 * S2;
            e.DisplaceRandomBlocks(S1);
            break;
        case 91:
            // "DCT出力" is passed as the second argument.
            e.DctDenoise(S1, C1);
            break;
        case 92:
            // The spacing and amount sliders are passed straight through.
            e.ChromaShiftBands(S1, S2);
            break;
        case 93:
            // Sets a mid-grey background before the noise line is built.
            backgroundColour(e) = Bits(0xFF808080);
            SeedBase(e) = 113 * S4;
            e.LoadLine();
            e.ComposeLine(182, 100, 0);
            e.pendingAdjust[noiseChance] = S2;
            e.pendingAdjust[noiseAmount] = 100;
            e.pendingAdjust[noiseGrey] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(11 | 0x04000000, 100, 0);
            // "太さ" 0 skips the minimum filter, so the radius here is only 0 or 1.
            if (S1 > 0) e.MinimumFilter(S1 - 1, 100);
            e.TentBlur(1, 0, 0);
            e.ModeFilter(2);
            e.SetEdgeAndStyle(1, 2, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The speckle layer is composed at the "適用量" strength.
            e.ComposeLine(22 | 0x40000000, S3, 0);
            break;
        case 94:
            backgroundColour(e) = Bits(0xFF808080);
            SeedBase(e) = 113 * S4;
            // The colour code is chosen by "反転".
            e.RandomScratches(S1, S2, C1 != 0 ? 0x1676400 : 0x1676464);  // black or white
            e.TentBlur(1, 0, 0);
            e.ComposeLine(18 | 0x40000000, S3, 0);
            break;
        case 95:
            SeedBase(e) = 113 * S4;
            // Draws the noise that the halftone screen turns into dots.
            e.ValueNoise(3, 0, 0);
            // "両方" (0) leaves the noise untouched; the other two choices limit it to the upper or
            // lower half before screening.
            if (K1 == 1) {  // white dots
                e.ComposeLine(48, 128, 255);
                e.ComposeLine(46, 128, 255);
            } else if (K1 == 2) {  // black dots
                e.ComposeLine(48, 0, 127);
                e.ComposeLine(46, 0, 127);
            }
            // The dot size and screen angle come from the first two sliders.
            e.HalftoneScreen(S1, S2, 4, 1, 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(22 | 0x40000000, S3, 0);
            break;
        case 96:
            // Angle row 2 is disabled when the filter has a centre point.
            rows.EnableRow(2, !FilterHasCentrePoint());
            e.MotionBlur(S1, S2, S3, 0);  // a positive amount corrects the blur
            break;
        case 97:
            // The odd-lines and interpolation checks are passed in that order, and the amount is
            // applied by the compose that follows.
            e.Deinterlace(C1, C2);
            e.ComposeLine(1, S1, 0);
            break;
        case 98:
            // Each of the S1 rounds runs the anti-alias pass with the same threshold.
            RepeatQueue(S1, [&] { e.AntiAliasFilter(S2); });
            break;
        case 99:
            e.TentBlur(8, 0, 0);
            // Builds the block-noise reduction from an 8-radius blur.
            e.ComposeLine(79 | 0x40000000, 0x0800FF9C, 0);  // amount -100, threshold 0, limit 8
            // Mixes in the block reduction at the "ﾌﾞﾛｯｸNR" strength before the mosquito pass.
            e.ComposeLine(1 | 0x40000000, S1, 0);
            e.DifferenceWeightedSmooth();
            // The mosquito-noise smoothing is mixed in at the "ﾓｽｷｰﾄNR" strength.
            e.ComposeLine(1, S2, 0);
            break;
        default:
            // Reached only for an index outside 50..99.
            NoOperation(kSpatialFilterTitle);
            break;
    }
}

}  // namespace

// The range starts at 50, so the table's first row belongs to filter 50; the 50 rows run in order
// up to filter 99.
constinit const CatalogueRange kSpatialLinesEdgesNoiseRange{50, kLineEdgeNoiseRows, RunSpatialLinesEdgesNoise};
