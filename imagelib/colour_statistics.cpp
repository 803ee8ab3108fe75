/*
 * Gathers per-channel and luminance histograms, means, absolute deviations and the exact count of
 * distinct colours over a clipped rectangle, and builds the exact paletted copy of an image with
 * at most 256 colours. DibColourStatistics marks each 24-bit colour in a presence bitset at the
 * start of the work buffer and lists the first 256 found in the palette scratch.
 * OptimiseColourCount runs it over the whole image, copies that list out, sorts it by ColourKey
 * and maps each pixel to its entry by binary search. Results live in one shared record that each
 * call overwrites.
 */
#include "imagelib/colour_statistics.h"

#include <cstring>
#include <utility>

#include "imagelib/colour_coefficients.h"
#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// The single record DibColourStatistics returns; it is zeroed and refilled on every call.
ColourStatistics gStatistics;

// One bit per 24-bit colour (red + 256 green + 65536 blue) at the start of the work buffer.
constexpr int32_t kPresenceBytes = (1 << 24) / 8;

// An empty area gives mean 0 instead of dividing by zero.
int32_t MeanOf(int64_t sum, int32_t count) { return count > 0 ? static_cast<int32_t>(sum / count) : 0; }

void SumsOf(const int32_t* histogram, int32_t count, int64_t* sum, int32_t* mean, int64_t* deviation) {
    int64_t total = 0;
    for (int32_t v = 0; v < 256; ++v) total += int64_t{v} * histogram[v];
    *sum = total;
    *mean = MeanOf(total, count);
    int64_t spread = 0;
    // The deviation is the sum of absolute distances from the truncated mean, not divided by the
    // count.
    for (int32_t v = 0; v < 256; ++v) spread += int64_t{v > *mean ? v - *mean : *mean - v} * histogram[v];
    *deviation = spread;
}

// Sort key of the exact palette: luminance, then blue, red, green.
uint32_t ColourKey(const uint8_t* rgba) {
    // Luminance fills the top byte and blue, red and green the rest, so two colours share a key
    // only when they are equal, which lets the binary search in OptimiseColourCount find an exact
    // match.
    const uint32_t luminance = static_cast<uint32_t>(LuminanceOf(rgba[0], rgba[1], rgba[2]));
    return (luminance << 24) | (uint32_t{rgba[2]} << 16) | (uint32_t{rgba[0]} << 8) | rgba[1];
}

}  // namespace

const ColourStatistics* DibColourStatistics(PackedDib* image, const int32_t* rect) {
    DibInfo info;
    if (!DibGetInfo(image, &info) || WorkBuffer() == nullptr) return nullptr;
    DibArea area;
    DibSetArea(image, &area, rect);
    ColourStatistics& s = gStatistics;
    std::memset(&s, 0, sizeof(s));
    uint8_t* presence = WorkBufferArea(0);
    std::memset(presence, 0, kPresenceBytes);
    uint8_t* collected = WorkBufferPaletteScratch();
    std::memset(collected, 0, kPaletteScratchBytes);

    DibPixel* run = OperationRun(0);
    ProgressBegin(area.height);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        DibReadPixels(&info, area.left, y, DibRunWord(area.width, 1), kRunRect, run);
        for (int32_t x = 0; x < area.width; ++x) {
            const DibPixel& p = run[x];
            ++s.redHistogram[p.red];
            ++s.greenHistogram[p.green];
            ++s.blueHistogram[p.blue];
            ++s.luminanceHistogram[LuminanceOf(p.red, p.green, p.blue)];
            // Example: red 1, green 2, blue 3 is bit 1 + 512 + 196608 = 197121, in byte 24640 with
            // mask 1 << 1.
            const int32_t bit = p.red + 256 * p.green + 65536 * p.blue;
            const uint8_t mask = static_cast<uint8_t>(1u << (bit & 7));
            if (presence[bit >> 3] & mask) continue;
            presence[bit >> 3] |= mask;
            // Colours past the 256th are still counted but not listed, so distinctColours may
            // exceed the listed count.
            if (s.distinctColours < kCollectedColours) {
                uint8_t* entry = collected + 4 * s.distinctColours;
                entry[0] = p.red;
                entry[1] = p.green;
                entry[2] = p.blue;
                entry[3] = 0;
            }
            ++s.distinctColours;
        }
        ProgressTick();
    }
    ProgressEnd();

    s.pixelCount = area.width * area.height;
    // 32-bit images report 2^24 as their capacity, 16- and 24-bit images 2^bitCount.
    s.colourCapacity = info.paletted ? info.colours : (info.bitCount >= 32 ? 1 << 24 : 1 << info.bitCount);
    SumsOf(s.redHistogram, s.pixelCount, &s.sumRed, &s.meanRed, &s.deviationRed);
    SumsOf(s.greenHistogram, s.pixelCount, &s.sumGreen, &s.meanGreen, &s.deviationGreen);
    SumsOf(s.blueHistogram, s.pixelCount, &s.sumBlue, &s.meanBlue, &s.deviationBlue);
    SumsOf(s.luminanceHistogram, s.pixelCount, &s.sumLuminance, &s.meanLuminance, &s.deviationLuminance);
    s.sumRgb = s.sumRed + s.sumGreen + s.sumBlue;
    return &s;
}

PackedDib* OptimiseColourCount(PackedDib* image) {
    const ColourStatistics* s = DibColourStatistics(image, nullptr);
    if (s == nullptr) return nullptr;
    // No colours (an empty image) or more than can be listed give a plain copy.
    if (s->distinctColours == 0 || s->distinctColours > kCollectedColours) return DibDuplicate(image, 0);

    const int32_t count = s->distinctColours;
    uint8_t colours[kCollectedColours * 4];
    // All kCollectedColours slots are copied; slots past count hold the zeros the statistics left.
    std::memcpy(colours, WorkBufferPaletteScratch(), sizeof(colours));
    uint32_t keys[kCollectedColours];
    for (int32_t i = 0; i < count; ++i) keys[i] = ColourKey(colours + 4 * i);
    // Selection sort on the keys, moving each colour's four bytes along with its key so the two
    // stay paired.
    for (int32_t i = 0; i < count; ++i) {
        int32_t least = i;
        for (int32_t j = i + 1; j < count; ++j) {
            if (keys[j] < keys[least]) least = j;
        }
        if (least == i) continue;
        std::swap(keys[i], keys[least]);
        uint8_t held[4];
        std::memcpy(held, colours + 4 * i, 4);
        std::memcpy(colours + 4 * i, colours + 4 * least, 4);
        std::memcpy(colours + 4 * least, held, 4);
    }

    DibInfo source;
    DibGetInfo(image, &source);
    DibInfo target;
    PackedDib* result = CreateResultBlock(source.width, source.height, count, kDibCreateColourCount, &target);
    if (result == nullptr) return nullptr;
    DibSetPalette(result, 0, count, colours);

    DibPixel* run = OperationRun(0);
    const int32_t word = DibRunWord(source.width, 1);
    for (int32_t y = 0; y < source.height; ++y) {
        DibReadPixels(&source, 0, y, word, kRunRect, run);
        for (int32_t x = 0; x < source.width; ++x) {
            const uint8_t rgba[4] = {run[x].red, run[x].green, run[x].blue, 0};
            const uint32_t key = ColourKey(rgba);
            // Lower-bound binary search: every pixel's colour is in the list, so low ends on its
            // equal key. Example with keys 5, 9, 12 and key 9: middle 1 sets high to 1, then
            // middle 0 sets low to 1.
            int32_t low = 0;
            int32_t high = count - 1;
            while (low < high) {
                const int32_t middle = (low + high) / 2;
                if (keys[middle] < key) low = middle + 1;
                else high = middle;
            }
            run[x].key = static_cast<uint8_t>(low);
        }
        DibWritePixels(&target, 0, y, word, kRunRect, run);
    }
    return result;
}
