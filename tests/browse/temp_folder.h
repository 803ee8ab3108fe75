#pragma once
// A scratch folder for one test, removed with everything in it afterwards,
// with helpers that write files of a given size and modification time.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yem_browse_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        if (!path_.empty()) {
            // Give write permission back so that removal cannot fail.
            for (auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
                if (!entry.is_symlink()) {
                    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                                 std::filesystem::perm_options::add, error);
                }
            }
            std::filesystem::remove_all(path_, error);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes size bytes to name; with a time, sets its modification time.
    std::string WriteFile(const std::string& name, size_t size, std::time_t modified = 0) const {
        const std::string full = *this / name;
        std::ofstream(full, std::ios::binary) << std::string(size, 'x');
        if (modified != 0) SetModified(full, modified);
        return full;
    }
    std::string MakeFolder(const std::string& name) const {
        const std::string full = *this / name;
        std::filesystem::create_directories(full);
        return full;
    }
    static void SetModified(const std::string& path, std::time_t modified) {
        const timespec times[2] = {{modified, 0}, {modified, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }

private:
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
