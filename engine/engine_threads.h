#pragma once
// The engine's threads: how many processors the program may use, and the
// small pool that runs the bands of a threaded pass.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The processors this process may run on: its affinity mask, lowered to the
// control group's CPU quota when one is set. YEMKARO_THREADS, set to a
// positive number, takes the place of both (1 keeps every run on one thread).
// Read once.
int32_t EngineProcessorCount();

// Threads that run the tasks one caller starts. Only one caller at a time
// uses the pool: a caller that does not get it runs on its own thread.
class EngineThreadPool {
public:
    EngineThreadPool() = default;
    ~EngineThreadPool();
    EngineThreadPool(const EngineThreadPool&) = delete;
    EngineThreadPool& operator=(const EngineThreadPool&) = delete;

    static EngineThreadPool& Shared();

    // Takes the pool for one caller; false when another caller holds it.
    bool TryAcquire();
    void Release();

    // Runs task(1) .. task(count - 1) on pool threads, making threads as
    // needed, and returns at once (task 0 is the caller's own).
    void Start(int32_t count, std::function<void(int32_t)> task);
    // Waits up to `milliseconds` for the started tasks; true once all ended.
    bool WaitFor(int32_t milliseconds);
    // Waits until the started tasks have ended.
    void Wait();

private:
    void WorkerLoop();

    std::mutex ownerLock_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    std::function<void(int32_t)> task_;
    int32_t next_ = 0;        // the next task to hand out
    int32_t count_ = 0;
    int32_t running_ = 0;     // tasks handed out or waiting, not yet ended
    bool stopping_ = false;
};
