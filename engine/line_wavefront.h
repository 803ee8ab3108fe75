#pragma once
// Lines of work side by side, each trailing the one before it: a line goes
// on past a point only once the line before has gone far enough, so work
// of two lines that touches the same data keeps the order of the plain
// loop (every line of the line before's first).

#include <atomic>
#include <cstdint>
#include <functional>

// A line's view of the line before it (none for the first line) and of its
// own progress, which the line after it waits on.
class WavefrontGate {
public:
    // Waits until the line before has reported at least position, or ended.
    void WaitFor(int32_t position);
    // Tells the line after that this line has got to position (positions a
    // line reports only grow). Each report costs the lines a shared write,
    // so a line with many short steps reports a stretch of them at a time.
    void Report(int32_t position);

private:
    friend void RunWavefrontLines(int32_t, int32_t,
                                  const std::function<void(int32_t, int32_t, WavefrontGate&)>&);
    struct alignas(64) Progress {
        std::atomic<int32_t> done{INT32_MIN};
        std::atomic<int32_t> sleepers{0};
    };
    Progress* before_ = nullptr;
    Progress* own_ = nullptr;
    int32_t seen_ = INT32_MIN;   // what the line before was last seen to have reported
};

// Runs run(line, worker, gate) for lines 0 .. lines - 1 on up to `workers`
// threads (worker 0 .. workers - 1, the caller among them), each line on
// one thread. Lines are taken in order, so the line one waits for is in the
// hands of a running worker (or done), however the pool runs them; a line
// ends as reporting every position.
void RunWavefrontLines(int32_t lines, int32_t workers, const std::function<void(int32_t, int32_t, WavefrontGate&)>& run);
