#include "engine/engine_threads.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

namespace {

constexpr int32_t kMostThreads = 64;

// Set on a thread while it holds the shared pool or runs a task of it: such
// a thread never waits for the pool, which would wait for itself.
thread_local bool tPoolThread = false;

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool ListHas(std::string_view list, std::string_view name) {
    for (const std::string_view item : SplitText(list, ',')) {
        if (item == name) return true;
    }
    return false;
}

// The parsed value of a whole decimal number (spaces and a line end around
// it allowed), or nullopt.
std::optional<int64_t> ParseWhole(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t QuotaOf(std::optional<int64_t> quota, std::optional<int64_t> period) {
    if (!quota || !period || *quota <= 0 || *period <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>((*quota + *period - 1) / *period, kMostThreads));
}

std::string ReadSmallFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The smallest quota that the folders of this process's control group set,
// or 0 when none sets one.
int32_t QuotaProcessors() {
    std::vector<CgroupCpuFolder> folders =
        CgroupCpuFolders(ReadSmallFile("/proc/self/cgroup"), ReadSmallFile("/proc/self/mountinfo"));
    if (folders.empty()) folders.push_back({"/sys/fs/cgroup", true});
    int32_t least = 0;
    for (const CgroupCpuFolder& folder : folders) {
        const int32_t quota = folder.v2 ? CpuMaxProcessors(ReadSmallFile(folder.path + "/cpu.max"))
                                        : CfsQuotaProcessors(ReadSmallFile(folder.path + "/cpu.cfs_quota_us"),
                                                             ReadSmallFile(folder.path + "/cpu.cfs_period_us"));
        if (quota > 0 && (least == 0 || quota < least)) least = quota;
    }
    return least;
}

int32_t CountProcessors() {
    if (const char* forced = std::getenv("YEMKARO_THREADS"); forced != nullptr && forced[0] != '\0') {
        const long value = std::strtol(forced, nullptr, 10);
        if (value > 0) return static_cast<int32_t>(std::min<long>(value, kMostThreads));
    }
    int32_t count = 1;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) count = std::max(CPU_COUNT(&set), 1);
    if (const int32_t quota = QuotaProcessors(); quota > 0) count = std::min(count, quota);
    return std::min(count, kMostThreads);
}

// Above this soft process limit the program's threads never come near it:
// the pool has at most kMostThreads, the toolkit a few dozen.
constexpr rlim_t kLimitWorthCounting = 1024;

// The threads of this process, or -1 when /proc does not tell. Throws
// nothing: the pool is given back from destructors, memory or not.
int32_t ProcessThreadCount() noexcept {
    try {
        const std::string status = ReadSmallFile("/proc/self/status");
        const size_t start = status.find("\nThreads:");
        if (start == std::string::npos) return -1;
        const size_t value = start + 9;
        const std::optional<int64_t> count =
            ParseWhole(std::string_view(status).substr(value, status.find('\n', value) - value));
        return count ? static_cast<int32_t>(*count) : -1;
    } catch (...) {
        return -1;
    }
}

// Whether the soft process limit leaves fewer than kToolkitThreadRoom
// threads beside those of this process, of which there are at least
// `known`. The limit is read on every call, as the program may change it;
// /proc only when the limit is small.
bool LittleThreadRoom(int32_t known) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > kLimitWorthCounting) {
        return false;
    }
    const int32_t threads = std::max(ProcessThreadCount(), known);
    return static_cast<rlim_t>(threads) + kToolkitThreadRoom > limit.rlim_cur;
}

}  // namespace

int32_t CpuMaxProcessors(std::string_view cpuMax) {
    const size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) return 0;
    return QuotaOf(ParseWhole(cpuMax.substr(0, space)), ParseWhole(cpuMax.substr(space + 1)));
}

int32_t CfsQuotaProcessors(std::string_view quota, std::string_view period) {
    return QuotaOf(ParseWhole(quota), ParseWhole(period));
}

std::vector<CgroupCpuFolder> CgroupCpuFolders(std::string_view procCgroup, std::string_view mountInfo) {
    // The group paths: "0::<path>" for v2, "<id>:<controllers>:<path>" for v1.
    std::optional<std::string_view> v2Path;
    std::optional<std::string_view> v1Path;
    for (const std::string_view line : SplitText(procCgroup, '\n')) {
        const size_t first = line.find(':');
        const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            v2Path = path;
        } else if (ListHas(controllers, "cpu")) {
            v1Path = path;
        }
    }
    std::vector<CgroupCpuFolder> folders;
    // mountinfo: id parent major:minor root mount-point options [tags] - type source super-options
    for (const std::string_view line : SplitText(mountInfo, '\n')) {
        const std::vector<std::string_view> fields = SplitText(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4) continue;
        const std::string_view type = dash[1];
        const bool v2 = type == "cgroup2";
        if (!(v2 && v2Path) && !(type == "cgroup" && v1Path && ListHas(dash[3], "cpu"))) continue;
        const std::string_view root = fields[3] == "/" ? std::string_view() : fields[3];
        std::string_view path = v2 ? *v2Path : *v1Path;
        // A group outside the mounted part of the hierarchy has no files here.
        if (path.substr(0, root.size()) != root || (path.size() > root.size() && path[root.size()] != '/')) continue;
        path.remove_prefix(root.size());
        for (;;) {
            while (!path.empty() && path.back() == '/') path.remove_suffix(1);
            folders.push_back({std::string(fields[4]) + std::string(path), v2});
            if (path.empty()) break;
            path = path.substr(0, path.rfind('/'));
        }
    }
    return folders;
}

int32_t EngineProcessorCount() {
    static const int32_t count = CountProcessors();
    return count;
}

EngineThreadPool& EngineThreadPool::Shared() {
    static EngineThreadPool pool;
    return pool;
}

EngineThreadPool::~EngineThreadPool() { EndThreads(); }

void EngineThreadPool::EndThreads() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = false;
}

bool EngineThreadPool::TryAcquire() {
    if (tPoolThread || !ownerLock_.try_lock()) return false;
    tPoolThread = true;
    return true;
}

void EngineThreadPool::Release() {
    // The caller's thread counts beside the pool's.
    if (std::exchange(refused_, false) || (!threads_.empty() && LittleThreadRoom(ThreadCount() + 1))) EndThreads();
    tPoolThread = false;
    ownerLock_.unlock();
}

int32_t EngineThreadPool::MakeThreads(int32_t wanted) {
    if (static_cast<int32_t>(threads_.size()) < wanted) {
        // Room first: a thread made must never be dropped unjoined.
        threads_.reserve(static_cast<size_t>(wanted));
        try {
            while (static_cast<int32_t>(threads_.size()) < wanted) {
                const auto body = [this] { WorkerLoop(); };
                threads_.push_back(maker_ != nullptr ? maker_(body) : std::thread(body));
            }
        } catch (const std::system_error&) {
            // The system gives no more threads for now: the run goes on with
            // those there are, and gives them back when it ends.
            refused_ = true;
        }
    }
    return std::clamp(static_cast<int32_t>(threads_.size()), 0, std::max(wanted, 0));
}

int32_t EngineThreadPool::Start(int32_t count, std::function<void(int32_t)> task) {
    const int32_t helpers = MakeThreads(count - 1);
    {
        const std::lock_guard<std::mutex> guard(lock_);
        task_ = std::move(task);
        next_ = 1;
        count_ = count;
        running_ = std::max(count - 1, 0);
    }
    if (helpers > 0) wake_.notify_all();
    return helpers;
}

void EngineThreadPool::RunUntakenTasks() {
    std::unique_lock<std::mutex> guard(lock_);
    while (next_ < count_) RunTask(next_++, guard);
}

bool EngineThreadPool::WaitFor(int32_t milliseconds) {
    std::unique_lock<std::mutex> guard(lock_);
    return finished_.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return running_ == 0; });
}

void EngineThreadPool::Wait() {
    RunUntakenTasks();
    std::unique_lock<std::mutex> guard(lock_);
    finished_.wait(guard, [this] { return running_ == 0; });
    task_ = nullptr;
    std::exception_ptr thrown = std::exchange(failure_, nullptr);
    guard.unlock();
    if (thrown) std::rethrow_exception(thrown);
}

void EngineThreadPool::RunTask(int32_t index, std::unique_lock<std::mutex>& guard) {
    const std::function<void(int32_t)>* task = &task_;
    guard.unlock();
    std::exception_ptr thrown;
    try {
        (*task)(index);
    } catch (...) {
        thrown = std::current_exception();
    }
    guard.lock();
    if (thrown && !failure_) failure_ = std::move(thrown);
    if (--running_ == 0) finished_.notify_all();
}

void EngineThreadPool::WorkerLoop() {
    tPoolThread = true;
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || next_ < count_; });
        if (stopping_) return;
        RunTask(next_++, guard);
    }
}

void RunRowBands(int32_t count, int32_t rows, const std::function<void(int32_t, int32_t, int32_t)>& work) {
    if (rows < 1) return;
    count = std::clamp(count, 1, rows);
    const auto band = [count, rows, &work](int32_t k) {
        work(k, BandStart(rows, k, count), BandStart(rows, k + 1, count));
    };
    EngineThreadPool& pool = EngineThreadPool::Shared();
    if (count == 1 || !pool.TryAcquire()) {
        for (int32_t k = 0; k < count; ++k) band(k);
        return;
    }
    const HeldPool held(pool, true);
    // Task t runs band count - 1 - t: task 0, the caller's, is the last band.
    RunAlongside(pool, count, [count, &band](int32_t t) { band(count - 1 - t); }, [&band, count] { band(count - 1); });
}

void RunAlongside(EngineThreadPool& pool, int32_t count, std::function<void(int32_t)> task,
                  const std::function<void()>& own) {
    // What a task throws here is kept for Wait, as on a pool thread.
    if (pool.Start(count, std::move(task)) == 0) pool.RunUntakenTasks();
    std::exception_ptr thrown;
    try {
        own();
    } catch (...) {
        thrown = std::current_exception();
    }
    try {
        pool.Wait();
    } catch (...) {
        if (!thrown) thrown = std::current_exception();
    }
    if (thrown) std::rethrow_exception(thrown);
}
