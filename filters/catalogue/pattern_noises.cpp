// Pattern filters 16 to 38: noise patterns, most tinted by a colour word
// from their hue, saturation and lightness rows and mixed in by the finisher.

#include "engine/engine_aliases.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/catalogue/pattern_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/shared_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Defines the control rows and the recipe for noise pattern filters 16 to 38, and registers them
// as one catalogue range. RunNoises reads S(k) as the k-th slider counted from one, C1 and C2 as
// the checks, and K1 to K3 as the combos. In every row the first combo, read as K1, is the
// blend-mode list. Each case seeds the engine, builds the noise through a fixed order of engine
// stages and, in several cases, tints it with compose 49 and a HueCode colour. All cases but 16
// and 37 end in FilterBlendWithOriginal with an opacity slider. kNoiseRows holds 23 rows in index
// order, so row i is filter 16 + i.
constexpr CatalogueRow kNoiseRows[] = {
    /* 16 HSVﾉｲｽﾞ */ {{
        Slider("倍率", 1, 100, 1, 10),
        Slider("発生頻度", 0, 100, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("色相・始点", 0, 360, 0, 30),
        Slider("色相・終点", 0, 360, 360, 30),
        Slider("彩度・始点", 0, 100, 100, 10),
        Slider("彩度・終点", 0, 100, 100, 10),
        Slider("明度・始点", 0, 100, 0, 10),
        Slider("明度・終点", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("無彩色", 0),
        Combo(BlendModeList, 0),
        Combo("点;水平線;垂直線;斜線／;斜線＼;円●;四角●;菱形●;十字●", 0),
    }},
    /* 17 水玉ﾉｲｽﾞ */ {{
        Slider("分割数", 5, 20, 10, 1),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Combo(BlendModeList, 0),
    }},
    /* 18 ｽﾄﾗｲﾌﾟﾉｲｽﾞ */ {{
        Slider("倍率", 2, 100, 10, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Combo(BlendModeList, 0),
        Combo("垂直;水平;斜め;円形●;四角形●;菱形●", 0),
    }},
    /* 19 Bezierﾉｲｽﾞ● */ {{
        Slider("大きさ", 0, 200, 100, 10),
        Slider("ﾗｲﾝ数", 0, 200, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Check("直線描写", 0),
        Check("反転", 0),
        Combo(BlendModeList, 0),
        Combo(kPatternCurveLayoutList, 0),
    }},
    /* 20 Stippleﾉｲｽﾞ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4),
        Slider("色荒れ", 0, 64, 64, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Check("反転", 0),
        Combo(BlendModeList, 0),
        Combo(DotShapeList, 0),
        Combo("標準;うねり;渦巻;波形;縦線;楕円●;渦●;放射状●", 5),
    }},
    /* 21 ｽﾃｨｯｸﾉｲｽﾞ */ {{
        Slider("大きさ", 30, 200, 150, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("色荒れ", 0, 64, 64, 4),
        Slider("間隔", 10, 200, 100, 10),
        Slider("角度", -180, 180, 45, 15),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Check("対角線の描写", 0),
        Combo(BlendModeList, 0),
        Combo("ﾃﾞﾌｫﾙﾄ;円形;四角形;菱形", 0),
    }},
    /* 22 ｼｪｲﾌﾟﾉｲｽﾞ */ {{
        Slider("大きさ", 30, 200, 30, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("色荒れ", 0, 64, 64, 4),
        Slider("間隔", 10, 200, 50, 10),
        Slider("最小値", 10, 100, 50, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Check("平面", 1),
        Combo(BlendModeList, 0),
        Combo(ShapeList, 0),
    }},
    /* 23 ｼｪｲﾌﾟﾗｲﾝﾉｲｽﾞ */ {{
        Slider("ﾗｲﾝ数", 0, 200, 100, 10),
        Slider("大きさ", 0, 100, 50, 10),
        Slider("比率", 0, 100, 20, 10),
        Slider("太さ", 0, 8, 2, 1),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Combo(BlendModeList, 0),
        Combo(ShapeSymbolList, 9),
    }},
    /* 24 ｼｪｲﾌﾟﾍﾟｲﾝﾄﾉｲｽﾞ */ {{
        Slider("ﾗｲﾝ数", 0, 200, 100, 10),
        Slider("大きさ", 0, 100, 50, 10),
        Slider("比率", 0, 100, 20, 10),
        Slider("太さ", 0, 8, 2, 1),
        Slider("色荒れ", 0, 64, 64, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Combo(BlendModeList, 0),
        Combo(ShapeSymbolList, 9),
    }},
    /* 25 等高線ﾉｲｽﾞ */ {{
        Slider("滑らかさ", 32, 64, 48, 4),
        Slider("分割数", 4, 16, 8, 1),
        Slider("色荒れ", 0, 64, 64, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("ﾉｲｽﾞを付加", 1),
        Combo(BlendModeList, 0),
    }},
    /* 26 ｽｸﾗｯﾁﾉｲｽﾞ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Combo(BlendModeList, 0),
    }},
    /* 27 ｽﾌﾟﾚｰﾉｲｽﾞ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4),
        Slider("ﾌﾞﾗｼの濃度", 0, 100, 70, 10),
        Slider("発生頻度", 10, 100, 50, 10),
        Slider("色荒れ", 0, 64, 64, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Combo(BlendModeList, 0),
    }},
    /* 28 ﾘﾆｱﾉｲｽﾞ */ {{
        Slider("ゆれの強さ", 0, 400, 100, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
        Combo("右上方向;右下方向;垂直方向;水平方向", 0),
    }},
    /* 29 ｽﾄｰﾝﾉｲｽﾞ */ {{
        Slider("大きさ", 30, 100, 30, 10),
        Slider("角度", 0, 360, 315, 15),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
    }},
    /* 30 Smearﾉｲｽﾞ */ {{
        Slider("密集度", 32, 80, 64, 4),
        Slider("適用量", 0, 100, 100, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Combo(BlendModeList, 0),
    }},
    /* 31 Wrinkleﾉｲｽﾞ */ {{
        Slider("処理回数", 1, 5, 5, 1),
        Slider("密集度", 16, 64, 24, 4),
        Slider("輪郭の強さ", 0, 100, 100, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
    }},
    /* 32 粉末塗装ﾉｲｽﾞ */ {{
        Slider("倍率", 4, 16, 8, 1),
        Slider("発生頻度", 0, 100, 30, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
    }},
    /* 33 Perlinﾉｲｽﾞ 1 */ {{
        Slider("処理回数", 1, 10, 6, 1),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Check("ｵｰﾄｺﾝﾄﾗｽﾄ", 0),
        Combo(BlendModeList, 0),
    }},
    /* 34 Perlinﾉｲｽﾞ 2 */ {{
        Slider("倍率", 10, 200, 50, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Combo(BlendModeList, 0),
    }},
    /* 35 Cellularﾉｲｽﾞ */ {{
        Slider("ｵｸﾀｰﾌﾞ", 1, 4, 1, 1),
        Slider("周波数", 100, 1000, 500, 100, kSliderHundredths | 0x100),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
        Combo(WorleyMetricList, 0),
        Combo(WorleyCombineList, 0),
    }},
    /* 36 木目ﾉｲｽﾞ */ {{
        Slider("密度", 32, 128, 64, 16),
        Slider("滑らかさ", 0, 8, 4, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("垂直処理", 1),
        Combo(BlendModeList, 0),
    }},
    /* 37 ﾌﾞﾗｼﾉｲｽﾞ */ {{
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 10000, 5000, 100),
        Combo(BlendModeList, 0),
    }},
    /* 38 雲ﾉｲｽﾞ */ {{
        Slider("濃度", 0, 4, 2, 1),
        Slider("滑らかさ", 0, 16, 4, 1),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Check("無彩色", 0),
        Combo(BlendModeList, 0),
    }},
};

// An index outside 16 to 38 falls to the default case and does nothing. The check and combo values
// are read once before the switch.
void RunNoises(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    switch (index) {
        case 16:  // HSVﾉｲｽﾞ: the last compose blends by the mask bytes itself
            // The rows toggled, 3 to 6 counted from zero, line up with S(4) to S(7), the hue and
            // saturation start and end sliders. They stay enabled only while the first check is
            // off.
            EnablePatternRow(3, C1 == 0);
            EnablePatternRow(4, C1 == 0);
            EnablePatternRow(5, C1 == 0);
            EnablePatternRow(6, C1 == 0);
            SeedBase(e) = S(10) * 113;
            // K2 picks the mark shape. S(4) to S(9) go in as start/end pairs, and C1 is passed
            // through as the last argument.
            e.RandomPaletteFill(K2, S(1), S(2), S(4), S(5), S(6), S(7), S(8), S(9), C1);
            // K1 + 1 maps blend index 0 to compose code 1. The opacity S(3) is the compose
            // strength, and no FilterBlendWithOriginal follows.
            e.ComposeLine((K1 + 1) | 0x400000, S(3), 0);
            break;
        case 17:  // 水玉ﾉｲｽﾞ
            // ColumnsFirst is set before the dot grid is drawn. The invert check picks 0 or 255 as
            // the grid's fifth argument.
            ColumnsFirst(e) = 1;
            SeedBase(e) = S(6) * 113;
            e.DotBallGrid(S(1), S(2), S(3), S(4), C1 != 0 ? 0 : 255, 100);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 18:  // ｽﾄﾗｲﾌﾟﾉｲｽﾞ: the second colour black when inverted, else white
            SeedBase(e) = S(6) * 113;
            e.ColourStripes(S(1), HueCode(S(2), S(3), S(4)), C1 != 0 ? HueCode(-1, 100, 0) : HueCode(-1, 100, 100),
                            K2);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 19:  // Bezierﾉｲｽﾞ●
            BackgroundFillColour(e) = -1;
            SeedBase(e) = S(4) * 113;
            // The straight-line check ORs the top bit into the layout index K2 before RandomCurves
            // receives it.
            e.RandomCurves(S(1), S(2), C1 != 0 ? K2 | Bits(0x80000000) : K2);
            e.MinimumFilter(0, 100);
            e.ScatterPixels(1, -50, 0, 64);
            // The invert check runs compose 156 only after the curves have been thinned and
            // scattered.
            if (C2 != 0) e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, S(3), Bits(0x40000000));
            break;
        case 20: {  // Stippleﾉｲｽﾞ: dot, square or diamond tips along a flow field
            // K2 indexes this three-entry table, so the dot-shape combo must stay below three.
            constexpr int32_t T[] = {38, 37, 39};
            RecipeFlowField(K3, 100);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The invert check picks 0x4000 or 0x5000 in the flags. Colour noise S(2) * 4 is
            // masked to 16 bits, so 64 gives 256.
            e.PaintBrushStrokes((C1 != 0 ? 0x4000 : 0x5000) | T[K2] | 0x44000000, S(1), (S(2) * 4) & 0xffff, 1000, 1, 0,
                                0);
            FilterBlendWithOriginal(K1, S(3), Bits(0x40000000));
            break;
        }
        case 21: {  // ｽﾃｨｯｸﾉｲｽﾞ: a second set turned by 90 degrees with the diagonals
            constexpr int32_t T[] = {7, 8, 9, 10};
            SeedBase(e) = S(6) * 113;
            NeedAuxImage1(e) = 1;
            // Runs once, or twice with the diagonal check on. The second pass adds 0x20000000 to
            // the flags and 90 to the angle, so 45 becomes 135.
            for (int32_t a = 0; a <= (C2 != 0 ? 1 : 0); ++a) {
                e.ScatterShapes(T[K2] | (a == 1 ? 0x20000000 : 0) | (C1 != 0 ? 0x4000 : 0) | 0x4260000, 0xff0080, S(1),
                                S(4), -1, 100, S(3) * 4, S(5) + 90 * a);
            }
            // The diagonal check adds this compose after both passes have been drawn.
            if (C2 != 0) e.ComposeLine(Bits(0x1000000c), 100, 0);
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        }
        case 22:  // ｼｪｲﾌﾟﾉｲｽﾞ
            SeedBase(e) = S(6) * 113;
            // The flat check picks the flag word. PackHalves puts the minimum S(5) beside the size
            // S(1).
            e.ScatterShapes((C2 != 0 ? 0x40000 : 0x800000) | K2 | (C1 != 0 ? 0x4000 : 0) | 0x4020000, 0xff0080,
                            PackHalves(S(5), S(1)), S(4), -1, 100, S(3) * 4, 99999999);
            if (C1 != 0) e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 23:  // ｼｪｲﾌﾟﾗｲﾝﾉｲｽﾞ: white background when inverted, else black
            SeedBase(e) = S(6) * 113;
            e.RandomColourShapes(K2, S(1), S(2), S(3), C1 != 0 ? HueCode(-1, 100, 100) : HueCode(-1, 100, 0));
            // A thickness of 0 skips both filters. Otherwise the invert check picks the minimum
            // filter and no check picks the maximum filter, each with radius S(4).
            if (S(4) > 0) {
                if (C1 != 0) {
                    e.MinimumFilter(S(4), 100);
                } else {
                    e.MaximumFilter(S(4), 100);
                }
            }
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 24:  // ｼｪｲﾌﾟﾍﾟｲﾝﾄﾉｲｽﾞ
            SeedBase(e) = S(7) * 113;
            e.RandomColourShapes(K2, S(1), S(2), S(3), HueCode(-1, 100, 0));
            e.ComposeLine(153, 1, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // This mirrors case 23 the other way around. The invert check sets the fill's first
            // argument to 255, then takes the maximum filter instead of the minimum one, both at
            // radius S(4) - 1, so 2 gives 1.
            e.RegionGrowFill(C1 != 0 ? 255 : 0, S(5) * 4);
            if (S(4) != 0) {
                if (C1 != 0) {
                    e.MaximumFilter(S(4) - 1, 100);
                } else {
                    e.MinimumFilter(S(4) - 1, 100);
                }
            }
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 25:  // 等高線ﾉｲｽﾞ: without the cloud noise the bands follow the image
            SeedBase(e) = S(5) * 113;
            // Only the noise check draws cloud noise before the blur. Without it, the blur and
            // posterize act on the input image.
            if (C1 != 0) e.ColourCloudNoise(Bits(0x80000003), 0, 100, HueCode(-1, 100, 50), 0, 0, 0);
            e.TentBlur(S(1), 0, 0);
            // S(2) goes into the posterize word before the first adjust. The threshold word is
            // written later, for the second adjust.
            e.pendingAdjust[AdjustWord::RgbPosterizeLevels] = S(2);
            e.ApplyColourAdjust(0);
            e.SetEdgeAndStyle(15, 1, 8000, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 1;
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.RegionGrowFill(0, S(3) * 4);
            e.MinimumFilter(2, 100);
            FilterBlendWithOriginal(K1, S(4), Bits(0x40000000));
            break;
        case 26:  // ｽｸﾗｯﾁﾉｲｽﾞ
            SeedBase(e) = S(7) * 113;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The brush size is S(1). The ranking radius below is S(1) >> 4, so 64 gives 4 and 32
            // gives 2.
            e.PaintBrushStrokes(0x42000153, S(1), 256, 1000, 1, 0, 0);
            e.RankFilter(S(1) >> 4, 50);
            e.ScatterPixels(0, 200, 0, 64);
            e.LumaBucketSmooth(16, 32, 0);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            // The sharpness slider doubled, 0 to 200, is the strength of the second soften/boost
            // pass.
            RecipeWideSoftenOrBoost(8, S(2) * 2, 0, 0, 0);
            // The tint colour is packed from sliders 3 to 5 into this compose.
            e.ComposeLine(0x20004014, 100, HueCode(S(3), S(4), S(5)));
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 27:  // ｽﾌﾟﾚｰﾉｲｽﾞ: the seed goes to the stroke stage, not to the engine
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The first check swaps the stroke flag word. The density slider enters as 100 - S(2),
            // so 70 gives 30 beside the frequency S(3).
            e.PaintBrushStrokes(C1 != 0 ? 0x62005713 : 0x62004713, S(1), (S(4) * 4) & 0xffff, PackHalves(100 - S(2), S(3)),
                                1, S(6) * 113, 0);
            e.KuwaharaFilter(2);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 28:  // ﾘﾆｱﾉｲｽﾞ: the horizontal walk is the vertical one along columns
            SeedBase(e) = S(6) * 113;
            // K2 0 passes direction 2 and K2 1 passes 1. K2 2 and any higher index pass 0, and the
            // higher ones set ColumnsFirst first.
            switch (K2) {
                case 0:
                    e.LinearNoise(S(1), 2);
                    break;
                case 1:
                    e.LinearNoise(S(1), 1);
                    break;
                case 2:
                    e.LinearNoise(S(1), 0);
                    break;
                default:
                    ColumnsFirst(e) = 1;
                    e.LinearNoise(S(1), 0);
                    break;
            }
            e.ComposeLine(49, 100, HueCode(S(2), S(3), S(4)));
            FilterBlendWithOriginal(K1, S(5), 0);
            break;
        case 29:  // ｽﾄｰﾝﾉｲｽﾞ
            SeedBase(e) = S(7) * 113;
            // From the compose 182 below up to the relief, the steps match StoneRelief in the
            // fills catalogue, with S(2) as the angle. A minimum filter sits before them here.
            e.StoneNoise(0, 8, S(1), 0, 0);
            e.MinimumFilter(4, 100);
            e.ComposeLine(182, 100, 0);
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 100;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x4000012, 50, 0);
            e.ComposeLine(179, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(8, 3, 0);
            e.DirectionalRelief(0, 1, 100, S(2), 1275);
            e.ComposeLine(0x2000013, 100, 0);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 30:  // Smearﾉｲｽﾞ: the seed is the bare value
            // The seed is S(7) unmultiplied, so only 101 seed values are possible.
            SeedBase(e) = S(7);
            e.RandomWalkNoise(S(1), 0, 255);
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 10;
            e.ApplyColourAdjust(0);
            e.LumaBucketSmooth(32, 16, 0);
            e.SetEdgeAndStyle(15, 1, 50, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.TentBlur(2, 0, 0);
            // Five tint words and the mode are written together before the ApplyColourAdjust(0)
            // below consumes them.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(-1, 100, 100);
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(-1, 100, 50);
            e.pendingAdjust[AdjustWord::TintWord3] = HueCode(-1, 100, 100);
            e.pendingAdjust[AdjustWord::TintWord4] = HueCode(-1, 100, 50);
            e.pendingAdjust[AdjustWord::TintWord5] = HueCode(-1, 100, 100);
            e.pendingAdjust[AdjustWord::TintMode] = 14;
            e.ApplyColourAdjust(0);
            // The amount slider S(2) is this compose's strength, followed by the user tint from
            // sliders 3 to 5.
            e.ComposeLine(0x400f, S(2), HueCode(-1, 100, 50));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 31:  // Wrinkleﾉｲｽﾞ: pass d walks at density S2 - d
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(8) * 113;
            // With the defaults, 5 passes and a density of 24, the walks run at 24, 23, 22, 21 and
            // 20.
            for (int32_t d = 0; d < S(1); ++d) {
                e.RandomWalkNoise(S(2) - d, 0, 255);
                e.TentBlur(4, 0, 0);
                // The first pass is not composed; each later pass is merged onto the previous
                // ones.
                if (d > 0) e.ComposeLine(Bits(0x1000001d), 100, 0);
                e.ComposeLine(180, 100, 0);
            }
            // The edge strength S(3) * 8 reaches 800 at the maximum.
            e.SetEdgeAndStyle(5, 2, S(3) * 8, 37, -100, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(49, 100, HueCode(S(4), S(5), S(6)));
            e.ComposeLine(180, 100, 0);
            e.AxisRemap(50, 50, 1);
            FilterBlendWithOriginal(K1, S(7), Bits(0x40000000));
            break;
        case 32:  // 粉末塗装ﾉｲｽﾞ: two relief layers of coloured dots
            SeedBase(e) = S(7) * 113;
            NeedAuxImage1(e) = 1;
            // The background colour is set before the first palette fill draws.
            BackgroundFillColour(e) = Bits(0xff818080);
            e.RandomPaletteFill(0, S(1), S(2), 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(0x400001, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(S(1), 3, 0);
            e.DirectionalRelief(0, 1, 100, 90, 1275);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x20004001, 100, HueCode(-1, 100, 50));
            // The second layer halves the magnification for both the fill and the blur, so 8 gives
            // 4. It is mixed in at strength 25 below.
            e.RandomPaletteFill(0, S(1) >> 1, S(2), 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(0x400001, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(S(1) >> 1, 3, 0);
            e.DirectionalRelief(0, 1, 100, 90, 1275);
            e.ComposeLine(0x10000012, 25, 0);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 33:  // Perlinﾉｲｽﾞ 1
            SeedBase(e) = S(6) * 113;
            // The auto-contrast check goes to ValueNoise unchanged as its third argument, and S(1)
            // sets the pass count.
            e.ValueNoise(S(1), 0, C1);
            e.ComposeLine(49, 100, HueCode(S(2), S(3), S(4)));
            FilterBlendWithOriginal(K1, S(5), 0);
            break;
        case 34:  // Perlinﾉｲｽﾞ 2
            SeedBase(e) = S(6) * 113;
            e.ImprovedPerlinNoise(S(1), 0);
            e.ComposeLine(49, 100, HueCode(S(2), S(3), S(4)));
            FilterBlendWithOriginal(K1, S(5), 0);
            break;
        case 35:  // Cellularﾉｲｽﾞ
            SeedBase(e) = S(7) * 113;
            // K2 is the metric and K3 the combine mode. S(1) is the octave count, and the
            // frequency is read raw through SliderScaled.
            e.CellularField(K2, K3, S(1), SliderScaled(p.SliderValue(2), 100));
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 36:  // 木目ﾉｲｽﾞ: the noise stretched ten times along the grain
            if (C1 != 0) ColumnsFirst(e) = 1;
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(6) * 113;
            e.RandomWalkNoise(S(1), 0, 255);
            e.RandomWalkNoise(S(1), 0, 255);
            e.ComposeLine(1, 50, 0);
            e.ComposeLine(180, 100, 0);
            // The remap stretches one axis ten times the other. The vertical check picks which
            // axis and also sets ColumnsFirst above.
            e.AxisRemap(C1 != 0 ? 100 : 10, C1 != 0 ? 10 : 100, 1);
            e.TentBlur(S(2), 0, 0);
            e.ComposeLine(158, 7, 0);
            e.LumaBucketSmooth(16, 16, 0);
            // A hue of -1 skips the tint entirely. Any other hue writes two tint words at fixed
            // saturations and lightnesses, 60/65 and 90/35, before the adjust.
            if (S(4) >= 0) {
                e.pendingAdjust[AdjustWord::TintMode] = 11;
                e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(4), 60, 65);
                e.pendingAdjust[AdjustWord::TintWord2] = HueCode(S(4), 90, 35);
                e.ApplyColourAdjust(0);
            }
            // Sharpness S(3) * 2 feeds the edge style, which the following ApplyColourAdjust(1)
            // applies.
            e.SetEdgeAndStyle(5, 1, S(3) * 2, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 37:  // ﾌﾞﾗｼﾉｲｽﾞ: the seed is the bare value; the recipe blends by itself
            SeedBase(e) = S(2);
            RecipeNoiseBrushStrokes(K1, S(1), 0);
            break;
        case 38: {  // 雲ﾉｲｽﾞ: "濃度" 0..4 picks the compose that mixes the two walks
            // S(1) indexes this five-entry table directly, so the slider must stay in 0 to 4.
            constexpr int32_t kDensityCompose[] = {30, 11, 18, 17, 13};
            SeedBase(e) = S(4) * 113;
            e.RandomWalkNoise(64, 0, 255);
            e.RandomWalkNoise(64, 0, 255);
            e.ComposeLine(kDensityCompose[S(1)], 100, 0);
            e.TentBlur(S(2), 0, 0);
            // ApplyColourAdjust runs whether or not the achromatic check set the saturation word.
            if (C1 != 0) e.pendingAdjust[AdjustWord::SaturationLate] = -100;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(3), Bits(0x40000000));
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Registers filter 16 as the start of kNoiseRows. RunNoises receives the absolute index.
constinit const CatalogueRange kPatternNoisesRange{16, kNoiseRows, RunNoises};
