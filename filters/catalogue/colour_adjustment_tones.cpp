/*
 * Defines the controls for colour adjustment filters 0 to 68 as a table of rows, and runs the
 * chosen filter by turning its control values into engine calls. kRows holds one row per filter
 * listing its sliders, checks and combos. RunColourAdjustmentTones takes the same index with the
 * current FilterParams. Each case either stores values into adjustment words with Adjust and then
 * calls ApplyColourAdjust, or calls a dedicated engine stage, often followed by ComposeLine steps,
 * a colour-range restriction or a blend with the original. Several cases also enable or disable
 * their own sliders as other controls change. kColourAdjustmentTones bundles the table and the
 * runner for the catalogue.
 */
#include <cstdint>
#include <initializer_list>

#include "engine/engine_aliases.h"
#include "engine/random_seed.h"
#include "filters/catalogue/colour_adjustment_catalogue.h"
#include "filters/filter_finishers.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_lists.h"
#include "filters/shared_recipes.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

// Colour adjustment filters 0..68: tone curves, channels, quantising,
// histograms, film tints and colour ramps.

namespace {

namespace A = AdjustWord;
using namespace colour_adjustment;

// One row per filter, in the same order as the switch cases below, so row n and case n must stay
// in step. Within a row, S(k) and EnableSlider(k) count only the Slider entries from 1, C1 and C2
// count the Check entries in order, and K1 to K3 count the Combo entries in order. In row 21, for
// example, the blend list is K1 and the colour-count combo is K2, whatever controls sit between
// them.
constexpr CatalogueRow kRows[] = {
    // 0 ｶﾗｰ調整※
    {{Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("鮮やかさ", -100, 100, 0, 10),
      Slider("色相", -180, 180, 0, 30), Slider("彩度", -100, 100, 0, 10), Slider("明度", -100, 100, 0, 10),
      Slider("ｼｬﾄﾞｳ", -100, 100, 0, 10), Slider("ﾊｲﾗｲﾄ", -100, 100, 0, 10), Combo(ColourRangeList, 0),
      Combo(PaletteList, 0)}},
    // 1 明るさ※
    {{Slider("輝度R", -100, 100, 0, 10, 0x101), Slider("輝度G", -100, 100, 0, 10, 0x101),
      Slider("輝度B", -100, 100, 0, 10, 0x101), Slider("輝度Y", -100, 100, 0, 10), Slider("明度V", -100, 100, 0, 10),
      Check("RGB比率固定", 1, 0x1), Check("非線型補間", 1), Combo(ColourRangeList, 0)}},
    // 2 ｺﾝﾄﾗｽﾄ※
    {{Slider("輝度R", -100, 100, 0, 10, 0x101), Slider("輝度G", -100, 100, 0, 10, 0x101),
      Slider("輝度B", -100, 100, 0, 10, 0x101), Slider("輝度Y", -100, 100, 0, 10), Slider("明度V", -100, 100, 0, 10),
      Check("RGB比率固定", 1, 0x1), Check("非線型補間", 1), Combo(ColourRangeList, 0)}},
    // 3 鮮やかさ※
    {{Slider("鮮やかさ", -100, 100, 0, 10), Slider("赤色彩度", -100, 100, 0, 10), Slider("緑色彩度", -100, 100, 0, 10),
      Slider("青色彩度", -100, 100, 0, 10), Slider("水色彩度", -100, 100, 0, 10), Slider("紫色彩度", -100, 100, 0, 10),
      Slider("黄色彩度", -100, 100, 0, 10), Slider("ｸﾘｯﾌﾟ値", 0, 100, 0, 10), Combo(ColourRangeList, 0)}},
    // 4 色の濃さ※
    {{Slider("適用量", -100, 100, 0, 10), Combo(ColourRangeList, 0)}},
    // 5 原色補色※
    {{Slider("適用量", -100, 100, 0, 10), Combo(ColourRangeList, 0)}},
    // 6 色温度※
    {{Slider("ｹﾙﾋﾞﾝ", 1000, 10000, 5500, 500), Combo(ColourRangeList, 0)}},
    // 7 RGB調整※
    {{Slider("輝度R", -255, 255, 0, 15), Slider("輝度G", -255, 255, 0, 15), Slider("輝度B", -255, 255, 0, 15),
      Combo(ColourRangeList, 0)}},
    // 8 CMYK調整※
    {{Slider("輝度C", -255, 255, 0, 15), Slider("輝度M", -255, 255, 0, 15), Slider("輝度Y", -255, 255, 0, 15),
      Slider("輝度K", -255, 255, 0, 15), Combo(ColourRangeList, 0)}},
    // 9 HSV調整※
    {{Slider("色相H", -360, 360, 0, 30), Slider("彩度S", -100, 100, 0, 10), Slider("明度V", -100, 100, 0, 10),
      Combo(ColourRangeList, 0)}},
    // 10 YUV調整※
    {{Slider("輝度Y", -255, 255, 0, 15), Slider("色差U", -128, 128, 0, 8), Slider("色差V", -128, 128, 0, 8),
      Combo(ColourRangeList, 0)}},
    // 11 YIQ調整※
    {{Slider("輝度Y", -255, 255, 0, 15), Slider("色差I", -128, 128, 0, 8), Slider("色差Q", -128, 128, 0, 8),
      Combo(ColourRangeList, 0)}},
    // 12 XYZ調整※
    {{Slider("輝度X", -255, 255, 0, 15), Slider("輝度Y", -255, 255, 0, 15), Slider("輝度Z", -255, 255, 0, 15),
      Combo(ColourRangeList, 0)}},
    // 13 ｼｬﾄﾞｳ･ﾊｲﾗｲﾄ※
    {{Slider("ｼｬﾄﾞｳ・輝度R", -100, 100, 0, 10, 0x101), Slider("ｼｬﾄﾞｳ・輝度G", -100, 100, 0, 10, 0x101),
      Slider("ｼｬﾄﾞｳ・輝度B", -100, 100, 0, 10, 0x101), Slider("ｼｬﾄﾞｳ・輝度Y", -100, 100, 0, 10),
      Slider("ﾊｲﾗｲﾄ・輝度R", -100, 100, 0, 10, 0x102), Slider("ﾊｲﾗｲﾄ・輝度G", -100, 100, 0, 10, 0x102),
      Slider("ﾊｲﾗｲﾄ・輝度B", -100, 100, 0, 10, 0x102), Slider("ﾊｲﾗｲﾄ・輝度Y", -100, 100, 0, 10),
      Check("RGB比率固定(ｼｬﾄﾞｳ)", 1, 0x1), Check("RGB比率固定(ﾊｲﾗｲﾄ)", 1, 0x2), Combo(ColourRangeList, 0)}},
    // 14 ｶﾞﾝﾏ補正※
    {{Slider("輝度R", 1, 500, 100, 10, 0x40000101), Slider("輝度G", 1, 500, 100, 10, 0x40000101),
      Slider("輝度B", 1, 500, 100, 10, 0x40000101), Slider("輝度Y", 1, 500, 100, 10, 0x40000100),
      Check("RGB比率固定", 1, 0x1), Combo(ColourRangeList, 0)}},
    // 15 色の反転※
    {{Slider("しきい値", 0, 256, 256, 128), Check("反転", 0), Combo(kColourChannelList, 0)}},
    // 16 色の反復※
    {{Slider("分割数", 2, 16, 2, 1), Slider("位相", -255, 255, 0, 15), Slider("適用量", 0, 100, 100, 10),
      Combo(kColourChannelList, 0)}},
    // 17 演算※
    {{Slider("加算値", -255, 255, 0, 15), Slider("乗数", 1, 255, 1, 15), Slider("除数", 1, 256, 1, 16),
      Slider("除算の余り", 1, 256, 256, 16), Slider("ﾋﾞｯﾄｼﾌﾄ", -7, 7, 0, 1), Slider("ﾋﾞｯﾄﾛﾃｰﾄ", -7, 7, 0, 1),
      Slider("論理和", 0, 255, 0, 15), Slider("論理積", 0, 255, 255, 15), Slider("排他的論理和", 0, 255, 0, 15),
      Slider("比較(最大値)", 0, 255, 0, 15), Slider("比較(最小値)", 0, 255, 255, 15), Check("ﾋﾞｯﾄFLIP", 0),
      Combo(kColourChannelList, 0)}},
    // 18 ﾓﾉﾄｰﾝ※
    {{Slider("色相", -1, 360, -1, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10),
      Combo("輝度;Red;Green;Blue;最小値;中央値;最大値;平均値;彩度;色差U;色差V", 0)}},
    // 19 ﾓﾉﾄｰﾝ(色抽出)※
    {{Slider("抽出する色相", 0, 360, 0, 30), Slider("彩度", 0, 100, 50, 10), Slider("許容値", 15, 255, 255, 15)}},
    // 20 SelectiveDuoﾄｰﾝ※
    {{Slider("色相・1", 0, 360, 180, 30), Slider("色相・2", 0, 360, 300, 30), Slider("彩度", 0, 100, 50, 10),
      Slider("濃度", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 21 ﾏﾙﾁﾄｰﾝ※
    {{Slider("色相・1", -1, 360, 0, 30), Slider("彩度・1", 0, 100, 100, 10), Slider("明度・1", 0, 100, 50, 10),
      Slider("色相・2", -1, 360, 60, 30), Slider("彩度・2", 0, 100, 100, 10), Slider("明度・2", 0, 100, 50, 10),
      Slider("色相・3", -1, 360, 120, 30), Slider("彩度・3", 0, 100, 100, 10), Slider("明度・3", 0, 100, 50, 10),
      Slider("色相・4", -1, 360, 180, 30), Slider("彩度・4", 0, 100, 100, 10), Slider("明度・4", 0, 100, 50, 10),
      Slider("色相・5", -1, 360, 240, 30), Slider("彩度・5", 0, 100, 100, 10), Slider("明度・5", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Check("ｼｬﾄﾞｳ､ﾊｲﾗｲﾄの追加", 0), Check("輝度Yの復元", 0), Combo(BlendModeList, 0),
      Combo("色指定・２色;色指定・３色;色指定・４色;色指定・５色", 0)}},
    // 22 ﾚｲﾝﾎﾞｰﾄｰﾝ※
    {{Slider("位相", -180, 180, 0, 30), Slider("彩度", 0, 100, 50, 10), Slider("明度", 0, 100, 50, 10),
      Slider("反復数", 0, 3, 3, 1), Slider("適用量", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 23 色の置き換え●※
    {{Slider("許容値", 0, 255, 30, 15), Slider("色相H", -360, 360, 0, 30), Slider("彩度S", -100, 100, 0, 10),
      Slider("明度V", -100, 100, 0, 10)}},
    // 24 ﾁｬﾝﾈﾙ置換※
    {{Slider("適用量", 0, 100, 100, 10), Combo("R↓;G↓;B↓;輝度Y↓;色差U↓;色差V↓", 0), Combo("R;G;B;輝度Y;色差U;色差V", 3)}},
    // 25 ﾁｬﾝﾈﾙ交換※
    {{Slider("適用量", 0, 100, 100, 10),
      Combo("R ←→ G;G ←→ B;B ←→ R;R ← G ← B;R → G → B;Y ←→ U;U ←→ V;V ←→ Y;Y ← U ← V;Y → U → V", 0)}},
    // 26 ﾁｬﾝﾈﾙﾐｷｻｰ※
    {{Slider("出力R(入力R)", -200, 200, 100, 10), Slider("出力R(入力G)", -200, 200, 0, 10),
      Slider("出力R(入力B)", -200, 200, 0, 10), Slider("出力G(入力R)", -200, 200, 0, 10),
      Slider("出力G(入力G)", -200, 200, 100, 10), Slider("出力G(入力B)", -200, 200, 0, 10),
      Slider("出力B(入力R)", -200, 200, 0, 10), Slider("出力B(入力G)", -200, 200, 0, 10),
      Slider("出力B(入力B)", -200, 200, 100, 10), Combo(BlendModeList, 0)}},
    // 27 2階調化※
    {{Slider("しきい値", 0, 256, 128, 16), Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10), Combo(DitherMethodList, 0)}},
    // 28 ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ※
    {{Slider("階調数", 2, 16, 2, 1), Slider("しきい値", 0, 256, 128, 16), Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10),
      Combo(DitherMethodList, 0), Combo(kColourChannelList, 0)}},
    // 29 ｲﾗｽﾄﾚｰｼｮﾝ※
    {{Slider("階調数", 2, 16, 6, 1), Slider("境界線", 0, 100, 50, 10), Check("RGB", 0)}},
    // 30 ﾋｽﾄｸﾞﾗﾑﾚﾍﾞﾙ補正※
    {{Slider("入力ﾚﾍﾞﾙ下限", 0, 255, 0, 15), Slider("入力ﾚﾍﾞﾙ上限", 0, 255, 255, 15), Slider("出力ﾚﾍﾞﾙ下限", 0, 255, 0, 15),
      Slider("出力ﾚﾍﾞﾙ上限", 0, 255, 255, 15), Combo(ChannelList, 0)}},
    // 31 ﾋｽﾄｸﾞﾗﾑ均一化※
    {{Slider("適用量", 0, 100, 100, 10), Combo(ChannelList, 0)}},
    // 32 ﾋｽﾄｸﾞﾗﾑ彩度均一化※
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 33 ﾋｽﾄｸﾞﾗﾑ明度均一化※
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 34 ﾋｽﾄｸﾞﾗﾑｺﾝﾄﾗｽﾄ均一※
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 35 ﾋｽﾄｸﾞﾗﾑRGB二値化※
    {{Slider("赤閾値", 0, 100, 50, 10), Slider("緑閾値", 0, 100, 50, 10), Slider("青閾値", 0, 100, 50, 10)}},
    // 36 ﾋｽﾄｸﾞﾗﾑ伸張※
    {{Slider("黒の最小量", 0, 2500, 1000, 100, 0x40000100), Slider("白の最小量", 0, 2500, 1000, 100, 0x40000100),
      Combo(ChannelList, 0)}},
    // 37 ﾎﾜｲﾄﾊﾞﾗﾝｽ※
    {{Slider("適用ﾚﾍﾞﾙ", 0, 255, 30, 15), Slider("適用量", 0, 100, 100, 10)}},
    // 38 ﾚﾝｽﾞﾌｨﾙﾀｰ※
    {{Slider("色相", 0, 360, 300, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 80, 10),
      Slider("適用量", 0, 100, 50, 10), Check("輝度を保持", 0), Check("描写色の表示", 0), Combo(BlendModeList, 18)}},
    // 39 ｸﾛｽﾌﾟﾛｾｽ※
    {{Slider("ﾌﾟﾘｾｯﾄ", 0, 5, 0, 1), Slider("適用量", 0, 100, 100, 10)}},
    // 40 ﾌﾞﾘｰﾁﾊﾞｲﾊﾟｽ※
    {{Slider("ｶﾞﾝﾏ値", 10, 200, 50, 10, 0x40000100), Slider("適用量", 0, 100, 70, 10)}},
    // 41 ﾃｸﾆｶﾗｰ※
    {{Slider("輝度R･1", 0, 255, 253, 15), Slider("輝度G･1", 0, 255, 35, 15), Slider("輝度B･1", 0, 255, 80, 15),
      Slider("輝度R･2", 0, 255, 52, 15), Slider("輝度G･2", 0, 255, 250, 15), Slider("輝度B･2", 0, 255, 185, 15)}},
    // 42 ﾌﾞﾙｰｽｶｲ※
    {{Slider("色相", 0, 360, 195, 15), Slider("彩度", 0, 100, 70, 10), Slider("明度", 0, 100, 80, 10),
      Slider("適用量", 0, 100, 100, 10)}},
    // 43 ｻﾝｾｯﾄ※
    {{Slider("色相", 0, 360, 15, 15), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("適用量", 0, 100, 100, 10)}},
    // 44 Autumn※
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 45 Winter※
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 46 ｺｰﾅｰｸﾞﾗﾃﾞｰｼｮﾝ※
    {{Slider("色相・左上", 0, 360, 60, 30), Slider("色相・右上", 0, 360, 180, 30), Slider("色相・左下", 0, 360, 0, 30),
      Slider("色相・右下", 0, 360, 300, 30), Slider("彩度", 0, 100, 100, 10), Slider("明度", 0, 100, 50, 10),
      Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 10000, 0, 100), Combo(BlendModeList, 17)}},
    // 47 ﾊｲｷｰ※
    {{Slider("補正値", 1, 10, 5, 1)}},
    // 48 ﾛｰｷｰ※
    {{Slider("補正値", 1, 10, 5, 1)}},
    // 49 ﾗﾝﾀﾞﾑｶﾗｰ※
    {{Slider("不透明度", 0, 100, 100, 10), Slider("乱数値", 0, 10000, 6900, 100)}},
    // 50 RGB諧調分割※
    {{Slider("赤諧調数", 2, 16, 6, 1), Slider("緑諧調数", 2, 16, 9, 1), Slider("青諧調数", 2, 16, 3, 1),
      Slider("適用量", 0, 100, 100, 10)}},
    // 51 RGB諧調Difference※
    {{Slider("諧調数 1", 2, 16, 11, 1), Slider("諧調数 2", 2, 16, 5, 1), Slider("諧調数 3", 2, 16, 8, 1),
      Slider("適用量", 0, 100, 100, 10), Check("輝度Yのみ適用", 0)}},
    // 52 RGB最大最小※
    {{Slider("適用量", 0, 100, 100, 10), Combo("最大値ﾁｬﾝﾈﾙを残す;最小値ﾁｬﾝﾈﾙを残す", 0)}},
    // 53 RGB極彩色※
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 54 ﾋﾞﾈｯﾄ(色指定)※
    {{Slider("比率", 0, 100, 50, 10), Slider("色相", -1, 360, 0, 30), Slider("彩度", 0, 100, 100, 10),
      Slider("明度", 0, 100, 50, 10)}},
    // 55 ﾋﾞﾈｯﾄ(色調整)※
    {{Slider("比率", 0, 100, 50, 10), Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10),
      Slider("彩度", -100, 100, 0, 10), Slider("色相", -180, 180, 0, 30), Slider("ｼｬﾄﾞｳ", -100, 100, 0, 10),
      Slider("ﾊｲﾗｲﾄ", -100, 100, 0, 10)}},
    // 56 ﾋﾞﾈｯﾄ(虹色)※
    {{Slider("比率", 0, 100, 50, 10), Slider("位相", 0, 360, 0, 30), Slider("彩度", 0, 100, 70, 10)}},
    // 57 RgbSort※
    {{Combo("↓;↑;→;←;↓↑;↑↓;→←;←→;□", 6)}},
    // 58 ｶﾗｰﾊﾞｰ※
    {{Slider("不透明度", 0, 100, 100, 10), Combo(BlendModeList, 0)}},
    // 59 ｸﾞﾗﾃﾞｰｼｮﾝ●
    {{Slider("色相・1", -1, 360, 0, 30), Slider("彩度・1", 0, 100, 100, 10), Slider("明度・1", 0, 100, 50, 10),
      Slider("色相・2", -1, 360, 60, 30), Slider("彩度・2", 0, 100, 100, 10), Slider("明度・2", 0, 100, 50, 10),
      Slider("比率", 0, 100, 50, 10), Slider("不透明度", 0, 100, 100, 10), Slider("分割数", 1, 36, 1, 1),
      Slider("波形数", 1, 36, 3, 1), Slider("角度", -180, 180, 0, 15), Combo(BlendModeList, 0),
      Combo("2色指定;2色指定+黒+白;色循環・3色;色循環・4色;色循環・6色", 0), Combo(WaveStyleList, 0)}},
    // 60 Retinex(Rahman)
    {{Slider("半径", 15, 255, 255, 15), Slider("適用量", 0, 100, 100, 10)}},
    // 61 HSVﾊﾟｰﾘﾝﾉｲｽﾞ
    {{Slider("色相・1", -180, 180, 0, 30), Slider("彩度・1", -100, 100, 0, 10), Slider("明度・1", -100, 100, 0, 10),
      Slider("色相・2", -180, 180, 0, 30), Slider("彩度・2", -100, 100, 0, 10), Slider("明度・2", -100, 100, 0, 10),
      Slider("処理回数", 1, 10, 5, 1), Slider("適用量", 0, 100, 100, 10), Slider("乱数値", 0, 100, 0, 10)}},
    // 62 ﾊｰﾄﾞﾐｯｸｽ
    {{Slider("明るさ", -100, 100, 0, 10), Slider("ｺﾝﾄﾗｽﾄ", -100, 100, 0, 10), Slider("彩度", -100, 100, 0, 10),
      Slider("色調", -100, 100, 0, 10)}},
    // 63 蛍光色
    {{Slider("適用量", 0, 100, 100, 10)}},
    // 64 減色
    {{Slider("減色TYPE", 1, 30, 30, 1), Slider("適用量", 0, 100, 100, 10), Slider("彩度", 0, 100, 0, 10)}},
    // 65 Black&White
    {{Slider("半径", 2, 8, 4, 1), Slider("ﾊｰﾄﾞﾗｲﾄ", 0, 100, 50, 10), Slider("ｽｸﾘｰﾝ", 0, 100, 50, 10),
      Combo(BlendModeList, 0)}},
    // 66 QuickSketch
    {{Slider("半径", 4, 64, 32, 4), Check("RGB", 0), Combo(BlendModeList, 0)}},
    // 67 QuickHDR
    {{Slider("半径", 4, 64, 16, 4), Slider("適用量", 0, 100, 100, 10), Slider("ｵｰﾊﾞﾚｲ", 2, 10, 2, 1), Check("明るく補正", 0)}},
    // 68 ﾛｰｶﾙｺﾝﾄﾗｽﾄ
    {{Slider("半径", 8, 64, 16, 4), Slider("適用量", 0, 100, 100, 10), Slider("濃度", 0, 100, 100, 10),
      Slider("階調数", 8, 128, 128, 8), Slider("ﾉｲｽﾞの強さ", 0, 100, 0, 10)}},
};

// Runs the filter at index with the control values in p on the recipe engine. Each case reads only
// its own row's controls, and an index outside 0..68 reaches the default and does nothing.
void RunColourAdjustmentTones(int32_t index, const FilterParams& p) {
    // The engine is fetched once per run, and every case below writes through this reference.
    CFilterEngine& e = RecipeEngine();
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // S gives a slider's integer value and Sr its raw value. Only the cases that feed SliderScaled
    // (14, 36 and 40) read Sr.
    const auto Sr = [&p](int32_t k) { return p.SliderValue(k); };
    // Checks and combos are copied once. A case whose row has fewer checks or combos than these
    // five simply never reads the extra ones.
    const int32_t C1 = p.checkState1;
    const int32_t C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1;
    const int32_t K2 = p.comboIndex2;
    const int32_t K3 = p.comboIndex3;
    switch (index) {
        // K2 is the palette combo and K1 the colour range, so palette entry 0 selects style 1.
        // Sliders 1 and 2 are multiplied by 4 and packed into one word, slider 2 passed first.
        // Sliders 6 to 8 are also stored times 4, so a value of 25 stores 100, while sliders 3 to
        // 5 go in unscaled. The colour range is applied last, after the adjustment.
        case 0:  // ｶﾗｰ調整※
            e.SetColourStyle(K2 + 1, 0, 0, 0, 0);
            Adjust(A::powerContrastCurve) = PackHalves(4 * S(2), 4 * S(1));
            Adjust(A::hsvHue) = S(4);
            Adjust(A::saturation2) = S(3);
            Adjust(A::hsvSaturation) = S(5);
            Adjust(A::hsvValue) = 4 * S(6);
            Adjust(A::toneLuma + A::shadow) = 4 * S(7);
            Adjust(A::toneLuma + A::highlight) = 4 * S(8);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 1:  // 明るさ※
            // The second check chooses the word family. When it is set, sliders 1 to 4 go times 4
            // into the brightness words, so 25 becomes 100. When it is clear, they go unscaled
            // into the lighten words. The first check is not read here.
            if (C2 != 0) {
                Adjust(A::toneRed + A::brightness) = 4 * S(1);
                Adjust(A::toneGreen + A::brightness) = 4 * S(2);
                Adjust(A::toneBlue + A::brightness) = 4 * S(3);
                Adjust(A::toneLuma + A::brightness) = 4 * S(4);
            } else {
                Adjust(A::toneRed + A::lighten) = S(1);
                Adjust(A::toneGreen + A::lighten) = S(2);
                Adjust(A::toneBlue + A::lighten) = S(3);
                Adjust(A::toneLuma + A::lighten) = S(4);
            }
            e.ApplyColourAdjust(0);
            // Slider 5 is applied as its own step after the adjustment, and only when it is
            // non-zero. Here it is passed times 4 as the second argument; case 2 passes it as the
            // third argument instead.
            if (S(5) != 0) e.ComposeLine(148, 4 * S(5), 0);
            FilterApplyColourRange(K1, 0);
            break;
        case 2:  // ｺﾝﾄﾗｽﾄ※
            // Same split as case 1. With the second check set, sliders 1 to 4 are stored times 4
            // in the contrast words; otherwise they go unscaled into the linear-contrast words.
            if (C2 != 0) {
                Adjust(A::toneRed + A::contrast) = 4 * S(1);
                Adjust(A::toneGreen + A::contrast) = 4 * S(2);
                Adjust(A::toneBlue + A::contrast) = 4 * S(3);
                Adjust(A::toneLuma + A::contrast) = 4 * S(4);
            } else {
                Adjust(A::toneRed + A::linearContrast) = S(1);
                Adjust(A::toneGreen + A::linearContrast) = S(2);
                Adjust(A::toneBlue + A::linearContrast) = S(3);
                Adjust(A::toneLuma + A::linearContrast) = S(4);
            }
            e.ApplyColourAdjust(0);
            if (S(5) != 0) e.ComposeLine(148, 0, 4 * S(5));
            FilterApplyColourRange(K1, 0);
            break;
        case 3: {  // 鮮やかさ※
            // With the row's -100..100 bounds, adding 100 gives 0..200, which fits one byte, and
            // three such bytes fill each packed word with the lowest slider in the low byte. For
            // S(2)=20, S(3)=-50 and S(4)=0 this gives (100<<16)|(50<<8)|120.
            const int32_t packed1 = ((S(4) + 100) << 16) | ((S(3) + 100) << 8) | (S(2) + 100);
            const int32_t packed2 = ((S(7) + 100) << 16) | ((S(6) + 100) << 8) | (S(5) + 100);
            e.SetColourStyle(25, packed1, packed2, 0, 0);
            // Slider 1 is written equally to all three vivid words.
            Adjust(A::vividRed) = S(1);
            Adjust(A::vividGreen) = S(1);
            Adjust(A::vividBlue) = S(1);
            e.ApplyColourAdjust(0);
            // Slider 8 runs through this step even when it is 0.
            e.ComposeLine(146, S(8), 0);
            FilterApplyColourRange(K1, 0);
            break;
        }
        case 4:  // 色の濃さ※
            e.LoadLine();
            // No adjustment words are used here; the line is loaded and composed with slider 1 and
            // a fixed 1.
            e.ComposeLine(149, S(1), 1);
            FilterApplyColourRange(K1, 0);
            break;
        case 5:  // 原色補色※
            Adjust(A::primaryComplement) = S(1);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 6:  // 色温度※
            // Slider 1 is passed as it stands, with a fixed 100 as the second argument.
            e.ColourTemperature(S(1), 100);
            FilterApplyColourRange(K1, 0);
            break;
        case 7:  // RGB調整※
            // Sliders 1 to 3 go unscaled into the red, green and blue add-value words.
            Adjust(A::toneGreen + A::addValue) = S(2);
            Adjust(A::toneRed + A::addValue) = S(1);
            Adjust(A::toneBlue + A::addValue) = S(3);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 8:  // CMYK調整※
            // The CMYK offsets here, and the YIQ (case 11) and XYZ (case 12) offsets, use
            // dedicated engine calls instead of adjustment words. Each is followed by the same
            // colour-range step.
            e.CmykOffsetAdjust(S(1), S(2), S(3), S(4));
            FilterApplyColourRange(K1, 0);
            break;
        case 9:  // HSV調整※
            // Value is stored times 4 while hue and saturation are not, the same scaling as cases
            // 0, 23 and 61. A value of -25 stores -100.
            Adjust(A::hsvHue) = S(1);
            Adjust(A::hsvSaturation) = S(2);
            Adjust(A::hsvValue) = 4 * S(3);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 10:  // YUV調整※
            // Sliders 1 to 3 map to the Y, U and V shift words unscaled.
            Adjust(A::yuvShiftV) = S(3);
            Adjust(A::yuvShiftY) = S(1);
            Adjust(A::yuvShiftU) = S(2);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 11:  // YIQ調整※
            e.YiqOffsetAdjust(S(1), S(2), S(3));
            FilterApplyColourRange(K1, 0);
            break;
        case 12:  // XYZ調整※
            e.XyzOffsetAdjust(S(1), S(2), S(3));
            FilterApplyColourRange(K1, 0);
            break;
        case 13:  // ｼｬﾄﾞｳ･ﾊｲﾗｲﾄ※
            // All eight sliders are stored times 4. Sliders 1 to 4 go into the shadow words of
            // red, green, blue and luma, and sliders 5 to 8 into the matching highlight words. The
            // two checks are not read by this case.
            Adjust(A::toneRed + A::shadow) = 4 * S(1);
            Adjust(A::toneGreen + A::shadow) = 4 * S(2);
            Adjust(A::toneBlue + A::shadow) = 4 * S(3);
            Adjust(A::toneLuma + A::shadow) = 4 * S(4);
            Adjust(A::toneRed + A::highlight) = 4 * S(5);
            Adjust(A::toneGreen + A::highlight) = 4 * S(6);
            Adjust(A::toneBlue + A::highlight) = 4 * S(7);
            Adjust(A::toneLuma + A::highlight) = 4 * S(8);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 14:  // ｶﾞﾝﾏ補正※
            // Each gamma word takes the raw slider value passed through SliderScaled with 100,
            // instead of the integer from S.
            Adjust(A::toneRed + A::gamma) = SliderScaled(Sr(1), 100);
            Adjust(A::toneGreen + A::gamma) = SliderScaled(Sr(2), 100);
            Adjust(A::toneBlue + A::gamma) = SliderScaled(Sr(3), 100);
            Adjust(A::toneLuma + A::gamma) = SliderScaled(Sr(4), 100);
            e.ApplyColourAdjust(0);
            FilterApplyColourRange(K1, 0);
            break;
        case 15:  // 色の反転※
            // The check decides the sign of the threshold: checked passes S(1) as it is, and
            // unchecked passes its negation, so 128 becomes -128. K1 picks the channel. Cases 15,
            // 16 and 17 differ in the second argument, passing 1, 3 and 0.
            e.QuantizeDither(K1, 1, C1 != 0 ? S(1) : -S(1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            break;
        case 16:  // 色の反復※
            e.QuantizeDither(K1, 3, S(1), S(2), S(3), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            break;
        case 17:  // 演算※
            // Sliders 1 to 11 are passed in row order, followed by the check, and the last two
            // arguments stay 0.
            e.QuantizeDither(K1, 0, S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), S(11), C1, 0, 0);
            break;
        case 18:  // ﾓﾉﾄｰﾝ※
            // K1 picks one of the row's eleven combo entries and is stored directly as the tint
            // mode. Sliders 1 to 3 are coded into one colour with HueCode.
            Adjust(A::tintMode) = K1;
            Adjust(A::tintColour1) = HueCode(S(1), S(2), S(3));
            e.ApplyColourAdjust(0);
            break;
        case 19:  // ﾓﾉﾄｰﾝ(色抽出)※
            // Slider 2 adjusts saturation first. The extraction step then gets tolerance slider 3
            // and the hue of slider 1, coded at a fixed 100 and 50.
            Adjust(A::saturation2) = S(2);
            e.ApplyColourAdjust(0);
            e.ComposeLine(97, S(3), HueCode(S(1), 100, 50));
            break;
        case 20:  // SelectiveDuoﾄｰﾝ※
            // Both hues are coded at a fixed 100 and 50, and sliders 4 and 3 are applied in
            // separate steps after them. The final blend uses K1 and slider 5 with a non-zero
            // third argument, unlike most blends in this file.
            e.LoadLine();
            e.ComposeLine(182, 100, 0);
            e.ComposeLine(152, HueCode(S(1), 100, 50), HueCode(S(2), 100, 50));
            e.ComposeLine(0x4000003, 100, 0);
            e.ComposeLine(0x4000015, S(4), 0);
            e.ComposeLine(147, S(3), 0);
            FilterBlendWithOriginal(K1, S(5), 0x4000000);
            break;
        case 21:  // ﾏﾙﾁﾄｰﾝ※: colours 3, 4 and 5 (sliders 7..15) only when K2 picks that many
            // Colour c owns sliders 3c-2 to 3c, and K2 in 0..3 means K2+2 colours. With K2=2 (four
            // colours), colour 3 (sliders 7..9) and colour 4 (sliders 10..12) are enabled, and
            // colour 5 (sliders 13..15) is disabled. Colours 1 and 2 are always enabled.
            for (int32_t colour = 3; colour <= 5; ++colour) {
                for (int32_t n = 3 * colour - 2; n <= 3 * colour; ++n) EnableSlider(n, K2 + 2 >= colour);
            }
            // All five colours are coded and stored whatever K2 says.
            Adjust(A::tintColour1) = HueCode(S(1), S(2), S(3));
            Adjust(A::tintColour2) = HueCode(S(4), S(5), S(6));
            Adjust(A::tintColour3) = HueCode(S(7), S(8), S(9));
            Adjust(A::tintColour4) = HueCode(S(10), S(11), S(12));
            Adjust(A::tintColour5) = HueCode(S(13), S(14), S(15));
            // The low bits carry K2+11, which is 11..14 for two to five colours, and the first
            // check sets the top bit. For example, K2=1 with the check set stores 0x80000000|12.
            Adjust(A::tintMode) = (C1 != 0 ? Bits(0x80000000) : 0) | (K2 + 11);
            e.ApplyColourAdjust(0);
            // When the second check is set, the same step runs three times after the tint.
            if (C2 != 0) {
                e.ComposeLine(3, 100, 0);
                e.ComposeLine(3, 100, 0);
                e.ComposeLine(3, 100, 0);
            }
            FilterBlendWithOriginal(K1, S(16), 0);
            break;
        case 22:  // ﾚｲﾝﾎﾞｰﾄｰﾝ※
            // Sliders 1 to 4 go straight into style 43. Slider 5 is passed with K1 to the blend
            // with the original.
            e.SetColourStyle(43, S(1), S(2), S(3), S(4));
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(5), 0);
            break;
        case 23: {  // 色の置き換え●※: its four rows only while a point is set
            // The sliders are only enabled or disabled, not skipped: the adjustment and the
            // tolerance step run whether or not a point is set.
            const bool point = FilterHasCentrePoint();
            for (int32_t n = 1; n <= 4; ++n) EnableSlider(n, point);
            Adjust(A::hsvHue) = S(2);
            Adjust(A::hsvSaturation) = S(3);
            Adjust(A::hsvValue) = 4 * S(4);
            e.ApplyColourAdjust(0);
            e.ComposeLine(34, S(1), 0);
            break;
        }
        case 24:  // ﾁｬﾝﾈﾙ置換※
            // K2, the second combo with default 3, goes to the target word, and K1 goes to the
            // source word.
            Adjust(A::channelReplaceTarget) = K2;
            Adjust(A::channelReplaceAmount) = S(1);
            Adjust(A::channelReplaceSource) = K1;
            e.ApplyColourAdjust(0);
            break;
        case 25:  // ﾁｬﾝﾈﾙ交換※
            Adjust(A::channelSwapAmount) = S(1);
            Adjust(A::channelSwapMode) = K1;
            e.ApplyColourAdjust(0);
            break;
        case 26:  // ﾁｬﾝﾈﾙﾐｷｻｰ※
            // The nine sliders are passed in row order, three per output channel. The row's
            // defaults put 100 on sliders 1, 5 and 9 and 0 on the rest. The blend afterwards uses
            // K1 at a fixed 100.
            e.ChannelMixer(S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9));
            FilterBlendWithOriginal(K1, 100, 0);
            break;
        case 27:  // 2階調化※: "しきい値" only for the fixed threshold
            // Here K1 is the dither method, and the threshold slider is enabled only for method 0.
            // The quantise call always passes channel 0 and 2 levels, with S(1) as the threshold.
            EnableSlider(1, K1 == 0);
            Window(WindowWord::WindowWord8) = -100;
            // The three speckle words are written only when slider 2 is non-zero, while window
            // word 8 is written on every run. All window writes come before AttachWindowTransform.
            if (S(2) != 0) {
                Window(WindowWord::WindowSpeckleStrength) = S(2);
                Window(WindowWord::WindowSpeckleChance) = 100;
                Window(WindowWord::WindowSpeckleGrey) = 100;
            }
            e.AttachWindowTransform();
            e.QuantizeDither(0, 2, K1, 2, S(1), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            break;
        case 28:  // ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ※: "しきい値" only for two levels at the fixed threshold
            // Here K1 is the dither method and K2 the channel. The threshold is enabled only when
            // K1<=0 and the level count is at most 2, so 2 levels with method 0 enables it and 3
            // levels disables it.
            EnableSlider(2, K1 <= 0 && S(1) <= 2);
            if (S(3) != 0) {
                Window(WindowWord::WindowSpeckleStrength) = S(3);
                Window(WindowWord::WindowSpeckleChance) = 100;
                Window(WindowWord::WindowSpeckleGrey) = 100;
            }
            e.AttachWindowTransform();
            e.QuantizeDither(K2, 2, K1, S(1), S(2), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            break;
        case 29:  // ｲﾗｽﾄﾚｰｼｮﾝ※
            // Slider 2 is multiplied by 10, so 50 passes 500, and the check is passed as the
            // fourth argument.
            e.SetColourStyle(30, S(1), 10 * S(2), C1, 0);
            e.ApplyColourAdjust(0);
            break;
        case 30: {  // ﾋｽﾄｸﾞﾗﾑﾚﾍﾞﾙ補正※: the histogram is drawn in previews only
            // K1 indexes this table directly, so it must be in 0..4.
            constexpr int32_t kToneBlocks[] = {A::toneAll, A::toneRed, A::toneGreen, A::toneBlue, A::toneLuma};
            // A finalRun value of 0 marks a preview. Only then is the histogram collected, by a
            // first ApplyColourAdjust(0) before the levels are applied with ApplyColourAdjust(1),
            // and only then is it drawn afterwards by LevelCorrection.
            const bool preview = finalRun(e) == 0;
            columnLines(e) = 1;
            if (preview) {
                Adjust(A::histogramCollect) = 1;
                e.ApplyColourAdjust(0);
            }
            const int32_t block = kToneBlocks[K1];
            // Each range is packed with the upper-row slider (2 or 4) first and the lower one (1
            // or 3) second. For example, input sliders 10 and 240 pass PackHalves(240, 10).
            Adjust(block + A::inputRange) = PackHalves(S(2), S(1));
            Adjust(block + A::outputRange) = PackHalves(S(4), S(3));
            e.ApplyColourAdjust(1);
            if (preview) e.LevelCorrection(K1, S(1), S(2));
            break;
        }
        case 31:  // ﾋｽﾄｸﾞﾗﾑ均一化※
            e.HistogramEqualize(K1, S(1));
            break;
        case 32:  // ﾋｽﾄｸﾞﾗﾑ彩度均一化※
            e.SaturationEqualize(S(1));
            break;
        case 33:  // ﾋｽﾄｸﾞﾗﾑ明度均一化※
            e.ValueEqualize(S(1));
            break;
        case 34:  // ﾋｽﾄｸﾞﾗﾑｺﾝﾄﾗｽﾄ均一※
            e.ContrastEqualize(S(1));
            break;
        case 35:  // ﾋｽﾄｸﾞﾗﾑRGB二値化※
            // Sliders 1 to 3 are passed straight through in row order.
            e.ChannelPercentileThreshold(S(1), S(2), S(3));
            break;
        case 36:  // ﾋｽﾄｸﾞﾗﾑ伸張※
            // Both sliders are read raw and scaled by 100 with SliderScaled; K1 selects the
            // channel.
            e.HistogramStretch(K1, SliderScaled(Sr(1), 100), SliderScaled(Sr(2), 100));
            break;
        case 37:  // ﾎﾜｲﾄﾊﾞﾗﾝｽ※
            // Slider 2 is multiplied by 4, so 100 passes 400.
            e.WhiteBalance(S(1), 4 * S(2));
            break;
        case 38:  // ﾚﾝｽﾞﾌｨﾙﾀｰ※: "描写色の表示" shows the colour itself
            Adjust(A::fillColour) = HueCode(S(1), S(2), S(3));
            e.ApplyColourAdjust(0);
            // With the second check set, the run stops right after the fill. The blend, the first
            // check's step and the amount are then all skipped.
            if (C2 != 0) break;
            FilterBlendWithOriginal(K1, 100, 0);
            if (C1 != 0) e.ComposeLine(3, 100, 0);
            // As in cases 39, 42 to 45, 49 and 51, the amount slider is passed last through
            // ComposeLine(1, …, 0).
            e.ComposeLine(1, S(4), 0);
            break;
        case 39:  // ｸﾛｽﾌﾟﾛｾｽ※
            // These tone words are fixed. PermuteChannelSettings runs with preset slider 1 between
            // storing them and applying them.
            Adjust(A::toneRed + A::contrast) = 50;
            Adjust(A::toneGreen + A::brightness) = 150;
            Adjust(A::toneGreen + A::shadow) = 150;
            Adjust(A::toneGreen + A::lighten) = -20;
            Adjust(A::toneBlue + A::contrast) = 100;
            PermuteChannelSettings(S(1));
            e.ApplyColourAdjust(0);
            e.ComposeLine(1, S(2), 0);
            break;
        case 40:  // ﾌﾞﾘｰﾁﾊﾞｲﾊﾟｽ※
            // Only gamma comes from slider 1. Saturation is fixed at -100, and slider 2 feeds the
            // following step.
            Adjust(A::toneAll + A::gamma) = SliderScaled(Sr(1), 100);
            Adjust(A::saturation2) = -100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(22, S(2), 0);
            break;
        case 41:  // ﾃｸﾆｶﾗｰ※
            // Each triple of sliders is packed into one value with PackBytes, one value per
            // colour.
            e.TwoStripScreenMix(PackBytes(S(1), S(2), S(3)), PackBytes(S(4), S(5), S(6)));
            e.ApplyColourAdjust(0);
            break;
        case 42:  // ﾌﾞﾙｰｽｶｲ※
            e.LoadLine();
            // The same hue step runs twice. Cases 42 and 43 differ only in the fixed arguments of
            // the 37 and 129 steps.
            e.ComposeLine(0x20004014, 50, HueCode(S(1), S(2), S(3)));
            e.ComposeLine(0x20004014, 50, HueCode(S(1), S(2), S(3)));
            e.ComposeLine(37, -50, 200);
            e.ComposeLine(129, 50, 1);
            e.ComposeLine(1, S(4), 0);
            break;
        case 43:  // ｻﾝｾｯﾄ※
            e.LoadLine();
            e.ComposeLine(0x20004014, 50, HueCode(S(1), S(2), S(3)));
            e.ComposeLine(0x20004014, 50, HueCode(S(1), S(2), S(3)));
            e.ComposeLine(37, -100, 0);
            e.ComposeLine(129, 100, 0);
            e.ComposeLine(1, S(4), 0);
            break;
        case 44:  // Autumn※
            // This is a fixed mixer: the first output takes 80, 200 and -150, which sum to 130,
            // while the other two outputs keep 100 on the diagonal. Only slider 1 is user-set.
            e.ChannelMixer(80, 200, -150, 0, 100, 0, 0, 0, 100);
            e.ComposeLine(1, S(1), 0);
            break;
        case 45:  // Winter※
            e.LoadLine();
            e.ComposeLine(97, -255, HueCode(100, 100, 50));
            e.ComposeLine(182, 100, 0);
            // The per-channel gamma words are fixed at 200, 250 and 300.
            Adjust(A::toneRed + A::gamma) = 200;
            Adjust(A::toneGreen + A::gamma) = 250;
            Adjust(A::toneBlue + A::gamma) = 300;
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x24000002, 50, 0);
            e.ComposeLine(1, S(1), 0);
            break;
        case 46:  // ｺｰﾅｰｸﾞﾗﾃﾞｰｼｮﾝ※: a non-zero "乱数値" draws the hues itself
            for (int32_t n = 1; n <= 4; ++n) EnableSlider(n, S(8) == 0);
            // Hue sliders 1 to 4 are enabled only while slider 8 is 0. Slider 8 also becomes
            // seedBase and is passed as the last argument.
            e.seedBase = S(8);
            e.FourCornerGradient(S(1), S(2), S(3), S(4), S(5), S(6), S(8));
            FilterBlendWithOriginal(K1, S(7), 0);
            break;
        case 47:  // ﾊｲｷｰ※
            e.ComposeLine(134, S(1), 0);
            break;
        case 48:  // ﾛｰｷｰ※
            // This shares case 47's step with the sign flipped, so a setting of 5 passes -5.
            e.ComposeLine(134, -S(1), 0);
            break;
        case 49: {  // ﾗﾝﾀﾞﾑｶﾗｰ※: draws of its own from "乱数値", never the engine's state
            // The sequence starts from slider 2, and each Draw advances it once with
            // NextRandomSeed. Inserting or reordering draws therefore shifts every later value.
            int32_t state = S(2);
            const auto Draw = [&state](double scale) {
                state = NextRandomSeed(state);
                // For a non-negative state the remainder is 0..20000, so r is -10000..10000 and
                // the result lies within plus or minus scale. For example, r=5000 with scale 200
                // gives 100.
                const double r = state % 20001 - 10000;
                return TruncToInt32(r * 0.0001 * scale);
            };
            // The twelve draws run in this order: shadow, highlight, contrast, then the vivid
            // words.
            for (const int32_t list : {A::toneRed, A::toneGreen, A::toneBlue}) Adjust(list + A::shadow) = Draw(200);
            for (const int32_t list : {A::toneRed, A::toneGreen, A::toneBlue}) Adjust(list + A::highlight) = Draw(200);
            for (const int32_t list : {A::toneRed, A::toneGreen, A::toneBlue}) Adjust(list + A::contrast) = Draw(100);
            Adjust(A::vividRed) = Draw(33);
            Adjust(A::vividGreen) = Draw(33);
            Adjust(A::vividBlue) = Draw(33);
            e.ApplyColourAdjust(0);
            e.ComposeLine(1, S(1), 0);
            break;
        }
        case 50:  // RGB諧調分割※
            // The three level counts are packed into one value, and slider 4 is passed alongside
            // it.
            RecipeRgbLevelSplit(PackBytes(S(1), S(2), S(3)), S(4));
            break;
        case 51:  // RGB諧調Difference※
            // The level counts are packed as in case 50, and the check is passed as the third
            // argument.
            e.ComposeLine(155, PackBytes(S(1), S(2), S(3)), C1);
            e.ComposeLine(1, S(4), 0);
            break;
        case 52:  // RGB最大最小※
            e.LoadLine();
            // K1, the row's only combo, is passed as the third argument.
            e.ComposeLine(93, S(1), K1);
            break;
        case 53:  // RGB極彩色※
            e.ComposeLine(150, S(1), 0);
            break;
        case 54:  // ﾋﾞﾈｯﾄ(色指定)※
            Adjust(A::fillColour) = HueCode(S(2), S(3), S(4));
            e.ApplyColourAdjust(0);
            // Both vignette cases end with these same two steps, with slider 1 in the first.
            e.ComposeLine(0x1007F, S(1), 0);
            e.ComposeLine(71, 100, 0);
            break;
        case 55:  // ﾋﾞﾈｯﾄ(色調整)※
            // These words are stored times 2 here, whereas case 0 stores luma shadow and highlight
            // times 4. Hue and saturation stay unscaled.
            Adjust(A::toneAll + A::brightness) = 2 * S(2);
            Adjust(A::toneAll + A::contrast) = 2 * S(3);
            Adjust(A::hsvHue) = S(5);
            Adjust(A::saturation2) = S(4);
            Adjust(A::toneLuma + A::shadow) = 2 * S(6);
            Adjust(A::toneLuma + A::highlight) = 2 * S(7);
            e.ApplyColourAdjust(0);
            e.ComposeLine(0x1007F, S(1), 0);
            e.ComposeLine(71, 100, 0);
            break;
        case 56:  // ﾋﾞﾈｯﾄ(虹色)※
            // Slider 2 is shifted left 16 bits and slider 3 left 8, and the constant is added. For
            // example, 90 and 70 give (90<<16)+(70<<8)+0x1680032.
            e.RainbowVignette(S(1), ((((S(2) << 8) + S(3)) << 8) + 0x1680032));
            break;
        case 57:  // RgbSort※: ↓ ↑ ↓↑ ↑↓ sort columns, → ← →← ←→ rows, □ the spiral
            // K1 values 2 and 3 reuse SortLineChannels 0 and 1, and K1 values 4..7 become 2 and 3.
            // columnLines is set to 1 only for 0, 1, 4 and 5, so K1=5 sorts with 3 under that
            // setting and K1=6 sorts with 2 without it.
            switch (K1) {
                case 0:
                case 1:
                    columnLines(e) = 1;
                    e.SortLineChannels(K1);
                    break;
                case 2:
                case 3:
                    e.SortLineChannels(K1 - 2);
                    break;
                case 4:
                case 5:
                    columnLines(e) = 1;
                    e.SortLineChannels(K1 - 2);
                    break;
                case 6:
                case 7:
                    e.SortLineChannels(K1 - 4);
                    break;
                case 8:
                    e.SortChannelsSpiral();
                    break;
                default:
                    break;
            }
            break;
        case 58:  // ｶﾗｰﾊﾞｰ※
            e.ColourBars();
            FilterBlendWithOriginal(K1, S(1), 0);
            break;
        case 59:  // ｸﾞﾗﾃﾞｰｼｮﾝ●: colour 2 for the two-colour ramps, "波形数" for the waves
            // Sliders 4 to 6 are enabled for K2 values 0 and 1, and slider 10 only for K3 values
            // 1, 2 and 7.
            for (int32_t n = 4; n <= 6; ++n) EnableSlider(n, K2 <= 1);
            EnableSlider(10, K3 == 1 || K3 == 2 || K3 == 7);
            Adjust(A::gradientFill1) = K3;
            // K2+1 stores 1..5 for the five ramp entries, while K3 is stored unchanged.
            Adjust(A::gradientFill2) = K2 + 1;
            Adjust(A::gradientFill3) = HueCode(S(1), S(2), S(3));
            Adjust(A::gradientFill4) = HueCode(S(4), S(5), S(6));
            Adjust(A::gradientFill5) = S(7);
            // The angle is stored as 360 minus the slider, so 30 becomes 330 and -180 becomes 540.
            Adjust(A::gradientFill6) = 360 - S(11);
            Adjust(A::gradientFill7) = S(9);
            Adjust(A::gradientFill8) = S(10);
            Adjust(A::gradientFill9) = 1;
            e.ApplyColourAdjust(0);
            FilterBlendWithOriginal(K1, S(8), 0);
            break;
        case 60:  // Retinex(Rahman)
            // There are three scales, at radius slider 1, half of it and a quarter of it (255
            // gives 255, 127 and 63), with weights 100, 50 and 33. Each scale blurs, composes with
            // 0, reloads the line and composes with its weight and 1. Slider 2 then goes in with
            // 2, followed by one final fixed step.
            e.TentBlur(S(1), 0, 0);
            e.ComposeLine(0x40000073, 0, 0);
            e.LoadLine();
            e.ComposeLine(0x40000073, 100, 1);
            e.TentBlur(S(1) >> 1, 0, 0);
            e.ComposeLine(0x40000073, 0, 0);
            e.LoadLine();
            e.ComposeLine(0x40000073, 50, 1);
            e.TentBlur(S(1) >> 2, 0, 0);
            e.ComposeLine(0x40000073, 0, 0);
            e.LoadLine();
            e.ComposeLine(0x40000073, 33, 1);
            e.ComposeLine(0x40000073, S(2), 2);
            e.ComposeLine(0x40000003, 100, 0);
            break;
        case 61:  // HSVﾊﾟｰﾘﾝﾉｲｽﾞ
            // wantAuxImage1 is set before the noise is drawn. seedBase is 113 times slider 9, so
            // 0..100 gives 0..11300 in steps of 113.
            e.wantAuxImage1 = 1;
            e.seedBase = 113 * S(9);
            e.ValueNoise(S(7), 0, 1);
            e.ComposeLine(179, 100, 0);
            e.ComposeLine(1, 0, 0);
            Adjust(A::hsvHue) = S(1);
            Adjust(A::hsvSaturation) = S(2);
            Adjust(A::hsvValue) = 4 * S(3);
            // The two HSV sets are each stored after a 179 or 180 step and applied with
            // ApplyColourAdjust(1), with value stored times 4 as in case 9.
            e.ApplyColourAdjust(1);
            e.ComposeLine(180, 100, 0);
            e.ComposeLine(1, 0, 0);
            Adjust(A::hsvHue) = S(4);
            Adjust(A::hsvValue) = 4 * S(6);
            Adjust(A::hsvSaturation) = S(5);
            e.ApplyColourAdjust(1);
            e.ComposeLine(0x10000047, 100, 0);
            e.ComposeLine(0x40000001, S(8), 0);
            break;
        case 62:  // ﾊｰﾄﾞﾐｯｸｽ
            e.wantAuxImage2 = 1;
            e.EdgeStage(0x4000, 1, 100);
            Adjust(A::warmCoolShift) = S(4);
            // Sliders 1 and 2 are stored times 2 in the packed curve, half of case 0's scale.
            Adjust(A::powerContrastCurve) = PackHalves(2 * S(2), 2 * S(1));
            Adjust(A::saturation2) = S(3);
            e.ApplyColourAdjust(0);
            e.ComposeLine(46, 64, 192);
            e.ComposeLine(181, 100, 0);
            e.ComposeLine(101, 100, 0);
            e.BoxSoftenSharpen(2, -84, kAllChannels, 0);
            e.ColourKeyStage(0, 1, 100, 0);
            e.ApplyColourAdjust(0);
            e.PaintBrushStrokes(0x4400000C, 16, Bits(0xFF9C0010), 0x3203E8, 1, 0, 0);
            e.ScatterPixels(1, 400, 0, 64);
            e.ComposeLine(0x8000018, 100, 0);
            // This extra step runs only when slider 3 reaches -100, its lowest setting.
            if (S(3) <= -100) e.ComposeLine(153, 128, 0);
            break;
        case 63:  // 蛍光色
            e.wantAuxImage1 = 1;
            // Only slider 1 is user-set; every other value in this chain is fixed.
            e.WideBoxFilter(4, -100, 0, 0, 0);
            e.ComposeLine(3, 100, 0);
            Adjust(A::toneAll + A::contrast) = 100;
            Adjust(A::toneAll + A::highlight) = 100;
            e.ApplyColourAdjust(0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(255, 0, 0);
            e.ComposeLine(0x1000004A, 0xC80000, 0);
            e.ComposeLine(180, 100, 0);
            e.TentBlur(16, 0, 0);
            e.ComposeLine(0x1000004A, Bits(0xFFF6FFCE), 0);
            e.ComposeLine(0x40000001, S(1), 0);
            break;
        case 64:  // 減色
            // This runs in two passes. The reduction words from sliders 1 and 2 are applied and
            // softened, and then saturation slider 3 is stored and applied in a second
            // ApplyColourAdjust.
            SetColourReductionParams(S(1), S(2), 25, 25, 90);
            e.ApplyColourAdjust(0);
            e.BoxSoftenSharpen(2, -10, -100, 0);
            Adjust(A::saturation2) = S(3);
            e.ApplyColourAdjust(0);
            break;
        case 65:  // Black&White
            RecipeMultiScaleShading(S(1), S(2), S(3));
            FilterBlendWithOriginal(K1, 100, 0x40000000);
            break;
        case 66:  // QuickSketch
            // The check maps to 0 when set and to -100 when clear, and K1 is shifted up by one
            // before it is passed.
            RecipeSketchLines(S(1), C1 != 0 ? 0 : -100, K1 + 1);
            break;
        case 67:  // QuickHDR
            RecipeQuickHdr(S(1), S(2), S(3), C1);
            break;
        case 68:  // ﾛｰｶﾙｺﾝﾄﾗｽﾄ
            // The arguments leave row order: radius, level count (slider 4), amount times 4 (100
            // passes 400), slider 3, then noise.
            e.LocalEqualize(S(1), S(4), 4 * S(2), S(3), S(5));
            break;
        default:
            break;
    }
}

}  // namespace

// Publishes kRows and RunColourAdjustmentTones together with 0 as the first field. The table must
// keep 69 rows to match cases 0 to 68.
constinit const CatalogueRange kColourAdjustmentTones{0, kRows, RunColourAdjustmentTones};
