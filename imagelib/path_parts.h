#pragma once
// Cutting a path into drive, folder, name and extension, and testing the
// last character of a text. Paths are POSIX paths in UTF-8: "/" separates
// folders, and since no byte of a multi-byte UTF-8 character equals an ASCII
// byte, plain byte searches are exact.

#include <cstdint>

// Part flags of GetPathPart: where the part starts and where it ends. POSIX
// paths have no drive part, so the drive flag alone selects nothing and the
// folder flag starts, like the drive flag, at the beginning; a ':' is an
// ordinary character of a name.
constexpr uint32_t kPathPartDrive = 0x01;      // from the beginning
constexpr uint32_t kPathPartFolder = 0x02;     // from the beginning, up to the last '/'
constexpr uint32_t kPathPartName = 0x04;       // from after the last '/'
constexpr uint32_t kPathPartExtension = 0x08;  // up to the end of the text
constexpr uint32_t kPathPartWithDot = 0x10;    // an extension keeps its dot

// Returns the part of path the flags select; kPathPartExtension alone gives
// the text after the last "." when that dot lies after the last "/", else
// the empty text. The result lives in one buffer shared by all calls and
// stays valid until the next call. A null path or flags 0 give "".
const char* GetPathPart(const char* path, uint32_t flags);

// True when character occurs in text and its last occurrence is text's last
// byte; false for a null or empty text.
bool EndsWithChar(const char* text, char character);
