// Pattern filters 39 to 77: generated scenes, frames and overlays, brush-tile
// tilings, image-to-pattern conversions and the mosaics.

#include "engine/engine_aliases.h"
#include "filters/catalogue/pattern_catalogue.h"
#include "filters/catalogue/pattern_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "filters/region_recipes.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Rows for filters 39 to 49, one per filter in index order. Each row lists its controls in the
// order RunScenes reads them: sliders as S(1) upward, the first Check as checkState1 and the first
// Combo as comboIndex1.
constexpr CatalogueRow kSceneRows[] = {
    /* 39 ｵｰﾗ● */ {{
        Slider("範囲", 10, 200, 200, 10),
        Slider("比率", 0, 100, 50, 10),
        Slider("ゆれの強さ", 0, 100, 20, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 10000, 5000, 100),
        Check("虹色", 1),
        Combo(BlendModeList, 0),
    }},
    /* 40 ﾈﾌﾞﾗ● */ {{
        Slider("分割数", 1, 5, 1, 1),
        Slider("密度", -100, 100, 0, 10),
        Slider("彩度", 0, 100, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 10000, 8398, 100),
        Combo(BlendModeList, 0),
    }},
    /* 41 ｽﾀｰﾌｨｰﾙﾄﾞ */ {{
        Slider("大きさ", 1, 10, 3, 1),
        Slider("間隔", 16, 64, 64, 4),
        Slider("色相", 0, 360, 300, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 10000, 4400, 100),
    }},
    /* 42 ﾜｰﾙﾄﾞﾏｯﾌﾟ */ {{
        Slider("滑らかさ", 4, 16, 8, 1),
        Slider("ﾉｲｽﾞの強さ", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
    }},
    /* 43 ﾈｵﾝｳｪｰﾌﾞ */ {{
        Slider("歪みの強さ", 0, 100, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
    }},
    /* 44 ｻｲｹﾃﾞﾘｯｸ */ {{
        Slider("滑らかさ", 4, 64, 16, 4),
        Slider("ﾌﾟﾘｾｯﾄ", 0, 13, 0, 1),
        Slider("伸張", -100, 100, 0, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("ｺﾝﾄﾗｽﾄ", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 0, 10),
        Check("輪郭線の表示", 0),
        Combo(BlendModeList, 0),
    }},
    /* 45 ｻｲｹﾃﾞﾘｯｸ 2 */ {{
        Slider("倍率", 10, 200, 100, 10),
        Slider("しきい値", 16, 64, 48, 8),
        Slider("輪郭の太さ", 1, 8, 2, 1),
        Slider("輪郭の強さ", 0, 100, 50, 10),
        Slider("彩度", 0, 100, 100, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Combo(BlendModeList, 0),
    }},
    /* 46 ｷﾞｬｽｹｯﾄ● */ {{
        Slider("大きさ", 10, 100, 50, 10),
        Slider("MAX_LEVEL", 1, 3, 3, 1),
        Slider("VERT_NUM", 4, 10, 7, 1),
        Slider("K", 10, 90, 60, 10),
        Slider("平滑回数", 0, 3, 3, 1),
        Slider("色相", -1, 360, 210, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Combo(BlendModeList, 0),
    }},
    /* 47 ﾌｨﾙﾑ */ {{Slider("大きさ", 0, 50, 20, 10), Check("縦方向", 0)}},
    /* 48 ｼﾞｸﾞｿﾞｰﾊﾟｽﾞﾙ */ {{
        Slider("分割数", 4, 16, 8, 4),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
    }},
    /* 49 立体枠 */ {{
        Slider("枠の太さ", 10, 100, 50, 10),
        Slider("不透明度", 0, 100, 100, 10),
        Check("反転", 0),
        Combo("ﾎﾞﾀﾝ(四角形);ﾎﾞﾀﾝ(円形);ﾎﾞﾀﾝ(菱形);枠(四角形);枠(円形);枠(菱形)", 0),
    }},
};

// Rows for filters 50 to 77, in the same order and with the same reading convention. Where a row
// has two Combos, as filter 50 does, the first feeds comboIndex1 and the second feeds comboIndex2.
constexpr CatalogueRow kTilingRows[] = {
    /* 50 模様の敷詰め */ {{
        Slider("大きさ", 32, 64, 48, 4),
        Slider("範囲", 0, 100, 100, 10),
        Slider("発生頻度", 0, 100, 100, 10),
        Combo(TileMaterialList, 0),
        Combo(StrokeDirectionList, 9),
    }},
    /* 51 適応的敷詰め */ {{
        Slider("ﾌﾞﾗｼ最小値", 16, 32, 16, 4),
        Slider("ﾌﾞﾗｼ最大値", 32, 64, 64, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Combo(TileMaterialList, 0),
    }},
    /* 52 ﾊﾟﾉｸﾞﾗﾌｨ */ {{
        Slider("大きさ", 32, 64, 64, 4),
        Slider("範囲", 10, 50, 40, 10),
        Slider("発生頻度", 0, 100, 100, 10),
        Combo("■;●;◆", 0),
    }},
    /* 53 ﾎﾟﾗﾛｲﾄﾞﾌﾚｰﾑ● */ {{
        Slider("配置数", 1, 20, 10, 1),
        Slider("大きさ", 10, 100, 50, 10),
        Slider("乱数値", 0, 100, 50, 10),
    }},
    /* 54 ﾄﾞｯﾄ絵 */ {{
        Slider("太さ", 2, 8, 4, 1),
        Slider("階調数", 2, 16, 8, 1),
        Slider("輪郭の強さ", 0, 20, 10, 1),
        Slider("明度", -100, 100, 0, 10),
        Slider("明るさ", -100, 100, 0, 10),
        Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
        Slider("彩度", -100, 100, 0, 10),
        Slider("色調", -100, 100, 0, 10),
        Check("QuickHDR", 0),
        Combo("色制限なし;1Bitｶﾗｰ;1Bitﾓﾉｸﾛ", 0),
        Combo(DitherMethodList, 2),
    }},
    /* 55 液晶 */ {{
        Slider("太さ", 4, 8, 6, 1),
        Slider("階調数", 2, 32, 2, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色相・1", -1, 360, -1, 30),
        Slider("彩度・1", 0, 100, 50, 10),
        Slider("明度・1", 0, 100, 10, 10),
        Slider("色相・2", -1, 360, 150, 30),
        Slider("彩度・2", 0, 100, 50, 10),
        Slider("明度・2", 0, 100, 90, 10),
    }},
    /* 56 電光掲示板 */ {{
        Slider("太さ", 4, 8, 6, 1),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("光の拡散", 0, 100, 30, 10),
        Slider("色相", -1, 360, 60, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Check("版ずれ", 1),
    }},
    /* 57 RGBｽﾄﾗｲﾌﾟ */ {{Slider("大きさ", 2, 10, 4, 1)}},
    /* 58 ﾋﾟﾝｱｰﾄ */ {{Slider("大きさ", 8, 32, 20, 4), Slider("高さ", 0, 100, 50, 10)}},
    /* 59 ｷﾞｻﾞｷﾞｻﾞ */ {{Slider("大きさ", 16, 32, 24, 4), Slider("高さ", 0, 200, 100, 10)}},
    /* 60 砂利 */ {{
        Slider("分割数", 8, 32, 16, 4),
        Slider("太さ", 1, 10, 3, 1),
        Slider("しきい値", 96, 128, 112, 1),
        Slider("色相", -1, 360, -1, 30),
    }},
    /* 61 煉瓦 */ {{
        Slider("水平方向", 16, 64, 64, 4),
        Slider("垂直方向", 16, 64, 40, 4),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 100, 10),
        Slider("明度", 0, 100, 50, 10),
        Check("位置をずらす", 1),
        Combo("ﾌﾗｯﾄ;ﾀｲﾙ;凸凹;硝子;ﾒﾀﾙ", 2),
    }},
    /* 62 ﾆｯﾄ */ {{
        Slider("大きさ", 16, 32, 16, 4),
        Slider("ｼｬｰﾌﾟﾈｽ", 0, 100, 50, 10),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 50, 10),
        Slider("明度", 0, 100, 50, 10),
        Slider("歪みの強さ", 0, 10, 3, 1),
    }},
    /* 63 ｽﾊﾟﾝｺｰﾙ */ {{
        Slider("大きさ", 32, 64, 32, 4),
        Slider("色相", -1, 360, -1, 30),
        Slider("彩度", 0, 100, 10, 10),
        Check("ｸﾛｽﾌｨﾙﾀｰ", 1),
    }},
    /* 64 LEGO */ {{Slider("大きさ", 16, 64, 24, 4), Slider("階調数", 2, 8, 5, 1), Slider("彩度", 0, 100, 20, 10)}},
    /* 65 ﾓｻﾞｲｸ */ {{
        Slider("水平方向", 8, 64, 20, 4, 0x101),
        Slider("垂直方向", 8, 64, 20, 4, 0x101),
        Slider("不透明度", 0, 100, 100, 10),
        Slider("拡散範囲", 0, 100, 0, 10),
        Slider("発生頻度", 0, 100, 100, 10),
        Slider("乱数値", 0, 100, 50, 10),
        Check("水平垂直比率固定", 1, 1),
        Check("位置をずらす", 0),
        Combo("ﾃﾞﾌｫﾙﾄ;水平;垂直;斜め;ｸﾞﾗﾃﾞｰｼｮﾝ(明度);ｸﾞﾗﾃﾞｰｼｮﾝ(色彩);ｸﾞﾗﾃﾞｰｼｮﾝ(ぼかし);ｻｰｸﾙ;ﾋﾟﾗﾐｯﾄﾞ;ﾀｲﾙ;ｶﾗｰﾀｲﾙ;ｳｨｰﾌﾞ;ﾎﾞｯｸｽ;ﾎﾞｰﾙ;ﾊﾟﾚｯﾄ;ｱｸｱ", 0),
    }},
    /* 66 ﾓｻﾞｲｸ(回転) */ {{Slider("大きさ", 4, 64, 20, 4), Slider("角度", 0, 90, 60, 5)}},
    /* 67 ﾓｻﾞｲｸ(放射状)● */ {{Slider("角度分割数", 3, 60, 30, 3), Slider("距離分割数", 1, 32, 16, 4)}},
    /* 68 ﾓｻﾞｲｸ(立方体) */ {{Slider("大きさ", 8, 32, 20, 4), Slider("高さ", 0, 100, 50, 10), Slider("乱数値", 0, 100, 50, 10)}},
    /* 69 ﾓｻﾞｲｸ(変形) */ {{Slider("大きさ", 8, 48, 24, 4), Combo("ﾃﾞﾌｫﾙﾄ;ｶﾞﾗｽ;ｽﾃﾝﾄﾞｸﾞﾗｽ●;岩;石", 0)}},
    /* 70 ﾓｻﾞｲｸ(Adaptive) */ {{
        Slider("大きさ", 8, 64, 32, 4),
        Slider("太さ", 0, 8, 2, 1),
        Combo("長方形と三角形;長方形;三角形;円形", 0),
        Combo("標準;BinaryLine;ColorLine", 0),
    }},
    /* 71 ﾓｻﾞｲｸ(Tree) */ {{
        Slider("大きさ", 32, 64, 64, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Combo("BinaryTree;QuadTree", 0),
        Combo("等倍●;等倍■;等倍◆;拡大●;拡大■;拡大◆;枠;ｸﾞﾗﾃﾞｰｼｮﾝ", 6),
    }},
    /* 72 ﾓｻﾞｲｸ(凸凹ﾀｲﾙ) */ {{Slider("大きさ", 16, 64, 40, 4), Slider("皺の強さ", 0, 100, 50, 10)}},
    /* 73 ﾓｻﾞｲｸ(Symmetry) */ {{Slider("大きさ", 16, 64, 32, 4), Check("境界線", 1), Check("ｸﾞﾗｽ", 1)}},
    /* 74 ﾓｻﾞｲｸ(虹色ｶﾞﾗｽ) */ {{Slider("大きさ", 32, 64, 48, 4)}},
    /* 75 ﾓｻﾞｲｸ(ｻｰｸﾙ) */ {{
        Slider("大きさ", 16, 64, 32, 4),
        Slider("色荒れ", 0, 64, 0, 4),
        Slider("乱数値", 0, 100, 50, 10),
        Check("反転", 0),
        Combo("ｻｰｸﾙ;ﾊﾟｲﾌﾟ;ﾛｰﾌﾟ;ﾘｰﾌ", 0),
    }},
    /* 76 ﾓｻﾞｲｸ(ﾘﾝｸﾞ) */ {{Slider("大きさ", 16, 32, 16, 4), Slider("色荒れ", 0, 64, 0, 4), Slider("乱数値", 0, 100, 50, 10)}},
    /* 77 ﾓｻﾞｲｸ(貼紙) */ {{Slider("大きさ", 16, 32, 32, 4), Slider("色荒れ", 0, 64, 8, 4)}},
};

// Runs scene filter index by queueing stages on RecipeEngine(); indices outside 39 to 49 fall to
// default and queue nothing. Six of the eleven cases (39, 40, 43, 44, 45 and 46) end in
// FilterBlendWithOriginal with the row's opacity slider and first Combo.
void RunScenes(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    // S(k) reads the k-th slider of the row, counting from 1; in case 39, S(8) is the eighth
    // slider, the seed.
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1;
    const int32_t K1 = p.comboIndex1;
    switch (index) {
        case 39:  // ｵｰﾗ●
            NeedAuxImage1(e) = 1;
            // Seeds are scaled by 113, so a slider value of 5000 gives SeedBase 565000. The cases
            // marked as using the bare value store the slider unchanged.
            SeedBase(e) = S(8) * 113;
            RecipeFlameHaze(32, 8, 50);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(4), S(5), S(6));
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x20080, S(1), S(2));
            e.ComposeLine(0x24000013, 100, 0);
            e.ComposeLine(180, 100, 0);
            // Half the third slider drives the zoom blur; for example, 20 gives 10.
            e.ZoomBlur(S(3) >> 1, 0, 1, 0);
            RecipeCloudOverlay(C1, S(5));
            FilterBlendWithOriginal(K1, S(7), Bits(0x40000000));
            break;
        case 40:  // ﾈﾌﾞﾗ●: the seed is the bare value
            SeedBase(e) = S(5);
            e.ColourCloudNoise(S(1) | Bits(0x80000000), S(2), 100, HueCode(-1, 100, 50), 0, 0, 0);
            // The third slider, 0 to 100, becomes an amount of -100 to 0 here, so 100 passes 0 and
            // 40 passes -60.
            e.ComposeLine(147, S(3) - 100, 0);
            FilterBlendWithOriginal(K1, S(4), 0);
            break;
        case 41:  // ｽﾀｰﾌｨｰﾙﾄﾞ: the seed is the bare value; replaces the image
            SeedBase(e) = S(6);
            e.ValueNoise(6, 0, 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(3), 50, 50);
            e.pendingAdjust[AdjustWord::RgbOffset] = -128;
            e.pendingAdjust[AdjustWord::RgbMultiply] = -2;
            e.ApplyColourAdjust(0);
            // The second glow pass below doubles the first slider, so 3 becomes 6, while the
            // second slider is passed unchanged to both passes.
            e.AccumulateGlow(9, 0xff0080, 1, S(1), 100, S(2));
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(13, 100, 0);
            e.AccumulateGlow(1, 0xf00ff, 1, S(1) * 2, 100, S(2));
            e.ColourizeGlow(100, -1, 100, 0);
            e.ComposeLine(13, 100, 0);
            // The speckle words are set only after both glows and are read by the
            // ApplyColourAdjust call three lines down.
            e.pendingAdjust[AdjustWord::SpeckleChance] = 1;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 50;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            e.ColourCloudNoise(Bits(0x80000002), 0, 100, HueCode(-1, 100, 50), 0, 0, 0);
            e.ComposeLine(162, S(5), 0);
            // S(4) - 100 maps the fourth slider's 0 to 100 onto -100 to 0; for example, 50 gives
            // -50.
            e.ComposeLine(147, S(4) - 100, 0);
            break;
        case 42:  // ﾜｰﾙﾄﾞﾏｯﾌﾟ: the seed is the bare value; a six-colour map
            SeedBase(e) = S(3);
            // The first slider sets the tent blur before the six tint words below are filled.
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(179, 100, 0);
            e.RandomWalkNoise(80, 0, 255);
            e.WideBoxFilter(1, -100, 0, 0, 0);
            e.ComposeLine(0x2000012, S(2), 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(210, 100, 40);
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(210, 100, 50);
            e.pendingAdjust[AdjustWord::TintWord3] = HueCode(60, 50, 70);
            e.pendingAdjust[AdjustWord::TintWord4] = HueCode(30, 50, 50);
            e.pendingAdjust[AdjustWord::TintWord5] = HueCode(120, 100, 40);
            e.pendingAdjust[AdjustWord::TintWord6] = HueCode(120, 100, 20);
            // TintMode 15 goes with the six tint words set above, whereas case 55 pairs two tint
            // words with mode 11.
            e.pendingAdjust[AdjustWord::TintMode] = 15;
            e.ApplyColourAdjust(0);
            e.RandomPaletteFill(0, 4, 100, 0, 360, 0, 0, 0, 100, 0);
            e.ComposeLine(1, 25, 0);
            e.ComposeLine(56, 100, 0);
            // SetEdgeAndStyle is queued right before ApplyColourAdjust(1). Cases 48, 54, 61, 69
            // and 72 use the same pairing.
            e.SetEdgeAndStyle(5, 3, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(56, 100, 0);
            break;
        case 43:  // ﾈｵﾝｳｪｰﾌﾞ
            SeedBase(e) = S(3) * 113;
            // The three distortions use the same strength S(1) and differ only in their flag word.
            e.DistortStage(0x2000000, S(1));
            e.DistortStage(0x4000000, S(1));
            e.DistortStage(0x8000000, S(1));
            e.EdgeTrace(128, 0, 0);
            e.ComposeLine(156, 100, 0);
            // The glow is built from box filters of size 2, 4, 8 and 16, each composed back in
            // turn: the first two at 50 and the last two at 100.
            e.WideBoxFilter(2, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 50, 0);
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(0x20000011, 50, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 44:  // ｻｲｹﾃﾞﾘｯｸ: the colour rows count only with a hue
            // The row numbers here count from 0, so rows 4 to 6 are the sliders read as S(5) to
            // S(7). These are used only inside the S(4) >= 0 block below, so a hue of -1 leaves
            // them without effect.
            EnablePatternRow(4, S(4) >= 0);
            EnablePatternRow(5, S(4) >= 0);
            EnablePatternRow(6, S(4) >= 0);
            SeedBase(e) = S(9) * 113;
            RecipeFlameHaze(S(1), S(2), S(3));
            // The outline check requests auxiliary image 2 and runs a second haze whose first
            // argument packs 100 with S(1); the result is composed at 80.
            if (C1 != 0) {
                NeedAuxImage2(e) = 1;
                e.ComposeLine(181, 100, 0);
                e.ComposeLine(Bits(0x40000001), 0, 0);
                RecipeFlameHaze(PackHalves(100, S(1)), S(2), S(3));
                e.ComposeLine(0x28000011, 80, 0);
            }
            if (S(4) >= 0) {
                e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(4), S(5), S(6));
                // The contrast slider is scaled by 4, so 50 becomes an S-curve amount of 200.
                e.pendingAdjust[AdjustWord::RgbSCurve] = S(7) * 4;
                e.ApplyColourAdjust(0);
            }
            FilterBlendWithOriginal(K1, S(8), Bits(0x40000000));
            break;
        case 45:  // ｻｲｹﾃﾞﾘｯｸ 2
            NeedAuxImage1(e) = 1;
            SeedBase(e) = S(7) * 113;
            // S(7) goes to the recipe unscaled as its seed b, while SeedBase gets S(7) * 113; S(2)
            // becomes the recipe's per-channel threshold c.
            RecipeThreeChannelPerlinNoise(S(1), S(7), S(2));
            e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
            // S(4) is scaled by 16, so 50 passes 800.
            e.ComposeLine(136, S(4) * 16, 1);
            e.ComposeLine(48, 0, 127);
            e.ComposeLine(15, 100, 0);
            e.MinimumFilter(S(3), 100);
            e.ComposeLine(147, S(5) - 100, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 46:  // ｷﾞｬｽｹｯﾄ●: the smoothing composes weaker on the preview
            // The background fill is set to Bits(0xff000000) before the gasket is drawn, as cases
            // 58, 71 and 76 also do.
            BackgroundFillColour(e) = Bits(0xff000000);
            e.RecursiveCircleGasket(S(1), S(2), S(3), S(4), HueCode(S(6), S(7), S(8)));
            // The fifth slider counts smoothing passes, and 0 runs none. Each pass composes at 100
            // on a full-size run and at 25 otherwise, so three passes stack.
            for (int32_t n = 0; n < S(5); ++n) {
                e.BoxSoftenSharpen(1, -99, kAllChannels, 0);
                e.ComposeLine(17, FullSizeRun(e) != 0 ? 100 : 25, 0);
            }
            FilterBlendWithOriginal(K1, S(9), Bits(0x40000000));
            break;
        case 47:  // ﾌｨﾙﾑ: the strip runs along columns when vertical
            if (C1 != 0) ColumnsFirst(e) = 1;
            e.FilmStripBorder(S(1));
            break;
        case 48:  // ｼﾞｸﾞｿﾞｰﾊﾟｽﾞﾙ
            NeedAuxImage1(e) = 1;
            BackgroundFillColour(e) = -1;
            SeedBase(e) = S(3) * 113;
            // The outlines use the division slider S(1), with the seed scaled by 113 just above.
            e.JigsawOutlines(S(1));
            e.MinimumFilter(0, 100);
            e.ComposeLine(0x10099, 128, 0);
            e.TentBlur(3, 0, 0);
            e.ComposeLine(36, 200, 0);
            e.SetEdgeAndStyle(1, 2, 100, 37, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x6000002d, 32, 224);
            e.RegionGrowFill(0, 0);
            e.RankFilter(1, 50);
            e.ComposeLine(Bits(0x40000001), S(2), 0);
            e.ComposeLine(0x30000013, 100, 0);
            break;
        case 49:  // 立体枠
            // The invert check sets the top bit, and the Combo index, 0 to 5, fills the low bits
            // of the mode word.
            e.BevelBorderFrame((C1 != 0 ? Bits(0x80000000) : 0) | K1, S(1), HueCode(-1, 100, 50));
            e.ComposeLine(Bits(0x80000016), S(2), 1);
            break;
        default:
            break;
    }
}

// Runs tiling filter index on RecipeEngine(); indices outside 50 to 77 queue nothing. No case here
// blends with the original. Cases 50, 51, 52 and 68 set NoSelectionClip first. C2 and K2 are the
// row's second Check and second Combo.
void RunTilings(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2;
    switch (index) {
        case 50:  // 模様の敷詰め
            NoSelectionClip(e) = 1;
            // Softens at size 4 and runs the edge stage, then passes S(3) and S(2) packed into one
            // word to the colour key.
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.EdgeStage(0x6000, 1, 100);
            e.ColourKeyStage(512, 0, PackHalves(S(3), S(2)), 0);
            e.ApplyColourAdjust(0);
            // The brush word ORs the K2 direction bits, the K1 tip and the flag 0x40000000, with
            // S(1) as the second argument.
            e.PaintBrushStrokes(StrokeDirectionBits[K2] | TileMaterialTips[K1] | 0x40000000, S(1), 0, 1000, 1, 0, 0);
            break;
        case 51:  // 適応的敷詰め: the brush size varies between S1 and S2
            NoSelectionClip(e) = 1;
            RecipeEdgeGlowMask();
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xe00020;
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // PackHalves(S(2), S(1)) carries both brush bounds in one word. S(3) * 4 is masked to
            // 16 bits, so 16 gives 64.
            e.PaintBrushStrokes(TileMaterialTips[K1] | 0x50000000, PackHalves(S(2), S(1)), (S(3) * 4) & 0xffff, 1000,
                                1, 0, 0);
            break;
        case 52: {  // ﾊﾟﾉｸﾞﾗﾌｨ
            // T maps the three shape entries of the Combo to brush tips, so K1 = 2 selects 118.
            constexpr int32_t T[] = {116, 117, 118};
            NoSelectionClip(e) = 1;
            e.ColourKeyStage(512, 0, PackHalves(100, -S(2)), 0);
            e.ApplyColourAdjust(0);
            // A third slider below 100 adds the flag 0x20000000, and S(3) * 2 takes the place of
            // case 50's fixed 1000; for example, 50 gives 100.
            e.PaintBrushStrokes(T[K1] | (S(3) < 100 ? 0x20000000 : 0) | 0x40004000, S(1), 0, S(3) * 2, 1, 0, 0);
            break;
        }
        case 53:  // ﾎﾟﾗﾛｲﾄﾞﾌﾚｰﾑ●
            SeedBase(e) = S(3) * 113;
            // The second slider is halved, so 50 passes 25.
            e.PhotoFrames(S(1), S(2) >> 1);
            break;
        case 54:  // ﾄﾞｯﾄ絵: levels only without a colour limit; 1-bit mono is grey
            EnablePatternRow(1, K1 == 0);
            EnablePatternRow(6, K1 != 2);
            EnablePatternRow(7, K1 != 2);
            NeedAuxImage1(e) = 1;
            // The first check runs the standard blurred compose before anything is shrunk.
            if (C1 != 0) RecipeStandardBlurredCompose();
            // PixelateShrink here and PixelateEnlarge at the end use the same S(1), so every step
            // between them works between the two resizes.
            e.PixelateShrink(S(1));
            e.SetEdgeAndStyle(20, 1, S(3), 29, S(4), 0, 0, 0);
            // Both sliders are doubled and packed into halves, so S(5) = 30 and S(6) = -20 give 60
            // and -40.
            e.pendingAdjust[AdjustWord::PowerAndSCurve] = PackHalves(S(6) * 2, S(5) * 2);
            // In mode 2 the saturation is forced to -100 and the warm-cool word to 0, matching
            // rows 6 and 7 being disabled above.
            e.pendingAdjust[AdjustWord::SaturationLate] = K1 == 2 ? -100 : S(7);
            e.pendingAdjust[AdjustWord::WarmCool] = K1 == 2 ? 0 : S(8);
            e.ApplyColourAdjust(1);
            // K1 = 0 passes 4 and the level count S(2), for example 8; K1 = 1 or 2 pass 0 and 2
            // levels. K2 selects the dither method.
            e.QuantizeDither(K1 == 0 ? 4 : 0, 2, K2, K1 == 0 ? S(2) : 2, 128, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(S(1), -1);
            break;
        case 55:  // 液晶: the cell outlines take the second colour, decoded here
            NeedAuxImage1(e) = 1;
            e.PixelateShrink(S(1));
            // Sharpness is scaled by 16, so 50 gives 800, before the composes that use the level
            // count S(2).
            e.BoxSoftenSharpen(1, S(3) * 16, kAllChannels, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(154, S(2), 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(4), S(5), S(6));
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(S(7), S(8), S(9));
            e.pendingAdjust[AdjustWord::TintMode] = 11;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.PixelateEnlarge(S(1), Bits(DecodeColourSpec(HueCode(S(7), S(8), S(9)))));
            break;
        case 56:  // 電光掲示板
            // S(1) sets both the box size and the cell size below, and the second slider is scaled
            // by 8, so 50 gives 400.
            e.WideBoxFilter(S(1), S(2) * 8, 0, 0, 0);
            e.PaintTileCell(40, S(1), S(1), 100, 0, 0, HueCode(S(4), S(5), S(6)));
            e.WideBoxFilter(4, -100, 0, 0, 0);
            // S(3) weights two glow composes built from box sizes 4 and 8. The check adds a
            // compose with code 142 after each of them.
            e.ComposeLine(12, S(3), 0);
            if (C1 != 0) e.ComposeLine(142, 75, 2);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(12, S(3), 0);
            if (C1 != 0) e.ComposeLine(142, 75, 2);
            break;
        case 57:  // RGBｽﾄﾗｲﾌﾟ
            // The cell is three times the size slider in both directions, so 4 gives 12.
            e.PaintTileCell(38, S(1) * 3, S(1) * 3, 100, 0, 0, 0);
            break;
        case 58:  // ﾋﾟﾝｱｰﾄ
            BackgroundFillColour(e) = Bits(0xff000000);
            // The second slider is scaled by 10, so 50 passes 500.
            e.PinArtTiles(S(1), S(2) * 10);
            break;
        case 59:  // ｷﾞｻﾞｷﾞｻﾞ
            e.ZigzagPeaks(S(1), S(2));
            break;
        case 60:  // 砂利
            NeedAuxImage1(e) = 1;
            // Starts from the loaded line and an optional hue tint, then builds a Voronoi map
            // whose packed argument repeats S(1) in both halves.
            e.LoadLine();
            e.ComposeLine(0x20004001, 100, 0xc0c0c0);
            e.ComposeLine(2, 100, 0);
            // A hue of -1 skips the tint; otherwise HueCode gets S(4) with the fixed second and
            // third arguments 100 and 95.
            if (S(4) >= 0) {
                e.ComposeLine(182, 100, 0);
                e.ComposeLine(0x20004001, 100, HueCode(S(4), 100, 95));
                e.ComposeLine(0x4000003, 100, 0);
            }
            e.BuildVoronoiMap(0, PackHalves(S(1), S(1)));
            e.PaintVoronoiCells(1, S(2), HueCode(-1, 100, 0), 0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(153, S(3), 0);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(45, 0, 128);
            e.ComposeLine(0x4000012, 100, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(0x2000001, 0, 0);
            e.ComposeLine(156, 100, 0);
            e.ValueNoise(3, 0, 0);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(0x10000011, 10, 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(162, 75, 0);
            RecipeReliefMaterial(7, 8, 20, 18, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            // The final warp uses half the division count, so 16 gives 8.
            e.GridCellWarp(Bits(0x80000001), 0, S(1) >> 1, 5, 0);
            break;
        case 61:  // 煉瓦: a hue colours the bricks, decoded once here
            NeedAuxImage1(e) = 1;
            // Rows 3 and 4 are the sliders S(4) and S(5), which are read only with a hue. That
            // colour, ORed with 0xff000000, becomes the background fill before PaintTileCell runs.
            EnablePatternRow(3, S(3) >= 0);
            EnablePatternRow(4, S(3) >= 0);
            if (S(3) >= 0) BackgroundFillColour(e) = Bits(DecodeColourSpec(HueCode(S(3), S(4), S(5))) | 0xff000000u);
            // S(1) and S(2) give the two cell directions, and C1 passes the offset check.
            e.PaintTileCell(30, S(1), S(2), 100, C1, 0, 0);
            // K1 picks the surface; any value above 3 falls to the default branch.
            switch (K1) {
                case 0:  // ﾌﾗｯﾄ
                    e.MaximumFilter(1, 100);
                    break;
                case 1:  // ﾀｲﾙ
                    e.MaximumFilter(1, 100);
                    e.BoxSoftenSharpen(1, -100, kAllChannels, 0);
                    e.ComposeLine(45, 128, 255);
                    e.SetEdgeAndStyle(9, 2, 200, 1, 0, 0, 0, 0);
                    e.ApplyColourAdjust(1);
                    e.RandomPaletteFill(0, 2, 100, 0, 360, 0, 0, 0, 100, 1);
                    e.ComposeLine(11, 25, 0);
                    break;
                case 2:  // 凸凹
                    e.MaximumFilter(2, 100);
                    e.ScatterPixels(1, 0, 0, 64);
                    e.RankFilter(1, 50);
                    e.ValueNoise(6, 0, 0);
                    e.ComposeLine(19, 100, 0);
                    e.SetEdgeAndStyle(0x400009, 3, 200, 1, 0, 0, 0, 0);
                    e.ApplyColourAdjust(1);
                    e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
                    break;
                case 3:  // 硝子
                    e.MaximumFilter(1, 100);
                    RecipeReliefMaterial(18, 32, 20, 1, 70, 0, 0);
                    break;
                default:  // ﾒﾀﾙ
                    e.MaximumFilter(0, 100);
                    RecipeReliefMaterial(7, 4, 50, 8, 0, 0, 0);
                    RecipeReliefMaterial(27, 4, 50, 1, 0, 0, 0);
                    RecipeErodedEdges(50);
                    break;
            }
            // Without a hue, a compose with code 147 at 100 follows whichever surface ran.
            if (S(3) < 0) e.ComposeLine(147, 100, 0);
            break;
        case 62:  // ﾆｯﾄ
            NeedAuxImage1(e) = 1;
            // A negative hue passes 0 as the second argument instead of 100.
            RecipeBlurredCompose(16, S(3) < 0 ? 0 : 100, 0);
            // The second slider is scaled by 50, so 50 gives 2500.
            RecipeWideSoftenOrBoost(S(1), S(2) * 50, 0, 0, 0);
            e.ComposeLine(2, 100, 0);
            e.PaintTileCell(22, S(1), S(1), 100, 0, 0, S(3));
            // Two tent blurs of half the size sandwich a size-1 blur; for example, size 16 gives
            // 8, 1 and 8.
            e.TentBlur(S(1) >> 1, kAllChannels, 0);
            e.TentBlur(1, kAllChannels, 0);
            e.TentBlur(S(1) >> 1, kAllChannels, 0);
            e.ComposeLine(79, Bits(0xff000032), 0);
            // S(5) is scaled by 4 while S(4) is passed unchanged.
            e.ComposeLine(148, S(5) * 4, 0);
            e.ComposeLine(147, S(4), 0);
            e.ComposeLine(180, 100, 0);
            // The last slider, S(6), drives the final warp alongside the fixed 64.
            e.TileWarp(Bits(0x80000001), 0, 64, S(6), 0);
            break;
        case 63:  // ｽﾊﾟﾝｺｰﾙ
            e.PaintTileCell(23, S(1), S(1), 100, 0, 0, 0);
            // A quarter of the cell size sets the box filter, so 32 gives 8.
            e.WideBoxFilter(S(1) >> 2, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            // The third slider is scaled by 10, so 10 gives 100.
            e.ComposeLine(147, S(3) * 10, 0);
            // A hue of -1 skips this tint; otherwise it is applied and composed back at 50.
            if (S(2) >= 0) {
                e.ComposeLine(182, 100, 0);
                e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(2), 100, 50);
                e.ApplyColourAdjust(0);
                e.ComposeLine(0x4000003, 50, 0);
            }
            RecipeGlitter(C1, 4, 50, 60);
            break;
        case 64:  // LEGO
            e.LoadLine();
            // S(3) weights compose 150 before the cells are drawn, and S(2) is passed as the last
            // PaintTileCell argument.
            e.ComposeLine(150, S(3), 0);
            e.PaintTileCell(24, S(1), S(1), 100, 0, 0, S(2));
            break;
        case 65:  // ﾓｻﾞｲｸ: the size rows move together while the ratio is fixed
            SeedBase(e) = S(6) * 113;
            // K1 picks one of the sixteen Combo styles in the low bits, C2 is the offset check,
            // and S(5) and S(4) share one packed word.
            e.PaintTileCell(K1 | Bits(0x90000000), S(1), S(2), S(3), C2, 0, PackHalves(S(5), S(4)));
            break;
        case 66:  // ﾓｻﾞｲｸ(回転): the screen's cells averaged per channel
            // Only the third argument changes across the three calls, running through 0, 1 and 2.
            e.HalftoneScreen(S(1), S(2), 0, 0, 0);
            e.HalftoneScreen(S(1), S(2), 1, 0, 0);
            e.HalftoneScreen(S(1), S(2), 2, 0, 0);
            break;
        case 67:  // ﾓｻﾞｲｸ(放射状)●
            e.PolarMosaicStage(0, S(1), S(2), 0, 6);
            break;
        case 68:  // ﾓｻﾞｲｸ(立方体)
            NoSelectionClip(e) = 1;
            SeedBase(e) = S(3) * 113;
            // S(3) is used twice: scaled by 113 for the seed and unscaled as the last ExtrudeTiles
            // argument.
            e.ExtrudeTiles(S(1), 100, S(2), S(3));
            break;
        case 69:  // ﾓｻﾞｲｸ(変形)
            switch (K1) {
                case 0:  // ﾃﾞﾌｫﾙﾄ
                    // Each style passes its own mode to CubismMosaic with S(1) as the size. The
                    // second style adds a box glow, and the third runs a wide box filter before
                    // the mosaic.
                    e.CubismMosaic(0, S(1), 0, 0);
                    break;
                case 1:  // ｶﾞﾗｽ
                    e.CubismMosaic(1, S(1), 0, 0);
                    e.WideBoxFilter(8, -100, 0, 0, 0);
                    e.ComposeLine(12, 100, 0);
                    break;
                case 2:  // ｽﾃﾝﾄﾞｸﾞﾗｽ●
                    e.WideBoxFilter(64, 100, 0, 0, 0);
                    e.CubismMosaic(0x40000002, S(1), 0, 0);
                    break;
                case 3:  // 岩
                    e.CubismMosaic(3, S(1), 0, 0);
                    // The speckle words go on the window transform and are attached before the
                    // edge style and the power curve are applied.
                    e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
                    e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 5;
                    e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
                    e.AttachWindowTransform();
                    e.SetEdgeAndStyle(14, 2, 1000, 36, 0, 0, 0, 0);
                    e.pendingAdjust[AdjustWord::RgbPowerCurve] = -50;
                    e.ApplyColourAdjust(0);
                    break;
                default:  // 石
                    e.CubismMosaic(4, S(1), 0, 0);
                    e.WideBoxFilter(2, -98, 0, 0, 0);
                    e.SetEdgeAndStyle(0x400001, 2, 1000, 1, 0, 0, 0, 0);
                    e.ApplyColourAdjust(1);
                    break;
            }
            break;
        case 70: {  // ﾓｻﾞｲｸ(Adaptive): the line width counts only with a line mode
            // A maps the four shape entries to cell codes and L maps the three line modes to flag
            // bits, so K1 = 3 and K2 = 2 give 36 | 0x4000000.
            constexpr int32_t A[] = {35, 33, 34, 36};
            constexpr int32_t L[] = {0, 0x8000000, 0x4000000};
            // Row 1, the S(2) slider, is enabled only for modes 1 and 2, the only modes that read
            // S(2) below.
            EnablePatternRow(1, L[K2] != 0);
            e.PaintTileCell(A[K1] | L[K2], S(1), S(1), 100, 0, 0, 0);
            // Mode 2 runs MaximumFilter before the compose, while mode 1 runs MinimumFilter after
            // it.
            if (K2 == 2) e.MaximumFilter(S(2), 100);
            e.ComposeLine(147, 25, 0);
            if (K2 == 1) e.MinimumFilter(S(2), 100);
            break;
        }
        case 71:  // ﾓｻﾞｲｸ(Tree)
            BackgroundFillColour(e) = Bits(0xff000000);
            // The binary split uses the fixed arguments 5 and 64 and the quad tree uses 3 and 64.
            // Both take the style K2 and S(2) * 4.
            if (K1 == 0) {
                e.BinarySplitTiles(K2, S(1), S(2) * 4, 5, 64);
            } else {
                e.QuadTreeTiles(K2, S(1), S(2) * 4, 3, 64);
            }
            break;
        case 72:  // ﾓｻﾞｲｸ(凸凹ﾀｲﾙ)
            // Starts from the cellular relief recipe, then draws cells of size S(1) and passes
            // them through soften, maximum and sharpen steps; S(2) weights the last compose.
            RecipeTileRelief();
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(0x6000002d, 64, 255);
            e.PaintTileCell(37, S(1), S(1), 100, 0, 0, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.MaximumFilter(2, 100);
            e.BoxSoftenSharpen(2, 200, kAllChannels, 0);
            e.SetEdgeAndStyle(1, 2, 100, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x2200000f, S(2), 0);
            break;
        case 73:  // ﾓｻﾞｲｸ(Symmetry)
            // C1 is passed as the last PaintTileCell argument, and C2 adds a relief pass.
            e.PaintTileCell(32, S(1), S(1), 100, 0, 0, C1);
            if (C2 != 0) RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 74:  // ﾓｻﾞｲｸ(虹色ｶﾞﾗｽ)
            e.PaintTileCell(25, S(1), S(1), 100, 0, 0, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            break;
        case 75: {  // ﾓｻﾞｲｸ(ｻｰｸﾙ): the leaf flag only for "ﾘｰﾌ"
            constexpr int32_t A[] = {42, 43, 44, 45};
            SeedBase(e) = S(3) * 113;
            // K1 picks the cell code from A, ORed with 0x2000000, and only K1 = 3 passes 1. The
            // check switches HueCode's third argument between 0 and 255.
            e.PaintTileCell(A[K1] | 0x2000000, S(1), S(1), 100, K1 == 3 ? 1 : 0, S(2) * 4,
                            C1 != 0 ? HueCode(-1, 100, 0) : HueCode(-1, 100, 255));
            break;
        }
        case 76:  // ﾓｻﾞｲｸ(ﾘﾝｸﾞ): the seed is the bare value
            SeedBase(e) = S(3);
            BackgroundFillColour(e) = Bits(0xff000000);
            // The second slider is scaled by 4, so 64 gives 256.
            e.RingMosaicTiles(S(1), S(2) * 4);
            break;
        case 77:  // ﾓｻﾞｲｸ(貼紙): large, middle, then small paper pieces
            RecipeSquarePreparation();
            // Three passes fill the mask with shrinking squares. With S(1) = 32 the size arguments
            // are 16 and 33, then 8 and 33, then the fixed 4 and 5; integer division makes S(1) =
            // 17 give 8 and then 4. Only the first pass takes 0xffffff.
            e.PackFreeSquares(7, S(1) * 50 / 100, S(1) + 1, 100, S(2), 0xffffff);
            e.PackFreeSquares(7, S(1) * 25 / 100, S(1) + 1, 100, S(2), -1);
            e.PackFreeSquares(7, 4, 5, 100, S(2), -1);
            // After packing, neighbours are swapped, the shapes are filtered, a strength-800 box
            // pass runs, and a texture is composed at 20 before the standard blurred compose.
            e.SwapWithRandomNeighbour(2);
            e.ShapedExtremumFilter(0x400000, 3, 100);
            e.BoxSoftenSharpen(2, 800, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.TexturePattern(16, 0, 0, 0);
            e.ComposeLine(19, 20, 0);
            RecipeStandardBlurredCompose();
            e.ComposeLine(0x1000013, 100, 0);
            break;
        default:
            break;
    }
}

}  // namespace

// Scene rows start at index 39, and with eleven rows they reach 49, the span RunScenes switches
// on.
constinit const CatalogueRange kPatternScenesRange{39, kSceneRows, RunScenes};
// Tiling rows start at 50, and their 28 entries reach 77, the last case of RunTilings.
constinit const CatalogueRange kPatternTilingsRange{50, kTilingRows, RunTilings};
