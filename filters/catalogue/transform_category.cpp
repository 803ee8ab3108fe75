/*
 * Ties the 136 names of the transform list to their slider rows and to one run function for the
 * single-stage filters. Each range of contiguous single-stage filters has a row array that starts
 * at the range's first index, and RunSingleStage switches on the global list index, not on an
 * offset within the range. kRanges puts these ranges and the multi-stage ranges in ascending order
 * of first index, and kTransformCatalogue binds that array to the title, list and count.
 * TransformCategory hands the catalogue to RunCatalogue. When a filter runs, its case reads the
 * dialog's sliders, checks and combos, sets engine flags and seed, and then calls the stage.
 */
#include "engine/engine_aliases.h"
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/transform_catalogue.h"
#include "filters/filter_categories.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"

// The transform filters ("変形"): moves, rotations, perspective, stretches,
// polar mappings, pinches, twists, ripples, glass and relief warps,
// feedback, grid warps, tiles, copies and tears. This file holds the list,
// the category and the filters that queue a single stage: one alpha
// setting, sometimes a seed or background, sometimes a row switch, then the
// stage. Nearly every filter sets alphaResult (uncovered areas stay
// transparent) or alphaFromSource (32 bits only for a 32-bit source).

namespace {

// Entries are indexed from 0 in list order, and that index is the one used by the row comments,
// the switch cases and the range start indices. Inserting or removing an entry shifts every later
// index in this file and in the multi-stage file.
constexpr char kTransformList[] =
    "ﾋﾟｸｾﾙ移動●;中心軸移動●;傾き;回転●;収縮伸張●;遠近法●;遠近法(XYZ)●;RotZoom●;HV伸張;ｺｰﾅｰ伸張;波形伸張;角数伸張;13分割;ﾜｰﾌﾟ;ｱｰﾁ;ﾄﾝﾈﾙ;視点(水平線)●;視点(垂直線)●;直交座標→極座標;極座標→直交座標;ﾌﾗｸﾀﾙﾄﾚｰｽ;標高;標高2;風;揺らぎ;楕円ｸﾞﾘｯﾄﾞﾏｯﾋﾟﾝｸﾞ;上弦;下弦;糸巻型歪み;樽型歪み;円環●;つまむ●;つまむ(瓢箪)●;つまむ(整列);花模様●;吸い込む●;垂らす●;ねじれ●;ねじれ(ﾘﾝｸﾞ)●;ねじれ(ﾌﾚｰﾑ)●;ﾌﾞﾗｯｸﾎｰﾙ●;さざ波●;歪曲●;歪曲(RGB)●;歪曲(Difference)●;歪み(Perlinﾉｲｽﾞ1);歪み(Perlinﾉｲｽﾞ2);歪み(ｽﾊﾟｲﾗﾙﾉｲｽﾞ);歪み(Cellularﾉｲｽﾞ);液化;液化(Perlinﾉｲｽﾞ1);液化(Perlinﾉｲｽﾞ2);ﾏｰﾌﾞﾙ(ねじれ);ﾏｰﾌﾞﾙ(歪曲);ゆらめき;ｼｱｰ●;波紋;波形;旗●;山折り●;しわ;しわ(斜め);しわ(ﾃｸｽﾁｬ);ﾌﾟﾗｽﾁｯｸﾗｯﾌﾟ;ﾗｯﾌﾟ(Select);ﾘｷｯﾄﾞｸﾘｱﾒﾀﾙ;ｵｲﾙﾌﾞﾛﾌﾞ;ﾒﾀﾙﾌﾞﾛﾌﾞ;ﾓｻﾞｲｸﾛｯｸ;凸凹;凸凹(ｽﾄｰﾝﾉｲｽﾞ);凸凹(岩石);凸凹(Shapeﾉｲｽﾞ);凸凹(Perlinﾉｲｽﾞ);凸凹(Techno);剥離;罅割れた硝子;罅割れた石膏;溶解;氷結;凍結;水晶;ﾎﾟﾘｺﾞﾝｶﾞﾗｽ;等高線ｶﾞﾗｽ;Perlinｶﾞﾗｽ;Technoｶﾞﾗｽ;Shapeﾉｲｽﾞｶﾞﾗｽ;ﾎﾞﾛﾉｲｶﾞﾗｽ;多角形ｶﾞﾗｽ;Adaptiveｶﾞﾗｽ;Linearｶﾞﾗｽ;Cellｶﾞﾗｽ;ﾓｻﾞｲｸｶﾞﾗｽ;ﾊﾟﾀｰﾝｶﾞﾗｽ;ﾌﾙｰﾂｶﾞﾗｽ;ﾄﾞﾛｽﾃ効果●;ﾌｨｰﾄﾊﾞｯｸ●;ﾌｨｰﾄﾊﾞｯｸ(回転)●;ﾌｨｰﾄﾊﾞｯｸ(極座標)●;ﾌｨｰﾄﾊﾞｯｸ(さざ波)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 1)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 2)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 3)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 4)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 5)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 6)●;ﾌｨｰﾄﾊﾞｯｸ(SinCos 7)●;ﾌｨｰﾄﾊﾞｯｸ(ﾗﾝﾀﾞﾑ)●;ﾌｨｰﾄﾊﾞｯｸ(輪郭線)●;偏角回転●;偏角伸張●;渦巻き(格子状);ｷｭﾋﾞｽﾞﾑ(格子状);変形(格子状);凸ﾚﾝｽ(格子状);凸ﾚﾝｽﾞ(ﾗﾝﾀﾞﾑ);ｽﾗｲｽ●;ｽﾗｲﾄﾞ;押し出し;原石;ﾗﾝﾀﾞﾑ複製;並列複製;反転合成;回転合成;万華鏡●;鏡面ﾀｲﾙ●;ｼｰﾑﾚｽ;拡散ﾀｲﾙ;割れたｶﾞﾗｽ●;欠けたﾌﾞﾛｯｸ;ﾘｯﾊﾟｰ;引き裂く●;引きちぎる;焦げあと●;ﾍﾟｰｼﾞｶｰﾙ;ｼｭﾚｯﾀﾞ";

// Per the header, the single-stage and multi-stage ranges run from 0 to 135 one after another,
// which gives this count of 136. It must change together with the list and the ranges.
constexpr int32_t kTransformCount = 136;

// Rows in hundredths and tenths, with the flag words every catalogue gives them.
constexpr uint32_t kH = kSliderHundredths | 0x100;
// A tenths row is read through S100 in the switch (case 3, whose angle row spans -1800..1800). The
// rows of filters 28 and 29 use 0x101 directly instead of kH or kT.
constexpr uint32_t kT = kSliderTenths | 0x100;

// Rows counted from 0.
void EnableRow(int32_t row, bool on) { theFilterDialog.sliderGroup.EnableRow(row, on); }

// ---- 0..14 ----------------------------------------------------------------

constexpr CatalogueRow kRows0[] = {
    // 0 ﾋﾟｸｾﾙ移動●
    {{Slider("水平方向", -1000, 1000, 0, 10), Slider("垂直方向", -1000, 1000, 0, 10)}},
    // 1 中心軸移動●
    {},
    // 2 傾き
    {{Slider("水平方向", -100, 100, 0, 10), Slider("垂直方向", -100, 100, 0, 10), Check("範囲内に収縮", 0)}},
    // 3 回転●
    {{Slider("角度", -1800, 1800, 0, 10, kT), Check("範囲内に収縮", 0)}},
    // 4 収縮伸張●
    {{Slider("上辺", -100, 100, 0, 10), Slider("下辺", -100, 100, 0, 10), Slider("左辺", -100, 100, 0, 10),
      Slider("右辺", -100, 100, 0, 10)}},
    // 5 遠近法●
    {{Slider("上辺倍率", 0, 200, 100, 10, kH), Slider("下辺倍率", 0, 200, 100, 10, kH),
      Slider("左辺倍率", 0, 200, 100, 10, kH), Slider("右辺倍率", 0, 200, 100, 10, kH),
      Slider("水平位置", -100, 100, 0, 10, kH), Slider("垂直位置", -100, 100, 0, 10, kH),
      Slider("明度(後方)", -100, 100, 0, 10), Slider("明度(前方)", -100, 100, 0, 10)}},
    // 6 遠近法(XYZ)●
    {{Slider("距離", 10, 400, 100, 10, kH), Slider("X軸", -90, 90, 0, 5), Slider("Y軸", -90, 90, 0, 5),
      Slider("Z軸", -180, 180, 0, 5)}},
    // 7 RotZoom●
    {{Slider("距離", 10, 400, 100, 10, kH), Slider("X軸", -45, 45, 0, 5), Slider("Y軸", -45, 45, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Check("鏡像", 0)}},
    // 8 HV伸張
    {{Slider("水平方向", 0, 100, 100, 10, kH), Slider("垂直方向", 0, 100, 100, 10, kH)}},
    // 9 ｺｰﾅｰ伸張
    {{Slider("乗数", 0, 100, 50, 10, kH)}},
    // 10 波形伸張
    {{Slider("乗数", 0, 800, 400, 100, kH), Slider("ﾗｲﾝ数", 3, 8, 4, 1), Check("位置をずらす", 0)}},
    // 11 角数伸張
    {{Slider("乗数", 0, 800, 100, 100, kH), Slider("ﾗｲﾝ数", 3, 8, 3, 1)}},
    // 12 13分割
    {{Slider("分割数", 4, 8, 4, 1)}},
    // 13 ﾜｰﾌﾟ
    {{Slider("歪みの強さ", 1, 8, 2, 1)}},
    // 14 ｱｰﾁ
    {{Check("矩形", 0)}},
};

// ---- 18..20 ---------------------------------------------------------------

constexpr CatalogueRow kRows18[] = {
    // 18 直交座標→極座標
    {},
    // 19 極座標→直交座標
    {},
    // 20 ﾌﾗｸﾀﾙﾄﾚｰｽ
    {{Slider("x1", -100, 100, -100, 10, kH), Slider("x2", -100, 100, 50, 10, kH),
      Slider("y1", -100, 100, -100, 10, kH), Slider("y2", -100, 100, 100, 10, kH), Slider("深度", 1, 5, 3, 1)}},
};

// ---- 25..36 ---------------------------------------------------------------

constexpr CatalogueRow kRows25[] = {
    // 25 楕円ｸﾞﾘｯﾄﾞﾏｯﾋﾟﾝｸﾞ
    {{Slider("適用量", 0, 100, 100, 10), Check("逆変換", 0)}},
    // 26 上弦
    {{Slider("適用量", 0, 100, 20, 10)}},
    // 27 下弦
    {{Slider("適用量", 0, 100, 20, 10)}},
    // 28 糸巻型歪み
    {{Slider("水平適用量", 0, 100, 100, 10, 0x101), Slider("垂直適用量", 0, 100, 100, 10, 0x101),
      Check("水平垂直比率固定", 1, 0x1)}},
    // 29 樽型歪み
    {{Slider("水平適用量", 0, 100, 100, 10, 0x101), Slider("垂直適用量", 0, 100, 100, 10, 0x101),
      Check("水平垂直比率固定", 1, 0x1)}},
    // 30 円環●
    {{Slider("大きさ", 0, 200, 100, 10), Slider("太さ", 0, 100, 100, 10), Slider("乗数", 0, 200, 100, 10, kH),
      Slider("比率", 0, 100, 50, 10), Slider("枠の不透明度", 0, 100, 0, 10)}},
    // 31 つまむ●
    {{Slider("大きさ", 0, 400, 100, 10), Slider("縦横比率", 0, 100, 50, 10), Slider("乗数", -100, 800, 100, 100, kH),
      Slider("波形数", 4, 36, 8, 4), Combo(ShapeDistanceList, 0)}},
    // 32 つまむ(瓢箪)●
    {{Slider("歪み上", -50, 800, 100, 50, kH), Slider("歪み下", -50, 800, 100, 50, kH)}},
    // 33 つまむ(整列)
    {{Slider("水平分割数", 1, 4, 2, 1), Slider("垂直分割数", 1, 4, 2, 1), Slider("乗数", 0, 800, 100, 100, kH)}},
    // 34 花模様●
    {{Slider("分割数", 1, 4, 2, 1), Slider("倍率", 50, 400, 100, 50, kH), Slider("適用量", 0, 100, 50, 10)}},
    // 35 吸い込む●
    {{Slider("適用量", 0, 100, 50, 10)}},
    // 36 垂らす●
    {{Slider("適用量", 0, 100, 70, 10), Slider("乱数値", 0, 100, 50, 10), Check("範囲内に収縮", 0)}},
};

// ---- 41 -------------------------------------------------------------------

constexpr CatalogueRow kRows41[] = {
    // 41 さざ波●
    {{Slider("大きさ", 0, 400, 100, 10), Slider("縦横比率", 0, 100, 50, 10), Slider("適用量", 0, 100, 50, 10),
      Slider("分割数", 4, 36, 8, 4), Slider("波形数", 4, 36, 8, 4), Combo(ShapeDistanceList, 0),
      Combo("左上右下方向;回転;中心方向", 0)}},
};

// ---- 55..56 ---------------------------------------------------------------

constexpr CatalogueRow kRows55[] = {
    // 55 ｼｱｰ●
    {{Slider("分割数", 1, 8, 1, 1), Slider("適用量", 0, 100, 100, 10), Check("垂直処理", 0)}},
    // 56 波紋
    {{Slider("分割数", 8, 32, 16, 4), Slider("角度", 0, 360, 120, 15), Slider("適用量", 0, 100, 50, 10)}},
};

// ---- 58..61 ---------------------------------------------------------------

constexpr CatalogueRow kRows58[] = {
    // 58 旗●
    {{Slider("歪みの強さ", 0, 100, 50, 10), Slider("皺の強さ", 0, 100, 50, 10), Slider("皺の密集度", 10, 50, 40, 5),
      Slider("皺の方向", -180, 180, 0, 15), Slider("明るさ", 0, 100, 20, 10)}},
    // 59 山折り●
    {{Slider("分割数", 1, 16, 8, 1), Slider("適用量", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 15),
      Slider("水平位置", -50, 50, 0, 10)}},
    // 60 しわ
    {{Slider("分割数", 1, 10, 5, 1), Slider("適用量", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 61 しわ(斜め)
    {{Slider("分割数", 10, 50, 30, 10), Slider("適用量", 0, 100, 100, 10), Slider("ｺﾝﾄﾗｽﾄ", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 20, 10)}},
};

// ---- 95..107 --------------------------------------------------------------

constexpr CatalogueRow kSinCosRow = {{Slider("分割数", 1, 10, 1, 1)}};

// Filters 100..106 have identical rows, so kSinCosRow is repeated seven times. Each filter index
// keeps its own slot, and row 107 still lands on ﾌｨｰﾄﾊﾞｯｸ(ﾗﾝﾀﾞﾑ); dropping one copy would shift it
// onto the wrong filter.
constexpr CatalogueRow kRows95[] = {
    // 95 ﾄﾞﾛｽﾃ効果●
    {{Slider("円環の内径", 5, 50, 25, 5), Slider("円環の外径", 5, 50, 50, 5), Slider("角度", -180, 180, 40, 5)}},
    // 96 ﾌｨｰﾄﾊﾞｯｸ●
    {{Slider("分割数", 1, 32, 8, 4)}},
    // 97 ﾌｨｰﾄﾊﾞｯｸ(回転)●
    {{Slider("分割数", 1, 32, 32, 4), Slider("角度", 0, 360, 210, 30)}},
    // 98 ﾌｨｰﾄﾊﾞｯｸ(極座標)●
    {{Slider("分割数", 1, 10, 2, 1), Slider("水平方向", 0, 100, 0, 10), Slider("垂直方向", 0, 100, 0, 10)}},
    // 99 ﾌｨｰﾄﾊﾞｯｸ(さざ波)●
    {{Slider("分割数", 1, 10, 2, 1), Slider("波形数", 4, 36, 8, 4), Combo(ShapeDistanceList, 0)}},
    // 100..106 ﾌｨｰﾄﾊﾞｯｸ(SinCos 1)● .. ﾌｨｰﾄﾊﾞｯｸ(SinCos 7)●
    kSinCosRow, kSinCosRow, kSinCosRow, kSinCosRow, kSinCosRow, kSinCosRow, kSinCosRow,
    // 107 ﾌｨｰﾄﾊﾞｯｸ(ﾗﾝﾀﾞﾑ)●
    {{Slider("分割数", 1, 10, 5, 1), Slider("適用量", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
};

// ---- 109..116 -------------------------------------------------------------

constexpr CatalogueRow kRows109[] = {
    // 109 偏角回転●
    {{Slider("分割数", 3, 10, 5, 1)}},
    // 110 偏角伸張●
    {{Slider("角度分割数", 10, 360, 50, 10), Slider("適用量", -100, 800, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("ｼｬﾄﾞｳの描写", 1)}},
    // 111 渦巻き(格子状)
    {{Slider("分割数", 4, 16, 4, 1), Slider("歪みの強さ", 0, 10, 10, 1)}},
    // 112 ｷｭﾋﾞｽﾞﾑ(格子状)
    {{Slider("分割数", 4, 16, 6, 1), Slider("歪みの強さ", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 113 変形(格子状)
    {{Slider("大きさ", 16, 100, 64, 4), Slider("適用量", 0, 100, 100, 10), Combo(LensWarpList, 1),
      Combo(ShapeDistanceList, 0)}},
    // 114 凸ﾚﾝｽ(格子状)
    {{Slider("大きさ", 16, 100, 64, 4), Slider("適用量", 0, 100, 100, 10), Combo(LensWarpList, 2),
      Combo(ShapeDistanceList, 0)}},
    // 115 凸ﾚﾝｽﾞ(ﾗﾝﾀﾞﾑ)
    {{Slider("大きさ", 10, 200, 100, 10), Slider("適用量", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Check("立体", 1), Combo(LensWarpList, 0), Combo(ShapeDistanceList, 0)}},
    // 116 ｽﾗｲｽ●
    {{Slider("分割数", 5, 36, 9, 1), Slider("適用量", 0, 100, 50, 10)}},
};

// ---- 118, 120 -------------------------------------------------------------

constexpr CatalogueRow kRows118[] = {
    // 118 押し出し
    {{Slider("大きさ", 8, 32, 20, 4), Slider("高さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
};

// This array is kept apart from kRows118 because 119 is a multi-stage filter. A row array may only
// cover filters that are contiguous in the list.
constexpr CatalogueRow kRows120[] = {
    // 120 ﾗﾝﾀﾞﾑ複製
    {{Slider("倍率", 10, 50, 30, 10), Slider("乱数値", 0, 100, 0, 10)}},
};

// ---- 124..127 -------------------------------------------------------------

constexpr CatalogueRow kRows124[] = {
    // 124 万華鏡●
    {{Slider("角度分割数", 3, 36, 6, 3), Slider("距離分割数", 1, 36, 6, 3), Slider("角度", -360, 360, 0, 15)}},
    // 125 鏡面ﾀｲﾙ●
    {{Slider("分割数", 1, 32, 8, 4), Combo(AxisList, 0)}},
    // 126 ｼｰﾑﾚｽ
    {{Slider("不透明度", 0, 10, 2, 1), Combo(AxisList, 0)}},
    // 127 拡散ﾀｲﾙ
    {{Slider("大きさ", 8, 64, 32, 4), Slider("適用量", 0, 100, 10, 10), Slider("乱数値", 0, 100, 50, 10)}},
};

// ---- 134 ------------------------------------------------------------------

constexpr CatalogueRow kRows134[] = {
    // 134 ﾍﾟｰｼﾞｶｰﾙ
    {{Slider("適用量", 0, 100, 50, 10), Slider("比率", 0, 100, 80, 10)}},
};

// Every single-stage range points here, so index is the filter's position in the whole list. Each
// case first sets the alpha mode and, where used, the seed base, background or row enabling, and
// then calls the stage. Indices that belong to multi-stage ranges, and any unknown index, fall to
// the default and queue nothing.
void RunSingleStage(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    // S(k) counts rows from 1, while EnableRow counts from 0, so slider k is greyed out with
    // EnableRow(k - 1). For example, case 31 reads "波形数" as S(4) and toggles it with EnableRow(3).
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // int(100 x Skr): a row of hundredths or tenths as a whole argument.
    const auto S100 = [&p](int32_t k) { return SliderScaled(p.SliderValue(k), 100); };
    // The first check box of the filter's row, such as "範囲内に収縮" for 2 and 3, "鏡像" for 7 and "立体"
    // for 115.
    const int32_t C1 = p.checkState1;
    // K1 is the first combo of the row and K2 the second, in the order the row lists them. For 41,
    // K1 is the ShapeDistanceList choice and K2 is the direction combo. For 113 and 114, K1 is the
    // LensWarpList choice.
    const int32_t K1 = p.comboIndex1;
    const int32_t K2 = p.comboIndex2;
    switch (index) {
        // When FilterHasCentrePoint is true, both offset rows are greyed out, but S(1) and S(2)
        // are still passed to the stage.
        case 0:  // ﾋﾟｸｾﾙ移動●
            alphaResult(e) = 1;
            EnableRow(0, !FilterHasCentrePoint());
            EnableRow(1, !FilterHasCentrePoint());
            e.PixelShiftStage(S(1), S(2));
            break;
        // Row 1 is empty, so the stage gets no dialog values, only zeros.
        case 1:  // 中心軸移動●
            e.alphaFromSource = 1;
            e.CentreShiftStage(0, 0);
            break;
        case 2:  // 傾き
            alphaResult(e) = 1;
            e.SkewStage(S(1), S(2), C1);
            break;
        case 3:  // 回転●
            alphaResult(e) = 1;
            e.RotateStage(S100(1), C1);
            break;
        // The rows are ordered top, bottom, left, right, but the stage takes them as left, top,
        // right, bottom: S(3), S(1), S(4), S(2).
        case 4:  // 収縮伸張●
            e.alphaFromSource = 1;
            e.PowerStretchStage(S(3), S(1), S(4), S(2), 1);
            break;
        // The four multipliers are passed in the same left, top, right, bottom order as case 4.
        // They are followed by the two positions, all through S100. The two brightness rows go in
        // as plain integers.
        case 5:  // 遠近法●
            alphaResult(e) = 1;
            e.PerspectiveStage(S100(3), S100(1), S100(4), S100(2), S100(5), S100(6), S(7), S(8), 0);
            break;
        // Filters 6 and 7 share Rotate3DStage with the distance S100(1) placed after the three
        // axis angles. Filter 6 sets alphaResult, fixes the mirror argument at 0 and passes 1 in
        // the sixth slot. Filter 7 takes alpha from the source and passes the "鏡像" check as the
        // mirror argument.
        case 6:  // 遠近法(XYZ)●
            alphaResult(e) = 1;
            e.Rotate3DStage(S(2), S(3), S(4), S100(1), 0, 1, 0, 0, 0);
            break;
        case 7:  // RotZoom●
            e.alphaFromSource = 1;
            e.Rotate3DStage(S(2), S(3), S(4), S100(1), C1, 0, 0, 0, 0);
            break;
        case 8:  // HV伸張
            e.alphaFromSource = 1;
            e.AxisRemap(S100(1), S100(2), 0);
            break;
        // The row holds hundredths from 0 to 100. Scaling by -100 instead of 100 hands the stage
        // the negated value.
        case 9:  // ｺｰﾅｰ伸張
            e.alphaFromSource = 1;
            e.CornerStretchStage(SliderScaled(p.SliderValue(1), -100), 0);
            break;
        case 10:  // 波形伸張
            e.alphaFromSource = 1;
            e.LobedStretchStage(S100(1), S(2), C1, 0);
            break;
        case 11:  // 角数伸張
            e.alphaFromSource = 1;
            e.PolygonStretchStage(S100(1), S(2), 0);
            break;
        case 12:  // 13分割
            e.alphaFromSource = 1;
            e.BorderThumbnailsStage(S(1));
            break;
        case 13:  // ﾜｰﾌﾟ
            e.alphaFromSource = 1;
            e.IteratedZoomStage(150, 50, S(1), 0);
            break;
        // The "矩形" check becomes the top-bit word 0x80000000 in the third argument. Mode 2 of
        // PolarWarp separates this filter from 18 (mode 0) and 19 (mode 1).
        case 14:  // ｱｰﾁ
            e.alphaFromSource = 1;
            e.PolarWarp(2, 0, C1 ? Bits(0x80000000) : 0, 0, 0, 0, 0);
            break;
        case 18:  // 直交座標→極座標
            e.alphaFromSource = 1;
            e.PolarWarp(0, 0, 0, 0, 0, 0, 0);
            break;
        case 19:  // 極座標→直交座標
            e.alphaFromSource = 1;
            e.PolarWarp(1, 0, 0, 0, 0, 0, 0);
            break;
        case 20:  // ﾌﾗｸﾀﾙﾄﾚｰｽ
            e.alphaFromSource = 1;
            e.FractalTraceStage(S100(1), S100(2), S100(3), S100(4), S(5));
            break;
        case 25:  // 楕円ｸﾞﾘｯﾄﾞﾏｯﾋﾟﾝｸﾞ
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            e.EllipticalGridMap(S(1), C1);
            break;
        // BarrelDistortStage takes a mode first: 1 here, 2 for 27 and 0 for 28 and 29. In modes 1
        // and 2, the single amount goes negated into the third argument with the second argument
        // at 0.
        case 26:  // 上弦
            e.alphaFromSource = 1;
            e.BarrelDistortStage(1, 0, -S(1), 200, 200);
            break;
        case 27:  // 下弦
            e.alphaFromSource = 1;
            e.BarrelDistortStage(2, 0, -S(1), 200, 200);
            break;
        // 糸巻型 and 樽型 differ only in sign. 28 negates both amounts, so the default 100 becomes
        // -100; 29 passes them as they are.
        case 28:  // 糸巻型歪み
            e.alphaFromSource = 1;
            e.BarrelDistortStage(0, -S(1), -S(2), 200, 200);
            break;
        case 29:  // 樽型歪み
            e.alphaFromSource = 1;
            e.BarrelDistortStage(0, S(1), S(2), 200, 200);
            break;
        case 30:  // 円環●
            e.alphaFromSource = 1;
            e.RingLensStage(S(1), S(2), S100(3), S(4), S(5), 0);
            break;
        // Row 3 is the fourth slider, S(4). Combo index 3 is the shape that keeps it enabled.
        case 31:  // つまむ●: "波形数" only for the radial sine shape
            e.alphaFromSource = 1;
            EnableRow(3, K1 == 3);
            e.PinchStage(S(1), S(2), S100(3), S(4), K1, 0, 0);
            break;
        case 32:  // つまむ(瓢箪)●
            e.alphaFromSource = 1;
            e.StackedPinchStage(S100(1), S100(2));
            break;
        case 33:  // つまむ(整列)
            e.alphaFromSource = 1;
            e.CellPinchStage(S(1), S(2), S100(3));
            break;
        case 34:  // 花模様●
            e.alphaFromSource = 1;
            e.PetalScaleStage(S(1), S100(2), S(3));
            break;
        case 35:  // 吸い込む●
            e.alphaFromSource = 1;
            e.RadialCollapseStage(S(1));
            break;
        // The seed base is 113 times "乱数値". At the default 50, this gives 5650. Every 113 * S(k)
        // seed in this switch is set before the stage call.
        case 36:  // 垂らす●
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(2);
            e.DripStretchStage(S(1), C1);
            break;
        // Row 4 is S(5). The stage takes the direction combo K2 before the shape combo K1, the
        // reverse of their row order.
        case 41:  // さざ波●: "波形数" only for the radial sine shape
            e.alphaFromSource = 1;
            EnableRow(4, K1 == 3);
            e.ConcentricRippleStage(S(1), S(2), S(3), S(4), S(5), K2, K1);
            break;
        case 55:  // ｼｱｰ●
            alphaResult(e) = 1;
            e.ShearWaveStage(S(1), S(2), C1);
            break;
        case 56:  // 波紋
            e.alphaFromSource = 1;
            e.CrossWaveStage(S(1), S(2), S(3));
            break;
        // Row 3 is S(4), which is still passed to the stage even while greyed out.
        case 58:  // 旗●: the point's angle replaces "皺の方向"
            alphaResult(e) = 1;
            EnableRow(3, !FilterHasCentrePoint());
            e.FlagWaveStage(1, S(1), S(2), S(3), S(4), S(5));
            break;
        case 59:  // 山折り●: the point's angle replaces "角度"
            alphaResult(e) = 1;
            EnableRow(2, !FilterHasCentrePoint());
            e.AccordionFoldStage(S(1), S(2), S(3), S(4));
            break;
        // Filters 60 and 107 have the same row layout: 分割数, 適用量, 乱数値. They differ only in alpha
        // mode and in the second argument.
        case 60:   // しわ
        case 107:  // ﾌｨｰﾄﾊﾞｯｸ(ﾗﾝﾀﾞﾑ)●
            if (index == 60) {
                alphaResult(e) = 1;
            } else {
                e.alphaFromSource = 1;
            }
            SeedBase(e) = 113 * S(3);
            // For しわ, the amount is quartered with integer division and negated: 100 gives -25 and
            // 30 gives -7. For 107, the amount goes in unchanged.
            e.RandomPolarScaleStage(S(1), index == 60 ? -(S(2) / 4) : S(2), 0);
            break;
        // The seed comes from the fourth slider, "乱数値", because the third slider here is "ｺﾝﾄﾗｽﾄ".
        // At the default 20, this gives 2260.
        case 61:  // しわ(斜め)
            SeedBase(e) = 113 * S(4);
            e.alphaFromSource = 1;
            e.MeshCrumpleStage(S(1), S(2), S(3), 1);
            break;
        case 95:  // ﾄﾞﾛｽﾃ効果●
            e.alphaFromSource = 1;
            e.DrosteStage(S(1), S(2), S(3));
            break;
        case 96:  // ﾌｨｰﾄﾊﾞｯｸ●
            e.alphaFromSource = 1;
            e.NestedZoomStage(S(1));
            break;
        case 97:  // ﾌｨｰﾄﾊﾞｯｸ(回転)●
            e.alphaFromSource = 1;
            e.RotatedCopiesStage(S(1), S(2), 0);
            break;
        case 98:  // ﾌｨｰﾄﾊﾞｯｸ(極座標)●
            e.alphaFromSource = 1;
            e.PolarTileStage(S(1), S(2), S(3));
            break;
        case 99:  // ﾌｨｰﾄﾊﾞｯｸ(さざ波)●: "波形数" only for the radial sine shape
            e.alphaFromSource = 1;
            EnableRow(1, K1 == 3);
            e.ConcentricFoldStage(S(1), S(2), K1);
            break;
        case 100:  // ﾌｨｰﾄﾊﾞｯｸ(SinCos 1)● .. ﾌｨｰﾄﾊﾞｯｸ(SinCos 7)●: SinCosWarpStage(k - 1, S1)
        case 101:
        case 102:
        case 103:
        case 104:
        case 105:
        case 106:
            e.alphaFromSource = 1;
            // index - 100 maps filters 100..106 onto stage variants 0..6; for example, 103 gives
            // 3.
            e.SinCosWarpStage(index - 100, S(1));
            break;
        case 109:  // 偏角回転●
            e.alphaFromSource = 1;
            e.AngleMultiplyStage(S(1), 0);
            break;
        case 110:  // 偏角伸張●
            alphaResult(e) = 1;
            SeedBase(e) = 113 * S(3);
            e.AngularScaleStage(S(1), S(2), C1);
            break;
        case 111:  // 渦巻き(格子状)
            e.alphaFromSource = 1;
            e.GridCellWarp(1, 0, S(1), S(2), 0);
            break;
        case 112:  // ｷｭﾋﾞｽﾞﾑ(格子状): the seed is the value itself
            e.alphaFromSource = 1;
            SeedBase(e) = S(3);
            e.GridCellWarp(3, 1, S(1), S(2), 0);
            break;
        case 113:  // 変形(格子状)
            e.alphaFromSource = 1;
            e.TileWarp(K1, K2, S(1), S(2), 0);
            break;
        // This filter uses the same TileWarp as 113 with the last argument 1. It also switches to
        // alphaResult and sets the background word 0xFF000000 before the call.
        case 114:  // 凸ﾚﾝｽ(格子状)
            alphaResult(e) = 1;
            backgroundColour(e) = Bits(0xFF000000);
            e.TileWarp(K1, K2, S(1), S(2), 1);
            break;
        case 115:  // 凸ﾚﾝｽﾞ(ﾗﾝﾀﾞﾑ)
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(3);
            e.LensStampStage(K1, K2, S(1), S(2), C1);
            break;
        case 116:  // ｽﾗｲｽ●
            e.alphaFromSource = 1;
            e.PieSliceShiftStage(S(1), S(2));
            break;
        // S(3) serves twice: scaled by 113 as the seed base, and unscaled as the stage's fourth
        // argument.
        case 118:  // 押し出し: neither alpha setting
            keepSelectionRects(e) = 1;
            SeedBase(e) = 113 * S(3);
            e.ExtrudeTiles(S(1), 0, S(2), S(3));
            break;
        case 120:  // ﾗﾝﾀﾞﾑ複製
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(2);
            e.RandomCopiesStage(S(1));
            break;
        case 124:  // 万華鏡●
            e.alphaFromSource = 1;
            e.KaleidoscopeStage(1, S(1), S(2), S(3), 1);
            break;
        case 125:  // 鏡面ﾀｲﾙ●
            e.alphaFromSource = 1;
            e.MirrorTileStage(S(1), K1);
            break;
        case 126:  // ｼｰﾑﾚｽ
            e.alphaFromSource = 1;
            e.SeamlessTileStage(S(1), K1);
            break;
        // Like 114, this filter sets alphaResult with background word 0xFF000000. It also takes
        // its seed base from the third slider, "乱数値".
        case 127:  // 拡散ﾀｲﾙ
            alphaResult(e) = 1;
            backgroundColour(e) = Bits(0xFF000000);
            SeedBase(e) = 113 * S(3);
            e.TileScatterStage(S(1), S(2));
            break;
        case 134:  // ﾍﾟｰｼﾞｶｰﾙ
            alphaResult(e) = 1;
            e.PageCurlStage(S(1), S(2));
            break;
        default:
            break;
    }
}

// The ranges are listed in ascending order of first index, alternating between this file and the
// multi-stage file. Per the header, together they span 0..135 with no gap or overlap, so each list
// index falls in exactly one range.
constexpr const CatalogueRange* kRanges[] = {
    &kTransformSingle0,   &kTransformMulti15,   &kTransformSingle18,  &kTransformMulti21,  &kTransformSingle25,
    &kTransformMulti37,   &kTransformSingle41,  &kTransformMulti42,   &kTransformSingle55, &kTransformMulti57,
    &kTransformSingle58,  &kTransformMulti62,   &kTransformSingle95,  &kTransformMulti108, &kTransformSingle109,
    &kTransformMulti117,  &kTransformSingle118, &kTransformMulti119,  &kTransformSingle120, &kTransformMulti121,
    &kTransformSingle124, &kTransformMulti128,  &kTransformSingle134, &kTransformMulti135,
};

}  // namespace

// The first index of each range must equal the index named by the first comment of its row array.
// For example, kRows95 begins with 95 ﾄﾞﾛｽﾃ効果. constinit requires these objects to be
// constant-initialised, so code elsewhere can read them without depending on the order of dynamic
// initialisation.
constinit const CatalogueRange kTransformSingle0{0, kRows0, RunSingleStage};
constinit const CatalogueRange kTransformSingle18{18, kRows18, RunSingleStage};
constinit const CatalogueRange kTransformSingle25{25, kRows25, RunSingleStage};
constinit const CatalogueRange kTransformSingle41{41, kRows41, RunSingleStage};
constinit const CatalogueRange kTransformSingle55{55, kRows55, RunSingleStage};
constinit const CatalogueRange kTransformSingle58{58, kRows58, RunSingleStage};
constinit const CatalogueRange kTransformSingle95{95, kRows95, RunSingleStage};
constinit const CatalogueRange kTransformSingle109{109, kRows109, RunSingleStage};
constinit const CatalogueRange kTransformSingle118{118, kRows118, RunSingleStage};
constinit const CatalogueRange kTransformSingle120{120, kRows120, RunSingleStage};
constinit const CatalogueRange kTransformSingle124{124, kRows124, RunSingleStage};
constinit const CatalogueRange kTransformSingle134{134, kRows134, RunSingleStage};

// The category joins the title, the list, its count and the ordered ranges. kTransformCount has to
// agree with the list and with the last range.
constinit const CatalogueCategory kTransformCatalogue{kTransformTitle, kTransformList, kTransformCount, kRanges};

// The function passes itself to RunCatalogue and returns whatever RunCatalogue returns.
int32_t TransformCategory() { return RunCatalogue(kTransformCatalogue, TransformCategory); }
