#pragma once
// What every inverse-mapped stage shares: the mirror fold at the selection
// border, the polar angle in turns, the smooth periodic wave, the four
// distance shapes with their size and aspect, shrinking into range, the
// distance relative to the border, the byte reflection, keeping a pixel and
// the choice of the image a stage reads.
//
// Positions are doubles in pixels from the selection's left and top; a
// double becomes an integer only through TruncToInt32.

#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"

// Degrees to radians, as every stage converts them.
constexpr double kGeometryDegreesToRadians = 0.01745329251994;

// t - trunc(t); taken of values a bias has made positive.
inline double TruncFraction(double t) { return t - TruncToInt32(t); }

// The fraction of t, mirrored when its whole part is odd: a triangle fold
// of t into 0..1.
inline double ParityFold(double t) {
    const int32_t n = TruncToInt32(t);
    const double f = t - n;
    return (n & 1) ? 1.0 - f : f;
}

// pos reflected at 0 and span into 0..span, repeatedly, for positions
// within 10000 spans. A span of 0 gives 0. invSpan is 1 / span (1 for 0).
inline double MirrorFold(double pos, double span, double invSpan) {
    return ParityFold(pos * invSpan + 10000.0) * span;
}

// The fold along the selection's columns and rows.
inline double FoldX(const DibArea& area, double x) { return MirrorFold(x, area.lastColumn, area.invLastColumn); }
inline double FoldY(const DibArea& area, double y) { return MirrorFold(y, area.lastRow, area.invLastRow); }

// Offsets of a pixel scaled so that the selection's half sides measure 1:
// from the effect centre, or from the middle of the selection.
struct UnitOffset {
    double u;
    double v;
};
inline UnitOffset OffsetFromCentre(const CFilterEngine& e, int32_t x, int32_t y) {
    return {(x - e.centreX) * e.selection.invHalfWidth, (y - e.centreY) * e.selection.invHalfHeight};
}
inline UnitOffset OffsetFromMiddle(const DibArea& s, int32_t x, int32_t y) {
    return {(x - s.halfWidth) * s.invHalfWidth, (y - s.halfHeight) * s.invHalfHeight};
}

// The direction of (dx, dy), y downward, in turns 0..1: 0 up, 0.25 left,
// 0.5 down, 0.75 right.
double PolarTurns(double dx, double dy);

// The smooth periodic wave W(u) for u in [0, 1): 0, 1, 2, 1 at the quarters.
inline double SmoothWave(double u) {
    if (u < 0.25) return (4.0 * u) * (4.0 * u);
    if (u < 0.5) return 2.0 - (2.0 - 4.0 * u) * (2.0 - 4.0 * u);
    if (u < 0.75) return 2.0 - (4.0 * u - 2.0) * (4.0 * u - 2.0);
    return (4.0 - 4.0 * u) * (4.0 - 4.0 * u);
}

// Axis factors of a shape of size percent (below 0.5 counts as 0.5) and
// aspect 0..100 (50 round, above 50 narrower and taller).
struct AxisScales {
    double x;
    double y;
};
AxisScales ShapeScales(double size, double aspect);

// Shapes of the combo list: circle, rectangle, diamond, radial sine wave.
constexpr int32_t kDistanceCircle = 0;
constexpr int32_t kDistanceRectangle = 1;
constexpr int32_t kDistanceDiamond = 2;
constexpr int32_t kDistanceSineWave = 3;
// What ShapeDistance gives for a shape it does not know: no distance, so
// that every stage keeps such a pixel.
constexpr double kNoShapeDistance = -1.0;

// Normalised distance of the offset (u, v) for the low byte of shape; the
// sine-wave shape has lobes lobes. 1 is the shape's edge.
double ShapeDistance(int32_t shape, double u, double v, double lobes);

// The source position blended toward (x, y) as the pixel nears the
// selection border ("shrink into range").
struct SourcePoint {
    double x;
    double y;
};
SourcePoint ShrinkIntoRange(const DibArea& area, double x, double y, double sx, double sy);

// Distance of an offset from the effect centre relative to the centre's
// distance from the selection edge in that direction (0 at the centre, 1 on
// the edge); square is max(x, y).
struct BorderRatios {
    double x;
    double y;
    double square;
};
BorderRatios BorderRatio(const CFilterEngine& engine, double dx, double dy);

// v in -256..511 reflected into 0..255 (-1 gives 0, 256 gives 255).
constexpr int32_t ReflectByte(int32_t v) {
    const int32_t t = v + 4096;
    const int32_t low = t & 255;
    return (t & 256) ? 255 - low : low;
}

// The image a SourceCode argument names: 0 the source image, 2 the second
// auxiliary image, any other value the first. An auxiliary image the run
// did not make reads as the source image, so no stage reads garbage.
const DibInfo& SourceCodeImage(const CFilterEngine& engine, int32_t code);
// The image the auxiliary bits of a stage word name: bit 31 the first
// auxiliary image, else bit 30 the second, else the source image; a missing
// one reads as the source image.
const DibInfo& AuxBitsImage(const CFilterEngine& engine, int32_t word);
// The auxiliary image (1 or 2, 0 the source image) those name, for
// CFilterEngine::MarkSamplesImage.
int32_t SourceCodeAux(int32_t code);
int32_t AuxBitsAux(int32_t word);
// The image itself when it has pixels, else the source image.
const DibInfo& ReadableImage(const CFilterEngine& engine, const DibInfo& image);

// Copies the selection of the working image into an auxiliary image; does
// nothing when the run did not make that image.
void CopySelectionToAux(CFilterEngine& engine, const DibInfo& aux);

// For a stage that samples across its lines the image a SourceCode
// argument names, the source image or an auxiliary image into which it
// copies the working image's selection on its first line: marks its pass
// line-local over that image, with the copy made before the bands split
// (no line of the pass writes it after).
void MarkSamplesSelectionCopy(CFilterEngine& engine, int32_t source);
// On the stage's first line, that copy of the selection, unless the runner
// made it before the bands.
void CopySelectionOnFirstLine(CFilterEngine& engine, int32_t source);

// The output pixel becomes the image's pixel at (x, y) of the selection,
// read whole (outside the image: the nearest edge pixel, alpha 0, inside 0).
void KeepPixel(const CFilterEngine& engine, const DibInfo& image, int32_t x, int32_t y, DibPixel* out);

// Samples the image at (x, y) of the selection.
void SampleSelection(const CFilterEngine& engine, const DibInfo& image, double x, double y, DibPixel* out);

// Gathers the samples of one line and takes them in one run, so that the
// memory waits of the samples overlap: Add a position (selection
// coordinates) for each pixel that samples, then Flush writes every sample
// into its pixel of the output line. The positions live at the end of the
// stage scratch.
class LineSampler {
public:
    LineSampler(CFilterEngine& engine, const DibInfo& image);
    void Add(int32_t index, double x, double y) {
        if (count_ == kWorkLineRecords) Flush();
        points_[count_] = SamplePoint{left_ + x, top_ + y};
        targets_[count_] = index;
        ++count_;
    }
    void Flush();

private:
    CFilterEngine& engine_;
    const DibInfo& image_;
    double left_;
    double top_;
    SamplePoint* points_;
    int32_t* targets_;
    int32_t count_ = 0;
};

// For a stage that works along rows, queued next: turns the whole queue
// when the stage's place in it would run along columns.
inline void TurnQueueToRows(CFilterEngine& engine) {
    const int32_t turn = (engine.firstOrientation ? 1 : 0) + (engine.fixedOrientation ? 0 : engine.stageCount);
    if ((turn & 1) != 0) engine.firstOrientation = engine.firstOrientation ? 0 : 1;
}

// v^(2^squarings), by repeated squaring: r^256 is SquaredTimes(r, 8).
inline double SquaredTimes(double v, int32_t squarings) {
    for (int32_t k = 0; k < squarings; ++k) v *= v;
    return v;
}

// Scales blue, green and red by factor, truncated; factor is 0..1.
void ScaleColour(DibPixel* pixel, double factor);
