// Pattern filters 0 to 15: backgrounds, halftones, screens, scan, focus and
// speed lines, gradients, line and brush strokes and liquid metal.

#include "engine/engine_aliases.h"
#include "filters/catalogue/pattern_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// One row per filter 0 to 15, in category order, each listing that filter's dialog controls in
// order. RunBackgrounds reads the sliders as S(1), S(2)… in row order. Checks and combos are
// counted each on their own, as checkState1, checkState2 and comboIndex1 to comboIndex3. So in row
// 14 the tip combo is still comboIndex2 although the ｴﾝﾎﾞｽ check sits before it, which is how case
// 14 indexes StrokeTipNumbers with K2.
constexpr CatalogueRow kBackgroundRows[] = {
    /* 0 背景 */ {{
        Slider("色相", -180, 180, 0, 30),
        Slider("彩度", -100, 100, 0, 10),
        Slider("明度", -100, 100, 0, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Combo(BlendModeList, 0),
        Combo(MaterialTextureList, 0),
    }},
    /* 1 網点 */ {{
        Slider("太さ", 2, 8, 4, 1),
        Slider("階調数", 2, 32, 8, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Combo(DitherMethodList, 2),
    }},
    /* 2 ｶﾗｰﾊｰﾌﾄｰﾝ */ {{
        Slider("大きさ", 4, 16, 6, 1),
        Slider("角度・R", 0, 90, 20, 5),
        Slider("角度・G", 0, 90, 60, 5),
        Slider("角度・B", 0, 90, 40, 5),
        Slider("角度・K", 0, 90, 45, 5),
        Slider("不透明度", 0, 100, 100, 10),
        Check("ﾓﾉﾄｰﾝ", 0),
        Combo(BlendModeList, 0),
    }},
    /* 3 ｶﾗｰﾃﾞｨｻﾞﾄﾞｯﾄ */ {{
        Slider("大きさ", 4, 16, 6, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Check("ﾓﾉﾄｰﾝ", 0),
        Combo(BlendModeList, 0),
    }},
    /* 4 ｶﾗｰﾃﾞｨｻﾞﾗｲﾝ */ {{
        Slider("大きさ", 16, 32, 16, 4),
        Slider("しきい値", 0, 255, 128, 16),
        Check("ﾓﾉﾄｰﾝ", 0),
        Combo(BlendModeList, 0),
        Combo(ShapeSymbolList, 2),
    }},
    /* 5 ｽｸﾘｰﾝ */ {{
        Slider("倍率", 1, 3, 1, 1),
        Slider("適用量", 0, 100, 100, 10),
        Slider("明るさ", -100, 100, 0, 10),
        Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
        Slider("彩度", -100, 100, 0, 10),
        Check("左右反転", 0),
        Check("回転", 0),
        Combo("LCD;ｽﾄﾗｲﾌﾟ配列;ﾄﾞｯﾄﾄﾘｵ配列;点順次配列;線順次配列;白点;穴;鋲;ｷﾙﾄ;ﾀｲﾙ;ｸﾞﾘｯﾄﾞ;三角波;網;水平ﾌﾞﾛｯｸ;傾斜ﾌﾞﾛｯｸ", 0),
    }},
    /* 6 走査線 */ {{Slider("幅", 1, 4, 2, 1), Slider("間隔", 1, 4, 2, 1), Slider("不透明度", 0, 100, 100, 10)}},
    /* 7 集中線● */ {{
        Slider("大きさ", 10, 100, 50, 10),
        Slider("ﾗｲﾝ数", 60, 360, 180, 10),
        Slider("太さ", 50, 100, 100, 10),
        Slider("ばらつき", 0, 100, 0, 10),
        Slider("ねじれの強さ", 0, 100, 0, 10),
        Slider("歪みの強さ", 0, 100, 0, 10),
        Slider("色相", -1, 360, 60, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("白黒", 0),
    }},
    /* 8 ｽﾋﾟｰﾄﾞ線● */ {{
        Slider("倍率", 100, 800, 400, 100, kSliderHundredths | 0x100),
        Slider("長さ", 0, 100, 50, 10),
        Slider("角度", -180, 180, 0, 15),
        Slider("色相", -1, 360, 60, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("白黒", 0),
    }},
    /* 9 ｳﾆﾌﾗｯｼｭ● */ {{
        Slider("大きさ", 10, 200, 100, 10),
        Slider("ﾗｲﾝ数", 90, 720, 360, 30),
        Slider("乗数", 100, 800, 400, 100, kSliderHundredths | 0x100),
        Slider("比率", 0, 100, 50, 10),
        Slider("色相", -1, 360, 60, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("白黒", 0),
    }},
    /* 10 放射ｸﾞﾗﾃﾞｰｼｮﾝ● */ {{
        Slider("角度分割数", 3, 60, 18, 3),
        Slider("距離分割数", 1, 32, 8, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Combo(BlendModeList, 0),
    }},
    /* 11 ﾗｲﾝｸﾞﾗﾃﾞｰｼｮﾝ */ {{
        Slider("分割数", 1, 16, 3, 1),
        Slider("不透明度", 0, 100, 100, 10),
        Check("水平処理", 1),
        Check("垂直処理", 1),
        Combo(BlendModeList, 0),
    }},
    /* 12 ﾗｲﾝｽﾄﾛｰｸ */ {{
        Slider("大きさ", 10, 200, 100, 10),
        Slider("比率", 10, 100, 100, 10),
        Slider("間隔", 4, 24, 16, 4),
        Slider("範囲", 0, 200, 0, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("背景色で描写", 0),
        Check("曲線", 0),
        Combo(BlendModeList, 0),
        Combo(ScatterLayoutList, 2),
    }},
    /* 13 ﾌﾞﾗｼｽﾄﾛｰｸ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 16, 64, 32, 4),
        Slider("ﾌﾞﾗｼの濃度", 0, 100, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("間隔", 1, 64, 1, 1),
        Slider("発生頻度", 10, 100, 100, 10),
        Slider("拡散範囲", 0, 800, 0, 100),
        Slider("滑らかさ", 2, 64, 4, 4),
        Slider("背景の明るさ", 0, 100, 100, 10),
        Slider("色荒れ", 0, 64, 8, 4),
        Slider("色荒れ彩度", -100, 100, 0, 10),
        Slider("しきい値", 0, 100, 0, 10),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 0, 10),
        Slider("ﾒﾃﾞｨｱﾝ", 0, 8, 0, 1),
        Slider("最頻値", 0, 8, 0, 1),
        Slider("乱数値", 0, 100, 50, 10),
        Check("元画像に重ねて描写", 0),
        Combo(StrokeColourList, 0),
        Combo(StrokeTipList, 0),
        Combo(StrokeDirectionList, 9),
    }},
    /* 14 ｱﾌﾞｽﾄﾗｸﾄｽﾄﾛｰｸ */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 64, 4),
        Slider("不透明度", 0, 100, 80, 10),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("拡散範囲", 0, 400, 150, 50),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(StrokeColourList, 0),
        Check("ｴﾝﾎﾞｽ", 0),
        Combo(StrokeTipList, 0),
        Combo(StrokeDirectionList, 9),
    }},
    /* 15 ﾘｷｯﾄﾞﾒﾀﾙ */ {{
        Slider("滑らかさ", 16, 64, 40, 4),
        Slider("色相・始点", 0, 360, 0, 30),
        Slider("色相・終点", 0, 360, 360, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
        Combo("ﾃﾞﾌｫﾙﾄ;ﾏｰｷｭﾘｰ;ｸﾞﾗｽ;ｼﾞｪﾙ;ﾜｯｸｽ;ｴﾝﾎﾞｽ;ｽﾄｰﾝｴﾝﾎﾞｽ;ﾒﾀﾙｴﾝﾎﾞｽ;ｸﾞﾗｽｴﾝﾎﾞｽ", 0),
    }},
};

// ﾘｷｯﾄﾞﾒﾀﾙ: the seed is the bare value; the material by the second combo.
void QueueLiquidMetal(CFilterEngine& e, const FilterParams& p) {
    // S(k) reads slider k of the ﾘｷｯﾄﾞﾒﾀﾙ row as an integer, so S(1) is 滑らかさ and S(6) 乱数値; K1 is
    // the blend-mode combo.
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2;
    // There is no ×113 scaling here: 乱数値 50 gives a seed base of 50, where the streak filters
    // would get 50 × 113 = 5650.
    SeedBase(e) = S(6);
    NeedAuxImage1(e) = 1;
    // 滑らかさ S(1) is the second argument and the hue start S(2), hue end S(3) and saturation S(4)
    // follow; S(4) fills two adjacent argument slots.
    e.RandomPaletteFill(0, S(1), 100, S(2), S(3), S(4), S(4), 0, 100, 0);
    // 不透明度 S(5) is the amount of this first compose only; the closing blend always runs at 100.
    e.ComposeLine(Bits(0x40000001), S(5), 0);
    e.ComposeLine(180, 100, 0);
    e.LumaSineDisplace(50, 0);
    // K2 indexes the nine-entry material combo, and cases 0 to 8 cover every entry; any other
    // value adds nothing before the blend. Entries 1 to 8 all go through RecipeReliefMaterial, and
    // every one of them except 1 is preceded by TentBlur(8).
    switch (K2) {
        case 0:
            // Entry 0 builds its look from colour cloud noise and a gradient displacement rather
            // than from a relief material.
            e.ColourCloudNoise(Bits(0x80000003), 0, 100, HueCode(-1, 100, 50), 0, 7600, 0);
            e.TentBlur(8, 0, 0);
            e.GradientDisplaceStage(100, Bits(0xa0000000));
            e.ComposeLine(22, 100, 0);
            break;
        case 1:
            RecipeReliefMaterial(23, 4, 50, 1, 0, 0, 0);
            break;
        case 2:
            e.TentBlur(8, 0, 0);
            RecipeReliefMaterial(27, 4, 200, 1, 0, 0, 0);
            break;
        case 3:
            e.TentBlur(8, 0, 0);
            RecipeReliefMaterial(22, 5, 50, 1, 0, 0, 0);
            break;
        case 4:
            e.TentBlur(8, 0, 0);
            RecipeReliefMaterial(7, 4, 200, 8, 0, 0, 0);
            break;
        case 5:
            e.TentBlur(8, 0, 0);
            RecipeReliefMaterial(7, 4, 200, 18, 0, 0, 0);
            break;
        case 6:
            e.TentBlur(8, 0, 0);
            RecipeReliefMaterial(10, 4, 200, 8, 0, 0, 0);
            break;
        case 7:
            e.TentBlur(8, 0, 0);
            // Entries 7 and 8 stack a second material on the pass entry 4 uses alone; entry 8's
            // second pass is entry 2's material.
            RecipeReliefMaterial(7, 4, 200, 8, 0, 0, 0);
            RecipeReliefMaterial(21, 4, 100, 1, 0, 0, 0);
            break;
        case 8:
            e.TentBlur(8, 0, 0);
            RecipeReliefMaterial(7, 4, 200, 8, 0, 0, 0);
            RecipeReliefMaterial(27, 4, 200, 1, 0, 0, 0);
            break;
        default:
            break;
    }
    // Uses the same flag word as every other blend in this file except 背景's, which passes 0.
    FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
}

// Queues the stage sequence for one filter on the shared RecipeEngine. index is the category-wide
// number, matched directly by cases 0 to 15; any other value queues nothing. Several cases also
// grey or enable dialog rows through EnablePatternRow each time they run, so the dialog follows
// the current check states.
void RunBackgrounds(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    // F is nonzero on a full-size run; case 14 shifts by 1 − F, so it needs F to be 0 or 1.
    const int32_t F = FullSizeRun(e);
    switch (index) {
        case 0:  // 背景: the seed is the bare value
            SeedBase(e) = S(5);
            // K2 is the material-texture combo and S(1) to S(3) the hue, saturation and brightness
            // shifts; opacity S(4) goes only to the blend.
            e.TexturePattern(K2, S(1), S(2), S(3));
            FilterBlendWithOriginal(K1, S(4), 0);
            break;
        case 1:  // 網点
            NeedAuxImage1(e) = 1;
            // The shrink here and the enlarge below take the same 太さ S(1), so each shrink is
            // paired with an enlarge by the same factor.
            e.PixelateShrink(S(1));
            // K1 is the dither-method combo and S(2) the tone count, 2 to 32; the remaining
            // arguments are fixed.
            e.QuantizeDither(0, 2, K1, S(2), 128, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(S(1), -1);
            // Sharpness is scaled by 4: the default 50 gives 200 and 100 gives 400.
            e.BoxSoftenSharpen(2, S(3) * 4, kAllChannels, 0);
            break;
        case 2:  // ｶﾗｰﾊｰﾌﾄｰﾝ: one screen per channel, or one on the luminance
            // Rows 1 to 3 are the R, G and B angle sliders S(2) to S(4), and row 4 is the K angle
            // S(5). Exactly one of the two sets is live, following the ﾓﾉﾄｰﾝ check C1.
            EnablePatternRow(1, C1 == 0);
            EnablePatternRow(2, C1 == 0);
            EnablePatternRow(3, C1 == 0);
            EnablePatternRow(4, C1 != 0);
            if (C1 == 0) {
                // The third argument runs 0, 1, 2 with each channel's own angle; the mono path
                // passes 3 with the K angle.
                e.HalftoneScreen(S(1), S(2), 0, 1, 0);
                e.HalftoneScreen(S(1), S(3), 1, 1, 0);
                e.HalftoneScreen(S(1), S(4), 2, 1, 0);
            } else {
                e.HalftoneScreen(S(1), S(5), 3, 1, 0);
            }
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 3:  // ｶﾗｰﾃﾞｨｻﾞﾄﾞｯﾄ
            // Sharpness is scaled by 8 here: 50 gives 400.
            e.BoxSoftenSharpen(8, S(2) * 8, 0, 0);
            // As in every stroke filter in these files, ColourKeyStage and ApplyColourAdjust come
            // as a pair before PaintBrushStrokes.
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The two flag words differ only in bit 0x200000, which ﾓﾉﾄｰﾝ sets; S(1) is the dot
            // size.
            e.PaintBrushStrokes(C1 != 0 ? Bits(0x40204051) : Bits(0x40004051), S(1), 0, 1000, 1, 0, 0);
            e.LoadLine();
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 4:  // ｶﾗｰﾃﾞｨｻﾞﾗｲﾝ
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // Both auxiliary images are requested before the first stage is queued.
            e.WideBoxFilter(8, 400, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            if (C1 != 0) {
                e.ComposeLine(Bits(0x20004001), 100, 0xffffff);
                // In ﾓﾉﾄｰﾝ mode one pass uses the shape combo K2 unchanged, with 大きさ S(1) and しきい値
                // S(2).
                e.ShapeDither(K2, S(1), S(2), 4);
            } else {
                // One pass per channel, each dithered on a white line; the
                // high bits of the shape word pick the channel measured.
                e.ComposeLine(Bits(0x20004001), 100, 0xffffff);
                e.ShapeDither(K2 | Bits(0x20000000), S(1), S(2), 4);
                // After each pass, two of the three channel offsets are set to 255 before
                // applying: Blue and Green here, Blue and Red next, then Green and Red. Each pass
                // therefore leaves a different channel's offset alone. The words must be written
                // before the ApplyColourAdjust that follows.
                e.pendingAdjust[AdjustWord::BlueOffset] = 255;
                e.pendingAdjust[AdjustWord::GreenOffset] = 255;
                e.ApplyColourAdjust(0);
                e.ComposeLine(181, 100, 0);
                e.ComposeLine(Bits(0x20004001), 100, 0xffffff);
                e.ShapeDither(K2 | Bits(0x40000000), S(1), S(2), 4);
                e.pendingAdjust[AdjustWord::BlueOffset] = 255;
                e.pendingAdjust[AdjustWord::RedOffset] = 255;
                e.ApplyColourAdjust(0);
                // Passes 2 and 3 end with this compose, while pass 1 does not.
                e.ComposeLine(Bits(0x800000f), 100, 0);
                e.ComposeLine(181, 100, 0);
                e.ComposeLine(Bits(0x20004001), 100, 0xffffff);
                e.ShapeDither(K2 | Bits(0x80000000), S(1), S(2), 4);
                e.pendingAdjust[AdjustWord::GreenOffset] = 255;
                e.pendingAdjust[AdjustWord::RedOffset] = 255;
                e.ApplyColourAdjust(0);
                e.ComposeLine(Bits(0x800000f), 100, 0);
            }
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        case 5: {  // ｽｸﾘｰﾝ: T marks the four sub-pixel arrangements
            // T is 1 for combo entries 1 to 4, ｽﾄﾗｲﾌﾟ配列 to 線順次配列, and 0 for LCD and for entries 5
            // to 14.
            const int32_t T = (K1 >= 1 && K1 <= 4) ? 1 : 0;
            // ｺﾝﾄﾗｽﾄ S(4) goes into the window transform, which must be written before
            // AttachWindowTransform queues it.
            e.pendingWindowTransform[WindowWord::WindowSCurve] = S(4);
            // 彩度 S(5) is scaled by (4 + T) / 4 and offset by 25T. With T = 0, 100 gives 100. With
            // T = 1, 100 gives 125 + 25 = 150 and −100 gives −125 + 25 = −100. The default 0 gives
            // 0 or 25.
            e.pendingWindowTransform[WindowWord::WindowWord8] = (4 + T) * S(5) * 25 / 100 + 25 * T;
            e.AttachWindowTransform();
            // 回転 C2 sets bit 31, 左右反転 C1 sets 0x20000000 and the low bits hold the pattern K1 (0
            // to 14). 倍率 S(1) follows, and the last argument drops to 75 for the four
            // arrangements.
            e.ScreenMaskPattern((C2 != 0 ? Bits(0x80000000) : 0) | (C1 != 0 ? 0x20000000 : 0) | K1, S(1),
                                T != 0 ? 75 : 100);
            // 150 for entry 1, 100 for entries 2 to 4 and 0 otherwise; 明るさ S(3) feeds the RGB
            // curve.
            e.pendingAdjust[AdjustWord::LumaPowerCurve] = K1 == 1 ? 150 : (T != 0 ? 100 : 0);
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = S(3);
            e.ApplyColourAdjust(0);
            // 適用量 at its default of 100 skips this compose; below 100 it becomes the compose
            // amount.
            if (S(2) < 100) e.ComposeLine(Bits(0x40000001), S(2), 0);
            break;
        }
        case 6:  // 走査線
            e.ScanLineBands(S(1), S(2), S(3));
            break;
        case 7:  // 集中線●
            // Rows 6 to 8 are the hue, saturation and lightness sliders S(7) to S(9). They are
            // greyed while 白黒 is on, because that branch does not read them.
            EnablePatternRow(6, C1 == 0);
            EnablePatternRow(7, C1 == 0);
            EnablePatternRow(8, C1 == 0);
            // The seed is scaled by 113: 乱数値 0 to 100 gives 0 to 11300, and the default 50 gives
            // 5650.
            SeedBase(e) = S(10) * 113;
            if (C1 == 0) {
                // ﾗｲﾝ数 S(2), 大きさ S(1), ねじれ S(5) and 歪み S(6) pass through; ばらつき S(4) and 太さ S(3)
                // share one word through PackHalves.
                e.SpiralStreaks(S(2), S(1), S(5), S(6), 0, HueCode(S(7), S(8), S(9)), -1, PackHalves(S(4), S(3)));
            } else {
                // The 白黒 branch sets the background fill to −1 and draws with HueCode(−1, 100, 0)
                // instead of the dialog colour.
                BackgroundFillColour(e) = -1;
                e.SpiralStreaks(S(2), S(1), S(5), S(6), 0, HueCode(-1, 100, 0), -1, PackHalves(S(4), S(3)));
            }
            break;
        case 8:  // ｽﾋﾟｰﾄﾞ線●: a clicked point gives the angle instead of its row
            // Row 2 is 角度 S(3), greyed when FilterHasCentrePoint reports a clicked point; rows 3
            // to 5 (S(4) to S(6)) follow 白黒 as in 集中線.
            EnablePatternRow(2, !FilterHasCentrePoint());
            EnablePatternRow(3, C1 == 0);
            EnablePatternRow(4, C1 == 0);
            EnablePatternRow(5, C1 == 0);
            SeedBase(e) = S(7) * 113;
            if (C1 == 0) {
                // 倍率 is read through SliderValue and SliderScaled(…, 100) rather than S, since its
                // row marks it kSliderHundredths; 長さ S(2) and 角度 S(3) follow.
                e.SpeedLines(SliderScaled(p.SliderValue(1), 100), S(2), S(3), HueCode(S(4), S(5), S(6)));
            } else {
                BackgroundFillColour(e) = -1;
                e.SpeedLines(SliderScaled(p.SliderValue(1), 100), S(2), S(3), HueCode(-1, 100, 0));
            }
            break;
        case 9:  // ｳﾆﾌﾗｯｼｭ●
            EnablePatternRow(4, C1 == 0);
            EnablePatternRow(5, C1 == 0);
            EnablePatternRow(6, C1 == 0);
            SeedBase(e) = S(8) * 113;
            if (C1 == 0) {
                // 大きさ is doubled, so 10 to 200 becomes 20 to 400 (default 200). 乗数 is read through
                // SliderScaled as in ｽﾋﾟｰﾄﾞ線, and 比率 S(4) follows.
                e.SpikedRing(S(1) * 2, S(2), SliderScaled(p.SliderValue(3), 100), S(4), HueCode(S(5), S(6), S(7)));
            } else {
                BackgroundFillColour(e) = -1;
                e.SpikedRing(S(1) * 2, S(2), SliderScaled(p.SliderValue(3), 100), S(4), HueCode(-1, 100, 0));
            }
            break;
        case 10:  // 放射ｸﾞﾗﾃﾞｰｼｮﾝ●
            // 角度分割数 S(1) and 距離分割数 S(2) go to the polar mosaic, while opacity S(3) goes only to
            // the blend.
            e.PolarMosaicStage(0, S(1), S(2), 1, 6);
            FilterBlendWithOriginal(K1, S(3), Bits(0x40000000));
            break;
        case 11:  // ﾗｲﾝｸﾞﾗﾃﾞｰｼｮﾝ: rows, columns, both (stages alternate), or a copy
            // Both checks default to on, so this is the usual branch. A single check runs one
            // pass, with ColumnsFirst raised for vertical only. With both off, the line is only
            // reloaded before the blend.
            if (C1 != 0 && C2 != 0) {
                e.PiecewiseLinearLine(S(1));
                e.PiecewiseLinearLine(S(1));
                e.ComposeLine(12, 100, 0);
            } else if (C1 != 0) {
                e.PiecewiseLinearLine(S(1));
            } else if (C2 != 0) {
                ColumnsFirst(e) = 1;
                e.PiecewiseLinearLine(S(1));
            } else {
                e.LoadLine();
            }
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 12:  // ﾗｲﾝｽﾄﾛｰｸ: strokes over a white line
            // The seed is 乱数値 × 113, as in the streak filters.
            SeedBase(e) = S(7) * 113;
            e.LoadLine();
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(Bits(0x20004001), 100, HueCode(-1, 100, 100));
            // 曲線 C2 sets 0x8000000, 背景色で描写 C1 sets 0x40000000 and the layout combo K2 fills the
            // low bits. 色荒れ S(5) is scaled by 4, so 64 gives 256.
            e.LineStrokeStage((C2 != 0 ? 0x8000000 : 0) | (C1 != 0 ? 0x40000000 : 0) | K2, S(1), S(2), S(3),
                              0x800080, S(4), S(5) * 4);
            // This runs only when 背景色で描写 is off and 色荒れ is 0.
            if (C1 == 0 && S(5) == 0) e.ComposeLine(153, 255, 0);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            // It sits between two identical soften passes; 放射状ﾗｲﾝｱｰﾄ runs the same sequence with
            // −100 in place of −400.
            e.ComposeLine(35, -400, 0);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 13:  // ﾌﾞﾗｼｽﾄﾛｰｸ
            // 滑らかさ S(7) sets the width of this first box filter.
            e.WideBoxFilter(S(7), -99, 0, 0, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            if (C1 == 0) {  // paint on a plain background instead of over the image
                e.ComposeLine(182, 100, 0);
                // 背景の明るさ S(8) is the lightness of the plain fill.
                e.ComposeLine(0x20004001, 100, HueCode(-1, 100, S(8)));
                e.ComposeLine(0x40000b8, 100, 0);
            }
            // The three stroke combos go through their bit tables, 0x20000000 is added when 発生頻度
            // is under 100, and 0x40000000 is always set. Density is PackHalves(100 − 濃度, 発生頻度² /
            // 10): the defaults give 0 and 1000, and 発生頻度 10 gives 10. Seed 乱数値 × 113 is passed
            // directly. しきい値 50 gives 50 × 0x20000 + 1 = 6553601, and 0 gives 0.
            e.PaintBrushStrokes(StrokeColourModeBits[K1] | StrokeTipNumbers[K2] | StrokeDirectionBits[K3] |
                                    (S(5) < 100 ? 0x20000000 : 0) | 0x40000000,
                                S(1), PackHalves(S(10), S(9) * 4), PackHalves(100 - S(2), S(5) * S(5) / 10),
                                PackHalves(S(6), S(4)), S(15) * 113, S(11) != 0 ? S(11) * 0x20000 + 1 : 0);
            // 不透明度 S(3) goes into this filter; a clicked centre point changes the last argument to
            // −100.
            e.WideBoxFilter(32, 0, 12, S(3), FilterHasCentrePoint() ? -100 : 0);
            // The median, mode and sharpness passes are each skipped at 0, which is their default.
            if (S(13) != 0) e.RankFilter(S(13), 50);
            if (S(14) != 0) e.ModeFilter(S(14));
            if (S(12) != 0) e.BoxSoftenSharpen(2, S(12) * 10, kAllChannels, 0);
            break;
        case 14:  // ｱﾌﾞｽﾄﾗｸﾄｽﾄﾛｰｸ: the first two painters at half size on the preview
            // Seeds are (乱数値 + k) × 11111111, so 50 gives 566666661 and 577777772. At 100 the
            // third painter's 103 × 11111111 = 1144444433 still fits in int32. F = 1 keeps the
            // size 64 at 64, and F = 0 gives 32.
            for (int32_t k = 1; k <= 2; ++k) {
                e.PaintBrushStrokes(0x200011b, S(1) >> (1 - F), S(3) & 0xffff, PackHalves(100 - S(2), 2000),
                                    PackHalves(S(4), 1), (S(5) + k) * 11111111, 1);
            }
            RecipeWideSoftenOrBoost(64, 200, 0, 0, 0);
            e.BoxSoftenSharpen(8, -99, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // The third painter always runs at half size, whatever F is, and takes its flag bits
            // from the stroke combos as in ﾌﾞﾗｼｽﾄﾛｰｸ.
            e.PaintBrushStrokes(StrokeColourModeBits[K1] | StrokeTipNumbers[K2] | StrokeDirectionBits[K3] | 0x40000000,
                                S(1) >> 1, 0, 1000, 1, (S(5) + 3) * 11111111, 0);
            e.RankFilter(2, 50);
            // ｴﾝﾎﾞｽ adds an edge-and-style pass, applied with ApplyColourAdjust(1), and one more
            // compose.
            if (C1 != 0) {
                e.SetEdgeAndStyle(0x20000d, 2, -100, 37, 0, 0, 0, 0);
                e.ApplyColourAdjust(1);
                e.ComposeLine(21, 100, 0);
            }
            break;
        case 15:
            // The engine taken from RecipeEngine is handed on, and the slider and combo reads
            // happen inside.
            QueueLiquidMetal(e, p);
            break;
        default:
            break;
    }
}



}  // namespace

// The range starts at 0, so kBackgroundRows[k] describes filter k and RunBackgrounds uses the same
// numbers in its cases.
constinit const CatalogueRange kPatternBackgroundsRange{0, kBackgroundRows, RunBackgrounds};
