#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// Contrast-limited local equalisation of the luminance: every pixel is
// equalised against the clipped histogram of its (2a + 1) square window,
// its colour moved to the new luminance by a mix of scaling and shifting,
// and an optional grain laid over the line.

namespace {

// Only 256 luminance values reach the histogram, so more levels only space
// them further apart; the bound keeps the running histogram and, beside the
// 6 MiB of column histograms, everything else inside the stage scratch.
constexpr int32_t kMaxLevels = 65535;
constexpr int32_t kGrainOffset = 25600000;
constexpr int32_t kGrainModulus = 123456789;

// Room for one histogram per column of the line; wider lines with more
// levels walk the window's columns in the plane instead.
constexpr int64_t kColumnHistogramBytes = 6 << 20;

// Stage scratch: one selection row for reading the image when the
// luminance is made, the line the column histograms hold, the level table,
// the running histogram, the grain row and the column histograms.
struct EqualiseScratch {
    DibPixel* row;
    int32_t* columnsLine;
    int32_t* level;
    int32_t* histogram;
    int32_t* grain;
    int32_t* columns;
};

EqualiseScratch Carve(uint8_t* scratch, int32_t levels) {
    EqualiseScratch s;
    s.row = reinterpret_cast<DibPixel*>(scratch);
    int32_t* words = reinterpret_cast<int32_t*>(s.row + kDibMaxSide);
    s.columnsLine = words;
    s.level = words + 1;
    s.histogram = s.level + 256;
    s.grain = s.histogram + levels + 1;
    s.columns = s.grain + kDibMaxSide;
    return s;
}

int32_t Fold(int32_t value) { return (value & 256) != 0 ? 255 - (value & 255) : value & 255; }

// Hard-light and overlay of two levels; both pick their branch by one operand.
int32_t MixLight(int32_t base, int32_t top, int32_t chooser) {
    return chooser <= 127 ? 2 * base * top / 255 : 255 - 2 * (255 - base) * (255 - top) / 255;
}
int32_t HardLight(int32_t base, int32_t top) { return MixLight(base, top, top); }
int32_t Overlay(int32_t base, int32_t top) { return MixLight(base, top, base); }

uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The dithered luminance of the selection into the mask plane, from the
// source image when nothing ran before this stage: one draw per pixel, row
// after row.
void DitherLuminance(CFilterEngine& e) {
    if (e.maskPlane == nullptr) return;
    const DibArea& area = e.selection;
    const DibInfo* from = e.stageIndex == 0 ? &e.sourceImage : &e.workingImage;
    DibPixel* row = Carve(e.stageScratch, 0).row;
    const size_t planeWidth = static_cast<size_t>(e.sourceImage.width);
    for (int32_t y = 0; y < area.height; ++y) {
        DibReadPixels(from, area.left, area.top + y, DibRunWord(area.width, 1), kRunRect, row);
        uint8_t* out = e.maskPlane + static_cast<size_t>(area.top + y) * planeWidth + area.left;
        for (int32_t x = 0; x < area.width; ++x) {
            const DibPixel& p = row[x];
            const int32_t dither = (e.StepRandomSeed() % 10000) / 2000 - 2;
            out[x] = ToByte(Luminance(p.red, p.green, p.blue) + dither);
        }
    }
}

// One line's step of the grain walk, drawn from the line's random state:
// each entry moves halfway towards the entry before it plus a draw, the walk
// running forward or backward by the parity of the line.
void StepGrainWalk(CFilterEngine& e, int32_t* g, int32_t n, int32_t line) {
    const bool forward = (line & 1) == 0;
    int32_t previous = g[forward ? 0 : n - 1];
    for (int32_t k = 0; k < n; ++k) {
        const int32_t j = forward ? k : n - 1 - k;
        g[j] = (g[j] + previous + (e.StepRandomSeed() % 10000) * 501 / 10000 - 250) >> 1;
        previous = g[j];
    }
}

// The grain walk as the pass's first line starts it, from the random state
// the luminance's draws left there. Every line's step reads the walk the
// line before left, so a band's first line replays the steps of all lines
// before it, each from that line's own random state, and then goes on from
// its own.
void StartGrainWalk(CFilterEngine& e, int32_t* g, int32_t n) {
    const int32_t own = e.randomState;
    e.randomState = e.passSetUpRandom;
    int32_t walk = (e.StepRandomSeed() % 10000) * 256 / 10000;
    for (int32_t j = 0; j < n; ++j) {
        walk += (e.StepRandomSeed() % 10000) * 501 / 10000 - 250;
        g[j] = walk;
    }
    if (e.lineIndex == 0) return;
    for (int32_t line = 0; line < e.lineIndex; ++line) {
        if (line > 0) e.randomState = e.LineSeed(line);
        StepGrainWalk(e, g, n, line);
    }
    e.randomState = own;
}

}  // namespace

void CFilterEngine::LocalEqualize(int32_t radius, int32_t levels, int32_t clip, int32_t mix, int32_t grain) {
    if (!running) {
        AddStage5(&CFilterEngine::LocalEqualize, 1, 1, 1, radius, levels, clip, mix, grain);
        // Line-local once the dithered luminance is made before the bands:
        // a line reads the luminance within its radius (in the mask plane,
        // which nothing else of the pass may then write) and its own input
        // line, restarts its column histograms on a band's first line, and
        // replays there the grain walk every earlier line stepped.
        MarkSetUpBeforeBands(&DitherLuminance);
        MarkReadsMaskAcross();
        return;
    }
    const int32_t width = lineLength;    // along the line
    const int32_t height = lineCount;    // across the lines
    if (width <= 0 || height <= 0 || maskPlane == nullptr) return;
    // No levels would divide by zero in the clip limit; a negative radius is
    // a window of the pixel alone.
    const int32_t b = std::clamp(levels, 1, kMaxLevels);
    const int32_t a = std::clamp(radius, 0, largerSide);
    const EqualiseScratch s = Carve(stageScratch, b);
    const int32_t planeWidth = sourceImage.width;
    uint8_t* plane = maskPlane + static_cast<size_t>(selection.top) * planeWidth + selection.left;

    if (firstLine) {
        SetUpOnFirstLine(&DitherLuminance);
        for (int32_t v = 0; v < 256; ++v) s.level[v] = TruncToInt32(v / 255.0 * b + 0.5);
    }

    const int32_t alongStride = alongRows ? 1 : planeWidth;
    const int32_t acrossStride = alongRows ? planeWidth : 1;
    const int32_t y = lineIndex;
    const int32_t rowFirst = std::max(y - a, 0);
    const int32_t rowLast = std::min(y + a, height - 1);
    const int32_t rows = rowLast - rowFirst + 1;
    const auto levelAt = [&](int32_t column, int32_t row) {
        return s.level[plane[static_cast<size_t>(column) * alongStride + static_cast<size_t>(row) * acrossStride]];
    };

    // The window moves along the line by whole columns of its rows. With
    // room for them, each column's histogram over those rows is kept from
    // line to line and the window adds and subtracts whole histograms.
    const size_t bins = static_cast<size_t>(b) + 1;
    const bool keepColumns = int64_t{width} * static_cast<int64_t>(bins * sizeof(int32_t)) <= kColumnHistogramBytes;
    if (keepColumns) {
        if (firstLine || *s.columnsLine != y - 1) {
            std::memset(s.columns, 0, static_cast<size_t>(width) * bins * sizeof(int32_t));
            for (int32_t column = 0; column < width; ++column) {
                int32_t* counts = s.columns + static_cast<size_t>(column) * bins;
                for (int32_t row = rowFirst; row <= rowLast; ++row) counts[levelAt(column, row)] += 1;
            }
        } else {
            const int32_t leaving = y - a - 1;
            const int32_t entering = y + a;
            for (int32_t column = 0; column < width; ++column) {
                int32_t* counts = s.columns + static_cast<size_t>(column) * bins;
                if (leaving >= 0) counts[levelAt(column, leaving)] -= 1;
                if (entering <= height - 1) counts[levelAt(column, entering)] += 1;
            }
        }
        *s.columnsLine = y;
    }
    const auto moveColumn = [&](int32_t column, int32_t delta) {
        if (keepColumns) {
            const int32_t* counts = s.columns + static_cast<size_t>(column) * bins;
            if (delta > 0) {
                for (size_t i = 0; i < bins; ++i) s.histogram[i] += counts[i];
            } else {
                for (size_t i = 0; i < bins; ++i) s.histogram[i] -= counts[i];
            }
            return;
        }
        for (int32_t row = rowFirst; row <= rowLast; ++row) s.histogram[levelAt(column, row)] += delta;
    };
    std::memset(s.histogram, 0, bins * sizeof(int32_t));
    for (int32_t column = 0; column <= std::min(a - 1, width - 1); ++column) moveColumn(column, 1);

    const int32_t w = mix * 256 / 100;
    const uint8_t* lineLuma = plane + static_cast<size_t>(y) * acrossStride;
    for (int32_t x = 0; x < width; ++x) {
        if (x - a > 0) moveColumn(x - a - 1, -1);
        if (x + a <= width - 1) moveColumn(x + a, 1);
        const int32_t columns = std::min(x + a, width - 1) - std::max(x - a, 0) + 1;
        const int32_t limit = TruncToInt32((1 + clip / 100.0) * (static_cast<double>(columns) * rows) / b + 0.5);

        // Clip every bin to the limit, spread the excess evenly over all
        // bins and its remainder over every step-th bin from step / 2. The
        // clipped histogram is never stored: its prefix sums follow from
        // the sums of the clipped bins and the count of stepped bins.
        const int32_t v = lineLuma[static_cast<size_t>(x) * alongStride];
        const int32_t level = s.level[v];
        int64_t clippedBelow = 0;
        int64_t clippedAll = 0;
        for (int32_t i = 0; i <= level; ++i) clippedBelow += std::min(s.histogram[i], limit);
        clippedAll = clippedBelow;
        for (int32_t i = level + 1; i <= b; ++i) clippedAll += std::min(s.histogram[i], limit);
        const int64_t excess = int64_t{columns} * rows - clippedAll;
        const int64_t share = excess / (b + 1);
        const int64_t remainder = excess % (b + 1);
        const int64_t step = remainder > 0 ? b / remainder : 0;
        const auto steppedUpTo = [&](int64_t i) -> int64_t {
            return step > 0 && i >= step / 2 ? (i - step / 2) / step + 1 : 0;
        };
        const auto clippedAt = [&](int32_t i) -> int64_t {
            const bool stepped = step > 0 && i >= step / 2 && (i - step / 2) % step == 0;
            return std::min(s.histogram[i], limit) + share + (stepped ? 1 : 0);
        };
        // Bins before the first non-empty one are 0, so sums from bin 0
        // are the sums from it.
        int32_t first = 0;
        while (first < b && clippedAt(first) == 0) ++first;
        const int64_t below = clippedBelow + share * (level + 1) + steppedUpTo(level);
        const int64_t total = clippedAll + share * (b + 1) + steppedUpTo(b);
        const int64_t lowest = clippedAt(first);
        const DibPixel& in = inputLine[x];
        DibPixel& out = outputLine[x];
        out = in;
        if (total == lowest) continue;  // a single level: nothing to equalise against
        const int32_t o = TruncToInt32(static_cast<float>(below - lowest) / static_cast<float>(total - lowest) * 255.0f + 0.5f);

        int32_t channels[3] = {in.blue, in.green, in.red};
        if (grain >= 1) {
            // Brighten first: the largest channel through the lifting curve.
            const int32_t top = std::max({in.blue, in.green, in.red});
            const int32_t lifted = curveTable[kCurveInverseSquare][top];
            for (int32_t& c : channels) c = top == 0 ? lifted : (c * (lifted * 256 / top)) >> 8;
        }
        const float q = o < v ? static_cast<float>(255 - o) / std::max(static_cast<float>(255 - v), 0.5f)
                              : static_cast<float>(o) / std::max(static_cast<float>(v), 0.5f);
        uint8_t* targets[3] = {&out.blue, &out.green, &out.red};
        for (int32_t c = 0; c < 3; ++c) {
            const float moved = o < v ? 255.0f - static_cast<float>(255 - channels[c]) * q : static_cast<float>(channels[c]) * q;
            const int32_t scaled = std::clamp(TruncToInt32(moved + 0.5f), 0, 255);
            const int32_t shifted = std::clamp(channels[c] + (o - v), 0, 255);
            *targets[c] = ToByte((w * scaled + (256 - w) * shifted) >> 8);
        }
    }

    if (grain == 0) return;
    int32_t* g = s.grain;
    const int32_t n = width;
    if (firstLine) StartGrainWalk(*this, g, n);
    StepGrainWalk(*this, g, n, lineIndex);
    const int32_t strength = grain < 0 ? -grain : grain;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t i = j / 4;
        const double t = j / 4.0 - i;
        int32_t ahead = TruncToInt32((1 - t) * g[i] + t * g[std::min(i + 1, n - 1)]);
        int32_t behind = TruncToInt32((1 - t) * g[n - 1 - i] + t * g[std::max(n - 2 - i, 0)]);
        ahead = Fold(ahead + (StepRandomSeed() % kGrainModulus) % 256 + kGrainOffset);
        behind = Fold(behind + (StepRandomSeed() % kGrainModulus) % 256 + kGrainOffset);
        DibPixel& out = outputLine[j];
        for (uint8_t* channel : {&out.blue, &out.green, &out.red}) {
            const int32_t c = *channel;
            int32_t value;
            if (grain < 0) {
                value = (c * (100 - strength) + strength * HardLight(HardLight(c, ahead), behind)) / 100;
            } else {
                const int32_t toned = (9 * c + 128) / 10;
                value = (strength * Overlay(Overlay(toned, ahead * 160 / 255), behind * 160 / 255) + c * (100 - strength)) / 100;
            }
            *channel = ToByte(value);
        }
    }
}
