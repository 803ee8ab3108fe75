// Pattern filters 122 to 149: region fills, flow-line styles, picture
// frames, line patterns, a grid warp and ASCII art.

#include <algorithm>

#include "engine/engine_aliases.h"
#include "filters/catalogue/pattern_catalogue.h"
#include "filters/catalogue/pattern_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Defines the control rows and the recipes for pattern filters 122 to 149, and registers them as
// two catalogue ranges. Each row lists one filter's sliders, checks and combos in the order its
// recipe reads them. The recipe reads S(k) as the k-th slider counted from one, C1 and C2 as the
// checks, and K1 to K3 as the combos. RunFills and RunLinePatterns take the absolute filter index
// and fetch the shared recipe engine. Each case then issues a fixed sequence of engine stages, so
// the order of calls within a case is the recipe itself. kFillRows holds twenty rows, for filters
// 122 to 141, in index order.
constexpr CatalogueRow kFillRows[] = {
    /* 122 塗潰(線形) */ {{
        Slider("分割数", 4, 64, 8, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 0, 10),
        Combo("水平線;垂直線;斜線／;斜線＼;円●;四角●;菱形●", 0),
    }},
    /* 123 塗潰(多角形) */ {{
        Slider("分割数", 4, 32, 8, 4),
        Slider("太さ", 0, 4, 1, 1),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Check("ﾉｲｽﾞを付加", 0),
        Combo(SolidShapeList, 0),
    }},
    /* 124 塗潰(ｽﾃﾝﾄﾞｸﾞﾗｽ) */ {{
        Slider("分割数", 4, 32, 12, 4),
        Slider("太さ", 2, 4, 2, 1),
        Slider("色荒れ", 0, 64, 4, 4),
        Slider("反射率", 0, 100, 100, 10),
        Slider("彩度", 0, 100, 50, 10),
        Slider("四隅の暗さ", 0, 100, 50, 10),
        Check("等間隔", 1),
    }},
    /* 125 塗潰(管) */ {{Slider("大きさ", 16, 32, 24, 4), Slider("色荒れ", 0, 64, 0, 4), Slider("乱数値", 0, 100, 50, 10)}},
    /* 126 塗潰(Perlinﾉｲｽﾞ) */ {{
        Slider("倍率", 10, 100, 30, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 0, 10),
        Check("ｸﾞﾗﾃﾞｰｼｮﾝ", 1),
    }},
    /* 127 塗潰(ｽﾄｰﾝﾉｲｽﾞ) */ {{
        Slider("大きさ", 30, 100, 30, 10),
        Slider("角度", 0, 360, 315, 15),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
    }},
    /* 128 塗潰(岩石) */ {{
        Slider("周波数", 100, 1000, 400, 100, kSliderHundredths | 0x100),
        Slider("ﾉｲｽﾞの強さ", 0, 100, 50, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 80, 10),
        Combo(WorleyMetricList, 0),
    }},
    /* 129 塗潰(石垣) */ {{
        Slider("周波数", 100, 1000, 800, 100, kSliderHundredths | 0x100),
        Slider("彩度", -100, 100, 100, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(WorleyMetricList, 0),
    }},
    /* 130 塗潰(AdaptiveTile) */ {{
        Slider("大きさ", 16, 32, 16, 4),
        Slider("しきい値", 192, 248, 240, 8),
        Slider("色荒れ", 0, 64, 0, 4),
        Combo("AdaptiveBoth;AdaptiveRectangle;AdaptiveTriangle;BinaryTree;QuadTree", 0),
    }},
    /* 131 塗潰(Cells) */ {{
        Slider("大きさ", 10, 200, 50, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 0, 10),
        Combo(ShapeList, 0),
    }},
    /* 132 塗潰(ﾎﾟﾘｺﾞﾝ) */ {{
        Slider("分割数", 4, 32, 8, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
    }},
    /* 133 塗潰(ｽﾊﾟｲﾀﾞｰﾈｯﾄ) */ {{
        Slider("ﾗｲﾝ数", 10, 50, 30, 10),
        Slider("歪みの強さ", 10, 100, 50, 10),
        Slider("太さ", 0, 4, 2, 1),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
        Combo("直線;曲線;矩形", 0),
    }},
    /* 134 塗潰(塗り絵) */ {{Slider("大きさ", 40, 64, 40, 4), Slider("色荒れ", 0, 64, 8, 4), Check("反転", 1), Check("輪郭検出", 0)}},
    /* 135 FDoG(WavyLine) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4),
        Slider("不透明度", 0, 100, 20, 10),
        Slider("色荒れ", 0, 64, 16, 4),
    }},
    /* 136 FDoG(ﾌｧｲﾊﾞｰ) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色荒れ", 0, 64, 32, 4),
    }},
    /* 137 FDoG(ﾇｰﾄﾞﾙ) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色荒れ", 0, 64, 0, 4),
    }},
    /* 138 額縁● */ {{
        Slider("枠の太さ", 0, 100, 20, 10),
        Slider("色相", -1, 360, 45, 15),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 30, 10),
    }},
    /* 139 ｼﾝﾌﾟﾙﾌﾚｰﾑ */ {{
        Slider("大きさ", 0, 30, 10, 5),
        Slider("影の高さ", 0, 50, 50, 5),
        Slider("色相", -1, 360, 300, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
    }},
    /* 140 ﾊｰﾌﾄｰﾝﾌﾚｰﾑ */ {{
        Slider("範囲", 0, 200, 200, 10),
        Slider("太さ", 8, 16, 12, 1),
        Slider("角度", 0, 90, 60, 15),
        Slider("色相", -1, 360, 300, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
    }},
    /* 141 ﾌﾞﾗｼﾌﾚｰﾑ */ {{
        Slider("範囲", 10, 50, 30, 1),
        Slider("滑らかさ", 0, 64, 8, 8),
        Slider("色相", 0, 360, 300, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("乱数値", 0, 10000, 1, 100),
        Combo("ﾃﾞﾌｫﾙﾄ;最頻値;分散値;中央値", 0),
        Combo(StrokeTipList, 0),
        Combo(StrokeDirectionList, 9),
    }},
};

// Rows for filters 142 to 149, in index order. Inserting or removing a row shifts every later
// filter number away from the case labels in RunLinePatterns.
constexpr CatalogueRow kLinePatternRows[] = {
    /* 142 ﾜｲﾔｰﾌﾚｰﾑ */ {{
        Slider("間隔", 4, 8, 6, 1),
        Slider("歪みの強さ", 1, 8, 4, 1),
        Slider("滑らかさ", 0, 16, 8, 1),
        Combo(BlendModeList, 0),
    }},
    /* 143 地震計 */ {{
        Slider("間隔", 4, 8, 6, 1),
        Slider("歪みの強さ", 1, 8, 4, 1),
        Slider("滑らかさ", 0, 16, 0, 1),
        Combo(BlendModeList, 0),
    }},
    /* 144 ｸﾞﾘｯﾄﾞﾜｰﾌﾟ */ {{
        Slider("大きさ", 8, 24, 16, 1),
        Slider("歪みの強さ", 0, 100, 50, 10),
        Check("着色", 0),
        Combo(BlendModeList, 0),
    }},
    /* 145 ｵﾌﾟﾃｨｶﾙﾌﾞﾛｯｸ */ {{
        Slider("水平方向", 8, 64, 20, 4, 0x101),
        Slider("垂直方向", 8, 64, 20, 4, 0x101),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
        Check("水平垂直比率固定", 1, 1),
        Check("位置をずらす", 0),
        Combo(BlendModeList, 0),
        Combo("●;■;◆;━;┃", 1),
    }},
    /* 146 ｵﾌﾟﾃｨｶﾙﾗｲﾝ */ {{Slider("間隔", 8, 32, 16, 4), Check("水平方向", 0), Combo(BlendModeList, 0)}},
    /* 147 ｻｰｷｯﾄ */ {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 8, 1), Slider("不透明度", 0, 100, 30, 10), Combo(BlendModeList, 0)}},
    /* 148 ｸﾛｽﾊｯﾁ */ {{Slider("太さ", 1, 4, 4, 1), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    /* 149 ｱｽｷｰｱｰﾄ */ {{
        Slider("ﾎﾟｲﾝﾄｻｲｽﾞ", 8, 16, 8, 1),
        Slider("垂直ﾏｰｼﾞﾝ", 0, 4, 0, 1),
        Slider("線の太さ", -2, 2, 0, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("明るさ", -100, 100, 0, 10),
        Check("等間隔ﾌｫﾝﾄ", 0),
        Check("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃｷｽﾄをｺﾋﾟｰ", 0),
    }},
};

// The relief of the stone noise, laid over the current line.
void StoneRelief(CFilterEngine& e, int32_t angle) {
    // Only case 127 in this file uses this helper. Noise case 29 repeats the same stages inline,
    // so a change here does not reach that filter. The three speckle words must be written before
    // the ApplyColourAdjust(0) that follows them.
    e.ComposeLine(182, 100, 0);
    e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
    e.pendingAdjust[AdjustWord::SpeckleStrength] = 100;
    e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
    e.ApplyColourAdjust(0);
    e.ComposeLine(0x4000012, 50, 0);
    e.ComposeLine(179, 100, 0);
    // The channel-mode word is set before AttachWindowTransform, which precedes the blur and
    // relief that follow.
    e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
    e.AttachWindowTransform();
    e.TentBlur(8, 3, 0);
    // The angle arrives unchanged from the caller's angle slider. Every other relief argument here
    // is fixed.
    e.DirectionalRelief(0, 1, 100, angle, 1275);
    e.ComposeLine(0x2000013, 100, 0);
}

// The last steps of the three FDoG styles: flow lines over the strokes.
void FdogLines(CFilterEngine& e, int32_t mix) {
    // Closes cases 135 to 137. The mix goes to the last ComposeLine as its second argument. Case
    // 135 passes a fixed packed word; cases 136 and 137 pass one whose low 16 bits carry their
    // scaled sharpness slider.
    e.ComposeLine(180, 100, 0);
    e.FdogFilter(3, 10);
    e.WideBoxFilter(2, -100, 9, 100, 0);
    e.ComposeLine(74, mix, 0);
}

// An index outside 122 to 141 reaches the default case and does nothing. Check and combo values
// are read once, before the switch. F is also read up front, and it gates the steps in cases 129
// and 141 that differ between full-size and other runs.
void RunFills(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    const int32_t F = FullSizeRun(e);
    switch (index) {
        case 122:  // 塗潰(線形)
            // Most fills seed the engine as a slider times 113, so a seed slider of 50 gives 5650.
            // Colour noise S(2) is multiplied by four, so 64 becomes 256.
            SeedBase(e) = S(3) * 113;
            e.LinearFillStage(K1, S(1), S(2) * 4);
            break;
        case 123:  // 塗潰(多角形): "太さ" 0 fills the other way and takes a median
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S(4) * 113;
            // S(1) sets the grid division and K1 picks the shape for the polygon lines.
            e.PolygonGridLines(S(1), K1);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(179, 100, 0);
            // Only a nonzero S(2) draws the border lines. The minimum filter radius is S(2) - 1,
            // so 1 gives radius 0 and 4 gives radius 3.
            if (S(2) != 0) {
                e.MinimumFilter(S(2) - 1, 100);
                e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
                e.ComposeLine(35, -400, 0);
                e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
                e.ComposeLine(180, 100, 0);
            }
            // The first check swaps this compose code. At the end of the case it also adds another
            // compose 156 pass.
            e.ComposeLine(C1 != 0 ? 0x6000009c : 0x60000001, 100, 0);
            // The fill flag and the closing step both follow S(2). With borders, the fill takes 0
            // and compose 0x1000000f follows. Without borders, it takes the other flag and a rank
            // filter at 50 runs instead.
            e.RegionGrowFill(S(2) != 0 ? 0 : 0x10000000, S(3) * 4);
            if (S(2) != 0) {
                e.ComposeLine(0x1000000f, 100, 0);
            } else {
                e.RankFilter(1, 50);
            }
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            // The second check lays texture pattern 13 over the finished fill through compose 164,
            // after every other step.
            if (C2 != 0) {
                e.TexturePattern(13, 0, 0, 0);
                e.ComposeLine(164, 100, 0);
            }
            break;
        case 124: {  // 塗潰(ｽﾃﾝﾄﾞｸﾞﾗｽ): regular seeds, or seeds from the edges
            NeedAuxImage1(e) = 1;
            int32_t v = 0;
            // With the even-spacing check on, v packs S(1) into both halves. Otherwise cell
            // borders are traced first and v is S(1) squared, so 12 gives 144.
            if (C1 != 0) {
                v = PackHalves(S(1), S(1));
            } else {
                RecipeCellBorders();
                e.ComposeLine(Bits(0x40000001), 0, 0);
                v = S(1) * S(1);
            }
            e.BuildVoronoiMap(0, v);
            // The thickness S(2) is shifted both ways around this paint. The paint uses S(2) - 1
            // and the following blur uses S(2) + 1, so the default 2 gives 1 and 3.
            e.PaintVoronoiCells(Bits(0x40000001), S(2) - 1, HueCode(-1, 100, 0), S(3) * 4);
            e.TentBlur(S(2) + 1, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ShapedExtremumFilter(0x100000, S(2), 100);
            e.SetEdgeAndStyle(15, 2, 200, 38, 0, 0, 0, 0);
            // These two adjust words are written before ApplyColourAdjust(1) consumes them. The
            // later ApplyColourAdjust(1) runs after a fresh SetEdgeAndStyle.
            e.pendingAdjust[AdjustWord::LumaXor] = 255;
            e.pendingAdjust[AdjustWord::RgbOutputRange] = 0xa00000;
            e.ApplyColourAdjust(1);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.SetEdgeAndStyle(5, 1, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, HueCode(-1, 100, 50), 0, 7600, 0);
            // The displacement grows with both the reflectance slider and the thickness: the
            // defaults 100 and 2 give 100 * 3 = 300.
            e.GradientDisplaceStage(S(4) * (S(2) + 1), Bits(0x80000000));
            e.ComposeLine(2, 100, 0);
            e.ComposeLine(0x22000008, 100, 0);
            // The saturation and corner-darkness sliders go straight in as the strengths of the
            // last two composes.
            e.ComposeLine(147, S(5), 0);
            e.ComposeLine(108, S(6), HueCode(-1, 100, 0));
            break;
        }
        case 125:  // 塗潰(管)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(3) * 113;
            // S(1) is passed as both tile dimensions, so the tiles stay square.
            e.PaintTileCell(0x100002f, S(1), S(1), 100, 0, 0, 0);
            e.RankFilter(4, 50);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.RegionGrowFill(0, S(2) * 4);
            e.ComposeLine(0x1000000f, 100, 0);
            break;
        case 126:  // 塗潰(Perlinﾉｲｽﾞ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(3) * 113;
            e.ImprovedPerlinNoise(S(1), 0);
            e.ComposeLine(180, 100, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 32;
            e.ApplyColourAdjust(0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(15, 100, 0);
            e.RegionGrowFill(0, S(2) * 4);
            // Only the gradation check adds this last compose. Without it, the result is whatever
            // the region-grow fill produced.
            if (C1 != 0) e.ComposeLine(0x10000003, 100, 0);
            break;
        case 127:  // 塗潰(ｽﾄｰﾝﾉｲｽﾞ): the stone-noise relief over the filled stones
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(4) * 113;
            // The stone noise takes its size from S(1). The random seed must already be set above.
            e.StoneNoise(0, 8, S(1), 0, 0);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The fill spreads colour noise S(3) * 4 across the regions. The maximum and minimum
            // passes that follow widen and then narrow the result before the relief.
            e.RegionGrowFill(0, S(3) * 4);
            e.MaximumFilter(2, 100);
            e.ComposeLine(0x30020001, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x4000001, 0, 0);
            e.MinimumFilter(4, 100);
            // The relief angle is S(2). After it, two composes run, the second at a fixed strength
            // of 50.
            StoneRelief(e, S(2));
            e.ComposeLine(0x10000013, 100, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 128:  // 塗潰(岩石)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(4) * 113;
            // Both CellularField calls read the raw slider value through SliderScaled instead of
            // SliderInt. They share the K1 metric and the frequency; only the third argument
            // differs, 1 here and 2 below.
            e.CellularField(K1, 2, 1, SliderScaled(p.SliderValue(1), 100));
            e.ComposeLine(47, 0, 64);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(180, 100, 0);
            e.CellularField(K1, 2, 2, SliderScaled(p.SliderValue(1), 100));
            e.ComposeLine(0x10000012, 100, 0);
            e.ComposeLine(0x10099, 16, 0);
            RecipeReliefMaterial(7, -8, 200, 18, 0, 0, 0);
            // The noise-strength slider S(2) feeds the eroded-edge recipe unchanged.
            RecipeErodedEdges(S(2));
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x6000002d, 64, 255);
            e.RegionGrowFill(0x10000000, S(3) * 4);
            e.ComposeLine(0x30000014, 100, 0);
            break;
        case 129:  // 塗潰(石垣): the borders widened only on Apply
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(4) * 113;
            // Unlike case 128, this case builds one cellular field, with 6 as its second argument.
            e.CellularField(K1, 6, 1, SliderScaled(p.SliderValue(1), 100));
            e.ComposeLine(0x10099, 32, 0);
            e.ComposeLine(0x40030, 32, 255);
            e.ComposeLine(0x6000002d, 32, 255);
            e.RegionGrowFill(0, S(3) * 4);
            e.ComposeLine(0x3000000f, 100, 0);
            e.ComposeLine(35, 200, 1);
            e.ComposeLine(45, 0, 192);
            // This is the only step in the case that depends on F. Every other step runs the same
            // in both modes.
            if (F != 0) e.MaximumFilter(2, 100);
            e.EdgeOperator(0, 2, 200);
            e.ComposeLine(18, 100, 0);
            // Takes a fixed argument here, where case 128 passes its slider.
            RecipeErodedEdges(0x640064);
            e.ComposeLine(36, -200, 0);
            e.EdgeOperator(0, 2, 200);
            e.ComposeLine(18, 100, 0);
            // The saturation row reaches down to -100, so this compose can receive a negative
            // strength.
            e.ComposeLine(147, S(2), 0);
            break;
        case 130:  // 塗潰(AdaptiveTile)
            // K1 picks one of five tilings. Indexes 0 to 2 differ only in the tile code. Index 3
            // uses a binary split and any higher value a quad tree; both pass S(1) * 2 and set a
            // background colour first.
            switch (K1) {
                case 0:
                    e.PaintTileCell(35, S(1), S(1), 100, 0, 0, 0);
                    break;
                case 1:
                    e.PaintTileCell(33, S(1), S(1), 100, 0, 0, 0);
                    break;
                case 2:
                    e.PaintTileCell(34, S(1), S(1), 100, 0, 0, 0);
                    break;
                case 3:
                    BackgroundFillColour(e) = Bits(0xff000000);
                    e.BinarySplitTiles(1, S(1) * 2, 0, 5, 64);
                    break;
                default:
                    BackgroundFillColour(e) = Bits(0xff000000);
                    e.QuadTreeTiles(1, S(1) * 2, 0, 3, 64);
                    break;
            }
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(3, 1, 100);
            // The threshold slider S(2), with default 240, is the strength of compose 153.
            e.ComposeLine(153, S(2), 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeStandardBlurredCompose();
            e.RegionGrowFill(0, S(3) * 4);
            RecipeReliefMaterial(1, 2, 200, 18, 0, 0, 0);
            break;
        case 131:  // 塗潰(Cells)
            SeedBase(e) = S(3) * 113;
            // S(1) is the shape size and S(1) >> 2 the next size argument, so 50 gives 12. Colour
            // noise is S(2) * 4.
            e.ScatterShapes(K1 | 0x6820000, 0xff0080, S(1), S(1) >> 2, -1, 100, S(2) * 4, 99999999);
            break;
        case 132:  // 塗潰(ﾎﾟﾘｺﾞﾝ): the seed is the bare value
            SeedBase(e) = S(4);
            // The seed above is S(4) itself, not times 113, so values 0 to 100 give only 101
            // seeds.
            e.JitteredPolygonMask(S(1), 1, -1, 1);
            e.RegionGrowFill(0x10000000, S(3) * 4);
            e.RankFilter(2, 50);
            // The opacity slider S(2) is the strength of this last compose.
            e.ComposeLine(0x40000089, S(2), 0);
            break;
        case 133:  // 塗潰(ｽﾊﾟｲﾀﾞｰﾈｯﾄ): straight, curved or rectangular web
            BackgroundFillColour(e) = Bits(0xff000000);
            SeedBase(e) = S(5) * 113;
            // The straight web takes S(1) and S(2) as they are. The curved web halves the
            // distortion, so 50 gives 25. The rectangular web halves the line count and quarters
            // the distortion, so 30 and 50 give 15 and 12.
            if (K1 == 0) {
                e.JitteredLineWeb(S(1), S(2));
            } else if (K1 == 1) {
                e.JitteredCurveWeb(S(1), S(2) >> 1);
            } else {
                e.JitteredPolylineWeb(S(1) >> 1, S(2) >> 2);
            }
            // The thickness S(3) and the colour noise times four go to the shared web fill for all
            // three web styles.
            RecipeWebFill(S(3), S(4) * 4, 1);
            break;
        case 134: {  // 塗潰(塗り絵): line width w and stroke spacing a kept in range
            // A size of 40 gives w = (40 - 32) / 8 + 1 = 2 and a = 16; a size of 64 gives w = 5
            // and a = 25.
            const int32_t w = std::clamp((S(1) - 32) / 8 + 1, 1, 8);
            const int32_t a = std::clamp(S(1) * 40 / 100, 1, 64);
            NeedAuxImage1(e) = 1;
            // The three speckle words must be in place before AttachWindowTransform, which
            // precedes the soften and edge stages.
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 10;
            e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
            e.AttachWindowTransform();
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x20044001, 100, HueCode(-1, 100, 0));
            // a is the stroke-spacing argument. w then sets the minimum filter right after and, as
            // w + 1, the linear rank filter below.
            e.PaintBrushStrokes(0x4400400c, S(1), 0, 1000, a, 0, 0);
            e.MinimumFilter(w, 100);
            e.ComposeLine(153, 128, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The invert check runs compose 156 twice: once here before the fill, and again after
            // the cleanup filters.
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            e.RegionGrowFill(0, S(2) * 4);
            e.ComposeLine(0x1000000f, 100, 0);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            e.LinearRankFilter(w + 1, 100, 0);
            e.MaximumFilter(0, 100);
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            // The outline check adds the colouring-book line recipe and one more compose over the
            // filled result.
            if (C2 != 0) {
                e.ComposeLine(0x4002d, 64, 255);
                RecipeColouringBookLines(2, 70, -100, 50);
                e.ComposeLine(0x1000000f, 100, 0);
            }
            break;
        }
        case 135:  // FDoG(WavyLine)
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The brush size is S(1) >> 1, so 32 becomes 16. Colour noise S(3) is masked into the
            // low 16 bits under a fixed high half.
            e.PaintBrushStrokes(0x4084502b, S(1) >> 1, Bits(0xff9c0000) | (S(3) & 0xffff), 1000, 1, 0, 0);
            // In this style the sharpness slider S(2) drives the soften/boost recipe, and
            // FdogLines below gets a fixed mix word.
            RecipeWideSoftenOrBoost(64, 100, 12, S(2), 0);
            e.ComposeLine(36, 100, 0);
            FdogLines(e, Bits(0xff9c0190));
            e.ComposeLine(147, 25, 0);
            break;
        case 136:  // FDoG(ﾌｧｲﾊﾞｰ)
            NeedAuxImage1(e) = 1;
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;
            e.AttachWindowTransform();
            e.EdgeOperator(6, 1, 100);
            e.ComposeLine(0x4000000f, 100, 0);
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(8, 200, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Fibre strokes use PackHalves(25, 1000) and spacing 4; noodle strokes below use
            // PackHalves(10, 1000) and spacing 1.
            e.PaintBrushStrokes(0x4404502a, S(1), Bits(0xff9c0000) | (S(3) & 0xffff), PackHalves(25, 1000), 4, 0, 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xff3cff9c), 0);
            // Sharpness S(2) * 4 fills the low half of the mix word, so 50 gives 200.
            FdogLines(e, Bits(0xff9c0000) | ((S(2) * 4) & 0xffff));
            e.ComposeLine(147, 100, 0);
            break;
        case 137:  // FDoG(ﾇｰﾄﾞﾙ)
            NeedAuxImage1(e) = 1;
            // This is the only fill here that also sets the second aux-image flag.
            NeedAuxImage2(e) = 1;
            RecipeStandardBlurredCompose();
            e.ComposeLine(180, 100, 0);
            e.TentBlur(4, 0, 0);
            e.EdgeOperator(14, 1, 800);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(0x8000f, 100, 0);
            e.ComposeLine(0x10000001, 0, 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4200502c, S(1), Bits(0xff9c0000) | (S(3) & 0xffff), PackHalves(10, 1000), 1, 0, 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xff3cff9c), 0);
            e.ComposeLine(0x8000011, 100, 0);
            RecipeReliefMaterial(1, 2, 200, 18, 0, 0, 0);
            FdogLines(e, Bits(0xff9c0000) | ((S(2) * 4) & 0xffff));
            e.ComposeLine(147, 50, 0);
            break;
        case 138:  // 額縁●: a generated texture until a point is clicked, then the image
            if (!FilterHasCentrePoint()) e.TexturePattern(16, 0, 0, 0);
            e.MirrorTileStage(3, 0);
            e.ComposeLine(45, 80, 176);
            e.FrameBevelProfile(S(1));
            e.ComposeLine(19, 100, 0);
            // The hue slider allows -1, and that value reaches SetTintColourHsb unchanged. The
            // S-curve word is then set before the adjust.
            SetTintColourHsb(S(2), S(3), S(4));
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(Bits(0xc0000001), 100, 1);
            break;
        case 139:  // ｼﾝﾌﾟﾙﾌﾚｰﾑ
            // All frame drawing happens inside SimpleBorderFrame. Sliders 3 to 5 are packed by
            // HueCode into one colour word.
            e.SimpleBorderFrame(S(1), S(2), HueCode(S(3), S(4), S(5)));
            break;
        case 140:  // ﾊｰﾌﾄｰﾝﾌﾚｰﾑ
            NeedAuxImage1(e) = 1;
            e.LoadLine();
            e.ComposeLine(0x20004001, 100, HueCode(-1, 100, 0));
            // The range slider S(1) is the strength of compose 160.
            e.ComposeLine(160, S(1), 1);
            e.ComposeLine(180, 100, 0);
            // The thickness and angle sliders go to the halftone screen unchanged.
            e.HalftoneScreen(S(2), S(3), 3, 1, 0);
            e.ComposeLine(0x10000012, 100, 0);
            // The frame colour is packed from sliders 4 to 6 and given to the last compose.
            e.ComposeLine(0x4000008f, 100, HueCode(S(4), S(5), S(6)));
            break;
        case 141: {  // ﾌﾞﾗｼﾌﾚｰﾑ: q scales the patches and the blur down on the preview
            constexpr int32_t kHues[] = {30, 150, 270};
            // With F zero, the patches shrink from 32 to 8 and a smoothness of 8 blurs by 2
            // instead of 8.
            const double q = F != 0 ? 1.0 : 0.25;
            for (int32_t k = 0; k < 3; ++k) {
                // Each layer grows by 2 and gets its own seed. With S(6) at 1 the seeds are 113,
                // 11413 and 22713.
                e.MetaballField(S(1) + 2 * k, 100, 100, 0, 25, 1, (S(6) + 100 * k) * 113);
                e.ComposeLine(153, 1, 0);
                e.ComposeLine(156, 100, 0);
                e.ComposeLine(0x4011, 100, HueCode(kHues[k], 50, 50));
                // The first layer is left as it is; layers two and three are merged onto it with
                // compose 15.
                if (k > 0) e.ComposeLine(15, 100, 0);
            }
            e.RotateRandomPatches(TruncToInt32(q * 32), 0);
            e.TentBlur(TruncToInt32(S(2) * q), 0, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The stroke flags come from table lookups on K3 and K2, so both combo indexes must
            // stay within StrokeDirectionBits and StrokeTipNumbers. K3 defaults to 9.
            e.PaintBrushStrokes(StrokeDirectionBits[K3] | StrokeTipNumbers[K2] | 0x40000000, 64, 0, 1000, 1, 0, 0);
            // K1 picks the smoothing pass, and any index above 2 takes the median branch.
            switch (K1) {
                case 0:  // ﾃﾞﾌｫﾙﾄ
                    e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
                    break;
                case 1:  // 最頻値
                    e.ModeFilter(6);
                    break;
                case 2:  // 分散値
                    e.ShapedExtremumFilter(0x100000, 6, 100);
                    break;
                default:  // 中央値
                    e.RankFilter(6, 50);
                    break;
            }
            e.ComposeLine(160, 100, 1);
            e.ComposeLine(0x4000008f, 100, HueCode(S(3), S(4), S(5)));
            break;
        }
        default:
            break;
    }
}

// An index outside 142 to 149 does nothing. Each case ends in FilterBlendWithOriginal with K1, the
// blend-mode combo.
void RunLinePatterns(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2;
    switch (index) {
        case 142:  // ﾜｲﾔｰﾌﾚｰﾑ: rows, then columns (consecutive stages alternate)
            NeedAuxImage1(e) = 1;
            e.TentBlur(S(3), 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x20004001, 100, 0);
            // S(1) sets the spacing and S(2) the distortion, and the second call repeats both.
            e.LumaProfileLines(S(1), S(2));
            e.LumaProfileLines(S(1), S(2));
            FilterBlendWithOriginal(K1, 100, 0x10000000);
            break;
        case 143:  // 地震計
            NeedAuxImage1(e) = 1;
            e.TentBlur(S(3), 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x20004001, 100, 0);
            e.LumaProfileLines(S(1), S(2));
            // This case draws a single profile pass and then applies compose 156, where case 142
            // draws a second pass.
            e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, 100, 0x10000000);
            break;
        case 144:  // ｸﾞﾘｯﾄﾞﾜｰﾌﾟ: a white background unless coloured
            NeedAuxImage1(e) = 1;
            // The background colour is set before PaintTileCell, and only while colouring is off.
            if (C1 == 0) BackgroundFillColour(e) = -1;
            e.PaintTileCell(13, S(1), S(1), 100, 0, 0, 0);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The size S(1) and the distortion S(2) go straight to the relief recipe.
            RecipeReliefMaterial(16, S(1), S(2), 1, 0, 0, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 145: {  // ｵﾌﾟﾃｨｶﾙﾌﾞﾛｯｸ: the seed counts only with colour noise
            constexpr int32_t kCellStyles[] = {16, 17, 18, 19, 20};
            // The row counted from zero as 3 lines up with S(4), the seed slider. It stays enabled
            // only while colour noise S(3) is nonzero.
            EnablePatternRow(3, S(3) != 0);
            SeedBase(e) = S(4) * 113;
            // Horizontal and vertical sizes come from separate sliders, and C2 is the
            // position-offset check. kCellStyles maps the five shape entries to codes 16 to 20, so
            // K2 must stay below five.
            e.PaintTileCell(kCellStyles[K2], S(1), S(2), 100, C2, 0, S(3) * 4);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        }
        case 146:  // ｵﾌﾟﾃｨｶﾙﾗｲﾝ
            // ColumnsFirst is set before the bar stage so that the stage sees it.
            if (C1 != 0) ColumnsFirst(e) = 1;
            e.LineHalftoneBars(S(1));
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 147:  // ｻｰｷｯﾄ
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The brush size is S(1) * 2 and the spacing S(1), so 8 gives 16 and 8. The same S(1)
            // is the radius of the wide box filter below.
            e.PaintBrushStrokes(0x4440502e, S(1) * 2, 0, 1000, S(1), 0, 0);
            e.ScatterPixels(2, 0, 0, 64);
            // Opacity S(2) acts here as a compose strength, and the final blend runs at 100.
            e.ComposeLine(0x10000001, S(2), 0);
            RecipeDensityBands(4);
            e.WideBoxFilter(S(1), -100, 0, 0, 0);
            e.ComposeLine(136, 800, 0);
            e.RankFilter(2, 50);
            e.ComposeLine(153, 128, 0);
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 148:  // ｸﾛｽﾊｯﾁ
            e.LoadLine();
            // PackHalves joins 8 with the thickness S(1). Opacity goes to the final blend, not to
            // this compose.
            e.ComposeLine(124, 100, PackHalves(8, S(1)));
            FilterBlendWithOriginal(K1, S(2), 0);
            break;
        case 149:  // ｱｽｷｰｱｰﾄ: the text goes to the clipboard only on Apply
            // Sharpness is scaled by ten, so 50 gives 500. Brightness S(5) * 2 spans -200 to 200.
            e.WideBoxFilter(32, S(4) * 10, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = S(5) * 2;
            e.ApplyColourAdjust(0);
            // A line width of -2 runs MaximumFilter(2) and 1 runs MinimumFilter(1). Zero runs
            // neither.
            if (S(3) < 0) e.MaximumFilter(-S(3), 100);
            if (S(3) > 0) e.MinimumFilter(S(3), 100);
            // Without a line-width stage the box filter runs along columns,
            // so that AsciiArt runs along rows either way.
            if (S(3) == 0) ColumnsFirst(e) = 1;
            // This check compares FullSizeRun to exactly 1, while RunFills tests F only against
            // zero.
            e.AsciiArt(S(1), S(2), C1, FullSizeRun(e) == 1 ? C2 : 0);
            break;
        default:
            break;
    }
}

}  // namespace

// Registers the start index with the row array. RunFills receives the absolute index, so row i
// belongs to filter 122 + i.
constinit const CatalogueRange kPatternFillsRange{122, kFillRows, RunFills};
// Starts at 142 directly after the fills range, which ends at 141.
constinit const CatalogueRange kPatternLinePatternsRange{142, kLinePatternRows, RunLinePatterns};
