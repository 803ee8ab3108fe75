#pragma once
// Saving without ever destroying the old file: the body is written to a new
// file in the target's folder, which is renamed over the target only when
// every byte and the close succeeded. On any failure the temporary file is
// removed and the target is left as it was.

#include <cstdint>
#include <cstdio>
#include <vector>

// Writes one file body; returns true when everything was written. It may
// long-jump out of a library only if it catches that jump itself.
using SafeSaveWriter = bool (*)(std::FILE* file, void* context);

// A path that is a symbolic link saves to the file the link names and keeps
// the link; a loop of links is refused (errno ELOOP) and left as it is. An
// existing file the user may not write is refused (errno EACCES), although
// the folder would allow replacing it.
// Returns true when path now holds what writer wrote. On failure errno keeps
// the reason of the system call that failed (the removal of the temporary
// file does not overwrite it).
bool SafeSaveFile(const char* path, SafeSaveWriter writer, void* context);

// Makes a write past the process's file-size limit (ulimit -f) fail with
// EFBIG, as one on a full disk fails with ENOSPC, so that the save that made
// it fails and keeps the old file. By default the kernel ends the process
// there (SIGXFSZ) and the save's temporary file stays behind. A program that
// saves calls this once at its start; it holds for the whole process.
void IgnoreFileSizeSignal();

// Runs writer over a stream in memory instead of a file; bytes holds what
// it wrote. False (bytes empty) when the writer fails. expectedSize, when
// the caller knows it, is reserved at once, so that a large body is written
// once into its final place.
bool SaveToMemory(SafeSaveWriter writer, void* context, std::vector<uint8_t>* bytes, size_t expectedSize = 0);
