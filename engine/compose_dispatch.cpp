#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "engine/pass_bands.h"
#include "imagelib/blend_kernel.h"

// A triple is line-local when nothing it reads or keeps comes from another
// line. Every operation reads A, B, the line's window, its own bytes of the
// source, auxiliary and mask images, the line's position and the line's
// random state (reseeded per line); the tables an operation builds on a
// stage's first line come from its value and arg only, so a band that builds
// them again on its own first line builds the same. What is not line-local:
// - the saved line (read, or written as a destination) and the operand line
//   taken as it stands: both hold what an earlier line left there (the
//   saved line only while a triple of the stage writes it);
// - a scratch destination (mask plane, auxiliary images): an operation that
//   writes only some pixels of D leaves the rest of an earlier line there
//   (and one that sets every colour leaves the alpha, which a 32-bit
//   auxiliary image takes);
// - the centre-colour mix: without a centre point B is the operand line as
//   it stands;
// - grid lines: they compare the line's grid band with the previous line's;
// - the pass averages: their cells, made on a pass's first line, start
//   afresh there;
// - the pass differences, when a stage has more than the one triple that
//   records their range: each triple's first line of the pass starts the
//   range afresh, and a triple that stretches by it reads what the lines
//   before recorded. With one recording triple the runner makes the cells
//   before the bands split, each band records its lines' range, and the
//   ranges join after the pass (see ComposeSetUpBands).
// What an operation leaves in the saved line (save line, the average with
// auxiliary image 2, the difference of Gaussians) later lines read only
// through triples that read the saved line, which are not line-local, and
// after a pass in bands the runner hands the next pass the line buffers of
// the band that ran the last line. A triple that sets every colour of the
// saved line from its own operands refills it as well, when no triple of
// the stage writes its other bytes: those then stay as the pass found them
// on every line, and each band starts from the caller's copy of them.
namespace {

// Operations that fill the whole saved line from their own line.
bool FillsSavedLine(int32_t op) {
    return op == kComposeSaveLine || op == kComposeAverageWithAux2 || op == kComposeDifferenceOfGaussians;
}

// The blend modes: B is the base and A the top layer.
bool IsBlendOp(int32_t op) { return op >= 1 && op <= kComposeLastBlend; }

// Operations that pass each channel through a table made of the value and arg.
bool IsToneTableOp(int32_t op) {
    switch (op) {
        case kComposePowerCurve:
        case kComposeSCurve:
        case kComposePowerSCurve:
        case kComposeBrightContrast:
        case kComposePowerSCurveLuma:
        case kComposeShadowsHighlights:
        case kComposeGamma:
        case kComposeInkCurve:
        case kComposeMaxChannelCurve:
        case kComposeFoldCurve:
            return true;
        default:
            return false;
    }
}

// Operations that clip, squeeze or stretch to the levels the value and arg set.
bool IsLevelsOp(int32_t op) {
    switch (op) {
        case kComposeClipLuma:
        case kComposeClipChannels:
        case kComposeSqueezeLuma:
        case kComposeSqueezeChannels:
        case kComposeStretchLuma:
        case kComposeStretchChannels:
            return true;
        default:
            return false;
    }
}

// Operations that set the colour of every pixel of D from A and B alone (a
// blend mode, a table of the value and arg, the levels between them, or
// black and white by a luminance threshold) and write no other byte of it.
bool SetsEveryColour(int32_t op) {
    return IsBlendOp(op) || IsToneTableOp(op) || IsLevelsOp(op) || op == kComposeInvert || op == kComposeFold ||
           op == kComposeThreshold;
}

// A triple that writes the saved line's colours and nothing else of it, each
// from A and B.
bool SetsSavedColours(uint32_t bits) {
    return (bits & kComposeToSaved) != 0 && (bits & kComposeScratchBits) == 0 &&
           (bits & (kComposeAlphaPass | kComposeMaskMix | kComposeAlphaOver | kComposeKeepOperands |
                    kComposeCopyAlpha)) == 0 &&
           SetsEveryColour(static_cast<int32_t>(bits & kComposeOpMask));
}

bool IsDifferencePasses(const int32_t* triple) {
    return triple[0] != 0 && static_cast<int32_t>(static_cast<uint32_t>(triple[0]) & kComposeOpMask) ==
                                 kComposeDifferencePasses;
}

// Whether B is the operand line loaded from another buffer (and which).
bool LoadsOperand(uint32_t bits) {
    const int32_t op = static_cast<int32_t>(bits & kComposeOpMask);
    return (bits & kComposeLoadBits) != 0 && op != kComposeCentreColourMix;
}

// Why a triple is not line-local when the saved line (savedOwn) and the
// operand line (operandOwn) already hold what earlier triples of its stage
// put there on the same line; nullptr when it is. With coloursRefill, the
// triple may set the saved line's colours whatever they held.
const char* TripleAcrossLines(const int32_t* triple, bool savedOwn, bool operandOwn, uint32_t colourOnly,
                              bool coloursRefill = false, bool differencesAlone = true) {
    const uint32_t bits = static_cast<uint32_t>(triple[0]);
    if (bits == 0) return nullptr;  // never run
    // B is the first operand loaded, in the order source, auxiliary 1,
    // auxiliary 2, saved line, ...; without one, the operand line as it
    // stands when asked for.
    const bool loads = (bits & kComposeLoadBits) != 0;
    const bool readsSaved = loads && (bits & (kComposeFromSource | kComposeFromAux1 | kComposeFromAux2)) == 0 &&
                            (bits & kComposeFromSaved) != 0;
    const bool operandAsLeft = !loads && (bits & kComposeOperandAsIs) != 0;
    const bool writesSaved = (bits & kComposeToSaved) != 0 && !(coloursRefill && SetsSavedColours(bits));
    if ((readsSaved || writesSaved) && !savedOwn) return "saved line";
    if (operandAsLeft && !operandOwn) return "operand line as left";
    // A scratch destination whose every colour the operation sets, with no
    // after-effect that reads the rest of D, passes on only what the line
    // made when its destinations take D's colour alone.
    const uint32_t scratch = bits & kComposeScratchBits;
    const bool wholeScratch = SetsEveryColour(static_cast<int32_t>(bits & kComposeOpMask)) &&
                              (bits & (kComposeAlphaPass | kComposeMaskMix | kComposeAlphaOver |
                                       kComposeKeepOperands)) == 0 &&
                              (scratch & ~colourOnly) == 0;
    if (scratch != 0 && !wholeScratch) return "scratch destination";
    switch (static_cast<int32_t>(bits & kComposeOpMask)) {
        case kComposeCentreColourMix: return "centre-colour mix";
        case kComposeGridLines: return "grid lines";
        case kComposeDifferencePasses: return differencesAlone ? nullptr : "pass differences";
        case kComposeAveragePasses: return "pass averages";
        default: return nullptr;
    }
}

}  // namespace

bool ComposeTripleIsLineLocal(const int32_t* triple) { return TripleAcrossLines(triple, false, false, 0) == nullptr; }

// Triples run in order on each line: once one has filled the saved line (or
// loaded the operand line) from the line itself, the triples after it that
// read that buffer read the line's own; and the saved line that no triple
// of the stage writes stays as the pass found it.
const char* ComposeTriplesAcrossLines(const int32_t (*triples)[3], int32_t count, uint32_t colourOnly, int32_t* at) {
    // When no triple of the stage writes the saved line, every line of the
    // pass reads it as the pass found it (no stage or colour step that may
    // run in bands writes it, and each band starts from the caller's copy).
    // When the stage writes only its colours, its other bytes stay so.
    bool writesSaved = false;
    bool writesOnlyColours = true;
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t bits = static_cast<uint32_t>(triples[k][0]);
        const bool writes = (bits & kComposeToSaved) != 0 ||
                            (bits != 0 && FillsSavedLine(static_cast<int32_t>(bits & kComposeOpMask)));
        writesSaved = writesSaved || writes;
        writesOnlyColours = writesOnlyColours && (!writes || SetsSavedColours(bits));
    }
    // The pass differences gather in bands when the stage runs them in one
    // triple, or only to stretch by or mix the range a pass before recorded.
    int32_t differences = 0;
    bool recordsDifferences = false;
    for (int32_t k = 0; k < count; ++k) {
        if (!IsDifferencePasses(triples[k])) continue;
        ++differences;
        recordsDifferences = recordsDifferences || triples[k][2] == 0;
    }
    const bool differencesAlone = differences < 2 || !recordsDifferences;
    bool savedOwn = !writesSaved;
    bool operandOwn = false;
    for (int32_t k = 0; k < count; ++k) {
        if (const char* why =
                TripleAcrossLines(triples[k], savedOwn, operandOwn, colourOnly, writesOnlyColours, differencesAlone);
            why != nullptr) {
            if (at != nullptr) *at = k;
            return why;
        }
        const uint32_t bits = static_cast<uint32_t>(triples[k][0]);
        savedOwn = savedOwn || FillsSavedLine(static_cast<int32_t>(bits & kComposeOpMask)) ||
                   (writesOnlyColours && SetsSavedColours(bits));
        operandOwn = operandOwn || LoadsOperand(bits);
    }
    return nullptr;
}

bool ComposeTriplesAreLineLocal(const int32_t (*triples)[3], int32_t count, uint32_t colourOnly) {
    return ComposeTriplesAcrossLines(triples, count, colourOnly, nullptr) == nullptr;
}

namespace {

// Whether a triple stores its result through the destination bit, or its
// operation writes the same buffer itself.
bool AnyTripleWrites(const int32_t (*triples)[3], int32_t count, uint32_t destination, int32_t writeOp) {
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t bits = static_cast<uint32_t>(triples[k][0]);
        if ((bits & destination) != 0 || static_cast<int32_t>(bits & kComposeOpMask) == writeOp) return true;
    }
    return false;
}

}  // namespace

bool ComposeTriplesWriteAux(const int32_t (*triples)[3], int32_t count, int32_t image) {
    return image == 1 ? AnyTripleWrites(triples, count, kComposeToAux1, kComposeWriteAux1)
                      : AnyTripleWrites(triples, count, kComposeToAux2, kComposeWriteAux2);
}

bool ComposeTriplesWriteMask(const int32_t (*triples)[3], int32_t count) {
    return AnyTripleWrites(triples, count, kComposeToMask, kComposeToMaskPlane);
}

// A family joins by adding its cases here. Codes 0, 54 and 189..255
// compute nothing; the after-effects still run.
void RunComposeOp(ComposeCall& call) {
    if (IsBlendOp(call.op)) {
        BlendRow(static_cast<uint32_t>(call.op), call.d, call.b, call.a, call.length, call.pct);
        return;
    }
    if (IsToneTableOp(call.op)) {
        ComposeToneTable(call);
        return;
    }
    if (IsLevelsOp(call.op)) {
        ComposeLevels(call);
        return;
    }
    switch (call.op) {
        case 0:
            break;
        case kComposeYiqLumaCurve: ComposeYiqLumaCurve(call); break;
        case kComposeNothing: break;
        case kComposeSplitContrast: ComposeSplitContrast(call); break;
        case kComposeAdd: ComposeAddValue(call); break;
        case kComposeScale: ComposeScaleValue(call); break;
        case kComposeThreshold: ComposeThreshold(call); break;
        case kComposePosterise: ComposePosterise(call); break;
        case kComposeTriplePosterise: ComposeTriplePosterise(call); break;
        case kComposeInvert: ComposeInvert(call); break;
        case kComposeFold: ComposeFold(call); break;
        case kComposeFourColours: ComposeFourColours(call); break;

        case kComposeToYCbCr: ComposeToYCbCr(call); break;
        case kComposeFromYCbCr: ComposeFromYCbCr(call); break;
        case kComposeToHueChroma: ComposeToHueChroma(call); break;
        case kComposeFromHueChroma: ComposeFromHueChroma(call); break;
        case kComposeDropChannels: ComposeDropChannels(call); break;
        case kComposeSaturationLimit: ComposeSaturationLimit(call); break;
        case kComposeSaturation: ComposeSaturation(call); break;
        case kComposeMaxSaturation: ComposeMaxSaturation(call); break;
        case kComposeFullSaturation: ComposeFullSaturation(call); break;
        case kComposeGreenBlueMix: ComposeGreenBlueMix(call); break;
        case kComposeEqualiseChannels: ComposeEqualiseChannels(call); break;

        case kComposeAlphaCurve:
        case kComposeAlphaPowerCurve:
            ComposeAlphaTable(call);
            break;
        case kComposeAlphaByMax:
        case kComposeAlphaByLuma:
        case kComposeAlphaAsGrey:
        case kComposeAlphaToColour:
        case kComposeLumaToAlpha:
        case kComposeAlphaContrast:
        case kComposeBrightnessToAlpha:
        case kComposeMaxToAlpha:
        case kComposeDarkToClear:
        case kComposeMultiplyAlpha:
        case kComposeInvertAlpha:
        case kComposeOpaque:
        case kComposeMidtoneMask:
            ComposeAlphaPoint(call);
            break;
        case kComposeTagByRange: ComposeTagByRange(call); break;
        case kComposeCopyTags: ComposeCopyTags(call); break;

        case kComposeToMaskPlane: ComposeToMaskPlane(call); break;
        case kComposeWriteAux1:
        case kComposeWriteAux2:
            ComposeWriteAux(call);
            break;
        case kComposeSaveLine: ComposeSaveLine(call); break;
        case kComposeAverageWithAux2: ComposeAverageWithAux2(call); break;
        case kComposeDifferencePasses: ComposeDifferencePasses(call); break;
        case kComposeAveragePasses: ComposeAveragePasses(call); break;
        case kComposeShift: ComposeShift(call); break;
        case kComposeFringe: ComposeFringe(call); break;
        case kComposeMirror: ComposeMirror(call); break;
        case kComposeNearestColour: ComposeNearestColour(call); break;

        case kComposeColourRange: ComposeColourRange(call); break;
        case kComposeRedAreas:
        case kComposeGreenAreas:
        case kComposeBlueAreas:
        case kComposeYellowAreas:
        case kComposeMagentaAreas:
        case kComposeCyanAreas:
        case kComposeChannelShadows:
        case kComposeChannelHighlights:
        case kComposeChannelMidtones:
        case kComposeChannelExtremes:
        case kComposeGreyAreas:
        case kComposeSaturatedAreas:
        case kComposeDarkMax:
        case kComposeBrightMax:
        case kComposeShadowAreas:
        case kComposeHighlightAreas:
        case kComposeSquareVignette:
            ComposeWeightMask(call);
            break;
        case kComposeByMaskPlane: ComposeByMaskPlane(call); break;
        case kComposeMoreSaturated: ComposeMoreSaturated(call); break;
        case kComposeCentreColourMix: ComposeCentreRadialMix(call); break;
        case kComposeEdgeThreshold: ComposeEdgeThreshold(call); break;
        case kComposeRoundVignette: ComposeRoundVignette(call); break;
        case kComposeHueMix: ComposeHueMix(call); break;
        case kComposePickOrDodgeBurn: ComposePickOrDodgeBurn(call); break;
        case kComposeColourPop: ComposeColourPop(call); break;
        case kComposeLumaDifferenceMix: ComposeLumaDifferenceMix(call); break;
        case kComposeCutNotBrighter: ComposeCutNotBrighter(call); break;
        case kComposeLumaDrivenMix: ComposeLumaDrivenMix(call); break;
        case kComposeLevelSlice: ComposeLevelSlice(call); break;
        case kComposeSurfaceMix: ComposeSurfaceMix(call); break;
        case kComposeContrastOverlay: ComposeContrastOverlay(call); break;

        case kComposeDetailTransfer: ComposeDetailTransfer(call); break;
        case kComposeLumaChromaMix: ComposeLumaChromaMix(call); break;
        case kComposeLimitedChange: ComposeLimitedChange(call); break;
        case kComposeColourAtLuma: ComposeColourAtLuma(call); break;
        case kComposeUnsharpLimit:
        case kComposeUnsharpFold:
        case kComposeUnsharpTagged:
        case kComposeUnsharpLuma:
            ComposeUnsharp(call);
            break;
        case kComposeToneTransferSoft:
        case kComposeToneTransferSqueeze:
        case kComposeToneTransferHalf:
            ComposeToneTransfer(call);
            break;
        case kComposeClosestLuma: ComposeClosestLuma(call); break;
        case kComposeClosestChannel: ComposeClosestChannel(call); break;
        case kComposeWindowRelief: ComposeWindowRelief(call); break;
        case kComposeLumaRelief: ComposeLumaRelief(call); break;
        case kComposeDifferenceOfGaussians: ComposeDifferenceOfGaussians(call); break;
        case kComposeDifferenceRelief: ComposeDifferenceRelief(call); break;
        case kComposeSaturatingSum: ComposeSaturatingSum(call); break;
        case kComposeColourise: ComposeColourise(call); break;
        case kComposeVignetteOverlay:
        case kComposeVignetteColour:
            ComposeVignetteToColour(call);
            break;
        case kComposeMultiplyLuma: ComposeMultiplyLuma(call); break;
        case kComposeDuotone: ComposeDuotone(call); break;
        case kComposeSoftLightByMax: ComposeSoftLightByMax(call); break;
        case kComposeScreenAlpha: ComposeScreenAlpha(call); break;
        case kComposeVibrance: ComposeVibrance(call); break;
        case kComposeTint: ComposeTint(call); break;
        case kComposeGradientMap: ComposeGradientMap(call); break;
        case kComposeInverseLumaOverlay: ComposeInverseLumaOverlay(call); break;
        case kComposeOverlayTwice:
        case kComposeOverlayThrice:
        case kComposeOverlayFourTimes:
        case kComposeOverlayRepeated:
            ComposeRepeatedOverlay(call);
            break;
        case kComposeBrightnessMixLuma: ComposeBrightnessMixLuma(call); break;

        case kComposeEllipseCut: ComposeEllipseCut(call); break;
        case kComposeDisc: ComposeDisc(call); break;
        case kComposeRimDisc: ComposeRimDisc(call); break;
        case kComposeEllipseGradient: ComposeEllipseGradient(call); break;
        case kComposeRadialRamp: ComposeRadialRamp(call); break;
        case kComposeCentreBand: ComposeCentreBand(call); break;
        case kComposeVerticalFade: ComposeVerticalFade(call); break;
        case kComposeClearBorder: ComposeClearBorder(call); break;
        case kComposeStripes: ComposeStripes(call); break;
        case kComposeWavyFrameTagged:
        case kComposeWavyFrame:
            ComposeWavyFrame(call);
            break;
        case kComposeHatching: ComposeHatching(call); break;
        case kComposeCrossHatching: ComposeCrossHatching(call); break;
        case kComposeGridLines: ComposeGridLines(call); break;
        case kComposeRandomDashes: ComposeRandomDashes(call); break;
        case kComposeStreakOrSalt: ComposeStreakOrSalt(call); break;
        case kComposeRandomByLuma: ComposeRandomByLuma(call); break;
        case kComposeRandomChannels: ComposeRandomChannels(call); break;
        case kComposeDarkNoise: ComposeDarkNoise(call); break;
        case kComposeCentreDots: ComposeCentreDots(call); break;
        case kComposePrimaryDots: ComposePrimaryDots(call); break;
        case kComposeSixteenBitNoise: ComposeSixteenBitNoise(call); break;
        case kComposeAgedBorder: ComposeAgedBorder(call); break;

        default:
            break;
    }
}
