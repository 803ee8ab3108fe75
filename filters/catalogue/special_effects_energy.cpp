// Energy balls, charge and flashes, rays, halo, rainbow and aurora, bursts, explosions and fires.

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

// Holds the control rows and render recipes for catalogue effects 29 to 59. kRows lists each
// effect's sliders, check boxes and combo lists in row order. kEffectEnergyRange registers the
// rows from index 29 with RunEffectEnergy, which hands the index to EffectCall::Energy. Energy
// switches on the index and issues a fixed sequence of stages on e, reading the row's values back
// by position. Every case ends with FilterBlendWithOriginal, whose first argument is K1, the row's
// first combo (a BlendModeList entry).
constexpr CatalogueRow kRows[] = {
    // 29 "ﾌﾟﾗｽﾞﾏﾎﾞｰﾙ●"
    {{Slider("大きさ", 10, 200, 70, 10), Slider("色相", -1, 360, 60, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 0), Combo(BlendModeList, 16)}},
    // 30 "ｻﾝﾀﾞｰﾎﾞｰﾙ●"
    {{Slider("大きさ", 10, 200, 70, 10), Slider("乗数", 10, 400, 200, 10, kTwoDecimals), Slider("分割数", 1, 4, 1, 1),
      Slider("ゆれの強さ", 0, 100, 20, 10), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 16)}},
    // 31 "ﾌｧｲｱｰﾎﾞｰﾙ●"
    {{Slider("大きさ", 10, 200, 70, 10), Slider("ゆれの強さ", 0, 100, 20, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 6)}},
    // 32 "ｱｲｽﾎﾞｰﾙ●"
    {{Slider("大きさ", 10, 200, 70, 10), Slider("密度", 100, 200, 150, 10), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 6)}},
    // 33 "ﾊﾟｰﾃｨｸﾙﾎﾞｰﾙ●"
    {{Slider("大きさ", 10, 200, 70, 10), Slider("長さ", 10, 400, 100, 10), Slider("ばらつき", 10, 50, 30, 10),
      Slider("間隔", 4, 24, 8, 4), Slider("太さ", 0, 4, 0, 1), Slider("色相", -1, 360, 270, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("曲線", 0), Combo(BlendModeList, 16), Combo(ScatterLayoutList, 4)}},
    // 34 "水玉ﾎﾞｰﾙ●"
    {{Slider("大きさ", 0, 200, 70, 10), Slider("分割数", 5, 20, 10, 1), Slider("発生頻度", 0, 100, 100, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 37, 10), Combo(BlendModeList, 16)}},
    // 35 "ﾁｬｰｼﾞ●"
    {{Slider("大きさ", 10, 200, 50, 10), Slider("長さ", 5000, 9000, 9000, 100), Slider("比率", 200, 400, 300, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 60, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 20, 10),
      Combo(BlendModeList, 9)}},
    // 36 "噴射炎●"
    {{Slider("大きさ", 10, 200, 50, 10), Slider("長さ", 5000, 9000, 9000, 100), Slider("比率", 10, 100, 100, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 20, 10),
      Combo(BlendModeList, 16)}},
    // 37 "ﾏｽﾞﾙﾌﾗｯｼｭ●"
    {{Slider("大きさ", 10, 200, 30, 10), Slider("長さ", 5000, 9000, 9000, 100), Slider("比率", 10, 100, 70, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 60, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 16)}},
    // 38 "ﾌﾗｯｼｭ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("ﾗｲﾝ数", 10, 200, 100, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("色相", -1, 360, 150, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 70, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 16)}},
    // 39 "ｽｰﾊﾟｰﾉｳﾞｧ●"
    {{Slider("大きさ", 10, 300, 150, 10), Slider("ﾗｲﾝ数", 10, 200, 100, 10), Slider("虹色", 0, 100, 30, 10),
      Slider("色相", -1, 360, 240, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度の差", 0, 100, 30, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Check("光輪", 0), Combo(BlendModeList, 16)}},
    // 40 "逆光●"
    {{Slider("照度", 10, 200, 100, 10), Slider("本数(ﾌﾚｱ)", 2, 1000, 6, 1), Slider("角度(ﾌﾚｱ)", -360, 360, 0, 15),
      Slider("虹色(ﾌﾚｱ)", 0, 100, 10, 10), Slider("色相(ﾌﾚｱ)", -1, 360, -1, 30), Slider("彩度(ﾌﾚｱ)", 0, 100, 50, 10),
      Slider("明度(ﾌﾚｱ)", 0, 100, 50, 10), Slider("配置(ｺﾞｰｽﾄ)", 100, 400, 160, 10),
      Slider("太さ(ｺﾞｰｽﾄ)", 0, 200, 50, 10), Slider("間隔(ｺﾞｰｽﾄ)", 50, 200, 120, 10),
      Slider("角度(ｺﾞｰｽﾄ)", 0, 360, 225, 15), Slider("色相(ｺﾞｰｽﾄ)", -1, 360, -1, 30),
      Slider("彩度(ｺﾞｰｽﾄ)", 0, 100, 50, 10), Slider("明度(ｺﾞｰｽﾄ)", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Check("光輪", 1), Combo(BlendModeList, 16), Combo("円形;六角形;菱形;十字", 0)}},
    // 41 "閃光●"
    {{Slider("照度", 10, 200, 50, 10), Slider("ﾗｲﾝ数", 3, 90, 15, 3), Slider("大きさ", 0, 200, 200, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("色相", -1, 360, -1, 60), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10), Check("光輪", 1), Combo(BlendModeList, 16)}},
    // 42 "Rays●"
    {{Slider("ﾗｲﾝ数", 10, 30, 15, 1), Slider("太さ", 10, 100, 30, 10), Slider("比率", 0, 100, 10, 10),
      Slider("角度", -360, 360, 0, 15), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 16)}},
    // 43 "放射光●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("長さ", 0, 100, 50, 10), Slider("ﾗｲﾝ数", 30, 720, 720, 30),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 30, 10), Combo(BlendModeList, 16)}},
    // 44 "光輪●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("ﾗｲﾝ数", 30, 360, 180, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("色相", 0, 360, 0, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 45 "虹●"
    {{Slider("長さ", 10, 100, 100, 10), Slider("太さ", 10, 100, 50, 10), Slider("角度", -180, 180, 0, 15),
      Slider("焦点", 100, 800, 800, 100, kTwoDecimals), Slider("歪みの強さ", 0, 100, 0, 10),
      Slider("色相", 0, 360, 0, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("粒子の大きさ", 10, 100, 30, 10), Check("Bokeh", 0),
      Combo(BlendModeList, 16)}},
    // 46 "ｵｰﾛﾗ●"
    {{Slider("長さ", 10, 200, 120, 10), Slider("太さ", 0, 200, 80, 10), Slider("X軸", -100, 100, -50, 10),
      Slider("Y軸", -100, 100, 100, 10), Slider("Z軸", -180, 180, 0, 10), Slider("歪みの強さ", 0, 100, 20, 10),
      Slider("位相", -180, 180, 0, 60), Slider("色相の範囲", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Combo(BlendModeList, 16)}},
    // 47 "破裂●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("滑らかさ", 8, 32, 8, 4), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 20, 10), Check("虹色", 1), Combo(BlendModeList, 16)}},
    // 48 "衝撃波●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("長さ", 0, 100, 100, 10), Slider("ﾗｲﾝ数", 30, 360, 90, 30),
      Slider("分割数", 2, 10, 6, 1), Slider("ゆれの強さ", 0, 100, 20, 10), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 90, 10), Check("虹色", 0), Combo(BlendModeList, 16)}},
    // 49 "爆発●"
    {{Slider("大きさ", 10, 200, 50, 10), Slider("長さ", 0, 100, 100, 10), Slider("ﾗｲﾝ数", 30, 360, 180, 30),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 50 "爆炎●"
    {{Slider("大きさ", 0, 400, 150, 10), Slider("処理回数", 1, 8, 6, 1), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("ゆれの強さ", 0, 100, 20, 10), Slider("色相", 0, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 7)}},
    // 51 "爆炎2●"
    {{Slider("大きさ", 10, 200, 50, 10), Slider("長さ", 5000, 9000, 9000, 100), Slider("比率", 200, 800, 400, 100),
      Slider("角度", -180, 180, 0, 15), Slider("ゆれの強さ", 0, 100, 20, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 7)}},
    // 52 "爆煙●"
    {{Slider("密度", 1, 5, 3, 1), Slider("範囲", 10, 200, 20, 10), Slider("粒子の大きさ", 10, 100, 100, 10),
      Slider("ゆれの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 7)}},
    // 53 "炎●"
    {{Slider("大きさ", 10, 100, 30, 10), Slider("長さ", 100, 1000, 500, 100), Slider("角度", -180, 180, 0, 15),
      Slider("ゆれの強さ", 0, 100, 0, 10), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 7)}},
    // 54 "炎(線形)●"
    {{Slider("太さ", 5, 50, 20, 5), Slider("比率", 0, 100, 50, 10), Slider("角度", -360, 360, 0, 15),
      Slider("ゆれの強さ", 0, 100, 20, 10), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 7)}},
    // 55 "炎(焚火)●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("長さ", 5000, 9000, 8000, 100), Slider("比率", 100, 500, 200, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 20, 10),
      Combo(BlendModeList, 7)}},
    // 56 "炎(ﾘﾝｸﾞ)●"
    {{Slider("範囲", 10, 200, 150, 10), Slider("分割数", 1, 16, 1, 1), Slider("比率", 10, 100, 50, 10),
      Slider("角度", -180, 180, 90, 15), Slider("滑らかさ", 8, 64, 32, 4), Slider("高さ", 0, 100, 50, 10),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 7)}},
    // 57 "炎(渦)●"
    {{Slider("分割数", 8, 64, 16, 4), Slider("範囲", 0, 100, 30, 10), Slider("ねじれの強さ", 0, 100, 50, 10),
      Slider("歪みの強さ", 0, 100, 0, 10), Slider("ゆれの強さ", 0, 100, 20, 10),
      Slider("粒子の大きさ", 10, 100, 30, 10), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 79, 10),
      Combo(BlendModeList, 7)}},
    // 58 "炎(ﾊﾞｰｽﾄ)●"
    {{Slider("大きさ", 0, 200, 20, 10), Slider("ﾗｲﾝ数", 10, 100, 60, 10), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 90, 20, 5), Slider("ゆれの強さ", 0, 100, 20, 10), Slider("滑らかさ", 0, 64, 32, 4),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 7)}},
    // 59 "炎(魔法陣)●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("ゆれの強さ", 0, 100, 0, 10), Slider("滑らかさ", 0, 64, 32, 4),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 7),
      Combo(MagicCircleBaseList, 0)}},
};

// Adapter stored in the range entry below. It wraps the filter parameters in a temporary
// EffectCall and passes the catalogue index on, so every effect in this file is rendered through
// EffectCall::Energy.
void RunEffectEnergy(int32_t index, const FilterParams& p) { EffectCall(p).Energy(index); }

}  // namespace

// The first index, 29, matches the number on the first row comment and the first case label in
// Energy. The rows are listed in case order, one per case, up to 59. A new effect therefore needs
// a row added here in sequence and a matching case. constinit requires this entry to be
// constant-initialised.
constinit const CatalogueRange kEffectEnergyRange{29, kRows, RunEffectEnergy};

// Slider values are read 1-based as S[n] in row order, so S[1] is the row's first slider. C1 is
// the first check box, K1 the first combo and K2 the second. A slider flagged kTwoDecimals is read
// as Sd[n] through SliderScaled(…, 100). Each case that sets SeedBase, ColumnsFirst or
// BackgroundFillColour does so before its first stage call.
void EffectCall::Energy(int32_t index) {
    switch (index) {
        case 29: {  // ﾌﾟﾗｽﾞﾏﾎﾞｰﾙ●
            // In this file, every case that issues ComposeLine(180, …) sets NeedAuxImage1 before
            // it. Keep the flag whenever such a step is added or kept.
            NeedAuxImage1(e) = 1;
            // The seed is the 乱数値 slider (S[6] here) times 113, so 50 gives 5650. Most cases below
            // derive their seed the same way from their own 乱数値 slider.
            SeedBase(e) = S[6] * 113;
            // Case 30 calls the same recipe with 60.
            RecipeLightningNetwork(30);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 100, 0);
            // HueCode packs the 色相, 彩度 and 明度 sliders (S[2] to S[4]) into one word. It is queued
            // in pendingAdjust ahead of the ApplyColourAdjust call that follows.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[2], S[3], S[4]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The ball is sized by 大きさ (S[1]).
            e.CrystalBallStage(S[1], 0, 1);
            e.BoxSoftenSharpen(1, -75, Bits(0x80000000), 0);
            // Passes the 虹色 check box C1 and the 彩度 slider to the shared cloud overlay. Cases 47
            // and 48 pass their own check box and 彩度 slider the same way.
            RecipeCloudOverlay(C1, S[3]);
            e.ComposeLine(180, 100, 0);
            // Two zoom blurs run in a row, strength 10 then 20, each followed by the same compose
            // code.
            e.ZoomBlur(10, -1, 1, 0);
            e.ComposeLine(0x2000000c, 100, 0);
            e.ZoomBlur(20, -1, 1, 0);
            e.ComposeLine(0x2000000c, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // The blend amount is 不透明度 (S[5]), and the mode is the row's combo K1.
            FilterBlendWithOriginal(K1, S[5], 0x40000000);
            break;
        }
        case 30: {  // ｻﾝﾀﾞｰﾎﾞｰﾙ●
            NeedAuxImage1(e) = 1;
            // This is the only case in this file that also requests the second auxiliary image.
            NeedAuxImage2(e) = 1;
            // The seed comes from 乱数値, which is S[9] in this row.
            SeedBase(e) = S[9] * 113;
            RecipeLightningNetwork(60);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 80, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 80, 0);
            e.ComposeLine(181, 100, 0);
            // The first argument is 大きさ times 分割数. For example, 70 with 1 gives 70, and with 4
            // gives 280. 乗数 is flagged kTwoDecimals, so it is read as Sd[2] through SliderScaled.
            e.ConcentricRings(S[1] * S[3], SliderScaled(Sd[2], 100), S[3], 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(153, 1, 0);
            // The tent radius is 64 when FullSizeRun(e) holds, otherwise 16.
            e.TentBlur(FullSizeRun(e) ? 64 : 16, 0, 0);
            e.ComposeLine(48, 0, 128);
            e.ComposeLine(0x800000f, 100, 0);
            // The tint and an S-curve of 200 are queued again before each of the three
            // ApplyColourAdjust calls in this case, rather than being set once at the start.
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            e.LoadLine();
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x28000007, 100, 0);
            // The ray length is 大きさ. The last three arguments, -1, 0 and 25, are the fixed values
            // most BurstRays calls here use.
            e.BurstRays(S[1], 100, -1, 0, 25);
            e.ComposeLine(37, 200, 200);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The zoom strength is half of ゆれの強さ (S[4]), so 20 gives 10. There is no zero check
            // here, so 0 or 1 passes 0.
            e.ZoomBlur(S[4] >> 1, 0, 1, 0);
            // The blend amount is 不透明度 (S[8]).
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 31: {  // ﾌｧｲｱｰﾎﾞｰﾙ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            // The random-walk noise is seeded through SeedBase set above. Case 56 starts its
            // second layer with the same call.
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            // Both words are queued and then applied together by the single ApplyColourAdjust(0)
            // that follows.
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0020;
            e.pendingAdjust[AdjustWord::SaturationLate] = -100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The sphere shading is sized by 大きさ (S[1]).
            e.LensSphereShade(S[1], 1);
            // The tint is packed from 色相, 彩度 and 明度 (S[3] to S[5]).
            SetTintColourHsb(S[3], S[4], S[5]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The zoom strength is half of ゆれの強さ (S[2]). As in case 30, it has no zero check.
            e.ZoomBlur(S[2] >> 1, -1, 1, 0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 32: {  // ｱｲｽﾎﾞｰﾙ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            // Two LinearNoise passes use the same 密度 value (S[2]) with mode 1 and then mode 2.
            // Each pass is tinted by its own ApplyColourAdjust with the same HSB colour before
            // ComposeLine(13, …).
            e.LinearNoise(S[2], 1);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.ApplyColourAdjust(0);
            e.LinearNoise(S[2], 2);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(13, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The lens stage is sized by 大きさ (S[1]).
            e.SphereLensStage(S[1], 50, Bits(0xc0000000));
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // The blend amount is 不透明度 (S[6]).
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 33: {  // ﾊﾟｰﾃｨｸﾙﾎﾞｰﾙ●
            SeedBase(e) = S[10] * 113;
            // Set before the first stage. Cases 43, 48, 49 and 58 set the same value.
            BackgroundFillColour(e) = Bits(0xff000000);
            // Glow discs are sized by 大きさ. The other four arguments are fixed.
            e.GlowDiscsAndStreaks(S[1], 0, 0, 1, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x20004001, 100, 0);
            // The particle layout comes from the second combo K2. 0x8000000 is OR'd in when the 曲線
            // check box C1 is set, so K2 = 4 becomes 0x8000004. Then come 長さ, ばらつき, 間隔 and 太さ
            // (S[2] to S[5]), a fixed 0xff00ff, and 色相, 彩度, 明度 and 不透明度 (S[6] to S[9]).
            RecipeParticles(K2 | (C1 ? 0x8000000 : 0), S[2], S[3], S[4], 0xff00ff, S[5], S[6], S[7], S[8]);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // S[9] (不透明度) is used twice: inside the particles above and as the final blend amount
            // here.
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 34: {  // 水玉ﾎﾞｰﾙ●
            SeedBase(e) = S[8] * 113;
            // ColumnsFirst is set only here and in case 47.
            ColumnsFirst(e) = 1;
            NeedAuxImage1(e) = 1;
            // The grid takes 分割数 (S[2]), the colour sliders S[4] to S[6], a fixed 0, and 発生頻度
            // (S[3]) last.
            e.DotBallGrid(S[2], S[4], S[5], S[6], 0, S[3]);
            // The glow size is twice 大きさ, so 70 gives 140. This row lets 大きさ reach 0, which gives
            // 0.
            e.LightSourceGlow(1, S[1] * 2, 50, 10, 0, 0, -1, 100, 0);
            e.ComposeLine(22, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(20, 0, 1, 0);
            // r doubles when FullSizeRun(e) holds. The three box widths below are then 8, 16 and
            // 32, and otherwise 4, 8 and 16.
            const int32_t r = FullSizeRun(e) ? 4 : 2;
            e.WideBoxFilter(2 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(4 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            // The blend amount is 不透明度 (S[7]).
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 35: {  // ﾁｬｰｼﾞ●
            SeedBase(e) = S[9] * 113;
            // FlameShapeMask takes 大きさ, a fixed 360, then 長さ, 比率 and 角度 (S[1] to S[4]). Cases 36,
            // 37, 51 and 55 fill the same slots from the same row layout.
            e.FlameShapeMask(S[1], 360, S[2], S[3], S[4]);
            SetTintColourHsb(S[5], S[6], S[7]);
            // Cases 35 to 37 use an S-curve of 100. The other cases that queue an S-curve with the
            // tint use 200.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 36: {  // 噴射炎●
            SeedBase(e) = S[9] * 113;
            e.FlameShapeMask(S[1], 360, S[2], S[3], S[4]);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            // This differs from case 35 only by the extra 16-wide box pass before the 32-wide one.
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 37: {  // ﾏｽﾞﾙﾌﾗｯｼｭ●
            SeedBase(e) = S[9] * 113;
            e.FlameShapeMask(S[1], 360, S[2], S[3], S[4]);
            // Rays are added only when 大きさ is positive. Their length is four times it, so 30 gives
            // 120.
            if (S[1] > 0) {
                e.BurstRays(S[1] * 4, 100, -1, 0, 25);
                e.ComposeLine(12, 100, 0);
            }
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 38: {  // ﾌﾗｯｼｭ●
            SeedBase(e) = S[9] * 113;
            // The ray length is twice 大きさ (100 gives 200), and ﾗｲﾝ数 (S[2]) is the second argument.
            e.BurstRays(S[1] * 2, S[2], -1, 0, 25);
            // The tint uses S[5] to S[7]. 明るさ and ｺﾝﾄﾗｽﾄ (S[3], S[4]) are used only in the compose
            // after it.
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            // Both values are mapped as value * 2 + 100. The default 0 gives 100, -100 gives -100
            // and 100 gives 300.
            e.ComposeLine(37, S[3] * 2 + 100, S[4] * 2 + 100);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 39: {  // ｽｰﾊﾟｰﾉｳﾞｧ●
            SeedBase(e) = S[10] * 113;
            // Unlike the other BurstRays calls, the last three arguments come from the row: 色相
            // (S[4]), 虹色 (S[3]) and 明度の差 (S[6]), instead of the fixed -1, 0 and 25.
            e.BurstRays(S[1] * 2, S[2], S[4], S[3], S[6]);
            // 明るさ and ｺﾝﾄﾗｽﾄ are doubled, so ±100 becomes ±200. 彩度 becomes S[5] - 100, so 100
            // gives 0 and 0 gives -100.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = S[7] * 2;
            e.pendingAdjust[AdjustWord::RgbSCurve] = S[8] * 2;
            e.pendingAdjust[AdjustWord::SaturationLate] = S[5] - 100;
            e.ApplyColourAdjust(0);
            // The 光輪 check box adds a ring glint at half of 大きさ, so 150 gives 75. Cases 40 and 41
            // add the same glint at S[1] and at S[1] * 2.
            if (C1 != 0) {
                e.RainbowRingGlint(S[1] >> 1, 100, 0, 0x1e03232);
                e.ComposeLine(17, 100, 0);
            }
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 40: {  // 逆光●
            // This row has fifteen sliders, so the seed comes from S[15].
            SeedBase(e) = S[15] * 113;
            // The ghost shape combo K2 comes first, then every slider from 照度 to 明度(ｺﾞｰｽﾄ), S[1]
            // through S[14], in row order.
            e.BacklightFlare(K2, S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8], S[9], S[10], S[11], S[12], S[13],
                             S[14]);
            if (C1 != 0) {
                // The glint radius is 照度 itself.
                e.RainbowRingGlint(S[1], 100, 0, 0x1e03232);
                e.ComposeLine(17, 100, 0);
            }
            // The row has no 不透明度 slider, so the blend amount is fixed at 100.
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 41: {  // 閃光●
            SeedBase(e) = S[8] * 113;
            // ﾗｲﾝ数 is passed plus one, so 15 gives 16. 大きさ goes third, and the colour is packed
            // from S[5] to S[7]. 不透明度 (S[4]) is used only as the final blend amount.
            e.StarburstFlash(S[1], S[2] + 1, S[3], 100, HueCode(S[5], S[6], S[7]), 1);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            if (C1 != 0) {
                // The glint radius is twice 照度, so 50 gives 100.
                e.RainbowRingGlint(S[1] * 2, 100, 0, 0x1e03232);
                e.ComposeLine(17, 100, 0);
            }
            FilterBlendWithOriginal(K1, S[4], 0x40000000);
            break;
        }
        case 42: {  // Rays●
            SeedBase(e) = S[9] * 113;
            // Arguments are ﾗｲﾝ数, 太さ, 比率 and 角度 in row order. Case 54 calls this with a count of 1
            // instead.
            e.RadialBeams(S[1], S[2], S[3], S[4], -1);
            // A 色相 value of -1 skips the three hue steps. Any value of 0 or more is packed with a
            // fixed saturation of 100 and brightness of 50 and composed at 50.
            if (S[5] >= 0) {
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20004003, 50, HueCode(S[5], 100, 50));
                e.ComposeLine(0x4000003, 100, 0);
            }
            // The S-curve is fixed at 400, the largest in this file. 彩度 maps as S[6] - 100. 明度
            // maps as S[7] * 4 - 200, so 50 gives 0, 0 gives -200 and 100 gives 200.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 400;
            e.pendingAdjust[AdjustWord::SaturationLate] = S[6] - 100;
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = S[7] * 4 - 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 43: {  // 放射光●
            SeedBase(e) = S[5] * 113;
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // Arguments are 大きさ, 長さ and ﾗｲﾝ数, with the last two fixed at 0. Cases 33, 48 and 49
            // change those last two.
            e.GlowDiscsAndStreaks(S[1], S[2], S[3], 0, 0);
            // The maximum filter radius is 2 when FullSizeRun(e) holds, otherwise 0.
            e.MaximumFilter(FullSizeRun(e) ? 2 : 0, 100);
            e.BoxSoftenSharpen(1, -100, Bits(0x80000000), 0);
            e.BurstRays(S[1], 100, -1, 0, 25);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(25, 0, 1, 0);
            // The second soften step uses -100 when FullSizeRun(e) holds and 0 otherwise.
            e.BoxSoftenSharpen(2, FullSizeRun(e) ? -100 : 0, Bits(0x80000000), 0);
            // The blend amount is 不透明度 (S[4]).
            FilterBlendWithOriginal(K1, S[4], 0x40000000);
            break;
        }
        case 44: {  // 光輪●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[10] * 113;
            // ﾗｲﾝ数 (S[5]) and 不透明度 (S[6]) go into the ring itself, and the colour is packed from
            // S[7] to S[9]. The final blend below uses a fixed 100.
            e.HaloRing(0, 50, S[5], S[6], HueCode(S[7], S[8], S[9]));
            e.ComposeLine(180, 100, 0);
            // Angles come from X軸, Y軸 and Z軸 (S[2] to S[4]). The distance is 距離, flagged
            // kTwoDecimals, read through Sd[1]. Cases 48 and 59 make the same call from the same
            // leading row layout.
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 45: {  // 虹●
            // Row 9 is enabled together with the Bokeh check box C1. S[10] (粒子の大きさ) is read only
            // inside the C1 branch below.
            EnableRow(9, C1 != 0);
            // 焦点 is flagged kTwoDecimals, so it is read as Sd[4]. 歪みの強さ (S[5]) and the packed
            // colour follow.
            e.LightLeakRainbow(S[1], S[2], S[3], SliderScaled(Sd[4], 100), S[5], HueCode(S[6], S[7], S[8]), 0);
            if (C1 != 0) {
                // The auxiliary image is requested only on this branch, just ahead of its
                // ComposeLine(180, …).
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                // The particle size is halved unless FullSizeRun(e) holds. So 30 stays 30 in a
                // full-size run and becomes 15 otherwise. The second size is 1.5 times it,
                // truncated, so 15 gives 22.
                const int32_t p = S[10] >> (FullSizeRun(e) ? 0 : 1);
                e.ScatterShapes(Bits(0x800a0000), 0xff00ff, p, TruncToInt32(p * 1.5), -1, 100, 0, 0x5f5e0ff);
                RecipeBlurredCompose(16, 50, 0);
                e.ComposeLine(180, 100, 0);
                // The blur direction is 角度 plus 90, so 0 gives 90.
                e.DirectionalBlur(1, 5, 100, S[3] + 90, -1, 1, 0);
                e.WideBoxFilter(16, -100, 0, 0, 0);
                e.ComposeLine(12, 100, 0);
                e.WideBoxFilter(32, -100, 0, 0, 0);
                e.ComposeLine(12, 100, 0);
            }
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 46: {  // ｵｰﾛﾗ●
            // 長さ through 色相の範囲 (S[1] to S[8]) are passed in row order. This case sets no seed, no
            // auxiliary image and no colour adjust.
            e.AuroraCurtains(S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8]);
            // This is the only blend in this file that passes 0 as the last argument instead of
            // 0x40000000.
            FilterBlendWithOriginal(K1, S[9], 0);
            break;
        }
        case 47: {  // 破裂●
            NeedAuxImage1(e) = 1;
            ColumnsFirst(e) = 1;
            SeedBase(e) = S[7] * 113;
            e.AccumulateGlow(9, 0xff0080, 1, 15, 100, 32);
            e.ColourizeGlow(100, -1, 100, 0);
            // There are two polar passes. Only the first takes 滑らかさ (S[2]).
            e.PolarWarp(1, 1, 1, S[2], 0, 0, 0);
            e.PolarWarp(0, 1, 0, 0, 0, 0, 0);
            // The metaball field is sized by 大きさ (S[1]).
            e.MetaballField(S[1], 50, 100, 0, 1, 0, 0);
            e.ComposeLine(17, 100, 0);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(10, 0, 1, 0);
            // The 虹色 check box and 彩度 (S[4]) go to the shared cloud overlay, as in cases 29 and
            // 48.
            RecipeCloudOverlay(C1, S[4]);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 48: {  // 衝撃波●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S[13] * 113;
            // The disc size is fixed at 40. 長さ, ﾗｲﾝ数 and 分割数 (S[5] to S[7]) supply the next three
            // arguments.
            e.GlowDiscsAndStreaks(40, S[5], S[6], S[7], 1);
            // The maximum filter radius is fixed at 2 whatever FullSizeRun(e) says, unlike cases
            // 43 and 49.
            e.MaximumFilter(2, 100);
            e.BoxSoftenSharpen(1, -100, Bits(0x80000000), 0);
            SetTintColourHsb(S[9], S[10], S[11]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The zoom strength is ゆれの強さ (S[8]) unhalved. The fire cases shift the same slider
            // right by one.
            e.ZoomBlur(S[8], 0, 1, 0);
            RecipeCloudOverlay(C1, S[10]);
            // The blend amount is 不透明度 (S[12]).
            FilterBlendWithOriginal(K1, S[12], 0x40000000);
            break;
        }
        case 49: {  // 爆発●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            e.GlowDiscsAndStreaks(S[1], S[2], S[3], 1, 0);
            // The maximum filter radius is 2 when FullSizeRun(e) holds, otherwise 1.
            e.MaximumFilter(FullSizeRun(e) ? 2 : 1, 100);
            e.BoxSoftenSharpen(1, -100, Bits(0x80000000), 0);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(25, 0, 1, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 50: {  // 爆炎●
            // No SeedBase is set here. Each ValueNoise call gets its seed directly as 乱数値 times
            // 113 plus 11300 or 22600, so 50 gives 16950 and 28250. The two layers therefore never
            // share a seed. 処理回数 (S[2]) is the first argument of both.
            e.ValueNoise(S[2], S[10] * 113 + 11300, 0);
            // 大きさ (S[1]) is the amount of each layer's compose.
            e.ComposeLine(132, S[1], 0);
            e.ValueNoise(S[2], S[10] * 113 + 22600, 0);
            e.ComposeLine(132, S[1], 0);
            e.ComposeLine(17, 100, 0);
            // 明るさ is doubled and ｺﾝﾄﾗｽﾄ is doubled plus 200, so the defaults give 0 and 200.
            // Compare the +100 mapping in case 38.
            e.ComposeLine(37, S[3] * 2, S[4] * 2 + 200);
            SetTintColourHsb(S[6], S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // ゆれの強さ (S[5]) is halved. A value of 0 or 1 gives 0, which skips both the blur and the
            // auxiliary-image request. Cases 51 to 54, 58 and 59 use the same guarded block.
            if ((S[5] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[5] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 51: {  // 爆炎2●
            SeedBase(e) = S[10] * 113;
            // This takes the same flame mask slots as case 35, so S[1] to S[4] are 大きさ, 長さ, 比率 and
            // 角度.
            e.FlameShapeMask(S[1], 360, S[2], S[3], S[4]);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(163, 100, 0);
            SetTintColourHsb(S[6], S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // The same guard as case 50 applies: ゆれの強さ (S[5]) must be 2 or more to blur.
            if ((S[5] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[5] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 52: {  // 爆煙●
            SeedBase(e) = S[9] * 113;
            // Arguments are 密度 (S[1]) and 範囲 (S[2]) between fixed values.
            e.StoneNoise(2, S[1], S[2], 1, 0);
            // The glow radius comes from 粒子の大きさ (S[3]).
            e.AccumulateGlow(11, 0xfe00ff, 1, S[3], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            // Cases 53 and 57 use the same noise overlay with the same fixed arguments.
            RecipeNoiseOverlay(5, 100, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // Here ゆれの強さ is S[4], halved and guarded as in case 50.
            if ((S[4] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[4] >> 1, -1, 1, 0);
            }
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 53: {  // 炎●
            SeedBase(e) = S[9] * 113;
            // Arguments are 大きさ, 長さ and 角度 (S[1] to S[3]), followed by fixed values.
            e.StreakShapes(S[1], S[2], S[3], 0, 1, 0, 0);
            RecipeNoiseOverlay(5, 100, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            if ((S[4] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[4] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 54: {  // 炎(線形)●
            // No seed is set, because this row has no 乱数値 slider. The auxiliary image is requested
            // here and again inside the blur branch.
            NeedAuxImage1(e) = 1;
            e.ValueNoise(6, 0, 0);
            // The beam count is fixed at 1, followed by 太さ, 比率 and 角度 (S[1] to S[3]).
            e.RadialBeams(1, S[1], S[2], S[3], -1);
            e.ComposeLine(45, 0, 192);
            e.ComposeLine(0x20000012, 100, 0);
            e.ComposeLine(47, 0, 224);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            if ((S[4] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[4] >> 1, -1, 1, 0);
            }
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 55: {  // 炎(焚火)●
            SeedBase(e) = S[9] * 113;
            // The first haze argument is 16 when FullSizeRun(e) holds, otherwise 4.
            RecipeFlameHaze(FullSizeRun(e) ? 16 : 4, 8, 50);
            e.ComposeLine(179, 100, 0);
            // The flame mask is drawn after the haze compose and takes the same slots as case 35.
            e.FlameShapeMask(S[1], 360, S[2], S[3], S[4]);
            e.TentBlur(8, 0, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(0x200000f, 100, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 56: {  // 炎(ﾘﾝｸﾞ)●
            SeedBase(e) = S[11] * 113;
            // Arguments are 範囲 (S[1]), a fixed 2000, then 分割数, 比率 and 角度. Case 30 fills the second
            // slot from Sd[2] instead.
            e.ConcentricRings(S[1], 2000, S[2], S[3], S[4]);
            e.AccumulateGlow(5, 0x8000ff, 1, 30, 100, 16);
            e.ColourizeGlow(100, -1, 100, 0);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = 100;
            e.ApplyColourAdjust(0);
            // The tent radius comes from 滑らかさ (S[5]).
            e.TentBlur(S[5], 0, 0);
            e.ComposeLine(179, 100, 0);
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x2000012, 100, 0);
            // Streaks are added only when 高さ (S[6]) is above 0, so 0 skips them.
            if (S[6] > 0) {
                e.LightStreaks(S[6], 1, 1);
            }
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 57: {  // 炎(渦)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[11] * 113;
            // 範囲 (S[2]) is clamped to at least 1: 0 becomes 1 and 30 stays 30. 分割数, ねじれの強さ and
            // 歪みの強さ fill the first, third and fourth slots.
            e.SpiralStreaks(S[1], S[2] < 1 ? 1 : S[2], S[3], S[4], 0, 0x2586432, 0x1676400, 0);
            // RgbPowerCurve of -800 is queued alone and applied before any tint.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = -800;
            e.ApplyColourAdjust(0);
            e.ComposeLine(101, 100, 0);
            // The glow radius comes from 粒子の大きさ (S[6]).
            e.AccumulateGlow(11, 0x7f00ff, 1, S[6], 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            RecipeNoiseOverlay(5, 100, 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The rotational blur strength is ゆれの強さ shifted right by two. So 20 gives 5, and any
            // value under 4 gives 0. There is no zero guard here.
            e.RotationalBlur(S[5] >> 2, -1, 1);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 58: {  // 炎(ﾊﾞｰｽﾄ)●
            BackgroundFillColour(e) = Bits(0xff000000);
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[11] * 113;
            // Arguments are ﾗｲﾝ数, 角度 and 偏角 (S[2] to S[4]).
            e.RadialBurstCurves(S[2], S[3], S[4]);
            // 大きさ may be 0 in this row, which skips the rays. Otherwise their length is eight
            // times it, so 20 gives 160.
            if (S[1] > 0) {
                e.BurstRays(S[1] * 8, 100, -1, 0, 25);
                e.ComposeLine(17, 100, 0);
            }
            e.MaximumFilter(2, 100);
            e.TentBlur(4, 0, 0);
            // From this compose to the end, the steps match case 59 line for line, with the same
            // slider positions.
            e.ComposeLine(179, 100, 0);
            // The tent radius comes from 滑らかさ (S[6]), which this row allows to be 0.
            e.TentBlur(S[6], 0, 0);
            e.ValueNoise(5, 0, 0);
            e.ComposeLine(164, 100, 0);
            e.ComposeLine(0x22000011, 50, 0);
            e.BoxSoftenSharpen(2, -100, Bits(0x80000000), 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            if ((S[5] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[5] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 59: {  // 炎(魔法陣)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[11] * 113;
            // The base pattern is chosen by the second combo K2, which lists MagicCircleBaseList.
            RecipeMagicCircleBase(K2);
            e.ComposeLine(180, 100, 0);
            // The tilt and distance are read exactly as in cases 44 and 48.
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.TentBlur(S[6], 0, 0);
            e.ValueNoise(5, 0, 0);
            e.ComposeLine(164, 100, 0);
            e.ComposeLine(0x22000011, 50, 0);
            e.BoxSoftenSharpen(2, -100, Bits(0x80000000), 0);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            if ((S[5] >> 1) != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.ZoomBlur(S[5] >> 1, -1, 1, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        // An index outside 29 to 59 issues no stages.
        default:
            break;
    }
}
