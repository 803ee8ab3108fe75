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
