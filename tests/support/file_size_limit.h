#pragma once
// Runs part of a test in a child process under a file-size limit, set up as
// the program sets itself up at its start: a write past the limit then fails
// with EFBIG instead of ending the process. The limit and the ignored signal
// stay the child's own, so the test process is left as it was.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "codecs/safe_save.h"

namespace file_size_limit {

// Exit statuses of the child that are not body's own answer.
constexpr int kLimitNotSet = 120;
constexpr int kBodyThrew = 121;

// Forks; the child lowers its file-size limit to limitBytes, ignores the
// signal as the program does, runs body and ends with body's answer (keep
// it below kLimitNotSet) through _exit, so nothing of the test framework
// runs twice. Keep body short: it runs in a copy of a process whose other
// threads are gone. Returns how the child ended: "exit N" or "killed by
// signal N".
inline std::string RunChildUnderFileSizeLimit(rlim_t limitBytes, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return "not started";
    if (child == 0) {
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kLimitNotSet);
        limit.rlim_cur = limitBytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kLimitNotSet);
        IgnoreFileSizeSignal();
        int answer = kBodyThrew;
        try {
            answer = body();
        } catch (...) {
        }
        ::_exit(answer);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return "lost";
    }
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

}  // namespace file_size_limit
