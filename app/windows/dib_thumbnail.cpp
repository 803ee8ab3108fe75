/*
 * Makes a side x side toolkit bitmap of an image. DibMakePreview fits the image,
 * ComposeDisplayBitmap gives its display pixels, and those pixels are copied onto a white canvas.
 */
#include "app/windows/dib_thumbnail.h"

#include <algorithm>
#include <memory>

#include <wx/image.h>

#include "app/display_bitmap.h"
#include "imagelib/fit_copies.h"

wxBitmap DibThumbnail(PackedDib* image, int32_t side, const int32_t* offset) {
    DibPtr preview(DibMakePreview(image, side, side, offset, 1));
    std::unique_ptr<DisplayBitmap> shown = preview ? ComposeDisplayBitmap(preview.get()) : nullptr;
    wxImage picture(side, side);
    picture.SetRGB(wxRect(0, 0, side, side), 255, 255, 255);
    if (shown) {
        for (int32_t y = 0; y < std::min(shown->height, side); ++y) {
            for (int32_t x = 0; x < std::min(shown->width, side); ++x) {
                const uint8_t* p = shown->PixelFromTop(x, y);
                // Display pixels are stored blue, green, red and are swapped into the toolkit's
                // red, green, blue.
                picture.SetRGB(x, y, p[2], p[1], p[0]);
            }
        }
    }
    return wxBitmap(picture);
}
