// FdogFilter: an edge tangent flow over the selection, smoothed three times,
// then the luminance averaged along the flow lines and stretched to 0..255.
// The stage reads the working image itself and writes its result on the
// last line of its last pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/flow_field_records.h"
#include "stages/neighbourhood/flow_walk_wavefront.h"

namespace {

constexpr double kMinimumStart = 999999999999.0;
constexpr double kMaximumStart = -999999999999.0;
constexpr double kSmallestRange = 0.0001;

// The walkers' lines go in groups of this many, the run cancellable between
// two groups.
constexpr int32_t kWalkGroupLines = 64;

// The range of the averages one worker of the walkers found, a cache line
// apiece.
struct alignas(64) WorkerRange {
    double minimum = kMinimumStart;
    double maximum = kMaximumStart;
};

// The stage scratch: the running minimum and maximum, then three rows of
// luminance.
struct FlowScratch {
    double minimum;
    double maximum;
};
constexpr size_t kLumaRowsOffset = sizeof(FlowScratch);
static_assert(kLumaRowsOffset % alignof(int32_t) == 0);
static_assert(FitsStageScratch<int32_t>(3 * (kDibMaxSide + 2), kLumaRowsOffset));

int32_t Luma(const DibPixel& p) { return (299 * p.red + 587 * p.green + 114 * p.blue) / 1000; }

int64_t FieldPixels(const CFilterEngine& e) { return int64_t{e.selection.width} * e.selection.height; }

// The run block starts with the lowest and highest strength as pass 1
// stretched them (whether the smoothing's weights fit its lanes), in 16
// bytes that keep the planes after them aligned.
struct FieldHeader {
    int32_t lowestValue;
    int32_t highestValue;
    int32_t unused[2];
};
constexpr int64_t kFieldBytesPerPixel = sizeof(int32_t) + 2 * sizeof(FlowTangent) + sizeof(uint8_t);
static_assert(sizeof(FieldHeader) % alignof(int32_t) == 0);

// The planes of the field in the run block: the strengths (fixed point
// x 256), tangents by turns (pass 0 writes the first, pass p reads plane
// (p - 1) & 1 and writes plane p & 1, and the walkers turn the second), and
// the luminances.
struct Field {
    FieldHeader* header;
    int32_t* values;
    FlowTangent* tangents[2];
    uint8_t* luma;
};

bool FieldOf(const CFilterEngine& e, Field* field) {
    const int64_t pixels = FieldPixels(e);
    void* block = e.RunBlockOf(kRunBlockOwnerFlowField, int64_t{sizeof(FieldHeader)} + pixels * kFieldBytesPerPixel);
    if (block == nullptr) return false;
    field->header = static_cast<FieldHeader*>(block);
    field->values = reinterpret_cast<int32_t*>(field->header + 1);
    field->tangents[0] = reinterpret_cast<FlowTangent*>(field->values + pixels);
    field->tangents[1] = field->tangents[0] + pixels;
    field->luma = reinterpret_cast<uint8_t*>(field->tangents[1] + pixels);
    return true;
}

// Pass 0's set-up: the field, zeroed.
void AllocateField(CFilterEngine& e) {
    if (e.selection.width <= 0 || e.selection.height <= 0) return;
    e.AllocateRunBlock(kRunBlockOwnerFlowField, int64_t{sizeof(FieldHeader)} + FieldPixels(e) * kFieldBytesPerPixel);
}

// Pass 0 gathers the range of the gradient strengths into the stage scratch.
void MergeStrengthRange(CFilterEngine& into, const CFilterEngine& from) {
    auto* to = reinterpret_cast<FlowScratch*>(into.stageScratch);
    const auto* add = reinterpret_cast<const FlowScratch*>(from.stageScratch);
    to->minimum = std::min(to->minimum, add->minimum);
    to->maximum = std::max(to->maximum, add->maximum);
}

// Pass 1's set-up: every strength stretched over the range pass 0 gathered,
// and the range of the stretched ones kept for the smoothing.
void StretchStrengths(CFilterEngine& e) {
    Field field;
    if (!FieldOf(e, &field)) return;
    const auto* scratch = reinterpret_cast<const FlowScratch*>(e.stageScratch);
    const double range = std::max(scratch->maximum - scratch->minimum, kSmallestRange);
    const int64_t pixels = FieldPixels(e);
    int32_t lowest = INT32_MAX;
    int32_t highest = INT32_MIN;
    for (int64_t i = 0; i < pixels; ++i) {
        const int32_t value = TruncToInt32((field.values[i] / 256.0 - scratch->minimum) * 256.0 / range);
        field.values[i] = value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    field.header->lowestValue = lowest;
    field.header->highestValue = highest;
}

}  // namespace

void CFilterEngine::FdogFilter(int32_t radius, int32_t steps) {
    if (!running) {
        AddStage2(&CFilterEngine::FdogFilter, 5, 0, 0, radius, steps);
        // Passes 0 to 3 run in bands: a line works its own rows of the field
        // from the working image (which no line of the stage writes) or from
        // what earlier passes left in the field; what spans the whole field
        // (making it, stretching the strengths over the range pass 0
        // gathered band by band) is the set-up of the pass that needs it,
        // and each smoothing pass writes the other plane of tangents from
        // the one the pass before wrote. Pass 4's walkers turn the
        // tangents they cross, line after line, and keep it on one thread:
        // its calls walk groups of lines side by side themselves, each line
        // trailing the one before as far as a walk reaches.
        const int32_t first = stageCount - 5;
        for (int32_t pass = 0; pass < 4; ++pass) StageRecord(first + pass).lineLocal = 1;
        StageRecord(first).setUp = &AllocateField;
        StageRecord(first + 1).setUp = &StretchStrengths;
        MarkGathering(5, &MergeStrengthRange);
        return;
    }
    const int32_t n = lineLength;
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    if (n <= 0 || width <= 0 || height <= 0) return;
    auto* scratch = reinterpret_cast<FlowScratch*>(stageScratch);
    if (firstLine && passIndex == 0) {
        SetUpOnFirstLine(&AllocateField);
        // Each band gathers the range of its own lines.
        scratch->minimum = kMinimumStart;
        scratch->maximum = kMaximumStart;
    } else if (firstLine && passIndex == 1) {
        SetUpOnFirstLine(&StretchStrengths);
    }
    Field field;
    if (!FieldOf(*this, &field)) return;
    const int64_t count = FieldPixels(*this);

    // Line k of the first four passes works its share of the field's rows:
    // their records depend on nothing another line of the pass writes, and
    // the field is walked the way it is stored whichever way the lines run.
    const int32_t index = lineX + lineY;
    const int32_t rowStart = static_cast<int32_t>(int64_t{index} * height / lineCount);
    const int32_t rowEnd = static_cast<int32_t>(int64_t{index + 1} * height / lineCount);

    if (passIndex == 0) {
        // The luminance of the rows around a row of the field, a pixel
        // beyond each end of the selection included; the rows roll down.
        int32_t* lumaRows[3];
        for (int32_t k = 0; k < 3; ++k) {
            lumaRows[k] = StageScratchAs<int32_t>(*this, kLumaRowsOffset) + k * (kDibMaxSide + 2) + 1;
        }
        auto readRow = [&](int32_t y, int32_t* luma) {
            for (int32_t x = -1; x <= width; ++x) {
                DibPixel p;
                ReadPixelAt(&workingImage, selection.left + x, selection.top + y, &p);
                luma[x] = Luma(p);
            }
        };
        if (rowStart < rowEnd) {
            readRow(rowStart - 1, lumaRows[0]);
            readRow(rowStart, lumaRows[1]);
        }
        for (int32_t y = rowStart; y < rowEnd; ++y) {
            readRow(y + 1, lumaRows[2]);
            const int32_t* up = lumaRows[0];
            const int32_t* here = lumaRows[1];
            const int32_t* down = lumaRows[2];
            for (int32_t x = 0; x < width; ++x) {
                const int32_t f = 2 * up[x] + up[x - 1] + up[x + 1] - 2 * down[x] - down[x - 1] - down[x + 1];
                const int32_t g = 2 * here[x + 1] + up[x + 1] + down[x + 1] - 2 * here[x - 1] - up[x - 1] - down[x - 1];
                const double m = std::sqrt(static_cast<double>(f) * f + static_cast<double>(g) * g);
                const int64_t at = static_cast<int64_t>(y) * width + x;
                field.luma[at] = static_cast<uint8_t>(here[x]);
                field.values[at] = TruncToInt32(m * 256.0);
                field.tangents[0][at] = m == 0.0 ? FlowTangent{256, 0}
                                                 : FlowTangent{static_cast<int16_t>(TruncToInt32(f * 256.0 / m)),
                                                               static_cast<int16_t>(TruncToInt32(g * 256.0 / m))};
                scratch->minimum = std::min(scratch->minimum, m);
                scratch->maximum = std::max(scratch->maximum, m);
            }
            std::swap(lumaRows[0], lumaRows[1]);
            std::swap(lumaRows[1], lumaRows[2]);
        }
        return;
    }

    const int64_t total = int64_t{lineCount} * n;
    if (passIndex <= 3) {
        int32_t reach[kFlowReachRows];
        // The disc meets rows up to min(radius, height - 1) away.
        FillDiscReach(radius, radius < 0 ? 0 : std::min(radius, height - 1) + 1, reach);
        const FlowSmoothing smoothing{field.tangents[(passIndex - 1) & 1], field.values, width, height, radius, reach,
                                      FlowWeightsFitLanes(field.header->lowestValue, field.header->highestValue)};
        FlowTangent* smoothed = field.tangents[passIndex & 1];
        for (int32_t cy = rowStart; cy < rowEnd; ++cy) {
            if (PassProgress(int64_t{cy} * width, count)) return;
            SmoothTangentRow(smoothing, cy, smoothed + static_cast<int64_t>(cy) * width);
        }
        return;
    }

    if (passIndex != 4) return;
    if (firstLine) {
        scratch->minimum = kMinimumStart;
        scratch->maximum = kMaximumStart;
    }
    // The line that starts a group walks the group's lines, side by side
    // where the walks leave room (see flow_walk_wavefront.h), telling the
    // run how far it got as it goes.
    if (lineIndex % kWalkGroupLines == 0) {
        const FlowWalkPlanes planes{field.tangents[1], field.luma, width, height};
        const double samples = 2.0 * steps + 1.0;
        const int32_t workers = SetUpBands(count * kFieldBytesPerPixel);
        const std::unique_ptr<WorkerRange[]> ranges(new WorkerRange[static_cast<size_t>(workers)]);
        const auto keep = [&](int32_t worker, int32_t cx, int32_t cy, int32_t sum) {
            const double average = static_cast<double>(sum) / samples;
            WorkerRange& range = ranges[worker];
            range.minimum = std::min(range.minimum, average);
            range.maximum = std::max(range.maximum, average);
            field.values[static_cast<int64_t>(cy) * width + cx] = TruncToInt32(average * 256.0);
        };
        const auto poll = [&](int32_t line, int32_t position) {
            return PassProgress(int64_t{line} * n + position, total);
        };
        const int32_t groupEnd = std::min(lineIndex + kWalkGroupLines, lineCount);
        if (!WalkFlowLinesSideBySide(planes, alongRows != 0, lineIndex, groupEnd, steps, workers, keep, poll)) {
            return;
        }
        // The smallest and largest average are the same in any order, but
        // for the sign of a zero, which changes nothing in the stretch.
        for (int32_t k = 0; k < workers; ++k) {
            scratch->minimum = std::min(scratch->minimum, ranges[k].minimum);
            scratch->maximum = std::max(scratch->maximum, ranges[k].maximum);
        }
    }
    if (!lastLine) return;
    // The rows of the stretched result are written side by side.
    const double range = std::max(scratch->maximum - scratch->minimum, kSmallestRange);
    const double minimum = scratch->minimum;
    RunRowBands(SetUpBands(count * kFieldBytesPerPixel), height, [&](int32_t, int32_t first, int32_t end) {
        std::vector<DibPixel> row(static_cast<size_t>(width));
        for (int32_t y = first; y < end; ++y) {
            const int32_t* values = field.values + static_cast<int64_t>(y) * width;
            for (int32_t x = 0; x < width; ++x) {
                const auto grey = static_cast<uint8_t>(
                    std::clamp(TruncToInt32((values[x] / 256.0 - minimum) * 255.0 / range), 0, 255));
                row[x] = DibPixel{grey, grey, grey, 255, 0, 1};
            }
            DibWritePixels(&workingImage, selection.left, selection.top + y, DibRunWord(width, 1), kRunRect,
                           row.data());
        }
    });
}
