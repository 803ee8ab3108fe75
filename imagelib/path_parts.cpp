/*
 * Cuts a POSIX path into folder, name and extension by the positions of its last '/' and of a last
 * '.' after it, copying the selected span into one function-local static string that each call
 * replaces.
 */
#include "imagelib/path_parts.h"

#include <cstring>
#include <string>

namespace {

constexpr char kFolderSeparator = '/';
constexpr char kExtensionDot = '.';

std::string& SharedPart() {
    static std::string part;
    return part;
}

}  // namespace

const char* GetPathPart(const char* path, uint32_t flags) {
    std::string& part = SharedPart();
    part.clear();
    if (path == nullptr || flags == 0) return part.c_str();

    const size_t length = std::strlen(path);
    const char* slashAt = std::strrchr(path, kFolderSeparator);
    const char* dotAt = std::strrchr(path, kExtensionDot);
    const size_t slash = slashAt != nullptr ? static_cast<size_t>(slashAt - path) : std::string::npos;
    // A dot counts only inside the last path component.
    size_t dot = length;
    // With no such dot, dot stays at length, so a name runs to the end and an extension starts
    // past it.
    if (dotAt != nullptr && (slashAt == nullptr || dotAt > slashAt)) dot = static_cast<size_t>(dotAt - path);

    size_t start = 0;
    if ((flags & (kPathPartDrive | kPathPartFolder)) != 0) {
        start = 0;
    } else if ((flags & kPathPartName) != 0) {
        start = slash != std::string::npos ? slash + 1 : 0;
    } else {
        start = dot + ((flags & kPathPartWithDot) != 0 ? 0 : 1);
    }

    size_t end = 0;
    if ((flags & kPathPartExtension) != 0) {
        end = length;
    } else if ((flags & kPathPartName) != 0) {
        end = dot;
    } else if ((flags & kPathPartFolder) != 0) {
        end = slash != std::string::npos ? slash : 0;
    } else {
        end = 0;  // the drive part, which POSIX paths do not have
    }

    // For "/a/b.c.d": slash 2 and dot 6 give name "b.c", extension "d" and folder "/a". An
    // extension without a dot starts at length + 1, which this test turns into "".
    if (start < end && start < length) part.assign(path + start, end - start);
    return part.c_str();
}

bool EndsWithChar(const char* text, char character) {
    if (text == nullptr || *text == '\0' || character == '\0') return false;
    return text[std::strlen(text) - 1] == character;
}
