/*
 * Fills the engine's lookup tables once at construction, so the pixel stages can read squares,
 * magnitudes, signs, clamps and tone curves instead of computing them. Also resets the per-run
 * fields between runs, turns the centre point into a compass angle, and decodes colour words into
 * pixels.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "engine/filter_engine.h"
#include "imagelib/colour_word.h"
#include "imagelib/tone_functions.h"

// Every field of the pass state starts at zero but for its own initialisers.
CFilterEngine::CFilterEngine() : FilterEnginePassState() {
    self = this;
    stages.reserve(kStageTableReserve);
    BuildEngineTables();
}

void CFilterEngine::BuildEngineTables() {
    // Index k + 256 covers k = -256..255; the magnitude is capped at 255, so k = -256 gives 255
    // and a square of 65025.
    for (int32_t k = -256; k < 256; ++k) {
        const int32_t magnitude = std::min(std::abs(k), 255);
        squareTable[k + 256] = magnitude * magnitude;
        absoluteTable[k + 256] = static_cast<uint8_t>(magnitude);
        nonNegativeTable[k + 256] = k >= 0 ? 1 : 0;
        negativeTable[k + 256] = k < 0 ? 1 : 0;
    }
    // The clamp table covers -256..511, so sums that overshoot either end still index it; for
    // example, j = 300 gives 255.
    for (int32_t j = -256; j < 512; ++j) {
        clampTable[j + 256] = static_cast<uint8_t>(std::clamp(j, 0, 255));
    }
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t fromTop = 255 - i;
        const int32_t fromMiddle = i - 127;
        curveTable[kCurveSquare][i] = static_cast<uint8_t>(i * i / 255);
        curveTable[kCurveInverseSquare][i] = static_cast<uint8_t>(255 - fromTop * fromTop / 255);
        // For example, i = 64 gives 64*64/127 = 32, and i = 200 gives 255 - 55*55/128 = 232.
        curveTable[kCurveS][i] = static_cast<uint8_t>(
            i < 127 ? i * i / 127 : i == 127 ? 127 : 255 - fromTop * fromTop / 128);
        curveTable[kCurveInverseS][i] = static_cast<uint8_t>(
            i < 127 ? 127 - fromMiddle * fromMiddle / 127
                    : i == 127 ? 127 : 127 + fromMiddle * fromMiddle / 128);
        curveTable[kCurvePower300][i] = static_cast<uint8_t>(ToneCurvePower(i, kCurvePowerStrength));
    }
    backgroundPixel = DibPixel{0, 0, 0, 0, 0, 0};
    whitePixel = DibPixel{255, 255, 255, 255, 255, 255};
    greyPixel = DibPixel{128, 128, 128, 128, 128, 128};
}

void CFilterEngine::ResetEngine() {
    // Only the run fields are reset; the lookup tables and pixels built at construction stay.
    static_cast<FilterEngineRunFields&>(*this) = FilterEngineRunFields{};
    stages.clear();
}

bool CFilterEngine::HasCentrePoint() const {
    return centrePoint != nullptr && centrePoint[0] >= 0 && centrePoint[1] >= 0;
}

double CFilterEngine::CentrePointAngle() const {
    if (!HasCentrePoint()) return -1.0;
    const double angle = std::atan2(static_cast<double>(centrePoint[1] - kCentrePointMiddle),
                                    static_cast<double>(centrePoint[0] - kCentrePointMiddle));
    // Adding a million turns keeps the value positive, so that trunc leaves only the fraction. A
    // point right of centre (angle 0) gives 0.75 turns, which is 270 degrees.
    const double turns = (1.5 * std::numbers::pi - angle) / (2.0 * std::numbers::pi) + 1000000.0;
    return (turns - std::trunc(turns)) * 360.0;
}

void CFilterEngine::ColourCodeToPixel(DibPixel* pixel, int32_t word) {
    // The decoded word holds red in its low byte, then green, then blue.
    const uint32_t colour = DecodeColourSpec(word);
    pixel->red = static_cast<uint8_t>(colour);
    pixel->green = static_cast<uint8_t>(colour >> 8);
    pixel->blue = static_cast<uint8_t>(colour >> 16);
    pixel->alpha = 255;
}
