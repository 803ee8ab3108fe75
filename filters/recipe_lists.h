#pragma once
// The combo-box lists that several filter categories share, each one
// ";"-separated UTF-8 text. A category passes the constant itself (the
// dialog tells lists apart by address), and reads back the index chosen.

#include "imagelib/blend_modes.h"

// Blend modes: index 0 is no blend; index i is compose operation i + 1
// (FilterBlendWithOriginal).
inline constexpr const auto& BlendModeList = kBlendModeListFilters;

// Colour ranges: index 0 is none; index i (1..16) is compose operation
// 54 + i (FilterApplyColourRange).
inline constexpr char ColourRangeList[] =
    "抽出色未指定;赤色系のみ適用;緑色系のみ適用;青色系のみ適用;黄色系のみ適用;紫色系のみ適用;水色系のみ適用;"
    "RGB値の低い色に適用;RGB値の高い色に適用;ｺﾝﾄﾗｽﾄの弱い色に適用;ｺﾝﾄﾗｽﾄの強い色に適用;彩度の弱い色に適用;"
    "彩度の強い色に適用;明度の低い色に適用;明度の高い色に適用;輝度の低い色に適用;輝度の高い色に適用";

// Built-in palettes of the colour reduction; index 0 is none.
inline constexpr char PaletteList[] =
    "ﾊﾟﾚｯﾄなし;ｸﾞﾛ-ｼｬﾄﾞｳ;ﾌﾗｯﾄｶﾗｰ;ﾎﾟｽﾀｰｶﾗｰ;ﾗｲﾄｶﾗｰ;ｶﾗﾌﾙ;水彩;油彩;ｺﾞｼｯｸ;ﾃﾝﾍﾟﾗ;ﾊﾟｽﾃﾙ;ｵｲﾙﾊﾟｽﾃﾙ;ｸﾚﾖﾝ;補色;原色;"
    "中間色;ﾓﾀﾞﾝ;ﾃｸﾆｶﾗｰ;LOMO;ｳﾞｨﾝﾃｰｼﾞ;ｸﾛｽﾌﾟﾛｾｽ;ﾎｰﾌﾟﾎﾟｽﾀｰ;虹色減算;虹色除算";

inline constexpr char WaveShapeList[] = "ｻｲﾝ波;三角波;矩形波";
inline constexpr char DirectionList[] = "上方向;下方向;左方向;右方向";
inline constexpr char MaterialTextureList[] = "大理石;壁;金属;黄金;紙やすり;煉瓦;床板;木目;羊皮紙;ﾌｪﾝｽ;ｺﾞｻﾞ;ﾁｪｯｶｰ";
inline constexpr char ShapeList[] = "円形;四角形;菱形;六角形;八角形;ﾊｰﾄ;ﾀﾞｲｱ";
inline constexpr char WorleyCombineList[] = "F1;F2;F2 - F1;F1 + F2;F1 - F2;F1 * F2;F1 / F2";
inline constexpr char WorleyMetricList[] = "euclideanSquared;manhattan;chebychev;quadratic;horizontalLine;verticalLine";
inline constexpr char ChannelList[] = "RGB;Red;Green;Blue;輝度";
inline constexpr char AxisList[] = "両方向;水平方向;垂直方向";
inline constexpr char DistanceList[] = "hypot(x,y);max(|x|,|y|);|x|+|y|";
inline constexpr char WaveStyleList[] = "ﾃﾞﾌｫﾙﾄ;ｻｲﾝ波;三角波;反射;円形;四角形;ｸﾛｽ;ｻｲﾝ波(放射状);円錐;渦";
inline constexpr char NeighbourShapeList[] = "ｸﾛｽ;4方向;8方向;水平;垂直;円;菱形;六角形;ﾘﾝｸﾞ";
inline constexpr char ButtonMaterialList[] = "ﾃｰﾌﾟ;ｸﾞﾐ;ﾀｲﾙ;貼紙;ｺｰﾝ;ﾊﾟｰﾙ;ｱｸｱ;ﾎﾞﾀﾝ;ﾊﾟｲﾌﾟ;ﾁｭｰﾌﾞ";
inline constexpr char SolidShapeList[] = "立方体;六角形;菱形;平行四辺形;二等辺三角形;直角三角形;十字形;矢羽形";
// The shapes of the geometric stages' shape argument (ShapeDistance order).
inline constexpr char ShapeDistanceList[] = "円形;矩形;菱形;ｻｲﾝ波(放射状)";
// The lens kinds of the tile warps and lens stamps.
inline constexpr char LensWarpList[] = "つまむ;ねじれ;水晶";
inline constexpr char ShapeSymbolList[] = "○;□;◇;＋;―;│;×;＼;／;○□◇";
inline constexpr char DotShapeList[] = "●;■;◆";
// Dither methods of QuantizeDither: index 0 is the fixed threshold.
inline constexpr char DitherMethodList[] =
    "固定しきい値;Bayer;Harftone;Screw;横ﾗｲﾝ型;縦ﾗｲﾝ型;斜めﾗｲﾝ型;Floyd-Steinberg;Jarvis-Judice-Ninke;Shiau-Fan";
// Base figures of the magic-circle effects: the index is the figure type.
inline constexpr char MagicCircleBaseList[] = "魔法陣;盾(円形);盾(四角形);盾(菱形);反射(円形);反射(四角形);反射(菱形);反射(六角形)";
inline constexpr char ScatterLayoutList[] = "ﾗﾝﾀﾞﾑ;放射●;楕円●;水平;垂直";
