#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/colour/channel_offsets.h"
#include "stages/colour/equalise_map.h"

// Two-pass stages: pass 0 passes every line through and gathers, pass 1
// builds its table on its first line and maps every line.

namespace {

constexpr int32_t kBins = 256;

int32_t Chroma(const DibPixel& p) {
    return std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue});
}

uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void BuildEqualiseMap(const uint32_t* histogram, int64_t total, int32_t amount, bool clampToByte, int32_t* map) {
    const int32_t q = amount * 256 / 100;
    const int64_t counted = total - histogram[0];
    int64_t cumulative = 0;
    for (int32_t i = 0; i < kBins; ++i) {
        if (i > 0) cumulative += histogram[i];
        const int32_t equalised =
            counted == 0 ? 255 : TruncToInt32(255.0 * static_cast<double>(cumulative) / static_cast<double>(counted));
        const int32_t value = (q * equalised + (256 - q) * i) >> 8;
        map[i] = clampToByte ? std::clamp(value, 0, 255) : value;
    }
}

// The saturation, contrast and value equalisers and the white balance run
// on every core. Pass 0 copies every line and counts its pixels into the
// engine's colour state: in bands, each band counts its own lines and the
// runner adds the bands' counts up. Pass 1 builds its map (its offsets) from
// all the counts on its first line, in every band alike, and maps every line
// alone.
namespace {

void AddEqualiseCounts(CFilterEngine& into, const CFilterEngine& from) {
    for (int32_t i = 0; i < kBins; ++i) into.colourState.equaliseCounts[i] += from.colourState.equaliseCounts[i];
}

void AddBalanceBuckets(CFilterEngine& into, const CFilterEngine& from) {
    for (int32_t i = 0; i < kBins; ++i) {
        BalanceBucket& to = into.colourState.balanceBuckets[i];
        const BalanceBucket& add = from.colourState.balanceBuckets[i];
        to.red += add.red;
        to.green += add.green;
        to.blue += add.blue;
        to.count += add.count;
    }
}

// Queues the two passes of an equaliser over one count table.
template <typename... A>
void QueueEqualiser(CFilterEngine& engine, void (CFilterEngine::*stage)(A...), std::type_identity_t<A>... args) {
    engine.AddStage(stage, 2, 1, 1, args...);
    engine.MarkGathering(2, AddEqualiseCounts);
    engine.MarkLineLocal(1);
}

// Pass 0 counts bin(pixel) for every pixel of the line; pass 1 turns the
// counts into the map, in the stage scratch, on its first line. Both copy
// the line first. Returns the map in pass 1, nullptr in pass 0.
template <typename Bin>
const int32_t* GatherOrMap(CFilterEngine& engine, int32_t amount, Bin bin) {
    const int32_t n = engine.lineLength;
    std::memcpy(engine.outputLine, engine.inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
    uint32_t* counts = engine.colourState.equaliseCounts;
    if (engine.passIndex == 0) {
        if (engine.firstLine) std::memset(counts, 0, kBins * sizeof(uint32_t));
        for (int32_t j = 0; j < n; ++j) counts[bin(engine.inputLine[j])] += 1;
        return nullptr;
    }
    int32_t* map = reinterpret_cast<int32_t*>(engine.stageScratch);
    if (engine.firstLine) {
        const int64_t total = int64_t{engine.selection.width} * engine.selection.height;
        BuildEqualiseMap(counts, total, amount, false, map);
        for (int32_t i = 0; i < kBins; ++i) map[i] &= 0xFF;
    }
    return map;
}

}  // namespace

void CFilterEngine::SaturationEqualize(int32_t amount) {
    if (!running) {
        QueueEqualiser(*this, &CFilterEngine::SaturationEqualize, amount);
        return;
    }
    if (lineLength <= 0) return;
    const int32_t* map = GatherOrMap(*this, amount, Chroma);
    if (map == nullptr) return;
    for (int32_t j = 0; j < lineLength; ++j) {
        const DibPixel& p = inputLine[j];
        const int32_t k = Chroma(p);
        const double r = static_cast<double>(map[k] + 1) / static_cast<double>(k + 1);
        const double red = p.red;
        const double green = p.green;
        const double blue = p.blue;
        const double y = (2990 * red + 5870 * green + 1140 * blue) / 10000;
        const double cr = (5000 * red - 4187 * green - 813 * blue) / 10000;
        const double cb = (-1684 * red - 3316 * green + 5000 * blue) / 10000;
        DibPixel& out = outputLine[j];
        out.red = ToByte(TruncToInt32(y + 1.402 * r * cr));
        out.green = ToByte(TruncToInt32(y - 0.3441 * r * cb - 0.7139 * r * cr));
        out.blue = ToByte(TruncToInt32(y + 1.7718 * r * cb - 0.0012 * r * cr));
    }
}

void CFilterEngine::ContrastEqualize(int32_t amount) {
    if (!running) {
        QueueEqualiser(*this, &CFilterEngine::ContrastEqualize, amount);
        return;
    }
    if (lineLength <= 0) return;
    // |2Y - 255| is odd, so never 0.
    const auto bin = [](const DibPixel& p) { return std::abs(2 * Luminance(p.red, p.green, p.blue) - 255); };
    const int32_t* map = GatherOrMap(*this, amount, bin);
    if (map == nullptr) return;
    for (int32_t j = 0; j < lineLength; ++j) {
        const DibPixel& p = inputLine[j];
        const int32_t y = Luminance(p.red, p.green, p.blue);
        const int32_t g = 2 * y - 255;
        const int32_t mapped = g < 0 ? -map[-g] : map[g];
        const int32_t shift = ((mapped + 255) >> 1) - y;
        OffsetPixel(p, outputLine[j], shift, shift, shift);
    }
}

void CFilterEngine::ValueEqualize(int32_t amount) {
    if (!running) {
        QueueEqualiser(*this, &CFilterEngine::ValueEqualize, amount);
        return;
    }
    if (lineLength <= 0) return;
    const auto bin = [](const DibPixel& p) { return static_cast<int32_t>(std::max({p.red, p.green, p.blue})); };
    const int32_t* map = GatherOrMap(*this, amount, bin);
    if (map == nullptr) return;
    for (int32_t j = 0; j < lineLength; ++j) {
        const DibPixel& p = inputLine[j];
        const int32_t v = std::max({p.red, p.green, p.blue});
        const int32_t d = map[v] - v;
        OffsetPixel(p, outputLine[j], d, d, d);
    }
}

void CFilterEngine::WhiteBalance(int32_t buckets, int32_t strength) {
    if (!running) {
        AddStage2(&CFilterEngine::WhiteBalance, 2, 1, 1, std::clamp(buckets, 0, 255), strength);
        MarkGathering(2, AddBalanceBuckets);
        MarkLineLocal(1);
        return;
    }
    if (lineLength <= 0) return;
    BalanceBucket* table = colourState.balanceBuckets;
    if (passIndex == 0) {
        if (firstLine) std::memset(table, 0, kBins * sizeof(BalanceBucket));
        for (int32_t j = 0; j < lineLength; ++j) {
            const DibPixel& p = inputLine[j];
            outputLine[j] = p;
            if (p.alpha == 0) continue;
            BalanceBucket& bucket = table[Chroma(p)];
            bucket.red += p.red;
            bucket.green += p.green;
            bucket.blue += p.blue;
            bucket.count += 1;
        }
        return;
    }
    if (firstLine) {
        // The n least coloured buckets give the grey the image should have;
        // the accumulators then hold the three offsets for the whole pass.
        accumRed = accumGreen = accumBlue = accumCount = 0;
        for (int32_t i = 0; i < std::clamp(buckets, 0, 255); ++i) {
            accumRed += table[i].red;
            accumGreen += table[i].green;
            accumBlue += table[i].blue;
            accumCount += table[i].count;
        }
        const int64_t count = std::max<int64_t>(accumCount, 1);
        const int64_t meanRed = accumRed / count;
        const int64_t meanGreen = accumGreen / count;
        const int64_t meanBlue = accumBlue / count;
        const int64_t grey = (meanRed + meanGreen + meanBlue) / 3;
        accumRed = (grey - meanRed) * strength / 100;
        accumGreen = (grey - meanGreen) * strength / 100;
        accumBlue = (grey - meanBlue) * strength / 100;
    }
    // Offsets beyond a whole level range clamp every channel alike.
    const auto offset = [](int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, -256, 256)); };
    const int32_t offsetRed = offset(accumRed);
    const int32_t offsetGreen = offset(accumGreen);
    const int32_t offsetBlue = offset(accumBlue);
    for (int32_t j = 0; j < lineLength; ++j) {
        const DibPixel& p = inputLine[j];
        DibPixel balanced = p;
        OffsetPixel(p, balanced, offsetRed, offsetGreen, offsetBlue);
        // Moved back to the pixel's own luminance.
        const int32_t shift =
            Luminance(p.red, p.green, p.blue) - Luminance(balanced.red, balanced.green, balanced.blue);
        OffsetPixel(balanced, outputLine[j], shift, shift, shift);
    }
}

// The three stages over the engine's histograms: pass 0 copies the line and
// gathers the histograms; pass 1 maps every line. Both may run in bands:
// the bands of pass 0 gather apart and the runner adds their histograms up;
// in pass 1 each band's first line builds the same map from them, and every
// line maps its own pixels alone.
namespace {

// The histogram a channel selects: 1 red, 2 green, 3 blue, else luminance.
const uint32_t* ChannelHistogram(const CFilterEngine& engine, int32_t channel) {
    const int32_t which = channel >= 1 && channel <= 3 ? channel - 1 : 3;
    return engine.histogram[which];
}

// Fills the luminance map from map[]: channel 1..3 maps its own channel,
// 4 the luminance shift, anything else all three channels alike.
void FillLumaMap(CFilterEngine& engine, int32_t channel, const int32_t* map) {
    for (int32_t i = 0; i < kBins; ++i) {
        const auto identity = static_cast<uint8_t>(i);
        const auto mapped = static_cast<uint8_t>(map[i]);
        const bool all = channel < 1 || channel > 4;
        uint8_t* entry = engine.lumaMap[i];
        entry[2] = all || channel == 1 ? mapped : identity;
        entry[1] = all || channel == 2 ? mapped : identity;
        entry[0] = all || channel == 3 ? mapped : identity;
        entry[4] = channel == 4 ? mapped : identity;
    }
}

// Copies the line; in pass 0 also gathers the histograms. True in pass 1.
bool CopyAndGather(CFilterEngine& engine) {
    std::memcpy(engine.outputLine, engine.inputLine, static_cast<size_t>(engine.lineLength) * sizeof(DibPixel));
    if (engine.passIndex != 0) return true;
    engine.AccumulateHistogram();
    return false;
}

}  // namespace

void CFilterEngine::HistogramEqualize(int32_t channel, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::HistogramEqualize, 2, 1, 1, channel, std::clamp(amount, -100, 100));
        MarkHistogramGathering(2);
        MarkLineLocal(1);
        return;
    }
    if (lineLength <= 0 || !CopyAndGather(*this)) return;
    if (firstLine) {
        int32_t map[kBins];
        BuildEqualiseMap(ChannelHistogram(*this, channel), histogramTotal, amount, true, map);
        FillLumaMap(*this, channel, map);
    }
    ApplyLumaMap();
}

void CFilterEngine::HistogramStretch(int32_t channel, int32_t low, int32_t high) {
    if (!running) {
        AddStage3(&CFilterEngine::HistogramStretch, 2, 1, 1, channel, low, high);
        MarkHistogramGathering(2);
        MarkLineLocal(1);
        return;
    }
    if (lineLength <= 0 || !CopyAndGather(*this)) return;
    if (firstLine) {
        const uint32_t* hist = ChannelHistogram(*this, channel);
        const int64_t total = int64_t{selection.width} * selection.height;
        const int64_t lowCount = total * low / 10000;
        const int64_t highCount = total * high / 10000;
        // Both ends in one walk: the first non-empty bin whose running sum
        // from its own end reaches its share.
        int64_t lowSum = 0;
        int64_t highSum = 0;
        int32_t lowBound = -1;
        int32_t highBound = -1;
        for (int32_t i = 0; i < kBins; ++i) {
            lowSum += hist[i];
            highSum += hist[255 - i];
            if (lowBound < 0 && hist[i] != 0 && lowSum >= lowCount) lowBound = i;
            if (highBound < 0 && hist[255 - i] != 0 && highSum >= highCount) highBound = 255 - i;
        }
        if (lowBound < 0 || highBound < 0) {
            lowBound = 0;
            highBound = 255;
        }
        if (highBound < lowBound) std::swap(lowBound, highBound);
        int32_t map[kBins];
        const int32_t span = highBound - lowBound;
        for (int32_t i = 0; i < kBins; ++i) map[i] = span < 1 ? i : std::clamp((i - lowBound) * 255 / span, 0, 255);
        FillLumaMap(*this, channel, map);
    }
    ApplyLumaMap();
}

void CFilterEngine::ChannelPercentileThreshold(int32_t red, int32_t green, int32_t blue) {
    if (!running) {
        AddStage3(&CFilterEngine::ChannelPercentileThreshold, 2, 1, 1, red, green, blue);
        MarkHistogramGathering(2);
        MarkLineLocal(1);
        return;
    }
    if (lineLength <= 0 || !CopyAndGather(*this)) return;
    int32_t* threshold = colourState.percentileThreshold;
    if (firstLine) {
        const int64_t total = histogramTotal;
        const int64_t wanted[3] = {red * total / 100, green * total / 100, blue * total / 100};
        int64_t sums[3] = {};
        for (int32_t c = 0; c < 3; ++c) threshold[c] = -1;
        for (int32_t b = 0; b < kBins; ++b) {
            for (int32_t c = 0; c < 3; ++c) {
                sums[c] += histogram[c][b];
                if (threshold[c] < 0 && sums[c] >= wanted[c]) threshold[c] = b;
            }
        }
    }
    for (int32_t j = 0; j < lineLength; ++j) {
        DibPixel& p = outputLine[j];
        p.red = p.red > threshold[0] ? 255 : 0;
        p.green = p.green > threshold[1] ? 255 : 0;
        p.blue = p.blue > threshold[2] ? 255 : 0;
    }
}
