// Light bullets and beams, meteors, ice, glow, Bokeh, thunder, sparks, plasma, magic dust and particles.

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

// One row per effect, 60 to 99 in order. A row's Nth Slider is read as S[N] in Electric, its first
// Check as C1 and its second as C2, and its combos as K1, K2 in order. Inserting or moving a
// control here shifts every index that the matching case uses. Most hue sliders start at -1, and
// several cases treat a negative hue as a separate branch.
constexpr CatalogueRow kRows[] = {
    // 60 "光弾●"
    {{Slider("太さ", 1, 5, 3, 1), Slider("比率", 0, 100, 50, 10), Slider("角度", -360, 360, 0, 15),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("雲模様", 1), Check("ﾊﾟｰﾃｨｸﾙ", 0), Combo(BlendModeList, 16)}},
    // 61 "光弾(放射状)"
    {{Slider("大きさ", 5, 30, 15, 5), Slider("間隔", 16, 64, 24, 4), Slider("色相", -1, 360, -1, 30),
      Slider("歪みの強さ", 1, 8, 4, 1), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 16)}},
    // 62 "光線●"
    {{Slider("太さ", 5, 50, 20, 5), Slider("比率", 0, 100, 50, 10), Slider("角度", -360, 360, 0, 15),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("雲模様", 0), Check("ﾊﾟｰﾃｨｸﾙ", 0), Combo(BlendModeList, 16)}},
    // 63 "光線(ﾘﾝｸﾞ)●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("長さ", 100, 2000, 200, 10), Slider("角度", -180, 180, 0, 15),
      Slider("ﾗｲﾝ数", 0, 20, 10, 1), Slider("色相", -1, 360, 270, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 8, 10),
      Check("雲模様", 0), Combo(BlendModeList, 16)}},
    // 64 "光線(ﾊﾞｰｽﾄ)●"
    {{Slider("大きさ", 0, 200, 50, 10), Slider("ﾗｲﾝ数", 10, 100, 50, 10), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 60, 5), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 80, 10),
      Combo(BlendModeList, 16)}},
    // 65 "流星(指定方向)●"
    {{Slider("大きさ", 5, 100, 15, 5), Slider("長さ", 100, 4000, 2000, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 0, 5), Slider("ﾗｲﾝ数", 1, 20, 10, 1), Slider("密集度", 0, 100, 0, 10),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 93, 10), Combo(BlendModeList, 16)}},
    // 66 "流星(放射状)●"
    {{Slider("大きさ", 5, 30, 15, 1), Slider("長さ", 100, 2000, 1000, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 0, 5), Slider("ﾗｲﾝ数", 10, 20, 20, 1), Slider("密集度", 0, 100, 30, 10),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 16)}},
    // 67 "氷(ﾌﾞﾛｯｸ)●"
    {{Slider("大きさ", 10, 200, 80, 10), Slider("長さ", 100, 1000, 700, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 60, 5), Slider("ﾗｲﾝ数", 10, 20, 20, 1), Slider("密集度", 80, 90, 85, 1),
      Slider("ゆれの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 80, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("扇型", 0), Combo(BlendModeList, 6)}},
    // 68 "氷(指定方向)●"
    {{Slider("大きさ", 10, 200, 80, 10), Slider("長さ", 100, 1000, 200, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 0, 5), Slider("ﾗｲﾝ数", 1, 20, 20, 1), Slider("密集度", 0, 100, 0, 10),
      Slider("ゆれの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 80, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("水平に並べる", 0), Check("垂直に並べる", 0), Combo(BlendModeList, 6)}},
    // 69 "氷(放射状)●"
    {{Slider("大きさ", 10, 200, 80, 10), Slider("長さ", 100, 1000, 200, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 30, 5), Slider("ﾗｲﾝ数", 10, 20, 20, 1), Slider("密集度", 0, 100, 70, 10),
      Slider("ゆれの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 80, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 6)}},
    // 70 "発光●"
    {{Slider("半径", 1, 32, 8, 4), Slider("不透明度", 0, 100, 100, 10), Slider("適用範囲", 0, 255, 30, 15),
      Slider("色相", -1, 360, -1, 30), Slider("背景の明るさ", 0, 100, 100, 10), Combo(BlendModeList, 12)}},
    // 71 "ｸﾛｽﾌｨﾙﾀｰ"
    {{Slider("適用ﾚﾍﾞﾙ", 0, 255, 255, 15), Slider("適用範囲", 0, 255, 60, 15), Slider("太さ", 1, 8, 4, 1),
      Slider("大きさ", 10, 100, 100, 10), Slider("ばらつき", 0, 100, 100, 10), Slider("間隔", 1, 64, 64, 8),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("拡散範囲", 0, 32, 8, 4),
      Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 12), Combo(NeighbourShapeList, 0)}},
    // 72 "Bokeh"
    {{Slider("大きさ", 10, 100, 50, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 80, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Check("ﾌｪｰﾄﾞｱｳﾄ", 0), Combo(BlendModeList, 16), Combo(ShapeList, 0)}},
    // 73 "稲妻●"
    {{Slider("配置数", 1, 30, 1, 1), Slider("長さ", 10, 200, 100, 10), Slider("密集度", 0, 100, 0, 10),
      Slider("太さ", 0, 4, 1, 1), Slider("不透明度", 0, 100, 100, 10), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 7, 10),
      Combo(BlendModeList, 16)}},
    // 74 "ｻﾝﾀﾞｰ(全体)●"
    {{Slider("密度", 1, 5, 3, 1), Slider("範囲", 10, 100, 100, 10), Slider("ゆれの強さ", 0, 100, 10, 10),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 75 "ｻﾝﾀﾞｰ(ﾘﾝｸﾞ)●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("乗数", 10, 400, 200, 10, kTwoDecimals), Slider("分割数", 1, 8, 1, 1),
      Slider("比率", 10, 100, 50, 10), Slider("角度", -180, 180, 0, 15), Slider("ゆれの強さ", 0, 100, 30, 10),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 76 "ｻﾝﾀﾞｰ(ﾎﾞﾙﾄ)●"
    {{Slider("大きさ", 0, 200, 50, 10), Slider("長さ", 10, 800, 400, 10), Slider("ﾗｲﾝ数", 10, 360, 60, 10),
      Slider("分割数", 10, 100, 20, 10), Slider("角度", -180, 180, 0, 15), Slider("偏角", 0, 360, 30, 15),
      Slider("色相", -1, 360, 90, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 77 "ｻﾝﾀﾞｰ(ｳｪｰﾌﾞ)●"
    {{Slider("大きさ", 0, 200, 50, 10), Slider("太さ", 10, 200, 20, 10), Slider("分割数", 10, 200, 50, 10),
      Slider("歪みの強さ", 0, 200, 20, 10), Slider("角度", -180, 180, 0, 15), Slider("色相", 0, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("全方向", 0), Combo(BlendModeList, 16)}},
    // 78 "ｻﾝﾀﾞｰ(ｽﾄｰﾑ)●"
    {{Slider("処理回数", 1, 10, 4, 1), Slider("ﾗｲﾝ数", 4, 16, 8, 1), Slider("分割数", 4, 32, 16, 1),
      Slider("幅", 0, 100, 40, 10), Slider("密集度", 0, 100, 0, 10), Slider("色相", -1, 360, 270, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16), Check("垂直処理", 1)}},
    // 79 "ｻﾝﾀﾞｰ(線形)●"
    {{Slider("幅", 5, 50, 30, 5), Slider("長さ", 10, 800, 200, 10), Slider("ﾗｲﾝ数", 10, 360, 20, 10),
      Slider("分割数", 10, 100, 10, 10), Slider("角度", -180, 180, 0, 15), Slider("偏角", 0, 360, 0, 15),
      Slider("色相", -1, 360, 150, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 80 "ｻﾝﾀﾞｰ(放射状)●"
    {{Slider("大きさ", 0, 200, 50, 10), Slider("長さ", 10, 800, 800, 10), Slider("ﾗｲﾝ数", 10, 360, 180, 10),
      Slider("分割数", 10, 100, 20, 10), Slider("角度", -180, 180, 0, 15), Slider("偏角", 0, 360, 360, 15),
      Slider("色相", -1, 360, 60, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 81 "ｻﾝﾀﾞｰ(Vortex)●"
    {{Slider("ねじれの強さ", 0, 100, 50, 10), Slider("長さ", 10, 800, 400, 10), Slider("ﾗｲﾝ数", 3, 18, 7, 1),
      Slider("分割数", 10, 100, 10, 10), Slider("角度", -180, 180, 0, 15), Slider("偏角", 0, 360, 360, 15),
      Slider("色相", -1, 360, 270, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("反転", 0),
      Combo(BlendModeList, 16)}},
    // 82 "ｽﾊﾟｰｸ●"
    {{Slider("大きさ", 10, 200, 70, 10), Slider("長さ", 10, 100, 50, 10), Slider("ﾗｲﾝ数", 30, 360, 180, 30),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Check("曲線", 0),
      Combo(BlendModeList, 16)}},
    // 83 "ｽﾊﾟｰｸ(ﾚﾍﾞﾙ指定)"
    {{Slider("適用範囲", 0, 255, 255, 15), Slider("大きさ", 100, 200, 150, 10), Slider("ばらつき", 10, 50, 30, 10),
      Slider("間隔", 16, 32, 16, 4), Slider("照度", 0, 100, 100, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 84 "ｽﾊﾟｰｸ(爆発)●"
    {{Slider("大きさ", 10, 100, 50, 10), Slider("長さ", 0, 100, 100, 10), Slider("ﾗｲﾝ数", 30, 360, 180, 30),
      Slider("位相", 0, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 20, 10), Combo(BlendModeList, 16)}},
    // 85 "ｽﾊﾟｰｸ(球体)●"
    {{Slider("大きさ", 10, 100, 30, 10), Slider("範囲", 10, 200, 80, 10), Slider("比率", 10, 100, 100, 10),
      Slider("角度", -180, 180, 0, 15), Slider("ﾗｲﾝ数", 2, 8, 8, 1), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Check("連結線", 1), Combo(BlendModeList, 16)}},
    // 86 "ｽﾊﾟｰｸ(指定方向)●"
    {{Slider("大きさ", 5, 30, 15, 1), Slider("長さ", 100, 2000, 600, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 0, 5), Slider("ﾗｲﾝ数", 1, 20, 20, 1), Slider("密集度", 0, 100, 0, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 43, 10), Combo(BlendModeList, 16)}},
    // 87 "ｽﾊﾟｰｸ(放射状)●"
    {{Slider("大きさ", 5, 30, 20, 1), Slider("長さ", 100, 2000, 400, 100), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 0, 5), Slider("ﾗｲﾝ数", 1, 20, 20, 1), Slider("密集度", 0, 100, 60, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 16)}},
    // 88 "ｽﾊﾟｰｸ(渦)●"
    {{Slider("分割数", 8, 360, 64, 8), Slider("範囲", 10, 100, 40, 10), Slider("ねじれの強さ", 0, 100, 50, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("虹色", 0, 100, 50, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 70, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 60, 10), Combo(BlendModeList, 16)}},
    // 89 "ｽﾊﾟｰｸ(線形)●"
    {{Slider("大きさ", 0, 200, 50, 10), Slider("長さ", 10, 800, 400, 10), Slider("ﾗｲﾝ数", 10, 360, 20, 10),
      Slider("分割数", 10, 100, 20, 10), Slider("角度", -180, 180, 0, 15), Slider("偏角", 0, 360, 15, 15),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1),
      Combo(BlendModeList, 16)}},
    // 90 "ｽﾊﾟｰｸ(ﾊﾟﾀｰﾝ)●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("倍率", 2, 20, 5, 1), Slider("発生頻度", 0, 100, 50, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 70, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16),
      Combo("点;水平線;垂直線;斜線／;斜線＼;円●;四角●;菱形●;十字●", 5)}},
    // 91 "ｽﾊﾟｰｸ(魔法陣)●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Combo(BlendModeList, 16), Combo(MagicCircleBaseList, 0)}},
    // 92 "放電●"
    {{Slider("密度", 1, 5, 3, 1), Slider("大きさ", 10, 200, 100, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("色相", -1, 360, 150, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 93 "ﾌﾟﾗｽﾞﾏ●"
    {{Slider("密度", 3, 7, 7, 1), Slider("大きさ", 10, 200, 100, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Combo(BlendModeList, 16)}},
    // 94 "ｴﾚｸﾄﾘｯｸｼｮｯｸ●"
    {{Slider("ﾗｲﾝ数", 1, 30, 30, 5), Slider("大きさ", 10, 100, 100, 10), Slider("長さ", 10, 100, 50, 10),
      Slider("角度", -180, 180, 0, 15), Slider("滑らかさ", 1, 3, 2, 1), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 60, 10), Check("虹色", 1), Check("ﾊﾟｰﾃｨｸﾙ", 0), Combo(BlendModeList, 16)}},
    // 95 "ﾏｼﾞｯｸﾀﾞｽﾄ●"
    {{Slider("範囲", 10, 200, 100, 10), Slider("粒子の大きさ", 3, 7, 5, 1), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Check("ｸﾛｽﾌｨﾙﾀｰ", 1), Combo(BlendModeList, 12),
      Combo(ShapeList, 5)}},
    // 96 "ﾊﾟｰﾃｨｸﾙ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("ばらつき", 10, 50, 30, 10), Slider("間隔", 4, 24, 8, 4),
      Slider("適用ﾚﾍﾞﾙ", 0, 255, 128, 15), Slider("適用範囲", 0, 255, 128, 15), Slider("太さ", 0, 4, 0, 1),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("曲線", 0), Combo(BlendModeList, 16),
      Combo(ScatterLayoutList, 0)}},
    // 97 "ﾊﾟｰﾃｨｸﾙ(爆発)●"
    {{Slider("大きさ", 10, 100, 50, 10), Slider("長さ", 0, 200, 100, 10), Slider("ﾗｲﾝ数", 30, 360, 180, 30),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 10000, 5000, 100), Check("虹色", 1),
      Combo(BlendModeList, 16)}},
    // 98 "ﾊﾟｰﾃｨｸﾙ(ﾘﾝｸﾞ)●"
    {{Slider("大きさ", 10, 400, 400, 10), Slider("分割数", 1, 32, 16, 4), Slider("比率", 10, 100, 100, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Combo(BlendModeList, 16)}},
    // 99 "ﾊﾟｰﾃｨｸﾙ(渦)●"
    {{Slider("分割数", 8, 360, 64, 8), Slider("範囲", 10, 100, 40, 10), Slider("ねじれの強さ", 0, 100, 50, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 60, 10),
      Check("虹色", 1), Combo(BlendModeList, 16)}},
};

// A fresh EffectCall is built for every run, so S, C and K hold only this call's params.
void RunEffectElectric(int32_t index, const FilterParams& p) { EffectCall(p).Electric(index); }

}  // namespace

// The index handed on to Electric is the one in the whole category, not the row offset, so the
// switch cases run from 60 to 99.
constinit const CatalogueRange kEffectElectricRange{60, kRows, RunEffectElectric};

// Each case appends engine stages to e in the order written. Almost every case ends with
// FilterBlendWithOriginal, taking the blend mode from K1 and the amount from that row's opacity
// slider. Wherever pendingAdjust is assigned, the assignment comes before the ApplyColourAdjust
// that follows it.
void EffectCall::Electric(int32_t index) {
    switch (index) {
        case 60: {  // 光弾●
            // Set before any stage is added. The same step opens most of the cases below.
            NeedAuxImage1(e) = 1;
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            // Saturation of -100 is staged here, so the noise is greyed before the beams are laid
            // on it.
            e.pendingAdjust[AdjustWord::SaturationLate] = -100;
            e.ApplyColourAdjust(0);
            // Thickness, ratio and angle come from S[1] to S[3]. The last argument is -2 here and
            // -1 in case 62, which otherwise starts the same way.
            e.RadialBeams(1, S[1], S[2], S[3], -2);
            // C1 is the cloud-pattern check, which defaults to on in this row. It adds one extra
            // compose.
            if (C1 != 0) {
                e.ComposeLine(0x20000012, 100, 0);
            }
            // C2, the particle check, is passed to the soft glow.
            RecipeSoftGlow(C2, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // Three blur-and-compose passes follow at radii 4, 8 and 16, each composed with mode
            // 12 at 100.
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // S[7] is the opacity slider.
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 61: {  // 光弾(放射状)
            NeedAuxImage1(e) = 1;
            // The seed is the random slider times 113, so 0 gives 0, 50 gives 5650 and 100 gives
            // 11300. Most cases below seed this way from their own random slider.
            SeedBase(e) = S[6] * 113;
            // S[1] is the size and S[2] the spacing. The other arguments are fixed.
            e.AccumulateGlow(9, 0xff0080, 1, S[1], 100, S[2]);
            e.ColourizeGlow(100, S[3], 100, 0);
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
            // Hue -1 composes at 100, and any other hue at 25.
            e.ComposeLine(18, S[3] < 0 ? 100 : 25, 0);
            e.ComposeLine(180, 100, 0);
            // S[4], the distortion strength from 1 to 8, drives the zoom stage.
            e.IteratedZoomStage(150, 50, S[4], 1);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // S[5] is the opacity here, because this row has no saturation or brightness sliders.
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 62: {  // 光線●
            NeedAuxImage1(e) = 1;
            // Up to the tint, this follows case 60 step for step.
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = -100;
            e.ApplyColourAdjust(0);
            e.RadialBeams(1, S[1], S[2], S[3], -1);
            if (C1 != 0) {
                e.ComposeLine(0x20000012, 100, 0);
            }
            RecipeSoftGlow(C2, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            // The S-curve is 100 here, half of case 60's, and no widening blur passes follow.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 63: {  // 光線(ﾘﾝｸﾞ)●
            // S[9] is the random slider, set before any stage.
            SeedBase(e) = S[9] * 113;
            NeedAuxImage1(e) = 1;
            // Size, length, angle and line count come from S[1] to S[4]. A line count of 0 is
            // allowed by the row.
            e.StackedRingArcs(S[1], S[2], S[3], S[4], 1, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // With the cloud check on, four more stages add a haze. The same C1 is passed again to
            // RecipeCloudOverlay below.
            if (C1 != 0) {
                e.ComposeLine(179, 100, 0);
                RecipeFlameHaze(16, 8, 0);
                e.ComposeLine(45, 64, 255);
                e.ComposeLine(0x2000012, 100, 0);
            }
            // Unlike case 60, no curve word is set before this ApplyColourAdjust.
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            // The overlay gets the saturation slider S[6].
            RecipeCloudOverlay(C1, S[6]);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 64: {  // 光線(ﾊﾞｰｽﾄ)●
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[9] * 113;
            // Line count, angle and deflection come from S[2] to S[4].
            e.RadialBurstCurves(S[2], S[3], S[4]);
            // A size of 0 skips the burst rays. Otherwise the ray amount is doubled, so 50 gives
            // 100.
            if (S[1] > 0) {
                e.BurstRays(S[1] * 2, 100, -1, 0, 25);
                e.ComposeLine(17, 100, 0);
            }
            // Four passes at radii 1, 2, 4 and 8 are each composed at 66 with the same flag word.
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 66, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 65: {  // 流星(指定方向)●
            // Cases 65 and 66 differ only in the last StreakShapes argument.
            SeedBase(e) = S[11] * 113;
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = -100;
            e.ApplyColourAdjust(0);
            // Size, length, angle, deflection, line count and density come from S[1] to S[6], with
            // flag 0 for the set direction.
            e.StreakShapes(S[1], S[2], S[3], S[4], S[5], S[6], 0);
            e.ComposeLine(0x20000012, 100, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 66: {  // 流星(放射状)●
            SeedBase(e) = S[11] * 113;
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = -100;
            e.ApplyColourAdjust(0);
            // Bits(0x80000000) takes the place of case 65's 0.
            e.StreakShapes(S[1], S[2], S[3], S[4], S[5], S[6], Bits(0x80000000));
            e.ComposeLine(0x20000012, 100, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 67: {  // 氷(ﾌﾞﾛｯｸ)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[12] * 113;
            // The fan check halves length and deflection: 700 becomes 350 and 60 becomes 30.
            // TruncToInt32 drops fractions, so 45 becomes 22.
            const double d = C1 ? 0.5 : 1.0;
            // The size is shifted down by two bits, so the default 80 becomes 20 and the minimum
            // 10 becomes 2. The flag word also depends on the fan check.
            e.StreakShapes(S[1] >> 2, TruncToInt32(S[2] * d), S[3], TruncToInt32(S[4] * d), S[5], S[6],
                           C1 ? 0x40000001 : Bits(0x80000001));
            SetTintColourHsb(S[8], S[9], S[10]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // Two identical blurred composes are stacked.
            RecipeBlurredCompose(16, 100, 0);
            RecipeBlurredCompose(16, 100, 0);
            e.ValueNoise(5, 0, 0);
            e.ComposeLine(165, 100, 0);
            // The zoom amount is the sway slider halved. Values 0 and 1 would give 0, so those
            // skip the extra stages; 10 gives 5.
            if (S[7] >= 2) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[7] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // S[11] is the opacity, and S[12] seeded the run.
            FilterBlendWithOriginal(K1, S[11], 0x40000000);
            break;
        }
        case 68: {  // 氷(指定方向)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[12] * 113;
            // Horizontal (C1) adds 0x10000000 and vertical (C2) adds 0x20000000, both ORed with 2.
            // With both on, the word is 0x30000002; with neither, it is 2.
            e.StreakShapes(S[1] >> 2, S[2], S[3], S[4], S[5], S[6], (C2 ? 0x20000000 : 0) | (C1 ? 0x10000000 : 0) | 2);
            SetTintColourHsb(S[8], S[9], S[10]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeBlurredCompose(16, 100, 0);
            e.ValueNoise(5, 0, 0);
            e.ComposeLine(165, 100, 0);
            // The sway check is the same as in case 67, but the blur here runs along the angle
            // slider S[3] instead of zooming.
            if (S[7] >= 2) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.DirectionalBlur(1, S[7] >> 1, 100, S[3], -1, 1, 1);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[11], 0x40000000);
            break;
        }
        case 69: {  // 氷(放射状)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[12] * 113;
            // Bits(0x80000002) is the only flag word here; this row has no check boxes.
            e.StreakShapes(S[1] >> 2, S[2], S[3], S[4], S[5], S[6], Bits(0x80000002));
            SetTintColourHsb(S[8], S[9], S[10]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeBlurredCompose(16, 100, 0);
            e.ValueNoise(5, 0, 0);
            e.ComposeLine(165, 100, 0);
            // For the non-negative sway slider this is the same test as S[7] >= 2 in cases 67 and
            // 68.
            if ((S[7] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[7] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[11], 0x40000000);
            break;
        }
        case 70: {  // 発光●
            // Rows 0 to 4 are all five sliders. They are greyed until a centre point is clicked.
            EnableRow(0, CP);
            EnableRow(1, CP);
            EnableRow(2, CP);
            EnableRow(3, CP);
            EnableRow(4, CP);
            if (CP) {
                // Hue -1 gives 0xffffff. Any other hue is turned into a colour by DecodeColourSpec
                // from HueCode at saturation 100 and brightness 50.
                const int32_t c = S[4] < 0 ? 0xffffff : static_cast<int32_t>(DecodeColourSpec(HueCode(S[4], 100, 50)));
                // The radius S[1] and the range S[3] both feed this first blur.
                e.WideBoxFilter(S[1], -100, 16, S[3], c);
                e.ComposeLine(17, 100, 0);
                // The middle pass uses twice the radius, so 8 becomes 16.
                e.WideBoxFilter(S[1] * 2, -100, 0, 0, 0);
                e.ComposeLine(17, 100, 0);
                e.WideBoxFilter(S[1], -100, 0, 0, 0);
                e.ComposeLine(182, 100, 0);
                // The background slider is offset by -100, so 100 gives 0 and 0 gives -100.
                e.ComposeLine(0x60000026, S[5] - 100, 0);
                // Instead of FilterBlendWithOriginal, the final compose is built here: the blend
                // index plus 1 is ORed with a flag word, and the opacity S[2] is the amount.
                e.ComposeLine((K1 + 1) | 0x24000000, S[2], 0);
            } else {
                // Without a centre point, only an empty stage is added.
                e.AddEmptyStage();
            }
            break;
        }
        case 71: {  // ｸﾛｽﾌｨﾙﾀｰ
            SeedBase(e) = S[10] * 113;
            // K2 is the neighbour-shape combo. PackHalves joins the range S[2] and the level S[1]
            // into one word. Thickness, size, variance and spacing follow as S[3] to S[6].
            e.AccumulateGlow(K2, PackHalves(S[2], S[1]), S[3], S[4], S[5], S[6]);
            // Hue -1 is passed as -2 only when K2 is below 3. Otherwise the hue slider goes
            // through as it stands.
            e.ColourizeGlow(S[4], K2 < 3 && S[7] < 0 ? -2 : S[7], S[8], 0);
            // An extra radius-1 blur is added for the same K2 values.
            if (K2 < 3) {
                e.WideBoxFilter(1, -100, 0, 0, 0);
            }
            // A spread of 0 skips both passes. The default 8 gives radii 8 and 16.
            if (S[9] != 0) {
                e.WideBoxFilter(S[9], -100, 0, 0, 0);
                e.ComposeLine(12, 100, 0);
                e.WideBoxFilter(S[9] * 2, -100, 0, 0, 0);
                e.ComposeLine(12, 100, 0);
            }
            // The amount is fixed at 100, because this row has no opacity slider.
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 72: {  // Bokeh
            // Rows 2 and 3 are saturation and brightness. They are greyed when the hue is -1.
            EnableRow(2, S[2] >= 0);
            EnableRow(3, S[2] >= 0);
            SeedBase(e) = S[6] * 113;
            // The flag word combines K2 (the shape), 0x20000, 0x8000000 when fade-out is checked,
            // and 0x4100000 for hue -1. Sizes run from S[1] to S[1] times 1.25, truncated: 50
            // gives 62 and 10 gives 12.
            e.ScatterShapes(K2 | 0x20000 | (C1 ? 0x8000000 : 0) | (S[2] < 0 ? 0x4100000 : 0), 0xff0080, S[1],
                            TruncToInt32(S[1] * 1.25), HueCode(S[2], S[3], S[4]), 100, 0, 99999999);
            RecipeBlurredCompose(16, 50, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 73: {  // 稲妻●
            SeedBase(e) = S[9] * 113;
            // Count, length and density come from S[1] to S[3].
            e.StoneNoise(1, S[1], S[2], 0, S[3]);
            // A thickness of 0 skips the maximum filter. Otherwise the radius is one less, so 1
            // gives 0 and 4 gives 3.
            if (S[4] > 0) {
                e.MaximumFilter(S[4] - 1, 100);
            }
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // The tint word is written straight from HueCode here, rather than through
            // SetTintColourHsb.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            // S[5] is the opacity here, because it comes before the hue sliders in this row.
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 74: {  // ｻﾝﾀﾞｰ(全体)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            // Density is S[1] and range is S[2].
            e.StoneNoise(2, S[1], S[2], 1, 0);
            e.AccumulateGlow(11, 0xfe00ff, 1, 50, 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            e.TentBlur(32, 0, 0);
            e.ComposeLine(47, 0, 128);
            e.ComposeLine(179, 100, 0);
            RecipeLightningNetwork(60);
            // Blur radii 2, 4 and 8 are each composed with mode 12.
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(0x200000f, 100, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The sway is shifted down by two bits: 10 gives 2, 100 gives 25, and anything below 4
            // gives 0.
            e.ZoomBlur(S[3] >> 2, 0, 1, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 75: {  // ｻﾝﾀﾞｰ(ﾘﾝｸﾞ)●
            // This case and case 75 are the only ones here that request both aux images.
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = S[11] * 113;
            // The ring size is size times divisions, so 100 × 1 = 100 and 100 × 8 = 800. The
            // multiplier row is flagged kTwoDecimals, so its shown value Sd[2] is scaled rather
            // than S[2]. The angle is offset by 90, so 0 becomes 90.
            e.ConcentricRings(S[1] * S[3], SliderScaled(Sd[2], 100), S[3], S[4], S[5] + 90);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(181, 100, 0);
            // A full-size run blurs at 32, and any other run at 8.
            e.TentBlur(FullSizeRun(e) ? 32 : 8, 0, 0);
            e.ComposeLine(48, 0, 128);
            e.ComposeLine(179, 100, 0);
            RecipeLightningNetwork(30);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 80, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 80, 0);
            e.ComposeLine(0x200000f, 100, 0);
            e.ComposeLine(0x28000011, 50, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // Half the sway: 30 gives 15.
            e.ZoomBlur(S[6] >> 1, 0, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 76: {  // ｻﾝﾀﾞｰ(ﾎﾞﾙﾄ)●
            SeedBase(e) = S[11] * 113;
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // Length, line count and divisions come from S[2] to S[4], with a fixed 10 in the
            // fifth place, then angle S[5] and deflection S[6].
            e.RadialJaggedLines(S[2], 1, S[3], S[4], 10, S[5], S[6], 0, 0);
            e.TentBlur(3, 0, 0);
            e.WideBoxFilter(6, -100, 0, 0, 0);
            // Compose mode 13 is used in full-size runs and 12 otherwise; cases 79, 80, 81, 89 and
            // 94 make the same choice.
            e.ComposeLine(FullSizeRun(e) ? 13 : 12, 100, 0);
            // A size of 0 skips the burst rays.
            if (S[1] > 0) {
                e.BurstRays(S[1] * 2, 100, -1, 0, 25);
                e.ComposeLine(17, 100, 0);
            }
            e.ComposeLine(37, 100, 100);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(2, -1, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 77: {  // ｻﾝﾀﾞｰ(ｳｪｰﾌﾞ)●
            NeedAuxImage1(e) = 1;
            // This seed is the random slider itself, not multiplied by 113 as in the other cases.
            SeedBase(e) = S[10];
            RecipeLightningNetwork(30);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 80, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 80, 0);
            e.ComposeLine(180, 100, 0);
            // Thickness, divisions, distortion and angle come from S[2] to S[5]. The
            // all-directions check picks 9 instead of 1. The last argument is 75 here and 25 in
            // the second pass.
            e.RadialWavePattern(S[2], S[3], S[4], S[5], C1 ? 9 : 1, 75);
            e.ComposeLine(0x1002000f, 100, 0);
            e.ComposeLine(36, 200, 0);
            e.ComposeLine(35, -200, 0);
            e.ComposeLine(0x4000011, 75, 0);
            // Adding 35970 (36000 - 30) keeps the left side positive before %, so hue 0 gives 330
            // and hue 360 also gives 330. The two passes that follow use +36030 and +36000, giving
            // 30 and 0 for hue 0, which sets the three tints 30 degrees apart.
            SetTintColourHsb((S[6] + 35970) % 360, S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.RadialWavePattern(S[2], S[3], S[4], S[5], C1 ? 9 : 1, 25);
            e.ComposeLine(0x1002000f, 100, 0);
            e.ComposeLine(36, 200, 0);
            e.ComposeLine(35, -200, 0);
            e.ComposeLine(0x4000011, 75, 0);
            SetTintColourHsb((S[6] + 36030) % 360, S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(12, 100, 0);
            // The ray amount is thickness × size × 4 / 100, so 20 × 50 × 4 / 100 = 40. Size 0
            // gives 0, and unlike cases 64, 76, 80 and 89 there is no guard here.
            e.BurstRays(S[2] * S[1] * 4 / 100, 100, -1, 0, 25);
            e.ComposeLine(37, 200, 200);
            SetTintColourHsb((S[6] + 36000) % 360, S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(12, 100, 0);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(5, 0, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // S[9] is the opacity in this row.
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 78: {  // ｻﾝﾀﾞｰ(ｽﾄｰﾑ)●
            // C1 is the vertical check, which defaults to on. It is set before any stage, and
            // later it also picks the blur angle.
            if (C1 != 0) {
                ColumnsFirst(e) = 1;
            }
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[10] * 113;
            // Repeat count, line count, divisions, width and density come from S[1] to S[5].
            e.SpanningJaggedLines(S[1], S[2], S[3], S[4], S[5]);
            e.MaximumFilter(1, 100);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // Two curve words are staged together with the tint for one ApplyColourAdjust.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = 100;
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            SetTintColourHsb(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The blur runs at angle 0 when vertical and at 90 otherwise.
            e.DirectionalBlur(1, 2, 100, C1 ? 0 : 90, -1, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 79: {  // ｻﾝﾀﾞｰ(線形)●
            SeedBase(e) = S[11] * 113;
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // Width S[1] takes the fixed 10 that cases 76, 80 and 89 pass. The last argument is 1,
            // and there are no burst rays.
            e.RadialJaggedLines(S[2], 1, S[3], S[4], S[1], S[5], S[6], 0, 1);
            e.TentBlur(3, 0, 0);
            e.WideBoxFilter(6, -100, 0, 0, 0);
            e.ComposeLine(FullSizeRun(e) ? 13 : 12, 100, 0);
            e.ComposeLine(37, 100, 100);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(2, -1, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 80: {  // ｻﾝﾀﾞｰ(放射状)●
            SeedBase(e) = S[11] * 113;
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // The same stages as case 76, in the same order; only the slider defaults differ.
            e.RadialJaggedLines(S[2], 1, S[3], S[4], 10, S[5], S[6], 0, 0);
            e.TentBlur(3, 0, 0);
            e.WideBoxFilter(6, -100, 0, 0, 0);
            e.ComposeLine(FullSizeRun(e) ? 13 : 12, 100, 0);
            if (S[1] > 0) {
                e.BurstRays(S[1] * 2, 100, -1, 0, 25);
                e.ComposeLine(17, 100, 0);
            }
            e.ComposeLine(37, 100, 100);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(2, -1, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 81: {  // ｻﾝﾀﾞｰ(Vortex)●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[11] * 113;
            // The second argument is 20 instead of 1. Reverse negates the twist, so 50 becomes
            // -50.
            e.RadialJaggedLines(S[2], 20, S[3], S[4], 10, S[5], S[6], C1 ? -S[1] : S[1], 0);
            e.TentBlur(3, 0, 0);
            e.WideBoxFilter(6, -100, 0, 0, 0);
            e.ComposeLine(FullSizeRun(e) ? 13 : 12, 100, 0);
            e.ComposeLine(37, 100, 100);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(2, -1, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 82: {  // ｽﾊﾟｰｸ●
            SeedBase(e) = S[8] * 113;
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // Size, length and line count come from S[1] to S[3]. C2 is the curve check.
            e.RadialZigzags(S[1], S[2], S[3], C2);
            e.MaximumFilter(1, 100);
            // The blur radius is 4 in full-size runs and 1 otherwise; the second pass doubles it.
            const int32_t r = FullSizeRun(e) ? 4 : 1;
            e.WideBoxFilter(r, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(2 * r, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            // Sizes below 2 use 1, which avoids division by zero. Default 70 gives 14, and the row
            // minimum 10 gives 100, which is capped at 50. Across the row's 10 to 200, d runs from
            // 5 to 100.
            const int32_t d = 1000 / (S[1] < 2 ? 1 : S[1]);
            if (d != 0) {
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(d > 50 ? 50 : d, -1, 1, 0);
            }
            // The first check here is the rainbow one. It goes to the overlay with the saturation
            // S[5].
            RecipeCloudOverlay(C1, S[5]);
            // Hue -1 adds one extra compose at 50.
            if (S[4] < 0) {
                e.ComposeLine(147, 50, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            // The last box blur comes after the spark-mode compose and before the blend.
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 83: {  // ｽﾊﾟｰｸ(ﾚﾍﾞﾙ指定)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(179, 100, 0);
            // Size, variance and spacing come from S[2] to S[4]. The level S[1] is shifted into
            // the upper half with 255 below it, so level 255 gives 0xff00ff.
            e.LineStrokeStage(Bits(0xe8000000), S[2], S[3], S[4], (S[1] << 16) + 255, 0, 0);
            e.BoxSoftenSharpen(1, -75, Bits(0x80000000), 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(179, 100, 0);
            // The second stroke puts the fixed word 0xc000ff in the slot where the first used the
            // level.
            e.LineStrokeStage(Bits(0xe8000000), S[2], S[3], S[4], 0xc000ff, 0, 0);
            e.BoxSoftenSharpen(1, -85, Bits(0x80000000), 0);
            e.ComposeLine(0x10000011, 100, 0);
            e.BoxSoftenSharpen(1, -85, Bits(0x80000000), 0);
            e.ComposeLine(0x2000000d, 100, 0);
            e.BoxSoftenSharpen(1, -85, Bits(0x80000000), 0);
            e.ComposeLine(0x2000000d, 100, 0);
            e.ComposeLine(147, 200, 0);
            e.BoxSoftenSharpen(8, -100, Bits(0x80000000), 0);
            // S[5], the illumination, sets the compose amount. S[6] is the opacity.
            e.ComposeLine(12, S[5], 0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 84: {  // ｽﾊﾟｰｸ(爆発)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            // Size, length and line count come from S[1] to S[3].
            e.GlowDiscsAndStreaks(S[1], S[2], S[3], 1, 0);
            // The maximum filter radius is 2 in full-size runs and 1 otherwise.
            e.MaximumFilter(FullSizeRun(e) ? 2 : 1, 100);
            e.BoxSoftenSharpen(1, -100, Bits(0x80000000), 0);
            e.ComposeLine(180, 100, 0);
            // The phase is offset by 90 and wrapped, so 30 gives 120 and 300 gives 30.
            e.ZoomBlur(25, (S[4] + 90) % 360, 1, 0);
            // Saturation minus 100 and brightness × 4 - 200: saturation 100 gives 0, and
            // brightness 50 gives 0 while 0 and 100 give -200 and 200.
            e.ComposeLine(147, S[5] - 100, 0);
            e.ComposeLine(148, S[6] * 4 - 200, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeSparkGlow(1);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 85: {  // ｽﾊﾟｰｸ(球体)●
            SeedBase(e) = S[10] * 113;
            // Size, range, ratio, angle and line count come from S[1] to S[5]. C2 is the
            // connecting-line check, and when it is on the lines are thickened and blurred below.
            e.OrbitDiscs(S[1], S[2], S[3], S[4], S[5], C2);
            if (C2 != 0) {
                e.MaximumFilter(4, 100);
                e.TentBlur(16, 0, 0);
            }
            SetTintColourHsb(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            // C1, the rainbow check, goes to the overlay with the saturation.
            RecipeCloudOverlay(C1, S[7]);
            RecipeSparkGlow(1);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 86: {  // ｽﾊﾟｰｸ(指定方向)●
            SeedBase(e) = S[8] * 113;
            // Case 87 is the same except for this flag word, which there is Bits(0x88000004).
            e.StreakShapes(S[1], S[2], S[3], S[4], S[5], S[6], 0x8000004);
            e.ComposeLine(36, 100, 0);
            RecipeSparkGlow(1);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 87: {  // ｽﾊﾟｰｸ(放射状)●
            SeedBase(e) = S[8] * 113;
            e.StreakShapes(S[1], S[2], S[3], S[4], S[5], S[6], Bits(0x88000004));
            e.ComposeLine(36, 100, 0);
            RecipeSparkGlow(1);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 88: {  // ｽﾊﾟｰｸ(渦)●
            SeedBase(e) = S[10] * 113;
            // The split count, range, twist, distortion and rainbow slider come from S[1] to S[5].
            // Hue, saturation and brightness are packed by HueCode.
            e.SpiralStreaks(S[1], S[2], S[3], S[4], S[5], HueCode(S[6], S[7], S[8]), 0x1676400, 0);
            RecipeSparkGlow(1);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 89: {  // ｽﾊﾟｰｸ(線形)●
            SeedBase(e) = S[11] * 113;
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // This starts like case 76, but ends with an overlay, a box blur and the spark glow
            // instead of the zoom.
            e.RadialJaggedLines(S[2], 1, S[3], S[4], 10, S[5], S[6], 0, 0);
            e.TentBlur(3, 0, 0);
            e.WideBoxFilter(6, -100, 0, 0, 0);
            e.ComposeLine(FullSizeRun(e) ? 13 : 12, 100, 0);
            if (S[1] > 0) {
                e.BurstRays(S[1] * 2, 100, -1, 0, 25);
                e.ComposeLine(17, 100, 0);
            }
            e.ComposeLine(37, 100, 100);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            // C1 here is the rainbow check, and S[8] the saturation.
            RecipeCloudOverlay(C1, S[8]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeSparkGlow(1);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 90: {  // ｽﾊﾟｰｸ(ﾊﾟﾀｰﾝ)●
            SeedBase(e) = S[8] * 113;
            // Hue -1 gives the full span 0 to 360. Otherwise it gives the 60 degrees around the
            // hue: 30 gives 0 to 60, and 0 gives 330 to 30, which wraps.
            const int32_t lo = S[4] >= 0 ? (S[4] + 330) % 360 : 0;
            const int32_t hi = S[4] >= 0 ? (S[4] + 390) % 360 : 360;
            // K2 is the pattern combo, with magnification S[2] and frequency S[3]. Saturation and
            // brightness are each passed twice, as equal low and high.
            e.RandomPaletteFill(K2, S[2], S[3], lo, hi, S[5], S[5], S[6], S[6], 0);
            e.ComposeLine(0x404001, 100, 0x1676400);
            // S[1] is the size.
            e.ComposeLine(132, S[1], 0);
            e.ComposeLine(148, 100, 0);
            RecipeSparkGlow(1);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 91: {  // ｽﾊﾟｰｸ(魔法陣)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[9] * 113;
            // K2 picks the base circle drawn first.
            RecipeMagicCircleBase(K2);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The axes come from S[2] to S[4]. The distance row is flagged kTwoDecimals, so its
            // shown value Sd[1] is the one scaled.
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            RecipeCloudOverlay(C1, S[6]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeSparkGlow(1);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 92: {  // 放電●
            SeedBase(e) = S[7] * 113;
            // Density is S[1] and size is S[2].
            e.StoneNoise(2, S[1], S[2], 1, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            // Like case 70, the final compose is built here, with the blend index plus 1 and
            // opacity S[3]. The flag word differs, and no FilterBlendWithOriginal follows.
            e.ComposeLine((K1 + 1) | 0x40000000, S[3], 0);
            break;
        }
        case 93: {  // ﾌﾟﾗｽﾞﾏ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            // Density and size come from S[1] and S[2]. The zoom below is fixed at 10.
            e.StoneNoise(2, S[1], S[2], 1, 0);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(10, 0, 1, 0);
            // C1 is the rainbow check.
            RecipeCloudOverlay(C1, S[4]);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(147, 50, 0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 94: {  // ｴﾚｸﾄﾘｯｸｼｮｯｸ●
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[10] * 113;
            // Line count, size, length and angle come from S[1] to S[4].
            e.RadialRandomStrands(S[1], S[2], S[3], S[4], 100, 1);
            // Smoothness 1 to 3 gives tent radii 2 to 4 and box radii 4 to 8.
            e.TentBlur(S[5] + 1, 0, 0);
            e.WideBoxFilter(S[5] * 2 + 2, -100, 0, 0, 0);
            e.ComposeLine(FullSizeRun(e) ? 13 : 12, 100, 0);
            // C2 is the particle check.
            RecipeSoftGlow(C2, 0);
            SetTintColourHsb(S[6], S[7], S[8]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[7]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 95: {  // ﾏｼﾞｯｸﾀﾞｽﾄ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            e.ComposeLine(0x20004001, 100, 0xffffff);
            e.ComposeLine(132, S[1], 0);
            // Three adjust words are staged for the one ApplyColourAdjust that follows.
            e.pendingAdjust[AdjustWord::RedOffset] = -255;
            e.pendingAdjust[AdjustWord::GreenOffset] = -255;
            e.pendingAdjust[AdjustWord::BlueSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(101, 100, 0);
            e.ComposeLine(180, 100, 0);
            // K2 is the shape combo. Particle sizes run from S[2] to twice S[2], so 5 gives 5 to
            // 10.
            e.ScatterShapes(K2 | Bits(0x83020000), 0x8000ff, S[2], S[2] * 2, 0x1676432, 100, 0, 0x5f5e0ff);
            e.BoxSoftenSharpen(1, -50, Bits(0x80000000), 0);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[4]);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // C2, the cross-filter check, goes to RecipeGlitter.
            RecipeGlitter(C2, 2, 25, 60);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 96: {  // ﾊﾟｰﾃｨｸﾙ●
            SeedBase(e) = S[11] * 113;
            e.LoadLine();
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x20004001, 100, 0);
            // K2 is the layout combo, and the curve check adds 0x8000000. PackHalves joins range
            // S[5] and level S[4]. Thickness S[6] and hue, saturation and brightness S[7] to S[9]
            // follow.
            RecipeParticles(K2 | (C1 ? 0x8000000 : 0), S[1], S[2], S[3], PackHalves(S[5], S[4]), S[6], S[7], S[8],
                            S[9]);
            // S[11] seeded the run, and S[10] is the opacity.
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 97: {  // ﾊﾟｰﾃｨｸﾙ(爆発)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            e.GlowDiscsAndStreaks(S[1], S[2], S[3], 1, 0);
            // The maximum filter radius is 2 in full-size runs and 0 otherwise; case 84 uses 1 in
            // the second case.
            e.MaximumFilter(FullSizeRun(e) ? 2 : 0, 100);
            e.ComposeLine(179, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // The particle settings are fixed; only hue, saturation and brightness come from S[4]
            // to S[6].
            RecipeParticles(1, 50, 30, 8, 0xfe00ff, 0, S[4], S[5], S[6]);
            RecipeCloudOverlay(C1, S[5]);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(5, 0, 1, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 98: {  // ﾊﾟｰﾃｨｸﾙ(ﾘﾝｸﾞ)●
            // Row 3 is the angle slider. It is greyed while the ratio S[3] is at 100.
            EnableRow(3, S[3] < 100);
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[9] * 113;
            // Case 75 passes a scaled multiplier and an angle offset by 90. Here the value is
            // fixed at 200 and the angle S[4] goes through as it stands.
            e.ConcentricRings(S[1], 200, S[2], S[3], S[4]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(46, 0, 128);
            RecipeParticles(1, 50, 30, 8, 0xc000ff, 0, S[5], S[6], S[7]);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(5, 0, 1, 0);
            RecipeCloudOverlay(C1, S[6]);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 99: {  // ﾊﾟｰﾃｨｸﾙ(渦)●
            SeedBase(e) = S[9] * 113;
            NeedAuxImage1(e) = 1;
            // Unlike case 88, the colour word is fixed and the rainbow slot is 0.
            e.SpiralStreaks(S[1], S[2], S[3], S[4], 0, 0x1676464, 0x1676400, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(46, 0, 160);
            RecipeParticles(2, 50, 30, 8, 0xc000ff, 0, S[5], S[6], S[7]);
            e.ComposeLine(180, 100, 0);
            // A rotational blur takes the place of the zoom blur used in case 98.
            e.RotationalBlur(5, 0, 1);
            RecipeCloudOverlay(C1, S[6]);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        // An index outside 60 to 99 adds no stage.
        default:
            break;
    }
}
