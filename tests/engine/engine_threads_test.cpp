#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/line_wavefront.h"
#include "engine/trailing_lines.h"
#include "tests/support/failing_threads.h"

TEST(EngineThreads, ControlGroupQuotasRoundUpToWholeProcessors) {
    struct Case {
        const char* text;
        int32_t processors;
    } const cpuMax[] = {
        {"max 100000\n", 0},      {"150000 100000\n", 2}, {"100000 100000", 1}, {"50000 100000\n", 1},
        {"400000 100000\n", 4},   {"0 100000\n", 0},      {"-1 100000\n", 0},   {"100000 0\n", 0},
        {"100000\n", 0},          {"", 0},                {"12x 100000\n", 0},  {"99999999999 1\n", 64},
    };
    for (const Case& c : cpuMax) EXPECT_EQ(CpuMaxProcessors(c.text), c.processors) << c.text;

    struct CfsCase {
        const char* quota;
        const char* period;
        int32_t processors;
    } const cfs[] = {
        {"-1\n", "100000\n", 0}, {"200000\n", "100000\n", 2}, {"250000\n", "100000\n", 3},
        {"50000", "100000", 1},  {"100000\n", "", 0},         {"", "100000\n", 0},
        {"100000\n", "0\n", 0},  {"1e5\n", "100000\n", 0},
    };
    for (const CfsCase& c : cfs) EXPECT_EQ(CfsQuotaProcessors(c.quota, c.period), c.processors) << c.quota;
}

// The folders of the process's own group and its parents, in the hierarchy
// that holds the cpu controller (v1) or in the unified one (v2).
TEST(EngineThreads, ControlGroupFoldersFollowTheProcessGroup) {
    const char* hybridCgroup =
        "9:name=systemd:/\n"
        "4:memory:/jobs/a1\n"
        "2:cpu,cpuacct:/jobs/a1\n"
        "1:cpuset:/\n"
        "0::/jobs/a1\n";
    const char* hybridMounts =
        "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
        "32 31 0:29 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:9 - cgroup cgroup rw,cpu,cpuacct\n"
        "33 31 0:30 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
        "34 31 0:31 / /sys/fs/cgroup/cpuacct-only rw,relatime - cgroup cgroup rw,cpuacct\n"
        "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
    struct Case {
        const char* label;
        const char* cgroup;
        const char* mounts;
        std::vector<std::string> folders;
        std::vector<bool> v2;
    } const cases[] = {
        {"hybrid: v1 cpu, then the unified hierarchy",
         hybridCgroup,
         hybridMounts,
         {"/sys/fs/cgroup/cpu,cpuacct/jobs/a1", "/sys/fs/cgroup/cpu,cpuacct/jobs", "/sys/fs/cgroup/cpu,cpuacct",
          "/sys/fs/cgroup/unified/jobs/a1", "/sys/fs/cgroup/unified/jobs", "/sys/fs/cgroup/unified"},
         {false, false, false, true, true, true}},
        {"v2 only, in a group namespace",
         "0::/\n",
         "25 20 0:26 / /sys/fs/cgroup rw,nosuid,nodev - cgroup2 cgroup2 rw,nsdelegate\n",
         {"/sys/fs/cgroup"},
         {true}},
        {"v1 mounted from inside the hierarchy",
         "3:cpu:/box/run/7\n",
         "40 30 0:40 /box /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpu\n",
         {"/sys/fs/cgroup/cpu/run/7", "/sys/fs/cgroup/cpu/run", "/sys/fs/cgroup/cpu"},
         {false, false, false}},
        {"a group outside the mounted root",
         "3:cpu:/other/7\n",
         "40 30 0:40 /box /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpu\n",
         {},
         {}},
        {"no cpu controller",
         "4:memory:/a\n",
         "35 31 0:32 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n",
         {},
         {}},
        {"empty texts", "", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<CgroupCpuFolder> folders = CgroupCpuFolders(c.cgroup, c.mounts);
        ASSERT_EQ(folders.size(), c.folders.size());
        for (size_t i = 0; i < folders.size(); ++i) {
            EXPECT_EQ(folders[i].path, c.folders[i]);
            EXPECT_EQ(folders[i].v2, c.v2[i]) << folders[i].path;
        }
    }
}

// Every row lies in exactly one band, the bands in order, and the last band
// runs on the calling thread.
TEST(EngineThreads, RowBandsCoverEveryRowOnceAndTheCallerTakesTheLast) {
    struct Case {
        int32_t count;
        int32_t rows;
        int32_t bands;
    } const cases[] = {{1, 10, 1}, {3, 10, 3}, {8, 3, 3}, {4, 1, 1}, {0, 5, 1}, {5, 4000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " bands of " + std::to_string(c.rows));
        std::vector<std::atomic<int32_t>> hits(static_cast<size_t>(c.rows));
        std::vector<int32_t> firsts(static_cast<size_t>(c.bands), -1);
        std::vector<int32_t> ends(static_cast<size_t>(c.bands), -1);
        std::atomic<int32_t> calls{0};
        std::thread::id lastThread;
        RunRowBands(c.count, c.rows, [&](int32_t band, int32_t first, int32_t end) {
            ++calls;
            firsts[static_cast<size_t>(band)] = first;
            ends[static_cast<size_t>(band)] = end;
            for (int32_t y = first; y < end; ++y) ++hits[static_cast<size_t>(y)];
            if (band == c.bands - 1) lastThread = std::this_thread::get_id();
        });
        EXPECT_EQ(calls.load(), c.bands);
        for (int32_t y = 0; y < c.rows; ++y) EXPECT_EQ(hits[static_cast<size_t>(y)].load(), 1) << "row " << y;
        EXPECT_EQ(firsts.front(), 0);
        EXPECT_EQ(ends.back(), c.rows);
        for (size_t k = 1; k < firsts.size(); ++k) EXPECT_EQ(firsts[k], ends[k - 1]);
        EXPECT_EQ(lastThread, std::this_thread::get_id());
    }
}

namespace {

// Whether the pool runs the bands of a call on more than one thread: a call
// that left while its bands still ran would keep the pool for itself.
bool BandsRunSideBySide() {
    std::mutex lock;
    std::set<std::thread::id> threads;
    RunRowBands(4, 100, [&](int32_t, int32_t, int32_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
    });
    return threads.size() > 1;
}

}  // namespace

// A band that runs out of memory, on a pool thread or on the caller's, ends
// the call with what it threw only once every band has ended, for the bands
// read the caller's frame; and the pool serves the next call side by side.
TEST(EngineThreads, ABandThatThrowsEndsTheCallOnceEveryBandHasEnded) {
    constexpr int32_t kBands = 4;
    // Band 0 runs on a pool thread, the last band on the caller's.
    for (const int32_t throwing : {0, kBands - 1}) {
        SCOPED_TRACE("band " + std::to_string(throwing) + " throws");
        std::atomic<int32_t> ended{0};
        int32_t endedWhenCaught = -1;
        try {
            RunRowBands(kBands, 100, [&](int32_t band, int32_t, int32_t) {
                if (band == throwing) {
                    ++ended;
                    throw std::bad_alloc();
                }
                // The others are still at work when it throws.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ++ended;
            });
        } catch (const std::bad_alloc&) {
            endedWhenCaught = ended.load();
        }
        EXPECT_EQ(endedWhenCaught, kBands);
    }
    EXPECT_TRUE(BandsRunSideBySide()) << "the pool was not given back";
}

// Lines that wait for the line before them go on when that line throws, and
// the call ends with what it threw: no worker waits for a line that will
// never get there.
TEST(EngineThreads, ALineThatThrowsReleasesTheLinesWaitingForIt) {
    for (const int32_t group : {1, 3}) {
        SCOPED_TRACE("trailing lines in groups of " + std::to_string(group));
        EXPECT_THROW(RunTrailingLines(
                         3, 12, 60, 4, group, [](int32_t from) { return from + 5; },
                         [](int32_t, int32_t line, int32_t from, int32_t) {
                             if (line == 4 && from >= 20) throw std::bad_alloc();
                         },
                         [](int32_t, int32_t) { return false; }),
                     std::bad_alloc);
        EXPECT_TRUE(BandsRunSideBySide()) << "the pool was not given back";
    }
    SCOPED_TRACE("wavefront lines");
    EXPECT_THROW(RunWavefrontLines(12, 3,
                                   [](int32_t line, int32_t, WavefrontGate& gate) {
                                       for (int32_t position = 0; position < 60; position += 5) {
                                           gate.WaitFor(position + 4);
                                           if (line == 4 && position >= 20) throw std::bad_alloc();
                                           gate.Report(position + 5);
                                       }
                                   }),
                 std::bad_alloc);
    EXPECT_TRUE(BandsRunSideBySide()) << "the pool was not given back";
}

namespace {

// Lines that each fold their number into a shared row, a stretch at a time,
// once the line before has finished that stretch: the folds of another
// order give other values.
std::vector<uint32_t> FoldWavefrontLines(int32_t workers) {
    constexpr int32_t kLength = 60;
    constexpr int32_t kStretch = 5;
    std::vector<uint32_t> values(kLength, 1);
    RunWavefrontLines(12, workers, [&](int32_t line, int32_t, WavefrontGate& gate) {
        for (int32_t p = 0; p < kLength; p += kStretch) {
            gate.WaitFor(p + kStretch);
            for (int32_t q = p; q < p + kStretch; ++q) {
                uint32_t& value = values[static_cast<size_t>(q)];
                value = value * 31u + static_cast<uint32_t>(line) + 1u;
            }
            gate.Report(p + kStretch);
        }
    });
    return values;
}

}  // namespace

// The system may give the pool fewer threads than a call asks for, or none
// at all: the call goes on with those it has. Every band runs once, the last
// on the caller's thread; lines that wait for the line before keep the order
// of the plain loop; and each call asks again for the threads it lacks.
TEST(EngineThreads, CallsGoOnWithTheThreadsTheSystemGives) {
    const std::vector<uint32_t> plain = FoldWavefrontLines(1);
    constexpr int32_t kBands = 6;
    constexpr int32_t kRows = 100;
    for (const int32_t allowed : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(allowed) + " threads made");
        const FailingThreads failing(allowed);
        std::vector<std::atomic<int32_t>> hits(static_cast<size_t>(kRows));
        std::atomic<int32_t> calls{0};
        std::thread::id lastThread;
        RunRowBands(kBands, kRows, [&](int32_t band, int32_t first, int32_t end) {
            ++calls;
            for (int32_t y = first; y < end; ++y) ++hits[static_cast<size_t>(y)];
            if (band == kBands - 1) lastThread = std::this_thread::get_id();
        });
        EXPECT_EQ(failing.Refused(), 1);
        EXPECT_EQ(calls.load(), kBands);
        for (int32_t y = 0; y < kRows; ++y) EXPECT_EQ(hits[static_cast<size_t>(y)].load(), 1) << "row " << y;
        EXPECT_EQ(lastThread, std::this_thread::get_id());

        EXPECT_EQ(FoldWavefrontLines(kBands), plain);
        EXPECT_EQ(failing.Refused(), 2);
    }
}

// A run in which the system gave every thread asked for keeps them for the
// next run; one in which it refused a thread ends those it made, also the
// threads kept from the runs before.
TEST(EngineThreads, OnlyARunRefusedAThreadEndsThePoolsThreads) {
    constexpr int32_t kBands = 6;
    const auto run = [] { RunRowBands(kBands, 60, [](int32_t, int32_t, int32_t) {}); };
    const FailingThreads failing(kBands - 1);
    run();
    run();
    EXPECT_EQ(failing.Refused(), 0);
    EXPECT_EQ(failing.Made(), kBands - 1) << "a run made threads the pool had";
    EXPECT_EQ(EngineThreadPool::Shared().ThreadCount(), kBands - 1);

    RunRowBands(kBands + 2, 60, [](int32_t, int32_t, int32_t) {});
    EXPECT_EQ(failing.Refused(), 1);
    EXPECT_EQ(EngineThreadPool::Shared().ThreadCount(), 0);
    EXPECT_EQ(failing.Live(), 0) << "a pool thread was not joined";

    run();
    EXPECT_EQ(failing.Made(), 2 * (kBands - 1));
    EXPECT_EQ(EngineThreadPool::Shared().ThreadCount(), kBands - 1);
}
