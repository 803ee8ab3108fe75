#pragma once
// Texts the folder tree, the thumbnail list and the thumbnail settings
// dialog show, in UTF-8.

// Context menu of the folder tree, by item id.
constexpr const char kTreeMenuSlideShow[] = "ｽﾗｲﾄﾞｼｮｰ";
constexpr const char kTreeMenuBatch[] = "一括変換[ﾌｨﾙﾀなし]";
constexpr const char kTreeMenuRefresh[] = "最新の情報に更新";

// Context menu of the thumbnail list, by item id.
constexpr const char kListMenuFullScreen[] = "全画面表示";
constexpr const char kListMenuJoinRight[] = "画像の連結(→)";
constexpr const char kListMenuJoinLeft[] = "画像の連結(←)";
constexpr const char kListMenuJoinUp[] = "画像の連結(↑)";
constexpr const char kListMenuJoinDown[] = "画像の連結(↓)";
constexpr const char kListMenuTransferColours[] = "カラーの転写";
constexpr const char kListMenuTransferPalette[] = "パレットの転写";
constexpr const char kListMenuRefresh[] = "最新の情報に更新";

// The report view's one column.
constexpr const char kListColumnTitle[] = "Filename";

// The thumbnail settings dialog.
constexpr const char kSettingsCaption[] = " ｻﾑﾈｲﾙの設定";
constexpr const char kSettingsNameGroup[] = "検索するﾌｧｲﾙ名(&N)";
constexpr const char kSettingsSizeGroup[] = "検索するﾌｧｲﾙｻｲｽﾞ(&S)";
constexpr const char kSettingsKbFrom[] = "KB から";
constexpr const char kSettingsKbTo[] = "KB まで";
constexpr const char kSettingsDateGroup[] = "検索するﾌｧｲﾙの日付(&D)";
constexpr const char kSettingsYear[] = "年";
constexpr const char kSettingsMonth[] = "月";
constexpr const char kSettingsDayFrom[] = "日 から";
constexpr const char kSettingsDayTo[] = "日 まで";
constexpr const char kSettingsThumbnailGroup[] = "ｻﾑﾈｲﾙの大きさ(&T)";
constexpr const char kSettingsWidth[] = "幅(&W)";
constexpr const char kSettingsHeight[] = "高さ(&H)";
constexpr const char kSettingsShowAll[] = "画像以外のﾌｧｲﾙも表示(&A)";
constexpr const char kSettingsReportView[] = "ﾚﾎﾟｰﾄ形式で表示(&R)";
constexpr const char kSettingsReset[] = "ﾘｾｯﾄ";
constexpr const char kSettingsOk[] = "OK";
constexpr const char kSettingsCancel[] = "ｷｬﾝｾﾙ";
