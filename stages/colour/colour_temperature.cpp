/*
 * Turns a kelvin temperature into a packed RGB byte colour and uses it as a tint. When the engine
 * is not running, ColourTemperature only registers itself as a line-local stage. While running, it
 * passes each channel's distance from that colour's Luminance to OffsetLine for the current line.
 */
#include "stages/colour/colour_temperature.h"

#include <algorithm>
#include <cmath>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/colour/channel_offsets.h"

namespace {

// Scales a 0..1 channel to 0..255, so any result outside that range ends at the nearer limit.
uint32_t ChannelByte(float value) {
    return static_cast<uint32_t>(std::clamp(TruncToInt32(value * 255.0f), 0, 255));
}

}  // namespace

uint32_t ColourTemperatureToRgb(float temperature, float luminance) {
    // Chromaticity of the black body from a cubic in ln T, then XYZ at the
    // given luminance, then linear RGB.
    const float c = std::log(temperature);
    const float x = -0.0108f * c * c * c + 0.3407f * c * c - 3.5987f * c + 12.929f;
    const float y = -2.700931324f * x * x + 2.675633166f * x - 0.250545382f;
    const float bigY = luminance;
    const float bigX = x / y * bigY;
    const float bigZ = (1.0f - x - y) / y * bigY;
    const float red = 3.240479f * bigX - 1.53715f * bigY - 0.498535f * bigZ;
    const float green = -0.969256f * bigX + 1.875991f * bigY + 0.041556f * bigZ;
    const float blue = 0.055648f * bigX - 0.204043f * bigY + 1.057311f * bigZ;
    return ChannelByte(red) | (ChannelByte(green) << 8) | (ChannelByte(blue) << 16);
}

void CFilterEngine::ColourTemperature(int32_t temperature, int32_t percent) {
    if (!running) {
        AddStage2(&CFilterEngine::ColourTemperature, 1, 1, 1, temperature, percent);
        // Line-local: reads each pixel from the same pixel of its window alone.
        MarkLineLocal(1);
        return;
    }
    const uint32_t colour =
        ColourTemperatureToRgb(static_cast<float>(temperature), static_cast<float>(percent) / 100.0f);
    const int32_t red = static_cast<int32_t>(colour & 0xFF);
    const int32_t green = static_cast<int32_t>((colour >> 8) & 0xFF);
    const int32_t blue = static_cast<int32_t>((colour >> 16) & 0xFF);
    // Only the differences from the colour's grey are applied, so the line is tinted rather than
    // lifted by the colour's own level. Percent scales X, Y and Z alike, and so scales these
    // offsets until a channel clamps.
    const int32_t grey = Luminance(red, green, blue);
    OffsetLine(inputLine, outputLine, lineLength, red - grey, green - grey, blue - grey);
}
