#pragma once
// The names other parts of the program use for engine fields and for words
// of the pending blocks, each bound to the engine's own field or index, so
// catalogue code can be written with the names it reads.
//
// Fields: FullSizeRun(engine) = 1 is engine.applyRun = 1.
// Words:  engine.pendingAdjust[AdjustWord::RgbContrast] = 20;
//         engine.pendingWindowTransform[WindowWord::WindowChannelMode] = 4;

#include <cstdint>

#include "engine/filter_engine.h"

// Run settings and state.
inline int32_t& finalRun(CFilterEngine& e) { return e.applyRun; }
inline int32_t& FullSizeRun(CFilterEngine& e) { return e.applyRun; }
inline int32_t& SeedBase(CFilterEngine& e) { return e.seedBase; }
inline int32_t& keepSourceDepth(CFilterEngine& e) { return e.keepDepth; }
inline int32_t& KeepSourceDepth(CFilterEngine& e) { return e.keepDepth; }
// Always 0x00BBGGRR with any nonzero high byte, whatever the name suggests.
inline int32_t& backgroundColour(CFilterEngine& e) { return e.backgroundFill; }
inline int32_t& BackgroundFillColour(CFilterEngine& e) { return e.backgroundFill; }
inline int32_t& keepSelectionRects(CFilterEngine& e) { return e.noSelectionClip; }
inline int32_t& NoSelectionClip(CFilterEngine& e) { return e.noSelectionClip; }
inline int32_t& columnLines(CFilterEngine& e) { return e.firstOrientation; }
inline int32_t& ColumnsFirst(CFilterEngine& e) { return e.firstOrientation; }
inline int32_t& NeedAuxImage1(CFilterEngine& e) { return e.wantAuxImage1; }
inline int32_t& NeedAuxImage2(CFilterEngine& e) { return e.wantAuxImage2; }
inline int32_t& alphaResult(CFilterEngine& e) { return e.alphaWanted; }
// Not the DibInfo keep-alpha write option, which means the opposite.
inline int32_t& KeepAlpha(CFilterEngine& e) { return e.alphaWanted; }
inline int32_t& KeepAlphaIf32(CFilterEngine& e) { return e.alphaFromSource; }
inline void*& stageHeapBlock(CFilterEngine& e) { return e.runBlock; }
inline PackedDib*& resultImage(CFilterEngine& e) { return e.resultBlock; }
inline DibInfo& workImage(CFilterEngine& e) { return e.workingImage; }

// Words of the pending colour-adjustment block (index = word number - 1).
namespace AdjustWord {

// The five tone step lists of 25 slots each, and the slot offsets within a list.
constexpr int32_t kToneListLength = 25;
constexpr int32_t toneRed = 0;
constexpr int32_t toneGreen = 25;
constexpr int32_t toneBlue = 50;
constexpr int32_t toneLuma = 75;
constexpr int32_t toneAll = 100;

constexpr int32_t gamma = 0;
constexpr int32_t brightness = 1;      // the power curve
constexpr int32_t lighten = 2;         // brightness toward white or black
constexpr int32_t contrast = 3;        // the S-curve
constexpr int32_t linearContrast = 4;  // contrast
constexpr int32_t shadow = 5;
constexpr int32_t highlight = 6;
constexpr int32_t inputRange = 7;
constexpr int32_t outputRange = 8;
constexpr int32_t solarize = 9;
constexpr int32_t waveCount = 10;
constexpr int32_t wavePhase = 11;
constexpr int32_t posterize = 12;
constexpr int32_t threshold = 13;
constexpr int32_t addValue = 14;
constexpr int32_t multiply = 15;
constexpr int32_t modulo = 16;
constexpr int32_t andMask = 17;
constexpr int32_t orMask = 18;
constexpr int32_t xorMask = 19;
constexpr int32_t shift = 20;
constexpr int32_t rotate = 21;
constexpr int32_t lowerClamp = 22;     // floor: max(d, s)
constexpr int32_t upperClamp = 23;     // ceiling: min(d, s)
constexpr int32_t bitReverse = 24;

// Single words of the tone lists as the catalogues name them.
constexpr int32_t RedPowerCurve = toneRed + brightness;
constexpr int32_t RedSCurve = toneRed + contrast;
constexpr int32_t RedPosterizeLevels = toneRed + posterize;
constexpr int32_t RedThreshold = toneRed + threshold;
constexpr int32_t RedOffset = toneRed + addValue;
constexpr int32_t GreenSCurve = toneGreen + contrast;
constexpr int32_t GreenContrast = toneGreen + linearContrast;
constexpr int32_t GreenPosterizeLevels = toneGreen + posterize;
constexpr int32_t GreenThreshold = toneGreen + threshold;
constexpr int32_t GreenOffset = toneGreen + addValue;
constexpr int32_t BluePowerCurve = toneBlue + brightness;
constexpr int32_t BlueLighten = toneBlue + lighten;
constexpr int32_t BlueSCurve = toneBlue + contrast;
constexpr int32_t BluePosterizeLevels = toneBlue + posterize;
constexpr int32_t BlueThreshold = toneBlue + threshold;
constexpr int32_t BlueOffset = toneBlue + addValue;
constexpr int32_t LumaPowerCurve = toneLuma + brightness;
constexpr int32_t LumaLighten = toneLuma + lighten;
constexpr int32_t LumaSCurve = toneLuma + contrast;
constexpr int32_t LumaContrast = toneLuma + linearContrast;
constexpr int32_t LumaShadowCurve = toneLuma + shadow;
constexpr int32_t LumaHighlightCurve = toneLuma + highlight;
constexpr int32_t LumaInputRange = toneLuma + inputRange;
constexpr int32_t LumaOutputRange = toneLuma + outputRange;
constexpr int32_t LumaPosterizeLevels = toneLuma + posterize;
constexpr int32_t LumaXor = toneLuma + xorMask;
constexpr int32_t LumaMinimum = toneLuma + lowerClamp;
constexpr int32_t LumaMaximum = toneLuma + upperClamp;
constexpr int32_t RgbGamma = toneAll + gamma;
constexpr int32_t RgbPowerCurve = toneAll + brightness;
constexpr int32_t RgbLighten = toneAll + lighten;
constexpr int32_t RgbSCurve = toneAll + contrast;
constexpr int32_t RgbContrast = toneAll + linearContrast;
constexpr int32_t RgbHighlightCurve = toneAll + highlight;
constexpr int32_t RgbInputRange = toneAll + inputRange;
constexpr int32_t RgbOutputRange = toneAll + outputRange;
constexpr int32_t RgbWavePeriod = toneAll + waveCount;
constexpr int32_t RgbPosterizeLevels = toneAll + posterize;
constexpr int32_t RgbThreshold = toneAll + threshold;
constexpr int32_t RgbOffset = toneAll + addValue;
constexpr int32_t RgbMultiply = toneAll + multiply;
constexpr int32_t RgbXor = toneAll + xorMask;
constexpr int32_t RgbMinimum = toneAll + lowerClamp;

// The words after the tone lists.
constexpr int32_t histogramCollect = 125;
constexpr int32_t yuvShiftY = 126;
constexpr int32_t yuvShiftU = 127;
constexpr int32_t yuvShiftV = 128;
constexpr int32_t hsvHue = 129;
constexpr int32_t HueShift = 129;
constexpr int32_t hsvSaturation = 130;
constexpr int32_t HueSatAmount = 130;
constexpr int32_t hsvValue = 131;
constexpr int32_t powerContrastCurve = 132;
constexpr int32_t PowerAndSCurve = 132;
constexpr int32_t saturation1 = 133;
constexpr int32_t SaturationEarly = 133;
constexpr int32_t vividRed = 134;
constexpr int32_t vividGreen = 135;
constexpr int32_t vividBlue = 136;
constexpr int32_t saturation2 = 137;
constexpr int32_t SaturationLate = 137;
constexpr int32_t saturation3 = 138;
constexpr int32_t SaturationFinal = 138;
constexpr int32_t fillColour = 139;
constexpr int32_t valueCurve = 140;
constexpr int32_t ValueCurve = 140;
constexpr int32_t primaryComplement = 141;
constexpr int32_t ValueWavePeriod = 142;
constexpr int32_t ValueWavePhase = 143;
constexpr int32_t warmCoolShift = 144;
constexpr int32_t WarmCool = 144;
constexpr int32_t tintColour1 = 145;  // tintColour1..8 are 145..152
constexpr int32_t TintColour = 145;
constexpr int32_t TintWord2 = 146;
constexpr int32_t TintWord3 = 147;
constexpr int32_t TintWord4 = 148;
constexpr int32_t TintWord5 = 149;
constexpr int32_t TintWord6 = 150;
constexpr int32_t tintColour2 = 146;
constexpr int32_t tintColour3 = 147;
constexpr int32_t tintColour4 = 148;
constexpr int32_t tintColour5 = 149;
constexpr int32_t tintColour6 = 150;
constexpr int32_t tintColour7 = 151;
constexpr int32_t tintColour8 = 152;
constexpr int32_t tintMode = 153;
constexpr int32_t TintMode = 153;
constexpr int32_t colouriseKeep = 154;
constexpr int32_t channelSwapAmount = 155;
constexpr int32_t channelSwapMode = 156;
constexpr int32_t channelReplaceAmount = 157;
constexpr int32_t channelReplaceSource = 158;
constexpr int32_t channelReplaceTarget = 159;
constexpr int32_t gradientFill1 = 160;  // gradientFill1..9 are 160..168
constexpr int32_t GradientShape = 160;
constexpr int32_t GradientRampKind = 161;
constexpr int32_t GradientColour1 = 162;
constexpr int32_t GradientColour2 = 163;
constexpr int32_t GradientRampPower = 164;
constexpr int32_t GradientAngle = 165;
constexpr int32_t GradientRepeat = 166;
constexpr int32_t GradientShapeValue = 167;
constexpr int32_t GradientAtCentre = 168;
constexpr int32_t gradientFill2 = 161;
constexpr int32_t gradientFill3 = 162;
constexpr int32_t gradientFill4 = 163;
constexpr int32_t gradientFill5 = 164;
constexpr int32_t gradientFill6 = 165;
constexpr int32_t gradientFill7 = 166;
constexpr int32_t gradientFill8 = 167;
constexpr int32_t gradientFill9 = 168;
constexpr int32_t noiseChance = 169;
constexpr int32_t SpeckleChance = 169;
constexpr int32_t noiseAmount = 170;
constexpr int32_t SpeckleStrength = 170;
constexpr int32_t noiseGrey = 171;
constexpr int32_t SpeckleGrey = 171;
constexpr int32_t edgeVectors = 172;     // kernel word, radius, amount: 172..174
constexpr int32_t edgeStage = 175;       // flags, radius, amount: 175..177
constexpr int32_t colourKey = 178;       // mode, radius, threshold, rate: 178..181
constexpr int32_t edgePolarity = 182;
constexpr int32_t postWord183 = 183;
constexpr int32_t MaskPlaneMix = 183;
// The gradient-map words are PaletteMapStage's: what other code calls the
// gradient map (GradientMapStage, 30 built-in colour gradients) is the
// palette reduction step with its 30 built-in palettes.
constexpr int32_t gradientMapType = 184;     // palette 1..30 in the low byte
constexpr int32_t gradientMapAmount = 185;   // amount in percent
constexpr int32_t gradientMapWeight1 = 186;  // noise in percent
constexpr int32_t gradientMapWeight2 = 187;  // luminance share in percent
constexpr int32_t gradientMapExtra = 188;    // chroma share in percent
constexpr int32_t PaletteNumber = 184;
constexpr int32_t PaletteAmount = 185;
constexpr int32_t PaletteNoise = 186;
constexpr int32_t PaletteLumaShare = 187;
constexpr int32_t PaletteChromaShare = 188;
constexpr int32_t colourStyle = 189;     // style and p1..p4: 189..193
constexpr int32_t colourStyleParam1 = 190;
constexpr int32_t colourStyleParam2 = 191;
constexpr int32_t colourStyleParam3 = 192;
constexpr int32_t colourStyleParam4 = 193;
constexpr int32_t edgeKernel = 172;
constexpr int32_t edgeRadius = 173;
constexpr int32_t edgeAmount = 174;
constexpr int32_t edgeStageFlags = 175;
constexpr int32_t edgeStageRadius = 176;
constexpr int32_t edgeStageAmount = 177;
constexpr int32_t colourKeyMode = 178;
constexpr int32_t colourKeyRadius = 179;
constexpr int32_t colourKeyThreshold = 180;
constexpr int32_t colourKeyRate = 181;

}  // namespace AdjustWord

// Words of the pending window pre-transform settings.
namespace WindowWord {
constexpr int32_t WindowFromSource = 0;
constexpr int32_t WindowChannelMode = 3;
constexpr int32_t WindowPowerCurve = 4;
constexpr int32_t WindowSCurve = 6;
constexpr int32_t WindowWord8 = 8;
constexpr int32_t WindowWord9 = 9;
constexpr int32_t WindowSpeckleChance = 12;
constexpr int32_t WindowSpeckleStrength = 13;
constexpr int32_t WindowSpeckleGrey = 14;
constexpr int32_t WindowAlphaToGrey = 1;  // nonzero: RGB = 255 - alpha, alpha 255
constexpr int32_t WindowInvert = 2;
constexpr int32_t WindowBrightness = 5;  // percent toward white or black
constexpr int32_t WindowContrast = 7;    // linear contrast in percent
constexpr int32_t WindowLevels = 11;     // posterize levels; below 2 none
}  // namespace WindowWord

static_assert(AdjustWord::colourStyle + 5 == kColourAdjustWords);
