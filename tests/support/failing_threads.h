#pragma once
// The shared pool as a process limit leaves it: the threads it had are
// ended, and of the threads asked for from then on only the first `allowed`
// are made; the others fail as std::thread fails when the system gives no
// more. While armed, every run must make its pool threads afresh. The pool
// makes its threads with std::thread again once the object goes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/engine_threads.h"

class FailingThreads {
public:
    explicit FailingThreads(int32_t allowed) {
        allowed_ = allowed;
        refused_ = 0;
        EngineThreadPool::Shared().EndThreads();
        EngineThreadPool::Shared().SetThreadMaker(Make);
    }
    ~FailingThreads() { EngineThreadPool::Shared().SetThreadMaker(nullptr); }
    FailingThreads(const FailingThreads&) = delete;
    FailingThreads& operator=(const FailingThreads&) = delete;

    // Threads refused so far.
    int32_t Refused() const { return refused_.load(); }

private:
    static std::thread Make(std::function<void()> body) {
        if (allowed_.fetch_sub(1) <= 0) {
            ++refused_;
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(body));
    }
    inline static std::atomic<int32_t> allowed_{0};
    inline static std::atomic<int32_t> refused_{0};
};
