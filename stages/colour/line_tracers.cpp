#include "stages/colour/line_tracers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_run_addressing.h"
#include "imagelib/work_buffer.h"
#include "stages/colour/write_options_scope.h"

// Line tracers, which follow chains of dark pixels of an edge picture and
// redraw each as one stroke, and line renderers, which turn brightness into
// profile traces, bars or short strokes per channel.

int32_t RoundHalfAway(double x) { return TruncToInt32(std::round(x)); }

namespace {

// A tracer pixel is on a line when its green is below this.
constexpr uint8_t kLineGreen = 128;

constexpr int32_t kPolylineSteps[8][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
constexpr int32_t kBezierSteps[16][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},  {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                                         {-2, -2}, {0, -2}, {2, -2}, {2, 0},  {2, 2},  {0, 2},  {-2, 2}, {-2, 0}};

// The chain list's room in the stage scratch, in points; a chain ends when
// it is full, whatever the longest chain asks.
constexpr int32_t kChainCapacity = 1 << 18;
static_assert(FitsStageScratch<int32_t>(2 * static_cast<size_t>(kChainCapacity)));

// Longer strokes than this reach past any image.
constexpr int32_t kLongestStroke = 2 * kDibMaxSide;

bool OnLine(const CFilterEngine& e, int32_t x, int32_t y) {
    DibPixel p{};
    DibReadPixels(&e.workingImage, x, y, DibRunWord(1, 1), kRunRect, &p);
    return p.inside != 0 && p.green < kLineGreen;
}

// Follows the chain that starts at (x, y) through the first neighbour on a
// line, painting each pixel it leaves white. The list gets the start, then
// every pixel left, so index 1 repeats the start and the chain's last pixel
// is not listed. Returns the number of listed points.
template <size_t N>
int32_t FollowChain(CFilterEngine& e, int32_t x, int32_t y, const int32_t (&steps)[N][2], int32_t longest,
                    int32_t* list) {
    list[0] = x;
    list[1] = y;
    int32_t j = 1;
    const int32_t limit = std::min(longest, kChainCapacity);
    while (j < limit) {
        const int32_t(*next)[2] = nullptr;
        for (const auto& step : steps) {
            if (OnLine(e, x + step[0], y + step[1])) {
                next = &step;
                break;
            }
        }
        if (next == nullptr) break;
        list[2 * j] = x;
        list[2 * j + 1] = y;
        ++j;
        DibWritePixels(&e.workingImage, x, y, DibRunWord(1, 1), kRunRect, &e.whitePixel);
        x += (*next)[0];
        y += (*next)[1];
    }
    return j;
}

// Runs the chains of the current line, handing each list to draw; fills
// auxiliary image 1 white first and copies it back on the last line.
template <size_t N, typename Draw>
void TraceLine(CFilterEngine& e, const int32_t (&steps)[N][2], int32_t longest, Draw draw) {
    if (e.auxBlock1 == nullptr) return;
    const DibArea& area = e.selection;
    if (e.firstLine) {
        const int32_t rect[4] = {area.left, area.top, area.right, area.bottom};
        DibDrawRect(e.auxBlock1, rect, 0xFFFFFFu, 1);
    }
    int32_t* list = StageScratchAs<int32_t>(e);
    for (int32_t i = 0; i < e.lineLength; ++i) {
        const int32_t x = e.lineImageX + i * e.stepX;
        const int32_t y = e.lineImageY + i * e.stepY;
        if (!OnLine(e, x, y)) continue;
        draw(list, FollowChain(e, x, y, steps, longest, list));
    }
    if (e.lastLine) DibCopySpan(&e.workingImage, &e.auxImage1, area.left, area.top, area.right, area.bottom);
}

// The linify stroke directions, each a record of its end offset and seven
// sample offsets; the samples of all directions lie side by side so that
// one point-list read fetches them. Each stroke is kept as the point list
// of its line, so drawing it needs no division per point.
constexpr int32_t kLinifyPoints = 7;
constexpr int32_t kMostLinifyDirections = 180;
constexpr int32_t kMostLinifySamples = kMostLinifyDirections * kLinifyPoints;
constexpr int32_t kLinifyStart = -99999999;
constexpr int32_t kLinifyJitterSpan = 20001;
constexpr int32_t kLinifyJitterMiddle = 10000;
constexpr double kLinifyJitterScale = 0.0001;

struct LinifyTables {
    int32_t directions;
    int32_t ends[kMostLinifyDirections][2];
    int32_t strokeStart[kMostLinifyDirections];  // in points of the stroke lists
    int32_t strokeCount[kMostLinifyDirections];
    int32_t samples[kMostLinifySamples * 2];
    int32_t bandIndex[kMostLinifySamples];       // sample positions in the band
    int32_t bandLine;                            // the line across the band was last read around
    int32_t bandAlong;                           // and where along it began
    bool bandRead;
    int32_t readIndex[kMostLinifySamples];       // 0, 1, 2, ...: positions in read
    DibPixel read[kMostLinifySamples];
    DibPixel row[kWorkLineRecords];
};

// Where the parts of the linify block lie: the tables, the stroke lists,
// and, when everything fits the stage scratch, a band of auxiliary image 1
// holding every line the samples of the current line reach.
struct LinifyLayout {
    size_t strokeOffset;
    size_t bandOffset;
    size_t bytes;
    int32_t bandStride;
    bool band;
};

LinifyLayout LinifyLayoutFor(int32_t half, int32_t directions, int32_t lineLength) {
    LinifyLayout layout{};
    layout.strokeOffset = sizeof(LinifyTables);
    const size_t strokePoints = static_cast<size_t>(directions) * (2 * static_cast<size_t>(half) + 1);
    layout.bandOffset = layout.strokeOffset + 2 * sizeof(int32_t) * strokePoints;
    layout.bandStride = lineLength + 2 * half;
    const size_t bandBytes = sizeof(DibPixel) * (2 * static_cast<size_t>(half) + 1) * layout.bandStride;
    layout.band = FitsStageScratch<uint8_t>(layout.bandOffset + bandBytes);
    layout.bytes = layout.bandOffset + (layout.band ? bandBytes : 0);
    return layout;
}

void BuildLinifyDirections(LinifyTables& t, int32_t* strokes, int32_t half, int32_t directions) {
    t.directions = directions;
    int32_t start = 0;
    for (int32_t i = 0; i < directions; ++i) {
        const double theta = (180.0 * i / directions + 90.0 / directions) * kDegreesToRadians;
        const int32_t f = RoundHalfAway(half * std::sin(theta));
        const int32_t e = RoundHalfAway(-half * std::cos(theta));
        t.ends[i][0] = f;
        t.ends[i][1] = e;
        const int32_t points[kLinifyPoints][2] = {{0, 0},         {f / 3, e / 3},         {-f / 3, -e / 3},
                                                  {2 * f / 3, 2 * e / 3}, {-2 * f / 3, -2 * e / 3}, {f, e},
                                                  {-f, -e}};
        std::memcpy(&t.samples[i * kLinifyPoints * 2], points, sizeof(points));
        // The points of the line from (f, e) to (-f, -e), as the line
        // addressing of the run functions makes them.
        const RunShape line = DecodeRun(f, e, DibRunWord(-f, -e), kRunLine);
        t.strokeStart[i] = start;
        t.strokeCount[i] = line.count;
        for (int32_t k = 0; k < line.count; ++k, ++start) RunPoint(line, k, &strokes[2 * start], &strokes[2 * start + 1]);
    }
}

// Auxiliary image 1 as darkness with a little noise, one step per pixel of
// the whole source.
void FillLinifyDarkness(CFilterEngine& e, DibPixel* row) {
    const int32_t w = e.sourceImage.width;
    const auto dark = [](int32_t channel, int32_t noise) {
        return static_cast<uint8_t>(255 - ((15 * channel + noise) >> 4));
    };
    for (int32_t y = 0; y < e.sourceImage.height; ++y) {
        DibReadPixels(&e.sourceImage, 0, y, DibRunWord(w, 1), kRunRect, row);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t noise = 256 * (e.StepRandomSeed() % 10000) / 10000;
            DibPixel& p = row[x];
            p.blue = dark(p.blue, noise);
            p.green = dark(p.green, noise);
            p.red = dark(p.red, noise);
        }
        DibWritePixels(&e.auxImage1, 0, y, DibRunWord(w, 1), kRunRect, row);
    }
}

// Row of the band that holds line n across: the band is a ring of 2 half + 1
// rows, so that the next line reads only the one line it adds.
int32_t LinifyBandRow(int32_t n, int32_t half) {
    const int32_t rows = 2 * half + 1;
    return ((n % rows) + rows) % rows;
}

// Brings the band of auxiliary image 1 around the current line up to date:
// line n across lies in band row LinifyBandRow(n), from half before the
// line's start. Reads clamp each coordinate to the clip as point reads do,
// and the image does not change during the pass, so a row read for an
// earlier line holds what a fresh read would. Then points the samples of
// every direction at their rows.
void ReadLinifyBand(const CFilterEngine& e, int32_t half, int32_t stride, LinifyTables& t, DibPixel* band) {
    const int32_t line = e.alongRows ? e.lineImageY : e.lineImageX;
    const int32_t along = (e.alongRows ? e.lineImageX : e.lineImageY) - half;
    const bool next = t.bandRead && along == t.bandAlong && line == t.bandLine + 1;
    for (int32_t a = next ? half : -half; a <= half; ++a) {
        const int32_t n = line + a;
        DibPixel* to = band + static_cast<size_t>(LinifyBandRow(n, half)) * stride;
        if (e.alongRows) {
            DibReadPixels(&e.auxImage1, along, n, DibRunWord(stride, 1), kRunRect, to);
        } else {
            DibReadPixels(&e.auxImage1, n, along, DibRunWord(1, stride), kRunRect, to);
        }
    }
    t.bandRead = true;
    t.bandLine = line;
    t.bandAlong = along;
    for (int32_t i = 0; i < t.directions * kLinifyPoints; ++i) {
        const int32_t sampleAlong = e.alongRows ? t.samples[2 * i] : t.samples[2 * i + 1];
        const int32_t sampleAcross = e.alongRows ? t.samples[2 * i + 1] : t.samples[2 * i];
        t.bandIndex[i] = LinifyBandRow(line + sampleAcross, half) * stride + sampleAlong + half;
    }
}

// Per channel (red, green, blue) the direction with the largest mean of its
// seven samples, the first of equal ones kept; sample i is base[index[i]].
struct LinifyChoice {
    int32_t best[3];
    int32_t direction[3];
};

LinifyChoice ChooseDirections(const DibPixel* base, const int32_t* index, int32_t directions) {
    LinifyChoice choice{{kLinifyStart, kLinifyStart, kLinifyStart}, {0, 0, 0}};
    for (int32_t d = 0; d < directions; ++d, index += kLinifyPoints) {
        int32_t sums[3] = {0, 0, 0};
        for (int32_t p = 0; p < kLinifyPoints; ++p) {
            const DibPixel& sample = base[index[p]];
            sums[0] += sample.red;
            sums[1] += sample.green;
            sums[2] += sample.blue;
        }
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t mean = sums[c] / kLinifyPoints;
            if (mean > choice.best[c]) {
                choice.best[c] = mean;
                choice.direction[c] = d;
            }
        }
    }
    return choice;
}

}  // namespace

void CFilterEngine::TracePolylines(int32_t longest, int32_t shortest) {
    if (!running) {
        wantAuxImage1 = 1;
        AddStage2(&CFilterEngine::TracePolylines, 1, 0, 0, longest, std::clamp(shortest, 0, kLongestStroke));
        return;
    }
    const double q = std::clamp(shortest, 0, kLongestStroke);
    TraceLine(*this, kPolylineSteps, longest, [&](const int32_t* list, int32_t j) {
        if (j <= 1) return;
        const double px = list[0];
        const double py = list[1];
        const double qx = list[2 * (j - 1)];
        const double qy = list[2 * (j - 1) + 1];
        const double d = std::hypot(qx - px, qy - py);
        // A shortest length of 0 leaves every stroke as it is.
        const double k = d > 0 && q > 0 ? q / std::min(q, d) : 1.0;
        const double mx = (px + qx) / 2;
        const double my = (py + qy) / 2;
        const int32_t stroke[4] = {TruncToInt32(mx + k * (px - mx)), TruncToInt32(my + k * (py - my)),
                                   TruncToInt32(mx + k * (qx - mx)), TruncToInt32(my + k * (qy - my))};
        DrawPolyline(&auxImage1, stroke, 2, &backgroundPixel);
    });
}

void CFilterEngine::TraceBezierCurves(int32_t shortest, int32_t longest) {
    if (!running) {
        wantAuxImage1 = 1;
        AddStage2(&CFilterEngine::TraceBezierCurves, 1, 0, 0, shortest, longest);
        return;
    }
    TraceLine(*this, kBezierSteps, longest, [&](const int32_t* list, int32_t j) {
        if (j < shortest) return;
        const int32_t picks[4] = {0, j / 3, 2 * j / 3, j - 1};
        int32_t controls[8];
        for (int32_t p = 0; p < 4; ++p) {
            controls[2 * p] = list[2 * picks[p]];
            controls[2 * p + 1] = list[2 * picks[p] + 1];
        }
        DrawBezier(&auxImage1, controls, 4, &backgroundPixel);
    });
}

void CFilterEngine::LumaProfileLines(int32_t spacing, int32_t height) {
    if (!running) {
        AddStage2(&CFilterEngine::LumaProfileLines, 1, 0, 0, std::max(spacing, 1), height);
        return;
    }
    const int32_t n = std::max(spacing, 1);
    const int32_t i = lineIndex;
    if (i % n != 0 || lineLength <= 0) return;
    DibPixel* line = StageScratchAs<DibPixel>(*this);
    ReadLineFrom(&auxImage1, line);
    const int64_t k = int64_t{n} * height;
    const int64_t o = k / 2;
    // The runs cross the lines; ends beyond them are cut to one line outside.
    const int64_t across = lineCount;
    WriteOptionsScope keep(workingImage);
    workingImage.recordStep = 0;
    int64_t previous = 0;
    for (int32_t j = 0; j < lineLength; ++j) {
        const DibPixel& p = line[j];
        const int64_t v = (Luminance(p.red, p.green, p.blue) * k) >> 8;
        int64_t lo = v;
        int64_t hi = v;
        if (j > 0 && v > previous) lo = previous + 1;
        if (j > 0 && v < previous) hi = previous - 1;
        previous = v;
        const int32_t from = static_cast<int32_t>(std::clamp<int64_t>(i - o + lo, -1, across));
        const int32_t to = static_cast<int32_t>(std::clamp<int64_t>(i - o + hi, -1, across));
        const int32_t run = to - from + 1;
        if (alongRows) {
            DibWritePixels(&workingImage, selection.left + j, selection.top + from, DibRunWord(1, run), kRunRect,
                           &whitePixel);
        } else {
            DibWritePixels(&workingImage, selection.left + from, selection.top + j, DibRunWord(run, 1), kRunRect,
                           &whitePixel);
        }
    }
}

void CFilterEngine::LineHalftoneBars(int32_t cell) {
    const int32_t a = std::clamp(cell, 1, kDibMaxSide);
    if (!running) {
        AddStage1(&CFilterEngine::LineHalftoneBars, 1, 1, 1, a);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    std::memset(outputLine, 0, static_cast<size_t>(n) * sizeof(DibPixel));
    const int32_t reach = a >= 2 ? a / 2 - 1 : 0;
    for (int32_t c = 0; c < n; c += a) {
        const int32_t end = std::min(c + a, n);
        int32_t sum = 0;
        for (int32_t i = c; i < end; ++i) sum += Luminance(inputLine[i].red, inputLine[i].green, inputLine[i].blue);
        const int32_t m = end > c ? sum / (end - c) : 0;
        const int32_t g = m * reach;
        const int32_t middle = (2 * c + a) / 2;
        const int32_t first = middle - (g >> 8);
        const int32_t last = middle + (g >> 8);
        for (int32_t i = std::max(first, 0); i <= std::min(last, n - 1); ++i) outputLine[i] = whitePixel;
        const uint8_t grey = static_cast<uint8_t>(g & 255);
        const DibPixel edge{grey, grey, grey, 255, 0, 1};
        if (first - 1 >= 0 && first - 1 < n) outputLine[first - 1] = edge;
        if (last + 1 >= 0 && last + 1 < n) outputLine[last + 1] = edge;
    }
}

void CFilterEngine::LinifyLines(int32_t half, int32_t directions, int32_t intensity, int32_t jitter) {
    const int32_t length = std::clamp(half, 0, kDibMaxSide);
    const int32_t k = std::clamp(directions, 1, kMostLinifyDirections);
    if (!running) {
        wantAuxImage1 = 1;
        AddStage4(&CFilterEngine::LinifyLines, 1, 0, 0, length, k, intensity, jitter);
        return;
    }
    if (auxImage1.bits == nullptr || lineLength <= 0) return;
    const LinifyLayout layout = LinifyLayoutFor(length, k, lineLength);
    uint8_t* block = StageTable<uint8_t>(*this, layout.bytes);
    if (block == nullptr) return;
    LinifyTables& t = *reinterpret_cast<LinifyTables*>(block);
    const int32_t* strokes = reinterpret_cast<const int32_t*>(block + layout.strokeOffset);
    DibPixel* band = reinterpret_cast<DibPixel*>(block + layout.bandOffset);
    const int32_t samples = k * kLinifyPoints;
    if (firstLine) {
        BuildLinifyDirections(t, reinterpret_cast<int32_t*>(block + layout.strokeOffset), length, k);
        for (int32_t i = 0; i < samples; ++i) t.readIndex[i] = i;
        t.bandRead = false;
        FillLinifyDarkness(*this, t.row);
    }
    if (layout.band) ReadLinifyBand(*this, length, layout.bandStride, t, band);
    const double f = (intensity / 100.0) / std::max(length, 1);
    {
        WriteOptionsScope keep(workingImage);
        workingImage.recordStep = 0;
        workingImage.screenCombine = 1;
        for (int32_t j = 0; j < lineLength; ++j) {
            const int32_t x = lineImageX + j * stepX;
            const int32_t y = lineImageY + j * stepY;
            if (((x + y) & 1) == 0) continue;
            if (!layout.band) DibReadPixels(&auxImage1, x, y, samples, DibOffsets(t.samples), t.read);
            const LinifyChoice choice =
                layout.band ? ChooseDirections(band + j, t.bandIndex, k) : ChooseDirections(t.read, t.readIndex, k);
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t s = StepRandomSeed();
                const double noise = jitter * static_cast<double>((s % kLinifyJitterSpan) - kLinifyJitterMiddle);
                const int32_t value =
                    std::clamp(TruncToInt32((noise * kLinifyJitterScale + choice.best[c]) * f), 0, 255);
                if (value == 0) continue;
                DibPixel pen{0, 0, 0, 255, 0, 1};
                (c == 0 ? pen.red : c == 1 ? pen.green : pen.blue) = static_cast<uint8_t>(value);
                const int32_t d = choice.direction[c];
                DibWritePixels(&workingImage, x, y, t.strokeCount[d], DibOffsets(strokes + 2 * t.strokeStart[d]),
                               &pen);
            }
        }
    }
    if (!lastLine) return;
    const int32_t w = workingImage.width;
    for (int32_t y = 0; y < workingImage.height; ++y) {
        DibReadPixels(&workingImage, 0, y, DibRunWord(w, 1), kRunRect, t.row);
        for (int32_t x = 0; x < w; ++x) {
            t.row[x].blue = static_cast<uint8_t>(255 - t.row[x].blue);
            t.row[x].green = static_cast<uint8_t>(255 - t.row[x].green);
            t.row[x].red = static_cast<uint8_t>(255 - t.row[x].red);
        }
        DibWritePixels(&workingImage, 0, y, DibRunWord(w, 1), kRunRect, t.row);
    }
}
