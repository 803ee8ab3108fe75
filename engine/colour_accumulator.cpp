/*
 * Keeps a running colour in the engine's accumulator fields and randomly perturbs it.
 * AverageColour sums the red, green and blue of the records marked inside, either plainly or
 * weighted by alpha. With reset it first clears the sums, and at the end turns them into averages
 * and byte copies. Without reset it only adds to whatever the accumulators already hold.
 * JitterColour then reads the accumulators as a colour, replaces them with a jittered colour
 * clamped to 0..255, and sets the count to 1.
 */
#include <algorithm>

#include "engine/filter_engine.h"

namespace {

// Reflects a channel at 0 and 255 instead of clamping it: with bit 8 set the
// result is the complement of the low byte (-1 gives 0, 256 gives 255).
int64_t FoldChannel(int64_t value) {
    // Example: 300 has bit 8 set and a low byte of 44, so it folds to 211.
    const int64_t low = value & 255;
    return (value & 256) != 0 ? 255 - low : low;
}

}  // namespace

void CFilterEngine::AverageColour(int32_t count, const DibPixel* records, int32_t reset, int32_t weighted) {
    if (reset) {
        accumRed = accumGreen = accumBlue = accumCount = 0;
    }
    for (int32_t i = 0; records != nullptr && i < count; ++i) {
        const DibPixel& p = records[i];
        // Records with inside 0 never contribute, even when weighted.
        if (p.inside == 0) continue;
        if (weighted) {
            if (p.alpha == 0) continue;
            // Example: red 200 at alpha 255 and red 100 at alpha 85 give (51000 + 8500) / 340 =
            // 175.
            accumRed += int64_t{p.red} * p.alpha;
            accumGreen += int64_t{p.green} * p.alpha;
            accumBlue += int64_t{p.blue} * p.alpha;
            accumCount += p.alpha;
        } else {
            accumRed += p.red;
            accumGreen += p.green;
            accumBlue += p.blue;
            accumCount += 1;
        }
    }
    if (reset) {
        // The accumulators become the averages; the count keeps its sum.
        accumRed = accumCount != 0 ? accumRed / accumCount : 0;
        accumGreen = accumCount != 0 ? accumGreen / accumCount : 0;
        accumBlue = accumCount != 0 ? accumBlue / accumCount : 0;
        averageRed = static_cast<uint8_t>(accumRed);
        averageGreen = static_cast<uint8_t>(accumGreen);
        averageBlue = static_cast<uint8_t>(accumBlue);
    }
}

// A negative amount shifts all three channels by one common offset, moving the luminance while
// keeping the channel differences. A non-negative amount draws each channel on its own.
void CFilterEngine::JitterColour(int32_t amount) {
    if (amount < 0) {
        const int64_t luma = (kLumaRed * accumRed + kLumaGreen * accumGreen + kLumaBlue * accumBlue) / kLumaScale;
        // For a non-negative draw, r lies in -10000..9999, scaling the amount by roughly -1..1.
        const int64_t r = StepRandomSeed() % 20000 - 10000;
        // 2560000 is 5000 × 512. It makes the value positive without changing its low nine bits,
        // which are all that FoldChannel reads.
        const int64_t target = FoldChannel(luma - int64_t{amount} * r / 10000 + 2560000);
        accumRed += target - luma;
        accumGreen += target - luma;
        accumBlue += target - luma;
    } else {
        // draw × spread / 10000 falls in 0..2 × amount, so the offset is -amount..amount. Example:
        // amount 10 and draw 5000 give 10 - 10 = 0. The 4096 is a multiple of 512, added for the
        // same reason as above.
        const int64_t spread = 2 * int64_t{amount} + 1;
        for (int64_t* channel : {&accumRed, &accumGreen, &accumBlue}) {
            const int64_t draw = StepRandomSeed() % 10000;
            *channel = FoldChannel(*channel + draw * spread / 10000 - amount + 4096);
        }
    }
    // On the negative path a channel plus the shift can leave 0..255, so all three are clamped.
    accumRed = std::clamp<int64_t>(accumRed, 0, 255);
    accumGreen = std::clamp<int64_t>(accumGreen, 0, 255);
    accumBlue = std::clamp<int64_t>(accumBlue, 0, 255);
    accumCount = 1;
}
