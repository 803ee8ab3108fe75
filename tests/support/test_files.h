#pragma once
// Whole-file reads and writes and scratch folders for the tests that go
// through real files.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace test_files {

// Every byte of the file; empty when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file name in the suite's own folder under GoogleTest's temporary folder;
// the folder is made if missing and what it holds is kept.
inline std::filesystem::path ScratchPath(const std::string& suite, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / suite;
    std::filesystem::create_directories(folder);
    return folder / name;
}

// An empty folder of one test under the suite's folder; whatever an earlier
// run left there is removed first.
inline std::filesystem::path ScratchFolder(const std::string& suite, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / suite / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A new folder of a unique name (prefix and six characters) under the
// system's temporary folder; empty when it cannot be made. The caller
// removes it.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// How many entries the folder holds, files and folders alike.
inline int32_t EntryCount(const std::filesystem::path& folder) {
    int32_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Runs write with the process's file-size limit lowered to limitBytes, so a
// save fails part way through as on a full disk; SIGXFSZ is ignored meanwhile,
// so the write fails instead of the process. Call it inside
// ASSERT_NO_FATAL_FAILURE: a limit that cannot be set ends the test.
inline void WithFileSizeLimit(rlim_t limitBytes, const std::function<void()>& write) {
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit small = original;
    small.rlim_cur = limitBytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);
}

}  // namespace test_files
