// The transparency category "透過ﾌｨﾙﾀｰ": the list, the shorthands of its
// recipes and the alpha operations 0..20, which treat the alpha channel as a
// grey image or convert between brightness and transparency.

#include "engine/engine_aliases.h"
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/transparency_filter_catalogue.h"
#include "filters/filter_categories.h"
#include "filters/recipe_engine.h"
#include "filters/recipe_lists.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Entries are separated by ";" and must stay in index order, since each recipe is chosen by its
// position: entry 0 is α背景 and the last, entry 132, is 領域(HDR･ﾘｱﾘｽﾞﾑ).
constexpr char kTransparencyFilterList[] =
    "α背景;α輪郭線;α調整;α演算;αﾚﾍﾞﾙ補正;α均一化;α伸張;αぼかし;"
    "α最小値;α最大値;αﾒﾃﾞｨｱﾝ;αﾍﾞﾍﾞﾙ;αｼｬﾄﾞｳ;α光彩;α発色;"
    "αｸﾞﾗﾃﾞｰｼｮﾝ;αﾗｲﾝ;明度を透明度に変換※;"
    "輝度を透明度に変換※;透明度を輝度に変換※;消去(端);消去(ﾌﾞﾗｼ);"
    "消去(雲模様)●;消去(飛沫)●;消去(剥がれ);消去(輪郭);消去(岩肌);"
    "消去(虫喰穴);輪郭(黒糸);輪郭(ﾏｰｷｭﾘｰ);輪郭(刺繍);ｳｨｰﾌﾞ;"
    "ﾎﾞﾛﾉｲ刺繍;ﾎﾞﾛﾉｲﾒﾀﾙ;Adaptiveｸﾞﾗｽﾗｲﾝ;"
    "波形ﾎﾞｯｸｽﾗｲﾝ;多角形ｿﾘｯﾄﾞﾗｲﾝ;ｱｸｱﾎﾞﾀﾝ;郵便切手;"
    "ﾌﾚｰﾑ;ﾃｸｽﾁｬﾌﾚｰﾑ;鏡面ﾌﾚｰﾑ●;ｷｭｰﾌﾞﾌﾚｰﾑ;"
    "ﾌﾞﾘｯｸﾌﾚｰﾑ;氷球●;水球●;岩球●;水晶玉●;魚眼ﾚﾝｽﾞ●;"
    "ｼﾞｪﾑ●;ｺｲﾝ●;ｶ-ﾃﾝ●;柵;ﾙｰﾍﾟ●;ﾊﾟｲﾌﾟ●;"
    "ﾌﾞﾗｲﾝﾄﾞ;ﾏｽｷﾝｸﾞﾃｰﾌﾟ●;ｺﾝﾊﾟｸﾄﾃﾞｨｽｸ●;"
    "球体●;惑星●;ｺﾛﾅ●;層雲●;ﾐﾗｰﾎﾞｰﾙ(角型)●;"
    "ﾐﾗｰﾎﾞｰﾙ(丸型)●;ﾁｪｲﾝﾎﾞｰﾙ●;ｷｬﾝﾄﾞﾙﾗｲﾄ●;"
    "ｼｬﾎﾞﾝ玉●;血飛沫●;水飛沫●;しみ●;ｽﾗｲﾑ●;"
    "ｽﾊﾟｲﾀﾞｰﾈｯﾄ●;ﾊﾞｰﾝｽﾞﾘｰのｼﾀﾞ●;ﾌﾗｸﾀﾙ木●;"
    "碁盤;BigPictures;Stitch;領域(ぼかし);領域(ﾓｻﾞｲｸ);領域(Adaptiveﾓｻﾞｲｸ);"
    "領域(ﾌﾞﾗｼｽﾄﾛｰｸ);領域(歪曲);領域(ｶｯﾀｰ);領域(ｶｯﾀｰ3D);"
    "領域(模様貼付);領域(滴り);領域(ｽﾌﾞﾗｯｼｭ);領域(ｺｽﾐｯｸ);"
    "領域(光の筋);領域(ｽﾊﾟｰｸ);領域(炎);領域(Burn);領域(爆煙);"
    "領域(ﾎﾞｯｸｽﾗｲﾝ);領域(ｸﾞﾘｯﾀｰ);領域(ﾏｼﾞｯｸﾀﾞｽﾄ);"
    "領域(Bokeh);領域(多角形ﾗｲﾝ);領域(ｼｬﾎﾞﾝ玉);領域(連結線);"
    "領域(水滴);領域(氷結);領域(ｸﾞﾗﾝｼﾞ);領域(ﾘﾆｱｸﾞﾗﾝｼﾞ);"
    "領域(赤錆);領域(腐食);領域(霧);領域(ﾁｮｰｸ&ﾁｬｺｰﾙ);"
    "領域(ｸﾛｽｽｹｯﾁ);領域(色鉛筆);領域(ｸﾚﾖﾝ);領域(ﾏｰｶｰ);"
    "領域(水平線);領域(WavyLine);領域(ｽﾌﾟﾗｯﾀｰﾌﾞﾗｼ);"
    "領域(ｽﾎﾟﾝｼﾞ);領域(ｽﾌﾟﾚｰ);領域(ｸﾞﾗﾝｼﾞﾍﾟｲﾝﾄ);"
    "領域(絵葉書);領域(ﾄﾞﾛｰｲﾝｸﾞ);領域(ﾎﾟｽﾀﾗｲｽﾞ);"
    "領域(ﾎﾟｰﾄﾚｰﾃｨｽﾄ);領域(点描ﾌﾞﾗｼ);領域(線描ﾌﾞﾗｼ);"
    "領域(ｳｪｯﾄﾌﾞﾗｼ);領域(ﾄﾞﾗｲﾌﾞﾗｼ);領域(ﾊﾟﾚｯﾄﾅｲﾌ);"
    "領域(ｴﾝﾎﾞｽ);領域(HDR･ｽｹｯﾁ);領域(HDR･ﾍﾟﾝｼﾙ);"
    "領域(HDR･水彩);領域(HDR･油彩);領域(HDR･ﾘｱﾘｽﾞﾑ)";

// This count covers the three ranges together: 21 alpha operations from 0, 23 rows from 21, 33
// from 44, and the region filters from 77 to 132.
constexpr int32_t kTransparencyFilterCount = 133;

// Counts the entries as separators plus one. A list with no ";" counts as one entry, and "a;b;c"
// counts as 3. A trailing ";" would add an empty entry.
constexpr int32_t CountEntries(const char* list) {
    int32_t count = 1;
    for (; *list != 0; ++list) count += *list == ';' ? 1 : 0;
    return count;
}
// Fails the build if an entry is added to or dropped from the list without changing
// kTransparencyFilterCount.
static_assert(CountEntries(kTransparencyFilterList) == kTransparencyFilterCount);

// The six items of the αﾗｲﾝ combo. Their order is the combo index that case 16 passes to
// StripeAlphaMask.
constexpr char kStripeDirections[] = "─;│;／;＼;十;Χ";

// Alpha as grey turned back into alpha: each pixel keeps the source line's
// colour and takes the processed line's luminance as its alpha.
constexpr int32_t kGreyBackToAlpha = Bits(0x400000A9);
// The same value is declared again in transparency_objects.cpp, so each file uses its own copy.
constexpr int32_t kOpaque = 177;

// Each row holds the dialog controls of one filter, in filter-index order from 0.
// RunAlphaOperation reads sliders by their 1-based position among the sliders of the row, and
// reads the check box and combo by their own order.
constexpr CatalogueRow kAlphaOperationRows[] = {
    // 0 α背景
    {{Slider("色相", -180, 180, 0, 30), Slider("彩度", -100, 100, 0, 10), Slider("明度", -100, 100, 0, 10),
      Slider("乱数値", 0, 100, 0, 10), Combo(MaterialTextureList, 0)}},
    // 1 α輪郭線
    {{Slider("半径", 1, 8, 1, 1), Slider("適用量", 0, 800, 100, 100), Slider("滑らかさ", 0, 8, 2, 1),
      Check("反転", 0)}},
    // 2 α調整
    {{Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("ｶﾞﾝﾏ値", 1, 500, 100, 10, kRowHundredths), Slider("反転", 0, 256, 0, 128), Slider("階調数", 1, 16, 1, 1),
      Slider("反復数", 1, 16, 1, 1)}},
    // 3 α演算
    {{Slider("加算値", -255, 255, 0, 15), Slider("乗数", 1, 255, 1, 15), Slider("除数", 1, 256, 1, 16),
      Slider("除算の余り", 1, 256, 256, 16), Slider("ﾋﾞｯﾄｼﾌﾄ", -7, 7, 0, 1), Slider("ﾋﾞｯﾄﾛﾃｰﾄ", -7, 7, 0, 1),
      Slider("論理和", 0, 255, 0, 15), Slider("論理積", 0, 255, 255, 15), Slider("排他的論理和", 0, 255, 0, 15),
      Slider("比較(最大値)", 0, 255, 0, 15), Slider("比較(最小値)", 0, 255, 255, 15), Check("ﾋﾞｯﾄFLIP", 0)}},
    // 4 αﾚﾍﾞﾙ補正
    {{Slider("入力ﾚﾍﾞﾙ下限", 0, 255, 0, 15), Slider("入力ﾚﾍﾞﾙ上限", 0, 255, 255, 15),
      Slider("出力ﾚﾍﾞﾙ下限", 0, 255, 0, 15), Slider("出力ﾚﾍﾞﾙ上限", 0, 255, 255, 15)}},
    // 5 α均一化
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 6 α伸張
    {{Slider("黒の最小量", 0, 2500, 1000, 100, kRowHundredths),
      Slider("白の最小量", 0, 2500, 1000, 100, kRowHundredths)}},
    // 7 αぼかし
    {{Slider("半径", 1, 100, 4, 4), Check("RGBにも適用", 0)}},
    // 8 α最小値
    {{Slider("半径", 0, 8, 4, 1)}},
    // 9 α最大値
    {{Slider("半径", 0, 8, 4, 1)}},
    // 10 αﾒﾃﾞｨｱﾝ
    {{Slider("半径", 1, 8, 4, 1), Slider("ﾗﾝｸ位置", 0, 100, 50, 10)}},
    // 11 αﾍﾞﾍﾞﾙ
    {{Slider("範囲", 1, 30, 2, 1), Slider("不透明度", 0, 800, 100, 10), Slider("角度", 0, 360, 135, 15),
      Check("内側", 0)}},
    // 12 αｼｬﾄﾞｳ
    {{Slider("範囲", 1, 30, 2, 1), Slider("不透明度", 0, 800, 100, 10), Slider("分割数", 0, 7, 0, 1),
      Slider("距離", 0, 100, 5, 10), Slider("角度", 0, 360, 135, 15), Check("内側", 0)}},
    // 13 α光彩
    {{Slider("範囲", 1, 30, 10, 1), Slider("不透明度", 0, 800, 200, 10), Slider("分割数", 0, 7, 0, 1),
      Slider("明るさ", 0, 400, 200, 10), Check("内側", 0)}},
    // 14 α発色
    {{Slider("範囲", 1, 30, 10, 1), Slider("不透明度", 0, 800, 200, 10), Slider("分割数", 0, 7, 0, 1),
      Slider("色相", -1, 360, 0, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Check("内側", 0)}},
    // 15 αｸﾞﾗﾃﾞｰｼｮﾝ
    {{Slider("比率", 0, 100, 50, 10), Slider("分割数", 1, 36, 1, 1), Slider("波形数", 1, 36, 3, 1),
      Slider("角度", -180, 180, 0, 15), Combo(WaveStyleList, 0)}},
    // 16 αﾗｲﾝ
    {{Slider("幅", 1, 32, 4, 1), Slider("間隔", 1, 32, 4, 1), Combo(kStripeDirections, 0)}},
    // 17 明度を透明度に変換※
    {{Check("反転", 0)}},
    // 18 輝度を透明度に変換※
    {{Check("反転", 0)}},
    // 19 透明度を輝度に変換※
    {{Check("反転", 0)}},
    // 20 消去(端)
    {{Slider("大きさ", 0, 50, 5, 5)}},
};

// The alpha shadow family: a tent blur of the alpha with the colour, then
// the area under the blurred shape coloured.
void AlphaShadow(CFilterEngine& e, const FilterParams& p, int32_t offset, int32_t divisions, int32_t angle,
                 int32_t colour) {
    // Every member of the family asks for an alpha result before queuing its stages.
    alphaResult(e) = 1;
    // Slider 1 (範囲) sets the blur radius. The offset packs the shadow displacement, and the bevel
    // and the glows pass 0.
    e.TentBlur(p.SliderInt(1), 2, offset);
    // Slider 2 (不透明度) and check 1 (内側) come straight from the params, so every caller must lay out
    // its first two sliders and its first check the same way.
    e.AlphaShadowGlow(p.SliderInt(2), divisions, angle, colour, p.checkState1, 0);
}

// Takes the absolute filter index 0..20 and queues the stages of that filter on the recipe engine.
// Values in the pending adjust block only take effect through the ApplyColourAdjust call that
// follows them in the same case.
void RunAlphaOperation(int32_t index, const FilterParams& p) {
    using namespace AdjustWord;
    CFilterEngine& e = RecipeEngine();
    int32_t* adjust = e.pendingAdjust;
    // The first four sliders and the first check and combo are read once here. Rows with fewer
    // controls never read the unused ones in their case.
    const int32_t s1 = p.SliderInt(1);
    const int32_t s2 = p.SliderInt(2);
    const int32_t s3 = p.SliderInt(3);
    const int32_t s4 = p.SliderInt(4);
    const int32_t c1 = p.checkState1;
    const int32_t k1 = p.comboIndex1;
    switch (index) {
        case 0:  // α背景: the texture shows through the transparent parts
            // 乱数値 seeds directly, without the 113 multiplier that the object recipes apply.
            SeedBase(e) = s4;
            alphaResult(e) = 1;
            e.TexturePattern(k1, s1, s2, s3);
            e.ComposeLine(0x100001, 100, 0);
            e.ComposeLine(0x20200000, 100, 0);
            e.ComposeLine(kOpaque, 100, 0);
            break;
        case 1:  // α輪郭線: keeps the source depth
            e.LoadLine();
            e.ComposeLine(96, 100, 0);
            // A smoothness of 0 queues no blur at all.
            if (s3 != 0) e.TentBlur(s3, 0, 0);
            e.EdgeOperator(5, s1, s2);
            // With 反転 checked, one more compose stage runs before a different final code.
            // Unchecked, the edge result goes straight to its own final code.
            if (c1 != 0) {
                e.ComposeLine(156, 100, 0);
                e.ComposeLine(Bits(0x40000011), 100, 0);
            } else {
                e.ComposeLine(Bits(0x4000000F), 100, 0);
            }
            break;
        case 2:  // α調整
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            // Brightness and contrast sliders run -100..100 and are written ×4, so the adjust
            // stage sees -400..400. For example, slider 25 becomes 100.
            adjust[toneAll + brightness] = 4 * s1;
            adjust[toneAll + contrast] = 4 * s2;
            // The gamma row shows hundredths, so its raw value goes through SliderScaled with 100
            // rather than being read as an integer.
            adjust[toneAll + AdjustWord::gamma] = SliderScaled(p.SliderValue(3), 100);
            adjust[toneAll + solarize] = s4;
            adjust[toneAll + posterize] = p.SliderInt(5);
            adjust[toneAll + waveCount] = p.SliderInt(6);
            e.ApplyColourAdjust(0);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 3:  // α演算: the arithmetic mode of the quantizer
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            // Passes all eleven sliders in row order, plus the ﾋﾞｯﾄFLIP check, into the arithmetic
            // parameters of the quantizer.
            e.QuantizeDither(0, 0, s1, s2, s3, s4, p.SliderInt(5), p.SliderInt(6), p.SliderInt(7), p.SliderInt(8),
                             p.SliderInt(9), p.SliderInt(10), p.SliderInt(11), c1, 0, 0);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 4:  // αﾚﾍﾞﾙ補正: each range low in the low half, high in the high half
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            // Packs each range as (high << 16) + low. With the default input 0..255 this gives 255
            // × 65536 + 0 = 16711680.
            adjust[toneAll + inputRange] = s2 * 65536 + s1;
            adjust[toneAll + outputRange] = s4 * 65536 + s3;
            e.ApplyColourAdjust(0);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 5:  // α均一化
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            e.HistogramEqualize(0, s1);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 6:  // α伸張: percentiles in 1/10000 of the pixel count
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            // Both rows are hundredths of a percent scaled by 100. The default of 10.00 is passed
            // as SliderScaled(1000, 100).
            e.HistogramStretch(0, SliderScaled(p.SliderValue(1), 100), SliderScaled(p.SliderValue(2), 100));
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 7:  // αぼかし: the blur eats into the shape instead of spreading beyond it
            alphaResult(e) = 1;
            // Checking RGBにも適用 selects blur mode 2 instead of 1.
            e.TentBlur(s1, c1 != 0 ? 2 : 1, 0);
            e.ComposeLine(Bits(0x400000AA), 100, 0);
            break;
        case 8:  // α最小値
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            e.MinimumFilter(s1, 100);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 9:  // α最大値
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            e.MaximumFilter(s1, 100);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 10:  // αﾒﾃﾞｨｱﾝ
            alphaResult(e) = 1;
            AlphaAsGrey(e);
            e.RankFilter(s1, s2);
            e.ComposeLine(kGreyBackToAlpha, 100, 0);
            break;
        case 11:  // αﾍﾞﾍﾞﾙ
            // The bevel passes no offset and no divisions. Slider 3 is its angle, and the colour
            // word is the same one the shadow uses.
            AlphaShadow(e, p, 0, 0, s3, 0x1680000);
            break;
        case 12:  // αｼｬﾄﾞｳ: offset by the distance S4 at the angle S5
            // Packs angle in the high half and distance in the low half. The defaults 135° and 5
            // give 135 × 65536 + 5 = 8847365.
            AlphaShadow(e, p, p.SliderInt(5) * 65536 + s4, s3, -1, 0x1680000);
            break;
        case 13:  // α光彩: bit 31 makes the colour word a brightness
            AlphaShadow(e, p, 0, s3, -1, s4 | Bits(0x80000000));
            break;
        case 14:  // α発色
            // Sliders 4..6 (色相, 彩度, 明度) are packed by HueCode into the colour word.
            AlphaShadow(e, p, 0, s3, -1, HueCode(s4, p.SliderInt(5), p.SliderInt(6)));
            break;
        case 15:  // αｸﾞﾗﾃﾞｰｼｮﾝ: colour mode 6 scales the alpha by the gradient
            // The dialog row is updated on every run, so row 2 is usable only while combo item 1,
            // 2 or 7 is selected.
            theFilterDialog.sliderGroup.EnableRow(2, k1 == 1 || k1 == 2 || k1 == 7);
            alphaResult(e) = 1;
            adjust[gradientFill1] = k1;
            adjust[gradientFill2] = 6;
            adjust[gradientFill3] = 0x1670000;
            adjust[gradientFill4] = 0x1670064;
            adjust[gradientFill5] = s1;
            // The angle slider runs -180..180 and is stored as 360 - s4, so 0 is stored as 360 and
            // 90 as 270.
            adjust[gradientFill6] = 360 - s4;
            adjust[gradientFill7] = s2;
            adjust[gradientFill8] = s3;
            e.LoadLine();
            e.ApplyColourAdjust(0);
            break;
        case 16:  // αﾗｲﾝ
            alphaResult(e) = 1;
            e.StripeAlphaMask(k1, s1, s2);
            break;
        case 17:  // 明度を透明度に変換※
        case 18:  // 輝度を透明度に変換※
        case 19:  // 透明度を輝度に変換※
            alphaResult(e) = 1;
            e.LoadLine();
            // The three conversions map to consecutive compose codes 94, 95 and 96, chosen by
            // index - 17. The 反転 check passes through as the third argument.
            e.ComposeLine(94 + (index - 17), 100, c1);
            break;
        case 20:  // 消去(端): a transparent margin of S1 % of the smaller side
            alphaResult(e) = 1;
            e.LoadLine();
            // Slider 1 is passed as the amount, and the third argument is 1.
            e.ComposeLine(139, s1, 1);
            break;
        default:
            break;
    }
}

// The ranges in catalogue order. Each range carries its own first index and row table, so this
// order must follow the filter list.
constexpr const CatalogueRange* kRanges[] = {&kTransparencyAlphaOperations, &kTransparencyObjects,
                                             &kTransparencyBallsAndObjects, &kTransparencyRegions};

}  // namespace

// Writes two window words and then attaches the transform. The words must be in place before
// AttachWindowTransform, because that call queues them for the next stage.
void AlphaAsGrey(CFilterEngine& e) {
    e.pendingWindowTransform[WindowWord::WindowAlphaToGrey] = 1;
    e.pendingWindowTransform[WindowWord::WindowInvert] = 1;
    e.AttachWindowTransform();
}

void AlphaAsInvertedGrey(CFilterEngine& e) {
    e.pendingWindowTransform[WindowWord::WindowAlphaToGrey] = 1;
    e.AttachWindowTransform();
}

// Modes 4, 5 and 6 are the ones the header describes. Case 68 of the objects file attaches mode 6
// before its relief.
void AttachChannelMode(CFilterEngine& e, int32_t mode) {
    e.pendingWindowTransform[WindowWord::WindowChannelMode] = mode;
    e.AttachWindowTransform();
}

// Both percentages are written into the pending window words before the attach, like the other
// helpers.
void AttachWindowNoise(CFilterEngine& e, int32_t chance, int32_t strength) {
    e.pendingWindowTransform[WindowWord::WindowSpeckleChance] = chance;
    e.pendingWindowTransform[WindowWord::WindowSpeckleStrength] = strength;
    e.AttachWindowTransform();
}

// First index 0: RunAlphaOperation receives absolute indices 0..20.
constinit const CatalogueRange kTransparencyAlphaOperations{0, kAlphaOperationRows, RunAlphaOperation};

constinit const CatalogueCategory kTransparencyFilterCatalogue{kTransparencyFilterTitle, kTransparencyFilterList,
                                                               kTransparencyFilterCount,
                                                               kRanges};

// Runs the whole category through RunCatalogue and passes this function's own address along with
// the catalogue.
int32_t TransparencyFilterCategory() { return RunCatalogue(kTransparencyFilterCatalogue, TransparencyFilterCategory); }
