#pragma once
// The numbers of the histogram dialog: the vertical zoom, the bars of the
// graph, the level under the pointer and the read-outs' texts, from the
// colour statistics of the image or of its selection.

#include <cstdint>
#include <string>

#include "imagelib/colour_statistics.h"

// Channels of the graph: 0 luminance, 1 red, 2 green, 3 blue.
constexpr int32_t kHistogramChannels = 4;

// (position / 100) to the power 6, position 0..100 of the zoom slider.
double HistogramScale(int32_t position);
// The count that reaches the top: max(1, total x scale truncated).
int32_t HistogramLargest(int64_t total, double scale);
// Height of a bar of count in a graph of height whose top is largest; at
// least 1 for a nonzero count.
int32_t HistogramBarHeight(int32_t count, int32_t largest, int32_t height);
// The level under column x of a graph width pixels wide (0 for a graph of
// one pixel or less).
int32_t HistogramLevelAt(int32_t x, int32_t width);
// The colours a bit depth can hold (2^24 above 24 bits).
uint32_t UsableColours(int32_t bitCount);

// The 256 counts of channel.
const int32_t* HistogramCounts(const ColourStatistics& stats, int32_t channel);

struct HistogramTexts {
    std::string mean;       // "%.2f "
    std::string deviation;  // "%.2f "
    std::string checksum;   // "%.8X " of red + green + blue sums, 32-bit
};
HistogramTexts ChannelTexts(const ColourStatistics& stats, int32_t channel);

struct HistogramTotals {
    std::string pixels;        // "%u "
    std::string colours;       // "%u "
    std::string colourShare;   // "%.2f "
    std::string usable;        // "%u "
};
HistogramTotals TotalTexts(const ColourStatistics& stats, int32_t bitCount);
