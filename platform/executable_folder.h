#pragma once
// The folder that holds the running program. Plug-ins load from here, not
// from the working directory, so starting the program from a folder that
// holds foreign libraries loads none of them.

#include <filesystem>

// Empty when the running program's path cannot be read.
std::filesystem::path ExecutableFolder();
