/*
 * Reads the /proc/self/exe link and takes its parent folder; any read error gives an empty path.
 */
#include "platform/executable_folder.h"

#include <system_error>

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}
