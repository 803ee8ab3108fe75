/*
 * Holds the tool-option bar as constant tables. kControls describes each control once, and each
 * tool's array lists control ids and gaps from left to right. OptionLayout maps a tool id to its
 * array, and FindOptionControl finds a slot's description by a linear search. No control has id 0,
 * so FindOptionControl returns nullptr for a kOptionGap slot. OptionWidestValue gives the text
 * used to size the number fields.
 */
#include "app/option_bar_layout.h"

#include "resources/command_ids.h"

namespace {

// Each id appears once, and lookups do not depend on the order. A control added here is found by
// FindOptionControl and listed by OptionControls, but it appears in a tool's bar only when a
// layout names its id.
const OptionControl kControls[] = {
    {kIdOptionRectX, OptionKind::kEdit, 38, "", "矩形の水平軸開始位置", "水平軸始点"},
    {kIdOptionRectY, OptionKind::kEdit, 38, "", "矩形の垂直軸開始位置", "垂直軸始点"},
    {kIdOptionRectWidth, OptionKind::kEdit, 38, "", "矩形の幅", "幅"},
    {kIdOptionRectHeight, OptionKind::kEdit, 38, "", "矩形の高さ", "高さ"},
    {kIdOptionGrid, OptionKind::kDropList, 40, "1;8;16;32;", "矩形座標の位置、大きさを指定値の倍数に補正", "配置間隔"},
    {kIdOptionFontName, OptionKind::kDropList, 120, "", "出力する文字列のﾌｫﾝﾄの名称", "フォント名"},
    {kIdOptionFontStyle, OptionKind::kDropList, 60, "通常;太字;斜体;太字斜体;", "出力する文字列のﾌｫﾝﾄのｽﾀｲﾙ",
     "フォントスタイル"},
    {kIdOptionFontSize, OptionKind::kDropCombo, 44, "6;8;9;10;11;12;14;18;24;30;36;48;60;72;96;128;160;200;",
     "出力する文字列のﾌｫﾝﾄの大きさ", "フォントサイズ"},
    {kIdOptionVertical, OptionKind::kCheckBox, 46, "縦書", "文字列を縦書きで出力", "縦書き"},
    {kIdOptionText, OptionKind::kMultiLineEdit, 200, "", "画像に出力する文字列", "文字列"},
    {kIdOptionTolerance, OptionKind::kEdit, 38, "", "選択範囲に加える近似色の範囲（0～255）", "許容値"},
    {kIdOptionWholeImage, OptionKind::kCheckBox, 46, "全体", "隣接していないﾋﾟｸｾﾙも参照範囲に指定", "画像全体を参照"},
    {kIdOptionAdd, OptionKind::kButton, 38, "追加", "白黒模様の選択範囲に指定されている選択範囲を追加", "選択範囲を追加"},
    {kIdOptionSubtract, OptionKind::kButton, 38, "除外", "白黒模様の選択範囲から指定されている選択範囲を除外",
     "選択範囲を除外"},
    {kIdOptionClear, OptionKind::kButton, 38, "ｸﾘｱ", "白黒模様の選択範囲をすべて消去", "選択範囲を消去"},
    {kIdOptionShape, OptionKind::kDropList, 60, "四角;角丸;楕円;菱形;星形;", "選択矩形のﾏｽｸ形状指定", "形状"},
    {kIdOptionUndo, OptionKind::kButton, 38, "Undo", "白黒模様の選択範囲を一つ前の状態に戻す", "選択範囲を元に戻す"},
    {kIdOptionCommitText, OptionKind::kButton, 38, "決定", "文字列を画像に出力", "文字列を画像に出力"},
    {kIdOptionResetSeeds, OptionKind::kButton, 38, "ﾘｾｯﾄ", "選択範囲を全て消去", "ﾘｾｯﾄ"},
    {kIdOptionCutOut, OptionKind::kButton, 76, "切り抜き", "選択領域を元に画像の切り抜き", "切り抜き"},
};

// A short alias, so the layouts read as runs of controls between separators.
constexpr int32_t G = kOptionGap;
// Rectangle tool: the mask-editing buttons, the mask shape, the selection's position and size
// fields, and the grid list.
const int32_t kRectangleLayout[] = {G, kIdOptionAdd, kIdOptionSubtract, G, kIdOptionClear, G, kIdOptionUndo,
                                    G, kIdOptionShape, G, kIdOptionRectX, kIdOptionRectY, G, kIdOptionRectWidth,
                                    kIdOptionRectHeight, G, kIdOptionGrid};
// Shared by the polygon and lasso tools, which have only the mask-editing buttons.
const int32_t kOutlineLayout[] = {G, kIdOptionAdd, kIdOptionSubtract, G, kIdOptionClear, G, kIdOptionUndo};
const int32_t kSimilarColourLayout[] = {G, kIdOptionAdd, kIdOptionSubtract, G, kIdOptionClear, G,
                                        kIdOptionUndo, G, kIdOptionTolerance, G, kIdOptionWholeImage};
const int32_t kGrowCutLayout[] = {G, kIdOptionResetSeeds, G, kIdOptionCutOut};
const int32_t kTextLayout[] = {G, kIdOptionFontName, kIdOptionFontStyle, kIdOptionFontSize, G, kIdOptionVertical,
                               G, kIdOptionText, G, kIdOptionCommitText};

}  // namespace

std::span<const OptionControl> OptionControls() { return kControls; }

// A linear scan over the twenty entries. The pointer it returns points into the static table, so
// it stays valid for the whole run.
const OptionControl* FindOptionControl(int32_t id) {
    for (const OptionControl& control : kControls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

// Each span views a static array and never dangles. Any tool not listed here gets an empty span.
std::span<const int32_t> OptionLayout(int32_t toolId) {
    switch (toolId) {
        case kIdToolRectangle: return kRectangleLayout;
        case kIdToolPolygon:
        case kIdToolLasso: return kOutlineLayout;
        case kIdToolSimilarColour: return kSimilarColourLayout;
        case kIdToolGrowCut: return kGrowCutLayout;
        case kIdToolText: return kTextLayout;
        default: return {};
    }
}

// This is a sizing string, not a limit on input. The position fields allow a minus sign, so they
// are one character wider than the size fields. Ids without a number field get "".
const char* OptionWidestValue(int32_t id) {
    switch (id) {
        case kIdOptionRectX:
        case kIdOptionRectY: return "-8192";
        case kIdOptionRectWidth:
        case kIdOptionRectHeight: return "8192";
        case kIdOptionTolerance: return "255";
        default: return "";
    }
}
