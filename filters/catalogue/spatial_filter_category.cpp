/*
 * Declares the spatial filter category's 150 names, the control rows for filters 0..49 and the run
 * function that turns those filters' control values into engine calls. SpatialFilterCategory
 * passes the category (title, name list, count and four index ranges) to RunCatalogue.
 * kSpatialBlursRange ties the rows starting at index 0 to RunSpatialBlurs. RunSpatialBlurs reads
 * every slider, check box and combo once from FilterParams, then switches on the filter index to
 * queue calls on the recipe engine. Most cases end in FilterBlendWithOriginal with K1, the
 * blend-mode combo, and some first enable or disable a dialog row depending on
 * FilterHasCentrePoint.
 */
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/spatial_filter_catalogue.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/filter_categories.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/numeric.h"

namespace {

// Semicolon-separated names whose position is the filter index used by the switch below and by the
// other range files. Adding, removing or reordering a name shifts every later index, so
// kSpatialFilterCount, the row tables and the switch cases must move with it.
constexpr char SpatialFilterList[] =
    "ｱﾝｼｬｰﾌﾟﾏｽｸ;低周波強調;ぼかし;ぼかし(RGB);ぼかし(YUV);ぼかし(HSV);ぼかし(ﾚﾝｽﾞ)●;ぼかし(移動)●;ぼかし(回転)●;ぼかし(拡大)●;"
    "ぼかし(ﾌｪｰﾄﾞｱｳﾄ)●;ぼかし(ﾃｨﾙﾄｼﾌﾄ)●;ぼかし(ﾐﾆﾁｭｱ)●;ぼかし(引き伸ばし)●;ぼかし(ゆらぎ)●;ぼかし(曇りｶﾞﾗｽ);ぶれ;ぶれ(移動);ぶれ(回転)●;ぶれ(拡大)●;"
    "SquintBlur;ExtractBlur;Orton;ｿﾌﾄﾌｫｰｶｽ;ｽﾑｰｽ;Recursive;ﾊﾞｲﾗﾃﾗﾙ;異方性拡散法;平滑範囲適応型;NL-Means;"
    "DFT_NR;WarpSharp;MSharpen;XSharpen;移動平均法;ｶﾞｳｼｱﾝ;最小値;最大値;ﾒﾃﾞｨｱﾝ;ﾘﾆｱﾒﾃﾞｨｱﾝ;"
    "最頻値;分散値;Kuwahara;濃度抽出●;SNN;Shock;XSharpenEx;FDoG;Linify;DistanceTransforms;"
    "面を刻む;浮き彫り;厚塗り;最近傍置換;PolyLine;PolyBezier;Canny;ｱｳﾄﾗｲﾝﾌﾞﾗｼ;ｲﾝｸﾌﾞﾗｼ;ﾍﾟﾝ&ﾌﾞﾗｼ;"
    "WavyLineﾌﾞﾗｼ;水滴ﾌﾞﾗｼ;2値輪郭ｸﾛｽ;2値輪郭ﾓｻﾞｲｸ;2値輪郭ｸﾛｽﾊｯﾁ;2値輪郭点描;2値輪郭ﾄﾚｰｽ;膨張;収縮;ｵｰﾌﾟﾆﾝｸﾞ;"
    "ｸﾛｰｼﾞﾝｸﾞ;細線化;DoG;DoB;MAX-MIN;AbsoluteAverage;Hessian;Gabor;ﾊｲﾊﾟｽ;XDoG;"
    "LBP;輪郭検出;輪郭を刻む;輪郭の凹凸;輪郭のﾄﾚｰｽ;輪郭の光彩;輪郭のｶﾗｰ調整;ｺﾞｰｽﾄﾉｲｽﾞ;ｼﾞｯﾀｰﾉｲｽﾞ;ｸﾞﾘｯﾁﾉｲｽﾞ;"
    "ﾌﾞﾛｯｸﾉｲｽﾞ;DCTﾉｲｽﾞ;ﾚｲﾝﾎﾞｰﾉｲｽﾞ;斑点ﾉｲｽﾞ;引掻きﾉｲｽﾞ;ﾊｰﾌﾄｰﾝﾉｲｽﾞ;ﾌﾞﾚ補正●;ｲﾝﾀｰﾚｽ補正;ｱﾝﾁｴｲﾘｱｽ;JPEGﾉｲｽﾞ除去;"
    "輪郭線(罅割れ);輪郭線(金属板);輪郭線(ｺﾞｰﾙﾄﾞｼﾞｪﾙ);輪郭線(虫喰穴);輪郭線(溶岩);輪郭線(腐食);輪郭線(赤錆);輪郭線(芝生);輪郭線(黒板);輪郭線(砂絵);"
    "輪郭線(砂鉄);輪郭線(版木);輪郭線(青図);輪郭線(ｽﾌﾟﾚｰｱｰﾄ);輪郭線(ｲﾙﾐﾈｰｼｮﾝ);輪郭線(ｴﾚｸﾄﾘｯｸ);輪郭線(ﾗｲﾄﾆﾝｸﾞ);輪郭線(ｽﾊﾟｰｸ);輪郭線(Burn);輪郭線(炎);"
    "輪郭線(雲模様);輪郭線(ｸﾞﾘｯﾀｰ);輪郭線(Bokeh);輪郭線(多角形ﾗｲﾝ);輪郭線(連結線);輪郭線(ｼｬﾝﾃﾞﾘｱ);輪郭線(水玉);輪郭線(模様貼付);輪郭線(黒糸);輪郭線(色鉛筆);"
    "輪郭線(水性ﾍﾟﾝ);輪郭線(ｸﾚﾖﾝ);輪郭線(虹色ﾌﾞﾗｼ);輪郭線(水彩ﾌﾞﾗｼ);輪郭線(ｳｪｯﾄﾌﾞﾗｼ);輪郭線(ﾄﾞﾗｲﾌﾞﾗｼ);輪郭線(ﾍﾟｲﾝﾃｨﾝｸﾞ);輪郭線(ﾌﾞﾗｼｽﾄﾛｰｸ);輪郭線(適応ﾓｻﾞｲｸ);輪郭線(ﾀｲﾙﾓｻﾞｲｸ);"
    "輪郭線(ｽﾄｰﾝﾓｻﾞｲｸ);Glow(ｴﾝﾎﾞｽ);Glow(ﾈｵﾝ);Glow(XLines);Glow(HvLines);Glow(Paton);Glow(Vanderbrug);FDoG(平面化ｱｳﾄﾗｲﾝ);FDoG(平面化ﾊｲﾊﾟｽ);FDoG(平面化DoG)";
constexpr int32_t kSpatialFilterCount = 150;
// Fails the build when the number of entries ComboEntryCount finds in the list differs from the
// declared count of 150.
static_assert(ComboEntryCount(SpatialFilterList) == kSpatialFilterCount);

// The four ranges are listed in the same order as their index bands in the header table: 0, 50,
// 100 and 125.
constexpr const CatalogueRange* kRanges[] = {&kSpatialBlursRange, &kSpatialLinesEdgesNoiseRange,
                                             &kSpatialOutlineEffectsRange, &kSpatialBrushesGlowsRange};

// Filters 0..49: blurs, denoise, sharpen and rank filters.
constexpr CatalogueRow kBlurRows[] = {
    // 0 ｱﾝｼｬｰﾌﾟﾏｽｸ
    {{Slider("半径", 1, 255, 1, 8), Slider("適用量", 0, 1000, 100, 100), Slider("しきい値", 0, 255, 0, 15),
      Slider("上限値", 0, 255, 255, 15), Combo(BlendModeList, 0), Check("反転", 0)}},
    // 1 低周波強調
    {{Slider("半径", 1, 8, 4, 1), Slider("適用量", 0, 100, 50, 10), Combo(BlendModeList, 0),
      Combo("ｶﾞｳｼｱﾝ;ﾊﾞｲﾗﾃﾗﾙ;中央値;最頻値", 1)}},
    // 2 ぼかし
    {{Slider("半径", 1, 255, 1, 8), Slider("適用量", 0, 100, 100, 10), Slider("しきい値", 0, 255, 0, 15),
      Slider("上限値", 0, 255, 255, 15), Combo(BlendModeList, 0)}},
    // 3 ぼかし(RGB)
    {{Slider("輝度R", 0, 64, 16, 4), Slider("輝度G", 0, 64, 4, 4), Slider("輝度B", 0, 64, 32, 4),
      Combo(BlendModeList, 0)}},
    // 4 ぼかし(YUV)
    {{Slider("輝度Y", 0, 64, 4, 4), Slider("色差U", 0, 64, 64, 4), Slider("色差V", 0, 64, 32, 4),
      Combo(BlendModeList, 0)}},
    // 5 ぼかし(HSV)
    {{Slider("色相", 0, 64, 64, 4), Slider("彩度", 0, 64, 32, 4), Slider("明度", 0, 64, 4, 4), Combo(BlendModeList, 0)}},
    // 6 ぼかし(ﾚﾝｽﾞ)●
    {{Slider("半径", 1, 32, 8, 4), Slider("適用量", 0, 100, 100, 10), Slider("明るさ", 0, 100, 50, 10),
      Slider("不透明範囲", 0, 100, 20, 10), Combo(BlendModeList, 0), Combo("円形;六角形;菱形;十字", 0)}},
    // 7 ぼかし(移動)●
    {{Slider("半径", 1, 100, 8, 8), Slider("適用量", 0, 100, 100, 10), Slider("角度", -180, 180, 0, 15),
      Combo(BlendModeList, 0)}},
    // 8 ぼかし(回転)●
    {{Slider("半径", 1, 100, 8, 8), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 9 ぼかし(拡大)●
    {{Slider("半径", 1, 100, 8, 8), Slider("適用量", 0, 100, 100, 10), Slider("開始位置", 0, 100, 50, 10),
      Combo(BlendModeList, 0)}},
    // 10 ぼかし(ﾌｪｰﾄﾞｱｳﾄ)●
    {{Slider("半径", 1, 255, 128, 8), Slider("適用量", 0, 100, 100, 10), Slider("乗数", 100, 800, 200, 100, kHundredths),
      Combo(BlendModeList, 0)}},
    // 11 ぼかし(ﾃｨﾙﾄｼﾌﾄ)●
    {{Slider("半径", 1, 255, 128, 8), Slider("適用量", 0, 100, 100, 10), Slider("乗数", 100, 800, 100, 100, kHundredths),
      Slider("角度", -180, 180, 0, 15), Combo(BlendModeList, 0)}},
    // 12 ぼかし(ﾐﾆﾁｭｱ)●
    {{Slider("半径", 1, 255, 128, 8), Slider("適用量", 0, 100, 100, 10), Slider("乗数", 100, 800, 200, 100, kHundredths),
      Combo(BlendModeList, 0)}},
    // 13 ぼかし(引き伸ばし)●
    {{Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0), Combo(DirectionList, 3)}},
    // 14 ぼかし(ゆらぎ)●
    {{Slider("滑らかさ", 4, 32, 16, 4), Slider("角度", -180, 180, -30, 15), Slider("歪みの強さ", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 0)}},
    // 15 ぼかし(曇りｶﾞﾗｽ)
    {{Slider("ぼかし", 0, 100, 50, 10), Slider("歪みの強さ", 0, 100, 20, 10), Slider("皺の太さ", 1, 4, 1, 1),
      Slider("皺の濃度", 0, 100, 20, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 0)}},
    // 16 ぶれ
    {{Slider("枚数", 2, 8, 4, 1), Slider("距離", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 15),
      Slider("位相", -1, 360, -1, 60)}},
    // 17 ぶれ(移動)
    {{Slider("距離", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 15), Slider("位相", -1, 360, -1, 60),
      Check("ﾌｪｰﾄﾞｱｳﾄ", 0)}},
    // 18 ぶれ(回転)●
    {{Slider("距離", 0, 100, 50, 10), Slider("位相", -1, 360, -1, 60)}},
    // 19 ぶれ(拡大)●
    {{Slider("距離", 0, 100, 50, 10), Slider("位相", -1, 360, -1, 60)}},
    // 20 SquintBlur
    {{Slider("半径", 1, 8, 6, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 21 ExtractBlur
    {{Slider("半径", 8, 64, 32, 4), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0),
      Combo(ColourRangeList, 15)}},
    // 22 Orton
    {{Slider("半径", 4, 32, 16, 4), Slider("適用量", 0, 100, 100, 10), Check("反転", 0), Combo(BlendModeList, 0)}},
    // 23 ｿﾌﾄﾌｫｰｶｽ
    {{Slider("半径", 4, 32, 16, 4), Slider("適用量", 0, 100, 60, 10), Slider("明るさ", 0, 100, 50, 10),
      Slider("色相", -1, 360, -1, 30), Combo(BlendModeList, 0)}},
    // 24 ｽﾑｰｽ
    {{Slider("半径", 4, 32, 16, 4), Slider("詳細", 4, 32, 16, 4), Slider("適用量", 0, 100, 100, 10),
      Check("Softness", 0), Combo(BlendModeList, 0)}},
    // 25 Recursive
    {{Slider("半径", 4, 64, 64, 4), Slider("適用ﾚﾍﾞﾙ", 5, 50, 10, 5, kHundredths), Slider("処理回数", 1, 5, 1, 1),
      Check("輝度Yのみ適用", 0), Combo(BlendModeList, 0)}},
    // 26 ﾊﾞｲﾗﾃﾗﾙ
    {{Slider("半径", 1, 8, 4, 1), Slider("適用ﾚﾍﾞﾙ", 0, 200, 100, 10), Combo(BlendModeList, 0)}},
    // 27 異方性拡散法
    {{Slider("処理回数", 1, 10, 10, 1), Slider("適用ﾚﾍﾞﾙ", 4, 64, 16, 4), Combo(BlendModeList, 0)}},
    // 28 平滑範囲適応型
    {{Slider("半径", 1, 8, 8, 1), Slider("適用ﾚﾍﾞﾙ", 8, 200, 48, 4), Slider("処理回数", 1, 5, 1, 1),
      Check("斜め方向のみ適用", 0), Combo(BlendModeList, 0)}},
    // 29 NL-Means
    {{Slider("空間範囲", 1, 7, 3, 1), Slider("分散", 0, 100, 30, 5), Combo(BlendModeList, 0), Check("輝度Yのみ適用", 1)}},
    // 30 DFT_NR
    {{Slider("範囲", 0, 100, 90, 10), Slider("適用量", 10, 100, 40, 10), Check("ｽﾍﾟｸﾄﾙ出力", 0)}},
    // 31 WarpSharp
    {{Slider("depth", 0, 256, 128, 16), Slider("blur", 1, 9, 3, 1), Slider("bump", 0, 256, 128, 16),
      Slider("cubic", -50, 50, -6, 1), Combo(BlendModeList, 0)}},
    // 32 MSharpen
    {{Slider("しきい値", 0, 255, 15, 5), Slider("強度", 0, 255, 255, 15), Combo(BlendModeList, 0)}},
    // 33 XSharpen
    {{Slider("しきい値", 0, 255, 60, 5), Slider("強度", 0, 255, 255, 15), Combo(BlendModeList, 0)}},
    // 34 移動平均法
    {{Slider("半径", 1, 64, 4, 4), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 35 ｶﾞｳｼｱﾝ
    {{Slider("半径", 0, 800, 400, 100, kHundredths), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 36 最小値
    {{Slider("半径", 0, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 37 最大値
    {{Slider("半径", 0, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 38 ﾒﾃﾞｨｱﾝ
    {{Slider("半径", 1, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Slider("ﾗﾝｸ位置", 0, 100, 50, 10),
      Combo(BlendModeList, 0)}},
    // 39 ﾘﾆｱﾒﾃﾞｨｱﾝ
    {{Slider("半径", 1, 100, 16, 4), Slider("適用量", 0, 100, 100, 10), Slider("ﾗﾝｸ位置", 0, 100, 50, 10),
      Combo(BlendModeList, 0), Combo(AxisList, 0)}},
    // 40 最頻値
    {{Slider("半径", 1, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 41 分散値
    {{Slider("半径", 0, 3, 1, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 42 Kuwahara
    {{Slider("半径", 2, 8, 2, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 43 濃度抽出●
    {{Slider("半径", 2, 7, 4, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0),
      Combo("分散最小値;分散最大値;明るさ最小値;明るさ最大値;ｺﾝﾄﾗｽﾄ最小値;ｺﾝﾄﾗｽﾄ最大値;色彩最小値;色彩最大値", 0),
      Combo("円形;四角形;菱形;三角形;十字;水平線;垂直線", 0), Check("選択範囲反転", 0), Check("ｽﾌﾟﾚｰ", 0)}},
    // 44 SNN
    {{Slider("半径", 1, 8, 4, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 45 Shock
    {{Slider("滑らかさ", 0, 8, 4, 1), Slider("処理回数", 2, 8, 8, 1), Slider("適用量", 0, 100, 100, 10),
      Combo(BlendModeList, 0)}},
    // 46 XSharpenEx
    {{Slider("半径", 1, 7, 7, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0), Check("RGB", 0)}},
    // 47 FDoG
    {{Slider("半径", 1, 5, 3, 1), Slider("滑らかさ", 5, 20, 10, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 0, 10),
      Combo(BlendModeList, 0)}},
    // 48 Linify
    {{Slider("半径", 10, 100, 30, 10), Slider("走査方向数", 3, 18, 3, 1), Slider("濃度", 0, 100, 100, 10),
      Slider("色荒れ", 0, 100, 50, 10), Combo(BlendModeList, 0)}},
    // 49 DistanceTransforms
    {{Slider("間隔", 1, 8, 3, 1), Check("反転", 0), Combo(BlendModeList, 0)}},
};

// index picks the case; any value without a case, which includes everything outside 0..49, falls
// to default and only calls NoOperation with the category title.
void RunSpatialBlurs(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    using namespace WindowWord;
    CFilterEngine& e = RecipeEngine();
    CSliderGroup& rows = theFilterDialog.sliderGroup;
    // All six slider integers are read up front whether or not the chosen filter has that many
    // sliders; [[maybe_unused]] keeps the unused ones from raising warnings.
    [[maybe_unused]] const int32_t S1 = p.SliderInt(1), S2 = p.SliderInt(2), S3 = p.SliderInt(3),
                                   S4 = p.SliderInt(4), S5 = p.SliderInt(5), S6 = p.SliderInt(6);
    // The real values are used where a slider carries kHundredths, such as S3r for filters 10..12,
    // S2r for filter 25 and S1r for filter 35, each scaled through SliderScaled(…, 100).
    [[maybe_unused]] const double S1r = p.SliderValue(1), S2r = p.SliderValue(2), S3r = p.SliderValue(3);
    // The second check box is not captured here; case 43 reads p.checkState2 directly.
    [[maybe_unused]] const int32_t C1 = p.checkState1, K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    switch (index) {
        case 0:
        case 2: {
            // Unsharp mask adds the blur difference and plain blur subtracts it, so only the sign
            // of the amount differs between the two filters.
            const int32_t sign = index == 0 ? 1 : -1;
            e.TentBlur(S1, 0, 0);
            const int32_t v = sign * S2;
            // The compose step is skipped only for a full-strength plain blur with an open
            // threshold band. For example, index 2 with S2=100, S3=0 and S4=255 gives v=-100, so
            // the tent blur goes straight to the blend. For index 0, v is never negative, so the
            // step always runs.
            if (!(v <= -100 && S3 <= 0 && S4 >= 255)) {
                // Filter 2 has no check box row, so C1 can raise this flag only for filter 0.
                const int32_t X = index == 0 && C1 != 0 ? 0x20000000 : 0;
                // The amount sits in the low 16 bits, the threshold in bits 16..23 and the upper
                // limit in bits 24..31. For example, v=100, S3=15, S4=255 gives 0xFF0F0064. A
                // negative v keeps its 16-bit two's complement: -50 becomes 0xFFCE.
                e.ComposeLine(79 | 0x40000000 | X, (v & 0xFFFF) | (S3 & 0xFF) << 16 | (S4 & 0xFF) << 24, 0);
            }
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 1:
            // K2 chooses the low-pass method for radius S1: Gaussian with the radius times 100,
            // bilateral, rank at 50, or mode. An index outside 0..3 queues no smoothing at all.
            switch (K2) {
                case 0: e.GaussianBlur(100 * S1); break;
                case 1: e.BilateralFilter(S1, 100, 30); break;
                case 2: e.RankFilter(S1, 50); break;
                case 3: e.ModeFilter(S1); break;
            }
            // The amount 0..100 is scaled by ten into the low half of the word. For example, S2=50
            // gives 500 (0x1F4), with the high byte supplied by Bits(0xFF000000).
            e.ComposeLine(79, (10 * S2 & 0xFFFF) | Bits(0xFF000000), 0);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 3:
            // One byte per channel radius, with R lowest. The defaults 16, 4 and 32 pack to
            // 0x200410. The sliders stop at 64, so the 0xFF masks never cut anything off.
            e.TentBlur((S1 & 0xFF) | (S2 & 0xFF) << 8 | (S3 & 0xFF) << 16, 4, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 4:
        case 5: {
            // To YUV (50) or HSV (52) and back (51, 53): one radius per component.
            const int32_t P = index == 4 ? 50 : 52;
            const int32_t Q = index == 4 ? 51 : 53;
            e.LoadLine();
            e.ComposeLine(P, 100, 0);
            // Same byte packing as filter 3, applied in the converted space. For example, the YUV
            // defaults 4, 64 and 32 give 0x204004.
            e.TentBlur((S1 & 0xFF) | (S2 & 0xFF) << 8 | (S3 & 0xFF) << 16, 4, 0);
            e.ComposeLine(Q, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 6:
            // Counting rows from 0, row 3 is the 不透明範囲 slider; it stays enabled only while a
            // centre point is set. Its value S4 goes to LensBlur, and K2 supplies the shape.
            rows.EnableRow(3, FilterHasCentrePoint());
            e.LensBlur(K2, S1, S3, 0, 0, S4);
            // Here the amount S2 is applied in the blend, not inside LensBlur.
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        case 7:
            // Counting rows from 0, row 2 is 角度; it is disabled when a centre point exists. The
            // amount is passed negated as the second argument.
            rows.EnableRow(2, !FilterHasCentrePoint());
            e.MotionBlur(S1, -S2, S3, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 8:
        case 9: {
            // Rotation uses warp mode 2 and has no start position; zoom uses mode 1 and passes
            // 開始位置 S3.
            const int32_t m = index == 8 ? 2 : 1;
            const int32_t t = index == 8 ? 0 : S3;
            e.alphaFromSource = 1;
            // Only the zoom variant sets columnLines before the warps.
            if (index == 9) columnLines(e) = 1;
            e.PolarWarp(1, 0, m, S1, t, 0, 0);
            e.PolarWarp(0, 1, 0, 0, 0, 0, 0);
            // Instead of FilterBlendWithOriginal, the blend mode is folded into the operation word
            // as K1+1 with the amount S2. For example, K1=0 gives 0x40100001.
            e.ComposeLine((K1 + 1) | 0x40100000, S2, 0);
            break;
        }
        case 10:
        case 11:
        case 12: {
            // Only tilt-shift (11) has an angle slider; 10, 11 and 12 map to blur modes 0, 1 and
            // 2.
            const int32_t a = index == 11 ? S4 : 0;
            const int32_t m = index - 10;
            e.PositionalBlur(S1, SliderScaled(S3r, 100), 50, a, m);
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        }
        case 13:
            // The four directions split into two bits. K2 0 or 1 sets columnLines, and K2 0 or 2
            // passes 1 to RunningAverageStretch. So the default K2=3 sets neither.
            if (K2 == 0 || K2 == 1) columnLines(e) = 1;
            e.RunningAverageStretch(K2 == 0 || K2 == 2 ? 1 : 0);
            FilterBlendWithOriginal(K1, S1, 0);
            break;
        case 14:
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            // Multiplying by 113 spreads the 0..100 乱数値 slider over distinct seeds. For example,
            // S5=50 gives 5650.
            SeedBase(e) = 113 * S5;
            rows.EnableRow(1, !FilterHasCentrePoint());
            // The smoothness S1 acts as the motion radius and S2 as its angle, with a fixed -100
            // in the amount position.
            e.MotionBlur(S1, -100, S2, 0);
            e.ComposeLine(180, 100, 0);
            // Two distortion stages run between the auxiliary-image steps: the first at a quarter
            // of the strength (S3=50 gives 12), the second at full S3.
            e.DistortStage(Bits(0x80000000), S3 >> 2);
            e.ComposeLine(181, 100, 0);
            e.DistortStage(Bits(0x80000000), S3);
            e.ComposeLine(28 | 0x08000000, 61, 0);
            e.ComposeLine(35, 200, 0);
            FilterBlendWithOriginal(K1, S4, 0x40000000);
            break;
        case 15:
            e.wantAuxImage1 = 1;
            // Filter 15 has six sliders, so its random value is S6 and its opacity is S5.
            SeedBase(e) = 113 * S6;
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(180, 100, 0);
            // 皺の太さ S3 (1..4) is used both for the random fill and as the blur radius of the
            // wrinkle pattern that follows.
            e.RandomPaletteFill(0, S3, 100, 0, 360, 0, 100, 0, 100, 1);
            e.TentBlur(S3, 0, 0);
            e.EdgeOperator(0, 1, 100);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            // The 歪みの強さ S2 drives the gradient displacement, and 皺の濃度 S4 sets the amount of the
            // compose step after it.
            e.GradientDisplaceStage(S2, Bits(0x80000000));
            e.ComposeLine(22 | 0x22000000, S4, 0);
            FilterBlendWithOriginal(K1, S5, 0x40000000);
            break;
        case 16:
            e.alphaFromSource = 1;
            // Arguments are the image count S1 (2..8), distance S2, angle S3 and phase S4, whose
            // slider minimum is -1. No blend step follows.
            e.DirectionalBlur(S1, S2, 100, S3, S4, 0, 0);
            break;
        case 17:
            e.alphaFromSource = 1;
            // The single-move variant fixes the first argument at 1 and passes the ﾌｪｰﾄﾞｱｳﾄ check
            // box last.
            e.DirectionalBlur(1, S1, 100, S2, S3, 0, C1);
            break;
        case 18:
            e.alphaFromSource = 1;
            e.RotationalBlur(S1, S2, 0);
            break;
        case 19:
            e.alphaFromSource = 1;
            e.ZoomBlur(S1, S2, 0, 0);
            break;
        case 20:
            e.SquintBlur(S1);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 21:
            e.LoadLine();
            RecipeExtractColourRange(K2, 0);
            // The blur radius is an eighth of S1: the slider's 8..64 becomes 1..8 before the
            // positional blur uses the full S1 with mode 3.
            e.TentBlur(S1 >> 3, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.PositionalBlur(S1, 100, 50, 0, 3);
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        case 22: {
            // Screen, then multiply; the other way round with "反転".
            const int32_t m1 = C1 != 0 ? 15 : 17;
            const int32_t m2 = C1 != 0 ? 17 : 15;
            e.wantAuxImage1 = 1;
            e.LoadLine();
            e.ComposeLine(m1 | 0x01000000, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(m2 | 0x10000000, 100, 0);
            e.ComposeLine(1 | 0x40000000, S2, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 23: {
            // Three rounds: the first against the source, the others against
            // the previous round kept in auxiliary image 1.
            e.wantAuxImage1 = 1;
            // The three rounds use a third, two thirds and all of the radius. For example, S1=16
            // gives TruncToInt32 of 5.3328 and 10.6656, then 16.
            const int32_t r[3] = {TruncToInt32(S1 * 0.3333), TruncToInt32(S1 * 0.6666), S1};
            for (int32_t round = 0; round < 3; ++round) {
                const int32_t F = round == 0 ? 0x40000000 : 0x10000000;
                e.TentBlur(r[round], 0, 0);
                e.ComposeLine(17 | F | 0x00020000, 100, 0);
                // 明るさ works inversely: S3=0 applies this step at 100 and S3=100 at 0.
                e.ComposeLine(15 | 0x04000000, 100 - S3, 0);
                e.ComposeLine(1 | F, S2, 0);
                // The result is saved to auxiliary image 1 only after rounds 0 and 1, because only
                // rounds 1 and 2 compose against a previous round.
                if (round < 2) e.ComposeLine(180, 100, 0);
            }
            // The 色相 slider S4 goes in the third argument; its minimum is -1.
            e.ComposeLine(88 | 0x40000000, 100, S4);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 24:
            columnLines(e) = 1;
            // The Softness check box selects the flag passed to the smoothing call.
            e.LumaBucketSmooth(S1, S2, C1 != 0 ? 0x40000000 : 0);
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 25:
            columnLines(e) = 1;
            // The 処理回数 slider (1..5) queues that many passes. The level comes from S2r, a
            // hundredths slider spanning 0.05..0.50, and C1 is the 輝度Yのみ適用 check box.
            RepeatQueue(S3, [&] { e.RecursiveFilter(S1, SliderScaled(S2r, 100), C1); });
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 26:
            e.BilateralFilter(S1, S2, 30);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 27:
            e.AnisotropicDiffusion(S1, S2);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 28:
            // As in filter 25, S3 sets the number of queued passes; C1 is the 斜め方向のみ適用 check box.
            RepeatQueue(S3, [&] { e.AdaptiveRangeSmooth(S1, S2, C1); });
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 29:
            // 輝度Yのみ適用 defaults to on. When set, channel mode 6 is attached before filtering, and
            // the same flag is also passed to NLMeansFilter.
            if (C1 != 0) {
                e.pendingWindowTransform[WindowChannelMode] = 6;
                e.AttachWindowTransform();
            }
            e.NLMeansFilter(S1, S2, C1);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 30:
            // The amount is scaled by ten, so the slider's 10..100 becomes 100..1000. The row has
            // no blend combo, so no blend step follows.
            e.DftDenoise(S1, 10 * S2, C1);
            break;
        case 31:
            // Two WarpSharp passes with a final argument of 0 and then 1, separated by a mode-3
            // tent blur of radius S2 and a LoadLine; the parameters are otherwise identical.
            e.WarpSharp(S1, S2, S3, S4, 0);
            e.TentBlur(S2, 3, 0);
            e.LoadLine();
            e.WarpSharp(S1, S2, S3, S4, 1);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 32:
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.MSharpenFilter(S1, S2);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 33:
            // Unlike filter 29, channel mode 6 is attached unconditionally before XSharpen.
            e.pendingWindowTransform[WindowChannelMode] = 6;
            e.AttachWindowTransform();
            e.XSharpenFilter(S1, S2);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 34:
            // The amount is passed negated, as with MotionBlur.
            e.WideBoxFilter(S1, -S2, 0, 0, 0);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 35:
            e.GaussianBlur(SliderScaled(S1r, 100));
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 36:
            e.MinimumFilter(S1, 100);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 37:
            e.MaximumFilter(S1, 100);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 38:
            // ﾗﾝｸ位置 S3 (0..100) sets the rank; the default of 50 matches the fixed 50 that filter
            // 1 uses for its median choice.
            e.RankFilter(S1, S3);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 39:
            // Every axis choice except K2=1 sets columnLines.
            if (K2 != 1) columnLines(e) = 1;
            e.LinearRankFilter(S1, S3, K2);
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        case 40:
            e.ModeFilter(S1);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 41:
            // The radius slider covers 0..3: values 2 and 3 use VarianceFilter, while 0 and 1 use
            // MinVarianceSmooth.
            if (S1 >= 2) {
                e.VarianceFilter(S1);
            } else {
                e.MinVarianceSmooth(S1);
            }
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 42:
            e.KuwaharaFilter(S1);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 43: {
            // The key of K2 as one bit from 0x100000 up, the window shape K3
            // in the low byte.
            const int32_t Y = 0x100000 << K2;
            // With the default K2=0 the key bit is 0x100000; the largest key, K2=7, gives
            // 0x8000000, which stays below the spray and inversion bits. K3 (at most 6) fits the
            // low byte.
            const int32_t P = p.checkState2 != 0 ? 0x20000000 : 0;
            // The flag is set when 選択範囲反転 is unchecked. For example, K2=2, K3=4 with spray on and
            // no inversion gives 0x60400004.
            const int32_t V = C1 == 0 ? 0x40000000 : 0;
            // The radius is in the high half of the second argument with a 1 below it. For
            // example, S1=4 gives 0x40001.
            e.ShapedExtremumFilter(Y | K3 | P | V, (S1 << 16) | 1, 100);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        }
        case 44:
            e.SnnFilter(S1);
            FilterBlendWithOriginal(K1, S2, 0);
            break;
        case 45:
            e.TentBlur(S1, 0, 0);
            e.ShockFilter(S2);
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 46:
            // The RGB check box picks between two shared recipes, both taking the radius S1.
            if (C1 != 0) {
                RecipeMinMaxSharpen(S1);
            } else {
                RecipeDensityBands(S1);
            }
            FilterBlendWithOriginal(K1, S2, 0x40000000);
            break;
        case 47:
            e.FdogFilter(S1, S2);
            e.WideBoxFilter(2, -100, 8, 100, 0);
            // シャープネス is scaled by eight into the low half: 0..100 becomes 0..800, and the default
            // 0 leaves that half empty.
            e.ComposeLine(74, (8 * S3 & 0xFFFF) | Bits(0xFF9C0000), 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 48:
            e.wantAuxImage1 = 1;
            // A background colour is set before LinifyLines. The 色荒れ value is doubled: 50 becomes
            // 100.
            backgroundColour(e) = Bits(0xFF000000);
            e.LinifyLines(S1, S2, S3, 2 * S4);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 49:
            // Inversion is attached before the two passes and undone by the compose step after
            // them, only when 反転 is checked.
            if (C1 != 0) {
                e.pendingWindowTransform[WindowInvert] = 1;
                e.AttachWindowTransform();
            }
            e.ChannelDistanceTransform(S1);  // rows
            e.ChannelDistanceTransform(S1);  // columns
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        default:
            // This also catches any out-of-range index passed in.
            NoOperation(kSpatialFilterTitle);
            break;
    }
}

}  // namespace

// The range starts at index 0, and its 50 rows correspond one to one with cases 0..49 of
// RunSpatialBlurs.
constinit const CatalogueRange kSpatialBlursRange{0, kBlurRows, RunSpatialBlurs};

// Gathers the title, the name list, the count checked by the static_assert, and the four ranges.
constinit const CatalogueCategory kSpatialFilterCatalogue{kSpatialFilterTitle, SpatialFilterList, kSpatialFilterCount,
                                                          kRanges};

// Passes its own address to RunCatalogue along with the category and returns RunCatalogue's result
// unchanged.
int32_t SpatialFilterCategory() { return RunCatalogue(kSpatialFilterCatalogue, SpatialFilterCategory); }
