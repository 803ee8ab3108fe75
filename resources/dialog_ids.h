#pragma once
// Control identifiers of the command dialogs. Rows of numbers are one slider
// row each: label, track bar, edit box, spin button.

#include <cstdint>

constexpr int32_t kIdcRow0Label = 1187;
constexpr int32_t kIdcRow0Track = 1183;
constexpr int32_t kIdcRow0Edit = 1156;
constexpr int32_t kIdcRow0Spin = 1185;
constexpr int32_t kIdcRow1Label = 1188;
constexpr int32_t kIdcRow1Track = 1184;
constexpr int32_t kIdcRow1Edit = 1157;
constexpr int32_t kIdcRow1Spin = 1186;

// Size dialog: keep-proportion (resize) or transparent (new image), and the
// fill colour button.
constexpr int32_t kIdcSizeCheck = 1158;
constexpr int32_t kIdcSizeColour = 1165;

// JPEG-save dialog.
constexpr int32_t kIdcJpegPreviewArea = 1177;
constexpr int32_t kIdcJpegSubsample = 1173;
constexpr int32_t kIdcJpegProgressive = 1174;
constexpr int32_t kIdcJpegGreyscale = 1178;
constexpr int32_t kIdcJpegReset = 1138;
constexpr int32_t kIdcJpegPreview = 1175;
constexpr int32_t kIdcJpegSizeText = 1179;
constexpr int32_t kIdcJpegNext = 1176;
// Blink period of the preview button while settings wait for a preview.
constexpr int32_t kJpegBlinkMilliseconds = 500;

// Text entry dialog.
constexpr int32_t kIdcInputEdit = 1155;

// Filter dialog. Its size in dialog units, and the rows' pitch.
constexpr int32_t kFilterDialogWidthDlu = 603;
constexpr int32_t kFilterDialogHeightDlu = 418;
constexpr int32_t kFilterRowPitchDlu = 18;
constexpr int32_t kFilterListWidthDlu = 210;
constexpr int32_t kFilterListHeightDlu = 404;
constexpr int32_t kFilterPreviewWidthDlu = 221;
constexpr int32_t kFilterPreviewHeightDlu = 243;
constexpr int32_t kFilterSwatchWidthDlu = 12;
constexpr int32_t kFilterSwatchHeightDlu = 14;
constexpr int32_t kFilterDialogFontPoints = 9;
constexpr int32_t kIdcFilterCheck1 = 1057;
constexpr int32_t kIdcFilterCheck2 = 1058;
constexpr int32_t kIdcFilterCombo1 = 1059;
constexpr int32_t kIdcFilterCombo2 = 1070;
constexpr int32_t kIdcFilterCombo3 = 1071;
constexpr int32_t kIdcFilterList = 1107;
constexpr int32_t kIdcFilterPreview = 1060;
constexpr int32_t kIdcFilterReset = 1061;
constexpr int32_t kIdcFilterColour = 1063;
constexpr int32_t kIdcFilterSwatch = 1110;
// The sixteen slider rows: label, track bar, edit box, spin button.
constexpr int32_t kIdcFilterRows[16][4] = {
    {1044, 1069, 1046, 1047}, {1052, 1073, 1048, 1049}, {1053, 1077, 1050, 1051}, {1054, 1081, 1055, 1056},
    {1062, 1082, 1064, 1065}, {1066, 1083, 1067, 1068}, {1072, 1084, 1074, 1075}, {1076, 1085, 1078, 1079},
    {1080, 1086, 1087, 1088}, {1089, 1090, 1091, 1092}, {1093, 1094, 1095, 1096}, {1097, 1098, 1099, 1100},
    {1101, 1102, 1103, 1104}, {1105, 1106, 1108, 1109}, {1111, 1112, 1113, 1114}, {1115, 1116, 1117, 1118},
};
