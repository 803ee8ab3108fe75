/*
 * Builds the step chains for twelve catalogue ranges of multi-stage transform filters. Each range
 * pairs a table of control rows with RunMultiStage: the rows give the sliders (with their limits,
 * defaults and steps), the checks and the combos, and RunMultiStage reads the dialog's values and
 * appends engine stages for the chosen index. Inside a case, engine flags such as alphaFromSource,
 * alphaResult, columnLines, the auxiliary-image requests and SeedBase are set ahead of the stages,
 * and the order of the calls that follow decides the output. Filters driven by random values
 * usually take their seed as 113 times a slider. The CatalogueRange constants at the end publish
 * each table together with the shared runner.
 */
#include "engine/engine_aliases.h"
#include "filters/catalogue/transform_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

// The transform filters that chain several stages: tunnels and viewpoints,
// elevations, wind and sway, twists, distortions with a centre shading,
// noise-driven displacements and liquify, the relief-glass and bump
// materials, feedback outlines, slides, gemstones, copies and tears.

namespace {

// Rows in hundredths, with the flag word every catalogue gives them.
constexpr uint32_t kH = kSliderHundredths | 0x100;

// Cell styles of ﾓｻﾞｲｸｶﾞﾗｽ and mask patterns of ﾊﾟﾀｰﾝｶﾞﾗｽ by combo entry;
// the model clamps the combo index to its list, so the index is in range.
constexpr int32_t kMosaicGlassCells[] = {27, 28, 29, 8};
// Each table has one entry per combo item: kMosaicGlassCells has four entries for the four items
// of ﾓｻﾞｲｸｶﾞﾗｽ, and kPatternGlassMasks has seven for the seven items of ﾊﾟﾀｰﾝｶﾞﾗｽ. Adding an item
// to either combo string therefore also needs a new entry here. Otherwise the clamped index can
// reach past the end of the array.
constexpr int32_t kPatternGlassMasks[] = {10, 8, 7, 11, 12, 13, 14};

// Rows counted from 0.
void EnableRow(int32_t row, bool on) { theFilterDialog.sliderGroup.EnableRow(row, on); }

// gradientFill1..gradientFill9, the nine arguments of the gradient-fill post-step.
void SetGradientFill(CFilterEngine& e, const int32_t (&words)[9]) {
    // Writes words[k] to the slot at gradientFill1 + k, so the nine gradient-fill words must sit
    // one after another in AdjustWord. The values only take effect through the ApplyColourAdjust
    // call that the caller makes next.
    for (int32_t k = 0; k < 9; ++k) e.pendingAdjust[AdjustWord::gradientFill1 + k] = words[k];
}

// ---- 15..17 ---------------------------------------------------------------

constexpr CatalogueRow kRows15[] = {
    // 15 ﾄﾝﾈﾙ
    {{Slider("比率", 40, 60, 50, 1), Check("矩形", 0)}},
    // 16 視点(水平線)●
    {},
    // 17 視点(垂直線)●
    {},
};

// ---- 21..24 ---------------------------------------------------------------

constexpr CatalogueRow kRows21[] = {
    // 21 標高
    {{Slider("滑らかさ", 0, 4, 2, 1), Slider("高さ", 0, 100, 50, 10)}},
    // 22 標高2
    {{Slider("滑らかさ", 0, 4, 2, 1), Slider("高さ", 0, 100, 50, 10)}},
    // 23 風
    {{Slider("適用量", 0, 100, 50, 10), Combo(DirectionList, 3)}},
    // 24 揺らぎ
    {{Slider("波形数", 1, 8, 4, 4), Slider("ゆれの強さ", 0, 100, 50, 10), Slider("垂直ぼかし", 0, 100, 50, 10)}},
};

// ---- 37..40 ---------------------------------------------------------------

constexpr CatalogueRow kRows37[] = {
    // 37 ねじれ●
    {{Slider("大きさ", 0, 400, 100, 10), Slider("縦横比率", 0, 100, 50, 10), Slider("適用量", 0, 100, 50, 10),
      Slider("波形数", 4, 36, 8, 4), Combo(ShapeDistanceList, 0), Check("反転", 0)}},
    // 38 ねじれ(ﾘﾝｸﾞ)●
    {{Slider("範囲", 50, 200, 100, 10), Slider("縦横比率", 0, 100, 50, 10), Slider("ねじれの強さ", 0, 100, 20, 10),
      Slider("分割数", 3, 9, 6, 1), Combo(ShapeDistanceList, 0), Check("反転", 0)}},
    // 39 ねじれ(ﾌﾚｰﾑ)●
    {{Slider("範囲", 50, 200, 100, 10), Slider("縦横比率", 0, 100, 50, 10), Slider("ねじれの強さ", 0, 100, 20, 10),
      Slider("分割数", 3, 9, 6, 1), Combo(ShapeDistanceList, 0), Check("反転", 0)}},
    // 40 ﾌﾞﾗｯｸﾎｰﾙ●
    {{Slider("大きさ", 0, 200, 100, 10), Slider("歪みの強さ", 0, 100, 50, 10), Check("反転", 0)}},
};

// ---- 42..54 ---------------------------------------------------------------

constexpr CatalogueRow kDistortRow = {{Slider("歪みの強さ", 0, 100, 50, 10), Slider("比率", -100, 100, 0, 10),
                                       Slider("乱数値", 0, 100, 0, 10), Combo(WaveShapeList, 0)}};

// Rows are listed in index order from the range's first number, which is 42 here. Rows 42, 43 and
// 44 share kDistortRow, so their slider positions line up: S(1) is the strength, S(2) the
// centre-shading ratio, S(3) the random value and K1 the wave shape. Removing or reordering a row
// shifts every later row away from its case label in RunMultiStage.
constexpr CatalogueRow kRows42[] = {
    // 42 歪曲●, 43 歪曲(RGB)●, 44 歪曲(Difference)●
    kDistortRow,
    kDistortRow,
    kDistortRow,
    // 45 歪み(Perlinﾉｲｽﾞ1)
    {{Slider("歪みの強さ", 0, 100, 50, 10), Slider("滑らかさ", 10, 100, 30, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 46 歪み(Perlinﾉｲｽﾞ2)
    {{Slider("倍率", 10, 100, 30, 10), Slider("歪みの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 47 歪み(ｽﾊﾟｲﾗﾙﾉｲｽﾞ)
    {{Slider("歪みの強さ", 10, 100, 10, 10), Slider("乱数値", 0, 100, 61, 10)}},
    // 48 歪み(Cellularﾉｲｽﾞ)
    {{Slider("歪みの強さ", 0, 100, 10, 10), Slider("ｵｸﾀｰﾌﾞ", 1, 8, 1, 1), Slider("周波数", 100, 1000, 500, 100, kH),
      Slider("ﾊｰﾄﾞﾗｲﾄ", 0, 100, 70, 10), Slider("乱数値", 0, 100, 0, 10), Combo(WorleyMetricList, 0),
      Combo(WorleyCombineList, 2)}},
    // 49 液化
    {{Slider("滑らかさ", 4, 64, 24, 4), Slider("適用量", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 10)}},
    // 50 液化(Perlinﾉｲｽﾞ1)
    {{Slider("滑らかさ", 4, 64, 24, 4), Slider("適用量", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 10),
      Slider("処理回数", 1, 8, 6, 1), Slider("乱数値", 0, 100, 0, 10)}},
    // 51 液化(Perlinﾉｲｽﾞ2)
    {{Slider("滑らかさ", 4, 64, 24, 4), Slider("適用量", 0, 100, 50, 10), Slider("角度", -180, 180, 0, 10),
      Slider("倍率", 10, 200, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 52 ﾏｰﾌﾞﾙ(ねじれ)
    {{Slider("処理回数", 1, 4, 2, 1), Slider("歪みの強さ", 0, 100, 100, 10), Check("反転", 0)}},
    // 53 ﾏｰﾌﾞﾙ(歪曲)
    {{Slider("処理回数", 1, 4, 2, 1), Slider("歪みの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 40, 10),
      Combo(WaveShapeList, 0)}},
    // 54 ゆらめき
    {{Slider("歪みの強さ", 10, 30, 15, 5), Slider("乱数値", 0, 100, 0, 10), Combo(WaveShapeList, 0)}},
};

// ---- 57 -------------------------------------------------------------------

constexpr CatalogueRow kRows57[] = {
    // 57 波形
    {{Slider("水平波形数", 1, 32, 4, 1), Slider("水平適用量", 0, 100, 20, 10), Slider("垂直波形数", 1, 32, 4, 1),
      Slider("垂直適用量", 0, 100, 20, 10), Check("範囲内に収縮", 0), Combo(WaveShapeList, 0)}},
};

// ---- 62..94 ---------------------------------------------------------------

constexpr CatalogueRow kRows62[] = {
    // 62 しわ(ﾃｸｽﾁｬ)
    {{Slider("処理回数", 1, 4, 4, 1), Slider("密集度", 16, 64, 24, 4), Slider("歪みの強さ", 0, 100, 100, 10),
      Slider("ｵｰﾊﾞﾚｲ", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 63 ﾌﾟﾗｽﾁｯｸﾗｯﾌﾟ
    {{Slider("密度", 10, 100, 20, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("乱数値", 0, 100, 50, 10)}},
    // 64 ﾗｯﾌﾟ(Select)
    {{Slider("大きさ", 100, 200, 200, 10), Slider("比率", 10, 100, 10, 10), Slider("間隔", 16, 64, 32, 4),
      Slider("範囲", 0, 200, 0, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 80, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo("ﾗﾝﾀﾞﾑ;放射●;楕円●;水平;垂直", 0)}},
    // 65 ﾘｷｯﾄﾞｸﾘｱﾒﾀﾙ
    {{Slider("滑らかさ", 16, 64, 40, 4), Slider("歪みの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 66 ｵｲﾙﾌﾞﾛﾌﾞ
    {{Slider("密度", 10, 100, 50, 10), Slider("歪みの強さ", 0, 100, 10, 10), Slider("乱数値", 0, 100, 60, 10)}},
    // 67 ﾒﾀﾙﾌﾞﾛﾌﾞ
    {{Slider("密度", 10, 100, 80, 10), Slider("歪みの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 68 ﾓｻﾞｲｸﾛｯｸ
    {{Slider("歪みの強さ", 0, 10, 5, 1), Slider("密度", 10, 200, 100, 10), Slider("ﾊｰﾄﾞﾗｲﾄ", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 69 凸凹
    {{Slider("密度", 10, 100, 50, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 20, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 70 凸凹(ｽﾄｰﾝﾉｲｽﾞ)
    {{Slider("大きさ", 30, 100, 30, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 71 凸凹(岩石)
    {{Slider("密度", 10, 100, 30, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 72 凸凹(Shapeﾉｲｽﾞ)
    {{Slider("大きさ", 10, 100, 50, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(ShapeList, 0)}},
    // 73 凸凹(Perlinﾉｲｽﾞ)
    {{Slider("倍率", 10, 100, 50, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 74 凸凹(Techno)
    {{Slider("密度", 10, 100, 20, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 75 剥離
    {{Slider("密度", 10, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 76 罅割れた硝子
    {{Slider("ｵｸﾀｰﾌﾞ", 1, 4, 1, 1), Slider("周波数", 100, 1000, 800, 100, kH), Slider("歪みの強さ", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(WorleyMetricList, 0), Combo(WorleyCombineList, 2)}},
    // 77 罅割れた石膏
    {{Slider("密度", 10, 100, 50, 10), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 78 溶解
    {{Slider("歪みの強さ", 0, 100, 50, 10), Slider("滑らかさ", 10, 100, 30, 10)}},
    // 79 氷結
    {{Slider("ぼかし", 0, 100, 20, 10), Slider("歪みの強さ", 0, 100, 100, 10), Slider("濃度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10)}},
    // 80 凍結
    {{Slider("滑らかさ", 1, 64, 8, 4), Slider("反射率", 0, 200, 200, 10), Slider("歪みの強さ", 0, 100, 50, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 60, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 81 水晶
    {{Slider("ｵｸﾀｰﾌﾞ", 1, 4, 2, 1), Slider("周波数", 100, 1000, 500, 100, kH), Slider("歪みの強さ", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(WorleyMetricList, 0), Combo(WorleyCombineList, 2)}},
    // 82 ﾎﾟﾘｺﾞﾝｶﾞﾗｽ
    {{Slider("周波数", 100, 1000, 200, 100, kH), Slider("歪みの強さ", 0, 10, 5, 1), Slider("不透明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 83 等高線ｶﾞﾗｽ
    {{Slider("滑らかさ", 32, 64, 48, 4), Slider("分割数", 4, 8, 6, 1), Slider("歪みの強さ", 0, 100, 50, 10),
      Check("ﾉｲｽﾞを付加", 0)}},
    // 84 Perlinｶﾞﾗｽ
    {{Slider("倍率", 30, 100, 50, 10), Slider("歪みの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 20, 10)}},
    // 85 Technoｶﾞﾗｽ
    {{Slider("密度", 10, 100, 20, 10), Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 86 Shapeﾉｲｽﾞｶﾞﾗｽ
    {{Slider("大きさ", 10, 100, 30, 10), Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 30, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(ShapeList, 0)}},
    // 87 ﾎﾞﾛﾉｲｶﾞﾗｽ
    {{Slider("分割数", 4, 16, 8, 1), Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(DistanceList, 2), Combo("ﾌﾗｯﾄ;円形;四角形;菱形;鏡面", 0)}},
    // 88 多角形ｶﾞﾗｽ
    {{Slider("分割数", 4, 16, 4, 1), Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Combo(SolidShapeList, 1)}},
    // 89 Adaptiveｶﾞﾗｽ
    {{Slider("大きさ", 32, 64, 48, 4), Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10)}},
    // 90 Linearｶﾞﾗｽ
    {{Slider("倍率", 10, 30, 10, 10), Slider("歪みの強さ", 0, 100, 20, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 30, 10), Combo("点;水平線;垂直線;斜線／;斜線＼;円●;四角●;菱形●;十字●", 6)}},
    // 91 Cellｶﾞﾗｽ
    {{Slider("滑らかさ", 16, 64, 32, 4), Slider("歪みの強さ", 0, 100, 100, 10), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 20)}},
    // 92 ﾓｻﾞｲｸｶﾞﾗｽ
    {{Slider("大きさ", 32, 64, 48, 4), Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 50, 10),
      Combo("ｸﾞﾘｯﾄﾞ(円形);ｸﾞﾘｯﾄﾞ(四角);ｸﾞﾘｯﾄﾞ(菱形);ﾋﾟﾗﾐｯﾄﾞ", 0)}},
    // 93 ﾊﾟﾀｰﾝｶﾞﾗｽ
    {{Slider("歪みの強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 50, 10),
      Combo("ｸﾞﾘｯﾄﾞ;ｷﾙﾄ;鋲;三角波;網;水平ﾌﾞﾛｯｸ;傾斜ﾌﾞﾛｯｸ", 0)}},
    // 94 ﾌﾙｰﾂｶﾞﾗｽ
    {{Slider("分割数", 4, 32, 16, 4), Check("垂直処理", 0)}},
};

// ---- 108 ------------------------------------------------------------------

constexpr CatalogueRow kRows108[] = {
    // 108 ﾌｨｰﾄﾊﾞｯｸ(輪郭線)●
    {{Slider("分割数", 1, 8, 4, 1), Slider("距離", 0, 90, 30, 10), Slider("輪郭の強さ", 0, 100, 100, 10),
      Check("元画像に重ねて描写", 1)}},
};

// ---- 117 ------------------------------------------------------------------

constexpr CatalogueRow kRows117[] = {
    // 117 ｽﾗｲﾄﾞ
    {{Slider("分割数", 1, 32, 8, 4), Slider("適用量", 0, 100, 10, 10), Slider("乱数値", 0, 100, 40, 10),
      Check("巻き戻す", 0), Combo(AxisList, 1)}},
};

// ---- 119 ------------------------------------------------------------------

constexpr CatalogueRow kRows119[] = {
    // 119 原石
    {{Slider("範囲", 0, 200, 200, 10), Slider("間隔", 24, 48, 24, 4), Slider("滑らかさ", 1, 4, 2, 1),
      Slider("高さ", 0, 50, 20, 10), Check("楕円", 1)}},
};

// ---- 121..123 -------------------------------------------------------------

constexpr CatalogueRow kRows121[] = {
    // 121 並列複製
    {{Slider("処理回数", 1, 8, 6, 1)}},
    // 122 反転合成
    {{Combo(BlendModeList, 20), Combo(BlendModeList, 28)}},
    // 123 回転合成
    {{Slider("処理回数", 3, 9, 6, 1), Slider("倍率", 10, 200, 100, 10), Check("反転", 0), Check("均一化", 1)}},
};

// ---- 128..133 -------------------------------------------------------------

constexpr CatalogueRow kRows128[] = {
    // 128 割れたｶﾞﾗｽ●
    {{Slider("分割数", 3, 36, 24, 1), Slider("適用量", 0, 50, 10, 5), Slider("乱数値", 0, 100, 0, 10)}},
    // 129 欠けたﾌﾞﾛｯｸ
    {{Slider("長さ", 10, 50, 30, 10), Slider("比率", 0, 100, 80, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 130 ﾘｯﾊﾟｰ
    {{Slider("密度", 50, 100, 75, 5), Slider("しきい値", 16, 240, 64, 16), Slider("乱数値", 0, 100, 0, 10)}},
    // 131 引き裂く●
    {{Slider("間隔", 0, 100, 10, 10), Slider("乱数値", 0, 100, 50, 10), Check("水平方向", 0)}},
    // 132 引きちぎる
    {{Slider("分割数", 2, 8, 4, 1), Slider("角度", 0, 90, 15, 5), Slider("乱数値", 0, 100, 63, 10)}},
    // 133 焦げあと●
    {{Slider("大きさ", 10, 200, 50, 10), Slider("歪みの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 40, 10), Check("炎の描写", 0)}},
};

// ---- 135 ------------------------------------------------------------------

constexpr CatalogueRow kRows135[] = {
    // 135 ｼｭﾚｯﾀﾞ
    {{Slider("間隔", 4, 8, 6, 1), Slider("歪みの強さ", 0, 100, 20, 10), Slider("乱数値", 0, 100, 50, 10)}},
};

// Runs the chain for one absolute filter index. The index is matched against case labels that use
// the same numbers as the row comments. Each case sets its engine flags and then calls stages and
// Recipe helpers in a fixed order. An index without a case falls to default and adds nothing.
// Control values are read once at the top, and C1/C2 and K1/K2 name the first and second check and
// combo of the row.
void RunMultiStage(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    // S(k) reads the k-th slider of the row counting from 1, as the cases use it: in ﾄﾝﾈﾙ, S(1) is
    // 比率. EnableRow counts rows from 0 instead, so the two numberings differ by one.
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // int(100 x Skr): a row of hundredths as a whole argument.
    const auto S100 = [&p](int32_t k) { return SliderScaled(p.SliderValue(k), 100); };
    // A row with a single check or combo uses only C1 or K1. 回転合成 reads C2 for its second check
    // 均一化, and 歪み(Cellularﾉｲｽﾞ), 罅割れた硝子, 水晶 and 反転合成 read K2 for their second combo.
    const int32_t C1 = p.checkState1;
    const int32_t C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1;
    const int32_t K2 = p.comboIndex2;
    switch (index) {
        case 15:  // ﾄﾝﾈﾙ
            e.alphaFromSource = 1;
            // The 矩形 check only decides the third argument, choosing Bits(0x80000000) when set and
            // 0 when clear. Everything else about the polar warp is fixed.
            e.PolarWarp(3, 0, C1 ? Bits(0x80000000) : 0, 0, 0, 0, 0);
            // The fifth word is 100 - S(1). The 比率 range of 40..60 maps to 60..40, so the default
            // of 50 passes 50 and raising the slider lowers the word. The fill words must be
            // written before the ApplyColourAdjust(1) that consumes them.
            SetGradientFill(e, {4, 1, 0x1676400, 0x1676464, 100 - S(1), 360, 1, 16, 0});  // black to white
            e.ApplyColourAdjust(1);
            e.ComposeLine(36, 100, 0);
            e.ComposeLine(15 | 0x100000, 100, 0);
            break;
        case 16:  // 視点(水平線)●
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            // The two Rotate3DStage calls mirror each other: +85 with a last argument of 75, then
            // -85 with -75. A ComposeLine(180) sits between them and a ComposeLine(188 |
            // 0x10000000) comes after. 視点(垂直線) below repeats the pattern with the angle in the
            // second argument and the 75 in the eighth.
            e.Rotate3DStage(85, 0, 0, 7, 0, 1, 0, 0, 75);
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(-85, 0, 0, 7, 0, 1, 0, 0, -75);
            e.ComposeLine(188 | 0x10000000, 100, 0);
            break;
        case 17:  // 視点(垂直線)●
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            e.Rotate3DStage(0, -85, 0, 7, 0, 1, 0, 75, 0);
            e.ComposeLine(180, 100, 0);
            e.Rotate3DStage(0, 85, 0, 7, 0, 1, 0, -75, 0);
            e.ComposeLine(188 | 0x10000000, 100, 0);
            break;
        case 21:  // 標高
            e.alphaFromSource = 1;
            // columnLines is set before any stage, so both the blur and the extrusion run with it
            // in place. The smoothness slider (0..4) becomes the TentBlur radius and 高さ becomes
            // the extrusion amount.
            columnLines(e) = 1;
            e.TentBlur(S(1), 2, 0);
            e.LumaExtrudeStage(S(2));
            break;
        case 22:  // 標高2
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            e.alphaFromSource = 1;
            // The blur radius comes from S(1) and the RadialExtrudeStage amount from S(2). A
            // RankFilter(3, 50) runs twice, each time followed by a different sequence of
            // ComposeLine calls. The case asks for both auxiliary images before the first stage.
            e.TentBlur(S(1), 2, 0);
            e.ComposeLine(180, 100, 0);
            e.RadialExtrudeStage(S(2));
            e.RankFilter(3, 50);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(1 | 0x100000, 100, 0);
            e.ComposeLine(168, 100, 0);
            e.RankFilter(3, 50);
            e.ComposeLine(169, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(1 | 0x8000000, 0, 0);
            e.ComposeLine(1 | 0x4100000, 100, 0);
            break;
        case 23: {  // 風: up and down run along columns; down and right push forward
            e.alphaFromSource = 1;
            // K1 indexes DirectionList. Items 0 and 1 set columnLines, and items 1 and 3 give a
            // positive sign. With the default item 3 and 適用量 50, the smear gets +50 along rows.
            // Item 2 gives -50 along rows, and item 0 gives -50 along columns.
            if (K1 == 0 || K1 == 1) columnLines(e) = 1;
            const int32_t d = (K1 == 1 || K1 == 3) ? 1 : -1;
            e.WindSmearStage(d * S(1));
            break;
        }
        case 24:  // 揺らぎ
            e.alphaFromSource = 1;
            columnLines(e) = 1;
            // The blur radius is 垂直ぼかし (S(3)). Then LineSwayStage takes 波形数 (S(1), 1..8) and ゆれの強さ
            // (S(2)) in that order.
            e.TentBlur(S(3), Bits(0xC0000002), 0);
            e.LineSwayStage(S(1), S(2));
            break;
        case 37:  // ねじれ●: "波形数" only for the radial sine shape
            e.alphaFromSource = 1;
            // Row 3, counted from 0, is 波形数, which the stage reads as S(4). It is enabled only
            // while the shape combo is on item 3, and greyed out otherwise, but S(4) is still
            // passed. 反転 negates 適用量 before it reaches the stage.
            EnableRow(3, K1 == 3);
            e.TwistStage(S(1), S(2), C1 ? -S(3) : S(3), S(4), K1, 0, 0);
            break;
        case 38:  // ねじれ(ﾘﾝｸﾞ)●: a negative sixth argument selects the ring
            e.alphaFromSource = 1;
            // Ring and frame share one TwistStage. The fourth argument is fixed at 8, and 分割数
            // (3..9) goes in as the sixth with its sign flipped, so the default 6 passes -6 here.
            // 反転 negates the strength as in ねじれ.
            e.TwistStage(S(1), S(2), C1 ? -S(3) : S(3), 8, K1, -S(4), 0);
            break;
        case 39:  // ねじれ(ﾌﾚｰﾑ)●: a positive sixth argument selects the frame
            e.alphaFromSource = 1;
            e.TwistStage(S(1), S(2), C1 ? -S(3) : S(3), 8, K1, S(4), 0);
            break;
        case 40:  // ﾌﾞﾗｯｸﾎｰﾙ●
            e.alphaFromSource = 1;
            // 反転 only flips the sign of 歪みの強さ. The default 50 becomes -50 when checked, and 大きさ
            // passes unchanged.
            e.DarkCoreSwirlStage(S(1), C1 ? -S(2) : S(2));
            break;
        case 42: {  // 歪曲●
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            // The seed is 113 times 乱数値, so the default 0 gives 0 and 50 gives 5650.
            // RecipeCentreShading turns the 比率 slider into a yes/no decision. When it says yes,
            // 0x800000 is ORed onto the wave-shape index before the stage.
            SeedBase(e) = 113 * S(3);
            const int32_t shaded = RecipeCentreShading(S(2));
            e.DistortStage(K1 | (shaded ? 0x800000 : 0), S(1));
            break;
        }
        case 43: {  // 歪曲(RGB)●: one pass per channel
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(3);
            const int32_t shaded = RecipeCentreShading(S(2));
            // Each of the three passes sets a different one of the bits 0x2000000, 0x4000000 and
            // 0x8000000 on top of the shape and shading bits. All three use the same strength.
            e.DistortStage(K1 | (shaded ? 0x800000 : 0) | 0x2000000, S(1));
            e.DistortStage(K1 | (shaded ? 0x800000 : 0) | 0x4000000, S(1));
            e.DistortStage(K1 | (shaded ? 0x800000 : 0) | 0x8000000, S(1));
            break;
        }
        case 44: {  // 歪曲(Difference)●
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(3);
            const int32_t shaded = RecipeCentreShading(S(2));
            // DistortStage runs three times with identical arguments. The second and third results
            // each go through ComposeLine(29 | Bits(0x90000000), 100, 1), and a ComposeLine(180)
            // precedes the second and third passes. The seed is set only once, before the first
            // pass.
            e.DistortStage(K1 | (shaded ? 0x800000 : 0), S(1));
            e.ComposeLine(180, 100, 0);
            e.DistortStage(K1 | (shaded ? 0x800000 : 0), S(1));
            e.ComposeLine(29 | Bits(0x90000000), 100, 1);
            e.ComposeLine(180, 100, 0);
            e.DistortStage(K1 | (shaded ? 0x800000 : 0), S(1));
            e.ComposeLine(29 | Bits(0x90000000), 100, 1);
            break;
        }
        case 45:  // 歪み(Perlinﾉｲｽﾞ1)
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(3);
            // The noise is generated with a fixed first argument of 6. Smoothness (S(2), 10..100)
            // goes to the relief as its second argument, and strength as ten times the slider, so
            // the default 50 gives 500.
            e.ValueNoise(6, 0, 0);
            RecipeReliefMaterial(15, S(2), 10 * S(1), 1, 0, 0, 0);
            break;
        case 46:  // 歪み(Perlinﾉｲｽﾞ2)
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            SeedBase(e) = 113 * S(3);
            // 倍率 scales the noise. The first relief call receives 歪みの強さ unscaled, unlike ten times
            // in Perlinﾉｲｽﾞ1. The second relief call uses only fixed values.
            e.ImprovedPerlinNoise(S(1), 0);
            e.ComposeLine(36, -400, 0);
            RecipeReliefMaterial(15, 8, S(2), 19, 100, 2, 0);
            RecipeReliefMaterial(7, 4, 100, 18, 0, 0, 0);
            break;
        case 47:  // 歪み(ｽﾊﾟｲﾗﾙﾉｲｽﾞ)
            // This row has only two sliders, so the seed comes from S(2). The strength's lower
            // limit of 10 makes the smallest relief amount 10 × 10 = 100.
            SeedBase(e) = 113 * S(2);
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            e.MetaballField(100, 100, 100, 0, 25, 0, 0);
            e.ComposeLine(158, 32, 1);
            e.ComposeLine(147, -100, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(36, -100, 0);
            RecipeReliefMaterial(15, 8, 10 * S(1), 19, 100, 2, 1);
            break;
        case 48:  // 歪み(Cellularﾉｲｽﾞ)
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(5);
            // Metric and combine come from the two combos. S(2) is the octave count (1..8), and
            // S100(3) reads 周波数, a row flagged kH. The seed uses S(5), and ﾊｰﾄﾞﾗｲﾄ (S(4)) reaches
            // only the second relief call.
            e.CellularField(K1, K2, S(2), S100(3));
            RecipeReliefMaterial(7, 1, 100, 18, 0, 0, 0);
            RecipeReliefMaterial(15, 8, S(1), 19, S(4), 0, 1);
            break;
        case 49:  // 液化
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            // 滑らかさ (4..64) sets the blur radius. 適用量 and 角度 (-180..180) go straight to
            // LumaSineDisplace.
            e.TentBlur(S(1), 2, 0);
            e.ComposeLine(180, 100, 0);
            e.LumaSineDisplace(S(2), S(3));
            break;
        case 50:  // 液化(Perlinﾉｲｽﾞ1)
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            // These two liquify variants multiply 乱数値 by 133 rather than the 113 used elsewhere,
            // so 乱数値 10 gives 1330 here. The noise between the blur and the displacement uses
            // S(4): 処理回数 in Perlinﾉｲｽﾞ1 and 倍率 in Perlinﾉｲｽﾞ2.
            SeedBase(e) = 133 * S(5);
            e.TentBlur(S(1), 2, 0);
            e.ComposeLine(180, 100, 0);
            e.ValueNoise(S(4), 0, 0);
            e.TentBlur(8, 0, 0);
            e.LumaSineDisplace(S(2), S(3));
            e.ComposeLine(19 | 0x20000000, 50, 0);
            break;
        case 51:  // 液化(Perlinﾉｲｽﾞ2)
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            SeedBase(e) = 133 * S(5);
            e.TentBlur(S(1), 2, 0);
            e.ComposeLine(180, 100, 0);
            e.ImprovedPerlinNoise(S(4), 0);
            e.LumaSineDisplace(S(2), S(3));
            e.ComposeLine(19 | 0x20000000, 50, 0);
            break;
        case 52:  // ﾏｰﾌﾞﾙ(ねじれ)
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            // The loop runs 処理回数 times (1..4), each time a PolarWarp followed by a TwistStage with
            // 100 and 50 in place of size and ratio. The twist has 4 in its fourth argument and 1
            // in its last, where ねじれ passes 0. 反転 negates the strength for every pass.
            for (int32_t j = 0; j < S(1); ++j) {
                e.PolarWarp(4, 1, 0, 0, 0, 0, 0);
                e.TwistStage(100, 50, C1 ? -S(2) : S(2), 4, 0, 0, 1);
            }
            break;
        case 53:  // ﾏｰﾌﾞﾙ(歪曲)
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            SeedBase(e) = 113 * S(3);
            // The seed is set once, before the loop. Every pass sets 0x40000000 on the wave-shape
            // index, and each DistortStage is preceded by a PolarWarp and a ComposeLine(181).
            for (int32_t j = 0; j < S(1); ++j) {
                e.PolarWarp(5, 1, 0, 0, 0, 0, 0);
                e.ComposeLine(181, 100, 0);
                e.DistortStage(K1 | 0x40000000, S(2));
            }
            break;
        case 54:  // ゆらめき
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(2);
            e.wantAuxImage2 = 1;
            // The three DistortStage calls use 1×, 2× and 3× the strength. The default 15 gives
            // 15, 30 and 45, and the third pass also sets Bits(0x80000000) on the shape. Each
            // result is composed with the same ComposeLine(1 | Bits(0x88000000), 50, 1). An
            // AxisRemap(800, 800, 0) result is composed the same way between the second and third
            // passes.
            e.DistortStage(K1, S(1));
            e.ComposeLine(181, 100, 0);
            e.DistortStage(K1, 2 * S(1));
            e.ComposeLine(1 | Bits(0x88000000), 50, 1);
            e.ComposeLine(181, 100, 0);
            e.AxisRemap(800, 800, 0);
            e.ComposeLine(1 | Bits(0x88000000), 50, 1);
            e.ComposeLine(180, 100, 0);
            e.DistortStage(K1 | Bits(0x80000000), 3 * S(1));
            e.ComposeLine(1 | Bits(0x88000000), 50, 1);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ValueNoise(6, 0, 0);
            // The window word is written before AttachWindowTransform, and both come before the
            // TentBlur that follows. The same three-step order appears in ﾓｻﾞｲｸﾛｯｸ and 溶解.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(10, 3, 0);
            e.GradientDisplaceStage(100, Bits(0x90000000));
            e.ComposeLine(1 | Bits(0x88000000), 50, 1);
            break;
        case 57:  // 波形: uncovered areas stay transparent unless the waves shrink into range
            if (C1) {
                e.alphaFromSource = 1;
            } else {
                alphaResult(e) = 1;
            }
            // The arguments run vertical before horizontal: S(3)/S(4) are 垂直波形数/垂直適用量 and
            // S(1)/S(2) are the horizontal pair. 範囲内に収縮 is passed as C1 and also chooses between
            // alphaFromSource and alphaResult above.
            e.AxisWaveStage(K1, S(3), S(4), S(1), S(2), C1, 0);
            break;
        case 62:  // しわ(ﾃｸｽﾁｬ)
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(5);
            // The loop runs 処理回数 times, and each random walk is one step denser-count lower: with
            // 密集度 24 and four passes, the walks use 24, 23, 22 and 21. Only passes after the first
            // run ComposeLine(29 | 0x10000000). Every pass ends with ComposeLine(180).
            for (int32_t j = 0; j < S(1); ++j) {
                e.RandomWalkNoise(S(2) - j, 0, 255);
                e.TentBlur(4, 0, 0);
                if (j > 0) e.ComposeLine(29 | 0x10000000, 100, 0);
                e.ComposeLine(180, 100, 0);
            }
            // The third argument is eight times 歪みの強さ, so the default 100 gives 800. ｵｰﾊﾞﾚｲ
            // reaches only the final relief call, as its fifth argument.
            e.SetEdgeAndStyle(5, 1, 8 * S(3), 37, -100, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(180, 100, 0);
            e.AxisRemap(50, 50, 1);
            RecipeReliefMaterial(15, 4, 5, 163, S(4), 0, 1);
            break;
        case 63:  // ﾌﾟﾗｽﾁｯｸﾗｯﾌﾟ
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(3);
            // 密度 (10..100) drives the linear noise. A fixed relief with amount 400 comes before
            // the one that takes 歪みの強さ (0..10).
            e.LinearNoise(S(1), 2);
            RecipeReliefMaterial(17, 16, 400, 1, 100, 0, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, 100, 0, 1);
            break;
        case 64:  // ﾗｯﾌﾟ(Select)
            SeedBase(e) = 113 * S(7);
            e.alphaFromSource = 1;
            // The stroke style is the combo index with 0x28000000 set. The next four arguments are
            // 大きさ, 比率, 間隔 and 範囲 in that order, with the fixed colour word between 間隔 and 範囲.
            // 歪みの強さ and 不透明度 go to the last relief, and the seed comes from the seventh slider.
            e.LineStrokeStage(K1 | 0x28000000, S(1), S(2), S(3), 0x800080, S(4), 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(35, 200, 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(35, 200, 0);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 10, 0);
            RecipeReliefMaterial(7, 8, 20, 8, 0, 0, 0);
            e.ComposeLine(179, 100, 0);
            RecipeReliefMaterial(15, 4, S(5), 8, S(6), 0, 1);
            break;
        case 65:  // ﾘｷｯﾄﾞｸﾘｱﾒﾀﾙ: the seed is the value itself
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            SeedBase(e) = S(3);
            // 滑らかさ (16..64) is passed to RandomPaletteFill as its second argument. The other fill
            // arguments are fixed.
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 100, 100, 0, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.LumaSineDisplace(50, 0);
            RecipeReliefMaterial(17, 8, 100, 1, 100, 0, 0);
            RecipeReliefMaterial(15, 8, S(2), 22, 100, 0, 1);
            break;
        case 66:  // ｵｲﾙﾌﾞﾛﾌﾞ
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(3);
            // 密度 is scaled by ten into the cellular field, so the default 50 gives 500. 歪みの強さ is
            // scaled by four into the first relief, so the default 10 gives 40.
            e.CellularField(0, 2, 3, 10 * S(1));
            e.ComposeLine(45, 64, 192);
            RecipeReliefMaterial(15, 8, 4 * S(2), 19, 100, 0, 2);
            RecipeReliefMaterial(17, 16, 400, 19, 75, 0, 1);
            break;
        case 67:  // ﾒﾀﾙﾌﾞﾛﾌﾞ
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            SeedBase(e) = 113 * S(3);
            // The field differs from ｵｲﾙﾌﾞﾛﾌﾞ only in its third argument (1 instead of 3). Here
            // the strength goes unscaled into the relief, which is followed by a GridCellWarp and
            // a second relief.
            e.CellularField(0, 2, 1, 10 * S(1));
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(36, -400, 0);
            RecipeReliefMaterial(15, 8, S(2), 19, 100, 0, 1);
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 20, 0);
            RecipeReliefMaterial(21, 4, 100, 1, 0, 0, 0);
            break;
        case 68:  // ﾓｻﾞｲｸﾛｯｸ
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            // The three noise words are written before ApplyColourAdjust(0), and the SeedBase
            // assignment between them does not break that order. 歪みの強さ (S(1), 0..10) and ﾊｰﾄﾞﾗｲﾄ
            // (S(3)) reach only the final relief. 密度 (S(2)) scales the later cellular field by
            // ten.
            e.pendingAdjust[AdjustWord::noiseChance] = 100;
            e.pendingAdjust[AdjustWord::noiseAmount] = 10;
            SeedBase(e) = 113 * S(4);
            e.pendingAdjust[AdjustWord::noiseGrey] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 64, 192);
            e.ComposeLine(180, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(4, 3, 0);
            e.DirectionalRelief(0, 1, 200, 315, 1275);
            e.ComposeLine(18 | 0x10000000, 100, 0);
            e.ComposeLine(1 | 0x40100000, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.CellularField(0, 2, 1, 10 * S(2));
            e.ComposeLine(47, 0, 64);
            e.ComposeLine(45, 0, 128);
            e.SetEdgeAndStyle(5, 1, 1600, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(19 | 0x20000000, 100, 0);
            RecipeReliefMaterial(16, 8, S(1), 19, S(3), 0, 0);
            break;
        case 69:  // 凸凹
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            // 密度 scales the field by ten. 歪みの強さ (0..10) and 不透明度 go to the first relief, and a
            // fixed relief with amount 200 follows.
            e.CellularField(0, 4, 3, 10 * S(1));
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            RecipeReliefMaterial(7, 4, 200, 18, 0, 0, 0);
            break;
        case 70:  // 凸凹(ｽﾄｰﾝﾉｲｽﾞ)
            SeedBase(e) = 113 * S(4);
            e.alphaFromSource = 1;
            // 大きさ (30..100) goes to StoneNoise as its third argument. The minimum filter, a
            // full-strength grey noise and a 50 percent compose come before the two relief calls.
            e.StoneNoise(0, 8, S(1), 0, 0);
            e.MinimumFilter(4, 100);
            e.ComposeLine(182, 100, 0);
            e.pendingAdjust[AdjustWord::noiseChance] = 100;
            e.pendingAdjust[AdjustWord::noiseAmount] = 100;
            e.pendingAdjust[AdjustWord::noiseGrey] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(18 | 0x4000000, 50, 0);
            RecipeReliefMaterial(7, 8, 100, 167, 0, 0, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            break;
        case 71:  // 凸凹(岩石)
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            SeedBase(e) = 113 * S(4);
            e.CellularField(0, 2, 2, 10 * S(1));
            e.ComposeLine(180, 100, 0);
            e.CellularField(0, 2, 4, 10 * S(1));
            e.ComposeLine(18 | 0x10000000, 100, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            RecipeReliefMaterial(7, 2, 100, 167, 0, 0, 0);
            break;
        case 72:  // 凸凹(Shapeﾉｲｽﾞ)
            SeedBase(e) = 113 * S(4);
            e.alphaFromSource = 1;
            // The shape combo index has 0x820000 set. Size is S(1) and the next argument is S(1)
            // >> 2, so the default 50 passes 50 and 12.
            e.ScatterShapes(K1 | 0x820000, 0xFF0080, S(1), S(1) >> 2, -1, 100, 0, 99999999);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(45, 0, 127);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            RecipeReliefMaterial(7, 4, 100, 167, 0, 0, 0);
            break;
        case 73:  // 凸凹(Perlinﾉｲｽﾞ)
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            e.ImprovedPerlinNoise(S(1), 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            RecipeReliefMaterial(7, 4, 50, 167, 0, 0, 0);
            break;
        case 74:  // 凸凹(Techno)
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            // The first four steps are the same as in Technoｶﾞﾗｽ. After that, this filter adds one
            // fixed relief and Technoｶﾞﾗｽ adds two before the relief that takes the sliders.
            e.CellularField(1, 1, 2, 10 * S(1));
            e.ComposeLine(49, 100, 0x1862832);
            e.ComposeLine(158, 8, 0);
            e.ComposeLine(147, -100, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            RecipeReliefMaterial(7, 4, 50, 167, 0, 0, 0);
            break;
        case 75:  // 剥離
            e.wantAuxImage1 = 1;
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(3);
            // This row has no strength slider. 不透明度 (S(2)) goes to the final relief as its fifth
            // argument, alongside the fixed amount 5.
            e.CellularField(0, 2, 3, 10 * S(1));
            e.ComposeLine(36, -300, 0);
            e.SetEdgeAndStyle(5, 1, 400, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(156, 100, 0);
            e.MinimumFilter(0, 100);
            RecipeReliefMaterial(15, 1, 5, 19, S(2), 0, 0);
            break;
        case 76:  // 罅割れた硝子: neither alpha setting
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(4);
            // Both combos and both cell sliders come straight from the row: octaves S(1) and the
            // kH frequency S100(2). The chain matches 水晶 except for an extra relief after the
            // GridCellWarp and 70 instead of 100 in the last relief call.
            e.CellularField(K1, K2, S(1), S100(2));
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 10, 0);
            RecipeReliefMaterial(7, 2, 10, 1, 0, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40100000, 0, 0);
            RecipeReliefMaterial(19, 32, S(3), 1, 70, 0, 0);
            break;
        case 77:  // 罅割れた石膏
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            e.CellularField(0, 2, 2, 10 * S(1));
            // The luma input-range and output-range words are written before ApplyColourAdjust(0).
            // The final ComposeLine takes 50 and 100 as fixed arguments after the two reliefs.
            e.pendingAdjust[AdjustWord::toneLuma + AdjustWord::inputRange] = 0x400000;
            e.pendingAdjust[AdjustWord::toneLuma + AdjustWord::outputRange] = 0x800000;
            e.ApplyColourAdjust(0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            RecipeReliefMaterial(10, 2, 100, 167, 0, 0, 0);
            e.ComposeLine(78 | 0x1100000, 50, 100);
            break;
        case 78:  // 溶解
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            e.ValueNoise(6, 0, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            // 滑らかさ (10..100) sets the blur radius. 歪みの強さ is scaled by ten for the displacement, so
            // the default 50 gives 500.
            e.TentBlur(S(2), 3, 0);
            e.GradientDisplaceStage(10 * S(1), 0x10000001);
            break;
        case 79:  // 氷結
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            // ぼかし blurs the source first. 歪みの強さ drives GradientDisplaceStage unscaled, and 濃度
            // becomes the strength of the final ComposeLine(22 | 0x22000000).
            e.TentBlur(S(1), 2, 0);
            e.ComposeLine(181, 100, 0);
            RecipeLightningNetwork(5);
            e.ComposeLine(153, 100, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 64, 128);
            e.TentBlur(2, 0, 0);
            e.SetEdgeAndStyle(1, 1, 100, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.WideBoxFilter(2, -99, 0, 0, 0);
            e.GradientDisplaceStage(S(2), 0x40000000);
            e.ComposeLine(22 | 0x22000000, S(3), 0);
            break;
        case 80:  // 凍結
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(8);
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            e.CellularField(0, 3, 3, 500);
            e.ComposeLine(45, 128, 255);
            // The relief amount is (滑らかさ + 1) × 反射率 / 4 in integer arithmetic. The defaults 8 and
            // 200 give 9 × 200 / 4 = 450. 滑らかさ also becomes the relief's second argument and the
            // WideBoxFilter radius.
            RecipeReliefMaterial(17, S(1), (S(1) + 1) * S(2) / 4, 1, 100, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x8000000, 0, 0);
            e.WideBoxFilter(S(1), -75, 0, 0, 0);
            e.ComposeLine(19 | 0x22020000, 100, 0);
            e.ComposeLine(12 | 0x4000000, 100, 0);
            // The tint word is built from 色相, 彩度 and 明度 and must be set before
            // ApplyColourAdjust(0). 歪みの強さ (S(3)) and 不透明度 (S(7)) reach only the final relief, and
            // the seed uses the eighth slider.
            e.pendingAdjust[AdjustWord::tintColour1] = HueCode(S(4), S(5), S(6));
            e.ApplyColourAdjust(0);
            RecipeReliefMaterial(15, 2, S(3), 1, S(7), 0, 0);
            break;
        case 81:  // 水晶
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(4);
            // The cellular field takes both combos plus octaves and the kH frequency, as in
            // 罅割れた硝子. The last relief's fifth argument is fixed at 100.
            e.CellularField(K1, K2, S(1), S100(2));
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 10, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40100000, 0, 0);
            RecipeReliefMaterial(19, 32, S(3), 1, 100, 0, 0);
            break;
        case 82:  // ﾎﾟﾘｺﾞﾝｶﾞﾗｽ
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            // Here 周波数 is the first slider and goes through S100. Two fixed reliefs come before
            // the one with 歪みの強さ and 不透明度, and a ScatterPixels and a compose follow it.
            e.CellularField(0, 2, 2, S100(1));
            RecipeReliefMaterial(7, 4, 200, 18, 0, 0, 0);
            RecipeReliefMaterial(21, 1, 100, 1, 0, 0, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(1 | 0x100000, 100, 0);
            break;
        case 83:  // 等高線ｶﾞﾗｽ
            e.alphaFromSource = 1;
            // ﾉｲｽﾞを付加 only adds a colour-cloud noise before the blur. The rest of the chain runs
            // either way.
            if (C1) e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
            e.TentBlur(S(1), 0, 0);
            // The first posterize uses 分割数 (4..8) levels. The words are then rewritten to
            // posterize 2 and addValue -128 for the second ApplyColourAdjust(1), so the value from
            // the first apply does not carry over. The final relief amount is eight times 歪みの強さ:
            // the default 50 gives 400.
            e.pendingAdjust[AdjustWord::toneAll + AdjustWord::posterize] = S(2);
            e.ApplyColourAdjust(0);
            e.SetEdgeAndStyle(15, 1, 8000, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::toneAll + AdjustWord::posterize] = 2;
            e.pendingAdjust[AdjustWord::toneAll + AdjustWord::addValue] = -128;
            e.ApplyColourAdjust(1);
            e.TentBlur(4, 0, 0);
            RecipeReliefMaterial(21, 4, 200, 1, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeReliefMaterial(15, 8, 8 * S(3), 19, 100, 2, 1);
            break;
        case 84:  // Perlinｶﾞﾗｽ
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(3);
            e.wantAuxImage2 = 1;
            // 倍率 (30..100) scales the noise. The relief amount is eight times 歪みの強さ, and the two
            // auxiliary images are requested before the noise.
            e.ImprovedPerlinNoise(S(1), 0);
            e.ComposeLine(36, -200, 0);
            RecipeReliefMaterial(27, 4, 200, 1, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeReliefMaterial(15, 8, 8 * S(2), 19, 100, 2, 1);
            break;
        case 85:  // Technoｶﾞﾗｽ
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            e.CellularField(1, 1, 2, 10 * S(1));
            e.ComposeLine(49, 100, 0x1862832);
            e.ComposeLine(158, 8, 0);
            e.ComposeLine(147, -100, 0);
            RecipeReliefMaterial(7, 4, 200, 18, 0, 0, 0);
            RecipeReliefMaterial(21, 1, 100, 1, 0, 0, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            break;
        case 86:  // Shapeﾉｲｽﾞｶﾞﾗｽ
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(4);
            // S(1) << 16 | S(1) packs the size into both 16-bit halves: 大きさ 30 gives 0x1E001E. The
            // third argument is S(1) >> 1, which is 15 for the default.
            e.ScatterShapes(K1 | 0x4060000, 0xFF0080, S(1) << 16 | S(1), S(1) >> 1, -1, 100, 256, 99999999);
            e.ComposeLine(147, -100, 0);
            RecipeReliefMaterial(7, 4, 200, 18, 0, 0, 0);
            RecipeReliefMaterial(21, 1, 100, 1, 0, 0, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            break;
        case 87:  // ﾎﾞﾛﾉｲｶﾞﾗｽ
            e.alphaFromSource = 1;
            backgroundColour(e) = Bits(0xFF808080);
            SeedBase(e) = 113 * S(4);
            // The grey background is set before the map is built. 分割数 is packed into both halves
            // as in Shapeﾉｲｽﾞｶﾞﾗｽ, so 8 gives 0x80008. DistanceList picks the map and the second
            // combo picks the cell painting.
            e.BuildVoronoiMap(K1, S(1) << 16 | S(1));
            e.PaintVoronoiCells(K2, 3, 0x1676400, 0);
            e.TentBlur(4, 0, 0);
            RecipeReliefMaterial(21, 4, 200, 1, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeReliefMaterial(15, 8, 8 * S(2), 19, S(3), 2, 1);
            break;
        case 88:  // 多角形ｶﾞﾗｽ
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            backgroundColour(e) = Bits(0xFF000000);
            // The black background is set first. PolygonGridLines takes 分割数 and the SolidShapeList
            // index (default 1).
            e.PolygonGridLines(S(1), K1);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(46, 0, 127);
            RecipeReliefMaterial(21, 4, 200, 1, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeReliefMaterial(15, 8, 8 * S(2), 19, S(3), 2, 1);
            break;
        case 89:  // Adaptiveｶﾞﾗｽ
            e.alphaFromSource = 1;
            // 大きさ (32..64) is passed as both tile dimensions. The final relief scales 歪みの強さ by ten
            // and passes 不透明度 unchanged.
            e.PaintTileCell(0x8000023, S(1), S(1), 100, 0, 0, 0);
            e.ComposeLine(153, 128, 0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(35, -200, 0);
            e.ComposeLine(46, 0, 127);
            RecipeReliefMaterial(21, 4, 200, 1, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            RecipeReliefMaterial(15, 4, 10 * S(2), 19, S(3), 2, 1);
            break;
        case 90:  // Linearｶﾞﾗｽ
            SeedBase(e) = 113 * S(4);
            e.alphaFromSource = 1;
            e.wantAuxImage1 = 1;
            // The pattern combo (default 6) and 倍率 drive the fill. The same 倍率 then serves as the
            // TentBlur radius. The relief amount is ten times 歪みの強さ, so the default 20 gives 200.
            e.RandomPaletteFill(K1, S(1), 100, 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(136 | 0x10000000, 200, 1);
            RecipeReliefMaterial(15, 4, 10 * S(2), 19, S(3), 2, 1);
            break;
        case 91:  // Cellｶﾞﾗｽ: a quarter of the radius in previews
            e.alphaFromSource = 1;
            SeedBase(e) = 113 * S(6);
            // The shift is 0 for a final run and 2 otherwise. 滑らかさ 32 reaches the haze as 32 in a
            // final run and as 8 in other runs.
            RecipeFlameHaze(S(1) >> (finalRun(e) ? 0 : 2), 6, 50);
            e.pendingAdjust[AdjustWord::tintColour1] = HueCode(S(3), S(4), S(5));
            e.ApplyColourAdjust(0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            // The blend combo index is shifted by one into the relief's fourth argument, so the
            // default BlendModeList item 20 passes 21. 色相, 彩度 and 明度 (S(3)..S(5)) form the tint
            // applied before.
            RecipeReliefMaterial(15, 8, 10 * S(2), K1 + 1, 100, 2, 1);
            break;
        case 92:  // ﾓｻﾞｲｸｶﾞﾗｽ
            e.alphaFromSource = 1;
            backgroundColour(e) = Bits(0xFF808080);
            // The cell style comes from kMosaicGlassCells, so the default item 0 passes 27. 大きさ is
            // used for both cell dimensions on the grey background.
            e.PaintTileCell(kMosaicGlassCells[K1], S(1), S(1), 100, 0, 0, 0);
            RecipeReliefMaterial(7, 2, 100, 18, 0, 0, 0);
            RecipeReliefMaterial(15, 4, S(2), 19, S(3), 0, 1);
            break;
        case 93:  // ﾊﾟﾀｰﾝｶﾞﾗｽ
            e.alphaFromSource = 1;
            e.TentBlur(8, 2, 0);
            e.ComposeLine(180, 100, 0);
            // The contrast word is set before ApplyColourAdjust(0). The mask comes from
            // kPatternGlassMasks, so the default item 0 passes 10. This row has no seed slider, so
            // S(1) and S(2) are strength and opacity.
            e.pendingAdjust[AdjustWord::toneAll + AdjustWord::linearContrast] = -100;
            e.ApplyColourAdjust(0);
            e.ScreenMaskPattern(kPatternGlassMasks[K1], 4, 100);
            e.TentBlur(4, 0, 0);
            RecipeReliefMaterial(16, 4, S(1), 19, S(2), 0, 0);
            break;
        case 94:  // ﾌﾙｰﾂｶﾞﾗｽ
            e.alphaFromSource = 1;
            // 垂直処理 only sets columnLines. 分割数 goes straight to the stage.
            if (C1) columnLines(e) = 1;
            e.FlutedGlassStage(S(1));
            break;
        case 108:  // ﾌｨｰﾄﾊﾞｯｸ(輪郭線)●
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            // 輪郭の強さ (S(3)) is the only slider used before the loop, and xorMask 255 is applied
            // right after the edge step.
            e.SetEdgeAndStyle(15, 1, S(3), 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::toneAll + AdjustWord::xorMask] = 255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(1 | 0x40100000, 100, 0);
            e.ComposeLine(94, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(1 | 0x4100000, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(1, 0, 0);
            // Each pass scales the result toward the centre by 100 - i × 距離 / 分割数 in integer
            // arithmetic. With 分割数 4 and 距離 30, the scales are 93, 85, 78 and 70. 距離 0 keeps every
            // pass at 100, and 分割数 is at least 1.
            for (int32_t i = 1; i <= S(1); ++i) {
                e.ScaleAboutCentre(100 - i * S(2) / S(1));
                e.ComposeLine(1 | Bits(0x88000000), 100, 1);
                e.ComposeLine(181, 100, 0);
            }
            if (C1) e.ComposeLine(1 | Bits(0xC0000000), 100, 1);  // drawn over the source
            break;
        case 117:  // ｽﾗｲﾄﾞ: both directions slide columns, then rows
            alphaResult(e) = 1;
            SeedBase(e) = 113 * S(3);
            // AxisList item 1 runs one pass without columnLines. Item 2 runs one pass with
            // columnLines. Item 0 sets columnLines and runs the stage twice with the same
            // arguments. 巻き戻す is passed to each pass as C1.
            if (K1 != 1) columnLines(e) = 1;
            e.BandSlideStage(S(1), S(2), C1);
            if (K1 == 0) e.BandSlideStage(S(1), S(2), C1);
            break;
        case 119:  // 原石
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            alphaResult(e) = 1;
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::toneLuma + AdjustWord::outputRange] = 0xFF0080;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // 間隔 (24..48) is the only slider used in this first part. The check 楕円 (C1) and 範囲
            // (S(1)) enter later, at ComposeLine(89, S(1), C1).
            e.PaintBrushStrokes(0x40045065, S(2), 0, 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(8, 200, 12, 50, 0);
            RecipeDensityBands(3);
            e.WideBoxFilter(64, 400, 0, 0, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(35, -200, 0);
            e.RankFilter(1, 50);
            e.SetEdgeAndStyle(5, 2, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(1 | 0x40100000, 100, 0);
            e.ComposeLine(89, S(1), C1);
            // From here to the last ComposeLine(1 | 0x4100000), the steps match 標高2, with 滑らかさ
            // (S(3)) and 高さ (S(4)) in place of S(1) and S(2). A final ComposeLine(1 |
            // Bits(0xC0000000)) is added after them.
            e.TentBlur(S(3), 2, 0);
            e.ComposeLine(180, 100, 0);
            e.RadialExtrudeStage(S(4));
            e.RankFilter(3, 50);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(1 | 0x100000, 100, 0);
            e.ComposeLine(168, 100, 0);
            e.RankFilter(3, 50);
            e.ComposeLine(169, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(1 | 0x8000000, 0, 0);
            e.ComposeLine(1 | 0x4100000, 100, 0);
            e.ComposeLine(1 | Bits(0xC0000000), 100, 0);
            break;
        case 121:  // 並列複製
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            // Each pass copies with a count that shrinks by one: 処理回数 6 gives 6, 5, 4, 3, 2 and 1.
            // Only passes after the first run the Bits(0x90000000) compose. Every pass ends with
            // ComposeLine(180).
            for (int32_t j = 0; j < S(1); ++j) {
                e.CopyRowStage(S(1) - j, 0);
                if (j > 0) e.ComposeLine(1 | Bits(0x90000000), 100, 1);
                e.ComposeLine(180, 100, 0);
            }
            break;
        case 122:  // 反転合成
            e.alphaFromSource = 1;
            // Two identical halves differ only in the combo used. Each combo index is shifted by
            // one and has 0x4008000 set, so the defaults 20 and 28 become 21 and 29 in the low
            // bits.
            e.LoadLine();
            e.ComposeLine(157 | 0x20000, 100, 0);
            e.ComposeLine((K1 + 1) | 0x4008000, 100, 0);
            e.LoadLine();
            e.ComposeLine(157 | 0x20000, 100, 0);
            e.ComposeLine((K2 + 1) | 0x4008000, 100, 0);
            break;
        case 123:  // 回転合成: the first copy plain, the later ones composed
            e.alphaFromSource = 1;
            // Copy j is rotated by j × 360 / 処理回数 in integer degrees. With 6 copies the angles are
            // 0, 60, 120, 180, 240 and 300. The last argument is 1 for copy 0, then 12 if 反転 is
            // checked and 11 otherwise. 均一化 (C2, on by default) adds a histogram equalize at the
            // end.
            for (int32_t j = 0; j < S(1); ++j) {
                e.RotateCompositeStage(S(2), j * 360 / S(1), j == 0 ? 1 : C1 ? 12 : 11);
            }
            if (C2) e.HistogramEqualize(0, 100);
            break;
        case 128:  // 割れたｶﾞﾗｽ●
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(3);
            // 分割数 (3..36) and 適用量 (0..50) go straight to the stage. The relief after it uses only
            // fixed values.
            e.ShatterStage(S(1), S(2));
            RecipeReliefMaterial(11, 2, 100, 1, 0, 0, 0);
            break;
        case 129:  // 欠けたﾌﾞﾛｯｸ
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(3);
            // Two LoadLine and ComposeLine(91) pairs share the length S(1). 比率 (S(2)) becomes the
            // strength of the RankFilter. The rest of the chain and the final relief are fixed.
            e.LoadLine();
            e.ComposeLine(91, S(1), 0);
            e.LoadLine();
            e.ComposeLine(91, S(1), 0);
            e.ComposeLine(15, 100, 0);
            e.RankFilter(1, S(2));
            e.ComposeLine(1 | 0x40100000, 100, 0);
            e.ComposeLine(95, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(45, 32, 128);
            e.ComposeLine(19 | 0x40000000, 100, 0);
            e.ComposeLine(1 | 0x4100000, 100, 0);
            RecipeReliefMaterial(12, 2, 100, 1, 0, 0, 0);
            break;
        case 130:  // ﾘｯﾊﾟｰ
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = 113 * S(3);
            // 密度 (50..100) drives the first linear noise, and しきい値 (16..240) is the strength of
            // ComposeLine(153). The second noise uses a fixed 100.
            e.LinearNoise(S(1), 2);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(153, S(2), 0);
            e.ComposeLine(1 | 0x40100000, 100, 0);
            e.ComposeLine(95, 100, 0);
            e.ComposeLine(15 | 0x40000000, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.LinearNoise(100, 2);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(45, 64, 192);
            RecipeReliefMaterial(16, 4, 2, 19, 100, 0, 0);
            RecipeReliefMaterial(11, 2, 100, 1, 0, 0, 0);
            break;
        case 131:  // 引き裂く●
            alphaResult(e) = 1;
            // 水平方向 only sets columnLines. The seed comes from 乱数値 (S(2)), and 間隔 goes to the
            // stage.
            if (C1) columnLines(e) = 1;
            SeedBase(e) = 113 * S(2);
            e.TearApartStage(S(1));
            RecipeReliefMaterial(11, 2, 100, 1, 0, 0, 0);
            break;
        case 132:  // 引きちぎる
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            backgroundColour(e) = Bits(0xFF000000);
            SeedBase(e) = 113 * S(3);
            // The seed is set once. Then TearOffStripStage runs 分割数 times, each call receiving the
            // count, the pass index j from 0 and 角度. With 4 strips, j runs 0 to 3.
            for (int32_t j = 0; j < S(1); ++j) e.TearOffStripStage(S(1), j, S(2));
            break;
        case 133:  // 焦げあと●
            columnLines(e) = 1;
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            // 大きさ and 歪みの強さ go in directly, and 色相, 彩度 and 明度 are packed by HueCode. The steps
            // below run only when 炎の描写 is checked.
            e.BurnSpot(S(1), S(2), HueCode(S(3), S(4), S(5)));
            if (C1) {  // 炎の描写
                e.ComposeLine(180, 100, 0);
                // The alpha-to-grey window word is set and attached before LoadLine, so the glow
                // that follows starts from the loaded line under that transform.
                e.pendingWindowTransform[WindowWord::WindowAlphaToGrey] = 1;
                e.AttachWindowTransform();
                e.LoadLine();
                e.AccumulateGlow(5, 0x7E0080, 1, 30, 100, 16);
                e.ColourizeGlow(100, -1, 100, 0);
                e.pendingAdjust[AdjustWord::toneAll + AdjustWord::brightness] = 100;
                e.ApplyColourAdjust(0);
                e.TentBlur(32, 0, 0);
                e.ComposeLine(179, 100, 0);
                e.RandomWalkNoise(80, 0, 255);
                e.WideBoxFilter(2, -100, 0, 0, 0);
                e.ComposeLine(18 | 0x2000000, 100, 0);
                e.LightStreaks(50, 1, 1);
                // The tint is set from fixed hue, saturation and brightness, then a contrast word
                // of 100 is added. Both are consumed by the single ApplyColourAdjust(0) that
                // follows.
                SetTintColourHsb(30, 100, 50);
                e.pendingAdjust[AdjustWord::toneAll + AdjustWord::contrast] = 100;
                e.ApplyColourAdjust(0);
                e.ComposeLine(121 | 0x10000000, 100, 0);
            }
            break;
        case 135:  // ｼｭﾚｯﾀﾞ: four passes, each with its own seed
            backgroundColour(e) = Bits(0xFF000000);
            alphaResult(e) = 1;
            e.fixedOrientation = 1;
            // Four passes share 間隔 and 歪みの強さ. Each pass seeds with 113 × (乱数値 + k), so the default
            // 50 gives 5763, 5876, 5989 and 6102. fixedOrientation and the black background are
            // set before the first pass.
            for (int32_t k = 1; k <= 4; ++k) e.ShredderStage(S(1), S(2), 113 * (S(3) + k));
            break;
        default:
            break;
    }
}

}  // namespace

// Every range binds its first index, its row table and the same RunMultiStage. The switch there
// matches on the same absolute numbers, so a range's first index, the order of its rows and the
// case labels must stay aligned.
constinit const CatalogueRange kTransformMulti15{15, kRows15, RunMultiStage};
constinit const CatalogueRange kTransformMulti21{21, kRows21, RunMultiStage};
constinit const CatalogueRange kTransformMulti37{37, kRows37, RunMultiStage};
constinit const CatalogueRange kTransformMulti42{42, kRows42, RunMultiStage};
constinit const CatalogueRange kTransformMulti57{57, kRows57, RunMultiStage};
constinit const CatalogueRange kTransformMulti62{62, kRows62, RunMultiStage};
constinit const CatalogueRange kTransformMulti108{108, kRows108, RunMultiStage};
constinit const CatalogueRange kTransformMulti117{117, kRows117, RunMultiStage};
constinit const CatalogueRange kTransformMulti119{119, kRows119, RunMultiStage};
constinit const CatalogueRange kTransformMulti121{121, kRows121, RunMultiStage};
constinit const CatalogueRange kTransformMulti128{128, kRows128, RunMultiStage};
constinit const CatalogueRange kTransformMulti135{135, kRows135, RunMultiStage};
