#pragma once
// No background job's thread starts while one of these lives, as when the
// system has no thread to give.

#include "platform/background_job.h"

class ThreadStartsFail {
public:
    ThreadStartsFail() { BackgroundJob::SetThreadStartsFail(true); }
    ~ThreadStartsFail() { BackgroundJob::SetThreadStartsFail(false); }
    ThreadStartsFail(const ThreadStartsFail&) = delete;
    ThreadStartsFail& operator=(const ThreadStartsFail&) = delete;
};
