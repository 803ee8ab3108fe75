#pragma once
// Why a file could not be opened, as one line: what the program writes to
// standard error when a file named on its command line fails, and what the
// command-line tools print when they cannot read their input.

#include <filesystem>
#include <string>

// "<path>: cannot open (<system reason>)", "<path>: not a regular file",
// "<path>: larger than 8192 pixels (<width> x <height>)", "<path>: out of
// memory" (with the size when the header states one) or "<path>: not an
// image this program reads". loadError is the errno the failed read left
// (set errno to 0 before reading): ENOMEM, which only a failed allocation
// sets, tells a picture too large for the memory apart from a broken file.
std::string DescribeOpenFailure(const std::filesystem::path& path, int loadError = 0);

// Why the document's opening of a file gave it no image: nothing could read
// it, or it was read (or being read) when memory ran out, which the program
// tells the user.
enum class OpenFailure { kNone, kUnreadable, kOutOfMemory };
