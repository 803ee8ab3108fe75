#include "platform/background_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <wx/app.h>

#include "tests/support/background_job_faults.h"
#include "tests/support/toolkit_leak_suppressions.h"
#include "tests/support/toolkit_start.h"

namespace {

// The jobs hand back through the toolkit's event loop: these tests start
// the toolkit, where there is a display.
class BackgroundJobTest : public testing::Test {
protected:
    static void SetUpTestSuite() { started_ = StartToolkit<wxApp>("platform_tests"); }
    static void TearDownTestSuite() {
        if (started_) {
            BackgroundJob::EndAllJobs();
            wxEntryCleanup();
        }
        started_ = false;
    }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "no display";
    }
    static inline bool started_ = false;
};

// What a job handed back, as the window thread saw it.
struct HandedBack {
    bool finished = false;
    bool failed = false;
    std::string what;
    std::thread::id thread;
    bool Any() const { return finished || failed; }
};

std::shared_ptr<BackgroundJob> StartJob(std::function<void()> work, HandedBack* back) {
    return BackgroundJob::Start(
        [work = std::move(work), back](std::stop_token) {
            work();
            return BackgroundJob::Finish([back] {
                back->finished = true;
                back->thread = std::this_thread::get_id();
            });
        },
        [back](std::exception_ptr error) {
            back->failed = true;
            back->thread = std::this_thread::get_id();
            try {
                std::rethrow_exception(error);
            } catch (const std::bad_alloc&) {
                back->what = "bad_alloc";
            } catch (const std::exception& e) {
                back->what = e.what();
            } catch (...) {
                back->what = "other";
            }
        });
}

// Work that throws ends neither its thread nor the program: the window
// thread hears of the exception in place of the work's finish.
TEST_F(BackgroundJobTest, WorkThatThrowsHandsBackItsFailure) {
    const struct {
        const char* name;
        std::function<void()> work;
        bool failed;
        const char* what;
    } cases[] = {
        {"returns", [] {}, false, ""},
        {"runs out of memory", [] { throw std::bad_alloc(); }, true, "bad_alloc"},
        {"throws an error", [] { throw std::runtime_error("broken"); }, true, "broken"},
        {"throws something else", [] { throw 7; }, true, "other"},
    };
    for (const auto& test : cases) {
        HandedBack back;
        const std::shared_ptr<BackgroundJob> job = StartJob(test.work, &back);
        ASSERT_TRUE(PumpEventsUntil([&] { return back.Any(); })) << test.name;
        EXPECT_EQ(back.failed, test.failed) << test.name;
        EXPECT_EQ(back.finished, !test.failed) << test.name;
        EXPECT_EQ(back.what, test.what) << test.name;
        EXPECT_EQ(back.thread, std::this_thread::get_id()) << test.name << ": not on the window thread";
        EXPECT_FALSE(job->Running()) << test.name;
    }
}

// A job cancelled after its work threw, before the window thread took the
// failure, hands back nothing.
TEST_F(BackgroundJobTest, ACancelledJobHandsBackNoFailure) {
    HandedBack back;
    const std::shared_ptr<BackgroundJob> job = StartJob([] { throw std::runtime_error("late"); }, &back);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!job->HandedBack() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(job->HandedBack());
    job->Cancel();
    ASSERT_TRUE(PumpEventsUntil([] { return !wxTheApp->HasPendingEvents(); }));
    EXPECT_FALSE(back.Any());
}

// A job whose thread cannot start fails as one whose work threw: Start
// returns a running job, the failure reaches the window thread afterwards,
// and then the job is over and nothing but its caller holds it; the next
// job starts anew. A cancelled one hands back nothing.
TEST_F(BackgroundJobTest, AThreadThatCannotStartFailsTheJobLater) {
    const std::string noThread = std::make_error_code(std::errc::resource_unavailable_try_again).message();
    const struct {
        const char* name;
        bool told;
        bool cancelled;
    } cases[] = {
        {"with a failure to hand back", true, false},
        {"without one", false, false},
        {"cancelled before the window thread hears", true, true},
    };
    for (const auto& test : cases) {
        HandedBack back;
        bool worked = false;
        std::weak_ptr<BackgroundJob> held;
        {
            ThreadStartsFail failing;
            std::shared_ptr<BackgroundJob> job =
                test.told ? StartJob([&] { worked = true; }, &back)
                          : BackgroundJob::Start([&](std::stop_token) {
                                worked = true;
                                return BackgroundJob::Finish();
                            });
            held = job;
            EXPECT_TRUE(job->Running()) << test.name;
            EXPECT_FALSE(back.Any()) << test.name << ": handed back inside Start";
            if (test.cancelled) job->Cancel();
            ASSERT_TRUE(PumpEventsUntil([&] { return !job->Running() && !wxTheApp->HasPendingEvents(); }))
                << test.name;
            EXPECT_FALSE(worked) << test.name;
            EXPECT_EQ(back.failed, test.told && !test.cancelled) << test.name;
            EXPECT_FALSE(back.finished) << test.name;
            if (back.failed) {
                EXPECT_EQ(back.what, noThread) << test.name;
                EXPECT_EQ(back.thread, std::this_thread::get_id()) << test.name << ": not on the window thread";
            }
        }
        EXPECT_TRUE(held.expired()) << test.name << ": the job is still kept";
    }
    HandedBack back;
    const std::shared_ptr<BackgroundJob> job = StartJob([] {}, &back);
    ASSERT_TRUE(PumpEventsUntil([&] { return back.Any(); }));
    EXPECT_TRUE(back.finished);
}

// A cancelled job whose worker finds no memory to hand back gives up; its
// ended thread is joined and the job no longer kept, with no hand-back and
// no other job to bring the window thread round.
TEST_F(BackgroundJobTest, ACancelledJobWhoseHandBackFindsNoMemoryIsJoined) {
    HandBacksFail failing;
    std::atomic<bool> worked = false;
    std::weak_ptr<BackgroundJob> held;
    {
        const std::shared_ptr<BackgroundJob> job = BackgroundJob::Start([&](std::stop_token) {
            worked = true;
            return BackgroundJob::Finish();
        });
        held = job;
        // Cancelled once the work is done and its worker tries to hand back.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!worked && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(worked);
        job->Cancel();
    }
    EXPECT_TRUE(PumpEventsUntil([&] { return held.expired(); })) << "the job is still kept, its thread unjoined";
}

}  // namespace
