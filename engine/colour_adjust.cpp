#include <algorithm>
#include <cstring>

#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"

// The colour-adjustment post-operation: queue mode moves the pending block
// into a stage, run mode plays the stage's block over the output line as a
// fixed chain of steps.

namespace {

using namespace AdjustWord;

bool AnySet(const int32_t* block, int32_t first, int32_t count) {
    for (int32_t k = first; k < first + count; ++k) {
        if (block[k] != 0) return true;
    }
    return false;
}

// Whether chain step `step` runs on this line; tested once per line.
bool ColourStepWanted(const CFilterEngine& e, int32_t step, const int32_t* w) {
    switch (step) {
        case 1: return e.firstLine != 0;
        case 2: return w[edgeStageFlags] != 0 && (w[edgeStageFlags] & kEdgeStageLate) == 0;
        case 3: return w[fillColour] != 0;
        case 4: return w[channelSwapAmount] != 0;
        case 5: return w[channelReplaceAmount] != 0;
        case 6: return w[WarmCool] != 0;
        case 7: return w[primaryComplement] != 0;
        case 8: return AnySet(w, yuvShiftY, 3);
        case 9: return AnySet(w, hsvHue, 3);
        case 10: return w[valueCurve] != 0;
        case 11: return w[saturation1] != 0;
        case 12: return w[tintColour1] != 0 || w[tintMode] != 0;
        case 13: return w[ValueWavePeriod] != 0;
        case 14: return w[powerContrastCurve] != 0;
        case 15: return w[edgeKernel] != 0 || w[colourStyle] != 0;
        case 16: return w[colourStyle] != 0;
        case 17: return e.colourChain.toneActive != 0;
        case 18: return AnySet(w, vividRed, 3);
        case 19: return w[saturation2] != 0;
        case 20: return w[saturation3] != 0;
        case 21: return w[noiseChance] != 0 && w[noiseAmount] != 0;
        case 22: return w[GradientAngle] != 0;
        case 23: return w[gradientMapType] != 0;
        case 24: return w[MaskPlaneMix] != 0;
        case 25: return (w[edgeStageFlags] & kEdgeStageLate) != 0;
        case 26: return AnySet(w, colourKeyMode, 3);
        case 27: return w[histogramCollect] != 0;
        default: return false;
    }
}

void RunColourStep(CFilterEngine& e, int32_t step, const int32_t* w) {
    switch (step) {
        case 1: e.BuildToneCurves(); break;
        case 2:
        case 25: e.EdgeStage(w[edgeStageFlags], w[edgeStageRadius], w[edgeStageAmount]); break;
        case 3: e.FillConstantColour(w[fillColour]); break;
        case 4: e.PermuteChannels(w[channelSwapAmount], w[channelSwapMode]); break;
        case 5: e.ReplaceChannel(w[channelReplaceAmount], w[channelReplaceSource], w[channelReplaceTarget]); break;
        case 6: e.ApplyWarmth(w[WarmCool]); break;
        case 7: e.SpreadMidChannel(w[primaryComplement]); break;
        case 8: e.OffsetYCbCr(w[yuvShiftY], w[yuvShiftU], w[yuvShiftV]); break;
        case 9: e.AdjustHueSatValue(w[hsvHue], w[hsvSaturation], w[hsvValue]); break;
        case 10: e.ApplyValueCurve(w[valueCurve]); break;
        case 11: e.AdjustSaturation(w[saturation1]); break;
        case 12: e.ColouriseStage(w + tintColour1, w[tintMode], w[colouriseKeep]); break;
        case 13: e.ApplyValueWave(w[ValueWavePeriod], w[ValueWavePhase]); break;
        case 14: e.ApplyPowerSCurve(w[powerContrastCurve]); break;
        case 15: e.EdgeVectors(w[edgeKernel], w[edgeRadius], w[edgeAmount]); break;
        case 16: e.ColourStyleStage(); break;
        case 17: e.ApplyTonePass(); break;
        case 18: e.AdjustChannelSaturation(w[vividRed], w[vividGreen], w[vividBlue]); break;
        case 19: e.AdjustSaturation(w[saturation2]); break;
        case 20: e.AdjustSaturation(w[saturation3]); break;
        case 21: e.ScatterCornerDots(w[noiseChance], w[noiseAmount], w[noiseGrey]); break;
        case 22:
            e.GradientFillStage(w[gradientFill1], w[gradientFill2], w[gradientFill3], w[gradientFill4],
                                w[gradientFill5], w[gradientFill6], w[gradientFill7], w[gradientFill8],
                                w[gradientFill9]);
            break;
        case 23:
            e.PaletteMapStage(w[PaletteNumber], w[PaletteAmount], w[PaletteNoise], w[PaletteLumaShare],
                              w[PaletteChromaShare]);
            break;
        case 24: e.ModulateByMask(w[MaskPlaneMix]); break;
        case 26: e.ColourKeyStage(w[colourKeyMode], w[colourKeyRadius], w[colourKeyThreshold], w[colourKeyRate]); break;
        case 27: e.AccumulateHistogram(); break;
        default: break;
    }
}

}  // namespace

namespace {

// Edge kernels that reach beyond the line: 18 and 27 read the mask plane
// around each pixel, which the pass's own edge stage may be writing, and 26
// and 28 compare with the previous output line (their polarity too goes on
// from line to line). Every other kernel reads the window, the line's
// position and the line's random state, and writes every vector of the
// line.
bool EdgeKernelIsLineLocal(int32_t kernelWord) {
    const int32_t kernel = kernelWord & 0xFF;
    return kernel != 18 && kernel != 26 && kernel != 27 && kernel != 28;
}

// The colour key's modes that take edge vectors: the low byte names the
// kernel, or 33 the vectors as an earlier step left them. The named modes
// (0x100 dark, 0x200 border, ...) read the line, its position, its random
// state and auxiliary image 1 at the line alone.
constexpr int32_t kKeyVectorsAsTheyAre = 33;
constexpr int32_t kKeyNamedModes[] = {0, 0x100, 0x200, 0x900, 0xA00, 0xB00, 0xC00};

// Whether the colour key of the block works on each line from that line
// alone: a named mode, a line-local kernel, or the vectors the chain's edge
// vectors step made from a line-local kernel on the same line.
bool ColourKeyIsLineLocal(const int32_t* block) {
    const int32_t mode = block[colourKeyMode];
    for (const int32_t named : kKeyNamedModes) {
        if (mode == named) return true;
    }
    if ((mode & 0xFF) != kKeyVectorsAsTheyAre) return EdgeKernelIsLineLocal(mode);
    const bool vectorsMade = block[edgeKernel] != 0 || block[colourStyle] != 0;
    return vectorsMade && EdgeKernelIsLineLocal(block[edgeKernel]);
}

}  // namespace

// The steps that keep state across lines or reach beyond the line: the edge
// stage and the edge vectors of the kernels above, the colour styles over
// such vectors, the colour key over such vectors (or over vectors an earlier
// line left) and the histogram collection. Every other step works on the
// output line from tables that depend on the block alone, and the edge stage
// and the colour styles over the other kernels from the line's own edge
// vectors: the mask bytes the edge stage writes are the line's own, and no
// line-local stage reads another line's. The colour key writes its line of
// auxiliary image 1, which the runner checks against a stage that reads
// that image across lines (ColourChainWritesAux1).
const char* ColourChainAcrossLines(const int32_t* block, int32_t* step) {
    const int32_t edgeFlags = block[edgeStageFlags];
    const auto across = [step](int32_t at, const char* why) {
        if (step != nullptr) *step = at;
        return why;
    };
    if (edgeFlags != 0 && (edgeFlags & kEdgeStageLuma) == 0 && !EdgeKernelIsLineLocal(edgeFlags)) {
        return across((edgeFlags & kEdgeStageLate) != 0 ? 25 : 2, "edge stage kernel");
    }
    if ((block[edgeKernel] != 0 || block[colourStyle] != 0) && !EdgeKernelIsLineLocal(block[edgeKernel])) {
        return across(15, "edge vectors kernel");
    }
    if (AnySet(block, colourKeyMode, 3) && !ColourKeyIsLineLocal(block)) return across(26, "colour key");
    if (block[histogramCollect] != 0) return across(27, "histogram collection");
    return nullptr;
}

bool ColourChainIsLineLocal(const int32_t* block) { return ColourChainAcrossLines(block, nullptr) == nullptr; }

bool ColourChainWritesAux1(const int32_t* block) { return AnySet(block, colourKeyMode, 3); }

bool ColourChainWritesMask(const int32_t* block) {
    // An edge kernel word with the luminance flag runs the edge stage with
    // it, and so does the colour key's kernel word.
    return block[edgeStageFlags] != 0 || (block[edgeKernel] & kEdgeStageLuma) != 0 ||
           (block[colourKeyMode] & kEdgeStageLuma) != 0;
}

int32_t* CFilterEngine::CurrentAdjustBlock() {
    if (stageIndex < 0 || stageIndex >= stageCount || static_cast<size_t>(stageIndex) >= stages.size()) return nullptr;
    return stages[static_cast<size_t>(stageIndex)].colourAdjust;
}

void CFilterEngine::ApplyColourAdjust(int32_t force) {
    if (running) {
        RunColourChain(CurrentAdjustBlock());
        return;
    }
    // A block needs a stage that writes its line back; LoadLine is that
    // stage when there is none, or when a fresh block is forced.
    const int32_t last = std::max(stageCount, 1) - 1;
    if (force != 0 || stageCount == 0 || !StageRecord(last).writeBack) LoadLine();
    AddPostOp(kPostOpColourAdjust);
    FilterStage& record = StageRecord(std::max(stageCount, 1) - 1);
    std::memcpy(record.colourAdjust, pendingAdjust, sizeof(pendingAdjust));
    std::memset(pendingAdjust, 0, sizeof(pendingAdjust));
}

void CFilterEngine::RunColourChain(int32_t* block) {
    if (block == nullptr || outputLine == nullptr || lineLength <= 0) return;
    for (int32_t step = 1; step <= kColourChainSteps; ++step) {
        if (ColourStepWanted(*this, step, block)) RunColourStep(*this, step, block);
    }
}

void CFilterEngine::SetEdgeAndStyle(int32_t kernel, int32_t radius, int32_t amount, int32_t style, int32_t p1,
                                    int32_t p2, int32_t p3, int32_t p4) {
    if (running) return;
    pendingAdjust[edgeKernel] = kernel;
    pendingAdjust[edgeRadius] = std::clamp(radius, kEdgeRadiusMin, kEdgeRadiusMax);
    pendingAdjust[edgeAmount] = amount;
    SetColourStyle(style, p1, p2, p3, p4);
}

void CFilterEngine::SetColourStyle(int32_t style, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
    if (running) return;
    pendingAdjust[colourStyle] = style;
    pendingAdjust[colourStyleParam1] = p1;
    pendingAdjust[colourStyleParam2] = p2;
    pendingAdjust[colourStyleParam3] = p3;
    pendingAdjust[colourStyleParam4] = p4;
}
