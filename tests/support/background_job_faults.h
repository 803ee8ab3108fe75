#pragma once
// Background jobs failing as they do when the system runs short, each while
// one of these lives: no thread starts, Start itself throws, or no worker
// can hand back.

#include <exception>
#include <utility>

#include "platform/background_job.h"

// Sets one of the job's test seams for the life of the object; its empty
// value clears it.
template <typename Value>
class JobSeam {
public:
    JobSeam(void (*set)(Value), Value value) : set_(set) { set_(std::move(value)); }
    ~JobSeam() { set_(Value{}); }
    JobSeam(const JobSeam&) = delete;
    JobSeam& operator=(const JobSeam&) = delete;

private:
    void (*set_)(Value);
};

struct ThreadStartsFail : JobSeam<bool> {
    ThreadStartsFail() : JobSeam(BackgroundJob::SetThreadStartsFail, true) {}
};

struct StartsThrow : JobSeam<std::exception_ptr> {
    explicit StartsThrow(std::exception_ptr error) : JobSeam(BackgroundJob::SetStartThrows, std::move(error)) {}
};

struct HandBacksFail : JobSeam<bool> {
    HandBacksFail() : JobSeam(BackgroundJob::SetHandBacksFail, true) {}
};
