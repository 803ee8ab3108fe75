#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

constexpr int32_t kLineRadiusMax = 255;

constexpr int32_t kBucketRadiusMax = 100;
constexpr int32_t kBucketsMin = 4;
constexpr int32_t kBucketsMax = 32;
constexpr int32_t kBucketSpare = 2;  // spare records below and above the real buckets
constexpr int32_t kBucketRecords = kBucketsMax + 2 * kBucketSpare;
constexpr uint32_t kBucketOnePass = 0x80000000u;
constexpr uint32_t kBucketFiveWide = 0x40000000u;
constexpr uint32_t kBucketPlainMean = 0x20000000u;

// Stage scratch of LumaBucketSmooth, built on the first line.
struct BucketScratch {
    int32_t radius;
    int32_t bucketOf[256];                  // brightness -> bucket
    int32_t records[kBucketRecords][4];     // count, red, green, blue sums; bucket q at q + 2
};

}  // namespace

void CFilterEngine::LinearRankFilter(int32_t radius, int32_t percentile, int32_t singlePass) {
    if (!running) {
        AddStage3(&CFilterEngine::LinearRankFilter, singlePass != 0 ? 1 : 2, 1, 1,
                  std::clamp(radius, 0, kLineRadiusMax), std::clamp(percentile, 0, kPercentMax), singlePass);
        // Line-local: reads its input line alone; the histogram is cleared on every line.
        MarkLineLocal(singlePass != 0 ? 1 : 2);
        return;
    }
    const int32_t n = CopyInputLine(*this);
    const int32_t r = std::clamp(radius, 0, kLineRadiusMax);
    if (n == 0 || r == 0) return;
    const DibPixel* in = inputLine;
    DibPixel* out = outputLine;
    const int32_t p = percentile * 256 / 100;
    ColourHistogram& h = *reinterpret_cast<ColourHistogram*>(stageScratch);
    h.Clear();
    // D grows by P for every pixel counted, so the rank follows the run's
    // length near the ends of the line.
    int32_t d = 0;
    for (int32_t i = 0; i < n + r; ++i) {
        if (i < n) {
            h.Count(in[i], 1);
            d += p;
        }
        const int32_t leaving = i - 2 * r - 1;
        if (leaving >= 0 && leaving < n) {
            h.Count(in[leaving], -1);
            d -= p;
        }
        const int32_t m = i - r;
        if (m < 0 || m >= n) continue;
        const int32_t k = d > 255 ? d >> 8 : 1;
        SetColour(out[m], h.channel[0].Select(k), h.channel[1].Select(k), h.channel[2].Select(k));
    }
}

void CFilterEngine::LumaBucketSmooth(int32_t radius, int32_t buckets, int32_t flags) {
    if (!running) {
        const int32_t count = (static_cast<uint32_t>(flags) & kBucketOnePass) ? 1 : 2;
        AddStage3(&CFilterEngine::LumaBucketSmooth, count, 1, 1, radius, buckets, flags);
        // Line-local: reads its input line alone; its bucket table comes from
        // the arguments and its sums are cleared on every line. It keeps each
        // pixel's luminance in the key byte of its input line, in the window
        // ring, where a later stage that reads keys no window wrote meets it.
        MarkWritesCentreKeys(count);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0 || inputLine == nullptr || outputLine == nullptr || stageScratch == nullptr) return;
    DibPixel* in = inputLine;
    DibPixel* out = outputLine;
    BucketScratch& s = *reinterpret_cast<BucketScratch*>(stageScratch);
    if (firstLine) {
        s.radius = std::clamp(radius, 0, kBucketRadiusMax);
        const int32_t count = std::clamp(buckets, kBucketsMin, kBucketsMax);
        for (int32_t v = 0; v < 256; ++v) s.bucketOf[v] = ((v * count) >> 8) + kBucketSpare;
    }
    const int32_t r = s.radius;
    const bool plainMean = (static_cast<uint32_t>(flags) & kBucketPlainMean) != 0;
    const bool fiveWide = (static_cast<uint32_t>(flags) & kBucketFiveWide) != 0;
    std::memset(s.records, 0, sizeof(s.records));
    for (int32_t j = 0; j < n; ++j) {
        DibPixel& p = in[j];
        p.key = static_cast<uint8_t>(plainMean ? (p.red + p.green + p.blue) / 3 : Luminance(p.red, p.green, p.blue));
    }
    CopyLine(out, in, n);

    auto count = [&](const DibPixel& p, int32_t sign) {
        int32_t* record = s.records[s.bucketOf[p.key]];
        record[0] += sign;
        record[1] += sign * p.red;
        record[2] += sign * p.green;
        record[3] += sign * p.blue;
    };
    static constexpr int32_t kThree[5] = {0, 1, 2, 1, 0};
    static constexpr int32_t kFive[5] = {1, 2, 3, 2, 1};
    const int32_t* weights = fiveWide ? kFive : kThree;
    for (int32_t i = 0; i < n + r; ++i) {
        if (i < n) count(in[i], 1);
        const int32_t leaving = i - 2 * r - 1;
        if (leaving >= 0 && leaving < n) count(in[leaving], -1);
        const int32_t m = i - r;
        if (m < 0 || m >= n) continue;
        const int32_t q = s.bucketOf[in[m].key];
        int32_t e = 0, sumR = 0, sumG = 0, sumB = 0;
        for (int32_t t = 0; t < 5; ++t) {
            const int32_t* record = s.records[q - kBucketSpare + t];
            e += weights[t] * record[0];
            sumR += weights[t] * record[1];
            sumG += weights[t] * record[2];
            sumB += weights[t] * record[3];
        }
        if (e < 1) {
            out[m] = backgroundPixel;
            continue;
        }
        SetColour(out[m], sumB / e, sumG / e, sumR / e);
    }
}
