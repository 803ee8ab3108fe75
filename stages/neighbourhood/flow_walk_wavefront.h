#pragma once
// The flow-line walkers of a run of lines, side by side, with the sums of
// one walk after another.
//
// A walk reads and turns only tangents within `reach` = ceil(steps / 2)
// pixels of its start on either axis (a step moves at most half a pixel),
// so two walks whose starts lie more than 2 reach apart on either axis
// touch no tangent in common and may go in either order. Each line
// therefore trails the one before it: position p of a line starts once the
// line before has finished every position up to p + 2 reach (and one more,
// for margin). A line that trails then trails every earlier line as far,
// since each waited the same way, so every pair of walks that share a
// tangent keeps the order of the plain loop.

#include <algorithm>
#include <cstdint>

#include "engine/trailing_lines.h"
#include "stages/neighbourhood/flow_field_records.h"

// Positions a line finishes between two reports of its progress.
constexpr int32_t kFlowWalkChunk = 64;

// How far along a line the line after it must stay behind, or 0 when a
// walk may reach the whole line (then the lines go one after another).
inline int32_t FlowWalkLag(int32_t steps, int32_t lineLength) {
    return TrailingLineLag(steps <= 0 ? 0 : (int64_t{steps} + 1) / 2, lineLength);
}

// Walks every pixel of lines first .. end - 1 (rows when alongRows, else
// columns of the planes) as WalkFlowLine does, line after line and pixel
// after pixel along each, and hands sink(worker, cx, cy, sum) each sum;
// `workers` threads (0 .. workers - 1) share the lines, each sink call on
// the thread of its worker. The calling thread asks poll(line, position)
// after each stretch of a line it walks, up to that position, whether to
// stop: then no worker takes a new line, and false comes back once the lines
// taken are done.
template <typename Sink, typename Poll>
bool WalkFlowLinesSideBySide(const FlowWalkPlanes& planes, bool alongRows, int32_t first, int32_t end,
                             int32_t steps, int32_t workers, Sink&& sink, Poll&& poll) {
    if (end <= first || planes.width <= 0 || planes.height <= 0) return true;
    const int32_t length = alongRows ? planes.width : planes.height;
    return RunTrailingLines(
        workers, end - first, length, FlowWalkLag(steps, length), 1,
        [](int32_t from) { return from + kFlowWalkChunk; },
        [&](int32_t worker, int32_t k, int32_t from, int32_t to) {
            const int32_t line = first + k;
            for (int32_t p = from; p < to; ++p) {
                const int32_t cx = alongRows ? p : line;
                const int32_t cy = alongRows ? line : p;
                sink(worker, cx, cy, WalkFlowLine(planes, cx, cy, steps));
            }
        },
        [&](int32_t k, int32_t to) { return poll(first + k, to); });
}
