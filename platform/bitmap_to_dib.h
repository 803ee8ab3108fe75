#pragma once
// Toolkit pictures as packed bitmaps: the text tool and window capture hand
// their drawings over as 24-bit bottom-up blocks, the caller owning the
// result (free()). Any alpha of the picture is dropped.

#include "imagelib/packed_dib.h"

class wxBitmap;
class wxImage;

PackedDib* DibFromImage(const wxImage& image);
PackedDib* DibFromBitmap(const wxBitmap& bitmap);
