#include "platform/background_job.h"

#include <chrono>
#include <new>
#include <system_error>
#include <vector>

#include <wx/app.h>

namespace {

// Every job whose thread has not been joined yet; window thread only.
std::vector<std::shared_ptr<BackgroundJob>>& LiveJobs() {
    static std::vector<std::shared_ptr<BackgroundJob>> jobs;
    return jobs;
}

// The test seams: SetThreadStartsFail, SetHandBacksFail, and
// SetStartThrows (window thread only).
std::atomic<bool> gThreadStartsFail = false;
std::atomic<bool> gHandBacksFail = false;
std::exception_ptr gStartThrows;

// How long a worker whose hand-back found no memory waits before it tries
// again.
constexpr std::chrono::milliseconds kHandBackRetry{50};

}  // namespace

std::shared_ptr<BackgroundJob> BackgroundJob::Start(Work work, Failed failed) {
    if (gStartThrows) std::rethrow_exception(gStartThrows);
    if (wxTheApp != nullptr) {
        // A worker that gives up handing back wakes the window thread's idle
        // pass, which joins it; bound once to each application object.
        wxTheApp->Unbind(wxEVT_IDLE, &OnIdle);
        wxTheApp->Bind(wxEVT_IDLE, &OnIdle);
    }
    std::shared_ptr<BackgroundJob> job(new BackgroundJob);
    job->failed_ = std::move(failed);
    LiveJobs().push_back(job);
    std::weak_ptr<BackgroundJob> handle = job;
    BackgroundJob* self = job.get();
    try {
        if (gThreadStartsFail) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        job->thread_ = std::jthread([handle, self, work = std::move(work)](std::stop_token stop) {
            Finish finish;
            std::exception_ptr error;
            try {
                finish = work(stop);
            } catch (...) {
                // An exception ends neither the thread nor the program: the
                // window thread hears of it.
                error = std::current_exception();
            }
            // The queue needs a little memory of its own: without it the
            // worker waits for some, unless the job is ended meanwhile. One
            // that gives up wakes the window thread's idle pass, which joins
            // it; the wake-up queues nothing.
            for (;;) {
                try {
                    HandBack(handle, finish, error);
                    break;
                } catch (const std::bad_alloc&) {
                    if (stop.stop_requested()) {
                        self->gaveUp_ = true;
                        wxWakeUpIdle();
                        break;
                    }
                    std::this_thread::sleep_for(kHandBackRetry);
                }
            }
            // The job lives until its thread is joined, which is after this.
            self->handedBack_ = true;
        });
    } catch (...) {
        // A thread the system will not give fails the job as work that
        // threw does: the window thread hears of it from its queue, after
        // the caller has its job, as it hears of any job's end.
        try {
            HandBack(handle, nullptr, std::current_exception());
        } catch (...) {
            std::erase(LiveJobs(), job);
            throw;
        }
        job->handedBack_ = true;
    }
    return job;
}

void BackgroundJob::EndAllJobs() {
    std::vector<std::shared_ptr<BackgroundJob>> jobs;
    jobs.swap(LiveJobs());
    for (const std::shared_ptr<BackgroundJob>& job : jobs) job->Cancel();
    // Each thread sees its stop request within a twentieth of a second of
    // waiting.
    for (const std::shared_ptr<BackgroundJob>& job : jobs) {
        if (job->thread_.joinable()) job->thread_.join();
    }
}

void BackgroundJob::SetThreadStartsFail(bool fail) { gThreadStartsFail = fail; }

void BackgroundJob::SetStartThrows(std::exception_ptr error) { gStartThrows = std::move(error); }

void BackgroundJob::SetHandBacksFail(bool fail) { gHandBacksFail = fail; }

BackgroundJob::~BackgroundJob() = default;

void BackgroundJob::Cancel() {
    cancelled_ = true;
    thread_.request_stop();
}

void BackgroundJob::HandBack(const std::weak_ptr<BackgroundJob>& handle, const Finish& finish,
                             const std::exception_ptr& error) {
    if (gHandBacksFail) throw std::bad_alloc();
    // A job ended meanwhile is gone when this runs, and a cancelled one
    // only has its thread joined.
    if (wxTheApp == nullptr) return;
    wxTheApp->CallAfter([handle, finish, error] {
        if (std::shared_ptr<BackgroundJob> job = handle.lock()) job->Finished(finish, error);
    });
}

void BackgroundJob::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // The worker has set its flag and is ending: joining it is quick.
    std::erase_if(LiveJobs(), [](const std::shared_ptr<BackgroundJob>& job) {
        if (!job->gaveUp_) return false;
        job->thread_.join();
        return true;
    });
}

void BackgroundJob::Finished(const Finish& finish, const std::exception_ptr& error) {
    finished_ = true;
    // The thread has handed back and is ending: joining it is quick.
    if (thread_.joinable()) thread_.join();
    // The caller holds the job while its finish runs.
    std::vector<std::shared_ptr<BackgroundJob>>& jobs = LiveJobs();
    std::erase_if(jobs, [this](const auto& job) { return job.get() == this; });
    if (cancelled_) return;
    if (error) {
        if (failed_) failed_(error);
    } else if (finish) {
        finish();
    }
}
