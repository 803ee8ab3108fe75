// Artistic filters 71 to 106: brush, illustration, sketch, shape and flow-outline (FDoG) paintings.

#include <algorithm>

#include "filters/catalogue/artistic_catalogue.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"

namespace {

// The brush tips of "Shape(円形)" by its DotShapeList entry.
constexpr int32_t kCircleTips[] = {114, 113, 115};

// The flow-outline tail of the FDoG paintings: the painting kept aside, the
// flow-based outlines of spread sigma, softened, and laid over the painting
// darkened by strength.
void FdogTail(int32_t sigma, int32_t strength) {
    // The four steps always run in this order on the shared engine, with sigma set to 10 or 20 and
    // strength packed with -100 into the last compose. Callers pass strength 0 in case 102 and 4,
    // 8 or 10 times a slider value in the others.
    CFilterEngine& e = RecipeEngine();
    e.ComposeLine(180, 100, 0);
    e.FdogFilter(3, sigma);
    e.WideBoxFilter(2, -100, 9, 100, 0);
    e.ComposeLine(74, PackHalves(-100, strength), 0);
}

// One row for each filter from 71 to 106, 36 in all, in the same order as the cases below. The
// SliderInt numbers each case reads follow its row's slider order counting from 1: case 71 reads
// up to SliderInt(7) against seven sliders, and case 97 indexes a three-entry table with
// comboIndex2 against its three-item second combo. Moving or adding a control therefore means
// renumbering the reads in that case.
constexpr CatalogueRow kRows[] = {
    // 71 "ﾌﾞﾗｼ(ｱｰﾄﾌﾞﾗｼ)●"
    {{Slider("ﾌﾞﾗｼの大きさ", 2, 7, 7, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("輪郭の強さ", 0, 100, 30, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 72 "ﾌﾞﾗｼ(ｴｱﾌﾞﾗｼ)★"
    {{Slider("半径", 2, 8, 4, 1), Slider("ﾊｰﾄﾞﾗｲﾄ", 0, 100, 100, 10), Slider("ｽｸﾘｰﾝ", 0, 100, 0, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Combo(PaletteList, 0)}},
    // 73 "ﾌﾞﾗｼ(ﾌﾟﾗｽﾃｨｯｸ)★"
    {{Slider("平面化半径", 2, 7, 4, 1), Slider("光沢", 0, 100, 80, 10), Slider("滑らかさ", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 74 "ﾌﾞﾗｼ(ﾘｷｯﾄﾞﾒﾀﾙ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 8, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 75 "ﾌﾞﾗｼ(ｽﾌﾟﾗｯﾀｰ)"
    {{Slider("範囲", 20, 40, 30, 1), Slider("半径", 2, 7, 4, 1), Slider("階調数", 4, 16, 6, 1),
      Slider("ﾉｲｽﾞの強さ", 0, 100, 100, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("乱数値", 0, 100, 38, 10),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 76 "ｲﾗｽﾄ(Canny)★"
    {{Slider("階調数", 2, 16, 8, 1), Slider("輪郭の閾値", 10, 100, 70, 10), Slider("塗り残し太さ", 2, 8, 6, 1),
      Slider("塗り残し強さ", 0, 100, 50, 10), Slider("塗り残し閾値", 0, 20, 10, 1), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 77 "ｲﾗｽﾄ(ﾊｲﾊﾟｽ)★"
    {{Slider("輪郭の太さ", 2, 7, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 78 "ｲﾗｽﾄ(ｼﾞｪﾙ)★"
    {{Slider("輪郭の半径", 4, 7, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 0), Combo(PaletteList, 0)}},
    // 79 "ｲﾗｽﾄ(ﾊｰﾌﾄｰﾝ)★"
    {{Slider("階調数", 4, 16, 10, 1), Slider("境界線", 0, 100, 50, 10), Slider("滑らかさ", 1, 4, 3, 1),
      Slider("輪郭の強さ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 70, 10), Slider("太さ", 4, 16, 6, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 80 "ｲﾗｽﾄ(ｸﾛｽﾊｯﾁ)★"
    {{Slider("階調数", 4, 16, 10, 1), Slider("境界線", 0, 100, 50, 10), Slider("滑らかさ", 1, 4, 3, 1),
      Slider("輪郭の強さ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 50, 10), Slider("太さ", 2, 8, 4, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 81 "ｲﾗｽﾄ(ｶｯﾄｱｳﾄ)★"
    {{Slider("処理回数", 1, 10, 10, 1), Slider("階調数", 2, 8, 5, 1), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 82 "ｲﾗｽﾄ(ﾌｧｲﾝｱｰﾄ)★"
    {{Slider("平面化半径", 2, 7, 2, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("滑らかさ", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 83 "ｲﾗｽﾄ(ﾄﾞﾗｲ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("塗り残し", 0, 100, 20, 10), Slider("ﾗﾝｸ位置", 0, 100, 10, 10),
      Slider("しきい値", 0, 8, 0, 1), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 84 "ｽｹｯﾁ(ﾊｲﾊﾟｽ)"
    {{Slider("輪郭の半径", 16, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("斜線の強さ", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Combo(PaletteList, 0)}},
    // 85 "ｽｹｯﾁ(ｱｰｷﾃｸﾁｬｰ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("ﾌﾞﾗｼの濃度", 0, 100, 30, 10), Slider("輪郭の強さ", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4), Combo(PaletteList, 0)}},
    // 86 "ｽｹｯﾁ(ｿﾌﾄﾍﾟﾝｼﾙ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("ﾌﾞﾗｼの濃度", 0, 100, 100, 10),
      Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 64, 4),
      Combo(PaletteList, 0)}},
    // 87 "ｽｹｯﾁ(ｸﾛｽﾍﾟﾝｼﾙ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 20, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Combo(PaletteList, 0)}},
    // 88 "ｽｹｯﾁ(ﾎﾟｰﾄﾚｰﾄ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 70, 10), Slider("間隔", 1, 8, 3, 1),
      Slider("輪郭の強さ", 0, 100, 10, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Combo(PaletteList, 0)}},
    // 89 "ｽｹｯﾁ(勾配)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("輪郭の強さ", 0, 100, 100, 10), Slider("発生頻度", 0, 100, 50, 10),
      Slider("平面化半径", 2, 7, 3, 1), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 90 "ｽｹｯﾁ(水彩)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("ﾌﾞﾗｼの濃度", 0, 100, 30, 10), Slider("発生頻度", 0, 100, 50, 10),
      Slider("平面化半径", 2, 7, 3, 1), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4),
      Check("QuickHDR", 1), Check("白枠", 1), Combo(PaletteList, 0)}},
    // 91 "ｽｹｯﾁ(PolyLine)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("しきい値", 0, 255, 200, 5), Slider("間隔", 10, 100, 10, 10),
      Slider("長さ", 10, 100, 20, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 92 "ｽｹｯﾁ(PolyBezier)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("しきい値", 0, 255, 230, 5), Slider("長さの最小値", 8, 64, 8, 8),
      Slider("長さの最大値", 8, 64, 64, 8), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 93 "Shape(ﾄﾞｯﾄ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 0, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 94 "Shape(ﾗｲﾝ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 0, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 95 "Shape(ﾄﾞﾗｲ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 30, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 8, 4), Check("QuickHDR", 1), Combo(PaletteList, 0), Combo("●;■;◆", 1)}},
    // 96 "Shape(矩形)"
    {{Slider("大きさ", 32, 64, 32, 4), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 4, 4),
      Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 97 "Shape(円形)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("半径", 2, 7, 7, 1), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1), Combo(PaletteList, 0), Combo("●;■;◆", 0)}},
    // 98 "Shape(線形)"
    {{Slider("滑らかさ", 0, 16, 4, 4), Slider("しきい値", 0, 64, 32, 4), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1), Check("垂直処理", 0), Combo(PaletteList, 0)}},
    // 99 "Shape(蚯蚓線)"
    {{Slider("輪郭の太さ", 2, 7, 4, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Slider("輪郭の色彩", 0, 100, 50, 10),
      Slider("背景の明るさ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Check("ﾉｲｽﾞを付加", 1),
      Combo(PaletteList, 0)}},
    // 100 "FDoG(ｲﾗｽﾄ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 1)}},
    // 101 "FDoG(Cartoon)★"
    {{Slider("階調数", 4, 16, 10, 1), Slider("境界線", 0, 100, 50, 10), Slider("滑らかさ", 1, 4, 1, 1),
      Slider("輪郭の強さ", 0, 100, 100, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 20, 10), Slider("明度", 0, 100, 50, 10),
      Slider("塗り残し太さ", 2, 8, 5, 1), Slider("塗り残し強さ", 0, 100, 50, 10), Slider("塗り残し閾値", 0, 20, 10, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 0)}},
    // 102 "FDoG(水彩)"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 70, 10), Slider("塗り残し", 0, 100, 50, 10),
      Slider("輪郭の強さ", 0, 100, 100, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Combo(PaletteList, 6)}},
    // 103 "FDoG(油彩)"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 10, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 40, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1), Combo(PaletteList, 7)}},
    // 104 "FDoG(ｱｸﾘﾙ)"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 0, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1), Check("輝度Yのみ適用", 0),
      Combo(PaletteList, 0)}},
    // 105 "FDoG(GoghFlow)"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 24, 4), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 30, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("乱数値", 0, 100, 30, 10), Check("QuickHDR", 1), Combo(PaletteList, 11)}},
    // 106 "FDoG(Scribble)"
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 50, 10),
      Slider("大きさ", 100, 400, 200, 10), Slider("ばらつき", 10, 100, 100, 10), Slider("間隔", 16, 64, 20, 4),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 8, 4), Slider("乱数値", 0, 100, 50, 10),
      Check("QuickHDR", 1), Combo(PaletteList, 5)}},
};

// Adds the stage calls for filter index to the shared RecipeEngine one after another; the only
// work done here is the arithmetic that turns control values into arguments. An index outside
// 71..106 reaches default and adds nothing. Most cases end the same way: SetColourStyle with
// comboIndex1 + 1 (so combo entry 0 passes 1), two doubled slider values packed into
// PowerAndSCurve, one value into WarmCool, one into SaturationLate, and then ApplyColourAdjust(0).
// In each case the pendingAdjust words are written ahead of the ApplyColourAdjust that follows
// them.
void RunBrushPaintings(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    switch (index) {
        case 71:  // ﾌﾞﾗｼ(ｱｰﾄﾌﾞﾗｼ)●
            // With checkState1 the blurred compose goes first, so every later stage works on its
            // output.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.MinVarianceSmooth(1);
            // The edge stage gets half the slider value, rounded down: 30 gives 15 and 100 gives
            // 50.
            e.EdgeStage(26, 1, p.SliderInt(3) >> 1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            // The later slider goes into the first half, and each value is doubled: values 20 and
            // -10 give PackHalves(40, -20).
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            // The sharpen amount is twice the slider value, so 50 gives 100.
            e.BoxSoftenSharpen(8, 2 * p.SliderInt(2), kAllChannels, 0);
            e.ComposeLine(148, 100, 0);
            e.ScatterPixels(p.SliderInt(1), 0, 1, 64);
            // This extremum filter and the 50 compose run twice in a row. The slider value is
            // masked to 16 bits and moved into the upper half, so 7 passes 7 << 16 = 458752.
            e.ShapedExtremumFilter(Bits(0x80000000), (p.SliderInt(1) & 0xffff) << 16, 100);
            e.ComposeLine(0x20000002, 50, 0);
            e.ShapedExtremumFilter(Bits(0x80000000), (p.SliderInt(1) & 0xffff) << 16, 100);
            e.ComposeLine(0x20000002, 50, 0);
            e.ScatterPixels(2, -50, 1, 64);
            // MaskPlaneMix is fixed at 100 and saturation is applied only in this second adjust,
            // after the scatter and extremum passes.
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = 100;
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 72:  // ﾌﾞﾗｼ(ｴｱﾌﾞﾗｼ)★
            // The aux-image flag is set before any stage is added.
            NeedAuxImage1(e) = 1;
            // The first adjust uses the two values as separate RGB words rather than
            // PowerAndSCurve, with saturation fixed at -50; the user's saturation comes only at
            // 611.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 2 * p.SliderInt(5);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = 2 * p.SliderInt(4);
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // The shading recipe takes three slider values as they are.
            RecipeMultiScaleShading(p.SliderInt(1), p.SliderInt(2), p.SliderInt(3));
            e.ComposeLine(0x10000056, 100, 0);
            e.ComposeLine(147, 25, 0);
            e.ComposeLine(47, 8, 248);
            e.RecursiveFilter(64, 20, 0);
            e.DifferenceWeightedSmooth();
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 73:  // ﾌﾞﾗｼ(ﾌﾟﾗｽﾃｨｯｸ)★
            if (p.checkState1) {
                // ColumnsFirst is set only when the check is on, just before the two blurred
                // composes at 64 and then 32.
                ColumnsFirst(e) = 1;
                RecipeBlurredCompose(64, 100, 1);
                RecipeBlurredCompose(32, 100, 1);
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            // The same slider value sets the tent blur here and the extremum filter below, and
            // twice that value goes to the relief at 630.
            e.TentBlur(p.SliderInt(1), 0, 0);
            e.ShapedExtremumFilter(0x100000, p.SliderInt(1), 100);
            e.ComposeLine(45, 16, 240);
            // Twice the slider value, where case 82 passes it as it is.
            e.AdaptiveRangeSmooth(8, 2 * p.SliderInt(3), 0);
            e.RecursiveFilter(64, 20, 0);
            RecipeReliefMaterial(35, 2 * p.SliderInt(1), 100, 167, p.SliderInt(2), 0, 0);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 74:  // ﾌﾞﾗｼ(ﾘｷｯﾄﾞﾒﾀﾙ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // Shifting the slider value right by 3 gives 4 for 32 and 2 for 16.
            e.BoxSoftenSharpen(p.SliderInt(1) >> 3, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(3), 2 * p.SliderInt(2));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            // The output range word is set together with the colour-key stage so that both come
            // before one ApplyColourAdjust.
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(15, 4, 100, 0);
            e.ApplyColourAdjust(0);
            // The strokes take the size slider raw and PackHalves(-75, v) built from another
            // slider value.
            e.PaintBrushStrokes(0x4410002e, p.SliderInt(1), PackHalves(-75, p.SliderInt(6)), 1000, 1, 0, 0);
            e.RankFilter(4, 50);
            e.ComposeLine(47, 1, 248);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(79, 0x10000190, 0);
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(147, -75, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            // 150 * v / 100 + 50 maps -100 to -100, 0 to 50 and 100 to 200; the division truncates
            // toward zero, so -50 gives -75 + 50 = -25.
            e.ComposeLine(147, 150 * p.SliderInt(4) / 100 + 50, 0);
            break;
        case 75:  // ﾌﾞﾗｼ(ｽﾌﾟﾗｯﾀｰ)
            NeedAuxImage2(e) = 1;
            // The seed is 113 times a slider value (38 gives 4294) and is set before any stage is
            // added.
            SeedBase(e) = 113 * p.SliderInt(9);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            e.MetaballField(p.SliderInt(1), 100, 100, 0, 30, 1, 0);
            e.ComposeLine(153, 1, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(156, 100, 0);
            // The blur radius depends on FullSizeRun: 64 on a full-size run and 16 otherwise.
            e.TentBlur(FullSizeRun(e) ? 64 : 16, 0, 0);
            e.ComposeLine(35, -400, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x8000011, 100, 0);
            RecipeDensityBands(p.SliderInt(2));
            e.RankFilter(1, 50);
            e.ComposeLine(154, p.SliderInt(3), 1);
            e.ComposeLine(0x280000b4, 100, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xffffff);
            e.ComposeLine(0x2000077, 0xc00001, 0);
            // Two passes of the same brush kind, each after its own ComposeLine(0x2000077, ...).
            // The first has 64 over 32 in its second argument and the second has 32 over 8, with
            // matching changes in the fourth.
            e.PaintBrushStrokes(0x72000772, (64 << 16) | 32, (-100 << 16) | 32, (50 << 16) | 200, 1, 0, 0);
            e.ComposeLine(0x2000077, 0xfe0080, 0);
            e.PaintBrushStrokes(0x72000772, (32 << 16) | 8, (-100 << 16) | 32, (50 << 16) | 100, 1, 0, 0);
            e.SwapWithRandomNeighbour(2);
            e.RankFilter(1, 50);
            e.ComposeLine(0x800000b, 100, 0);
            RecipeNoiseOverlay(6, p.SliderInt(4), 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 76:  // ｲﾗｽﾄ(Canny)★
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.RankFilter(2, 50);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(8, 0, 0);
            // A fixed style 30 with a slider value and 800 is applied first; the user's palette is
            // set and applied separately at 704 and 708.
            e.SetColourStyle(30, p.SliderInt(1), 800, 0, 0);
            e.ApplyColourAdjust(0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // The second half is offset by 100, so a value of 0 passes 100 and 50 passes 200.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(7), 2 * p.SliderInt(6) + 100);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(9);
            e.ApplyColourAdjust(1);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            RecipeThresholdEdges(2, p.SliderInt(2), 0, 2);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.BoxSoftenSharpen(p.SliderInt(3), -100, kAllChannels, 0);
            // Twenty times one slider value plus another value raw: 50 gives 1000.
            e.ComposeLine(125, 20 * p.SliderInt(4), p.SliderInt(5));
            e.VarianceFilter(2);
            e.ComposeLine(36, -800, 0);
            e.ComposeLine(0x8000014, 100, 0);
            e.ComposeLine(0x200000f, 100, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 77:  // ｲﾗｽﾄ(ﾊｲﾊﾟｽ)★
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.AdaptiveRangeSmooth(8, 50, 0);
            e.ComposeLine(180, 100, 0);
            // One slider value sets both this tent blur and the density bands at 734.
            e.TentBlur(p.SliderInt(1), 0, 0);
            e.ComposeLine(181, 100, 0);
            // Four times the slider value: 50 gives 200.
            e.ComposeLine(0x10000088, 4 * p.SliderInt(2), 0);
            RecipeDensityBands(p.SliderInt(1));
            e.ComposeLine(36, 1600, 0);
            e.ComposeLine(0x8000014, 100, 0);
            e.AdaptiveRangeSmooth(8, 200, 0);
            e.SetColourStyle(30, 8, 200, 0, 0);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 78:  // ｲﾗｽﾄ(ｼﾞｪﾙ)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // One less than the slider value, so 4..7 becomes 3..6; the same reduced value is the
            // radius given to SetEdgeAndStyle below.
            e.TentBlur(p.SliderInt(1) - 1, 0, 0);
            e.ComposeLine(0x40094, 100, 0);
            // Sixteen times the slider value: 50 gives 800.
            e.SetEdgeAndStyle(19, p.SliderInt(1) - 1, 16 * p.SliderInt(2), 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(153, 128, 0);
            // The loop count is fixed: three rounds of light softening, each followed by the same
            // compose.
            for (int32_t n = 0; n < 3; ++n) {
                e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
                e.ComposeLine(37, 0, 800);
            }
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(0x1009c, 100, 0);
            e.RegionGrowFill(0x80000ff, 10);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(0x1000000f, 100, 0);
            RecipeReliefMaterial(22, 4, 100, 1, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            break;
        case 79:  // ｲﾗｽﾄ(ﾊｰﾌﾄｰﾝ)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // The ten steps from here to 788 also open cases 80 and 101, so a change to one of
            // them sets these filters apart.
            e.RankFilter(p.SliderInt(3), 50);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(79, 0x800ff9c, 0);
            e.ComposeLine(180, 100, 0);
            e.BoxSoftenSharpen(p.SliderInt(7), -99, kAllChannels, 0);
            // The compose gets 400 when the slider is non-zero and 0 when it is zero. The next
            // line scales the same value as 127 * v / 100 + 1, giving 1 at 0, 64 at 50 and 128 at
            // 100.
            e.ComposeLine(136, (p.SliderInt(4) != 0 ? 400 : 0), 0);
            e.ComposeLine(47, 0, 127 * p.SliderInt(4) / 100 + 1);
            e.ComposeLine(37, -200, 200);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.LoadLine();
            // Style 30 takes one slider value raw and another times 10: 50 gives 500.
            e.SetColourStyle(30, p.SliderInt(1), 10 * p.SliderInt(2), 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(8), 2 * p.SliderInt(7));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(10);
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(79, 0x10000064, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(9);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x200000f, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The halftone takes a slider value with fixed 45, 3 and 1, and the compose after it
            // is weighted by another slider value.
            e.HalftoneScreen(p.SliderInt(6), 45, 3, 1, 0);
            e.ComposeLine(0x10000012, p.SliderInt(5), 0);
            break;
        case 80:  // ｲﾗｽﾄ(ｸﾛｽﾊｯﾁ)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.RankFilter(p.SliderInt(3), 50);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(79, 0x800ff9c, 0);
            e.ComposeLine(180, 100, 0);
            e.BoxSoftenSharpen(p.SliderInt(7), -99, kAllChannels, 0);
            e.ComposeLine(136, (p.SliderInt(4) != 0 ? 400 : 0), 0);
            e.ComposeLine(47, 0, 127 * p.SliderInt(4) / 100 + 1);
            e.ComposeLine(37, -200, 200);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.LoadLine();
            e.SetColourStyle(30, p.SliderInt(1), 10 * p.SliderInt(2), 0, 0);
            // ValueCurve fixed at 50 joins this adjust only in this case and in case 101, where it
            // comes from a slider.
            e.pendingAdjust[AdjustWord::ValueCurve] = 50;
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(8), 2 * p.SliderInt(7));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(10);
            e.ApplyColourAdjust(0);
            // A second LoadLine takes the place of the wide box and ComposeLine(79, ...) pair that
            // case 79 uses here.
            e.LoadLine();
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(9);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x200000f, 100, 0);
            // PackHalves(2v, v) from one slider value: 6 gives PackHalves(12, 6).
            e.ComposeLine(0x2007c, 100, PackHalves(2 * p.SliderInt(6), p.SliderInt(6)));
            e.ComposeLine(0x24000006, p.SliderInt(5), 0);
            break;
        case 81:  // ｲﾗｽﾄ(ｶｯﾄｱｳﾄ)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(154, p.SliderInt(2), 1);
            // The shrink and the matching enlarge at 844 bracket the repeated rank filter, and
            // both happen only on a full-size run, as does the final rank filter at 853.
            if (FullSizeRun(e)) {
                e.PixelateShrink(2);
            }
            // The repeat count comes straight from a slider value.
            RecipeRepeatRankFilter(p.SliderInt(1));
            if (FullSizeRun(e)) {
                e.ComposeLine(180, 100, 0);
                e.PixelateEnlarge(2, -1);
                e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            if (FullSizeRun(e)) {
                e.RankFilter(1, 50);
            }
            break;
        case 82:  // ｲﾗｽﾄ(ﾌｧｲﾝｱｰﾄ)★
            if (p.checkState1) {
                // Unlike case 73, ColumnsFirst is not set before these two composes.
                RecipeBlurredCompose(64, 100, 1);
                RecipeBlurredCompose(32, 100, 1);
            }
            // These steps match case 73's except that the range smooth takes the slider value
            // undoubled, a sharpen of 10 times another value is added, and no relief follows.
            e.TentBlur(p.SliderInt(1), 0, 0);
            e.ShapedExtremumFilter(0x100000, p.SliderInt(1), 100);
            e.ComposeLine(45, 16, 240);
            e.AdaptiveRangeSmooth(8, p.SliderInt(3), 0);
            e.BoxSoftenSharpen(2, 10 * p.SliderInt(2), kAllChannels, 0);
            e.RecursiveFilter(64, 20, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 83:  // ｲﾗｽﾄ(ﾄﾞﾗｲ)
            // ColumnsFirst is set whether or not the check is on, and the optional compose
            // receives the check itself instead of being wrapped in an if.
            ColumnsFirst(e) = 1;
            RecipeOptionalBlurredCompose(p.checkState1);
            e.EdgeStage(0x4000, 1, 100);
            e.SetColourStyle(30, 10, 400, 0, 0);
            e.ApplyColourAdjust(0);
            e.ModeFilter(1);
            e.RandomWalkNoise(80, 0, 255);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(18, 25, 0);
            // 200 minus twice the slider value: 0 gives 200, 20 gives 160 and 100 gives 0.
            e.ColourKeyStage(0x80f, 5, 200 - 2 * p.SliderInt(2), 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004014, p.SliderInt(1), 0, 1000, 1, 0, 0);
            e.BoxSoftenSharpen(4, -50, kAllChannels, 0);
            // The rank filter's second argument is a slider value here, where most cases pass 50.
            e.RankFilter(2, p.SliderInt(3));
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            // The slider value is masked to 8 bits and shifted into the upper half before a fixed
            // constant is subtracted; for values 0..255 the mask changes nothing.
            e.ComposeLine(79, (((p.SliderInt(4) & 255) << 16) - 0xfffce0), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 84:  // ｽｹｯﾁ(ﾊｲﾊﾟｽ)
            e.WideBoxFilter(p.SliderInt(1), -100, 0, 0, 0);
            // Eight times the slider value: 50 gives 400.
            e.ComposeLine(136, 8 * p.SliderInt(2), 1);
            e.ComposeLine(0x20030, 0, 127);
            e.ComposeLine(0x20000093, -100, 0);
            e.ComposeLine(35, 800, 0);
            // 100 minus 8 times the same value, floored at 0: 0 gives 100, 10 gives 20 and 12
            // gives 4, while any value from 13 up gives 0.
            e.ComposeLine(38, std::max(0, 100 - 8 * p.SliderInt(2)), 0);
            e.ComposeLine(0x400000f, 100, 0);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            e.MinVarianceSmooth(1);
            e.ComposeLine(112, 100, 0);
            e.LoadLine();
            e.SetEdgeAndStyle(25, 1, 50, 38, -100, 0, 0, 0);
            e.ColourKeyStage(0x319, 1, 64, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004046, 24, 0, 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(0x4000004d, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.PaintBrushStrokes(0x4020000c, 32, (-100 << 16) | 16, 1000, 1, 0, 1);
            e.WideBoxFilter(2, 100, 3, p.SliderInt(3), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            // 200 * v / 100 + 100 maps -100 to -100, 0 to 100 and 100 to 300.
            e.pendingAdjust[AdjustWord::SaturationLate] = 200 * p.SliderInt(6) / 100 + 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 85:  // ｽｹｯﾁ(ｱｰｷﾃｸﾁｬｰ)
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The low half is one slider value masked to 16 bits. The fourth argument puts 100
            // minus another value above 100, so 30 gives (70 << 16) | 100.
            e.PaintBrushStrokes(0x6460400c, p.SliderInt(1), (p.SliderInt(8) & 0xffff),
                                ((100 - p.SliderInt(2)) << 16) | 100, 1, 0, 0);
            e.MinimumFilter(0, 100);
            e.ComposeLine(147, 100, 0);
            e.ComposeLine(44, 160, 255);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.VarianceFilter(1);
            e.EdgeOperator(5, 1, p.SliderInt(3));
            e.ComposeLine(44, 96, 255);
            e.ComposeLine(0x1000000f, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 86:  // ｽｹｯﾁ(ｿﾌﾄﾍﾟﾝｼﾙ)
            // The shadow curve word is written before the colour-key stage so that both are picked
            // up by the same ApplyColourAdjust.
            e.pendingAdjust[AdjustWord::LumaShadowCurve] = -200;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(46, 128, 255);
            e.ComposeLine(0x100000b8, 100, 0);
            // The fifth argument is 4 here, where most stroke calls pass 1, and the fourth puts
            // 100 minus a slider value above 1000.
            e.PaintBrushStrokes(0x40200032, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)),
                                ((100 - p.SliderInt(2)) << 16) | 1000, 4, 0, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            e.ComposeLine(0x10040011, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.VarianceFilter(1);
            e.EdgeOperator(5, 1, p.SliderInt(3));
            e.ComposeLine(44, 128, 255);
            e.ComposeLine(0x1000000f, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            // 125 * v / 100 + 25 maps -100 to -100, 0 to 25 and 100 to 150.
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(6) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 87:  // ｽｹｯﾁ(ｸﾛｽﾍﾟﾝｼﾙ)
            // The shading recipe gets fixed 4, 50 and 50 here, where case 72 passes slider values.
            RecipeMultiScaleShading(4, 50, 50);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40600047, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)), 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            // Ten times one slider value, with another passed raw: 50 gives 500.
            RecipeWideSoftenOrBoost(2, 10 * p.SliderInt(3), 6, p.SliderInt(2), 0);
            e.ComposeLine(0x4000004d, 100, 0);
            e.ComposeLine(147, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 88:  // ｽｹｯﾁ(ﾎﾟｰﾄﾚｰﾄ)
            RecipeMultiScaleShading(4, 50, 50);
            e.ComposeLine(180, 100, 0);
            // Ten times the slider value: 10 gives 100.
            e.SetEdgeAndStyle(15, 1, 10 * p.SliderInt(4), 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaContrast] = 10;
            e.pendingAdjust[AdjustWord::RgbSCurve] = -400;
            e.ApplyColourAdjust(1);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The fifth argument is a slider value here, where most stroke calls pass 1.
            e.PaintBrushStrokes(0x4400007c, p.SliderInt(1), 0, 1000, p.SliderInt(3), 0, 0);
            RecipeWideSoftenOrBoost(8, 100, 12, p.SliderInt(2), 0);
            e.ComposeLine(0x40000002, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 89:  // ｽｹｯﾁ(勾配)
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.WideBoxFilter(32, -99, 0, 0, 0);
            e.EdgeStage(0x7000, 1, 100);
            // Posterising to 8 luma levels is the only word set for this adjust.
            e.pendingAdjust[AdjustWord::LumaPosterizeLevels] = 8;
            e.ApplyColourAdjust(0);
            RecipeModeSmoothing(p.SliderInt(4));
            e.BoxSoftenSharpen(2, 800, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xffffff);
            e.ComposeLine(0x40000b8, 100, 0);
            // The third argument is a slider value where other calls pass 1000 or 200, and the
            // last argument is 8.
            e.PaintBrushStrokes(0x4080003d, p.SliderInt(1), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 1, 0, 8);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(136, 100, 1);
            e.ComposeLine(0x8000013, p.SliderInt(2), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = 200 * p.SliderInt(7) / 100 + 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 90:  // ｽｹｯﾁ(水彩)
            NeedAuxImage2(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.WideBoxFilter(32, -99, 0, 0, 0);
            e.EdgeStage(0x7000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaPosterizeLevels] = 8;
            e.ApplyColourAdjust(0);
            RecipeModeSmoothing(p.SliderInt(4));
            // Case 89 uses 800 here; apart from that and the stroke packing at 1053, the steps up
            // to the strokes match case 89.
            e.BoxSoftenSharpen(2, 400, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xffffff);
            e.ComposeLine(0x40000b8, 100, 0);
            e.PaintBrushStrokes(0x4080003d, p.SliderInt(1), (-100 << 16) | 16, p.SliderInt(3), 1, 0, 8);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(136, 100, 1);
            e.ComposeLine(0x28000012, 50, 0);
            e.ComposeLine(37, 100 - p.SliderInt(2), 100);
            // checkState2 goes in as the third compose argument here, again at 1065 after the swap
            // to 181, and at 1077 with 161.
            e.ComposeLine(160, 100, p.checkState2);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.ComposeLine(160, 100, p.checkState2);
            e.ComposeLine(180, 100, 0);
            // The fifth argument packs 50 above 1, where most stroke calls pass a plain 1.
            e.PaintBrushStrokes(0x42000414, 64, PackHalves(-100, p.SliderInt(9)), 2000, (50 << 16) | 1, 0, 1);
            e.ModeFilter(4);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            // The second half is offset by 200, so a value of 0 passes 200.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5) + 200);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 64, 255);
            e.ComposeLine(0x2800000f, 100, 0);
            e.ComposeLine(161, 100, p.checkState2);
            break;
        case 91:  // ｽｹｯﾁ(PolyLine)
            // A fixed blurred compose comes before the line tracing; the optional one at 1092
            // comes only after the traced lines have been composed.
            RecipeBlurredCompose(16, 50, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            // One slider value picks 25 or 0 here and also becomes RgbThreshold, with posterising
            // fixed at 2 levels.
            e.SetEdgeAndStyle(26, 1, (p.SliderInt(2) != 0 ? 25 : 0), 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = p.SliderInt(2);
            e.pendingAdjust[AdjustWord::RgbPosterizeLevels] = 2;
            e.ApplyColourAdjust(0);
            // The tracing takes two slider values as they are; from 1088 to the end this case
            // matches case 92.
            e.TracePolylines(p.SliderInt(3), p.SliderInt(4));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x64004052, p.SliderInt(1), PackHalves(-75, p.SliderInt(9)), 200, 1, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(0x200000f, 100, 0);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 92:  // ｽｹｯﾁ(PolyBezier)
            // Case 91 without its leading blurred compose and softening, and with Bezier tracing
            // in place of polylines.
            e.VarianceFilter(3);
            e.SetEdgeAndStyle(26, 1, (p.SliderInt(2) != 0 ? 25 : 0), 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = p.SliderInt(2);
            e.pendingAdjust[AdjustWord::RgbPosterizeLevels] = 2;
            e.ApplyColourAdjust(0);
            e.TraceBezierCurves(p.SliderInt(3), p.SliderInt(4));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x64004052, p.SliderInt(1), PackHalves(-75, p.SliderInt(9)), 200, 1, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(0x200000f, 100, 0);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 93:  // Shape(ﾄﾞｯﾄ)
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            RecipeShapeEdges(0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // Two window values are doubled and one passes raw. They are written before
            // AttachWindowTransform, which comes ahead of any later stage.
            e.pendingWindowTransform[WindowWord::WindowPowerCurve] = 2 * p.SliderInt(2);
            e.pendingWindowTransform[WindowWord::WindowWord9] = p.SliderInt(5);
            e.pendingWindowTransform[WindowWord::WindowSCurve] = 2 * p.SliderInt(3);
            e.AttachWindowTransform();
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 25;
            e.ColourKeyStage(15, 4, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0x1676464);
            e.ComposeLine(0x40000b8, 100, 0);
            // The brush word differs from case 94's only in its low bits (36 against 68); in this
            // case a rank filter and sharpen follow the strokes, and in case 94 they do not.
            e.PaintBrushStrokes(0x44100100 | 36, p.SliderInt(1), PackHalves(-75, p.SliderInt(6)), 1000, 1, 0, 0);
            e.RankFilter(2, 25);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ComposeLine(48, 8, 248);
            // Same mapping as in case 74: -100 gives -100, 0 gives 50 and 100 gives 200.
            e.ComposeLine(147, 150 * p.SliderInt(4) / 100 + 50, 0);
            e.ComposeLine(35, -50, 1);
            break;
        case 94:  // Shape(ﾗｲﾝ)
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            RecipeShapeEdges(0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // Same steps as case 93 up to the strokes.
            e.pendingWindowTransform[WindowWord::WindowPowerCurve] = 2 * p.SliderInt(2);
            e.pendingWindowTransform[WindowWord::WindowWord9] = p.SliderInt(5);
            e.pendingWindowTransform[WindowWord::WindowSCurve] = 2 * p.SliderInt(3);
            e.AttachWindowTransform();
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 25;
            e.ColourKeyStage(15, 4, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0x1676464);
            e.ComposeLine(0x40000b8, 100, 0);
            e.PaintBrushStrokes(0x44100100 | 68, p.SliderInt(1), PackHalves(-75, p.SliderInt(6)), 1000, 1, 0, 0);
            e.ComposeLine(48, 8, 248);
            e.ComposeLine(147, 150 * p.SliderInt(4) / 100 + 50, 0);
            e.ComposeLine(35, -50, 1);
            break;
        case 95:  // Shape(ﾄﾞﾗｲ)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(15, 8, 100, 0);
            e.ApplyColourAdjust(0);
            // The second combo's index plus 1 goes into the low bits, so the row's default of 1
            // gives 2.
            e.PaintBrushStrokes(0x44100000 | (p.comboIndex2 + 1), p.SliderInt(1), PackHalves(-100, p.SliderInt(7)),
                                1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(2), 0);
            RecipeDensityBands(4);
            RecipeReliefMaterial(32, 16, 50, 1, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 96:  // Shape(矩形)
            // The background colour is set before the tile split is added.
            BackgroundFillColour(e) = Bits(0xff000000);
            e.BinarySplitTiles(4, p.SliderInt(1), p.SliderInt(6), 5, 64);
            // Here comboIndex1 + 1 goes to SetEdgeAndStyle instead of SetColourStyle.
            e.SetEdgeAndStyle(25, 1, 1000, p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(3), 2 * p.SliderInt(2));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(1);
            // In this case the optional blurred compose comes last, after the colour adjust.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            break;
        case 97:  // Shape(円形)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xd00030;
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(1);
            // kCircleTips maps the second combo's index, which must be 0..2, to a tip number. The
            // extremum filter at 1232 gets the raw index instead.
            e.PaintBrushStrokes(0x40140000 | kCircleTips[p.comboIndex2], p.SliderInt(1), (p.SliderInt(7) & 0xffff),
                                1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, 10, 0);
            RecipeDensityBands(p.SliderInt(2));
            // Half the slider value, rounded down: 7 gives 3.
            e.TentBlur(p.SliderInt(2) >> 1, 0, 0);
            e.ShapedExtremumFilter(0x100000 | p.comboIndex2, p.SliderInt(2), 100);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            e.RankFilter(2, 50);
            // This edge-and-style call, its apply and ComposeLine(21, ...) also end case 98.
            e.SetEdgeAndStyle(0x20000d, 2, -300, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(21, 100, 0);
            RecipeWideSoftenOrBoost(8, 100, 0, 0, 0);
            break;
        case 98:  // Shape(線形)
            // ColumnsFirst is set when checkState2 is off.
            if (!p.checkState2) {
                ColumnsFirst(e) = 1;
            }
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xd00030;
            e.ApplyColourAdjust(0);
            e.TentBlur(p.SliderInt(1), 0, 0);
            // The run segmentation takes two slider values raw with a fixed first word.
            e.ColourRunSegments(0x5f5e0ff, p.SliderInt(2), p.SliderInt(7));
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.VarianceFilter(3);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            // The rank radius is 4 here, against 2 in case 97.
            e.RankFilter(4, 50);
            e.SetEdgeAndStyle(0x20000d, 2, -300, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(21, 100, 0);
            break;
        case 99:  // Shape(蚯蚓線)
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // With checkState2 a random palette fill, sized by the first slider value, is added
            // before the edge passes.
            if (p.checkState2) {
                e.RandomPaletteFill(0, p.SliderInt(1), 100, 0, 360, 0, 100, 0, 100, 0);
                e.ComposeLine(1, 2, 0);
            }
            // Two rounds of the same edge steps; only the first adds ComposeLine(181, ...) after
            // its blur.
            for (int32_t k = 0; k <= 1; ++k) {
                e.TentBlur(p.SliderInt(1), 0, 0);
                if (k == 0) {
                    e.ComposeLine(181, 100, 0);
                }
                // The strength is the product of two slider values: 4 and 30 give 120.
                e.EdgeOperator(11, p.SliderInt(1), p.SliderInt(2) * p.SliderInt(1));
                e.ComposeLine(0x4009c, 100, 0);
                e.ComposeLine(1, 0, 0);
                // The product is multiplied by 50 before the division by 30, so 120 gives 6000 /
                // 30 = 200 instead of losing precision to an early division.
                e.EdgeOperator(14, 1, p.SliderInt(2) * p.SliderInt(1) * 50 / 30);
                e.ComposeLine(156, 100, 0);
                e.ComposeLine(0x1000000c, 100, 0);
                e.ComposeLine(45, 0, 224);
            }
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            if (p.checkState1) {
                RecipeBlurredCompose(16, 100, 0);
            }
            e.ComposeLine(0x8020002, 100, 0);
            e.ComposeLine(0x4000001, p.SliderInt(3), 0);
            e.ComposeLine(0x28000011, p.SliderInt(4), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            // 150 * v / 100 + 50 maps -100 to -100, 0 to 50 and 100 to 200.
            e.pendingAdjust[AdjustWord::SaturationLate] = 150 * p.SliderInt(7) / 100 + 50;
            e.ApplyColourAdjust(0);
            break;
        case 100:  // FDoG(ｲﾗｽﾄ)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.AdaptiveRangeSmooth(8, 100, 0);
            // Style 31 is fixed for the first adjust; the user's palette is set only after
            // FdogTail.
            e.SetColourStyle(31, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(3), 2 * p.SliderInt(2));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            // Sigma 10 with a strength of 8 times the slider value: 50 gives 400.
            FdogTail(10, 8 * p.SliderInt(1));
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            break;
        case 101:  // FDoG(Cartoon)★
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.RankFilter(p.SliderInt(3), 50);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(79, 0x800ff9c, 0);
            e.ComposeLine(180, 100, 0);
            e.BoxSoftenSharpen(p.SliderInt(7), -99, kAllChannels, 0);
            e.ComposeLine(136, (p.SliderInt(4) != 0 ? 400 : 0), 0);
            e.ComposeLine(47, 0, 127 * p.SliderInt(4) / 100 + 1);
            e.ComposeLine(37, -200, 200);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            // A second soften with the same slider value, now at -100.
            e.BoxSoftenSharpen(p.SliderInt(7), -100, kAllChannels, 0);
            // Forty times one slider value, with another passed raw: 50 gives 2000.
            e.ComposeLine(125, 40 * p.SliderInt(8), p.SliderInt(9));
            e.ComposeLine(19, 100, 0);
            e.SetColourStyle(30, p.SliderInt(1), 10 * p.SliderInt(2), 0, 0);
            // ValueCurve comes from a slider value here, where case 80 fixes it at 50.
            e.pendingAdjust[AdjustWord::ValueCurve] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(11), 2 * p.SliderInt(10));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(13);
            e.ApplyColourAdjust(0);
            e.AdaptiveRangeSmooth(8, 50, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(79, 0x10000064, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x200000f, 100, 0);
            // Eight times the slider value, as in case 100.
            FdogTail(10, 8 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(12);
            e.ApplyColourAdjust(0);
            break;
        case 102:  // FDoG(水彩)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.LoadLine();
            e.EdgeStage(21, 2, 125);
            // The watercolour strokes take three slider values around a fixed 25.
            RecipeWatercolourStrokes(p.SliderInt(1), p.SliderInt(2), 25, p.SliderInt(3), 0);
            e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
            // MaskPlaneMix takes a slider value here, where case 71 fixes it at 100.
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.AdaptiveRangeSmooth(8, 200, 0);
            // The outline strength is 0 here, with sigma 20.
            FdogTail(20, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        case 103:  // FDoG(油彩)
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(45, 32, 224);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(79, 0x10000320, 0);
            e.ComposeLine(2, 100, 0);
            // The oil strokes take two slider values and PackHalves(-100, v) from a third.
            RecipeOilPaintStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(8)), 80, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            // Four times the slider value, with sigma 20.
            FdogTail(20, 4 * p.SliderInt(3));
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 104:  // FDoG(ｱｸﾘﾙ)
            NeedAuxImage1(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // With checkState2 a fixed upper-half constant is ORed over the slider value, which is
            // masked to 16 bits; without it only the masked value passes.
            RecipeAcrylicStrokes(p.SliderInt(1), p.SliderInt(2),
                                 (p.checkState2 ? Bits(0xff9c0000) : 0) | (p.SliderInt(8) & 0xffff), 30, 0);
            // Ten times the slider value, with sigma 20.
            FdogTail(20, 10 * p.SliderInt(3));
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        case 105:  // FDoG(GoghFlow)
            // The seed is 113 times a slider value (30 gives 3390), set before the flow field and
            // the optional compose.
            SeedBase(e) = 113 * p.SliderInt(7);
            RecipeFlowField(1, 50);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.RankFilter(2, 50);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4400602d, p.SliderInt(1), 16, 1000, 1, 0, 0);
            e.WideBoxFilter(1, -100, 12, 25, 0);
            e.ComposeLine(79, 0x40000190, 0);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.ComposeLine(136, 1600, 1);
            e.ComposeLine(47, 0, 127);
            e.ComposeLine(15, 75, 0);
            FdogTail(20, 10 * p.SliderInt(2));
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            // SaturationFinal is fixed at -50, and the user's saturation goes in separately
            // through SaturationLate.
            e.pendingAdjust[AdjustWord::SaturationFinal] = -50;
            // The first half is shifted down by 50, so a value of 0 passes -50 and 25 passes 0.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) - 50, 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = 200 * p.SliderInt(5) / 100 + 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        case 106:  // FDoG(Scribble)
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // The seed is 113 times a slider value: 50 gives 5650.
            SeedBase(e) = 113 * p.SliderInt(12);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            e.ComposeLine(0x4009c, 100, 0);
            // Three slider values set the stroke shape, and the last argument is 4 times another:
            // 8 gives 32.
            e.LineStrokeStage(Bits(0xe8000000), p.SliderInt(4), p.SliderInt(5), p.SliderInt(6), 0x800080, 0,
                              4 * p.SliderInt(11));
            e.MaximumFilter(0, 100);
            // The slider value minus 100: 50 gives -50 and 100 gives 0.
            e.ComposeLine(38, p.SliderInt(3) - 100, 0);
            e.ComposeLine(0x8009c, 100, 0);
            e.ComposeLine(0x3000009c, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            // Eight times the slider value, with a fixed third argument of 0.
            e.ComposeLine(136, 8 * p.SliderInt(1), 0);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(0x8000013, 100, 0);
            // Four times the slider value, with sigma 10.
            FdogTail(10, 4 * p.SliderInt(2));
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(10);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(8), 2 * p.SliderInt(7));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(9);
            e.ApplyColourAdjust(0);
            break;
        // An index outside 71..106 adds no stages.
        default:
            break;
    }
}

}  // namespace

// Ties the rows and the runner to filter numbers starting at 71; constinit makes this a constant
// initialisation with no run-time construction order.
constinit const CatalogueRange kArtisticBrushPaintings{71, kRows, RunBrushPaintings};
