#pragma once
// Work that runs on a thread of its own beside the window's event loop, and
// hands what it made to the window thread. A job that is cancelled is asked
// to stop (its stop token) and its finish never runs; the window thread
// never waits for one, but at the end of the program (EndAllJobs). Work
// that throws hands its exception back in place of a finish, and so does a
// job whose thread the system will not give: the program goes on. A
// cancelled job whose worker finds no memory to hand back gives up, and the
// window thread joins its ended thread at its next idle pass.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class wxIdleEvent;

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
    // failed, work that throws hands back nothing. A thread that cannot be
    // started fails the job with what its start threw (a std::system_error),
    // handed back later like any job's failure, never from within Start;
    // Start throws only std::bad_alloc, when even that finds no memory.
    static std::shared_ptr<BackgroundJob> Start(Work work, Failed failed = nullptr);
    // Cancels every job still running and waits until their threads have
    // ended: for the window's closing, when nothing may be handed back.
    static void EndAllJobs();
    // For tests only: while set, no job's thread starts, as when the system
    // has no thread to give (resource_unavailable_try_again).
    static void SetThreadStartsFail(bool fail);
    // For tests only: while set (not null), Start throws error and starts
    // nothing.
    static void SetStartThrows(std::exception_ptr error);
    // For tests only: while set, every hand-back finds no memory, as when
    // the window thread's queue has none left.
    static void SetHandBacksFail(bool fail);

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
    // Queues the hand-back of the job's finish, or of its failure when
    // error is set, for the window thread. Any thread; throws
    // std::bad_alloc when the queue has no memory for it.
    static void HandBack(const std::weak_ptr<BackgroundJob>& handle, const Finish& finish,
                         const std::exception_ptr& error);
    // On the window thread, once the work has returned or its thread could
    // not start.
    void Finished(const Finish& finish, const std::exception_ptr& error);
    // The window thread's idle pass: joins every job whose worker gave up
    // handing back, which nothing else would, and stops keeping it.
    static void OnIdle(wxIdleEvent& event);

    std::jthread thread_;
    // Window thread only.
    Failed failed_;
    bool cancelled_ = false;
    bool finished_ = false;
    std::atomic<bool> handedBack_ = false;
    // Set by the worker when it gave up handing back and ends.
    std::atomic<bool> gaveUp_ = false;
};
