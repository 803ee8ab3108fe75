#pragma once
// A new folder of a unique name under the system's temporary folder for one
// test, removed with everything in it when the object goes, and helpers that
// fill it: files of given bytes or of a given size and modification time,
// folders and links.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempFolder {
public:
    // prefix starts the folder's name, six random characters end it; Path()
    // is empty when the folder cannot be made. The path has no links in it,
    // so it compares equal to the paths the program resolves inside it.
    explicit TempFolder(const std::string& prefix = "yem_") {
        std::error_code error;
        const std::filesystem::path system =
            std::filesystem::canonical(std::filesystem::temp_directory_path(error), error);
        std::string pattern = (system / (prefix + "XXXXXX")).string();
        if (!error && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code error;
        // Tests take write permission away from what they make; give it back
        // so that removal cannot fail.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
            if (!entry.is_symlink()) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
            }
        }
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of name inside the folder (name may hold slashes).
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes bytes to name, replacing what it held; a file that cannot be
    // written fails the test.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string full = *this / name;
        EXPECT_TRUE(Put(full, std::string(bytes.begin(), bytes.end()))) << full;
        return full;
    }
    // Writes size bytes to name; with a time, sets its modification time.
    std::string WriteFile(const std::string& name, size_t size, std::time_t modified = 0) const {
        const std::string full = *this / name;
        Put(full, std::string(size, 'x'));
        if (modified != 0) SetModified(full, modified);
        return full;
    }
    std::string MakeFolder(const std::string& name) const {
        const std::string full = *this / name;
        std::filesystem::create_directories(full);
        return full;
    }
    // A symbolic link name inside the folder that points at target.
    void Link(const std::string& target, const std::string& name) const {
        std::filesystem::create_symlink(target, *this / name);
    }
    // Entries directly inside the folder, files and folders alike, for
    // checking that nothing was left behind.
    int32_t EntryCount() const {
        int32_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
        return count;
    }
    static void SetModified(const std::string& path, std::time_t modified) {
        const timespec times[2] = {{modified, 0}, {modified, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }

private:
    static bool Put(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        return out.good();
    }

    std::string path_;
};

// Local noon of a date, as a file's modification time.
inline std::time_t LocalNoon(int32_t year, int32_t month, int32_t day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
