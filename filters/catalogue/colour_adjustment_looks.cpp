/*
 * Supplies colour adjustment filters 69 through 137 in two parts: a constant row of control
 * descriptions per filter, and a run function that turns the dialog values into a chain of queued
 * engine stages. In describe mode RunCatalogue walks the row for the chosen index. In run mode it
 * calls RunColourAdjustmentLooks with the same index, and that case reads sliders by their place
 * in the row. Words written through Adjust and Window are staged in the engine's pending blocks
 * ahead of the ApplyColourAdjust or AttachWindowTransform call that follows them, so each case
 * writes its words first.
 */
#include <cstdint>
#include <initializer_list>

#include "engine/engine_aliases.h"
#include "filters/catalogue/colour_adjustment_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"

// Colour adjustment filters 69..137: film looks, reliefs, posterised colour
// styles and the "Curves" effects.

namespace {

namespace A = AdjustWord;
using namespace colour_adjustment;

// Row i describes filter 69 + i, so the rows must keep the order of the list and of the run
// switch. Within a row, sliders are counted from 1 in the order they appear, and that count is the
// number S() takes in the run cases. Check boxes are read as C1 and C2 and the combo as K1. Unused
// controls keep kind -1 and end the row.
constexpr CatalogueRow kRows[] = {
    // 69 版ずれ
    {{Slider("水平位置(R)", -10, 10, 0, 1), Slider("垂直位置(R)", -10, 10, 0, 1), Slider("水平位置(G)", -10, 10, 0, 1),
      Slider("垂直位置(G)", -10, 10, 0, 1), Slider("水平位置(B)", -10, 10, 0, 1), Slider("垂直位置(B)", -10, 10, 0, 1),
      Slider("適用量", 0, 100, 100, 10)}},
    // 70 複数の虹●
    {{Slider("大きさ", 100, 300, 200, 10), Slider("比率", 10, 100, 50, 10), Slider("ﾗｲﾝ数", 1, 20, 20, 1),
      Slider("濃度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 10000, 5000, 100),
      Combo(BlendModeList, 16)}},
    // 71 ﾒﾀﾎﾞｰﾙ●
    {{Slider("配置数", 10, 40, 25, 5), Slider("大きさ", 10, 100, 80, 10), Slider("角度", -180, 180, 0, 15),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 30, 10), Combo(BlendModeList, 18)}},
    // 72 光漏れ●
    {{Slider("長さ", 10, 100, 100, 10), Slider("太さ", 10, 100, 50, 10), Slider("角度", -180, 180, 0, 15),
      Slider("焦点", 100, 800, 100, 100, 0x40000100), Slider("歪みの強さ", 0, 100, 0, 10), Slider("色相", 0, 360, 0, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Combo(BlendModeList, 16)}},
    // 73 ﾄｲｶﾒﾗ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 1, 1), Slider("四隅の暗さ", 0, 100, 70, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1), Slider("不透明度", 0, 100, 100, 10)}},
    // 74 ｳﾞｨﾝﾃｰｼﾞ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 1, 1), Slider("四隅の暗さ", 0, 100, 30, 10), Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1),
      Slider("不透明度", 0, 100, 100, 10)}},
    // 75 ﾚﾄﾛ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 1, 1), Slider("四隅の暗さ", 0, 100, 50, 10), Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1),
      Slider("不透明度", 0, 100, 100, 10)}},
    // 76 ﾅｲﾄﾒｱ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 1, 1), Slider("四隅の暗さ", 0, 100, 30, 10), Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1),
      Slider("不透明度", 0, 100, 100, 10)}},
    // 77 退廃色
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 1, 1), Slider("四隅の暗さ", 0, 100, 50, 10), Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1),
      Slider("不透明度", 0, 100, 100, 10)}},
    // 78 ｱﾅﾛｸﾞ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 2, 1), Slider("四隅の暗さ", 0, 100, 70, 10), Slider("版ずれ幅", 0, 8, 4, 1),
      Slider("光の拡散", 0, 100, 50, 10), Slider("走査線", 0, 4, 0, 1)}},
    // 79 BadVideo
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 2, 1), Slider("四隅の暗さ", 0, 100, 70, 10), Slider("版ずれ幅", 0, 8, 8, 1),
      Slider("光の拡散", 0, 100, 50, 10), Slider("歪みの強さ", 0, 100, 10, 10), Slider("ﾉｲｽﾞの強さ", 0, 100, 20, 10)}},
    // 80 OldMovie
    {{Slider("ﾗｲﾝ数", 1, 100, 10, 10), Slider("線の濃度", 0, 100, 50, 10), Slider("点の濃度", 0, 100, 70, 10),
      Slider("適用量", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Check("退廃色", 1)}},
    // 81 Ghost
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 0, 1), Slider("四隅の暗さ", 0, 100, 20, 10), Slider("版ずれ幅", 0, 8, 1, 1),
      Slider("光の拡散", 0, 100, 100, 10), Slider("ｶﾞﾝﾏ値", 10, 200, 50, 10, 0x40000100),
      Slider("ｺﾝﾄﾗｽﾄ", 0, 100, 50, 10)}},
    // 82 ﾎﾛｸﾞﾗﾑ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 2, 1), Slider("四隅の暗さ", 0, 100, 100, 10), Slider("版ずれ幅", 0, 8, 4, 1),
      Slider("光の拡散", 0, 100, 50, 10), Slider("距離", 0, 100, 50, 10), Slider("色相", -1, 360, 180, 30)}},
    // 83 ﾅｲﾄﾋﾞｼﾞｮﾝ
    {{Slider("ﾋﾟﾝぼけ", 0, 4, 2, 1), Slider("四隅の暗さ", 0, 100, 100, 10), Slider("版ずれ幅", 0, 8, 4, 1),
      Slider("光の拡散", 0, 100, 100, 10), Slider("ﾉｲｽﾞの強さ", 0, 100, 10, 10), Slider("色相", -1, 360, 120, 30),
      Slider("走査線", 0, 4, 2, 1)}},
    // 84 ｻｰﾓｸﾞﾗﾌｨｰ
    {{Slider("滑らかさ", 1, 4, 2, 1)}},
    // 85 ﾌﾞﾗｯｸﾗｲﾄ
    {{Slider("色相・1", 0, 360, 240, 30), Slider("色相・2", 0, 360, 90, 30), Slider("照度", 0, 100, 60, 10)}},
    // 86 ﾌﾟﾚﾃﾞﾀｰ
    {{Slider("輪郭の太さ", 4, 8, 8, 1), Slider("輪郭の強さ", 0, 100, 50, 10)}},
    // 87 ﾌﾞﾛｯｸﾋﾞｼﾞｮﾝ
    {{Slider("太さ", 8, 16, 12, 1), Slider("色荒れ", 0, 64, 0, 4), Slider("色相", -1, 360, -1, 30), Combo("●;■;◆;━;┃", 1)}},
    // 88 ﾊｰﾌﾄｰﾝﾗｲﾄ
    {{Slider("太さ", 4, 16, 10, 1), Slider("角度", 0, 90, 45, 5), Slider("色相", -1, 360, -1, 30)}},
    // 89 虹色ｽｷｬﾝﾗｲﾝ
    {{Slider("半径", 2, 7, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("走査線", 1, 4, 2, 1),
      Slider("彩度", 0, 100, 30, 10)}},
    // 90 ﾊﾞｲﾅﾘﾎﾟｽﾀﾗｲｽﾞ
    {{Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Combo(DitherMethodList, 1)}},
    // 91 ﾏﾙﾁﾄｰﾝﾎﾟｽﾀﾗｲｽﾞ
    {{Slider("色相・1", 0, 360, 30, 30), Slider("色相・2", 0, 360, 180, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("明度", 0, 100, 50, 10), Combo(DitherMethodList, 4)}},
    // 92 ﾚﾄﾛﾊｰﾌﾄｰﾝ
    {{Slider("大きさ", 4, 16, 6, 1), Slider("角度", 0, 90, 45, 5), Slider("劣化ﾚﾍﾞﾙ", 1, 6, 5, 1),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10),
      Slider("乱数値", 0, 100, 50, 10)}},
    // 93 ｶﾗｰｼﾙｴｯﾄ
    {{Slider("しきい値", 0, 255, 128, 16), Slider("色相・1", 0, 360, 240, 30), Slider("色相・2", 0, 360, 300, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Check("反転", 0)}},
    // 94 ｶﾗｰｽﾀﾝﾌﾟ
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("しきい値", 15, 255, 255, 15), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 20, 10)}},
    // 95 古写真
    {{Slider("枠の太さ", 0, 100, 0, 10), Slider("劣化ﾚﾍﾞﾙ", 1, 6, 5, 1), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 15, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 96 錆
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("輪郭の強さ", 0, 100, 100, 10), Slider("色相", -1, 360, 30, 30),
      Slider("彩度", 0, 100, 30, 10), Slider("明度", 0, 100, 50, 10)}},
    // 97 ﾁｮｺﾚｰﾄ
    {{Slider("滑らかさ", 1, 8, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("反射率", 0, 100, 70, 10),
      Slider("色相", -1, 360, 15, 15), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 30, 10)}},
    // 98 虹色ﾄﾚｰｽ
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("滑らかさ", 0, 8, 1, 1), Slider("角度", -180, 180, 0, 45),
      Slider("倍率", 0, 100, 30, 10), Slider("位相", 0, 360, 0, 60), Slider("適用量", 0, 100, 100, 10),
      Combo(BlendModeList, 0)}},
    // 99 Iridescent
    {{Slider("反復数", 1, 16, 8, 1), Slider("滑らかさ", 0, 8, 2, 1), Slider("適用量", 0, 100, 100, 10)}},
    // 100 等高線
    {{Slider("滑らかさ", 2, 64, 32, 4), Slider("分割数", 2, 16, 4, 1), Slider("太さ", 1, 8, 4, 1),
      Combo("縁取り;ﾄﾞﾛｯﾌﾟｼｬﾄﾞｳ;ｴﾝﾎﾞｽ;ﾈｵﾝ;二値化", 0)}},
    // 101 等高線ﾄﾚｰｽ
    {{Slider("滑らかさ", 4, 16, 8, 1), Slider("階調数", 4, 16, 8, 1), Slider("不透明度", 0, 100, 20, 10),
      Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("彩度", -100, 100, 0, 10)}},
    // 102 ｶﾗｰｸﾞﾘｯﾄﾞ
    {{Slider("分割数", 4, 64, 16, 4), Slider("適用量", 0, 100, 100, 10), Slider("乱数値", 0, 100, 60, 10), Check("垂直処理", 0)}},
    // 103 Curves(ﾏｰｷｭﾘｰ)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Check("RGB", 1)}},
    // 104 Curves(ﾒﾀﾙ)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Check("RGB", 1)}},
    // 105 Curves(ｸﾞﾗｽ)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Check("RGB", 1)}},
    // 106 Curves(ｸﾘｽﾀﾙ)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Check("RGB", 1)}},
    // 107 Curves(ﾜｯｸｽ)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Check("RGB", 1), Check("輝度Yのみ適用", 0)}},
    // 108 Curves(ｽﾄｰﾝｴﾝﾎﾞｽ)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Check("RGB", 1), Check("輝度Yのみ適用", 0)}},
    // 109 Curves(硝子)
    {{Slider("反復数", 1, 16, 7, 1), Slider("滑らかさ", 4, 32, 8, 4), Slider("適用量", 0, 100, 30, 10), Check("RGB", 1)}},
    // 110 Curves(雲模様)
    {{Slider("反復数", 1, 16, 2, 1), Slider("滑らかさ", 2, 32, 2, 1), Slider("乱数値", 0, 10000, 2400, 100), Check("RGB", 1),
      Combo(BlendModeList, 28)}},
    // 111 ｸﾛﾐｳﾑ
    {{Slider("滑らかさ", 0, 4, 0, 1), Slider("反復数", 1, 7, 5, 1), Slider("反復不透明度", 0, 100, 30, 10),
      Slider("明るさ", 0, 100, 30, 10), Slider("彩度", 0, 100, 20, 10), Check("RGB", 0)}},
    // 112 ﾊｲﾊﾟｽｸﾛﾑ
    {{Slider("半径", 32, 128, 64, 8), Slider("反復数", 1, 7, 4, 1), Slider("彩度", 0, 100, 100, 10)}},
    // 113 ﾚｲﾝﾎﾞｰﾈｵﾝｶﾞﾗｽ
    {{Slider("輪郭の太さ", 2, 8, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("照度", 0, 100, 30, 10),
      Slider("彩度", 0, 100, 0, 10), Slider("乱数値", 0, 10000, 5000, 100), Check("虹色", 1)}},
    // 114 ﾚｲﾝﾎﾞｰｸﾘｽﾀﾙ
    {{Slider("滑らかさ", 1, 16, 4, 4), Slider("反射率", 0, 100, 50, 10), Slider("乱数値", 0, 10000, 5000, 100),
      Combo(BlendModeList, 0)}},
    // 115 ﾏｰｷｭﾘｰｸﾘｽﾀﾙ
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("反射率", 0, 100, 100, 10)}},
    // 116 ｽﾄｰﾝﾒﾀﾙ
    {{Slider("滑らかさ", 8, 32, 16, 4), Slider("ﾌﾞﾘｰﾁﾊﾞｲﾊﾟｽ", 0, 100, 30, 10), Slider("彩度", 0, 100, 100, 10),
      Slider("不透明度", 0, 100, 60, 10)}},
    // 117 ﾊｲﾊﾟｽｶﾗｰ
    {{Slider("輪郭の半径", 1, 4, 2, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("彩度", -100, 100, 30, 10),
      Slider("適用量", 0, 100, 100, 10)}},
    // 118 ﾊﾞｲﾅﾘｶﾗｰ
    {{Slider("輪郭の半径", 1, 4, 2, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("しきい値", 0, 256, 128, 16),
      Slider("適用量", 0, 100, 100, 10)}},
    // 119 CMYｶﾗｰ
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("彩度", 0, 100, 100, 10), Slider("適用量", 0, 100, 80, 10)}},
    // 120 ﾎﾟｽﾀｰｶﾗｰ
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 121 ｼｬｲﾆｰｶﾗｰ
    {{Slider("反復数", 1, 7, 5, 1), Slider("反復不透明度", 0, 100, 40, 10), Slider("明るさ", 0, 100, 50, 10),
      Slider("彩度", 0, 100, 50, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 122 ｳｫｰﾀｰｶﾗｰ(明)
    {{Slider("平面化半径", 2, 7, 3, 1), Slider("階調数", 4, 16, 6, 1), Slider("ﾉｲｽﾞの強さ", 0, 100, 100, 10),
      Slider("塗り残し太さ", 2, 8, 3, 1), Slider("塗り残し強さ", 0, 100, 50, 10), Slider("塗り残し閾値", 0, 20, 5, 1)}},
    // 123 ｳｫｰﾀｰｶﾗｰ(暗)
    {{Slider("平面化半径", 2, 7, 7, 1), Slider("階調数", 4, 16, 8, 1), Slider("輪郭の明るさ", 0, 100, 40, 10),
      Slider("ﾉｲｽﾞの強さ", 0, 100, 60, 10)}},
    // 124 ｵｲﾙｶﾗｰ
    {{Slider("平面化半径", 2, 7, 3, 1), Slider("階調数", 4, 16, 6, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
      Slider("滑らかさ", 0, 100, 40, 10)}},
    // 125 ﾊﾟｽﾃﾙｶﾗｰ
    {{Slider("色調", -100, 100, 0, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 126 ｵｲﾙﾊﾟｽﾃﾙｶﾗｰ
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 127 ﾊﾟﾝﾊﾟｽﾃﾙｶﾗｰ
    {{Slider("詳細", 4, 8, 6, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 128 ｽｹｯﾁﾊﾟｽﾃﾙｶﾗｰ
    {{Slider("輪郭の閾値", 10, 100, 50, 10), Slider("明度", 0, 100, 50, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 129 ｱｳﾄﾗｲﾝｶﾗｰ
    {{Slider("滑らかさ", 8, 32, 16, 4), Slider("階調数", 2, 8, 4, 1), Slider("輪郭の強さ", 0, 100, 70, 10)}},
    // 130 ｻｲｹﾃﾞﾘｯｸﾎﾟｽﾀｰｶﾗｰ
    {{Slider("滑らかさ", 1, 4, 4, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("位相", -6, 6, 0, 1),
      Slider("彩度", 0, 100, 100, 10)}},
    // 131 ｸﾞﾗﾃﾞｨｴﾝﾄﾎﾟｽﾀｰｶﾗｰ
    {{Slider("滑らかさ", 8, 64, 32, 4), Slider("階調数", 2, 8, 4, 1), Slider("輪郭の太さ", 8, 64, 16, 4),
      Slider("輪郭の強さ", 0, 100, 80, 10)}},
    // 132 蛍光ﾎﾟｽﾀｰｶﾗｰ
    {{Slider("輪郭の太さ", 2, 7, 2, 1), Slider("輪郭の強さ", 0, 10, 5, 1), Slider("彩度", 0, 100, 50, 10)}},
    // 133 極彩色ﾎﾟｽﾀｰｶﾗｰ
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("彩度", 0, 100, 100, 10), Slider("適用量", 0, 100, 100, 10)}},
    // 134 RGBｸﾞﾗﾝｼﾞｶﾗｰ
    {{Slider("赤諧調数", 2, 16, 8, 1), Slider("緑諧調数", 2, 16, 11, 1), Slider("青諧調数", 2, 16, 5, 1)}},
    // 135 ﾎﾟｽﾀﾗｲｽﾞ(RGB)
    {{Slider("詳細", 1, 7, 7, 1), Slider("階調数", 4, 16, 8, 1), Slider("輪郭の太さ", 1, 3, 1, 1),
      Slider("輪郭の強さ", 0, 100, 20, 10), Check("反転", 0)}},
    // 136 ﾎﾟｽﾀﾗｲｽﾞ(Luminance)
    {{Slider("階調数", 4, 16, 6, 1), Slider("境界線", 0, 100, 20, 10), Slider("滑らかさ", 1, 4, 1, 1),
      Slider("輪郭の太さ", 1, 3, 1, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Check("反転", 0)}},
    // 137 ﾎﾟｽﾀﾗｲｽﾞ(Difference)
    {{Slider("諧調数 1", 2, 16, 11, 1), Slider("諧調数 2", 2, 16, 5, 1), Slider("諧調数 3", 2, 16, 8, 1),
      Slider("輪郭の太さ", 1, 3, 1, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Check("反転", 0)}},
};

// One pass of the analogue film look: a soft blur, faded tones and a colour
// fringe of shift pixels.
void FilmPass(int32_t blur, int32_t lighten, int32_t saturation, int32_t shift) {
    // The tone words below all go into the block that the ApplyColourAdjust at the end of this
    // helper queues. Saturation is written as passed, so a caller passing 0 writes 0.
    CFilterEngine& e = RecipeEngine();
    e.TentBlur(blur, kAllChannels, 0);
    Adjust(A::toneAll + A::lighten) = lighten;
    Adjust(A::toneAll + A::contrast) = 100;
    Adjust(A::toneLuma + A::linearContrast) = -25;
    Adjust(A::saturation2) = saturation;
    e.ApplyColourAdjust(0);
    // shift is the callers' 版ずれ幅 slider, 0..8, passed as the third argument of this compose line.
    e.ComposeLine(142, 75, shift);
}

// A hue in degrees taken into 0..359, also for the negative sums a phase gives.
constexpr int32_t HueInCircle(int32_t hue) { return (hue % 360 + 360) % 360; }

// Each case follows the row of the same index in kRows and only queues stages on the recipe
// engine. The default branch queues nothing.
void RunColourAdjustmentLooks(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // Sr reads a slider through SliderValue. The cases use it only as the input to SliderScaled.
    const auto Sr = [&p](int32_t k) { return p.SliderValue(k); };
    const int32_t C1 = p.checkState1;
    const int32_t C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1;
    switch (index) {
        case 69:  // 版ずれ
            // Each channel's horizontal and vertical sliders become one packed word, with the
            // vertical value given to PackHalves first. S(7), the amount, is the last argument.
            e.ChannelShiftBlend(PackHalves(S(2), S(1)), PackHalves(S(4), S(3)), PackHalves(S(6), S(5)), S(7));
            break;
        case 70:  // 複数の虹●
            // The seed is 113 times 乱数値, so the default 5000 gives 565000 and the range 0..10000
            // spans 0..1130000. It is written before RainbowArcs is queued.
            e.seedBase = 113 * S(6);
            e.RainbowArcs(S(1), S(2), S(3), S(4));
            // The combo's blend mode and 不透明度 go to FilterBlendWithOriginal after the generator,
            // with 0 as the third argument.
            FilterBlendWithOriginal(K1, S(5), 0);
            break;
        case 71:  // ﾒﾀﾎﾞｰﾙ●
            e.seedBase = 113 * S(5);
            // The arguments leave row order: size S(2), angle S(3), count S(1). The seed slider's
            // range 0..100 gives seeds 0..11300.
            e.MetaballField(S(2), 100, 100, S(3), S(1), 0, 0);
            FilterBlendWithOriginal(K1, S(4), 0);
            break;
        case 72:  // 光漏れ●
            // 焦点 is read through Sr and rescaled by SliderScaled with 100. Hue, saturation and
            // lightness, sliders 6 to 8, fold into one HueCode word.
            e.LightLeakRainbow(S(1), S(2), S(3), SliderScaled(Sr(4), 100), S(5), HueCode(S(6), S(7), S(8)), 1);
            FilterBlendWithOriginal(K1, S(9), 0);
            break;
        case 73:  // ﾄｲｶﾒﾗ
            // The window words must be written before AttachWindowTransform, which hands them to
            // the TentBlur queued next.
            Window(WindowWord::WindowBrightness) = 20;
            Window(WindowWord::WindowContrast) = 30;
            Window(WindowWord::WindowWord8) = 20;
            e.AttachWindowTransform();
            e.TentBlur(S(1), 0, 0);
            Adjust(A::toneRed + A::brightness) = -50;
            Adjust(A::toneGreen + A::contrast) = 50;
            Adjust(A::toneBlue + A::contrast) = -50;
            // The ﾌﾟﾘｾｯﾄ slider, 0..5, goes to PermuteChannelSettings after the three tone words
            // and before ApplyColourAdjust queues the block.
            PermuteChannelSettings(S(4));
            Adjust(A::saturation2) = S(3);
            e.ApplyColourAdjust(0);
            // 四隅の暗さ drives this line, and the next line uses the 不透明度 slider.
            e.ComposeLine(108, S(2), 0x1676400);
            e.ComposeLine(0x40000001, S(5), 0);
            break;
        case 74:  // ｳﾞｨﾝﾃｰｼﾞ
            // Each pass writes the same words again ahead of its own ApplyColourAdjust, and queues
            // the blur, the tone block and three compose lines.
            for (int32_t pass = 0; pass < 2; ++pass) {
                e.TentBlur(S(1), kAllChannels, 0);
                Adjust(A::toneRed + A::linearContrast) = 50;
                Adjust(A::toneGreen + A::contrast) = 30;
                Adjust(A::toneBlue + A::lighten) = -30;
                PermuteChannelSettings(S(3));
                Adjust(A::saturation2) = -30;
                e.ApplyColourAdjust(0);
                e.ComposeLine(108, S(2), 0x1676400);
                e.ComposeLine(37, 50, 50);
                e.ComposeLine(1, 75, 0);
            }
            // These two lines run once after both passes. Slider 4 here is 不透明度, not the preset
            // slider 3 used inside the loop.
            e.ComposeLine(38, 25, -10);
            e.ComposeLine(0x40000001, S(4), 0);
            break;
        case 75:  // ﾚﾄﾛ
            // Only the blur and the global tone block repeat. The box filter, corner line and
            // channel tones below run once.
            for (int32_t pass = 0; pass < 2; ++pass) {
                e.TentBlur(S(1), kAllChannels, 0);
                Adjust(A::toneAll + A::lighten) = 15;
                Adjust(A::toneAll + A::contrast) = 100;
                Adjust(A::toneLuma + A::linearContrast) = -25;
                Adjust(A::saturation2) = -25;
                e.ApplyColourAdjust(0);
            }
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 50, 0);
            e.ComposeLine(37, -50, 0);
            e.ComposeLine(108, S(2), 0x1676400);
            // A second tone block, written after the loop's ApplyColourAdjust calls, with the
            // preset permutation applied before it is queued.
            Adjust(A::toneRed + A::linearContrast) = 75;
            Adjust(A::toneGreen + A::contrast) = 15;
            Adjust(A::toneBlue + A::lighten) = -10;
            PermuteChannelSettings(S(3));
            e.ApplyColourAdjust(0);
            e.ComposeLine(38, 25, -10);
            e.ComposeLine(0x40000001, S(4), 0);
            break;
        case 76:  // ﾅｲﾄﾒｱ
            // The noise words form their own block, queued by the ApplyColourAdjust below, before
            // the blurred passes start.
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(79, 0x40050190, 0);
            Adjust(A::noiseChance) = 100;
            Adjust(A::noiseAmount) = 3;
            Adjust(A::noiseGrey) = 100;
            e.ApplyColourAdjust(0);
            for (int32_t pass = 0; pass < 2; ++pass) {
                e.TentBlur(S(1), kAllChannels, 0);
                Adjust(A::toneRed + A::contrast) = 10;
                Adjust(A::toneGreen + A::linearContrast) = 100;
                Adjust(A::toneBlue + A::lighten) = -30;
                PermuteChannelSettings(S(3));
                Adjust(A::saturation2) = -33;
                e.ApplyColourAdjust(0);
                e.ComposeLine(108, S(2), 0x1676400);
            }
            e.ComposeLine(0x40000001, S(4), 0);
            break;
        case 77:  // 退廃色
            // The four sliders go over in row order: blur, corner darkness, preset and opacity.
            RecipeAgedColours(S(1), S(2), S(3), S(4));
            break;
        case 78:  // ｱﾅﾛｸﾞ
            // Two film passes with a fixed lighten of 20 and saturation of -13. The blur and the
            // fringe come from sliders 1 and 3.
            FilmPass(S(1), 20, -13, S(3));
            FilmPass(S(1), 20, -13, S(3));
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // 光の拡散 sets this line. Corner darkness goes to the 108 line and 走査線 to the 140 line.
            e.ComposeLine(12, S(4), 0);
            e.ComposeLine(37, -50, 0);
            e.ComposeLine(108, S(2), 0x1676400);
            e.ComposeLine(140, 10, S(5));
            break;
        case 79:  // BadVideo
            // The wave, with 歪みの強さ as its strength, is queued ahead of the film passes. ｱﾅﾛｸﾞ has
            // no such stage.
            e.AxisWaveStage(0, 1, 0, 3, S(5), 1, 0);
            FilmPass(S(1), 20, -13, S(3));
            FilmPass(S(1), 20, -13, S(3));
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, S(4), 0);
            e.ComposeLine(37, -50, 0);
            e.ComposeLine(108, S(2), 0x1676400);
            e.RandomPaletteFill(1, 1, 100, 0, 360, 0, 0, 0, 100, 1);
            e.ComposeLine(18, 50, 0);
            Adjust(A::noiseChance) = 100;
            // Noise amount is ﾉｲｽﾞの強さ, 0..100, with the chance word at 100.
            Adjust(A::noiseAmount) = S(6);
            e.ApplyColourAdjust(0);
            e.ScatterPixels(0, -100, 0, 64);
            break;
        case 80:  // OldMovie: "乱数値" is the seed itself
            // Bits turns the 0xFF000000 word into the int32_t the background colour takes.
            backgroundColour(e) = Bits(0xFF000000);
            columnLines(e) = 1;
            e.seedBase = S(5);
            e.OldMovieStage(S(1), S(2));
            e.MaximumFilter(2, 100);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ComposeLine(179, 100, 0);
            e.ValueNoise(7, 0, 0);
            e.ComposeLine(46, 64, 255);
            e.BoxSoftenSharpen(2, 1600, kAllChannels, 0);
            e.ComposeLine(0x2000014, S(3), 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            // With 退廃色 unchecked the last argument is 0 instead of 適用量. The aged-colour recipe
            // still runs either way.
            RecipeAgedColours(1, 50, 0, C1 != 0 ? S(4) : 0);
            e.ComposeLine(0x22000011, S(4), 0);
            break;
        case 81:  // Ghost: the film passes of ｱﾅﾛｸﾞ, then two glows
            RecipeBlurredCompose(64, 50, 0);
            e.ComposeLine(182, 100, 0);
            // ｶﾞﾝﾏ値 is read through Sr and scaled with 100. A full desaturation follows in the
            // same block, and then ｺﾝﾄﾗｽﾄ drives the 0x4000016 line.
            Adjust(A::toneAll + A::gamma) = SliderScaled(Sr(5), 100);
            Adjust(A::saturation2) = -100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x4000016, S(6), 0);
            e.ComposeLine(147, -100, 0);
            FilmPass(S(1), 20, -13, S(3));
            FilmPass(S(1), 20, -13, S(3));
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, S(4), 0);
            e.ComposeLine(37, -50, 0);
            e.ComposeLine(108, S(2), 0x1676400);
            // Each glow queues the same wide box blur and compose line. Nothing in the loop reads
            // a slider.
            for (int32_t glow = 0; glow < 2; ++glow) {
                e.WideBoxFilter(8, -100, 0, 0, 0);
                e.ComposeLine(15, 100, 0);
            }
            break;
        case 82:  // ﾎﾛｸﾞﾗﾑ
            // 距離 is the directional blur's second argument.
            e.DirectionalBlur(1, S(5), 100, 90, -1, 0, 0);
            e.ComposeLine(1, 66, 0);
            FilmPass(S(1), 20, -13, S(3));
            FilmPass(S(1), 20, -13, S(3));
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, S(4), 0);
            e.ComposeLine(37, -50, 0);
            // This corner line uses code 109, where the other film looks use 108.
            e.ComposeLine(109, S(2), 0x1676400);
            e.RandomPaletteFill(1, 1, 100, 0, 360, 0, 0, 0, 100, 1);
            e.ComposeLine(18, 10, 0);
            e.ComposeLine(140, 10, 2);
            e.WideBoxFilter(64, 100, 0, 0, 0);
            // The tint hue is 色相, -1..360, with saturation and lightness fixed at 50.
            e.ComposeLine(0x20004003, 50, HueCode(S(6), 50, 50));
            break;
        case 83:  // ﾅｲﾄﾋﾞｼﾞｮﾝ: film passes without the saturation step
            FilmPass(S(1), 10, 0, S(3));
            FilmPass(S(1), 10, 0, S(3));
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, S(4), 0);
            e.ComposeLine(37, -50, 0);
            e.ComposeLine(108, S(2), 0x1676400);
            // 走査線 feeds the 140 line with 25 as its second argument, where ｱﾅﾛｸﾞ passes 10.
            e.ComposeLine(140, 25, S(7));
            Adjust(A::noiseAmount) = S(5);
            Adjust(A::noiseChance) = 100;
            Adjust(A::noiseGrey) = 100;
            e.ApplyColourAdjust(0);
            e.ScatterPixels(0, -100, 0, 64);
            // The tint word is written after the noise block's ApplyColourAdjust, so it goes out
            // in a second block of its own.
            Adjust(A::tintColour1) = HueCode(S(6), 100, 50);
            e.ApplyColourAdjust(0);
            break;
        case 84:  // ｻｰﾓｸﾞﾗﾌｨｰ
            // 滑らかさ, 1..4, is the box radius. The five tint colours then step the hue from 240 down
            // to 0 in 60-degree steps, at saturation 100 and lightness 50.
            e.WideBoxFilter(S(1), -99, 0, 0, 0);
            Adjust(A::tintColour1) = HueCode(240, 100, 50);
            Adjust(A::tintColour2) = HueCode(180, 100, 50);
            Adjust(A::tintColour3) = HueCode(120, 100, 50);
            Adjust(A::tintColour4) = HueCode(60, 100, 50);
            Adjust(A::tintColour5) = HueCode(0, 100, 50);
            Adjust(A::tintMode) = 14;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(2, 100, 0);
            break;
        case 85:  // ﾌﾞﾗｯｸﾗｲﾄ: the two colours as plain 0x00BBGGRR words
            e.AdaptiveRangeSmooth(8, 48, 0);
            // 照度, 0..100, maps to -100..100 through 2 * S(3) - 100, so the default 60 gives 20.
            e.ComposeLine(147, 2 * S(3) - 100, 0);
            // DecodeColourSpec turns each HueCode word into a plain colour word, cast back to
            // int32_t for ComposeLine.
            e.ComposeLine(118, static_cast<int32_t>(DecodeColourSpec(HueCode(S(1), 100, 50))),
                          static_cast<int32_t>(DecodeColourSpec(HueCode(S(2), 100, 50))));
            break;
        case 86:  // ﾌﾟﾚﾃﾞﾀｰ
            // 輪郭の太さ fills both cell-size arguments. S(2) << 4 scales 輪郭の強さ by 16, so the default
            // 50 gives 800.
            e.PaintTileCell(0, S(1), S(1), 100, 0, 0, 0);
            e.LoadLine();
            e.ComposeLine(93, 100, 1);
            e.EdgeOperator(6, 1, S(2) << 4);
            e.ComposeLine(156, 100, 0);
            break;
        case 87:  // ﾌﾞﾛｯｸﾋﾞｼﾞｮﾝ: half-size blocks in previews (the recipe reads finalRun)
            // The combo index, 0..4, is offset by 16 and ORed with 0x800000. 色荒れ, 0..64, is
            // multiplied by 4 to give 0..256.
            RecipeGlowingBlocks((16 + K1) | 0x800000, S(1), 4 * S(2), S(3), 0);
            break;
        case 88:  // ﾊｰﾌﾄｰﾝﾗｲﾄ
            e.LoadLine();
            e.ComposeLine(46, 16, 160);
            e.ComposeLine(156, 100, 0);
            // The same size and angle go to three HalftoneScreen stages, whose third argument runs
            // 0, 1, 2.
            e.HalftoneScreen(S(1), S(2), 0, 1, 0);
            e.HalftoneScreen(S(1), S(2), 1, 1, 0);
            e.HalftoneScreen(S(1), S(2), 2, 1, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(156, 100, 0);
            // 色相 starts at -1, and that value takes the first branch, which queues no tint. Any
            // hue 0..360 takes the second branch, which tints with HueCode at saturation 100 and
            // lightness 50.
            if (S(3) < 0) {
                e.ComposeLine(147, 50, 0);
            } else {
                e.ComposeLine(147, -100, 0);
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20004012, 100, HueCode(S(3), 100, 50));
                e.ComposeLine(0x4000003, 100, 0);
            }
            break;
        case 89:  // 虹色ｽｷｬﾝﾗｲﾝ
            columnLines(e) = 1;
            e.wantAuxImage1 = 1;
            // The first tint colour uses hue -1 with lightness 0. The other four step the hue at
            // saturation 100 and lightness 50.
            Adjust(A::tintColour1) = HueCode(-1, 100, 0);
            Adjust(A::tintColour2) = HueCode(240, 100, 50);
            Adjust(A::tintColour3) = HueCode(300, 100, 50);
            Adjust(A::tintColour4) = HueCode(60, 100, 50);
            Adjust(A::tintColour5) = HueCode(120, 100, 50);
            Adjust(A::tintMode) = 14;
            e.ApplyColourAdjust(0);
            e.TentBlur(S(1), 0, 0);
            // 半径 drives both the blur and the shaped extremum filter.
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            e.ComposeLine(180, 100, 0);
            // Window mode 4 is attached right before EdgeOperator, the stage that takes it. Edge
            // strength is 2 * 輪郭の強さ, so the default 50 gives 100.
            Window(WindowWord::WindowChannelMode) = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(5, 1, 2 * S(2));
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(0x10000011, 100, 0);
            e.ComposeLine(179, 100, 1);
            // 走査線 supplies both band arguments. 彩度 is read only at the end.
            e.ScanLineBands(S(3), S(3), 100);
            e.ComposeLine(71, 100, 0);
            e.ComposeLine(147, S(4), 0);
            break;
        case 90:  // ﾊﾞｲﾅﾘﾎﾟｽﾀﾗｲｽﾞ
            e.wantAuxImage1 = 1;
            RecipeStandardBlurredCompose();
            // Both sliders are scaled by 4, and contrast is also offset by 100. So -100..100
            // becomes -400..400 for brightness and -300..500 for contrast, and both at 0 give (0,
            // 100).
            e.ComposeLine(148, 4 * S(1), 4 * S(2) + 100);
            Adjust(A::noiseChance) = 100;
            Adjust(A::noiseAmount) = 10;
            Adjust(A::noiseGrey) = 100;
            e.ApplyColourAdjust(0);
            // This shrink and the enlarge at the end use the same factor 2 and enclose the dither
            // and its compose lines.
            e.PixelateShrink(2);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(147, -100, 0);
            // K1, the dither-method combo, is the third argument. The first and fourth arguments
            // are 4 and 2 here, and 0 and 4 in ﾏﾙﾁﾄｰﾝﾎﾟｽﾀﾗｲｽﾞ.
            e.QuantizeDither(4, 2, K1, 2, 128, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            e.ComposeLine(0x10000006, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(2, -1);
            break;
        case 91:  // ﾏﾙﾁﾄｰﾝﾎﾟｽﾀﾗｲｽﾞ
            e.wantAuxImage1 = 1;
            RecipeStandardBlurredCompose();
            e.ComposeLine(147, -100, 0);
            Adjust(A::noiseChance) = 100;
            Adjust(A::noiseAmount) = 10;
            Adjust(A::noiseGrey) = 100;
            e.ApplyColourAdjust(0);
            e.PixelateShrink(2);
            e.QuantizeDither(0, 2, K1, 4, 128, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            // Bits passes the high-bit mode word as int32_t. The two tint colours share 彩度 and 明度
            // and differ only in hue.
            Adjust(A::tintMode) = Bits(0x8000000B);
            Adjust(A::tintColour1) = HueCode(S(1), S(3), S(4));
            Adjust(A::tintColour2) = HueCode(S(2), S(3), S(4));
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(2, -1);
            break;
        case 92:  // ﾚﾄﾛﾊｰﾌﾄｰﾝ
            e.seedBase = 113 * S(7);
            e.RandomWalkNoise(128, 64, 192);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            // 劣化ﾚﾍﾞﾙ scales as 50 * S(3) / 6 + 100 in integer steps: 1 gives 108, the default 5
            // gives 141 and 6 gives 150.
            e.SetEdgeAndStyle(21, 4, 50 * S(3) / 6 + 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // The level is masked to 16 bits and shifted into the upper half, so 5 becomes
            // 0x50000.
            e.ComposeLine(105, (S(3) & 0xFFFF) << 16, HueCode(-1, 50, 50));
            e.HalftoneScreen(S(1), S(2), 3, 1, 0);
            e.ComposeLine(49, 100, HueCode(S(4), S(5), S(6)));
            break;
        case 93:  // ｶﾗｰｼﾙｴｯﾄ
            // Each hue slider fills two of the first four gradient arguments, S(2) twice and then
            // S(3) twice. しきい値 feeds the 0x20000099 line.
            e.FourCornerGradient(S(2), S(2), S(3), S(3), S(4), S(5), 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20000099, S(1), 0);
            // 反転 puts 15 in the low bits when checked and 17 otherwise.
            e.ComposeLine(0x4000000 | (C1 != 0 ? 15 : 17), 100, 0);
            break;
        case 94:  // ｶﾗｰｽﾀﾝﾌﾟ
            e.seedBase = 113 * S(6);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x62004014, S(1), 256, 0x320064, 1, 0, 0);
            e.RankFilter(2, 50);
            SetTintColourHsb(S(3), S(4), S(5));
            e.ApplyColourAdjust(0);
            // A 色相 of -1 makes the cloud overlay's first argument 1, and 彩度 is its second.
            RecipeCloudOverlay(S(3) < 0 ? 1 : 0, S(4));
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.BoxSoftenSharpen(8, 200, kAllChannels, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(47, 0, S(2));
            // The posterize level 3 is written after the 47 line and goes out with the next
            // ApplyColourAdjust.
            Adjust(A::toneAll + A::posterize) = 3;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x10000011, 100, 0);
            e.ComposeLine(37, -200, 0);
            e.ModeFilter(1);
            break;
        case 95:  // 古写真
            e.seedBase = 113 * S(5);
            e.RandomWalkNoise(80, 0, 255);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            // The same level formula as ﾚﾄﾛﾊｰﾌﾄｰﾝ, here with 劣化ﾚﾍﾞﾙ as S(2), so the default 5
            // gives 141 again.
            e.SetEdgeAndStyle(21, 4, 50 * S(2) / 6 + 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // 枠の太さ and 劣化ﾚﾍﾞﾙ share one packed word. The colour's lightness is fixed at 50.
            e.ComposeLine(105, PackHalves(S(2), S(1)), HueCode(S(3), S(4), 50));
            break;
        case 96:  // 錆
            e.WideBoxFilter(16, -100, 0, 0, 0);
            // ｼｬｰﾌﾟﾈｽ is doubled, so the default 100 gives 200.
            e.ComposeLine(136, 2 * S(1), 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(19, 50, 0);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            // The four tint colours alternate between the slider hue and hue -1. By colour number
            // their lightness is 30, 35, 40 and 45.
            Adjust(A::tintColour1) = HueCode(S(3), S(4), 30);
            Adjust(A::tintColour3) = HueCode(S(3), S(4), 40);
            Adjust(A::tintColour2) = HueCode(-1, S(4), 35);
            Adjust(A::tintColour4) = HueCode(-1, S(4), 45);
            // 明度 maps to -400..400 through 8 * S(5) - 400, so the default 50 gives 0.
            Adjust(A::toneLuma + A::brightness) = 8 * S(5) - 400;
            Adjust(A::tintMode) = 13;
            e.ApplyColourAdjust(0);
            // 4 * 輪郭の強さ, 400 at the default, sets the edge, which goes out with the
            // ApplyColourAdjust(1) below.
            e.SetEdgeAndStyle(0x400001, 2, 4 * S(2), 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            break;
        case 97:  // ﾁｮｺﾚｰﾄ
            // Window mode 5 is attached before the TentBlur that follows, whose radius is twice
            // 滑らかさ.
            Window(WindowWord::WindowChannelMode) = 5;
            e.AttachWindowTransform();
            e.TentBlur(2 * S(1), 3, 0);
            // The relief strength is 輪郭の強さ times 滑らかさ, shifted right by 3: the defaults 50 and 4
            // give 200 >> 3 = 25.
            e.DirectionalRelief(0, 1, (S(2) * S(1)) >> 3, 15, 1275);
            e.ComposeLine(44, 85, 170);
            // 反射率 is the recipe's fifth argument. The second argument, 4 * 滑らかさ, is 16 at the
            // default.
            RecipeReliefMaterial(25, 4 * S(1), 100, 1, S(3), 0, 0);
            e.ComposeLine(49, 100, HueCode(S(4), S(5), S(6)));
            break;
        case 98:  // 虹色ﾄﾚｰｽ
            // 8 * ｼｬｰﾌﾟﾈｽ, 400 at the default, is the first box's strength. The second box takes
            // 滑らかさ, 0..8, as its radius.
            e.WideBoxFilter(64, 8 * S(1), 0, 0, 0);
            e.WideBoxFilter(S(2), -100, 0, 0, 0);
            // 角度, 倍率 and 位相 go to colour style 44 in row order.
            e.SetColourStyle(44, S(3), S(4), S(5), 0);
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(2, 100, 0);
            // The blend passes 0x40000000 as its third argument, where the other blending cases in
            // this switch pass 0.
            FilterBlendWithOriginal(K1, S(6), 0x40000000);
            break;
        case 99:  // Iridescent
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(182, 100, 0);
            // 反復数 is the 158 line's second argument, and 適用量 is the final line's.
            e.ComposeLine(158, S(1), 0);
            e.ComposeLine(0x4000003, S(3), 0);
            break;
        case 100:  // 等高線
            e.TentBlur(S(1), 0, 0);
            Adjust(A::toneAll + A::posterize) = S(2);
            e.ApplyColourAdjust(0);
            // The inner cases follow the combo's five entries in order. Any other index queues
            // nothing after the posterize block.
            switch (K1) {
                case 0:  // 縁取り
                    // 太さ is the edge width. 二値化 queues the same call with style 38 instead of 1
                    // and adds a posterize word.
                    e.SetEdgeAndStyle(15, S(3), 8000, 1, 0, 0, 0, 0);
                    e.ApplyColourAdjust(1);
                    break;
                case 1:  // ﾄﾞﾛｯﾌﾟｼｬﾄﾞｳ
                    // ﾄﾞﾛｯﾌﾟｼｬﾄﾞｳ and ｴﾝﾎﾞｽ both pass 太さ as the recipe's second argument and
                    // differ in the other numbers.
                    RecipeReliefMaterial(4, S(3), 200, 19, 11, 0, 0);
                    break;
                case 2:  // ｴﾝﾎﾞｽ
                    RecipeReliefMaterial(7, S(3), 200, 18, 0, 0, 0);
                    break;
                case 3:  // ﾈｵﾝ
                    e.EdgeOperator(5, 1, 100);
                    e.ComposeLine(156, 100, 0);
                    e.ComposeLine(145, 255, 0);
                    // For ﾈｵﾝ, 太さ is the radius of the final maximum filter.
                    e.MaximumFilter(S(3), 100);
                    break;
                case 4:  // 二値化
                    e.SetEdgeAndStyle(15, S(3), 8000, 38, 0, 0, 0, 0);
                    // This word is written after the first ApplyColourAdjust, so it belongs to the
                    // edge block queued below, not to the S(2) posterize block.
                    Adjust(A::toneAll + A::posterize) = 2;
                    e.ApplyColourAdjust(1);
                    break;
                default:
                    break;
            }
            break;
        case 101:  // 等高線ﾄﾚｰｽ
            e.wantAuxImage1 = 1;
            e.TentBlur(S(1), 0, 0);
            // 階調数 feeds both the 0x4009A and 154 lines.
            e.ComposeLine(0x4009A, S(2), 1);
            e.ComposeLine(154, S(2), 0);
            e.EdgeOperator(5, 1, 100);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(145, 255, 0);
            e.MaximumFilter(2, 100);
            e.ComposeLine(0x10000011, 100, 0);
            e.ComposeLine(0x1000004B, 0x320064, 0);
            // 不透明度 sets the 0x40000089 line, ahead of the density bands.
            e.ComposeLine(0x40000089, S(3), 0);
            RecipeDensityBands(4);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // ｼｬｰﾌﾟﾈｽ is multiplied by 4, so the default 50 gives 200. 彩度 goes to the 147 line as
            // given.
            e.ComposeLine(136, 4 * S(4), 0);
            e.ComposeLine(147, S(5), 0);
            e.ComposeLine(19, 100, 0);
            e.RankFilter(2, 50);
            break;
        case 102:  // ｶﾗｰｸﾞﾘｯﾄﾞ
            // 垂直処理 writes columnLines only when checked. Unchecked, nothing is written.
            if (C1 != 0) columnLines(e) = 1;
            e.seedBase = 113 * S(3);
            e.ChannelOffsetBands(S(1), S(2));
            break;
        case 103:  // Curves(ﾏｰｷｭﾘｰ)
            e.wantAuxImage1 = 1;
            e.TentBlur(S(2), 0, 0);
            // 1 - C1 turns the RGB check into the third argument: checked gives 0 and unchecked
            // gives 1. Cases 103 to 110 all queue this 158 line with 反復数 after a 滑らかさ blur.
            e.ComposeLine(158, S(1), 1 - C1);
            RecipeReliefMaterial(23, 4, 50, 1, 0, 0, 0);
            break;
        case 104:  // Curves(ﾒﾀﾙ)
            e.wantAuxImage1 = 1;
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            // A second blur with the same 滑らかさ runs before the material recipe.
            e.TentBlur(S(2), 0, 0);
            RecipeReliefMaterial(21, 4, 100, 1, 0, 0, 0);
            break;
        case 105:  // Curves(ｸﾞﾗｽ)
            e.wantAuxImage1 = 1;
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            e.ComposeLine(147, -50, 0);
            e.TentBlur(S(2), 0, 0);
            // ｸﾞﾗｽ and ｸﾘｽﾀﾙ queue the same steps and differ only in the material number, 27 or
            // 28.
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 106:  // Curves(ｸﾘｽﾀﾙ)
            e.wantAuxImage1 = 1;
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            e.ComposeLine(147, -50, 0);
            e.TentBlur(S(2), 0, 0);
            RecipeReliefMaterial(28, 4, 100, 1, 0, 0, 0);
            break;
        case 107:  // Curves(ﾜｯｸｽ)
            e.wantAuxImage1 = 1;
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            // 輝度Yのみ適用 picks 167 when checked and 8 otherwise. Case 108 uses the same choice.
            RecipeReliefMaterial(7, 4, 100, C2 != 0 ? 167 : 8, 0, 0, 0);
            break;
        case 108:  // Curves(ｽﾄｰﾝｴﾝﾎﾞｽ)
            // Unlike 103 to 107 and 109, this case does not set wantAuxImage1.
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            RecipeReliefMaterial(10, 4, 100, C2 != 0 ? 167 : 8, 0, 0, 0);
            break;
        case 109:  // Curves(硝子)
            e.wantAuxImage1 = 1;
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            // 適用量, 0..100 with default 30, is the recipe's third argument.
            RecipeReliefMaterial(18, 32, S(3), 1, 70, 0, 0);
            break;
        case 110:  // Curves(雲模様): "乱数値" is the seed itself
            // 乱数値 goes into seedBase unscaled, 0..10000, rather than multiplied by 113.
            e.seedBase = S(3);
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, S(1), 1 - C1);
            e.ColourCloudNoise(Bits(0x80000002), 0, 100, 0x1676432, 0, 0, 0);
            // With RGB unchecked an extra 147 line at -100 is queued. The blend combo index plus 1
            // is the code of the final line.
            if (C1 == 0) e.ComposeLine(147, -100, 0);
            e.ComposeLine(K1 + 1, 100, 0);
            break;
        case 111:  // ｸﾛﾐｳﾑ
            // 滑らかさ 0 skips the soften.
            if (S(1) != 0) e.BoxSoftenSharpen(S(1), -90, kAllChannels, 0);
            e.ComposeLine(182, 100, 0);
            // 2 * 反復数 + 1 keeps the count odd, so 1..7 becomes 3..15.
            e.ComposeLine(158, 2 * S(2) + 1, 1 - C1);
            e.ComposeLine(0x4000001, S(3), 0);
            // 明るさ, and 彩度 on the next line, are doubled, so 0..100 becomes 0..200.
            e.ComposeLine(35, 2 * S(4), 0);
            e.ComposeLine(147, 2 * S(5), 0);
            break;
        case 112:  // ﾊｲﾊﾟｽｸﾛﾑ: the second blur's radius is per channel, red 2, green and blue 32
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(0x40000088, 25, 0);
            e.ComposeLine(158, 2 * S(2) + 1, 0);
            e.BilateralFilter(4, 100, 30);
            // 彩度 maps through 2 * S(3) - 100, so the default 100 gives 100 and 0 gives -100.
            e.ComposeLine(147, 2 * S(3) - 100, 0);
            e.ComposeLine(50, 100, 0);
            e.TentBlur(0x202002, 4, 0);
            e.ComposeLine(51, 100, 0);
            e.ComposeLine(158, 2, 0);
            break;
        case 113: {  // ﾚｲﾝﾎﾞｰﾈｵﾝｶﾞﾗｽ: half the glow in previews
            // A finalRun of zero halves 照度 by integer division, so the default 30 becomes 15.
            const int32_t glow = finalRun(e) != 0 ? S(3) : S(3) / 2;
            e.seedBase = 113 * S(5);
            e.TentBlur(S(1), 0, 0);
            // Edge strength is 2 * 輪郭の太さ * 輪郭の強さ, so the defaults 4 and 50 give 400.
            e.SetEdgeAndStyle(15, 1, 2 * S(1) * S(2), 37, 0, 0, 0, 0);
            Adjust(A::toneAll + A::contrast) = 100;
            e.ApplyColourAdjust(1);
            // Three glow layers at box radii 4, 8 and 16, each composed at the same glow amount.
            for (const int32_t r : {4, 8, 16}) {
                e.WideBoxFilter(r, -100, 0, 0, 0);
                e.ComposeLine(17, glow, 0);
            }
            // 虹色 is the cloud overlay's first argument, with 100 as its second.
            RecipeCloudOverlay(C1, 100);
            RecipeReliefMaterial(18, 32, 20, 1, 100, 0, 0);
            e.ComposeLine(147, S(4), 0);
            break;
        }
        case 114:  // ﾚｲﾝﾎﾞｰｸﾘｽﾀﾙ
            // The sliders go straight into the relief recipe, and the combo index is shifted by
            // one.
            RecipeReliefMaterial(31, S(1), S(2), K1 + 1, S(3), 0, 0);
            break;
        case 115:  // ﾏｰｷｭﾘｰｸﾘｽﾀﾙ
            e.wantAuxImage1 = 1;
            e.TentBlur(6, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ShapedExtremumFilter(0x100000, 5, 100);
            e.SetEdgeAndStyle(15, 2, 4 * S(1), 38, 0, 0, 0, 0);
            // The xor-mask and output-range words join the edge block queued by the
            // ApplyColourAdjust(1) below.
            Adjust(A::toneLuma + A::xorMask) = 255;
            Adjust(A::toneAll + A::outputRange) = 0xA00000;
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.SetEdgeAndStyle(5, 1, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0x1DB0, 0);
            // 反射率 is multiplied by 6, so the default 100 gives 600.
            e.GradientDisplaceStage(6 * S(2), Bits(0x80000000));
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(0x22000008, 100, 0);
            e.SetColourStyle(2, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            break;
        case 116:  // ｽﾄｰﾝﾒﾀﾙ
            e.TentBlur(S(1), 0, 0);
            RecipeReliefMaterial(10, 4, 100, 8, 0, 0, 0);
            // ﾌﾞﾘｰﾁﾊﾞｲﾊﾟｽ sets the line between the two material passes.
            e.ComposeLine(78, S(2), 10);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            e.ComposeLine(0x40000089, S(4), 0);
            // 彩度 minus 100 maps 0..100 to -100..0, while 不透明度 has already set the line before it.
            e.ComposeLine(147, S(3) - 100, 0);
            break;
        case 117:  // ﾊｲﾊﾟｽｶﾗｰ
            // 輪郭の半径 times 100 sets the Gaussian, so 1..4 gives 100..400.
            e.GaussianBlur(S(1) * 100);
            e.ComposeLine(136, 400, 1);
            e.ComposeLine(47, 0, 120);
            // 輪郭の強さ is scaled by -10, so the default 50 gives -500.
            e.ComposeLine(35, -10 * S(2), 0);
            e.ComposeLine(45, 85, 224);
            e.ComposeLine(0x20002, 100, 0);
            e.ComposeLine(0x20000093, -100, 0);
            e.ComposeLine(145, 8, 0);
            e.ComposeLine(0x400000F, 100, 0);
            // 彩度 and then 適用量 close the chain.
            e.ComposeLine(147, S(3), 0);
            e.ComposeLine(1, S(4), 0);
            break;
        case 118:  // ﾊﾞｲﾅﾘｶﾗｰ
            // 輪郭の半径 is the soften radius and 10 * 輪郭の強さ its amount, 500 at the default. しきい値,
            // 0..256, feeds the 153 line.
            e.BoxSoftenSharpen(S(1), 10 * S(2), kAllChannels, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(186, 0x640A64, 0);
            e.ComposeLine(153, S(3), 0);
            e.ComposeLine(6, S(4), 0);
            break;
        case 119:  // CMYｶﾗｰ
            RecipeBlurredCompose(16, 100, 0);
            e.RecursiveFilter(64, 10, 0);
            // 4 * 輪郭の強さ, 200 at the default, drives the edge colour stage. A block with brightness
            // and contrast at 100 and 彩度 as saturation follows.
            e.EdgeColourAdjust(4 * S(1), 1);
            Adjust(A::toneAll + A::brightness) = 100;
            Adjust(A::toneAll + A::contrast) = 100;
            Adjust(A::saturation2) = S(2);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x400000, 100, 0);
            e.ComposeLine(0x40000001, S(3), 0);
            break;
        case 120:  // ﾎﾟｽﾀｰｶﾗｰ
            RecipeStandardBlurredCompose();
            // ｼｬｰﾌﾟﾈｽ is the second argument of the wide soften-or-boost recipe.
            RecipeWideSoftenOrBoost(64, S(1), 0, 0, 0);
            e.SetEdgeAndStyle(15, 1, 25, 1, 0, 0, 0, 0);
            Adjust(A::toneLuma + A::brightness) = 50;
            e.ApplyColourAdjust(1);
            e.LumaBucketSmooth(4, 16, 0x40000000);
            // These two words are written after ApplyColourAdjust(1), so they go out with the
            // later ApplyColourAdjust(0).
            Adjust(A::saturation1) = 20;
            Adjust(A::toneAll + A::contrast) = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x40000001, S(2), 0);
            break;
        case 121:  // ｼｬｲﾆｰｶﾗｰ: a light soften in previews
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(0x10088, 100, 0);
            e.ComposeLine(0x60000093, -100, 0);
            e.ComposeLine(182, 100, 0);
            // 2 * 反復数 + 1 keeps the count odd. 反復不透明度 and twice 明るさ follow.
            e.ComposeLine(158, 2 * S(1) + 1, 1);
            e.ComposeLine(0x4000001, S(2), 0);
            e.ComposeLine(35, 2 * S(3), 0);
            // The soften radius is 8 when finalRun is set and 1 when it is 0.
            e.BoxSoftenSharpen(finalRun(e) != 0 ? 8 : 1, -90, kAllChannels, 0);
            e.ComposeLine(0x22000013, 100, 0);
            e.ComposeLine(0x4000004D, 100, 0);
            // 彩度 is doubled, and 適用量 is the last amount.
            e.ComposeLine(147, 2 * S(4), 0);
            e.ComposeLine(0x40000001, S(5), 0);
            break;
        case 122:  // ｳｫｰﾀｰｶﾗｰ(明)
            e.wantAuxImage1 = 1;
            // 平面化半径 drives the mode smoothing, and 塗り残し太さ is the soften radius after it.
            RecipeModeSmoothing(S(1));
            e.ComposeLine(180, 100, 0);
            e.BoxSoftenSharpen(S(4), -100, kAllChannels, 0);
            // 塗り残し強さ times 40, 2000 at the default, and 塗り残し閾値 as given set this line.
            e.ComposeLine(125, 40 * S(5), S(6));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x30000001, 100, 0);
            // 階調数 is the second argument of colour style 30, with 200 fixed as the third.
            e.SetColourStyle(30, S(2), 200, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 32, 224);
            e.ComposeLine(0x24000013, 50, 0);
            e.ModeFilter(3);
            e.SetColourStyle(7, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // ﾉｲｽﾞの強さ fills both slider arguments of the wash recipe.
            RecipeWatercolourWash(S(3), S(3), 6);
            break;
        case 123:  // ｳｫｰﾀｰｶﾗｰ(暗)
            e.TentBlur(S(1), 0, 0);
            // 平面化半径 is both the blur radius and the mode filter size. 輪郭の明るさ is the rank filter's
            // second argument.
            e.ModeFilter(S(1));
            e.BoxSoftenSharpen(1, 400, kAllChannels, 0);
            e.RankFilter(1, S(3));
            e.ComposeLine(154, S(2), 1);
            e.ValueNoise(3, 0, 0);
            // The shift halves ﾉｲｽﾞの強さ, so 60 gives 30.
            e.ComposeLine(19, S(4) >> 1, 0);
            break;
        case 124:  // ｵｲﾙｶﾗｰ
            RecipeModeSmoothing(S(1));
            e.SetColourStyle(30, S(2), 200, 0, 0);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            // ｼｬｰﾌﾟﾈｽ times 10, then two 147 lines, 200 and then -50.
            e.ComposeLine(136, 10 * S(3), 0);
            e.ComposeLine(147, 200, 0);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(22, 100, 0);
            e.MinVarianceSmooth(1);
            e.RankFilter(1, 33);
            e.SetColourStyle(8, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // 滑らかさ is doubled as the adaptive smoothing's second argument.
            e.AdaptiveRangeSmooth(8, 2 * S(4), 1);
            break;
        case 125:  // ﾊﾟｽﾃﾙｶﾗｰ
            e.RecursiveFilter(64, 10, 0);
            // Bits passes the high-bit mask word as int32_t.
            e.WideBoxFilter(32, 200, Bits(0xFFE7000F), 0, 0);
            e.ComposeLine(0x20000003, 75, 0);
            e.ComposeLine(76, 0x2000FF, 0);
            e.SetEdgeAndStyle(0xFF000E, 3, 200, 0x40000021, 0, 0, -50, 0);
            // 色調 is written after SetEdgeAndStyle and goes out with the same ApplyColourAdjust(1).
            Adjust(A::warmCoolShift) = S(1);
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x40000001, S(2), 0);
            break;
        case 126:  // ｵｲﾙﾊﾟｽﾃﾙｶﾗｰ
            e.RecursiveFilter(64, 10, 0);
            RecipeStandardBlurredCompose();
            e.WideBoxFilter(64, 50, 0, 0, 0);
            Adjust(A::toneLuma + A::brightness) = -50;
            e.ApplyColourAdjust(0);
            e.SetEdgeAndStyle(0x40000E, 3, 4 * S(1), 34, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x40000001, S(2), 0);
            break;
        case 127:  // ﾊﾟﾝﾊﾟｽﾃﾙｶﾗｰ
            e.RecursiveFilter(64, 10, 0);
            // ｼｬｰﾌﾟﾈｽ is doubled, and 詳細 is LumaBucketSmooth's second argument.
            e.WideBoxFilter(32, 2 * S(2), 0, 0, 0);
            e.LumaBucketSmooth(6, S(1), 0);
            e.SetColourStyle(35, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x4000004B, 0x64005A, 0);
            e.ComposeLine(0x40000001, S(3), 0);
            break;
        case 128:  // ｽｹｯﾁﾊﾟｽﾃﾙｶﾗｰ
            // 輪郭の閾値 fills both halves of the packed word.
            RecipeThresholdEdges(2, PackHalves(S(1), S(1)), 0, 1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.RecursiveFilter(64, 10, 0);
            // 明度 times 20 maps 0..100 to 0..2000.
            Adjust(A::valueCurve) = 20 * S(2);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x200000F, 100, 0);
            e.ComposeLine(0x40000001, S(3), 0);
            break;
        case 129:  // ｱｳﾄﾗｲﾝｶﾗｰ
            e.wantAuxImage1 = 1;
            RecipeStandardBlurredCompose();
            e.TentBlur(S(1), 0, 0);
            // 階調数 sets the 154 line, and 輪郭の強さ is the line recipe's second argument.
            e.ComposeLine(154, S(2), 0);
            e.ComposeLine(0x4002D, 64, 255);
            RecipeColouringBookLines(2, S(3), 100, 10);
            e.ComposeLine(0x1000000F, 100, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            break;
        case 130: {  // ｻｲｹﾃﾞﾘｯｸﾎﾟｽﾀｰｶﾗｰ: six hues 60 degrees apart, turned by the phase
            // 位相, -6..6, gives -360..360. For -2 the phase is -120, so tint colour 5 is
            // HueInCircle(-120) = 240 and tint colour 1 is HueInCircle(120) = 120.
            const int32_t phase = 60 * S(3);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.VarianceFilter(2);
            // 輪郭の強さ is halved by integer division.
            e.EdgeStage(26, 1, S(2) / 2);
            Adjust(A::tintMode) = 15;
            Adjust(A::tintColour1) = HueCode(HueInCircle(phase + 240), 100, 50);
            Adjust(A::tintColour2) = HueCode(HueInCircle(phase + 180), 100, 50);
            Adjust(A::tintColour3) = HueCode(HueInCircle(phase + 120), 100, 50);
            Adjust(A::tintColour4) = HueCode(HueInCircle(phase + 60), 100, 50);
            Adjust(A::tintColour5) = HueCode(HueInCircle(phase), 100, 50);
            Adjust(A::tintColour6) = HueCode(HueInCircle(phase + 300), 100, 50);
            e.ApplyColourAdjust(0);
            // Window levels 2 is attached before the rank filter that takes it, and 滑らかさ is that
            // filter's radius.
            Window(WindowWord::WindowLevels) = 2;
            e.AttachWindowTransform();
            e.RankFilter(S(1), 50);
            // 彩度 minus 100, so the default 100 gives 0.
            Adjust(A::saturation2) = S(4) - 100;
            Adjust(A::postWord183) = 0x400019;
            e.ApplyColourAdjust(0);
            e.MinimumFilter(1, 100);
            break;
        }
        case 131:  // ｸﾞﾗﾃﾞｨｴﾝﾄﾎﾟｽﾀｰｶﾗｰ
            // 輪郭の太さ blurs first. 滑らかさ and 階調数 are read only after the 0x60000093 line.
            e.TentBlur(S(3), 0, 0);
            e.ComposeLine(0x40000088, 800, 1);
            // 輪郭の強さ maps through 126 * S(4) / 100 + 1 into 1..127, so the default 80 gives 101.
            e.ComposeLine(47, 0, 126 * S(4) / 100 + 1);
            e.ComposeLine(153, 254, 0);
            e.RankFilter(4, 50);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x60000093, 100, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(154, S(2), 0);
            e.ComposeLine(45, 64, 255);
            e.ComposeLine(0x200000F, 100, 0);
            break;
        case 132:  // 蛍光ﾎﾟｽﾀｰｶﾗｰ
            e.wantAuxImage1 = 1;
            e.TentBlur(S(1), 0, 0);
            // 輪郭の太さ is both the blur radius and the extremum size. 輪郭の強さ, 0..10, goes to
            // EdgeStage.
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            e.EdgeStage(16, 2, S(2));
            e.SetColourStyle(2, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(0x30020001, 100, 0);
            e.ComposeLine(0x4000002, 100, 0);
            e.ComposeLine(0x400000B, 100, 0);
            e.ComposeLine(0x2400004F, Bits(0xFF32FF9C), 0);
            // These two words join the block queued by the ApplyColourAdjust that follows.
            // Contrast and highlight words form the next block after the density bands.
            Adjust(A::toneAll + A::outputRange) = 0xE00020;
            Adjust(A::postWord183) = 100;
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(4, 800, 0, 0);
            RecipeDensityBands(4);
            Adjust(A::toneAll + A::contrast) = 100;
            Adjust(A::toneAll + A::highlight) = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(255, 0, 0);
            e.ComposeLine(0x1000004A, 0xC80000, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(0x1000004A, Bits(0xFFF6FFCE), 0);
            // 彩度 is read only at the end.
            e.ComposeLine(147, S(3), 0);
            break;
        case 133:  // 極彩色ﾎﾟｽﾀｰｶﾗｰ
            e.wantAuxImage1 = 1;
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.VarianceFilter(2);
            e.ComposeLine(180, 100, 0);
            // The shift halves 輪郭の強さ, so 50 gives 25.
            e.EdgeStage(26, 1, S(1) >> 1);
            e.ApplyColourAdjust(0);
            e.AdaptiveRangeSmooth(8, 80, 0);
            e.ComposeLine(150, 25, 0);
            e.RecursiveFilter(64, 50, 0);
            e.ComposeLine(147, S(2), 0);
            e.ComposeLine(0x30000002, 50, 0);
            // The same post word and minimum filter that close ｻｲｹﾃﾞﾘｯｸﾎﾟｽﾀｰｶﾗｰ.
            Adjust(A::postWord183) = 0x400019;
            e.ApplyColourAdjust(0);
            e.MinimumFilter(1, 100);
            RecipeWideSoftenOrBoost(16, 200, 0, 0, 0);
            e.ComposeLine(0x40000001, S(3), 0);
            break;
        case 134:  // RGBｸﾞﾗﾝｼﾞｶﾗｰ
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            Adjust(A::toneLuma + A::outputRange) = 0xC00040;
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44140236, 48, Bits(0xFF9C0020), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(64, 50, 12, 21, 70);
            e.ComposeLine(47, 32, 224);
            e.ModeFilter(1);
            // The three per-channel level counts are packed as bytes, so the defaults 8, 11 and 5
            // give 0x050B08.
            RecipeRgbLevelSplit(PackBytes(S(1), S(2), S(3)), 100);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            break;
        case 135:  // ﾎﾟｽﾀﾗｲｽﾞ(RGB)
            // 詳細 runs opposite to the radii: 1..7 gives a blur of 8..2 and an extremum size of
            // 7..1.
            e.TentBlur(9 - S(1), 0, 0);
            e.SetColourStyle(32, S(2), 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ShapedExtremumFilter(0x100000, 8 - S(1), 100);
            // 反転 sets the 0x8000 bit of the edge word, and below it picks a maximum filter instead
            // of a minimum.
            e.SetEdgeAndStyle((C1 != 0 ? 0x8000 : 0) | 20, 1, S(4), 1, 0, 0, 0, 0);
            Adjust(A::valueCurve) = 100;
            e.ApplyColourAdjust(1);
            // 輪郭の太さ 1 queues no filter, and 2 and 3 give radii 0 and 1.
            if (S(3) >= 2) {
                if (C1 != 0) {
                    e.MaximumFilter(S(3) - 2, 100);
                } else {
                    e.MinimumFilter(S(3) - 2, 100);
                }
            }
            break;
        case 136:  // ﾎﾟｽﾀﾗｲｽﾞ(Luminance)
            e.wantAuxImage1 = 1;
            // 滑らかさ is the rank filter's radius. 階調数 and ten times 境界線 are the colour style's
            // values.
            e.RankFilter(S(3), 50);
            e.BilateralFilter(4, 50, 30);
            e.SetColourStyle(30, S(1), 10 * S(2), 0, 0);
            e.ApplyColourAdjust(0);
            e.AdaptiveRangeSmooth(8, 50, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(79, 0x10000064, 0);
            // 反転 sets the 0x8000 bit, and 輪郭の太さ and 輪郭の強さ follow as the second and third
            // arguments.
            e.SetEdgeAndStyle((C1 != 0 ? 0x8000 : 0) | 25, S(4), S(5), 29, 100, 0, 0, 0);
            e.ApplyColourAdjust(0);
            break;
        case 137:  // ﾎﾟｽﾀﾗｲｽﾞ(Difference)
            e.TentBlur(4, 0, 0);
            // The three level counts are packed as bytes, so the defaults 11, 5 and 8 give
            // 0x08050B.
            e.ComposeLine(155, PackBytes(S(1), S(2), S(3)), 0);
            RecipeDensityBands(4);
            e.SetEdgeAndStyle((C1 != 0 ? 0x8000 : 0) | 25, S(4), S(5), 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            break;
        default:
            break;
    }
}

}  // namespace

// first = 69 puts kRows[0] at index 69, so the span built from kRows covers 69 through 68 + its
// row count.
constinit const CatalogueRange kColourAdjustmentLooks{69, kRows, RunColourAdjustmentLooks};
