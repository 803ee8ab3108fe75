// Artistic filters 107 to 149: paintings over a tone-mapped base (local
// equalisation), from plain tone mapping to the brush-stroke chains.

#include <algorithm>

#include "filters/catalogue/artistic_catalogue.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// 43 rows, one for each filter from 107 through 149, in the order of the names at those positions
// of kArtisticList. Slider arguments are read as label, minimum, maximum and default, followed by
// a fifth value. The first four sliders of every row follow one pattern: 0..100 defaulting to 100,
// 0..100 defaulting to 50, then two sliders of -100..100 defaulting to 0, and RunHdrPaintings
// relies on that. Reordering sliders inside a row moves the meaning of every SliderInt index that
// case uses.
constexpr CatalogueRow kRows[] = {
    // 107 "HDR(ｸﾗｼｯｸ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("四隅の暗さ", 0, 100, 50, 10),
      Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1), Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10), Combo(PaletteList, 0)}},
    // 108 "HDR(Duoﾄｰﾝ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("四隅の暗さ", 0, 100, 50, 10),
      Slider("色相・1", 0, 360, 180, 30), Slider("色相・2", 0, 360, 300, 30), Slider("適用量", 0, 100, 50, 10),
      Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10), Combo(PaletteList, 0)}},
    // 109 "HDR(ｸﾞﾗﾝｼﾞ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("ﾉｲｽﾞの強さ", 0, 100, 80, 10),
      Combo(PaletteList, 0)}},
    // 110 "HDR(ｿﾌﾄｸﾞﾗﾝｼﾞ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("ﾉｲｽﾞの強さ", 0, 100, 30, 10),
      Combo(PaletteList, 0)}},
    // 111 "HDR(CG)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("ﾉｲｽﾞ除去", 0, 100, 50, 10),
      Slider("ｿﾌﾄﾌｫｰｶｽ", 0, 32, 0, 8), Check("ﾓｽｷｰﾄNR", 0), Check("輪郭を滑らかに(FDoG)", 0), Combo(PaletteList, 0)}},
    // 112 "HDR(背景CG)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("ﾉｲｽﾞ除去", 0, 100, 50, 10),
      Check("輪郭を滑らかに(FDoG)", 1), Combo(PaletteList, 6)}},
    // 113 "HDR(ｴｱｰﾌﾞﾗｼ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("滑らかさ", 0, 100, 30, 10),
      Check("輪郭を滑らかに(FDoG)", 1), Combo(PaletteList, 1)}},
    // 114 "HDR(ｲﾗｽﾄ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("階調数", 2, 16, 8, 1), Slider("境界線", 0, 100, 20, 10),
      Slider("輪郭の強さ", 0, 100, 30, 10), Check("輪郭を滑らかに(FDoG)", 1), Combo(PaletteList, 1)}},
    // 115 "HDR(ﾎﾟｽﾀﾗｲｽﾞ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("階調数", 2, 8, 5, 1),
      Check("輪郭を滑らかに(FDoG)", 1), Combo(PaletteList, 1)}},
    // 116 "HDR(滲みﾌﾞﾗｼ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ｼｰﾄﾞﾌｨﾙ", 2, 8, 8, 1), Slider("最頻値", 2, 8, 8, 1),
      Slider("ﾒﾃﾞｨｱﾝ", 2, 8, 8, 1), Combo(PaletteList, 0)}},
    // 117 "HDR(ﾗﾌ画)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10),
      Combo(PaletteList, 1)}},
    // 118 "HDR(鉛筆画)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("輪郭の強さ", 0, 100, 50, 10),
      Combo(PaletteList, 1)}},
    // 119 "HDR(ﾁｭｰﾌﾞ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("輪郭の半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10),
      Combo(PaletteList, 0)}},
    // 120 "HDR(ｸﾚｲ)★"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("輪郭の半径", 2, 7, 5, 1), Slider("輪郭の強さ", 0, 100, 50, 10),
      Slider("光沢", 0, 100, 70, 10), Combo(PaletteList, 0)}},
    // 121 "HDR(ﾄﾞﾗｲﾌﾞﾗｼ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4), Slider("不透明度", 0, 100, 20, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 0), Combo(PaletteList, 0)}},
    // 122 "HDR(ｳｪｯﾄﾌﾞﾗｼ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 20, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 0), Combo(PaletteList, 0)}},
    // 123 "HDR(ﾌﾗｯﾄﾌﾞﾗｼ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 20, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 0), Combo(PaletteList, 0)}},
    // 124 "HDR(ｽｹｯﾁ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 1), Combo(PaletteList, 3)}},
    // 125 "HDR(ﾍﾟﾝｼﾙ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 1), Combo(PaletteList, 3)}},
    // 126 "HDR(ｽｸﾗｯﾁ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 70, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 1), Combo(PaletteList, 3)}},
    // 127 "HDR(ｽﾌﾟﾚｰ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 60, 10),
      Slider("色荒れ", 0, 64, 64, 4), Check("白枠", 1), Combo(PaletteList, 0)}},
    // 128 "HDR(ﾊﾟｳﾀﾞｰ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 1), Combo(PaletteList, 0)}},
    // 129 "HDR(ｽﾑｰｽﾅｲﾌ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("色荒れ", 0, 64, 0, 4), Slider("塗り残し", 0, 100, 70, 10), Slider("輪郭の強さ", 0, 100, 100, 10),
      Check("白枠", 0), Combo(PaletteList, 0)}},
    // 130 "HDR(淡彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("色荒れ", 0, 64, 64, 4), Slider("塗り残し", 0, 100, 50, 10), Check("白枠", 1), Combo(PaletteList, 0)}},
    // 131 "HDR(水彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 64, 4), Slider("平面化半径", 2, 7, 4, 1), Check("白枠", 1), Combo(PaletteList, 6)}},
    // 132 "HDR(不透明水彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 10, 10),
      Slider("色荒れ", 0, 64, 16, 4), Slider("平面化半径", 2, 7, 3, 1), Slider("階調数", 4, 16, 6, 1),
      Slider("塗り残し太さ", 2, 8, 3, 1), Slider("塗り残し強さ", 0, 100, 50, 10), Slider("塗り残し閾値", 0, 20, 10, 1),
      Check("白枠", 1), Combo(PaletteList, 6)}},
    // 133 "HDR(透明水彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("色荒れ", 0, 64, 32, 4), Slider("塗り残し", 0, 100, 50, 10), Slider("輪郭の強さ", 0, 100, 50, 10),
      Check("白枠", 1), Combo(PaletteList, 6)}},
    // 134 "HDR(ｽｹｯﾁ水彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 80, 10),
      Slider("色荒れ", 0, 64, 32, 4), Slider("塗り残し", 0, 100, 50, 10), Slider("しきい値", 200, 250, 200, 5),
      Slider("長さの最小値", 8, 64, 8, 8), Slider("長さの最大値", 8, 64, 16, 8), Check("白枠", 1),
      Combo(PaletteList, 6)}},
    // 135 "HDR(点描水彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 70, 10),
      Slider("色荒れ", 0, 64, 8, 4), Check("白枠", 1), Combo(PaletteList, 6)}},
    // 136 "HDR(滲み水彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 80, 10),
      Slider("色荒れ", 0, 64, 0, 4), Slider("塗り残し", 0, 100, 70, 10), Check("白枠", 1), Combo(PaletteList, 6)}},
    // 137 "HDR(WetOn)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 80, 10),
      Slider("色荒れ", 0, 64, 8, 4), Slider("発生頻度", 0, 100, 50, 10), Slider("平面化半径", 2, 7, 4, 1),
      Check("白枠", 1), Combo(PaletteList, 6), Combo("WetOnDry;WetOnWet", 0)}},
    // 138 "HDR(ｶﾞｯｼｭ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 100, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 1), Combo(PaletteList, 6)}},
    // 139 "HDR(油彩)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 0), Combo(PaletteList, 7)}},
    // 140 "HDR(ｴﾝﾎﾞｽ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 0), Combo(PaletteList, 7)}},
    // 141 "HDR(ｲﾝﾊﾟｽﾄ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 10, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 0), Combo(PaletteList, 7)}},
    // 142 "HDR(ﾊﾟﾚｯﾄﾅｲﾌ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 10, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 0), Combo(PaletteList, 7)}},
    // 143 "HDR(ﾊﾟｽﾃﾙ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 0), Combo(PaletteList, 10)}},
    // 144 "HDR(ｵｲﾙﾊﾟｽﾃﾙ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 0), Combo(PaletteList, 11)}},
    // 145 "HDR(ｸﾚﾖﾝ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 0), Combo(PaletteList, 12)}},
    // 146 "HDR(ﾏｰｶｰ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 10, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("白枠", 0), Combo(PaletteList, 5)}},
    // 147 "HDR(ﾗﾝﾀﾞﾑﾃﾞｨﾚｸｼｮﾝ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 16, 32, 24, 4), Slider("不透明度", 0, 100, 30, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("白枠", 0), Combo(PaletteList, 18)}},
    // 148 "HDR(ｳﾞｨﾝﾃｰｼﾞ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 50, 10),
      Slider("色荒れ", 0, 64, 16, 4), Slider("平面化半径", 2, 7, 4, 1), Check("白枠", 0), Combo(PaletteList, 19)}},
    // 149 "HDR(ﾘｱﾘｽﾞﾑ)"
    {{Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("濃度", 0, 100, 50, 10), Slider("明度", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 50, 10),
      Slider("色荒れ", 0, 64, 8, 4), Check("白枠", 0), Combo(PaletteList, 9)}},
};

// Runs filter index (the catalogue number 107..149, not an offset into kRows) as a fixed chain of
// engine stages. Sliders are addressed from 1 in row order: 132 reads up to SliderInt(12), its
// twelfth slider, and none reads SliderInt(0). checkState1/2 and comboIndex1/2 are the row's first
// and second check box and combo. Nearly every case starts with LocalEqualize and ends by setting
// colour style and pending adjust words before ApplyColourAdjust(0). From 121 onward, each case
// also closes with ComposeLine(161, 100, checkState1).
void RunHdrPaintings(int32_t index, const FilterParams& p) {
    // Every stage below acts on this one engine. Calls run strictly in the written order, and they
    // are interleaved with the Recipe helpers, so moving a line changes the chain.
    CFilterEngine& e = RecipeEngine();
    // Indices outside 107..149 fall through to default and leave the engine untouched.
    switch (index) {
        case 107:  // HDR(ｸﾗｼｯｸ)★
            // Third argument 4 * slider 1 maps 0..100 to 0..400, so the default 100 gives 400. The
            // last argument is the negated eighth slider, which defaults to 0.
            e.LocalEqualize(16, 128, 4 * p.SliderInt(1), p.SliderInt(2), -p.SliderInt(8));
            // comboIndex1 is zero-based, and the style number is one higher: the default palette
            // index 0 selects style 1.
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            // The pending words set from here down are picked up by the ApplyColourAdjust(0) call
            // further on.
            e.pendingAdjust[AdjustWord::RedSCurve] = 10;
            // Slider 3 is doubled, so -100..100 becomes -200..200.
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.pendingAdjust[AdjustWord::GreenContrast] = 100;
            // 50 * s / 100 - 50 maps slider 4 from -100..100 onto -100..0. The default 0 gives -50
            // and 100 gives 0.
            e.pendingAdjust[AdjustWord::SaturationLate] = 50 * p.SliderInt(4) / 100 - 50;
            e.pendingAdjust[AdjustWord::BlueLighten] = -30;
            // The seventh slider (0..5) is passed unchanged.
            PermuteChannelSettings(p.SliderInt(7));
            e.ApplyColourAdjust(0);
            // The sixth slider (0..100, default 50) is the second argument. The same two closing
            // lines end case 108.
            e.ComposeLine(108, p.SliderInt(6), 0x1676400);
            e.ComposeLine(37, 50, 50);
            break;
        // Uses the same front and tail as 107, but with ten sliders: 7 and 8 are hues on 0..360, 9
        // is an amount, and 10 is the value that 107 takes from slider 8.
        case 108:  // HDR(Duoﾄｰﾝ)★
            // The noise value now comes from slider 10 and is negated, as in 107.
            e.LocalEqualize(16, 128, 4 * p.SliderInt(1), p.SliderInt(2), -p.SliderInt(10));
            e.ComposeLine(182, 100, 0);
            // Each hue (sliders 7 and 8, defaults 180 and 300) is passed to HueCode with fixed 100
            // and 50. The two codes are the second and third arguments of one line.
            e.ComposeLine(152, HueCode(p.SliderInt(7), 100, 50), HueCode(p.SliderInt(8), 100, 50));
            e.ComposeLine(0x4000003, 100, 0);
            // Slider 9 (0..100, default 50) sets the strength of this line.
            e.ComposeLine(0x4000015, p.SliderInt(9), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            e.ComposeLine(108, p.SliderInt(6), 0x1676400);
            e.ComposeLine(37, 50, 50);
            break;
        // Has no closing compose lines. The pipeline ends with the colour adjust.
        case 109:  // HDR(ｸﾞﾗﾝｼﾞ)★
            // std::max(1, ...) never lets the last argument fall below 1. Slider 6 defaults to 80
            // and passes as 80, while 0 becomes 1. Unlike 107, the value is passed positive.
            e.LocalEqualize(16, 128, 4 * p.SliderInt(1), p.SliderInt(2), std::max(1, p.SliderInt(6)));
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            break;
        // Uses a smaller second LocalEqualize argument than 107 (85 rather than 128) and puts the
        // palette style through SetEdgeAndStyle instead of SetColourStyle.
        case 110:  // HDR(ｿﾌﾄｸﾞﾗﾝｼﾞ)★
            // Slider 6 is halved and negated, with a floor of magnitude 1. The default 30 gives
            // -15, 100 gives -50, and 0 or 1 both give -1, so 0 is never passed.
            e.LocalEqualize(16, 85, 4 * p.SliderInt(1), p.SliderInt(2), -(p.SliderInt(6) < 2 ? 1 : p.SliderInt(6) / 2));
            e.BoxSoftenSharpen(8, -66, 0, 0);
            // The fourth argument carries the palette style (comboIndex1 + 1) that other cases
            // give to SetColourStyle.
            e.SetEdgeAndStyle(0x100015, 4, 200, p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            // The +50 offset shifts the value range to -150..250, with 50 at the default
            // brightness.
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3) + 50;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            // Runs after the colour adjust, so it sees the adjusted image. Case 149 uses it in the
            // same position relative to its strokes.
            e.HdrRealism();
            break;
        // Has two independent check boxes: the first turns on an extra smoothing pass, and the
        // second adds an FDoG outline block.
        case 111:  // HDR(CG)★
            e.LocalEqualize(16, 128, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            // The first check box of this row defaults to off, so by default the smoothing pass is
            // skipped.
            if (p.checkState1) {
                e.DifferenceWeightedSmooth();
            }
            // Slider 6 (0..100, default 50) is scaled by 4, so the default gives 200.
            e.AdaptiveRangeSmooth(8, 4 * p.SliderInt(6), 0);
            // The second check box, not the first, controls the FDoG block here, because row 111
            // lists two check boxes.
            if (p.checkState2) {
                // The aux flag is raised only inside this branch, so the aux image is requested
                // only when the FDoG block runs.
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.FdogFilter(3, 5);
                e.WideBoxFilter(2, -100, 9, 100, 0);
                e.ComposeLine(74, Bits(0xff9c0000), 0);
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            // Slider 7 spans 0..32 and defaults to 0, so by default the three-line soften block is
            // skipped. Any nonzero value becomes the WideBoxFilter radius, for example 8 or 32.
            if (p.SliderInt(7) != 0) {
                e.ComposeLine(0x100000f, 100, 0);
                e.WideBoxFilter(p.SliderInt(7), -99, 0, 0, 0);
                e.ComposeLine(17, 100, 0);
            }
            break;
        // Uses a square LocalEqualize (64, 64) and half the smoothing strength of 111. Slider 5
        // also drives an extra signed tint block after the adjust.
        case 112:  // HDR(背景CG)★
            e.LocalEqualize(64, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            // 2 * slider 6 gives 0..200, and the default 50 gives 100.
            e.AdaptiveRangeSmooth(8, 2 * p.SliderInt(6), 0);
            // The row's only check box is FDoG and defaults to on, so this block runs unless the
            // user clears it.
            if (p.checkState1) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.FdogFilter(3, 5);
                e.WideBoxFilter(2, -100, 9, 100, 0);
                e.ComposeLine(74, Bits(0xff9c0000), 0);
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            // An arithmetic right shift halves slider 5 toward minus infinity: 30 gives 15, -100
            // gives -50, and -5 gives -3.
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5) >> 1;
            e.ApplyColourAdjust(0);
            // At most one of the two tint blocks runs. When slider 5 is exactly 0, neither runs,
            // and the tone is set only by the halved WarmCool word.
            if (p.SliderInt(5) > 0) {
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20004014, 50, 0x1776432);
                e.ComposeLine(0x20004014, 50, 0x1776432);
                e.ComposeLine(37, -100, 0);
                e.ComposeLine(129, 100, 0);
                // The final strength is the slider itself, 1..100.
                e.ComposeLine(0x4000001, p.SliderInt(5), 0);
            }
            if (p.SliderInt(5) < 0) {
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20004014, 50, 0x22b4650);
                e.ComposeLine(0x20004014, 50, 0x22b4650);
                e.ComposeLine(37, -50, 200);
                e.ComposeLine(129, 50, 1);
                // This branch negates slider 5, so the strength is again its magnitude: -40 gives
                // 40. Both branches therefore pass a positive value.
                e.ComposeLine(0x4000001, -p.SliderInt(5), 0);
            }
            break;
        // The aux image is requested before LocalEqualize, unlike 111 and 112, where it depends on
        // a check box.
        case 113:  // HDR(ｴｱｰﾌﾞﾗｼ)★
            NeedAuxImage1(e) = 1;
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeAirbrushShade(100);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(8, 0, 0);
            // Slider 6 (0..100) is masked to its low 8 bits and moved into the upper half before
            // the fixed constant is subtracted. For in-range values the mask changes nothing, so
            // the default 30 enters as 30 << 16.
            e.ComposeLine(0x3000004f, (((p.SliderInt(6) & 255) << 16) - 16711780), 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(0x1000004f, 0x800ff9c, 0);
            // The FDoG check box defaults to on. Here it adds only the filter, without the box
            // filter and compose lines used in 111 and 112.
            if (p.checkState1) {
                e.FdogFilter(3, 10);
            }
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            e.ComposeLine(0x4000004d, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationFinal] = -15;
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            // 125 * s / 100 + 25 maps slider 4 from -100..100 onto -100..150. The default 0 gives
            // 25.
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(4) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            break;
        // Builds a posterized look: a smoothing and rank pass, an edge and style stage driven by
        // three sliders, then a minimum and sharpen before the optional FDoG block.
        case 114:  // HDR(ｲﾗｽﾄ)★
            e.LocalEqualize(16, 85, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.AdaptiveRangeSmooth(8, 200, 0);
            e.RankFilter(2, 50);
            // The half outline strength (slider 7, default 30, gives 15), the level count (slider
            // 5, 2..16) and ten times the boundary (slider 6, default 20, gives 200) all reach
            // this one call.
            e.SetEdgeAndStyle(26, 1, p.SliderInt(7) >> 1, 30, p.SliderInt(5), 10 * p.SliderInt(6), 0, 0);
            // The +100 offset gives -100..300, with 100 at the default brightness.
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3) + 100;
            e.ApplyColourAdjust(0);
            // The first ApplyColourAdjust has already consumed the edge and curve settings. The
            // style and saturation set below are applied by a second call at the end.
            e.MinimumFilter(0, 100);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            if (p.checkState1) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.FdogFilter(3, 10);
                e.WideBoxFilter(2, -100, 9, 100, 0);
                e.ComposeLine(74, Bits(0xff9c00c8), 0);
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            break;
        // Slider 5 (32..64) is the brush size and slider 6 (2..8) the level count.
        case 115:  // HDR(ﾎﾟｽﾀﾗｲｽﾞ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.AdaptiveRangeSmooth(8, 200, 1);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The brush size goes straight into the stroke call, for example 64 by default.
            e.PaintBrushStrokes(0x44000003, p.SliderInt(5), 0, 1000, 1, 0, 0);
            e.LoadLine();
            e.ComposeLine(0x10000089, 0, 0);
            // The level count (default 5) is the second argument of this compose line.
            e.ComposeLine(154, p.SliderInt(6), 1);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            if (p.checkState1) {
                NeedAuxImage1(e) = 1;
                e.ComposeLine(180, 100, 0);
                e.FdogFilter(3, 10);
                e.WideBoxFilter(2, -100, 9, 100, 0);
                e.ComposeLine(74, Bits(0xff9c00c8), 0);
            }
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            break;
        // Sliders 5, 6 and 7 (each 2..8, default 8) control the seed fill, the mode stage and the
        // median stage respectively.
        case 116:  // HDR(滲みﾌﾞﾗｼ)
            // Both aux images are requested before anything else in this case.
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ComposeLine(181, 100, 0);
            e.BoxSoftenSharpen(8, 100, kAllChannels, 0);
            // Slider 5 minus one: the default 8 gives 7 and the minimum 2 gives 1.
            e.FlagQuantisedEdges(4, p.SliderInt(5) - 1, 50);
            e.ComposeLine(1, 0, 0);
            e.RegionGrowFill(0x10000000, 0);
            e.MinVarianceSmooth(1);
            e.ComposeLine(0x8040002, 100, 0);
            e.ComposeLine(0x800001, 0, 0);
            // Slider 6 sets the radius for both this soften and the ModeFilter that follows, so
            // the two always match.
            e.BoxSoftenSharpen(p.SliderInt(6), -100, kAllChannels, 0);
            e.ModeFilter(p.SliderInt(6));
            e.ComposeLine(0x1000000c, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x8000001, 0, 0);
            // Doubled slider 7: the default 8 gives 16 and the minimum 2 gives 4.
            e.LinearRankFilter(2 * p.SliderInt(7), 50, 0);
            e.ComposeLine(0x10000014, 100, 0);
            e.RankFilter(2, 33);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            break;
        // Identical to 118 except for the stroke code and the stroke call's fourth argument.
        // Slider 5 (16..64) is the brush size and slider 6 the outline strength.
        case 117:  // HDR(ﾗﾌ画)
            NeedAuxImage2(e) = 1;
            e.LocalEqualize(16, 85, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ComposeLine(181, 100, 0);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            e.MinVarianceSmooth(1);
            // Packs three values into one word: 100 in bits 16 and up, 5 in bits 8..15, and 100 in
            // the low byte.
            e.ComposeLine(186, (100 << 16) | (5 << 8) | 100, 0);
            e.ComposeLine(112, 100, 0);
            e.LoadLine();
            // The outline strength, slider 6 (default 50), is passed as the third argument.
            e.SetEdgeAndStyle(25, 1, p.SliderInt(6), 38, -100, 0, 0, 0);
            e.ColourKeyStage(0x319, 1, 64, 0);
            e.ApplyColourAdjust(0);
            // The fourth argument puts 50 above bit 16 next to 1000 in the low half. Case 118
            // passes a plain 1000 at this point.
            e.PaintBrushStrokes(0x4400400c, p.SliderInt(5), 0, (50 << 16) | 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(0x800004d, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            break;
        // Differs from 117 only in the stroke code and in passing 1000 without an upper value.
        case 118:  // HDR(鉛筆画)
            NeedAuxImage2(e) = 1;
            e.LocalEqualize(16, 85, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ComposeLine(181, 100, 0);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            e.MinVarianceSmooth(1);
            e.ComposeLine(186, (100 << 16) | (5 << 8) | 100, 0);
            e.ComposeLine(112, 100, 0);
            e.LoadLine();
            e.SetEdgeAndStyle(25, 1, p.SliderInt(6), 38, -100, 0, 0, 0);
            e.ColourKeyStage(0x319, 1, 64, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004046, p.SliderInt(5), 0, 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(0x800004d, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            break;
        // Slider 5 (2..7, default 7) drives the blur, the density bands and the rank radius.
        // Slider 6 is the outline strength.
        case 119:  // HDR(ﾁｭｰﾌﾞ)★
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            // Doubling the radius makes the default 7 give a blur of 14.
            e.TentBlur(2 * p.SliderInt(5), 0, 0);
            RecipeDensityBands(p.SliderInt(5));
            e.RankFilter(p.SliderInt(5), 50);
            // The second argument is fixed at 4 here, whereas case 120 passes the radius slider in
            // that position.
            RecipeReliefMaterial(20, 4, p.SliderInt(6), 165, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            break;
        // Same front as 119. Slider 5 defaults to 5, so the blur is 10, and the seventh slider
        // (0..100, default 70) is added.
        case 120:  // HDR(ｸﾚｲ)★
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.TentBlur(2 * p.SliderInt(5), 0, 0);
            RecipeDensityBands(p.SliderInt(5));
            e.RankFilter(p.SliderInt(5), 50);
            // Passes the radius, the outline strength and the seventh slider. 119 fixes the radius
            // at 4 and passes 0 instead.
            RecipeReliefMaterial(35, p.SliderInt(5), p.SliderInt(6), 18, p.SliderInt(7), 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            break;
        // Sliders 5, 6 and 7 are the brush size, opacity and roughness (0..64). checkState1 is the
        // row's only check box, default off. Cases 121 to 123 differ only in the stroke recipe and
        // its fourth argument (20, 100 or 40).
        case 121:  // HDR(ﾄﾞﾗｲﾌﾞﾗｼ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            // Roughness is combined with a fixed -100 through PackHalves. The same form is used by
            // most stroke cases up to 149.
            RecipeDryBrushStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 20, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            // The check box state is passed to the closing compose line. Every case from here to
            // 149 ends this way.
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Same shape as 121, using the wet-brush recipe with 100 as the fourth argument.
        case 122:  // HDR(ｳｪｯﾄﾌﾞﾗｼ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeWetBrushStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 100, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Same shape as 121, using the flat-brush recipe with 40 as the fourth argument.
        case 123:  // HDR(ﾌﾗｯﾄﾌﾞﾗｼ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeFlatBrushStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 40, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Strokes are painted directly here, with no stroke recipe, followed by two scatter passes
        // around a soften and a Kuwahara stage.
        case 124:  // HDR(ｽｹｯﾁ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.EdgeStage(0x4000, 1, 100);
            // Set before ColourKeyStage so that the ApplyColourAdjust right after uses it. Cases
            // 125 and 135 use the same word value, and 148 uses a different one.
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            e.PaintBrushStrokes(0x42404048, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            // 80 * slider 6 / 100 maps opacity 0..100 to 0..80. The default 30 gives 24.
            RecipeWideSoftenOrBoost(64, 50, 3, (80 * p.SliderInt(6)) / 100, -80);
            e.KuwaharaFilter(2);
            e.ScatterPixels(0, 100, 0, 64);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Like 124, but with an extra minimum-variance smoothing pass and a fixed -75 late
        // saturation for the first adjust pass.
        case 125:  // HDR(ﾍﾟﾝｼﾙ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.MinVarianceSmooth(1);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // This -75 belongs to the first adjust pass. Slider 4 sets SaturationLate again before
            // the second pass.
            e.pendingAdjust[AdjustWord::SaturationLate] = -75;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            e.PaintBrushStrokes(0x4020404a, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            // Opacity is scaled as in 124, with 12 in place of 3 as the third argument.
            RecipeWideSoftenOrBoost(64, 50, 12, (80 * p.SliderInt(6)) / 100, -80);
            e.ComposeLine(147, 100, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Slider 5 spans 16..32 in this row, and opacity (slider 6, default 70) becomes the fourth
        // argument of the box filter.
        case 126:  // HDR(ｽｸﾗｯﾁ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            e.PaintBrushStrokes(0x44000053, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            e.WideBoxFilter(2, 200, 12, p.SliderInt(6), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Paints two stroke passes with different seeds, each followed by a soften and a compose
        // line. Opacity (slider 6) narrows the stroke call's upper value.
        case 127:  // HDR(ｽﾌﾟﾚｰ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 200, p.checkState1);
            e.ComposeLine(180, 100, 0);
            // The two seeds are fixed, so the same inputs always give the same strokes.
            for (int32_t seed : {11111111, 22222222}) {
                // The upper value is 100 - slider 6 / 4: the default 60 gives 85, and the range
                // 0..100 gives 100..75, with 1000 in the low half.
                e.PaintBrushStrokes(0x200011b, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)),
                                    ((100 - p.SliderInt(6) / 4) << 16) | 1000, PackHalves(100, 1), seed, 0);
                RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
                e.ComposeLine(0x100000b8, 100, 0);
            }
            e.MinVarianceSmooth(1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            // Runs after the final adjust and before the closing compose line.
            e.ComposeLine(48, 0, 224);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Brush size, opacity and roughness go to the powder recipe. Unlike the other stroke
        // recipes, it takes no fourth constant.
        case 128:  // HDR(ﾊﾟｳﾀﾞｰ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipePowderStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Slider 5 (8..16) is the brush size, 6 the opacity, 7 the roughness (0..64), 8 the
        // unpainted amount (0..100) and 9 the outline strength. Two adjust passes are used.
        case 129:  // HDR(ｽﾑｰｽﾅｲﾌ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.EdgeStage(21, 3, 125);
            // The fixed 25 sits between opacity and the unpainted amount. Case 133 passes 50 here.
            RecipeWatercolourStrokes(p.SliderInt(5), p.SliderInt(6), 25, p.SliderInt(8), p.checkState1);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            // The outline strength (default 100) reaches the image through the first
            // ApplyColourAdjust, before any style is set.
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = p.SliderInt(9);
            e.ApplyColourAdjust(0);
            e.AdaptiveRangeSmooth(8, 200, 1);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.VarianceFilter(2);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            // (100 * roughness) / 64 maps 0..64 onto 0..100, for example 32 to 50. Within the
            // slider range it is 0 only when roughness is 0, so the default 0 skips the noise
            // overlay.
            if ((100 * p.SliderInt(7)) / 64 != 0) {
                RecipeNoiseOverlay(6, (100 * p.SliderInt(7)) / 64, 0);
            }
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Same slider layout as 129 without the outline strength, and a single adjust pass.
        case 130:  // HDR(淡彩)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.MinVarianceSmooth(1);
            RecipeWatercolourStrokes(p.SliderInt(5), p.SliderInt(6), 25, p.SliderInt(8), p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            if ((100 * p.SliderInt(7)) / 64 != 0) {
                RecipeNoiseOverlay(6, (100 * p.SliderInt(7)) / 64, 0);
            }
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Slider 8 (2..7, default 4) is the flatten radius for mode smoothing, and roughness
        // (slider 7) feeds the wash rather than the stroke call.
        case 131:  // HDR(水彩)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ComposeLine(45, 0, 240);
            // The third argument is built inline with a fixed 16 where case 132 passes roughness
            // through PackHalves.
            RecipeOpaqueWatercolourStrokes(p.SliderInt(5), p.SliderInt(6), (-100 << 16) | 16, 0, p.checkState1);
            e.ComposeLine(12, 100, 0);
            RecipeModeSmoothing(p.SliderInt(8));
            // The wash is skipped only when roughness is 0. The default 64 gives (100, 25, 6).
            if ((100 * p.SliderInt(7)) / 64 != 0) {
                // The second argument is the first divided by 4 with integer division, so
                // roughness 32 gives 50 and 12, and roughness 1 gives 1 and 0.
                RecipeWatercolourWash((100 * p.SliderInt(7)) / 64, 100 * p.SliderInt(7) / 64 / 4, 6);
            }
            e.RankFilter(1, 50);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Has twelve sliders. After the first five come 8 as the flatten radius, 9 as the level
        // count (4..16), and 10, 11 and 12 as the unpainted thickness, strength and threshold. A
        // mid-chain colour style posterizes before the strokes are painted.
        case 132:  // HDR(不透明水彩)
            // The aux image is requested before LocalEqualize.
            NeedAuxImage1(e) = 1;
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeModeSmoothing(p.SliderInt(8));
            e.ComposeLine(180, 100, 0);
            // Slider 10 (2..8, default 3) is the soften radius.
            e.BoxSoftenSharpen(p.SliderInt(10), -100, kAllChannels, 0);
            // 40 * slider 11 gives 0..4000, with 2000 at the default 50. Slider 12 (0..20, default
            // 10) is passed unchanged.
            e.ComposeLine(125, 40 * p.SliderInt(11), p.SliderInt(12));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x30000001, 100, 0);
            // This fixed style 30 takes the level count from slider 9. The user's palette is
            // applied only by the second SetColourStyle further on.
            e.SetColourStyle(30, p.SliderInt(9), 200, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x22000013, 100, 0);
            e.ComposeLine(45, 32, 224);
            e.ModeFilter(3);
            RecipeOpaqueWatercolourStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 0,
                                           p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            // PowerAndSCurve is fixed at 100, and the brightness word is offset by -50, giving
            // -250..150.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = 100;
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3) - 50;
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Like 129, but the stroke recipe gets 50 instead of 25. Slider 9 (outline strength) is
        // halved into a compose line after an edge stage.
        case 133:  // HDR(透明水彩)
            NeedAuxImage2(e) = 1;
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(146, 66, 0);
            RecipeWatercolourStrokes(p.SliderInt(5), p.SliderInt(6), 50, p.SliderInt(8), p.checkState1);
            // Same roughness test as 129: the overlay is skipped only at roughness 0.
            if ((100 * p.SliderInt(7)) / 64 != 0) {
                RecipeNoiseOverlay(6, (100 * p.SliderInt(7)) / 64, 0);
            }
            e.ComposeLine(0x8002d, 32, 224);
            e.ComposeLine(0x10000001, 0, 0);
            e.VarianceFilter(3);
            // An ApplyColourAdjust with no pending words set in between follows directly, so this
            // edge setting takes effect there.
            e.SetEdgeAndStyle(26, 1, 16, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(37, -200, 200);
            e.ComposeLine(147, -50, 1);
            e.ComposeLine(160, 100, p.checkState1);
            // Halved outline strength: the default 50 gives 25.
            e.ComposeLine(0x800001b, p.SliderInt(9) >> 1, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(36, 100, 0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Adds a Bezier line pass after the watercolour strokes. Slider 9 (200..250) is a
        // threshold, and sliders 10 and 11 (8..64) are the minimum and maximum lengths.
        case 134:  // HDR(ｽｹｯﾁ水彩)
            NeedAuxImage2(e) = 1;
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.LoadLine();
            e.ComposeLine(146, 66, 0);
            RecipeWatercolourStrokes(p.SliderInt(5), p.SliderInt(6), 50, p.SliderInt(8), p.checkState1);
            e.ComposeLine(45, 64, 255);
            if ((100 * p.SliderInt(7)) / 64 != 0) {
                RecipeNoiseOverlay(6, (100 * p.SliderInt(7)) / 64, 0);
            }
            e.LumaBucketSmooth(16, 16, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            e.VarianceFilter(3);
            e.SetEdgeAndStyle(26, 1, 25, 38, 0, 0, 0, 0);
            // Both RGB words are set just before the ApplyColourAdjust that precedes the Bezier
            // tracing, so they shape the image it traces.
            e.pendingAdjust[AdjustWord::RgbPosterizeLevels] = 2;
            // The threshold slider is passed unchanged. Its default of 200 is the bottom of its
            // range.
            e.pendingAdjust[AdjustWord::RgbThreshold] = p.SliderInt(9);
            e.ApplyColourAdjust(0);
            // The two length sliders are independent of each other, each spanning 8..64, with
            // defaults 8 and 16.
            e.TraceBezierCurves(p.SliderInt(10), p.SliderInt(11));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(0x800000f, 50, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Paints its strokes directly over an edge glow mask. Slider 5 (32..64) is the brush size,
        // slider 7 the roughness and slider 6 the opacity, which goes to the soften step.
        case 135:  // HDR(点描水彩)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            RecipeEdgeGlowMask();
            e.ComposeLine(0x10000001, 0, 0);
            e.LoadLine();
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.pendingAdjust[AdjustWord::SaturationLate] = -75;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x300400a0, 100, p.checkState1);
            e.ComposeLine(0x20004001, 100, 0x1676464);
            e.ComposeLine(0x100000b8, 100, 0);
            // The brush size is shifted above bit 16 with 8 below it, so the default 48 gives (48
            // << 16) | 8. Roughness is quadrupled: the default 8 gives 32 and the maximum 64 gives
            // 256.
            e.PaintBrushStrokes(0x5000001a, (p.SliderInt(5) << 16) | 8, PackHalves(-90, 4 * p.SliderInt(7)),
                                (25 << 16) | 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(6), 0);
            e.MinVarianceSmooth(1);
            e.ScatterPixels(0, 200, 0, 32);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            // 150 * s / 100 + 50 maps slider 4 onto -100..200. The default 0 gives 50.
            e.pendingAdjust[AdjustWord::SaturationLate] = 150 * p.SliderInt(4) / 100 + 50;
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Opacity is not passed to the stroke recipe, which gets a fixed 100. Slider 6 instead
        // goes to the wide soften after the strokes.
        case 136:  // HDR(滲み水彩)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.DifferenceWeightedSmooth();
            e.ComposeLine(146, 66, 0);
            // The second argument is fixed at 100, where 129, 130, 133 and 134 pass slider 6.
            RecipeWatercolourStrokes(p.SliderInt(5), 100, 25, p.SliderInt(8), p.checkState1);
            e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
            RecipeWideSoftenOrBoost(64, 50, 6, p.SliderInt(6), 0);
            e.AdaptiveRangeSmooth(8, 200, 0);
            e.ComposeLine(0x10000001, 80, 0);
            e.BoxSoftenSharpen(1, 400, kAllChannels, 0);
            e.ComposeLine(0x1000011, 50, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(15, 100, 0);
            if ((100 * p.SliderInt(7)) / 64 != 0) {
                RecipeNoiseOverlay(6, (100 * p.SliderInt(7)) / 64, 0);
            }
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Slider 5 (32..64) is the brush size, 6 the opacity, 7 the roughness, 8 the frequency
        // (0..100) and 9 the flatten radius (2..7). The second combo picks one of two finishing
        // paths.
        case 137:  // HDR(WetOn)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeAirbrushShade(100);
            // (radius + 1) >> 1 halves slider 9 and rounds up: 4 gives 2, 7 gives 4, 2 gives 1.
            e.BoxSoftenSharpen((p.SliderInt(9) + 1) >> 1, -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            // The mode filter uses the full radius, not the halved one used for the soften above.
            e.ModeFilter(p.SliderInt(9));
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xf00010;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            // Frequency is doubled next to 10 (the default 50 gives 100). The fifth argument is
            // the brush size divided by 8: 32 gives 4, 48 gives 6 and 64 gives 8. This is the only
            // stroke call in the file that passes 1 as the last argument.
            e.PaintBrushStrokes(0x44000614, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)),
                                PackHalves(10, 2 * p.SliderInt(8)), p.SliderInt(5) >> 3, 0, 1);
            // comboIndex2 is 0 by default, which takes the rank-filter branch.
            if (p.comboIndex2 != 0) {
                e.ModeFilter(4);
            } else {
                e.RankFilter(3, 50);
            }
            RecipeWideSoftenOrBoost(-64, 100, 12, p.SliderInt(6), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            // 85 * s / 100 - 15 maps slider 4 onto -100..70. The default 0 gives -15.
            e.pendingAdjust[AdjustWord::SaturationLate] = 85 * p.SliderInt(4) / 100 - 15;
            e.ApplyColourAdjust(0);
            // The same combo decides the finishing block. Nonzero uses a box soften with red 12
            // and green 25, while 0 uses a sharpen with red 25 and green 12. Blue is -12 in both.
            if (p.comboIndex2 != 0) {
                e.ComposeLine(0x1000011, 50, 0);
                e.WideBoxFilter(16, -100, 0, 0, 0);
                e.ComposeLine(15, 100, 0);
                RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
                e.pendingAdjust[AdjustWord::RedSCurve] = 12;
                e.pendingAdjust[AdjustWord::GreenSCurve] = 25;
                e.pendingAdjust[AdjustWord::BlueSCurve] = -12;
            } else {
                e.BoxSoftenSharpen(2, 400, kAllChannels, 0);
                e.ComposeLine(76, 255, 0);
                RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
                e.pendingAdjust[AdjustWord::RedSCurve] = 25;
                e.pendingAdjust[AdjustWord::GreenSCurve] = 12;
                e.pendingAdjust[AdjustWord::BlueSCurve] = -12;
            }
            // A second adjust pass applies only the S-curve words chosen by the branch above.
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Brush size, opacity and packed roughness go to the gouache recipe, with 0 as the fourth
        // argument.
        case 138:  // HDR(ｶﾞｯｼｭ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeGouacheStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 0, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        case 139:  // HDR(油彩)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            // Roughness is masked to its low 16 bits instead of being packed with -100. Within
            // 0..64 the mask leaves it unchanged.
            RecipeOilPaintStrokes(p.SliderInt(5), p.SliderInt(6), (p.SliderInt(7) & 0xffff), 40, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Same as 139 but using the emboss recipe with 10 as the fourth argument.
        case 140:  // HDR(ｴﾝﾎﾞｽ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeEmbossStrokes(p.SliderInt(5), p.SliderInt(6), (p.SliderInt(7) & 0xffff), 10, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Uses packed roughness with the impasto recipe and 10 as the fourth argument.
        case 141:  // HDR(ｲﾝﾊﾟｽﾄ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeImpastoStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 10, p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Uses packed roughness with the palette-knife recipe and 20 as the fourth argument.
        case 142:  // HDR(ﾊﾟﾚｯﾄﾅｲﾌ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipePaletteKnifeStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 20,
                                      p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // The row's palette combo defaults to index 10, and that index selects a special
        // pre-stroke colour pass instead of the usual SetColourStyle.
        case 143:  // HDR(ﾊﾟｽﾃﾙ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            // Index 10 runs its own box filter, compose lines and edge style, applied with
            // ApplyColourAdjust(1), the only call in this file with that argument.
            if (p.comboIndex1 == 10) {
                e.WideBoxFilter(32, 50, Bits(0xffe7000f), 0, 0);
                e.ComposeLine(0x20000003, 75, 0);
                e.ComposeLine(76, 0x2000ff, 0);
                e.SetEdgeAndStyle(15, 3, 50, 0x40000021, 0, 0, -50, 25);
                e.ApplyColourAdjust(1);
            }
            RecipePastelStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), p.checkState1);
            // This test is the complement of the one above, so exactly one of the two colour
            // routes is taken.
            if (p.comboIndex1 != 10) {
                e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            }
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            // 135 * s / 100 + 35 maps slider 4 onto -100..170. The default 0 gives 35.
            e.pendingAdjust[AdjustWord::SaturationLate] = 135 * p.SliderInt(4) / 100 + 35;
            e.ApplyColourAdjust(0);
            e.ComposeLine(48, 0, 208);
            e.ComposeLine(147, -25, 1);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Shares the pastel recipe with 143 and 145. Its palette combo defaults to index 11, which
        // gets a special style.
        case 144:  // HDR(ｵｲﾙﾊﾟｽﾃﾙ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipePastelStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), p.checkState1);
            // Index 11 uses style 34 with 50 as the last argument instead of style 12.
            if (p.comboIndex1 == 11) {
                e.SetColourStyle(34, 0, 0, 0, 50);
            } else {
                e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            }
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            // Maps slider 4 onto -100..150, the same mapping as case 113.
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(4) / 100 + 25;
            e.ApplyColourAdjust(0);
            e.ComposeLine(78, 50, 50);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        case 145:  // HDR(ｸﾚﾖﾝ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipePastelStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = 100;
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x1000013, 100, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            // The saturation slider is passed here as a signed strength from -100 to 100.
            e.ComposeLine(147, p.SliderInt(4), 0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Masks edges as 135 does, then paints directly. Slider 5 (8..16, default 10) is the brush
        // size.
        case 146:  // HDR(ﾏｰｶｰ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            RecipeEdgeGlowMask();
            e.ComposeLine(0x10000001, 0, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.VarianceFilter(2);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            // The brush size is packed with a fixed 48 through PackHalves.
            e.PaintBrushStrokes(0x5020404c, PackHalves(48, p.SliderInt(5)), PackHalves(-100, p.SliderInt(7)), 1000, 1,
                                0, 0);
            // Opacity (slider 6, default 100) becomes the fourth argument of the box filter.
            e.WideBoxFilter(2, 100, 12, p.SliderInt(6), 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Uses packed roughness with the random-direction recipe and 0 as the fourth argument. The
        // palette combo defaults to index 18.
        case 147:  // HDR(ﾗﾝﾀﾞﾑﾃﾞｨﾚｸｼｮﾝ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            RecipeRandomDirectionStrokes(p.SliderInt(5), p.SliderInt(6), PackHalves(-100, p.SliderInt(7)), 0,
                                         p.checkState1);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Slider 5 (32..64) is the brush size, 6 the opacity, 7 the roughness and 8 the flatten
        // radius (2..7), which drives the smoothed density step.
        case 148:  // HDR(ｳﾞｨﾝﾃｰｼﾞ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xf00000;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            // The upper value is 100 - opacity: the default 50 gives 50, and 0..100 gives 100..0.
            // The fifth argument is 4, where most stroke calls pass 1.
            e.PaintBrushStrokes(0x44004014, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)),
                                ((100 - p.SliderInt(6)) << 16) | 1000, 4, 0, 0);
            RecipeModeSmoothing(2);
            // The wash arguments are fixed here rather than derived from roughness as in 131.
            RecipeWatercolourWash(75, 100, 8);
            e.RankFilter(1, 50);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            // The flatten radius, default 4, is passed unchanged.
            RecipeSmoothedDensity(p.SliderInt(8));
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(136, 100, 0);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(44, 16, 240);
            e.ComposeLine(0x10000013, 100, 0);
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Paints directly, then finishes with HdrRealism before the style and adjust, in the same
        // position as in 110.
        case 149:  // HDR(ﾘｱﾘｽﾞﾑ)
            e.LocalEqualize(16, 64, 4 * p.SliderInt(1), p.SliderInt(2), 0);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(160, 100, p.checkState1);
            e.ComposeLine(180, 100, 0);
            e.PaintBrushStrokes(0x44000017, p.SliderInt(5), PackHalves(-100, p.SliderInt(7)), (50 << 16) | 1000, 1, 0,
                                0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            // This and the next compose line sit between the soften and HdrRealism. Opacity
            // (slider 6) enters only in the second of them.
            e.ComposeLine(79, Bits(0xff10ff9c), 0);
            e.ComposeLine(0x10000089, p.SliderInt(6), 0);
            e.HdrRealism();
            e.SetColourStyle(p.comboIndex1 + 1, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::ValueCurve] = 2 * p.SliderInt(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(161, 100, p.checkState1);
            break;
        // Any other index does nothing.
        default:
            break;
    }
}

}  // namespace

// Starts at 107, which matches the first comment in kRows. The run function receives the catalogue
// index, and its switch cases are written in catalogue numbers.
constinit const CatalogueRange kArtisticHdrPaintings{107, kRows, RunHdrPaintings};
