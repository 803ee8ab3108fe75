#include "platform/background_job.h"

#include <vector>

#include <wx/app.h>

namespace {

// Every job whose thread has not been joined yet; window thread only.
std::vector<std::shared_ptr<BackgroundJob>>& LiveJobs() {
    static std::vector<std::shared_ptr<BackgroundJob>> jobs;
    return jobs;
}

}  // namespace

std::shared_ptr<BackgroundJob> BackgroundJob::Start(Work work, Failed failed) {
    std::shared_ptr<BackgroundJob> job(new BackgroundJob);
    LiveJobs().push_back(job);
    std::weak_ptr<BackgroundJob> handle = job;
    BackgroundJob* self = job.get();
    job->thread_ = std::jthread([handle, self, work = std::move(work),
                                 failed = std::move(failed)](std::stop_token stop) {
        Finish finish;
        try {
            finish = work(stop);
        } catch (...) {
            // An exception ends neither the thread nor the program: the
            // window thread hears of it.
            finish = [failed, error = std::current_exception()] {
                if (failed) failed(error);
            };
        }
        // A job ended meanwhile is gone when this runs, and a cancelled one
        // only has its thread joined.
        if (wxTheApp != nullptr) {
            wxTheApp->CallAfter([handle, finish = std::move(finish)] {
                if (std::shared_ptr<BackgroundJob> job = handle.lock()) job->Finished(finish);
            });
        }
        // The job lives until its thread is joined, which is after this.
        self->handedBack_ = true;
    });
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

BackgroundJob::~BackgroundJob() = default;

void BackgroundJob::Cancel() {
    cancelled_ = true;
    thread_.request_stop();
}

void BackgroundJob::Finished(const Finish& finish) {
    finished_ = true;
    // The thread has handed back and is ending: joining it is quick.
    if (thread_.joinable()) thread_.join();
    // The caller holds the job while its finish runs.
    std::vector<std::shared_ptr<BackgroundJob>>& jobs = LiveJobs();
    std::erase_if(jobs, [this](const auto& job) { return job.get() == this; });
    if (!cancelled_ && finish) finish();
}
