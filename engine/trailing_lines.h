#pragma once
// Lines of work side by side where each line may touch what the lines
// before it touched, but only near the same place along them.
//
// The work at positions [from, to) of a line touches nothing beyond `reach`
// positions of that stretch (before or after it, on this line or any
// other), so two stretches more than 2 reach apart along the lines touch
// nothing in common and may go in either order. Each line therefore trails
// the one before it: stretch [from, to) starts once the line before has
// finished every position up to to + 2 reach. A line that trails then
// trails every earlier line as far, since each waited the same way, so
// every pair of stretches that touch the same thing keeps the order of the
// plain loop (line after line, stretch after stretch).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/engine_threads.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Pauses a waiting worker spins before it sleeps.
constexpr int32_t kTrailingLineSpins = 200;
// The most lines a worker takes at a time.
constexpr int32_t kMostTrailingGroupLines = 64;

// How far along a line the line after it must stay behind, for work that
// touches up to `reach` positions either side of its stretch, or 0 when the
// work may reach the whole line (then the lines go one after another).
inline int32_t TrailingLineLag(int64_t reach, int32_t lineLength) {
    const int64_t lag = 2 * std::max<int64_t>(reach, 0) + 2;
    return lag >= lineLength ? 0 : static_cast<int32_t>(lag);
}

// Runs lines 0 .. lines - 1 of `length` positions each, in the stretches
// [from, stretchEnd(from)) along each (stretchEnd(from) > from), as
// work(worker, line, from, to) on `workers` threads (0 .. workers - 1), each
// stretch starting once the line before has finished position to - 1 + lag.
// A worker takes `group` lines at a time (1 or more) and runs them
// interleaved, a stretch of each in turn, each as far behind the one before
// it as the lag asks: neighbouring lines that share the memory's cache lines
// then share a worker, and a group goes over what it touches once rather
// than once a line. With one worker and one line a group, or no lag (0),
// the lines go one after another on the calling thread. The calling thread
// asks poll(line, to) after each stretch it runs whether to stop: then no
// worker takes a new group, and false comes back once the groups begun are
// done (or at once, on one thread).
template <typename StretchEnd, typename Work, typename Poll>
bool RunTrailingLines(int32_t workers, int32_t lines, int32_t length, int32_t lag, int32_t group,
                      StretchEnd&& stretchEnd, Work&& work, Poll&& poll) {
    if (lines <= 0 || length <= 0) return true;
    group = std::clamp(group, 1, kMostTrailingGroupLines);
    if ((workers <= 1 && group == 1) || lag == 0 || lines == 1) {
        for (int32_t line = 0; line < lines; ++line) {
            for (int32_t p = 0; p < length;) {
                const int32_t to = std::min(stretchEnd(p), length);
                work(0, line, p, to);
                p = to;
                if (poll(line, to)) return false;
            }
        }
        return true;
    }
    // Positions the last line of each group has finished, and how many
    // workers sleep until it finishes more, a cache line apiece. A worker
    // that waits spins a little, then sleeps, leaving its processor to the
    // line it waits for on a busy machine.
    struct alignas(64) Progress {
        std::atomic<int32_t> done{0};
        std::atomic<int32_t> sleepers{0};
    };
    const int32_t groups = (lines - 1) / group + 1;
    const std::unique_ptr<Progress[]> progress(new Progress[static_cast<size_t>(groups)]);
    std::atomic<int32_t> nextGroup{0};
    std::atomic<bool> stop{false};
    const std::thread::id caller = std::this_thread::get_id();
    // Groups are taken in order, so the line a worker waits for is always in
    // the hands of a running worker (or done), however the pool runs them.
    const int32_t count = std::clamp(std::min(workers, groups), 1, groups);
    RunRowBands(count, count, [&](int32_t worker, int32_t, int32_t) {
        int32_t done[kMostTrailingGroupLines];
        for (;;) {
            if (stop.load(std::memory_order_relaxed)) return;
            const int32_t g = nextGroup.fetch_add(1, std::memory_order_relaxed);
            if (g >= groups) return;
            const bool polls = std::this_thread::get_id() == caller;
            const int32_t first = g * group;
            const int32_t n = std::min(group, lines - first);
            std::fill(done, done + n, 0);
            // A group begun is finished: the group after it may wait for it.
            try {
                for (int32_t finished = 0; finished < n;) {
                    for (int32_t j = 0; j < n; ++j) {
                        const int32_t p = done[j];
                        if (p >= length) continue;
                        const int32_t to = std::min(stretchEnd(p), length);
                        const int32_t need = static_cast<int32_t>(std::min<int64_t>(length, int64_t{to} - 1 + lag));
                        if (j > 0) {
                            // The line before is this worker's: it goes on next time round.
                            if (done[j - 1] < need) break;
                        } else if (g > 0) {
                            Progress& before = progress[g - 1];
                            int32_t spins = 0;
                            while (before.done.load(std::memory_order_acquire) < need && ++spins < kTrailingLineSpins) {
#if defined(__SSE2__)
                                _mm_pause();
#endif
                            }
                            if (spins == kTrailingLineSpins) {
                                before.sleepers.fetch_add(1);
                                for (int32_t now = before.done.load(); now < need; now = before.done.load()) {
                                    before.done.wait(now);
                                }
                                before.sleepers.fetch_sub(1);
                            }
                        }
                        work(worker, first + j, p, to);
                        done[j] = to;
                        if (to >= length) ++finished;
                        if (j == n - 1) {
                            // Either a sleeper sees the new count or this sees the sleeper.
                            progress[g].done.store(to);
                            if (progress[g].sleepers.load() > 0) progress[g].done.notify_all();
                        }
                        if (polls && !stop.load(std::memory_order_relaxed) && poll(first + j, to)) {
                            stop.store(true, std::memory_order_relaxed);
                        }
                    }
                }
            } catch (...) {
                // Whoever waits for this group goes on, and no group starts after it.
                stop.store(true);
                progress[g].done.store(length);
                progress[g].done.notify_all();
                throw;
            }
        }
    });
    return !stop.load();
}
