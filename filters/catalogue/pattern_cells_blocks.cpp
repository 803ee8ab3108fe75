// Pattern filters 78 to 121: Voronoi cells, packed squares, line art, 3-D
// brush stamps and blocks, brush-tile fills, liquid looks, a circuit and
// textile strokes.

#include "engine/engine_aliases.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/catalogue/pattern_catalogue.h"
#include "filters/catalogue/pattern_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Rows for filters 78 to 100, in order, read as in the background table: sliders by S(k) from 1,
// with checks and combos each counted on their own. In ﾎﾞﾛﾉｲ分割, for example, 塗り潰し is C1 and 等間隔 is
// C2, and the distance and shape combos are K1 and K2.
constexpr CatalogueRow kCellRows[] = {
    /* 78 ﾎﾞﾛﾉｲ分割 */ {{
        Slider("母点(適応的)", 10, 3000, 300, 100),
        Slider("母点(等間隔)", 4, 32, 16, 4),
        Slider("境界線の太さ", 0, 4, 2, 1),
        Slider("境界線の明度", 0, 100, 0, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Combo(DistanceList, 0),
        Combo("ﾌﾗｯﾄ;円形;四角形;菱形;鏡面", 0),
        Check("塗り潰し", 1),
        Check("等間隔", 0),
    }},
    /* 79 ﾎﾞﾛﾉｲﾈｯﾄ */ {{Slider("間隔", 32, 64, 48, 4)}},
    /* 80 ﾎﾞﾛﾉｲﾈｵﾝｶﾞﾗｽ */ {{
        Slider("分割数", 4, 32, 16, 4),
        Slider("色荒れ", 0, 64, 8, 4),
        Slider("明度", 0, 100, 50, 10),
        Check("等間隔", 0),
    }},
    /* 81 ﾌﾟﾗｽﾃｨｸﾎﾞｰﾙ */ {{
        Slider("大きさ", 16, 32, 32, 4),
        Slider("ﾉｲｽﾞの強さ", 0, 64, 4, 4),
        Check("反転", 0),
        Combo("ﾌﾗｯﾄ;ﾎﾞｰﾙ;ﾘﾝｸﾞ;ﾋﾟﾗﾐｯﾄﾞ", 1),
    }},
    /* 82 ﾒﾀﾘｯｸﾀｲﾙ */ {{Slider("大きさ", 16, 32, 32, 4), Slider("ﾉｲｽﾞの強さ", 0, 64, 0, 4), Combo(DotShapeList, 1)}},
    /* 83 ｱﾌﾞｽﾄﾗｸﾄﾗｲﾝｱｰﾄ */ {{
        Slider("分割数", 16, 32, 24, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Combo(BlendModeList, 0),
    }},
    /* 84 等高線ﾗｲﾝｱｰﾄ */ {{
        Slider("滑らかさ", 4, 32, 32, 4),
        Slider("分割数", 4, 32, 16, 4),
        Slider("輪郭の半径", 2, 7, 4, 1),
        Slider("輪郭の強さ", 0, 100, 20, 10),
    }},
    /* 85 Polyﾗｲﾝｱｰﾄ */ {{
        Slider("大きさ", 0, 200, 100, 10),
        Slider("ﾗｲﾝ数", 0, 200, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Check("直線描写", 1),
        Check("反転", 0),
        Combo(kPatternCurveLayoutList, 0),
    }},
    /* 86 ｽﾄﾗｲﾌﾟﾗｲﾝｱｰﾄ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 16, 32, 16, 4),
        Slider("しきい値", 10, 100, 30, 10),
        Slider("色荒れ", 0, 64, 4, 4),
        Check("反転", 0),
    }},
    /* 87 放射状ﾗｲﾝｱｰﾄ● */ {{
        Slider("大きさ", 10, 200, 100, 10),
        Slider("比率", 10, 100, 100, 10),
        Slider("間隔", 4, 24, 8, 4),
        Slider("範囲", 0, 200, 0, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("彩度", -100, 100, 50, 10),
        Slider("乱数値", 0, 100, 50, 10),
    }},
    /* 88 Vanderbrugﾗｲﾝｱｰﾄ */ {{Slider("輪郭の半径", 4, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10)}},
    /* 89 ｻｰｸﾙ3D */ {{
        Slider("ﾌﾞﾗｼ最小値", 16, 32, 16, 4),
        Slider("ﾌﾞﾗｼ最大値", 32, 64, 64, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Combo(DotShapeList, 0),
    }},
    /* 90 ｶｯﾀｰ3D */ {{
        Slider("大きさ", 32, 64, 64, 4),
        Slider("発生頻度", 0, 100, 30, 10),
        Slider("拡散範囲", 100, 800, 200, 100),
        Combo("●;■;◆;Д", 3),
        Combo("背景なし;背景白色;背景黒色;背景灰色", 3),
    }},
    /* 91 貼紙3D */ {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("色荒れ", 0, 64, 0, 4), Check("輪郭検出", 1)}},
    /* 92 矩形ﾌﾞﾛｯｸｴﾝﾎﾞｽ */ {{Slider("大きさ", 10, 20, 15, 1)}},
    /* 93 菱形ﾌﾞﾛｯｸｴﾝﾎﾞｽ */ {{
        Slider("大きさ", 4, 64, 32, 4),
        Slider("滑らかさ", 1, 4, 1, 1),
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Slider("角度", 0, 360, 150, 15),
    }},
    /* 94 Tileﾌｨﾙ */ {{Slider("大きさ", 32, 64, 40, 4), Slider("色荒れ", 0, 64, 0, 4)}},
    /* 95 Glassﾌｨﾙ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 100, 10),
        Slider("色荒れ", 0, 64, 0, 4),
    }},
    /* 96 Pyramidﾌｨﾙ */ {{Slider("大きさ", 32, 64, 48, 4), Slider("色荒れ", 0, 64, 0, 4)}},
    /* 97 Sequinﾌｨﾙ */ {{
        Slider("ﾌﾞﾗｼ最小値", 16, 32, 16, 4),
        Slider("ﾌﾞﾗｼ最大値", 32, 64, 64, 4),
        Slider("色荒れ", 0, 64, 8, 4),
    }},
    /* 98 Bokehﾌｨﾙ */ {{
        Slider("ﾌﾞﾗｼ最小値", 16, 32, 16, 4),
        Slider("ﾌﾞﾗｼ最大値", 32, 64, 64, 4),
        Slider("色荒れ", 0, 64, 8, 4),
    }},
    /* 99 Shapeﾌｨﾙ */ {{
        Slider("大きさ", 48, 64, 64, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Check("反転", 0),
        Combo("●;■;｜", 1),
        Combo(StrokeDirectionList, 9),
    }},
    /* 100 Radiationﾌｨﾙ● */ {{Slider("大きさ", 32, 64, 40, 4), Slider("色荒れ", 0, 64, 0, 4), Combo(DotShapeList, 1)}},
};

// Rows for filters 101 to 121, read the same way. In 電子回路, 背景描写 is C1 and the three combos are K1
// blend, K2 metric and K3 combine.
constexpr CatalogueRow kBlockRows[] = {
    /* 101 HVﾀｲﾙ */ {{Slider("大きさ", 32, 64, 64, 4), Slider("色荒れ", 0, 64, 0, 4), Check("輪郭検出", 1)}},
    /* 102 HVﾊﾟｲﾌﾟ */ {{Slider("大きさ", 16, 32, 20, 4), Slider("色荒れ", 0, 64, 0, 4)}},
    /* 103 ｸﾞﾗｽｽﾃｨｯｸ */ {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("色荒れ", 0, 64, 8, 4)}},
    /* 104 等間隔ﾌﾞﾗｼ3D */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4),
        Slider("ﾌﾞﾗｼの濃度", 0, 100, 80, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Combo(DotShapeList, 2),
    }},
    /* 105 石畳 */ {{Slider("分割数", 8, 16, 16, 1), Slider("ﾃｸｽﾁｬ", 0, 100, 10, 10), Slider("色荒れ", 0, 64, 0, 4)}},
    /* 106 ﾒﾀﾘｯｸﾌﾞﾛｯｸ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4),
        Slider("不透明度", 0, 100, 0, 10),
        Slider("色荒れ", 0, 64, 16, 4),
        Combo(DotShapeList, 1),
    }},
    /* 107 蝋ﾌﾞﾛｯｸ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4),
        Slider("不透明度", 0, 100, 20, 10),
        Slider("色荒れ", 0, 64, 0, 4),
    }},
    /* 108 ｸﾘｽﾀﾙﾌﾞﾛｯｸ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 24, 32, 24, 4),
        Slider("不透明度", 0, 100, 30, 10),
        Slider("色荒れ", 0, 64, 0, 4),
    }},
    /* 109 水銀 */ {{Slider("大きさ", 32, 64, 48, 4)}},
    /* 110 液滴 */ {{Slider("大きさ", 32, 64, 48, 4)}},
    /* 111 ｸﾞﾐ */ {{
        Slider("半径", 4, 7, 7, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("しきい値", 200, 255, 250, 5),
        Slider("色荒れ", 0, 64, 16, 4),
    }},
    /* 112 ｲｸﾗ */ {{Slider("大きさ", 10, 20, 15, 1), Slider("不透明度", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10)}},
    /* 113 Beans */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4),
        Slider("不透明度", 0, 100, 10, 10),
        Slider("彩度", 0, 100, 30, 10),
    }},
    /* 114 Blobs */ {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("彩度", 0, 100, 50, 10)}},
    /* 115 SlimyBlobs */ {{
        Slider("周波数", 100, 1000, 800, 100, kSliderHundredths | 0x100),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
    }},
    /* 116 電子回路 */ {{
        Slider("ｵｸﾀｰﾌﾞ", 1, 4, 2, 1),
        Slider("周波数", 100, 1000, 200, 100, kSliderHundredths | 0x100),
        Slider("分割数", 4, 32, 16, 4),
        Slider("間隔", 2, 16, 4, 1),
        Slider("光の拡散", 0, 100, 100, 10),
        Slider("色相", -1, 360, 210, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("背景描写", 1),
        Combo(BlendModeList, 0),
        Combo(WorleyMetricList, 2),
        Combo(WorleyCombineList, 1),
    }},
    /* 117 刺繍 */ {{Slider("大きさ", 8, 16, 8, 1)}},
    /* 118 毛糸 */ {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4)}},
    /* 119 麻布 */ {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 50, 10)}},
    /* 120 触手 */ {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4), Check("輪郭検出", 1)}},
    /* 121 毛皮 */ {{
        Slider("ﾌﾞﾗｼの大きさ", 8, 32, 20, 4),
        Slider("角度", 0, 90, 80, 10),
        Slider("滑らかさ", 0, 32, 8, 4),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
    }},
};

// One layer of the Voronoi net: cells of spacing n with borders of width.
void VoronoiNetLayer(CFilterEngine& e, int32_t n, int32_t width) {
    // Builds cells on a grid of spacing n in both directions, the same form ﾎﾞﾛﾉｲ分割 uses when 等間隔
    // is on.
    e.BuildVoronoiMap(0, PackHalves(n, n));
    // Bit 31 is always set here, as ﾎﾞﾛﾉｲ分割 sets it when 塗り潰し is off. Borders use HueCode(−1, 100,
    // 0) and there is no colour noise.
    e.PaintVoronoiCells(Bits(0x80000000), width, HueCode(-1, 100, 0), 0);
    e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
    e.ComposeLine(156, 100, 0);
}

// Queues the stages for one of filters 78 to 100 on the shared RecipeEngine, with cases numbered
// category-wide; any other index queues nothing. Lookups such as T[K1] read small local tables
// directly, so K1 must stay below each table's size, which holds while the combos have no more
// entries than the tables.
void RunCells(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2;
    // F is nonzero on a full-size run; several cases choose smaller widths or skip stages when it
    // is zero.
    const int32_t F = FullSizeRun(e);
    switch (index) {
        case 78:  // ﾎﾞﾛﾉｲ分割: adaptive seeds from the edges, or a regular grid
            // Row 0 (母点(適応的), S(1)) is live only for adaptive seeds and row 1 (母点(等間隔), S(2)) only
            // for the grid, following 等間隔 C2.
            EnablePatternRow(0, C2 == 0);
            EnablePatternRow(1, C2 != 0);
            if (C2 == 0) {
                // For adaptive seeds the border recipe runs and is composed in before the map is
                // built from the single count S(1).
                RecipeCellBorders();
                e.ComposeLine(Bits(0x40000001), 0, 0);
                e.BuildVoronoiMap(K1, S(1));
            } else {
                e.BuildVoronoiMap(K1, PackHalves(S(2), S(2)));
            }
            // 塗り潰し C1 clears bit 31 and K2 is the cell-shape combo. S(3) is the border width and
            // S(4) its lightness. 色荒れ S(5) is scaled by 4, so 64 gives 256.
            e.PaintVoronoiCells((C1 != 0 ? 0 : Bits(0x80000000)) | K2, S(3), HueCode(-1, 100, S(4)), S(5) * 4);
            break;
        case 79: {  // ﾎﾞﾛﾉｲﾈｯﾄ: three nets at 100, 75 and 50 percent of the spacing
            // Spacing 48 gives layers of 48, 36 and 24 on a full-size run. The preview first
            // divides by 3, giving 16, 12 and 8.
            const int32_t d = F != 0 ? S(1) : S(1) / 3;
            NeedAuxImage1(e) = 1;
            VoronoiNetLayer(e, d, 2);
            e.ComposeLine(46, 0, 128);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            VoronoiNetLayer(e, d * 75 / 100, 3);
            e.ComposeLine(46, 0, 192);
            e.ComposeLine(0x1000000c, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            VoronoiNetLayer(e, d * 50 / 100, 4);
            e.ComposeLine(0x1000000c, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(45, 64, 255);
            e.ComposeLine(0x1000000f, 100, 0);
            break;
        }
        case 80: {  // ﾎﾞﾛﾉｲﾈｵﾝｶﾞﾗｽ
            int32_t v = 0;
            // 等間隔 passes the grid form PackHalves(S(1), S(1)). Otherwise the border recipe runs
            // and the single value S(1)² goes to BuildVoronoiMap, as in adaptive ﾎﾞﾛﾉｲ分割; 16 gives
            // 256.
            if (C1 != 0) {
                v = PackHalves(S(1), S(1));
            } else {
                RecipeCellBorders();
                e.ComposeLine(Bits(0x40000001), 0, 0);
                v = S(1) * S(1);
            }
            RecipeBlurredCompose(32, 50, 0);
            RecipeBlurredCompose(64, 50, 0);
            // 明度 S(3) is scaled to 0 to 255 with integer division, so 50 gives 127.
            e.ComposeLine(46, S(3) * 255 / 100, 255);
            e.BuildVoronoiMap(0, v);
            // Borders are 4 wide on a full-size run and 2 otherwise; 色荒れ S(2) is passed unscaled
            // here, unlike in ﾎﾞﾛﾉｲ分割.
            e.PaintVoronoiCells(4, F != 0 ? 4 : 2, HueCode(-1, 100, 0), S(2));
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // The auxiliary image is requested here, after the cell painting, where the other
            // filters request it before their first stage.
            NeedAuxImage1(e) = 1;
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            // Both curve words are written before the ApplyColourAdjust that follows.
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.pendingAdjust[AdjustWord::RgbHighlightCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(255, 0, 0);
            e.ComposeLine(0x1000004a, 0xc80000, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(0x1000004a, Bits(0xfff6ffce), 0);
            break;
        }
        case 81:  // ﾌﾟﾗｽﾃｨｸﾎﾞｰﾙ
            RecipeSquarePreparation();
            // Three packing passes with shrinking sizes. For 大きさ 32 the first two use 16 and 8
            // with an upper value of 33, and the last uses 4 and 5. Only the first pass takes the
            // 反転 colour (0xffffff when on, 0 otherwise), and the later passes get −1. ﾉｲｽﾞの強さ is
            // scaled by 4.
            e.PackFreeSquares(K1, S(1) * 50 / 100, S(1) + 1, 100, S(2) * 4, C1 != 0 ? 0xffffff : 0);
            e.PackFreeSquares(K1, S(1) * 25 / 100, S(1) + 1, 100, S(2) * 4, -1);
            e.PackFreeSquares(K1, 4, 5, 100, S(2) * 4, -1);
            break;
        case 82: {  // ﾒﾀﾘｯｸﾀｲﾙ
            // Maps dot-shape entries 0, 1 and 2 to packing shapes 4, 5 and 6, so K1 must be 0 to
            // 2.
            constexpr int32_t T[] = {4, 5, 6};
            RecipeSquarePreparation();
            e.PackFreeSquares(T[K1], S(1) * 50 / 100, S(1) + 1, 100, S(2) * 4, 0);
            e.PackFreeSquares(T[K1], S(1) * 25 / 100, S(1) + 1, 100, S(2) * 4, -1);
            e.PackFreeSquares(T[K1], 4, 5, 100, S(2) * 4, -1);
            // Finishes with the same relief-material call that HVﾊﾟｲﾌﾟ and Sequinﾌｨﾙ use.
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        }
        case 83: {  // ｱﾌﾞｽﾄﾗｸﾄﾗｲﾝｱｰﾄ: smaller glows on the preview
            // Glow widths are r, 2r and 4r: 4, 8 and 16 on a full-size run, or 1, 2 and 4
            // otherwise. The maximum filter runs only at full size.
            const int32_t r = F != 0 ? 4 : 1;
            // The fill colour is set before LumaFlowCurves draws with 分割数 S(1).
            BackgroundFillColour(e) = Bits(0xff000000);
            e.LumaFlowCurves(S(1));
            if (F != 0) e.MaximumFilter(1, 100);
            e.TentBlur(r, 0, 0);
            e.WideBoxFilter(2 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(4 * r, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(147, 100, 0);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        }
        case 84:  // 等高線ﾗｲﾝｱｰﾄ
            NeedAuxImage1(e) = 1;
            // 滑らかさ S(1) blurs before the image is posterized to 分割数 S(2) levels, and the level
            // word is written before the adjust applies it.
            e.TentBlur(S(1), 0, 0);
            e.pendingAdjust[AdjustWord::RgbPosterizeLevels] = S(2);
            e.ApplyColourAdjust(0);
            // Edge style is applied with ApplyColourAdjust(1); this first pass uses strength 100
            // and the second uses 輪郭の強さ S(4).
            e.SetEdgeAndStyle(25, 1, 100, 38, 100, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x4009c, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeStandardBlurredCompose();
            // 輪郭の半径 S(3) serves as both the blur radius and the extremum radius.
            e.TentBlur(S(3), 0, 0);
            e.ShapedExtremumFilter(0x100000, S(3), 100);
            e.SetEdgeAndStyle(25, 1, S(4), 38, 100, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(0x30000011, 75, 0);
            break;
        case 85:  // Polyﾗｲﾝｱｰﾄ
            NeedAuxImage1(e) = 1;
            // The seed is 乱数値 × 113.
            SeedBase(e) = S(4) * 113;
            RecipeMultiScaleShading(4, 50, 50);
            e.ComposeLine(Bits(0x40000002), 100, 0);
            // 反転 C2 places ComposeLine 156 at both the start and the end of the chain.
            if (C2 != 0) e.ComposeLine(156, 100, 0);
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xffffff);
            // 直線描写 C1 sets bit 31 and the layout combo K1 from kPatternCurveLayoutList fills the
            // low bits. ﾗｲﾝ数 is doubled, so 100 gives 200.
            e.RandomCurves(S(1), S(2) * 2, (C1 != 0 ? Bits(0x80000000) : 0) | K1);
            e.MinimumFilter(0, 100);
            e.ComposeLine(147, -75, 0);
            e.ComposeLine(45, 64, 255);
            // 不透明度 S(3) is the amount of this compose.
            e.ComposeLine(0x10000013, S(3), 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xff3cff9c), 0);
            if (C2 != 0) e.ComposeLine(156, 100, 0);
            break;
        case 86:  // ｽﾄﾗｲﾌﾟﾗｲﾝｱｰﾄ
            // Only the second auxiliary image is requested here.
            NeedAuxImage2(e) = 1;
            RecipeStandardBlurredCompose();
            // 反転 C1 wraps the chain with ComposeLine 156 at start and end, as in Polyﾗｲﾝｱｰﾄ.
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.VarianceFilter(3);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xffffff);
            e.ComposeLine(0x40000b8, 100, 0);
            // The first layer uses ﾌﾞﾗｼの大きさ S(1), with 色荒れ × 4 masked to 16 bits. The two later
            // layers use size 4. The first of them packs しきい値 × 2 (30 gives 60) with 0xffff, and
            // the second passes −1.
            e.PaintBrushStrokes(0x4000000c, S(1), (S(3) * 4) & 0xffff, 1000, 8, 0, 0);
            e.MinimumFilter(1, 100);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x20004001, 100, 0xffffff);
            e.PaintBrushStrokes(0x4000000c, 4, (S(3) * 4) & 0xffff, 2000, 4, 0, PackHalves(S(2) * 2, 0xffff));
            e.PaintBrushStrokes(0x4000000c, 4, (S(3) * 4) & 0xffff, 2000, 4, 0, -1);
            e.MinimumFilter(1, 100);
            e.ComposeLine(35, -50, 1);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 1);
            e.ComposeLine(35, 1600, 0);
            e.ComposeLine(0x8000011, 100, 0);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(149, 100, 0);
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            break;
        case 87:  // 放射状ﾗｲﾝｱｰﾄ●: the ellipse, then the radial layout of the line strokes
            // It opens the same way as ﾗｲﾝｽﾄﾛｰｸ: seed 乱数値 × 113, a reload, then the line from
            // HueCode(−1, 100, 100).
            SeedBase(e) = S(7) * 113;
            e.LoadLine();
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x20004001, 100, HueCode(-1, 100, 100));
            // The two stroke passes share every slider and differ only in the low flag bits, 2
            // then 1; 色荒れ is scaled by 4.
            e.LineStrokeStage(0x40000002, S(1), S(2), S(3), 0x800080, S(4), S(5) * 4);
            e.LineStrokeStage(0x40000001, S(1), S(2), S(3), 0x800080, S(4), S(5) * 4);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            e.ComposeLine(35, -100, 0);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            // 彩度 S(6), from −100 to 100, is the compose amount.
            e.ComposeLine(147, S(6), 0);
            break;
        case 88:  // Vanderbrugﾗｲﾝｱｰﾄ
            NeedAuxImage1(e) = 1;
            RecipeStandardBlurredCompose();
            e.ComposeLine(180, 100, 0);
            // All four window words are written before AttachWindowTransform queues them.
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 10;
            e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
            e.pendingWindowTransform[WindowWord::WindowWord8] = -100;
            e.AttachWindowTransform();
            // The three passes are identical except for the last compose. Edge strength is 輪郭の強さ ×
            // 半径 × 3: the defaults give 50 × 7 × 3 = 1050, and the maximum is 100 × 7 × 3 = 2100.
            for (int32_t pass = 0; pass < 3; ++pass) {
                e.BoxSoftenSharpen(S(1), -100, kAllChannels, 0);
                e.EdgeOperator(15, 1, S(2) * S(1) * 3);
                e.ComposeLine(pass < 2 ? 156 : 0x10000011, 100, 0);
            }
            break;
        case 89: {  // ｻｰｸﾙ3D
            // Maps dot-shape entries 0 to 2 to tips 119 to 121.
            constexpr int32_t T[] = {119, 120, 121};
            RecipeEdgeGlowMask();
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Sizes are PackHalves(最大値, 最小値), 64 and 16 by default; 色荒れ is scaled by 4 and masked
            // to 16 bits.
            e.PaintBrushStrokes(T[K1] | 0x50000200, PackHalves(S(2), S(1)), (S(3) * 4) & 0xffff, 1000, 1, 0, 0);
            break;
        }
        case 90: {  // ｶｯﾀｰ3D: no background, white, black or grey
            // T and B are indexed by the shape combo K1 and the background combo K2, which have
            // four entries each; the defaults 3 and 3 pick 0x200007a and 0x6000.
            constexpr int32_t T[] = {119, 120, 121, 0x200007a};
            constexpr int32_t B[] = {0, 0x4000, 0x5000, 0x6000};
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // 発生頻度 S(2) goes where most stroke calls pass 1000, and 拡散範囲 S(3) is packed with 1.
            e.PaintBrushStrokes(B[K2] | T[K1] | 0x60000000, S(1), 0, S(2), PackHalves(S(3), 1), 0, 0);
            break;
        }
        case 91:  // 貼紙3D
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.VarianceFilter(2);
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            // The range word is written before the key-and-apply pair that follows.
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // 輪郭検出 C1 switches the colour-key mode from 0 to 15, as in HVﾀｲﾙ and 触手.
            e.ColourKeyStage(C1 != 0 ? 15 : 0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4410006a, S(1), (S(2) * 4) & 0xffff, 1000, 1, 0, 0);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            break;
        case 92:  // 矩形ﾌﾞﾛｯｸｴﾝﾎﾞｽ
            // The second size is a quarter of 大きさ S(1), so 15 gives 3.
            e.ScatterShapes(0x482000c, 0xff0080, S(1), S(1) >> 2, -1, 100, 0, 99999999);
            RecipeReliefMaterial(7, 2, 400, 18, 0, 0, 0);
            break;
        case 93:  // 菱形ﾌﾞﾛｯｸｴﾝﾎﾞｽ: 45-degree cells, checker-shaded
            NeedAuxImage1(e) = 1;
            // One screen per channel 0 to 2 at a fixed 45 degrees and 大きさ S(1), where ｶﾗｰﾊｰﾌﾄｰﾝ
            // gives each channel its own angle.
            e.HalftoneScreen(S(1), 45, 0, 0, 1);
            e.HalftoneScreen(S(1), 45, 1, 0, 1);
            e.HalftoneScreen(S(1), 45, 2, 0, 1);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            // The channel-mode word is written before AttachWindowTransform; 石畳 repeats this step
            // before its own relief.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            // 滑らかさ is doubled (1 to 4 gives 2 to 8) and 輪郭の強さ is doubled (50 gives 100); 角度 S(4)
            // passes unchanged.
            e.TentBlur(S(2) * 2, 3, 0);
            e.DirectionalRelief(0, 1, S(3) * 2, S(4), 1275);
            e.ComposeLine(0x10000013, 100, 0);
            break;
        case 94:  // Tileﾌｨﾙ
            // The offset word is written before the key-and-apply pair.
            e.pendingAdjust[AdjustWord::RgbOffset] = 255;
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40100163, S(1), 0, 1000, 1, 0, 0);
            e.LoadLine();
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.ComposeLine(180, 100, 0);
            // 色荒れ S(2) reaches RegionGrowFill unscaled, where Radiationﾌｨﾙ scales it by 4.
            e.RegionGrowFill(0, S(2));
            e.MinimumFilter(0, 100);
            RecipeReliefMaterial(7, 2, 50, 18, 0, 0, 0);
            break;
        case 95:  // Glassﾌｨﾙ: three stroke layers at 1, 0.75 and 0.5 of the size
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4400006d, S(1), (S(3) * 4) & 0xffff, 1000, 1, 0, 0);
            // Later layers use 0.75 and 0.5 of the size, converted by TruncToInt32: 64 gives 48
            // and 32. Their last arguments are 0x640008 and 0x640001, against the first layer's 0.
            e.PaintBrushStrokes(0x4400006d, TruncToInt32(S(1) * 0.75), (S(3) * 4) & 0xffff, 2000, 1, 0, 0x640008);
            e.PaintBrushStrokes(0x4400006d, TruncToInt32(S(1) * 0.5), (S(3) * 4) & 0xffff, 2000, 1, 0, 0x640001);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            // ｼｬｰﾌﾟﾈｽ is scaled by 10, so 100 gives 1000.
            e.BoxSoftenSharpen(1, S(2) * 10, kAllChannels, 0);
            e.ComposeLine(0x100000f, 100, 0);
            e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
            e.ComposeLine(17, 100, 0);
            break;
        case 96:  // Pyramidﾌｨﾙ
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // 色荒れ is scaled by 4 and masked to 16 bits, and the wide soften recipe follows at
            // width 64.
            e.PaintBrushStrokes(0x4010017f, S(1), (S(2) * 4) & 0xffff, 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            break;
        case 97:  // Sequinﾌｨﾙ
            RecipeEdgeGlowMask();
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            // Both words are written before the key-and-apply pair.
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.pendingAdjust[AdjustWord::SaturationLate] = -75;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The colour-noise word keeps 0xff9c in the high half and 色荒れ × 4 in the low 16 bits.
            // Sizes are PackHalves(最大値, 最小値), as in ｻｰｸﾙ3D.
            e.PaintBrushStrokes(0x50005161, PackHalves(S(2), S(1)), Bits(0xff9c0000) | ((S(3) * 4) & 0xffff), 1000, 1,
                                0, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 98:  // Bokehﾌｨﾙ
            RecipeEdgeGlowMask();
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // PackHalves(25, 1000) stands where most stroke calls pass a bare 1000.
            e.PaintBrushStrokes(0x50005062, PackHalves(S(2), S(1)), (S(3) * 4) & 0xffff, PackHalves(25, 1000), 1, 0,
                                0);
            // Two soften-and-compose rounds follow, at widths 4 and 8.
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            break;
        case 99: {  // Shapeﾌｨﾙ: "｜" stamps one layer, the others a second at a quarter size
            // Tips 131, 2 and 47 correspond to ●, ■ and ｜, so K1 must be 0 to 2.
            constexpr int32_t T[] = {131, 2, 47};
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(15, 8, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(StrokeDirectionBits[K2] | T[K1] | 0x40100100, S(1), 256, 1000, 1, 0, 0);
            // The second layer is a quarter size (64 gives 16) and drops flag bit 0x100000. It is
            // skipped for ｜.
            if (K1 != 2) {
                e.PaintBrushStrokes(StrokeDirectionBits[K2] | T[K1] | 0x40000100, S(1) >> 2, 256, 2000, 1, 0, 0x640001);
            }
            e.SetEdgeAndStyle(25, 1, 100, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // 反転 C1 wraps this tail with ComposeLine 156, as in Polyﾗｲﾝｱｰﾄ.
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            e.ComposeLine(36, -50, 0);
            // 色荒れ is unscaled here.
            e.RegionGrowFill(0, S(2));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(36, 100, 0);
            e.MaximumFilter(0, 100);
            RecipeStandardBlurredCompose();
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            break;
        }
        case 100: {  // Radiationﾌｨﾙ●: strokes along the radial flow field
            constexpr int32_t T[] = {1, 2, 3};
            // The flow field is queued before the key, and the key is applied with
            // ApplyColourAdjust(1) here instead of 0.
            RecipeFlowField(7, 100);
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(T[K1] | 0x44100000, S(1), 64, 1000, 1, 0, 0);
            e.SetEdgeAndStyle(25, 1, 100, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.ComposeLine(36, -50, 0);
            // 色荒れ is scaled by 4 here, where Tileﾌｨﾙ and Shapeﾌｨﾙ pass it unscaled.
            e.RegionGrowFill(0, S(2) * 4);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(36, 100, 0);
            e.MaximumFilter(0, 100);
            RecipeStandardBlurredCompose();
            e.EdgeOperator(0, 1, 100);
            e.ComposeLine(19, 100, 0);
            break;
        }
        default:
            break;
    }
}

// Queues filters 101 to 121 the same way as RunCells, with category-wide cases; only 石畳 consults
// F.
void RunBlocks(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    const int32_t F = FullSizeRun(e);
    switch (index) {
        case 101:  // HVﾀｲﾙ
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            // 輪郭検出 C1 selects key mode 15, and mode 0 when off.
            e.ColourKeyStage(C1 != 0 ? 15 : 0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4500270, S(1), (S(2) * 4) & 0xffff, 1000, 1, 0, 0);
            // A palette fill with fixed arguments is composed in at amount 10 after the strokes.
            e.RandomPaletteFill(0, 2, 100, 0, 360, 0, 0, 0, 100, 1);
            e.ComposeLine(18, 10, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            break;
        case 102:  // HVﾊﾟｲﾌﾟ
            // The tile cell is S(1) by S(1), and 色荒れ is scaled by 4.
            e.PaintTileCell(0x4000021, S(1), S(1), 100, 0, 0, S(2) * 4);
            e.MaximumFilter(4, 100);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 103:  // ｸﾞﾗｽｽﾃｨｯｸ
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = -100;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x20004001, 100, HueCode(-1, 100, 100));
            // The fifth argument is S(1) / 3, so 48 gives 16, where most stroke calls pass 1.
            e.PaintBrushStrokes(0x4460002e, S(1), (S(2) * 4) & 0xffff, 1000, S(1) / 3, 0, 0);
            // Two relief materials are stacked, the second being the shared 27-based finish.
            RecipeReliefMaterial(7, 2, 100, 167, 0, 0, 0);
            RecipeReliefMaterial(27, 2, 100, 1, 0, 0, 0);
            break;
        case 104: {  // 等間隔ﾌﾞﾗｼ3D: passes at 50, 75 and 100 percent of the size
            constexpr int32_t T[] = {1, 2, 3};
            e.BoxSoftenSharpen(3, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x20004001, 100, HueCode(-1, 100, 0));
            // The default 48 gives sizes 24, 36 and 48 with fifth arguments 18, 27 and 36. The
            // compose between passes runs only after the first two. 濃度 80 gives 20 in the density
            // word.
            for (const int32_t percent : {50, 75, 100}) {
                const int32_t z = percent * S(1) / 100;
                e.PaintBrushStrokes(T[K1] | 0x44000100, z, (S(3) * 4) & 0xffff, PackHalves(100 - S(2), 2000),
                                    z * 75 / 100, 0, 1);
                if (percent < 100) e.ComposeLine(45, 0, 170);
            }
            break;
        }
        case 105:  // 石畳: thinner borders and no opening on the preview
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            e.SetColourStyle(2, 0, 0, 0, 0);
            // The range word is written twice, with different values, once before each
            // ApplyColourAdjust.
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xe00020;
            e.ApplyColourAdjust(0);
            e.BuildVoronoiMap(0, PackHalves(S(1), S(1)));
            // Borders are 3 wide on a full-size run and 1 otherwise.
            e.PaintVoronoiCells(0, F != 0 ? 3 : 1, HueCode(-1, 100, 0), S(3) * 4);
            e.SetEdgeAndStyle(20, 2, 50, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xff0080;
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x200000b4, 100, 0);
            if (F != 0) {
                e.MinimumFilter(3, 100);
                e.MaximumFilter(3, 100);
            }
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(0x4000001, 0, 0);
            e.ComposeLine(0x1000000f, 100, 0);
            e.RandomPaletteFill(0, 2, 100, 0, 360, 0, 100, 0, 100, 1);
            // ﾃｸｽﾁｬ is halved, so 10 gives 5.
            e.ComposeLine(19, S(2) >> 1, 0);
            e.ComposeLine(180, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(2, 3, 0);
            e.DirectionalRelief(0, 1, 100, 315, 1275);
            e.ComposeLine(0x10000012, 100, 0);
            e.ComposeLine(0x800001e, 100, 0);
            e.RankFilter(1, 50);
            break;
        case 106: {  // ﾒﾀﾘｯｸﾌﾞﾛｯｸ: the colour noise goes in unscaled
            // Dot-shape entries 0, 1 and 2 map to 114, 113 and 115.
            constexpr int32_t T[] = {114, 113, 115};
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.pendingAdjust[AdjustWord::SaturationLate] = -75;
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(1);
            // 色荒れ goes in without the ×4 scaling, behind the fixed high half 0xffb5.
            e.PaintBrushStrokes(T[K1] | 0x40140000, S(1), Bits(0xffb50000) | (S(3) & 0xffff), 1000, 1, 0, 0);
            // 不透明度 S(2) is the fourth argument of the wide soften, as in 蝋ﾌﾞﾛｯｸ, ｸﾘｽﾀﾙﾌﾞﾛｯｸ, ｲｸﾗ,
            // Beans and 麻布.
            RecipeWideSoftenOrBoost(32, 100, 12, S(2), 0);
            RecipeDensityBands(7);
            e.TentBlur(3, 0, 0);
            // The shape combo K1 is used again here, ORed with 0x100000.
            e.ShapedExtremumFilter(K1 | 0x100000, 7, 100);
            e.RankFilter(2, 50);
            e.EdgeOperator(5, 1, 1600);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(15, 33, 0);
            RecipeReliefMaterial(29, 4, 100, 1, 0, 0, 0);
            e.ComposeLine(48, 64, 192);
            e.ComposeLine(147, 50, 0);
            break;
        }
        case 107:  // 蝋ﾌﾞﾛｯｸ
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.ColourKeyStage(15, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40145064, S(1), (S(3) * 4) & 0xffff, 1000, 1, 0, 0);
            // 不透明度 S(2) is passed to the soften recipe.
            RecipeWideSoftenOrBoost(8, 400, 12, S(2), 0);
            RecipeDensityBands(3);
            e.WideBoxFilter(64, 400, 0, 0, 0);
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(11, 100, 0);
            e.RankFilter(1, 50);
            RecipeReliefMaterial(7, 4, 100, 8, 0, 0, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(0x4000005, 100, 0);
            break;
        case 108:  // ｸﾘｽﾀﾙﾌﾞﾛｯｸ: the colour noise goes in unscaled
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // 色荒れ goes in unscaled.
            e.PaintBrushStrokes(0x40040064, S(1), S(3) & 0xffff, 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(8, 200, 12, S(2), 0);
            RecipeDensityBands(3);
            e.RankFilter(1, 50);
            e.SetEdgeAndStyle(5, 2, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            RecipeStandardBlurredCompose();
            e.ComposeLine(179, 100, 0);
            RecipeReliefMaterial(28, 2, 25, 1, 0, 0, 0);
            e.ComposeLine(0x2000001, 75, 0);
            e.ComposeLine(36, 200, 0);
            break;
        case 109:  // 水銀
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40005080, S(1), 0, 1000, 1, 0, 0);
            // 大きさ / 8 is both the blur radius and the edge width, so 48 gives 6 and 32 gives 4.
            e.TentBlur(S(1) >> 3, 0, 0);
            e.SetEdgeAndStyle(0x40000e, S(1) >> 3, 300, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            RecipeReliefMaterial(30, 4, 100, 18, 100, 0, 0);
            e.ComposeLine(47, 32, 224);
            e.ComposeLine(147, 25, 0);
            break;
        case 110:  // 液滴
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            e.ColourKeyStage(2063, 4, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44004028, S(1), 0, 1000, 1, 0, 0);
            RecipeReliefMaterial(29, 4, 50, 1, 0, 0, 0);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaInputRange] = 0xe00000;
            e.ApplyColourAdjust(0);
            break;
        case 111: {  // ｸﾞﾐ: the second smoothing at S1 / 2 + 1
            // 半径 7 gives h = 4, and 4 gives 3.
            const int32_t h = S(1) / 2 + 1;
            NeedAuxImage1(e) = 1;
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(S(1), S(2) * 4, 0, 0);
            e.ComposeLine(147, -33, 0);
            e.ComposeLine(45, 32, 224);
            e.ComposeLine(180, 100, 0);
            // The three speckle words are written before the ApplyColourAdjust that follows.
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 25;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            e.TentBlur(S(1), 0, 0);
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            // Channel mode 4 is attached before the edge operator.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(6, 1, 800);
            // しきい値 S(3), from 200 to 255, is the compose amount.
            e.ComposeLine(153, S(3), 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            // 色荒れ is scaled by 4 for the region fill.
            e.RegionGrowFill(0x10000000, S(4) * 4);
            e.BoxSoftenSharpen(h, -100, kAllChannels, 0);
            e.ShapedExtremumFilter(0x100000, h, 100);
            e.SetEdgeAndStyle(0x20000f, 1, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            RecipeReliefMaterial(7, 4, 200, 8, 0, 0, 0);
            e.ComposeLine(147, 100, 0);
            break;
        }
        case 112:  // ｲｸﾗ
            NeedAuxImage1(e) = 1;
            e.LoadLine();
            e.ComposeLine(45, 64, 192);
            e.ComposeLine(180, 100, 0);
            // Uses the same two sizes as 矩形ﾌﾞﾛｯｸｴﾝﾎﾞｽ, 15 and 3; the relief depth below is also
            // S(1) >> 2.
            e.ScatterShapes(Bits(0x848a0000), 0xff0080, S(1), S(1) >> 2, -1, 100, 0, 99999999);
            // ｼｬｰﾌﾟﾈｽ S(3) is the second argument and 不透明度 S(2) the fourth.
            RecipeWideSoftenOrBoost(64, S(3), 12, S(2), 0);
            RecipeReliefMaterial(24, S(1) >> 2, 100, 1, 0, 0, 0);
            e.ComposeLine(36, 100, 0);
            break;
        case 113:  // Beans
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xc00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44005060, S(1), 0, 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, S(2), 0);
            // 彩度 S(3) is the compose amount.
            e.ComposeLine(147, S(3), 0);
            RecipeReliefMaterial(7, 4, 100, 18, 0, 0, 0);
            break;
        case 114:  // Blobs
            RecipeStandardBlurredCompose();
            e.ComposeLine(182, 100, 0);
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0x9f0000;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x2400002e, 96, 255);
            e.BoxSoftenSharpen(2, 400, kAllChannels, 0);
            // The fifth argument is (S(1) − 1) >> 1, so 48 gives 23 and 32 gives 15.
            e.PaintBrushStrokes(0x4200002a, S(1), 0, 1000, (S(1) - 1) >> 1, 0, 1);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xff3cff9c), 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ComposeLine(147, S(2), 0);
            RecipeReliefMaterial(7, 4, 100, 8, 0, 0, 0);
            e.ComposeLine(35, -50, 0);
            break;
        case 115:  // SlimyBlobs: the relief shallower as the frequency grows
            SeedBase(e) = S(3) * 113;
            // 周波数 is read through SliderValue and SliderScaled(…, 200).
            e.CellularField(0, 6, 1, SliderScaled(p.SliderValue(1), 200));
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(0x6000002d, 32, 224);
            e.ComposeLine(0x24000012, S(2), 0);
            // The depth is 10 / SliderValue(1) × 8, converted by TruncToInt32, so it shrinks as
            // the slider rises.
            RecipeReliefMaterial(24, TruncToInt32(10 / p.SliderValue(1) * 8), 100, 1, 0, 0, 0);
            break;
        case 116:  // 電子回路
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(10) * 113;
            // The two passes and compose 12 repeat ﾗｲﾝｸﾞﾗﾃﾞｰｼｮﾝ's both-directions branch, here
            // with 分割数 S(3).
            e.PiecewiseLinearLine(S(3));
            e.PiecewiseLinearLine(S(3));
            e.ComposeLine(12, 100, 0);
            // The shrink and enlarge pair both use 間隔 S(4), as 網点 does with 太さ.
            e.PixelateShrink(S(4));
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(S(4), -1);
            e.SetEdgeAndStyle(26, 1, 50, 38, 0, 0, 0, 0);
            // The word is written before ApplyColourAdjust(1) applies it with the edge style.
            e.pendingAdjust[AdjustWord::LumaXor] = 255;
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            // K2 is the metric combo and K3 the combine combo, with ｵｸﾀｰﾌﾞ S(1) and 周波数 read
            // through SliderScaled.
            e.CellularField(K2, K3, S(1), SliderScaled(p.SliderValue(2), 100));
            e.ComposeLine(49, 100, 0x1862832);
            e.ComposeLine(158, 8, 0);
            e.EdgeTrace(128, 0, 0);
            e.ComposeLine(153, 254, 0);
            e.ComposeLine(156, 100, 0);
            // 背景描写 C1 chooses which compose runs.
            e.ComposeLine(C1 != 0 ? 0x1000000c : 0x30000001, 100, 0);
            e.DrawLineEndPads(1, 128);
            e.LoadLine();
            e.ComposeLine(45, 64, 192);
            // The tint is HueCode(色相, 彩度, 明度), and 色相 can be −1 as in the other hue sliders.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(6), S(7), S(8));
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            // 光の拡散 S(5) is the amount of three composes.
            e.ComposeLine(17, S(5), 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(12, S(5), 0);
            e.ComposeLine(36, S(5), 0);
            // The blend uses mode K1 at 不透明度 S(9).
            FilterBlendWithOriginal(K1, S(9), Bits(0x40000000));
            break;
        case 117:  // 刺繍
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.EdgeStage(0x6000, 1, 100);
            // All three words are written before the key-and-apply pair.
            e.pendingAdjust[AdjustWord::SaturationEarly] = 20;
            e.pendingAdjust[AdjustWord::LumaLighten] = -20;
            e.pendingAdjust[AdjustWord::LumaMaximum] = 224;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4400005f, S(1), 0, 1000, 1, 0, 0);
            e.WideBoxFilter(64, 100, 0, 0, 0);
            e.ComposeLine(2, 100, 0);
            break;
        case 118:  // 毛糸
            RecipeStandardBlurredCompose();
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Uses the same colour-noise word Bits(0xff9c0010) as 麻布.
            e.PaintBrushStrokes(0x4200501e, S(1), Bits(0xff9c0010), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            break;
        case 119:  // 麻布
            RecipeStandardBlurredCompose();
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(45, 32, 224);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4640501e, S(1), Bits(0xff9c0010), 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(2, 400, 12, S(2), 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            break;
        case 120:  // 触手
            // ColumnsFirst is set before any stage, as in ﾗｲﾝｸﾞﾗﾃﾞｰｼｮﾝ's vertical-only branch.
            ColumnsFirst(e) = 1;
            RecipeStandardBlurredCompose();
            e.ColourKeyStage(C1 != 0 ? 15 : 0, 4, 100, 0);
            e.ApplyColourAdjust(1);
            // Density is 0 and the fifth argument is S(1) / 8, so 40 gives 5.
            e.PaintBrushStrokes(0x4220511f, S(1), Bits(0xff9c0010), 0, S(1) / 8, 0, 0);
            break;
        case 121:  // 毛皮
            // 滑らかさ S(3), 0 to 32, is the box width, and it is 0 at its minimum.
            e.WideBoxFilter(S(3), -100, 0, 0, 0);
            // Passes ﾌﾞﾗｼの大きさ S(1) and 角度 S(2), which runs 0 to 90.
            e.FurStrokeStage(S(1), S(2));
            // ｼｬｰﾌﾟﾈｽ is doubled, giving 0 to 200.
            e.ScatterPixels(0, S(4) * 2, 0, 64);
            break;
        default:
            break;
    }
}

}  // namespace

// The start indices 78 and 101 match the numbering of the row comments and of the switch cases in
// RunCells and RunBlocks.
constinit const CatalogueRange kPatternCellsRange{78, kCellRows, RunCells};
constinit const CatalogueRange kPatternBlocksRange{101, kBlockRows, RunBlocks};
