#pragma once
// Why a file named on the command line could not be opened, as the one line
// the program writes to standard error before it ends without a window.

#include <filesystem>
#include <string>

// "<path>: cannot open (<system reason>)", "<path>: larger than 8192 pixels
// (<width> x <height>)" or "<path>: not an image this program reads".
std::string DescribeOpenFailure(const std::filesystem::path& path);
