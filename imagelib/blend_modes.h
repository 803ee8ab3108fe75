#pragma once
// The 33 blend modes shared by the layers window, the blend kernel and the
// filters' compose operations. A mode number is its list index + 1.

#include <cstdint>

// The mode list as the layers window shows it, entries separated by ';'.
constexpr const char kBlendModeListLayers[] =
    "通常;輝度;ｶﾗｰ;色相;彩度;明度;Alpha 1;Alpha 2;Alpha 3;Alpha(絶対値);比較・暗;比較・明;加算;減算;乗算;除算;ｽｸﾘｰﾝ;ｵｰﾊﾞﾚｲ;ﾊｰﾄﾞﾗｲﾄ;ｿﾌﾄﾗｲﾄ;ﾋﾞﾋﾞｯﾄﾞﾗｲﾄ;ﾘﾆｱﾗｲﾄ;ﾋﾟﾝﾗｲﾄ;ﾊｰﾄﾞﾐｯｸｽ;覆い焼き;覆い焼き(ﾘﾆｱ);焼き込み;焼き込み(ﾘﾆｱ);差の絶対値;除外;論理和;論理積;排他的論理和";
// The same list as the filters show it: entry 0 means no blend chosen and
// stands for mode 1, the plain mix at the chosen opacity.
inline constexpr char kBlendModeListFilters[] =
    "合成処理未指定;輝度;ｶﾗｰ;色相;彩度;明度;Alpha 1;Alpha 2;Alpha 3;Alpha(絶対値);比較・暗;比較・明;加算;減算;乗算;除算;ｽｸﾘｰﾝ;ｵｰﾊﾞﾚｲ;ﾊｰﾄﾞﾗｲﾄ;ｿﾌﾄﾗｲﾄ;ﾋﾞﾋﾞｯﾄﾞﾗｲﾄ;ﾘﾆｱﾗｲﾄ;ﾋﾟﾝﾗｲﾄ;ﾊｰﾄﾞﾐｯｸｽ;覆い焼き;覆い焼き(ﾘﾆｱ);焼き込み;焼き込み(ﾘﾆｱ);差の絶対値;除外;論理和;論理積;排他的論理和";

constexpr uint32_t kBlendPlain = 1;
constexpr uint32_t kBlendLuminance = 2;
constexpr uint32_t kBlendColour = 3;
constexpr uint32_t kBlendHue = 4;
constexpr uint32_t kBlendSaturation = 5;
constexpr uint32_t kBlendBrightness = 6;
constexpr uint32_t kBlendAlpha1 = 7;
constexpr uint32_t kBlendAlpha2 = 8;
constexpr uint32_t kBlendAlpha3 = 9;
constexpr uint32_t kBlendAlphaAbsolute = 10;
constexpr uint32_t kBlendDarken = 11;
constexpr uint32_t kBlendLighten = 12;
constexpr uint32_t kBlendAdd = 13;
constexpr uint32_t kBlendSubtract = 14;
constexpr uint32_t kBlendMultiply = 15;
constexpr uint32_t kBlendDivide = 16;
constexpr uint32_t kBlendScreen = 17;
constexpr uint32_t kBlendOverlay = 18;
constexpr uint32_t kBlendHardLight = 19;
constexpr uint32_t kBlendSoftLight = 20;
constexpr uint32_t kBlendVividLight = 21;
constexpr uint32_t kBlendLinearLight = 22;
constexpr uint32_t kBlendPinLight = 23;
constexpr uint32_t kBlendHardMix = 24;
constexpr uint32_t kBlendDodge = 25;
constexpr uint32_t kBlendLinearDodge = 26;
constexpr uint32_t kBlendBurn = 27;
constexpr uint32_t kBlendLinearBurn = 28;
constexpr uint32_t kBlendDifference = 29;
constexpr uint32_t kBlendExclusion = 30;
constexpr uint32_t kBlendOr = 31;
constexpr uint32_t kBlendAnd = 32;
constexpr uint32_t kBlendXor = 33;
constexpr uint32_t kBlendModeCount = 33;

// The low byte of a mode word selects the blend; 0 and 34..255 blend no colour.
constexpr uint32_t kBlendModeMask = 0xFFu;
// Bit 31 of a mode word adds the alpha-compositing pass after the colour blend.
constexpr uint32_t kBlendAlphaPass = 0x80000000u;
