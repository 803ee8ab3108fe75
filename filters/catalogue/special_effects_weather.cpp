// Shapes, glitter, light blocks, lines, smoke, fire and water columns, wind, fog, rain, snow and water.

#include <algorithm>
#include <cmath>

#include "filters/catalogue/special_effects_catalogue.h"
#include "filters/catalogue/special_effects_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

// The glow of flicker lines of width: a maximum of radius width - 1, halved
// on the preview and never below 0, then three soft-light box glows.
void LineGlow(CFilterEngine& e, int32_t width) {
    // The shift is 0 on a full-size run and 1 otherwise. Width 5 gives a radius of 4 at full size
    // and 2 on the preview, and width 1 gives 0 on either.
    const int32_t m = (width - 1) >> (FullSizeRun(e) != 0 ? 0 : 1);
    // This is the base box radius. The three glows below use r, 2r and 4r, which is 4, 8 and 16 at
    // full size and 1, 2 and 4 on the preview.
    const int32_t r = FullSizeRun(e) != 0 ? 4 : 1;
    // Radius 0 is passed when width is 1. On the preview it is also passed when width is 2, since
    // (2 - 1) >> 1 is 0.
    e.MaximumFilter(m < 1 ? 0 : m, 100);
    e.WideBoxFilter(r, -100, 0, 0, 0);
    // Each blur is composed before the next, wider one runs, so the three radii are laid down as
    // separate passes in increasing order.
    e.ComposeLine(13, 100, 0);
    e.WideBoxFilter(2 * r, -100, 0, 0, 0);
    e.ComposeLine(13, 100, 0);
    e.WideBoxFilter(4 * r, -100, 0, 0, 0);
    e.ComposeLine(13, 100, 0);
}

// Row i holds the controls of effect 100 + i, in the order the switch below reads them. The nth
// Slider is S[n], the nth Check is Cn and the nth Combo is Kn, each kind counted separately from 1
// however they interleave. Row 123, for example, lists its Combo before its two Checks. Combo
// strings list their options separated by semicolons, and the number after the list is the default
// index.
constexpr CatalogueRow kRows[] = {
    // 100 "Shape(指定方向)"
    {{Slider("大きさ", 10, 100, 30, 10), Slider("間隔", 10, 100, 50, 10), Slider("ゆれの強さ", 0, 100, 10, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Combo(BlendModeList, 16), Combo(ShapeList, 3)}},
    // 101 "Shape(円環)●"
    {{Slider("大きさ", 10, 100, 50, 10), Slider("間隔", 10, 100, 30, 10), Slider("ゆれの強さ", 0, 100, 10, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Combo(BlendModeList, 16),
      Combo(ShapeList, 1)}},
    // 102 "Shape(放射状)●"
    {{Slider("大きさ", 10, 100, 50, 10), Slider("間隔", 10, 100, 30, 10), Slider("ゆれの強さ", 0, 100, 10, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Combo(BlendModeList, 16),
      Combo(ShapeList, 1)}},
    // 103 "ｸﾞﾘｯﾀｰ(蛍)●"
    {{Slider("範囲", 10, 200, 100, 10), Slider("間隔", 8, 64, 64, 8), Slider("粒子の大きさ", 10, 100, 50, 10),
      Slider("ゆれの強さ", 0, 100, 0, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 5)}},
    // 104 "ｸﾞﾘｯﾀｰ(火花)●"
    {{Slider("大きさ", 10, 200, 50, 10), Slider("長さ", 0, 100, 100, 10), Slider("ﾗｲﾝ数", 30, 360, 180, 30),
      Slider("ゆれの強さ", 0, 100, 10, 10), Slider("粒子の大きさ", 10, 100, 50, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 2)}},
    // 105 "ｸﾞﾘｯﾀｰ(ﾘﾝｸﾞ)●"
    {{Slider("大きさ", 10, 400, 400, 10), Slider("分割数", 1, 32, 16, 4), Slider("比率", 10, 100, 100, 10),
      Slider("角度", -180, 180, 0, 15), Slider("粒子の大きさ", 10, 100, 60, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 8, 10), Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 2)}},
    // 106 "ｸﾞﾘｯﾀｰ(渦)●"
    {{Slider("分割数", 8, 360, 64, 8), Slider("範囲", 0, 100, 30, 10), Slider("ねじれの強さ", 0, 100, 50, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("ゆれの強さ", 0, 100, 20, 10),
      Slider("粒子の大きさ", 10, 100, 30, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 56, 10),
      Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 2)}},
    // 107 "ｸﾞﾘｯﾀｰ(ﾊﾞｰｽﾄ)●"
    {{Slider("大きさ", 0, 200, 20, 10), Slider("ﾗｲﾝ数", 10, 100, 30, 10), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 20, 5), Slider("粒子の大きさ", 10, 100, 60, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 60, 10), Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 2)}},
    // 108 "ｸﾞﾘｯﾀｰ(放射状)●"
    {{Slider("分割数", 8, 360, 64, 8), Slider("範囲", 0, 100, 10, 10), Slider("ねじれの強さ", 0, 100, 0, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("ゆれの強さ", 0, 100, 40, 10),
      Slider("粒子の大きさ", 10, 100, 30, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 8)}},
    // 109 "ｸﾞﾘｯﾀｰ(ﾗｲﾝ)"
    {{Slider("ﾗｲﾝ数", 1, 100, 50, 10), Slider("太さ", 1, 5, 2, 1), Slider("粒子の大きさ", 10, 100, 20, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 67, 10), Check("虹色", 1), Check("垂直処理", 1),
      Combo(BlendModeList, 16), Combo(NeighbourShapeList, 5)}},
    // 110 "ｸﾞﾘｯﾀｰ(ﾌｪｱﾘｰﾀﾞｽﾄ)●"
    {{Slider("ﾗｲﾝ数", 1, 30, 15, 5), Slider("大きさ", 10, 100, 100, 10), Slider("長さ", 10, 100, 50, 10),
      Slider("角度", -180, 180, 0, 15), Slider("歪みの強さ", 0, 100, 50, 10), Slider("粒子の大きさ", 10, 100, 30, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 60, 10), Check("虹色", 1), Check("全方向", 0),
      Combo(BlendModeList, 16), Combo(NeighbourShapeList, 5)}},
    // 111 "ｸﾞﾘｯﾀｰ(魔法陣)●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("ゆれの強さ", 0, 100, 20, 10), Slider("粒子の大きさ", 10, 100, 60, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Combo(BlendModeList, 16),
      Combo(NeighbourShapeList, 0), Combo(MagicCircleBaseList, 0)}},
    // 112 "ﾌﾞﾛｯｸ(光のｶｰﾃﾝ)●"
    {{Slider("距離", 10, 200, 50, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("太さ", 4, 32, 8, 4), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("ﾌﾞﾛｯｸ化", 1), Combo(BlendModeList, 16)}},
    // 113 "ﾌﾞﾛｯｸ(ﾓｻﾞｲｸCD)●"
    {{Slider("角度分割数", 3, 60, 30, 3), Slider("距離分割数", 1, 32, 16, 4), Slider("太さ", 4, 32, 8, 4),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 10000, 5000, 100), Check("ﾌﾞﾛｯｸ化", 1),
      Combo(BlendModeList, 16)}},
    // 114 "ﾌﾞﾛｯｸ(渦)●"
    {{Slider("分割数", 8, 360, 64, 8), Slider("範囲", 10, 100, 40, 10), Slider("ねじれの強さ", 0, 100, 50, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("虹色", 0, 100, 50, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("ﾌﾞﾛｯｸ化", 1), Combo(BlendModeList, 16)}},
    // 115 "ﾌﾞﾛｯｸ(魔法陣)●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("ﾌﾞﾛｯｸ化", 1), Combo(BlendModeList, 16), Combo(MagicCircleBaseList, 0)}},
    // 116 "Shapeﾗｲﾝ"
    {{Slider("ﾗｲﾝ数", 0, 200, 50, 10), Slider("大きさ", 0, 100, 50, 10), Slider("比率", 0, 100, 20, 10),
      Slider("太さ", 2, 8, 4, 1), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Check("ﾌﾞﾛｯｸ化", 0), Combo(BlendModeList, 16), Combo("○;□;◇;＋;―;│;×;＼;／;○□◇", 0)}},
    // 117 "Mazeﾗｲﾝ"
    {{Slider("分割数", 4, 8, 4, 1), Slider("太さ", 2, 8, 8, 1), Slider("色荒れ", 0, 64, 32, 4),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("ﾌﾞﾛｯｸ化", 0),
      Combo(BlendModeList, 16)}},
    // 118 "ﾈｵﾝﾗｲﾝ"
    {{Slider("ﾗｲﾝ数", 10, 50, 20, 10), Slider("歪みの強さ", 10, 100, 100, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 8, 10), Check("ﾌﾞﾛｯｸ化", 0), Check("虹色", 1), Combo(BlendModeList, 16),
      Combo("直線;曲線;矩形", 0)}},
    // 119 "Bezierﾗｲﾝ●"
    {{Slider("大きさ", 0, 400, 200, 10), Slider("ﾗｲﾝ数", 0, 200, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Check("直線描写", 0), Combo(BlendModeList, 16),
      Combo("ﾃﾞﾌｫﾙﾄ;ｳﾆ;ﾘﾝｸﾞ;ﾄﾗｲｱﾝｸﾞﾙ;ﾎﾞｯｸｽ", 1)}},
    // 120 "ｴﾅｼﾞｰﾌﾞﾗｽﾄ●"
    {{Slider("大きさ", 10, 400, 200, 10), Slider("ﾗｲﾝ数", 30, 360, 60, 30), Slider("歪みの強さ", 10, 100, 100, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 8, 10), Check("虹色", 1),
      Combo(BlendModeList, 16)}},
    // 121 "CellularRay●"
    {{Slider("大きさ", 0, 200, 100, 10), Slider("比率", 0, 100, 50, 10), Slider("焦点", 1, 10, 1, 1),
      Slider("角度", -180, 180, 0, 15), Slider("虹色", 0, 100, 100, 10), Slider("色相", -1, 360, -1, 30),
      Slider("照度", 0, 200, 180, 10), Slider("背景の明るさ", 0, 100, 0, 10), Slider("ｵｸﾀｰﾌﾞ", 1, 8, 2, 1),
      Slider("周波数", 100, 1000, 900, 100, kTwoDecimals), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 122 "ｽﾄﾚﾝｼﾞｱﾄﾗｸﾀｰ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("p1", -200, 200, -180, 10), Slider("p2", -200, 200, 180, 10),
      Slider("p3", -200, 200, -200, 10), Slider("p4", -200, 200, 200, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 10000, 305, 100), Check("ﾌﾞﾛｯｸ化", 0), Combo(BlendModeList, 16),
      Combo("PeterDeJong;Lorenzs;JohnnySvensson;Other", 1)}},
    // 123 "光の筋"
    {{Slider("ﾗｲﾝ数", 1, 100, 20, 10), Slider("太さ", 1, 5, 5, 1), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 60, 10), Combo(BlendModeList, 16), Check("ﾌﾞﾛｯｸ化", 0), Check("垂直処理", 0)}},
    // 124 "ｽﾊﾟｰｸﾗｲﾝ●"
    {{Slider("高さ", 0, 400, 100, 10), Slider("色相", -1, 360, 270, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("幅", 0, 200, 100, 10),
      Slider("乱数値", 0, 10000, 3400, 100), Check("虹色", 0), Combo(BlendModeList, 16)}},
    // 125 "噴煙●"
    {{Slider("高さ", 0, 100, 30, 10), Slider("処理回数", 1, 10, 6, 1), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("幅", 0, 200, 100, 10), Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 7)}},
    // 126 "炎上●"
    {{Slider("分割数", 8, 64, 16, 8), Slider("歪みの強さ", 0, 100, 30, 10), Slider("高さ", 10, 100, 20, 10),
      Slider("発生頻度", 0, 100, 100, 10), Slider("水平位置", -50, 50, 0, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("幅", 0, 200, 100, 10),
      Slider("乱数値", 0, 10000, 4100, 100), Combo(BlendModeList, 7)}},
    // 127 "火柱●"
    {{Slider("処理回数", 1, 8, 4, 1), Slider("倍率", 0, 100, 20, 10), Slider("高さ", 0, 100, 40, 10),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("幅", 0, 200, 100, 10), Slider("乱数値", 0, 10000, 5000, 100),
      Combo(BlendModeList, 7)}},
    // 128 "水柱●"
    {{Slider("高さ", 0, 100, 50, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("幅", 0, 200, 100, 10),
      Slider("乱数値", 0, 10000, 3400, 100), Combo(BlendModeList, 6)}},
    // 129 "湯気●"
    {{Slider("滑らかさ", 4, 64, 32, 4), Slider("高さ", 0, 100, 30, 10), Slider("伸張", 0, 100, 50, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("ｺﾝﾄﾗｽﾄ", 0, 100, 0, 10), Slider("不透明度", 0, 100, 100, 10), Slider("幅", 0, 200, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 16)}},
    // 130 "煙●"
    {{Slider("ﾗｲﾝ数", 1, 30, 30, 5), Slider("大きさ", 10, 100, 100, 10), Slider("長さ", 10, 100, 50, 10),
      Slider("角度", -180, 180, 0, 15), Slider("歪みの強さ", 0, 100, 50, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 60, 10), Check("全方向", 0), Combo(BlendModeList, 16)}},
    // 131 "竜巻●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("長さ", 100, 2000, 200, 10), Slider("角度", -180, 180, 0, 15),
      Slider("ﾗｲﾝ数", 10, 50, 30, 5), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 16)}},
    // 132 "かまいたち●"
    {{Slider("大きさ", 10, 200, 200, 10), Slider("長さ", 100, 2000, 100, 10), Slider("角度", -180, 180, 0, 15),
      Slider("ﾗｲﾝ数", 10, 50, 25, 5), Slider("色相", -1, 360, 270, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 16)}},
    // 133 "風(放射状)●"
    {{Slider("分割数", 8, 360, 64, 8), Slider("範囲", 10, 100, 40, 10), Slider("ねじれの強さ", 0, 100, 20, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("虹色", 0, 100, 0, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 90, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 60, 10), Combo(BlendModeList, 6)}},
    // 134 "霧●"
    {{Slider("分割数", 1, 5, 5, 1), Slider("密度", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 90, 10),
      Slider("粒子の粗さ", 0, 20, 5, 5), Slider("乱数値", 0, 10000, 5000, 100), Combo(BlendModeList, 6)}},
    // 135 "雨●"
    {{Slider("長さ", 8, 64, 16, 4), Slider("密集度", 0, 100, 100, 10), Slider("不透明度", 0, 100, 10, 10),
      Slider("角度", -180, 180, 15, 5), Slider("乱数値", 0, 100, 50, 10), Check("濃霧ﾌｨﾙﾀ", 1), Check("虹色", 0),
      Combo(BlendModeList, 16)}},
    // 136 "雪"
    {{Slider("大きさ", 5, 10, 10, 1), Slider("色相", -1, 360, -1, 30), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("濃霧ﾌｨﾙﾀ", 1), Check("虹色", 0), Combo(BlendModeList, 16)}},
    // 137 "滝"
    {{Slider("大きさ", 8, 16, 8, 1), Slider("伸張", 0, 100, 80, 10), Slider("歪みの強さ", 0, 10, 5, 1),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 10, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 6)}},
    // 138 "ｼｬﾎﾞﾝ玉"
    {{Slider("大きさ", 10, 100, 30, 10), Slider("彩度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 139 "泡"
    {{Slider("大きさ", 5, 20, 10, 5), Slider("色相", -1, 360, 180, 30), Slider("歪みの強さ", 0, 10, 5, 1),
      Slider("滑らかさ", 0, 64, 8, 8), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 16)}},
    // 140 "弾痕"
    {{Slider("大きさ", 32, 64, 64, 4), Slider("乱数値", 0, 100, 0, 10)}},
    // 141 "罅割れ●"
    {{Slider("歪みの強さ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 142 "赤錆"
    {{Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 30, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 143 "腐食"
    {{Slider("滑らかさ", 1, 8, 3, 1), Slider("位相", -180, 180, 0, 30), Slider("彩度", -100, 100, 0, 10),
      Slider("密度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 144 "液体●"
    {{Slider("波形数", 1, 3, 3, 1), Slider("歪みの強さ", 0, 100, 10, 10), Slider("大きさ", 50, 100, 80, 10),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10), Check("反転", 0)}},
    // 145 "洪水●"
    {{Slider("ゆれの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10), Check("反転", 0)}},
    // 146 "水面"
    {{Slider("歪みの強さ", 0, 50, 20, 5), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 147 "雨のさざ波"
    {{Slider("大きさ", 100, 200, 200, 10), Slider("比率", 50, 100, 75, 5), Slider("適用量", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10)}},
    // 148 "水滴"
    {{Slider("大きさ", 8, 32, 8, 4), Slider("密集度", 1, 255, 80, 16), Slider("角度", 0, 360, 255, 15),
      Slider("歪みの強さ", 0, 100, 20, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 149 "水滴(雨)"
    {{Slider("大きさ", 30, 50, 30, 5), Slider("背景のぼかし", 0, 64, 64, 4), Slider("乱数値", 0, 100, 50, 10)}},
};

// Builds an EffectCall from the filter parameters and dispatches on the catalogue index. Indexes
// without a case fall to the default branch and do nothing.
void RunEffectWeather(int32_t index, const FilterParams& p) { EffectCall(p).Weather(index); }

}  // namespace

// The range starts at 100, so kRows[0] serves index 100 and the last row serves 149.
constinit const CatalogueRange kEffectWeatherRange{100, kRows, RunEffectWeather};

// Each case sets its flags and seed before any stage runs, then chains generator, glow and colour
// stages. Cases 100–134 and 136–138 end with FilterBlendWithOriginal, using the blend combo K1 and
// the row's opacity slider. Case 135 and cases 139–149 end with their own compose or stage
// instead.
void EffectCall::Weather(int32_t index) {
    switch (index) {
        // Cases 100–102 run the same chain and differ only in the final blur: directional here,
        // rotational in 101 and zoom in 102. Row 100 has the extra 角度 slider, so each later slider
        // index is one higher than in 101 and 102.
        case 100: {  // Shape(指定方向)
            NeedAuxImage1(e) = 1;
            // The seed is the 乱数値 slider times 113, so the default 50 gives 5650. Every case
            // scales the seed this way except 109, 123, 134, 142 and 143, which pass the slider
            // raw.
            SeedBase(e) = S[9] * 113;
            // K2 is the ShapeList combo, ORed into the mode word. 大きさ and 間隔 (S[1], S[2]) are the
            // first two sliders passed. 角度 (S[4]) rides in the last argument, where 101 and 102
            // pass a fixed value.
            e.ScatterShapes(K2 | 0x62200, 0xff0080, S[1], S[2], -1, 100, 256, S[4]);
            e.LoadLine();
            e.ComposeLine(0x1000011, 100, 0);
            // The tint takes 色相, 彩度 and 明度 (S[5]–S[7]), and the ApplyColourAdjust call on the next
            // line follows it. 彩度 is reused below as the cloud overlay amount.
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            // C1 is the 虹色 check. Throughout this switch, the first RecipeCloudOverlay argument is
            // whichever check is labelled 虹色 (C1 or C2), except in 112 and 115, whose rows have no
            // such check and pass 1.
            RecipeCloudOverlay(C1, S[6]);
            e.ComposeLine(180, 100, 0);
            // ゆれの強さ (S[3]) is halved, so the default 10 becomes 5. 角度 (S[4]) sets the blur
            // direction.
            e.DirectionalBlur(1, S[3] >> 1, 100, S[4], 0, 1, 0);
            // K1 is the blend-mode combo and S[8] the 不透明度 slider of this row.
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        // Row 101 has no 角度 slider, so the HSB sliders are S[4]–S[6], 不透明度 is S[7] and 乱数値 is
        // S[8].
        case 101: {  // Shape(円環)●
            SeedBase(e) = S[8] * 113;
            NeedAuxImage1(e) = 1;
            // The mode word carries extra bits compared with case 100, and the last argument is a
            // fixed value because there is no angle to pass.
            e.ScatterShapes(K2 | 0x43200 | 0x8020000, 0xff0080, S[1], S[2], -1, 100, 256, 0x5f5e0ff);
            e.LoadLine();
            e.ComposeLine(0x1000011, 100, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[5]);
            e.ComposeLine(180, 100, 0);
            // The halved ゆれの強さ drives a rotational blur in place of case 100's directional one.
            e.RotationalBlur(S[3] >> 1, 0, 1);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        // This uses the same slider layout as 101, and only the final blur differs.
        case 102: {  // Shape(放射状)●
            SeedBase(e) = S[8] * 113;
            NeedAuxImage1(e) = 1;
            e.ScatterShapes(K2 | 0x42a00 | 0x8020000, 0xff0080, S[1], S[2], -1, 100, 256, 0x5f5e0ff);
            e.LoadLine();
            e.ComposeLine(0x1000011, 100, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[5]);
            e.ComposeLine(180, 100, 0);
            // The halved ゆれの強さ drives a zoom blur here.
            e.ZoomBlur(S[3] >> 1, 0, 1, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        // In this case and in 104, 107, 110, 117–120, 122 and 130, BackgroundFillColour is
        // assigned before the generator runs.
        case 103: {  // ｸﾞﾘｯﾀｰ(蛍)●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[9] * 113;
            // Only 範囲 (S[1]) feeds the generator. Case 104 passes 大きさ, 長さ and ﾗｲﾝ数 in the same
            // three places.
            e.GlowDiscsAndStreaks(S[1], 0, 0, 1, 0);
            // K2 is the NeighbourShapeList combo. 粒子の大きさ (S[3]) and 間隔 (S[2], 8..64 in steps of 8)
            // feed the glow.
            e.AccumulateGlow(K2, 0xfe00ff, 4, S[3], 50, S[2]);
            // The glitter cases pass -1 in the second argument. Case 136 puts its 色相 slider in
            // that position.
            e.ColourizeGlow(100, -1, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // ゆれの強さ (S[4]) is passed unscaled here. Case 104 halves it and 106, 108 and 111
            // quarter it, while 105, 107, 110 and 109 use a fixed 2 or 5.
            e.ZoomBlur(S[4], 0, 1, 0);
            RecipeCloudOverlay(C1, S[6]);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        // The sliders are 大きさ S[1], 長さ S[2], ﾗｲﾝ数 S[3], ゆれの強さ S[4] and 粒子の大きさ S[5]. The tint uses
        // S[6]–S[8], opacity is S[9] and the seed is S[10].
        case 104: {  // ｸﾞﾘｯﾀｰ(火花)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[10] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            e.GlowDiscsAndStreaks(S[1], S[2], S[3], 1, 0);
            e.MaximumFilter(1, 100);
            e.ComposeLine(1, 85, 0);
            e.ComposeLine(180, 100, 0);
            // Unlike 103, the last glow argument is fixed at 32, so 粒子の大きさ (S[5]) is the only
            // slider reaching this stage.
            e.AccumulateGlow(K2, 0xfe00ff, 1, S[5], 100, 32);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(0x1000000c, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // ゆれの強さ is halved: the default 10 becomes 5, and 1 becomes 0.
            e.ZoomBlur(S[4] >> 1, 0, 1, 0);
            RecipeCloudOverlay(C1, S[7]);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 105: {  // ｸﾞﾘｯﾀｰ(ﾘﾝｸﾞ)●
            // Row 3, counting from zero, is the 角度 slider. It is enabled only while 比率 (S[3]) is
            // below 100, yet S[4] is still passed to ConcentricRings at 100.
            EnableRow(3, S[3] < 100);
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[10] * 113;
            // 大きさ (10..400), 分割数 and 比率 surround a fixed 2000 in the second argument, and 角度 comes
            // last.
            e.ConcentricRings(S[1], 2000, S[2], S[3], S[4]);
            // The glow uses 粒子の大きさ (S[5]) with a fixed 1 as its last argument, where 103 reads a
            // slider.
            e.AccumulateGlow(K2, 0x7f00ff, 1, S[5], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The row has no ゆれの強さ slider, so the zoom blur is fixed at 2.
            e.ZoomBlur(2, 0, 1, 0);
            RecipeCloudOverlay(C1, S[7]);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        // Cases 106 and 108 share this chain, and 108 adds a burst-ray block. Their rows also
        // differ in defaults: 範囲 30 against 10, ねじれの強さ 50 against 0, ゆれの強さ 20 against 40 and shape
        // 2 against 8.
        case 106: {  // ｸﾞﾘｯﾀｰ(渦)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[11] * 113;
            // 範囲 (S[2]) can be 0 on this row, but the generator always receives at least 1. S[2]
            // itself stays unchanged. Cases 114 and 133 pass S[2] without the clamp, and their
            // rows start 範囲 at 10.
            e.SpiralStreaks(S[1], S[2] < 1 ? 1 : S[2], S[3], S[4], 0, 0x2586432, 0x1676400, 0);
            // A power curve of -800 is queued and consumed by the ApplyColourAdjust on the next
            // line, before the result is composed and handed to the glow stage.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = -800;
            e.ApplyColourAdjust(0);
            e.ComposeLine(101, 100, 0);
            e.AccumulateGlow(K2, 0x7f00ff, 1, S[6], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // ゆれの強さ (S[5]) is quartered: the default 20 becomes 5, and any value below 4 gives 0.
            e.ZoomBlur(S[5] >> 2, 0, 1, 0);
            RecipeCloudOverlay(C1, S[8]);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        // The sliders are 大きさ S[1], ﾗｲﾝ数 S[2], 角度 S[3], 偏角 S[4] and 粒子の大きさ S[5], with HSB in
        // S[6]–S[8].
        case 107: {  // ｸﾞﾘｯﾀｰ(ﾊﾞｰｽﾄ)●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[10] * 113;
            // 大きさ is not passed to the curves. Only ﾗｲﾝ数, 角度 and 偏角 shape them.
            e.RadialBurstCurves(S[2], S[3], S[4]);
            e.AccumulateGlow(K2, 0x7f00ff, 1, S[5], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            // 大きさ (0..200) controls only the optional burst. At 0 the rays are skipped, otherwise
            // the count is eight times it, so 20 gives 160 and 200 gives 1600.
            if (S[1] > 0) {
                e.BurstRays(S[1] * 8, 100, -1, 0, 25);
                e.ComposeLine(17, 100, 0);
            }
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[6], S[7], S[8]);
            // The S-curve is queued after the tint is set, and the one ApplyColourAdjust call
            // after it follows both.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(2, 0, 1, 0);
            RecipeCloudOverlay(C1, S[7]);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        // This is the same generator, curve and glow chain as 106, with the row defaults listed
        // there.
        case 108: {  // ｸﾞﾘｯﾀｰ(放射状)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[11] * 113;
            e.SpiralStreaks(S[1], S[2] < 1 ? 1 : S[2], S[3], S[4], 0, 0x2586432, 0x1676400, 0);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = -800;
            e.ApplyColourAdjust(0);
            e.ComposeLine(101, 100, 0);
            e.AccumulateGlow(K2, 0x7f00ff, 1, S[6], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            // 範囲 (S[2]) both gates and sizes the burst here: the default 10 gives 80 rays. At 0
            // the block is skipped, although the generator above was still given 1.
            if (S[2] > 0) {
                e.BurstRays(S[2] * 8, 100, -1, 0, 25);
                // Two luma curves of 200 are queued and applied right after BurstRays and before
                // the compose. They run on the image as it stands then, separately from the tint
                // applied later.
                e.pendingAdjust[AdjustWord::LumaPowerCurve] = 200;
                e.pendingAdjust[AdjustWord::LumaSCurve] = 200;
                e.ApplyColourAdjust(0);
                e.ComposeLine(17, 100, 0);
            }
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(S[5] >> 2, 0, 1, 0);
            RecipeCloudOverlay(C1, S[8]);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        // The sliders are ﾗｲﾝ数 S[1], 太さ S[2], 粒子の大きさ S[3], HSB S[4]–S[6], opacity S[7] and seed
        // S[8]. C1 is 虹色 and C2 is 垂直処理.
        case 109: {  // ｸﾞﾘｯﾀｰ(ﾗｲﾝ)
            NeedAuxImage1(e) = 1;
            // Ticking 垂直処理 sets ColumnsFirst, which cases 124, 128, 145 and 149 set
            // unconditionally and 123 sets under the same check.
            if (C2 != 0) {
                ColumnsFirst(e) = 1;
            }
            // The seed is passed raw, so the default 67 gives SeedBase 67, not 67 × 113.
            SeedBase(e) = S[8];
            // ﾗｲﾝ数 (S[1]) sets the line count with a fixed colour here. Case 123 builds the colour
            // from its HSB sliders and passes 50 in the third argument.
            e.FlickerStreakLines(S[1], 0x1676432, 0);
            // 太さ (S[2], 1..5) sizes the glow through LineGlow, for example 5 giving a maximum
            // radius of 4 at full size.
            LineGlow(e, S[2]);
            e.ComposeLine(180, 100, 0);
            // 粒子の大きさ (S[3]) feeds the glow, with the last argument fixed at 32.
            e.AccumulateGlow(K2, 0x8000ff, 3, S[3], 100, 32);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(0x1000000c, 100, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[5]);
            e.ComposeLine(180, 100, 0);
            // The row has no ゆれの強さ slider, so the zoom blur is fixed at 5.
            e.ZoomBlur(5, 0, 1, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        // The sliders are ﾗｲﾝ数, 大きさ, 長さ, 角度 and 歪みの強さ (S[1]–S[5]) and 粒子の大きさ S[6]. C1 is 虹色 and C2
        // is 全方向.
        case 110: {  // ｸﾞﾘｯﾀｰ(ﾌｪｱﾘｰﾀﾞｽﾄ)●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[11] * 113;
            // The strand generator takes the first four sliders, 25 and 全方向 (C2). Smoke (130)
            // calls it with 100 in that fifth place.
            e.RadialRandomStrands(S[1], S[2], S[3], S[4], 25, C2);
            // Two small box glows at radii 1 and 2 follow, each composed at 66.
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            e.ComposeLine(180, 100, 0);
            // 歪みの強さ (S[5]) is halved: the default 50 gives 25.
            e.DistortStage(Bits(0x90000000), S[5] >> 1);
            e.AccumulateGlow(K2, 0xfe00ff, 1, S[6], 100, 32);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(17, 100, 0);
            // The ray count is 大きさ directly (10..100), not multiplied by 8 as in 107 and 108.
            e.BurstRays(S[2], 100, -1, 0, 25);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[8]);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(2, 0, 1, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        // Both aux images are requested here.
        case 111: {  // ｸﾞﾘｯﾀｰ(魔法陣)●
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = S[11] * 113;
            // K3 picks the magic-circle base and K2 the particle shape, as the row lists
            // NeighbourShapeList before MagicCircleBaseList.
            RecipeMagicCircleBase(K3);
            e.ComposeLine(180, 100, 0);
            // The X, Y and Z axis sliders (S[2]–S[4], ±80, ±80, ±180) set the rotation.
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            e.ComposeLine(181, 100, 0);
            e.AccumulateGlow(K2, 0x7f00ff, 1, S[6], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(0x8000011, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // ゆれの強さ (S[5]) is quartered: the default 20 gives 5.
            e.ZoomBlur(S[5] >> 2, 0, 1, 0);
            RecipeCloudOverlay(C1, S[8]);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        // Row 112 has no colour sliders. The palette fill uses 太さ (S[5]) with fixed ranges, and
        // the cloud overlay below is forced on at 100.
        case 112: {  // ﾌﾞﾛｯｸ(光のｶｰﾃﾝ)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            e.RandomPaletteFill(2, S[5], 100, 0, 360, 0, 100, 0, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(128, Bits(0x80000064), 50);
            e.ComposeLine(46, 0, 224);
            e.ComposeLine(0x4000014, 100, 0);
            e.ComposeLine(180, 100, 0);
            // This is the same 3D rotation call as 111, with the axis sliders at S[2]–S[4].
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            RecipeCloudOverlay(1, 100);
            // C1 is ﾌﾞﾛｯｸ化 here. Each RecipeGlowingBlocks call in this switch is guarded by the
            // row's ﾌﾞﾛｯｸ化 check and passes the same arguments.
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        // The seed slider spans 0..10000 here, so SeedBase reaches 1130000, and the default 5000
        // gives 565000.
        case 113: {  // ﾌﾞﾛｯｸ(ﾓｻﾞｲｸCD)●
            SeedBase(e) = S[5] * 113;
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
            // 角度分割数 (S[1], 3..60) and 距離分割数 (S[2], 1..32) go to the polar mosaic.
            e.PolarMosaicStage(0, S[1], S[2], 0, 6);
            // 太さ (S[3]) goes to the palette fill, which takes 25 and 75 where 112 passes 0 and
            // 100.
            e.RandomPaletteFill(5, S[3], 100, 0, 360, 0, 100, 25, 75, 0);
            e.ComposeLine(21, 100, 0);
            e.BoxSoftenSharpen(2, -84, Bits(0x80000000), 0);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[4], 0x40000000);
            break;
        }
        // The sliders are 分割数, 範囲, ねじれの強さ, 歪みの強さ and a 虹色 slider (S[1]–S[5]), then HSB S[6]–S[8],
        // opacity S[9] and seed S[10].
        case 114: {  // ﾌﾞﾛｯｸ(渦)●
            SeedBase(e) = S[10] * 113;
            // Here 虹色 is a slider (S[5], 0..100) handed to the generator, not a check. The colour
            // is HueCode of the three HSB sliders.
            e.SpiralStreaks(S[1], S[2], S[3], S[4], S[5], HueCode(S[6], S[7], S[8]), 0x1676400, 0);
            e.ComposeLine(37, 200, 100);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        // As in 111, the base comes from RecipeMagicCircleBase, but K2 selects it because row 115
        // has no particle-shape combo.
        case 115: {  // ﾌﾞﾛｯｸ(魔法陣)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[9] * 113;
            RecipeMagicCircleBase(K2);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            // The cloud overlay is forced on, with 彩度 (S[6]) as its amount.
            RecipeCloudOverlay(1, S[6]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            // Preview runs compose this glow at 50 instead of 100.
            e.ComposeLine(12, FullSizeRun(e) ? 100 : 50, 0);
            e.ComposeLine(37, 100, 100);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        // K2 is the inline shape combo of ten options. ﾗｲﾝ数, 大きさ and 比率 (S[1]–S[3]) go to the
        // generator and 太さ (S[4], 2..8) to the neon glow.
        case 116: {  // Shapeﾗｲﾝ
            SeedBase(e) = S[6] * 113;
            e.RandomColourShapes(K2, S[1], S[2], S[3], 0x1676400);
            RecipeNeonLineGlow(S[4]);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 117: {  // Mazeﾗｲﾝ
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[5] * 113;
            // 色荒れ (S[3], 0..64) is multiplied by 4, so 32 gives 128 and 64 gives 256. 分割数 (S[1])
            // goes first and a fixed 1 second.
            e.RandomWallMaze(S[1], 1, S[3] * 4);
            // 太さ (S[2], 2..8) sets the neon glow width.
            RecipeNeonLineGlow(S[2]);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[4], 0x40000000);
            break;
        }
        case 118: {  // ﾈｵﾝﾗｲﾝ
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[7] * 113;
            // K2 chooses the web. At 1 it draws curves with 歪みの強さ halved. At 2 it draws polylines
            // with ﾗｲﾝ数 halved and 歪みの強さ quartered, so 20 gives 10 and 100 gives 25. At 0 or any
            // other value it draws straight lines with both sliders unchanged.
            if (K2 == 1) {
                e.JitteredCurveWeb(S[1], S[2] >> 1);
            } else if (K2 == 2) {
                e.JitteredPolylineWeb(S[1] >> 1, S[2] >> 2);
            } else {
                e.JitteredLineWeb(S[1], S[2]);
            }
            e.MaximumFilter(1, 100);
            // Preview runs shift each radius right by 2, so 4, 8 and 16 become 1, 2 and 4.
            const int32_t s = FullSizeRun(e) ? 0 : 2;
            e.TentBlur(4 >> s, 0, 0);
            e.WideBoxFilter(8 >> s, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16 >> s, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.ApplyColourAdjust(0);
            // C2 is 虹色 on this row, since ﾌﾞﾛｯｸ化 is the first check.
            RecipeCloudOverlay(C2, S[4]);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 119: {  // Bezierﾗｲﾝ●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[4] * 113;
            // 直線描写 (C1) sets the top bit of the mode word, which also carries the K2 shape index
            // 0..4. 大きさ and ﾗｲﾝ数 (S[1], S[2]) come first.
            e.RandomCurves(S[1], S[2], (C1 ? Bits(0x80000000) : 0) | K2);
            e.MaximumFilter(1, 100);
            e.ComposeLine(147, 100, 0);
            // The radii are 4, 8 and 16 at full size and 1, 2 and 4 on the preview, chosen per
            // call rather than through a shared shift as in 118.
            e.TentBlur(FullSizeRun(e) ? 4 : 1, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(10, 0, 1, 0);
            e.WideBoxFilter(FullSizeRun(e) ? 8 : 2, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(FullSizeRun(e) ? 16 : 4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S[3], 0x40000000);
            break;
        }
        // This uses the blur ladder of 118, but the radii stay 4, 8 and 16 on preview runs too,
        // and a fixed zoom blur of 20 follows the tint.
        case 120: {  // ｴﾅｼﾞｰﾌﾞﾗｽﾄ●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[8] * 113;
            // 大きさ, ﾗｲﾝ数 and 歪みの強さ (S[1]–S[3]) shape the curves.
            e.FadedRadialCurves(S[1], S[2], S[3]);
            e.MaximumFilter(1, 100);
            e.TentBlur(4, 0, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(20, 0, 1, 0);
            RecipeCloudOverlay(C1, S[5]);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 121: {  // CellularRay●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[12] * 113;
            // ｵｸﾀｰﾾﾌﾞ (S[9], 1..8) is the third argument and a SliderScaled value the fourth.
            e.CellularField(0, 3, S[9], SliderScaled(Sd[10], 100));
            // 大きさ is doubled, so 100 gives 200. 比率 through 背景の明るさ (S[2]–S[8]) pass straight
            // through in row order.
            e.LightSourceGlow(1, S[1] * 2, S[2], S[3], S[4], S[5], S[6], S[7], S[8]);
            // The row has only 不透明度 and 乱数値 after these, so no tint or glow stage follows the
            // compose.
            e.ComposeLine(22, 100, 0);
            FilterBlendWithOriginal(K1, S[11], 0x40000000);
            break;
        }
        case 122: {  // ｽﾄﾚﾝｼﾞｱﾄﾗｸﾀｰ●
            SeedBase(e) = S[10] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            // Rows 1–4 counting from zero (p1..p4) are enabled only while 乱数値 (S[10]) is 0.
            EnableRow(1, S[10] == 0);
            EnableRow(2, S[10] == 0);
            EnableRow(3, S[10] == 0);
            EnableRow(4, S[10] == 0);
            // K2 picks the attractor kind. S[10] goes in once more as the last argument, beside
            // 大きさ, p1–p4 and the HSB sliders in row order.
            e.StrangeAttractor(K2, S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8], S[10]);
            // This is the same preview scaling as 119: 4, 8 and 16 at full size, 1, 2 and 4
            // otherwise.
            e.TentBlur(FullSizeRun(e) ? 4 : 1, 0, 0);
            e.ComposeLine(35, 400, 0);
            e.WideBoxFilter(FullSizeRun(e) ? 8 : 2, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(FullSizeRun(e) ? 16 : 4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        // This uses 109's line generator and LineGlow without the glitter pass. C1 is ﾌﾞﾛｯｸ化 and
        // C2 垂直処理, since checks are counted apart from the Combo listed before them.
        case 123: {  // 光の筋
            if (C2 != 0) {
                ColumnsFirst(e) = 1;
            }
            SeedBase(e) = S[7];
            // The colour is HueCode of 色相, 彩度 and 明度 (S[3]–S[5]), with 50 in the third argument.
            e.FlickerStreakLines(S[1], HueCode(S[3], S[4], S[5]), 50);
            // 太さ (S[2], 1..5, default 5) gives a maximum radius of 4 at full size and 2 on the
            // preview.
            LineGlow(e, S[2]);
            if (C1 != 0) {
                RecipeGlowingBlocks(0x800011, 10, 0, -1, 0);
            }
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 124: {  // ｽﾊﾟｰｸﾗｲﾝ●
            // ColumnsFirst is always set here, with no check on the row to turn it off.
            ColumnsFirst(e) = 1;
            SeedBase(e) = S[7] * 113;
            // 高さ (S[1]) and the HSB colour feed the ramp. 虹色 (C1) becomes 50 when ticked and 0
            // otherwise.
            e.RaggedColumnRamp(S[1], HueCode(S[2], S[3], S[4]), C1 ? 50 : 0);
            // 幅 (S[6], 0..200) is the amount of this compose. Cases 125–129 use their own 幅 slider
            // the same way.
            e.ComposeLine(130, S[6], 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 125: {  // 噴煙●
            SeedBase(e) = S[8] * 113;
            // 処理回数 (S[2], 1..10) drives the value noise, and 高さ (S[1]) becomes the gradient ramp
            // power below.
            e.ValueNoise(S[2], 0, 0);
            // Eight gradient words are queued before ApplyColourAdjust(1) runs. Cases 127 and 129
            // queue the same eight with another colour pair, and 139 uses this pair in reverse
            // order with a fixed power of 50.
            e.pendingAdjust[AdjustWord::GradientRampPower] = S[1];
            e.pendingAdjust[AdjustWord::GradientShape] = 0;
            e.pendingAdjust[AdjustWord::GradientRampKind] = 1;
            e.pendingAdjust[AdjustWord::GradientColour1] = 0x1676400;
            e.pendingAdjust[AdjustWord::GradientColour2] = 0x1676464;
            e.pendingAdjust[AdjustWord::GradientRepeat] = 1;
            e.pendingAdjust[AdjustWord::GradientShapeValue] = 16;
            e.pendingAdjust[AdjustWord::GradientAngle] = 360;
            e.ApplyColourAdjust(1);
            e.ComposeLine(19, 100, 0);
            // 幅 (S[7]) is the amount of the compose.
            e.ComposeLine(130, S[7], 0);
            SetTintColourHsb(S[3], S[4], S[5]);
            // A fixed S-curve of 200 is queued after the tint, and the ApplyColourAdjust call
            // after them follows both.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(1);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 126: {  // 炎上●
            SeedBase(e) = S[10] * 113;
            // 分割数, 歪みの強さ, 高さ, 発生頻度 and 水平位置 (S[1]–S[5]) drive the warp bands.
            e.DomainWarpBands(S[1], S[2], S[3], S[4], S[5], 0, 1, 0);
            e.ComposeLine(130, S[9], 0);
            // The row has no 明度 slider, so brightness is fixed at 50 while 色相 and 彩度 come from
            // S[7] and S[8].
            SetTintColourHsb(S[7], S[8], 50);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // A single wide glow of radius 32 follows; 127 ends with the same.
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 127: {  // 火柱●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[9] * 113;
            // 処理回数 (S[1], 1..8) drives the noise, 倍率 (S[2]) the axis remap, and 高さ (S[3]) the ramp
            // power further down.
            e.ValueNoise(S[1], 0, 0);
            e.ComposeLine(180, 100, 0);
            e.AxisRemap(100, S[2], 1);
            e.ComposeLine(36, 100, 0);
            e.TentBlur(2, Bits(0x80000000), 0);
            e.pendingAdjust[AdjustWord::GradientShape] = 0;
            e.pendingAdjust[AdjustWord::GradientRampKind] = 1;
            e.pendingAdjust[AdjustWord::GradientColour1] = 0x167640a;
            e.pendingAdjust[AdjustWord::GradientColour2] = 0x167645a;
            e.pendingAdjust[AdjustWord::GradientRampPower] = S[3];
            e.pendingAdjust[AdjustWord::GradientRepeat] = 1;
            e.pendingAdjust[AdjustWord::GradientShapeValue] = 16;
            e.pendingAdjust[AdjustWord::GradientAngle] = 360;
            e.ApplyColourAdjust(1);
            e.ComposeLine(19, 100, 0);
            // 幅 (S[8]) is the amount of the compose.
            e.ComposeLine(130, S[8], 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 128: {  // 水柱●
            ColumnsFirst(e) = 1;
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            // 高さ (S[1]) is passed with a fixed colour. The HSB colour from S[2]–S[4] is applied
            // afterwards as the tint and is used again for the particles.
            e.RaggedColumnRamp(S[1], 0x1676432, 0);
            e.ComposeLine(46, 0, 192);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[2], S[3], S[4]);
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(179, 100, 0);
            // The particles take the same HSB triple as separate arguments, so they follow the 色相
            // slider's default of 210 like the tint.
            RecipeParticles(0x20000004, 50, 30, 8, 0xff00ff, 0, S[2], S[3], S[4]);
            e.ComposeLine(0x10000011, 100, 0);
            // 幅 (S[6]) is the amount of the compose.
            e.ComposeLine(130, S[6], 0);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 129: {  // 湯気●
            NeedAuxImage2(e) = 1;
            SeedBase(e) = S[10] * 113;
            // The haze is drawn twice, first at 滑らかさ (S[1]) and then at half of it (32 gives 16),
            // both with 伸張 (S[3]).
            RecipeFlameHaze(S[1], 8, S[3]);
            e.ComposeLine(181, 100, 0);
            RecipeFlameHaze(S[1] >> 1, 8, S[3]);
            e.ComposeLine(0x8000011, 100, 0);
            e.pendingAdjust[AdjustWord::GradientShape] = 0;
            e.pendingAdjust[AdjustWord::GradientRampKind] = 1;
            e.pendingAdjust[AdjustWord::GradientColour1] = 0x167640a;
            e.pendingAdjust[AdjustWord::GradientColour2] = 0x167645a;
            // 高さ (S[2]) is the ramp power.
            e.pendingAdjust[AdjustWord::GradientRampPower] = S[2];
            e.pendingAdjust[AdjustWord::GradientRepeat] = 1;
            e.pendingAdjust[AdjustWord::GradientShapeValue] = 16;
            e.pendingAdjust[AdjustWord::GradientAngle] = 360;
            e.ApplyColourAdjust(1);
            e.ComposeLine(19, 100, 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[4], S[5], S[6]);
            // ｺﾝﾄﾗｽﾄ (0..100) times 4 gives an S-curve of 0..400, and the default 0 queues 0.
            e.pendingAdjust[AdjustWord::RgbSCurve] = S[7] * 4;
            e.ApplyColourAdjust(1);
            // 幅 (S[9]) is the amount of the compose.
            e.ComposeLine(130, S[9], 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 130: {  // 煙●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[10] * 113;
            // This shares the strand generator with 110, with 100 in the fifth argument and 全方向
            // (C1) last.
            e.RadialRandomStrands(S[1], S[2], S[3], S[4], 100, C1);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(13, 100, 0);
            // When 全方向 is off, a third glow of radius 8 is added. With it on, only the radius 2
            // and 4 blurs run.
            if (C1 == 0) {
                e.WideBoxFilter(8, -100, 0, 0, 0);
                e.ComposeLine(13, 100, 0);
            }
            SetTintColourHsb(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // 歪みの強さ (S[5]) is halved here as in 110.
            e.DistortStage(Bits(0x90000000), S[5] >> 1);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 131: {  // 竜巻●
            SeedBase(e) = S[9] * 113;
            // Cases 131 and 132 pass 大きさ, 長さ, 角度 and ﾗｲﾝ数 (S[1]–S[4]). They differ in the last
            // argument, 1 here and 0 in 132, and in 132's extra S-curve and two glows.
            e.StackedRingArcs(S[1], S[2], S[3], S[4], 0, 1);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 132: {  // かまいたち●
            SeedBase(e) = S[9] * 113;
            e.StackedRingArcs(S[1], S[2], S[3], S[4], 0, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // Glows of radius 16 then 32 are composed in turn.
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 133: {  // 風(放射状)●
            SeedBase(e) = S[10] * 113;
            // This is the same SpiralStreaks call as 114, but with no ﾌﾞﾛｯｸ化 pass and a row
            // default blend mode of 6.
            e.SpiralStreaks(S[1], S[2], S[3], S[4], S[5], HueCode(S[6], S[7], S[8]), 0x1676400, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 134: {  // 霧●
            // The seed is raw, from the 0..10000 slider.
            SeedBase(e) = S[8];
            // 分割数, 密度, ｺﾝﾄﾗｽﾄ, the HSB colour and 粒子の粗さ go to the noise in row order.
            e.ColourCloudNoise(S[1], S[2], S[3], HueCode(S[4], S[5], S[6]), S[7], 0, 0);
            // The row has no opacity slider, so the blend amount is fixed at 100.
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 135: {  // 雨●
            // Row 3 counting from zero (角度) is enabled only while CP is zero.
            EnableRow(3, !CP);
            SeedBase(e) = S[5] * 113;
            // 密集度 (S[2]) sets the streak layer. 長さ (S[1]) and 角度 (S[4]) then drive the motion
            // blur.
            e.RainStreakLayer(S[2]);
            e.MotionBlur(S[1], -100, S[4], 1);
            // 不透明度 (S[3]) times 100 becomes the power curve, so 10 gives 1000 and 0 gives 0. This
            // row's opacity acts through the curve instead of a final blend amount.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = S[3] * 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            // C2 is 虹色, and C1 (濃霧ﾌｨﾙﾀ) gates RecipePrecipitation, as in 136.
            RecipeCloudOverlay(C2, 100);
            if (C1 != 0) {
                RecipePrecipitation();
            }
            // Instead of FilterBlendWithOriginal, the result is composed with the blend index plus
            // one, as 139 also does.
            e.ComposeLine((K1 + 1) | 0x22000000, 100, 0);
            break;
        }
        case 136: {  // 雪
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[4] * 113;
            // Three glow passes grow with 大きさ (S[1], 5..10) in ratios 1, 3 and 7 for the size and
            // 3, 9 and 21 for the last argument. At 10 these give 10, 30 and 70, and 30, 90 and
            // 210.
            e.AccumulateGlow(9, 0xff0080, 1, S[1], 100, S[1] * 3);
            // 色相 (S[2]) takes the place that the glitter effects fill with -1.
            e.ColourizeGlow(100, S[2], 100, 0);
            e.ComposeLine(180, 100, 0);
            e.AccumulateGlow(9, 0xff0080, 1, S[1] * 3, 100, S[1] * 9);
            e.ColourizeGlow(100, S[2], 100, 0);
            // The second and third passes are composed at 75 and 50.
            e.ComposeLine(0x10000011, 75, 0);
            e.ComposeLine(180, 100, 0);
            e.AccumulateGlow(9, 0xff0080, 1, S[1] * 7, 100, S[1] * 21);
            e.ColourizeGlow(100, S[2], 100, 0);
            e.ComposeLine(0x10000011, 50, 0);
            RecipeCloudOverlay(C2, 100);
            if (C1 != 0) {
                RecipePrecipitation();
            }
            FilterBlendWithOriginal(K1, S[3], 0x40000000);
            break;
        }
        case 137: {  // 滝
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            // The haze takes 大きさ (S[1]) and 伸張 (S[2]) with 10 between them, where 129 passes 8.
            RecipeFlameHaze(S[1], 10, S[2]);
            e.LoadLine();
            // The HSB colour from S[4]–S[6] is queued as the tint and applied on the next line.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            // 歪みの強さ (S[3], 0..10) sets the relief strength.
            RecipeReliefMaterial(16, 8, S[3], 1, 0, 0, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 138: {  // ｼｬﾎﾞﾝ玉
            SeedBase(e) = S[4] * 113;
            // 大きさ gives both size arguments, so 30 gives 30 and 60. The colour is HueCode with hue
            // -1, 彩度 (S[2]) and a fixed 50.
            e.ScatterShapes(0x2000e, 0xff0080, S[1], S[1] * 2, HueCode(-1, S[2], 50), 100, 0, 0x5f5e0ff);
            FilterBlendWithOriginal(K1, S[3], 0x40000000);
            break;
        }
        case 139: {  // 泡
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = S[6] * 113;
            // 歪みの強さ (S[3]) drives the cell warp, and 滑らかさ (S[4], 0..64) drives the tent blur that
            // follows.
            e.GridCellWarp(1, 0, 4, S[3], 0);
            e.TentBlur(S[4], 0, 0);
            e.ComposeLine(181, 100, 0);
            // Two glow passes run at 大きさ and 大きさ + 3 (10 gives 10 and 13), with last arguments 64
            // and 48. The second is composed at 33.
            e.AccumulateGlow(10, 0xff0080, 1, S[1], 100, 64);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.AccumulateGlow(10, 0xff0080, 1, S[1] + 3, 100, 48);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(0x10000011, 33, 0);
            // This composes with the blend index plus one and 不透明度 (S[5]) as the amount.
            e.ComposeLine((K1 + 1) | 0x8000000, S[5], 0);
            e.pendingAdjust[AdjustWord::GradientShape] = 0;
            e.pendingAdjust[AdjustWord::GradientRampKind] = 1;
            e.pendingAdjust[AdjustWord::GradientColour1] = 0x1676464;
            e.pendingAdjust[AdjustWord::GradientColour2] = 0x1676400;
            e.pendingAdjust[AdjustWord::GradientRampPower] = 50;
            e.pendingAdjust[AdjustWord::GradientRepeat] = 1;
            e.pendingAdjust[AdjustWord::GradientShapeValue] = 16;
            e.pendingAdjust[AdjustWord::GradientAngle] = 360;
            e.ApplyColourAdjust(1);
            e.ComposeLine(15, 100, 0);
            // 色相 (S[2]) starts at -1, and at -1 this final hue compose is skipped. At 0..360 it
            // runs with that hue and a fixed 50 for 彩度 and 明度.
            if (S[2] >= 0) {
                e.ComposeLine(0x20004003, 100, HueCode(S[2], 50, 50));
            }
            break;
        }
        case 140: {  // 弾痕
            // NoSelectionClip is set before the stage. 大きさ (S[1], 32..64) is the only slider
            // besides the seed.
            NoSelectionClip(e) = 1;
            // The row has no opacity or blend controls, so nothing is blended after
            // BulletHoleStage.
            SeedBase(e) = S[2] * 113;
            e.BulletHoleStage(S[1]);
            break;
        }
        case 141: {  // 罅割れ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[3] * 113;
            // A wide box filter of 16 is stored before the stone noise and edge styling.
            e.WideBoxFilter(16, -99, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.StoneNoise(2, 3, 100, 1, 0);
            e.TentBlur(2, 0, 0);
            e.SetEdgeAndStyle(1, 1, -100, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.WideBoxFilter(8, -99, 0, 0, 0);
            // 歪みの強さ (S[1]) sets the displacement, and 不透明度 (S[2]) is the amount of the final
            // compose, since this row has no blend combo.
            e.GradientDisplaceStage(S[1], Bits(0x80000000));
            e.ComposeLine(0x22000016, S[2], 0);
            break;
        }
        case 142: {  // 赤錆
            // The seed is raw. The walk noise and speckle settings are fixed, so only the tint and
            // the final composes respond to sliders.
            SeedBase(e) = S[5];
            e.RandomWalkNoise(80, 0, 255);
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 10;
            e.ApplyColourAdjust(0);
            e.LumaBucketSmooth(16, 16, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(2, -99, 0, 0, 0);
            // Three tint words take a fixed colour and two take HueCode of 色相, 彩度 and 明度
            // (S[1]–S[3]), under TintMode 14.
            e.pendingAdjust[AdjustWord::TintColour] = 0x1676432;
            e.pendingAdjust[AdjustWord::TintWord3] = 0x1676432;
            e.pendingAdjust[AdjustWord::TintWord5] = 0x1676432;
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(S[1], S[2], S[3]);
            e.pendingAdjust[AdjustWord::TintWord4] = HueCode(S[1], S[2], S[3]);
            e.pendingAdjust[AdjustWord::TintMode] = 14;
            e.ApplyColourAdjust(0);
            // 不透明度 (S[4]) is the amount of both final composes.
            e.ComposeLine(0x40020014, S[4], 0);
            e.ComposeLine(0x40000a5, S[4], 0);
            break;
        }
        case 143: {  // 腐食
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = S[5];
            e.ValueNoise(6, 0, 0);
            // 滑らかさ (S[1], 1..8) sets the size of the first rank filter.
            e.RankFilter(S[1], 50);
            // 密度 (S[4]) inverts into the power curve as 100 minus 密度, so 50 gives 50, 0 gives 100
            // and 100 gives 0.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = 100 - S[4];
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            e.SetEdgeAndStyle(15, 2, 100, 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaInputRange] = 0x800000;
            e.pendingAdjust[AdjustWord::RedPowerCurve] = 200;
            e.pendingAdjust[AdjustWord::BluePowerCurve] = -100;
            e.pendingAdjust[AdjustWord::SaturationLate] = 100;
            e.ApplyColourAdjust(1);
            e.RankFilter(4, 25);
            e.ComposeLine(179, 100, 0);
            // 彩度 (S[3], -100..100) and 位相 (S[2], -180..180) are queued as saturation amount and
            // hue shift. They are the only sliders after the first stage.
            e.pendingAdjust[AdjustWord::HueSatAmount] = S[3];
            e.pendingAdjust[AdjustWord::HueShift] = S[2];
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x4002000f, 100, 0);
            e.ComposeLine(0x402000f, 100, 0);
            e.ComposeLine(0x400000f, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x8000001, 0, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaInputRange] = 0x800000;
            e.ApplyColourAdjust(1);
            e.RankFilter(1, 25);
            e.pendingAdjust[AdjustWord::TintColour] = 0x1676414;
            e.pendingAdjust[AdjustWord::TintWord3] = 0x1676414;
            e.pendingAdjust[AdjustWord::TintWord2] = 0x1673228;
            e.pendingAdjust[AdjustWord::TintWord4] = 0x1673228;
            e.pendingAdjust[AdjustWord::TintMode] = Bits(0x8000000d);
            e.ApplyColourAdjust(0);
            e.LoadLine();
            e.ComposeLine(0x10000072, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            // Window channel mode 5 is queued and attached before the tent blur and relief, which
            // take fixed arguments. Case 148 uses mode 6.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(2, 3, 0);
            e.DirectionalRelief(0, 1, 50, 315, 1275);
            e.ComposeLine(0x10000012, 100, 0);
            break;
        }
        case 144: {  // 液体●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            // 波形数, 歪みの強さ and 大きさ, the HSB colour and 反転 (C1) go to SlimeSurface.
            e.SlimeSurface(S[1], S[2], S[3], HueCode(S[4], S[5], S[6]), C1, 0);
            // 不透明度 (S[7]) goes to RecipeReliefMaterial, as this row has no blend combo.
            RecipeReliefMaterial(15, 4, 50, 7, S[7], 0, 0);
            break;
        }
        case 145: {  // 洪水●
            SeedBase(e) = S[2] * 113;
            ColumnsFirst(e) = 1;
            NeedAuxImage1(e) = 1;
            // Everything up to the last stage uses fixed values, so only 乱数値 (S[2]) changes it
            // through the seed.
            e.RandomPaletteFill(0, 4, 100, 0, 360, 100, 100, 0, 100, 0);
            e.TentBlur(16, Bits(0x80000000), 0);
            e.TentBlur(4, Bits(0x80000000), 0);
            e.ComposeLine(180, 100, 0);
            e.PerspectiveStage(100, 100, 100, 800, 0, -100, 0, 0, 1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.TentBlur(32, Bits(0x80000000), 0);
            e.ComposeLine(180, 100, 0);
            // ゆれの強さ (S[1]) and 反転 (C1) reach only this final stage.
            e.WaterReflectionStage(S[1], C1);
            break;
        }
        case 146: {  // 水面
            SeedBase(e) = S[6] * 113;
            // The haze is fixed at 32, 0 and 0, and the sliders act only from the tint on.
            RecipeFlameHaze(32, 0, 0);
            e.LoadLine();
            e.ComposeLine(37, -200, 0);
            e.ComposeLine(38, 25, 0);
            e.ComposeLine(45, 32, 224);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[2], S[3], S[4]);
            e.ApplyColourAdjust(0);
            // 歪みの強さ (S[1]) and 不透明度 (S[5]) go to the relief material.
            RecipeReliefMaterial(15, 16, S[1], 1, S[5], 0, 1);
            break;
        }
        case 147: {  // 雨のさざ波
            SeedBase(e) = S[4] * 113;
            NeedAuxImage1(e) = 1;
            e.TileWarp(1, 0, 64, 10, 0);
            e.WideBoxFilter(16, -75, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbContrast] = -25;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // 大きさ and 比率 pass unchanged. 適用量 (S[3]) is halved, so 100 gives 50 and 1 gives 0.
            e.RippleRingsStage(S[1], S[2], S[3] >> 1);
            break;
        }
        case 148: {  // 水滴
            SeedBase(e) = S[6] * 113;
            NeedAuxImage1(e) = 1;
            // 大きさ (S[1]) sets both the palette fill and the tent blur that follows.
            e.RandomPaletteFill(0, S[1], 100, 0, 360, 0, 0, 0, 100, 0);
            e.TentBlur(S[1], 0, 0);
            // The threshold is 256 minus 密集度 (1..255), giving 255 down to 1. The default 80 gives
            // 176, so a higher 密集度 lowers the threshold.
            e.pendingAdjust[AdjustWord::RgbThreshold] = 256 - S[2];
            e.ApplyColourAdjust(0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 6;
            e.AttachWindowTransform();
            // 角度 (S[3], 0..360, default 255) is the relief direction argument.
            e.DirectionalRelief(1, 1, 30, S[3], 1275);
            e.SetEdgeAndStyle(6, 2, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // 歪みの強さ (S[4]) and 不透明度 (S[5]) reach the relief material.
            RecipeReliefMaterial(15, 2, S[4], 21, S[5], 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            e.EdgeOperator(0, 3, 100);
            e.ComposeLine(135, 100, 0);
            e.ComposeLine(48, 0, 127);
            e.ComposeLine(46, 128, 255);
            e.ComposeLine(0x1000000f, 100, 0);
            break;
        }
        case 149: {  // 水滴(雨)
            ColumnsFirst(e) = 1;
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[3] * 113;
            e.LoadLine();
            e.ComposeLine(92, 5, 0);
            e.TentBlur(4, Bits(0x80000000), 0);
            e.ComposeLine(153, 1, 0);
            e.TentBlur(2, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            // 背景のぼかし (S[2], 0..64) sets two tent blurs, a quarter of it and then all of it. 64
            // gives 16 and 64, and values under 4 give 0 for the first.
            e.TentBlur(S[2] >> 2, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(S[2], 0, 0);
            e.ComposeLine(0x30000047, 100, 0);
            e.ComposeLine(180, 100, 0);
            // 大きさ (S[1], 30..50) reaches only this final lens stage.
            e.RaindropLensStage(S[1]);
            break;
        }
        // Indexes outside 100–149 leave the engine untouched.
        default:
            break;
    }
}
