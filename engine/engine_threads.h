#pragma once
// The engine's threads: how many processors the program may use, and the
// small pool that runs the bands of a threaded pass.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The processors this process may run on: its affinity mask, lowered to the
// smallest CPU quota that its control group or a parent group sets (cgroup
// v2 or v1). YEMKARO_THREADS, set to a positive number, takes the place of
// both (1 keeps every run on one thread). Read once.
int32_t EngineProcessorCount();

// Control-group CPU quotas, as whole processors rounded up (0: no quota).
// cgroup v2 writes "max <period>" or "<quota> <period>" in cpu.max; v1 writes
// the quota (-1 for none) and the period in cpu.cfs_quota_us and
// cpu.cfs_period_us.
int32_t CpuMaxProcessors(std::string_view cpuMax);
int32_t CfsQuotaProcessors(std::string_view quota, std::string_view period);

// A folder that holds the CPU controller's files of this process's control
// group or one of its ancestors; v2 folders hold cpu.max, v1 folders the
// cpu.cfs_* pair.
struct CgroupCpuFolder {
    std::string path;
    bool v2 = false;
};
// The folders from the texts of /proc/self/cgroup and /proc/self/mountinfo:
// the process's own group first, then each parent up to the hierarchy's
// mounted root, for v1's cpu controller and for v2.
std::vector<CgroupCpuFolder> CgroupCpuFolders(std::string_view procCgroup, std::string_view mountInfo);

// Threads the soft process limit (RLIMIT_NPROC) must leave beside the
// process's own for the pool to keep its threads between runs. A file dialog
// starts up to six short-lived threads while it is built, and GLib, pango
// and dconf a few of their own, about ten in all; the limit also counts
// every thread of the user's other processes, which the program cannot see
// cheaply, hence the wide margin. Under a tighter limit each threaded pass
// starts its threads anew, which costs a filter about a tenth more time: far
// less than a program that ends when its file dialog cannot start a thread.
constexpr int32_t kToolkitThreadRoom = 64;

// Threads that run the tasks one caller starts. Only one caller at a time
// uses the pool: a caller that does not get it runs on its own thread.
//
// The system may give fewer threads than a run asks for (a process limit,
// an address space too small for another stack). The pool then works with
// the threads it has, down to none: tasks wait their turn for a thread, and
// those no thread takes run on the caller's when it waits. Threads once made
// stay while the system gives every one asked for. After a run in which it
// refused one, the pool ends its threads when the caller gives it back: a
// process at its thread limit could start no other thread, and the toolkit
// ends the program when it cannot start one of its own. It does the same
// when the process limit leaves fewer than kToolkitThreadRoom threads beside
// those the process has. The next run asks again.
class EngineThreadPool {
public:
    EngineThreadPool() = default;
    ~EngineThreadPool();
    EngineThreadPool(const EngineThreadPool&) = delete;
    EngineThreadPool& operator=(const EngineThreadPool&) = delete;

    static EngineThreadPool& Shared();

    // Takes the pool for one caller; false when another caller holds it, or
    // when the calling thread holds it already or runs one of its tasks.
    bool TryAcquire();
    // Gives the pool back once the caller's tasks have ended; ends its
    // threads when the system refused one since the caller took it, or when
    // the process limit leaves too little room beside them.
    void Release();

    // Makes threads until the pool has `wanted`, as far as the system gives
    // them, and returns how many of them it has (0 .. wanted); a thread the
    // system refused ends them all when the pool is given back. Memory that
    // runs out while a thread is made throws std::bad_alloc, as memory does
    // everywhere in a run.
    int32_t MakeThreads(int32_t wanted);
    // Hands task(1) .. task(count - 1) to the pool's threads, making threads
    // as needed, and returns at once (task 0 is the caller's own) with the
    // number of pool threads that take them. Tasks beyond that number start
    // only as earlier ones end, and with none (0) they run when the caller
    // waits: tasks may wait only for tasks taken before them.
    int32_t Start(int32_t count, std::function<void(int32_t)> task);
    // Runs on the calling thread every started task no pool thread has
    // taken yet.
    void RunUntakenTasks();
    // Waits up to `milliseconds` for the started tasks; true once all ended.
    bool WaitFor(int32_t milliseconds);
    // Runs the tasks no pool thread has taken, waits until the others have
    // ended, then rethrows the first exception a task threw (memory running
    // out in its work): a pool thread keeps it for the caller rather than
    // end the program.
    void Wait();

    // How the pool makes each thread (std::thread when unset). A test sets
    // one that fails as the system does when it gives no more threads (a
    // std::system_error), and ends the threads made before, so that the
    // next run must make its own. Only while no caller holds the pool.
    using ThreadMaker = std::thread (*)(std::function<void()> body);
    void SetThreadMaker(ThreadMaker maker) { maker_ = maker; }
    // Ends and joins every pool thread; only while no task runs.
    void EndThreads();
    // The pool threads there are now (for tests).
    int32_t ThreadCount() const { return static_cast<int32_t>(threads_.size()); }

private:
    void WorkerLoop();
    // Runs task `index` with the lock given up meanwhile, and counts it ended.
    void RunTask(int32_t index, std::unique_lock<std::mutex>& guard);

    std::mutex ownerLock_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    ThreadMaker maker_ = nullptr;
    std::function<void(int32_t)> task_;
    int32_t next_ = 0;        // the next task to hand out
    int32_t count_ = 0;
    int32_t running_ = 0;     // tasks handed out or waiting, not yet ended
    bool stopping_ = false;
    bool refused_ = false;    // the system refused a thread since the pool was taken
    std::exception_ptr failure_;  // the first a task of the run threw
};

// The pool held by one caller while it lives, once TryAcquire gave it.
class HeldPool {
public:
    HeldPool(EngineThreadPool& pool, bool held) : pool_(pool), held_(held) {}
    ~HeldPool() { Release(); }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;
    bool Held() const { return held_; }
    // Gives the pool back before the holder goes.
    void Release() {
        if (held_) pool_.Release();
        held_ = false;
    }

private:
    EngineThreadPool& pool_;
    bool held_;
};

// Runs own() on the calling thread while the pool runs task(1) .. task(count
// - 1), and returns once every one of them has ended: the tasks read the
// caller's frame, so nothing may leave it before. The first exception own or
// a task threw is rethrown then. Without a pool thread the caller runs the
// tasks first, in order, as own may wait for them; with too few, it takes
// those left once own has ended.
void RunAlongside(EngineThreadPool& pool, int32_t count, std::function<void(int32_t)> task,
                  const std::function<void()>& own);

// The first of lines 0 .. lines - 1 in band k of count nearly equal bands
// (band k ends where band k + 1 starts).
inline int32_t BandStart(int32_t lines, int32_t k, int32_t count) {
    return static_cast<int32_t>(int64_t{lines} * k / count);
}

// Runs work(band, first, end) for `count` bands of the rows 0 .. rows - 1,
// side by side on the shared pool, the calling thread taking the last band.
// When the pool is taken, every band runs on the calling thread in order, so
// the last band still runs last and on the caller. count is clamped to
// 1 .. rows.
void RunRowBands(int32_t count, int32_t rows, const std::function<void(int32_t, int32_t, int32_t)>& work);
