#pragma once
// The pixel size a BMP, PNG or JPEG file states in its header, read without
// decoding the image. It tells a picture too large to open apart from a file
// that is no picture at all.

#include <cstdint>

// The width and height the file at path states. False when the file cannot
// be read or its start is none of the three formats' headers; the sizes are
// then untouched. Heights of top-down bitmaps come back positive.
bool ProbeImageSize(const char* path, int64_t* width, int64_t* height);
