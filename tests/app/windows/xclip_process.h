#pragma once
// xclip as the other program of the windowed clipboard tests, while this
// process serves the clipboard through its toolkit.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/toolkit_start.h"
#include "tests/support/xclip_process.h"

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
