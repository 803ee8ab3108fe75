#pragma once
// Reading icon (ICO) and cursor (CUR) files into a 24-bit bottom-up
// PackedDib, the picture the icon path of opening a file expects. The
// result is a new block or nullptr; the caller owns it and releases it with
// free(). Hold results in a DibPtr.
//
// Of several images in one file the largest is taken (width x height), and
// of equally large ones the deepest (bits per pixel); the first wins a tie.
// Bitmap entries give their colour rows; the AND mask is not applied, so
// transparent areas keep their colour values. A monochrome entry (1 bit per
// pixel, every colour-table entry black or white) has no colour image of its
// own: it gives its AND mask stacked over its colour rows, twice as high
// (mask bits 0 black, 1 white), the way the system's icon loader hands such
// icons over. PNG entries are read with the PNG reader; alpha is dropped.

#include <cstddef>
#include <cstdint>

#include "imagelib/packed_dib.h"

enum class IconKind { kIcon, kCursor };

// kind follows the file's extension; the directory may name either type
// (1 icon, 2 cursor), since other tools mix them up.
PackedDib* IconLoad(const char* path, IconKind kind);

// The same reader over size bytes held at data.
PackedDib* IconLoadMemory(const uint8_t* data, size_t size, IconKind kind);
