#pragma once
// xclip as the other program of the clipboard tests, started in the
// background: it owns the clipboard (-i) or reads it (-o) while the test
// serves or reads the other side.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

inline bool XclipInstalled() { return std::system("command -v xclip >/dev/null 2>&1") == 0; }

// Runs xclip with arguments (standard output to outputPath when given) in the
// background; -1 when it cannot be started.
inline pid_t StartXclip(std::vector<std::string> arguments, const std::string& outputPath) {
    arguments.insert(arguments.begin(), "xclip");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!outputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xclip", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts xclip owning the clipboard with the file at path as target, in the
// foreground of its process, so that it stays until it is ended.
inline pid_t StartXclipOwner(const std::string& target, const std::string& path) {
    return StartXclip({"-quiet", "-selection", "clipboard", "-t", target, "-i", path}, "/dev/null");
}

// Ends an xclip the test started (a stopped one too) and waits for it.
inline void EndXclip(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
