#include "engine/engine_threads.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int32_t kMostThreads = 64;

// The control group's quota as whole processors (rounded up), or 0 when it
// sets none.
int32_t QuotaProcessors() {
    std::ifstream file("/sys/fs/cgroup/cpu.max");
    std::string quota;
    int64_t period = 0;
    if (!(file >> quota >> period) || quota == "max" || period <= 0) return 0;
    const int64_t limit = std::strtoll(quota.c_str(), nullptr, 10);
    if (limit <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>((limit + period - 1) / period, kMostThreads));
}

int32_t CountProcessors() {
    if (const char* forced = std::getenv("YEMKARO_THREADS"); forced != nullptr && forced[0] != '\0') {
        const long value = std::strtol(forced, nullptr, 10);
        if (value > 0) return static_cast<int32_t>(std::min<long>(value, kMostThreads));
    }
    int32_t count = 1;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) count = std::max(CPU_COUNT(&set), 1);
    if (const int32_t quota = QuotaProcessors(); quota > 0) count = std::min(count, quota);
    return std::min(count, kMostThreads);
}

}  // namespace

int32_t EngineProcessorCount() {
    static const int32_t count = CountProcessors();
    return count;
}

EngineThreadPool& EngineThreadPool::Shared() {
    static EngineThreadPool pool;
    return pool;
}

EngineThreadPool::~EngineThreadPool() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool EngineThreadPool::TryAcquire() { return ownerLock_.try_lock(); }

void EngineThreadPool::Release() { ownerLock_.unlock(); }

void EngineThreadPool::Start(int32_t count, std::function<void(int32_t)> task) {
    std::unique_lock<std::mutex> guard(lock_);
    task_ = std::move(task);
    next_ = 1;
    count_ = count;
    running_ = std::max(count - 1, 0);
    while (static_cast<int32_t>(threads_.size()) < count - 1) threads_.emplace_back([this] { WorkerLoop(); });
    guard.unlock();
    wake_.notify_all();
}

bool EngineThreadPool::WaitFor(int32_t milliseconds) {
    std::unique_lock<std::mutex> guard(lock_);
    return finished_.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return running_ == 0; });
}

void EngineThreadPool::Wait() {
    std::unique_lock<std::mutex> guard(lock_);
    finished_.wait(guard, [this] { return running_ == 0; });
    task_ = nullptr;
}

void EngineThreadPool::WorkerLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || next_ < count_; });
        if (stopping_) return;
        const int32_t index = next_++;
        const std::function<void(int32_t)>* task = &task_;
        guard.unlock();
        (*task)(index);
        guard.lock();
        if (--running_ == 0) finished_.notify_all();
    }
}
