// Erasers, outlines, patterns, frames and objects of the transparency
// category (21..76): most cut the image into transparent shapes or draw an
// object on a transparent background, round the effect centre where the
// name carries "●", and end with the object finisher: the object's alpha
// scaled by its opacity, laid over the source with "元画像に重ねて描写".

#include <iterator>

#include "engine/engine_aliases.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/catalogue/transparency_filter_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"

namespace {

// The object finisher: a plain blend with the source line (or, with
// kInputOperand, the input line), bit 31 making the amount act on alpha.
constexpr int32_t kObjectFinisher = Bits(0xC0000001);
// Differs from kObjectFinisher only in bit 30 (0x80000001 against 0xC0000001). RunObject uses it
// for the objects whose finished line is blended with the input line.
constexpr int32_t kInputFinisher = Bits(0x80000001);
constexpr int32_t kOpaque = 177;
// Alpha byte 0xFF over zero colour, the same top byte that case 43 ORs into its decoded background
// colour.
constexpr int32_t kOpaqueBlack = Bits(0xFF000000);
// Spreads slider values apart as seeds: 乱数値 50 becomes 5650 and 0 becomes 0. Cases 24 and 51
// bypass it and seed with the plain slider value.
constexpr int32_t Seed(int32_t value) { return 113 * value; }

constexpr char kOverSource[] = "元画像に重ねて描写";
// The shared "元画像に重ねて描写" check. Because it is the first check of nearly every row, the recipes
// pass checkState1 to the finisher as its third argument.
constexpr CatalogueControl OverSource(int32_t initialState = 0) { return Check(kOverSource, initialState); }
// The shared opacity row, 0..100 with a default of 100 unless one is given. Its slider position
// differs per row, so each recipe picks the matching sN for the finisher.
constexpr CatalogueControl Opacity(int32_t defaultValue = 100) {
    return Slider("不透明度", 0, 100, defaultValue, 10);
}

// Rows 21..43, in list order. RunTransparencyObject receives absolute indices, so the comment
// number on each row is the case it reaches.
constexpr CatalogueRow kObjectRows[] = {
    // 21 消去(ﾌﾞﾗｼ)
    {{Slider("範囲", 10, 50, 28, 1), Slider("滑らかさ", 0, 64, 64, 8), Slider("乱数値", 0, 10000, 9900, 100),
      Check("反転", 0), Combo(BrushTipList, 0), Combo(BrushDirectionList, 13)}},
    // 22 消去(雲模様)●
    {{Slider("配置数", 10, 40, 30, 5), Slider("大きさ", 10, 100, 30, 10), Slider("角度", -180, 180, 0, 15),
      Slider("乱数値", 0, 100, 42, 10), Check("反転", 1)}},
    // 23 消去(飛沫)●
    {{Slider("範囲", 10, 100, 80, 10), Slider("密集度", 135, 255, 195, 15), Slider("乱数値", 0, 100, 50, 10),
      Check("反転", 1)}},
    // 24 消去(剥がれ)
    {{Slider("しきい値", 0, 255, 210, 15), Slider("乱数値", 0, 100, 50, 10)}},
    // 25 消去(輪郭)
    {{Slider("輪郭の太さ", 2, 8, 4, 1), Slider("しきい値", 16, 240, 128, 16), Slider("滑らかさ", 0, 16, 4, 1),
      Check("反転", 0)}},
    // 26 消去(岩肌)
    {{Slider("密度", 10, 100, 40, 10), Slider("しきい値", 16, 64, 16, 8), Opacity(80), Slider("乱数値", 0, 100, 50, 10)}},
    // 27 消去(虫喰穴)
    {{Slider("輪郭の半径", 4, 16, 8, 1), Slider("輪郭の強さ", 0, 100, 100, 10),
      Slider("周波数", 100, 1000, 800, 100, kRowHundredths), OverSource()}},
    // 28 輪郭(黒糸)
    {{Slider("輪郭の半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Opacity(),
      Slider("歪みの強さ", 0, 100, 10, 10), OverSource()}},
    // 29 輪郭(ﾏｰｷｭﾘｰ)
    {{Slider("輪郭の半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Opacity(), OverSource()}},
    // 30 輪郭(刺繍)
    {{Slider("輪郭の半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Opacity(), OverSource()}},
    // 31 ｳｨｰﾌﾞ
    {{Slider("太さ", 10, 100, 30, 10), Slider("間隔", 0, 100, 30, 10), Opacity(), OverSource()}},
    // 32 ﾎﾞﾛﾉｲ刺繍
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 10, 1), Slider("間隔", 4, 32, 16, 4), Slider("濃度", 0, 100, 100, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource(), Combo(DistanceList, 2)}},
    // 33 ﾎﾞﾛﾉｲﾒﾀﾙ
    {{Slider("母点数", 100, 1000, 100, 100), Slider("太さ", 2, 4, 2, 1), Slider("滑らかさ", 0, 100, 20, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource(), Combo(DistanceList, 0)}},
    // 34 Adaptiveｸﾞﾗｽﾗｲﾝ
    {{Slider("大きさ", 16, 32, 24, 4), Opacity(), OverSource()}},
    // 35 波形ﾎﾞｯｸｽﾗｲﾝ
    {{Slider("大きさ", 32, 64, 48, 4), Slider("色荒れ", 0, 64, 0, 4), Slider("歪みの強さ", 0, 100, 50, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 36 多角形ｿﾘｯﾄﾞﾗｲﾝ
    {{Slider("分割数", 4, 32, 8, 4), Slider("太さ", 0, 4, 2, 1), Slider("色相", -1, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(), OverSource(),
      Combo(SolidShapeList, 0)}},
    // 37 ｱｸｱﾎﾞﾀﾝ
    {{Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      OverSource(1)}},
    // 38 郵便切手
    {{Slider("分割数", 5, 20, 10, 1), Opacity(), OverSource()}},
    // 39 ﾌﾚｰﾑ
    {{Slider("枠の太さ", 0, 100, 30, 10), Opacity(), OverSource()}},
    // 40 ﾃｸｽﾁｬﾌﾚｰﾑ
    {{Slider("枠の太さ", 0, 100, 30, 10), Opacity(), OverSource(), Combo(MaterialTextureList, 0)}},
    // 41 鏡面ﾌﾚｰﾑ●
    {{Slider("枠の太さ", 0, 100, 30, 10), Slider("分割数", 4, 32, 8, 4), Opacity(), OverSource()}},
    // 42 ｷｭｰﾌﾞﾌﾚｰﾑ
    {{Slider("枠の太さ", 0, 100, 50, 10), Opacity(), OverSource()}},
    // 43 ﾌﾞﾘｯｸﾌﾚｰﾑ
    {{Slider("水平方向", 8, 64, 64, 4), Slider("垂直方向", 8, 64, 40, 4), Slider("色相", -1, 360, 15, 15),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(), OverSource()}},
};

// Rows 44..76, continuing directly after kObjectRows.
constexpr CatalogueRow kBallAndObjectRows[] = {
    // 44 氷球●: the two combos are shown and never read
    {{Slider("大きさ", 10, 200, 70, 10), Slider("処理回数", 1, 8, 6, 1), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 70, 10), Opacity(), Slider("乱数値", 0, 100, 50, 10),
      OverSource(), Combo(WorleyMetricList, 0), Combo(WorleyCombineList, 2)}},
    // 45 水球●
    {{Slider("大きさ", 10, 200, 70, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Opacity(), Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 46 岩球●
    {{Slider("大きさ", 10, 200, 70, 10), Slider("周波数", 100, 1000, 900, 100, kRowHundredths),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 30, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource(), Combo(WorleyMetricList, 1), Combo(WorleyCombineList, 1)}},
    // 47 水晶玉●
    {{Slider("大きさ", 10, 200, 100, 10), Opacity(), OverSource(), Check("中心部分を透明に", 0)}},
    // 48 魚眼ﾚﾝｽﾞ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("歪みの強さ", 20, 100, 70, 10), Opacity(), OverSource()}},
    // 49 ｼﾞｪﾑ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("角度分割数", 3, 36, 6, 3), Slider("距離分割数", 1, 36, 6, 3),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 50 ｺｲﾝ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 20, 10), Slider("明度", 0, 100, 50, 10), Opacity(), OverSource()}},
    // 51 ｶ-ﾃﾝ●
    {{Slider("分割数", 2, 20, 11, 1), Slider("開閉の割合", 0, 100, 50, 10), Slider("歪み(左)", -100, 100, -10, 10),
      Slider("歪み(右)", -100, 100, 10, 10), Slider("色相", -1, 360, 0, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Opacity(), Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 52 柵
    {{Slider("水平分割数", 2, 16, 7, 1), Slider("垂直分割数", 2, 8, 2, 1), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Opacity(), OverSource()}},
    // 53 ﾙｰﾍﾟ●
    {{Slider("大きさ", 10, 100, 50, 10), Slider("太さ", 5, 50, 15, 5), Slider("長さ", 10, 100, 60, 10),
      Slider("角度", 0, 360, 135, 45), Slider("倍率", 100, 800, 200, 100, kRowHundredths),
      Slider("色相", -1, 360, 0, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      OverSource(), Check("補間処理", 1)}},
    // 54 ﾊﾟｲﾌﾟ●
    {{Slider("分割数", 1, 16, 4, 4), Slider("間隔", 0, 50, 20, 10), Slider("角度", -180, 180, 0, 15),
      Slider("位置", -50, 50, 0, 10), Opacity(), OverSource()}},
    // 55 ﾌﾞﾗｲﾝﾄﾞ
    {{Slider("分割数", 1, 16, 4, 4), Slider("開閉の度合", 10, 100, 30, 10), Slider("反射率", 0, 100, 0, 10),
      Slider("垂直方向", 0, 100, 30, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("明度", 0, 100, 70, 10), Opacity(), OverSource()}},
    // 56 ﾏｽｷﾝｸﾞﾃｰﾌﾟ●
    {{Slider("長さ", 10, 100, 50, 10), Slider("太さ", 10, 100, 20, 10), Slider("角度", -180, 180, 0, 15),
      Slider("色相", -1, 360, 50, 30), Slider("彩度", 0, 100, 60, 10), Slider("明度", 0, 100, 90, 10), Opacity(90),
      Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 57 ｺﾝﾊﾟｸﾄﾃﾞｨｽｸ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("位相", 0, 180, 0, 30), Slider("色相", -1, 360, -1, 30), Opacity(),
      OverSource()}},
    // 58 球体●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("比率", 0, 100, 50, 10), Slider("照度", 0, 100, 80, 10),
      Slider("反射率", 0, 100, 80, 10), Slider("ﾗｲﾝ数", 4, 10, 4, 1), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 30, 10), Slider("明度", 0, 100, 60, 10), Opacity(), Slider("乱数値", 0, 10000, 2500, 100),
      OverSource(), Check("反射ﾏｯﾋﾟﾝｸﾞ画像を生成", 1)}},
    // 59 惑星●
    {{Slider("大きさ", 10, 100, 50, 10), Slider("照度", 0, 100, 50, 10), Slider("色相", 0, 360, 30, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Opacity(), Slider("乱数値", 0, 100, 0, 10),
      OverSource()}},
    // 60 ｺﾛﾅ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("乗数", 0, 200, 100, 10, kRowHundredths),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 61 層雲●
    {{Slider("大きさ", 10, 200, 80, 10), Slider("比率", 0, 100, 30, 10),
      Slider("ｶﾞﾝﾏ値", 100, 500, 250, 50, kRowHundredths), Slider("黒ﾚﾍﾞﾙ", 0, 125, 10, 5),
      Slider("白ﾚﾍﾞﾙ", 130, 255, 180, 5), Opacity(), Slider("乱数値", 0, 100, 50, 10), OverSource()}},
    // 62 ﾐﾗｰﾎﾞｰﾙ(角型)●
    {{Slider("大きさ", 10, 200, 70, 10), Slider("間隔", 16, 64, 32, 4), Opacity(), Slider("乱数値", 0, 100, 50, 10),
      OverSource()}},
    // 63 ﾐﾗｰﾎﾞｰﾙ(丸型)●
    {{Slider("大きさ", 10, 200, 70, 10), Slider("分割数", 5, 20, 5, 1), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("照度", 0, 20, 10, 1), Opacity(), Slider("乱数値", 0, 100, 30, 10),
      OverSource()}},
    // 64 ﾁｪｲﾝﾎﾞｰﾙ●
    {{Slider("大きさ", 30, 200, 80, 10), Slider("間隔", 30, 200, 30, 10), Slider("太さ", 5, 20, 10, 5),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      Slider("乱数値", 0, 100, 0, 10), OverSource()}},
    // 65 ｷｬﾝﾄﾞﾙﾗｲﾄ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("比率", 10, 100, 20, 10), Slider("歪みの強さ", 0, 100, 0, 10),
      Slider("色相・1", -1, 360, 30, 30), Slider("彩度・1", 0, 100, 100, 10), Slider("明度・1", 0, 100, 50, 10),
      Slider("色相・2", -1, 360, 240, 30), Slider("彩度・2", 0, 100, 100, 10), Slider("明度・2", 0, 100, 50, 10),
      Opacity(), OverSource()}},
    // 66 ｼｬﾎﾞﾝ玉●
    {{Slider("大きさ", 10, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("色相", -1, 360, -1, 30), Opacity(),
      OverSource()}},
    // 67 血飛沫●
    {{Slider("範囲", 10, 100, 80, 10), Slider("密集度", 192, 255, 192, 1), Slider("色相", -1, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(100), Slider("乱数値", 0, 100, 50, 10),
      OverSource()}},
    // 68 水飛沫●
    {{Slider("範囲", 10, 100, 50, 10), Slider("密集度", 192, 255, 235, 1), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(70), Slider("乱数値", 0, 100, 50, 10),
      OverSource()}},
    // 69 しみ●
    {{Slider("大きさ", 10, 200, 50, 10), Slider("歪みの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 40, 10), Opacity(50), OverSource()}},
    // 70 ｽﾗｲﾑ●
    {{Slider("波形数", 0, 3, 2, 1), Slider("歪みの強さ", 0, 100, 50, 10), Slider("大きさ", 10, 200, 100, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Opacity(),
      Slider("乱数値", 0, 100, 50, 10), OverSource(), Check("全ての領域に適用", 0)}},
    // 71 ｽﾊﾟｲﾀﾞｰﾈｯﾄ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("分割数", 3, 18, 14, 1), Slider("ﾗｲﾝ数", 3, 18, 7, 1),
      Slider("歪みの強さ", 0, 10, 3, 1), Opacity(), OverSource()}},
    // 72 ﾊﾞｰﾝｽﾞﾘｰのｼﾀﾞ●
    {{Slider("大きさ", 10, 200, 100, 10), Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 120, 30),
      Slider("彩度", 0, 100, 80, 10), Slider("明度", 0, 100, 20, 10), Opacity(), Slider("乱数値", 0, 100, 50, 10),
      OverSource()}},
    // 73 ﾌﾗｸﾀﾙ木●
    {{Slider("大きさ", 10, 200, 50, 10), Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 120, 30),
      Slider("彩度", 0, 100, 80, 10), Slider("明度", 0, 100, 20, 10), Opacity(), Slider("乱数値", 0, 100, 50, 10),
      OverSource()}},
    // 74 碁盤
    {{Slider("色相(黒石)", -1, 360, -1, 30), Slider("彩度(黒石)", 0, 100, 50, 10), Slider("明度(黒石)", 0, 100, 40, 10),
      Slider("色相(白石)", -1, 360, -1, 30), Slider("彩度(白石)", 0, 100, 50, 10), Slider("明度(白石)", 0, 100, 100, 10),
      Slider("色相(盤)", -1, 360, 30, 30), Slider("彩度(盤)", 0, 100, 90, 10), Slider("明度(盤)", 0, 100, 70, 10),
      Opacity(), Slider("乱数値", 0, 10000, 5000, 100), Slider("コウ材の割合", 0, 10, 5, 1), OverSource()}},
    // 75 BigPictures
    {{Slider("大きさ", 50, 200, 100, 10), Slider("角度", 0, 10, 10, 1), Slider("乱数値", 0, 100, 50, 10)}},
    // 76 Stitch
    {{Slider("大きさ", 16, 64, 16, 4), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("歪みの強さ", 0, 6, 3, 1),
      Slider("彩度", 0, 100, 30, 10), Slider("背景の明るさ", 0, 100, 100, 10)}},
};
// 23 rows from 21 end at 43, and 33 rows from 44 end at 76. This is what lets the two ranges at
// the end of the file start at 21 and 44.
static_assert(std::size(kObjectRows) == 23 && std::size(kBallAndObjectRows) == 33);

// A glow by screen of three wide blurs of radius 4, 8 and 16.
void ScreenGlow(CFilterEngine& e) {
    // The radii run in increasing order. Each pass blurs the current line and composes it with
    // code 17 before the next, wider pass.
    for (const int32_t radius : {4, 8, 16}) {
        e.WideBoxFilter(radius, -100, 0, 0, 0);
        e.ComposeLine(17, 100, 0);
    }
}

void RunEraser(int32_t index, const FilterParams& p);
void RunOutlineOrFrame(int32_t index, const FilterParams& p);
void RunObject(int32_t index, const FilterParams& p);

// Dispatches on the absolute index: 21..27 go to the erasers, 28..43 to outlines and frames, and
// 44..76 to the objects. Both ranges declared at the end of the file point here.
void RunTransparencyObject(int32_t index, const FilterParams& p) {
    if (index <= 27) {
        RunEraser(index, p);
    } else if (index <= 43) {
        RunOutlineOrFrame(index, p);
    } else {
        RunObject(index, p);
    }
}

// Each case queues its stages on the recipe engine. Anything written into the pending adjust block
// is applied only by the ApplyColourAdjust call that follows it.
void RunEraser(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    CFilterEngine& e = RecipeEngine();
    int32_t* adjust = e.pendingAdjust;
    const int32_t s1 = p.SliderInt(1);
    const int32_t s2 = p.SliderInt(2);
    const int32_t s3 = p.SliderInt(3);
    const int32_t s4 = p.SliderInt(4);
    const int32_t c1 = p.checkState1;
    switch (index) {
        case 21: {  // 消去(ﾌﾞﾗｼ): the preview draws at a quarter of the texture scale
            // A preview run uses 8 rotated patches instead of 32, a quarter of the 滑らかさ blur, and
            // 32 instead of 64 for the stroke size.
            const bool full = finalRun(e) != 0;
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s3);
            constexpr int32_t kLayerHues[] = {180, 300, 60};  // cyan, magenta, yellow
            // Builds three metaball layers with radius s1, s1 + 2 and s1 + 4, each seeded with
            // Seed(s3 + 100 × i). 乱数値 9900 gives seeds 1118700, 1130000 and 1141300. Only layers 1
            // and 2 are composed with code 15 onto the layers before them.
            for (int32_t i = 0; i < 3; ++i) {
                e.MetaballField(s1 + 2 * i, 100, 100, 0, 25, 1, Seed(s3 + 100 * i));
                e.ComposeLine(153, 1, 0);
                e.ComposeLine(156, 100, 0);
                e.ComposeLine(0x4011, 100, HueCode(kLayerHues[i], 100, 50));
                if (i > 0) e.ComposeLine(15, 100, 0);
            }
            e.RotateRandomPatches(full ? 32 : 8, 0);
            // The blur is divided by integer division, so 滑らかさ 64 becomes 16 in the preview and
            // values under 4 become 0.
            e.TentBlur(full ? s2 : s2 / 4, 0, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Indexes BrushDirectionCodes and TipCodes by the two combo positions, so each table
            // needs an entry for every item of its combo list. The two codes and 0x40000100 are
            // ORed into one stroke word.
            e.PaintBrushStrokes(BrushDirectionCodes[static_cast<size_t>(p.comboIndex2)] |
                                    TipCodes[static_cast<size_t>(p.comboIndex1)] | 0x40000100,
                                full ? 64 : 32, 0, 1000, 1, 0, 0);
            e.ComposeLine(48, 8, 248);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(kOpaque, 100, 0);
            // 1 - c1 turns the 反転 check around: unchecked passes 1, checked passes 0.
            e.ComposeLine(0x2005F, 100, 1 - c1);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.ComposeLine(0x4100001, 100, 0);
            break;
        }
        case 22:  // 消去(雲模様)●: luminance into alpha
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s4);
            // Slider 2 sets the radius, slider 3 the angle and slider 1 the count, in that
            // argument order.
            e.MetaballField(s2, 100, 100, s3, s1, 1, 0);
            e.ComposeLine(153, 1, 0);
            e.ComposeLine(0x100001, 100, 0);
            // The 反転 check, on by default for this row, goes to compose code 95 as its third
            // argument.
            e.ComposeLine(95, 100, c1);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            break;
        case 23:  // 消去(飛沫)●: dots thinning out from the effect centre
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s3);
            e.LoadLine();
            // Slider 1 (範囲) is the amount of compose code 138.
            e.ComposeLine(138, s1, 1);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(10, -1, 1, 0);
            e.TentBlur(4, 0, 0);
            // 密集度 135..255 becomes a threshold of 121..1, so a higher density lowers the
            // threshold. The default 195 gives 61.
            adjust[toneAll + threshold] = 256 - s2;
            e.ApplyColourAdjust(0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(37, 0, 200);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            e.ComposeLine(95, 100, c1);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            break;
        case 24:  // 消去(剥がれ): the plain slider seeds
            // Seeds with the plain 乱数値 value, unlike its neighbours.
            SeedBase(e) = s2;
            alphaResult(e) = 1;
            e.ValueNoise(6, 0, 0);
            e.LumaBucketSmooth(16, 16, 0);
            e.ComposeLine(35, 50, 0);
            e.SetEdgeAndStyle(15, 2, 100, 1, 0, 0, 0, 0);
            // Packs 128 into the high half and 0 into the low half (128 × 65536), following the
            // low/high layout of the range words.
            adjust[toneLuma + inputRange] = 0x800000;
            e.ApplyColourAdjust(1);
            e.RankFilter(2, 25);
            e.ComposeLine(153, s1, 0);
            e.ComposeLine(169, 100, 0);
            e.ComposeLine(Bits(0x400000AE), 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            break;
        case 25:  // 消去(輪郭)
            alphaResult(e) = 1;
            // Slider 1 is used twice: as the blur radius and as the edge width in SetEdgeAndStyle.
            e.TentBlur(s1, 0, 0);
            e.SetEdgeAndStyle(15, s1, 100, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(153, s2, 0);
            e.TentBlur(s3, 0, 0);
            // Only a checked 反転 adds the extra compose stage.
            if (c1 != 0) e.ComposeLine(156, 100, 0);
            e.ComposeLine(169, 100, 0);
            e.ComposeLine(Bits(0x400000AE), 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.ComposeLine(0x4100001, 100, 0);
            break;
        case 26:  // 消去(岩肌)
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s4);
            // Both cellular layers use frequency 10 × 密度, so 10..100 becomes 100..1000. The second
            // layer is composed onto the first.
            e.CellularField(0, 2, 2, 10 * s1);
            e.ComposeLine(180, 100, 0);
            e.CellularField(0, 2, 4, 10 * s1);
            e.ComposeLine(0x10000012, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000013), s3, 0);
            RecipeReliefMaterial(7, 2, 100, 8, 0, 0, 0);
            e.ComposeLine(182, 100, 0);
            // A window 32 wide centred on しきい値: 16 gives 0..32, and 64 gives 48..96.
            e.ComposeLine(0x2200002F, s2 - 16, s2 + 16);
            e.ComposeLine(0x10024, 800, 0);
            e.ComposeLine(0x4000001, 0, 0);
            e.ComposeLine(0x220000A9, 100, 0);
            e.ComposeLine(Bits(0x400000AE), 100, 0);
            RecipeReliefMaterial(11, 2, 100, 1, 0, 0, 0);
            break;
        case 27:  // 消去(虫喰穴): the frequency row is hundredths, scaled by 200
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            // The frequency row is hundredths. Its raw value is scaled with 200, unlike the factor
            // of 100 used by the other hundredths rows.
            e.CellularField(0, 2, 3, SliderScaled(p.SliderValue(3), 200));
            e.ComposeLine(36, -300, 0);
            // 輪郭の強さ 0..100 enters this stage ×4 and the later compose code 0x10000088 ×8.
            e.SetEdgeAndStyle(5, 1, 4 * s2, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(47, 128, 255);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The first blur is half the radius by integer division, so radius 4 gives 2. The
            // second uses the full radius.
            e.TentBlur(s1 / 2, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(s1, 0, 0);
            e.ComposeLine(0x10000088, 8 * s2, 1);
            e.ComposeLine(153, 120, 0);
            e.ComposeLine(0x22000011, 100, 0);
            e.ComposeLine(46, 128, 192);
            e.RankFilter(2, 75);
            e.RankFilter(4, 50);
            e.MinimumFilter(4, 100);
            e.EdgeOperator(0, 3, 200);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(0x400B2, 100, 0);
            RecipeErodedEdges(25);
            e.ComposeLine(0x10100001, 100, 0);
            // Unlike the other erasers, this one ends with the object finisher, so 元画像に重ねて描写
            // applies here at full amount.
            e.ComposeLine(kObjectFinisher, 100, c1);
            break;
        default:
            break;
    }
}

// The stitched outline look of 30 and 32: the keyed colour, the thread
// strokes and the relief.
void ThreadStrokes(CFilterEngine& e, int32_t density, int32_t strokes, int32_t size) {
    // Both stitched outlines end with this sequence. Case 30 passes density 100, its own stroke
    // word and a size of 8; case 32 passes its 濃度 slider, another stroke word and ﾌﾞﾗｼの大きさ.
    e.ComposeLine(182, 100, 0);
    e.ComposeLine(0x60000095, density, 0);
    e.ComposeLine(0x4002D, 64, 192);
    e.ComposeLine(0x20004001, 100, 0x1676400);
    e.ComposeLine(0x40000B8, 100, 0);
    e.PaintBrushStrokes(strokes, size, 0, 1000, 1, 0, 0);
    e.ComposeLine(173, 100, 0);
    RecipeReliefMaterial(14, 10, 100, 1, 0, 0, 0);
}

// Covers indices 28..43. The finisher amount is always the 不透明度 slider of the row, whose position
// shifts from s3 to s6 depending on the controls placed before it.
void RunOutlineOrFrame(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    CFilterEngine& e = RecipeEngine();
    int32_t* adjust = e.pendingAdjust;
    const int32_t s1 = p.SliderInt(1);
    const int32_t s2 = p.SliderInt(2);
    const int32_t s3 = p.SliderInt(3);
    const int32_t s4 = p.SliderInt(4);
    const int32_t s5 = p.SliderInt(5);
    const int32_t c1 = p.checkState1;
    const int32_t k1 = p.comboIndex1;
    // The dialog rows are enabled or disabled here on every run, so they follow the current slider
    // values.
    auto& rows = theFilterDialog.sliderGroup;
    switch (index) {
        case 28:  // 輪郭(黒糸)
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            e.GridCellWarp(3, 1, 32, s4, 0);
            e.TentBlur(s1, 0, 0);
            e.ShapedExtremumFilter(0x100000, s1, 100);
            e.EdgeOperator(5, 1, 10 * s2);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(153, 128, 0);
            e.MaximumFilter(0, 100);
            // The stage is queued three times in a row, each pass working on the result of the one
            // before.
            e.ExtendLineEnds();
            e.ExtendLineEnds();
            e.ExtendLineEnds();
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(37, -400, 200);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(0x200AD, 100, 0);
            e.ComposeLine(0x4100090, -255, 0);
            RecipeReliefMaterial(14, 5, 100, 1, 0, 0, 0);
            e.ComposeLine(kObjectFinisher, s3, c1);
            break;
        case 29:  // 輪郭(ﾏｰｷｭﾘｰ)
            alphaResult(e) = 1;
            e.TentBlur(s1 + 1, 0, 0);
            e.ShapedExtremumFilter(0x100000, s1, 100);
            e.SetEdgeAndStyle(17, 2, s2, 38, 0, 0, 0, 0);
            // The xor mask and the output range are both written before the single
            // ApplyColourAdjust that follows. The range packs 160 into the high half and 0 into
            // the low half.
            adjust[toneLuma + xorMask] = 255;
            adjust[toneAll + outputRange] = 0xA00000;
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.SetEdgeAndStyle(5, 1, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(173, 100, 0);
            RecipeReliefMaterial(14, 10, 100, 1, 0, 0, 0);
            e.ComposeLine(kObjectFinisher, s3, c1);
            break;
        case 30:  // 輪郭(刺繍)
            alphaResult(e) = 1;
            e.TentBlur(s1 + 1, 0, 0);
            e.ShapedExtremumFilter(0x100000, s1, 100);
            e.SetEdgeAndStyle(15, 2, s2, 38, 0, 0, 0, 0);
            e.ColourKeyStage(256, 0, 224, 0);
            e.ApplyColourAdjust(1);
            ThreadStrokes(e, 100, 0x4400005F, 8);
            e.ComposeLine(kObjectFinisher, s3, c1);
            break;
        case 31:  // ｳｨｰﾌﾞ: ﾘﾆｱﾗｲﾄ over the input line
            alphaResult(e) = 1;
            // The cell size is the thickness plus the spacing, so the defaults 30 and 30 give a 60
            // × 60 weave with 30-wide threads.
            e.WeavePattern(s1 + s2, s1 + s2, 0, 0, s1, 0x1676432);
            // The finisher bits are ORed with code 0x16 rather than 1, and the amount is the
            // opacity.
            e.ComposeLine(Bits(0x80000016), s3, c1);
            break;
        case 32:  // ﾎﾞﾛﾉｲ刺繍: cells spaced S2 across and down
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s5);
            // s2 × 65537 places s2 in both 16-bit halves. The default 16 gives 1048592, which is
            // 16 << 16 plus 16.
            e.BuildVoronoiMap(k1, s2 * 65537);
            e.PaintVoronoiCells(Bits(0x80000000), 1, 0x1676400, 0);
            e.ColourKeyStage(256, 0, 224, 0);
            e.ApplyColourAdjust(0);
            ThreadStrokes(e, s3, 0x4200005F, s1);
            e.ComposeLine(kObjectFinisher, s4, c1);
            break;
        case 33:  // ﾎﾞﾛﾉｲﾒﾀﾙ
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s5);
            e.TentBlur(s3, 0, 0);
            e.ComposeLine(45, 64, 192);
            e.ComposeLine(0x40095, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeCellBorders();
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // Here slider 1 (母点数) goes straight to BuildVoronoiMap, unlike case 32, which passes a
            // packed spacing.
            e.BuildVoronoiMap(k1, s1);
            e.PaintVoronoiCells(Bits(0x80000000), s2, 0x1676400, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(0x1000000F, 100, 0);
            e.ComposeLine(148, 200, 0);
            RecipeReliefMaterial(24, 8, 50, 1, 0, 0, 0);
            e.ComposeLine(148, 200, 0);
            e.ComposeLine(173, 100, 0);
            RecipeReliefMaterial(14, 10, 100, 1, 0, 0, 0);
            e.ComposeLine(kObjectFinisher, s4, c1);
            break;
        case 34:  // Adaptiveｸﾞﾗｽﾗｲﾝ
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            e.PaintTileCell(0x4000023, s1, s1, 100, 0, 0, 0);
            e.MaximumFilter(2, 100);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ComposeLine(173, 100, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            e.ComposeLine(0x8100001, 100, 0);
            RecipeReliefMaterial(14, 10, 100, 1, 0, 0, 0);
            e.ComposeLine(kObjectFinisher, s2, c1);
            break;
        case 35:  // 波形ﾎﾞｯｸｽﾗｲﾝ
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s5);
            e.PaintTileCell(26, s1, s1, 100, 0, 0, 4 * s2);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(0x200000B4, 100, 0);
            RecipeReliefMaterial(16, 16, 2 * s3, 1, 0, 0, 0);
            e.ComposeLine(0x110002D, 64, 192);
            RecipeReliefMaterial(14, 10, 400, 1, 0, 0, 0);
            e.ComposeLine(kObjectFinisher, s4, c1);
            break;
        case 36:  // 多角形ｿﾘｯﾄﾞﾗｲﾝ: lines on opaque black
            alphaResult(e) = 1;
            backgroundColour(e) = kOpaqueBlack;
            e.PolygonGridLines(s1, k1);
            // 太さ 0 queues no filter. Otherwise the radius is one less than the slider, so 1..4
            // become 0..3.
            if (s2 != 0) e.MaximumFilter(s2 - 1, 100);
            e.ComposeLine(0x200AD, 100, 0);
            e.ComposeLine(0x20004001, 100, HueCode(s3, s4, s5));
            e.ComposeLine(0x4100001, 100, 0);
            e.ComposeLine(kObjectFinisher, p.SliderInt(6), c1);
            break;
        case 37:  // ｱｸｱﾎﾞﾀﾝ: hue -1 keeps the button's own colours
            // 彩度 and 明度 are usable only while the hue is not -1, and the tint compose is queued
            // only for hue 0 or above.
            rows.EnableRow(1, s1 >= 0);
            rows.EnableRow(2, s1 >= 0);
            alphaResult(e) = 1;
            e.GlossyButtonShade();
            if (s1 >= 0) e.ComposeLine(49, 100, HueCode(s1, s2, s3));
            e.ComposeLine(kObjectFinisher, s4, c1);
            break;
        case 38:  // 郵便切手
            alphaResult(e) = 1;
            e.PostageStampBorder(s1);
            e.ComposeLine(kObjectFinisher, s2, c1);
            break;
        case 39:  // ﾌﾚｰﾑ
        case 40:  // ﾃｸｽﾁｬﾌﾚｰﾑ
        case 41:  // 鏡面ﾌﾚｰﾑ●
            alphaResult(e) = 1;
            // The three frames share one path. 40 first lays the chosen texture, and 41 first
            // tiles mirrors with 分割数.
            if (index == 40) e.TexturePattern(k1, 0, 0, 0);
            if (index == 41) e.MirrorTileStage(s2, 0);
            e.BevelBorderFrame(3, s1, 0x1676432);
            e.ComposeLine(22, 100, 0);
            // 41 has the extra 分割数 row, which moves its opacity slider from s2 to s3.
            e.ComposeLine(kObjectFinisher, index == 41 ? s3 : s2, c1);
            break;
        case 42:  // ｷｭｰﾌﾞﾌﾚｰﾑ
            alphaResult(e) = 1;
            e.BoxFrameProjection(s1);
            e.ComposeLine(kObjectFinisher, s2, c1);
            break;
        case 43:  // ﾌﾞﾘｯｸﾌﾚｰﾑ: the background in the engine's colour order
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            // With hue -1 the background keeps its current colour, and saturation2 is set to 100
            // instead before the colour adjust.
            rows.EnableRow(3, s3 >= 0);
            rows.EnableRow(4, s3 >= 0);
            if (s3 >= 0) {
                // The top byte is forced to 0xFF after decoding, so the background is always
                // opaque whatever DecodeColourSpec returns there.
                backgroundColour(e) = static_cast<int32_t>(DecodeColourSpec(HueCode(s3, s4, s5)) | 0xFF000000u);
            }
            e.PaintTileCell(30, s1, s2, 100, 1, 0, 0);
            e.MaximumFilter(2, 100);
            e.ComposeLine(0x200000B4, 100, 0);
            e.ScatterPixels(1, 0, 0, 64);
            e.RankFilter(1, 50);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(19, 100, 0);
            e.SetEdgeAndStyle(9, 3, 200, 1, 0, 0, 0, 0);
            if (s3 < 0) adjust[saturation2] = 100;
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x10100001, 100, 0);
            e.TentBlur(1, 1, 0);
            RecipeReliefMaterial(11, 8, 100, 1, 0, 0, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ComposeLine(0x100001, 100, 0);
            e.ComposeLine(kObjectFinisher, p.SliderInt(6), c1);
            break;
        default:
            break;
    }
}

// The splashes 67 and 68: dots thinning out from the effect centre, zoomed,
// thresholded and coloured; t and g are the second blur and the grey lift.
void Splash(CFilterEngine& e, const FilterParams& p, int32_t t, int32_t g) {
    using namespace AdjustWord;
    // The slider positions are shared by 67 and 68: 1 範囲, 2 密集度, 3..5 colour, 7 乱数値. Slider 6 is
    // the opacity, which each caller passes to the finisher itself.
    e.wantAuxImage1 = 1;
    SeedBase(e) = Seed(p.SliderInt(7));
    e.LoadLine();
    e.ComposeLine(138, p.SliderInt(1), 0);
    e.ComposeLine(kOpaque, 100, 0);
    e.ComposeLine(180, 100, 0);
    e.ZoomBlur(10, -1, 1, 0);
    e.TentBlur(4, 0, 0);
    // The same density-to-threshold mapping as case 23: a density of 192 gives 64.
    e.pendingAdjust[toneAll + threshold] = 256 - p.SliderInt(2);
    e.ApplyColourAdjust(0);
    e.TentBlur(t, 0, 0);
    e.ComposeLine(37, 0, 200);
    e.ComposeLine(171, 100, 0);
    // g is 0 for the blood splash and 64 for the water splash.
    e.ComposeLine(45, g, 128);
    SetTintColourHsb(p.SliderInt(3), p.SliderInt(4), p.SliderInt(5));
    e.ApplyColourAdjust(0);
}

// Covers indices 44..76. The first nine sliders and both checks are read up front. Rows with more
// sliders read slider 10 and later through p at the point of use.
void RunObject(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    CFilterEngine& e = RecipeEngine();
    int32_t* adjust = e.pendingAdjust;
    const int32_t s1 = p.SliderInt(1);
    const int32_t s2 = p.SliderInt(2);
    const int32_t s3 = p.SliderInt(3);
    const int32_t s4 = p.SliderInt(4);
    const int32_t s5 = p.SliderInt(5);
    const int32_t s6 = p.SliderInt(6);
    const int32_t s7 = p.SliderInt(7);
    const int32_t s8 = p.SliderInt(8);
    const int32_t s9 = p.SliderInt(9);
    const int32_t c1 = p.checkState1;
    const int32_t c2 = p.checkState2;
    auto& rows = theFilterDialog.sliderGroup;
    // Every object asks for an alpha result; Stitch keeps the source's alpha instead.
    if (index <= 75) alphaResult(e) = 1;
    // The alpha request comes before every case, so no individual case sets it.
    switch (index) {
        case 44:  // 氷球●: the combos are not read
            SeedBase(e) = Seed(s7);
            // 処理回数 1..8 goes to ValueNoise as its first argument.
            e.ValueNoise(s2, 0, 0);
            e.ComposeLine(158, 3, 0);
            RecipeReliefMaterial(18, 32, 20, 1, 70, 0, 0);
            e.LoadLine();
            e.ComposeLine(49, 100, HueCode(s3, s4, s5));
            e.ComposeLine(180, 100, 0);
            e.SphereLensStage(s1, 70, Bits(0xE0000000));
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 45:  // 水球●
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s6);
            e.ValueNoise(6, 0, 0);
            RecipeReliefMaterial(28, 4, 100, 1, 0, 0, 0);
            SetTintColourHsb(s2, s3, s4);
            e.ApplyColourAdjust(1);
            e.ComposeLine(45, 64, 255);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.SphereLensStage(s1, 50, Bits(0xF0000000));
            e.ComposeLine(kObjectFinisher, s5, c1);
            break;
        case 46: {  // 岩球●: the frequency row is hundredths
            // Computed once so that both cellular layers below use the same frequency. The default
            // 9.00 is passed as SliderScaled(900, 100).
            const int32_t frequency = SliderScaled(p.SliderValue(2), 100);
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s7);
            e.CellularField(p.comboIndex1, p.comboIndex2, 1, frequency);
            e.ComposeLine(47, 0, 64);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(180, 100, 0);
            e.CellularField(p.comboIndex1, p.comboIndex2, 2, frequency);
            e.ComposeLine(0x10000012, 100, 0);
            e.ComposeLine(49, 100, HueCode(s3, s4, s5));
            RecipeReliefMaterial(7, -8, 200, 18, 0, 0, 0);
            RecipeErodedEdges(50);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.SphereLensStage(s1, 70, Bits(0xC0000000));
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        }
        case 47:  // 水晶玉●
            // 中心部分を透明に (check 2) selects mode 4 instead of 0.
            e.CrystalBallStage(s1, c2 != 0 ? 4 : 0, 0);
            e.ComposeLine(kInputFinisher, s2, c1);
            break;
        case 48:  // 魚眼ﾚﾝｽﾞ●
            e.SphereLensStage(s1, s2, 0);
            e.ComposeLine(kInputFinisher, s3, c1);
            break;
        case 49:  // ｼﾞｪﾑ●: hue -1 keeps the gem's own colours
            // Rows 4 and 5 follow the hue slider, and the tint compose is queued only for hue 0 or
            // above.
            rows.EnableRow(4, s4 >= 0);
            rows.EnableRow(5, s4 >= 0);
            SeedBase(e) = Seed(s8);
            e.KaleidoscopeStage(1, s2, s3, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            e.ComposeLine(45, 64, 192);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            if (s4 >= 0) e.ComposeLine(49, 100, HueCode(s4, s5, s6));
            e.FacetedGem(s1);
            e.ComposeLine(kObjectFinisher, s7, c1);
            break;
        case 50:  // ｺｲﾝ●
            e.CoinDisc(0, s1);
            e.EdgeOperator(0, 2, s2);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            e.ComposeLine(49, 100, HueCode(s3, s4, s5));
            e.CoinDisc(1, s1);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 51:  // ｶ-ﾃﾝ●: the plain slider seeds
            SeedBase(e) = s9;
            // The plain 乱数値 value both seeds and goes to CurtainDrape as its last argument.
            e.CurtainDrape(s1, s2, s3, s4, HueCode(s5, s6, s7), s9);
            e.ComposeLine(kInputFinisher, s8, c1);
            break;
        case 52:  // 柵
            // 垂直分割数 is doubled, so 2..8 becomes 4..16.
            e.FencePattern(s1, 2 * s2);
            SetTintColourHsb(s3, s4, s5);
            e.ApplyColourAdjust(1);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 53:  // ﾙｰﾍﾟ●: a soft black shadow under the lens
            e.wantAuxImage1 = 1;
            // The magnification row is hundredths: 2.00 is SliderScaled(200, 100). Check 2 (補間処理)
            // is passed as the last argument.
            e.MagnifierLens(s1, s2, s3, s4, SliderScaled(p.SliderValue(5), 100), HueCode(s6, s7, s8), c2);
            e.TentBlur(1, 2, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(2, 2, 0x64000A);
            e.AlphaShadowGlow(50, 0, -1, 0x1680000, 0, 1);
            e.ComposeLine(kObjectFinisher, s9, c1);
            break;
        case 54:  // ﾊﾟｲﾌﾟ●: a clicked point sets the direction
            // The direction row is disabled while the filter has a centre point.
            rows.EnableRow(2, !FilterHasCentrePoint());
            e.PipeLensStage(s1, s2, s3, s4);
            e.ComposeLine(kInputFinisher, s5, c1);
            break;
        case 55:  // ﾌﾞﾗｲﾝﾄﾞ
            e.BlindSlats(s1, s2, s3, s4, HueCode(s5, s6, s7));
            e.ComposeLine(kInputFinisher, s8, c1);
            break;
        case 56:  // ﾏｽｷﾝｸﾞﾃｰﾌﾟ●: the tape takes the opacity itself
            SeedBase(e) = Seed(s8);
            e.TapeStrip(s1, s2, s3, HueCode(s4, s5, s6), s7);
            // The amount is fixed at 100 because the opacity slider s7 already went into
            // TapeStrip.
            e.ComposeLine(kInputFinisher, 100, c1);
            break;
        case 57:  // ｺﾝﾊﾟｸﾄﾃﾞｨｽｸ●
            e.CompactDiscShade(s1, s2, HueCode(s3, 100, 50));
            e.ComposeLine(kInputFinisher, s4, c1);
            break;
        case 58:  // 球体●: a generated reflection image in auxiliary image 1
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(p.SliderInt(10));
            // Only with 反射ﾏｯﾋﾟﾝｸﾞ画像を生成 checked is random-walk noise generated and composed with
            // code 180. The same check is also passed to CrystalBallStage.
            if (c2 != 0) {
                e.RandomWalkNoise(32, 0, 255);
                e.ComposeLine(180, 100, 0);
            }
            e.CrystalBallStage(s1, 3, c2);
            // The ray count is 6 × 大きさ, so the default 100 gives 600, and ﾗｲﾝ数 is the second
            // argument.
            e.BurstRays(6 * s1, s5, -1, 100, 25);
            e.ComposeLine(17, 100, 0);
            // 彩度 0..100 becomes -100..0 here, and 明度 becomes 2 × s8 - 100, which is -100..100 in
            // the later compose.
            e.ComposeLine(147, s7 - 100, 0);
            e.ShadedBall(s1, s2, s3, s4, HueCode(s6, 100, 50));
            RecipeStandardBlurredCompose();
            e.ComposeLine(37, 2 * s8 - 100, 100);
            e.ComposeLine(0x100001, 100, 0);
            e.ComposeLine(kObjectFinisher, s9, c1);
            break;
        case 59:  // 惑星●
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s7);
            e.RandomWalkNoise(64, 0, 255);
            e.WideBoxFilter(2, -99, 0, 0, 0);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.TexturedGlobe(s1, s2, -1, 0, 100);
            SetTintColourHsb(s3, s4, s5);
            // Contrast is fixed at 200 and is written before the ApplyColourAdjust that also
            // applies the tint.
            adjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 60:  // ｺﾛﾅ●: the multiplier row is hundredths
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s7);
            e.RandomWalkNoise(80, 0, 255);
            // Saturation -100 is applied on its own, before the metaball field, so the noise is
            // taken down to grey first.
            adjust[saturation2] = -100;
            e.ApplyColourAdjust(0);
            e.MetaballField(s1, SliderScaled(p.SliderValue(2), 100), 100, 0, 1, 0, 0);
            e.ComposeLine(0x20000012, 100, 0);
            SetTintColourHsb(s3, s4, s5);
            adjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(50, -1, 1, 0);
            e.ComposeLine(1, 75, 0);
            e.ComposeLine(172, 100, 0);
            // Half of 大きさ as a percentage: 100 gives 50 and 10 gives 5, by integer division.
            e.ComposeLine(122, 50 * s1 / 100, 0);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 61:  // 層雲●: the gamma row is hundredths
            SeedBase(e) = Seed(s7);
            e.ValueNoise(7, 0, 0);
            // 大きさ and 比率 are the two arguments of the first compose. 黒ﾚﾍﾞﾙ and 白ﾚﾍﾞﾙ enter further
            // down.
            e.ComposeLine(0x20080, s1, s2);
            e.ComposeLine(0x400000F, 100, 0);
            e.ComposeLine(48, s4, 255);
            e.ComposeLine(42, SliderScaled(p.SliderValue(3), 100), 0);
            e.ComposeLine(0x10030, 0, s5);
            e.ComposeLine(35, 1600, 0);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(0x2005F, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            e.ComposeLine(0x410002E, 128, 255);
            e.ComposeLine(kInputFinisher, s6, c1);
            break;
        case 62:  // ﾐﾗｰﾎﾞｰﾙ(角型)●
            // Both mirror balls set columnLines before queuing stages.
            columnLines(e) = 1;
            SeedBase(e) = Seed(s4);
            e.wantAuxImage1 = 1;
            e.TentBlur(8, 0, 0);
            e.RandomFacetTiles(s2);
            e.SphereLensStage(s1, 50, Bits(0x80000000));
            e.ComposeLine(kObjectFinisher, s3, c1);
            break;
        case 63:  // ﾐﾗｰﾎﾞｰﾙ(丸型)●
            SeedBase(e) = Seed(s7);
            columnLines(e) = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            e.DotBallGrid(s2, -1, s3, s4, 0, 100);
            e.ComposeLine(180, 100, 0);
            e.SphereLensStage(s1, 50, Bits(0x80000000));
            e.ComposeLine(181, 100, 0);
            e.PolarWarp(1, 1, 4, s5, 0, 0, 0);
            e.PolarWarp(0, 1, 0, 0, 0, 0, 0);
            e.ComposeLine(0x8000011, 85, 0);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(94, 100, 0);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 64:  // ﾁｪｲﾝﾎﾞｰﾙ●: hue -1 keeps the chain's own colours
            rows.EnableRow(4, s4 >= 0);
            rows.EnableRow(5, s4 >= 0);
            SeedBase(e) = Seed(s8);
            // A negative hue selects shape word 0x4520000 instead of 0x420000. ApplyColourAdjust
            // runs either way, with the tint set only for hue 0 or above.
            e.ScatterShapes(s4 < 0 ? 0x4520000 : 0x420000, 0xFF0080, s3, s2, 0x1A40032, s1, 0, 99999999);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            if (s4 >= 0) SetTintColourHsb(s4, s5, s6);
            e.ApplyColourAdjust(0);
            ScreenGlow(e);
            e.ComposeLine(172, 100, 0);
            e.ComposeLine(kObjectFinisher, s7, c1);
            break;
        case 65:  // ｷｬﾝﾄﾞﾙﾗｲﾄ●
            e.wantAuxImage1 = 1;
            // Slider 3 (歪みの強さ) is not passed here but to LineSwayStage below. The two HueCode
            // words come from sliders 4..6 and 7..9.
            e.CandleFlame(s1, s2, HueCode(s4, s5, s6), HueCode(s7, s8, s9));
            e.ComposeLine(37, 0, 100);
            e.ComposeLine(147, 25, 0);
            e.TentBlur(16, Bits(0x80000002), 0);
            e.LineSwayStage(4, s3);
            // This row has ten sliders before the check, so the opacity is slider 10.
            e.ComposeLine(kObjectFinisher, p.SliderInt(10), c1);
            break;
        case 66:  // ｼｬﾎﾞﾝ玉●
            e.SoapBubble(s1, s2, s3);
            e.ComposeLine(kInputFinisher, s4, c1);
            break;
        case 67:  // 血飛沫●
            Splash(e, p, 4, 0);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 68:  // 水飛沫●: lit as a relief
            Splash(e, p, 2, 64);
            // Mode 6 is attached before the relief, so DirectionalRelief is the stage that sees
            // it.
            AttachChannelMode(e, 6);
            e.DirectionalRelief(1, 6, 30, 255, 1275);
            e.ComposeLine(0x100013, 100, 0);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 69:  // しみ●
            e.StainSpot(s1, s2, HueCode(s3, s4, s5));
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 70:  // ｽﾗｲﾑ●
            SeedBase(e) = Seed(s8);
            // 全ての領域に適用 (check 2) is passed as -1 when checked and 0 otherwise.
            e.SlimeSurface(s1, s2, s3, HueCode(s4, s5, s6), c2 != 0 ? -1 : 0, 0);
            e.ComposeLine(kInputFinisher, s7, c1);
            break;
        case 71:  // ｽﾊﾟｲﾀﾞｰﾈｯﾄ●: white threads on opaque black
            e.wantAuxImage1 = 1;
            backgroundColour(e) = kOpaqueBlack;
            e.SpiderWebLines(s1, s2, s3);
            // Three rounds of softening, each composed with code 17 onto the previous result.
            for (int32_t pass = 0; pass < 3; ++pass) {
                e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
                e.ComposeLine(17, 100, 0);
            }
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, s4, 0);
            e.ComposeLine(169, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xFFFFFF);
            e.ComposeLine(0x4100001, 100, 0);
            e.ComposeLine(kObjectFinisher, s5, c1);
            break;
        case 72:  // ﾊﾞｰﾝｽﾞﾘｰのｼﾀﾞ●: black becomes transparent
        case 73:  // ﾌﾗｸﾀﾙ木●
            // Both fractals draw on opaque black and share a seed from slider 7. Only the
            // generator differs.
            backgroundColour(e) = kOpaqueBlack;
            SeedBase(e) = Seed(s7);
            if (index == 72) {
                e.BarnsleyFernIfs(s1, s2, HueCode(s3, s4, s5));
            } else {
                e.FractalTreeIfs(s1, s2, HueCode(s3, s4, s5));
            }
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(94, 100, 0);
            e.ComposeLine(kObjectFinisher, s6, c1);
            break;
        case 74: {  // 碁盤: an opaque board at full opacity needs no composing
            const int32_t seed = p.SliderInt(11);
            // A seed of 0 disables row 11. The seed is also passed to GoBoardStones, beside
            // Seed(seed) for the engine.
            rows.EnableRow(11, seed != 0);
            SeedBase(e) = Seed(seed);
            e.GoBoardStones(HueCode(s1, s2, s3), HueCode(s4, s5, s6), HueCode(s7, s8, s9), seed, p.SliderInt(12));
            // The finisher is skipped only when the opacity is 100 and the check is off. With
            // opacity 100 and the check on, it is still queued.
            if (p.SliderInt(10) < 100 || c1 != 0) e.ComposeLine(kObjectFinisher, p.SliderInt(10), c1);
            break;
        }
        case 75:  // BigPictures
            SeedBase(e) = Seed(s3);
            // No finisher is queued, so the rotated tiles are the final result.
            e.RandomTileRotation(s1, s2);
            break;
        case 76:  // Stitch
            // This is the only case that reaches here without the alpha request from above, since
            // index 76 fails index <= 75.
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            // 背景の明るさ (slider 5) is the last argument of the tile painter.
            e.PaintTileCell(21, s1, s1, 100, 0, 0, s5);
            e.SetEdgeAndStyle(9, 1, 2 * s2, 1, 0, 0, 0, 0);
            adjust[saturation2] = s4;
            e.ApplyColourAdjust(1);
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.TileWarp(Bits(0x80000001), 0, 64, s3, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(11, 100, 0);
            break;
        default:
            break;
    }
}

}  // namespace

// Both ranges share RunTransparencyObject, which receives the absolute index. The first indices 21
// and 44 must stay equal to the row counts checked above.
constinit const CatalogueRange kTransparencyObjects{21, kObjectRows, RunTransparencyObject};
constinit const CatalogueRange kTransparencyBallsAndObjects{44, kBallAndObjectRows, RunTransparencyObject};
