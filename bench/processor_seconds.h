#pragma once
// Timing for the single-core benchmarks.

#include <ctime>
#include <functional>

// Processor time of this process spent in run: on a busy machine the wall
// clock also counts the time other programs had the core.
inline double Seconds(const std::function<void()>& run) {
    const std::clock_t start = std::clock();
    run();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}
