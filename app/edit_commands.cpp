/*
 * Carries out the edit commands on the document's current image. Each command first checks that
 * there is an image and any input it needs. It then builds the new image with one image library
 * call run through MakeImageOrThrow, and commits it with CommitMadeImage under the wait cursor.
 * Rectangles go to the library through RectOf's pointer into the layer selection. PasteImage alone
 * takes ownership of its input, and commits through CommitFitted when there is no selection to
 * paste into. The three Make functions at the end return new images and leave the document
 * untouched.
 */
#include "app/edit_commands.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "app/image_memory.h"
#include "app/pixel_map.h"
#include "app/yem_doc.h"
#include "codecs/app_services.h"
#include "imagelib/colour_reduction.h"
#include "imagelib/colour_transfer.h"
#include "imagelib/dib_crop_paste.h"
#include "imagelib/dib_join.h"
#include "imagelib/dib_margins.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/logical_palette.h"
#include "imagelib/pixel_runs.h"

namespace {

// The library calls here take a rectangle as a pointer to its left edge, so this hands them the
// layer selection's own fields, not a copy.
const int32_t* RectOf(const ImageState& state) { return &state.layerSelectionRect.left; }

}  // namespace

bool CommitCommandResult(CYemDoc& doc, PackedDib* result) {
    if (result == nullptr) return false;
    DocWaitCursor wait;
    doc.CommitImage(result);
    return true;
}

bool CommitMadeImage(CYemDoc& doc, const std::function<PackedDib*()>& make) {
    DocWaitCursor wait;
    // The wait cursor covers both making the result and committing it; when make gives nullptr,
    // CommitCommandResult returns false and nothing is committed.
    return CommitCommandResult(doc, MakeImageOrThrow(make));
}

PackedDib* CopySelection(CYemDoc& doc) {
    if (!doc.HasImage()) return nullptr;
    return MakeImageOrThrow([&] { return DibCrop(doc.imageState.currentImage, RectOf(doc.imageState)); });
}

void PasteImage(CYemDoc& doc, PackedDib* clip) {
    if (clip == nullptr) return;
    // From here clip is owned: every path frees it, including the paste into a selection, except
    // the final release into CommitFitted.
    DibPtr owned(clip);
    ImageState& state = doc.imageState;
    if (doc.HasImage() && !state.layerSelectionRect.IsEmpty()) {
        CommitMadeImage(doc, [&] { return DibPaste(state.currentImage, clip, RectOf(state)); });
        return;
    }
    if (doc.AutoResizeSize() != 0) {
        // A reduced copy replaces clip (freeing the original) only when one is made; a nullptr
        // result keeps clip at full size.
        if (PackedDib* reduced = MakeImageOrThrow([&] { return ApplyAutoResize(clip); })) owned.reset(reduced);
    }
    DocWaitCursor wait;
    // Ownership of the image passes to CommitFitted.
    doc.CommitFitted(owned.release());
}

void JoinImage(CYemDoc& doc, PackedDib* other, int32_t direction) {
    if (!doc.HasImage() || other == nullptr) return;
    CommitMadeImage(doc, [&] { return DibJoin(doc.imageState.currentImage, other, direction); });
}

void CropToSelection(CYemDoc& doc) {
    if (!doc.HasImage()) return;
    CommitMadeImage(doc, [&] { return DibCrop(doc.imageState.currentImage, RectOf(doc.imageState)); });
}

void RemoveMargins(CYemDoc& doc) {
    if (!doc.HasImage()) return;
    CommitMadeImage(doc, [&] {
        return DibTrimMargins(doc.imageState.currentImage, RectOf(doc.imageState), kTrimThreshold);
    });
}

void AddMargins(CYemDoc& doc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {
    if (!doc.HasImage()) return;
    CommitMadeImage(doc, [&] { return DibAddMargins(doc.imageState.currentImage, left, top, right, bottom, colour); });
}

void TransferColours(CYemDoc& doc, PackedDib* item) {
    if (!doc.HasImage() || item == nullptr) return;
    CommitMadeImage(doc, [&] { return ColourTransfer(doc.imageState.currentImage, item, 100, 100); });
}

void TransferPalette(CYemDoc& doc, PackedDib* item) {
    if (!doc.HasImage() || item == nullptr) return;
    PackedDib* current = doc.imageState.currentImage;
    uint8_t rgba[kPaletteMaxEntries * 4];
    const int32_t count = DibGetPalette(item, 0, kPaletteMaxEntries, rgba);
    // A count from 1 to kPaletteMaxEntries means item has a colour table, and the current image is
    // reduced to exactly those colours; any other count falls through to the optimised palette
    // below.
    if (count >= 1 && count <= kPaletteMaxEntries) {
        LogicalPalette palette;
        palette.count = static_cast<uint16_t>(count);
        for (int32_t i = 0; i < count; ++i) {
            // Each entry takes item's four table bytes in the order they are stored.
            palette.entries[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        }
        CommitMadeImage(doc, [&] {
            return ReduceToPalette(current, current, count, 100, kPaletteOptimised, &palette, nullptr);
        });
        return;
    }
    const uint8_t weights[3] = {5, 5, 5};
    // Without a usable table, a 256-colour optimised palette is built from item's pixels,
    // weighting the three channels equally.
    CommitMadeImage(doc, [&] { return ReduceToPalette(current, item, 256, 100, kPaletteOptimised, nullptr, weights); });
}

PackedDib* MakeErasedImage(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return nullptr;
    return DibCreate(info.width, info.height, 32, kDibCreateFillZero);
}

PackedDib* MakeTransparentToColour(PackedDib* image, uint32_t colour) {
    // colour is 0x00BBGGRR, so red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    const int32_t red = static_cast<int32_t>(colour & 0xFF);
    const int32_t green = static_cast<int32_t>((colour >> 8) & 0xFF);
    const int32_t blue = static_cast<int32_t>((colour >> 16) & 0xFF);
    return MapPixels(image, 24, [=](DibPixel& pixel) {
        const int32_t alpha = pixel.alpha;
        // alpha 0 gives colour and 255 keeps the pixel; alpha 128 with pixel red 200 over red 0
        // gives (127*0 + 200*128) / 255 = 100.
        pixel.red = static_cast<uint8_t>(((255 - alpha) * red + pixel.red * alpha) / 255);
        pixel.green = static_cast<uint8_t>(((255 - alpha) * green + pixel.green * alpha) / 255);
        pixel.blue = static_cast<uint8_t>(((255 - alpha) * blue + pixel.blue * alpha) / 255);
        pixel.alpha = 255;
    });
}

PackedDib* MakeInvertedAlpha(PackedDib* image) {
    // For example, alpha 0 becomes 255 and alpha 200 becomes 55.
    return MapPixels(image, 32, [](DibPixel& pixel) { pixel.alpha = static_cast<uint8_t>(255 - pixel.alpha); });
}
