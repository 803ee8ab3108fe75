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
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/engine_threads.h"
#include "stages/neighbourhood/flow_field_records.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Positions a line finishes between two reports of its progress.
constexpr int32_t kFlowWalkChunk = 64;
// Pauses a waiting worker spins before it sleeps.
constexpr int32_t kFlowWalkSpins = 200;

// How far along a line the line after it must stay behind, or 0 when a
// walk may reach the whole line (then the lines go one after another).
inline int32_t FlowWalkLag(int32_t steps, int32_t lineLength) {
    const int64_t reach = steps <= 0 ? 0 : (int64_t{steps} + 1) / 2;
    const int64_t lag = 2 * reach + 2;
    return lag >= lineLength ? 0 : static_cast<int32_t>(lag);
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
    const int32_t lag = FlowWalkLag(steps, length);
    const auto walkLine = [&](int32_t worker, int32_t line, int32_t from, int32_t to) {
        for (int32_t p = from; p < to; ++p) {
            const int32_t cx = alongRows ? p : line;
            const int32_t cy = alongRows ? line : p;
            sink(worker, cx, cy, WalkFlowLine(planes, cx, cy, steps));
        }
    };
    if (workers <= 1 || lag == 0 || end - first == 1) {
        for (int32_t line = first; line < end; ++line) {
            for (int32_t p = 0; p < length; p += kFlowWalkChunk) {
                const int32_t to = std::min(p + kFlowWalkChunk, length);
                walkLine(0, line, p, to);
                if (poll(line, to)) return false;
            }
        }
        return true;
    }
    // Positions each line has finished, and how many workers sleep until
    // it finishes more, a cache line apiece. A worker that waits spins a
    // little, then sleeps, leaving its processor to the line it waits for
    // on a busy machine.
    struct alignas(64) Progress {
        std::atomic<int32_t> done{0};
        std::atomic<int32_t> sleepers{0};
    };
    const int32_t lines = end - first;
    const std::unique_ptr<Progress[]> progress(new Progress[static_cast<size_t>(lines)]);
    std::atomic<int32_t> nextLine{0};
    std::atomic<bool> stop{false};
    const std::thread::id caller = std::this_thread::get_id();
    // Lines are taken in order, so the line a worker waits for is always in
    // the hands of a running worker (or done), however the pool runs them.
    RunRowBands(std::min(workers, lines), std::min(workers, lines), [&](int32_t worker, int32_t, int32_t) {
        for (;;) {
            if (stop.load(std::memory_order_relaxed)) return;
            const int32_t k = nextLine.fetch_add(1, std::memory_order_relaxed);
            if (k >= lines) return;
            const bool polls = std::this_thread::get_id() == caller;
            for (int32_t p = 0; p < length; p += kFlowWalkChunk) {
                const int32_t to = std::min(p + kFlowWalkChunk, length);
                if (k > 0) {
                    const int32_t need = static_cast<int32_t>(std::min<int64_t>(length, int64_t{to} - 1 + lag));
                    Progress& before = progress[k - 1];
                    int32_t spins = 0;
                    while (before.done.load(std::memory_order_acquire) < need && ++spins < kFlowWalkSpins) {
#if defined(__SSE2__)
                        _mm_pause();
#endif
                    }
                    if (spins == kFlowWalkSpins) {
                        before.sleepers.fetch_add(1);
                        for (int32_t now = before.done.load(); now < need; now = before.done.load()) {
                            before.done.wait(now);
                        }
                        before.sleepers.fetch_sub(1);
                    }
                }
                walkLine(worker, first + k, p, to);
                // Either a sleeper sees the new count or this sees the sleeper.
                progress[k].done.store(to);
                if (progress[k].sleepers.load() > 0) progress[k].done.notify_all();
                if (polls && !stop.load(std::memory_order_relaxed) && poll(first + k, to)) {
                    stop.store(true, std::memory_order_relaxed);
                }
            }
        }
    });
    return !stop.load();
}
