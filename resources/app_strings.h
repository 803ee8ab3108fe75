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

// File mask the thumbnail list knows without plug-ins.
constexpr const char kBuiltInFileMask[] = "*.ICO;*.CUR;*.DIB;*.BMP;*.JPG;*.JPE;*.PIC;*.GJB;*.PNG;*.TIM";
