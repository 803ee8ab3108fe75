// The shredder, which cuts every row into short segments and shifts each
// sideways with a dark end and a gap, and the torn strip, which tears one
// horizontal strip off with ragged white rims and turns it. Both composite
// their strips over the working image and write it themselves.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/geometry/tile_patches.h"

namespace {

constexpr int32_t kShredPhases = 8192;
constexpr int32_t kRimColumns = 4;

struct ShredderState {
    double phases[kShredPhases];
};
static_assert(FitsStageScratch<ShredderState>(1));

// The strip pixel s laid over the working pixel d, in integers.
DibPixel CompositeOver(const DibPixel& s, const DibPixel& d, const DibPixel& background) {
    const int32_t x = 255 - (255 - d.alpha) * (255 - s.alpha) / 255;
    if (x == 0) return background;
    const int32_t y = ((d.alpha * 256 / x) * (255 - s.alpha)) >> 8;
    const auto mix = [y](uint8_t dc, uint8_t sc) { return static_cast<uint8_t>((dc * y + (255 - y) * sc) / 255); };
    DibPixel out = d;
    out.blue = mix(d.blue, s.blue);
    out.green = mix(d.green, s.green);
    out.red = mix(d.red, s.red);
    out.alpha = static_cast<uint8_t>(x);
    return out;
}

// The rows of the strip torn off: [top, bottom) of the selection.
struct TornStrip {
    int32_t top;
    int32_t bottom;
    int32_t middle;
};

TornStrip TornStripOf(const CFilterEngine& e, int32_t strips, int32_t index) {
    const int32_t n = std::max(strips, 1);
    const int32_t height = e.selection.height;
    const int32_t top = index * height / n;
    const int32_t bottom = height * (index + 1) / n;
    return {top, bottom, (top + bottom) / 2};
}

// The strip's turn in degrees, in the stage scratch.
int32_t* TurnOf(CFilterEngine& e) { return StageScratchAs<int32_t>(e); }

// The turn, drawn after moving the random state on by the strip's index.
int32_t DrawTurn(CFilterEngine& e, int32_t index, int32_t maxAngle) {
    e.randomState += index * 113;
    return (360 - maxAngle * (e.StepRandomSeed() % 20000 - 10000) / 10000) % 360;
}

// The strip's turn, and its canvas on auxiliary image 1: transparent
// black, the strip's rows at its middle with white side rims, and ragged
// white rims along the top and bottom, drawn from the random state.
void BuildTornStrip(CFilterEngine& e) {
    if (e.auxImage1.bits == nullptr || e.workingImage.bits == nullptr) return;
    const int32_t* args = e.stages[static_cast<size_t>(e.stageIndex)].args;
    const int32_t index = args[1];
    const TornStrip strip = TornStripOf(e, args[0], index);
    const int32_t height = e.selection.height;
    const int32_t width = e.selection.width;
    const DibArea& selection = e.selection;
    DibInfo& aux = e.auxImage1;
    const int32_t t0 = strip.top;
    const int32_t t1 = strip.bottom;
    const int32_t h = t1 - t0;
    const int32_t c = height / 2 - h / 2;
    *TurnOf(e) = DrawTurn(e, index, args[2]);
    const int32_t keepAlpha = aux.keepAlpha;
    aux.keepAlpha = 0;
    const DibPixel clear{0, 0, 0, 0, 0, 0};
    const DibPixel white{255, 255, 255, 255, 0, 0};
    DibPixel* const row = StageScratchAs<DibPixel>(e, sizeof(int32_t) * 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) row[x] = clear;
        const int32_t from = t0 + (y - c);
        if (y >= c && y < c + h && from >= t0 && from < t1) {
            DibReadPixels(&e.sourceImage, selection.left, selection.top + from, DibRunWord(width, 1), kRunRect, row);
            for (int32_t x = 0; x < width; ++x)
                if (x < kRimColumns || x >= width - kRimColumns) row[x] = white;
        }
        DibWritePixels(&aux, selection.left, selection.top + y, DibRunWord(width, 1), kRunRect, row);
    }
    aux.recordStep = 0;
    int32_t top = -4;
    int32_t bottom = 4;
    for (int32_t j = 0; j < width; ++j) {
        if (j > 0) {
            top = std::clamp(top + (e.StepRandomSeed() % 30000) / 10000 - 1, -4, 0);
            bottom = std::clamp(bottom + (e.StepRandomSeed() % 30000) / 10000 - 1, 0, 4);
        }
        DibWritePixels(&aux, selection.left + j, selection.top + c + top, DibRunWord(1, 5), kRunRect, &white);
        DibWritePixels(&aux, selection.left + j, selection.top + c + h + bottom - 4, DibRunWord(1, 5),
                       kRunRect, &white);
    }
    aux.recordStep = 1;
    aux.keepAlpha = keepAlpha;
}

}  // namespace

void CFilterEngine::ShredderStage(int32_t stripWidth, int32_t amount, int32_t seed) {
    if (!running) {
        AddStage3(&CFilterEngine::ShredderStage, TileModeCount(stripWidth, 1, false), 0, 0, stripWidth, amount, seed);
        return;
    }
    if (!TileModeStageRunning(*this)) return;
    ShredderState& state = *StageScratchAs<ShredderState>(*this);
    if (firstLine) {
        if (seed != 0) randomState = seed;
        for (double& phase : state.phases) phase = (StepRandomSeed() % 10000) * 0.0001;
    }
    const int32_t area = tileWidth * tileHeight;
    // The segment keeps one record of margin on each side (P[-1] and P[A])
    // and room for the read of the working pixels it lands on.
    DibPixel* const buffer = StageScratchAs<DibPixel>(*this, sizeof(ShredderState));
    if (!FitsStageScratch<DibPixel>(2 * static_cast<size_t>(area) + 3, sizeof(ShredderState))) return;
    DibPixel* const p = buffer + 1;
    DibPixel* const work = p + area + 1;
    DibReadPixels(&sourceImage, selection.left + tileLeft, selection.top + tileTop,
                  DibRunWord(tileWidth, tileHeight), kRunRect, p);
    p[-1] = backgroundPixel;
    p[area - 1] = backgroundPixel;
    p[area] = backgroundPixel;
    if (area >= 2) p[area - 2].blue = p[area - 2].green = p[area - 2].red = 0;

    const int32_t column = std::clamp(tileColumn, 0, kShredPhases - 1);
    const double yn = tileTop * selection.invLastRow;
    const double g = SmoothWave(TruncFraction(yn + state.phases[column])) / 2.0;
    const double k = seed != 0 ? 1.0 : yn * yn;
    const double b = amount * 0.01 * (g - 0.5) * k * 64.0 + (selection.left + tileLeft + 10000);
    const int32_t whole = TruncToInt32(b);
    const int32_t x0 = whole - 10000;
    const double fr = b - whole;
    const int32_t n = area + (fr != 0.0 ? 1 : 0);
    const int32_t y = selection.top + tileTop;
    DibReadPixels(&workingImage, x0, y, DibRunWord(n, 1), kRunRect, work);
    for (int32_t j = 0; j < n; ++j) {
        const auto blend = [fr](uint8_t a, uint8_t b0) { return static_cast<uint8_t>(TruncToInt32(a * (1.0 - fr) + b0 * fr)); };
        DibPixel s = p[j];
        s.blue = blend(p[j].blue, p[j - 1].blue);
        s.green = blend(p[j].green, p[j - 1].green);
        s.red = blend(p[j].red, p[j - 1].red);
        s.alpha = blend(p[j].alpha, p[j - 1].alpha);
        work[j] = CompositeOver(s, work[j], backgroundPixel);
    }
    DibWritePixels(&workingImage, x0, y, DibRunWord(n, 1), kRunRect, work);
}

void CFilterEngine::TearOffStripStage(int32_t strips, int32_t index, int32_t maxAngle) {
    if (!running) {
        AddStage3(&CFilterEngine::TearOffStripStage, 1, 0, 0, strips, index, maxAngle);
        // Line-local but for its canvas: the set-up draws the strip on
        // auxiliary image 1 once, before the bands split; then every line
        // samples that image across lines and lays the sample over its own
        // pixels of the working image, which it alone reads and writes.
        MarkReadsAuxAcross(1);
        MarkSetUpBeforeBands(&BuildTornStrip);
        return;
    }
    if (auxImage1.bits == nullptr || workingImage.bits == nullptr) return;
    if (firstLine) {
        SetUpOnFirstLine(&BuildTornStrip);
        // A later band's engine did not run the set-up: it draws the turn
        // from the pass's first random state as the set-up did.
        if (passSetUpDone != 0 && lineIndex != 0) {
            SetUpAsOnFirstLine([&] { *TurnOf(*this) = DrawTurn(*this, index, maxAngle); });
        }
    }
    const int32_t middle = TornStripOf(*this, strips, index).middle;
    const double theta = *TurnOf(*this) * kGeometryDegreesToRadians;
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    for (int32_t i = 0; i < lineLength; ++i) {
        const int32_t x = lineX + i * stepX;
        const int32_t y = lineY + i * stepY;
        const double l = x - selection.halfWidth;
        const double q = y - middle;
        DibPixel sample;
        SampleSelection(*this, auxImage1, l * cosT - q * sinT + selection.halfWidth,
                        q * cosT + l * sinT + selection.halfHeight, &sample);
        if (sample.alpha == 0) continue;
        DibPixel work;
        ReadPixelAt(&workingImage, selection.left + x, selection.top + y, &work);
        const DibPixel out = CompositeOver(sample, work, backgroundPixel);
        DibWritePixels(&workingImage, selection.left + x, selection.top + y, DibRunWord(1, 1), kRunRect, &out);
    }
}
