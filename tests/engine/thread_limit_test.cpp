#include <gtest/gtest.h>

#include <grp.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
// Threads the limit leaves the engine besides those the process has.
constexpr int32_t kThreadsLeft = 3;

int32_t ThreadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return -1;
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

// The process's thread count is back to its count before once a filter run
// under a thread limit ends, so that the toolkit can still start its own;
// the bytes are those of one thread.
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
    const rlimit limit{static_cast<rlim_t>(before + kThreadsLeft), static_cast<rlim_t>(before + kThreadsLeft)};
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &limit), 0);
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setgid(user), 0);
    ASSERT_EQ(::setuid(user), 0);

    for (const char* round : {"first run", "next run"}) {
        SCOPED_TRACE(round);
        DibPtr threaded = Blur(image.get(), 8);
        ASSERT_NE(threaded, nullptr);
        EXPECT_TRUE(SameBlock(single.get(), threaded.get()));
        EXPECT_EQ(ThreadsOfThisProcess(), before);
    }
    // The limit held: the pool could not have the threads the runs asked for.
    EXPECT_LT(EngineThreadPool::Shared().MakeThreads(7), 7);
    EngineThreadPool::Shared().EndThreads();
}
