// Artistic filters 24 to 49: coloured media, watercolours, oil paintings and art movements.

#include <algorithm>

#include "filters/catalogue/artistic_catalogue.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Holds the control rows and processing chains for artistic filters 24 to 49, and registers them
// at the end as one range that starts at 24. kRows gives each filter its sliders, check boxes and,
// for filters 32 and 43, a combo; the runner reads these in row order, with the highest slider
// position in each case equal to that row's slider count. RunMediaPaintings chooses a chain by
// index and drives the single engine from RecipeEngine through stages and shared Recipe helpers.
// Colour settings are written into pendingAdjust fields before an ApplyColourAdjust call, so the
// order of writes and calls inside each case matters.
constexpr CatalogueRow kRows[] = {
    // 24 "色鉛筆"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 70, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("QuickHDR", 1)}},
    // 25 "ﾏｰｶｰ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 0, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1)}},
    // 26 "ｸﾚﾖﾝ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("QuickHDR", 1)}},
    // 27 "ﾊﾟｽﾃﾙ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1)}},
    // 28 "ｵｲﾙﾊﾟｽﾃﾙ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("不透明度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 32, 4), Check("QuickHDR", 1)}},
    // 29 "ﾁｮｰｸ&ﾁｬｺｰﾙ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4), Slider("ﾌﾞﾗｼの濃度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 40, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4)}},
    // 30 "ｽﾗｯｼｭ"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 10, 1), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1)}},
    // 31 "ｵｰﾙﾄﾞﾄﾞﾛｰｲﾝｸﾞ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 10, 10), Slider("劣化ﾚﾍﾞﾙ", 1, 6, 4, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1)}},
    // 32 "淡色水彩"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 64, 16, 4), Slider("平面化半径", 2, 7, 3, 1), Slider("階調数", 4, 16, 6, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1),
      Combo("輝度;Red;Green;Blue;最小値;中央値;最大値;平均値;彩度;色差U;色差V", 7)}},
    // 33 "水彩画 1"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 70, 10), Slider("塗り残し", 0, 100, 50, 10),
      Slider("濃度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1), Check("色の滲み", 0)}},
    // 34 "水彩画 2"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 8, 1), Slider("輪郭の強さ", 0, 100, 50, 10), Slider("塗り残し", 0, 100, 70, 10),
      Slider("濃度", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1)}},
    // 35 "水彩画 3"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 70, 10), Slider("塗り残し", 0, 100, 70, 10),
      Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 64, 4),
      Check("QuickHDR", 1)}},
    // 36 "油彩画 1"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 32, 4), Slider("不透明度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 40, 10),
      Slider("輪郭の強さ", 0, 100, 30, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 24, 4)}},
    // 37 "油彩画 2"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 24, 4), Slider("不透明度", 0, 100, 80, 10), Slider("輪郭の強さ", 0, 100, 20, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10)}},
    // 38 "油彩画 3"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 24, 4), Slider("不透明度", 0, 100, 80, 10), Slider("輪郭の強さ", 0, 100, 20, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10)}},
    // 39 "ｸﾞﾗﾝｼﾞｱｰﾄ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4), Slider("不透明度", 0, 100, 50, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 20, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4), Check("QuickHDR", 1),
      Check("輝度Yのみ適用", 1)}},
    // 40 "ｺﾞｼｯｸ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 20, 4), Slider("不透明度", 0, 100, 10, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 0, 10),
      Slider("四隅の暗さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 0, 4),
      Check("QuickHDR", 1)}},
    // 41 "ﾃﾝﾍﾟﾗ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4), Slider("不透明度", 0, 100, 10, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 10, 10),
      Slider("四隅の暗さ", 0, 100, 80, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4),
      Check("QuickHDR", 1)}},
    // 42 "ｷｭﾋﾞｽﾞﾑ"
    {{Slider("大きさ", 16, 64, 32, 4), Slider("不透明度", 0, 100, 100, 10), Slider("階調数", 4, 16, 8, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Check("QuickHDR", 1)}},
    // 43 "ｵﾙﾌｨｽﾞﾑ"
    {{Slider("ﾗｲﾝ数", 10, 200, 30, 10), Slider("大きさ", 0, 100, 50, 10), Slider("比率", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 30, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10),
      Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10),
      Slider("色荒れ", 0, 64, 16, 4), Slider("乱数値", 0, 100, 20, 10), Check("QuickHDR", 1),
      Combo(ShapeSymbolList, 2)}},
    // 44 "ﾌﾞﾛｯｸｲｽﾞﾑ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 16, 4), Slider("不透明度", 0, 100, 70, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 10, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1)}},
    // 45 "ﾌﾟﾜﾝﾃｨﾘｽﾞﾑ"
    {{Slider("ﾌﾞﾗｼの大きさ", 8, 16, 12, 1), Slider("不透明度", 0, 100, 100, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 40, 10),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4), Check("QuickHDR", 1)}},
    // 46 "ｲﾝﾌﾟﾚｯｼｮﾆｽﾞﾑ"
    {{Slider("ﾌﾞﾗｼの大きさ", 16, 32, 20, 4), Slider("不透明度", 0, 100, 10, 10), Slider("滑らかさ", 1, 8, 2, 1),
      Slider("色相", 0, 360, 90, 30), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 16, 4),
      Check("QuickHDR", 1)}},
    // 47 "ｸﾛﾜｿﾞﾆｽﾞﾑ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4), Slider("不透明度", 0, 100, 10, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 10, 10),
      Slider("輪郭の強さ", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4),
      Check("QuickHDR", 1)}},
    // 48 "ﾌｫｰﾋﾞｽﾞﾑ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 10, 10), Slider("歪みの強さ", 0, 10, 3, 1),
      Slider("赤諧調数", 2, 16, 7, 1), Slider("緑諧調数", 2, 16, 5, 1), Slider("青諧調数", 2, 16, 3, 1),
      Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4), Check("QuickHDR", 1),
      Check("輪郭線の表示", 1)}},
    // 49 "ｴｸｽﾌﾟﾚｯｼｮﾆｽﾞﾑ"
    {{Slider("ﾌﾞﾗｼの大きさ", 32, 64, 32, 4), Slider("不透明度", 0, 100, 10, 10), Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 10, 10),
      Slider("ﾉｲｽﾞの強さ", 0, 100, 100, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色調", -100, 100, 0, 10), Slider("色荒れ", 0, 64, 32, 4),
      Slider("乱数値", 0, 100, 70, 10), Check("QuickHDR", 1)}},
};

// The switch on index chooses one chain. SliderInt positions are counted from 1: each case reads
// sliders 1 to N, where N is its row's slider count. checkState1 and checkState2 follow the row's
// first and second check boxes, and comboIndex1 follows its combo. Each stage runs on the engine
// in call order, so moving a call changes what the stages after it receive.
void RunMediaPaintings(int32_t index, const FilterParams& p) {
    // Bound by reference so that field writes such as pendingAdjust, and the flag setters that
    // take e, change the engine object itself rather than a copy.
    CFilterEngine& e = RecipeEngine();
    switch (index) {
        // Filter 24 smooths and keys the image, then paints three brush-stroke passes. The user's
        // brightness, contrast, saturation and tone sliders are applied only at the very end.
        case 24:  // 色鉛筆
            // Set before any stage runs, so the flag is in place even when the optional blurred
            // compose below is skipped.
            NeedAuxImage2(e) = 1;
            // checkState1 is the row's only check box and starts on. When it is set, the standard
            // blurred compose runs before any other stage, so everything after it works on its
            // result.
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.VarianceFilter(2);
            e.ComposeLine(181, 100, 0);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x28000093, -100, 0);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(46, 160, 255);
            e.ComposeLine(0x100000b8, 100, 0);
            // Slider 7 is masked to its low 16 bits with a zero upper half. The fourth argument
            // packs 75 above 1000, which is 75 × 65536 + 1000 = 4916200.
            e.PaintBrushStrokes(0x4020004a, p.SliderInt(1), (p.SliderInt(7) & 0xffff), (75 << 16) | 1000, 1, 0, 0);
            // Same brush size as the first pass, with 85 packed above 2000 and a nonzero last
            // argument of 100 packed above 8.
            e.PaintBrushStrokes(0x44e0004a, p.SliderInt(1), (p.SliderInt(7) & 0xffff), (85 << 16) | 2000, 1, 0,
                                (100 << 16) | 8);
            // The shift halves the brush size. Row 24 limits slider 1 to 32..64, so this pass uses
            // 16..32, for example 32 at the default 64.
            e.PaintBrushStrokes(0x4000004a, p.SliderInt(1) >> 1, (p.SliderInt(7) & 0xffff), (85 << 16) | 2000, 1, 0,
                                (100 << 16) | 2);
            // Slider 2 is passed unscaled, 0..100 with a default of 70.
            RecipeWideSoftenOrBoost(64, 100, 13, p.SliderInt(2), -100);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            // Sliders 4 and 3 are doubled and given fixed offsets. With both at 0 the halves are
            // 12 and -12. Slider 4 at 100 gives 212, and slider 3 at -100 gives -212.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4) + 12, 2 * p.SliderInt(3) - 12);
            // Maps slider 5 from -100..100 onto -100..150: -100 gives -100, 0 gives 25 and 100
            // gives 150. Integer division truncates toward zero, so -10 gives -12 + 25 = 13.
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(5) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            // Comes after the three writes above, so the user's colour settings form the last step
            // of this chain.
            e.ApplyColourAdjust(0);
            break;
        // Filter 25 applies a wide box blur, keys the colours and paints a single stroke pass. It
        // then applies the colour settings and a final wide soften.
        case 25:  // ﾏｰｶｰ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.VarianceFilter(2);
            e.ComposeLine(149, 25, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Slider 7 is packed with a fixed -100 through PackHalves. Case 24 instead passes
            // slider 7 masked, with a zero upper half.
            e.PaintBrushStrokes(0x4020404c, p.SliderInt(1), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            // Slider 2 is passed unscaled; row 25 gives it 0..100 with a default of 0.
            e.WideBoxFilter(2, 200, 12, p.SliderInt(2), -100);
            e.SetColourStyle(6, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            // Unlike case 24 there are no offsets here: sliders 4 and 3 are only doubled, so each
            // half spans -200..200.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            // Runs after the colour adjust, so this soften works on the adjusted colours.
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            break;
        // Filter 26 writes sliders 4, 3 and 6 before its stroke pass. Slider 5 is kept back for
        // the final adjust, after the Kuwahara filter and the colour style.
        case 26:  // ｸﾚﾖﾝ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            // This value and the next are used by the ApplyColourAdjust that follows the colour
            // key. Only SaturationLate is written later.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4020405d, p.SliderInt(1), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            e.BoxSoftenSharpen(4, 100, 200, 0);
            // Slider 2 is scaled to 80%: 50 gives 40 and 100 gives 80.
            e.WideBoxFilter(4, 400, 3, (80 * p.SliderInt(2)) / 100, -80);
            e.KuwaharaFilter(2);
            e.SetColourStyle(13, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            break;
        // Filter 27 first applies a fixed edge style and saturation, then keys the colours, paints
        // strokes and scatters pixels. The user's colour values come last.
        case 27:  // ﾊﾟｽﾃﾙ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.WideBoxFilter(32, 50, Bits(0xffe7000f), 0, 0);
            e.ComposeLine(0x20000003, 75, 0);
            e.ComposeLine(76, 0x2000ff, 0);
            e.SetEdgeAndStyle(15, 3, 50, 0x40000021, 0, 0, -50, 25);
            // A fixed -50 used with mode 1 ahead of the user's colour settings. Slider 5 is
            // applied separately at the end.
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            e.ApplyColourAdjust(1);
            e.BoxSoftenSharpen(1, -99, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The fifth argument is 2, as in case 28; most of the other stroke calls in this file
            // pass 1.
            e.PaintBrushStrokes(0x40204048, p.SliderInt(1), (p.SliderInt(7) & 0xffff), 1000, 2, 0, 0);
            e.ScatterPixels(0, 400, 0, 64);
            // Packs a fixed 80 with slider 2 scaled to 80%, so the default 50 gives 40 in the
            // second half.
            e.ComposeLine(0x10000054, PackHalves(80, 80 * p.SliderInt(2) / 100), 0);
            e.KuwaharaFilter(2);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            // ValueCurve is written together with the four user values, so all five reach the same
            // ApplyColourAdjust.
            e.pendingAdjust[AdjustWord::ValueCurve] = 50;
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(5) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            break;
        // Filter 28 builds an edge layer first, keys the colours with a fixed -75 saturation, and
        // paints strokes. It then softens, sharpens and applies the user's colour values, and ends
        // with one more compose.
        case 28:  // ｵｲﾙﾊﾟｽﾃﾙ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.EdgeOperator(5, 3, 35);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.ComposeLine(0x20024, -400, 0);
            e.ComposeLine(0x4000047, 100, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            // A fixed value written before the colour-key adjust. It does not depend on slider 5,
            // which is written near the end.
            e.pendingAdjust[AdjustWord::SaturationLate] = -75;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40204048, p.SliderInt(1), PackHalves(-100, p.SliderInt(7)), 1000, 2, 0, 0);
            e.KuwaharaFilter(2);
            // Both values come from slider 2. At 0 they are 0 and -20, at the default 50 they are
            // 40 and -60, and at 100 they are 80 and -100.
            RecipeWideSoftenOrBoost(64, 100, 3, (80 * p.SliderInt(2)) / 100, -20 - 80 * p.SliderInt(2) / 100);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.SetColourStyle(34, 0, 0, 0, 0);
            // A fixed early saturation written together with the user's values for the same
            // adjust.
            e.pendingAdjust[AdjustWord::SaturationEarly] = 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(4), 2 * p.SliderInt(3));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            e.ApplyColourAdjust(0);
            // Runs after the last colour adjust, so it works on the fully adjusted image.
            e.ComposeLine(78, 25, 25);
            break;
        // Row 29 has no check box, so this case starts with multi-scale shading rather than an
        // optional blurred compose. Its extra slider 2 moves the later colour sliders one position
        // along compared with case 28.
        case 29:  // ﾁｮｰｸ&ﾁｬｺｰﾙ
            RecipeMultiScaleShading(4, 100, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Slider 8 is packed with -100. Slider 2 is inverted into the upper half of the fourth
            // argument, so the default 30 gives (70 << 16) | 1000 = 4588520, and 100 gives plain
            // 1000.
            e.PaintBrushStrokes(0x4020405d, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)),
                                ((100 - p.SliderInt(2)) << 16) | 1000, 1, 0, 0);
            e.KuwaharaFilter(2);
            e.ComposeLine(0x10000013, 100, 0);
            e.ComposeLine(0x40020055, 100, 0);
            e.ComposeLine(0x800006, 100, 0);
            e.ComposeLine(0x4000001, 50, 0);
            // Slider 3 is multiplied by 10, turning 0..100 into 0..1000; the default 40 gives 400.
            e.ScatterPixels(0, 10 * p.SliderInt(3), 0, 64);
            // Uses positions 5 and 4 because the extra slider 2 moves these sliders along by one.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 30 sets an edge style from slider 2 and a luma power curve from slider 3, then
        // paints one stroke pass. It finishes with a second style, saturation and a luma S-curve.
        case 30:  // ｽﾗｯｼｭ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.VarianceFilter(2);
            e.EdgeStage(15, 1, 100);
            // Slider 2 is offset by 100, turning 0..100 into 100..200.
            e.SetEdgeAndStyle(21, 4, p.SliderInt(2) + 100, 1, 0, 0, 0, 0);
            // Only slider 3 is doubled here, into a luma curve rather than the packed
            // PowerAndSCurve pair used by most cases. Slider 4 goes to LumaSCurve later.
            e.pendingAdjust[AdjustWord::LumaPowerCurve] = 2 * p.SliderInt(3);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(6);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(1);
            e.PaintBrushStrokes(0x8000a, p.SliderInt(1), PackHalves(-100, p.SliderInt(7)), 1000, 1, 0, 0);
            // The two LoadLine calls sit on either side of this compose; move them together with
            // it when reordering.
            e.LoadLine();
            e.ComposeLine(0x10400000, 100, 0);
            e.LoadLine();
            e.SetEdgeAndStyle(21, 1, 125, 27, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(5);
            // Maps slider 4 to 0..400: -100 gives 0, 0 gives 200 and 100 gives 400.
            e.pendingAdjust[AdjustWord::LumaSCurve] = 2 * p.SliderInt(4) + 200;
            e.ApplyColourAdjust(0);
            break;
        // Filter 31 writes its contrast pair and slider 7 before the stroke pass. Its slider 3
        // sets both an edge style strength and a packed compose argument.
        case 31:  // ｵｰﾙﾄﾞﾄﾞﾛｰｲﾝｸﾞ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x40201043, p.SliderInt(1), PackHalves(-100, p.SliderInt(8)), 1000, 1, 0, 0);
            // Slider 2 is passed unscaled, 0..100 with a default of 10.
            RecipeWideSoftenOrBoost(64, 50, 12, p.SliderInt(2), 0);
            e.RandomWalkNoise(80, 0, 255);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            // Row 31 limits slider 3 to 1..6. The truncated 50 × slider / 6 plus 100 gives 108 at
            // 1, 133 at the default 4 and 150 at 6.
            e.SetEdgeAndStyle(21, 4, 50 * p.SliderInt(3) / 6 + 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // The same slider is shifted into the upper 16 bits, so the default 4 gives 262144.
            e.ComposeLine(105, (p.SliderInt(3) & 0xffff) << 16, 0x1666432);
            // Slider 6 is passed straight to this compose instead of being written to
            // pendingAdjust.
            e.ComposeLine(147, p.SliderInt(6), 0);
            break;
        // Filter 32 paints strokes, then smooths and tints the image using the row's combo. It
        // then applies a watercolour wash and the user's colour values.
        case 32:  // 淡色水彩
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Slider 8 is masked to 16 bits with a zero upper half.
            e.PaintBrushStrokes(0x2000614, p.SliderInt(1), (p.SliderInt(8) & 0xffff), 1000, 1, 0, 0);
            e.ComposeLine(0x300000b6, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x4000001, 0, 0);
            // Slider 2, which row 32 keeps within 2..7, goes straight to the mode-smoothing
            // recipe.
            RecipeModeSmoothing(p.SliderInt(2));
            // Slider 3, 4..16 with a default of 6, is passed as the second argument.
            e.SetColourStyle(30, p.SliderInt(3), 200, 0, 0);
            // The combo selection, 7 by default in row 32, becomes the tint mode used by the next
            // adjust.
            e.pendingAdjust[AdjustWord::TintMode] = p.comboIndex1;
            e.pendingAdjust[AdjustWord::TintColour] = 0x1673232;
            e.ApplyColourAdjust(0);
            e.ComposeLine(46, 64, 255);
            RecipeWatercolourWash(75, 75, 6);
            e.ComposeLine(36, 50, 0);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(37, 200, 0);
            e.ComposeLine(0x10000011, 100, 0);
            // The second half is offset by -100, so with both sliders at 0 the halves are 0 and
            // -100.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4) - 100);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 33 runs edge, mode and noise stages and keys the colours using slider 3. It then
        // paints strokes, smooths with SNN, and, only when the second check box is set, adds a
        // tent-blurred layer.
        case 33:  // 水彩画 1
            // Set unconditionally, ahead of the optional compose. Case 34 sets it only when
            // checkState1 is set.
            ColumnsFirst(e) = 1;
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.ComposeLine(146, 66, 0);
            e.ModeFilter(1);
            e.RandomWalkNoise(80, 0, 255);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(18, 25, 0);
            e.ComposeLine(148, 100, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            // Slider 4 is passed unscaled, 0..100 with a default of 50.
            e.ComposeLine(0x4000005, p.SliderInt(4), 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            // Slider 3 is doubled and inverted: 0 gives 200, the default 50 gives 100 and 100
            // gives 0.
            e.ColourKeyStage(0x80f, 3, 200 - 2 * p.SliderInt(3), 0);
            e.ApplyColourAdjust(0);
            // The third argument is 0, so slider 1 is the only slider that affects this stroke
            // pass.
            e.PaintBrushStrokes(0x44004001, p.SliderInt(1), 0, 1000, 1, 0, 0);
            e.SnnFilter(2);
            // Slider 2 is passed unscaled as the strength of this compose.
            e.ComposeLine(0x10000089, p.SliderInt(2), 0);
            e.ComposeLine(47, 1, 254);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            // checkState2 is the row's second check box and starts off. When it is set, four
            // composes and a 16-wide tent blur run as the last steps.
            if (p.checkState2) {
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x4000011, 100, 0);
                e.ComposeLine(0x4000002, 100, 0);
                e.ComposeLine(180, 100, 0);
                e.TentBlur(16, 0, 0);
                e.ComposeLine(0x1000000f, 100, 0);
            }
            break;
        // Filter 34 keys the colours using slider 3 and paints strokes with a fixed packed value.
        // It then runs minimum, smoothing and compose stages and applies an edge style scaled from
        // slider 2.
        case 34:  // 水彩画 2
            if (p.checkState1) {
                // Set only together with the blurred compose, not on every run.
                ColumnsFirst(e) = 1;
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(2, -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ColourKeyStage(0x80f, 3, 200 - 2 * p.SliderInt(3), 0);
            e.ApplyColourAdjust(0);
            // A fixed packed value, -100 shifted into the upper 16 bits with 32 in the low bits.
            e.PaintBrushStrokes(0x4200407b, p.SliderInt(1), (-100 << 16) | 32, 1000, 1, 0, 0);
            e.MinimumFilter(2, 100);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.LumaBucketSmooth(8, 8, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(0x4000005, p.SliderInt(4), 0);
            // Slider 7 goes to this compose instead of a pendingAdjust field.
            e.ComposeLine(147, p.SliderInt(7), 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            // Slider 2 is scaled to 30%: the default 50 gives 15 and 100 gives 30.
            e.SetEdgeAndStyle(20, 3, (30 * p.SliderInt(2)) / 100, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            // Mode 1 here uses only the fixed RgbSCurve, because the user's colour values were
            // used by the earlier adjust.
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x1000000f, 100, 0);
            e.ComposeLine(47, 1, 224);
            e.RecursiveFilter(64, 20, 0);
            break;
        // Filter 35 sets a ValueCurve of 200 before the watercolour strokes recipe. The remaining
        // adjust fields, including a mask-plane mix from slider 4, are written before the single
        // adjust that follows.
        case 35:  // 水彩画 3
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ModeFilter(2);
            e.BoxSoftenSharpen(4, -25, -100, 0);
            e.LoadLine();
            e.EdgeStage(21, 2, 125);
            e.pendingAdjust[AdjustWord::ValueCurve] = 200;
            // Sliders 1, 2 and 3 go to the strokes recipe, with a fixed 25 between the second and
            // third.
            RecipeWatercolourStrokes(p.SliderInt(1), p.SliderInt(2), 25, p.SliderInt(3), 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            // Slider 4, unscaled, is written as the mask-plane mix for the next adjust.
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            e.ComposeLine(35, -100, 0);
            e.ComposeLine(45, 64, 255);
            // Rescales slider 9 from 0..64 to 0..100 with truncation: 64 gives 100, 32 gives 50
            // and 16 gives 25.
            RecipeWatercolourWash((100 * p.SliderInt(9)) / 64, 0, 6);
            e.ComposeLine(0x100000f, 50, 0);
            e.ComposeLine(147, -33, 1);
            break;
        // Row 36 has no check box, so both blurred composes always run, first at 64 and then at
        // 32, before the tent blur and edge stages.
        case 36:  // 油彩画 1
            RecipeBlurredCompose(64, 50, 1);
            RecipeBlurredCompose(32, 50, 1);
            e.TentBlur(4, 0, 0);
            e.EdgeOperator(18, 8, 400);
            // Slider 4 is passed unscaled, 0..100 with a default of 30.
            e.ComposeLine(19, p.SliderInt(4), 0);
            // Slider 9 is packed with -100 as in most stroke calls here; slider 3 follows as a
            // separate argument.
            RecipeOilPaintStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 0);
            e.SetColourStyle(8, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        // Filter 37 writes an RGB power curve, tone, a fixed saturation and speckle values, then
        // keys the colours and paints one stroke pass. A final adjust writes slider 6 after a
        // colour style is set.
        case 37:  // 油彩画 2
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            // Slider 3 is multiplied by 40: the default 20 gives 800 and 100 gives 4000. Slider 5
            // maps to -60..0: -100 gives -60, 0 gives -30 and 100 gives 0.
            e.SetEdgeAndStyle(14, 2, 40 * p.SliderInt(3), 36, 0, 0, 30 * p.SliderInt(5) / 100 - 30, 25);
            // Slider 4 is written unscaled as the RGB power curve.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::SaturationLate] = -50;
            // Fixed speckle settings, used by the same adjust as slider 4 and slider 7.
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 33;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ColourKeyStage(19, 8, 25, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4080042, p.SliderInt(1), (-100 << 16) | 4, 1000, 1, 0, 0);
            e.DifferenceWeightedSmooth();
            e.WideBoxFilter(1, 200, 11, p.SliderInt(2), 0);
            e.ComposeLine(2, 100, 0);
            e.SetColourStyle(8, 0, 0, 100, 0);
            // Maps slider 6 from -100..100 onto -100..150; the default 0 gives 25.
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(6) / 100 + 25;
            e.ApplyColourAdjust(0);
            break;
        // Filter 38 uses the same edge style and speckle setup as case 37, with stronger speckle.
        // It also splits slider 6 into a positive part and a negative part.
        case 38:  // 油彩画 3
            e.EdgeStage(0x4000, 1, 100);
            // 150 × slider 6 / 100 + 50 is split in two: max sends its non-negative part here, and
            // min sends its negative part to SetColourStyle below. At slider 0 this gets 50 and
            // the later call gets 0; at -100 this gets 0 and the later call gets -100; at -40 this
            // gets 0 and the later call gets -10.
            e.SetEdgeAndStyle(14, 2, 40 * p.SliderInt(3), 36, std::max(0, 150 * p.SliderInt(6) / 100 + 50), 0,
                              30 * p.SliderInt(5) / 100 - 30, 25);
            e.ColourKeyStage(19, 8, 25, 0);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = p.SliderInt(4);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 50;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            // The fourth argument is 200, where most stroke calls in this file pass 1000.
            e.PaintBrushStrokes(0x400002e, p.SliderInt(1), (-100 << 16) | 4, 200, 1, 0, 0);
            e.WideBoxFilter(8, 200, 11, p.SliderInt(2), 0);
            e.ComposeLine(2, 100, 0);
            e.DifferenceWeightedSmooth();
            // Gets only the negative part of the slider 6 value split above, so it is 0 from -33
            // upward. At -33 the value is -4950 / 100 + 50 = -49 + 50 = 1, which min turns into 0.
            e.SetColourStyle(8, std::min(0, 150 * p.SliderInt(6) / 100 + 50), 0, 100, 0);
            e.ApplyColourAdjust(0);
            break;
        // Filter 39 sends its brush sliders and a packed roughness word to the grunge strokes
        // recipe, then applies a colour style and the user's colour values.
        case 39:  // ｸﾞﾗﾝｼﾞｱｰﾄ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            // The low 16 bits carry 4 × slider 8, which is 0..256 and 128 at the default 32. When
            // checkState2 is set (the default), a fixed upper pattern is ORed in.
            RecipeGrungeStrokes(p.SliderInt(1), p.SliderInt(2),
                                (p.checkState2 ? Bits(0xff9c0000) : 0) | ((4 * p.SliderInt(8)) & 0xffff),
                                p.SliderInt(3), 0);
            e.SetColourStyle(10, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 40 shares its stages after the check box with case 41, but uses the oil-paint
        // strokes recipe and colour style 9.
        case 40:  // ｺﾞｼｯｸ
            // Here the check box runs a 64/100 blurred compose and an extra compose in place of
            // the standard blurred compose used by most cases.
            if (p.checkState1) {
                RecipeBlurredCompose(64, 100, 1);
                e.ComposeLine(2, 100, 0);
            }
            e.MinVarianceSmooth(1);
            e.ComposeLine(46, 8, 248);
            // Slider 4 sets this compose's strength, starting at 50 in row 40.
            e.ComposeLine(108, p.SliderInt(4), 0x1676400);
            RecipeOilPaintStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 0);
            e.SetColourStyle(9, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 41 matches case 40 from the min-variance smooth on. It differs in the standard
        // optional compose, the flat-brush strokes recipe and colour style 10.
        case 41:  // ﾃﾝﾍﾟﾗ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.MinVarianceSmooth(1);
            e.ComposeLine(46, 8, 248);
            e.ComposeLine(108, p.SliderInt(4), 0x1676400);
            RecipeFlatBrushStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 0);
            e.SetColourStyle(10, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 42 builds density bands and a cubist mosaic sized by slider 1, then posterizes
        // luma using slider 3. A rank filter and the user's colour values finish it.
        case 42:  // ｷｭﾋﾞｽﾞﾑ
            // Set before any stage, as case 24 does for the second auxiliary image.
            NeedAuxImage1(e) = 1;
            RecipeDensityBands(4);
            e.ComposeLine(180, 100, 0);
            // Slider 1, 16..64 with a default of 32, sets the mosaic size, with a fixed -16 next
            // to it.
            e.CubismMosaic(0, p.SliderInt(1), -16, 0);
            // Gets checkState1 as an argument instead of being wrapped in the if block used
            // elsewhere.
            RecipeOptionalBlurredCompose(p.checkState1);
            e.ComposeLine(0x10000089, p.SliderInt(2), 0);
            e.SetEdgeAndStyle(19, 8, 200, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 215;
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            // Slider 3, 4..16 with a default of 8, becomes the level count. It is written together
            // with a fixed minimum of 32 for the same mode-1 adjust.
            e.pendingAdjust[AdjustWord::LumaPosterizeLevels] = p.SliderInt(3);
            e.pendingAdjust[AdjustWord::LumaMinimum] = 32;
            e.ApplyColourAdjust(1);
            e.RankFilter(2, 50);
            e.ComposeLine(0x200000f, 100, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 43 draws random coloured shapes chosen by the combo, then fills and smooths
        // regions. It then paints fixed-size oil strokes, applies the user's colour values and
        // finishes with a wash.
        case 43:  // ｵﾙﾌｨｽﾞﾑ
            // Seeds the stage from slider 11 multiplied by 113: the default 20 gives 2260. It is
            // set before RandomColourShapes, the first stage.
            SeedBase(e) = 113 * p.SliderInt(11);
            // The combo and sliders 1 to 3 control the shapes, together with a fixed final
            // argument.
            e.RandomColourShapes(p.comboIndex1, p.SliderInt(1), p.SliderInt(2), p.SliderInt(3), 0x1676400);
            e.ComposeLine(153, 1, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x40000001, 0, 0);
            RecipeOptionalBlurredCompose(p.checkState1);
            e.SetColourStyle(3, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(45, 64, 192);
            e.ComposeLine(180, 100, 0);
            // Slider 10, 0..64, is multiplied by 4: the default 16 gives 64 and 64 gives 256.
            e.RegionGrowFill(0x10000000, 4 * p.SliderInt(10));
            e.WideBoxFilter(1, -75, 3, p.SliderInt(4), -100);
            e.ModeFilter(3);
            // Fixed brush values 24 and 10; slider 5 is the only user input to these strokes.
            RecipeOilPaintStrokes(24, 10, 0, p.SliderInt(5), 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(9);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(7), 2 * p.SliderInt(6));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            RecipeWatercolourWash(50, 0, 6);
            e.ComposeLine(78, 25, 50);
            break;
        // Filter 44 runs the edge glow mask first, even before the optional blurred compose. It
        // then keys the colours with a fixed luma output range and paints one stroke pass.
        case 44:  // ﾌﾞﾛｯｸｲｽﾞﾑ
            RecipeEdgeGlowMask();
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.VarianceFilter(2);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The brush argument packs a fixed 64 with slider 1, which is 16..32 in row 44.
            e.PaintBrushStrokes(0x50044002, PackHalves(64, p.SliderInt(1)), PackHalves(-100, p.SliderInt(8)), 1000, 1,
                                0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(2), 0);
            // Slider 3 is multiplied by 10: the default 10 gives 100.
            e.BoxSoftenSharpen(2, 10 * p.SliderInt(3), kAllChannels, 0);
            e.SetColourStyle(2, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 45 does an early adjust after the edge stage and keys the colours with a fixed
        // luma output range. It then paints strokes, rank-filters and scatters pixels.
        case 45:  // ﾌﾟﾜﾝﾃｨﾘｽﾞﾑ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.VarianceFilter(2);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Slider 1 is used twice: as the brush size, and divided by 4 as the fifth argument,
            // where 8..16 gives 2..4 and the default 12 gives 3. The upper half is -50 rather than
            // the usual -100.
            e.PaintBrushStrokes(0x44044024, p.SliderInt(1), PackHalves(-50, p.SliderInt(8)), 1000, p.SliderInt(1) / 4,
                                0, 0);
            RecipeWideSoftenOrBoost(32, 100, 12, p.SliderInt(2), 0);
            e.RankFilter(1, 25);
            e.ScatterPixels(0, 10 * p.SliderInt(3), 0, 64);
            e.SetColourStyle(10, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(5), 2 * p.SliderInt(4));
            e.pendingAdjust[AdjustWord::SaturationLate] = p.SliderInt(6);
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(7);
            e.ApplyColourAdjust(0);
            break;
        // Filter 46 paints strokes over a keyed image, then composes a pair of hues built from
        // slider 4. Its final adjust also writes a fixed early saturation and offset curves.
        case 46:  // ｲﾝﾌﾟﾚｯｼｮﾆｽﾞﾑ
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(146, 66, 0);
            e.ComposeLine(46, 48, 208);
            // Slider 3, 1..8 with a default of 2, is passed directly as the first argument.
            e.BoxSoftenSharpen(p.SliderInt(3), -99, kAllChannels, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4084002e, p.SliderInt(1), PackHalves(-100, p.SliderInt(9)), 1000, 1, 0, 0);
            e.RankFilter(1, 50);
            e.ComposeLine(0x10000089, p.SliderInt(2), 0);
            RecipeWideSoftenOrBoost(32, 100, 0, 0, 0);
            e.BoxSoftenSharpen(1, 400, kAllChannels, 0);
            e.ComposeLine(182, 100, 0);
            // Slider 4, 0..360, gives a hue and the hue opposite it. The default 90 gives 270 and
            // 90, and 360 gives 180 and 0 after the modulo.
            e.ComposeLine(152, HueCode((p.SliderInt(4) + 180) % 360, 100, 50), HueCode(p.SliderInt(4) % 360, 100, 50));
            e.ComposeLine(0x4000003, 100, 0);
            e.ComposeLine(0x800015, 25, 0);
            e.ComposeLine(0x20800002, 100, 0);
            e.pendingAdjust[AdjustWord::SaturationEarly] = 50;
            // The first half is offset by 50, so slider 6 at 0 gives 50.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6) + 50, 2 * p.SliderInt(5));
            // Maps slider 7 from -100..100 onto -100..50; 0 gives -25.
            e.pendingAdjust[AdjustWord::SaturationLate] = 75 * p.SliderInt(7) / 100 - 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        // Filter 47 runs edge, minimum and compose stages before its optional blurred compose. It
        // then paints dry-brush strokes and applies the user's colour values.
        case 47:  // ｸﾛﾜｿﾞﾆｽﾞﾑ
            if (p.checkState1) {
                // The check box sets ColumnsFirst here, before the edge stages, but the matching
                // blurred compose runs only later, after them.
                ColumnsFirst(e) = 1;
            }
            e.TentBlur(4, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.EdgeOperator(18, 8, 400);
            e.ComposeLine(147, -100, 0);
            e.MinimumFilter(2, 100);
            // Slider 4 is passed unscaled as this compose's strength.
            e.ComposeLine(0x10000013, p.SliderInt(4), 0);
            if (p.checkState1) {
                RecipeStandardBlurredCompose();
            }
            e.ComposeLine(45, 32, 224);
            RecipeDryBrushStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 0);
            e.SetColourStyle(9, 0, 0, 0, 0);
            // The first half is offset by -50, so slider 6 at 0 gives -50.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6) - 50, 2 * p.SliderInt(5));
            e.pendingAdjust[AdjustWord::SaturationLate] = 125 * p.SliderInt(7) / 100 + 25;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        // Filter 48 warps the image using slider 3 and splits the RGB levels using sliders 4 to 6.
        // It then paints impasto strokes and applies the user's colour values.
        case 48:  // ﾌｫｰﾋﾞｽﾞﾑ
            // Slider 3, 0..10, is tripled for both arguments; the default 3 gives 9 for each.
            e.StackedPinchStage(3 * p.SliderInt(3), 3 * p.SliderInt(3));
            e.ComposeLine(180, 100, 0);
            // The grid warp uses slider 3 unscaled.
            e.GridCellWarp(Bits(0x80000001), 0, 4, p.SliderInt(3), 0);
            RecipeOptionalBlurredCompose(p.checkState1);
            // checkState2, which starts on, chooses 100; when it is off the value is 10.
            e.SetEdgeAndStyle(19, 8, (p.checkState2 ? 100 : 10), 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // Packs sliders 4, 5 and 6 one per byte, with slider 4 in the lowest byte. The
            // defaults 7, 5 and 3 give 3 × 65536 + 5 × 256 + 7 = 197895. Row 48 keeps each slider
            // within 2..16, so the 255 masks never cut them.
            RecipeRgbLevelSplit(((p.SliderInt(6) & 255) << 16) | ((p.SliderInt(5) & 255) << 8) | (p.SliderInt(4) & 255),
                                50);
            RecipeImpastoStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(11)), 10, 0);
            e.SetColourStyle(12, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(8), 2 * p.SliderInt(7));
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(10);
            // Maps slider 9 from -100..100 onto -100..200; 0 gives 50.
            e.pendingAdjust[AdjustWord::SaturationLate] = 150 * p.SliderInt(9) / 100 + 50;
            e.ApplyColourAdjust(0);
            break;
        // Filter 49 seeds the noise from slider 10 and paints noise strokes and then impasto
        // strokes. It finishes with a fixed final saturation and the user's colour values.
        case 49:  // ｴｸｽﾌﾟﾚｯｼｮﾆｽﾞﾑ
            // Slider 10 multiplied by 113: the default 70 gives 7910. It is set before the
            // optional compose and the noise recipe.
            SeedBase(e) = 113 * p.SliderInt(10);
            if (p.checkState1) {
                ColumnsFirst(e) = 1;
                RecipeStandardBlurredCompose();
            }
            // Slider 4, 0..100 with a default of 100, is passed with fixed arguments 29 and 1.
            RecipeNoiseBrushStrokes(29, p.SliderInt(4), 1);
            RecipeImpastoStrokes(p.SliderInt(1), p.SliderInt(2), PackHalves(-100, p.SliderInt(9)), p.SliderInt(3), 0);
            // A fixed value written together with the user's values for the same adjust.
            e.pendingAdjust[AdjustWord::SaturationFinal] = -25;
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(2 * p.SliderInt(6), 2 * p.SliderInt(5));
            // Maps slider 7 from -100..100 onto -100..300; 0 gives 100.
            e.pendingAdjust[AdjustWord::SaturationLate] = 200 * p.SliderInt(7) / 100 + 100;
            e.pendingAdjust[AdjustWord::WarmCool] = p.SliderInt(8);
            e.ApplyColourAdjust(0);
            break;
        // Indices outside 24..49 end here, and no stage runs.
        default:
            break;
    }
}

}  // namespace

// constinit makes this range constant-initialised, so it is ready before any dynamic initialiser
// runs. The row comments number the 26 rows 24 to 49 in the same order as the case labels, so a
// new filter needs a row and a case added together.
constinit const CatalogueRange kArtisticMediaPaintings{24, kRows, RunMediaPaintings};
