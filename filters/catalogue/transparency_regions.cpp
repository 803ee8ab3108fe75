// The region filters of the transparency category (77..132): each paints an
// effect guided by the image's alpha. Their stages take as the region the
// pixels that are not fully opaque (the alpha-key stage selects alpha below
// 255, the region mosaic averages only such pixels, the light effects start
// from 255 - alpha), so the effect goes where an eraser has cut the image,
// and most of them end by making the selection opaque again. The light and
// particle effects end with a blend through the blend-mode combo, the
// textures and painting styles with an opaque result.

#include <iterator>

#include "engine/engine_aliases.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/catalogue/transparency_filter_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Semicolon-separated names of the 16 mosaic styles for the combo in row 78. The two literals join
// into one string, and the first ends with a semicolon, so the separator survives the join. The
// selected position, 0..15, reaches RunRegionEffect as comboIndex1 and is ORed into the low bits
// of the PaintTileCell mode word, so the order here must stay in step with that call.
constexpr char kMosaicStyleList[] =
    "ﾃﾞﾌｫﾙﾄ;水平;垂直;斜め;ｸﾞﾗﾃﾞｰｼｮﾝ(明度);ｸﾞﾗﾃﾞｰｼｮﾝ(色彩);ｸﾞﾗﾃﾞｰｼｮﾝ(ぼかし);ｻｰｸﾙ;ﾋﾟﾗﾐｯﾄﾞ;ﾀｲﾙ;ｶﾗｰﾀｲﾙ;"
    "ｳｨｰﾌﾞ;ﾎﾞｯｸｽ;ﾎﾞｰﾙ;ﾊﾟﾚｯﾄ;ｱｸｱ";

// The ComposeLine code that makes the result opaque. BlendThenOpaque, most region effects and the
// shared tail of RunPaintingStyle end with it, always at strength 100 with third argument 0.
constexpr int32_t kOpaque = 177;
// The source line as the second operand of the closing blend.
constexpr int32_t kBlendWithSource = Bits(0x40000000);
// The rough-colour word of a stroke: "色荒れ" in the low half, -100 above.
constexpr int32_t Rough(int32_t r) { return Bits(0xFF9C0000) | r; }
// Seeds of most region filters: 113 x the "乱数値" slider.
constexpr int32_t Seed(int32_t value) { return 113 * value; }

// Each painting-style row that offers QuickHDR lists it as its only check box, on by default, so
// its state arrives as checkState1. RunPaintingStyle passes that state to RecipeAlphaRegion for
// those rows. The rows without it (107, 108, 117, 121, 128..132) pass 0.
constexpr CatalogueControl QuickHdr() { return Check("QuickHDR", 1); }

// One row of dialog controls per filter, in index order from 77, because kTransparencyRegions
// pairs the first row with index 77. Within a row, sliders are numbered from 1 in listed order and
// read with SliderInt(n). Check boxes become checkState1/2 and combos comboIndex1/2 in their own
// order. Reordering controls here therefore changes which value each case reads. For example, row
// 89's tenth slider, 乱数値, is read as SliderInt(10).
constexpr CatalogueRow kRegionRows[] = {
    // 77 領域(ぼかし)
    {{Slider("半径", 10, 100, 50, 10), Slider("境界線", 10, 50, 20, 10)}},
    // 78 領域(ﾓｻﾞｲｸ)
    {{Slider("水平方向", 8, 64, 20, 4, kRowLinked), Slider("垂直方向", 8, 64, 20, 4, kRowLinked),
      Slider("不透明度", 0, 100, 100, 10), Slider("拡散範囲", 0, 100, 0, 10), Slider("発生頻度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("水平垂直比率固定", 1, kLinkSwitch), Check("位置をずらす", 0),
      Combo(kMosaicStyleList, 0)}},
    // 79 領域(Adaptiveﾓｻﾞｲｸ)
    {{Slider("大きさ", 8, 64, 20, 4), Slider("不透明度", 0, 100, 100, 10)}},
    // 80 領域(ﾌﾞﾗｼｽﾄﾛｰｸ)
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("色荒れ", 0, 64, 16, 4), Combo(BrushTipList, 0)}},
    // 81 領域(歪曲)
    {{Slider("歪みの強さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 0, 10), Combo(WaveShapeList, 0)}},
    // 82 領域(ｶｯﾀｰ)
    {{Slider("大きさ", 32, 64, 48, 4), Slider("発生頻度", 10, 100, 20, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 83 領域(ｶｯﾀｰ3D)
    {{Slider("大きさ", 32, 64, 64, 4), Slider("発生頻度", 10, 100, 30, 10), Slider("拡散範囲", 100, 800, 400, 100)}},
    // 84 領域(模様貼付)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("発生頻度", 10, 100, 100, 10), Combo(ButtonMaterialList, 0)}},
    // 85 領域(滴り)
    {{Slider("太さ", 4, 30, 4, 1), Slider("長さ", 1, 10, 3, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("光沢", 0, 100, 0, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 70, 10),
      Slider("明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 86 領域(ｽﾌﾞﾗｯｼｭ)
    {{Slider("長さ", 0, 100, 40, 10), Slider("大きさ", 8, 64, 16, 4), Slider("乱数値", 0, 100, 50, 10),
      Combo(DirectionList, 0)}},
    // 87 領域(ｺｽﾐｯｸ)
    {{Slider("長さ", 0, 100, 20, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Combo(BlendModeList, 16), Combo(DirectionList, 0)}},
    // 88 領域(光の筋)
    {{Slider("長さ", 0, 100, 20, 10), Slider("太さ", 1, 5, 5, 1), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16), Combo(DirectionList, 0)}},
    // 89 領域(ｽﾊﾟｰｸ)
    {{Slider("範囲", 0, 64, 0, 4), Slider("大きさ", 100, 200, 150, 10), Slider("ばらつき", 10, 50, 30, 10),
      Slider("間隔", 16, 32, 16, 4), Slider("照度", 0, 100, 70, 10), Slider("色相", -1, 360, 210, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 90 領域(炎)
    {{Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 91 領域(Burn)
    {{Slider("滑らかさ", 8, 64, 32, 4), Slider("高さ", 0, 100, 50, 10), Slider("密集度", -100, 100, 0, 10),
      Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("縁のみ描写", 0), Combo(BlendModeList, 7),
      Combo(DirectionList, 0)}},
    // 92 領域(爆煙)
    {{Slider("大きさ", 10, 100, 100, 10), Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Combo(BlendModeList, 7)}},
    // 93 領域(ﾎﾞｯｸｽﾗｲﾝ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("発生頻度", 1, 10, 10, 1), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Check("背景色で描写", 1), Combo(BlendModeList, 16)}},
    // 94 領域(ｸﾞﾘｯﾀｰ)
    {{Slider("大きさ", 10, 100, 30, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Combo(BlendModeList, 16), Combo(NeighbourShapeList, 2)}},
    // 95 領域(ﾏｼﾞｯｸﾀﾞｽﾄ)
    {{Slider("大きさ", 3, 7, 5, 1), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10),
      Check("虹色", 1), Check("ｸﾛｽﾌｨﾙﾀｰ", 0), Combo(BlendModeList, 12), Combo(ShapeList, 5)}},
    // 96 領域(Bokeh)
    {{Slider("大きさ", 10, 100, 30, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 80, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Check("反転", 0), Check("背景色で描写", 0), Combo(BlendModeList, 16), Combo(ShapeList, 0)}},
    // 97 領域(多角形ﾗｲﾝ)
    {{Slider("大きさ", 20, 100, 20, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10),
      Check("背景色で描写", 0), Combo(BlendModeList, 16)}},
    // 98 領域(ｼｬﾎﾞﾝ玉)
    {{Slider("大きさ", 10, 100, 30, 10), Slider("彩度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 50, 10), Combo(BlendModeList, 16)}},
    // 99 領域(連結線)
    {{Slider("間隔", 30, 200, 30, 10), Slider("太さ", 5, 20, 10, 5), Slider("色相", -1, 360, -1, 30),
      Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("乱数値", 0, 100, 0, 10), Combo(BlendModeList, 7)}},
    // 100 領域(水滴)
    {{Slider("大きさ", 8, 32, 8, 4), Slider("密集度", 1, 255, 112, 16), Slider("角度", 0, 360, 255, 15),
      Slider("歪みの強さ", 0, 100, 20, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 101 領域(氷結)
    {{Slider("歪みの強さ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 102 領域(ｸﾞﾗﾝｼﾞ)
    {{Slider("適用量", 0, 100, 50, 10), Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("明度", 0, 100, 50, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 103 領域(ﾘﾆｱｸﾞﾗﾝｼﾞ)
    {{Slider("ﾗｲﾝ数", 100, 200, 150, 10), Slider("詳細", 8, 32, 20, 4), Slider("乱数値", 0, 100, 50, 10)}},
    // 104 領域(赤錆)
    {{Slider("色相", -1, 360, 30, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 30, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 105 領域(腐食)
    {{Slider("滑らかさ", 1, 8, 3, 1), Slider("位相", -180, 180, 0, 30), Slider("彩度", -100, 100, 0, 10),
      Slider("密度", 0, 100, 100, 10), Slider("乱数値", 0, 100, 50, 10)}},
    // 106 領域(霧)
    {{Slider("分割数", 1, 5, 5, 1), Slider("密度", -100, 100, 100, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 90, 10),
      Slider("粒子の粗さ", 0, 20, 5, 5), Slider("乱数値", 0, 10000, 5000, 100), Combo(BlendModeList, 6)}},
    // 107 領域(ﾁｮｰｸ&ﾁｬｺｰﾙ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
      Slider("色荒れ", 0, 64, 32, 4)}},
    // 108 領域(ｸﾛｽｽｹｯﾁ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 20, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10)}},
    // 109 領域(色鉛筆)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 70, 10), Slider("色荒れ", 0, 64, 32, 4),
      QuickHdr()}},
    // 110 領域(ｸﾚﾖﾝ)
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 30, 10), Slider("色荒れ", 0, 64, 32, 4),
      QuickHdr()}},
    // 111 領域(ﾏｰｶｰ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 30, 10), Slider("色荒れ", 0, 64, 16, 4),
      QuickHdr()}},
    // 112 領域(水平線)
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10), Slider("不透明度", 0, 100, 50, 10),
      QuickHdr()}},
    // 113 領域(WavyLine)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 10, 10), Slider("色荒れ", 0, 64, 16, 4),
      QuickHdr()}},
    // 114 領域(ｽﾌﾟﾗｯﾀｰﾌﾞﾗｼ)
    {{Slider("半径", 2, 7, 4, 1), Slider("階調数", 4, 16, 6, 1), Slider("ﾉｲｽﾞの強さ", 0, 100, 100, 10),
      Slider("濃度", 0, 100, 50, 10), QuickHdr()}},
    // 115 領域(ｽﾎﾟﾝｼﾞ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 100, 10), Slider("色荒れ", 0, 64, 16, 4),
      QuickHdr()}},
    // 116 領域(ｽﾌﾟﾚｰ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 40, 10), Slider("色荒れ", 0, 64, 64, 4),
      QuickHdr()}},
    // 117 領域(ｸﾞﾗﾝｼﾞﾍﾟｲﾝﾄ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 100, 10), Slider("輪郭の太さ", 8, 64, 16, 4),
      Slider("輪郭の強さ", 0, 100, 50, 10)}},
    // 118 領域(絵葉書)
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("輪郭の太さ", 2, 8, 4, 1), Slider("輪郭の強さ", 0, 100, 30, 10),
      QuickHdr()}},
    // 119 領域(ﾄﾞﾛｰｲﾝｸﾞ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("しきい値", 200, 250, 225, 5), QuickHdr()}},
    // 120 領域(ﾎﾟｽﾀﾗｲｽﾞ)
    {{Slider("階調数", 4, 16, 6, 1), Slider("境界線", 0, 100, 20, 10), Slider("滑らかさ", 1, 4, 1, 1),
      Slider("輪郭の太さ", 1, 3, 1, 1), Slider("輪郭の強さ", 0, 100, 30, 10), QuickHdr()}},
    // 121 領域(ﾎﾟｰﾄﾚｰﾃｨｽﾄ)
    {{Slider("半径", 2, 8, 4, 1), Slider("ﾊｰﾄﾞﾗｲﾄ", 0, 100, 50, 10), Slider("ｽｸﾘｰﾝ", 0, 100, 30, 10)}},
    // 122 領域(点描ﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("色荒れ", 0, 64, 16, 4), QuickHdr()}},
    // 123 領域(線描ﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("色荒れ", 0, 64, 32, 4), QuickHdr()}},
    // 124 領域(ｳｪｯﾄﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 20, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 20, 10),
      Slider("色荒れ", 0, 64, 8, 4), QuickHdr()}},
    // 125 領域(ﾄﾞﾗｲﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 20, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 20, 10),
      Slider("色荒れ", 0, 64, 32, 4), QuickHdr()}},
    // 126 領域(ﾊﾟﾚｯﾄﾅｲﾌ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
      Slider("色荒れ", 0, 64, 32, 4), QuickHdr()}},
    // 127 領域(ｴﾝﾎﾞｽ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
      Slider("色荒れ", 0, 64, 32, 4), QuickHdr()}},
    // 128 領域(HDR･ｽｹｯﾁ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 80, 50, 10), Slider("色荒れ", 0, 64, 32, 4)}},
    // 129 領域(HDR･ﾍﾟﾝｼﾙ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 80, 40, 10), Slider("色荒れ", 0, 64, 16, 4)}},
    // 130 領域(HDR･水彩)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 30, 10), Slider("色荒れ", 0, 64, 48, 4)}},
    // 131 領域(HDR･油彩)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 30, 10), Slider("色荒れ", 0, 64, 16, 4)}},
    // 132 領域(HDR･ﾘｱﾘｽﾞﾑ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 20, 10), Slider("色荒れ", 0, 64, 16, 4)}},
};
// Guards the row count: 132 - 77 + 1 = 56 filters. Adding or dropping a row without matching case
// changes fails to compile.
static_assert(std::size(kRegionRows) == 56);

// The light and particle effects' opening words: alpha result, and the
// first stage sees the inverted alpha as grey.
void AlphaResultInvertedGrey(CFilterEngine& e) {
    // Callers are 88, 89, 91, 92 and 94. Case 77 writes the same two steps inline, and case 90
    // sets only alphaResult up front and inverts later.
    alphaResult(e) = 1;
    AlphaAsInvertedGrey(e);
}

// Their closing steps: the blend with the unfiltered image, then opaque.
void BlendThenOpaque(CFilterEngine& e, int32_t blend, int32_t opacity, int32_t flags = kBlendWithSource) {
    // blend is the BlendModeList position k1, and opacity is the effect's 不透明度 slider; 106 passes
    // a fixed 100 because its row has none. flags defaults to kBlendWithSource, and only case 87
    // overrides it, with 0x8000000.
    FilterBlendWithOriginal(blend, opacity, flags);
    // The opaque step comes after the blend, so the blended line, not the bare effect, is what
    // gets made opaque.
    e.ComposeLine(kOpaque, 100, 0);
}

// A glow by screen of three wide blurs of radius r, 2r and 4r.
void ScreenGlow(CFilterEngine& e, int32_t r, int32_t op) {
    // Radii double on each pass: r = 4 gives 4, 8 and 16, and r = 1 gives 1, 2 and 4. Each blur is
    // composed with op at strength 100 before the next runs. Callers pass op 13 (case 88) or 17
    // (93, 94, 95, 99).
    for (const int32_t radius : {r, 2 * r, 4 * r}) {
        e.WideBoxFilter(radius, -100, 0, 0, 0);
        e.ComposeLine(op, 100, 0);
    }
}

// The scattered-shape filters 96..99, up to their shapes: alpha as source,
// the first stage seeing the inverted alpha as grey, the line into
// auxiliary image 1.
void ScatterOpening(CFilterEngine& e, int32_t seedSlider) {
    // Sets alphaFromSource instead of the alphaResult most effects set; case 95 does the same in
    // its own opening. The seed is set here, before any shape is scattered, as 113 times the
    // caller's 乱数値 slider.
    e.alphaFromSource = 1;
    e.wantAuxImage1 = 1;
    SeedBase(e) = Seed(seedSlider);
    AlphaAsInvertedGrey(e);
    // LoadLine and compose 180 run after the grey inversion, so the shapes start from that
    // composed line. All four callers go straight on to ScatterShapes; 96 may first compose 156
    // for 反転.
    e.LoadLine();
    e.ComposeLine(180, 100, 0);
}

// The HDR painting styles' colour preparation (128..130, 132): local
// equalisation and the edge stage, with the extra words the style sets
// before its ApplyColourAdjust.
void HdrPreparation(CFilterEngine& e, int32_t lumaOutputRange, int32_t saturation) {
    using namespace AdjustWord;
    // Callers are 128, 129, 130 and 132. Case 131 builds its own variant, with a RankFilter
    // between LocalEqualize and EdgeStage and without the two extra words.
    e.LocalEqualize(16, 64, 400, 50, 0);
    e.EdgeStage(0x4000, 1, 100);
    // The two words are written after EdgeStage and before ApplyColourAdjust(0), so that call sees
    // them. 128 and 132 pass 0 for both, 129 passes 0xE00020 and -75 (the pair 126 and 127 write
    // inline), and 130 passes 0xF00000 and 0.
    e.pendingAdjust[toneLuma + outputRange] = lumaOutputRange;
    e.pendingAdjust[saturation2] = saturation;
    e.ApplyColourAdjust(0);
    // The same compose at strength 100 that most non-HDR styles run just before RecipeAlphaRegion,
    // so callers go straight to the region after this.
    e.ComposeLine(Bits(0x40100001), 100, 0);
}

// The soften, edge and variance preparation that several painting styles share.
void EdgeStagePreparation(CFilterEngine& e, int32_t radius, int32_t amount) {
    // Callers: 115 (radius 2, amount -100), 122 and 124 (2, -84), and 125 (3, -100). EdgeStage
    // takes the same 0x4000 word used in HdrPreparation and in cases 126, 127 and 131.
    e.BoxSoftenSharpen(radius, amount, kAllChannels, 0);
    e.EdgeStage(0x4000, 1, 100);
    e.ApplyColourAdjust(0);
}

// Declared ahead so RunRegion, the runner stored in kTransparencyRegions, can sit above the two
// bodies it dispatches to.
void RunRegionEffect(int32_t index, const FilterParams& p);
void RunPaintingStyle(int32_t index, const FilterParams& p);

void RunRegion(int32_t index, const FilterParams& p) {
    // Indices 107..132 are the painting styles and 77..106 the region effects. Any index outside
    // 77..132 reaches a default branch and queues nothing: below 77 in RunRegionEffect, above 132
    // in RunPaintingStyle.
    if (index >= 107) {
        RunPaintingStyle(index, p);
    } else {
        RunRegionEffect(index, p);
    }
}

void RunRegionEffect(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    // Every call below goes to the engine RecipeEngine() returns. adjust points at its
    // pendingAdjust words, which each case fills just before the ApplyColourAdjust that should see
    // them.
    CFilterEngine& e = RecipeEngine();
    int32_t* adjust = e.pendingAdjust;
    // All eight sliders, both checks and both combos are read up front for every case, and each
    // case uses only those its row defines. SliderInt is 1-based, so s1 is the row's first slider.
    // Row 89, the only one with more than eight sliders, reads SliderInt(9) and SliderInt(10)
    // directly.
    const int32_t s1 = p.SliderInt(1);
    const int32_t s2 = p.SliderInt(2);
    const int32_t s3 = p.SliderInt(3);
    const int32_t s4 = p.SliderInt(4);
    const int32_t s5 = p.SliderInt(5);
    const int32_t s6 = p.SliderInt(6);
    const int32_t s7 = p.SliderInt(7);
    const int32_t s8 = p.SliderInt(8);
    const int32_t c1 = p.checkState1;
    const int32_t c2 = p.checkState2;
    const int32_t k1 = p.comboIndex1;
    const int32_t k2 = p.comboIndex2;
    // The dialog's slider rows, used only by 96, 97 and 99 to enable or disable colour sliders.
    // EnableRow runs on every build, so the rows follow the current check or hue each time.
    auto& rows = theFilterDialog.sliderGroup;
    switch (index) {
        case 77:  // 領域(ぼかし): blur strength from the blurred transparency
            alphaResult(e) = 1;
            AlphaAsInvertedGrey(e);
            // The border slider s2 (10..50) blurs the grey of the inverted alpha. After the two
            // composes, PositionalBlur takes the 半径 slider s1 (10..100) with fixed 100 and 50.
            e.TentBlur(s2, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.PositionalBlur(s1, 100, 50, 0, 3);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 78:  // 領域(ﾓｻﾞｲｸ)
            alphaResult(e) = 1;
            // The default 乱数値 of 50 gives a seed of 113 × 50 = 5650; a slider at 0 gives seed 0.
            SeedBase(e) = Seed(s6);
            // 発生頻度 s5 goes into the high 16 bits and 拡散範囲 s4 into the low ones: the defaults 100
            // and 0 give 100 × 65536 = 6553600. c2 (位置をずらす) is passed, while c1, the kLinkSwitch
            // check, is not read here.
            e.PaintTileCell(k1 | Bits(0xB0000000), s1, s2, s3, c2, 0, s5 * 65536 + s4);
            break;
        case 79:  // 領域(Adaptiveﾓｻﾞｲｸ)
            alphaResult(e) = 1;
            // The single 大きさ slider feeds both cell dimensions, so both size arguments are always
            // equal; s2 is the opacity.
            e.PaintTileCell(Bits(0xA0000023), s1, s1, s2, 0, 0, 0);
            break;
        case 80:  // 領域(ﾌﾞﾗｼｽﾄﾛｰｸ)
            alphaResult(e) = 1;
            // The arguments (0, 0, 1) differ from the painting styles' (kRegion, c1, 32).
            RecipeAlphaRegion(0, 0, 1);
            // TipCodes is indexed by the BrushTipList position, so the two must keep the same
            // order and length. Rough(s2) puts 色荒れ under -100: the default 16 gives 0xFF9C0010,
            // the word cases 108 and 130 write as a literal.
            e.PaintBrushStrokes(TipCodes[static_cast<size_t>(k1)] | 0x44000200, s1, Rough(s2), 1000, 1, 0, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 81:  // 領域(歪曲)
            alphaResult(e) = 1;
            // The seed comes from 乱数値 s2, whose row default is 0, so the default distortion uses
            // seed 0.
            SeedBase(e) = Seed(s2);
            e.TentBlur(32, 1, 0);
            // The WaveShapeList position k1 sits in the low bits under 0x1000000, and s1 (歪みの強さ)
            // is the strength.
            e.DistortStage(k1 | 0x1000000, s1);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 82:  // 領域(ｶｯﾀｰ): the source laid over the result by its alpha
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s3);
            // With 大きさ s1 in 32..64, the cutter gets s1 / 2 = 16..32 and s1, plus 発生頻度 s2 as its
            // last argument. RotateRandomPatches then takes the same s1.
            e.AlphaEdgeCutter(-1, s1 / 2, s1, s2);
            e.RotateRandomPatches(s1, 3);
            e.ComposeLine(176, 100, 0);
            e.ComposeLine(Bits(0x40200000), 100, 0);
            break;
        case 83:  // 領域(ｶｯﾀｰ3D)
        case 84:  // 領域(模様貼付)
            alphaResult(e) = 1;
            // Cases 83 and 84 share the cutter, colour key and adjust steps and differ only in the
            // stroke call. The cutter's fixed arguments match those in case 93.
            e.AlphaEdgeCutter(-1, 4, 4, 1000);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.ColourKeyStage(0xB00, 1, 100, 0);
            e.ApplyColourAdjust(0);
            if (index == 83) {
                // 拡散範囲 s3 (100..800) goes into the high half of the fifth argument, with 1 below
                // it: the default 400 gives 400 × 65536 + 1 = 26214401.
                e.PaintBrushStrokes(0x6200007A, s1, 0, s2, s3 * 65536 + 1, 0, 0);
            } else {
                // StickerTipCodes is indexed by the ButtonMaterialList position, so both must stay
                // aligned. s2 here is 発生頻度, the stroke count.
                e.PaintBrushStrokes(0x62000100 | StickerTipCodes[static_cast<size_t>(k1)], s1, 0, s2, 1, 0, 0);
            }
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 85:  // 領域(滴り)
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s8);
            // 太さ, 長さ, 不透明度 and 光沢 pass straight through; 色相, 彩度 and 明度 are packed into one colour
            // word by HueCode.
            e.PaintDripStage(s1, s2, s3, s4, HueCode(s5, s6, s7));
            break;
        case 86:  // 領域(ｽﾌﾞﾗｯｼｭ): columns for up and down
            e.wantAuxImage1 = 1;
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s3);
            // DirectionList positions pair up: 0 and 1 turn on column lines here, while 2 and 3
            // leave columnLines untouched. Positions 0 and 2 give SplashStage its flag 1, and 1
            // and 3 give 0. Cases 87 and 88 read their direction combo the same way.
            if (k1 < 2) columnLines(e) = 1;
            e.SplashStage(s1, k1 == 0 || k1 == 2 ? 1 : 0, 200);
            e.RotateRandomPatches(s2, 3);
            // 大きさ s2 drives both rotation passes. The two tent blurs after them take radii 1 and 2
            // with the same mode word.
            e.RotateRandomPatches(s2, 3);
            e.TentBlur(1, Bits(0x80000002), 0);
            e.TentBlur(2, Bits(0x80000002), 0);
            e.ComposeLine(Bits(0x40200000), 100, 0);
            break;
        case 87:  // 領域(ｺｽﾐｯｸ): auxiliary image 2 is the original of the blend
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            SeedBase(e) = Seed(s6);
            alphaResult(e) = 1;
            if (k2 < 2) columnLines(e) = 1;
            AlphaAsInvertedGrey(e);
            e.TentBlur(64, 0, 0);
            e.ComposeLine(47, 0, 64);
            // 長さ s1 reaches LightStreaks doubled: the default 20 gives 40.
            e.LightStreaks(2 * s1, k2 == 0 || k2 == 2 ? 1 : 0, 1);
            e.LoadLine();
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The same 長さ is quadrupled for the smear, with the sign set by direction: positions 1
            // and 3 give +4 × s1, and 0 and 2 give -4 × s1 (±80 at the default).
            e.WindSmearStage(k2 == 1 || k2 == 3 ? 4 * s1 : -4 * s1);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(Bits(0x40400000), 100, 0);
            e.ComposeLine(181, 100, 0);
            e.RandomWalkNoise(64, 0, 255);
            // These colour and tone words feed the first ApplyColourAdjust(0). The noise words
            // below feed the second, and the HSB tint with contrast 100 feeds the third, so each
            // group must stay just before its own call.
            adjust[tintColour1] = 0x2943232;
            adjust[toneAll + addValue] = -128;
            adjust[toneAll + multiply] = -2;
            e.ApplyColourAdjust(0);
            e.AccumulateGlow(9, 0xFF0080, 1, 5, 100, 32);
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(13, 100, 0);
            adjust[noiseChance] = 1;
            adjust[noiseAmount] = 50;
            adjust[noiseGrey] = 100;
            e.ApplyColourAdjust(0);
            e.ValueNoise(6, 0, 0);
            // 色相, 彩度 and 明度 (s2..s4) set the tint only now, after the glow and noise stages, so
            // the colour applies to what those stages produced.
            SetTintColourHsb(s2, s3, s4);
            adjust[toneAll + contrast] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(17, 100, 0);
            e.ColourCloudNoise(Bits(0x80000002), 0, 100, 0x1676432, 0, 0, 0);
            e.ComposeLine(18, 100, 0);
            e.ComposeLine(0x1000000F, 100, 0);
            // k1 is the blend mode and s5 its opacity. The flags word 0x8000000 replaces the
            // default kBlendWithSource.
            BlendThenOpaque(e, k1, s5, 0x8000000);
            break;
        case 88: {  // 領域(光の筋): half the width and a quarter of the radii in previews
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s7);
            if (k2 < 2) columnLines(e) = 1;
            AlphaResultInvertedGrey(e);
            e.TentBlur(32, 0, 0);
            e.ComposeLine(47, 0, 128);
            e.LightStreaks(2 * s1, k2 == 0 || k2 == 2 ? 1 : 0, 1);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            // The colour word from 色相, 彩度 and 明度 (s3..s5) goes to the flicker lines, with fixed
            // 50s on both sides.
            e.FlickerStreakLines(50, HueCode(s3, s4, s5), 50);
            // finalRun(e) is non-zero for the full render. With the default 太さ 5, a full render
            // gets w = 5 and MaximumFilter(3), and a preview gets w = 2 and MaximumFilter(0). When
            // w is 1 or 0 (太さ 1 in a full render, 太さ 1..3 in a preview), the maximum filter is
            // skipped, since w - 2 would be negative.
            const int32_t w = finalRun(e) != 0 ? s2 : s2 / 2;
            if (w > 1) e.MaximumFilter(w - 2, 100);
            // Full renders glow with radii 4, 8 and 16; previews use 1, 2 and 4.
            ScreenGlow(e, finalRun(e) != 0 ? 4 : 1, 13);
            e.ComposeLine(0x1000000F, 100, 0);
            BlendThenOpaque(e, k1, s6);
            break;
        }
        case 89:  // 領域(ｽﾊﾟｰｸ)
            e.wantAuxImage1 = 1;
            // This row has ten sliders, so the seed comes from slider 10 (乱数値) and the blend
            // opacity below from slider 9 (不透明度).
            SeedBase(e) = Seed(p.SliderInt(10));
            AlphaResultInvertedGrey(e);
            // 範囲 s1 (0..64) sets the blur of the inverted-alpha grey; at 0 the radius is 0.
            e.TentBlur(s1, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The stroke pass runs twice, once after composes 179 then 180 and once after 180 then
            // 179. Both passes take 大きさ, ばらつき and 間隔 as s2..s4.
            e.LineStrokeStage(0x28000000, s2, s3, s4, 0xC000FF, 0, 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.LineStrokeStage(0x28000000, s2, s3, s4, 0xC000FF, 0, 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(0x1000000C, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // 照度 s5 is the strength of both blurred composes, at widths 8 and 16.
            e.ComposeLine(17, s5, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, s5, 0);
            // The tint comes from sliders 6..8 (色相, 彩度, 明度).
            SetTintColourHsb(s6, s7, s8);
            adjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            BlendThenOpaque(e, k1, p.SliderInt(9));
            break;
        case 90:  // 領域(炎): the inverted grey comes only before the second blur
            alphaResult(e) = 1;
            SeedBase(e) = Seed(s5);
            RecipeFlameHaze(16, 8, 50);
            e.LoadLine();
            // The flame colour from s1..s3 is written to tintColour1 directly through HueCode,
            // with contrast 200, rather than through SetTintColourHsb.
            adjust[tintColour1] = HueCode(s1, s2, s3);
            adjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40100001), 0, 0);
            AlphaAsInvertedGrey(e);
            e.TentBlur(64, 0, 0);
            e.ComposeLine(35, 200, 0);
            e.ComposeLine(0x1000000F, 100, 0);
            BlendThenOpaque(e, k1, s4);
            break;
        case 91:  // 領域(Burn): columns for left and right
            // Column lines come from direction positions 2 and 3 here, the reverse of 86..88. The
            // LightStreaks flag still comes from positions 0 and 2.
            if (k2 >= 2) columnLines(e) = 1;
            AlphaResultInvertedGrey(e);
            // With 縁のみ描写 (c1) off, the line is loaded before the glow. With it on, a radius-8
            // soften runs instead and the glow gets a different colour word.
            if (c1 == 0) {
                e.LoadLine();
                e.AccumulateGlow(5, 0x8000FF, 1, 30, 100, 16);
            } else {
                e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
                e.AccumulateGlow(5, 0x7E007F, 1, 30, 100, 16);
            }
            e.ColourizeGlow(100, -1, 100, 0);
            adjust[toneAll + brightness] = 100;
            e.ApplyColourAdjust(0);
            // 滑らかさ s1 (8..64) is the blur radius and 高さ s2 the streak length below. 密集度 s3
            // (-100..100) reaches compose 35 doubled, as -200..200.
            e.TentBlur(s1, 0, 0);
            e.ComposeLine(179, 100, 0);
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x2000012, 100, 0);
            // Unlike 87 and 88, LightStreaks takes its length slider undoubled.
            e.LightStreaks(s2, k2 == 0 || k2 == 2 ? 1 : 0, 1);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(18, 100, 0);
            e.ComposeLine(35, 2 * s3, 0);
            // The tint comes from s4..s6, and 不透明度 s7 sets the closing blend.
            SetTintColourHsb(s4, s5, s6);
            adjust[toneAll + contrast] = 100;
            e.ApplyColourAdjust(0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            BlendThenOpaque(e, k1, s7);
            break;
        case 92:  // 領域(爆煙)
            SeedBase(e) = Seed(s6);
            AlphaResultInvertedGrey(e);
            e.LoadLine();
            // 大きさ s1 (10..100) is the glow's size argument. The seed was set from s6 before the
            // alpha steps.
            e.AccumulateGlow(11, 0xFF00FF, 1, s1, 100, 1);
            e.ColourizeGlow(100, -1, 100, 0);
            RecipeNoiseOverlay(5, 100, 0);
            SetTintColourHsb(s2, s3, s4);
            adjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            BlendThenOpaque(e, k1, s5);
            break;
        case 93:  // 領域(ﾎﾞｯｸｽﾗｲﾝ): the strokes take the seed themselves
            alphaResult(e) = 1;
            e.AlphaEdgeCutter(-1, 4, 4, 1000);
            e.ComposeLine(0x20004001, 100, 0);
            e.ColourKeyStage(0xB00, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The size word packs 大きさ twice: s1 = 48 gives 48 × 65536 + 24. 背景色で描写 on (c1 != 0)
            // passes 0, and off passes 256. The count is 発生頻度 squared, 1..100, which is 100 at the
            // default 10.
            e.PaintBrushStrokes(Bits(0xB2000166), s1 * 65536 + s1 / 2, c1 != 0 ? 0 : 256, s2 * s2, 1, Seed(s4), 0);
            ScreenGlow(e, 4, 17);
            e.ComposeLine(147, 100, 0);
            // 不透明度 is s3 in this row.
            BlendThenOpaque(e, k1, s3);
            break;
        case 94:  // 領域(ｸﾞﾘｯﾀｰ)
            SeedBase(e) = Seed(s6);
            AlphaResultInvertedGrey(e);
            e.LoadLine();
            // The NeighbourShapeList position k2 is the glow's first argument and 大きさ s1 its size.
            // 虹色 c1 and 彩度 s3 go to the cloud overlay after the tint.
            e.AccumulateGlow(k2, 0xFF00FF, 1, s1, 100, 32);
            e.ColourizeGlow(100, -1, 100, 0);
            SetTintColourHsb(s2, s3, s4);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(c1, s3);
            ScreenGlow(e, 4, 17);
            BlendThenOpaque(e, k1, s5);
            break;
        case 95:  // 領域(ﾏｼﾞｯｸﾀﾞｽﾄ): alpha as source in place of alpha result
            e.alphaFromSource = 1;
            AlphaAsInvertedGrey(e);
            e.wantAuxImage1 = 1;
            SeedBase(e) = Seed(s6);
            e.TentBlur(32, 0, 0);
            adjust[toneRed + addValue] = -255;
            adjust[toneGreen + addValue] = -255;
            adjust[toneBlue + contrast] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(101, 100, 0);
            e.ComposeLine(180, 100, 0);
            // The shapes take 大きさ s1 and twice it: s1 in 3..7 gives 3..7 and 6..14. The ShapeList
            // position k2 sits in the low bits of the mode word. ｸﾛｽﾌｨﾙﾀｰ (c2) drives only
            // RecipeGlitter at the end, and 虹色 (c1) drives the cloud overlay.
            e.ScatterShapes(k2 | Bits(0x83020000), 0xFE00FF, s1, 2 * s1, 0x1676432, 100, 0, 99999999);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            SetTintColourHsb(s2, s3, s4);
            e.ApplyColourAdjust(0);
            RecipeCloudOverlay(c1, s3);
            ScreenGlow(e, 4, 17);
            RecipeGlitter(c2, 2, 25, 60);
            BlendThenOpaque(e, k1, s5);
            break;
        case 96:  // 領域(Bokeh): "背景色で描写" draws the shapes without the colour rows
            // Rows count from 0 in dialog order, so rows 1..3 are 色相, 彩度 and 明度. They are enabled
            // only while 背景色で描写 (c2) is off; with it on, the shape word gains the bits 0x04100000.
            for (int32_t row = 1; row <= 3; ++row) rows.EnableRow(row, c2 == 0);
            ScatterOpening(e, s6);
            if (c1 != 0) e.ComposeLine(156, 100, 0);
            // The size is 大きさ and five quarters of it, truncated: the default 30 gives 30 and 37.
            // 反転 (c1) adds compose 156 before the shapes.
            e.ScatterShapes(k2 | (c2 != 0 ? Bits(0x84120000) : Bits(0x80020000)), 0x8000FF, s1, 5 * s1 / 4,
                            HueCode(s2, s3, s4), 100, 0, 99999999);
            RecipeBlurredCompose(16, 50, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            BlendThenOpaque(e, k1, s5);
            break;
        case 97:  // 領域(多角形ﾗｲﾝ)
            // Same row scheme as 96, but here 背景色で描写 is the first check, c1. The default 大きさ of 20
            // gives sizes 20 and 25.
            for (int32_t row = 1; row <= 3; ++row) rows.EnableRow(row, c1 == 0);
            ScatterOpening(e, s6);
            e.ScatterShapes(c1 != 0 ? Bits(0x8613000B) : Bits(0x8203000B), 0x8000FF, s1, 5 * s1 / 4,
                            HueCode(s2, s3, s4), 100, 0, 99999999);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            BlendThenOpaque(e, k1, s5);
            break;
        case 98:  // 領域(ｼｬﾎﾞﾝ玉): grey of saturation S2
            ScatterOpening(e, s4);
            // 彩度 s2 fills bits 8..15 of the colour word: 50 gives 0x1670032 + 0x3200 = 0x1673232,
            // and 100 gives 0x1676432, the fixed colour word of other cases. The size is 大きさ and
            // twice it.
            e.ScatterShapes(Bits(0x8002000E), 0x8000FF, s1, 2 * s1, 0x1670032 + 256 * s2, 100, 0, 99999999);
            BlendThenOpaque(e, k1, s3);
            break;
        case 99:  // 領域(連結線): hue -1 keeps the lines' own colours
            // With 色相 at -1, rows 3 and 4 (彩度 and 明度, counting from 0) are disabled. The shape
            // word also switches to Bits(0x84520000), and no tint is set, though ApplyColourAdjust
            // still runs.
            rows.EnableRow(3, s3 >= 0);
            rows.EnableRow(4, s3 >= 0);
            ScatterOpening(e, s7);
            // 太さ s2 comes before 間隔 s1 here, the reverse of their row order. The sixth argument is
            // 10000 instead of the 100 the other scatter calls pass.
            e.ScatterShapes(s3 < 0 ? Bits(0x84520000) : Bits(0x80420000), 0x8000FF, s2, s1, 0x1A40032, 10000, 0,
                            99999999);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            if (s3 >= 0) SetTintColourHsb(s3, s4, s5);
            e.ApplyColourAdjust(0);
            ScreenGlow(e, 4, 17);
            BlendThenOpaque(e, k1, s6);
            break;
        case 100:  // 領域(水滴)
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            AlphaAsInvertedGrey(e);
            SeedBase(e) = Seed(s6);
            // 大きさ s1 sets both the palette fill and the tent blur after the compose.
            e.RandomPaletteFill(0, s1, 100, 0, 360, 0, 0, 0, 100, 0);
            e.ComposeLine(15, 100, 0);
            e.TentBlur(s1, 0, 0);
            // 密集度 s2 (1..255) becomes the threshold 256 - s2, which runs 255..1; the default 112
            // gives 144, so a higher density lowers the threshold.
            adjust[toneAll + threshold] = 256 - s2;
            e.ApplyColourAdjust(0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(179, 100, 0);
            AttachChannelMode(e, 6);
            // 角度 s3 (0..360, default 255) is the relief angle. 歪みの強さ s4 and 不透明度 s5 go to
            // RecipeReliefMaterial. The row has no blend combo, so the case ends with the opaque
            // compose rather than BlendThenOpaque.
            e.DirectionalRelief(1, 1, 30, s3, 1275);
            e.SetEdgeAndStyle(6, 2, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            RecipeReliefMaterial(15, 2, s4, 21, s5, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            e.EdgeOperator(0, 3, 100);
            e.ComposeLine(135, 100, 0);
            e.ComposeLine(48, 0, 127);
            e.ComposeLine(46, 128, 255);
            e.ComposeLine(0x1000000F, 100, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 101:  // 領域(氷結)
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            // The seed comes from 乱数値 s3, whose default is 0.
            SeedBase(e) = Seed(s3);
            e.LoadLine();
            e.ComposeLine(kOpaque, 100, 0);
            e.ComposeLine(181, 100, 0);
            RecipeLightningNetwork(5);
            e.ComposeLine(153, 100, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40100001), 0, 0);
            AlphaAsInvertedGrey(e);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(0x10000011, 100, 0);
            e.ComposeLine(45, 64, 128);
            e.TentBlur(2, 0, 0);
            e.SetEdgeAndStyle(1, 1, 100, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.WideBoxFilter(2, -99, 0, 0, 0);
            // 歪みの強さ s1 drives the displacement, and 不透明度 s2 is the strength of the compose after
            // it.
            e.GradientDisplaceStage(s1, Bits(0x40000000));
            e.ComposeLine(0x22000016, s2, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 102:  // 領域(ｸﾞﾗﾝｼﾞ): the plain slider seeds
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            // 乱数値 (0..100) is used as the seed unscaled, as in 103..106.
            SeedBase(e) = s5;
            e.RandomWalkNoise(96, 0, 255);
            e.RandomWalkNoise(96, 0, 255);
            e.ComposeLine(18, 100, 0);
            AttachWindowNoise(e, 100, 20);
            e.LumaBucketSmooth(16, 16, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(37, 100, 0);
            // HueCode of 色相, 彩度 and 明度 is the third argument of compose 49.
            e.ComposeLine(49, 100, HueCode(s2, s3, s4));
            // 適用量 s1 is the strength of two composes, one at a tenth: the default 50 gives 5 and
            // 50.
            e.ComposeLine(Bits(0x40020013), s1 / 10, 0);
            e.ComposeLine(Bits(0x40000A3), s1, 0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            e.TentBlur(32, 1, 0);
            e.ComposeLine(176, 100, 0);
            e.ComposeLine(Bits(0x40200000), 100, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 103:  // 領域(ﾘﾆｱｸﾞﾗﾝｼﾞ): the plain slider seeds
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            SeedBase(e) = s3;
            // The same six steps run twice with the same ライン数 s1 and 詳細 s2. The tail after the
            // loop matches case 102's, from the Bits(0x40100001) compose on.
            for (int32_t pass = 0; pass < 2; ++pass) {
                e.LinearNoise(s1, 0);
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20000026, 10, 0);
                e.ComposeLine(0x400000F, 100, 0);
                e.ComposeLine(137, 50, 0);
                e.LumaBucketSmooth(16, s2, 0);
                e.ComposeLine(0x1000011, 100, 0);
            }
            e.ComposeLine(Bits(0x40100001), 100, 0);
            e.TentBlur(32, 1, 0);
            e.ComposeLine(176, 100, 0);
            e.ComposeLine(Bits(0x40200000), 100, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 104:  // 領域(赤錆): the plain slider seeds
            alphaResult(e) = 1;
            SeedBase(e) = s5;
            AlphaAsInvertedGrey(e);
            e.TentBlur(32, 0, 0);
            e.RandomWalkNoise(80, 0, 255);
            adjust[noiseChance] = 100;
            adjust[noiseAmount] = 10;
            e.ApplyColourAdjust(0);
            e.ComposeLine(15, 100, 0);
            e.LumaBucketSmooth(16, 16, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(2, -99, 0, 0, 0);
            // Tint colours 1, 3 and 5 get a fixed word, and 2 and 4 the colour from 色相, 彩度 and 明度,
            // under tint mode 14. 不透明度 s4 then sets both final composes.
            adjust[tintColour1] = 0x1676432;
            adjust[tintColour3] = 0x1676432;
            adjust[tintColour5] = 0x1676432;
            adjust[tintColour2] = HueCode(s1, s2, s3);
            adjust[tintColour4] = HueCode(s1, s2, s3);
            adjust[tintMode] = 14;
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x40020014), s4, 0);
            e.ComposeLine(Bits(0x40000A5), s4, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 105:  // 領域(腐食): the plain slider seeds
            SeedBase(e) = s5;
            e.wantAuxImage1 = 1;
            e.wantAuxImage2 = 1;
            e.alphaFromSource = 1;
            AlphaAsInvertedGrey(e);
            e.TentBlur(32, 0, 0);
            e.ComposeLine(45, 0, 127);
            e.ComposeLine(156, 100, 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(18, 100, 0);
            e.RankFilter(s1, 50);
            // 密度 s4 (0..100) becomes brightness 100 - s4, so the default 100 gives 0 and a slider
            // at 0 gives 100.
            adjust[toneAll + brightness] = 100 - s4;
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            e.SetEdgeAndStyle(15, 2, 100, 1, 0, 0, 0, 0);
            // The input-range word is written before each of the two ApplyColourAdjust(1) calls in
            // this case.
            adjust[toneLuma + inputRange] = 0x800000;
            adjust[toneRed + brightness] = 200;
            adjust[toneBlue + brightness] = -100;
            adjust[saturation2] = 100;
            e.ApplyColourAdjust(1);
            e.RankFilter(4, 25);
            e.ComposeLine(179, 100, 0);
            // 位相 s2 (-180..180) and 彩度 s3 (-100..100) go straight into the HSV words.
            adjust[hsvHue] = s2;
            adjust[hsvSaturation] = s3;
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x4002000F), 100, 0);
            e.ComposeLine(0x402000F, 100, 0);
            e.ComposeLine(0x400000F, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x8000001, 0, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            adjust[toneLuma + inputRange] = 0x800000;
            e.ApplyColourAdjust(1);
            e.RankFilter(1, 25);
            adjust[tintColour1] = 0x1676414;
            adjust[tintColour3] = 0x1676414;
            adjust[tintColour2] = 0x1673228;
            adjust[tintColour4] = 0x1673228;
            adjust[tintMode] = Bits(0x8000000D);
            e.ApplyColourAdjust(0);
            e.LoadLine();
            e.ComposeLine(0x10000072, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            AttachChannelMode(e, 5);
            e.TentBlur(2, 3, 0);
            e.DirectionalRelief(0, 1, 50, 315, 1275);
            e.ComposeLine(0x10000012, 100, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 106:  // 領域(霧): seeded with the plain slider, 0..10000
            alphaResult(e) = 1;
            // 乱数値 runs 0..10000 in this row and is used as the seed unscaled.
            SeedBase(e) = s8;
            AlphaAsInvertedGrey(e);
            e.TentBlur(32, 0, 0);
            // 分割数, 密度, ｺﾝﾄﾗｽﾄ, the colour from 色相, 彩度 and 明度, and 粒子の粗さ all reach ColourCloudNoise
            // in row order.
            e.ColourCloudNoise(s1, s2, s3, HueCode(s4, s5, s6), s7, 0, 0);
            e.ComposeLine(15, 100, 0);
            // The row has no 不透明度 slider, so the blend runs at a fixed 100 with blend mode k1
            // (default 6).
            BlendThenOpaque(e, k1, 100);
            break;
        // An index outside 77..106 queues nothing, not even the opaque step.
        default:
            break;
    }
}

// The painting styles: colours prepared and the source alpha copied back,
// the region of the opaque alpha, strokes painted inside it, the surface
// finished, an opaque result. B is "ﾌﾞﾗｼの大きさ".
void RunPaintingStyle(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    CFilterEngine& e = RecipeEngine();
    int32_t* adjust = e.pendingAdjust;
    // b is slider 1, which is ﾌﾞﾗｼの大きさ in most rows. In 114 and 121 it is the 半径 slider, and in
    // 120 the 階調数 slider; those cases pass it on as such.
    const int32_t b = p.SliderInt(1);
    const int32_t s2 = p.SliderInt(2);
    const int32_t s3 = p.SliderInt(3);
    const int32_t s4 = p.SliderInt(4);
    const int32_t c1 = p.checkState1;
    // The first argument of RecipeAlphaRegion for every style except 117, which passes
    // Bits(0x60000000) with -32.
    constexpr int32_t kRegion = Bits(0x40000000);
    switch (index) {
        case 107:  // 領域(ﾁｮｰｸ&ﾁｬｺｰﾙ)
            alphaResult(e) = 1;
            // Cases 107 and 108 both start from shading (4, 50, 50) and the Bits(0x40100002)
            // compose before the region. Only 107 softens and applies brightness -300 between
            // them.
            RecipeMultiScaleShading(4, 50, 50);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            adjust[toneAll + brightness] = -300;
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x40100002), 100, 0);
            RecipeAlphaRegion(kRegion, 0, 32);
            // 不透明度 s2 enters as 100 - s2 in the high half above 1000: the default 30 gives 70 ×
            // 65536 + 1000 = 4588520. 色荒れ s4 reaches the strokes through Rough.
            e.PaintBrushStrokes(0x4020405D, b, Rough(s4), (100 - s2) * 65536 + 1000, 1, 0, 0);
            e.KuwaharaFilter(2);
            e.ComposeLine(0x10000013, 100, 0);
            // シャープネス s3 times 8 is the scatter amount: the default 50 gives 400, the value several
            // other styles pass as a fixed number.
            e.ScatterPixels(0, 8 * s3, 0, 64);
            e.ComposeLine(48, 0, 224);
            break;
        case 108:  // 領域(ｸﾛｽｽｹｯﾁ)
            alphaResult(e) = 1;
            RecipeMultiScaleShading(4, 50, 50);
            e.ComposeLine(Bits(0x40100002), 100, 0);
            RecipeAlphaRegion(kRegion, 0, 32);
            // This fixed rough word equals Rough(16).
            e.PaintBrushStrokes(0x42600047, b, Bits(0xFF9C0010), 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            // シャープネス s3 × 10 (500 at the default) and 不透明度 s2 go to the wide soften-or-boost.
            RecipeWideSoftenOrBoost(1, 10 * s3, 6, s2, 0);
            e.ComposeLine(47, 0, 240);
            break;
        case 109:  // 領域(色鉛筆): the rough colour without -100 above it
            // Like 113, 122, 123 and 128..132, this case sets alphaFromSource rather than
            // alphaResult.
            e.alphaFromSource = 1;
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.VarianceFilter(2);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            e.PaintBrushStrokes(0x4240404A, b, s3, 0x4B03E8, 1, 0, 0);
            // 不透明度 s2 goes to the soften-or-boost after the strokes, not into the stroke call.
            RecipeWideSoftenOrBoost(64, 100, 12, s2, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ComposeLine(48, 0, 240);
            break;
        case 110:  // 領域(ｸﾚﾖﾝ)
            alphaResult(e) = 1;
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(0x100001, 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // 色荒れ s3 reaches the strokes through Rough, and 不透明度 s2 becomes the fourth argument of
            // the wide box filter below.
            e.PaintBrushStrokes(0x4020405D, b, Rough(s3), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(4, 100, 200, 0);
            e.WideBoxFilter(4, 400, 12, s2, 0);
            e.KuwaharaFilter(2);
            e.SetColourStyle(13, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(47, 0, 224);
            break;
        case 111:  // 領域(ﾏｰｶｰ)
            alphaResult(e) = 1;
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.VarianceFilter(2);
            e.ComposeLine(149, 25, 0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            e.PaintBrushStrokes(0x4020404C, b, Rough(s3), 1000, 1, 0, 0);
            e.WideBoxFilter(2, 200, 12, s2, 0);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.ComposeLine(48, 0, 240);
            break;
        case 112:  // 領域(水平線): S2 is the sharpness, S3 the opacity
            alphaResult(e) = 1;
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(0x100001, 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // This fixed rough word equals Rough(32).
            e.PaintBrushStrokes(0x4020405B, b, Bits(0xFF9C0020), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(4, 100, 400, 0);
            e.ComposeLine(0x10000001, s3, 0);
            // シャープネス s2 × 4 is the amount, so the default 100 gives 400. 不透明度 s3 is the strength
            // of the compose just before this call.
            e.BoxSoftenSharpen(4, 4 * s2, 200, 0);
            adjust[powerContrastCurve] = 0xC80000;
            e.ApplyColourAdjust(0);
            e.KuwaharaFilter(2);
            e.ComposeLine(47, 0, 224);
            break;
        case 113:  // 領域(WavyLine)
            e.alphaFromSource = 1;
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            e.PaintBrushStrokes(0x4084502B, b, Rough(s3), 1000, 1, 0, 0);
            e.MaximumFilter(0, 100);
            // 不透明度 s2 is the strength of compose 0x10000089. Cases 118 (fixed 30), 126, 127, 131
            // and 132 use the same compose.
            e.ComposeLine(0x10000089, s2, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(12, 100, 0);
            RecipeDensityBands(4);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            e.ComposeLine(48, 0, 240);
            break;
        case 114:  // 領域(ｽﾌﾟﾗｯﾀｰﾌﾞﾗｼ): S1 radius, S2 levels, S3 noise, S4 density
            alphaResult(e) = 1;
            RecipeAlphaRegion(kRegion, c1, 32);
            // Here b is the 半径 slider (2..7) and feeds RecipeDensityBands, which case 113 calls
            // with a fixed 4.
            RecipeDensityBands(b);
            e.RankFilter(1, 50);
            // 階調数 s2 is the strength argument of compose 154.
            e.ComposeLine(154, s2, 1);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x8100001, 0, 0);
            e.ComposeLine(0x240000B5, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xFFFFFF);
            e.ComposeLine(0x4000077, 0xC00001, 1);
            // Both stroke passes use fixed size, rough and count words. Only 濃度 s4 and ﾉｲｽﾞの強さ s3,
            // near the end, come from sliders.
            e.PaintBrushStrokes(0x72000772, 0x400020, Bits(0xFF9C0020), 0x3200C8, 1, 0, 0);
            e.ComposeLine(0x10000077, 0xFE0080, 1);
            e.PaintBrushStrokes(0x72000772, 0x200008, Bits(0xFF9C0020), 0x320064, 1, 0, 0);
            e.SwapWithRandomNeighbour(2);
            e.RankFilter(1, 50);
            e.ComposeLine(147, s4, 0);
            e.ComposeLine(0x800000B, 100, 0);
            RecipeNoiseOverlay(6, s3, 0);
            break;
        case 115:  // 領域(ｽﾎﾟﾝｼﾞ)
            alphaResult(e) = 1;
            EdgeStagePreparation(e, 2, -100);
            e.ComposeLine(0x100001, 0, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // The rough word puts -75 (0xFFB5) in the high half over 色荒れ s3: 16 gives 0xFFB50010,
            // the literal case 119 uses.
            e.PaintBrushStrokes(0x64004052, b, Bits(0xFFB50000) | s3, 200, 1, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            // 不透明度 s2 becomes 2 × s2 + 10 in the high half of the last argument, over 1. The range
            // 0..100 gives 10..210, and the default 100 gives 210 × 65536 + 1. The second pass
            // passes -1 there instead.
            e.PaintBrushStrokes(0x4400000C, 8, 0, 2000, 1, 0, (2 * s2 + 10) * 65536 + 1);
            e.PaintBrushStrokes(0x4400000C, 8, 0, 2000, 1, 0, -1);
            e.MinVarianceSmooth(1);
            e.ComposeLine(47, 0, 240);
            break;
        case 116:  // 領域(ｽﾌﾟﾚｰ): two passes of strokes with fixed seeds
            alphaResult(e) = 1;
            RecipeAlphaRegion(kRegion, c1, 32);
            // Because the seeds are fixed, the two passes differ from each other but repeat
            // identically for the same settings. Opacity enters halved: the default 40 gives (100
            // - 20) × 65536 + 1000.
            e.PaintBrushStrokes(0x200011B, b, Rough(s3), (100 - s2 / 2) * 65536 + 1000, 0x640001, 11111111, 0);
            e.ComposeLine(0x100000B8, 100, 0);
            e.PaintBrushStrokes(0x200011B, b, Rough(s3), (100 - s2 / 2) * 65536 + 1000, 0x640001, 22222222, 0);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            e.MinVarianceSmooth(1);
            break;
        case 117:  // 領域(ｸﾞﾗﾝｼﾞﾍﾟｲﾝﾄ): a quarter of the region's blur in previews
            alphaResult(e) = 1;
            RecipeAlphaRegion(Bits(0x60000000), 0, -32);
            e.PaintBrushStrokes(0x42000153, b, 256, 1000, 1, 0, 0);
            // ﾌﾞﾗｼの大きさ 32..64 gives a rank radius of b / 16 = 2..4, as in 126 and 127.
            e.RankFilter(b / 16, 50);
            e.ScatterPixels(0, 200, 0, 64);
            e.LumaBucketSmooth(16, 32, 0);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            RecipeWideSoftenOrBoost(8, 100, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // 輪郭の太さ s3 is the blur width, and 輪郭の強さ s4 × 8 the next compose's strength (400 at the
            // default 50). 不透明度 s2 is the strength of compose 0x3000000F.
            e.WideBoxFilter(s3, -100, 0, 0, 0);
            e.ComposeLine(136, 8 * s4, 1);
            e.ComposeLine(48, 0, 127);
            e.ComposeLine(0x3000000F, s2, 0);
            e.ComposeLine(149, 100, 0);
            break;
        case 118:  // 領域(絵葉書): S2 the outline width, S3 its strength
            alphaResult(e) = 1;
            // 輪郭の太さ s2 (2..8) gives a soften radius of s2 - 1 = 1..7 and sets the edge width.
            // 輪郭の強さ s3 doubled (60 at the default 30) is the edge strength.
            e.BoxSoftenSharpen(s2 - 1, -99, kAllChannels, 0);
            e.EdgeStage(23, s2, 2 * s3);
            e.ApplyColourAdjust(1);
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            e.PaintBrushStrokes(0x4200407B, b, 0, 1000, 1, 0, 0);
            e.RankFilter(2, 25);
            e.ComposeLine(180, 100, 0);
            e.LumaBucketSmooth(8, 4, 0);
            e.ComposeLine(0x10000089, 30, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.SetColourStyle(17, 0, 0, 0, 0);
            adjust[saturation2] = -50;
            // postWord183 goes into the same ApplyColourAdjust(0) as the colour style and
            // saturation -50. Case 120 also sets it to 100, before ApplyColourAdjust(1).
            adjust[postWord183] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(0x4000005, 100, 0);
            e.ComposeLine(47, 0, 240);
            break;
        case 119:  // 領域(ﾄﾞﾛｰｲﾝｸﾞ): S2 the threshold
            alphaResult(e) = 1;
            e.VarianceFilter(3);
            e.SetEdgeAndStyle(26, 1, 25, 38, 0, 0, 0, 0);
            // しきい値 s2 (200..250) is the tone threshold, applied with posterize 2 in the same
            // ApplyColourAdjust.
            adjust[toneAll + threshold] = s2;
            adjust[toneAll + posterize] = 2;
            e.ApplyColourAdjust(0);
            e.TraceBezierCurves(8, 64);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(11, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40100001), 0, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // From the strokes on, this matches case 115: the same stroke word and count, a rough
            // value equal to 115's at 色荒れ 16, and the same ShapedExtremumFilter.
            e.PaintBrushStrokes(0x64004052, b, Bits(0xFFB50010), 200, 1, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(0x200000F, 100, 0);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            break;
        case 120:  // 領域(ﾎﾟｽﾀﾗｲｽﾞ): S1 levels, S2 border, S3 smoothness, S4/S5 outline
            alphaResult(e) = 1;
            e.wantAuxImage1 = 1;
            e.RankFilter(s3, 50);
            e.BilateralFilter(4, 50, 30);
            // 階調数 b and 境界線 × 10 (0..1000) set the colour style; 滑らかさ s3 was the rank radius
            // before it.
            e.SetColourStyle(30, b, 10 * s2, 0, 0);
            e.ApplyColourAdjust(0);
            e.AdaptiveRangeSmooth(8, 50, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(79, 0x10000064, 0);
            // 輪郭の太さ s4 and 輪郭の強さ (slider 5) set the edge stage. This is the only slider past s4
            // that RunPaintingStyle reads.
            e.EdgeStage(25, s4, p.SliderInt(5));
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            // No strokes are painted here. After the region, only postWord183 and
            // ApplyColourAdjust(1) run before the opaque tail.
            RecipeAlphaRegion(kRegion, c1, 32);
            adjust[postWord183] = 100;
            e.ApplyColourAdjust(1);
            break;
        case 121:  // 領域(ﾎﾟｰﾄﾚｰﾃｨｽﾄ): S1 radius, S2 hard light, S3 screen
            alphaResult(e) = 1;
            // The region comes first here, before any colour preparation. b (半径, 2..8), ﾊｰﾄﾞﾗｲﾄ s2
            // and ｽｸﾘｰﾝ s3 then drive the shading.
            RecipeAlphaRegion(kRegion, 0, 32);
            e.RecursiveFilter(64, 10, 0);
            e.ComposeLine(180, 100, 0);
            RecipeMultiScaleShading(b, s2, s3);
            e.ComposeLine(0x10000002, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.WideBoxFilter(64, -100, 0, 0, 0);
            e.ComposeLine(74, 0xC80000, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(0x4000005, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(74, Bits(0xFFF6FFCE), 0);
            e.ComposeLine(0x10000008, 100, 0);
            e.ComposeLine(0x1000011, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(4, 0, 0);
            e.ComposeLine(0x1000000F, 100, 0);
            RecipeSharpenNearestColour();
            break;
        case 122:  // 領域(点描ﾌﾞﾗｼ)
            e.alphaFromSource = 1;
            EdgeStagePreparation(e, 2, -84);
            e.VarianceFilter(2);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // This row has 色荒れ as its second slider, so Rough takes s2, as in case 123.
            e.PaintBrushStrokes(0x40002023, b, Rough(s2), 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(48, 0, 240);
            break;
        case 123:  // 領域(線描ﾌﾞﾗｼ)
            e.alphaFromSource = 1;
            AttachChannelMode(e, 4);
            e.EdgeOperator(6, 1, 100);
            e.ComposeLine(Bits(0x4000000F), 100, 0);
            e.BoxSoftenSharpen(8, 200, kAllChannels, 0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            e.PaintBrushStrokes(0x4404402A, b, Rough(s2), 0x1903E8, 1, 0, 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xFF3CFF9C), 0);
            e.ComposeLine(48, 0, 224);
            break;
        case 124:  // 領域(ｳｪｯﾄﾌﾞﾗｼ)
            alphaResult(e) = 1;
            EdgeStagePreparation(e, 2, -84);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // 色荒れ s4 goes to the strokes, 不透明度 s2 to the soften-or-boost, and ｼｬｰﾌﾟﾈｽ s3 × 10 (200
            // at the default 20) to the sharpen amount.
            e.PaintBrushStrokes(0x4400004D, b, Rough(s4), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, s2, 0);
            e.ShapedExtremumFilter(0x100000, 4, 100);
            e.BoxSoftenSharpen(2, 10 * s3, kAllChannels, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x4000011, 100, 0);
            e.ComposeLine(0x4000002, 100, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(48, 0, 224);
            break;
        case 125:  // 領域(ﾄﾞﾗｲﾌﾞﾗｼ)
            alphaResult(e) = 1;
            EdgeStagePreparation(e, 3, -100);
            e.VarianceFilter(3);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            e.PaintBrushStrokes(0x44040053, b, Rough(s4), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, s2, 0);
            // The mode radius is b / 16 + 1, so a brush of 32..64 gives 3..5.
            e.ModeFilter(b / 16 + 1);
            e.BoxSoftenSharpen(2, 10 * s3, kAllChannels, 0);
            e.ComposeLine(48, 0, 224);
            break;
        case 126:  // 領域(ﾊﾟﾚｯﾄﾅｲﾌ)
        case 127:  // 領域(ｴﾝﾎﾞｽ)
            alphaResult(e) = 1;
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            // These are the two words case 129 passes to HdrPreparation, but here they follow a
            // soften rather than LocalEqualize.
            adjust[toneLuma + outputRange] = 0xE00020;
            adjust[saturation2] = -75;
            e.ApplyColourAdjust(0);
            e.VarianceFilter(2);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, c1, 32);
            // The two stroke words differ only in bit 0x100.
            e.PaintBrushStrokes(index == 126 ? 0x44000153 : 0x44000053, b, Rough(s4), 1000, 1, 0, 0);
            e.RankFilter(b / 16, 50);
            e.ComposeLine(0x10000089, s2, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.LumaBucketSmooth(16, 32, 0);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            // シャープネス s3 is doubled here, giving 100 at the default 50.
            RecipeWideSoftenOrBoost(8, 2 * s3, 0, 0, 0);
            e.ComposeLine(147, 100, 0);
            // Case 126 ends with an adaptive smooth and a sharpen; case 127 ends with a soften, an
            // edge operator and compose 21.
            if (index == 126) {
                e.AdaptiveRangeSmooth(8, 200, 1);
                e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            } else {
                e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
                e.EdgeOperator(0, 2, 100);
                e.ComposeLine(21, 100, 0);
            }
            e.ComposeLine(48, 0, 240);
            break;
        case 128:  // 領域(HDR･ｽｹｯﾁ)
            e.alphaFromSource = 1;
            HdrPreparation(e, 0, 0);
            RecipeAlphaRegion(kRegion, 0, 32);
            e.PaintBrushStrokes(0x42404049, b, Rough(s3), 1000, 1, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            RecipeWideSoftenOrBoost(64, 50, 3, s2, 0);
            e.KuwaharaFilter(2);
            e.ScatterPixels(0, 100, 0, 64);
            e.ComposeLine(148, 100, 0);
            adjust[valueCurve] = -100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(48, 0, 240);
            break;
        case 129:  // 領域(HDR･ﾍﾟﾝｼﾙ)
            e.alphaFromSource = 1;
            HdrPreparation(e, 0xE00020, -75);
            RecipeAlphaRegion(kRegion, 0, 32);
            e.PaintBrushStrokes(0x4020004A, b, Rough(s3), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(64, 50, 6, s2, 0);
            e.ComposeLine(147, 100, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.ComposeLine(48, 0, 208);
            break;
        case 130:  // 領域(HDR･水彩)
            e.alphaFromSource = 1;
            HdrPreparation(e, 0xF00000, 0);
            RecipeAlphaRegion(kRegion, 0, 32);
            e.PaintBrushStrokes(0x44000017, b, Bits(0xFF9C0010), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, s2, 0);
            e.ComposeLine(12, 100, 0);
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.ModeFilter(3);
            // 色荒れ s3 (0..64) is rescaled to 0..100 for the wash: 48 gives 100 × 48 / 64 = 75.
            // Multiplying first keeps small values from truncating to 0.
            RecipeWatercolourWash(100 * s3 / 64, 100 * s3 / 64, 6);
            e.RankFilter(1, 50);
            e.SetColourStyle(7, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            break;
        case 131:  // 領域(HDR･油彩): half the brush
            e.alphaFromSource = 1;
            // Repeats HdrPreparation's steps with an added RankFilter(2, 50) and without the two
            // extra adjust words.
            e.LocalEqualize(16, 64, 400, 50, 0);
            e.RankFilter(2, 50);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0x40100001), 100, 0);
            RecipeAlphaRegion(kRegion, 0, 32);
            // The brush is halved, so 32..64 becomes 16..32. The rough word carries -75 in the
            // high half, as in case 115.
            e.PaintBrushStrokes(0x44000153, b / 2, Bits(0xFFB50000) | s3, 1000, 1, 0, 0);
            e.RankFilter(2, 50);
            e.ComposeLine(0x10000089, s2, 0);
            e.ScatterPixels(0, 400, 0, 64);
            e.SetColourStyle(8, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            break;
        case 132:  // 領域(HDR･ﾘｱﾘｽﾞﾑ)
            e.alphaFromSource = 1;
            HdrPreparation(e, 0, 0);
            RecipeAlphaRegion(kRegion, 0, 32);
            e.PaintBrushStrokes(0x42000017, b, Rough(s3), 1000, 1, 0, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(79, Bits(0xFF10FF9C), 0);
            e.ComposeLine(0x10000089, s2, 0);
            e.HdrRealism();
            e.RecursiveFilter(64, 20, 0);
            e.SetColourStyle(10, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            break;
        default:
            // Returning here skips the opaque tail, so an unknown index queues no step at all.
            return;
    }
    // The shared last step for every style that reached break, which is why no painting case
    // writes its own opaque compose.
    e.ComposeLine(kOpaque, 100, 0);
}

}  // namespace

// constinit requires constant initialisation, so the range is set up before any dynamic
// initialiser runs. Index 77 pairs with kRegionRows[0], and RunRegion's switches compare the
// absolute indices 77..132.
constinit const CatalogueRange kTransparencyRegions{77, kRegionRows, RunRegion};
