#pragma once
// What the colour-adjustment chain keeps for the run of one stage: the tone
// table, the curves and colours its steps build on the stage's first line,
// the working palette and the gradient set-up. The engine owns one copy; it
// is rebuilt on the first line of every stage that carries the chain, and
// shares nothing with the stage scratch.

#include <array>
#include <cstdint>

#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"

// Numbers of the chain.
constexpr int32_t kColourChainSteps = 27;

// Chain steps that compute nothing yet: none are left.
constexpr std::array<int32_t, 0> kColourChainStepsNotBuilt{};

// Bit of the edge-stage flags word that moves the edge stage late in the chain.
constexpr int32_t kEdgeStageLate = 0x1000;
// Bit of the edge-stage flags word that writes the output line's luminance
// into the mask plane, without edge vectors.
constexpr int32_t kEdgeStageLuma = 0x4000;
// Radii of the edge and colour-key settings.
constexpr int32_t kEdgeRadiusMin = 1;
constexpr int32_t kEdgeRadiusMax = 8;

// One entry of the tone table and of the luminance map: a curve value per
// channel at the places a DibPixel holds them, and the luminance at byte 4.
struct ToneEntry {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t unused3;
    uint8_t luma;
    uint8_t unused5;
};
static_assert(sizeof(ToneEntry) == 6);

// The tone table covers -256..511 so that a channel moved by the luminance
// shift still reads the end values.
constexpr int32_t kToneTableMargin = 256;
constexpr int32_t kToneTableEntries = 768;

// The built-in palettes.
constexpr int32_t kBuiltinPaletteCount = 30;
constexpr int32_t kBuiltinPaletteMaxEntries = 36;   // a multiple of 4
// Bound of the nearest-colour search; a distance is taken only when smaller.
constexpr int32_t kPaletteSearchStart = 99999999;

// The gradient ramp and curve have one entry more than a byte holds: 0..256.
constexpr int32_t kGradientEntries = 257;
constexpr int32_t kGradientMaxStops = 7;

// One entry of the edge-vector buffer: red, green, blue and the combined
// value of the pixel's edge.
struct EdgeVector {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t combined;
};
static_assert(sizeof(EdgeVector) == 16);

// A colourise table: 256 entries of blue, green, red.
using ColourTable = uint8_t (*)[3];

struct ColourChainState {
    ToneEntry toneTable[kToneTableEntries];   // entry i + kToneTableMargin
    int32_t toneActive;

    int32_t hueValueCurve[256];    // AdjustHueSatValue
    int32_t hueValueCurveInByte;   // every entry of it is 0..255
    int32_t valueCurve[256];       // ApplyValueCurve
    int32_t powerSCurve[256];      // ApplyPowerSCurve
    uint8_t constantRed;           // FillConstantColour
    uint8_t constantGreen;
    uint8_t constantBlue;

    // Working palette of PaletteMapStage, one small array per channel so the
    // search runs over plain integers.
    int32_t paletteCount;
    int32_t paletteRed[kBuiltinPaletteMaxEntries];
    int32_t paletteGreen[kBuiltinPaletteMaxEntries];
    int32_t paletteBlue[kBuiltinPaletteMaxEntries];
    int32_t paletteLuma[kBuiltinPaletteMaxEntries];
    // The same colours as 16-bit pairs for the search: (blue, green) and
    // (red, 0) per entry, and a mask word that rules out the unused entries.
    alignas(16) int16_t paletteBlueGreen[2 * kBuiltinPaletteMaxEntries];
    alignas(16) int16_t paletteRedZero[2 * kBuiltinPaletteMaxEntries];
    alignas(16) int32_t paletteUnused[kBuiltinPaletteMaxEntries];

    // Gradient fill set-up.
    double gradientCentreX;        // relative to the selection origin
    double gradientCentreY;
    double gradientSin;
    double gradientCos;
    int32_t gradientRepeat;        // at least 1
    int32_t gradientHueCircle;     // kinds 3..5
    uint8_t rampRed[kGradientEntries];
    uint8_t rampGreen[kGradientEntries];
    uint8_t rampBlue[kGradientEntries];
    int32_t gradientCurve[kGradientEntries];

    // Colourise tables, entries blue, green, red: the chain's own and the
    // one of the colour style that colourises.
    uint8_t tintTable[256][3];
    uint8_t styleTintTable[256][3];

    // Colour styles: up to nine tables of the style, and the curve the edge
    // blends toward.
    int32_t styleTables[9][256];
    int32_t styleCurve[256];
    uint32_t styleHues[360];   // colour words 0x00BBGGRR around the hue circle
    uint32_t styleTints[2];    // the two edge tints of the tinting style

    // The previous output line of the edge kernels that compare with it.
    DibPixel previousLine[kWorkLineRecords];
};
