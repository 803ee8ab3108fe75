#pragma once
// Work that runs on a thread of its own beside the window's event loop, and
// hands what it made to the window thread. A job that is cancelled is asked
// to stop (its stop token) and its finish never runs; the window thread
// never waits for one, but at the end of the program (EndAllJobs). Work
// that throws hands its exception back in place of a finish.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class BackgroundJob {
public:
    // What the work hands back: run on the window thread once the work has
    // returned, unless the job was cancelled meanwhile.
    using Finish = std::function<void()>;
    using Work = std::function<Finish(std::stop_token)>;
    // What runs on the window thread when the work threw, unless the job
    // was cancelled meanwhile.
    using Failed = std::function<void(std::exception_ptr)>;

    // Starts work on a new thread. Call on the window thread. Without
    // failed, work that throws hands back nothing.
    static std::shared_ptr<BackgroundJob> Start(Work work, Failed failed = nullptr);
    // Cancels every job still running and waits until their threads have
    // ended: for the window's closing, when nothing may be handed back.
    static void EndAllJobs();

    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Asks the work to stop; its finish will not run. Call on the window thread.
    void Cancel();
    // Whether the work has not handed back yet and the job was not cancelled.
    bool Running() const { return !finished_ && !cancelled_; }
    // Whether the work has handed back, though the window thread may not
    // have taken it yet. Any thread.
    bool HandedBack() const { return handedBack_; }

private:
    BackgroundJob() = default;
    // On the window thread, once the work has returned.
    void Finished(const Finish& finish);

    std::jthread thread_;
    bool cancelled_ = false;
    bool finished_ = false;
    std::atomic<bool> handedBack_ = false;
};
