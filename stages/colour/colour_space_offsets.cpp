#include <algorithm>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// Per-pixel colour-space moves and mixers: each maps every pixel of the
// line on its own and writes blue, green and red of the output line.

namespace {

uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(TruncToInt32(value), 0, 255)); }
uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

template <typename Map>
void MapLine(CFilterEngine& engine, Map map) {
    for (int32_t j = 0; j < engine.lineLength; ++j) map(engine.inputLine[j], engine.outputLine[j]);
}

// Screen of two levels: 255 - (255 - u)(255 - v) / 255.
int32_t Screen(int32_t u, int32_t v) { return 255 - (255 - u) * (255 - v) / 255; }

}  // namespace

void CFilterEngine::XyzOffsetAdjust(int32_t offsetX, int32_t offsetY, int32_t offsetZ) {
    if (!running) {
        AddStage3(&CFilterEngine::XyzOffsetAdjust, 1, 1, 1, offsetX, offsetY, offsetZ);
        // Line-local: reads each pixel from the same pixel of its window alone.
        MarkLineLocal(1);
        return;
    }
    MapLine(*this, [&](const DibPixel& p, DibPixel& out) {
        const double r = p.red;
        const double g = p.green;
        const double b = p.blue;
        const double x = 0.412453 * r + 0.35758 * g + 0.180423 * b + offsetX;
        const double y = 0.212671 * r + 0.71516 * g + 0.072169 * b + offsetY;
        const double z = 0.019334 * r + 0.119193 * g + 0.950227 * b + offsetZ;
        out.red = ToByte(3.240479 * x - 1.53715 * y - 0.498535 * z);
        out.green = ToByte(-0.969256 * x + 1.875991 * y + 0.041556 * z);
        out.blue = ToByte(0.055648 * x - 0.204043 * y + 1.057311 * z);
    });
}

void CFilterEngine::YiqOffsetAdjust(int32_t offsetY, int32_t offsetI, int32_t offsetQ) {
    if (!running) {
        AddStage3(&CFilterEngine::YiqOffsetAdjust, 1, 1, 1, offsetY, offsetI, offsetQ);
        // Line-local: reads each pixel from the same pixel of its window alone.
        MarkLineLocal(1);
        return;
    }
    MapLine(*this, [&](const DibPixel& p, DibPixel& out) {
        const double r = p.red;
        const double g = p.green;
        const double b = p.blue;
        const double y = 0.299 * r + 0.587 * g + 0.114 * b + offsetY;
        const double i = 0.596 * r - 0.274 * g - 0.322 * b + offsetI;
        const double q = 0.211 * r - 0.522 * g + 0.311 * b + offsetQ;
        out.red = ToByte(y + 0.956 * i + 0.621 * q);
        out.green = ToByte(y - 0.273 * i - 0.647 * q);
        out.blue = ToByte(y - 1.107 * i + 1.704 * q);
    });
}

void CFilterEngine::CmykOffsetAdjust(int32_t offsetC, int32_t offsetM, int32_t offsetY, int32_t offsetK) {
    if (!running) {
        AddStage4(&CFilterEngine::CmykOffsetAdjust, 1, 1, 1, offsetC, offsetM, offsetY, offsetK);
        // Line-local: reads each pixel from the same pixel of its window alone.
        MarkLineLocal(1);
        return;
    }
    // The black used as divisor stops half a level short of 1, so pure
    // black divides by 0.5 / 255 instead of 0.
    constexpr double kDivisorBlackLimit = 0.9980392156862745;
    MapLine(*this, [&](const DibPixel& p, DibPixel& out) {
        const double c = 1 - p.red / 255.0;
        const double m = 1 - p.green / 255.0;
        const double y = 1 - p.blue / 255.0;
        const double k = std::min({c, m, y});
        const double divisor = 1 - std::min(k, kDivisorBlackLimit);
        const double k1 = std::clamp(k + offsetK / 255.0, 0.0, 1.0);
        const auto back = [&](double ink, int32_t offset) {
            const double ink1 = std::clamp((ink - k) / divisor + offset / 255.0, 0.0, 1.0);
            return ToByte((1 - std::min(k1 + (1 - k1) * ink1, 1.0)) * 255);
        };
        out.red = back(c, offsetC);
        out.green = back(m, offsetM);
        out.blue = back(y, offsetY);
    });
}

void CFilterEngine::ChannelMixer(int32_t redFromRed, int32_t redFromGreen, int32_t redFromBlue,
                                 int32_t greenFromRed, int32_t greenFromGreen, int32_t greenFromBlue,
                                 int32_t blueFromRed, int32_t blueFromGreen, int32_t blueFromBlue) {
    if (!running) {
        AddStage9(&CFilterEngine::ChannelMixer, 1, 1, 1, redFromRed, redFromGreen, redFromBlue, greenFromRed,
                  greenFromGreen, greenFromBlue, blueFromRed, blueFromGreen, blueFromBlue);
        // Line-local: reads each pixel from the same pixel of its window alone.
        MarkLineLocal(1);
        return;
    }
    MapLine(*this, [&](const DibPixel& p, DibPixel& out) {
        const int32_t r = p.red;
        const int32_t g = p.green;
        const int32_t b = p.blue;
        out.red = ToByte((redFromRed * r + redFromGreen * g + redFromBlue * b) / 100);
        out.green = ToByte((greenFromRed * r + greenFromGreen * g + greenFromBlue * b) / 100);
        out.blue = ToByte((blueFromRed * r + blueFromGreen * g + blueFromBlue * b) / 100);
    });
}

void CFilterEngine::TwoStripScreenMix(int32_t redWeights, int32_t greenWeights) {
    if (!running) {
        AddStage2(&CFilterEngine::TwoStripScreenMix, 1, 1, 1, redWeights, greenWeights);
        // Line-local: reads each pixel from the same pixel of its window alone.
        MarkLineLocal(1);
        return;
    }
    // Byte n of each word weighs that input for output red, green, blue.
    const auto weight = [](int32_t word, int32_t n) { return (static_cast<uint32_t>(word) >> (8 * n)) & 0xFF; };
    const int32_t r0 = weight(redWeights, 0), r1 = weight(redWeights, 1), r2 = weight(redWeights, 2);
    const int32_t g0 = weight(greenWeights, 0), g1 = weight(greenWeights, 1), g2 = weight(greenWeights, 2);
    MapLine(*this, [&](const DibPixel& p, DibPixel& out) {
        const int32_t r = p.red;
        const int32_t g = p.green;
        out.red = static_cast<uint8_t>(Screen(r * r0 / 255, g * g0 / 255));
        out.green = static_cast<uint8_t>(Screen(g * g1 / 255, r * r1 / 255));
        out.blue = static_cast<uint8_t>(Screen(g * g2 / 255, r * r2 / 255));
    });
}
