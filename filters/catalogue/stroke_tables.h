#pragma once
// The brush-stroke tables that the spatial and transparency catalogues
// share: each combo list of a stroke filter and the constant table that
// turns its index into bits of the PaintBrushStrokes style word (or, for
// the mosaic, into a tile-cell style). A table has one entry per list entry.

#include <array>
#include <cstdint>

#include "filters/recipe_lists.h"

// Entries of a ";"-separated combo list.
constexpr int32_t ComboEntryCount(const char* list) {
    int32_t count = 1;
    for (const char* c = list; *c != '\0'; ++c) count += *c == ';' ? 1 : 0;
    return count;
}

// Stroke directions: bits 21..26 of the style word.
inline constexpr char BrushDirectionList[] =
    "垂直方向;水平方向;逆斜め方向;斜め方向;斜めﾗﾝﾀﾞﾑ方向;斜め2方向(45度輝度);斜め2方向(45度ﾗﾝﾀﾞﾑ);"
    "斜め2方向(30度輝度);斜め2方向(30度ﾗﾝﾀﾞﾑ);16方向(分散);16方向(輝度);ﾗﾝﾀﾞﾑ方向;2方向(HV分散);"
    "2方向(HVﾗﾝﾀﾞﾑ);4方向(HV斜め分散);4方向(HV斜めﾗﾝﾀﾞﾑ);3方向(垂直);3方向(水平)";
inline constexpr std::array<int32_t, 18> BrushDirectionCodes = {
    0,         0x4C00000, 0x4E00000, 0x200000,  0x2200000, 0x600000,  0x2600000, 0x400000,  0x2400000,
    0x4000000, 0x800000,  0x2000000, 0x4400000, 0x6400000, 0x4600000, 0x6600000, 0xC00000,  0xE00000};
static_assert(ComboEntryCount(BrushDirectionList) == BrushDirectionCodes.size());

// Brush tips: the low byte of the style word. The ninth entry is " ）",
// blank included.
inline constexpr char BrushTipList[] =
    "≡(3Lines);≡(5Lines);щ;｜(Solid);｜(Pencil);￤(Crayon);┃(Finger);～; ）;＋;＃;※(拡散);※(丸筆);◎;д;●;■;◆;▲;△";
inline constexpr std::array<int32_t, 20> TipCodes = {0x53, 0x55, 0x4E, 0x0C, 0x4A, 0x5D, 0x2E, 0x34, 0x33, 0x0E,
                                                     0x56, 0x14, 0x17, 0x12, 0x11, 0x01, 0x02, 0x03, 0x04, 0x05};
static_assert(ComboEntryCount(BrushTipList) == TipCodes.size());

// Stroke colours: bits 8..10 of the style word.
inline constexpr char BrushColourList[] =
    "単一色;単一色と平均色の混合;単一色と平均色の最小値;単一色と平均色の最大値;色の平均値;ｺﾝﾄﾗｽﾄ最小値;色彩最大値";
inline constexpr std::array<int32_t, 7> ColourCodes = {0x100, 0x200, 0x300, 0x400, 0, 0x600, 0x700};
static_assert(ComboEntryCount(BrushColourList) == ColourCodes.size());

// Sticker tips of the pasted-pattern outline (T), by the entries of
// ButtonMaterialList.
inline constexpr std::array<int32_t, 10> StickerTipCodes = {0x68, 0x69, 0x6C, 0x6B, 0x81, 0x82, 0x7E, 0x67, 0x1D, 0x1C};
static_assert(ComboEntryCount(ButtonMaterialList) == StickerTipCodes.size());

// Tile-cell styles of the adaptive mosaic (Z).
inline constexpr char MosaicShapeList[] = "長方形と三角形;長方形;三角形;円形";
inline constexpr std::array<int32_t, 4> MosaicCellStyles = {35, 33, 34, 36};
static_assert(ComboEntryCount(MosaicShapeList) == MosaicCellStyles.size());
