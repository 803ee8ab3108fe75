/*
 * Keeps the program's fixed list of commands as one constant array and answers questions about it.
 * The span accessor hands the whole array, in declaration order, to the code that builds menus,
 * accelerators and bars, and the lookup finds one entry by id. Each entry carries an enable tag
 * and a check tag. Two private switches turn a tag into a yes/no answer by querying a CommandFacts
 * object, so every answer depends only on what that object reports. The two public evaluators
 * combine both answers, and only EvaluateCommand also insists on a handler; none of these
 * functions keeps state of its own, so they can be called in any order.
 */
#include "app/command_table.h"

#include "app/zoom_steps.h"
#include "resources/virtual_keys.h"

namespace {

// Texts, prompts and tips are the program's own, spelt as it shows them.
const CommandEntry kCommands[] = {
    {33311, CommandMenu::kFile, nullptr, "新規作成(&N)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "新規画像の作成", "新規作成",
     EnableRule::kAlways, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnNewImage(); }},  // OnNewImage
    {57601, CommandMenu::kFile, nullptr, "開く(&O)....", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "既存のﾌｧｲﾙを開く", "開く",
     EnableRule::kAlways, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnFileOpen(); }},  // OnFileOpen
    {33275, CommandMenu::kFile, nullptr, "保存・BITMAP(&B)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ﾋﾞｯﾄﾏｯﾌﾟ形式でﾌｧｲﾙに保存", "BITMAP保存",
     EnableRule::kImageOpen, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnSaveBitmap(); }},  // OnSaveBitmap
    {33276, CommandMenu::kFile, nullptr, "保存・JPEG(&J)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "JPEG形式でﾌｧｲﾙに保存", "JPEG保存",
     EnableRule::kImageOpen, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnSaveJpeg(); }},  // OnSaveJpeg
    {33407, CommandMenu::kFile, nullptr, "保存・PNG(&P)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "PNG形式でﾌｧｲﾙに保存", "PNG保存",
     EnableRule::kImageOpen, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnSavePng(); }},  // OnSavePng
    {33293, CommandMenu::kFile, nullptr, "ｷｬｯｼｭﾌｫﾙﾀﾞの作成(&C)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｻﾑﾈｲﾙ画像高速読み出し用のｷｬｯｼｭﾌｫﾙﾀﾞの作成", "ｷｬｯｼｭﾌｫﾙﾀﾞの作成",
     EnableRule::kCacheFolderMissing, CheckRule::kNone, nullptr},  // OnCreateCacheFolder
    {33292, CommandMenu::kFile, nullptr, "ｷｬｯｼｭﾌｫﾙﾀﾞの掃除(&D)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｷｬｯｼｭﾌｫﾙﾀﾞ内のｻﾑﾈｲﾙ画像をすべて削除", "ｷｬｯｼｭﾌｫﾙﾀﾞの掃除",
     EnableRule::kCacheFolderExists, CheckRule::kNone, nullptr},  // OnCleanCacheFolder
    {57665, CommandMenu::kFile, nullptr, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示", "終了",
     EnableRule::kAlways, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnAppExit(); }},  // class library: exit
    {57643, CommandMenu::kEdit, nullptr, "元に戻す(&U)\tCtrl+Z", {{kKeyCtrl, 'Z'}, {0, 0}}, CommandBar::kMain,
     "画像を元に戻す", "元に戻す",
     EnableRule::kCanUndo, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnEditUndo(); }},  // OnEditUndo
    {57634, CommandMenu::kEdit, nullptr, "ｺﾋﾟｰ(&C)\tCtrl+C", {{kKeyCtrl, 'C'}, {0, 0}}, CommandBar::kNone,
     "矩形範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存", "ｺﾋﾟ-",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnEditCopy
    {57637, CommandMenu::kEdit, nullptr, "貼り付け(&P)\tCtrl+V", {{kKeyCtrl, 'V'}, {0, 0}}, CommandBar::kNone,
     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け", "貼り付け",
     EnableRule::kClipboardHasDib, CheckRule::kNone, nullptr},  // OnEditPaste
    {33413, CommandMenu::kEdit, "連結(&E)", "連結・→ (&R)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を右側に連結", "右側に連結",
     EnableRule::kImageAndClipboardDib, CheckRule::kNone, nullptr},  // OnJoinRight
    {33412, CommandMenu::kEdit, "連結(&E)", "連結・← (&L)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を左側に連結", "左側に連結",
     EnableRule::kImageAndClipboardDib, CheckRule::kNone, nullptr},  // OnJoinLeft
    {33414, CommandMenu::kEdit, "連結(&E)", "連結・↑ (&U)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を上側に連結", "上側に連結",
     EnableRule::kImageAndClipboardDib, CheckRule::kNone, nullptr},  // OnJoinUp
    {33415, CommandMenu::kEdit, "連結(&E)", "連結・↓ (&D)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を下側に連結", "下側に連結",
     EnableRule::kImageAndClipboardDib, CheckRule::kNone, nullptr},  // OnJoinDown
    {32789, CommandMenu::kEdit, nullptr, "ﾄﾘﾐﾝｸﾞ(&T)\tCtrl+T", {{kKeyCtrl, 'T'}, {0, 0}}, CommandBar::kNone,
     "矩形領域以外のﾋﾟｸｾﾙを除去", "ﾄﾘﾐﾝｸﾞ",
     EnableRule::kImageAndSelection, CheckRule::kNone, nullptr},  // OnCrop
    {33306, CommandMenu::kEdit, nullptr, "余白除去(&M)\tCtrl+M", {{kKeyCtrl, 'M'}, {0, 0}}, CommandBar::kNone,
     "画像隅の透過色を除去（透過画像以外の場合は近似色を除去）", "余白除去",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnRemoveMargins
    {33330, CommandMenu::kEdit, nullptr, "余白追加(&X)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像に指定ｶﾗｰのﾋﾟｸｾﾙ又は透過色の付加", "余白追加",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnAddMargins
    {33401, CommandMenu::kEdit, "透過処理(&Z)", "消去(&D)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像全体の透過値を消去", "消去",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnEraseToTransparent
    {33402, CommandMenu::kEdit, "透過処理(&Z)", "透過域を指定色に(&W)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "透過域を指定色に変換", "透過域を指定色に",
     EnableRule::kImage32Bits, CheckRule::kNone, nullptr},  // OnTransparentToColour
    {33403, CommandMenu::kEdit, "透過処理(&Z)", "透過値反転(&F)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "透過値を反転", "透過値反転",
     EnableRule::kImage32Bits, CheckRule::kNone, nullptr},  // OnInvertAlpha
    {33090, CommandMenu::kEdit, "反転(&I)", "左右反転(&M)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像を左右に反転", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFlipHorizontal
    {33091, CommandMenu::kEdit, "反転(&I)", "上下反転(&F)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像を上下に反転", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFlipVertical
    {33360, CommandMenu::kEdit, "回転(&A)", "角度指定(&W)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像を指定された角度に回転", "角度指定",
     EnableRule::kImageOpen, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnRotateByAngle(); }},  // OnRotateByAngle
    {33092, CommandMenu::kEdit, "回転(&A)", "左回転(&L)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像を左方向に 90度回転", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnRotateLeft
    {33093, CommandMenu::kEdit, "回転(&A)", "右回転(&R)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像を右方向に 90度回転", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnRotateRight
    {33094, CommandMenu::kEdit, "回転(&A)", "180度回転(&T)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像を 180度回転", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnRotate180
    {33140, CommandMenu::kEdit, "色数変更(&O)", "256色・最適化(&O)....", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "256色(最適化)画像に変換", "減色",
     EnableRule::kImageAbove8Bits, CheckRule::kNone, nullptr},  // OnReduceColours
    {33361, CommandMenu::kEdit, "色数変更(&O)", "216色・Web(&N)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "216色(Web)画像に変換", "減色",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnReduceToWebPalette
    {33362, CommandMenu::kEdit, "色数変更(&O)", "256色・Windows(&W)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "256色(Windows)画像に変換", "減色",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnReduceToWindowsPalette
    {33363, CommandMenu::kEdit, "色数変更(&O)", "256色・Mac(&M)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "256色(Mac)画像に変換", "減色",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnReduceToMacPalette
    {33095, CommandMenu::kEdit, "色数変更(&O)", "白黒 1Bit(&B)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｲﾝﾃﾞｯｸｽｶﾗｰ(2色)に変換", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnConvert1Bit
    {33096, CommandMenu::kEdit, "色数変更(&O)", "ｶﾗｰ 4Bit(&E)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｲﾝﾃﾞｯｸｽｶﾗｰ(8色)に変換", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnConvert4Bit
    {33097, CommandMenu::kEdit, "色数変更(&O)", "ｶﾗｰ 8Bit(&Y)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｲﾝﾃﾞｯｸｽｶﾗｰ(256色)に変換", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnConvert8Bit
    {33098, CommandMenu::kEdit, "色数変更(&O)", "ｶﾗｰ 16Bit(&H)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "HighColor 32768色に変換", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnConvert16Bit
    {33099, CommandMenu::kEdit, "色数変更(&O)", "ｶﾗｰ 24Bit(&F)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "TrueColor 1677万色に変換", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnConvert24Bit
    {33165, CommandMenu::kEdit, "色数変更(&O)", "ｶﾗｰ 32Bit(&T)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "TrueColor 1677万色 （透過色） に変換", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnConvert32Bit
    {33173, CommandMenu::kEdit, "色数変更(&O)", "色数最適化(&C)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "使用色数が 256色以下のﾌﾙｶﾗｰ画像をｲﾝﾃﾞｯｸｽｶﾗｰ画像に変換", "色数最適化",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnOptimiseColourCount
    {33100, CommandMenu::kEdit, "ｻｲｽﾞ変更(&R)", "ｻｲｽﾞ指定(&R)....", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "画像解像度の変更", "ﾘｻｲｽﾞ",
     EnableRule::kImageOpen, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnResize(); }},  // OnResize
    {33408, CommandMenu::kEdit, "ｻｲｽﾞ変更(&R)", "Scale2x(&2)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像解像度2倍(ドット絵専用)", "画像解像度2倍",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnScale2x
    {33409, CommandMenu::kEdit, "ｻｲｽﾞ変更(&R)", "Scale3x(&3)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像解像度3倍(ドット絵専用)", "画像解像度3倍",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnScale3x
    {33410, CommandMenu::kEdit, "ｻｲｽﾞ変更(&R)", "Hq2x(&H)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像解像度2倍(ドット絵専用) ※32bit非対応", "画像解像度2倍",
     EnableRule::kImageBelow32Bits, CheckRule::kNone, nullptr},  // OnHq2x
    {33379, CommandMenu::kSelection, nullptr, "選択範囲の反転(&I)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲のﾊﾟｰｾﾝﾃｰｼﾞの反転", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnInvertSelection
    {33380, CommandMenu::kSelection, nullptr, "境界をぼかす(&F)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲の境界部分をぼかす", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnFeatherSelection
    {33381, CommandMenu::kSelection, nullptr, "境界線を滑らかに(&S)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲の境界線の形状を滑らかに", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnSmoothSelection
    {33382, CommandMenu::kSelection, nullptr, "選択範囲の拡張(&E)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲を指定ﾋﾟｸｾﾙ数拡張", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnExpandSelection
    {33383, CommandMenu::kSelection, nullptr, "選択範囲の縮小(&C)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲を指定ﾋﾟｸｾﾙ数縮小", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnShrinkSelection
    {33388, CommandMenu::kSelection, nullptr, "不透明度を付加(&A)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像の不透明度に選択範囲のﾊﾟｰｾﾝﾃｰｼﾞ値を加算", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnSelectionAddOpacity
    {33389, CommandMenu::kSelection, nullptr, "不透明度を消去(&D)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "画像の不透明度から選択範囲のﾊﾟｰｾﾝﾃｰｼﾞ値を減算", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnSelectionEraseOpacity
    {33390, CommandMenu::kSelection, nullptr, "不透明度に変換(&O)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲のﾊﾟｰｾﾝﾃｰｼﾞ値を画像の不透明度に変換", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnSelectionToOpacity
    {33391, CommandMenu::kSelection, nullptr, "境界線の描写(&B)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲の境界線をﾌﾞﾗｼで描写", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnStrokeSelectionBorder
    {33392, CommandMenu::kSelection, nullptr, "選択範囲の塗り潰し(&P)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲を描写色で塗り潰し", nullptr,
     EnableRule::kSelectionCommand, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnFillSelection
    {33396, CommandMenu::kSelection, nullptr, "選択範囲の読込(&L)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲をﾌｧｲﾙからﾛｰﾄﾞ", nullptr,
     EnableRule::kImageOpen, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnLoadSelection
    {33395, CommandMenu::kSelection, nullptr, "選択範囲の保存(&V)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "選択範囲をﾌｧｲﾙに保存", nullptr,
     EnableRule::kCommittedSelection, CheckRule::kNone, [](CommandActions& a, int32_t id) { a.OnSelectionCommand(id); }},  // OnSaveSelection
    {33253, CommandMenu::kFilter, nullptr, "ｶﾗｰ調整(&C)....\tCtrl+1", {{kKeyCtrl, '1'}, {0, 0}}, CommandBar::kMain,
     "ｶﾗｰ調整のﾀﾞｲｱﾛｸﾞ表示", "ｶﾗｰ調整",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterColourAdjustment
    {33289, CommandMenu::kFilter, nullptr, "空間ﾌｨﾙﾀ(&R)....\tCtrl+2", {{kKeyCtrl, '2'}, {0, 0}}, CommandBar::kMain,
     "空間ﾌｨﾙﾀのﾀﾞｲｱﾛｸ表示ﾞ", "空間ﾌｨﾙﾀ",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterSpatial
    {33285, CommandMenu::kFilter, nullptr, "変形(&T)....\tCtrl+3", {{kKeyCtrl, '3'}, {0, 0}}, CommandBar::kMain,
     "変形のﾀﾞｲｱﾛｸﾞ表示", "変形",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterTransform
    {33358, CommandMenu::kFilter, nullptr, "透過ﾌｨﾙﾀ(&O)....\tCtrl+4", {{kKeyCtrl, '4'}, {0, 0}}, CommandBar::kMain,
     "透過ﾌｨﾙﾀのﾀﾞｲｱﾛｸﾞ表示", "透過ﾌｨﾙﾀ",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterTransparency
    {33307, CommandMenu::kFilter, nullptr, "特殊効果(&E)....\tCtrl+5", {{kKeyCtrl, '5'}, {0, 0}}, CommandBar::kMain,
     "特殊効果のﾀﾞｲｱﾛｸﾞ表示", "特殊効果",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterSpecialEffects
    {33282, CommandMenu::kFilter, nullptr, "ｱｰﾃｨｽﾃｨｯｸ(&A)....\tCtrl+6", {{kKeyCtrl, '6'}, {0, 0}}, CommandBar::kMain,
     "ｱｰﾃｨｽﾃｨｯｸのﾀﾞｲｱﾛｸﾞ表示", "ｱｰﾃｨｽﾃｨｯｸ",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterArtistic
    {33353, CommandMenu::kFilter, nullptr, "模様(&P)....\tCtrl+7", {{kKeyCtrl, '7'}, {0, 0}}, CommandBar::kMain,
     "模様のﾀﾞｲｱﾛｸﾞ表示", "模様",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterPattern
    {33287, CommandMenu::kFilter, nullptr, "その他(&Z)....\tCtrl+8", {{kKeyCtrl, '8'}, {0, 0}}, CommandBar::kMain,
     "その他のﾀﾞｲｱﾛｸﾞ表示", "その他",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnFilterOther
    {33347, CommandMenu::kSettings, nullptr, "ｻﾑﾈｲﾙの設定(&T)....", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｻﾑﾈｲﾙ画像の表示方法及びﾌｨﾙﾀの設定", "ｻﾑﾈｲﾙ設定",
     EnableRule::kAlways, CheckRule::kNone, nullptr},  // OnThumbnailSettings, the list pane's
    {33400, CommandMenu::kView, nullptr, "ﾂｰﾙ ﾊﾞｰ(&T)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ﾂｰﾙ ﾊﾞｰの表示/非表示", "ﾂｰﾙ ﾊﾞｰの表示/非表示",
     EnableRule::kAlways, CheckRule::kOptionBarVisible, [](CommandActions& a, int32_t) { a.OnViewOptionBar(); }},  // OnViewOptionBar
    {59393, CommandMenu::kView, nullptr, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示", "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示",
     EnableRule::kAlways, CheckRule::kStatusBarVisible, [](CommandActions& a, int32_t) { a.OnViewStatusBar(); }},  // class library: status bar on/off
    {32776, CommandMenu::kView, nullptr, "ﾋｽﾄｸﾞﾗﾑ(&H)....", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "濃度分布ｸﾞﾗﾌの表示", "ﾋｽﾄｸﾞﾗﾑ",
     EnableRule::kImageOpen, CheckRule::kNone, nullptr},  // OnHistogram
    {32794, CommandMenu::kView, nullptr, "ﾊﾟﾚｯﾄ(&P)....", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "ｲﾝﾃﾞｯｸｽｶﾗｰ画像のﾊﾟﾚｯﾄ表示", "ﾊﾟﾚｯﾄ",
     EnableRule::kPalettedImage, CheckRule::kNone, nullptr},  // OnPalette
    {33083, CommandMenu::kView, nullptr, "ｷｬﾌﾟﾁｬｰ(&C)....", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "ｳｨﾝﾄﾞｳの画像取り込み", "ｷｬﾌﾟﾁｬｰ",
     EnableRule::kAlways, CheckRule::kNone, nullptr},  // OnCapture
    {33359, CommandMenu::kView, nullptr, "ﾌﾞﾗｼ(&B)", {{0, 0}, {0, 0}}, CommandBar::kMain,
     "ﾌﾞﾗｼｳｨﾝﾄﾞｳの表示", "ﾌﾞﾗｼ",
     EnableRule::kAlways, CheckRule::kLayersWindowVisible, [](CommandActions& a, int32_t) { a.OnBrushWindow(); }},  // OnBrushWindow
    {33418, CommandMenu::kView, nullptr, "再表示(F5)", {{0, kVkF5}, {0, 0}}, CommandBar::kNone,
     "画像の再表示", "再表示",
     EnableRule::kAlways, CheckRule::kNone, nullptr},  // OnRefreshList, the list pane's
    {57664, CommandMenu::kView, nullptr, "ﾊﾞｰｼﾞｮﾝ情報(&V)...", {{0, 0}, {0, 0}}, CommandBar::kNone,
     "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", "ﾊﾞｰｼﾞｮﾝ情報",
     EnableRule::kAlways, CheckRule::kNone, nullptr},  // OnAppAbout
    {57644, CommandMenu::kNone, nullptr, nullptr, {{kKeyCtrl, 'Y'}, {0, 0}}, CommandBar::kMain,
     "画像を先に進む", "先に進む",
     EnableRule::kCanRedo, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnEditRedo(); }},  // OnEditRedo
    {33348, CommandMenu::kNone, nullptr, nullptr, {{kKeyCtrl, 'R'}, {0, 0}}, CommandBar::kMain,
     "直前に使用したﾌｨﾙﾀのやり直し", "やり直し",
     EnableRule::kLastFilterExists, CheckRule::kNone, nullptr},  // OnRepeatLastFilter
    {33331, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kMain,
     "ｽﾗｲﾄﾞｼｮｰの起動", "ｽﾗｲﾄﾞｼｮｰ",
     EnableRule::kListHasItems, CheckRule::kNone, nullptr},  // OnSlideShow
    {33003, CommandMenu::kNone, nullptr, nullptr, {{kKeyCtrl, kVkAdd}, {0, 0}}, CommandBar::kMain,
     "2倍に拡大表示", "拡大",
     EnableRule::kZoomInAllowed, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnZoomIn(); }},  // OnZoomIn
    {33004, CommandMenu::kNone, nullptr, nullptr, {{kKeyCtrl, kVkSubtract}, {0, 0}}, CommandBar::kMain,
     "1/2に縮小表示", "縮小",
     EnableRule::kZoomOutAllowed, CheckRule::kNone, [](CommandActions& a, int32_t) { a.OnZoomOut(); }},  // OnZoomOut
    {33411, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kMain,
     "ﾌｧｲﾙ読み込み時にｻｲｽﾞを自動ﾞ調整", "ｵｰﾄﾘｻｲｽﾞ",
     EnableRule::kAlways, CheckRule::kAutoResizeSet, nullptr},  // OnAutoResize
    {33394, CommandMenu::kNone, nullptr, nullptr, {{kKeyCtrl, kVkDivide}, {kKeyCtrl, kVkTab}}, CommandBar::kMain,
     "ｻﾑﾈｲﾙ表示領域を拡張して編集ｳｨﾝﾄﾞｳを隠す", "編集ｳｨﾝﾄﾞｳを隠す",
     EnableRule::kNever, CheckRule::kNone, nullptr},  // OnHideEditPane
    {33419, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kMain,
     "画像の処理方式の切替(ON:速度優先 OFF:画質優先)", "処理方式",
     EnableRule::kAlways, CheckRule::kSpeedMode, [](CommandActions& a, int32_t) { a.OnToggleSpeedMode(); }},  // OnToggleSpeedMode
    {33366, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：領域指定  右ｸﾘｯｸ：選択解除  ｶｰｿﾙｷｰ：座標移動", "領域指定（矩形）",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolRectangle
    {33375, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：領域指定  右ｸﾘｯｸ：選択解除  BS：一つ前に戻す", "領域指定（多角形）",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolPolygon
    {33369, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：領域指定  右ｸﾘｯｸ：選択解除  BS：一つ前に戻す", "領域指定（投げ縄）",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolLasso
    {33377, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：領域指定  右ｸﾘｯｸ：選択解除", "領域指定（近似色）",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolSimilarColour
    {33378, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：指定ﾋﾟｸｾﾙを領域に追加  右ｸﾘｯｸ：指定ﾋﾟｸｾﾙを領域から除外", "GrowCut",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolGrowCut
    {33370, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：座標指定  ｶｰｿﾙｷｰ：座標移動", "文字列の出力",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolText
    {33371, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：ﾌﾞﾗｼ描写  右ｸﾘｯｸ：ｽﾎﾟｲﾄ", "ﾌﾞﾗｼ描写",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolBrush
    {33416, CommandMenu::kNone, nullptr, nullptr, {{0, 0}, {0, 0}}, CommandBar::kTools,
     "左ｸﾘｯｸ：消す  右ｸﾘｯｸ：復元", "消しｺﾞﾑ",
     EnableRule::kAlways, CheckRule::kCurrentTool, [](CommandActions& a, int32_t id) { a.OnSelectTool(id); }},  // OnToolEraser
};

}  // namespace

// The span covers the whole array, so callers see declaration order: the entries of each menu
// together, in menu order, and then the entries with CommandMenu::kNone that live only on bars or
// keys. The array has static storage duration, so the span stays valid for the rest of the program
// and never needs freeing.
std::span<const CommandEntry> CommandTable() { return kCommands; }

// A linear scan in table order, so its cost grows with the table's length. The first entry whose
// id matches wins; if an id were ever listed twice, the later entry could not be reached through
// this function. The result points into the static array itself rather than at a copy.
const CommandEntry* FindCommand(int32_t id) {
    for (const CommandEntry& entry : kCommands) {
        // Returns the address of the array element itself, so a caller may compare the pointer
        // with entries reached through CommandTable().
        if (entry.id == id) return &entry;
    }
    // Reached only when no entry matched, for example for an id of 0 or any id not written in the
    // table; callers must test for nullptr before using the result.
    return nullptr;
}

namespace {

// Answers an entry's enable tag from the facts. The bit count doubles as the image test. The facts
// report 0 bits when no image is open, so every image-dependent rule is false then, whatever its
// other condition says. As a worked case, with a 24-bit image kImageAbove8Bits gives true,
// kImage32Bits false, kImageBelow32Bits true and kPalettedImage false. With an 8-bit image the
// first and last of those swap, giving false and true.
bool RuleHolds(const CommandEntry& entry, const CommandFacts& facts) {
    // Queried unconditionally, before the switch, even for tags such as kAlways or kCanUndo that
    // never use the value.
    const int32_t bits = facts.ImageBitCount();
    // Strictly greater than zero, so a negative bit count would also be treated as no image.
    const bool image = bits > 0;
    switch (entry.rule) {
        // kAlways ignores every fact, so these entries are enabled even with no image open, as
        // long as EvaluateCommand also finds a handler.
        case EnableRule::kAlways: return true;
        // kNever makes the entry disabled under both evaluators, whatever the facts say and
        // whether or not it has a handler.
        case EnableRule::kNever: return false;
        case EnableRule::kImageOpen: return image;
        // Undo and redo depend only on the history facts, not on the image test, so they follow
        // whatever CanUndo and CanRedo report.
        case EnableRule::kCanUndo: return facts.CanUndo();
        case EnableRule::kCanRedo: return facts.CanRedo();
        // Both zoom tests also need an image. Zooming in is disabled once Zoom() reaches kZoomMax,
        // and zooming out once it reaches kZoomMin, both from zoom_steps.h. With the default facts
        // there is no image, so both stay disabled whatever the default Zoom() of 100 is.
        case EnableRule::kZoomInAllowed: return image && facts.Zoom() < kZoomMax;
        case EnableRule::kZoomOutAllowed: return image && facts.Zoom() > kZoomMin;
        // For an open image of up to 32 bits, kImageBelow32Bits and kImage32Bits are never both
        // true. For example, a 16-bit image passes the first and fails the second.
        case EnableRule::kImageBelow32Bits: return image && bits < 32;
        case EnableRule::kImageAbove8Bits: return image && bits > 8;
        case EnableRule::kImage32Bits: return image && bits == 32;
        // kPalettedImage (8 bits or fewer) and kImageAbove8Bits are exact complements for any open
        // image. With an image open, exactly one of the palette entry and the optimised 256-colour
        // entry is enabled by its rule.
        case EnableRule::kPalettedImage: return image && bits <= 8;
        // Paste needs only a bitmap on the clipboard, not an open image. This makes it the one
        // clipboard rule that can pass with nothing loaded; the joining rule below needs both.
        case EnableRule::kClipboardHasDib: return facts.ClipboardHasDib();
        case EnableRule::kImageAndClipboardDib: return image && facts.ClipboardHasDib();
        // Cropping needs a selection rectangle that is not empty. The default SelectionRectEmpty()
        // answers true, so without an override the rule is false even with an image.
        case EnableRule::kImageAndSelection: return image && !facts.SelectionRectEmpty();
        case EnableRule::kLastFilterExists: return facts.LastFilterExists();
        // Compared with zero, so the default ListItemCount() of -1 counts as no items, the same as
        // 0.
        case EnableRule::kListHasItems: return facts.ListItemCount() > 0;
        // The two cache-folder tags read the same fact with opposite sense. For any single answer,
        // exactly one of the create entry and the clean entry passes its rule.
        case EnableRule::kCacheFolderMissing: return !facts.CacheFolderExists();
        case EnableRule::kCacheFolderExists: return facts.CacheFolderExists();
        // Saving a selection asks a different fact from cropping: the committed selection's
        // coverage rather than the rectangle, so the two can disagree.
        case EnableRule::kCommittedSelection: return facts.CommittedSelectionHasCoverage();
        // The decision is handed to the facts object with the entry's own id. One method can then
        // answer for each selection command separately. For example, the load entry uses
        // kImageOpen instead and never reaches this call.
        case EnableRule::kSelectionCommand: return facts.SelectionCommandEnabled(entry.id);
    }
    // Reached only for a value outside the listed enumerators, such as one produced by a cast;
    // such a rule is treated as disabled.
    return false;
}

// Answers whether the item shows a check mark, independently of whether it is enabled. kNone, the
// tag of most entries, always gives false here.
bool CheckHolds(const CommandEntry& entry, const CommandFacts& facts) {
    switch (entry.check) {
        case CheckRule::kNone: return false;
        case CheckRule::kSpeedMode: return facts.SpeedMode();
        // The current tool is compared with the entry's own id, so among the entries tagged
        // kCurrentTool only the one whose id equals ToolMode() is checked. For example, a
        // ToolMode() of 33371 checks only the entry commented OnToolBrush. The default ToolMode()
        // of 0 matches no entry, so no tool is checked.
        case CheckRule::kCurrentTool: return facts.ToolMode() == entry.id;
        case CheckRule::kOptionBarVisible: return facts.OptionBarVisible();
        case CheckRule::kStatusBarVisible: return facts.StatusBarVisible();
        // The brush entry's check follows the layers window's visibility, not a fact about a brush
        // window.
        case CheckRule::kLayersWindowVisible: return facts.LayersWindowVisible();
        // Any non-zero size counts as set, negative values included; only 0, the default, leaves
        // the auto-resize entry unchecked.
        case CheckRule::kAutoResizeSet: return facts.AutoResizeSize() != 0;
    }
    // Reached only for a value outside the listed enumerators; such an entry shows no check.
    return false;
}

}  // namespace

// Enabled needs both a handler and a passing rule. The handler test comes first, and && stops
// early, so for entries without a handler the facts are not asked about the enable rule at all.
// The checked state is worked out separately and can be true on a disabled entry. For example, the
// entry commented OnAutoResize has kAlways but no handler, so it is disabled yet still shows a
// check whenever AutoResizeSize() is non-zero.
CommandStatus EvaluateCommand(const CommandEntry& entry, const CommandFacts& facts) {
    return {entry.run != nullptr && RuleHolds(entry, facts), CheckHolds(entry, facts)};
}

// Gives the same answers as EvaluateCommand except that the handler test is dropped, so a null run
// no longer forces the entry off. For example, the thumbnail-settings entry, with kAlways and a
// null handler, is disabled by EvaluateCommand but enabled here. An entry tagged kNever stays
// disabled under both.
CommandStatus EvaluateRules(const CommandEntry& entry, const CommandFacts& facts) {
    return {RuleHolds(entry, facts), CheckHolds(entry, facts)};
}
