#pragma once
// The shared pool as a process limit leaves it: the threads it had are
// ended, and from then on at most `allowed` of the threads it makes live at
// once; another fails as std::thread fails when the system gives no more. A
// thread that has ended makes room for the next, as under a real limit. The
// pool makes its threads with std::thread again once the object goes.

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
        EngineThreadPool::Shared().EndThreads();
        allowed_ = allowed;
        refused_ = 0;
        made_ = 0;
        live_ = 0;
        EngineThreadPool::Shared().SetThreadMaker(Make);
    }
    ~FailingThreads() { EngineThreadPool::Shared().SetThreadMaker(nullptr); }
    FailingThreads(const FailingThreads&) = delete;
    FailingThreads& operator=(const FailingThreads&) = delete;

    // Threads refused and made so far, and those living now.
    int32_t Refused() const { return refused_.load(); }
    int32_t Made() const { return made_.load(); }
    int32_t Live() const { return live_.load(); }

private:
    static std::thread Make(std::function<void()> body) {
        if (live_.fetch_add(1) >= allowed_) {
            --live_;
            ++refused_;
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        ++made_;
        return std::thread([body = std::move(body)] {
            body();
            --live_;
        });
    }
    inline static std::atomic<int32_t> allowed_{0};
    inline static std::atomic<int32_t> refused_{0};
    inline static std::atomic<int32_t> made_{0};
    inline static std::atomic<int32_t> live_{0};
};
