#pragma once
// xclip as the other program of the clipboard tests: started in the
// background while this process serves the clipboard through its toolkit.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/toolkit_start.h"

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

// Serves the clipboard while pid runs; false when it failed or has not ended
// within seconds (it is then ended).
inline bool PumpUntilExit(pid_t pid, int32_t seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        PumpEvents(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// The bytes of the clipboard's target as xclip reads them into a file in
// folder; empty when xclip failed.
inline std::vector<uint8_t> ReadClipboardWithXclip(const std::string& target, const std::string& folder) {
    const std::string path = folder + "/xclip_output";
    const pid_t reader = StartXclip({"-selection", "clipboard", "-t", target, "-o"}, path);
    if (reader <= 0 || !PumpUntilExit(reader, 60)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
