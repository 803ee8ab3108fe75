/*
 * Puts together the colour adjustment category from its two ranges and gives the dialog one
 * function to call for it. ColourAdjustmentCategory hands the constant frame to RunCatalogue.
 * RunCatalogue then chooses describe or run mode, finds the range that holds the chosen filter,
 * and either lists that filter's controls or queues its stages.
 */
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/colour_adjustment_catalogue.h"
#include "filters/filter_categories.h"

namespace {

// "※" keeps Apply at full size in speed mode; "●" marks a filter that takes
// a point clicked in the preview.
constexpr char kColourAdjustmentList[] =
    "ｶﾗｰ調整※;明るさ※;ｺﾝﾄﾗｽﾄ※;鮮やかさ※;色の濃さ※;原色補色※;色温度※;RGB調整※;CMYK調整※;HSV調整※;"
    "YUV調整※;YIQ調整※;XYZ調整※;ｼｬﾄﾞｳ･ﾊｲﾗｲﾄ※;ｶﾞﾝﾏ補正※;色の反転※;色の反復※;演算※;ﾓﾉﾄｰﾝ※;"
    "ﾓﾉﾄｰﾝ(色抽出)※;SelectiveDuoﾄｰﾝ※;ﾏﾙﾁﾄｰﾝ※;ﾚｲﾝﾎﾞｰﾄｰﾝ※;色の置き換え●※;ﾁｬﾝﾈﾙ置換※;"
    "ﾁｬﾝﾈﾙ交換※;ﾁｬﾝﾈﾙﾐｷｻｰ※;2階調化※;ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ※;ｲﾗｽﾄﾚｰｼｮﾝ※;ﾋｽﾄｸﾞﾗﾑﾚﾍﾞﾙ補正※;"
    "ﾋｽﾄｸﾞﾗﾑ均一化※;ﾋｽﾄｸﾞﾗﾑ彩度均一化※;ﾋｽﾄｸﾞﾗﾑ明度均一化※;ﾋｽﾄｸﾞﾗﾑｺﾝﾄﾗｽﾄ均一※;"
    "ﾋｽﾄｸﾞﾗﾑRGB二値化※;ﾋｽﾄｸﾞﾗﾑ伸張※;ﾎﾜｲﾄﾊﾞﾗﾝｽ※;ﾚﾝｽﾞﾌｨﾙﾀｰ※;ｸﾛｽﾌﾟﾛｾｽ※;"
    "ﾌﾞﾘｰﾁﾊﾞｲﾊﾟｽ※;ﾃｸﾆｶﾗｰ※;ﾌﾞﾙｰｽｶｲ※;ｻﾝｾｯﾄ※;Autumn※;Winter※;ｺｰﾅｰｸﾞﾗﾃﾞｰｼｮﾝ※;"
    "ﾊｲｷｰ※;ﾛｰｷｰ※;ﾗﾝﾀﾞﾑｶﾗｰ※;RGB諧調分割※;RGB諧調Difference※;RGB最大最小※;RGB極彩色※;"
    "ﾋﾞﾈｯﾄ(色指定)※;ﾋﾞﾈｯﾄ(色調整)※;ﾋﾞﾈｯﾄ(虹色)※;RgbSort※;ｶﾗｰﾊﾞｰ※;ｸﾞﾗﾃﾞｰｼｮﾝ●;"
    "Retinex(Rahman);HSVﾊﾟｰﾘﾝﾉｲｽﾞ;ﾊｰﾄﾞﾐｯｸｽ;蛍光色;減色;Black&White;QuickSketch;"
    "QuickHDR;ﾛｰｶﾙｺﾝﾄﾗｽﾄ;版ずれ;複数の虹●;ﾒﾀﾎﾞｰﾙ●;光漏れ●;ﾄｲｶﾒﾗ;ｳﾞｨﾝﾃｰｼﾞ;ﾚﾄﾛ;ﾅｲﾄﾒｱ;"
    "退廃色;ｱﾅﾛｸﾞ;BadVideo;OldMovie;Ghost;ﾎﾛｸﾞﾗﾑ;ﾅｲﾄﾋﾞｼﾞｮﾝ;ｻｰﾓｸﾞﾗﾌｨｰ;ﾌﾞﾗｯｸﾗｲﾄ;"
    "ﾌﾟﾚﾃﾞﾀｰ;ﾌﾞﾛｯｸﾋﾞｼﾞｮﾝ;ﾊｰﾌﾄｰﾝﾗｲﾄ;虹色ｽｷｬﾝﾗｲﾝ;ﾊﾞｲﾅﾘﾎﾟｽﾀﾗｲｽﾞ;ﾏﾙﾁﾄｰﾝﾎﾟｽﾀﾗｲｽﾞ;"
    "ﾚﾄﾛﾊｰﾌﾄｰﾝ;ｶﾗｰｼﾙｴｯﾄ;ｶﾗｰｽﾀﾝﾌﾟ;古写真;錆;ﾁｮｺﾚｰﾄ;虹色ﾄﾚｰｽ;Iridescent;等高線;"
    "等高線ﾄﾚｰｽ;ｶﾗｰｸﾞﾘｯﾄﾞ;Curves(ﾏｰｷｭﾘｰ);Curves(ﾒﾀﾙ);Curves(ｸﾞﾗｽ);"
    "Curves(ｸﾘｽﾀﾙ);Curves(ﾜｯｸｽ);Curves(ｽﾄｰﾝｴﾝﾎﾞｽ);Curves(硝子);Curves(雲模様);"
    "ｸﾛﾐｳﾑ;ﾊｲﾊﾟｽｸﾛﾑ;ﾚｲﾝﾎﾞｰﾈｵﾝｶﾞﾗｽ;ﾚｲﾝﾎﾞｰｸﾘｽﾀﾙ;ﾏｰｷｭﾘｰｸﾘｽﾀﾙ;ｽﾄｰﾝﾒﾀﾙ;ﾊｲﾊﾟｽｶﾗｰ;"
    "ﾊﾞｲﾅﾘｶﾗｰ;CMYｶﾗｰ;ﾎﾟｽﾀｰｶﾗｰ;ｼｬｲﾆｰｶﾗｰ;ｳｫｰﾀｰｶﾗｰ(明);ｳｫｰﾀｰｶﾗｰ(暗);ｵｲﾙｶﾗｰ;"
    "ﾊﾟｽﾃﾙｶﾗｰ;ｵｲﾙﾊﾟｽﾃﾙｶﾗｰ;ﾊﾟﾝﾊﾟｽﾃﾙｶﾗｰ;ｽｹｯﾁﾊﾟｽﾃﾙｶﾗｰ;ｱｳﾄﾗｲﾝｶﾗｰ;"
    "ｻｲｹﾃﾞﾘｯｸﾎﾟｽﾀｰｶﾗｰ;ｸﾞﾗﾃﾞｨｴﾝﾄﾎﾟｽﾀｰｶﾗｰ;蛍光ﾎﾟｽﾀｰｶﾗｰ;極彩色ﾎﾟｽﾀｰｶﾗｰ;"
    "RGBｸﾞﾗﾝｼﾞｶﾗｰ;ﾎﾟｽﾀﾗｲｽﾞ(RGB);ﾎﾟｽﾀﾗｲｽﾞ(Luminance);ﾎﾟｽﾀﾗｲｽﾞ(Difference)";

// FindRange tries these in this order and stops at the first range whose rows hold the index, so
// an index covered by both would go to the tones range.
constexpr const CatalogueRange* kRanges[] = {&kColourAdjustmentTones, &kColourAdjustmentLooks};

}  // namespace

// 138 is the number of filters in the list. constinit makes the frame constant-initialised, so it
// is ready before any dynamic initialiser could read it.
constinit const CatalogueCategory kColourAdjustmentCatalogue{kColourAdjustmentTitle, kColourAdjustmentList, 138,
                                                             kRanges};

// The function passes itself as self, the value RunCatalogue hands to FilterRunDialog in describe
// mode.
int32_t ColourAdjustmentCategory() { return RunCatalogue(kColourAdjustmentCatalogue, ColourAdjustmentCategory); }
