#pragma once
// The contact sheet of a filter category: every filter run with its
// defaults on one small copy of a picture, laid out as a labelled grid.

#include <cstdint>
#include <string>

#include "imagelib/packed_dib.h"

struct SheetOptions {
    int32_t code = 0;           // category 1..8
    int32_t columns = 10;
    bool previewSizes = false;  // run as a preview does instead of as Apply
};

// Writes the sheet of input as a PNG file; false with a message in error.
bool WriteContactSheet(const SheetOptions& options, PackedDib* input, const std::string& path, std::string* error);
