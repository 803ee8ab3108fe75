#pragma once
// Small pictures of images for the toolkit's image lists.

#include <cstdint>

#include <wx/bitmap.h>

#include "imagelib/packed_dib.h"

// image fitted into a side x side box on white (DibMakePreview with offset,
// which may be kPreviewBrushMode), transparent pixels over a checkerboard.
wxBitmap DibThumbnail(PackedDib* image, int32_t side, const int32_t* offset);
