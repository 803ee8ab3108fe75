#include "engine/line_wavefront.h"

#include <algorithm>
#include <memory>

#include "engine/engine_threads.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pauses a waiting line spins before it sleeps, leaving its processor to
// the line it waits for on a busy machine.
constexpr int32_t kWavefrontSpins = 200;

}  // namespace

void WavefrontGate::WaitFor(int32_t position) {
    if (before_ == nullptr || position <= seen_) return;
    int32_t spins = 0;
    while ((seen_ = before_->done.load(std::memory_order_acquire)) < position && ++spins < kWavefrontSpins) {
#if defined(__SSE2__)
        _mm_pause();
#endif
    }
    if (seen_ >= position) return;
    before_->sleepers.fetch_add(1);
    for (seen_ = before_->done.load(); seen_ < position; seen_ = before_->done.load()) before_->done.wait(seen_);
    before_->sleepers.fetch_sub(1);
}

void WavefrontGate::Report(int32_t position) {
    // Either a sleeper sees the new position or this sees the sleeper.
    own_->done.store(position);
    if (own_->sleepers.load() > 0) own_->done.notify_all();
}

void RunWavefrontLines(int32_t lines, int32_t workers, const std::function<void(int32_t, int32_t, WavefrontGate&)>& run) {
    if (lines <= 0) return;
    workers = std::clamp(workers, 1, lines);
    const std::unique_ptr<WavefrontGate::Progress[]> progress(new WavefrontGate::Progress[static_cast<size_t>(lines)]);
    std::atomic<int32_t> nextLine{0};
    std::atomic<bool> failed{false};
    RunRowBands(workers, workers, [&](int32_t worker, int32_t, int32_t) {
        while (!failed.load(std::memory_order_relaxed)) {
            const int32_t k = nextLine.fetch_add(1, std::memory_order_relaxed);
            if (k >= lines) return;
            WavefrontGate gate;
            gate.before_ = k > 0 ? &progress[static_cast<size_t>(k - 1)] : nullptr;
            gate.own_ = &progress[static_cast<size_t>(k)];
            try {
                run(k, worker, gate);
            } catch (...) {
                // The line after goes on, and no line starts after it.
                failed.store(true);
                gate.Report(INT32_MAX);
                throw;
            }
            gate.Report(INT32_MAX);
        }
    });
}
