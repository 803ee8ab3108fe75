// Lights, scanning, magic circles, rings, spirographs and the vortex.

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

// Glow passes for k = 3 up to top: a wide box of radius 2 to the k, limited
// to 1..64, screened on.
void GlowPasses(CFilterEngine& e, int32_t top) {
    // The top value comes from a slider ranging 3..7, so a call makes one to five passes; for top
    // = 4 the loop runs for k = 3 and 4 only, and for any top below 3 it makes no pass at all.
    for (int32_t k = 3; k <= top; ++k) {
        // std::pow returns exact powers of two here, so the radii run 8, 16, 32, 64; only k = 7
        // overflows the range, giving 128, which the clamp cuts back to 64.
        const int32_t r = std::clamp(TruncToInt32(std::pow(2.0, k)), 1, 64);
        // Each blur is followed at once by its ComposeLine, so every pass blurs the image left by
        // the pass before it, and the glow keeps building through the loop.
        e.WideBoxFilter(r, -100, 0, 0, 0);
        e.ComposeLine(17, 100, 0);
    }
}

// One row per effect, and a row's position in the array is the case number that EffectCall::Lights
// handles for it. Within Lights, sliders are read as S[1], S[2] and so on in row order, checks as
// C1, C2 and combos as K1, K2. Every row includes a BlendModeList combo, which Lights reads as K1
// and hands to the final FilterBlendWithOriginal. Changing the order or count of a row's controls
// shifts every index that the matching case reads.
constexpr CatalogueRow kRows[] = {
    // 0 "ｽﾎﾟｯﾄﾗｲﾄ●"
    {{Slider("大きさ", 0, 200, 150, 10), Slider("比率", 0, 100, 50, 10), Slider("焦点", 1, 10, 10, 1),
      Slider("角度", -180, 180, 0, 15), Slider("虹色", 0, 100, 0, 10), Slider("色相", -1, 360, -1, 30),
      Slider("照度", 0, 200, 150, 10), Slider("背景の明るさ", 0, 100, 50, 10), Combo(BlendModeList, 21)}},
    // 1 "点光源●"
    {{Slider("大きさ", 0, 200, 100, 10), Slider("比率", 0, 100, 50, 10), Slider("焦点", 1, 10, 10, 1),
      Slider("角度", -180, 180, 0, 15), Slider("虹色", 0, 100, 0, 10), Slider("色相", -1, 360, -1, 30),
      Slider("照度", 0, 200, 50, 10), Slider("背景の明るさ", 0, 100, 50, 10), Combo(BlendModeList, 21)}},
    // 2 "線光源●"
    {{Slider("ﾗｲﾝ数", 5, 100, 10, 5), Slider("比率", 0, 100, 80, 10), Slider("焦点", 1, 10, 3, 1),
      Slider("角度", -180, 180, 0, 15), Slider("虹色", 0, 100, 20, 10), Slider("色相", -1, 360, -1, 30),
      Slider("照度", 0, 200, 100, 10), Slider("背景の明るさ", 0, 100, 100, 10), Slider("乱数値", 0, 100, 57, 10),
      Combo(BlendModeList, 18)}},
    // 3 "ﾘｱﾗｲﾄ●"
    {{Slider("大きさ", 0, 100, 10, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 16)}},
    // 4 "ｱｯﾊﾟｰﾗｲﾄ"
    {{Slider("大きさ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 16),
      Combo("↑;↓;←;→", 0)}},
    // 5 "ｸﾛｽﾗｲﾄ"
    {{Slider("大きさ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 16)}},
    // 6 "ｽﾄﾗｲﾌﾟﾗｲﾄ"
    {{Slider("大きさ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("間隔", 10, 100, 30, 10),
      Check("垂直処理", 1), Combo(BlendModeList, 16)}},
    // 7 "ｽﾋﾟｰﾄﾞﾗｲﾄ●"
    {{Slider("倍率", 100, 800, 300, 100, kTwoDecimals), Slider("長さ", 0, 100, 100, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 0), Combo(BlendModeList, 17)}},
    // 8 "ﾘｶﾊﾞﾘｰ●"
    {{Slider("範囲", 10, 200, 130, 10), Slider("比率", 0, 100, 50, 10), Slider("滑らかさ", 1, 16, 4, 1),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1),
      Combo(BlendModeList, 16)}},
    // 9 "ｷﾗｷﾗ●"
    {{Slider("範囲", 10, 200, 80, 10), Slider("粒子の大きさ", 10, 100, 50, 10), Slider("色相", -1, 360, 60, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 70, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 6)}},
    // 10 "ﾋｯﾄ●"
    {{Slider("大きさ", 10, 200, 50, 10), Slider("ﾗｲﾝ数", 50, 200, 100, 10), Slider("色相", -1, 360, 60, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 7)}},
    // 11 "ｿｳﾙ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("分割数", 1, 9, 5, 1), Slider("角度", -180, 180, 0, 15),
      Slider("色相", -1, 360, 60, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("全ての領域に適用", 0), Check("ﾊﾟｰﾃｨｸﾙ", 1), Combo(BlendModeList, 6)}},
    // 12 "斬撃●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("色相", -1, 360, 180, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Check("反転", 0), Check("2Line", 1),
      Combo(BlendModeList, 6)}},
    // 13 "ｽｷｬﾆﾝｸﾞ●"
    {{Slider("倍率", 0, 200, 100, 10), Slider("処理回数", 1, 10, 10, 1), Slider("位置1", -100, 100, 0, 10),
      Slider("位置2", -100, 100, 0, 10), Slider("位置3", -100, 100, 0, 10), Slider("位置4", -100, 100, 0, 10),
      Slider("位置5", -100, 100, 0, 10), Slider("位置6", -100, 100, 0, 10), Slider("位置7", -100, 100, 0, 10),
      Slider("位置8", -100, 100, 0, 10), Slider("位置9", -100, 100, 0, 10), Slider("位置10", -100, 100, 0, 10),
      Slider("色相", -1, 360, 180, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 10000, 678, 100), Combo(BlendModeList, 6)}},
    // 14 "ｽｷｬﾆﾝｸﾞ(Radial)●"
    {{Slider("距離分割数", 8, 32, 32, 4), Slider("角度分割数", 4, 32, 16, 4), Slider("色相", -1, 360, 180, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("色荒れ", 0, 64, 0, 4),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 30, 10), Combo(BlendModeList, 6)}},
    // 15 "ｽｷｬﾆﾝｸﾞ(Block)●"
    {{Slider("角度分割数", 3, 60, 60, 3), Slider("距離分割数", 8, 32, 16, 4), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 80, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Check("ﾗﾝﾀﾞﾑ 配置", 0), Check("ﾉｲｽﾞを付加", 1), Combo(BlendModeList, 16)}},
    // 16 "魔法陣●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Check("輪郭検出", 0),
      Combo(BlendModeList, 16)}},
    // 17 "ｼｰﾙﾄﾞ●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("色相", -1, 360, 330, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 16),
      Combo("●;■;◆", 2)}},
    // 18 "ﾘﾌﾚｸﾄ●"
    {{Slider("距離", 10, 200, 100, 10, kTwoDecimals), Slider("X軸", -80, 80, 0, 5), Slider("Y軸", -80, 80, 0, 5),
      Slider("Z軸", -180, 180, 0, 5), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("分割数", 1, 8, 3, 1),
      Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Combo(BlendModeList, 16),
      Combo("円形;四角形;菱形;六角形", 3)}},
    // 19 "ｸﾛｽ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("太さ", 1, 5, 3, 1), Slider("角度", -180, 180, 0, 15),
      Slider("位相", 0, 360, 180, 30), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("中心部大きさ", 0, 200, 0, 10), Slider("照度", 3, 7, 6, 1),
      Slider("不透明度", 0, 100, 100, 10), Check("光輪", 1), Combo(BlendModeList, 16), Combo("2方向;4方向;8方向", 1)}},
    // 20 "水平線●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("長さ", 10, 200, 150, 10), Slider("太さ", 1, 5, 3, 1),
      Slider("照度", 3, 7, 4, 1), Slider("色相", 0, 360, 0, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 20, 10),
      Combo(BlendModeList, 16)}},
    // 21 "ﾘﾝｸﾞ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("乗数", 100, 800, 400, 100, kTwoDecimals),
      Slider("分割数", 1, 16, 1, 1), Slider("比率", 10, 100, 100, 10), Slider("角度", -180, 180, 0, 15),
      Slider("色相", -1, 360, 210, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("雲模様", 0), Combo(BlendModeList, 16)}},
    // 22 "ﾘﾝｸﾞ(ﾗｲﾝ)●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("ﾗｲﾝ数", 90, 720, 360, 30),
      Slider("乗数", 100, 800, 400, 100, kTwoDecimals), Slider("比率", 0, 100, 50, 10), Slider("色相", -1, 360, 60, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Combo(BlendModeList, 16)}},
    // 23 "ﾘﾝｸﾞ(放射状)●"
    {{Slider("ﾗｲﾝ数", 10, 50, 50, 5), Slider("範囲", 100, 800, 400, 100), Slider("縦横比率", 0, 100, 50, 10),
      Slider("角度", -180, 180, 0, 15), Slider("色相", -1, 360, 330, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 80, 10),
      Check("虹色", 1), Combo(BlendModeList, 16)}},
    // 24 "ﾘﾝｸﾞ(球体)●"
    {{Slider("大きさ", 10, 100, 10, 10), Slider("範囲", 10, 100, 40, 10), Slider("ﾗｲﾝ数", 2, 16, 10, 1),
      Slider("ゆれの強さ", 0, 100, 30, 10), Slider("色相・1", 0, 360, 60, 30), Slider("色相・2", 0, 360, 180, 30),
      Slider("色相・3", 0, 360, 300, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 16)}},
    // 25 "ﾘﾝｸﾞ(ﾊﾞｰｽﾄ)●"
    {{Slider("大きさ", 0, 100, 50, 10), Slider("ﾗｲﾝ数", 10, 50, 50, 5), Slider("範囲", 100, 800, 400, 100),
      Slider("縦横比率", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 15), Slider("ゆれの強さ", 0, 100, 20, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("虹色", 1), Check("ｸﾛｽﾌｨﾙﾀｰ", 1),
      Combo(BlendModeList, 16)}},
    // 26 "ｽﾋﾟﾛｸﾞﾗﾌ●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("比率", 5, 50, 25, 5), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 180, 90, 15), Slider("ﾗｲﾝ数", 2, 9, 2, 1), Slider("色相", -1, 360, 270, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Check("ﾌﾗｯｼｭ", 1), Combo(BlendModeList, 16)}},
    // 27 "ｽﾋﾟﾛｸﾞﾗﾌ(虹色)●"
    {{Slider("大きさ", 10, 200, 100, 10), Slider("比率", 5, 50, 25, 5), Slider("角度", -180, 180, 0, 15),
      Slider("偏角", 0, 180, 180, 15), Slider("ﾗｲﾝ数", 9, 18, 18, 1), Slider("色相", 0, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Check("ﾌﾗｯｼｭ", 1), Combo(BlendModeList, 16)}},
    // 28 "Vortex●"
    {{Slider("大きさ", 10, 400, 200, 10), Slider("歪みの強さ", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("反転", 0), Check("ﾊﾟｰﾃｨｸﾙ", 0),
      Combo(BlendModeList, 16)}},
};

// This is the runner stored in the range below: it wraps the filter parameters in an EffectCall
// and dispatches on the row index.
void RunEffectLights(int32_t index, const FilterParams& p) { EffectCall(p).Lights(index); }

}  // namespace

// Ties the row table to its runner, so the index the runner receives is a position in kRows.
constinit const CatalogueRange kEffectLightsRange{0, kRows, RunEffectLights};

void EffectCall::Lights(int32_t index) {
    // Every case ends in FilterBlendWithOriginal with K1, so the chosen blend mode is applied
    // last. An index outside 0..28 reaches default and leaves the image untouched.
    switch (index) {
        case 0: {  // ｽﾎﾟｯﾄﾗｲﾄ●
            // Rows are counted from 0 here, so row 3 is the fourth control, the one read as S[4];
            // it is enabled only while CP is zero.
            EnableRow(3, !CP);
            // The leading 0 selects the first light-source variant; cases 1 and 2 pass 1 and 2.
            // The first slider is doubled, so its range of 0..200 arrives as 0..400.
            e.LightSourceGlow(0, S[1] * 2, S[2], S[3], S[4], S[5], S[6], S[7], S[8]);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        }
        case 1: {  // 点光源●
            // Unlike case 0, this case leaves all rows enabled.
            e.LightSourceGlow(1, S[1] * 2, S[2], S[3], S[4], S[5], S[6], S[7], S[8]);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        }
        case 2: {  // 線光源●
            EnableRow(3, !CP);
            // The seed is the random-value slider times 113. With the default of 57, for example,
            // SeedBase becomes 6441.
            SeedBase(e) = S[9] * 113;
            // The line count and the second slider are packed into one argument, and the size
            // argument is fixed at 100.
            e.LightSourceGlow(2, 100, PackHalves(S[1], S[2]), S[3], S[4], S[5], S[6], S[7], S[8]);
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        }
        case 3: {  // ﾘｱﾗｲﾄ●
            // This flag is set before the warps, so the two PolarWarp calls run with it in force.
            ColumnsFirst(e) = 1;
            e.PolarWarp(1, 0, 4, S[1], 0, 0, 0);
            e.PolarWarp(0, 1, 0, 0, 0, 0, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // The second slider is the opacity of the final blend. The same fixed final argument
            // recurs in most cases below.
            FilterBlendWithOriginal(K1, S[2], 0x40000000);
            break;
        }
        case 4: {  // ｱｯﾊﾟｰﾗｲﾄ
            // The direction combo has four entries: indices 0 and 1 set ColumnsFirst, and 2 and 3
            // leave it unset.
            if (K2 < 2) {
                ColumnsFirst(e) = 1;
            }
            // 1 - (K2 & 1) maps K2 = 0, 1, 2, 3 to 1, 0, 1, 0, so together with the flag above the
            // four combo entries give four distinct setups.
            e.LightStreaks(S[1], 1 - (K2 & 1), 1);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[2], 0x40000000);
            break;
        }
        case 5: {  // ｸﾛｽﾗｲﾄ
            // The auxiliary image is requested before the first draw, because the ComposeLine
            // calls with modes 180 and 1 that follow each streak pass rely on it.
            NeedAuxImage1(e) = 1;
            // Four streak passes are made: two with a second argument of 0 and two with 1. Each
            // pass is combined with the running result before the next one starts.
            e.LightStreaks(S[1], 0, 1);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.LightStreaks(S[1], 0, 1);
            e.ComposeLine(0x1004000c, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.LightStreaks(S[1], 1, 1);
            e.ComposeLine(0x1004000c, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.LightStreaks(S[1], 1, 1);
            e.ComposeLine(0x1000000c, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[2], 0x40000000);
            break;
        }
        case 6: {  // ｽﾄﾗｲﾌﾟﾗｲﾄ
            // The vertical-processing check sets ColumnsFirst, which must happen before
            // LightStreaks runs.
            if (C1 != 0) {
                ColumnsFirst(e) = 1;
            }
            NeedAuxImage1(e) = 1;
            // The third argument is the spacing slider, 10..100, in place of the fixed 1 that
            // cases 4 and 5 pass.
            e.LightStreaks(S[1], 0, S[3]);
            // Each of the two streak passes is softened with the same settings before it is
            // combined.
            e.BoxSoftenSharpen(1, -75, Bits(0x80000000), 0);
            e.ComposeLine(0x4000c, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.LightStreaks(S[1], 1, S[3]);
            e.BoxSoftenSharpen(1, -75, Bits(0x80000000), 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(0x1000000c, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[2], 0x40000000);
            break;
        }
        case 7: {  // ｽﾋﾟｰﾄﾞﾗｲﾄ●
            // Row 2 is the control read as S[3], the one passed to SpeedLines as its third
            // argument; it follows !CP the same way as in case 0.
            EnableRow(2, !CP);
            // The seed is set before SpeedLines, so the lines change with the random-value slider
            // S[8].
            SeedBase(e) = S[8] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            // The magnification slider shows two decimals, so its value is taken from Sd and
            // scaled by 100; its range is 100..800.
            e.SpeedLines(SliderScaled(Sd[1], 100), S[2], S[3], 0x1676464);
            // The tint built from the hue, saturation and brightness sliders takes effect only
            // when ApplyColourAdjust runs on the next line.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            // RecipeCloudOverlay gets the rainbow check C1 and the saturation slider S[5].
            RecipeCloudOverlay(C1, S[5]);
            e.ComposeLine(0x6002002d, 16, 240);
            // This final argument differs from the 0x40000000 that the other cases pass.
            FilterBlendWithOriginal(K1, S[7], 0x4000000);
            break;
        }
        case 8: {  // ﾘｶﾊﾞﾘｰ●
            SeedBase(e) = S[8] * 113;
            NeedAuxImage1(e) = 1;
            // The fill is seeded from S[8] through SeedBase, which must be set before this call;
            // S[3], the smoothness slider with range 1..16, is its second argument.
            e.RandomPaletteFill(2, S[3], 100, 0, 360, 100, 100, 0, 100, 1);
            e.AccumulateGlow(6, 0xff0080, 1, 60, 100, 64);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(17, 100, 0);
            // Two adjustments are queued here and applied together by a single ApplyColourAdjust
            // call.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            // The range slider S[1] and the ratio slider S[2] are both given to this compose step.
            e.ComposeLine(0x20080, S[1], S[2]);
            e.ComposeLine(0x24000013, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(10, 0, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeCloudOverlay(C1, S[5]);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 9: {  // ｷﾗｷﾗ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[7] * 113;
            // In this case the auxiliary image is requested before any drawing starts.
            e.ComposeLine(0x20004001, 100, 0xffffff);
            // The range slider S[1], 10..200, is the strength of this compose step.
            e.ComposeLine(132, S[1], 0);
            e.pendingAdjust[AdjustWord::RedOffset] = -255;
            e.pendingAdjust[AdjustWord::GreenOffset] = -255;
            e.pendingAdjust[AdjustWord::BlueSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(101, 100, 0);
            e.ComposeLine(180, 100, 0);
            // On a run that is not full size, the particle size is cut to a quarter by the shift;
            // for example, 50 stays 50 at full size but becomes 12 otherwise.
            const int32_t size = S[2] >> (FullSizeRun(e) ? 0 : 2);
            // The hue, saturation and brightness sliders are packed by HueCode into one colour
            // argument. size and size * 2 are passed together, so with the default of 50 the pair
            // is 50 and 100.
            e.ScatterShapes(Bits(0x80020006), 0x8000ff, size, size * 2, HueCode(S[3], S[4], S[5]), 100, 0, 0x5f5e0ff);
            // Three blur-and-combine passes follow, with the radius doubling each time: 4, 8, 16.
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 10: {  // ﾋｯﾄ●
            SeedBase(e) = S[7] * 113;
            BackgroundFillColour(e) = Bits(0xff000000);
            // The size slider is halved for the discs but multiplied by 4 for the rays; the
            // default of 50 gives 25 and 200.
            e.GlowDiscsAndStreaks(S[1] >> 1, 0, 0, 1, 0);
            e.ComposeLine(156, 100, 0);
            // The second argument is the line-count slider, 50..200.
            e.BurstRays(S[1] * 4, S[2], -1, 0, 25);
            e.ComposeLine(15, 100, 0);
            SetTintColourHsb(S[3], S[4], S[5]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 11: {  // ｿｳﾙ●
            // C1, the apply-to-all-regions check, goes directly to ArcSegmentRings.
            e.ArcSegmentRings(S[1], S[2], S[3], C1);
            // The particle check (C2, on by default) adds a blurred, accumulated glow. Without it,
            // the rings go straight to the tint.
            if (C2 != 0) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                // Preview runs pass 5 here and full-size runs pass 10.
                e.AccumulateGlow(5, 0xc000ff, 1, FullSizeRun(e) ? 10 : 5, 100, 16);
                e.ColourizeGlow(100, -1, 100, 0);
                e.ComposeLine(0x1000000c, 100, 0);
                e.ComposeLine(180, 100, 0);
                e.RotationalBlur(5, -1, 1);
            }
            // The tint is applied whether or not the particle branch ran.
            SetTintColourHsb(S[4], S[5], S[6]);
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 12: {  // 斬撃●
            NeedAuxImage1(e) = 1;
            // C1 is the invert check. The 2Line check (C2) adds a second crescent at 55 and
            // combines it with the first, which is at 90.
            e.CrescentMask(90, C1);
            if (C2 != 0) {
                e.CrescentMask(55, C1);
                e.ComposeLine(12, 100, 0);
            }
            e.TentBlur(4, 0, 0);
            e.ComposeLine(37, 0, 200);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The X, Y and Z sliders, S[2] to S[4], turn the drawn shape in 3D. The distance
            // slider shows two decimals and is taken from Sd[1] scaled by 100. This is done after
            // the tint, so the tinted image is what gets rotated.
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 13: {  // ｽｷｬﾆﾝｸﾞ●
            BackgroundFillColour(e) = Bits(0xff000000);
            // This row has sixteen sliders, so the seed is the sixteenth one.
            SeedBase(e) = S[16] * 113;
            // The magnification, pass-count and ten position sliders, S[1] to S[12], go in that
            // order.
            e.HudWidgetGrid(S[1], S[2], S[3], S[4], S[5], S[6], S[7], S[8], S[9], S[10], S[11], S[12]);
            e.LoadLine();
            e.ComposeLine(45, 0, 128);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[13], S[14], S[15]);
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        }
        case 14: {  // ｽｷｬﾆﾝｸﾞ(Radial)●
            SeedBase(e) = S[8] * 113;
            // The colour-noise slider is 0..64 and is multiplied by 4, so 16 becomes 64.
            e.RadialSegmentsStage(S[1], S[2], HueCode(S[3], S[4], S[5]), S[6] * 4);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        case 15: {  // ｽｷｬﾆﾝｸﾞ(Block)●
            SeedBase(e) = S[7] * 113;
            // The flag word takes its high bit from the noise check C2 and its low value from the
            // random-layout check C1: 2 when C1 is set, otherwise 1. For example, C1 = 1 and C2 =
            // 0 gives 2.
            e.PolarMosaicStage((C2 ? Bits(0x80000000) : 0) | (C1 ? 2 : 1), S[1], S[2], 0, 6);
            e.EdgeOperator(3, 2, 9999);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(15, 100, 0);
            // The extra tent blur and its combine step run only on full-size runs.
            if (FullSizeRun(e) != 0) {
                e.TentBlur(4, 0, 0);
                e.ComposeLine(36, 100, 0);
            }
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(0x1020011, 100, 0);
            // Saturation is fixed at 100 in the tint; the saturation slider S[4] is used below
            // instead.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S[3], 100, S[5]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x4000001, 50, 0);
            e.ComposeLine(147, 50, 0);
            // S[4] - 100 maps the slider's 0..100 to -100..0, so the default of 100 gives 0.
            e.ComposeLine(147, S[4] - 100, 0);
            FilterBlendWithOriginal(K1, S[6], 0x40000000);
            break;
        }
        case 16: {  // 魔法陣●
            // When the edge-detect check C1 is set, rows 4 to 6 are disabled. These are the
            // controls read as S[5] to S[7], which only the else branch below uses.
            EnableRow(4, !C1);
            EnableRow(5, !C1);
            EnableRow(6, !C1);
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            e.MagicCircle(90);
            e.MaximumFilter(2, 100);
            e.TentBlur(4, 0, 0);
            if (C1 != 0) {
                // In edge mode, the queued adjustment is applied with an argument of 1 instead of
                // 0, and the hue sliders play no part.
                e.SetEdgeAndStyle(25, 1, 25, 38, 0, 0, 0, 0);
                e.pendingAdjust[AdjustWord::RgbXor] = 255;
                e.ApplyColourAdjust(1);
            } else {
                SetTintColourHsb(S[5], S[6], S[7]);
                e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
                e.ApplyColourAdjust(0);
            }
            // Both branches reach this point, so the rotation and glow steps below run in either
            // mode.
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 17: {  // ｼｰﾙﾄﾞ●
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            // K2 is the shape combo with three entries; the default is 2.
            e.NestedShapeSubdivision(K2, 3);
            // The maximum filter and the tent blur both use 4 on full-size runs and 1 otherwise.
            e.MaximumFilter(FullSizeRun(e) ? 4 : 1, 100);
            e.TentBlur(FullSizeRun(e) ? 4 : 1, 0, 0);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 18: {  // ﾘﾌﾚｸﾄ●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[10] * 113;
            // K2 picks one of the four shapes, and S[9] is the division slider, 1..8.
            e.SteppedShapeBands(K2, 90, S[9]);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(S[2], S[3], S[4], SliderScaled(Sd[1], 100), 0, 1, 1, 0, 0);
            // Unlike most cases, the cloud overlay is given the saturation slider S[6].
            RecipeCloudOverlay(C1, S[6]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.BoxSoftenSharpen(3, -90, Bits(0x80000000), 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 19: {  // ｸﾛｽ●
            // K2 is the direction combo. The size, thickness, angle, phase and hue sliders, S[1]
            // to S[5], go in that order.
            e.CrossLightLines(K2, S[1], S[2], S[3], S[4], S[5], 0);
            // S[9] is the illuminance slider, 3..7, so it controls how many glow passes are made;
            // see GlowPasses.
            GlowPasses(e, S[9]);
            // The centre-size slider S[8] is taken as a percentage of S[1]. With the default S[8]
            // of 0, the burst gets 0; with S[8] = 100 and S[1] = 100, it gets 100.
            RecipeRayBurst(S[8] * S[1] / 100);
            // The hue slider starts at -1, and that value skips the tint altogether.
            if (S[5] >= 0) {
                SetTintColourHsb(S[5], S[6], S[7]);
                e.ApplyColourAdjust(0);
            }
            if (C1 != 0) {
                // The halo check adds a ring at three quarters of the size; for example, a size of
                // 100 gives 75, with the truncation applied after the multiplication.
                e.RainbowRingGlint(TruncToInt32(S[1] * 0.75), 100, S[3], 0x1e03232);
                e.ComposeLine(17, 100, 0);
            }
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 20: {  // 水平線●
            SeedBase(e) = S[9] * 113;
            // Only the length and thickness sliders, S[2] and S[3], feed the lines; the other
            // arguments are fixed.
            e.CrossLightLines(0, S[2], S[3], 0, 180, 60, 0);
            e.ComposeLine(147, -100, 1);
            // S[4] is the illuminance slider, 3..7; its default of 4 gives radii of 8 and 16.
            GlowPasses(e, S[4]);
            // The length is scaled by the size slider as a percentage; the defaults of 150 and 100
            // give 150.
            RecipeHorizonLight(S[2] * S[1] / 100);
            // This row's hue slider starts at 0, not -1, and the tint is always applied.
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 21: {  // ﾘﾝｸﾞ●
            // Row 4 is the angle control, read as S[5]; it is enabled only when the ratio S[4] is
            // below 100.
            EnableRow(4, S[4] < 100);
            // The multiplier slider shows two decimals and is taken from Sd[2] scaled by 100.
            e.ConcentricRings(S[1], SliderScaled(Sd[2], 100), S[3], S[4], S[5]);
            // The cloud check adds value noise and combines it before the tint.
            if (C1 != 0) {
                e.ValueNoise(6, 0, 0);
                e.ComposeLine(18, 100, 0);
            }
            SetTintColourHsb(S[6], S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 22: {  // ﾘﾝｸﾞ(ﾗｲﾝ)●
            // The size is doubled, so its range of 10..200 arrives as 20..400; the multiplier is
            // taken from Sd[3] as in case 21.
            e.SpikedRing(S[1] * 2, S[2], SliderScaled(Sd[3], 100), S[4], -1);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 23: {  // ﾘﾝｸﾞ(放射状)●
            SeedBase(e) = S[9] * 113;
            // This case and case 25 call the same ring generator. Here the four controls are S[1]
            // to S[4]; case 25 shifts them to S[2] to S[5] because its first slider is a size.
            e.RandomThinRings(S[1], S[2], S[3], S[4]);
            SetTintColourHsb(S[5], S[6], S[7]);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(C1, S[6]);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[8], 0x40000000);
            break;
        }
        case 24: {  // ﾘﾝｸﾞ(球体)●
            NeedAuxImage1(e) = 1;
            // Three ring passes scale the range and line-count sliders by 1, 2 and 3. With the
            // defaults of 40 and 10, the passes get 40, 80, 120 and 10, 20, 30.
            e.OrbitDiscs(S[1], S[2], 100, 0, S[3], 0);
            // Each pass has its own hue slider, S[5], S[6] or S[7], with saturation fixed at 100
            // and S[9] as brightness.
            SetTintColourHsb(S[5], 100, S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.OrbitDiscs(S[1], S[2] * 2, 100, 0, S[3] * 2, 0);
            SetTintColourHsb(S[6], 100, S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x10040011, 100, 0);
            e.OrbitDiscs(S[1], S[2] * 3, 100, 0, S[3] * 3, 0);
            SetTintColourHsb(S[7], 100, S[9]);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x10000011, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The sway slider S[4] sets the zoom blur's strength.
            e.ZoomBlur(S[4], 0, 1, 0);
            e.ComposeLine(0x1000011, 100, 0);
            // Here the saturation slider S[8] takes part only through this step, with 0..100
            // mapped to -100..0.
            e.ComposeLine(147, S[8] - 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 25: {  // ﾘﾝｸﾞ(ﾊﾞｰｽﾄ)●
            SeedBase(e) = S[11] * 113;
            e.RandomThinRings(S[2], S[3], S[4], S[5]);
            SetTintColourHsb(S[7], S[8], S[9]);
            e.ApplyColourAdjust(0);
            // The burst length is S[1] times S[3] as a percentage; the defaults of 50 and 400 give
            // 200. A size of 0 gives 0, and then the burst is skipped.
            if (TruncToInt32(S[1] * S[3] * 0.01) != 0) {
                RecipeRayBurst(TruncToInt32(S[1] * S[3] * 0.01));
            }
            RecipeCloudOverlay(C1, S[8]);
            // C2 is the cross-filter check, and the numbers after it are passed unchanged.
            RecipeGlitter(C2, 4, 50, 60);
            // The sway slider is halved, so the default of 20 gives 10.
            RecipeZoomBlurStreaks(S[6] >> 1, 0);
            e.BoxSoftenSharpen(4, -100, 0, 0);
            e.ComposeLine(147, 25, 0);
            FilterBlendWithOriginal(K1, S[10], 0x40000000);
            break;
        }
        case 26: {  // ｽﾋﾟﾛｸﾞﾗﾌ●
            SeedBase(e) = S[10] * 113;
            NeedAuxImage1(e) = 1;
            // The seed S[10] is given to the ring generator a second time, as its last argument,
            // after being set in SeedBase.
            e.RotatedEllipseRings(S[1], S[2], S[3], S[4], S[5], 0x1686464, S[10]);
            if (C1 != 0) {
                // The flash check adds a burst one and a half times the size; for example, 100
                // gives 150.
                RecipeRayBurst(TruncToInt32(S[1] * 1.5));
            }
            SetTintColourHsb(S[6], S[7], S[8]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(5, 0, 1, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 27: {  // ｽﾋﾟﾛｸﾞﾗﾌ(虹色)●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[10] * 113;
            // Unlike case 26, the colour goes directly into the drawing as a HueCode value, and no
            // tint adjustment follows.
            e.RotatedEllipseRings(S[1], S[2], S[3], S[4], S[5], HueCode(S[6], S[7], S[8]), S[10]);
            if (C1 != 0) {
                RecipeRayBurst(TruncToInt32(S[1] * 1.5));
            }
            e.ComposeLine(180, 100, 0);
            e.ZoomBlur(5, 0, 1, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S[9], 0x40000000);
            break;
        }
        case 28: {  // Vortex●
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S[8] * 113;
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(180, 100, 0);
            // The invert check negates the distortion strength passed to VortexStage.
            if (C1 != 0) {
                e.VortexStage(S[1], -S[2]);
            } else {
                e.VortexStage(S[1], S[2]);
            }
            // The size slider S[1] also sets the length of the rays.
            e.BurstRays(S[1], 100, -1, 0, 25);
            e.ComposeLine(17, 100, 0);
            // C2 is the particle check, and 400 is passed with it unchanged.
            RecipeSoftGlow(C2, 400);
            SetTintColourHsb(S[4], S[5], S[6]);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            // The sharpness slider is multiplied by 4, so the default of 50 gives 200.
            RecipeWideSoftenOrBoost(16, S[3] * 4, 0, 0, 0);
            FilterBlendWithOriginal(K1, S[7], 0x40000000);
            break;
        }
        default:
            break;
    }
}
