#pragma once
// Texts the program shows, in UTF-8.

constexpr const char kAppTitle[] = "Yem";
constexpr const char kUntitledName[] = "無題";
constexpr const char kReadyText[] = "ﾚﾃﾞｨ";
constexpr const char kDoneText[] = "処理完了....";
constexpr const char kAbortedText[] = "処理が中断されました....";
constexpr const char kCancelledText[] = "処理を中断しました....";
constexpr const char kProgressMark[] = "O";

// Status-bar indicator formats and the texts that size their panes.
constexpr const char kSizeFormat[] = " %d x %d";
constexpr const char kBitCountFormat[] = " %d bit";
constexpr const char kFileCountFormat[] = " %d ﾌｧｲﾙ";
constexpr const char kSizeWidthText[] = " 9999 x 9999 ";
constexpr const char kBitCountWidthText[] = " 99 bit ";
constexpr const char kFileCountWidthText[] = " 999999 ﾌｧｲﾙ";

// A paste from another program, in status pane 0: while it waits, and why
// it ended with nothing.
constexpr const char kPasteWaitingText[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを持つﾌﾟﾛｸﾞﾗﾑの応答を待っています.... (Escで中断)";
constexpr const char kPasteNoPictureText[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞに貼り付けられる画像がありません";
constexpr const char kPasteNoAnswerText[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを持つﾌﾟﾛｸﾞﾗﾑが応答しないため、貼り付けを中止しました";
constexpr const char kPasteTooLargeText[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの画像が大きすぎるため、貼り付けられません";
constexpr const char kPasteUnreadableText[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの画像を読み込めませんでした";
constexpr const char kPasteFailedText[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの読み込みに失敗しました";

// A command that ran out of memory: it did nothing, and the program goes on.
constexpr const char kOutOfMemoryText[] = "ﾒﾓﾘが足りないため、処理できませんでした";

// File mask the thumbnail list knows without plug-ins.
constexpr const char kBuiltInFileMask[] = "*.ICO;*.CUR;*.DIB;*.BMP;*.JPG;*.JPE;*.PIC;*.GJB;*.PNG;*.TIM";

// File commands and the save dialog.
constexpr const char kOpenFileFilter[] = "PictureFiles(*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png";
constexpr const char kOverwriteQuestion[] = "\nこのﾌｧｲﾙはすでに存在します。\n\n上書きしますか？";
constexpr const char kSaveFailedText[] = "ﾌｧｲﾙの保存に失敗しました    ";
constexpr const char kSaveChangesQuestion[] = "変更を保存しますか?";
constexpr const char kUntitledJpegName[] = "無題.JPG";
constexpr const char kNewImageCaption[] = " 新規作成";
constexpr const char kResizeCaption[] = " ｻｲｽﾞ変更";
constexpr const char kRotateCaption[] = "角度指定";
constexpr const char kRotateInitialText[] = "0";

// Command dialogs.
constexpr const char kOkText[] = "OK";
constexpr const char kCancelText[] = "ｷｬﾝｾﾙ";
constexpr const char kWidthLabel[] = "横幅(&W)";
constexpr const char kHeightLabel[] = "縦幅(&H)";
constexpr const char kKeepProportionText[] = "比率固定(&A)";
constexpr const char kTransparentText[] = "透過色(&O)";
constexpr const char kChooseColourText[] = "色指定(&C)....";
constexpr const char kJpegSaveCaption[] = " JPEG形式で保存";
constexpr const char kQualityLabel[] = "品質(&Q)";
constexpr const char kSmoothingLabel[] = "平滑(&S)";
constexpr const char kSubsampleText[] = "YUV 4:1:1(&Y)";
constexpr const char kProgressiveText[] = "ﾌﾟﾛｸﾞﾚｯｼﾌﾞ(&P)";
constexpr const char kGreyscaleText[] = "ｸﾞﾚｰｽｹｰﾙ(&G)";
constexpr const char kResetText[] = "ﾘｾｯﾄ(&R)";
constexpr const char kPreviewText[] = "ﾌﾟﾚﾋﾞｭｰ(&V)";
// In place of the JPEG preview's file size when no preview could be written.
constexpr const char kPreviewFailedText[] = "ﾌﾟﾚﾋﾞｭｰを\n 作成できません";
constexpr const char kNextText[] = "次へ(&N) >";
