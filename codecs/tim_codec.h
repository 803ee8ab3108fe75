#pragma once
// Reading TIM images (a colour lookup block, then pixel rows whose width is
// counted in 16-bit units) into a bottom-up PackedDib of 4, 8, 16 (5-5-5) or
// 24 bits per pixel. There is no writer. Readers return a new block or
// nullptr; the caller owns it and releases it with free(). Hold results in a
// DibPtr. Pixel rows pass through the shared work buffer, so one must be set.

#include <cstddef>
#include <cstdint>

#include "imagelib/packed_dib.h"

// Reads the TIM image that starts offset bytes into the file at path. Rows
// missing from a short file come back as zeros (palette index 0, black).
PackedDib* TimLoad(const char* path, int64_t offset);

// The same reader over size bytes held at data, image at offset 0.
PackedDib* TimLoadMemory(const uint8_t* data, size_t size);
