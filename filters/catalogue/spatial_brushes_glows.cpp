/*
 * Defines the controls for catalogue filters 125 to 149 and the runner that turns a chosen filter
 * and its control values into a fixed series of calls on the shared recipe engine. Each row lists
 * a filter's sliders, check box and combo boxes in the order the runner reads them back as S1..S6,
 * C1 and K1..K3. RunSpatialBrushesGlows picks one case by filter index and issues that filter's
 * stages in sequence, so each stage acts on whatever the earlier ones left in the engine. The
 * range object at the end ties the base index, the row table and the runner together.
 */
#include <algorithm>

#include "filters/catalogue/spatial_filter_catalogue.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/filter_categories.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"

namespace {

// Filters 125..149: the brush, pen and mosaic outlines, the Glow filters
// and the flattening FDoG filters.
constexpr CatalogueRow kBrushGlowRows[] = {
    // 125 輪郭線(ｼｬﾝﾃﾞﾘｱ)
    {{Slider("輪郭の強さ", 0, 100, 80, 10), Slider("ﾌﾞﾗｼの大きさ", 8, 16, 16, 1), Slider("ﾌﾞﾗｼの濃度", 0, 100, 100, 10),
      Slider("彩度", -100, 100, -70, 10), Slider("背景のぼかし", 8, 64, 32, 4)}},
    // 126 輪郭線(水玉)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("発生頻度", 10, 100, 100, 10),
      Slider("不透明度", 0, 100, 30, 10), Slider("色荒れ", 0, 64, 8, 4), Slider("乱数値", 0, 100, 0, 10)}},
    // 127 輪郭線(模様貼付)
    {{Slider("輪郭の強さ", 0, 100, 50, 10), Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("発生頻度", 10, 100, 100, 10),
      Check("背景指定", 1), Combo(MaterialTextureList, 6), Combo(ButtonMaterialList, 0)}},
    // 128 輪郭線(黒糸)
    {{Slider("輪郭の半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Slider("影幅", 1, 8, 6, 1),
      Slider("歪みの強さ", 0, 100, 10, 10), Slider("背景の明るさ", 0, 100, 50, 10), Check("着色", 1)}},
    // 129 輪郭線(色鉛筆)
    {{Slider("輪郭の太さ", 2, 5, 3, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Combo("ﾍﾟﾝｼﾙ 1;ﾍﾟﾝｼﾙ 2;ﾍﾟﾝｼﾙ 3", 0)}},
    // 130 輪郭線(水性ﾍﾟﾝ)
    {{Slider("輪郭の太さ", 1, 5, 3, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Combo("ﾍﾟﾝ 1;ﾍﾟﾝ 2;ﾍﾟﾝ 3", 0)}},
    // 131 輪郭線(ｸﾚﾖﾝ)
    {{Slider("輪郭の太さ", 1, 5, 1, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Combo("ﾍﾟﾝ 1;ﾍﾟﾝ 2;ﾍﾟﾝ 3", 2)}},
    // 132 輪郭線(虹色ﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの長さ", 32, 64, 48, 4), Slider("ﾌﾞﾗｼの太さ", 1, 8, 4, 1), Slider("しきい値", 10, 100, 50, 10),
      Slider("色荒れ", 0, 64, 48, 4)}},
    // 133 輪郭線(水彩ﾌﾞﾗｼ)
    {{Slider("輪郭の半径", 8, 64, 16, 4), Slider("輪郭の強さ", 0, 100, 20, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10)}},
    // 134 輪郭線(ｳｪｯﾄﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 90, 10)}},
    // 135 輪郭線(ﾄﾞﾗｲﾌﾞﾗｼ)
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 50, 10)}},
    // 136 輪郭線(ﾍﾟｲﾝﾃｨﾝｸﾞ)
    {{Slider("輪郭の半径", 32, 96, 64, 8), Slider("不透明度", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10)}},
    // 137 輪郭線(ﾌﾞﾗｼｽﾄﾛｰｸ)
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4), Slider("しきい値", 10, 100, 50, 10), Slider("間隔", 1, 32, 1, 1),
      Slider("色荒れ", 0, 64, 8, 4), Check("輪郭線の表示", 1), Combo(BrushColourList, 4), Combo(BrushTipList, 0),
      Combo(BrushDirectionList, 12)}},
    // 138 輪郭線(適応ﾓｻﾞｲｸ)
    {{Slider("輪郭の半径", 4, 64, 16, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("輪郭の閾値", 0, 255, 165, 15),
      Slider("大きさ", 8, 16, 12, 1), Combo(MosaicShapeList, 0)}},
    // 139 輪郭線(ﾀｲﾙﾓｻﾞｲｸ)
    {{Slider("輪郭の半径", 4, 64, 16, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("輪郭の閾値", 0, 255, 165, 15),
      Slider("大きさ", 4, 8, 6, 1)}},
    // 140 輪郭線(ｽﾄｰﾝﾓｻﾞｲｸ)
    {{Slider("輪郭の半径", 4, 64, 16, 4), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("輪郭の閾値", 0, 255, 165, 15),
      Slider("大きさ", 4, 7, 5, 1)}},
    // 141 Glow(ｴﾝﾎﾞｽ)
    {{Slider("輪郭の太さ", 4, 8, 6, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("照度", 0, 100, 50, 10), Slider("色相・1", 0, 360, 60, 30), Slider("色相・2", 0, 360, 180, 30),
      Combo(BlendModeList, 0)}},
    // 142 Glow(ﾈｵﾝ)
    {{Slider("輪郭の太さ", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("照度", 0, 100, 50, 10),
      Slider("彩度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 143 Glow(XLines)
    {{Slider("輪郭の太さ", 2, 7, 5, 1), Slider("輪郭の強さ", 0, 100, 30, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("照度", 0, 100, 70, 10), Slider("彩度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 144 Glow(HvLines)
    {{Slider("輪郭の太さ", 2, 7, 5, 1), Slider("輪郭の強さ", 0, 100, 20, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("照度", 0, 100, 70, 10), Slider("彩度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 145 Glow(Paton)
    {{Slider("輪郭の太さ", 2, 7, 5, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("照度", 0, 100, 70, 10), Slider("彩度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 146 Glow(Vanderbrug)
    {{Slider("輪郭の太さ", 2, 7, 5, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10),
      Slider("照度", 0, 100, 70, 10), Slider("彩度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 147 FDoG(平面化ｱｳﾄﾗｲﾝ)
    {{Slider("平面化半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("不透明度", 0, 100, 80, 10)}},
    // 148 FDoG(平面化ﾊｲﾊﾟｽ)
    {{Slider("平面化半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("ﾊｲﾊﾟｽ半径", 16, 64, 32, 4)}},
    // 149 FDoG(平面化DoG)
    {{Slider("平面化半径", 2, 7, 7, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("DoG半径", 16, 64, 32, 4)}},
};

// Runs filter `index` with the control values in `p`. Each case is a straight sequence of engine
// stages, so reordering two calls changes the image. Indices outside 125..149 fall through to
// NoOperation.
void RunSpatialBrushesGlows(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    using namespace WindowWord;
    // Every stage in this function runs on this one engine, so the cases depend on the state left
    // by their own earlier calls.
    CFilterEngine& e = RecipeEngine();
    // Slider values are read by position, 1 to 6, matching the order of the Slider entries in the
    // row. Rows define between two and six sliders, so each case must read only the positions its
    // own row defines.
    [[maybe_unused]] const int32_t S1 = p.SliderInt(1), S2 = p.SliderInt(2), S3 = p.SliderInt(3),
                                   S4 = p.SliderInt(4), S5 = p.SliderInt(5), S6 = p.SliderInt(6);
    // K1..K3 count only Combo entries, in row order, and C1 is the row's single Check. In row 127,
    // for example, the texture list is K1 and the button material list is K2.
    [[maybe_unused]] const int32_t C1 = p.checkState1, K1 = p.comboIndex1, K2 = p.comboIndex2,
                                   K3 = p.comboIndex3;
    // Cases follow the row table one for one; 130 and 131 share a body and differ only in the
    // argument passed to RecipeCrayonLines.
    switch (index) {
        case 125:
            e.BoxSoftenSharpen(7, -100, kAllChannels, 0);
            e.ShapedExtremumFilter(0x100000, 7, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(147 | 0x40000, S4, 0);
            e.ComposeLine(46, 64, 192);
            e.TentBlur(S5, 0, 0);
            // Both packed words are built from sliders. With the defaults S3 = 100 and S1 = 80,
            // the fourth argument is 0 << 16 | 2000 = 2000 and the last is (101 - 80) << 16 = 21
            // << 16, so a stronger outline gives a smaller upper half.
            e.PaintBrushStrokes(0x4000007E, S2, Bits(0xFF9C0020), (100 - S3) << 16 | 2000, 1, 0, (101 - S1) << 16);
            RecipeReliefMaterial(27, 2, 50, 1, 0, 0, 0);
            break;
        case 126:
            // The random-value slider scales the seed base, so S6 = 0 gives 0 and S6 = 3 gives
            // 339; the same S6 repeats the same scatter.
            SeedBase(e) = 113 * S6;
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(1 | 0x20004000, 100, 0xFFFFFF);
            e.ComposeLine(184 | 0x4000000, 100, 0);
            // With outline strength 0 the stroke pass is skipped entirely, instead of being run
            // with a zero weight.
            if (S1 != 0) {
                // Default values trace as: S2 = 48 gives 48 << 16 | 12; S5 = 8 gives 32; S4 = 30
                // and S3 = 100 give 70 << 16 | 1000; S1 = 50 gives 101 << 16 | 1.
                e.PaintBrushStrokes(0x52000172, S2 << 16 | (S2 >> 2 & 0xFFFF), 4 * S5 & 0xFFFF,
                                    (100 - S4) << 16 | (10 * S3 & 0xFFFF), 1, 0, (201 - 2 * S1) << 16 | 1);
            }
            e.SwapWithRandomNeighbour(4);
            e.RankFilter(2, 50);
            RecipeNoiseOverlay(6, 100, 0);
            break;
        case 127:
            // Requested before any stage runs, since this case uses the second auxiliary image.
            e.wantAuxImage2 = 1;
            e.SetEdgeAndStyle(15, 1, 2 * S1, 38, 0, 0, 0, 0);
            e.ColourKeyStage(256, 0, 128, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(181, 100, 0);
            // The check box chooses the background: a texture picked by K1, or the line loaded
            // back and composed in its place.
            if (C1 != 0) {
                e.TexturePattern(K1, 0, 0, 0);
            } else {
                e.LoadLine();
                e.ComposeLine(1 | 0x40000000, 0, 0);
            }
            e.ComposeLine(1 | 0x60040000, 100, 0);
            e.ComposeLine(184 | 0x8000000, 100, 0);
            // K2 indexes StickerTipCodes with no bounds check, so that table must have an entry
            // for every item in the button material combo. The extra flag is set only when
            // frequency is below 100, and the fourth argument squares frequency over 100: 100
            // gives 100, 50 gives 25, 10 gives 1.
            e.PaintBrushStrokes(StickerTipCodes[K2] | (S3 < 100 ? 0x20000000 : 0) | 0x42000100, S2, 0, S3 * S3 / 100, 1,
                                0, 0);
            break;
        case 128:
            // Requested before any stage runs, since this case uses the first auxiliary image.
            e.wantAuxImage1 = 1;
            e.GridCellWarp(3, 1, 32, S4, 0);
            e.TentBlur(S1, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ShapedExtremumFilter(0x100000, S1, 100);
            e.EdgeOperator(5, 1, 10 * S2);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(153, 128, 0);
            e.MaximumFilter(0, 100);
            // Three identical calls in a row; each extends the line ends once more, so removing
            // one shortens the strands.
            e.ExtendLineEnds();
            e.ExtendLineEnds();
            e.ExtendLineEnds();
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(37, -400, 200);
            e.ComposeLine(179, 100, 0);
            // Blur and compose run twice with the shadow-width slider; the compose amount is half
            // of it, so S3 = 6 gives 3 on each pass.
            e.TentBlur(S3, kAllChannels, 0);
            e.ComposeLine(141, S3 >> 1, 0);
            e.TentBlur(S3, kAllChannels, 0);
            e.ComposeLine(141, S3 >> 1, 0);
            e.ComposeLine(11 | 0x2020000, 100, 0);
            // The colouring check box switches this compose amount between 0 (checked) and -100.
            e.ComposeLine(147 | 0x30000000, C1 != 0 ? 0 : -100, 0);
            // Maps background brightness from 0..100 onto 0..255 with integer division, so S5 = 50
            // gives 127.
            e.ComposeLine(46, 255 * S5 / 100, 255);
            e.ComposeLine(15 | 0x4000000, 100, 0);
            break;
        case 129:
            e.TentBlur(S1, 0, 0);
            e.ShapedExtremumFilter(0x100000, S1, 100);
            // K1 picks one of three styles; an index outside 0..2 leaves the style unset and the
            // steps below still run.
            switch (K1) {
                // S1 runs from 2 to 5, so S1 - 1 is never below 1; S2 is halved, so strength 30
                // becomes 15.
                case 0: e.SetEdgeAndStyle(25, S1 - 1, S2 >> 1, 38, 100, 0, 0, 0); break;
                case 1: e.SetEdgeAndStyle(25, S1 - 1, S2 >> 1, 38, -100, 0, 0, 0); break;
                case 2: e.SetEdgeAndStyle(25, S1 - 1, S2 >> 1, 28, 0, 0, 0, 0); break;
            }
            // The pending adjustment only takes effect through the ApplyColourAdjust call that
            // follows, so it must be written before that call.
            e.pendingAdjust[toneLuma + brightness] = -400;
            e.ApplyColourAdjust(1);
            e.ComposeLine(147, 100, 0);
            e.ScatterPixels(1, -50, 0, 64);
            e.ScatterPixels(0, 400, 0, 64);
            break;
        case 130:
        case 131:
            e.LumaBucketSmooth(6, 6, 0);
            switch (K1) {
                // Pen 1 passes outline strength as is, while the other two pens pass four times
                // it, so S2 = 50 gives 50 or 200.
                case 0: e.SetEdgeAndStyle(19, 8, S2, 38, 100, 0, 0, 0); break;
                case 1: e.SetEdgeAndStyle(19, 8, 4 * S2, 38, -100, 0, 0, 0); break;
                case 2: e.SetEdgeAndStyle(19, 8, 4 * S2, 28, 0, 0, 0, 0); break;
            }
            e.pendingAdjust[toneAll + brightness] = -100;
            e.pendingAdjust[toneAll + contrast] = -200;
            e.ApplyColourAdjust(1);
            e.VarianceFilter(2);
            e.MinimumFilter(S1, 100);
            RecipeCrayonLines(index == 131 ? 1 : 0, 0, 100);  // the pen ends after its minimum
            break;
        case 132:
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(1 | 0x20004000, 100, 0x1863264);
            e.ComposeLine(184 | 0x4000000, 100, 0);
            // Two stroke passes differ in flags and in the sixth argument, 11111111 then 22222222,
            // so the second layer differs from the first. With S4 = 48 the colour term is 192, and
            // with S3 = 50 the last word is 100 << 16 | 8.
            e.PaintBrushStrokes(0x4400005D, S1, 4 * S4 & 0xFFFF, 0x3207D0, 1, 11111111, (2 * S3) << 16 | 8);
            e.PaintBrushStrokes(0x400075D, S1, 0, 0x3207D0, 1, 22222222, (2 * S3) << 16 | 8);
            e.KuwaharaFilter(2);
            e.ComposeLine(148, 200, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            // The brush thickness slider sets both this soften radius and the edge width passed
            // just below.
            e.BoxSoftenSharpen(S2, -99, kAllChannels, 0);
            e.SetEdgeAndStyle(23, S2, 100, 38, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(15 | 0x10000000, 50, 0);
            e.SetEdgeAndStyle(19, 8, 200, 38, -100, 0, 0, 0);
            e.pendingAdjust[toneAll + brightness] = -100;
            e.pendingAdjust[toneAll + contrast] = -200;
            e.ApplyColourAdjust(1);
            e.VarianceFilter(2);
            e.MinimumFilter(1, 100);
            e.ComposeLine(46, 64, 255);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(101, 100, 0);
            e.ComposeLine(12 | 0x4000000, 75, 0);
            e.ScatterPixels(1, -85, 0, 64);
            e.ComposeLine(149, 75, 1);
            e.ComposeLine(15 | 0x1000000, 100, 0);
            break;
        case 133:
            // Outline radius is passed negated here but positive to RecipeSketchLines on the next
            // line; strength is scaled by ten, so 20 becomes 200.
            RecipeWideSoftenOrBoost(-S1, 10 * S2, 0, 0, 0);
            RecipeSketchLines(S1, -100, 17);
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44000053, 24, 0, 1000, 1, 0, 0);
            e.RankFilter(2, 50);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(45, 32, 255);
            e.ComposeLine(36, -100, 1);
            e.ComposeLine(154, 8, 1);
            e.RankFilter(2, 50);
            // Sharpness is scaled by ten, so the default 50 gives 500.
            e.BoxSoftenSharpen(1, 10 * S3, kAllChannels, 0);
            e.ComposeLine(11, 100, 0);
            RecipeNoiseOverlay(4, 100, 0);
            break;
        case 134:
            e.TentBlur(4, 0, 0);
            e.ShapedExtremumFilter(0x100000, 4, 100);
            e.EdgeOperator(3, 1, 100);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(147, 100, 0);
            e.ComposeLine(35, -400, 0);
            e.EdgeStage(0x4000, 1, 100);
            // Written before ApplyColourAdjust(0) below, which applies it together with the colour
            // key stage.
            e.pendingAdjust[toneLuma + outputRange] = 0xE00000;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Brush size comes straight from the first slider, unlike case 136, which fixes it at
            // 32.
            e.PaintBrushStrokes(0x44000017, S1, 0, 1000, 1, 0, 0);
            e.RankFilter(2, 50);
            // Two wide soften passes; only the first uses the opacity slider.
            RecipeWideSoftenOrBoost(32, 100, 12, S2, 0);
            RecipeWideSoftenOrBoost(32, 200, 0, 0, 0);
            break;
        case 135:
            e.TentBlur(4, 0, 0);
            e.ShapedExtremumFilter(0x100000, 4, 100);
            e.EdgeOperator(3, 1, 100);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(147, 100, 0);
            e.ComposeLine(35, -400, 0);
            e.ComposeLine(180, 100, 0);
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.VarianceFilter(2);
            e.ComposeLine(15 | 0x30000000, 25, 0);
            // The brush size is halved before it reaches the oil stroke recipe, so the default 48
            // becomes 24.
            RecipeOilPaintStrokes(S1 >> 1, S2, 0, 100, 0);
            e.ComposeLine(48, 0, 224);
            e.ComposeLine(35, -200, 0);
            break;
        case 136:
            // Sharpness is scaled by ten, so 50 becomes 500.
            RecipeWideMeanLevels(8, 10 * S3, 16, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x44000017, 32, 0, 1000, 1, 0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, S2, 0);
            e.MinVarianceSmooth(1);
            e.AdaptiveRangeSmooth(8, 50, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            RecipeSketchLines(S1, 0, 1);
            e.ComposeLine(36, -200, 1);
            break;
        case 137:
            e.BoxSoftenSharpen(4, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.pendingAdjust[toneLuma + outputRange] = 0xE00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(1 | 0x20004000, 100, 0xFFFFFF);
            e.ComposeLine(184 | 0x4000000, 100, 0);
            // Each combo indexes its own code table, and the codes are OR'd into one flag word, so
            // the three tables must keep distinct bits. The spacing slider S3 is the only case in
            // this file to pass something other than 1 as the fifth argument. Threshold 50 gives
            // 100 << 16 | 1.
            e.PaintBrushStrokes(BrushDirectionCodes[K3] | TipCodes[K2] | ColourCodes[K1] | 0x40000000, S1,
                                4 * S4 & 0xFFFF, 2000, S3, 0, (2 * S2) << 16 | 1);
            if (C1 != 0) {
                // The edge lines multiplied onto the strokes kept in auxiliary image 1.
                e.wantAuxImage1 = 1;
                e.ComposeLine(180, 100, 0);
                e.ComposeLine(1 | 0x40000000, 0, 0);
                RecipeThresholdEdges(2, 50, 0, 1);
                e.ComposeLine(15 | 0x10000000, 100, 0);
            }
            break;
        case 138:
            // Cases 138 to 140 share this opening: blur by the outline radius, then strength times
            // ten (50 gives 500), then the threshold slider on its own 0..255 scale.
            e.WideBoxFilter(S1, -99, 0, 0, 0);
            e.ComposeLine(136, 10 * S2, 1);
            e.ComposeLine(48, 0, 120);
            e.ComposeLine(46, S3, 255);
            e.ComposeLine(77, 100, 0);
            // K1 indexes MosaicCellStyles, and S4 is passed as both cell dimensions.
            e.PaintTileCell(MosaicCellStyles[K1], S4, S4, 100, 0, 0, 0);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 139:
            e.WideBoxFilter(S1, -99, 0, 0, 0);
            e.ComposeLine(136, 10 * S2, 1);
            e.ComposeLine(48, 0, 120);
            e.ComposeLine(46, S3, 255);
            e.ComposeLine(77, 100, 0);
            // Same opening as case 138, but with a fixed cell style and no combo.
            e.PaintTileCell(41, S4, S4, 100, 0, 0, 0);
            e.EdgeOperator(0, 1, 100);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(147, 50, 0);
            break;
        case 140:
            // Requested before any stage runs, since this case uses the first auxiliary image.
            e.wantAuxImage1 = 1;
            e.WideBoxFilter(S1, -99, 0, 0, 0);
            e.ComposeLine(136, 10 * S2, 1);
            e.ComposeLine(48, 0, 120);
            e.ComposeLine(46, S3, 255);
            e.ComposeLine(77, 100, 0);
            e.ComposeLine(147, 100, 0);
            // The size slider S4 drives the palette fill, both blurs and both edge passes below.
            e.RandomPaletteFill(0, S4, 100, 0, 360, 0, 100, 0, 100, 1);
            e.ComposeLine(1, 5, 0);
            e.TentBlur(S4, 0, 0);
            e.ComposeLine(45 | 0x40000, 32, 255);
            // Edge strength grows with cell size: S4 = 5 gives 750.
            e.EdgeOperator(14, 1, 150 * S4);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.TentBlur(S4, 0, 0);
            e.EdgeOperator(14, 1, 150 * S4);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(45, 0, 224);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(14 | 0x10000000, 100, 0);
            RecipeReliefMaterial(10, 2, 100, 167, 0, 0, 0);
            break;
        case 141:
            // Thickness runs 4..8, so this blur radius is 3..7.
            e.TentBlur(S1 - 1, 0, 0);
            // The two glow colours: hues S5 and S6, saturation 100, brightness 50.
            e.SetEdgeAndStyle(1, 2, 4 * S2 * (S1 + 1), 41, (S5 << 16) + 0x1686432, (S6 << 16) + 0x1686432, -100, 0);
            e.ApplyColourAdjust(1);
            // The glow is built by three wide blurs of growing radius, each composed back with the
            // illumination slider.
            for (const int32_t r : {4, 8, 16}) {
                e.WideBoxFilter(r, -100, 0, 0, 0);
                e.ComposeLine(17, S4, 0);
            }
            // K1 is the blend mode and S3 the opacity slider of row 141.
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 142:
            e.wantAuxImage1 = 1;
            e.TentBlur(S1, 0, 0);
            // S1 * S2 with the defaults 7 and 50 gives 350.
            e.EdgeOperator(5, 1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(36, 200, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(147, -100, 0);
            e.EdgeOperator(3, 1, 200);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(1 | 0x10000000, 50, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            // Four blur-and-compose rounds at radii 4, 8, 16 and 32, each using the illumination
            // slider S3.
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(12 | 0x20000, S3, 0);
            e.ComposeLine(17, S3, 0);
            e.ComposeLine(1 | 0x4000000, 50, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12 | 0x20000, S3, 0);
            e.ComposeLine(17, S3, 0);
            e.ComposeLine(1 | 0x4000000, 50, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12 | 0x20000, S3, 0);
            e.ComposeLine(17, S3, 0);
            e.ComposeLine(1 | 0x4000000, 50, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12 | 0x20000, S3, 0);
            e.ComposeLine(17, S3, 0);
            e.ComposeLine(1 | 0x4000000, 50, 0);
            // Saturation maps to 9 * S4 - 100, so 0 gives -100, 50 gives 350 and 100 gives 800.
            e.ComposeLine(147, 9 * S4 - 100, 0);
            // In row 142 opacity is the fifth slider, so S5 is passed here, not S3.
            FilterBlendWithOriginal(K1, S5, 0x40000000);
            break;
        case 143:
            e.pendingWindowTransform[WindowWord8] = S5;  // saturation
            // The window transform is set up before any edge pass, so every later stage runs with
            // it.
            e.AttachWindowTransform();
            e.TentBlur(S1, 0, 0);
            // Three identical blur and edge rounds with mode 12, each composed back before the
            // next.
            e.EdgeOperator(12, S1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(12, S1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(12, S1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            // K1 is the blend mode and S3 the opacity slider of row 143.
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 144:
            e.pendingWindowTransform[WindowWord8] = S5;  // saturation
            e.AttachWindowTransform();
            e.TentBlur(S1, 0, 0);
            // Same chain as case 143 with edge mode 11.
            e.EdgeOperator(11, S1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(11, S1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(11, S1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 145:
            e.pendingWindowTransform[WindowWord8] = S5;  // saturation
            e.AttachWindowTransform();
            e.TentBlur(S1, 0, 0);
            // Edge mode 14 with a fixed second argument of 1, where cases 143 and 144 pass S1.
            e.EdgeOperator(14, 1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(14, 1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(14, 1, S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 146:
            // Besides saturation, this case also sets three speckle window words before attaching
            // the transform.
            e.pendingWindowTransform[WindowWord8] = S5;
            e.pendingWindowTransform[WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowSpeckleStrength] = 10;
            e.pendingWindowTransform[WindowSpeckleGrey] = 100;
            e.AttachWindowTransform();
            e.TentBlur(S1, 0, 0);
            // Four blur and edge rounds run back to back, and the result is composed only once,
            // after the fourth. Strength is 3 * S1 * S2, so 5 and 50 give 750.
            e.EdgeOperator(15, 1, 3 * S1 * S2);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(15, 1, 3 * S1 * S2);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(15, 1, 3 * S1 * S2);
            e.TentBlur(S1, 0, 0);
            e.EdgeOperator(15, 1, 3 * S1 * S2);
            e.ComposeLine(156, 100, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, S4, 0);
            FilterBlendWithOriginal(K1, S3, 0x40000000);
            break;
        case 147:
            // The blur uses one step more than the flattening radius, so 7 gives 8.
            e.TentBlur(S1 + 1, 0, 0);
            e.ShapedExtremumFilter(0x100000, S1, 100);
            // Strength has a floor of 10: S2 = 0 still gives 10, while S2 = 50 gives 200.
            e.EdgeOperator(4, 1, std::max(4 * S2, 10));
            e.FdogFilter(3, 10);
            // Both adjustments are consumed by the ApplyColourAdjust(0) two lines below.
            e.pendingAdjust[toneAll + brightness] = -200;
            e.pendingAdjust[toneAll + xorMask] = 255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // The opacity slider S3 sets how strongly the blurred copy is composed back.
            e.ComposeLine(2 | 0x22000000, S3, 0);
            // A second set of adjustments, consumed by its own ApplyColourAdjust call.
            e.pendingAdjust[toneLuma + linearContrast] = -25;
            e.pendingAdjust[toneAll + contrast] = 200;
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(8, -100, kAllChannels, 0);
            e.ComposeLine(17, 100, 0);
            break;
        case 148:
            // Requested before any stage runs, since this case uses the first auxiliary image.
            e.wantAuxImage1 = 1;
            e.TentBlur(S1, 0, 0);
            e.ShapedExtremumFilter(0x100001, S1, 100);
            e.SetEdgeAndStyle(0x8019, 2, S2 >> 1, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            // The high-pass radius slider sets this blur.
            e.TentBlur(S3, 0, 0);
            e.ComposeLine(136 | 0x10000000, 50, 0);
            e.ComposeLine(36, 1600, 0);
            e.ComposeLine(147, 100, 0);
            e.LumaBucketSmooth(16, 16, 0);
            e.ComposeLine(180, 100, 0);
            e.FdogFilter(3, 10);
            // Cases 148 and 149 end with the same FDoG filter, box pass and compose.
            e.WideBoxFilter(2, -100, 9, 100, 0);
            e.ComposeLine(74, Bits(0xFF9C0000), 0);
            break;
        case 149:
            e.wantAuxImage1 = 1;
            // The DoG radius is used twice, halved and then whole, so 32 gives blurs of 16 and 32.
            e.TentBlur(S3 >> 1, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1 | 0x40000000, 0, 0);
            e.TentBlur(S3, 0, 0);
            e.ComposeLine(29 | 0x10000000, 100, 0);
            e.pendingAdjust[toneAll + multiply] = 10;
            e.ApplyColourAdjust(0);
            e.TentBlur(S1, 0, 0);
            e.ShapedExtremumFilter(0x100000, S1, 100);
            e.EdgeOperator(0, 2, 2 * S2);
            e.ComposeLine(19, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.FdogFilter(3, 10);
            e.WideBoxFilter(2, -100, 9, 100, 0);
            e.ComposeLine(74, Bits(0xFF9C0000), 0);
            break;
        default:
            // Any index outside 125..149 only reports through NoOperation and changes nothing.
            NoOperation(kSpatialFilterTitle);
            break;
    }
}

}  // namespace

// Pairs base index 125 with the row table and the runner. Rows are written in order from 125, so
// each row lines up with the case of the same number in RunSpatialBrushesGlows.
constinit const CatalogueRange kSpatialBrushesGlowsRange{125, kBrushGlowRows, RunSpatialBrushesGlows};
