#include <algorithm>

#include "engine/filter_engine.h"
#include "stages/colour/channel_offsets.h"

// Stages that treat red, green and blue separately: offset bands across the
// lines, and per-channel shifts mixed with the unshifted image.

namespace {

constexpr int32_t kNoBand = 256;

}  // namespace

void CFilterEngine::ChannelOffsetBands(int32_t bands, int32_t amplitude) {
    if (!running) {
        AddStage2(&CFilterEngine::ChannelOffsetBands, 1, 1, 1, bands, amplitude);
        return;
    }
    ColourStageState& state = colourState;
    if (firstLine) {
        state.band = kNoBand;
        std::fill(std::begin(state.bandOffsets), std::end(state.bandOffsets), 0);
    }
    const int32_t lines = std::max(lineCount, 2);
    const int32_t band = bands * lineIndex / (lines - 1);
    const bool newBand = band != state.band;
    // The first line of a band comes out white; its offsets apply from the
    // next line. Offsets are clamped with the channel directly, so any
    // amplitude stays in 0..255.
    if (newBand) {
        OffsetLine(inputLine, outputLine, lineLength, 255, 255, 255);
    } else {
        OffsetLine(inputLine, outputLine, lineLength, state.bandOffsets[0], state.bandOffsets[1], state.bandOffsets[2]);
    }
    if (newBand) {
        state.band = band;
        for (int32_t& offset : state.bandOffsets) offset = amplitude * (StepRandomSeed() % 101 - 50) / 100;
    }
}

void CFilterEngine::ChannelShiftBlend(int32_t redShift, int32_t greenShift, int32_t blueShift, int32_t mix) {
    if (!running) {
        AddStage4(&CFilterEngine::ChannelShiftBlend, 2, 1, 1, redShift, greenShift, blueShift, mix);
        // Line-local: reads its window alone.
        MarkLineLocal(2);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // Each word holds the horizontal shift in its low and the vertical shift
    // in its high half, both signed.
    const auto shiftOf = [this](int32_t word) {
        const uint32_t bits = static_cast<uint32_t>(word);
        return static_cast<int32_t>(static_cast<int16_t>(alongRows ? bits & 0xFFFFu : bits >> 16));
    };
    const int32_t shifts[3] = {shiftOf(blueShift), shiftOf(greenShift), shiftOf(redShift)};
    uint8_t DibPixel::*const channels[3] = {&DibPixel::blue, &DibPixel::green, &DibPixel::red};
    const int32_t w = mix * 256 / 100;
    for (int32_t j = 0; j < n; ++j) {
        DibPixel& out = outputLine[j];
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t k = std::clamp(j - shifts[c], 0, n - 1);
            const int32_t value = (w * inputLine[k].*channels[c] + (256 - w) * inputLine[j].*channels[c]) >> 8;
            out.*channels[c] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
}
