#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "imagelib/blend_kernel.h"

// A family joins by adding its cases here; the codes listed in
// kComposeOpsNotBuilt fall through to the default and compute nothing.
void RunComposeOp(ComposeCall& call) {
    switch (call.op) {
        case 0:
            break;
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
        case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22:
        case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31: case 32: case 33:
            // B is the base and A the top layer.
            BlendRow(static_cast<uint32_t>(call.op), call.d, call.b, call.a, call.length, call.pct);
            break;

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
            ComposeToneTable(call);
            break;
        case kComposeYiqLumaCurve: ComposeYiqLumaCurve(call); break;
        case kComposeClipLuma:
        case kComposeClipChannels:
        case kComposeSqueezeLuma:
        case kComposeSqueezeChannels:
        case kComposeStretchLuma:
        case kComposeStretchChannels:
            ComposeLevels(call);
            break;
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

        default:
            break;
    }
}
