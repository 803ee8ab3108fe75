/*
 * Shrinks a row of pixels by area averaging. ResizeAreaWeights records, for each destination
 * sample, the source sample it ends in and how many hundredths of that sample it takes.
 * ResizeAreaRow then walks the source once, summing weighted channels and splitting each boundary
 * sample between two destination samples. Both calls must use the same sizes, and a larger
 * destination is refused.
 */
#include <cstdint>

#include "imagelib/dib_resize.h"
#include "imagelib/resize_constants.h"

namespace {

// Channel sums of one destination sample while the walk collects it.
struct AreaSums {
    int32_t blue = 0;
    int32_t green = 0;
    int32_t red = 0;
    int32_t alpha = 0;
    int32_t weight = 0;

    void Add(const DibPixel& pixel, int32_t hundredths) {
        blue += hundredths * pixel.blue;
        green += hundredths * pixel.green;
        red += hundredths * pixel.red;
        alpha += hundredths * pixel.alpha;
        weight += hundredths;
    }

    void Restart(const DibPixel& pixel, int32_t hundredths) {
        *this = AreaSums{};
        Add(pixel, hundredths);
    }

    void Emit(DibPixel* out) const {
        // The divisor is the total weight, so each channel is the weighted mean. A zero weight
        // divides by 1 and gives 0 channels.
        const int32_t divisor = weight < 1 ? 1 : weight;
        out->blue = static_cast<uint8_t>(blue / divisor);
        out->green = static_cast<uint8_t>(green / divisor);
        out->red = static_cast<uint8_t>(red / divisor);
        out->alpha = static_cast<uint8_t>(alpha / divisor);
        out->key = 0;
        out->inside = 1;
    }
};

}  // namespace

void ResizeAreaWeights(ResizeWeight* table, int32_t sourceSize, int32_t destinationSize) {
    // Only shrinking or equal sizes are handled; other sizes leave the table untouched.
    if (table == nullptr || destinationSize < 1 || sourceSize < destinationSize) return;
    for (int32_t i = 0; i < destinationSize; ++i) {
        // Where destination sample i ends, in hundredths of a source sample.
        const int64_t end = static_cast<int64_t>(i + 1) * sourceSize * kResizeAreaUnit / destinationSize;
        // For source 5 and destination 2: i = 0 ends at 250, giving lastIndex 2 and share 50; i =
        // 1 ends at 500, giving lastIndex 5 and share 0.
        table[i].lastIndex = static_cast<int32_t>(end / kResizeAreaUnit);
        table[i].share = static_cast<int32_t>(end % kResizeAreaUnit);
    }
}

void ResizeAreaRow(const ResizeWeight* table, int32_t sourceSize, int32_t destinationSize,
                   const DibPixel* source, DibPixel* destination) {
    if (table == nullptr || source == nullptr || destination == nullptr || destinationSize < 1 ||
        sourceSize < destinationSize) {
        return;
    }
    AreaSums sums;
    int32_t current = 0;
    for (int32_t j = 0; j < sourceSize; ++j) {
        const DibPixel& pixel = source[j];
        // At a boundary sample, the share before the boundary closes the current destination
        // sample and the rest starts the next one. In the example, sample 2 gives 50 to each side.
        if (current < destinationSize && j == table[current].lastIndex) {
            const int32_t share = table[current].share;
            sums.Add(pixel, share);
            sums.Emit(&destination[current]);
            ++current;
            sums.Restart(pixel, kResizeAreaUnit - share);
        } else {
            sums.Add(pixel, kResizeAreaUnit);
        }
    }
    // The last destination sample ends exactly at the end of the source, so
    // the walk never reaches its boundary sample.
    if (current < destinationSize) sums.Emit(&destination[current]);
}
