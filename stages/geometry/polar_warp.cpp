/*
 * Maps each output line through polar coordinates about a centre, then optionally runs a
 * one-dimensional pass along it. Types 0, 2, 3 and 4 wrap the picture: a pixel's turn picks the
 * source column and its radius picks the source row. The other types unwrap it, using column and
 * row tables built on the first line. LocateTables lays out every table in one stage-table block.
 * For a pass, the sampled line is copied to the operand line and the pass writes its result over
 * the output line.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/geometry/polar_line_passes.h"

namespace {

// Turns the corner distance √2 into a radius of 1.
constexpr double kInverseRootTwo = 0.70710678118654752;
constexpr double kFoldBias = 100.0;
// The top bit of the pass word selects the square radius max(|u|, |v|); the low byte holds the
// pass number.
constexpr uint32_t kSquareRadius = 0x80000000u;

// Mapping types: the picture wrapped around the centre, as an arch, as a
// tunnel, as marble; the others unwrap it.
constexpr int32_t kWrapPolar = 0;
constexpr int32_t kWrapArch = 2;
constexpr int32_t kWrapTunnel = 3;
constexpr int32_t kWrapMarble = 4;
constexpr int32_t kUnwrapMarble = 5;

bool Wraps(int32_t type) {
    return type == kWrapPolar || type == kWrapArch || type == kWrapTunnel || type == kWrapMarble;
}

// The per-run tables: the pass sums and ramp for one line, then the column
// table (sine, minus cosine) and the row table of the unwrapping types.
struct PolarTables {
    PolarPassSums* sums;
    int32_t* ramp;
    double* columns;
    double* rows;
};
// The sums need one record more than a line holds, because the pass uses length + 1 records.
constexpr size_t kSumsDoubles = (static_cast<size_t>(kWorkLineRecords) + 1) * sizeof(PolarPassSums) / sizeof(double);
constexpr size_t kRampDoubles = static_cast<size_t>(kWorkLineRecords) * sizeof(int32_t) / sizeof(double);

bool LocateTables(CFilterEngine& e, PolarTables* t) {
    const size_t count = kSumsDoubles + kRampDoubles + 2 * static_cast<size_t>(e.selection.width) +
                         static_cast<size_t>(e.selection.height);
    double* base = StageTable<double>(e, count);
    if (base == nullptr) return false;
    t->sums = reinterpret_cast<PolarPassSums*>(base);
    t->ramp = reinterpret_cast<int32_t*>(base + kSumsDoubles);
    t->columns = base + kSumsDoubles + kRampDoubles;
    t->rows = t->columns + 2 * static_cast<size_t>(e.selection.width);
    return true;
}

}  // namespace

void CFilterEngine::PolarWarp(int32_t type, int32_t source, int32_t passWord, int32_t radius, int32_t start,
                              int32_t, int32_t) {
    if (!running) {
        if (source != 0) wantAuxImage1 = 1;
        if (source == 2) wantAuxImage2 = 1;
        AddStage7(&CFilterEngine::PolarWarp, 1, 0, 1, type, source, passWord, radius, start, 0, 0);
        // Line-local over the source image, which no pass writes, or over its
        // copy of the working image's selection, made before the bands split.
        MarkSamplesSelectionCopy(*this, source);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    PolarTables tables;
    if (!LocateTables(*this, &tables)) return;
    CopySelectionOnFirstLine(*this, source);
    const DibInfo& image = SourceCodeImage(*this, source);
    const int32_t pass = passWord & 0xFF;

    const double spanX = selection.lastColumn;
    const double spanY = selection.lastRow;
    const double invSpanX = selection.invLastColumn;
    const double invSpanY = selection.invLastRow;
    double ox = 0.5;
    double oy = 0.5;
    double sx = 1.0;
    double sy = 1.0;
    // The arch puts the origin on the top edge and halves the vertical scale, so v runs from 0 to
    // 1. Other types except tunnel and marble centre on the effect centre once a source or pass is
    // set, at half scale for type 0 and double scale otherwise.
    if (type == kWrapArch) {
        oy = 0.0;
        sy = 0.5;
    } else if (type != kWrapTunnel && type != kWrapMarble && type != kUnwrapMarble && (source != 0 || pass != 0)) {
        ox = centreX * invSpanX;
        oy = centreY * invSpanY;
        sx = sy = type != kWrapPolar ? 2.0 : 0.5;
    }

    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    if (Wraps(type)) {
        const bool square = (static_cast<uint32_t>(passWord) & kSquareRadius) != 0;
        for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
            const double u = (x * invSpanX - ox) * sx * 2.0;
            const double v = (y * invSpanY - oy) * sy * 2.0;
            const double turn = PolarTurns(u, v);
            double d = turn;
            if (type == kWrapArch) d = turn * 2.0 - 0.5;
            if (type == kWrapTunnel) d = ParityFold(turn * 2.0 - 0.5 + 2.0);
            const double r = square ? std::max(std::fabs(u), std::fabs(v)) : std::sqrt(u * u + v * v) * kInverseRootTwo;
            sampler.Add(i, d * spanX, r * spanY);
        }
    } else {
        // The row table runs from 0 at the top to 1/√2 at the bottom. Both tables are indexed by x
        // and y directly, so each line must stay inside the selection.
        if (firstLine) {
            for (int32_t c = 0; c < selection.width; ++c) {
                const double phi = TruncFraction(100.0 - c * invSpanX) * 360.0 * kGeometryDegreesToRadians;
                tables.columns[2 * c] = std::sin(phi);
                tables.columns[2 * c + 1] = -std::cos(phi);
            }
            for (int32_t r = 0; r < selection.height; ++r) tables.rows[r] = r * invSpanY * kInverseRootTwo;
        }
        for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
            const double rho = tables.rows[y];
            const double px = tables.columns[2 * x] * sx * rho + ox + kFoldBias;
            const double py = tables.columns[2 * x + 1] * sy * rho + oy + kFoldBias;
            sampler.Add(i, ParityFold(px) * spanX, ParityFold(py) * spanY);
        }
    }
    sampler.Flush();

    // Pass 0, pass numbers above 4 and a missing operand line leave the sampled line unchanged.
    if (pass == kPolarPassNone || pass > kPolarPassDecayingMax || operandLine == nullptr) return;
    if (firstLine && pass == kPolarPassRampedBlur) MakePolarRamp(start, lineLength, tables.ramp);
    // The pass reads this copy while it writes the output line.
    std::memcpy(operandLine, outputLine, static_cast<size_t>(lineLength) * sizeof(DibPixel));
    PolarPassSettings settings{pass, radius, 0, 0, tables.ramp, backgroundPixel};
    // Start is a percentage of half the line: start 50 on a 200-pixel line gives 50.
    if (pass == kPolarPassTrailing) settings.start = start * (lineLength / 2) / 100;
    if (pass == kPolarPassDecayingMax) settings.decay = PolarTrailDecay(radius, selection.width, selection.height);
    RunPolarLinePass(settings, operandLine, lineLength, tables.sums, outputLine);
}
