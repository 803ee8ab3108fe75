#pragma once
// Numbers the filter engine defines: stage-record sizes, the count rule of the
// stage queue, post-operation codes, the line window and the run's seeding.

#include <cstdint>

// Stage record.
constexpr int32_t kStageSlotCount = 17;        // callback slot k takes k arguments
constexpr int32_t kStageMaxArguments = 16;
constexpr int32_t kPostOpSlots = 19;
constexpr int32_t kComposeTriples = 16;
constexpr int32_t kColourAdjustWords = 194;
constexpr int32_t kWindowTransformWords = 17;
// Records the table is sized for; it grows past this when repeats need more.
constexpr int32_t kStageTableReserve = 20;

// Count rule of AppendStage: counts above this (taken as unsigned) are tile
// words, tile height in the high and tile width in the low 16 bits.
constexpr uint32_t kMaxRepeatCount = 256;
constexpr uint32_t kTileWidthMask = 0xFFFFu;
constexpr int32_t kTileHeightShift = 16;

// Post-operation codes of a stage record.
constexpr int32_t kPostOpFree = 0;
constexpr int32_t kPostOpColourAdjust = 1;
constexpr int32_t kPostOpCompose = 2;

// The 17-line window: lines -8..+8 around the current one, each with
// kWindowMargin records before and after the line.
constexpr int32_t kWindowLines = 17;
constexpr int32_t kWindowCentre = 8;
constexpr int32_t kWindowMargin = 8;

// Per-line reseeding: line index * kLineSeedFactor + seed base.
constexpr int32_t kLineSeedFactor = 54321;

// StepRandomSeed masks.
constexpr int32_t kSeedKeepMask = 0x3FFFFFFF;
constexpr int32_t kSeedSquareMask = 0x7FFE;

// Centre offsets are percent of the half selection, -100..100.
constexpr int32_t kCentreOffsetSpan = 100;
// Centre point coordinates are in 1/10000 of the previewed rectangle.
constexpr int32_t kCentrePointScale = 10000;
constexpr int32_t kCentrePointMiddle = 5000;

// Luminance weights, in thousandths.
constexpr int32_t kLumaRed = 299;
constexpr int32_t kLumaGreen = 587;
constexpr int32_t kLumaBlue = 114;
constexpr int32_t kLumaScale = 1000;

constexpr int32_t Luminance(int32_t red, int32_t green, int32_t blue) {
    return (kLumaRed * red + kLumaGreen * green + kLumaBlue * blue) / kLumaScale;
}

// Curve tables of the engine, in the order they are stored.
constexpr int32_t kCurveSquare = 0;
constexpr int32_t kCurveInverseSquare = 1;
constexpr int32_t kCurveS = 2;
constexpr int32_t kCurveInverseS = 3;
constexpr int32_t kCurvePower300 = 4;
constexpr int32_t kCurveCount = 5;
constexpr int32_t kCurvePowerStrength = 300;

// Sizes of the two persistent stage table areas.
constexpr int32_t kStageTableArea1Bytes = 70000;
constexpr int32_t kStageTableArea2Bytes = 50000;

// Histograms: red, green, blue, luminance.
constexpr int32_t kHistogramCount = 4;
constexpr int32_t kHistogramBins = 256;
constexpr int32_t kHistogramRed = 0;
constexpr int32_t kHistogramGreen = 1;
constexpr int32_t kHistogramBlue = 2;
constexpr int32_t kHistogramLuma = 3;
