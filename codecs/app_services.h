#pragma once
// The application fields the image library reads while opening a file, and
// the automatic resize of opened images. They are kept here, below the
// application and the folder browser, which fill them in: the application
// at start-up and whenever its document changes, the thumbnail settings on
// their first use. Without them they keep their start values (no temporary
// folder, no active document, automatic resize off, a 64 x 64 thumbnail box).

#include <cstdint>
#include <string>

#include "imagelib/packed_dib.h"

// The automatic-resize setting that stands for "every image of 2000 pixels
// or more": such images are reduced to kAutoResizeLargeTarget instead.
constexpr int32_t kAutoResizeLargeSetting = 2000;
constexpr int32_t kAutoResizeLargeTarget = 960;
// The thumbnail box while no thumbnail settings are linked (their default).
constexpr int32_t kDefaultThumbnailBoxSide = 64;

struct AppServices {
    // The system's temporary folder as recorded at start-up, or empty.
    std::string temporaryFolder;
    // Scratch text of LoadImageFile: the upper-cased extension of the last
    // file it opened.
    std::string scratchText;
    // 1 when the last LoadImageFile got its image from the JPEG reader.
    int32_t jpegReaderFlag = 0;
    // The active document's automatic-resize size: the longest side opened
    // images are reduced to; 0 when it is off or there is no document.
    int32_t autoResizeSize = 0;
    // The thumbnail settings' width and height in pixels, read once per
    // thumbnail-mode load; null until the settings are first used.
    const int32_t* thumbnailWidth = nullptr;
    const int32_t* thumbnailHeight = nullptr;
};

// The one instance for the program.
AppServices& GetAppServices();

// Reduces image by the active document's automatic-resize size: a new block
// (caller frees), or nullptr when there is nothing to do (setting off, image
// not larger, or the image does not parse). image is not freed.
PackedDib* ApplyAutoResize(PackedDib* image);
