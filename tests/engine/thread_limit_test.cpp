#include <gtest/gtest.h>

#include <grp.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/engine_threads.h"
#include "engine_test_images.h"
#include "tests/support/same_block.h"
#include "tests/support/thread_identity.h"

// A run under a real process limit, which a test running as root cannot
// feel: root may start threads past any limit. The test starts this
// executable again as a child told so by kChildVariable; the child sets the
// limit, drops to a user id no process has and runs there.

namespace {

constexpr const char* kChildVariable = "YEMKARO_THREAD_LIMIT_CHILD";
// The engine threads a run uses, and the pool threads it asks for.
constexpr int32_t kRunThreads = 8;
constexpr int32_t kWanted = kRunThreads - 1;

int32_t ThreadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return -1;
}

// The process's thread count once it is `expected`, or when a generous
// deadline has passed: the kernel may still count a joined thread for a
// moment after the join returns.
int32_t ThreadsOnceThereAre(int32_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int32_t threads = ThreadsOfThisProcess();
    while (threads != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = ThreadsOfThisProcess();
    }
    return threads;
}

// A user id that owns no process now, or 0 when none is found.
uid_t UnusedUserId() {
    for (uid_t candidate = 47000; candidate < 47100; ++candidate) {
        bool used = false;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            struct stat info {};
            if (::stat(entry.path().c_str(), &info) == 0 && info.st_uid == candidate) used = true;
        }
        if (!used) return candidate;
    }
    return 0;
}

class ThreadLimitTest : public EngineTest {
protected:
    DibPtr Blur(PackedDib* image, int32_t threads) {
        engine->ResetEngine();
        engine->seedBase = 77;
        engine->threadCount = threads;
        engine->TentBlur(3, 0, 0);
        return DibPtr(engine->RunStages(image, nullptr));
    }
};

}  // namespace

// Under a thread limit that leaves the toolkit little room, the process's
// thread count is back to its count before once a filter run ends, whether
// the system refused the run a thread or gave it every one; under a limit
// with room, or none, the pool keeps its threads for the next run. The
// bytes are those of one thread.
TEST_F(ThreadLimitTest, AFilterUnderAThreadLimitLeavesTheProcessItsThreads) {
    DibPtr image = ThreadIdentityImage(120, 90, 24);
    ASSERT_NE(image, nullptr);
    if (std::getenv(kChildVariable) == nullptr) {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to a user id of its own under a thread limit";
        const std::string filter = "--gtest_filter=ThreadLimitTest.AFilterUnderAThreadLimitLeavesTheProcessItsThreads";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        ASSERT_EQ(::setenv(kChildVariable, "1", 1), 0);
        pid_t child = 0;
        const int started = ::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ);
        ::unsetenv(kChildVariable);
        ASSERT_EQ(started, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's run failed (its report is above)";
        return;
    }

    DibPtr single = Blur(image.get(), 1);
    ASSERT_NE(single, nullptr);
    EngineThreadPool::Shared().EndThreads();
    const int32_t before = ThreadsOfThisProcess();
    ASSERT_GT(before, 0);
    const uid_t user = UnusedUserId();
    ASSERT_NE(user, 0u) << "no unused user id";
    // The user the child drops to sets each case's soft limit, up to the
    // hard one it inherits (raising that takes a capability root may lack).
    rlimit inherited{};
    ASSERT_EQ(::getrlimit(RLIMIT_NPROC, &inherited), 0);
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setgid(user), 0);
    ASSERT_EQ(::setuid(user), 0);

    const rlim_t pooled = static_cast<rlim_t>(before + kWanted);
    const struct Case {
        const char* name;
        rlim_t limit;
        bool refuses;   // the limit gives fewer threads than the run asks for
        bool keeps;     // the pool keeps them after the run
    } cases[] = {
        {"a limit that refuses threads", static_cast<rlim_t>(before + 3), true, false},
        {"a limit every thread fits under", pooled + 1, false, false},
        {"a thread short of the toolkit's room", pooled + kToolkitThreadRoom - 1, false, false},
        {"the toolkit's room beside the pool", pooled + kToolkitThreadRoom, false, true},
        {"tens of thousands", 60000, false, true},
        {"no limit, or the hard one", RLIM_INFINITY, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineThreadPool::Shared().EndThreads();
        ASSERT_EQ(ThreadsOnceThereAre(before), before);
        const rlimit limit{std::min(c.limit, inherited.rlim_max), inherited.rlim_max};
        // A hard limit below the case's leaves it nothing to show.
        if (c.keeps && limit.rlim_cur < pooled + kToolkitThreadRoom) continue;
        ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &limit), 0);
        for (const char* round : {"first run", "next run"}) {
            SCOPED_TRACE(round);
            DibPtr threaded = Blur(image.get(), kRunThreads);
            ASSERT_NE(threaded, nullptr);
            EXPECT_TRUE(SameBlock(single.get(), threaded.get()));
            const int32_t kept = c.keeps ? kWanted : 0;
            EXPECT_EQ(EngineThreadPool::Shared().ThreadCount(), kept);
            EXPECT_EQ(ThreadsOnceThereAre(before + kept), before + kept);
        }
        // Whether the limit held the runs to fewer threads than they asked for.
        ASSERT_TRUE(EngineThreadPool::Shared().TryAcquire());
        EXPECT_EQ(EngineThreadPool::Shared().MakeThreads(kWanted) < kWanted, c.refuses);
        EngineThreadPool::Shared().Release();
    }
    EngineThreadPool::Shared().EndThreads();
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &inherited), 0);
}
