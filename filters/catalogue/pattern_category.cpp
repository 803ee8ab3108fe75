/*
 * Names the pattern category's filters in a semicolon-separated list by index, with the count
 * checked at compile time. It gathers the eight ranges whose row tables and run functions cover
 * those indices. kPatternCatalogue bundles the title, list, count and ranges, and PatternCategory
 * hands it to RunCatalogue together with a pointer to itself.
 */
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/pattern_catalogue.h"
#include "filters/filter_categories.h"

namespace {

// The 150 filters of the category, by index.
constexpr char kPatternList[] =
    "背景;網点;ｶﾗｰﾊｰﾌﾄｰﾝ;ｶﾗｰﾃﾞｨｻﾞﾄﾞｯﾄ;ｶﾗｰﾃﾞｨｻﾞﾗｲﾝ;ｽｸﾘｰﾝ;走査線;集中線●;ｽﾋﾟｰﾄﾞ線●;ｳﾆﾌﾗｯｼｭ●;"
    "放射ｸﾞﾗﾃﾞｰｼｮﾝ●;ﾗｲﾝｸﾞﾗﾃﾞｰｼｮﾝ;ﾗｲﾝｽﾄﾛｰｸ;ﾌﾞﾗｼｽﾄﾛｰｸ;ｱﾌﾞｽﾄﾗｸﾄｽﾄﾛｰｸ;ﾘｷｯﾄﾞﾒﾀﾙ;HSVﾉｲｽﾞ;水玉ﾉｲｽﾞ;ｽﾄﾗｲﾌﾟﾉｲｽﾞ;Bezierﾉｲｽﾞ●;"
    "Stippleﾉｲｽﾞ;ｽﾃｨｯｸﾉｲｽﾞ;ｼｪｲﾌﾟﾉｲｽﾞ;ｼｪｲﾌﾟﾗｲﾝﾉｲｽﾞ;ｼｪｲﾌﾟﾍﾟｲﾝﾄﾉｲｽﾞ;等高線ﾉｲｽﾞ;ｽｸﾗｯﾁﾉｲｽﾞ;ｽﾌﾟﾚｰﾉｲｽﾞ;ﾘﾆｱﾉｲｽﾞ;ｽﾄｰﾝﾉｲｽﾞ;"
    "Smearﾉｲｽﾞ;Wrinkleﾉｲｽﾞ;粉末塗装ﾉｲｽﾞ;Perlinﾉｲｽﾞ 1;Perlinﾉｲｽﾞ 2;Cellularﾉｲｽﾞ;木目ﾉｲｽﾞ;ﾌﾞﾗｼﾉｲｽﾞ;雲ﾉｲｽﾞ;ｵｰﾗ●;"
    "ﾈﾌﾞﾗ●;ｽﾀｰﾌｨｰﾙﾄﾞ;ﾜｰﾙﾄﾞﾏｯﾌﾟ;ﾈｵﾝｳｪｰﾌﾞ;ｻｲｹﾃﾞﾘｯｸ;ｻｲｹﾃﾞﾘｯｸ 2;ｷﾞｬｽｹｯﾄ●;ﾌｨﾙﾑ;ｼﾞｸﾞｿﾞｰﾊﾟｽﾞﾙ;立体枠;"
    "模様の敷詰め;適応的敷詰め;ﾊﾟﾉｸﾞﾗﾌｨ;ﾎﾟﾗﾛｲﾄﾞﾌﾚｰﾑ●;ﾄﾞｯﾄ絵;液晶;電光掲示板;RGBｽﾄﾗｲﾌﾟ;ﾋﾟﾝｱｰﾄ;ｷﾞｻﾞｷﾞｻﾞ;"
    "砂利;煉瓦;ﾆｯﾄ;ｽﾊﾟﾝｺｰﾙ;LEGO;ﾓｻﾞｲｸ;ﾓｻﾞｲｸ(回転);ﾓｻﾞｲｸ(放射状)●;ﾓｻﾞｲｸ(立方体);ﾓｻﾞｲｸ(変形);"
    "ﾓｻﾞｲｸ(Adaptive);ﾓｻﾞｲｸ(Tree);ﾓｻﾞｲｸ(凸凹ﾀｲﾙ);ﾓｻﾞｲｸ(Symmetry);ﾓｻﾞｲｸ(虹色ｶﾞﾗｽ);ﾓｻﾞｲｸ(ｻｰｸﾙ);ﾓｻﾞｲｸ(ﾘﾝｸﾞ);ﾓｻﾞｲｸ(貼紙);ﾎﾞﾛﾉｲ分割;ﾎﾞﾛﾉｲﾈｯﾄ;"
    "ﾎﾞﾛﾉｲﾈｵﾝｶﾞﾗｽ;ﾌﾟﾗｽﾃｨｸﾎﾞｰﾙ;ﾒﾀﾘｯｸﾀｲﾙ;ｱﾌﾞｽﾄﾗｸﾄﾗｲﾝｱｰﾄ;等高線ﾗｲﾝｱｰﾄ;Polyﾗｲﾝｱｰﾄ;ｽﾄﾗｲﾌﾟﾗｲﾝｱｰﾄ;放射状ﾗｲﾝｱｰﾄ●;Vanderbrugﾗｲﾝｱｰﾄ;ｻｰｸﾙ3D;"
    "ｶｯﾀｰ3D;貼紙3D;矩形ﾌﾞﾛｯｸｴﾝﾎﾞｽ;菱形ﾌﾞﾛｯｸｴﾝﾎﾞｽ;Tileﾌｨﾙ;Glassﾌｨﾙ;Pyramidﾌｨﾙ;Sequinﾌｨﾙ;Bokehﾌｨﾙ;Shapeﾌｨﾙ;"
    "Radiationﾌｨﾙ●;HVﾀｲﾙ;HVﾊﾟｲﾌﾟ;ｸﾞﾗｽｽﾃｨｯｸ;等間隔ﾌﾞﾗｼ3D;石畳;ﾒﾀﾘｯｸﾌﾞﾛｯｸ;蝋ﾌﾞﾛｯｸ;ｸﾘｽﾀﾙﾌﾞﾛｯｸ;水銀;"
    "液滴;ｸﾞﾐ;ｲｸﾗ;Beans;Blobs;SlimyBlobs;電子回路;刺繍;毛糸;麻布;"
    "触手;毛皮;塗潰(線形);塗潰(多角形);塗潰(ｽﾃﾝﾄﾞｸﾞﾗｽ);塗潰(管);塗潰(Perlinﾉｲｽﾞ);塗潰(ｽﾄｰﾝﾉｲｽﾞ);塗潰(岩石);塗潰(石垣);"
    "塗潰(AdaptiveTile);塗潰(Cells);塗潰(ﾎﾟﾘｺﾞﾝ);塗潰(ｽﾊﾟｲﾀﾞｰﾈｯﾄ);塗潰(塗り絵);FDoG(WavyLine);FDoG(ﾌｧｲﾊﾞｰ);FDoG(ﾇｰﾄﾞﾙ);額縁●;ｼﾝﾌﾟﾙﾌﾚｰﾑ;"
    "ﾊｰﾌﾄｰﾝﾌﾚｰﾑ;ﾌﾞﾗｼﾌﾚｰﾑ;ﾜｲﾔｰﾌﾚｰﾑ;地震計;ｸﾞﾘｯﾄﾞﾜｰﾌﾟ;ｵﾌﾟﾃｨｶﾙﾌﾞﾛｯｸ;ｵﾌﾟﾃｨｶﾙﾗｲﾝ;ｻｰｷｯﾄ;ｸﾛｽﾊｯﾁ;ｱｽｷｰｱｰﾄ";
constexpr int32_t kPatternCount = 150;
// Adding or removing a name without changing kPatternCount fails this check at compile time.
static_assert(ComboEntryCount(kPatternList) == kPatternCount);

// Each range carries its own first index; the backgrounds, cells and blocks ranges start at 0, 78
// and 101.
constexpr const CatalogueRange* kRanges[] = {
    &kPatternBackgroundsRange, &kPatternNoisesRange, &kPatternScenesRange, &kPatternTilingsRange,
    &kPatternCellsRange,       &kPatternBlocksRange, &kPatternFillsRange,  &kPatternLinePatternsRange,
};

}  // namespace

constinit const CatalogueCategory kPatternCatalogue{kPatternTitle, kPatternList, kPatternCount, kRanges};

int32_t PatternCategory() { return RunCatalogue(kPatternCatalogue, PatternCategory); }
