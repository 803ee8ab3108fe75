#include "imagelib/bilinear_sample.h"

#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kWeightOne = 256;  // weights are in 1/256 steps

// The left (or top) pixel index of a coordinate and the weights of that
// pixel (nearWeight) and of the next one (farWeight).
struct AxisWeights {
    int32_t index;
    int32_t nearWeight;
    int32_t farWeight;
};

AxisWeights WeighAxis(double v) {
    AxisWeights w;
    if (v >= 0.0) {
        w.index = TruncToInt32(v);
        w.farWeight = TruncToInt32((v - w.index) * kWeightOne);
        w.nearWeight = kWeightOne - w.farWeight;
    } else {
        w.index = TruncToInt32(v - 1.0);
        w.nearWeight = TruncToInt32((w.index - (v - 1.0)) * kWeightOne);
        w.farWeight = kWeightOne - w.nearWeight;
    }
    return w;
}

}  // namespace

void SampleBilinear(const DibInfo* info, double x, double y, DibPixel* out) {
    if (info == nullptr || out == nullptr) {
        return;
    }
    const AxisWeights col = WeighAxis(x);
    const AxisWeights row = WeighAxis(y);

    // Top left, top right, bottom left, bottom right.
    const int32_t offsets[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    DibPixel px[4];
    DibInfo local = *info;
    local.recordStep = 1;
    DibReadPixels(&local, col.index, row.index, 4, DibOffsets(offsets), px);

    const int32_t wl = col.nearWeight;
    const int32_t wr = col.farWeight;
    const int32_t topAlpha = wr * px[1].alpha + wl * px[0].alpha;
    const int32_t bottomAlpha = wr * px[3].alpha + wl * px[2].alpha;
    out->alpha = static_cast<uint8_t>((row.farWeight * bottomAlpha + row.nearWeight * topAlpha) >> 16);
    out->key = 0;
    out->inside = (px[0].inside | px[1].inside | px[2].inside | px[3].inside) != 0 ? 1 : 0;

    // Colour comes only from inside neighbours: a row with one inside pixel
    // takes that pixel whole, and a row with none gives its weight to the other.
    const bool topHas = px[0].inside != 0 || px[1].inside != 0;
    const bool bottomHas = px[2].inside != 0 || px[3].inside != 0;
    if (!topHas && !bottomHas) {
        out->blue = out->green = out->red = 0;
        return;
    }
    const int32_t topWeight = !topHas ? 0 : (!bottomHas ? kWeightOne : row.nearWeight);
    const int32_t bottomWeight = kWeightOne - topWeight;

    auto rowValue = [&](const DibPixel& left, const DibPixel& right, uint8_t DibPixel::*channel) -> int32_t {
        if (left.inside != 0 && right.inside != 0) {
            return wr * (right.*channel) + wl * (left.*channel);
        }
        if (left.inside != 0) {
            return (left.*channel) * kWeightOne;
        }
        if (right.inside != 0) {
            return (right.*channel) * kWeightOne;
        }
        return 0;
    };
    for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
        const int32_t top = rowValue(px[0], px[1], channel);
        const int32_t bottom = rowValue(px[2], px[3], channel);
        out->*channel = static_cast<uint8_t>((top * topWeight + bottom * bottomWeight) >> 16);
    }
}
