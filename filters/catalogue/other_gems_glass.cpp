// Other filters 117 to 149: gems, noise textures that fade themselves in,
// composites that lay a generated structure into the image, and the two
// FDoG glass filters. None has a blend finisher: the noises end in their own
// fade compose, the composites mix by their "不透明度" row.

#include "engine/engine_aliases.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/catalogue/other_filter_catalogue.h"
#include "filters/catalogue/other_recipes.h"
#include "filters/catalogue/pattern_recipes.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/recipe_engine.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

// "周波数" 1.00..10.00 of the cellular rows.
constexpr CatalogueControl Frequency(int32_t defaultValue) {
    // The slider stores hundredths from 100 to 1000 in steps of 100; the trailing word is passed
    // through as given. RunGemsGlass reads it back through Hundredths, so a shown 5.00 yields 500.
    return Slider("周波数", 100, 1000, defaultValue, 100, 0x40000100);
}
// Most runners scale this value by 113 before storing it as the seed base, so the default 50 gives
// 5650 and 0 gives 0.
constexpr CatalogueControl Seed(int32_t defaultValue = 50) { return Slider("乱数値", 0, 100, defaultValue, 10); }
// The opacity is a percentage from 0 to 100. Each filter chooses its own default, and each runner
// passes the value on in its own way: as is, scaled, or packed.
constexpr CatalogueControl Opacity(int32_t defaultValue) { return Slider("不透明度", 0, 100, defaultValue, 10); }

// The crayon, pastel and gouache composites.
constexpr CatalogueRow PaperComposite(int32_t opacityY, int32_t seed) {
    // The row has seven controls. S(1) is "分割数", S(2) the hue (default -1), S(3) and S(4) the two
    // opacities, and S(5) the flattening radius. S(6), the seed, runs up to 10000 and is used
    // unscaled. Check box 1 is "CMYｶﾗｰ", on by default.
    return {{Slider("分割数", 1, 5, 3, 1), Slider("色相", -1, 360, -1, 30), Slider("不透明度(Y)", 0, 100, opacityY, 10),
             Slider("不透明度(C)", 0, 100, 50, 10), Slider("平面化半径", 2, 7, 4, 1),
             Slider("乱数値", 0, 10000, seed, 100), Check("CMYｶﾗｰ", 1)}};
}
// The two FDoG glass filters.
constexpr CatalogueRow FdogGlass(int32_t radius, int32_t strength) {
    // Radius 4 to 7 and edge strength 0 to 100. Cases 148 and 149 scale the strength differently.
    return {{Slider("半径", 4, 7, radius, 1), Slider("輪郭の強さ", 0, 100, strength, 10)}};
}

// Rows are indexed by filter index minus 117, so the 33 entries cover filters 117 to 149 in order.
constexpr CatalogueRow kGemRows[] = {
    /* 117 Gem(Cellularﾉｲｽﾞ) */ {{
        Frequency(500),
        Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10),
        Seed(),
        Combo(WorleyMetricList, 0),
    }},
    /* 118 Gem(ﾎﾞﾛﾉｲ分割) */ {{
        Slider("間隔", 4, 32, 16, 4),
        Slider("ﾉｲｽﾞの強さ", 0, 64, 0, 4),
        Seed(),
        Combo("hypot(x,y);max(|x|,|y|);|x|+|y|", 2),
        Combo("ﾌﾗｯﾄ;円形;四角形;菱形;鏡面", 0),
    }},
    /* 119 Gem(Cells) */ {{
        Slider("大きさ", 10, 200, 50, 10),
        Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10),
        Seed(),
        Combo("円形;四角形;菱形;六角形;八角形;ﾊｰﾄ;ﾀﾞｲｱ", 0),
    }},
    /* 120 Gem(ﾌﾞﾗｼｽﾄﾛｰｸ) */ {{
        Slider("大きさ", 32, 64, 64, 4),
        Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10),
        Seed(),
        Combo("●;■;◆;▲", 1),
        Combo(BrushDirectionList, 9),
    }},
    /* 121 ﾉｲｽﾞ(ﾋﾟｰﾘﾝｸﾞ) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 16, 32, 16, 4),
        Slider("平面化半径", 2, 4, 3, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色荒れ", 0, 64, 32, 4),
        Opacity(100),
        Seed(0),
        Check("ﾌｪｰﾄﾞｱｳﾄ", 0),
    }},
    /* 122 ﾉｲｽﾞ(ｸﾞﾗﾝｼﾞ) */ {{
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Opacity(100),
        Seed(0),
        Check("ﾌｪｰﾄﾞｱｳﾄ", 0),
    }},
    /* 123 ﾉｲｽﾞ(ﾘﾆｱｸﾞﾗﾝｼﾞ) */ {{
        Slider("ﾗｲﾝ数", 100, 200, 150, 10),
        Slider("詳細", 8, 32, 20, 4),
        Opacity(100),
        Seed(0),
        Check("ﾌｪｰﾄﾞｱｳﾄ", 0),
    }},
    /* 124 ﾉｲｽﾞ(ｸﾗｯｸ) */ {{
        Slider("詳細", 1, 3, 3, 1),
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Opacity(100),
        Seed(0),
        Check("ﾌｪｰﾄﾞｱｳﾄ", 0),
    }},
    /* 125 ﾉｲｽﾞ(ﾙｰｼﾞｭﾈｽ) */ {{
        Opacity(100),
        Seed(0),
        Check("ﾌｪｰﾄﾞｱｳﾄ", 0),
    }},
    /* 126 合成(ﾗﾝﾀﾞﾑ複製) */ {{
        Slider("倍率", 10, 50, 30, 10),
        Seed(),
        Opacity(0),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("彩度", -100, 100, 0, 10),
    }},
    /* 127 合成(等間隔ﾌﾞﾗｼ) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 16, 32, 16, 4),
        Slider("色荒れ", 0, 64, 16, 4),
        Opacity(30),
    }},
    /* 128 合成(ﾎﾞﾛﾉｲｶﾞﾗｽ) */ {{
        Slider("母点数", 100, 2000, 1000, 100),
        Seed(),
        Opacity(60),
    }},
    /* 129 合成(ﾎﾟﾘｺﾞﾝｶﾞﾗｽ) */ {{
        Slider("分割数", 3, 8, 5, 1),
        Slider("色荒れ", 0, 64, 8, 4),
        Opacity(50),
        Seed(),
    }},
    /* 130 合成(ﾓｻﾞｲｸｶﾞﾗｽ) */ {{
        Slider("大きさ", 16, 64, 32, 4),
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Opacity(50),
    }},
    /* 131 合成(QuadTreeｶﾞﾗｽ) */ {{
        Slider("大きさ", 32, 64, 64, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Opacity(50),
        Slider("処理回数", 0, 2, 2, 1),
    }},
    /* 132 合成(煉瓦) */ {{
        Slider("大きさ", 32, 64, 64, 4),
        Slider("平面化半径", 4, 7, 5, 1),
        Opacity(100),
        Check("反転", 0),
    }},
    /* 133 合成(ｸﾞﾘｯﾀｰ) */ {{
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Seed(),
        Opacity(80),
    }},
    /* 134 合成(Perlinﾉｲｽﾞ) */ {{
        Slider("大きさ", 16, 32, 24, 4),
        Seed(),
        Opacity(20),
    }},
    /* 135 合成(Techno) */ {{
        Slider("密度", 10, 100, 40, 10),
        Seed(),
        Opacity(20),
    }},
    /* 136 合成(RGBﾁｭｰﾌﾞ) */ {{
        Slider("倍率", 10, 200, 50, 10),
        Seed(),
        Opacity(30),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("彩度", 0, 100, 50, 10),
    }},
    /* 137 合成(等高線) */ {{
        Slider("滑らかさ", 16, 64, 16, 4),
        Seed(),
        Opacity(20),
        Check("ﾉｲｽﾞを付加", 0),
    }},
    /* 138 合成(ｼｪｲﾌﾟﾍﾟｲﾝﾄﾉｲｽﾞ) */ {{
        Slider("ﾗｲﾝ数", 0, 100, 50, 10),
        Seed(),
        Opacity(20),
        Combo("○;□;◇;＋;―;│;×;＼;／;○□◇", 1),
    }},
    /* 139 合成(ｱﾙﾐﾎｲﾙ) */ {{Frequency(500), Seed(), Opacity(30)}},
    /* 140 合成(小石) */ {{Frequency(800), Seed(), Opacity(30)}},
    /* 141 合成(ﾌﾞﾚｲﾝｾﾞﾘｰ) */ {{Frequency(800), Seed(), Opacity(50)}},
    /* 142 合成(ｵｲﾘｰｾﾞﾘｰ) */ {{Frequency(800), Seed(), Opacity(20)}},
    /* 143 合成(水玉模様) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 40, 4),
        Seed(),
        Opacity(80),
    }},
    /* 144 合成(ｸﾚﾖﾝ) */ PaperComposite(50, 1000),
    /* 145 合成(ﾊｰﾄﾞﾊﾟｽﾃﾙ) */ PaperComposite(50, 1000),
    /* 146 合成(ｿﾌﾄﾊﾟｽﾃﾙ) */ PaperComposite(50, 1000),
    /* 147 合成(ｶﾞｯｼｭ) */ PaperComposite(80, 2000),
    /* 148 FDoG(ｶﾞﾗｽ) */ FdogGlass(6, 20),
    /* 149 FDoG(ｽﾃﾝﾄﾞｸﾞﾗｽ) */ FdogGlass(4, 50),
};

// Tip shapes 1 to 4 of the gem strokes' shape combo.
constexpr int32_t kGemStrokeTips[] = {1, 2, 3, 4};

// Sliders count from 1 within each row. C1 is the row's first check box, and K1 and K2 are its
// first and second combos. Most cases set SeedBase to 113 times the "乱数値" slider. Cases 122 and
// 144 to 147 use the slider unscaled; 129 folds it into its stage arguments instead, and 124 to
// 125 and 130 to 132 set no seed. Indices outside 117 to 149 reach the default case and add
// nothing.
void RunGemsGlass(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // int(S' x 100) of a hundredths row, rounded to the value shown.
    const auto Hundredths = [&p](int32_t k) { return SliderScaled(p.SliderValue(k), 100); };
    const int32_t C1 = p.checkState1;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2;
    // Read once for the whole run. Cases 145 to 147 use it to pick larger brush sizes and counts
    // when it is non-zero, e.g. 64 instead of 32.
    const int32_t F = FullSizeRun(e);
    switch (index) {
        case 117:  // Gem(Cellularﾉｲｽﾞ)
            NeedAuxImage1(e) = 1;
            // S(3) is "乱数値" in this row, so the default 50 gives a seed base of 5650.
            SeedBase(e) = 113 * S(3);
            // K1 is the Worley metric chosen from WorleyMetricList. The frequency arrives in
            // hundredths, e.g. 500 for 5.00.
            e.CellularField(K1, 2, 1, Hundredths(1));
            e.LoadLine();
            e.ComposeLine(153, 16, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            e.ComposeLine(47, 16, 255);
            e.ComposeLine(35, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The second slider, "ﾉｲｽﾞの強さ" (0 to 100), is the fill's amount.
            e.RegionGrowFill(0, S(2));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.ComposeLine(Bits(0x30000014), 100, 0);
            RecipeReliefMaterial(7, 4, 100, 8, 0, 0, 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(149, 100, 0);
            e.ComposeLine(Bits(0x4000005), 100, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 118:  // Gem(ﾎﾞﾛﾉｲ分割): the spacing as a pair
            SeedBase(e) = 113 * S(3);
            RecipeStandardBlurredCompose();
            // The spacing goes into both 16-bit halves: 16 becomes (16 << 16) | 16 = 1048592.
            e.BuildVoronoiMap(K1, (S(1) << 16) | S(1));
            // K2 is the cell-shape combo (ﾌﾗｯﾄ to 鏡面). The noise slider runs from 0 to 64 and is
            // scaled by 4, so 16 becomes 64.
            e.PaintVoronoiCells(K2, 1, 0x1676400, 4 * S(2));
            RecipeStandardBlurredCompose();
            e.ComposeLine(147, -50, 0);
            RecipeReliefMaterial(27, 4, -200, 1, 0, 0, 0);
            break;
        case 119:  // Gem(Cells)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(3);
            RecipeStandardBlurredCompose();
            e.ComposeLine(180, 100, 0);
            // K1 is the shape combo ORed into the flag word. The size is passed whole and as a
            // quarter: 50 gives 50 and 12.
            e.ScatterShapes(K1 | Bits(0x86820000), 0xff0080, S(1), S(1) >> 2, -1, 100, S(2), 0x5f5e0ff);
            RecipeStandardBlurredCompose();
            e.ComposeLine(147, -50, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 120:  // Gem(ﾌﾞﾗｼｽﾄﾛｰｸ)
            SeedBase(e) = 113 * S(3);
            e.TentBlur(8, 0, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // K2 picks a direction code and K1 picks one of the four tips, so the default "■"
            // (index 1) uses tip 2. The noise slider is offset by 100 and masked into the upper
            // half: 0 gives 0xFF9C0000 | 0x100 = 0xFF9C0100.
            e.PaintBrushStrokes(BrushDirectionCodes[static_cast<size_t>(K2)] | kGemStrokeTips[K1] | 0x40000000, S(1),
                                ((S(2) - 100) & 0xFFFF) << 16 | 0x100, 1000, 1, 0, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            RecipeReliefMaterial(7, 4, 50, 8, 0, 0, 0);
            RecipeReliefMaterial(27, 4, 50, 1, 0, 0, 0);
            break;
        case 121:  // ﾉｲｽﾞ(ﾋﾟｰﾘﾝｸﾞ)
            // This row has six sliders, so the seed is S(6) and the opacity is S(5).
            SeedBase(e) = 113 * S(6);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The "色荒れ" slider (0 to 64) is ORed into the low bits of the flag word.
            e.PaintBrushStrokes(0x44040253, S(1), Bits(0xff9c0000) | S(4), 1000, 1, 0, 0);
            e.RankFilter(S(2), 50);
            e.ScatterPixels(0, 400, 0, 64);
            e.LumaBucketSmooth(16, 32, 0);
            RecipeWideSoftenOrBoost(8, 100, 0, 0, 0);
            e.pendingAdjust[AdjustWord::LumaShadowCurve] = -150;
            e.pendingAdjust[AdjustWord::LumaHighlightCurve] = -150;
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(1, 400, 0, 0);
            e.RankFilter(S(2), 50);
            // The sharpness turns into a negative strength: 50 gives -300, and 0 gives 0.
            e.SetEdgeAndStyle(0x20000d, 2, -6 * S(3), 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(21, 100, 0);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            // Each noise filter from 121 to 125 ends with this same compose. It is weighted by the
            // row's opacity slider and passes the "ﾌｪｰﾄﾞｱｳﾄ" check box as its last argument.
            e.ComposeLine(Bits(0x40000083), S(5), C1);
            break;
        case 122:  // ﾉｲｽﾞ(ｸﾞﾗﾝｼﾞ): the seed itself
            // S(5) is "乱数値", used unscaled, so 0 gives a seed base of 0.
            SeedBase(e) = S(5);
            e.RandomWalkNoise(96, 0, 255);
            e.RandomWalkNoise(96, 0, 255);
            e.ComposeLine(18, 100, 0);
            // The window words are written before AttachWindowTransform here and in cases 124, 125
            // and 140.
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 20;
            e.AttachWindowTransform();
            e.LumaBucketSmooth(16, 16, 0);
            e.SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(37, 100, 0);
            // Hue, saturation and brightness from the first three sliders go in as one colour
            // word. The hue's default of -1 is passed unchanged.
            e.ComposeLine(49, 100, HueCode(S(1), S(2), S(3)));
            // Integer division: opacity 100 gives 10, and anything below 10 gives 0.
            e.ComposeLine(Bits(0x40020013), S(4) / 10, 0);
            e.ComposeLine(Bits(0x40000a3), 100, 0);
            e.ComposeLine(Bits(0x40000083), S(4), C1);
            break;
        case 123:  // ﾉｲｽﾞ(ﾘﾆｱｸﾞﾗﾝｼﾞ): the same grain twice
            SeedBase(e) = 113 * S(4);
            // Both passes reuse the same line count S(1) and detail S(2). Only the seed base, set
            // once before the loop, is shared.
            for (int32_t pass = 0; pass < 2; ++pass) {
                e.LinearNoise(S(1), 0);
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(Bits(0x20000026), 10, 0);
                e.ComposeLine(Bits(0x400000f), 100, 0);
                e.ComposeLine(137, 50, 0);
                e.LumaBucketSmooth(16, S(2), 0);
                e.ComposeLine(Bits(0x1000011), 100, 0);
            }
            // S(3) is the opacity and S(4) the seed in this row.
            e.ComposeLine(Bits(0x40000083), S(3), C1);
            break;
        case 124:  // ﾉｲｽﾞ(ｸﾗｯｸ)
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 5;
            SeedBase(e) = 113 * S(4);
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
            e.AttachWindowTransform();
            // Detail 1 to 3 turns into 4 down to 2 here, and the edge strength is scaled by 20: 50
            // gives 1000.
            e.SetEdgeAndStyle(29, 5 - S(1), 20 * S(2), Bits(0x20000001), 0, 0, 0, 0);
            e.ApplyColourAdjust(0);
            // Detail 3 gives 1, and detail 1 gives 3.
            e.VarianceFilter(4 - S(1));
            e.LumaBucketSmooth(4, 16, 0);
            // The edge strength is quartered: 50 gives 12.
            e.SetEdgeAndStyle(30, 8, S(2) >> 2, Bits(0x20000001), 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(Bits(0x40000083), S(3), C1);
            break;
        case 125:  // ﾉｲｽﾞ(ﾙｰｼﾞｭﾈｽ)
            // Unlike the other noises, this case sets ColumnsFirst before its stages.
            ColumnsFirst(e) = 1;
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 30;
            e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
            SeedBase(e) = 113 * S(2);
            e.AttachWindowTransform();
            e.LumaBucketSmooth(8, 8, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(80, Bits(0xff000064), 0);
            e.ComposeLine(86, 100, 0);
            e.ScatterPixels(0, 200, 0, 64);
            // This row starts with the opacity, so S(1) is the opacity and S(2) the seed.
            e.ComposeLine(Bits(0x40000083), S(1), C1);
            break;
        case 126:  // 合成(ﾗﾝﾀﾞﾑ複製)
            SeedBase(e) = 113 * S(2);
            // S(1) is "倍率" (10 to 50). S(3) is the opacity, which enters the next box filter, not
            // a final compose.
            e.RandomCopiesStage(S(1));
            e.WideBoxFilter(1, -75, 11, S(3), -100);
            RecipeDensityBands(4);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            // Sharpness is scaled by 4: 50 gives 200.
            e.ComposeLine(136, 4 * S(4), 0);
            // The saturation slider runs from -100 to 100 and is passed unchanged, including
            // negative values.
            e.ComposeLine(147, S(5), 0);
            e.ComposeLine(19, 100, 0);
            e.RankFilter(2, 50);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            break;
        case 127:  // 合成(等間隔ﾌﾞﾗｼ)
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Brush size and "色荒れ" are scaled by 2 and 4 (16 gives 32, and 16 gives 64), and the
            // brush size also fills the fifth argument.
            e.PaintBrushStrokes(0x4460502e, 2 * S(1), 4 * S(2), 1000, S(1), 0, 0);
            e.ScatterPixels(2, 0, 0, 64);
            e.ComposeLine(Bits(0x10000001), S(3), 0);
            RecipeDensityBands(5);
            // The brush size is reused as the radius of the wide box filter.
            e.WideBoxFilter(S(1), -100, 0, 0, 0);
            e.ComposeLine(136, 100, 0);
            e.ComposeLine(19, 100, 0);
            e.RankFilter(2, 50);
            break;
        case 128:  // 合成(ﾎﾞﾛﾉｲｶﾞﾗｽ): the seed count unpacked
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            RecipeCellBorders();
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeStandardBlurredCompose();
            e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
            e.VarianceFilter(3);
            e.ComposeLine(46, 32, 224);
            e.ComposeLine(180, 100, 0);
            // Unlike 118, the "母点数" value goes in unpacked: 1000 stays 1000.
            e.BuildVoronoiMap(0, S(1));
            e.PaintVoronoiCells(4, 0, 0x1676400, 16);
            e.ComposeLine(Bits(0x10000002), 100, 0);
            // The opacity is shifted into bits 16 to 23, which the constant leaves zero. Opacity
            // 60 gives 0x3C0000 there.
            e.ComposeLine(Bits(0x2080004f), Bits(0xff00ff9c) | (S(3) << 16), 0);
            e.ComposeLine(0x800001, 70, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            break;
        case 129:  // 合成(ﾎﾟﾘｺﾞﾝｶﾞﾗｽ): two polygon layers of their own seeds
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // No seed base is set. Each layer gets its own seed from S(4): at 50 these are 5650 +
            // 11300 = 16950 and 5650 + 22600 = 28250.
            e.JitteredPolygonMask(S(1), 1, 113 * S(4) + 11300, 1);
            e.RegionGrowFill(0x11000000, S(2));
            e.VarianceFilter(1);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The second layer has four times as many divisions: 5 gives 20.
            e.JitteredPolygonMask(4 * S(1), 1, 113 * S(4) + 22600, 1);
            e.RegionGrowFill(0x11000000, S(2));
            e.VarianceFilter(1);
            e.ComposeLine(Bits(0x10000001), 50, 0);
            e.ComposeLine(45, 32, 224);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(79, 0x10000320, 0);
            e.ComposeLine(2, 100, 0);
            RecipeWideSoftenOrBoost(64, 50, 0, 0, 0);
            RecipeWideSoftenOrBoost(32, 50, 0, 0, 0);
            e.ComposeLine(147, -50, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(Bits(0x6000002d), 64, 192);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            // The opacity is inverted and doubled: 50 gives 100, 0 gives 200 and 100 gives 0.
            e.ComposeLine(136, 200 - 2 * S(3), 1);
            e.ComposeLine(Bits(0x8000013), 100, 0);
            break;
        case 130:  // 合成(ﾓｻﾞｲｸｶﾞﾗｽ)
            // The "大きさ" slider sets both tile dimensions, so the tiles are square.
            e.PaintTileCell(35, S(1), S(1), 100, 0, 0, 0);
            // The edge strength is scaled by 100: 50 gives 5000.
            e.BoxSoftenSharpen(2, 100 * S(2), 0, 0);
            e.ComposeLine(Bits(0x40000089), S(3), 0);
            RecipeDensityBands(3);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(136, 100, 0);
            e.ComposeLine(19, 100, 0);
            e.RankFilter(2, 50);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 131:  // 合成(QuadTreeｶﾞﾗｽ)
            NeedAuxImage1(e) = 1;
            e.LoadLine();
            e.ComposeLine(46, 64, 240);
            e.ComposeLine(147, -50, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x20004001), 100, 0x1676400);
            // Arguments, in order: size S(1), colour roughness times 4 (e.g. 8 gives 32), and the
            // pass count S(4) from 0 to 2.
            e.QuadTreeTiles(7, S(1), 4 * S(2), S(4), 128);
            e.ComposeLine(Bits(0x10000001), S(3), 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            RecipeBlurredCompose(16, 100, 0);
            break;
        case 132:  // 合成(煉瓦): the tile height int(S1 x 0.625), truncated
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            BackgroundFillColour(e) = Bits(0xff808080);
            // For example, 64 gives 40, and 36 gives 22 (from 22.5).
            e.PaintTileCell(30, S(1), TruncToInt32(S(1) * 0.625), 100, 1, 0, 0);
            e.MaximumFilter(2, 100);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(45, 95, 160);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // The flattening radius is reduced by one: the default 5 gives 4.
            e.BoxSoftenSharpen(S(2) - 1, -99, kAllChannels, 0);
            e.ShapedExtremumFilter(0x100000, S(2), 100);
            e.EdgeOperator(5, 1, 200);
            e.ComposeLine(147, -100, 0);
            // The "反転" check box chooses between two compose chains. Each chain ends with a
            // compose weighted by the opacity S(3), followed by the shared composes below.
            if (C1 == 0) {
                e.ComposeLine(0x8000f, 100, 0);
                e.MinimumFilter(1, 100);
                e.ComposeLine(Bits(0x1000000b), S(3), 0);
            } else {
                e.ComposeLine(156, 100, 0);
                e.ComposeLine(0x80011, 100, 0);
                e.MaximumFilter(1, 100);
                e.ComposeLine(Bits(0x1000000c), S(3), 0);
            }
            e.ComposeLine(Bits(0x28000003), S(3), 0);
            e.ComposeLine(Bits(0x30000083), 100, 1);
            e.ScatterPixels(1, 0, 0, 64);
            e.RankFilter(1, 50);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(19, 100, 0);
            e.SetEdgeAndStyle(0x400009, 3, 200, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.ComposeLine(147, 100, 0);
            break;
        case 133:  // 合成(ｸﾞﾘｯﾀｰ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            e.TexturePattern(0, 0, -100, -50);
            e.SetEdgeAndStyle(5, 2, 400, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(Bits(0x40000013), 50, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            // The edge strength is scaled by 10: 50 gives 500.
            e.ComposeLine(136, 10 * S(1), 1);
            e.ComposeLine(Bits(0x10000013), 100, 0);
            e.HistogramStretch(4, 1000, 1000);
            // The opacity S(3) goes into the relief step instead of a plain compose.
            RecipeReliefMaterial(30, 2, -50, 137, S(3), 0, 0);
            e.HistogramStretch(4, 1000, 1000);
            e.KuwaharaFilter(2);
            e.ComposeLine(147, 100, 0);
            break;
        case 134:  // 合成(Perlinﾉｲｽﾞ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            // S(1) is "大きさ" (16 to 32), and the seed is applied through the seed base set above.
            e.ImprovedPerlinNoise(S(1), 0);
            e.ComposeLine(180, 100, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 32;
            e.ApplyColourAdjust(0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(15, 100, 0);
            e.RegionGrowFill(0, 256);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            e.ComposeLine(Bits(0x6002002d), 32, 224);
            e.ComposeLine(Bits(0x4000001), S(3), 0);
            RecipeDensityBands(5);
            e.RankFilter(2, 50);
            RecipeReliefMaterial(7, 4, 100, 18, 0, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            break;
        case 135:  // 合成(Techno)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            // The density is scaled by 10: 40 gives 400.
            e.CellularField(1, 1, 2, 10 * S(1));
            e.ComposeLine(49, 100, 0x1862832);
            e.ComposeLine(158, 8, 0);
            e.ComposeLine(Bits(0x6002002d), 32, 224);
            e.ComposeLine(Bits(0x4000001), S(3), 0);
            RecipeDensityBands(3);
            e.RankFilter(2, 50);
            RecipeReliefMaterial(7, 4, 100, 167, 0, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            break;
        case 136:  // 合成(RGBﾁｭｰﾌﾞ)
            SeedBase(e) = 113 * S(2);
            // The seed slider is passed here as well as being folded into the seed base.
            RecipeThreeChannelPerlinNoise(S(1), S(2), 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x6000002d), 32, 224);
            RecipeSmoothedDensity(5);
            // The opacity is inverted: 30 gives 70.
            e.ComposeLine(Bits(0x10000001), 100 - S(3), 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(136, 4 * S(4), 0);
            // The saturation is shifted down by 100: 50 gives -50, and 100 gives 0.
            e.ComposeLine(147, S(5) - 100, 0);
            e.ComposeLine(19, 100, 0);
            e.RankFilter(2, 50);
            RecipeReliefMaterial(7, 4, 100, 167, 0, 0, 0);
            break;
        case 137:  // 合成(等高線)
            SeedBase(e) = 113 * S(2);
            // Only a check state of exactly 1 adds the colour cloud layer before the blur.
            if (C1 == 1) e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
            // "滑らかさ" (16 to 64) is the blur radius.
            e.TentBlur(S(1), 0, 0);
            e.pendingAdjust[AdjustWord::RgbPosterizeLevels] = 8;
            e.ApplyColourAdjust(0);
            e.SetEdgeAndStyle(15, 1, 8000, 38, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::RgbThreshold] = 1;
            e.ApplyColourAdjust(1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.RegionGrowFill(0, 256);
            e.MinimumFilter(2, 100);
            e.ComposeLine(Bits(0x6002002d), 32, 224);
            e.ComposeLine(Bits(0x4000001), S(3), 0);
            RecipeReliefMaterial(10, 4, 100, 167, 0, 0, 0);
            break;
        case 138:  // 合成(ｼｪｲﾌﾟﾍﾟｲﾝﾄﾉｲｽﾞ)
            SeedBase(e) = 113 * S(2);
            // K1 is the shape combo (default □), and S(1) is "ﾗｲﾝ数".
            e.RandomColourShapes(K1, S(1), 50, 50, 0x1676400);
            e.ComposeLine(153, 1, 0);
            e.ComposeLine(156, 100, 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            e.RegionGrowFill(0, 256);
            e.MinimumFilter(2, 100);
            e.ComposeLine(Bits(0x6002002d), 32, 224);
            e.ComposeLine(Bits(0x4000001), S(3), 0);
            e.ComposeLine(147, 50, 0);
            RecipeReliefMaterial(7, 4, 100, 8, 0, 0, 0);
            break;
        case 139:  // 合成(ｱﾙﾐﾎｲﾙ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            e.CellularField(0, 2, 2, Hundredths(1));
            e.ComposeLine(180, 100, 0);
            e.GridCellWarp(Bits(0x80000001), 0, 4, 10, 0);
            e.ComposeLine(Bits(0x40000001), S(3), 0);
            e.ComposeLine(49, 100, 0x23a0a4b);
            RecipeReliefMaterial(7, 4, 50, 8, 0, 0, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 140:  // 合成(小石)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            e.CellularField(0, 0, 2, Hundredths(1));
            // The opacity S(3) sets the hard-light blend directly.
            RecipeHardLightBlend(S(3));
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.ComposeLine(Bits(0x1000000f), 100, 0);
            e.ComposeLine(49, 100, 0x1a41e1e);
            e.ComposeLine(180, 100, 0);
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(8, 0x40000003, 0);
            e.DirectionalRelief(0, 1, 200, 315, 1275);
            e.ComposeLine(Bits(0x10000008), 100, 0);
            break;
        case 141:  // 合成(ﾌﾞﾚｲﾝｾﾞﾘｰ)
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = 113 * S(2);
            e.CellularField(0, 0, 3, Hundredths(1));
            e.ComposeLine(49, 100, 0x168641e);
            e.ComposeLine(Bits(0x40000013), 100, 0);
            // The opacity fills the low 16 bits next to the constant: 50 gives 0x640032.
            e.ComposeLine(0x80004b, 0x640000 | S(3), 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0x40000000, 0);
            // Integer halving: opacity 50 gives 16 × 75 = 1200, and 51 gives the same.
            e.ComposeLine(Bits(0x10000088), 16 * (100 - S(3) / 2), 0);
            e.ComposeLine(0x800016, 100, 0);
            RecipeReliefMaterial(24, 16, 100, 1, 0, 0, 0);
            break;
        case 142:  // 合成(ｵｲﾘｰｾﾞﾘｰ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(2);
            e.CellularField(0, 0, 2, Hundredths(1));
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0x40000000, 0);
            e.ComposeLine(Bits(0x10000088), 800, 0);
            e.ComposeLine(47, 0, 127);
            e.ComposeLine(Bits(0x1000000f), 100, 0);
            e.ComposeLine(47, 128, 192);
            e.ComposeLine(45, 128, 192);
            e.ComposeLine(49, 100, 0x1e01e0a);
            e.ComposeLine(Bits(0x40000013), 100, 0);
            // The same packing as in 141: opacity 20 gives 0x640014.
            e.ComposeLine(0x80004b, 0x640000 | S(3), 0);
            RecipeReliefMaterial(7, -16, -200, 8, 0, 0, 0);
            RecipeReliefMaterial(29, -4, -100, 1, 0, 0, 0);
            e.ComposeLine(0x1000012, 100, 0);
            break;
        case 143:  // 合成(水玉模様)
            SeedBase(e) = 113 * S(2);
            RecipeBlurredCompose(16, 100, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(32, 0, 0);
            e.ComposeLine(Bits(0x10000088), 400, 0);
            e.ComposeLine(48, 0, 127);
            e.ComposeLine(46, 64, 255);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // S(1) is the brush size (32 to 64).
            e.PaintBrushStrokes(0x40040050, S(1), 0x640100, 0x1903e8, 1, 0, 0);
            // The opacity S(3) goes into the soften step's fourth argument.
            RecipeWideSoftenOrBoost(32, 100, 12, S(3), 0);
            RecipeDensityBands(4);
            e.RankFilter(2, 50);
            RecipeWatercolourWash(100, 100, 6);
            break;
        case 144:  // 合成(ｸﾚﾖﾝ): the seed itself
            // S(6) is the seed slider (0 to 10000), used unscaled and also passed to the paper
            // texture. C1 is "CMYｶﾗｰ", and S(1) and S(2) are the division count and the hue.
            SeedBase(e) = S(6);
            RecipePaperTexture(C1, S(1), S(2), S(6), 0);
            // Opacity C goes into the high half and opacity Y into the low half: 50 and 50 give
            // 0x320032.
            e.ComposeLine(Bits(0x4000004b), (S(4) << 16) | S(3), 0);
            e.EdgeStage(0x4000, 1, 100);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xc00040;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4260405e, 64, 16, 1000, 4, 0, 0);
            e.BoxSoftenSharpen(4, 100, 200, 0);
            e.ComposeLine(147, 50, 0);
            e.ComposeLine(148, 100, 0);
            e.BoxSoftenSharpen(4, 400, kAllChannels, 0);
            e.KuwaharaFilter(2);
            e.ComposeLine(147, -25, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            // S(5) is the flattening radius (2 to 7).
            RecipeSmoothedDensity(S(5));
            RecipeLinearLightDetail(100);
            e.ComposeLine(0x1000013, 100, 0);
            break;
        case 145:  // 合成(ﾊｰﾄﾞﾊﾟｽﾃﾙ): the seed itself
            SeedBase(e) = S(6);
            RecipePaperTexture(C1, S(1), S(2), S(6), 0);
            e.ComposeLine(Bits(0x4000004b), (S(4) << 16) | S(3), 0);
            e.ComposeLine(Bits(0x600000b3), 100, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // A non-zero full-size flag doubles the stroke size from 32 to 64.
            e.PaintBrushStrokes(0x4260405e, F != 0 ? 64 : 32, Bits(0xffce0020), 1000, 1, 0, 0);
            e.WideBoxFilter(64, 100, 0, 0, 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ApplyColourAdjust(0);
            e.KuwaharaFilter(2);
            e.ComposeLine(148, 100, 0);
            e.BoxSoftenSharpen(2, 100, kAllChannels, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeSmoothedDensity(S(5));
            RecipeLinearLightDetail(100);
            break;
        case 146:  // 合成(ｿﾌﾄﾊﾟｽﾃﾙ): the seed itself
            SeedBase(e) = S(6);
            RecipePaperTexture(C1, S(1), S(2), S(6), 0);
            e.ComposeLine(Bits(0x4000004b), (S(4) << 16) | S(3), 0);
            e.EdgeStage(0x4000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x42604053, F != 0 ? 64 : 32, 16, 0x4b03e8, 1, 0, 0);
            e.ModeFilter(4);
            e.ComposeLine(147, 50, 0);
            e.ComposeLine(0x40094, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeSmoothedDensity(S(5));
            RecipeLinearLightDetail(100);
            break;
        case 147:  // 合成(ｶﾞｯｼｭ): the seed itself
            SeedBase(e) = S(6);
            // Only gouache passes 1 as the paper texture's last argument; 144 to 146 pass 0.
            RecipePaperTexture(C1, S(1), S(2), S(6), 1);
            e.ComposeLine(Bits(0x4000004b), (S(4) << 16) | S(3), 0);
            e.WideBoxFilter(32, -99, 0, 0, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The full-size flag raises both the stroke size (32 to 64) and the fifth argument (2
            // to 4).
            e.PaintBrushStrokes(0x44004052, F != 0 ? 64 : 32, Bits(0xffb50010), 0x1903e8, F != 0 ? 4 : 2, 0, 0);
            e.ShapedExtremumFilter(0x20400000, 0x70004, 66);
            // The bucket count follows the same flag: 32 when full size, otherwise 16.
            e.LumaBucketSmooth(F != 0 ? 32 : 16, 32, 0x20000000);
            RecipeWideSoftenOrBoost(32, 150, 0, 0, 0);
            RecipeWideSoftenOrBoost(64, 150, 0, 0, 0);
            e.RankFilter(2, 66);
            e.SetColourStyle(7, 0, 0, 0, 0);
            e.pendingAdjust[AdjustWord::SaturationLate] = -25;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(Bits(0x40000001), 0, 0);
            RecipeSmoothedDensity(S(5));
            RecipeLinearLightDetail(100);
            break;
        case 148:  // FDoG(ｶﾞﾗｽ)
            NeedAuxImage1(e) = 1;
            // The radius slider (4 to 7) drives both the blur and the extremum filter.
            e.TentBlur(S(1), 0, 0);
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
            // The edge strength is scaled by 10: the default 20 gives 200.
            e.EdgeStage(0xf, 1, 10 * S(2));
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(Bits(0x10000002), 100, 0);
            e.ComposeLine(Bits(0x3000004f), Bits(0xff32ff9c), 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0040;
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = 100;
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(4, 800, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.FdogFilter(3, 10);
            e.WideBoxFilter(8, -100, 9, 100, 0);
            e.ComposeLine(0x2004f, 0x800ff9c, 0);
            e.ComposeLine(Bits(0x4000003), 100, 0);
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::RgbLighten] = 20;
            e.pendingAdjust[AdjustWord::RgbSCurve] = 100;
            e.pendingAdjust[AdjustWord::LumaContrast] = -25;
            e.ApplyColourAdjust(0);
            e.ComposeLine(35, -200, 0);
            e.ComposeLine(149, 100, 0);
            RecipeReliefMaterial(18, 32, 20, 1, 100, 0, 0);
            RecipeWideSoftenOrBoost(64, 100, 0, 0, 0);
            break;
        case 149:  // FDoG(ｽﾃﾝﾄﾞｸﾞﾗｽ)
            NeedAuxImage1(e) = 1;
            // The blur is two wider than the radius: 4 gives 6. The extremum filter below uses the
            // radius itself.
            e.TentBlur(S(1) + 2, 0, 0);
            e.ShapedExtremumFilter(0x100000, S(1), 100);
            // Unlike 148, the edge strength is passed unscaled: 50 stays 50.
            e.EdgeStage(0x1a, 1, S(2));
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            RecipeStandardBlurredCompose();
            e.TentBlur(16, 0, 0);
            e.ComposeLine(Bits(0x10000002), 100, 0);
            e.ComposeLine(Bits(0x3000004f), Bits(0xff32ff9c), 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xff0040;
            e.pendingAdjust[AdjustWord::MaskPlaneMix] = 0x400032;
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(4, 800, 0, 0);
            e.MinimumFilter(0, 100);
            e.ComposeLine(180, 100, 0);
            e.FdogFilter(3, 10);
            e.WideBoxFilter(8, -100, 9, 100, 0);
            e.ComposeLine(0x2004f, 0x800ff9c, 0);
            e.ComposeLine(Bits(0x4000003), 100, 0);
            e.ComposeLine(35, -100, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace

// Rows are found by filter index minus 117, so filter 149 uses row 32, the last of kGemRows.
constinit const CatalogueRange kOtherGemsGlassRange{117, kGemRows, RunGemsGlass};
