/*
 * Defines the artistic category: one semicolon-separated list of 150 filter names, the five ranges
 * that run those filters, and the catalogue that ties the list, the count and the ranges to the
 * category title. ArtisticCategory hands that catalogue to RunCatalogue. The count 150 has to
 * agree with the number of names and with the last range ending at 149.
 */
#include "filters/catalogue/artistic_catalogue.h"
#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

namespace {

// Names are split by ';' with none after the last one. Each source line holds ten names, numbered
// as its trailing comment shows, so the name at position n belongs to filter n.
constexpr char kArtisticList[] =
    "ﾗﾝﾀﾞﾑﾃﾞｨｻﾞ★;ﾄｰﾝﾃﾞｨｻﾞ★;ｸﾞﾗﾌｨｯｸﾍﾟﾝ;ﾗﾌ画;鉛筆画;墨絵★;ｽﾀﾝﾌﾟ★;ｽｸﾗｯﾁｱｰﾄ★;ﾁｮｰｸ画;ﾁｬｺｰﾙ画;"  // 0..9
    "壁画★;石版画★;木版画★;彫刻刀★;ﾒｿﾞﾃｨﾝﾄ;刺繍画;絵葉書;ｽﾌﾟﾚｰｱｰﾄ;ｲﾗｽﾄ;ｺﾐｯｸ★;"  // 10..19
    "ﾎﾟｽﾀｰ;ﾎﾟｰﾄﾚｰﾃｨｽﾄ★;ｼﾙｸｽｸﾘｰﾝ;水性ﾍﾟﾝ★;色鉛筆;ﾏｰｶｰ;ｸﾚﾖﾝ;ﾊﾟｽﾃﾙ;ｵｲﾙﾊﾟｽﾃﾙ;ﾁｮｰｸ&ﾁｬｺｰﾙ;"  // 20..29
    "ｽﾗｯｼｭ;ｵｰﾙﾄﾞﾄﾞﾛｰｲﾝｸﾞ;淡色水彩;水彩画 1;水彩画 2;水彩画 3;油彩画 1;油彩画 2;油彩画 3;ｸﾞﾗﾝｼﾞｱｰﾄ;"  // 30..39
    "ｺﾞｼｯｸ;ﾃﾝﾍﾟﾗ;ｷｭﾋﾞｽﾞﾑ;ｵﾙﾌｨｽﾞﾑ;ﾌﾞﾛｯｸｲｽﾞﾑ;ﾌﾟﾜﾝﾃｨﾘｽﾞﾑ;ｲﾝﾌﾟﾚｯｼｮﾆｽﾞﾑ;ｸﾛﾜｿﾞﾆｽﾞﾑ;ﾌｫｰﾋﾞｽﾞﾑ;ｴｸｽﾌﾟﾚｯｼｮﾆｽﾞﾑ;"  // 40..49
    "減色(ｸﾗｼｯｸ);減色(ﾗﾝﾀﾞﾑﾃﾞｨﾚｸｼｮﾝ);減色(ｽﾎﾟﾝｼﾞ);減色(拡散);減色(かすれ);減色(ｸﾞﾗﾝｼﾞ);減色(ｱｳﾄﾗｲﾝ);減色(ﾌｪﾙﾄﾍﾟﾝ);減色(GoghFlow);減色(網目);"  // 50..59
    "減色(点描);減色(線描);減色(矩形);減色(矩形線);減色(XSharpenEx)★;減色(FlatFace)★;減色(蚯蚓線);減色(ｼｰﾄﾞﾌｨﾙ);減色(ｲﾗｽﾄ);減色(油彩);"  // 60..69
    "減色(水彩);ﾌﾞﾗｼ(ｱｰﾄﾌﾞﾗｼ)●;ﾌﾞﾗｼ(ｴｱﾌﾞﾗｼ)★;ﾌﾞﾗｼ(ﾌﾟﾗｽﾃｨｯｸ)★;ﾌﾞﾗｼ(ﾘｷｯﾄﾞﾒﾀﾙ);ﾌﾞﾗｼ(ｽﾌﾟﾗｯﾀｰ);ｲﾗｽﾄ(Canny)★;ｲﾗｽﾄ(ﾊｲﾊﾟｽ)★;ｲﾗｽﾄ(ｼﾞｪﾙ)★;ｲﾗｽﾄ(ﾊｰﾌﾄｰﾝ)★;"  // 70..79
    "ｲﾗｽﾄ(ｸﾛｽﾊｯﾁ)★;ｲﾗｽﾄ(ｶｯﾄｱｳﾄ)★;ｲﾗｽﾄ(ﾌｧｲﾝｱｰﾄ)★;ｲﾗｽﾄ(ﾄﾞﾗｲ);ｽｹｯﾁ(ﾊｲﾊﾟｽ);ｽｹｯﾁ(ｱｰｷﾃｸﾁｬｰ);ｽｹｯﾁ(ｿﾌﾄﾍﾟﾝｼﾙ);ｽｹｯﾁ(ｸﾛｽﾍﾟﾝｼﾙ);ｽｹｯﾁ(ﾎﾟｰﾄﾚｰﾄ);ｽｹｯﾁ(勾配);"  // 80..89
    "ｽｹｯﾁ(水彩);ｽｹｯﾁ(PolyLine);ｽｹｯﾁ(PolyBezier);Shape(ﾄﾞｯﾄ);Shape(ﾗｲﾝ);Shape(ﾄﾞﾗｲ);Shape(矩形);Shape(円形);Shape(線形);Shape(蚯蚓線);"  // 90..99
    "FDoG(ｲﾗｽﾄ)★;FDoG(Cartoon)★;FDoG(水彩);FDoG(油彩);FDoG(ｱｸﾘﾙ);FDoG(GoghFlow);FDoG(Scribble);HDR(ｸﾗｼｯｸ)★;HDR(Duoﾄｰﾝ)★;HDR(ｸﾞﾗﾝｼﾞ)★;"  // 100..109
    "HDR(ｿﾌﾄｸﾞﾗﾝｼﾞ)★;HDR(CG)★;HDR(背景CG)★;HDR(ｴｱｰﾌﾞﾗｼ)★;HDR(ｲﾗｽﾄ)★;HDR(ﾎﾟｽﾀﾗｲｽﾞ);HDR(滲みﾌﾞﾗｼ);HDR(ﾗﾌ画);HDR(鉛筆画);HDR(ﾁｭｰﾌﾞ)★;"  // 110..119
    "HDR(ｸﾚｲ)★;HDR(ﾄﾞﾗｲﾌﾞﾗｼ);HDR(ｳｪｯﾄﾌﾞﾗｼ);HDR(ﾌﾗｯﾄﾌﾞﾗｼ);HDR(ｽｹｯﾁ);HDR(ﾍﾟﾝｼﾙ);HDR(ｽｸﾗｯﾁ);HDR(ｽﾌﾟﾚｰ);HDR(ﾊﾟｳﾀﾞｰ);HDR(ｽﾑｰｽﾅｲﾌ);"  // 120..129
    "HDR(淡彩);HDR(水彩);HDR(不透明水彩);HDR(透明水彩);HDR(ｽｹｯﾁ水彩);HDR(点描水彩);HDR(滲み水彩);HDR(WetOn);HDR(ｶﾞｯｼｭ);HDR(油彩);"  // 130..139
    "HDR(ｴﾝﾎﾞｽ);HDR(ｲﾝﾊﾟｽﾄ);HDR(ﾊﾟﾚｯﾄﾅｲﾌ);HDR(ﾊﾟｽﾃﾙ);HDR(ｵｲﾙﾊﾟｽﾃﾙ);HDR(ｸﾚﾖﾝ);HDR(ﾏｰｶｰ);HDR(ﾗﾝﾀﾞﾑﾃﾞｨﾚｸｼｮﾝ);HDR(ｳﾞｨﾝﾃｰｼﾞ);HDR(ﾘｱﾘｽﾞﾑ)";  // 140..149

// Ranges are listed in ascending index order, from 0..23 up to 107..149, as declared in
// artistic_catalogue.h.
constexpr const CatalogueRange* kRanges[] = {&kArtisticPensAndPrints, &kArtisticMediaPaintings, &kArtisticReducedPaintings,
                                              &kArtisticBrushPaintings, &kArtisticHdrPaintings};

}  // namespace

// 150 is the number of names in kArtisticList and one past the last index of
// kArtisticHdrPaintings.
constinit const CatalogueCategory kArtisticCatalogue{kArtisticTitle, kArtisticList, 150, kRanges};

// RunCatalogue receives the catalogue together with this function's own address.
int32_t ArtisticCategory() { return RunCatalogue(kArtisticCatalogue, ArtisticCategory); }
