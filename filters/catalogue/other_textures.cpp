// Other filters 12 to 46: the first textures. Each builds its texture on the
// engine, mostly ignoring the image, and leaves it to the finisher to lay it
// over the unfiltered image by the blend combo and "不透明度". The seed base
// is "乱数値" x 113 unless a case says otherwise.

#include <algorithm>

#include "engine/engine_aliases.h"
#include "engine/random_seed.h"
#include "filters/catalogue/artistic_recipes.h"
#include "filters/catalogue/other_filter_catalogue.h"
#include "filters/catalogue/other_recipes.h"
#include "filters/catalogue/pattern_recipes.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"
#include "filters/relief_recipes.h"
#include "filters/shared_recipes.h"
#include "filters/spatial_recipes.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Seed slider used by most rows: "乱数値" from 0 to 100. Most cases multiply it by 113 to get the
// seed base, so the default 50 gives 5650.
constexpr CatalogueControl Seed(int32_t defaultValue = 50) { return Slider("乱数値", 0, 100, defaultValue, 10); }
// Wider "乱数値" for the domain-warped and blob textures, 0 to 10000. Each caller supplies its own
// default, such as 3000 for the iridescent sheets or 5100 for smoke.
constexpr CatalogueControl WideSeed(int32_t defaultValue) { return Slider("乱数値", 0, 10000, defaultValue, 100); }
constexpr CatalogueControl Opacity(int32_t defaultValue = 100) { return Slider("不透明度", 0, 100, defaultValue, 10); }
// Hue slider up to 360. Rows that allow a minimum of -1 let the user reach -1, which is passed
// unchanged into HueCode or SetTintColourHsb.
constexpr CatalogueControl Hue(const char* label, int32_t minimum, int32_t defaultValue) {
    return Slider(label, minimum, 360, defaultValue, 30);
}
constexpr CatalogueControl Percent(const char* label, int32_t defaultValue) {
    return Slider(label, 0, 100, defaultValue, 10);
}
// Blend-mode combo over BlendModeList. In every row of kTextureRows it is the first combo, so
// RunTextures reads it as K1 and hands it to FilterBlendWithOriginal.
constexpr CatalogueControl Blend(int32_t defaultIndex = 0) { return Combo(BlendModeList, defaultIndex); }

// The domain-warped sheets 33 and 34 share their controls.
constexpr CatalogueRow IridescentSheet() {
    // Slider order fixes the S(k) indices used by IridescentLayers and cases 33 and 34: 1 距離, 2
    // 角度, 3 分割数, 4 歪みの強さ, 5 階調数, 6 位相, 7 彩度, 8 明度, 9 不透明度, 10 乱数値.
    return {{Slider("距離", 10, 100, 50, 10, 0x40000100), Slider("角度", -180, 180, 0, 15), Slider("分割数", 4, 16, 10, 1),
             Percent("歪みの強さ", 20), Slider("階調数", 1, 8, 6, 1), Slider("位相", -180, 180, 0, 15),
             Percent("彩度", 30), Percent("明度", 50), Opacity(), WideSeed(3000), Blend()}};
}

// One row per filter, from 12 upward, in the order RunTextures' cases expect. Sliders are numbered
// from 1 in row order and read as S(k). Checks become C1 and C2 in order, and combos become K1 to
// K3 in order. Inserting or reordering a control shifts every later index in the matching case.
constexpr CatalogueRow kTextureRows[] = {
    /* 12 ﾃｸｽﾁｬ */ {{
        Slider("距離", 10, 100, 100, 10), Opacity(), Seed(), Blend(18),
        Combo("ｶﾝﾊﾞｽ1;ｶﾝﾊﾞｽ2;Cloths;砂岩;岩肌;罅;穴", 0),
    }},
    /* 13 ﾃｸｽﾁｬ(ﾌﾟﾁﾌﾟﾁ) */ {{Slider("大きさ", 16, 32, 32, 4), Opacity(), Blend()}},
    /* 14 ﾃｸｽﾁｬ(迷路) */ {{
        Slider("分割数", 4, 32, 16, 4), Slider("太さ", 1, 8, 1, 1), Slider("色荒れ", 0, 64, 0, 4), Opacity(), Seed(),
        Check("反転", 1), Check("斜め方向", 1), Blend(),
    }},
    /* 15 ﾃｸｽﾁｬ(ｶﾗｰﾊﾞｰ) */ {{Opacity(), Blend()}},
    /* 16 ﾃｸｽﾁｬ(ﾁｪｯｸ柄) */ {{
        Slider("大きさ", 2, 100, 20, 10), Hue("色相", -1, 0), Percent("彩度", 100), Percent("明度", 50), Opacity(), Blend(),
    }},
    /* 17 ﾃｸｽﾁｬ(古紙) */ {{
        Slider("水平分割数", 2, 8, 4, 1), Slider("垂直分割数", 2, 8, 4, 1), Hue("色相", -1, 30), Percent("彩度", 40),
        Percent("明度", 50), Opacity(), Seed(0), Blend(),
    }},
    /* 18 ﾃｸｽﾁｬ(ﾉｰﾄ用紙) */ {{
        Slider("水平線間隔", 10, 100, 20, 10), Percent("垂直線位置", 10), Hue("水平・色相", -1, 180),
        Percent("水平・彩度", 50), Percent("水平・明度", 50), Hue("垂直・色相", -1, 0), Percent("垂直・彩度", 50),
        Percent("垂直・明度", 50), Hue("背景・色相", -1, -1), Percent("背景・彩度", 50), Percent("背景・明度", 90),
        Percent("皺の強さ", 10), Opacity(), Seed(), Blend(),
    }},
    /* 19 ﾃｸｽﾁｬ(ｱｽﾌｧﾙﾄ) */ {{
        Hue("色相", -1, -1), Percent("彩度", 50), Percent("明度", 50), Opacity(), Seed(), Blend(),
    }},
    /* 20 ﾃｸｽﾁｬ(芝生) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 8, 16, 16, 1), Percent("ｼｬｰﾌﾟﾈｽ", 20), Hue("色相", -1, 90), Percent("彩度", 50),
        Percent("明度", 50), Opacity(), Seed(), Check("元画像に重ねて描写", 0), Blend(),
    }},
    /* 21 ﾃｸｽﾁｬ(金属) */ {{
        Slider("倍率", 2, 8, 8, 1), Opacity(), Seed(), Blend(), Combo("ｺﾞｰﾙﾄﾞ;ｼﾙﾊﾞｰ;ﾌﾞﾛﾝｽﾞ", 0),
        Combo("ｸﾞﾘｯﾄﾞ;ｷﾙﾄ;鋲;三角波;網;水平ﾌﾞﾛｯｸ;傾斜ﾌﾞﾛｯｸ", 1),
    }},
    /* 22 ﾃｸｽﾁｬ(ﾒﾀﾙﾌﾟﾚｰﾄ) */ {{
        Slider("大きさ", 32, 64, 48, 4), Hue("色相", -1, -1), Percent("彩度", 50), Percent("明度", 50), Opacity(), Blend(),
    }},
    /* 23 ﾃｸｽﾁｬ(織物) */ {{
        Slider("太さ", 5, 10, 10, 1), Slider("間隔", 0, 5, 5, 1), Slider("歪みの強さ", 0, 5, 2, 1), Hue("色相", -1, 30),
        Percent("彩度", 50), Percent("明度", 50), Opacity(), Seed(), Blend(),
    }},
    /* 24 ﾃｸｽﾁｬ(ﾃﾞﾆﾑ) */ {{
        Slider("倍率", 4, 8, 8, 1), Hue("色相", -1, 210), Percent("彩度", 100), Percent("明度", 50), Opacity(), Seed(),
        Check("元画像に重ねて描写", 0), Blend(),
    }},
    /* 25 ﾃｸｽﾁｬ(迷彩) */ {{Slider("大きさ", 4, 32, 16, 4), Opacity(), Seed(), Blend()}},
    /* 26 ﾃｸｽﾁｬ(板) */ {{
        Slider("分割数", 2, 16, 8, 1), Slider("太さ", 0, 50, 10, 10), Slider("密度", 32, 128, 64, 16),
        Slider("滑らかさ", 0, 8, 0, 1), Percent("ｼｬｰﾌﾟﾈｽ", 50), Hue("色相", -1, 30), Percent("彩度", 70),
        Percent("明度", 50), Opacity(), Seed(), Check("垂直処理", 0), Blend(),
    }},
    /* 27 ﾃｸｽﾁｬ(大理石) */ {{
        Slider("処理回数", 4, 8, 7, 1), Hue("色相", -1, 30), Percent("彩度", 30), Percent("明度", 50), Opacity(),
        Slider("乱数値", 0, 100, 50, 100), Blend(),
    }},
    /* 28 ﾃｸｽﾁｬ(雲模様) */ {{
        Slider("垂直位置", -100, 100, 0, 10), Slider("水平位置", -100, 100, 0, 10), Slider("大きさ", 6, 10, 8, 1),
        Percent("ｺﾝﾄﾗｽﾄ", 50), Hue("色相", -1, 210), Percent("彩度", 100), Percent("明度", 40), Opacity(), Seed(),
        Blend(),
    }},
    /* 29 ﾃｸｽﾁｬ(煙) */ {{
        Slider("分割数", 8, 64, 8, 8), Percent("歪みの強さ", 70), Slider("水平位置", -50, 50, 0, 10),
        Slider("垂直位置", -50, 50, 0, 10), Opacity(), Hue("色相", -1, -1), Percent("彩度", 30), Percent("明度", 50),
        WideSeed(5100), Blend(),
    }},
    /* 30 ﾃｸｽﾁｬ(ｱｲｽｳｫｰﾙ) */ {{
        Slider("密度", 100, 200, 150, 10), Hue("色相", -1, 210), Percent("彩度", 100), Percent("明度", 20), Opacity(),
        Seed(0), Blend(),
    }},
    /* 31 ﾃｸｽﾁｬ(海面) */ {{
        Slider("分割数", 8, 64, 8, 8), Percent("歪みの強さ", 70), Slider("水平位置", -50, 50, 0, 10),
        Slider("垂直位置", -50, 50, 0, 10), Opacity(), Hue("色相", -1, 210), Percent("彩度", 100), Percent("明度", 30),
        WideSeed(10), Blend(),
    }},
    /* 32 ﾃｸｽﾁｬ(ﾎﾛｸﾞﾗﾌｨｯｸ) */ {{
        Slider("分割数", 8, 64, 12, 8), Percent("歪みの強さ", 20), Slider("水平位置", -50, 50, 0, 10),
        Slider("垂直位置", -50, 50, 0, 10), Percent("彩度", 100), Opacity(), WideSeed(8427), Check("光彩拡散", 1),
        Blend(),
    }},
    /* 33 ﾃｸｽﾁｬ(虹色ｸﾛﾑ) */ IridescentSheet(),
    /* 34 ﾃｸｽﾁｬ(虹色ﾌｫｲﾙ) */ IridescentSheet(),
    /* 35 ﾃｸｽﾁｬ(虹色勾配) */ {{
        Slider("距離", 10, 100, 70, 10, 0x40000000), Slider("角度", -180, 180, 0, 15), Percent("彩度", 100),
        Percent("明度", 70), Opacity(), WideSeed(562), Blend(),
    }},
    /* 36 ﾃｸｽﾁｬ(RGBｽﾗｲﾑ)● */ {{
        Slider("波形数", 0, 3, 1, 1), Percent("歪みの強さ", 50), Slider("大きさ", 10, 200, 100, 10), Opacity(), Seed(0),
        Blend(),
    }},
    /* 37 ﾃｸｽﾁｬ(RGBﾌﾞﾛﾌﾞ)● */ {{Slider("倍率", 10, 100, 50, 10), Opacity(), WideSeed(5000), Blend()}},
    /* 38 ﾃｸｽﾁｬ(RGBPerlin) */ {{Slider("処理回数", 1, 10, 8, 1), Opacity(), Seed(), Check("ｵｰﾄｺﾝﾄﾗｽﾄ", 1), Blend()}},
    /* 39 ﾃｸｽﾁｬ(RGBPerlin2) */ {{Slider("倍率", 10, 200, 100, 10), Opacity(), Seed(), Check("ｽｸﾘｰﾝ合成", 1), Blend()}},
    /* 40 ﾃｸｽﾁｬ(ｸﾞﾘｯﾀｰ) */ {{
        Hue("色相", 0, 150), Percent("彩度", 100), Percent("明度", 50), Opacity(), Seed(), Blend(),
    }},
    /* 41 ﾃｸｽﾁｬ(ｳｫｰﾀｰｻｰﾌｪｽ) */ {{
        Hue("色相", 0, 210), Percent("彩度", 100), Percent("明度", 50), Opacity(), Seed(), Blend(),
    }},
    /* 42 ﾃｸｽﾁｬ(粒子) */ {{
        Slider("大きさ", 8, 32, 24, 4), Slider("太さ", 0, 3, 2, 1), Slider("色荒れ", 0, 64, 64, 4), Hue("色相", 0, 60),
        Percent("彩度", 50), Percent("明度", 30), Opacity(), Seed(), Blend(),
    }},
    /* 43 ﾃｸｽﾁｬ(Bokeh)● */ {{
        Slider("大きさ", 10, 100, 100, 10), Slider("間隔", 50, 200, 50, 10), Hue("色相", -1, -1), Percent("彩度", 100),
        Percent("明度", 80), Opacity(), Seed(0), Check("背景色で描写", 0), Blend(),
        Combo("円形;四角形;菱形;六角形;八角形;ﾊｰﾄ;ﾀﾞｲｱ", 0),
    }},
    /* 44 ﾃｸｽﾁｬ(多角形ﾗｲﾝ)● */ {{
        Slider("大きさ", 10, 100, 50, 10), Slider("間隔", 50, 200, 100, 10), Hue("色相", -1, -1), Percent("彩度", 100),
        Percent("明度", 50), Opacity(), Seed(0), Check("背景色で描写", 0), Blend(),
    }},
    /* 45 ﾃｸｽﾁｬ(ﾎﾞｯｸｽﾗｲﾝ) */ {{
        Slider("大きさ", 32, 64, 48, 4), Slider("発生頻度", 1, 10, 10, 1), Opacity(), Seed(), Check("背景色で描写", 0),
        Blend(),
    }},
    /* 46 ﾃｸｽﾁｬ(水玉) */ {{
        Slider("ﾌﾞﾗｼの大きさ", 32, 64, 48, 4), Slider("発生頻度", 10, 100, 50, 10), Opacity(30), Seed(),
        Check("背景色で描写", 0), Blend(),
    }},
};

// TexturePattern's colour arguments of the three metals.
struct MetalColour {
    // Passed as TexturePattern's second to fourth arguments in case 21, with pattern type 3.
    int32_t a, b, c;
};
// Indexed by the metal combo K2 in its order: gold, silver, bronze. Gold passes all zeros, so it
// gets pattern 3's own colour.
constexpr MetalColour kMetalColours[] = {{0, 0, 0}, {150, -90, 50}, {-30, -75, 25}};
// ScreenMaskPattern types of the metal patterns 1 to 6.
constexpr int32_t kMetalScreens[] = {0, 8, 7, 11, 12, 13, 14};

// The six-hue tint of the domain-warped sheets: TintMode 15 with one word per
// sixty degrees, at saturation s.
void SixHueTint(CFilterEngine& e, int32_t s) {
    // Each word gets a hue 60 degrees past the previous one: TintColour 30, TintWord2 90,
    // TintWord3 150, TintWord4 210, TintWord5 270, TintWord6 330. All sit at brightness 50 and
    // share saturation s. The writes are out of order, but each word still receives its own hue.
    e.pendingAdjust[AdjustWord::TintMode] = 15;
    e.pendingAdjust[AdjustWord::TintColour] = HueCode(30, s, 50);
    e.pendingAdjust[AdjustWord::TintWord3] = HueCode(150, s, 50);
    e.pendingAdjust[AdjustWord::TintWord2] = HueCode(90, s, 50);
    e.pendingAdjust[AdjustWord::TintWord5] = HueCode(270, s, 50);
    e.pendingAdjust[AdjustWord::TintWord4] = HueCode(210, s, 50);
    e.pendingAdjust[AdjustWord::TintWord6] = HueCode(330, s, 50);
    // Applied only after the mode and all six words are written, so one adjustment sees the full
    // set.
    e.ApplyColourAdjust(0);
}

// The fixed six-hue tint of the iridescent sheets.
void RainbowTint(CFilterEngine& e) {
    // Fixed packed words under the same mode 15 as SixHueTint. "彩度" does not reach this tint; the
    // iridescent cases apply it afterwards.
    e.pendingAdjust[AdjustWord::TintColour] = 0x1866432;
    e.pendingAdjust[AdjustWord::TintWord2] = 0x1c26432;
    e.pendingAdjust[AdjustWord::TintWord3] = 0x1fe6432;
    e.pendingAdjust[AdjustWord::TintWord4] = 0x23a6432;
    e.pendingAdjust[AdjustWord::TintWord5] = 0x2766432;
    e.pendingAdjust[AdjustWord::TintWord6] = 0x2b26432;
    e.pendingAdjust[AdjustWord::TintMode] = 15;
    e.ApplyColourAdjust(0);
}

// The start of the iridescent sheets: two rainbow-tinted warped band layers,
// combined and turned in 3D by "角度" and "距離".
void IridescentLayers(CFilterEngine& e, const FilterParams& p) {
    // S(k) reads slider k, counted from 1 in row order.
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // Auxiliary image 1 is requested before the stages run.
    NeedAuxImage1(e) = 1;
    // The seed base and both band passes derive from "乱数値" x 113. The default 3000 gives 339000.
    SeedBase(e) = 113 * S(10);
    e.DomainWarpBands(S(3), S(4), 50, 100, 0, 0, 0, 113 * S(10));
    RainbowTint(e);
    // The second layer is offset by 12769, which is 113 x 113. This layer therefore matches what
    // the first pass would give for "乱数値" + 113: for 3000, the seeds are 339000 and 351769.
    e.DomainWarpBands(S(3), S(4), 50, 100, 0, 0, 0, 113 * S(10) + 12769);
    RainbowTint(e);
    // Combines the two tinted layers before the 3D turn, so the rotation acts on the merged sheet.
    e.ComposeLine(0x4001e, 100, 0);
    // "角度" goes in directly. "距離" is read as the raw slider value and scaled by SliderScaled
    // against 100, not taken from SliderInt.
    e.Rotate3DStage(0, 0, S(2), SliderScaled(p.SliderValue(1), 100), 1, 0, 1, 0, 0);
    e.TentBlur(32, 0x40000000, 0);
}

// One distortion pass of the smoke, by the blend combo and amount a.
void SmokeDistort(CFilterEngine& e, int32_t k1, int32_t a) { e.DistortStage(k1 | Bits(0x80000000), a); }

// Queues the chain for filter index on the shared engine. Each case ends with
// FilterBlendWithOriginal, giving the blend combo and an opacity. Indices without a case fall to
// default and queue nothing.
void RunTextures(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // Check and combo states in row order. K1 is the blend mode in every row.
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1, K2 = p.comboIndex2, K3 = p.comboIndex3;
    // Only case 28 reads F. It chooses a wider blur and full-octave noise when FullSizeRun is
    // nonzero.
    const int32_t F = FullSizeRun(e);
    switch (index) {
        case 12:  // ﾃｸｽﾁｬ: the seed itself; the second combo picks texture types 12 to 18
            // Unlike most cases, the seed base here is slider 3 itself, not 113 times it.
            SeedBase(e) = S(3);
            NeedAuxImage1(e) = 1;
            // Texture combo entries 0 to 6 map to TexturePattern types 12 to 18. For example, 砂岩
            // (entry 3) gives type 15.
            e.TexturePattern(K2 + 12, 0, 0, 0);
            e.ComposeLine(180, 100, 0);
            // "距離" scales both axes by the same amount, so the texture keeps its proportions.
            e.AxisRemap(S(1), S(1), 1);
            // S(2) is "不透明度". The blend combo default of 18 in this row is chosen by the row, not
            // here.
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 13:  // ﾃｸｽﾁｬ(ﾌﾟﾁﾌﾟﾁ)
            // The column-first flag is set before the window transform and stages are queued.
            ColumnsFirst(e) = 1;
            // Speckle chance, strength and grey are all 100. The speckle noise becomes the base
            // that the later steps round into dots.
            e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = 100;
            e.pendingWindowTransform[WindowWord::WindowSpeckleGrey] = 100;
            e.AttachWindowTransform();
            e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
            e.ComposeLine(45, 32, 224);
            // "大きさ" sets both cell dimensions, so cells are square: 16 to 32.
            e.PaintTileCell(39, S(1), S(1), 100, 1, 0, 0);
            RecipeReliefMaterial(7, 2, 200, 8, 0, 0, 0);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 14:  // ﾃｸｽﾁｬ(迷路)
            BackgroundFillColour(e) = Bits(0xff000000);
            // Here the seed slider is S(5), because the maze row has three sliders before "不透明度".
            SeedBase(e) = 113 * S(5);
            // "分割数", the "斜め方向" check, and "色荒れ" times 4, which gives 0 to 256 for the 0 to 64
            // slider.
            e.RandomWallMaze(S(1), C2, 4 * S(3));
            // "太さ" starts at 1 in its row, so the maximum filter runs for every allowed setting.
            if (S(2) >= 0) e.MaximumFilter(S(2), 100);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            e.ComposeLine(35, -400, 0);
            e.BoxSoftenSharpen(1, -50, kAllChannels, 0);
            // "反転" adds compose 156 only when checked. Unchecked, the maze keeps its drawn
            // polarity.
            if (C1 == 1) e.ComposeLine(156, 100, 0);
            FilterBlendWithOriginal(K1, S(4), Bits(0x40000000));
            break;
        case 15:  // ﾃｸｽﾁｬ(ｶﾗｰﾊﾞｰ): finisher flags 0
            e.ColourBars();
            // Flags are 0 here, while every other case passes Bits(0x40000000).
            FilterBlendWithOriginal(K1, S(1), 0);
            break;
        case 16:  // ﾃｸｽﾁｬ(ﾁｪｯｸ柄)
            // "大きさ" plus one colour code built from the hue, saturation and brightness sliders.
            e.ThreeToneCheck(S(1), HueCode(S(2), S(3), S(4)));
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 17:  // ﾃｸｽﾁｬ(古紙): the seed itself
            // Raw "乱数値", not x 113, as in case 12.
            SeedBase(e) = S(7);
            // Horizontal and vertical division counts, 2 to 8 each.
            e.PaperFoldCreases(S(1), S(2));
            e.RandomWalkNoise(80, 96, 160);
            e.ComposeLine(19, 100, 0);
            e.EdgeOperator(0, 3, 50);
            // "明度" goes to the power curve as 2 x S(5) - 100. The default 50 gives 0, and the
            // range maps to -100 to 100.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = 2 * S(5) - 100;
            // The tint takes only hue and saturation. Brightness is fixed at 50 because "明度" was
            // spent on the power curve above.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(3), S(4), 50);
            e.ApplyColourAdjust(0);
            e.MinimumFilter(0, 100);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 18:  // ﾃｸｽﾁｬ(ﾉｰﾄ用紙): a clicked point sets the margin instead of row 2
            // Row 1 ("垂直線位置") is greyed when a centre point is set, because the clicked point
            // supplies the margin instead.
            EnableOtherRow(1, !FilterHasCentrePoint());
            // The seed slider is the 14th, after twelve colour and spacing sliders and "不透明度".
            SeedBase(e) = 113 * S(14);
            RecipeTileRelief();
            // Three colour codes for the horizontal lines, the vertical line and the background,
            // from sliders 3 to 5, 6 to 8 and 9 to 11.
            e.RuledPaperLines(S(1), S(2), HueCode(S(3), S(4), S(5)), HueCode(S(6), S(7), S(8)),
                              HueCode(S(9), S(10), S(11)));
            // "皺の強さ" is the compose amount that lays the creases from RecipeTileRelief over the
            // ruled lines.
            e.ComposeLine(Bits(0x2000000f), S(12), 0);
            FilterBlendWithOriginal(K1, S(13), Bits(0x40000000));
            break;
        case 19:  // ﾃｸｽﾁｬ(ｱｽﾌｧﾙﾄ)
            SeedBase(e) = 113 * S(5);
            // The fourth argument of -50 differs from case 41's 0 for the same pattern type.
            e.TexturePattern(0, 0, 0, -50);
            e.SetEdgeAndStyle(5, 2, 200, 1, 0, 0, 0, 0);
            // Applies the edge and style set just before, so SetEdgeAndStyle must come first.
            e.ApplyColourAdjust(1);
            // The compose colour carries the chosen HSB, so the tint is applied during
            // composition.
            e.ComposeLine(49, 100, HueCode(S(1), S(2), S(3)));
            FilterBlendWithOriginal(K1, S(4), Bits(0x40000000));
            break;
        case 20:  // ﾃｸｽﾁｬ(芝生)
            SeedBase(e) = 113 * S(7);
            // Unchecked "元画像に重ねて描写" builds grass from fully speckled noise. Checked, it starts
            // from the image's luminosity detail, and the stroke stage receives Bits(0xff9c0080)
            // instead of 0.
            if (C1 == 0) {
                e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
                e.pendingAdjust[AdjustWord::SpeckleStrength] = 100;
                e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
                e.ColourKeyStage(0, 1, 100, 0);
                e.ApplyColourAdjust(0);
                e.PaintBrushStrokes(0x42005034, S(1), 0, 1000, 3, 0, 0);
            } else {
                RecipeLuminosityDetail(16, 100);
                e.ColourKeyStage(0, 1, 100, 0);
                e.ApplyColourAdjust(0);
                e.PaintBrushStrokes(0x42005034, S(1), Bits(0xff9c0080), 1000, 3, 0, 0);
            }
            // "ｼｬｰﾌﾟﾈｽ" doubled: the default 20 scatters by 40.
            e.ScatterPixels(0, 2 * S(2), 0, 64);
            e.ComposeLine(49, 100, HueCode(S(3), S(4), S(5)));
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 21: {  // ﾃｸｽﾁｬ(金属)
            // K2 selects gold, silver or bronze; kMetalColours has one entry per combo item.
            const MetalColour& metal = kMetalColours[K2];
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(3);
            e.TexturePattern(3, metal.a, metal.b, metal.c);
            // Pattern entry 0 (ｸﾞﾘｯﾀﾞ) takes a relief-only path. Entries 1 to 6 go through a
            // screen mask from kMetalScreens.
            if (K3 == 0) {
                RecipeReliefMaterial(27, 2, -400, 1, 0, 0, 0);
            } else {
                e.ComposeLine(180, 100, 0);
                e.ComposeLine(Bits(0x20004001), 100, 0x1676432);
                // For example, 鋲 (K3 = 2) gives screen type 7. "倍率" sizes the screen and also sets
                // the tent blur radius below.
                e.ScreenMaskPattern(kMetalScreens[K3], S(1), 100);
                e.TentBlur(S(1), 0, 0);
                e.ComposeLine(179, 100, 0);
                // Displaces by the gradient of the blurred mask. Without the blur at the previous
                // step, the displacement would follow hard cell edges.
                e.GradientDisplaceStage(10, Bits(0x80000000));
                e.ComposeLine(Bits(0x22000013), 100, 0);
                RecipeReliefMaterial(27, 2, -100, 1, 0, 0, 0);
            }
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        }
        case 22:  // ﾃｸｽﾁｬ(ﾒﾀﾙﾌﾟﾚｰﾄ)
            // "大きさ" sizes square cells. This case assigns no seed base of its own.
            e.PaintTileCell(31, S(1), S(1), 100, 0, 0, 0);
            RecipeReliefMaterial(6, 4, 50, 8, 0, 0, 0);
            RecipeReliefMaterial(21, 4, 50, 1, 0, 0, 0);
            e.TexturePattern(2, 0, 0, 0);
            e.ComposeLine(18, 50, 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(18, 100, 0);
            // Tint from all three colour sliders, applied after the noise layers.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(2), S(3), S(4));
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 23:  // ﾃｸｽﾁｬ(織物)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(8);
            // Both periods are "太さ" + "間隔": the defaults 10 + 5 give 15, and the thread width is
            // "太さ".
            e.WeavePattern(S(1) + S(2), S(1) + S(2), 0, 0, S(1), HueCode(S(4), S(5), S(6)));
            e.ComposeLine(180, 100, 0);
            // "歪みの強さ" sets how far the grid cells warp, from 0 to 5.
            e.GridCellWarp(Bits(0x80000001), 0, 4, S(3), 0);
            e.pendingAdjust[AdjustWord::SpeckleChance] = 100;
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 30;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            // The mode filter follows the 30% grey speckle, evening out the noise within threads.
            e.ModeFilter(1);
            FilterBlendWithOriginal(K1, S(7), Bits(0x40000000));
            break;
        case 24: {  // ﾃｸｽﾁｬ(ﾃﾞﾆﾑ): "乱数値" also picks the edge stretched to 110
            SeedBase(e) = 113 * S(6);
            NeedAuxImage1(e) = 1;
            // Stripe width "倍率". The second pass below uses half of it: 8 gives 4.
            e.ColourStripes(S(1), 0x1676432, 0x1676400, 2);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(45, 32, 224);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ColourStripes(S(1) >> 1, 0x1676432, 0x1676400, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(35, 800, 0);
            e.ComposeLine(45, 32, 224);
            e.ComposeLine(15, 100, 0);
            e.ComposeLine(180, 100, 0);
            // Edge lengths a, b, c, d; by S6 AND 3: 3 stretches a, 2 b, 1 c, 0 d.
            int32_t edge[4] = {100, 100, 100, 100};
            // S(6) = 0 stretches nothing. Otherwise the low two bits choose which edge becomes
            // 110. For example, 50 AND 3 = 2 stretches edge b, and 4 AND 3 = 0 stretches edge d.
            if (S(6) != 0) edge[3 - (S(6) & 3)] = 110;
            e.PerspectiveStage(edge[0], edge[1], edge[2], edge[3], 0, 0, 0, 0, 1);
            // Three noise overlays at decreasing first arguments, 6, 3 and 2, all at 100.
            RecipeNoiseOverlay(6, 100, 0);
            RecipeNoiseOverlay(3, 100, 0);
            RecipeNoiseOverlay(2, 100, 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(2), S(3), S(4));
            e.pendingAdjust[AdjustWord::LumaOutputRange] = 0xa00000;
            e.ApplyColourAdjust(0);
            // "元画像に重ねて描写" mixes the image's luminosity detail into the denim before the finisher.
            if (C1 == 1) {
                e.ComposeLine(180, 100, 0);
                e.ComposeLine(Bits(0x40000001), 0, 0);
                RecipeLuminosityDetail(16, 100);
                e.ComposeLine(147, -100, 0);
                e.ComposeLine(Bits(0x30000013), 100, 0);
            }
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        }
        case 25:  // ﾃｸｽﾁｬ(迷彩)
            SeedBase(e) = 113 * S(3);
            // Palette fill with cells of "大きさ". The tent blur below uses the same radius, so
            // softening scales with the patches.
            e.RandomPaletteFill(0, S(1), 100, 0, 360, 100, 100, 20, 100, 0);
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(106, 100, 0);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 26:  // ﾃｸｽﾁｬ(板)
            // "垂直処理" switches to column-first order, and below it swaps the AxisRemap factors and
            // the grid-line orientation.
            if (C1 == 1) ColumnsFirst(e) = 1;
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(10);
            // Two random-walk noise passes of density "密度", combined at 50 by compose 1.
            e.RandomWalkNoise(S(3), 0, 255);
            e.RandomWalkNoise(S(3), 0, 255);
            e.ComposeLine(1, 50, 0);
            e.ComposeLine(180, 100, 0);
            // Unchecked, this remaps 10 against 100; checked, 100 against 10. The grain therefore
            // stretches along the other axis.
            e.AxisRemap(C1 != 0 ? 100 : 10, C1 != 0 ? 10 : 100, 1);
            e.TentBlur(S(4), 0, 0);
            e.ComposeLine(158, 7, 0);
            e.LumaBucketSmooth(16, 16, 0);
            e.pendingAdjust[AdjustWord::TintMode] = 11;
            e.pendingAdjust[AdjustWord::SpeckleChance] = 20;
            // The two tint words use the chosen hue at fixed saturation and brightness, 60/65 and
            // 90/35. "彩度" and "明度" are applied later, after the grid lines.
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(6), 60, 65);
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(S(6), 90, 35);
            e.pendingAdjust[AdjustWord::SpeckleStrength] = 10;
            e.pendingAdjust[AdjustWord::SpeckleGrey] = 100;
            e.ApplyColourAdjust(0);
            // Negated "分割数", and "太さ" as the line width. C1 and 1 - C1 pick the orientation,
            // assuming the check is 0 or 1.
            e.ColourGridLines(-S(1), S(2), 0x1676464, C1, 1 - C1);
            e.ComposeLine(14, 100, 0);
            // "ｼｬｰﾌﾟﾈｽ" doubled: the default 50 gives 100.
            e.SetEdgeAndStyle(0x400005, 2, 2 * S(5), 1, 0, 0, 0, 0);
            // "彩度" - 100: the default 70 gives -30.
            e.pendingAdjust[AdjustWord::SaturationLate] = S(7) - 100;
            // 8 x "明度" - 400: 50 gives 0, and 0 to 100 spans -400 to 400.
            e.pendingAdjust[AdjustWord::RgbPowerCurve] = 8 * S(8) - 400;
            e.ApplyColourAdjust(1);
            FilterBlendWithOriginal(K1, S(9), Bits(0x40000000));
            break;
        case 27:  // ﾃｸｽﾁｬ(大理石)
            // Both auxiliary images are requested before the two noise passes that use them.
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            // Seeds 113 x ("乱数値" + 1) here and 113 x ("乱数値" + 13) below, so the two noise layers
            // never share a seed. "処理回数" is the octave count for both.
            e.ValueNoise(S(1), 113 * S(6) + 113, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(180, 100, 0);
            e.ValueNoise(S(1), 113 * S(6) + 1469, 0);
            e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
            e.ComposeLine(Bits(0x1000001d), 100, 0);
            e.pendingAdjust[AdjustWord::RgbGamma] = 800;
            e.pendingAdjust[AdjustWord::RgbMinimum] = 128;
            e.ApplyColourAdjust(0);
            // Smooths the gamma-raised veins before the three-word tint. The chosen HSB is the
            // middle word, between the two fixed words.
            e.MinVarianceSmooth(1);
            e.pendingAdjust[AdjustWord::TintColour] = 0x1676400;
            e.pendingAdjust[AdjustWord::TintWord2] = HueCode(S(2), S(3), S(4));
            e.pendingAdjust[AdjustWord::TintWord3] = 0x1676464;
            e.pendingAdjust[AdjustWord::TintMode] = 12;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 28: {  // ﾃｸｽﾁｬ(雲模様): "不透明度" mixes step 8; the finisher blends at 100
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(9);
            // A full-size run blurs by 8 and uses "大きさ" octaves. Otherwise it blurs by 2 and drops
            // 4 octaves: 8 becomes 4.
            e.TentBlur(F != 0 ? 8 : 2, 0, 0);
            e.ComposeLine(147, -100, 0);
            e.ComposeLine(45, 64, 192);
            e.ValueNoise(S(3) + (F != 0 ? 0 : -4), 0, 0);
            e.ComposeLine(0x20012, 100, 0);
            // "不透明度" is used here as the compose amount. The finisher below blends at a fixed 100.
            e.ComposeLine(Bits(0x4000001), S(8), 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ComposeLine(180, 100, 0);
            // Each side of the perspective stretches by twice the position offset on its side. For
            // example, "垂直位置" 30 and "水平位置" -20 give a = 140, b = 160, c = 100, d = 100, with
            // shifts 20 and 30.
            const int32_t a = S(2) < 0 ? 100 - 2 * S(2) : 100;
            const int32_t b = S(1) > 0 ? 100 + 2 * S(1) : 100;
            const int32_t c = S(2) > 0 ? 100 + 2 * S(2) : 100;
            const int32_t d = S(1) < 0 ? 100 - 2 * S(1) : 100;
            e.PerspectiveStage(a, b, c, d, -S(2), S(1), -25, 25, 1);
            // "ｺﾝﾄﾗｽﾄ" x 4: the default 50 gives 200.
            e.ComposeLine(36, 4 * S(4), 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(5), S(6), S(7));
            e.pendingAdjust[AdjustWord::TintWord2] = 0x1676464;
            e.pendingAdjust[AdjustWord::TintWord3] = 0x1676432;
            // A positive "垂直位置" picks tint mode 12 and also adds the gradient below. Zero or
            // negative uses mode 11 and no gradient.
            e.pendingAdjust[AdjustWord::TintMode] = S(1) > 0 ? 12 : 11;
            e.ApplyColourAdjust(0);
            if (S(1) > 0) {
                e.pendingAdjust[AdjustWord::GradientShape] = 0;
                e.pendingAdjust[AdjustWord::GradientRampKind] = 1;
                e.pendingAdjust[AdjustWord::GradientColour1] = 0x1676464;
                e.pendingAdjust[AdjustWord::GradientColour2] = 0x167640f;
                e.pendingAdjust[AdjustWord::GradientRampPower] = 50;
                e.pendingAdjust[AdjustWord::GradientRepeat] = 1;
                e.pendingAdjust[AdjustWord::GradientShapeValue] = 16;
                e.pendingAdjust[AdjustWord::GradientAngle] = 360;
                e.ApplyColourAdjust(1);
                e.ComposeLine(35, 200, 0);
                e.ComposeLine(15, 100, 0);
            }
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        }
        case 29:  // ﾃｸｽﾁｬ(煙)
            SeedBase(e) = 113 * S(9);
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            ColumnsFirst(e) = 1;
            // The background fill of -1 is set before the band generator runs.
            BackgroundFillColour(e) = -1;
            // Band count "分割数" and warp strength "歪みの強さ", shifted by the horizontal and vertical
            // position sliders.
            e.DomainWarpBands(S(1), S(2), 50, 100, S(3), S(4), 0, 0);
            SetTintColourHsb(S(6), S(7), S(8));
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            // Three distortion passes at 1, 2 and 3 times half of "歪みの強さ". The default 70 gives
            // 35, 70 and 105; an odd value loses its low bit first.
            SmokeDistort(e, K1, S(2) >> 1);
            e.ComposeLine(181, 100, 0);
            SmokeDistort(e, K1, (S(2) >> 1) + (S(2) >> 1));
            e.ComposeLine(Bits(0x8000001), 50, 0);
            // Each LoadLine comes after an intermediate compose at 50 or 33, starting the next
            // stage from that partial mix.
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(181, 100, 0);
            // Scales the layer by 800 on both axes, so the second smoke layer is a much larger
            // copy.
            e.AxisRemap(800, 800, 1);
            e.ComposeLine(Bits(0x8000001), 33, 0);
            e.LoadLine();
            e.ComposeLine(180, 100, 0);
            SmokeDistort(e, K1, (S(2) >> 1) + ((S(2) >> 1) * 2));
            e.ComposeLine(Bits(0x8000001), 50, 0);
            e.ComposeLine(181, 100, 0);
            e.ValueNoise(6, 0, 0);
            e.ComposeLine(Bits(0x200000b4), 100, 0);
            // Channel mode 5 is attached to the tent blur, which feeds the gradient displacement
            // below.
            e.pendingWindowTransform[WindowWord::WindowChannelMode] = 5;
            e.AttachWindowTransform();
            e.TentBlur(10, 3, 0);
            e.GradientDisplaceStage(100, Bits(0x90000000));
            e.ComposeLine(Bits(0x800000f), 100, 0);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 30:  // ﾃｸｽﾁｬ(ｱｲｽｳｫｰﾙ)
            SeedBase(e) = 113 * S(6);
            // Two linear noise passes, with second arguments 1 and 2, both at "密度", combined by
            // compose 12.
            e.LinearNoise(S(1), 1);
            e.LinearNoise(S(1), 2);
            e.ComposeLine(12, 100, 0);
            e.pendingAdjust[AdjustWord::TintColour] = HueCode(S(2), S(3), S(4));
            e.ApplyColourAdjust(0);
            RecipeReliefMaterial(7, 4, 200, 8, 0, 0, 0);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 31:  // ﾃｸｽﾁｬ(海面)
            SeedBase(e) = 113 * S(9);
            // Same start as smoke (case 29), without its distortion passes. The blend combo
            // therefore has no effect before the finisher.
            e.DomainWarpBands(S(1), S(2), 50, 100, S(3), S(4), 0, 0);
            SetTintColourHsb(S(6), S(7), S(8));
            e.pendingAdjust[AdjustWord::RgbSCurve] = 200;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        case 32:  // ﾃｸｽﾁｬ(ﾎﾛｸﾞﾗﾌｨｯｸ)
            SeedBase(e) = 113 * S(7);
            // Two band layers seeded 113 x "乱数値" and that plus 12769 (113 x 113). Each layer is
            // tinted by SixHueTint at "彩度".
            e.DomainWarpBands(S(1), S(2), 50, 100, S(3), S(4), 0, 113 * S(7));
            SixHueTint(e, S(5));
            e.DomainWarpBands(S(1), S(2), 50, 100, S(3), S(4), 0, 113 * S(7) + 12769);
            SixHueTint(e, S(5));
            e.ComposeLine(29, 100, 0);
            RecipeStandardBlurredCompose();
            // "光彩拡散" adds two wide box passes, at 16 and 32, each composed back by 12.
            if (C1 == 1) {
                e.WideBoxFilter(16, -100, 0, 0, 0);
                e.ComposeLine(12, 100, 0);
                e.WideBoxFilter(32, -100, 0, 0, 0);
                e.ComposeLine(12, 100, 0);
            }
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 33:  // ﾃｸｽﾁｬ(虹色ｸﾛﾑ)
            IridescentLayers(e, p);
            // "位相" shifts hue, and "階調数" sets the wave period.
            e.pendingAdjust[AdjustWord::HueShift] = S(6);
            e.pendingAdjust[AdjustWord::RgbWavePeriod] = S(5);
            // "彩度" doubled less 100: the default 30 gives -40.
            e.pendingAdjust[AdjustWord::SaturationLate] = 2 * S(7) - 100;
            e.ApplyColourAdjust(0);
            // "明度" is used as the compose-38 amount, from 0 to 100.
            e.ComposeLine(38, S(8), 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            FilterBlendWithOriginal(K1, S(9), Bits(0x40000000));
            break;
        case 34:  // ﾃｸｽﾁｬ(虹色ﾌｫｲﾙ)
            IridescentLayers(e, p);
            // Here "階調数" is the compose-158 amount, and "位相", "彩度" and "明度" go to SetColourStyle.
            e.ComposeLine(158, S(5), 0);
            e.ComposeLine(38, 50, 0);
            RecipeReliefMaterial(27, 4, 100, 1, 0, 0, 0);
            e.SetColourStyle(43, S(6), S(7), S(8), 3);
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(9), Bits(0x40000000));
            break;
        case 35: {  // ﾃｸｽﾁｬ(虹色勾配): the angles come from a copy of the generator
            NeedAuxImage1(e) = 1;
            NeedAuxImage2(e) = 1;
            SeedBase(e) = 113 * S(6);
            constexpr int32_t kAfterPass[] = {181, 180, Bits(0x100000b7)};
            // r starts at the seed base value and advances once per pass, so the three gradients
            // get different angles.
            int32_t r = 113 * S(6);
            for (const int32_t compose : kAfterPass) {
                r = NextRandomSeed(r);
                e.pendingAdjust[AdjustWord::GradientColour1] = HueCode(30, S(3), S(4));
                e.pendingAdjust[AdjustWord::GradientShape] = 1;
                e.pendingAdjust[AdjustWord::GradientRampKind] = 5;
                e.pendingAdjust[AdjustWord::GradientRampPower] = 50;
                e.pendingAdjust[AdjustWord::GradientRepeat] = 1;
                e.pendingAdjust[AdjustWord::GradientShapeValue] = 1;
                e.pendingAdjust[AdjustWord::GradientAtCentre] = 0;
                // r % 18 chooses one of eighteen steps of 20, and "角度" is subtracted. For example,
                // r % 18 = 5 with "角度" 15 gives 3600 - 100 - 15 = 3485.
                e.pendingAdjust[AdjustWord::GradientAngle] = 3600 - 20 * (r % 18) - S(2);
                e.ApplyColourAdjust(1);
                // Each pass composes in its own way: 181 for the first, 180 for the second,
                // Bits(0x100000b7) for the third.
                e.ComposeLine(compose, 100, 0);
            }
            e.ComposeLine(180, 100, 0);
            // "距離" is read raw and scaled like the iridescent sheets' turn, and applied equally to
            // both axes.
            e.AxisRemap(SliderScaled(p.SliderValue(1), 100), SliderScaled(p.SliderValue(1), 100), 1);
            FilterBlendWithOriginal(K1, S(5), Bits(0x40000000));
            break;
        }
        case 36:  // ﾃｸｽﾁｬ(RGBｽﾗｲﾑ)●: one slime layer per channel, each of its own seed
            SeedBase(e) = 113 * S(5);
            // Seeds are offset by 11111111, 22222222 and 33333333, so each channel's layer
            // differs.
            e.SlimeSurface(S(1), S(2), S(3), 0x1676432, -1, 113 * S(5) + 11111111);
            // Blue and green pulled down by 255 keep only the red of the first layer. The next two
            // layers keep green, then blue, and compose 17 merges them.
            e.pendingAdjust[AdjustWord::BlueOffset] = -255;
            e.pendingAdjust[AdjustWord::GreenOffset] = -255;
            e.ApplyColourAdjust(0);
            e.SlimeSurface(S(1), S(2), S(3), 0x1676432, -1, 113 * S(5) + 22222222);
            e.pendingAdjust[AdjustWord::BlueOffset] = -255;
            e.pendingAdjust[AdjustWord::RedOffset] = -255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(17, 100, 0);
            e.SlimeSurface(S(1), S(2), S(3), 0x1676432, -1, 113 * S(5) + 33333333);
            e.pendingAdjust[AdjustWord::GreenOffset] = -255;
            e.pendingAdjust[AdjustWord::RedOffset] = -255;
            e.ApplyColourAdjust(0);
            e.ComposeLine(17, 100, 0);
            FilterBlendWithOriginal(K1, S(4), Bits(0x40000000));
            break;
        case 37:  // ﾃｸｽﾁｬ(RGBﾌﾞﾛﾌﾞ)●: five metaball layers of their own seeds
            // Five fields sized "倍率" + 2k and seeded 113 x ("乱数値" + 100k) for k = 0 to 4. For
            // example, 50 gives sizes 50 to 58. This case sets no seed base.
            e.MetaballField(S(1), 100, 100, 0, 15, 1, 113 * S(3));
            for (int32_t k = 1; k <= 4; ++k) {
                e.MetaballField(S(1) + 2 * k, 100, 100, 0, 15, 1, 113 * S(3) + 11300 * k);
                e.ComposeLine(29, 100, 0);
            }
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 38:  // ﾃｸｽﾁｬ(RGBPerlin)
            SeedBase(e) = 113 * S(3);
            // The raw "乱数値" goes to the recipe, and "ｵｰﾄｺﾝﾄﾗｽﾄ" passes as its flags.
            RecipeThreeChannelValueNoise(S(1), S(3), C1);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 39:  // ﾃｸｽﾁｬ(RGBPerlin2)
            SeedBase(e) = 113 * S(3);
            // The "ｽｸﾘｰﾝ合成" check is negated: checked passes -1, unchecked passes 0.
            RecipeThreeChannelPerlinNoise(S(1), S(3), -C1);
            FilterBlendWithOriginal(K1, S(2), Bits(0x40000000));
            break;
        case 40:  // ﾃｸｽﾁｬ(ｸﾞﾘｯﾀｰ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(5);
            e.TexturePattern(0, 0, 0, -50);
            e.SetEdgeAndStyle(5, 2, 400, 1, 0, 0, 0, 0);
            e.ApplyColourAdjust(1);
            // The hue sets the compose colour at fixed saturation 100 and brightness 50. "彩度" and
            // "明度" come later as compose amounts.
            e.ComposeLine(49, 100, HueCode(S(1), 100, 50));
            // Stretches the histogram before and after the relief, so the relief works on
            // full-range values.
            e.HistogramStretch(4, 1000, 1000);
            RecipeReliefMaterial(28, 2, -50, 1, 0, 0, 0);
            e.HistogramStretch(4, 1000, 1000);
            e.KuwaharaFilter(2);
            // "彩度" - 100, so 100 leaves saturation and 0 gives -100. "明度" doubled less 100: 50
            // gives 0.
            e.ComposeLine(147, S(2) - 100, 0);
            e.ComposeLine(38, 2 * S(3) - 100, 0);
            FilterBlendWithOriginal(K1, S(4), Bits(0x40000000));
            break;
        case 41:  // ﾃｸｽﾁｬ(ｳｫｰﾀｰｻｰﾌｪｽ)
            NeedAuxImage1(e) = 1;
            SeedBase(e) = 113 * S(5);
            // Unlike glitter, pattern 0 takes 0 as its last argument and skips the edge style
            // step.
            e.TexturePattern(0, 0, 0, 0);
            e.ComposeLine(49, 100, HueCode(S(1), 100, 50));
            e.HistogramStretch(4, 1000, 1000);
            RecipeReliefMaterial(28, 8, -150, 1, 0, 0, 0);
            e.ComposeLine(147, S(2) - 100, 0);
            e.ComposeLine(38, 2 * S(3) - 100, 0);
            FilterBlendWithOriginal(K1, S(4), Bits(0x40000000));
            break;
        case 42: {  // ﾃｸｽﾁｬ(粒子)
            // Detail mix grows with "大きさ" and caps at 100: 8 gives 50, 16 gives 100, and 24 would
            // give 150, so it is capped.
            const int32_t m = std::min(100 * S(1) / 16, 100);
            SeedBase(e) = 113 * S(8);
            e.LoadLine();
            e.ComposeLine(Bits(0x20004001), 100, HueCode(S(4), S(5), S(6)));
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Stroke size "大きさ" with "色荒れ" as the third argument. The maximum filter after it
            // thickens the particles by "太さ".
            e.PaintBrushStrokes(0x4200006e, S(1), S(3), 1000, 1, 0, 0);
            e.MaximumFilter(S(2), 100);
            e.ComposeLine(48, 64, 192);
            // Box width is half of "大きさ": 24 gives 12. Both passes compose at m.
            e.WideBoxFilter(S(1) >> 1, -100, 0, 0, 0);
            e.ComposeLine(17, m, 0);
            e.WideBoxFilter(S(1) >> 1, -100, 0, 0, 0);
            e.ComposeLine(17, m, 0);
            FilterBlendWithOriginal(K1, S(7), Bits(0x40000000));
            break;
        }
        case 43:  // ﾃｸｽﾁｬ(Bokeh)●: "背景色で描写" greys the colour rows
            // Rows 2 to 4 (hue, saturation, brightness) are enabled only while "背景色で描写" is
            // unchecked.
            EnableOtherRow(2, C1 == 0);
            EnableOtherRow(3, C1 == 0);
            EnableOtherRow(4, C1 == 0);
            SeedBase(e) = 113 * S(7);
            // Shape combo K2 joins flag bits for the background check and the centre point.
            // Spacing is "大きさ" x "間隔" / 100: 100 and 50 give 50, and 60 and 150 give 90.
            e.ScatterShapes(K2 | (C1 != 0 ? 0x4100000 : 0) | (FilterHasCentrePoint() ? 0x8000 : 0) | 0x20000, 0xff0080,
                            S(1), S(1) * S(2) / 100, HueCode(S(3), S(4), S(5)), 100, 0, 0x5f5e0ff);
            // Glow by a blurred compose, then box passes at 16 and 32, each composed back by 12.
            RecipeBlurredCompose(16, 50, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 44:  // ﾃｸｽﾁｬ(多角形ﾗｲﾝ)●: "背景色で描写" greys the colour rows
            EnableOtherRow(2, C1 == 0);
            EnableOtherRow(3, C1 == 0);
            EnableOtherRow(4, C1 == 0);
            SeedBase(e) = 113 * S(7);
            // Same scatter as Bokeh, but the shape bits are fixed instead of coming from a combo,
            // and there is a single box pass afterwards.
            e.ScatterShapes((C1 != 0 ? 0x4100000 : 0) | (FilterHasCentrePoint() ? 0x8000 : 0) | 0x203000b, 0xff0080,
                            S(1), S(1) * S(2) / 100, HueCode(S(3), S(4), S(5)), 100, 0, 0x5f5e0ff);
            e.WideBoxFilter(32, -100, 0, 0, 0);
            e.ComposeLine(12, 100, 0);
            FilterBlendWithOriginal(K1, S(6), Bits(0x40000000));
            break;
        case 45:  // ﾃｸｽﾁｬ(ﾎﾞｯｸｽﾗｲﾝ): the seed goes to the stroke stage
            // Unlike most cases, no seed base is set; 113 x "乱数値" goes straight to the stroke
            // stage.
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(Bits(0x20004001), 100, 0);
            e.ComposeLine(0x40000b8, 100, 0);
            // Packs the size with half of it (48 and 24). The count is "発生頻度" squared: 10 gives
            // 100. A checked background passes 0 instead of 256.
            e.PaintBrushStrokes(0x52000166, PackHalves(S(1), S(1) >> 1), C1 != 0 ? 0 : 256, S(2) * S(2), 1, 113 * S(4),
                                1);
            // Box passes at 4, 8 and 16, each composed by 17, then compose 147 at 100.
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(8, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.WideBoxFilter(16, -100, 0, 0, 0);
            e.ComposeLine(17, 100, 0);
            e.ComposeLine(147, 100, 0);
            FilterBlendWithOriginal(K1, S(3), Bits(0x40000000));
            break;
        case 46:  // ﾃｸｽﾁｬ(水玉): "不透明度" sizes the dots; the finisher blends at 100
            SeedBase(e) = 113 * S(4);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            // Packs the dot size with a quarter of it (48 and 12) and 100 - "不透明度" with twice
            // "発生頻度". The defaults 30 and 50 give 70 and 100. A checked background passes 32
            // instead of 256.
            e.PaintBrushStrokes(0x72004172, PackHalves(S(1), S(1) >> 2), C1 != 0 ? 32 : 256,
                                PackHalves(100 - S(3), 2 * S(2)), 1, 0, 0);
            e.SwapWithRandomNeighbour(4);
            e.RankFilter(2, 50);
            RecipeNoiseOverlay(6, 100, 0);
            // "不透明度" is already used in the stroke parameters, so the finisher blends at 100.
            FilterBlendWithOriginal(K1, 100, Bits(0x40000000));
            break;
        default:
            break;
    }
}

}  // namespace

// Registers filters 12 onward: kTextureRows supplies the controls and RunTextures the chain, with
// the first row belonging to filter 12.
constinit const CatalogueRange kOtherTexturesRange{12, kTextureRows, RunTextures};
