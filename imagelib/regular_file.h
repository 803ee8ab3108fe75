#pragma once
// Opening a file for reading only when it is a regular file. A FIFO, a
// device or a folder named like a picture is refused at once: it would
// block a reader for ever or hand it bytes without end.

#include <cstdio>

// The file at path opened for reading (O_NONBLOCK, so that opening a FIFO
// never waits for a writer), checked with fstat on the open descriptor;
// the stream, or nullptr with errno set (EISDIR for a folder, EINVAL for
// any other file that is not regular). The caller closes the stream.
std::FILE* OpenRegularFile(const char* path);

// The same as a descriptor (blocking reads again), or -1.
int OpenRegularFileDescriptor(const char* path);
