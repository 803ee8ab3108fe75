#pragma once
// Numbers of the compose interpreter: the flag bits of a compose triple and
// the operation codes in its low byte.

#include <cstdint>

// Flags word: bits 0..7 are the operation, bits 14..31 choose operands,
// destination and after-effects. Operand bits are listed in the order in
// which the first one set decides operand B.
constexpr uint32_t kComposeOpMask = 0xFFu;
constexpr uint32_t kComposeAlphaPass = 0x80000000u;     // after-effect; blends run at 100 percent
constexpr uint32_t kComposeFromSource = 0x40000000u;    // B = the source image's line
constexpr uint32_t kComposeSwap = 0x20000000u;          // exchange A and B
constexpr uint32_t kComposeFromAux1 = 0x10000000u;      // B = auxiliary image 1's line
constexpr uint32_t kComposeFromAux2 = 0x08000000u;      // B = auxiliary image 2's line
constexpr uint32_t kComposeFromSaved = 0x04000000u;     // B = a copy of the saved line
constexpr uint32_t kComposeFromMask = 0x02000000u;      // B = grey line from the mask plane
constexpr uint32_t kComposeFromOutput = 0x01000000u;    // B = a copy of the output line
constexpr uint32_t kComposeOperandAsIs = 0x00800000u;   // B = the operand line as left
constexpr uint32_t kComposeMaskMix = 0x00400000u;       // after-effect: mix A over B by mask bytes
constexpr uint32_t kComposeAlphaOver = 0x00200000u;     // after-effect: A over B by A's alpha
constexpr uint32_t kComposeCopyAlpha = 0x00100000u;     // after-effect: D.alpha = B.alpha (32-bit only)
constexpr uint32_t kComposeToAux2 = 0x00080000u;        // D = scratch, then written to auxiliary image 2
constexpr uint32_t kComposeToAux1 = 0x00040000u;        // D = scratch, then written to auxiliary image 1
constexpr uint32_t kComposeToSaved = 0x00020000u;       // D = saved line
constexpr uint32_t kComposeToMask = 0x00010000u;        // D = scratch, then its luminance to the mask plane
constexpr uint32_t kComposeKeepOperands = 0x00008000u;  // after-effect: operands return where D is transparent
constexpr uint32_t kComposeConstant = 0x00004000u;      // B = one colour given by arg

constexpr uint32_t kComposeLoadBits = kComposeFromSource | kComposeFromAux1 | kComposeFromAux2 |
                                      kComposeFromSaved | kComposeFromMask | kComposeFromOutput |
                                      kComposeConstant;
constexpr uint32_t kComposeScratchBits = kComposeToMask | kComposeToAux1 | kComposeToAux2;

// A constant-colour arg whose high half, taken as signed, exceeds this is a
// hue/saturation/lightness code; otherwise it is 0x00BBGGRR.
constexpr int32_t kComposeColourCodeLimit = 0x00FF0000;

// Operations 0..33 are the blend modes of the blend kernel.
constexpr int32_t kComposeLastBlend = 33;
constexpr int32_t kComposeLastOp = 188;

// Tone tables, levels and point operations.
constexpr int32_t kComposePowerCurve = 35;
constexpr int32_t kComposeSCurve = 36;
constexpr int32_t kComposePowerSCurve = 37;
constexpr int32_t kComposeBrightContrast = 38;
constexpr int32_t kComposePowerSCurveLuma = 40;
constexpr int32_t kComposeShadowsHighlights = 41;
constexpr int32_t kComposeGamma = 42;
constexpr int32_t kComposeClipLuma = 43;
constexpr int32_t kComposeClipChannels = 44;
constexpr int32_t kComposeSqueezeLuma = 45;
constexpr int32_t kComposeSqueezeChannels = 46;
constexpr int32_t kComposeStretchLuma = 47;
constexpr int32_t kComposeStretchChannels = 48;
constexpr int32_t kComposeNothing = 54;
constexpr int32_t kComposeYiqLumaCurve = 78;
constexpr int32_t kComposeFourColours = 106;
constexpr int32_t kComposeFold = 107;
constexpr int32_t kComposeInkCurve = 111;
constexpr int32_t kComposeSplitContrast = 135;
constexpr int32_t kComposeAdd = 144;
constexpr int32_t kComposeScale = 145;
constexpr int32_t kComposeMaxChannelCurve = 148;
constexpr int32_t kComposeThreshold = 153;
constexpr int32_t kComposePosterise = 154;
constexpr int32_t kComposeTriplePosterise = 155;
constexpr int32_t kComposeInvert = 156;
constexpr int32_t kComposeFoldCurve = 158;

// Colour spaces and saturation.
constexpr int32_t kComposeToYCbCr = 50;
constexpr int32_t kComposeFromYCbCr = 51;
constexpr int32_t kComposeToHueChroma = 52;
constexpr int32_t kComposeFromHueChroma = 53;
constexpr int32_t kComposeDropChannels = 93;
constexpr int32_t kComposeEqualiseChannels = 134;
constexpr int32_t kComposeSaturationLimit = 146;
constexpr int32_t kComposeSaturation = 147;
constexpr int32_t kComposeMaxSaturation = 149;
constexpr int32_t kComposeFullSaturation = 150;
constexpr int32_t kComposeGreenBlueMix = 151;

// Alpha and tag bits.
constexpr int32_t kComposeAlphaCurve = 39;
constexpr int32_t kComposeAlphaByMax = 94;
constexpr int32_t kComposeAlphaByLuma = 95;
constexpr int32_t kComposeAlphaAsGrey = 96;
constexpr int32_t kComposeTagByRange = 119;
constexpr int32_t kComposeAlphaToColour = 168;
constexpr int32_t kComposeLumaToAlpha = 169;
constexpr int32_t kComposeAlphaContrast = 170;
constexpr int32_t kComposeBrightnessToAlpha = 171;
constexpr int32_t kComposeMaxToAlpha = 172;
constexpr int32_t kComposeDarkToClear = 173;
constexpr int32_t kComposeMultiplyAlpha = 174;
constexpr int32_t kComposeAlphaPowerCurve = 175;
constexpr int32_t kComposeInvertAlpha = 176;
constexpr int32_t kComposeOpaque = 177;
constexpr int32_t kComposeMidtoneMask = 178;
constexpr int32_t kComposeCopyTags = 184;

// Buffers, images and line moves.
constexpr int32_t kComposeDifferencePasses = 115;
constexpr int32_t kComposeAveragePasses = 133;
constexpr int32_t kComposeShift = 141;
constexpr int32_t kComposeFringe = 142;
constexpr int32_t kComposeMirror = 157;
constexpr int32_t kComposeToMaskPlane = 179;
constexpr int32_t kComposeWriteAux1 = 180;
constexpr int32_t kComposeWriteAux2 = 181;
constexpr int32_t kComposeSaveLine = 182;
constexpr int32_t kComposeAverageWithAux2 = 183;
constexpr int32_t kComposeNearestColour = 185;

// Selective and masked mixes.
constexpr int32_t kComposeColourRange = 34;
constexpr int32_t kComposeRedAreas = 55;
constexpr int32_t kComposeGreenAreas = 56;
constexpr int32_t kComposeBlueAreas = 57;
constexpr int32_t kComposeYellowAreas = 58;
constexpr int32_t kComposeMagentaAreas = 59;
constexpr int32_t kComposeCyanAreas = 60;
constexpr int32_t kComposeChannelShadows = 61;
constexpr int32_t kComposeChannelHighlights = 62;
constexpr int32_t kComposeChannelMidtones = 63;
constexpr int32_t kComposeChannelExtremes = 64;
constexpr int32_t kComposeGreyAreas = 65;
constexpr int32_t kComposeSaturatedAreas = 66;
constexpr int32_t kComposeDarkMax = 67;
constexpr int32_t kComposeBrightMax = 68;
constexpr int32_t kComposeShadowAreas = 69;
constexpr int32_t kComposeHighlightAreas = 70;
constexpr int32_t kComposeByMaskPlane = 71;
constexpr int32_t kComposeMoreSaturated = 72;
constexpr int32_t kComposeEdgeThreshold = 83;
constexpr int32_t kComposeRoundVignette = 84;
constexpr int32_t kComposeHueMix = 88;
constexpr int32_t kComposePickOrDodgeBurn = 90;
constexpr int32_t kComposeColourPop = 97;
constexpr int32_t kComposeLumaDifferenceMix = 104;
constexpr int32_t kComposeCutNotBrighter = 110;
constexpr int32_t kComposeLumaDrivenMix = 116;
constexpr int32_t kComposeLevelSlice = 117;
constexpr int32_t kComposeSquareVignette = 131;
constexpr int32_t kComposeSurfaceMix = 137;
constexpr int32_t kComposeContrastOverlay = 162;

// Detail, difference and colouring.
constexpr int32_t kComposeColourise = 49;
constexpr int32_t kComposeDetailTransfer = 74;
constexpr int32_t kComposeLumaChromaMix = 75;
constexpr int32_t kComposeLimitedChange = 76;
constexpr int32_t kComposeColourAtLuma = 77;
constexpr int32_t kComposeUnsharpLimit = 79;
constexpr int32_t kComposeUnsharpFold = 80;
constexpr int32_t kComposeUnsharpTagged = 81;
constexpr int32_t kComposeUnsharpLuma = 82;
constexpr int32_t kComposeToneTransferSoft = 85;
constexpr int32_t kComposeToneTransferSqueeze = 86;
constexpr int32_t kComposeToneTransferHalf = 87;
constexpr int32_t kComposeClosestLuma = 98;
constexpr int32_t kComposeClosestChannel = 99;
constexpr int32_t kComposeVignetteOverlay = 108;
constexpr int32_t kComposeVignetteColour = 109;
constexpr int32_t kComposeMultiplyLuma = 113;
constexpr int32_t kComposeWindowRelief = 114;
constexpr int32_t kComposeDuotone = 118;
constexpr int32_t kComposeSoftLightByMax = 120;
constexpr int32_t kComposeScreenAlpha = 121;
constexpr int32_t kComposeVibrance = 123;
constexpr int32_t kComposeLumaRelief = 125;
constexpr int32_t kComposeDifferenceOfGaussians = 126;
constexpr int32_t kComposeDifferenceRelief = 136;
constexpr int32_t kComposeTint = 143;
constexpr int32_t kComposeGradientMap = 152;
constexpr int32_t kComposeInverseLumaOverlay = 159;
constexpr int32_t kComposeOverlayTwice = 163;
constexpr int32_t kComposeOverlayThrice = 164;
constexpr int32_t kComposeOverlayFourTimes = 165;
constexpr int32_t kComposeOverlayRepeated = 166;
constexpr int32_t kComposeBrightnessMixLuma = 167;
constexpr int32_t kComposeSaturatingSum = 188;

// Position and random patterns.
constexpr int32_t kComposeEllipseCut = 89;
constexpr int32_t kComposeRandomDashes = 91;
constexpr int32_t kComposeStreakOrSalt = 92;
constexpr int32_t kComposeHatching = 100;
constexpr int32_t kComposeRandomByLuma = 101;
constexpr int32_t kComposeRandomChannels = 102;
constexpr int32_t kComposeGridLines = 103;
constexpr int32_t kComposeAgedBorder = 105;
constexpr int32_t kComposeDarkNoise = 112;
constexpr int32_t kComposeRimDisc = 122;
constexpr int32_t kComposeCrossHatching = 124;
constexpr int32_t kComposeRadialRamp = 127;
constexpr int32_t kComposeEllipseGradient = 128;
constexpr int32_t kComposeVerticalFade = 129;
constexpr int32_t kComposeCentreBand = 130;
constexpr int32_t kComposeDisc = 132;
constexpr int32_t kComposeCentreDots = 138;
constexpr int32_t kComposeClearBorder = 139;
constexpr int32_t kComposeStripes = 140;
constexpr int32_t kComposeWavyFrameTagged = 160;
constexpr int32_t kComposeWavyFrame = 161;
constexpr int32_t kComposePrimaryDots = 186;
constexpr int32_t kComposeSixteenBitNoise = 187;

// The radial mix around the centre point; without a centre point no
// operand is loaded for it.
constexpr int32_t kComposeCentreColourMix = 73;
