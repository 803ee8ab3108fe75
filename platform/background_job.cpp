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

std::shared_ptr<BackgroundJob> BackgroundJob::Start(Work work) {
    std::shared_ptr<BackgroundJob> job(new BackgroundJob);
    LiveJobs().push_back(job);
    std::weak_ptr<BackgroundJob> handle = job;
    job->thread_ = std::jthread([handle, work = std::move(work)](std::stop_token stop) {
        Finish finish = work(stop);
        // A job ended meanwhile is gone when this runs, and a cancelled one
        // only has its thread joined.
        if (wxTheApp != nullptr) {
            wxTheApp->CallAfter([handle, finish = std::move(finish)] {
                if (std::shared_ptr<BackgroundJob> job = handle.lock()) job->Finished(finish);
            });
        }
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
